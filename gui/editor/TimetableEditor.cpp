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

const char* const kCaption = "  Ders Programınızı Hazırlayabilirsiniz...";
const char* const kNoTeacherKnown = "Öğretmeni belli olmayan ders varken atama yapilamaz. Öğretmen-Ders "
                                    "Menüsüne giderek bilgileri tamamlayınız.";
const char* const kChooseLesson = "Silmek İçin Bir Ders Seçiniz";
const char* const kFixTeacher = "Öğretmen Programının Sabitlenmesini Onaylayın.";
const char* const kNoDatabaseToLoad = "Veritabanı açık değil; program okunamadı.";
const char* const kNoDatabaseToStore = "Veritabanı açık değil; program kaydedilemedi.";
const char* const kFixClass = "Sınıf Programının Sabitlenmesini Onaylayın.";
const char* const kSaveQuestion = "Değişiklikler kaydedilsin mi?";

constexpr int kGridCols = 17;
constexpr int kGridRows = 8;

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

template <class W> W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

QLineEdit* edit(QWidget* parent, const char* name, QRect geometry) {
    auto* e = named(new QLineEdit(parent), name);
    e->setGeometry(geometry);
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
    pickTeacher = [this](QWidget*) { return pickTeacherKey(ctx_, this); };
    pickClass = [this](QWidget*) { return pickClassKey(ctx_, this); };
    // FormCreate: both grids paint through an off-screen buffer.
    c_.DrawGrid1->setDoubleBuffered(true);
    c_.DrawGrid2->setDoubleBuffered(true);
    execDrag = [](QDrag* drag) { return drag->exec(Qt::MoveAction); };
    prepareForShowing();
    resize(minimumSizeHint().expandedTo(QSize(1000, 680)));
}

TimetableEditor::~TimetableEditor() = default;

