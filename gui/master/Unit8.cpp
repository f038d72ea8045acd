// The class-course window: every action writes at once through the class-teacher-course operator and
// the lists are filled again from the database.
#include "Unit8.h"

#include "AppContext.h"
#include "BulkActions.h"
#include "ClassLabels.h"
#include "ListItems.h"
#include "TransferActions.h"
#include "Unit20.h"
#include "WindowKit.h"
#include "ui_Unit8.h"

#include <QButtonGroup>

namespace torvik {

// Builds the controls and wires every action, but loads no class: shownClass_ gets its first key
// from refreshLists. The picker is a child of this window and is deleted by Qt, while ui belongs
// to the unique_ptr.
TForm8::TForm8(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::TForm8>()), picker_(new TForm20(ctx, this)) {
    ui->setupUi(this);
    setModal(true);
    // Needs the ListView1 and Panel1 that setupUi created, and must come before the loops over
    // weeks_.lists, whose other entries are null until then.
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
        // The tag set by build is copied into the click handler, so each list selects its own
        // week. The first click of a double click has already selected that week when
        // suitempButton2Click looks for the row there.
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
    // The class is passed as a function, so the button can ask for the class shown at the time of
    // the click instead of the one shown at construction.
    addCourseCopyButton(
        this, ctx_, {226, 478, 180, 30}, [this] { return shownClass(); }, [this] { refreshLists(); });
}

TForm8::~TForm8() = default;

// Sets the shown class and its three labels but fills no list, so callers follow it with
// fillWindow or refreshLists. A key that is not found becomes -1 with empty labels, and the other
// methods test for that -1.
void TForm8::showClass(int key) {
    const TSinifRecordResult c = ctx_.factory().sinif().loadClass(key);
    shownClass_ = c.found ? key : -1;
    ui->Edit1->setText(c.found ? c.name : QString());
    ui->Edit2->setText(c.found ? fieldName(c.field) : QString());
    ui->Edit3->setText(c.found ? levelName(c.level) : QString());
    ui->Edit1->setProperty("tag", shownClass_);
}

void TForm8::refreshLists() {
    guarded(ctx_, this, [&] {
        auto& sinif = ctx_.factory().sinif();
        // A class that has been deleted meanwhile is treated like the first showing and replaced
        // by the class with the smallest key. firstShow_ is cleared only after showClass succeeds,
        // so a failed first read is tried again the next time.
        if (firstShow_ || !sinif.loadClass(shownClass_).found) {
            showClass(sinif.smallestKey());
            firstShow_ = false;
        } else {
            // The same class, with its name and labels as they are now.
            showClass(shownClass_);
        }
        fillWindow();
    });
}

// Refills all six weeks, whichever is selected, which is why selectWeek can change the week
// without reading the week lists again.
void TForm8::fillWindow() {
    weeks_.colour(selectedWeek_);
    auto& sod = ctx_.factory().sod();
    for (int w = 0; w < WeekViews::kWeeks; ++w) {
        // Emptied first so that no names of the previously shown class remain; listForClassWeek
        // then receives the list to fill for this week.
        weekShortNames_[w].clear();
        fillListView(weeks_.lists[w], sod.listForClassWeek(shownClass_, w, weekShortNames_[w]));
    }
    // Must follow the loop above, because it leaves out courses by the short names gathered there
    // for the selected week.
    fillNotTaken();
    const WeekFigures figures = ctx_.factory().sinif().weekFigures(shownClass_);
    for (int w = 0; w < WeekViews::kWeeks; ++w) {
        QLabel* panel = weeks_.panels[w];
        panel->setText(QString::number(figures.presence[w]) + QStringLiteral(" / ") +
                       QString::number(figures.booked[w]));
        // Green only when both figures are equal: 30 / 30 is green, while 30 / 28 and 28 / 30 are
        // both red.
        setTextColour(panel, figures.presence[w] == figures.booked[w] ? QColor(0x00, 0x80, 0x00)
                                                                      : QColor(0xFF, 0x00, 0x00));
    }
}

void TForm8::fillNotTaken() {
    fillListView(ui->ListView2, ctx_.factory().ders().fillCoursesNotChosen(weekShortNames_[selectedWeek_],
                                                                           QStringLiteral("INDEX")));
}

// Reached from a click on a week list as well as from the selector, so it brings the selector, the
// colours and the list of courses not taken into line with the week. A value outside 0 to 5 is
// ignored because the week is used as an array index.
void TForm8::selectWeek(int week) {
    if (week < 0 || week >= WeekViews::kWeeks) return;
    selectedWeek_ = week;
    setRadioIndex(weeks_.selector, week);
    weeks_.colour(week);
    guarded(ctx_, this, [&] { fillNotTaken(); });
}

void TForm8::suitempRadioGroup1Click() {
    selectWeek(radioIndex(weeks_.selector));
}

// A key of -1 means no class was picked, and the shown class stays. refreshLists must have run
// once before, since on a first showing it would replace the picked class with the one with the
// smallest key.
void TForm8::suitempBitBtn2Click() {
    const int key = picker_->pickClassKey();
    guarded(ctx_, this, [&] {
        if (key != -1) showClass(key);
    });
    refreshLists();
}

void TForm8::UpDown1Click(UpDownButton button) {
    guarded(ctx_, this, [&] {
        auto& sinif = ctx_.factory().sinif();
        const int key =
            button == UpDownButton::Next ? sinif.keyAfter(shownClass_) : sinif.keyBefore(shownClass_);
        // With no neighbour in that direction the key is -1 and the shown class stays, so the
        // arrows do not wrap round.
        if (key != -1) showClass(key);
    });
    refreshLists();
}

// Adds the selected course to the shown class in the selected week. It does nothing without a
// selected course or a shown class.
void TForm8::suitempButton1Click() {
    const int course = selectedData(ui->ListView2);
    if (course == -1 || shownClass_ == -1) return;
    guarded(ctx_, this, [&] {
        TSODRecord r;
        r.sinif = shownClass_;
        // The row starts without a teacher; -1 is the mark for that, and the teacher-course window
        // gives the row its teacher later.
        r.ogretmen = -1;
        r.ders = course;
        r.week = selectedWeek_;
        ctx_.factory().sod().addAssignment(r);
        // Inside the same guarded call as the write, so an exception from addAssignment skips the
        // refill.
        fillWindow();
    });
}

void TForm8::suitempButton2Click() {
    // The data of a week list row is the key of the assignment, not of the course, so exactly this
    // one row is deleted.
    const int row = selectedData(weeks_.lists[selectedWeek_]);
    if (row == -1) return;
    guarded(ctx_, this, [&] {
        ctx_.factory().sod().deleteAssignment(row);
        fillWindow();
    });
}

void TForm8::BitBtn3Click() {
    // Only the key is remembered. The rows are read when pasting, so changes made to the copied
    // class in between are pasted too.
    copiedClass_ = shownClass_;
}

void TForm8::BitBtn4Click() {
    // Pasting replaces the rows of the shown class, so a class is not pasted onto itself.
    if (copiedClass_ == -1 || shownClass_ == -1 || copiedClass_ == shownClass_) return;
    const QString question = pasteQuestion(ctx_, copiedClass_, shownClass_);
    if (question.isEmpty()) {
        copiedClass_ = -1; // the copied class is gone: pasting it would only wipe the shown class
        return;
    }
    if (!ctx_.prompts().yesNoDefaultNo(this, question)) return;
    guarded(ctx_, this, [&] {
        ctx_.factory().sod().copyAssignments(copiedClass_, shownClass_);
        fillWindow();
    });
}

// Returns an empty text when either class is not found or reading fails, and the caller then asks
// nothing. The markers are filled in order: for a target 12-A with 14 rows and a source 12-B, the
// text says that the 14 rows of 12-A will be deleted and the courses of 12-B put in their place.
// Being a free function, it has no window to pass to guarded.
QString pasteQuestion(AppContext& ctx, int copiedClass, int shownClass) {
    QString question;
    guarded(ctx, nullptr, [&] {
        auto& f = ctx.factory();
        const TSinifRecordResult source = f.sinif().loadClass(copiedClass);
        const TSinifRecordResult target = f.sinif().loadClass(shownClass);
        if (!source.found || !target.found) return;
        question = QStringLiteral("'%1' sınıfının %2 ders kaydı, öğretmenleri ve yerleşimleriyle birlikte "
                                  "silinecek; yerine '%3' sınıfının dersleri öğretmensiz olarak konacak.\n"
                                  "Yapıştırmayı onaylıyor musunuz?")
                       .arg(target.name)
                       .arg(f.sod().rowsOfClass(shownClass))
                       .arg(source.name);
    });
    return question;
}

void TForm8::suitempBitBtn1Click() {
    close();
}

} // namespace torvik

#include "moc_Unit8.cpp"
