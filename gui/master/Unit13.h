// TForm13 "Ders Seçiniz": the modal course picker, filtered by the beginning of the course name.
#pragma once
#include "RecordPicker.h"

#include <memory>

namespace Ui {
class TForm13;
}

namespace torvik {

// Use pickCourse() (or pickCourseKey()) from any window that needs the user to choose one course. The
// filter text stays from one use to the next.
class TForm13 : public RecordPicker {
    Q_OBJECT

public:
    explicit TForm13(AppContext& ctx, QWidget* parent = nullptr);
    ~TForm13() override;

    // Clears the choice, shows the picker modally and returns the chosen course; found is clear when the
    // window was closed without a choice.
    TDersRecordResult pickCourse();
    // The same as the chosen course's key, -1 for none.
    int pickCourseKey();
    const TDersRecordResult& chosenCourse() const { return chosen_; }

    Ui::TForm13& controls() { return *ui; }

protected:
    bool choose(int key) override;

private:
    std::unique_ptr<Ui::TForm13> ui;
    TDersRecordResult chosen_;
};

} // namespace torvik
