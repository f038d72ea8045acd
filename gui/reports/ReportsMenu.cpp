// The reports menu.
#include "ReportsMenu.h"

#include "ReportOptionsWindow.h"
#include "ui_ReportOptionsWindow.h"
#include "ui_ReportsMenu.h"

namespace torvik {

namespace {
constexpr int kOptionsWidth = 429;
// The window is 210 pixels taller while the check list is shown (450 against 240).
constexpr int kChoosingHeight = 450;
constexpr int kPlainHeight = 240;
} // namespace

// One options window serves all six kinds. It is a child of this dialog, so Qt deletes it with the
// menu and the raw pointer needs no delete.
ReportsMenu::ReportsMenu(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::ReportsMenu>()),
      optionsWindow_(new ReportOptionsWindow(ctx, this)) {
    ui->setupUi(this);
    // Has to follow setupUi, which gives the dialog the size that is frozen here.
    setFixedSize(size());
    connect(ui->teacherListButton, &QPushButton::clicked, this, &ReportsMenu::openTeacherList);
    connect(ui->teacherCoursesButton, &QPushButton::clicked, this, &ReportsMenu::openTeacherCourses);
    connect(ui->teacherTimetableButton, &QPushButton::clicked, this, &ReportsMenu::openTeacherTimetables);
    connect(ui->classTimetableButton, &QPushButton::clicked, this, &ReportsMenu::openClassTimetables);
    connect(ui->teacherSheetButton, &QPushButton::clicked, this, &ReportsMenu::openTeacherSheet);
    connect(ui->classSheetButton, &QPushButton::clicked, this, &ReportsMenu::openClassSheet);
    connect(ui->mainMenuButton, &QPushButton::clicked, this, &ReportsMenu::returnToMainMenu);
}

ReportsMenu::~ReportsMenu() = default;

void ReportsMenu::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void ReportsMenu::FormShow() {
    Ui::ReportOptionsWindow& o = optionsWindow_->form();
    o.weekGroup->setVisible(false);
    for (QRadioButton* b :
         {o.week1Button, o.week2Button, o.week3Button, o.week4Button, o.week5Button, o.week6Button})
        b->setVisible(false);
}

// Sets up the shared options window, blocks while it is open, then undoes the list layout. Kind 4
// shows the list at height 450 and returns to 240; kind 5 skips both blocks and only stores its
// number.
void ReportsMenu::openOptions(int kind) {
    ReportOptionsWindow& f = *optionsWindow_;
    Ui::ReportOptionsWindow& o = f.form();
    // Must be set before showModal, whose loading depends on the kind.
    f.reportKind = kind;
    const bool choosing = kind == 3 || kind == 4;
    // Only kind 3 clears this box, at every opening; for the other kinds it stays as it was left.
    if (kind == 3) o.emptyDaysBox->setChecked(false);
    if (choosing) {
        o.selectionList->setVisible(true);
        o.allBox->setVisible(true);
        o.allBox->setChecked(true);
        // Set directly because setChecked(true) emits no signal when the box is already ticked, so
        // the list could not rely on one to be disabled.
        o.selectionList->setEnabled(false);
        f.setFixedSize(kOptionsWidth, kChoosingHeight);
    }
    f.showModal();
    // Also reached when showModal fails to load, so the next kind does not inherit the list or the
    // tall size.
    if (choosing) {
        o.selectionList->setVisible(false);
        o.allBox->setVisible(false);
        f.setFixedSize(kOptionsWidth, kPlainHeight);
    }
}

void ReportsMenu::openTeacherList() {
    openOptions(1);
}
void ReportsMenu::openTeacherCourses() {
    openOptions(2);
}
void ReportsMenu::openTeacherTimetables() {
    openOptions(3);
}
void ReportsMenu::openClassTimetables() {
    openOptions(4);
}
void ReportsMenu::openTeacherSheet() {
    openOptions(5);
}
void ReportsMenu::openClassSheet() {
    openOptions(6);
}
void ReportsMenu::returnToMainMenu() {
    close();
}

} // namespace torvik

#include "moc_ReportsMenu.cpp"
