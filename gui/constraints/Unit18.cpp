// The per-teacher parameter window.
#include "Unit18.h"

#include "AppContext.h"
#include "WindowKit.h"
#include "ui_Unit18.h"

#include <QString>

#include <algorithm>

namespace torvik {

// Edits the daily maximum and the gap maximum of one teacher at a time, directly in the model.
// UpDown1 moves to a neighbour through showTeacher(), which fills the controls; a change to a
// radio button or spin box goes through storeChoice() into the teacher's record at once, so
// Button1 just closes the window. slot_ counts from 1, with 0 for no teacher, and showing_ keeps
// the filling of the controls from being stored as input.
TForm18::TForm18(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::TForm18>()) {
    ui->setupUi(this);
    connect(ui->UpDown1, &RecordStepper::clicked, this, &TForm18::UpDown1Click);
    for (QRadioButton* b : {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3, ui->RadioButton4})
        connect(b, &QRadioButton::toggled, this, [this] { storeChoice(); });
    for (QSpinBox* s : {ui->SpinEdit1, ui->SpinEdit2})
        connect(s, &QSpinBox::valueChanged, this, [this] { storeChoice(); });
    connect(ui->Button1, &QPushButton::clicked, this, &QDialog::accept);
}

TForm18::~TForm18() = default;

// The teacher count is read again at each showing. The last slot is kept while it still exists:
// slot 5 with 3 teachers left falls back to 1, and with none to 0.
void TForm18::showEvent(QShowEvent* event) {
    const int count = ctx_.model().teacherCount;
    showTeacher(slot_ >= 1 && slot_ <= count ? slot_ : (count > 0 ? 1 : 0));
    QDialog::showEvent(event);
}

void TForm18::showTeacher(int slot) {
    const int count = ctx_.model().teacherCount;
    slot_ = slot >= 1 && slot <= count ? slot : 0;
    const bool any = slot_ != 0;
    for (QWidget* w : {static_cast<QWidget*>(ui->GroupBox1), static_cast<QWidget*>(ui->GroupBox2)})
        w->setEnabled(any);
    // setChecked() and setValue() fire the signals that lead to storeChoice(). Without this flag
    // the previous teacher's spin value could be written into the new slot, and t, a reference
    // into the model, would then read it back.
    showing_ = true;
    if (any) {
        const Ogretmen& t = ctx_.model().ogretmen[slot_];
        ui->Edit1->setText(QString::fromStdString(t.name));
        (t.dailyMaximum > 0 ? ui->RadioButton2 : ui->RadioButton1)->setChecked(true);
        // A stored 0 selects the first radio button; the spin box then gets the largest value as
        // the starting point should the user switch to a limit.
        ui->SpinEdit1->setValue(t.dailyMaximum > 0 ? t.dailyMaximum : ctx_.model().kisitlama.MAX_SAAT_ADEDI);
        (t.gapMaximum > 0 ? ui->RadioButton4 : ui->RadioButton3)->setChecked(true);
        ui->SpinEdit2->setValue(t.gapMaximum > 0 ? t.gapMaximum : 1);
    } else {
        ui->Edit1->clear();
        ui->RadioButton1->setChecked(true);
        ui->RadioButton3->setChecked(true);
    }
    // Set here as well, because no signal comes when the new teacher's choice equals the previous
    // one.
    ui->SpinEdit1->setEnabled(ui->RadioButton2->isChecked());
    ui->SpinEdit2->setEnabled(ui->RadioButton4->isChecked());
    showing_ = false;
}

void TForm18::UpDown1Click(bool up) {
    const int count = ctx_.model().teacherCount;
    if (count == 0) return;
    // The step stops at both ends: with 3 teachers, up from 3 stays at 3. From slot 0 either
    // direction leads to 1.
    showTeacher(std::clamp(slot_ + (up ? 1 : -1), 1, count));
}

void TForm18::storeChoice() {
    ui->SpinEdit1->setEnabled(ui->RadioButton2->isChecked());
    ui->SpinEdit2->setEnabled(ui->RadioButton4->isChecked());
    if (showing_ || slot_ == 0) return;
    Ogretmen& t = ctx_.model().ogretmen[slot_];
    // The spin value counts only while its radio button is chosen; otherwise 0 is stored, which
    // showTeacher() turns back into the first button.
    t.dailyMaximum = ui->RadioButton2->isChecked() ? ui->SpinEdit1->value() : 0;
    t.gapMaximum = ui->RadioButton4->isChecked() ? ui->SpinEdit2->value() : 0;
}

} // namespace torvik

#include "moc_Unit18.cpp"
