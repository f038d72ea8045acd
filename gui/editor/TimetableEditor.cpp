// The timetable editor window: controls, refresh operations, events and the key commands.
#include "TimetableEditor.h"

#include "AppContext.h"
#include "Database.h"
#include "DrawGrid.h"
#include "EditorWidgets.h"
#include "Engine.h"
#include "GridPainting.h"
#include "HelpWindow.h"
#include "ListItems.h"
#include "RecordPicker.h"
#include "RunWindow.h"
#include "Settings.h"
#include "TeacherMaximumWindow.h"
#include "WeekDeletionWindow.h"
#include "WeekIO.h"
#include "WindowKit.h"

#include <algorithm>

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDrag>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>

namespace torvik {

namespace {

// Lets the user view and change one week of the timetable by teacher or by class. The positions of
// the two up-down controls are the shown teacher and class; painters and commands read them from
// there and take the week itself from the context's model. reload loads the week, starts a new
// history and records the state that weekChanged compares with. Commands change the model between
// beginEdit and endEdit, or cancel the step, and then refresh what they touched. The week is
// stored when the window is closed with saving and before another week is loaded.
const char* const kCaption = "  Ders Programınızı Hazırlayabilirsiniz...";
const char* const kNoTeacherKnown = "Öğretmeni belli olmayan ders varken atama yapilamaz. Öğretmen-Ders "
                                    "Menüsüne giderek bilgileri tamamlayınız.";
const char* const kChooseLesson = "Silmek İçin Bir Ders Seçiniz";
const char* const kFixTeacher = "Öğretmen Programının Sabitlenmesini Onaylayın.";
const char* const kNoDatabaseToLoad = "Veritabanı açık değil; program okunamadı.";
const char* const kNoDatabaseToStore = "Veritabanı açık değil; program kaydedilemedi.";
const char* const kFixClass = "Sınıf Programının Sabitlenmesini Onaylayın.";
const char* const kSaveQuestion = "Değişiklikler kaydedilsin mi?";

// One header column plus hours 1 to 16, and one header row plus days 1 to 7, so a grid coordinate
// is the hour or day number itself.
constexpr int kGridCols = 17;
constexpr int kGridRows = 8;

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// Returns the widget with its own type, so creating, naming and assigning it fit in one
// expression.
template <class W> W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

QLineEdit* edit(QWidget* parent, const char* name, QRect geometry) {
    auto* e = named(new QLineEdit(parent), name);
    e->setGeometry(geometry);
    // The fields only show what the page methods copy from the model; nothing reads a typed text
    // back.
    e->setReadOnly(true);
    return e;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* b = named(new QPushButton(text, parent), name);
    b->setGeometry(geometry);
    // Enter must never start a run or close the window by accident.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace

TimetableEditor::TimetableEditor(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setWindowTitle(u8(kCaption));
    buildControls();
    // The pickers are callable members, so another way of choosing can be put in their place. Each
    // returns a record id, not a slot; chooseTeacher and chooseClass convert it.
    pickTeacher = [this](QWidget*) { return pickTeacherKey(ctx_, this); };
    pickClass = [this](QWidget*) { return pickClassKey(ctx_, this); };
    // FormCreate: both grids paint through an off-screen buffer.
    c_.teacherGrid->setDoubleBuffered(true);
    c_.classGrid->setDoubleBuffered(true);
    execDrag = [](QDrag* drag) { return drag->exec(Qt::MoveAction); };
    // Needs the grids from buildControls, and comes before the resize so that the designed cell
    // sizes are set when the window's least size is asked for.
    prepareForShowing();
    resize(minimumSizeHint().expandedTo(QSize(1000, 680)));
}

TimetableEditor::~TimetableEditor() = default;

void TimetableEditor::buildControls() {
    // The top row and the button panel keep their designed sizes; the grids and the remaining list take
    // whatever room the window has, down to a size that fits a 1366 x 768 screen with a taskbar.
    setSizeGripEnabled(true);

    c_.teacherBox = named(new QGroupBox(u8("Ögretmen"), this), "teacherBox");
    c_.teacherBox->setFixedSize(330, 92);
    c_.teacherNameEdit = edit(c_.teacherBox, "teacherNameEdit", {10, 24, 232, 26});
    c_.teacherUpDown = named(new UpDown(c_.teacherBox), "teacherUpDown");
    c_.teacherUpDown->setGeometry(246, 24, 20, 60);
    c_.pickTeacherButton = button(c_.teacherBox, "pickTeacherButton", QString(), {272, 24, 48, 40});
    c_.teacherCodeEdit = edit(c_.teacherBox, "teacherCodeEdit", {10, 56, 80, 26});
    c_.teacherBranchEdit = edit(c_.teacherBox, "teacherBranchEdit", {96, 56, 146, 26});

    c_.classBox = named(new QGroupBox(u8("Sınıf"), this), "classBox");
    c_.classBox->setFixedSize(330, 92);
    c_.classNameEdit = edit(c_.classBox, "classNameEdit", {10, 24, 232, 26});
    c_.classUpDown = named(new UpDown(c_.classBox), "classUpDown");
    c_.classUpDown->setGeometry(246, 24, 20, 60);
    c_.pickClassButton = button(c_.classBox, "pickClassButton", QString(), {272, 24, 48, 40});
    c_.classStreamEdit = edit(c_.classBox, "classStreamEdit", {10, 56, 112, 26});
    c_.classLevelEdit = edit(c_.classBox, "classLevelEdit", {128, 56, 114, 26});
    c_.classStreamEdit->setEnabled(false);
    c_.classLevelEdit->setEnabled(false);
    const QIcon find = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    c_.pickTeacherButton->setIcon(find);
    c_.pickClassButton->setIcon(find);
    c_.pickTeacherButton->setIconSize(QSize(24, 24));
    c_.pickClassButton->setIconSize(QSize(24, 24));

    c_.filterGroup = named(
        new RadioGroup(u8("Filitre"), {u8("Filitresiz"), u8("Sınıf "), u8("Öğretmen")}, this), "filterGroup");
    c_.filterGroup->setFixedSize(112, 92);
    c_.filterGroup->setItemIndex(0);
    c_.weekGroup =
        named(new RadioGroup(u8("Hafta Seçiniz"), {"1", "2", "3", "4", "5", "6"}, this), "weekGroup");
    c_.weekGroup->setFixedSize(100, 150);
    c_.weekGroup->setItemIndex(0);
    // Hidden but still in use: FormShow sets its index to the current week, and chooseWeek reads
    // the week from it.
    c_.weekGroup->hide();

    auto* figures = new QWidget(this);
    figures->setFixedSize(190, 92);
    c_.lessonHoursLabel = named(new QLabel(figures), "lessonHoursLabel");
    c_.lessonHoursLabel->setGeometry(2, 6, 150, 22);
    c_.hoursLeftLabel = named(new QLabel(figures), "hoursLeftLabel");
    c_.hoursLeftLabel->setGeometry(2, 34, 150, 22);
    c_.gapsLabel = named(new QLabel(figures), "gapsLabel");
    c_.gapsLabel->setGeometry(2, 62, 150, 22);
    for (QLabel* l : {c_.lessonHoursLabel, c_.hoursLeftLabel, c_.gapsLabel}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    c_.completeImage = named(new QLabel(figures), "completeImage");
    c_.completeImage->setGeometry(152, 6, 32, 32);
    c_.completeImage->setPixmap(completePicture());
    // Lies exactly over the complete picture; updateTeacherOnlyControls shows one of the two at
    // most.
    c_.incompleteImage = named(new QLabel(figures), "incompleteImage");
    c_.incompleteImage->setGeometry(152, 6, 32, 32);
    c_.incompleteImage->setPixmap(incompletePicture());

    c_.pageTabs = named(new QTabWidget(this), "pageTabs");
    c_.teacherTab = named(new QWidget, "teacherTab");
    c_.classTab = named(new QWidget, "classTab");
    c_.pageTabs->addTab(c_.teacherTab, u8("Öğretmen"));
    c_.pageTabs->addTab(c_.classTab, u8("Sınıf"));
    c_.teacherGrid = named(new DrawGrid(kGridCols, kGridRows, c_.teacherTab), "teacherGrid");
    c_.classGrid = named(new DrawGrid(kGridCols, kGridRows, c_.classTab), "classGrid");
    for (auto [sheet, grid] :
         {std::pair{c_.teacherTab, c_.teacherGrid}, std::pair{c_.classTab, c_.classGrid}}) {
        auto* l = new QVBoxLayout(sheet);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(grid);
        // The sizes set in prepareForShowing are then least sizes, and the cells share any further
        // room in the tab.
        grid->setStretch(true);
        grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    // The state is gathered anew for each cell painted, so after a change of teacher, class, focus
    // or selection an update() of the grid is enough; there is no copy to keep in step.
    c_.teacherGrid->setCellPainter([this](QPainter& p, int col, int row, const QRect& r) {
        TeacherGridState s;
        s.teacherSlot = teacherSlot();
        s.classSlot = classSlot();
        s.listFocused = c_.unplacedList->hasFocus();
        s.rowSelected = !c_.unplacedList->selectedItems().isEmpty();
        paintTeacherCell(p, ctx_.model(), s, col, row, r);
    });
    c_.classGrid->setCellPainter([this](QPainter& p, int col, int row, const QRect& r) {
        paintClassCell(p, ctx_.model(), classSlot(), col, row, r);
    });
    for (DrawGrid* g : {c_.teacherGrid, c_.classGrid}) {
        // Both grids share one overlay painter, which runs after the cell painter and so lies over
        // the finished cell.
        g->setOverlayPainter(
            [this](QPainter& p, int col, int row, const QRect& r) { paintDragOverlay(p, col, row, r); });
        g->setAcceptDrops(true);
        g->installEventFilter(this);
    }

    c_.unplacedLabel = named(new QLabel(u8("KALAN   DERSLER"), this), "unplacedLabel");
    c_.unplacedLabel->setFixedHeight(22);
    c_.unplacedLabel->setAlignment(Qt::AlignCenter);
    c_.unplacedLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    c_.unplacedList = named(new QTreeWidget(this), "unplacedList");
    c_.unplacedList->setMinimumSize(520, 150);
    setupReportView(c_.unplacedList,
                    {u8("Ögretmen"), u8("Sınıf"), u8("Ders"), u8("Saat"), u8("Böl"), u8("Bir")});
    QHeaderView* header = c_.unplacedList->header();
    header->setStretchLastSection(false);
    // The last two columns are one pixel wide, which the header allows only with its least section
    // size lowered to 1. Stretching of the last section is off for the same reason.
    header->setMinimumSectionSize(1);
    const int widths[] = {220, 170, 130, 60, 1, 1};
    for (int i = 0; i < 6; ++i) c_.unplacedList->setColumnWidth(i, widths[i]);
    c_.unplacedList->installEventFilter(this);
    c_.unplacedList->viewport()->setAcceptDrops(true);
    // The list itself receives the focus events and its viewport the drag events, so eventFilter
    // has to watch both objects.
    c_.unplacedList->viewport()->installEventFilter(this);

    auto* panel = new QWidget(this);
    panel->setFixedSize(336, 196);
    c_.startRunButton = button(panel, "startRunButton", u8("Atama Baslat"), {0, 0, 160, 34});
    c_.deleteAssignmentsButton = button(panel, "deleteAssignmentsButton", u8("Atama Sil"), {0, 40, 160, 34});
    c_.fixButton = button(panel, "fixButton", u8("Çak"), {0, 80, 77, 34});
    c_.unfixButton = button(panel, "unfixButton", u8("Çak Aç"), {83, 80, 77, 34});
    c_.dailyMaximumButton = button(panel, "dailyMaximumButton", u8("PR"), {0, 120, 77, 34});
    c_.undoButton = button(panel, "undoButton", u8("Geri Al"), {0, 160, 77, 34});
    c_.redoButton = button(panel, "redoButton", u8("Yinele"), {83, 160, 77, 34});
    c_.keyListButton = button(panel, "keyListButton", u8("Tuşlar"), {170, 0, 160, 34});
    c_.closeButton = button(panel, "closeButton", u8("Kapat"), {170, 40, 160, 34});
    c_.gapImprovementBox = named(new QCheckBox(u8("Karnıyarık Hesapla"), panel), "gapImprovementBox");
    c_.gapImprovementBox->setGeometry(170, 84, 160, 24);
    c_.intersectionBox = named(new QCheckBox(u8("Kesişim hesapla"), panel), "intersectionBox");
    c_.intersectionBox->setGeometry(170, 112, 160, 24);
    c_.completeMissingBox = named(new QCheckBox(u8("Eksik Dersleri Tamamla"), panel), "completeMissingBox");
    c_.completeMissingBox->setGeometry(170, 140, 166, 24);
    // The run's budget: everything after the start checks ends within it; a tight large school may need
    // more than the default minute to be completed.
    c_.budgetLabel = named(new QLabel(u8("Süre (sn):"), panel), "budgetLabel");
    c_.budgetLabel->setGeometry(170, 168, 80, 24);
    c_.budgetSpin = named(new QSpinBox(panel), "budgetSpin");
    c_.budgetSpin->setGeometry(252, 168, 78, 24);
    c_.budgetSpin->setRange(settings::kRunBudgetMinimum, settings::kRunBudgetMaximum);
    c_.budgetSpin->setSingleStep(30);
    c_.budgetSpin->setValue(settings::runBudgetSeconds());
    c_.budgetSpin->setToolTip(u8("Atamanın en fazla süreceği süre (saniye)"));
    c_.budgetLabel->setBuddy(c_.budgetSpin);
    // Connected after the range and value are set, so building the window does not write the
    // setting back.
    connect(c_.budgetSpin, &QSpinBox::valueChanged, this, [](int v) { settings::setRunBudgetSeconds(v); });

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    for (QWidget* w : {static_cast<QWidget*>(c_.teacherBox), static_cast<QWidget*>(c_.classBox),
                       static_cast<QWidget*>(c_.filterGroup), static_cast<QWidget*>(c_.weekGroup), figures})
        top->addWidget(w, 0, Qt::AlignTop);
    top->addStretch(1);
    auto* remaining = new QVBoxLayout;
    remaining->setSpacing(2);
    remaining->addWidget(c_.unplacedLabel);
    remaining->addWidget(c_.unplacedList, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    bottom->addLayout(remaining, 1);
    bottom->addWidget(panel, 0, Qt::AlignTop);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 4, 8, 8);
    page->setSpacing(6);
    page->addLayout(top);
    // Spare height is split 3 to 2 between the grids and the row with the remaining list: 100
    // extra pixels give 60 and 40.
    page->addWidget(c_.pageTabs, 3);
    page->addLayout(bottom, 2);
    c_.completeMissingBox->setChecked(true);

    // The key commands live in a menu that is never shown; its actions serve as window shortcuts.
    c_.keyMenu = named(new QMenu(u8("kapatma"), this), "keyMenu");
    const auto action = [this](const char* name, const QString& text, QKeySequence key,
                               void (TimetableEditor::*slot)()) {
        QAction* a = named(c_.keyMenu->addAction(text), name);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        // Qt judges a window shortcut by the widgets its action is on. The menu is never shown, so
        // the action must be on the window too or its key would do nothing.
        addAction(a);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    c_.toggleDayAction =
        action("toggleDayAction", u8("tumgun"), QKeySequence(Qt::Key_F8), &TimetableEditor::toggleChosenDay);
    c_.toggleHourAction = action("toggleHourAction", u8("teksaat"), QKeySequence(Qt::Key_F7),
                                 &TimetableEditor::toggleChosenHour);
    c_.placeAndFixAction =
        action("placeAndFixAction", u8("Çak"), QKeySequence(Qt::Key_F1), &TimetableEditor::placeChosenLesson);
    c_.deleteLessonAction = action("deleteLessonAction", u8("Del"), QKeySequence(Qt::Key_Delete),
                                   &TimetableEditor::deleteChosenLesson);
    c_.otherPageAction =
        action("otherPageAction", u8("F3"), QKeySequence(Qt::Key_F3), &TimetableEditor::showOtherPage);
    c_.clearShownAction = action("clearShownAction", u8("Aktif Sil"), QKeySequence(Qt::Key_F5),
                                 &TimetableEditor::clearShownProgram);
    c_.undoAction =
        action("undoAction", u8("Geri Al"), QKeySequence(Qt::CTRL | Qt::Key_Z), &TimetableEditor::undo);
    c_.redoAction =
        action("redoAction", u8("Yinele"), QKeySequence(Qt::CTRL | Qt::Key_Y), &TimetableEditor::redo);

    connect(c_.teacherUpDown, &UpDown::clicked, this, &TimetableEditor::stepTeacher);
    connect(c_.classUpDown, &UpDown::clicked, this, &TimetableEditor::stepClass);
    connect(c_.pageTabs, &QTabWidget::currentChanged, this, &TimetableEditor::showCurrentPage);
    connect(c_.pickTeacherButton, &QPushButton::clicked, this, &TimetableEditor::chooseTeacher);
    connect(c_.pickClassButton, &QPushButton::clicked, this, &TimetableEditor::chooseClass);
    // A click on the row that is already current does not change the current item, so this signal
    // is needed besides the next one. A click on a new row may run the method twice, which only
    // sets the same values again.
    connect(c_.unplacedList, &QTreeWidget::itemClicked, this, &TimetableEditor::chooseListedLesson);
    // A row chosen with the arrow keys is as chosen as a clicked one.
    connect(c_.unplacedList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        // Filling the list moves the current item too. Without the filling_ test, a refresh would
        // count as a choice and could move the shown teacher and class.
        if (!filling_ && current) chooseListedLesson();
    });
    connect(c_.teacherGrid, &DrawGrid::clicked, this, &TimetableEditor::chooseTeacherCell);
    connect(c_.classGrid, &DrawGrid::clicked, this, &TimetableEditor::chooseClassCell);
    // The signal carries only a cell, so each connection adds the page it came from.
    connect(c_.teacherGrid, &DrawGrid::dragStarted, this,
            [this](int col, int row) { gridDragStarted(EditorPage::Teacher, col, row); });
    connect(c_.classGrid, &DrawGrid::dragStarted, this,
            [this](int col, int row) { gridDragStarted(EditorPage::Class, col, row); });
    connect(c_.filterGroup, &RadioGroup::clicked, this, &TimetableEditor::applyFilter);
    connect(c_.weekGroup, &RadioGroup::clicked, this, &TimetableEditor::chooseWeek);
    connect(c_.startRunButton, &QPushButton::clicked, this, &TimetableEditor::startRun);
    connect(c_.deleteAssignmentsButton, &QPushButton::clicked, this, &TimetableEditor::deleteAssignments);
    connect(c_.closeButton, &QPushButton::clicked, this, &TimetableEditor::storeAndClose);
    connect(c_.keyListButton, &QPushButton::clicked, this, &TimetableEditor::showKeyList);
    connect(c_.dailyMaximumButton, &QPushButton::clicked, this, &TimetableEditor::openDailyMaximum);
    connect(c_.fixButton, &QPushButton::clicked, this, &TimetableEditor::fixProgram);
    connect(c_.unfixButton, &QPushButton::clicked, this, &TimetableEditor::unfixProgram);
    connect(c_.undoButton, &QPushButton::clicked, this, &TimetableEditor::undo);
    connect(c_.redoButton, &QPushButton::clicked, this, &TimetableEditor::redo);
    updateHistoryButtons();
    // Read-only, the editor only shows the week: no run, no command that changes it, no drag.
    disableWritingWhenReadOnly(this, ctx_,
                               {c_.startRunButton, c_.deleteAssignmentsButton, c_.fixButton, c_.unfixButton,
                                c_.undoButton, c_.redoButton, c_.placeAndFixAction, c_.deleteLessonAction,
                                c_.clearShownAction, c_.toggleHourAction, c_.toggleDayAction, c_.undoAction,
                                c_.redoAction});
}

void TimetableEditor::prepareForShowing() {
    // The designed cell sizes, every time: the least sizes, which the grids grow from with the window.
    for (DrawGrid* g : {c_.teacherGrid, c_.classGrid}) {
        // The header column takes 60 and the sixteen hours 56 each, so the cells need 956 pixels
        // across before any stretching. Row 0 is not set here and keeps the height it has.
        g->setColWidth(0, 60);
        for (int h = 1; h < kGridCols; ++h) g->setColWidth(h, 56);
        for (int d = 1; d < kGridRows; ++d) g->setRowHeight(d, 40);
    }
    // This first call of runWindow also creates the run window.
    runWindow().showAssignmentCounts(ctx_.model().assignmentCount);
}

RunWindow& TimetableEditor::runWindow() {
    // Created once and owned by this window as its parent, so the callback's captured pointer
    // outlives its use by the run window.
    if (!runWindow_) {
        runWindow_ = new RunWindow(ctx_, this);
        runWindow_->setBlockShown([this](int e) { showRunBlock(e); });
    }
    return *runWindow_;
}

EditorPage TimetableEditor::page() const {
    // Index 1 is the class tab because buildControls adds it second; changing the order of the
    // tabs means changing this and setPage.
    return c_.pageTabs->currentIndex() == 1 ? EditorPage::Class : EditorPage::Teacher;
}

int TimetableEditor::teacherSlot() const {
    return c_.teacherUpDown->position();
}

int TimetableEditor::classSlot() const {
    return c_.classUpDown->position();
}

int TimetableEditor::shownSlot() const {
    return page() == EditorPage::Teacher ? teacherSlot() : classSlot();
}

int TimetableEditor::selectedBlock() const {
    // Turns the chosen row into a block number. 0 means that no lesson is chosen, which works
    // because blocks are numbered from 1.
    return selectedRow_ >= 0 && selectedRow_ < int(remaining_.size()) ? remaining_[selectedRow_] : 0;
}

// Switching the page from code does not count as the user's page change.
void TimetableEditor::setPage(EditorPage page) {
    // Without the blocker currentChanged would run showCurrentPage at once; callers refresh the
    // page themselves after the switch.
    const QSignalBlocker block(c_.pageTabs);
    c_.pageTabs->setCurrentIndex(page == EditorPage::Class ? 1 : 0);
}

void TimetableEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Loading the week again then would throw away edits not yet stored.
    if (!event->spontaneous()) FormShow();
}

void TimetableEditor::closeEvent(QCloseEvent* event) {
    // Closing by the title bar: hand edits made since the week was loaded are not dropped without a word.
    if (!weekChanged()) return QDialog::closeEvent(event);
    switch (ctx_.prompts().yesNoCancel(this, u8(kSaveQuestion))) {
    case Prompts::Answer::Yes:
        // This close is turned down because storeAndClose closes the window itself through
        // accept(), and only when storing succeeded.
        event->ignore();
        storeAndClose(); // stores and closes as "Kapat" does; a failed store keeps the window open
        return;
    case Prompts::Answer::No:
        return QDialog::closeEvent(event);
    case Prompts::Answer::Cancel:
        event->ignore();
        return;
    }
}

bool TimetableEditor::weekChanged() const {
    // Compares whole states instead of keeping a changed flag, so an edit that was taken back
    // again raises no question.
    return storedWeekState(ctx_.model()) != loadedState_;
}

void TimetableEditor::keyPressEvent(QKeyEvent* event) {
    // Esc would close the window without storing the hand-made changes.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

bool TimetableEditor::eventFilter(QObject* watched, QEvent* event) {
    // The teacher grid highlights the class's hours only while the list has the focus.
    if (watched == c_.unplacedList && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        c_.teacherGrid->update();
    // A true result from one of these handlers ends the event here. The focus events above are
    // only observed and still reach the list.
    if (event->type() == QEvent::ToolTip && showHint(qobject_cast<QWidget*>(watched), event)) return true;
    if (watched == c_.unplacedList->viewport() && listDragEvent(event)) return true;
    if (watched == c_.teacherGrid && gridDragEvent(c_.teacherGrid, event)) return true;
    if (watched == c_.classGrid && gridDragEvent(c_.classGrid, event)) return true;
    return QDialog::eventFilter(watched, event);
}

// --- refresh operations ---

void TimetableEditor::reload() {
    Model& m = ctx_.model();
    if (!ctx_.isOpen()) {
        ctx_.prompts().error(this, u8(kNoDatabaseToLoad));
    } else {
        // The stamp filled in here is what storeWeek later compares with the database, to notice
        // that another program changed the week meanwhile.
        const LoadResult r = loadWeek(ctx_.factory(), m, m.run.currentWeek, true, &loadedStamp_);
        if (!r.ok) ctx_.prompts().error(this, qs(r.message));
    }
    // The steps belong to the week that was loaded before; undoing one now would put old
    // placements into the new week.
    history_.clear();
    updateHistoryButtons();
    loadedState_ = storedWeekState(m);
    // Must come before the list and pages are filled, since setRange may move the position. With 0
    // teachers the range is 1..1, and the pages treat slot 1 as no teacher because it is above the
    // count.
    c_.teacherUpDown->setRange(1, m.teacherCount);
    c_.classUpDown->setRange(1, m.classCount);
    fillRemainingList();
    showClassPage();
    showTeacherPage();
}

void TimetableEditor::fillRemainingList() {
    const Model& m = ctx_.model();
    // Taken before remaining_ is replaced, because selectedBlock looks the row up in the old list.
    const int kept = selectedBlock();
    // With no filter chosen the index is -1, which the clamp turns into 0, the unfiltered list.
    const auto filter = static_cast<RemainingFilter>(std::clamp(c_.filterGroup->itemIndex(), 0, 2));
    remaining_ = remainingBlocks(m, filter, teacherSlot(), classSlot());
    ListItems items;
    items.reserve(qsizetype(remaining_.size()));
    for (int e : remaining_) {
        const Block& el = m.blocks[e];
        ListItem item;
        item.caption = qs(m.teachers[el.teacherSlot].name);
        item.subItems = QStringList{qs(m.classes[el.classSlot].name),
                                    qs(m.courses[el.courseSlot].shortName),
                                    QString::number(el.length),
                                    QStringLiteral(" "),
                                    QString::number(e),
                                    QStringLiteral(" ")};
        // The row carries its block number. Rows and remaining_ are built in the same order, so a
        // row index serves for both.
        item.data = e;
        items.push_back(item);
    }
    filling_ = true;
    fillListView(c_.unplacedList, items);
    // The chosen lesson stays chosen while it is still listed, so F1 never acts on a row the user did
    // not pick.
    selectedRow_ = -1;
    if (kept != 0) {
        // Searched by block number because rows shift: when two lessons above it leave the list,
        // the block from row 4 is found again at row 2.
        const auto it = std::find(remaining_.begin(), remaining_.end(), kept);
        if (it != remaining_.end()) {
            selectedRow_ = int(it - remaining_.begin());
            QTreeWidgetItem* row = c_.unplacedList->topLevelItem(selectedRow_);
            c_.unplacedList->setCurrentItem(row);
            row->setSelected(true);
        }
    }
    filling_ = false;
    // The teacher grid's highlight and red ink depend on whether a row is selected, which may just
    // have changed.
    c_.teacherGrid->update();
}

void TimetableEditor::updateTeacherOnlyControls() {
    const bool teacher = page() == EditorPage::Teacher;
    c_.hoursLeftLabel->setVisible(teacher);
    c_.gapsLabel->setVisible(teacher);
    c_.dailyMaximumButton->setVisible(teacher);
    // Uses the last result of showTeacherPage, so going back to the teacher page shows the right
    // picture before a new count.
    c_.completeImage->setVisible(teacher && teacherComplete_);
    c_.incompleteImage->setVisible(teacher && !teacherComplete_);
}

void TimetableEditor::showTeacherPage() {
    Model& m = ctx_.model();
    // update() only queues the repaint, so the grid is painted after the recount below has
    // finished.
    c_.teacherGrid->update();
    const int t = teacherSlot();
    // The week indexes the per-week counts below, so it is held to 0..kWeeks-1 first.
    const int w = std::clamp(m.run.currentWeek, 0, kWeeks - 1);
    int placed = 0, booked = 0, gaps = 0;
    if (t >= 1 && t <= m.teacherCount) {
        const Teacher& o = m.teachers[t];
        c_.teacherNameEdit->setText(qs(o.name));
        c_.teacherCodeEdit->setText(qs(o.code));
        c_.teacherBranchEdit->setText(qs(o.branch));
        // Must run before the three counts are read. o refers to the same teacher in the model, so
        // it sees the new figures.
        recountTeacher(m, t);
        placed = o.placedHours[w];
        booked = o.bookedHours[w];
        gaps = o.gapCount[w];
    } else {
        c_.teacherNameEdit->clear();
        c_.teacherCodeEdit->clear();
        c_.teacherBranchEdit->clear();
    }
    // With 18 of 20 booked hours placed the page shows "Kalan:2" and the cross; with 20 of 20,
    // "Kalan:0" and the tick.
    teacherComplete_ = placed == booked;
    c_.gapsLabel->setText(QStringLiteral("KY:") + QString::number(gaps));
    c_.hoursLeftLabel->setText(QStringLiteral("Kalan:") + QString::number(booked - placed));
    // Both pages write this one label, so each does so only while it is in front; otherwise
    // refreshing the hidden page would replace the visible figure.
    if (page() == EditorPage::Teacher)
        c_.lessonHoursLabel->setText(QStringLiteral("Ders Saati = ") + QString::number(placed) +
                                     QLatin1Char('/') + QString::number(booked));
    // Last, because it chooses the picture from teacherComplete_, set just above.
    updateTeacherOnlyControls();
}

void TimetableEditor::showClassPage() {
    const Model& m = ctx_.model();
    c_.classGrid->update();
    const int c = classSlot();
    int hours = 0;
    if (c >= 1 && c <= m.classCount) {
        const SchoolClass& s = m.classes[c];
        c_.classNameEdit->setText(qs(s.name));
        c_.classStreamEdit->setText(qs(s.streamName));
        c_.classLevelEdit->setText(qs(s.levelName));
        hours = classWeeklyHours(m, c);
    } else {
        c_.classNameEdit->clear();
        c_.classStreamEdit->clear();
        c_.classLevelEdit->clear();
    }
    // The class page shows a single weekly total, unlike the teacher's placed and booked pair.
    if (page() == EditorPage::Class)
        c_.lessonHoursLabel->setText(QStringLiteral("Ders Saati = ") + QString::number(hours));
    updateTeacherOnlyControls();
}

void TimetableEditor::refreshAfterChange() {
    fillRemainingList();
    showClassPage();
    showTeacherPage();
}

// --- window events ---

void TimetableEditor::FormShow() {
    Model& m = ctx_.model();
    {
        const QSignalBlocker block(c_.weekGroup);
        c_.weekGroup->setItemIndex(std::clamp(m.run.currentWeek, 0, kWeeks - 1));
    }
    // The window opens on the first teacher and class each time it is shown. setPosition emits
    // nothing, so it is reload that sets the ranges and draws them.
    c_.teacherUpDown->setPosition(1);
    c_.classUpDown->setPosition(1);
    reload();
}

void TimetableEditor::stepTeacher() {
    // The page is switched first, because showTeacherPage writes the shared hours label only when
    // the teacher page is in front.
    setPage(EditorPage::Teacher);
    showTeacherPage();
    // The filter may limit the list to the shown teacher, so a new teacher can mean other rows.
    fillRemainingList();
}

void TimetableEditor::stepClass() {
    setPage(EditorPage::Class);
    showClassPage();
    fillRemainingList();
}

void TimetableEditor::showCurrentPage() {
    if (page() == EditorPage::Teacher)
        showTeacherPage();
    else
        showClassPage();
}

namespace {
template <class Record> int slotOfId(const std::vector<Record>& records, int count, int id) {
    // Slots start at 1, which leaves 0 free to mean that no record has this id.
    for (int i = 1; i <= count; ++i)
        if (records[i].id == id) return i;
    return 0;
}
} // namespace

void TimetableEditor::chooseTeacher() {
    const int id = pickTeacher ? pickTeacher(this) : -1;
    const Model& m = ctx_.model();
    // Without a pick or a match the position asked for is 0, which the up-down control brings to
    // 1, the first teacher.
    c_.teacherUpDown->setPosition(id >= 0 ? slotOfId(m.teachers, m.teacherCount, id) : 0);
    setPage(EditorPage::Teacher);
    showTeacherPage();
    fillRemainingList();
}

void TimetableEditor::chooseClass() {
    const int id = pickClass ? pickClass(this) : -1;
    const Model& m = ctx_.model();
    // As for teachers, 0 is brought into range and shows the first class.
    c_.classUpDown->setPosition(id >= 0 ? slotOfId(m.classes, m.classCount, id) : 0);
    setPage(EditorPage::Class);
    showClassPage();
    fillRemainingList();
}

void TimetableEditor::chooseListedLesson() {
    QTreeWidgetItem* item = c_.unplacedList->currentItem();
    // A row can be current without being selected, and then it does not count as chosen.
    if (!item || !item->isSelected()) return;
    const int row = c_.unplacedList->indexOfTopLevelItem(item);
    if (row < 0 || row >= int(remaining_.size())) return;
    const Block& el = ctx_.model().blocks[remaining_[row]];
    // The shown teacher and class follow the lesson, but the list is not filled again: that would
    // rebuild the rows while one of them is being chosen.
    c_.teacherUpDown->setPosition(el.teacherSlot);
    c_.classUpDown->setPosition(el.classSlot);
    selectedRow_ = row;
    showTeacherPage();
    showClassPage();
}

void TimetableEditor::chooseTeacherCell() {
    // x is the hour and y the day. Both grids write the same member, so the commands act on the
    // cell chosen last and read it against the page in front.
    if (c_.teacherGrid->hasFocus()) selectedCell_ = QPoint(c_.teacherGrid->col(), c_.teacherGrid->row());
}

void TimetableEditor::chooseClassCell() {
    if (c_.classGrid->hasFocus()) selectedCell_ = QPoint(c_.classGrid->col(), c_.classGrid->row());
}

void TimetableEditor::applyFilter() {
    fillRemainingList();
}

// Stores the week's placements and open hours in one transaction; on a failure says so and returns
// false, with the week in memory untouched. When another program changed the week's rows in the database
// since they were loaded, it asks before writing over them; No stores nothing and returns false.
bool TimetableEditor::storeWeek() {
    Model& m = ctx_.model();
    if (!ctx_.isOpen()) {
        ctx_.prompts().error(this, u8(kNoDatabaseToStore));
        return false;
    }
    if (ctx_.db().isReadOnly()) {
        // Another instance has the database; this one only shows it.
        if (weekChanged())
            ctx_.prompts().information(this, u8("Veritabanı salt okunur açık; değişiklikler kaydedilmedi."));
        // Counts as done although nothing was written; a false here would keep the window from
        // closing and the week from changing.
        return true;
    }
    try {
        // The qualified name is needed because this method hides the free function of the same
        // name. loadedStamp_ goes in as the stamp to compare and is also where the new one is put,
        // so a later store compares with this write.
        if (torvik::storeWeek(ctx_.factory(), m, &loadedStamp_, &loadedStamp_) ==
            StoreOutcome::ChangedSinceRead) {
            // Writing over another program's changes loses them: "Hayır" is the default.
            if (!ctx_.prompts().yesNoDefaultNo(
                    this, u8("Bu haftanın programı, pencere açıldıktan sonra başka bir program "
                             "tarafından değiştirildi.\nDeğişikliklerinizle üzerine yazılsın mı?")))
                return false;
            // Passes no stamp to compare with, since the user has agreed to write over the other
            // changes; the new stamp is still kept.
            torvik::storeWeek(ctx_.factory(), m, nullptr, &loadedStamp_);
        }
    } catch (const DatabaseError& e) {
        ctx_.prompts().error(this, u8("Program kaydedilemedi: ") + e.message());
        return false;
    }
    return true;
}

void TimetableEditor::chooseWeek() {
    Model& m = ctx_.model();
    // The week in memory must be stored before the index changes, because reload replaces it.
    if (!storeWeek()) {
        // The week still loaded stays the chosen one; its changes are not lost.
        const QSignalBlocker block(c_.weekGroup);
        c_.weekGroup->setItemIndex(m.run.currentWeek);
        return;
    }
    // No chosen item gives -1, which becomes week 0.
    m.run.currentWeek = std::max(c_.weekGroup->itemIndex(), 0);
    reload();
}

void TimetableEditor::startRun() {
    const Model& m = ctx_.model();
    // One assignment without a teacher stops the whole run before an edit is begun, so there is
    // nothing to cancel.
    if (hasAssignmentWithoutTeacher(m)) {
        ctx_.prompts().information(this, u8(kNoTeacherKnown));
        return;
    }
    if (m.blockCount == 0) return;
    RunWindowOptions options;
    options.engine.gapImprovement = c_.gapImprovementBox->isChecked();
    options.intersection = c_.intersectionBox->isChecked();
    options.engine.complete = c_.completeMissingBox->isChecked();
    options.engine.budgetSeconds = c_.budgetSpin->value();
    // Opened before the run window and closed after it, so everything the run placed is undone as
    // a single step.
    beginEdit();
    runWindow().execRun(options);
    endEdit();
    // During the run showRunBlock updates only names and grids, so the list and the figures are
    // brought up to date here.
    fillRemainingList();
    showClassPage();
    showTeacherPage();
}

// The deletion is one step of the week like any other command: asked for first, undoable, and stored
// with "Kapat".
void TimetableEditor::deleteAssignments() {
    Model& m = ctx_.model();
    if (!deletionWindow_) deletionWindow_ = new WeekDeletionWindow(m, this);
    // Begun before the window opens, because accepting it already changes the model, and the step
    // needs the state from before that.
    beginEdit();
    if (deletionWindow_->exec() != QDialog::Accepted) {
        // Nothing was deleted, so the open step is merely dropped.
        history_.cancel();
        return;
    }
    if (!ctx_.prompts().yesNoDefaultNo(this, deletionQuestion(deletionWindow_->choice()))) {
        // By now the deletion has been made in the model, so a refusal must put the old state
        // back, not just drop the step.
        history_.rollback(m);
        refreshAfterChange();
        return;
    }
    // The chosen lessons and hours are cleared in the blocks and the teachers; the grids follow them.
    Engine(m).resetGrids();
    m.run.firstPhase = 1;
    endEdit();
    refreshAfterChange();
}

QString TimetableEditor::deletionQuestion(ModelDeletionChoice choice) {
    // The switch has no default, so a compiler can warn when a choice is added to the enum without
    // a text here.
    const char* what = "";
    switch (choice) {
    case ModelDeletionChoice::All:
        what = "Bütün yerleşimler, çakılı dersler ve kapalı saatler";
        break;
    case ModelDeletionChoice::AllButClosedHours:
        what = "Bütün yerleşimler ve çakılı dersler (kapalı saatler kalır)";
        break;
    case ModelDeletionChoice::ClosedHours:
        what = "Öğretmenlerin bütün kapalı saatleri";
        break;
    case ModelDeletionChoice::FixedLessons:
        what = "Çakılı derslerin yerleşimleri";
        break;
    case ModelDeletionChoice::UnfixedLessons:
        what = "Çakılı olmayan derslerin yerleşimleri";
        break;
    case ModelDeletionChoice::None:
        break;
    }
    return u8(what) + u8(" silinecek. Silmeyi onaylıyor musunuz?\n(Geri Al ile geri alınabilir; "
                         "\"Kapat\" ile kaydedilir.)");
}

void TimetableEditor::storeAndClose() {
    // A failed store, or a refusal to write over another program's changes, leaves the window open
    // with the week still in memory.
    if (!storeWeek()) return;
    if (runWindow_ && runWindow_->isVisible()) runWindow_->close();
    accept();
}

void TimetableEditor::showKeyList() {
    if (!keyListWindow_) keyListWindow_ = new HelpWindow(this);
    QString error;
    if (!keyListWindow_->openHelp(QString::fromLatin1(kKeyListFile), &error))
        ctx_.prompts().error(this, error);
}

void TimetableEditor::openDailyMaximum() {
    if (!dailyMaximumWindow_) dailyMaximumWindow_ = new TeacherMaximumWindow(ctx_, this);
    // The window is kept between openings, so it must be told the shown teacher each time or it
    // would edit the previous one.
    dailyMaximumWindow_->setTeacherSlot(teacherSlot());
    dailyMaximumWindow_->exec();
    // The teacher's maximum decides where lessons fit: the page and its hints follow it.
    showTeacherPage();
}

void TimetableEditor::fixProgram() {
    const bool teacher = page() == EditorPage::Teacher;
    // Asked before beginEdit, so a refusal leaves no open step behind.
    if (!ctx_.prompts().okCancel(this, u8(teacher ? kFixTeacher : kFixClass))) return;
    beginEdit();
    fixShownProgram(ctx_.model(), page(), shownSlot());
    endEdit();
    (teacher ? c_.teacherGrid : c_.classGrid)->update();
}

void TimetableEditor::unfixProgram() {
    // Opening the pins asks no question, unlike fixing; as a step of the history it can be undone.
    beginEdit();
    unfixShownProgram(ctx_.model(), page(), shownSlot());
    endEdit();
    (page() == EditorPage::Teacher ? c_.teacherGrid : c_.classGrid)->update();
}

// --- key commands ---

void TimetableEditor::placeChosenLesson() {
    const int e = selectedBlock();
    // A listed block may already be placed, and F1 does not move such a lesson.
    if (e == 0 || ctx_.model().blocks[e].placed) return;
    const int day = selectedCell_.y(), hour = selectedCell_.x();
    // Runs before beginEdit, since it may ask a question and the user's refusal must leave no step
    // open.
    if (!mayPlace(e, day, hour)) return;
    beginEdit();
    // Every outcome closes the step: cancel where F1 is to leave no change, endEdit where the
    // lesson was placed.
    switch (placeAndFix(ctx_.model(), e, day, hour)) {
    case PlaceOutcome::NotApplicable:
    case PlaceOutcome::Swapped: // F1 places a listed lesson; it never swaps
        history_.cancel();
        return;
    case PlaceOutcome::Refused:
        history_.cancel();
        ctx_.prompts().information(this, QString::fromUtf8(kTextCannotPlace));
        return;
    case PlaceOutcome::Placed:
        endEdit();
        refreshAfterChange();
        return;
    }
}

// The check of F1 and of a drop before anything moves: a start the rules refuse is refused with its
// first reason; a start only the course-hour restriction is against is placed only on the user's Evet.
bool TimetableEditor::mayPlace(int e, int day, int hour) {
    const std::vector<Reason> reasons = startReasons(ctx_.model(), e, day, hour);
    if (reasons.empty()) return true;
    // Tested before the week rules, which include the course hour too, so a start against this
    // restriction alone gets its own question.
    if (onlyOutsideHourRestriction(reasons))
        return ctx_.prompts().yesNoDefaultNo(this, QString::fromUtf8(kTextOutsideHourRestriction));
    // A week rule (a class's free hours, a teacher's gaps) speaks of the whole week, which the user may
    // be building in any order: placing is the user's choice, on Evet.
    const auto weekRule = [](const Reason& r) {
        // The course hour is listed here for mixed cases: a start that breaks both a teacher's gap
        // limit and the course hour leads to one question naming both.
        return r.kind == ReasonKind::ClassHoles || r.kind == ReasonKind::ClassLateStart ||
               r.kind == ReasonKind::TeacherGaps || r.kind == ReasonKind::CourseHour;
    };
    // One reason of another kind makes this false, and the start is then refused without a
    // question. The empty list, for which all_of would be true, has already returned.
    if (std::all_of(reasons.begin(), reasons.end(), weekRule)) {
        QStringList broken;
        for (const Reason& r : reasons) broken << qs(r.text);
        return ctx_.prompts().yesNoDefaultNo(
            this, u8("Ders buraya konursa şu kural bozulur:\n") + broken.join(QLatin1Char('\n')) +
                      u8("\nYine de buraya konsun mu?"));
    }
    const std::string why = firstRefusal(reasons);
    // When no first reason is given, the general text stands alone, without an empty second line.
    ctx_.prompts().information(this, QString::fromUtf8(kTextCannotPlace) +
                                         (why.empty() ? QString() : u8("\n") + qs(why)));
    return false;
}

void TimetableEditor::deleteChosenLesson() {
    // The cell chosen last is looked up on the page in front, so the same cell may hold different
    // lessons on the two pages. lessonAt takes the day before the hour.
    const int e = lessonAt(ctx_.model(), page(), shownSlot(), selectedCell_.y(), selectedCell_.x());
    if (e == 0) {
        ctx_.prompts().information(this, u8(kChooseLesson));
        return;
    }
    beginEdit();
    deleteLesson(ctx_.model(), e);
    endEdit();
    refreshAfterChange();
}

void TimetableEditor::showOtherPage() {
    const Model& m = ctx_.model();
    // Looked up before the page changes, because page() and shownSlot() decide where the cell is
    // read.
    const int e = lessonAt(m, page(), shownSlot(), selectedCell_.y(), selectedCell_.x());
    if (page() == EditorPage::Class) {
        // From an empty cell the other page opens at its first slot. selectedCell_ is left alone,
        // so F3 pressed again from a lesson looks at the same day and hour.
        c_.teacherUpDown->setPosition(e ? m.blocks[e].teacherSlot : c_.teacherUpDown->min());
        setPage(EditorPage::Teacher);
        showTeacherPage();
    } else {
        c_.classUpDown->setPosition(e ? m.blocks[e].classSlot : c_.classUpDown->min());
        setPage(EditorPage::Class);
        showClassPage();
    }
}

void TimetableEditor::clearShownProgram() {
    beginEdit();
    deleteShownProgram(ctx_.model(), page(), shownSlot());
    endEdit();
    if (page() == EditorPage::Teacher)
        showTeacherPage();
    else
        showClassPage();
    // Deleted lessons can return to the remaining list, so it is filled again whichever page was
    // cleared.
    fillRemainingList();
}

void TimetableEditor::toggleChosenHour() {
    // Open hours belong to teachers, so the key works only in the teacher grid. It uses that
    // grid's current cell, not selectedCell_, which may come from the class grid.
    if (!c_.teacherGrid->hasFocus()) return;
    beginEdit();
    toggleTeacherHour(ctx_.model(), teacherSlot(), c_.teacherGrid->row(), c_.teacherGrid->col());
    endEdit();
    showTeacherPage();
}

void TimetableEditor::toggleChosenDay() {
    if (!c_.teacherGrid->hasFocus()) return;
    beginEdit();
    // Takes only the row, the day, since the whole day changes whatever hour is current.
    toggleTeacherDay(ctx_.model(), teacherSlot(), c_.teacherGrid->row());
    endEdit();
    showTeacherPage();
}

void TimetableEditor::showRunBlock(int blockSlot) {
    const Model& m = ctx_.model();
    // The number comes from the run window's callback; one outside 1..blockCount is ignored before
    // it can index the blocks.
    if (blockSlot < 1 || blockSlot > m.blockCount) return;
    const Block& el = m.blocks[blockSlot];
    // Both positions move, though only the page in front is redrawn, so the other page is right
    // once the user turns to it.
    c_.teacherUpDown->setPosition(el.teacherSlot);
    c_.classUpDown->setPosition(el.classSlot);
    // While the run goes on the model belongs to the engine: only the names and the grid follow it here;
    // the figures are recounted when the run window closes.
    if (page() == EditorPage::Teacher) {
        // The names are copied here instead of calling showTeacherPage, because that method
        // recounts the teacher and would write to the model during the run.
        const Teacher& o = m.teachers[el.teacherSlot];
        c_.teacherNameEdit->setText(qs(o.name));
        c_.teacherCodeEdit->setText(qs(o.code));
        c_.teacherBranchEdit->setText(qs(o.branch));
        c_.teacherGrid->update();
    } else {
        const SchoolClass& s = m.classes[el.classSlot];
        c_.classNameEdit->setText(qs(s.name));
        c_.classStreamEdit->setText(qs(s.streamName));
        c_.classLevelEdit->setText(qs(s.levelName));
        c_.classGrid->update();
    }
}

} // namespace torvik

#include "moc_TimetableEditor.cpp"
