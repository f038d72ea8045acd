// TForm21 "Öğretmeni Seçiniz": the modal teacher picker, filtered by the beginnings of name and branch.
#pragma once
#include "RecordPicker.h"

#include <memory>

namespace Ui {
class TForm21;
}

namespace torvik {

// Use pickTeacher() (or pickTeacherKey()) wherever the user chooses one teacher. Both filter texts stay
// from one use to the next.
class TForm21 : public RecordPicker {
    Q_OBJECT

public:
    explicit TForm21(AppContext& ctx, QWidget* parent = nullptr);
    ~TForm21() override;

    // Clears the choice, shows the picker modally and returns the chosen teacher; found is clear when the
    // window was closed without a choice.
    TOgretmenRecordResult pickTeacher();
    // The same as the chosen teacher's key, -1 for none.
    int pickTeacherKey();
    const TOgretmenRecordResult& chosenTeacher() const { return chosen_; }
    // The branch filter changed.
    void suitempEdit2Change() { suitempEdit1Change(); }

    Ui::TForm21& controls() { return *ui; }

protected:
    bool choose(int key) override;

private:
    std::unique_ptr<Ui::TForm21> ui;
    TOgretmenRecordResult chosen_;
};

} // namespace torvik
