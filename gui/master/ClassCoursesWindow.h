// ClassCoursesWindow "Sınıfın Alması Gereken Dersleri Ekleyiniz": the courses one class takes, per week, with
// the courses it does not take yet; adding makes a class-teacher-course row without a teacher.
#pragma once
#include "WeekViews.h"

#include <QDialog>

class QPushButton;

#include <memory>
#include <optional>

namespace Ui {
class ClassCoursesWindow;
}

namespace torvik {

class AppContext;
class ClassPicker;

// The question before pasting the copied class's courses over the shown class, naming the shown
// class and how many of its rows go; empty when the shown class has no rows, so nothing goes and
// nothing needs asking; none when either class no longer exists.
std::optional<QString> pasteQuestion(AppContext& ctx, int copiedClass, int shownClass);

class ClassCoursesWindow : public QDialog {
    Q_OBJECT

public:
    enum class UpDownButton { Next, Previous }; // the up and the down arrow of classStepper

    explicit ClassCoursesWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~ClassCoursesWindow() override;

    // Run before every showing: the first showing, or a shown class that has gone, shows the class with
    // the smallest key; then every list and total is filled for the shown class.
    void refreshLists();

    void chooseClass(); // the class chosen in the picker becomes the shown class
    void stepClass(UpDownButton button);
    void addCourse();         // "<<Ders Ekle", also a double click on notTakenList
    void removeCourse();      // "Ders Sil >>", also a double click on a week list
    void applyWeekSelector(); // the week chosen in the (hidden) week selector becomes the selected week
    void copyClass();         // "Kopyala": remember the shown class
    void pasteClass();        // "Yapıştır": replace the shown class's courses by the remembered class's
    void joinLesson();        // "Birleştir...": the selected row's lesson given to other classes with it
    void chooseFurtherTeachers(); // "Ek Öğretmenler...": who teaches the selected lesson with its teacher
    void closeWindow();       // "Çık"

    // The key of the shown class (the tag of classNameEdit), -1 for none.
    int shownClass() const { return shownClass_; }
    int selectedWeek() const { return selectedWeek_; }
    int copiedClass() const { return copiedClass_; }
    QPushButton* joinButton() const { return joinButton_; }
    QPushButton* furtherTeachersButton() const { return furtherTeachersButton_; }
    const WeekViews& weeks() const { return weeks_; }
    ClassPicker& classPicker() { return *picker_; }
    Ui::ClassCoursesWindow& controls() { return *ui; }

private:
    void showClass(int key);
    void selectWeek(int week);
    void fillWindow();
    void fillNotTaken();

    AppContext& ctx_;
    std::unique_ptr<Ui::ClassCoursesWindow> ui;
    ClassPicker* picker_;
    WeekViews weeks_;
    std::array<QStringList, WeekViews::kWeeks> weekShortNames_;
    bool firstShow_ = true;
    int shownClass_ = -1;
    int selectedWeek_ = 0;
    int copiedClass_ = -1;
    QPushButton* joinButton_ = nullptr;
    QPushButton* furtherTeachersButton_ = nullptr;
};

} // namespace torvik
