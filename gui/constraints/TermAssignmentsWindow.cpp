// The class-teacher-course window.
#include "TermAssignmentsWindow.h"

#include "AppContext.h"
#include "ClassCoursesWindow.h"
#include "ListItems.h"
#include "RecordPicker.h"
#include "TermAssignmentEntry.h"
#include "WindowKit.h"
#include "ui_TermAssignmentsWindow.h"

#include <QHeaderView>

namespace torvik {

namespace {
const QColor kEqual(0x00, 0x80, 0x00);
const QColor kDifferent(0xFF, 0x00, 0x00);

// Gives the six figures in period order, for example "30 - 30 - 28 - 28 - 0 - 0". fillList
// compares two such texts to see whether all six periods agree.
QString joined(const std::array<int, 6>& figures) {
    QStringList parts;
    for (int v : figures) parts << QString::number(v);
    return parts.join(QStringLiteral(" - "));
}
} // namespace

TermAssignmentsWindow::TermAssignmentsWindow(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::TermAssignmentsWindow>()) {
    ui->setupUi(this);
    setupReportView(ui->lineList, {QStringLiteral("Ders Adı"), QStringLiteral("Öğretmen"),
                                   QStringLiteral("Toplam Ders Saati"), QStringLiteral("Per. Dağılım")});
    ui->lineList->setColumnWidth(0, 110);
    ui->lineList->setColumnWidth(2, 130);
    ui->lineList->setColumnWidth(3, 110);
    // The spare width goes to the teacher column. Without switching this off, the last column
    // would stretch as well.
    ui->lineList->header()->setStretchLastSection(false);
    ui->lineList->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    ui->markerButton->hide();
    // A plain child widget does not paint its own background by default; without this the green or
    // red that fillList puts into the Window role would not show.
    ui->courseHoursPanel->setAutoFillBackground(true);
    QPalette white = ui->courseHoursLabel->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    ui->courseHoursLabel->setPalette(white);
    QPalette warning = ui->warningLabel->palette();
    warning.setColor(QPalette::WindowText, kDifferent);
    ui->warningLabel->setPalette(warning);
    connect(ui->classStepper, &RecordStepper::clicked, this, &TermAssignmentsWindow::stepClass);
    connect(ui->pickClassButton, &QPushButton::clicked, this, &TermAssignmentsWindow::pickClass);
    connect(ui->copyButton, &QPushButton::clicked, this, &TermAssignmentsWindow::rememberClass);
    connect(ui->pasteButton, &QPushButton::clicked, this, &TermAssignmentsWindow::pasteRemembered);
    // Fires for selection changes made by the user or by code; fillList also calls moveMarker
    // itself after refilling.
    connect(ui->lineList, &QTreeWidget::itemSelectionChanged, this, &TermAssignmentsWindow::moveMarker);
    connect(ui->newButton, &QPushButton::clicked, this, &TermAssignmentsWindow::addLine);
    connect(ui->changeButton, &QPushButton::clicked, this, &TermAssignmentsWindow::changeSelected);
    onEnterKey(ui->lineList, [this] { changeSelected(); });
    connect(ui->deleteButton, &QPushButton::clicked, this, &TermAssignmentsWindow::deleteSelected);
    disableWritingWhenReadOnly(this, ctx_,
                               {ui->pasteButton, ui->newButton, ui->changeButton, ui->deleteButton});
    connect(ui->closeButton, &QPushButton::clicked, this, &TermAssignmentsWindow::closeWindow);
}

// Defined where the Ui class is complete, as unique_ptr needs for deleting it.
TermAssignmentsWindow::~TermAssignmentsWindow() = default;

QTreeWidget* TermAssignmentsWindow::list() const {
    return ui->lineList;
}

TermAssignmentEntry& TermAssignmentsWindow::entryWindow() {
    return childWindow<TermAssignmentEntry>(this, ctx_);
}

// Goes through showClass, so a school without classes ends with class_ at -1 and an empty list.
// remembered_ is not touched, so a copied class is still there for pasting.
void TermAssignmentsWindow::prepare() {
    class_ = -1;
    showClass(ctx_.factory().classes().smallestKey());
}

void TermAssignmentsWindow::showClass(int key) {
    const ClassRecordResult c = ctx_.factory().classes().loadClass(key);
    // From here on class_ is either the key of a class that was found or -1, and the other methods
    // test for -1 only.
    class_ = c.found ? c.index : -1;
    ui->classNameEdit->setText(c.found ? c.name : QString());
    fillList();
}

// Called after every change of class and every edit, including cancelled or failed ones, so that
// the window shows what is stored and not what was attempted.
void TermAssignmentsWindow::fillList() {
    auto& f = ctx_.factory();
    fillListView(ui->lineList, class_ == -1 ? ListItems() : f.assignments().groupedListForClass(class_));
    // The refill replaces the lines, so the marker must be placed again or hidden.
    moveMarker();
    const WeekFigures figures = class_ == -1 ? WeekFigures() : f.classes().weekFigures(class_);
    ui->attendanceLabel->setText(joined(figures.presence));
    ui->courseHoursLabel->setText(joined(figures.booked));
    QPalette p = ui->courseHoursPanel->palette();
    p.setColor(QPalette::Window,
               ui->attendanceLabel->text() == ui->courseHoursLabel->text() ? kEqual : kDifferent);
    ui->courseHoursPanel->setPalette(p);
}

void TermAssignmentsWindow::stepClass(bool up) {
    auto& classes = ctx_.factory().classes();
    const int key =
        class_ == -1 ? classes.smallestKey() : (up ? classes.keyAfter(class_) : classes.keyBefore(class_));
    // A neighbour key of 0 or less counts as no class, and the shown class stays.
    if (key > 0) showClass(key);
}

void TermAssignmentsWindow::pickClass() {
    showClass(pickClassKey(ctx_, this));
}

// Keeps only the key. The rows are read when pasting, so later changes to the remembered class are
// pasted too.
void TermAssignmentsWindow::rememberClass() {
    remembered_ = class_;
}

void TermAssignmentsWindow::pasteRemembered() {
    // Nothing happens without both a source and a target, or when they are the same class, since
    // pasting replaces the target's rows.
    if (remembered_ == -1 || remembered_ == class_ || class_ == -1) return;
    const std::optional<QString> question = pasteQuestion(ctx_, remembered_, class_);
    if (!question) {
        remembered_ = -1; // the remembered class is gone: pasting it would only wipe the shown class
        return;
    }
    // pasteQuestion has three outcomes: no value means the source cannot be pasted, an empty text
    // means there is nothing to ask, and any other text must be confirmed first.
    if (!question->isEmpty() && !ctx_.prompts().yesNoDefaultNo(this, *question)) return;
    guardedWrite(ctx_, this, [this] { ctx_.factory().assignments().copyAssignments(remembered_, class_); });
    fillList();
}

void TermAssignmentsWindow::moveMarker() {
    QTreeWidgetItem* item = ui->lineList->currentItem();
    // The current item can exist without being selected, so both are tested; changeSelected and
    // deleteSelected use the same condition.
    if (!item || !item->isSelected()) {
        ui->markerButton->hide();
        return;
    }
    // Beside the selected line, whatever the row height of the list.
    const QRect row = ui->lineList->visualItemRect(item);
    // visualItemRect is relative to the list's viewport, while the marker is placed in the window,
    // so the corner has to be converted. Otherwise the marker would sit too high by the list's
    // offset and header.
    const QPoint top = ui->lineList->viewport()->mapTo(this, row.topLeft());
    ui->markerButton->setGeometry(ui->lineList->geometry().right() + 4, top.y(), ui->markerButton->width(),
                                  std::max(row.height(), 18));
    ui->markerButton->show();
}

void TermAssignmentsWindow::addLine() {
    if (class_ == -1) {
        ctx_.prompts().information(this, QStringLiteral("Lütfen Sinif Seçiniz."));
    } else {
        TermAssignmentEntry& entry = entryWindow();
        // The entry must be prepared before every exec: closing it clears only the period fields,
        // so an earlier class, teacher or course would still be in it.
        entry.prepareNew(class_);
        entry.exec();
    }
    fillList();
}

void TermAssignmentsWindow::changeSelected() {
    QTreeWidgetItem* item = ui->lineList->currentItem();
    if (!item || !item->isSelected()) return;
    TermAssignmentEntry& entry = entryWindow();
    // One line stands for all periods of a course short name, so it carries several row keys. The
    // entry loads them together and replaces them together.
    entry.prepareChange(class_, itemKeys(item));
    entry.exec();
    fillList();
}

void TermAssignmentsWindow::deleteSelected() {
    QTreeWidgetItem* item = ui->lineList->currentItem();
    if (!item || !item->isSelected()) return;
    // The keys are collected before the question and the deletion, so the loop below does not
    // depend on the list item.
    const QVector<int> rows = itemKeys(item);
    if (!ctx_.prompts().yesNoDefaultNo(
            this, QStringLiteral("\"%1\" dersinin bu sınıftaki bütün periodlardaki kayıtları "
                                 "ve yerleşimleri silinecek. Onaylıyor musunuz?")
                      .arg(item->text(0))))
        return;
    // All rows of the line are deleted within one guardedWrite call.
    guardedWrite(ctx_, this, [&] {
        for (int key : rows) ctx_.factory().assignments().deleteAssignment(key);
    });
    fillList();
}

void TermAssignmentsWindow::closeWindow() {
    accept();
}

} // namespace torvik

#include "moc_TermAssignmentsWindow.cpp"
