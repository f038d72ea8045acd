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
    connect(ui->teacherStepper, &RecordStepper::clicked, this, &TeacherLimitsWindow::stepTeacher);
    for (QRadioButton* b : {ui->generalDailyMaximumButton, ui->ownDailyMaximumButton,
                            ui->generalGapMaximumButton, ui->ownGapMaximumButton})
        connect(b, &QRadioButton::toggled, this, [this] { storeChoice(); });
    for (QSpinBox* s : {ui->dailyMaximumSpin, ui->gapMaximumSpin})
        connect(s, &QSpinBox::valueChanged, this, [this] { storeChoice(); });
    connect(ui->closeButton, &QPushButton::clicked, this, &QDialog::accept);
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
    for (QWidget* w :
         {static_cast<QWidget*>(ui->dailyMaximumGroup), static_cast<QWidget*>(ui->gapMaximumGroup)})
        w->setEnabled(any);
    showing_ = true;
    if (any) {
        const Teacher& t = ctx_.model().teachers[slot_];
        ui->teacherNameEdit->setText(QString::fromStdString(t.name));
        (t.dailyMaximum > 0 ? ui->ownDailyMaximumButton : ui->generalDailyMaximumButton)->setChecked(true);
        ui->dailyMaximumSpin->setValue(t.dailyMaximum > 0 ? t.dailyMaximum
                                                          : ctx_.model().constraints.dailyMaximum);
        (t.gapMaximum > 0 ? ui->ownGapMaximumButton : ui->generalGapMaximumButton)->setChecked(true);
        ui->gapMaximumSpin->setValue(t.gapMaximum > 0 ? t.gapMaximum : 1);
    } else {
        ui->teacherNameEdit->clear();
        ui->generalDailyMaximumButton->setChecked(true);
        ui->generalGapMaximumButton->setChecked(true);
    }
    ui->dailyMaximumSpin->setEnabled(ui->ownDailyMaximumButton->isChecked());
    ui->gapMaximumSpin->setEnabled(ui->ownGapMaximumButton->isChecked());
    showing_ = false;
}

void TeacherLimitsWindow::stepTeacher(bool up) {
    const int count = ctx_.model().teacherCount;
    if (count == 0) return;
    showTeacher(std::clamp(slot_ + (up ? 1 : -1), 1, count));
}

void TeacherLimitsWindow::storeChoice() {
    ui->dailyMaximumSpin->setEnabled(ui->ownDailyMaximumButton->isChecked());
    ui->gapMaximumSpin->setEnabled(ui->ownGapMaximumButton->isChecked());
    if (showing_ || slot_ == 0) return;
    Teacher& t = ctx_.model().teachers[slot_];
    t.dailyMaximum = ui->ownDailyMaximumButton->isChecked() ? ui->dailyMaximumSpin->value() : 0;
    t.gapMaximum = ui->ownGapMaximumButton->isChecked() ? ui->gapMaximumSpin->value() : 0;
}

} // namespace torvik

#include "moc_TeacherLimitsWindow.cpp"
