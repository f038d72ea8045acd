// The per-teacher parameter window.
#include "TeacherLimitsWindow.h"

#include "AppContext.h"
#include "WindowKit.h"
#include "ui_TeacherLimitsWindow.h"

#include <QString>

#include <algorithm>

namespace torvik {

// Shows one teacher's limits at a time and stores each change at once, without a separate save
// step. Showing the window reads the teacher keys, the stepper moves slot_ through them, and
// showTeacher() loads that teacher into the controls. A change by the user goes through
// storeChoice() to this function, which writes the table first and copies the limits into the
// model only if that succeeded, so the two do not drift apart. A negative limit means that the
// general rule applies.
bool storeTeacherLimits(AppContext& ctx, QWidget* window, RowKey teacher, const TeacherLimits& limits) {
    bool stored = false;
    if (!guarded(ctx, window, [&] { stored = ctx.factory().teachers().setLimits(teacher, limits); }) || !stored)
        return false;
    Model& m = ctx.model();
    for (int t = 1; t <= m.teacherCount; ++t)
        if (m.teachers[t].id == teacher) {
            m.teachers[t].dailyMaximum = limits.dailyMaximum;
            m.teachers[t].gapMaximum = limits.gapMaximum;
            m.teachers[t].dayMaximum = limits.dayMaximum;
            m.teachers[t].gapsBetweenOpenHours = limits.gapsBetweenOpenHours;
        }
    return true;
}

TeacherLimitsWindow::TeacherLimitsWindow(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::TeacherLimitsWindow>()) {
    ui->setupUi(this);
    connect(ui->teacherStepper, &RecordStepper::clicked, this, &TeacherLimitsWindow::stepTeacher);
    // Switching between two radio buttons emits toggled for the one going off as well as the one
    // going on, so one click can call storeChoice() twice.
    for (QRadioButton* b : {ui->generalDailyMaximumButton, ui->ownDailyMaximumButton, ui->generalGapMaximumButton,
                            ui->ownGapMaximumButton, ui->generalDayMaximumButton, ui->ownDayMaximumButton})
        connect(b, &QRadioButton::toggled, this, [this] { storeChoice(); });
    for (QSpinBox* s : {ui->dailyMaximumSpin, ui->gapMaximumSpin, ui->dayMaximumSpin})
        connect(s, &QSpinBox::valueChanged, this, [this] { storeChoice(); });
    connect(ui->openHoursOnlyBox, &QCheckBox::toggled, this, [this] { storeChoice(); });
    connect(ui->closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

TeacherLimitsWindow::~TeacherLimitsWindow() = default;

void TeacherLimitsWindow::showEvent(QShowEvent* event) {
    keys_.clear();
    guarded(ctx_, this, [&] {
        for (const ListItem& item : ctx_.factory().teachers().fillTeacherList(QStringLiteral("INDEX")))
            keys_ << item.data;
    });
    const int count = int(keys_.size());
    // The last position is kept while it still exists: slot 3 of 5 teachers stays 3, slot 7 falls
    // back to 1, and an empty list gives 0.
    showTeacher(slot_ >= 1 && slot_ <= count ? slot_ : (count > 0 ? 1 : 0));
    QDialog::showEvent(event);
}

// Slots count from 1, and 0 means no teacher: the groups are then disabled, the name is empty and
// storeChoice() writes nothing.
void TeacherLimitsWindow::showTeacher(int slot) {
    const int count = int(keys_.size());
    slot_ = slot >= 1 && slot <= count ? slot : 0;
    const bool any = slot_ != 0;
    for (QWidget* w : {static_cast<QWidget*>(ui->dailyMaximumGroup), static_cast<QWidget*>(ui->gapMaximumGroup),
                       static_cast<QWidget*>(ui->dayMaximumGroup)})
        w->setEnabled(any);
    // The setters below emit the same signals as the user's changes. Without this flag
    // storeChoice() would save a half-filled form to the teacher being loaded, as slot_ already
    // points there.
    showing_ = true;
    TeacherLimits l;
    QString name;
    if (any)
        guarded(ctx_, this, [&] {
            const RowKey key = keys_[slot_ - 1];
            name = ctx_.factory().teachers().loadTeacher(key).name;
            l = ctx_.factory().teachers().limits(key);
        });
    ui->teacherNameEdit->setText(name);
    (l.dailyMaximum >= 0 ? ui->ownDailyMaximumButton : ui->generalDailyMaximumButton)->setChecked(true);
    const int general = ctx_.model().constraints.dailyMaximum;
    // Under the general rule the disabled box shows the general value held within 1 to 16, so 0
    // appears as 1 and 20 as 16.
    ui->dailyMaximumSpin->setValue(l.dailyMaximum >= 0 ? l.dailyMaximum : std::clamp(general, 1, 16));
    (l.gapMaximum >= 0 ? ui->ownGapMaximumButton : ui->generalGapMaximumButton)->setChecked(true);
    ui->gapMaximumSpin->setValue(std::max(l.gapMaximum, 0));
    ui->openHoursOnlyBox->setChecked(l.gapsBetweenOpenHours);
    (l.dayMaximum >= 0 ? ui->ownDayMaximumButton : ui->generalDayMaximumButton)->setChecked(true);
    // With no own limit, such as -1, the box offers 5 as a starting value; it is stored only once
    // the own button is chosen.
    ui->dayMaximumSpin->setValue(l.dayMaximum >= 1 ? l.dayMaximum : 5);
    enableNumbers();
    showing_ = false;
}

void TeacherLimitsWindow::stepTeacher(bool up) {
    const int count = int(keys_.size());
    // Needed before the clamp, whose upper bound must not be below its lower one. Stepping down
    // from slot 1 stays at 1.
    if (count == 0) return;
    showTeacher(std::clamp(slot_ + (up ? 1 : -1), 1, count));
}

void TeacherLimitsWindow::enableNumbers() {
    ui->dailyMaximumSpin->setEnabled(ui->ownDailyMaximumButton->isChecked());
    ui->gapMaximumSpin->setEnabled(ui->ownGapMaximumButton->isChecked());
    ui->openHoursOnlyBox->setEnabled(ui->ownGapMaximumButton->isChecked());
    ui->dayMaximumSpin->setEnabled(ui->ownDayMaximumButton->isChecked());
}

void TeacherLimitsWindow::storeChoice() {
    // Comes before the return so that the number boxes follow the radio buttons even when nothing
    // is stored.
    enableNumbers();
    if (showing_ || slot_ == 0) return;
    // Starts from the defaults and fills in only the limits whose own button is checked; a number
    // left in a disabled box is not stored.
    TeacherLimits l;
    if (ui->ownDailyMaximumButton->isChecked()) l.dailyMaximum = ui->dailyMaximumSpin->value();
    if (ui->ownGapMaximumButton->isChecked()) {
        l.gapMaximum = ui->gapMaximumSpin->value();
        l.gapsBetweenOpenHours = ui->openHoursOnlyBox->isChecked();
    }
    if (ui->ownDayMaximumButton->isChecked()) l.dayMaximum = ui->dayMaximumSpin->value();
    storeTeacherLimits(ctx_, this, keys_[slot_ - 1], l);
}

} // namespace torvik

#include "moc_TeacherLimitsWindow.cpp"
