// The per-teacher parameter window.
#include "TeacherLimitsWindow.h"

#include "AppContext.h"
#include "WindowKit.h"
#include "ui_TeacherLimitsWindow.h"

#include <QString>

#include <algorithm>

namespace torvik {

TeacherLimitsWindow::TeacherLimitsWindow(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::TeacherLimitsWindow>()) {
    ui->setupUi(this);
    connect(ui->UpDown1, &RecordStepper::clicked, this, &TeacherLimitsWindow::UpDown1Click);
    for (QRadioButton* b : {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3, ui->RadioButton4})
        connect(b, &QRadioButton::toggled, this, [this] { storeChoice(); });
    for (QSpinBox* s : {ui->SpinEdit1, ui->SpinEdit2})
        connect(s, &QSpinBox::valueChanged, this, [this] { storeChoice(); });
    connect(ui->Button1, &QPushButton::clicked, this, &QDialog::accept);
}

TeacherLimitsWindow::~TeacherLimitsWindow() = default;

void TeacherLimitsWindow::showEvent(QShowEvent* event) {
    const int count = ctx_.model().teacherCount;
    showTeacher(slot_ >= 1 && slot_ <= count ? slot_ : (count > 0 ? 1 : 0));
    QDialog::showEvent(event);
}

void TeacherLimitsWindow::showTeacher(int slot) {
    const int count = ctx_.model().teacherCount;
    slot_ = slot >= 1 && slot <= count ? slot : 0;
    const bool any = slot_ != 0;
    for (QWidget* w : {static_cast<QWidget*>(ui->GroupBox1), static_cast<QWidget*>(ui->GroupBox2)})
        w->setEnabled(any);
    showing_ = true;
    if (any) {
        const Teacher& t = ctx_.model().teachers[slot_];
        ui->Edit1->setText(QString::fromStdString(t.name));
        (t.dailyMaximum > 0 ? ui->RadioButton2 : ui->RadioButton1)->setChecked(true);
        ui->SpinEdit1->setValue(t.dailyMaximum > 0 ? t.dailyMaximum : ctx_.model().constraints.dailyMaximum);
        (t.gapMaximum > 0 ? ui->RadioButton4 : ui->RadioButton3)->setChecked(true);
        ui->SpinEdit2->setValue(t.gapMaximum > 0 ? t.gapMaximum : 1);
    } else {
        ui->Edit1->clear();
        ui->RadioButton1->setChecked(true);
        ui->RadioButton3->setChecked(true);
    }
    ui->SpinEdit1->setEnabled(ui->RadioButton2->isChecked());
    ui->SpinEdit2->setEnabled(ui->RadioButton4->isChecked());
    showing_ = false;
}

void TeacherLimitsWindow::UpDown1Click(bool up) {
    const int count = ctx_.model().teacherCount;
    if (count == 0) return;
    showTeacher(std::clamp(slot_ + (up ? 1 : -1), 1, count));
}

void TeacherLimitsWindow::storeChoice() {
    ui->SpinEdit1->setEnabled(ui->RadioButton2->isChecked());
    ui->SpinEdit2->setEnabled(ui->RadioButton4->isChecked());
    if (showing_ || slot_ == 0) return;
    Teacher& t = ctx_.model().teachers[slot_];
    t.dailyMaximum = ui->RadioButton2->isChecked() ? ui->SpinEdit1->value() : 0;
    t.gapMaximum = ui->RadioButton4->isChecked() ? ui->SpinEdit2->value() : 0;
}

} // namespace torvik

#include "moc_TeacherLimitsWindow.cpp"
