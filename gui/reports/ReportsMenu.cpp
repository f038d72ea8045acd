// The reports menu.
#include "ReportsMenu.h"

#include "ReportOptionsWindow.h"
#include "ui_ReportOptionsWindow.h"
#include "ui_ReportsMenu.h"

namespace torvik {

namespace {
constexpr int kOptionsWidth = 429;
constexpr int kChoosingHeight = 450;
constexpr int kPlainHeight = 240;
} // namespace

ReportsMenu::ReportsMenu(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::ReportsMenu>()),
      optionsWindow_(new ReportOptionsWindow(ctx, this)) {
    ui->setupUi(this);
    setFixedSize(size());
    connect(ui->BitBtn1, &QPushButton::clicked, this, &ReportsMenu::suitempBitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &ReportsMenu::suitempBitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &ReportsMenu::suitempBitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &ReportsMenu::suitempBitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &ReportsMenu::suitempBitBtn5Click);
    connect(ui->BitBtn6, &QPushButton::clicked, this, &ReportsMenu::suitempBitBtn6Click);
    connect(ui->BitBtn7, &QPushButton::clicked, this, &ReportsMenu::suitempBitBtn7Click);
}

ReportsMenu::~ReportsMenu() = default;

void ReportsMenu::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void ReportsMenu::FormShow() {
    Ui::ReportOptionsWindow& o = optionsWindow_->form();
    o.RadioGroup1->setVisible(false);
    for (QRadioButton* b :
         {o.RadioButton1, o.RadioButton2, o.RadioButton3, o.RadioButton4, o.RadioButton5, o.RadioButton6})
        b->setVisible(false);
}

void ReportsMenu::openOptions(int kind) {
    ReportOptionsWindow& f = *optionsWindow_;
    Ui::ReportOptionsWindow& o = f.form();
    f.reportKind = kind;
    const bool choosing = kind == 3 || kind == 4;
    if (kind == 3) o.CheckBox2->setChecked(false);
    if (choosing) {
        o.CheckListBox1->setVisible(true);
        o.CheckBox1->setVisible(true);
        o.CheckBox1->setChecked(true);
        o.CheckListBox1->setEnabled(false);
        f.setFixedSize(kOptionsWidth, kChoosingHeight);
    }
    f.showModal();
    if (choosing) {
        o.CheckListBox1->setVisible(false);
        o.CheckBox1->setVisible(false);
        f.setFixedSize(kOptionsWidth, kPlainHeight);
    }
}

void ReportsMenu::suitempBitBtn1Click() {
    openOptions(1);
}
void ReportsMenu::suitempBitBtn2Click() {
    openOptions(2);
}
void ReportsMenu::suitempBitBtn3Click() {
    openOptions(3);
}
void ReportsMenu::suitempBitBtn4Click() {
    openOptions(4);
}
void ReportsMenu::suitempBitBtn5Click() {
    openOptions(5);
}
void ReportsMenu::suitempBitBtn6Click() {
    openOptions(6);
}
void ReportsMenu::suitempBitBtn7Click() {
    close();
}

} // namespace torvik

#include "moc_ReportsMenu.cpp"
