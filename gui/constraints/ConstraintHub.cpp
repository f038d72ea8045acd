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
    return form->findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(i + 1));
}
} // namespace

ConstraintHub::ConstraintHub(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::ConstraintHub>()) {
    ui->setupUi(this);
    for (QWidget* hidden : {static_cast<QWidget*>(ui->Label1), static_cast<QWidget*>(ui->BitBtn6)})
        hidden->hide();
    // Every pair kind the engine applies can be entered: the list of courses that must follow each other
    // stands with the other two pair lists, and the buttons below it move down to make room.
    ui->BitBtn9->setGeometry(30, 192, 380, 44);
    ui->BitBtn9->show();
    ui->BitBtn5->move(30, 248);
    ui->classTeacherCourseButton->move(30, 304);
    ui->BitBtn7->move(130, 370);
    setFixedSize(440, 430);
    for (int i = 0; i < 8; ++i) optionBox(this, i)->hide();
    connect(ui->BitBtn1, &QPushButton::clicked, this, &ConstraintHub::suitempBitBtn1Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &ConstraintHub::suitempBitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &ConstraintHub::suitempBitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &ConstraintHub::suitempBitBtn5Click);
    connect(ui->BitBtn9, &QPushButton::clicked, this, &ConstraintHub::suitempBitBtn9Click);
    connect(ui->BitBtn6, &QPushButton::clicked, this, &ConstraintHub::suitempBitBtn6Click);
    connect(ui->BitBtn7, &QPushButton::clicked, this, &ConstraintHub::suitempBitBtn7Click);
    connect(ui->classTeacherCourseButton, &QPushButton::clicked, this,
            &ConstraintHub::classTeacherCourseClick);
}

ConstraintHub::~ConstraintHub() = default;

void ConstraintHub::prepare() {
    const auto& options = ctx_.model().constraints.options;
    for (int i = 0; i < 8; ++i) optionBox(this, i)->setChecked(options[i] != 0);
}

void ConstraintHub::suitempBitBtn1Click() {
    childWindow<GeneralLimitsWindow>(this, ctx_).exec();
}

void ConstraintHub::suitempBitBtn3Click() {
    auto& w = childWindow<NotConsecutiveList>(this, ctx_);
    w.refresh();
    w.exec();
}

void ConstraintHub::suitempBitBtn4Click() {
    auto& w = childWindow<DifferentDayList>(this, ctx_);
    w.refresh();
    w.exec();
}

void ConstraintHub::suitempBitBtn5Click() {
    auto& w = childWindow<CourseHourList>(this, ctx_);
    w.refresh();
    w.exec();
}

void ConstraintHub::suitempBitBtn9Click() {
    childWindow<ConsecutiveList>(this, ctx_).exec();
}

void ConstraintHub::suitempBitBtn6Click() {
    childWindow<TeacherLimitsWindow>(this, ctx_).exec();
}

void ConstraintHub::suitempBitBtn7Click() {
    auto& options = ctx_.model().constraints.options;
    for (int i = 0; i < 8; ++i) options[i] = optionBox(this, i)->isChecked() ? 1 : 0;
    accept();
}

void ConstraintHub::classTeacherCourseClick() {
    auto& w = childWindow<TermAssignmentsWindow>(this, ctx_);
    w.prepare();
    w.exec();
}

} // namespace torvik

#include "moc_ConstraintHub.cpp"
