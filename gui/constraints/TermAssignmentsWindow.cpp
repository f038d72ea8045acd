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

QString joined(const std::array<int, 6>& figures) {
    QStringList parts;
    for (int v : figures) parts << QString::number(v);
    return parts.join(QStringLiteral(" - "));
}
} // namespace

TermAssignmentsWindow::TermAssignmentsWindow(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::TermAssignmentsWindow>()) {
    ui->setupUi(this);
    setupReportView(ui->ListView1, {QStringLiteral("Ders Adı"), QStringLiteral("Öğretmen"),
                                    QStringLiteral("Toplam Ders Saati"), QStringLiteral("Per. Dağılım")});
    ui->ListView1->setColumnWidth(0, 110);
    ui->ListView1->setColumnWidth(2, 130);
    ui->ListView1->setColumnWidth(3, 110);
    ui->ListView1->header()->setStretchLastSection(false);
    ui->ListView1->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    ui->Button6->hide();
    ui->Panel2->setAutoFillBackground(true);
    QPalette white = ui->Label2->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    ui->Label2->setPalette(white);
    QPalette warning = ui->Label5->palette();
    warning.setColor(QPalette::WindowText, kDifferent);
    ui->Label5->setPalette(warning);
    connect(ui->UpDown1, &RecordStepper::clicked, this, &TermAssignmentsWindow::UpDown1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TermAssignmentsWindow::suitempBitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TermAssignmentsWindow::suitempBitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TermAssignmentsWindow::suitempBitBtn3Click);
    connect(ui->ListView1, &QTreeWidget::itemSelectionChanged, this,
            &TermAssignmentsWindow::suitempListView1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TermAssignmentsWindow::suitempButton2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TermAssignmentsWindow::suitempButton3Click);
    onEnterKey(ui->ListView1, [this] { suitempButton3Click(); });
    connect(ui->Button4, &QPushButton::clicked, this, &TermAssignmentsWindow::suitempButton4Click);
    connect(ui->Button5, &QPushButton::clicked, this, &TermAssignmentsWindow::suitempButton5Click);
}

TermAssignmentsWindow::~TermAssignmentsWindow() = default;

QTreeWidget* TermAssignmentsWindow::list() const {
    return ui->ListView1;
}

TermAssignmentEntry& TermAssignmentsWindow::entryWindow() {
    return childWindow<TermAssignmentEntry>(this, ctx_);
}

void TermAssignmentsWindow::prepare() {
    class_ = -1;
    showClass(ctx_.factory().classes().smallestKey());
}

void TermAssignmentsWindow::showClass(int key) {
    const ClassRecordResult c = ctx_.factory().classes().loadClass(key);
    class_ = c.found ? c.index : -1;
    ui->Edit1->setText(c.found ? c.name : QString());
    fillList();
}

void TermAssignmentsWindow::fillList() {
    auto& f = ctx_.factory();
    fillListView(ui->ListView1, class_ == -1 ? ListItems() : f.assignments().groupedListForClass(class_));
    suitempListView1Click();
    const WeekFigures figures = class_ == -1 ? WeekFigures() : f.classes().weekFigures(class_);
    ui->Label1->setText(joined(figures.presence));
    ui->Label2->setText(joined(figures.booked));
    QPalette p = ui->Panel2->palette();
    p.setColor(QPalette::Window, ui->Label1->text() == ui->Label2->text() ? kEqual : kDifferent);
    ui->Panel2->setPalette(p);
}

void TermAssignmentsWindow::UpDown1Click(bool up) {
    auto& classes = ctx_.factory().classes();
    const int key =
        class_ == -1 ? classes.smallestKey() : (up ? classes.keyAfter(class_) : classes.keyBefore(class_));
    if (key > 0) showClass(key);
}

void TermAssignmentsWindow::suitempBitBtn1Click() {
    showClass(pickClassKey(ctx_, this));
}

void TermAssignmentsWindow::suitempBitBtn2Click() {
    remembered_ = class_;
}

void TermAssignmentsWindow::suitempBitBtn3Click() {
    if (remembered_ == -1 || remembered_ == class_ || class_ == -1) return;
    const QString question = pasteQuestion(ctx_, remembered_, class_);
    if (question.isEmpty()) {
        remembered_ = -1; // the remembered class is gone: pasting it would only wipe the shown class
        return;
    }
    if (!ctx_.prompts().yesNoDefaultNo(this, question)) return;
    guardedWrite(ctx_, this, [this] { ctx_.factory().assignments().copyAssignments(remembered_, class_); });
    fillList();
}

void TermAssignmentsWindow::suitempListView1Click() {
    QTreeWidgetItem* item = ui->ListView1->currentItem();
    if (!item || !item->isSelected()) {
        ui->Button6->hide();
        return;
    }
    // Beside the selected line, whatever the row height of the list.
    const QRect row = ui->ListView1->visualItemRect(item);
    const QPoint top = ui->ListView1->viewport()->mapTo(this, row.topLeft());
    ui->Button6->setGeometry(ui->ListView1->geometry().right() + 4, top.y(), ui->Button6->width(),
                             std::max(row.height(), 18));
    ui->Button6->show();
}

void TermAssignmentsWindow::suitempButton2Click() {
    if (class_ == -1) {
        ctx_.prompts().information(this, QStringLiteral("Lütfen Sinif Seçiniz."));
    } else {
        TermAssignmentEntry& entry = entryWindow();
        entry.prepareNew(class_);
        entry.exec();
    }
    fillList();
}

void TermAssignmentsWindow::suitempButton3Click() {
    QTreeWidgetItem* item = ui->ListView1->currentItem();
    if (!item || !item->isSelected()) return;
    TermAssignmentEntry& entry = entryWindow();
    entry.prepareChange(class_, itemKeys(item));
    entry.exec();
    fillList();
}

void TermAssignmentsWindow::suitempButton4Click() {
    QTreeWidgetItem* item = ui->ListView1->currentItem();
    if (!item || !item->isSelected()) return;
    const QVector<int> rows = itemKeys(item);
    if (!ctx_.prompts().yesNoDefaultNo(
            this, QStringLiteral("\"%1\" dersinin bu sınıftaki bütün periodlardaki kayıtları "
                                 "ve yerleşimleri silinecek. Onaylıyor musunuz?")
                      .arg(item->text(0))))
        return;
    guardedWrite(ctx_, this, [&] {
        for (int key : rows) ctx_.factory().assignments().deleteAssignment(key);
    });
    fillList();
}

void TermAssignmentsWindow::suitempButton5Click() {
    accept();
}

} // namespace torvik

#include "moc_TermAssignmentsWindow.cpp"