void TimetableEditor::buildControls() {
    // The top row and the button panel keep their designed sizes; the grids and the remaining list take
    // whatever room the window has, down to a size that fits a 1366 x 768 screen with a taskbar.
    setSizeGripEnabled(true);

    c_.GroupBox1 = named(new QGroupBox(u8("Ögretmen"), this), "GroupBox1");
    c_.GroupBox1->setFixedSize(330, 92);
    c_.Edit1 = edit(c_.GroupBox1, "Edit1", {10, 24, 232, 26});
    c_.UpDown1 = named(new UpDown(c_.GroupBox1), "UpDown1");
    c_.UpDown1->setGeometry(246, 24, 20, 60);
    c_.BitBtn6 = button(c_.GroupBox1, "BitBtn6", QString(), {272, 24, 48, 40});
    c_.Edit4 = edit(c_.GroupBox1, "Edit4", {10, 56, 80, 26});
    c_.Edit3 = edit(c_.GroupBox1, "Edit3", {96, 56, 146, 26});

    c_.GroupBox2 = named(new QGroupBox(u8("Sınıf"), this), "GroupBox2");
    c_.GroupBox2->setFixedSize(330, 92);
    c_.Edit2 = edit(c_.GroupBox2, "Edit2", {10, 24, 232, 26});
    c_.UpDown2 = named(new UpDown(c_.GroupBox2), "UpDown2");
    c_.UpDown2->setGeometry(246, 24, 20, 60);
    c_.BitBtn5 = button(c_.GroupBox2, "BitBtn5", QString(), {272, 24, 48, 40});
    c_.Edit5 = edit(c_.GroupBox2, "Edit5", {10, 56, 112, 26});
    c_.Edit6 = edit(c_.GroupBox2, "Edit6", {128, 56, 114, 26});
    c_.Edit5->setEnabled(false);
    c_.Edit6->setEnabled(false);
    const QIcon find = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    c_.BitBtn6->setIcon(find);
    c_.BitBtn5->setIcon(find);
    c_.BitBtn6->setIconSize(QSize(24, 24));
    c_.BitBtn5->setIconSize(QSize(24, 24));

    c_.RadioGroup2 = named(
        new RadioGroup(u8("Filitre"), {u8("Filitresiz"), u8("Sınıf "), u8("Öğretmen")}, this), "RadioGroup2");
    c_.RadioGroup2->setFixedSize(112, 92);
    c_.RadioGroup2->setItemIndex(0);
    c_.RadioGroup1 =
        named(new RadioGroup(u8("Hafta Seçiniz"), {"1", "2", "3", "4", "5", "6"}, this), "RadioGroup1");
    c_.RadioGroup1->setFixedSize(100, 150);
    c_.RadioGroup1->setItemIndex(0);
    c_.RadioGroup1->hide();

    auto* figures = new QWidget(this);
    figures->setFixedSize(190, 92);
    c_.Label1 = named(new QLabel(figures), "Label1");
    c_.Label1->setGeometry(2, 6, 150, 22);
    c_.Label2 = named(new QLabel(figures), "Label2");
    c_.Label2->setGeometry(2, 34, 150, 22);
    c_.Label4 = named(new QLabel(figures), "Label4");
    c_.Label4->setGeometry(2, 62, 150, 22);
    for (QLabel* l : {c_.Label1, c_.Label2, c_.Label4}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    c_.Image1 = named(new QLabel(figures), "Image1");
    c_.Image1->setGeometry(152, 6, 32, 32);
    c_.Image1->setPixmap(completePicture());
    c_.Image2 = named(new QLabel(figures), "Image2");
    c_.Image2->setGeometry(152, 6, 32, 32);
    c_.Image2->setPixmap(incompletePicture());

    c_.PageControl1 = named(new QTabWidget(this), "PageControl1");
    c_.TabSheet1 = named(new QWidget, "TabSheet1");
    c_.TabSheet2 = named(new QWidget, "TabSheet2");
    c_.PageControl1->addTab(c_.TabSheet1, u8("Öğretmen"));
    c_.PageControl1->addTab(c_.TabSheet2, u8("Sınıf"));
    c_.DrawGrid1 = named(new DrawGrid(kGridCols, kGridRows, c_.TabSheet1), "DrawGrid1");
    c_.DrawGrid2 = named(new DrawGrid(kGridCols, kGridRows, c_.TabSheet2), "DrawGrid2");
    for (auto [sheet, grid] :
         {std::pair{c_.TabSheet1, c_.DrawGrid1}, std::pair{c_.TabSheet2, c_.DrawGrid2}}) {
        auto* l = new QVBoxLayout(sheet);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(grid);
        grid->setStretch(true);
        grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    c_.DrawGrid1->setCellPainter([this](QPainter& p, int col, int row, const QRect& r) {
        TeacherGridState s;
        s.teacherSlot = teacherSlot();
        s.classSlot = classSlot();
        s.listFocused = c_.ListView1->hasFocus();
        s.rowSelected = !c_.ListView1->selectedItems().isEmpty();
        paintTeacherCell(p, ctx_.model(), s, col, row, r);
    });
    c_.DrawGrid2->setCellPainter([this](QPainter& p, int col, int row, const QRect& r) {
        paintClassCell(p, ctx_.model(), classSlot(), col, row, r);
    });
    for (DrawGrid* g : {c_.DrawGrid1, c_.DrawGrid2}) {
        g->setOverlayPainter(
            [this](QPainter& p, int col, int row, const QRect& r) { paintDragOverlay(p, col, row, r); });
        g->setAcceptDrops(true);
        g->installEventFilter(this);
    }

    c_.StaticText1 = named(new QLabel(u8("KALAN   DERSLER"), this), "StaticText1");
    c_.StaticText1->setFixedHeight(22);
    c_.StaticText1->setAlignment(Qt::AlignCenter);
    c_.StaticText1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    c_.ListView1 = named(new QTreeWidget(this), "ListView1");
    c_.ListView1->setMinimumSize(520, 150);
    setupReportView(c_.ListView1,
                    {u8("Ögretmen"), u8("Sınıf"), u8("Ders"), u8("Saat"), u8("Böl"), u8("Bir")});
    QHeaderView* header = c_.ListView1->header();
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(1);
    const int widths[] = {220, 170, 130, 60, 1, 1};
    for (int i = 0; i < 6; ++i) c_.ListView1->setColumnWidth(i, widths[i]);
    c_.ListView1->installEventFilter(this);
    c_.ListView1->viewport()->setAcceptDrops(true);
    c_.ListView1->viewport()->installEventFilter(this);

    auto* panel = new QWidget(this);
    panel->setFixedSize(336, 196);
    c_.BitBtn1 = button(panel, "BitBtn1", u8("Atama Baslat"), {0, 0, 160, 34});
    c_.BitBtn2 = button(panel, "BitBtn2", u8("Atama Sil"), {0, 40, 160, 34});
    c_.BitBtn8 = button(panel, "BitBtn8", u8("Çak"), {0, 80, 77, 34});
    c_.BitBtn9 = button(panel, "BitBtn9", u8("Çak Aç"), {83, 80, 77, 34});
    c_.BitBtn7 = button(panel, "BitBtn7", u8("PR"), {0, 120, 77, 34});
    c_.BitBtn10 = button(panel, "BitBtn10", u8("Geri Al"), {0, 160, 77, 34});
    c_.BitBtn11 = button(panel, "BitBtn11", u8("Yinele"), {83, 160, 77, 34});
    c_.BitBtn4 = button(panel, "BitBtn4", u8("Tuşlar"), {170, 0, 160, 34});
    c_.BitBtn3 = button(panel, "BitBtn3", u8("Kapat"), {170, 40, 160, 34});
    c_.CheckBox1 = named(new QCheckBox(u8("Karnıyarık Hesapla"), panel), "CheckBox1");
    c_.CheckBox1->setGeometry(170, 84, 160, 24);
    c_.CheckBox2 = named(new QCheckBox(u8("Kesişim hesapla"), panel), "CheckBox2");
    c_.CheckBox2->setGeometry(170, 112, 160, 24);
    c_.CheckBox3 = named(new QCheckBox(u8("Eksik Dersleri Tamamla"), panel), "CheckBox3");
    c_.CheckBox3->setGeometry(170, 140, 166, 24);
    // The run's budget: everything after the start checks ends within it; a tight large school may need
    // more than the default minute to be completed.
    c_.SureLabel = named(new QLabel(u8("Süre (sn):"), panel), "SureLabel");
    c_.SureLabel->setGeometry(170, 168, 80, 24);
    c_.SureEdit = named(new QSpinBox(panel), "SureEdit");
    c_.SureEdit->setGeometry(252, 168, 78, 24);
    c_.SureEdit->setRange(settings::kRunBudgetMinimum, settings::kRunBudgetMaximum);
    c_.SureEdit->setSingleStep(30);
    c_.SureEdit->setValue(settings::runBudgetSeconds());
    c_.SureEdit->setToolTip(u8("Atamanın en fazla süreceği süre (saniye)"));
    c_.SureLabel->setBuddy(c_.SureEdit);
    connect(c_.SureEdit, &QSpinBox::valueChanged, this, [](int v) { settings::setRunBudgetSeconds(v); });

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    for (QWidget* w : {static_cast<QWidget*>(c_.GroupBox1), static_cast<QWidget*>(c_.GroupBox2),
                       static_cast<QWidget*>(c_.RadioGroup2), static_cast<QWidget*>(c_.RadioGroup1), figures})
        top->addWidget(w, 0, Qt::AlignTop);
    top->addStretch(1);
    auto* remaining = new QVBoxLayout;
    remaining->setSpacing(2);
    remaining->addWidget(c_.StaticText1);
    remaining->addWidget(c_.ListView1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    bottom->addLayout(remaining, 1);
    bottom->addWidget(panel, 0, Qt::AlignTop);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 4, 8, 8);
    page->setSpacing(6);
    page->addLayout(top);
    page->addWidget(c_.PageControl1, 3);
    page->addLayout(bottom, 2);
    c_.CheckBox3->setChecked(true);

    // The key commands live in a menu that is never shown; its actions serve as window shortcuts.
    c_.kapatma = named(new QMenu(u8("kapatma"), this), "kapatma");
    const auto action = [this](const char* name, const QString& text, QKeySequence key,
                               void (TimetableEditor::*slot)()) {
        QAction* a = named(c_.kapatma->addAction(text), name);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    c_.tumgun1 = action("tumgun1", u8("tumgun"), QKeySequence(Qt::Key_F8), &TimetableEditor::tumgun1Click);
    c_.teksaat1 =
        action("teksaat1", u8("teksaat"), QKeySequence(Qt::Key_F7), &TimetableEditor::teksaat1Click);
    c_.ak1 = action("ak1", u8("Çak"), QKeySequence(Qt::Key_F1), &TimetableEditor::ak1Click);
    c_.Del1 = action("Del1", u8("Del"), QKeySequence(Qt::Key_Delete), &TimetableEditor::Del1Click);
    c_.EF31 = action("EF31", u8("F3"), QKeySequence(Qt::Key_F3), &TimetableEditor::EF31Click);
    c_.AktifSil1 =
        action("AktifSil1", u8("Aktif Sil"), QKeySequence(Qt::Key_F5), &TimetableEditor::AktifSil1Click);
    c_.GeriAl1 =
        action("GeriAl1", u8("Geri Al"), QKeySequence(Qt::CTRL | Qt::Key_Z), &TimetableEditor::GeriAl1Click);
    c_.Yinele1 =
        action("Yinele1", u8("Yinele"), QKeySequence(Qt::CTRL | Qt::Key_Y), &TimetableEditor::Yinele1Click);

    connect(c_.UpDown1, &UpDown::clicked, this, &TimetableEditor::UpDown1Click);
    connect(c_.UpDown2, &UpDown::clicked, this, &TimetableEditor::UpDown2Click);
    connect(c_.PageControl1, &QTabWidget::currentChanged, this, &TimetableEditor::suitempPageControl1Change);
    connect(c_.BitBtn6, &QPushButton::clicked, this, &TimetableEditor::suitempBitBtn6Click);
    connect(c_.BitBtn5, &QPushButton::clicked, this, &TimetableEditor::suitempBitBtn5Click);
    connect(c_.ListView1, &QTreeWidget::itemClicked, this, &TimetableEditor::suitempListView1Click);
    // A row chosen with the arrow keys is as chosen as a clicked one.
    connect(c_.ListView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (!filling_ && current) suitempListView1Click();
    });
    connect(c_.DrawGrid1, &DrawGrid::clicked, this, &TimetableEditor::suitempDrawGrid1Click);
    connect(c_.DrawGrid2, &DrawGrid::clicked, this, &TimetableEditor::suitempDrawGrid2Click);
    connect(c_.DrawGrid1, &DrawGrid::dragStarted, this,
            [this](int col, int row) { gridDragStarted(EditorPage::Teacher, col, row); });
    connect(c_.DrawGrid2, &DrawGrid::dragStarted, this,
            [this](int col, int row) { gridDragStarted(EditorPage::Class, col, row); });
    connect(c_.RadioGroup2, &RadioGroup::clicked, this, &TimetableEditor::RadioGroup2Click);
    connect(c_.RadioGroup1, &RadioGroup::clicked, this, &TimetableEditor::suitempRadioGroup1Click);
    connect(c_.BitBtn1, &QPushButton::clicked, this, &TimetableEditor::suitempBitBtn1Click);
    connect(c_.BitBtn2, &QPushButton::clicked, this, &TimetableEditor::suitempBitBtn2Click);
    connect(c_.BitBtn3, &QPushButton::clicked, this, &TimetableEditor::suitempBitBtn3Click);
    connect(c_.BitBtn4, &QPushButton::clicked, this, &TimetableEditor::suitempBitBtn4Click);
    connect(c_.BitBtn7, &QPushButton::clicked, this, &TimetableEditor::suitempBitBtn7Click);
    connect(c_.BitBtn8, &QPushButton::clicked, this, &TimetableEditor::suitempBitBtn8Click);
    connect(c_.BitBtn9, &QPushButton::clicked, this, &TimetableEditor::suitempBitBtn9Click);
    connect(c_.BitBtn10, &QPushButton::clicked, this, &TimetableEditor::GeriAl1Click);
    connect(c_.BitBtn11, &QPushButton::clicked, this, &TimetableEditor::Yinele1Click);
    updateHistoryButtons();
}

void TimetableEditor::prepareForShowing() {
    // The designed cell sizes, every time: the least sizes, which the grids grow from with the window.
    for (DrawGrid* g : {c_.DrawGrid1, c_.DrawGrid2}) {
        g->setColWidth(0, 60);
        for (int h = 1; h < kGridCols; ++h) g->setColWidth(h, 56);
        for (int d = 1; d < kGridRows; ++d) g->setRowHeight(d, 40);
    }
    runWindow().showAssignmentCounts(ctx_.model().assignmentCount);
}

RunWindow& TimetableEditor::runWindow() {
    if (!runWindow_) {
        runWindow_ = new RunWindow(ctx_, this);
        runWindow_->setBlockShown([this](int e) { showRunBlock(e); });
    }
    return *runWindow_;
}

EditorPage TimetableEditor::page() const {
    return c_.PageControl1->currentIndex() == 1 ? EditorPage::Class : EditorPage::Teacher;
}

int TimetableEditor::teacherSlot() const {
    return c_.UpDown1->position();
}

int TimetableEditor::classSlot() const {
    return c_.UpDown2->position();
}

int TimetableEditor::shownSlot() const {
    return page() == EditorPage::Teacher ? teacherSlot() : classSlot();
}

int TimetableEditor::selectedBlock() const {
    return selectedRow_ >= 0 && selectedRow_ < int(remaining_.size()) ? remaining_[selectedRow_] : 0;
}

// Switching the page from code does not count as the user's page change.
void TimetableEditor::setPage(EditorPage page) {
    const QSignalBlocker block(c_.PageControl1);
    c_.PageControl1->setCurrentIndex(page == EditorPage::Class ? 1 : 0);
}

void TimetableEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TimetableEditor::closeEvent(QCloseEvent* event) {
    // Closing by the title bar: hand edits made since the week was loaded are not dropped without a word.
    if (!weekChanged()) return QDialog::closeEvent(event);
    switch (ctx_.prompts().yesNoCancel(this, u8(kSaveQuestion))) {
    case Prompts::Answer::Yes:
        event->ignore();
        suitempBitBtn3Click(); // stores and closes as "Kapat" does; a failed store keeps the window open
        return;
    case Prompts::Answer::No:
        return QDialog::closeEvent(event);
    case Prompts::Answer::Cancel:
        event->ignore();
        return;
    }
}

bool TimetableEditor::weekChanged() const {
    return storedWeekState(ctx_.model()) != loadedState_;
}

void TimetableEditor::keyPressEvent(QKeyEvent* event) {
    // Esc would close the window without storing the hand-made changes.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

bool TimetableEditor::eventFilter(QObject* watched, QEvent* event) {
    // The teacher grid highlights the class's hours only while the list has the focus.
    if (watched == c_.ListView1 && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        c_.DrawGrid1->update();
    if (event->type() == QEvent::ToolTip && showHint(qobject_cast<QWidget*>(watched), event)) return true;
    if (watched == c_.ListView1->viewport() && listDragEvent(event)) return true;
    if (watched == c_.DrawGrid1 && gridDragEvent(c_.DrawGrid1, event)) return true;
    if (watched == c_.DrawGrid2 && gridDragEvent(c_.DrawGrid2, event)) return true;
    return QDialog::eventFilter(watched, event);
}

// --- refresh operations ---

void TimetableEditor::reload() {
    Model& m = ctx_.model();
    if (!ctx_.isOpen()) {
        ctx_.prompts().error(this, u8(kNoDatabaseToLoad));
    } else {
        const LoadResult r = loadWeek(ctx_.factory(), m, m.run.currentWeek, true, &loadedStamp_);
        if (!r.ok) ctx_.prompts().error(this, qs(r.message));
    }
    history_.clear();
    updateHistoryButtons();
    loadedState_ = storedWeekState(m);
    c_.UpDown1->setRange(1, m.teacherCount);
    c_.UpDown2->setRange(1, m.classCount);
    fillRemainingList();
    showClassPage();
    showTeacherPage();
}

void TimetableEditor::fillRemainingList() {
    const Model& m = ctx_.model();
    const int kept = selectedBlock();
    const auto filter = static_cast<RemainingFilter>(std::clamp(c_.RadioGroup2->itemIndex(), 0, 2));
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
        item.data = e;
        items.push_back(item);
    }
    filling_ = true;
    fillListView(c_.ListView1, items);
    // The chosen lesson stays chosen while it is still listed, so F1 never acts on a row the user did
    // not pick.
    selectedRow_ = -1;
    if (kept != 0) {
        const auto it = std::find(remaining_.begin(), remaining_.end(), kept);
        if (it != remaining_.end()) {
            selectedRow_ = int(it - remaining_.begin());
            QTreeWidgetItem* row = c_.ListView1->topLevelItem(selectedRow_);
            c_.ListView1->setCurrentItem(row);
            row->setSelected(true);
        }
    }
    filling_ = false;
    c_.DrawGrid1->update();
}

void TimetableEditor::updateTeacherOnlyControls() {
    const bool teacher = page() == EditorPage::Teacher;
    c_.Label2->setVisible(teacher);
    c_.Label4->setVisible(teacher);
    c_.BitBtn7->setVisible(teacher);
    c_.Image1->setVisible(teacher && teacherComplete_);
    c_.Image2->setVisible(teacher && !teacherComplete_);
}

void TimetableEditor::showTeacherPage() {
    Model& m = ctx_.model();
    c_.DrawGrid1->update();
    const int t = teacherSlot();
    const int w = std::clamp(m.run.currentWeek, 0, kWeeks - 1);
    int placed = 0, booked = 0, gaps = 0;
    if (t >= 1 && t <= m.teacherCount) {
        const Teacher& o = m.teachers[t];
        c_.Edit1->setText(qs(o.name));
        c_.Edit4->setText(qs(o.code));
        c_.Edit3->setText(qs(o.branch));
        recountTeacher(m, t);
        placed = o.placedHours[w];
        booked = o.bookedHours[w];
        gaps = o.gapCount[w];
    } else {
        c_.Edit1->clear();
        c_.Edit4->clear();
        c_.Edit3->clear();
    }
    teacherComplete_ = placed == booked;
    c_.Label4->setText(QStringLiteral("KY:") + QString::number(gaps));
    c_.Label2->setText(QStringLiteral("Kalan:") + QString::number(booked - placed));
    if (page() == EditorPage::Teacher)
        c_.Label1->setText(QStringLiteral("Ders Saati = ") + QString::number(placed) + QLatin1Char('/') +
                           QString::number(booked));
    updateTeacherOnlyControls();
}

void TimetableEditor::showClassPage() {
    const Model& m = ctx_.model();
    c_.DrawGrid2->update();
    const int c = classSlot();
    int hours = 0;
    if (c >= 1 && c <= m.classCount) {
        const SchoolClass& s = m.classes[c];
        c_.Edit2->setText(qs(s.name));
        c_.Edit5->setText(qs(s.streamName));
        c_.Edit6->setText(qs(s.levelName));
        hours = classWeeklyHours(m, c);
    } else {
        c_.Edit2->clear();
        c_.Edit5->clear();
        c_.Edit6->clear();
    }
    if (page() == EditorPage::Class)
        c_.Label1->setText(QStringLiteral("Ders Saati = ") + QString::number(hours));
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
        const QSignalBlocker block(c_.RadioGroup1);
        c_.RadioGroup1->setItemIndex(std::clamp(m.run.currentWeek, 0, kWeeks - 1));
    }
    c_.UpDown1->setPosition(1);
    c_.UpDown2->setPosition(1);
    reload();
}

void TimetableEditor::UpDown1Click() {
    setPage(EditorPage::Teacher);
    showTeacherPage();
    fillRemainingList();
}

void TimetableEditor::UpDown2Click() {
    setPage(EditorPage::Class);
    showClassPage();
    fillRemainingList();
}

void TimetableEditor::suitempPageControl1Change() {
    if (page() == EditorPage::Teacher)
        showTeacherPage();
    else
        showClassPage();
}

namespace {
template <class Record> int slotOfId(const std::vector<Record>& records, int count, int id) {
    for (int i = 1; i <= count; ++i)
        if (records[i].id == id) return i;
    return 0;
}
} // namespace

void TimetableEditor::suitempBitBtn6Click() {
    const int id = pickTeacher ? pickTeacher(this) : -1;
    const Model& m = ctx_.model();
    c_.UpDown1->setPosition(id >= 0 ? slotOfId(m.teachers, m.teacherCount, id) : 0);
    setPage(EditorPage::Teacher);
    showTeacherPage();
    fillRemainingList();
}

void TimetableEditor::suitempBitBtn5Click() {
    const int id = pickClass ? pickClass(this) : -1;
    const Model& m = ctx_.model();
    c_.UpDown2->setPosition(id >= 0 ? slotOfId(m.classes, m.classCount, id) : 0);
    setPage(EditorPage::Class);
    showClassPage();
    fillRemainingList();
}

void TimetableEditor::suitempListView1Click() {
    QTreeWidgetItem* item = c_.ListView1->currentItem();
    if (!item || !item->isSelected()) return;
    const int row = c_.ListView1->indexOfTopLevelItem(item);
    if (row < 0 || row >= int(remaining_.size())) return;
    const Block& el = ctx_.model().blocks[remaining_[row]];
    c_.UpDown1->setPosition(el.teacherSlot);
    c_.UpDown2->setPosition(el.classSlot);
    selectedRow_ = row;
    showTeacherPage();
    showClassPage();
}

void TimetableEditor::suitempDrawGrid1Click() {
    if (c_.DrawGrid1->hasFocus()) selectedCell_ = QPoint(c_.DrawGrid1->col(), c_.DrawGrid1->row());
}

void TimetableEditor::suitempDrawGrid2Click() {
    if (c_.DrawGrid2->hasFocus()) selectedCell_ = QPoint(c_.DrawGrid2->col(), c_.DrawGrid2->row());
}

void TimetableEditor::RadioGroup2Click() {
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
        if (history_.canUndo())
            ctx_.prompts().information(this, u8("Veritabanı salt okunur açık; değişiklikler kaydedilmedi."));
        return true;
    }
    try {
        if (torvik::storeWeek(ctx_.factory(), m, &loadedStamp_, &loadedStamp_) ==
            StoreOutcome::ChangedSinceRead) {
            // Writing over another program's changes loses them: "Hayır" is the default.
            if (!ctx_.prompts().yesNoDefaultNo(
                    this, u8("Bu haftanın programı, pencere açıldıktan sonra başka bir program "
                             "tarafından değiştirildi.\nDeğişikliklerinizle üzerine yazılsın mı?")))
                return false;
            torvik::storeWeek(ctx_.factory(), m, nullptr, &loadedStamp_);
        }
    } catch (const DatabaseError& e) {
        ctx_.prompts().error(this, u8("Program kaydedilemedi: ") + e.message());
        return false;
    }
    return true;
}

void TimetableEditor::suitempRadioGroup1Click() {
    Model& m = ctx_.model();
    if (!storeWeek()) {
        // The week still loaded stays the chosen one; its changes are not lost.
        const QSignalBlocker block(c_.RadioGroup1);
        c_.RadioGroup1->setItemIndex(m.run.currentWeek);
        return;
    }
    m.run.currentWeek = std::max(c_.RadioGroup1->itemIndex(), 0);
    reload();
}

void TimetableEditor::suitempBitBtn1Click() {
    const Model& m = ctx_.model();
    if (hasAssignmentWithoutTeacher(m)) {
        ctx_.prompts().information(this, u8(kNoTeacherKnown));
        return;
    }
    if (m.blockCount == 0) return;
    RunWindowOptions options;
    options.engine.gapImprovement = c_.CheckBox1->isChecked();
    options.intersection = c_.CheckBox2->isChecked();
    options.engine.complete = c_.CheckBox3->isChecked();
    options.engine.budgetSeconds = c_.SureEdit->value();
    beginEdit();
    runWindow().execRun(options);
    endEdit();
    fillRemainingList();
    showClassPage();
    showTeacherPage();
}

// The deletion is one step of the week like any other command: asked for first, undoable, and stored
// with "Kapat".
void TimetableEditor::suitempBitBtn2Click() {
    Model& m = ctx_.model();
    if (!deletionWindow_) deletionWindow_ = new WeekDeletionWindow(m, this);
    beginEdit();
    if (deletionWindow_->exec() != QDialog::Accepted) {
        history_.cancel();
        return;
    }
    if (!ctx_.prompts().yesNoDefaultNo(this, deletionQuestion(deletionWindow_->choice()))) {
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

void TimetableEditor::suitempBitBtn3Click() {
    if (!storeWeek()) return;
    if (runWindow_ && runWindow_->isVisible()) runWindow_->close();
    accept();
}

void TimetableEditor::suitempBitBtn4Click() {
    if (!keyListWindow_) keyListWindow_ = new HelpWindow(this);
    QString error;
    if (!keyListWindow_->openHelp(QString::fromLatin1(kKeyListFile), &error))
        ctx_.prompts().error(this, error);
}

void TimetableEditor::suitempBitBtn7Click() {
    if (!dailyMaximumWindow_) dailyMaximumWindow_ = new TeacherMaximumWindow(this);
    dailyMaximumWindow_->setTeacherSlot(teacherSlot());
    dailyMaximumWindow_->exec();
}

void TimetableEditor::suitempBitBtn8Click() {
    const bool teacher = page() == EditorPage::Teacher;
    if (!ctx_.prompts().okCancel(this, u8(teacher ? kFixTeacher : kFixClass))) return;
    beginEdit();
    fixShownProgram(ctx_.model(), page(), shownSlot());
    endEdit();
    (teacher ? c_.DrawGrid1 : c_.DrawGrid2)->update();
}

void TimetableEditor::suitempBitBtn9Click() {
    beginEdit();
    unfixShownProgram(ctx_.model(), page(), shownSlot());
    endEdit();
    (page() == EditorPage::Teacher ? c_.DrawGrid1 : c_.DrawGrid2)->update();
}

// --- key commands ---

void TimetableEditor::ak1Click() {
    const int e = selectedBlock();
    if (e == 0 || ctx_.model().blocks[e].placed) return;
    const int day = selectedCell_.y(), hour = selectedCell_.x();
    if (!mayPlace(e, day, hour)) return;
    beginEdit();
    switch (placeAndFix(ctx_.model(), e, day, hour)) {
    case PlaceOutcome::NotApplicable:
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
    if (onlyOutsideHourRestriction(reasons))
        return ctx_.prompts().yesNoDefaultNo(this, QString::fromUtf8(kTextOutsideHourRestriction));
    const std::string why = firstRefusal(reasons);
    ctx_.prompts().information(this, QString::fromUtf8(kTextCannotPlace) +
                                         (why.empty() ? QString() : u8("\n") + qs(why)));
    return false;
}

void TimetableEditor::Del1Click() {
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

void TimetableEditor::EF31Click() {
    const Model& m = ctx_.model();
    const int e = lessonAt(m, page(), shownSlot(), selectedCell_.y(), selectedCell_.x());
    if (page() == EditorPage::Class) {
        c_.UpDown1->setPosition(e ? m.blocks[e].teacherSlot : c_.UpDown1->min());
        setPage(EditorPage::Teacher);
        showTeacherPage();
    } else {
        c_.UpDown2->setPosition(e ? m.blocks[e].classSlot : c_.UpDown2->min());
        setPage(EditorPage::Class);
        showClassPage();
    }
}

void TimetableEditor::AktifSil1Click() {
    beginEdit();
    deleteShownProgram(ctx_.model(), page(), shownSlot());
    endEdit();
    if (page() == EditorPage::Teacher)
        showTeacherPage();
    else
        showClassPage();
    fillRemainingList();
}

void TimetableEditor::teksaat1Click() {
    if (!c_.DrawGrid1->hasFocus()) return;
    beginEdit();
    toggleTeacherHour(ctx_.model(), teacherSlot(), c_.DrawGrid1->row(), c_.DrawGrid1->col());
    endEdit();
    showTeacherPage();
}

void TimetableEditor::tumgun1Click() {
    if (!c_.DrawGrid1->hasFocus()) return;
    beginEdit();
    toggleTeacherDay(ctx_.model(), teacherSlot(), c_.DrawGrid1->row());
    endEdit();
    showTeacherPage();
}

void TimetableEditor::showRunBlock(int blockSlot) {
    const Model& m = ctx_.model();
    if (blockSlot < 1 || blockSlot > m.blockCount) return;
    const Block& el = m.blocks[blockSlot];
    c_.UpDown1->setPosition(el.teacherSlot);
    c_.UpDown2->setPosition(el.classSlot);
    // While the run goes on the model belongs to the engine: only the names and the grid follow it here;
    // the figures are recounted when the run window closes.
    if (page() == EditorPage::Teacher) {
        const Teacher& o = m.teachers[el.teacherSlot];
        c_.Edit1->setText(qs(o.name));
        c_.Edit4->setText(qs(o.code));
        c_.Edit3->setText(qs(o.branch));
        c_.DrawGrid1->update();
    } else {
        const SchoolClass& s = m.classes[el.classSlot];
        c_.Edit2->setText(qs(s.name));
        c_.Edit5->setText(qs(s.streamName));
        c_.Edit6->setText(qs(s.levelName));
        c_.DrawGrid2->update();
    }
}

} // namespace torvik

#include "moc_TimetableEditor.cpp"
