// The teacher-course window: giving and taking back rows writes at once through the
// class-teacher-course operator, and the lists are filled again from the database.
#include "TeacherCoursesWindow.h"

#include "AppContext.h"
#include "ListItems.h"
#include "TeacherPicker.h"
#include "WindowKit.h"
#include "ui_TeacherCoursesWindow.h"

#include <QButtonGroup>

namespace torvik {

TeacherCoursesWindow::TeacherCoursesWindow(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::TeacherCoursesWindow>()),
      picker_(new TeacherPicker(ctx, this)) {
    ui->setupUi(this);
    setModal(true);
    const QStringList headers{QStringLiteral("Sınıf"), QStringLiteral("Ders"), QStringLiteral("HDS")};
    weeks_.build(this, ui->week1List, ui->week1TotalsLabel, headers);
    setupReportView(ui->withoutTeacherList, headers);
    showGridLines(ui->withoutTeacherList);
    for (QTreeWidget* list : weeks_.lists) {
        list->setColumnWidth(0, 90);
        list->setColumnWidth(1, 160);
    }
    ui->withoutTeacherList->setColumnWidth(0, 90);
    ui->withoutTeacherList->setColumnWidth(1, 160);
    ui->teacherNameEdit->setProperty("tag", -1);
    ui->pickTeacherButton->setIcon(pickIcon());
    ui->pickTeacherButton->setIconSize(QSize(24, 24));

    for (QTreeWidget* list : weeks_.lists) {
        const int week = list->property("tag").toInt();
        connect(list, &QTreeWidget::itemClicked, this, [this, week] { selectWeek(week); });
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { takeBackRow(); });
    }
    connect(weeks_.selector, &QButtonGroup::idClicked, this, [this] { applyWeekSelector(); });
    connect(ui->withoutTeacherList, &QTreeWidget::itemDoubleClicked, this, [this] { giveRow(); });
    connect(ui->shortNameFilterEdit, &QLineEdit::textChanged, this, [this] { applyShortNameFilter(); });
    connect(ui->nextTeacherButton, &QToolButton::clicked, this, [this] { stepTeacher(UpDownButton::Next); });
    connect(ui->previousTeacherButton, &QToolButton::clicked, this,
            [this] { stepTeacher(UpDownButton::Previous); });
    connect(ui->pickTeacherButton, &QPushButton::clicked, this, [this] { chooseTeacher(); });
    connect(ui->giveRowButton, &QPushButton::clicked, this, [this] { giveRow(); });
    connect(ui->takeBackRowButton, &QPushButton::clicked, this, [this] { takeBackRow(); });
    connect(ui->closeButton, &QPushButton::clicked, this, [this] { closeWindow(); });
    disableWritingWhenReadOnly(this, ctx_, {ui->giveRowButton, ui->takeBackRowButton});
}

TeacherCoursesWindow::~TeacherCoursesWindow() = default;

void TeacherCoursesWindow::showTeacher(int key) {
    const TeacherRecordResult t = ctx_.factory().teachers().loadTeacher(key);
    shownTeacher_ = t.found ? key : -1;
    ui->teacherNameEdit->setText(t.found ? t.name : QString());
    ui->subjectEdit->setText(t.found ? t.subject : QString());
    ui->teacherNameEdit->setProperty("tag", shownTeacher_);
}

void TeacherCoursesWindow::refreshLists() {
    guarded(ctx_, this, [&] {
        auto& teachers = ctx_.factory().teachers();
        if (firstShow_ || !teachers.loadTeacher(shownTeacher_).found) {
            showTeacher(teachers.smallestKey());
            firstShow_ = false;
        } else {
            showTeacher(shownTeacher_);
        }
        fillWindow();
    });
}

void TeacherCoursesWindow::fillWindow() {
    weeks_.colour(selectedWeek_);
    auto& assignments = ctx_.factory().assignments();
    // Rows without a teacher carry -1 as their teacher; with no teacher shown the week lists stay empty
    // instead of listing those.
    std::array<int, WeekViews::kWeeks> booked{};
    if (shownTeacher_ != -1) booked = ctx_.factory().teachers().weeklyBookedHours(shownTeacher_);
    for (int w = 0; w < WeekViews::kWeeks; ++w) {
        fillListView(weeks_.lists[w],
                     shownTeacher_ == -1 ? ListItems() : assignments.listForTeacherWeek(shownTeacher_, w));
        weeks_.panels[w]->setText(QStringLiteral("Tanimlanan HDS = ") + QString::number(booked[w]));
    }
    fillWithoutTeacher();
}

void TeacherCoursesWindow::fillWithoutTeacher() {
    fillListView(ui->withoutTeacherList,
                 ctx_.factory().assignments().listWithoutTeacher(ui->shortNameFilterEdit->text()));
}

void TeacherCoursesWindow::applyShortNameFilter() {
    guarded(ctx_, this, [&] { fillWithoutTeacher(); });
}

void TeacherCoursesWindow::selectWeek(int week) {
    if (week < 0 || week >= WeekViews::kWeeks) return;
    selectedWeek_ = week;
    setRadioIndex(weeks_.selector, week);
    weeks_.colour(week);
}

void TeacherCoursesWindow::applyWeekSelector() {
    selectWeek(radioIndex(weeks_.selector));
}

void TeacherCoursesWindow::chooseTeacher() {
    const int key = picker_->pickTeacherKey();
    guarded(ctx_, this, [&] {
        if (key != -1) showTeacher(key);
    });
    refreshLists();
}

void TeacherCoursesWindow::stepTeacher(UpDownButton button) {
    guarded(ctx_, this, [&] {
        auto& teachers = ctx_.factory().teachers();
        const int key = button == UpDownButton::Next ? teachers.keyAfter(shownTeacher_)
                                                     : teachers.keyBefore(shownTeacher_);
        if (key != -1) showTeacher(key);
    });
    refreshLists();
}

void TeacherCoursesWindow::giveRow() {
    if (readOnly(ctx_)) return; // a double click on the list must not write either
    const int row = selectedData(ui->withoutTeacherList);
    if (row == -1 || shownTeacher_ == -1) return;
    guarded(ctx_, this, [&] {
        auto& assignments = ctx_.factory().assignments();
        AssignmentRecordResult r = assignments.loadAssignment(row);
        if (!r.found) return;
        r.teachers = shownTeacher_;
        assignments.changeAssignment(r);
        fillWindow();
    });
}

void TeacherCoursesWindow::takeBackRow() {
    if (readOnly(ctx_)) return;
    const int row = selectedData(weeks_.lists[selectedWeek_]);
    if (row == -1) return;
    guarded(ctx_, this, [&] {
        auto& assignments = ctx_.factory().assignments();
        AssignmentRecordResult r = assignments.loadAssignment(row);
        if (!r.found) return;
        r.teachers = -1;
        assignments.changeAssignment(r);
        fillWindow();
    });
}

void TeacherCoursesWindow::closeWindow() {
    close();
}

} // namespace torvik

#include "moc_TeacherCoursesWindow.cpp"
