// ConstraintHub "  KISITLAMALAR": the menu of the constraint windows, carrying eight hidden check boxes that
// mirror the model's option bytes, and the entry to the class-teacher-course window.
#pragma once
#include <QDialog>

#include <memory>

namespace Ui {
class ConstraintHub;
}

namespace torvik {

class AppContext;

class ConstraintHub : public QDialog {
    Q_OBJECT

public:
    explicit ConstraintHub(AppContext& ctx, QWidget* parent = nullptr);
    ~ConstraintHub() override;

    // Before each showing: the eight option bytes of the model's constraint set become the check
    // boxes (checked = non-zero).
    void prepare();

    void openDailyMaximum();   // general daily maximum, GeneralLimitsWindow
    void openNotConsecutive(); // courses not following each other, NotConsecutiveList
    void openDifferentDay();   // courses not on the same day, DifferentDayList
    void openCourseHours();    // course-hour constraints, CourseHourList
    void openConsecutive();    // courses following each other, ConsecutiveList (button never shown)
    void openTeacherLimits();  // per-teacher parameters, TeacherLimitsWindow (button never shown)
    // "Ana Menüye Dön": the check boxes go back into the option bytes, then the window closes.
    void storeOptionsAndClose();
    // Class-teacher-course window TermAssignmentsWindow, which has no shown entry in the main menu.
    void openClassTeacherCourse();

private:
    AppContext& ctx_;
    std::unique_ptr<Ui::ConstraintHub> ui;
};

} // namespace torvik
