// The class-course window: every action writes at once through the class-teacher-course operator and
// the lists are filled again from the database.
#include "ClassCoursesWindow.h"

#include "AppContext.h"
#include "BulkActions.h"
#include "ClassLabels.h"
#include "ClassPicker.h"
#include "FurtherTeachersWindow.h"
#include "JoinLessonWindow.h"
#include "ListItems.h"
#include "TransferActions.h"
#include "WindowKit.h"
#include "ui_ClassCoursesWindow.h"

#include <QButtonGroup>
#include <QPushButton>

namespace torvik {

// The picker is created with this window as its parent, so Qt deletes it and picker_ stays a plain
// pointer.
ClassCoursesWindow::ClassCoursesWindow(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::ClassCoursesWindow>()),
      picker_(new ClassPicker(ctx, this)) {
    ui->setupUi(this);
    setModal(true);
    // Has to come before the loops over weeks_.lists and the connection to weeks_.selector below,
    // which use what it sets up.
    weeks_.build(this, ui->week1List, ui->week1TotalsLabel,
                 {QStringLiteral("Ders Adı"), QStringLiteral("HDS")});
    for (QTreeWidget* list : weeks_.lists) list->setColumnWidth(0, 190);
    setupReportView(ui->notTakenList, {QStringLiteral("Kısa Adı"), QStringLiteral("HDS")});
    showGridLines(ui->notTakenList);
    ui->notTakenList->setColumnWidth(0, 110);
    ui->classNameEdit->setProperty("tag", -1);
    ui->pickClassButton->setIcon(pickIcon());
    ui->pickClassButton->setIconSize(QSize(24, 24));
    ui->copyButton->setIcon(copyIcon());
    ui->pasteButton->setIcon(pasteIcon());

    for (QTreeWidget* list : weeks_.lists) {
        const int week = list->property("tag").toInt();
        connect(list, &QTreeWidget::itemClicked, this, [this, week] { selectWeek(week); });
        // removeCourse() works on the selected week's list, not on the list that was clicked. The
        // two agree because the first click of a double click has already run selectWeek() for
        // this list.
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { removeCourse(); });
    }
    // idClicked comes from a click and not from a button checked by code, so a change of the
    // checked button in selectWeek() does not call back here.
    connect(weeks_.selector, &QButtonGroup::idClicked, this, [this] { applyWeekSelector(); });
    connect(ui->notTakenList, &QTreeWidget::itemDoubleClicked, this, [this] { addCourse(); });
    connect(ui->nextClassButton, &QToolButton::clicked, this, [this] { stepClass(UpDownButton::Next); });
    connect(ui->previousClassButton, &QToolButton::clicked, this,
            [this] { stepClass(UpDownButton::Previous); });
    connect(ui->pickClassButton, &QPushButton::clicked, this, [this] { chooseClass(); });
    connect(ui->addCourseButton, &QPushButton::clicked, this, [this] { addCourse(); });
    connect(ui->removeCourseButton, &QPushButton::clicked, this, [this] { removeCourse(); });
    connect(ui->copyButton, &QPushButton::clicked, this, [this] { copyClass(); });
    connect(ui->pasteButton, &QPushButton::clicked, this, [this] { pasteClass(); });
    connect(ui->closeButton, &QPushButton::clicked, this, [this] { closeWindow(); });
    disableWritingWhenReadOnly(this, ctx_, {ui->addCourseButton, ui->removeCourseButton, ui->pasteButton});
    addListTransferButtons(this, ctx_, ImportKind::Assignments, {10, 478}, [this] { refreshLists(); });
    // The class is passed as a function, so it is looked up when it is needed; a value taken now
    // would still be -1.
    addCourseCopyButton(
        this, ctx_, {226, 478, 180, 30}, [this] { return shownClass(); }, [this] { refreshLists(); });
    joinButton_ = new QPushButton(QStringLiteral("Birleştir..."), this);
    joinButton_->setObjectName(QStringLiteral("JoinButton"));
    joinButton_->setToolTip(QStringLiteral("Seçili dersi başka sınıflarla birlikte, aynı saatlerde verir"));
    joinButton_->setGeometry(414, 478, 160, 30);
    connect(joinButton_, &QPushButton::clicked, this, [this] { joinLesson(); });
    // The row of buttons is full: the window grows by one row for the further teachers.
    setFixedSize(width(), height() + 36);
    furtherTeachersButton_ = new QPushButton(QStringLiteral("Ek Öğretmenler..."), this);
    furtherTeachersButton_->setObjectName(QStringLiteral("FurtherTeachersButton"));
    furtherTeachersButton_->setToolTip(
        QStringLiteral("Seçili dersi öğretmeniyle birlikte, aynı saatlerde verecek öğretmenleri seçer"));
    // 514 is the upper row's 478 plus the 36 the window grew by: 30 for a button and 6 for the
    // gap.
    furtherTeachersButton_->setGeometry(414, 514, 160, 30);
    connect(furtherTeachersButton_, &QPushButton::clicked, this, [this] { chooseFurtherTeachers(); });
    // A second call, because these two buttons did not exist yet at the first one.
    disableWritingWhenReadOnly(this, ctx_, {joinButton_, furtherTeachersButton_});
}

