// The class-course window: every action writes at once through the class-teacher-course operator and
// the lists are filled again from the database.
#include "ClassCoursesWindow.h"

#include "AppContext.h"
#include "BulkActions.h"
#include "ClassLabels.h"
#include "ClassPicker.h"
#include "ListItems.h"
#include "TransferActions.h"
#include "WindowKit.h"
#include "ui_ClassCoursesWindow.h"

#include <QButtonGroup>

namespace torvik {

ClassCoursesWindow::ClassCoursesWindow(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::ClassCoursesWindow>()),
      picker_(new ClassPicker(ctx, this)) {
    ui->setupUi(this);
    setModal(true);
    weeks_.build(this, ui->ListView1, ui->Panel1, {QStringLiteral("Ders Adı"), QStringLiteral("HDS")});
    for (QTreeWidget* list : weeks_.lists) list->setColumnWidth(0, 190);
    setupReportView(ui->ListView2, {QStringLiteral("Kısa Adı"), QStringLiteral("HDS")});
    showGridLines(ui->ListView2);
    ui->ListView2->setColumnWidth(0, 110);
    ui->Edit1->setProperty("tag", -1);
    ui->BitBtn2->setIcon(pickIcon());
    ui->BitBtn2->setIconSize(QSize(24, 24));
    ui->BitBtn3->setIcon(copyIcon());
    ui->BitBtn4->setIcon(pasteIcon());

    for (QTreeWidget* list : weeks_.lists) {
        const int week = list->property("tag").toInt();
        connect(list, &QTreeWidget::itemClicked, this, [this, week] { selectWeek(week); });
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { suitempButton2Click(); });
    }
    connect(weeks_.selector, &QButtonGroup::idClicked, this, [this] { suitempRadioGroup1Click(); });
    connect(ui->ListView2, &QTreeWidget::itemDoubleClicked, this, [this] { suitempButton1Click(); });
    connect(ui->UpDown1Up, &QToolButton::clicked, this, [this] { UpDown1Click(UpDownButton::Next); });
    connect(ui->UpDown1Down, &QToolButton::clicked, this, [this] { UpDown1Click(UpDownButton::Previous); });
    connect(ui->BitBtn2, &QPushButton::clicked, this, [this] { suitempBitBtn2Click(); });
    connect(ui->Button1, &QPushButton::clicked, this, [this] { suitempButton1Click(); });
    connect(ui->Button2, &QPushButton::clicked, this, [this] { suitempButton2Click(); });
    connect(ui->BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(ui->BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] { suitempBitBtn1Click(); });
    addListTransferButtons(this, ctx_, ImportKind::Assignments, {10, 478}, [this] { refreshLists(); });
    addCourseCopyButton(
        this, ctx_, {226, 478, 180, 30}, [this] { return shownClass(); }, [this] { refreshLists(); });
}

ClassCoursesWindow::~ClassCoursesWindow() = default;

void ClassCoursesWindow::showClass(int key) {
    const ClassRecordResult c = ctx_.factory().classes().loadClass(key);
    shownClass_ = c.found ? key : -1;
    ui->Edit1->setText(c.found ? c.name : QString());
    ui->Edit2->setText(c.found ? fieldName(c.field) : QString());
    ui->Edit3->setText(c.found ? levelName(c.level) : QString());
    ui->Edit1->setProperty("tag", shownClass_);
}

void ClassCoursesWindow::refreshLists() {
    guarded(ctx_, this, [&] {
        auto& classes = ctx_.factory().classes();
        if (firstShow_ || !classes.loadClass(shownClass_).found) {
            showClass(classes.smallestKey());
            firstShow_ = false;
        } else {
            // The same class, with its name and labels as they are now.
            showClass(shownClass_);
        }
        fillWindow();
    });
}

