// The constraint hub: opens the constraint windows and copies the option bytes back on its own close
// button only (closing by the title bar leaves them as they were).
#include "ConstraintHub.h"

#include "AppContext.h"
#include "ConsecutiveList.h"
#include "CourseHourList.h"
#include "DifferentDayList.h"
#include "GeneralLimitsWindow.h"
#include "NotConsecutiveList.h"
#include "TeacherLimitsWindow.h"
#include "TermAssignmentsWindow.h"
#include "WindowKit.h"
#include "ui_ConstraintHub.h"

#include <QCheckBox>

namespace torvik {

namespace {
QCheckBox* optionBox(QWidget* form, int i) {
    return form->findChild<QCheckBox*>(QStringLiteral("option%1Box").arg(i + 1));
}
} // namespace

ConstraintHub::ConstraintHub(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::ConstraintHub>()) {
    ui->setupUi(this);
    ui->requiredLabel->hide();
    // Every pair kind the engine applies can be entered: the list of courses that must follow each other
    // stands with the other two pair lists, and the buttons below it move down to make room.
    ui->consecutiveButton->setGeometry(30, 192, 380, 44);
    ui->consecutiveButton->show();
    ui->courseHoursButton->move(30, 248);
    ui->classTeacherCourseButton->move(30, 304);
    // Each teacher's own limits, which the engine applies, stand below the class-teacher-course list.
    ui->teacherLimitsButton->setGeometry(30, 360, 380, 44);
    ui->teacherLimitsButton->show();
    ui->backToMenuButton->move(130, 426);
    setFixedSize(440, 486);
    for (int i = 0; i < 8; ++i) optionBox(this, i)->hide();
    connect(ui->dailyMaximumButton, &QPushButton::clicked, this, &ConstraintHub::openDailyMaximum);
    connect(ui->notConsecutiveButton, &QPushButton::clicked, this, &ConstraintHub::openNotConsecutive);
    connect(ui->differentDayButton, &QPushButton::clicked, this, &ConstraintHub::openDifferentDay);
    connect(ui->courseHoursButton, &QPushButton::clicked, this, &ConstraintHub::openCourseHours);
    connect(ui->consecutiveButton, &QPushButton::clicked, this, &ConstraintHub::openConsecutive);
    connect(ui->teacherLimitsButton, &QPushButton::clicked, this, &ConstraintHub::openTeacherLimits);
    connect(ui->backToMenuButton, &QPushButton::clicked, this, &ConstraintHub::storeOptionsAndClose);
    connect(ui->classTeacherCourseButton, &QPushButton::clicked, this,
            &ConstraintHub::openClassTeacherCourse);
}

ConstraintHub::~ConstraintHub() = default;

void ConstraintHub::prepare() {
    const auto& options = ctx_.model().constraints.options;
    for (int i = 0; i < 8; ++i) optionBox(this, i)->setChecked(options[i] != 0);
}

void ConstraintHub::openDailyMaximum() {
    childWindow<GeneralLimitsWindow>(this, ctx_).exec();
}

void ConstraintHub::openNotConsecutive() {
    auto& w = childWindow<NotConsecutiveList>(this, ctx_);
    w.refresh();
    w.exec();
}

void ConstraintHub::openDifferentDay() {
    auto& w = childWindow<DifferentDayList>(this, ctx_);
    w.refresh();
    w.exec();
}

void ConstraintHub::openCourseHours() {
    auto& w = childWindow<CourseHourList>(this, ctx_);
    w.refresh();
    w.exec();
}

void ConstraintHub::openConsecutive() {
    childWindow<ConsecutiveList>(this, ctx_).exec();
}

void ConstraintHub::openTeacherLimits() {
    childWindow<TeacherLimitsWindow>(this, ctx_).exec();
}

void ConstraintHub::storeOptionsAndClose() {
    auto& options = ctx_.model().constraints.options;
    for (int i = 0; i < 8; ++i) options[i] = optionBox(this, i)->isChecked() ? 1 : 0;
    accept();
}

void ConstraintHub::openClassTeacherCourse() {
    auto& w = childWindow<TermAssignmentsWindow>(this, ctx_);
    w.prepare();
    w.exec();
}

} // namespace torvik

#include "moc_ConstraintHub.cpp"