ClassCoursesWindow::~ClassCoursesWindow() = default;

// Sets the shown class and its text fields but not the lists, so callers must fill those
// afterwards. A key that is not found becomes -1 with empty fields, and the tag is kept equal to
// shownClass_.
void ClassCoursesWindow::showClass(int key) {
    const ClassRecordResult c = ctx_.factory().classes().loadClass(key);
    shownClass_ = c.found ? key : -1;
    ui->classNameEdit->setText(c.found ? c.name : QString());
    ui->studyFieldEdit->setText(c.found ? fieldName(c.field) : QString());
    ui->levelEdit->setText(c.found ? levelName(c.level) : QString());
    ui->classNameEdit->setProperty("tag", shownClass_);
}

void ClassCoursesWindow::refreshLists() {
    guarded(ctx_, this, [&] {
        auto& classes = ctx_.factory().classes();
        // firstShow_ is cleared only after showClass() has returned, so if loading throws, the
        // next call starts again from the smallest key. A shownClass_ that no longer loads takes
        // the same path.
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

// Reads the database without a guard of its own, so each caller wraps it in guarded(). It does not
// reload the class's name and labels; refreshLists() does that through showClass().
void ClassCoursesWindow::fillWindow() {
    weeks_.colour(selectedWeek_);
    auto& assignments = ctx_.factory().assignments();
    for (int w = 0; w < WeekViews::kWeeks; ++w) {
        // The short names are collected afresh along with each week's list. fillNotTaken() reads
        // them, so this loop must run before it, or the courses on offer would reflect the
        // previous class or the state before the last change.
        weekShortNames_[w].clear();
        fillListView(weeks_.lists[w], assignments.listForClassWeek(shownClass_, w, weekShortNames_[w]));
    }
    fillNotTaken();
    const WeekFigures figures = ctx_.factory().classes().weekFigures(shownClass_);
    for (int w = 0; w < WeekViews::kWeeks; ++w) {
        QLabel* panel = weeks_.panels[w];
        panel->setText(QString::number(figures.presence[w]) + QStringLiteral(" / ") +
                       QString::number(figures.booked[w]));
        // Green only when both figures are equal: 30 and 30 show "30 / 30" in green, 30 and 28
        // show "30 / 28" in red. A week with nothing in it, "0 / 0", is green too.
        setTextColour(panel, figures.presence[w] == figures.booked[w] ? QColor(0x00, 0x80, 0x00)
                                                                      : QColor(0xFF, 0x00, 0x00));
    }
}

// Leaves out courses by the short names of the selected week alone, so a course taken in one week
// can still be offered for another. The names come from the last fillWindow(), not from a new
// query.
void ClassCoursesWindow::fillNotTaken() {
    fillListView(ui->notTakenList, ctx_.factory().courses().fillCoursesNotChosen(
                                       weekShortNames_[selectedWeek_], QStringLiteral("INDEX")));
}

void ClassCoursesWindow::selectWeek(int week) {
    // Guards the array indexes used from here on; an index outside the weeks leaves the selection
    // unchanged.
    if (week < 0 || week >= WeekViews::kWeeks) return;
    selectedWeek_ = week;
    setRadioIndex(weeks_.selector, week);
    weeks_.colour(week);
    // Only this list depends on the selected week; the week lists and totals show all weeks at
    // once and need no new query.
    guarded(ctx_, this, [&] { fillNotTaken(); });
}

void ClassCoursesWindow::applyWeekSelector() {
    selectWeek(radioIndex(weeks_.selector));
}

void ClassCoursesWindow::chooseClass() {
    const int key = picker_->pickClassKey();
    guarded(ctx_, this, [&] {
        // -1 means no class was picked, and the shown class stays. The lists are filled by
        // refreshLists() below in either case, which also falls back to the smallest key if the
        // picked class could not be loaded.
        if (key != -1) showClass(key);
    });
    refreshLists();
}

void ClassCoursesWindow::stepClass(UpDownButton button) {
    guarded(ctx_, this, [&] {
        auto& classes = ctx_.factory().classes();
        const int key =
            button == UpDownButton::Next ? classes.keyAfter(shownClass_) : classes.keyBefore(shownClass_);
        // With no class to step to the key is -1, so the shown class stays instead of being
        // emptied; the lists are still read again.
        if (key != -1) showClass(key);
    });
    refreshLists();
}

void ClassCoursesWindow::addCourse() {
    if (readOnly(ctx_)) return; // a double click on the list must not write either
    // Items in this list carry a course's key, and -1 means that nothing is selected. Without a
    // shown class there is nothing to attach the course to.
    const int course = selectedData(ui->notTakenList);
    if (course == -1 || shownClass_ == -1) return;
    guarded(ctx_, this, [&] {
        AssignmentRecord r;
        r.classes = shownClass_;
        r.teachers = -1;
        r.courses = course;
        // The course is added to the selected week only; the other weeks each need their own row.
        r.week = selectedWeek_;
        ctx_.factory().assignments().addAssignment(r);
        fillWindow();
    });
}

void ClassCoursesWindow::removeCourse() {
    if (readOnly(ctx_)) return;
    // The value stored with the item is the key of the assignment row, not the item's position in
    // the list, so deleting it touches this one week's row.
    const int row = selectedData(weeks_.lists[selectedWeek_]);
    if (row == -1) return;
    guarded(ctx_, this, [&] {
        ctx_.factory().assignments().deleteAssignment(row);
        // Inside the same guarded block as the deletion, so it is skipped if the deletion throws.
        // The removed course then returns to the list of courses not taken.
        fillWindow();
    });
}

void ClassCoursesWindow::joinLesson() {
    if (readOnly(ctx_)) return;
    const int row = selectedData(weeks_.lists[selectedWeek_]);
    // Unlike the delete button, which does nothing without a selection, this one tells the user
    // what to do first.
    if (row == -1) {
        ctx_.prompts().information(this, QStringLiteral("Önce birleştirilecek dersi listeden seçiniz."));
        return;
    }
    JoinLessonWindow w(ctx_, row, this);
    // The lists are filled again only on Accepted. fillWindow() is enough, as the shown class
    // itself stays the same.
    if (w.exec() == QDialog::Accepted) guarded(ctx_, this, [&] { fillWindow(); });
}

void ClassCoursesWindow::chooseFurtherTeachers() {
    if (readOnly(ctx_)) return;
    const int row = selectedData(weeks_.lists[selectedWeek_]);
    if (row == -1) {
        ctx_.prompts().information(this, QStringLiteral("Önce ek öğretmen verilecek dersi listeden seçiniz."));
        return;
    }
    // The row's key fixes the lesson before the modal window opens, so the selection is not read
    // again while it runs.
    FurtherTeachersWindow w(ctx_, row, this);
    if (w.exec() == QDialog::Accepted) guarded(ctx_, this, [&] { fillWindow(); });
}

void ClassCoursesWindow::copyClass() {
    // Only the key is kept, so a paste takes the class's courses as they are at that moment,
    // including changes made after copying.
    copiedClass_ = shownClass_;
}

void ClassCoursesWindow::pasteClass() {
    // Pasting replaces the target's rows, so a class is never pasted onto itself; -1 on either
    // side means there is no source or no target.
    if (copiedClass_ == -1 || shownClass_ == -1 || copiedClass_ == shownClass_) return;
    const std::optional<QString> question = pasteQuestion(ctx_, copiedClass_, shownClass_);
    if (!question) {
        copiedClass_ = -1; // the copied class is gone: pasting it would only wipe the shown class
        return;
    }
    // An empty question means that the shown class has no rows to lose, so the paste goes ahead
    // unasked. Otherwise "No" is the default, and declining keeps the copied class for another
    // try.
    if (!question->isEmpty() && !ctx_.prompts().yesNoDefaultNo(this, *question)) return;
    guarded(ctx_, this, [&] {
        ctx_.factory().assignments().copyAssignments(copiedClass_, shownClass_);
        fillWindow();
    });
}

// The result has three states: none when the lambda returns early, an empty string for a target
// with 0 rows, and the full text otherwise, for example with 12 as the number of rows to be
// deleted.
std::optional<QString> pasteQuestion(AppContext& ctx, int copiedClass, int shownClass) {
    std::optional<QString> question;
    guarded(ctx, nullptr, [&] {
        auto& f = ctx.factory();
        const ClassRecordResult source = f.classes().loadClass(copiedClass);
        const ClassRecordResult target = f.classes().loadClass(shownClass);
        if (!source.found || !target.found) return;
        // Counted without a week, since the paste replaces the class's rows as a whole and not
        // just those of the selected week.
        const int going = f.assignments().rowsOfClass(shownClass);
        question = going == 0 ? QString()
                              : QStringLiteral(
                                    "'%1' sınıfının %2 ders kaydı, öğretmenleri ve yerleşimleriyle birlikte "
                                    "silinecek; yerine '%3' sınıfının dersleri öğretmensiz olarak konacak.\n"
                                    "Yapıştırmayı onaylıyor musunuz?")
                                    .arg(target.name)
                                    .arg(going)
                                    .arg(source.name);
    });
    return question;
}

void ClassCoursesWindow::closeWindow() {
    close();
}

} // namespace torvik

#include "moc_ClassCoursesWindow.cpp"
