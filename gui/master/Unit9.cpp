// The teacher-course window: giving and taking back rows writes at once through the
// class-teacher-course operator, and the lists are filled again from the database.
#include "Unit9.h"

#include "AppContext.h"
#include "ListItems.h"
#include "Unit21.h"
#include "WindowKit.h"
#include "ui_Unit9.h"

#include <QButtonGroup>

namespace torvik {

// Builds the controls and connects them; no teacher is loaded until refreshLists runs. Qt deletes
// the picker as a child of this window.
TForm9::TForm9(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::TForm9>()), picker_(new TForm21(ctx, this)) {
    ui->setupUi(this);
    setModal(true);
    const QStringList headers{QStringLiteral("Sınıf"), QStringLiteral("Ders"), QStringLiteral("HDS")};
    weeks_.build(this, ui->ListView1, ui->Panel1, headers);
    setupReportView(ui->ListView2, headers);
    showGridLines(ui->ListView2);
    // Runs after build, when all six lists exist, so that the hidden weeks get the same widths as
    // week 0.
    for (QTreeWidget* list : weeks_.lists) {
        list->setColumnWidth(0, 90);
        list->setColumnWidth(1, 160);
    }
    ui->ListView2->setColumnWidth(0, 90);
    ui->ListView2->setColumnWidth(1, 160);
    ui->Edit1->setProperty("tag", -1);
    ui->BitBtn2->setIcon(pickIcon());
    ui->BitBtn2->setIconSize(QSize(24, 24));

    for (QTreeWidget* list : weeks_.lists) {
        const int week = list->property("tag").toInt();
        connect(list, &QTreeWidget::itemClicked, this, [this, week] { selectWeek(week); });
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { suitempButton2Click(); });
    }
    connect(weeks_.selector, &QButtonGroup::idClicked, this, [this] { suitempRadioGroup1Click(); });
    connect(ui->ListView2, &QTreeWidget::itemDoubleClicked, this, [this] { suitempButton1Click(); });
    // textChanged also fires when the text is set from code, so every change of the filter queries
    // the rows without a teacher again.
    connect(ui->Edit3, &QLineEdit::textChanged, this, [this] { Edit3Change(); });
    connect(ui->UpDown1Up, &QToolButton::clicked, this, [this] { UpDown1Click(UpDownButton::Next); });
    connect(ui->UpDown1Down, &QToolButton::clicked, this, [this] { UpDown1Click(UpDownButton::Previous); });
    connect(ui->BitBtn2, &QPushButton::clicked, this, [this] { suitempBitBtn2Click(); });
    connect(ui->Button1, &QPushButton::clicked, this, [this] { suitempButton1Click(); });
    connect(ui->Button2, &QPushButton::clicked, this, [this] { suitempButton2Click(); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] { suitempBitBtn1Click(); });
}

// The header only declares Ui::TForm9, so the destructor has to stand where the full type is
// known.
TForm9::~TForm9() = default;

// A key that is not found is stored as -1 and empties both fields. The lists still show the
// previous teacher until fillWindow runs.
void TForm9::showTeacher(int key) {
    const TOgretmenRecordResult t = ctx_.factory().ogretmen().loadTeacher(key);
    shownTeacher_ = t.found ? key : -1;
    ui->Edit1->setText(t.found ? t.name : QString());
    ui->Edit2->setText(t.found ? t.subject : QString());
    ui->Edit1->setProperty("tag", shownTeacher_);
}

void TForm9::refreshLists() {
    guarded(ctx_, this, [&] {
        auto& ogretmen = ctx_.factory().ogretmen();
        // The flag is cleared after showTeacher, so a first showing that fails in the database
        // starts again with the smallest key next time.
        if (firstShow_ || !ogretmen.loadTeacher(shownTeacher_).found) {
            showTeacher(ogretmen.smallestKey());
            firstShow_ = false;
        } else {
            showTeacher(shownTeacher_);
        }
        fillWindow();
    });
}

