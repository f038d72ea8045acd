// CoursePicker "Ders Seçiniz": the modal course picker, filtered by the beginning of the course name.
#pragma once
#include "RecordPicker.h"

#include <memory>

namespace Ui {
class CoursePicker;
}

namespace torvik {

// Use pickCourse() (or pickCourseKey()) from any window that needs the user to choose one course. The
// filter text stays from one use to the next.
class CoursePicker : public RecordPicker {
    Q_OBJECT

public:
    explicit CoursePicker(AppContext& ctx, QWidget* parent = nullptr);
    ~CoursePicker() override;

    // Clears the choice, shows the picker modally and returns the chosen course; found is clear when the
    // window was closed without a choice.
    CourseRecordResult pickCourse();
    // The same as the chosen course's key, -1 for none.
    int pickCourseKey();
    const CourseRecordResult& chosenCourse() const { return chosen_; }

    Ui::CoursePicker& controls() { return *ui; }

protected:
    bool choose(int key) override;

private:
    std::unique_ptr<Ui::CoursePicker> ui;
    CourseRecordResult chosen_;
};

} // namespace torvik