void ClassCoursesWindow::fillWindow() {
    weeks_.colour(selectedWeek_);
    auto& assignments = ctx_.factory().assignments();
    for (int w = 0; w < WeekViews::kWeeks; ++w) {
        weekShortNames_[w].clear();
        fillListView(weeks_.lists[w], assignments.listForClassWeek(shownClass_, w, weekShortNames_[w]));
    }
    fillNotTaken();
    const WeekFigures figures = ctx_.factory().classes().weekFigures(shownClass_);
    for (int w = 0; w < WeekViews::kWeeks; ++w) {
        QLabel* panel = weeks_.panels[w];
        panel->setText(QString::number(figures.presence[w]) + QStringLiteral(" / ") +
                       QString::number(figures.booked[w]));
        setTextColour(panel, figures.presence[w] == figures.booked[w] ? QColor(0x00, 0x80, 0x00)
                                                                      : QColor(0xFF, 0x00, 0x00));
    }
}

void ClassCoursesWindow::fillNotTaken() {
    fillListView(ui->ListView2, ctx_.factory().courses().fillCoursesNotChosen(weekShortNames_[selectedWeek_],
                                                                              QStringLiteral("INDEX")));
}

void ClassCoursesWindow::selectWeek(int week) {
    if (week < 0 || week >= WeekViews::kWeeks) return;
    selectedWeek_ = week;
    setRadioIndex(weeks_.selector, week);
    weeks_.colour(week);
    guarded(ctx_, this, [&] { fillNotTaken(); });
}

void ClassCoursesWindow::suitempRadioGroup1Click() {
    selectWeek(radioIndex(weeks_.selector));
}

void ClassCoursesWindow::suitempBitBtn2Click() {
    const int key = picker_->pickClassKey();
    guarded(ctx_, this, [&] {
        if (key != -1) showClass(key);
    });
    refreshLists();
}

void ClassCoursesWindow::UpDown1Click(UpDownButton button) {
    guarded(ctx_, this, [&] {
        auto& classes = ctx_.factory().classes();
        const int key =
            button == UpDownButton::Next ? classes.keyAfter(shownClass_) : classes.keyBefore(shownClass_);
        if (key != -1) showClass(key);
    });
    refreshLists();
}

void ClassCoursesWindow::suitempButton1Click() {
    const int course = selectedData(ui->ListView2);
    if (course == -1 || shownClass_ == -1) return;
    guarded(ctx_, this, [&] {
        AssignmentRecord r;
        r.classes = shownClass_;
        r.teachers = -1;
        r.courses = course;
        r.week = selectedWeek_;
        ctx_.factory().assignments().addAssignment(r);
        fillWindow();
    });
}

void ClassCoursesWindow::suitempButton2Click() {
    const int row = selectedData(weeks_.lists[selectedWeek_]);
    if (row == -1) return;
    guarded(ctx_, this, [&] {
        ctx_.factory().assignments().deleteAssignment(row);
        fillWindow();
    });
}

void ClassCoursesWindow::BitBtn3Click() {
    copiedClass_ = shownClass_;
}

void ClassCoursesWindow::BitBtn4Click() {
    if (copiedClass_ == -1 || shownClass_ == -1 || copiedClass_ == shownClass_) return;
    const QString question = pasteQuestion(ctx_, copiedClass_, shownClass_);
    if (question.isEmpty()) {
        copiedClass_ = -1; // the copied class is gone: pasting it would only wipe the shown class
        return;
    }
    if (!ctx_.prompts().yesNoDefaultNo(this, question)) return;
    guarded(ctx_, this, [&] {
        ctx_.factory().assignments().copyAssignments(copiedClass_, shownClass_);
        fillWindow();
    });
}

QString pasteQuestion(AppContext& ctx, int copiedClass, int shownClass) {
    QString question;
    guarded(ctx, nullptr, [&] {
        auto& f = ctx.factory();
        const ClassRecordResult source = f.classes().loadClass(copiedClass);
        const ClassRecordResult target = f.classes().loadClass(shownClass);
        if (!source.found || !target.found) return;
        question = QStringLiteral("'%1' sınıfının %2 ders kaydı, öğretmenleri ve yerleşimleriyle birlikte "
                                  "silinecek; yerine '%3' sınıfının dersleri öğretmensiz olarak konacak.\n"
                                  "Yapıştırmayı onaylıyor musunuz?")
                       .arg(target.name)
                       .arg(f.assignments().rowsOfClass(shownClass))
                       .arg(source.name);
    });
    return question;
}

void ClassCoursesWindow::suitempBitBtn1Click() {
    close();
}

} // namespace torvik

#include "moc_ClassCoursesWindow.cpp"