void TForm9::fillWindow() {
    weeks_.colour(selectedWeek_);
    auto& sod = ctx_.factory().sod();
    // Rows without a teacher carry -1 as their teacher; with no teacher shown the week lists stay empty
    // instead of listing those.
    std::array<int, WeekViews::kWeeks> booked{};
    // Without a teacher the zeros from the initialisation stay, and every panel reads "Tanimlanan
    // HDS = 0".
    if (shownTeacher_ != -1) booked = ctx_.factory().ogretmen().weeklyBookedHours(shownTeacher_);
    for (int w = 0; w < WeekViews::kWeeks; ++w) {
        fillListView(weeks_.lists[w],
                     shownTeacher_ == -1 ? ListItems() : sod.listForTeacherWeek(shownTeacher_, w));
        weeks_.panels[w]->setText(QStringLiteral("Tanimlanan HDS = ") + QString::number(booked[w]));
    }
    fillWithoutTeacher();
}

// Depends only on the filter text, not on the shown teacher or the selected week.
void TForm9::fillWithoutTeacher() {
    fillListView(ui->ListView2, ctx_.factory().sod().listWithoutTeacher(ui->Edit3->text()));
}

void TForm9::Edit3Change() {
    guarded(ctx_, this, [&] { fillWithoutTeacher(); });
}

// Unlike the class-course window, nothing is read from the database here: the week lists are
// already filled and ListView2 is the same for every week. The selected week decides the colours
// and which list suitempButton2Click takes its row from.
void TForm9::selectWeek(int week) {
    if (week < 0 || week >= WeekViews::kWeeks) return;
    selectedWeek_ = week;
    setRadioIndex(weeks_.selector, week);
    weeks_.colour(week);
}

void TForm9::suitempRadioGroup1Click() {
    selectWeek(radioIndex(weeks_.selector));
}

// Closing the picker without a choice gives -1 and keeps the shown teacher; the lists are read
// again in both cases.
void TForm9::suitempBitBtn2Click() {
    const int key = picker_->pickTeacherKey();
    guarded(ctx_, this, [&] {
        if (key != -1) showTeacher(key);
    });
    refreshLists();
}

void TForm9::UpDown1Click(UpDownButton button) {
    guarded(ctx_, this, [&] {
        auto& ogretmen = ctx_.factory().ogretmen();
        // At either end the key is -1 and the shown teacher stays.
        const int key = button == UpDownButton::Next ? ogretmen.keyAfter(shownTeacher_)
                                                     : ogretmen.keyBefore(shownTeacher_);
        if (key != -1) showTeacher(key);
    });
    refreshLists();
}

// Gives the selected row to the shown teacher. The row keeps its own week, so it appears in that
// week's list even when another week is selected.
void TForm9::suitempButton1Click() {
    const int row = selectedData(ui->ListView2);
    if (row == -1 || shownTeacher_ == -1) return;
    guarded(ctx_, this, [&] {
        auto& sod = ctx_.factory().sod();
        // The whole record is loaded and only its teacher changed, so class, course and week are
        // written back as stored. A row deleted since the list was filled is not found, and
        // nothing is written.
        TSODRecordResult r = sod.loadAssignment(row);
        if (!r.found) return;
        r.ogretmen = shownTeacher_;
        sod.changeAssignment(r);
        fillWindow();
    });
}

// Takes the teacher off the row without deleting it: with -1 as its teacher the row leaves the
// week list and is again among the rows without a teacher, where the filter in Edit3 may still
// hide it.
void TForm9::suitempButton2Click() {
    const int row = selectedData(weeks_.lists[selectedWeek_]);
    if (row == -1) return;
    guarded(ctx_, this, [&] {
        auto& sod = ctx_.factory().sod();
        TSODRecordResult r = sod.loadAssignment(row);
        if (!r.found) return;
        r.ogretmen = -1;
        sod.changeAssignment(r);
        fillWindow();
    });
}

void TForm9::suitempBitBtn1Click() {
    close();
}

} // namespace torvik

#include "moc_Unit9.cpp"
