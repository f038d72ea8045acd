// TeacherCoursesWindow "Öğretmenin Vermesi Gereken Dersleri Ekleyiniz": the class-teacher-course rows one
// teacher gives, per week, beside the rows that have no teacher yet; giving a row a teacher builds its
// blocks.
#pragma once
#include "WeekViews.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TeacherCoursesWindow;
}

namespace torvik {

class AppContext;
class TeacherPicker;

class TeacherCoursesWindow : public QDialog {
    Q_OBJECT

public:
    enum class UpDownButton { Next, Previous }; // the up and the down arrow of teacherStepper

    explicit TeacherCoursesWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~TeacherCoursesWindow() override;

    // Run before every showing: the first showing, or a shown teacher who has gone, shows the teacher
    // with the smallest key; then every list and total is filled for the shown teacher.
    void refreshLists();

    void chooseTeacher(); // the teacher chosen in the picker becomes the shown teacher
    void stepTeacher(UpDownButton button);
    void applyShortNameFilter(); // the short-name filter of withoutTeacherList
    void giveRow();              // "<< Ekle ", also a double click on withoutTeacherList
    void takeBackRow();          // "Sil >>", also a double click on a week list
    void applyWeekSelector();    // the week chosen in the (hidden) week selector becomes the selected week
    void closeWindow();          // "Çık"

    // The key of the shown teacher (the tag of teacherNameEdit), -1 for none.
    int shownTeacher() const { return shownTeacher_; }
    int selectedWeek() const { return selectedWeek_; }
    const WeekViews& weeks() const { return weeks_; }
    TeacherPicker& teacherPicker() { return *picker_; }
    Ui::TeacherCoursesWindow& controls() { return *ui; }

private:
    void showTeacher(int key);
    void selectWeek(int week);
    void fillWindow();
    void fillWithoutTeacher();

    AppContext& ctx_;
    std::unique_ptr<Ui::TeacherCoursesWindow> ui;
    TeacherPicker* picker_;
    WeekViews weeks_;
    bool firstShow_ = true;
    int shownTeacher_ = -1;
    int selectedWeek_ = 0;
};

} // namespace torvik
