// The reports menu.
#include "Unit22.h"

#include "Unit23.h"
#include "ui_Unit22.h"
#include "ui_Unit23.h"

namespace torvik {

namespace {
constexpr int kOptionsWidth = 429;
constexpr int kChoosingHeight = 450;
constexpr int kPlainHeight = 240;
} // namespace

// The TForm23 is created once with this dialog as its parent, which owns and deletes it; every
// report button reuses that instance, so its control states carry over between openings.
TForm22::TForm22(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TForm22>()), optionsWindow_(new TForm23(ctx, this)) {
    ui->setupUi(this);
    setFixedSize(size());
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm22::suitempBitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TForm22::suitempBitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TForm22::suitempBitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TForm22::suitempBitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TForm22::suitempBitBtn5Click);
    connect(ui->BitBtn6, &QPushButton::clicked, this, &TForm22::suitempBitBtn6Click);
    connect(ui->BitBtn7, &QPushButton::clicked, this, &TForm22::suitempBitBtn7Click);
}

// Defined here, where ui_Unit22.h makes Ui::TForm22 complete, as the unique_ptr needs that to
// delete it.
TForm22::~TForm22() = default;

// Runs at every showing, before the base class handles the event; repeating it is harmless since
// it only hides controls.
void TForm22::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TForm22::FormShow() {
    Ui::TForm23& o = optionsWindow_->form();
    o.RadioGroup1->setVisible(false);
    for (QRadioButton* b :
         {o.RadioButton1, o.RadioButton2, o.RadioButton3, o.RadioButton4, o.RadioButton5, o.RadioButton6})
        b->setVisible(false);
}

// Prepares the options window for one kind and returns after it closes. With kind 3, choosing is
// true: CheckBox2 is cleared, the list appears disabled under a ticked CheckBox1, and the height
// goes 450, then 240. With kind 1 nothing but reportKind changes before the window opens.
void TForm22::openOptions(int kind) {
    TForm23& f = *optionsWindow_;
    Ui::TForm23& o = f.form();
    f.reportKind = kind;
    const bool choosing = kind == 3 || kind == 4;
    if (kind == 3) o.CheckBox2->setChecked(false);
    if (choosing) {
        o.CheckListBox1->setVisible(true);
        o.CheckBox1->setVisible(true);
        o.CheckBox1->setChecked(true);
        // Matches the ticked CheckBox1: the list becomes usable only once the user unticks it.
        o.CheckListBox1->setEnabled(false);
        f.setFixedSize(kOptionsWidth, kChoosingHeight);
    }
    f.showModal();
    // Kinds 1, 2, 5 and 6 set neither visibility nor size themselves, so they depend on this
    // restoring the plain layout after kinds 3 and 4.
    if (choosing) {
        o.CheckListBox1->setVisible(false);
        o.CheckBox1->setVisible(false);
        f.setFixedSize(kOptionsWidth, kPlainHeight);
    }
}

void TForm22::suitempBitBtn1Click() {
    openOptions(1);
}
void TForm22::suitempBitBtn2Click() {
    openOptions(2);
}
void TForm22::suitempBitBtn3Click() {
    openOptions(3);
}
void TForm22::suitempBitBtn4Click() {
    openOptions(4);
}
void TForm22::suitempBitBtn5Click() {
    openOptions(5);
}
void TForm22::suitempBitBtn6Click() {
    openOptions(6);
}
void TForm22::suitempBitBtn7Click() {
    close();
}

} // namespace torvik

#include "moc_Unit22.cpp"
