// TeacherPicker "Öğretmeni Seçiniz": the modal teacher picker, filtered by the beginnings of name and branch.
#pragma once
#include "RecordPicker.h"

#include <memory>

namespace Ui {
class TeacherPicker;
}

namespace torvik {

// Use pickTeacher() (or pickTeacherKey()) wherever the user chooses one teacher. Both filter texts stay
// from one use to the next.
class TeacherPicker : public RecordPicker {
    Q_OBJECT

public:
    explicit TeacherPicker(AppContext& ctx, QWidget* parent = nullptr);
    ~TeacherPicker() override;

    // Clears the choice, shows the picker modally and returns the chosen teacher; found is clear when the
    // window was closed without a choice.
    TeacherRecordResult pickTeacher();
    // The same as the chosen teacher's key, -1 for none.
    int pickTeacherKey();
    const TeacherRecordResult& chosenTeacher() const { return chosen_; }
    // The branch filter changed.
    void applySubjectFilter() { applyFilters(); }

    Ui::TeacherPicker& controls() { return *ui; }

protected:
    bool choose(int key) override;

private:
    std::unique_ptr<Ui::TeacherPicker> ui;
    TeacherRecordResult chosen_;
};

} // namespace torvik
