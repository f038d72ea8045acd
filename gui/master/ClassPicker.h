// ClassPicker "Sınıf Seçiniz": the modal class picker, filtered by the beginning of the class name.
#pragma once
#include "RecordPicker.h"

#include <memory>

namespace Ui {
class ClassPicker;
}

namespace torvik {

// Use pickClass() (or pickClassKey()) wherever the user chooses one class. The filter text stays from
// one use to the next.
class ClassPicker : public RecordPicker {
    Q_OBJECT

public:
    explicit ClassPicker(AppContext& ctx, QWidget* parent = nullptr);
    ~ClassPicker() override;

    // Clears the choice, shows the picker modally and returns the chosen class; found is clear when the
    // window was closed without a choice.
    ClassRecordResult pickClass();
    // The same as the chosen class's key, -1 for none.
    int pickClassKey();
    const ClassRecordResult& chosenClass() const { return chosen_; }

    Ui::ClassPicker& controls() { return *ui; }

protected:
    bool choose(int key) override;

private:
    std::unique_ptr<Ui::ClassPicker> ui;
    ClassRecordResult chosen_;
};

} // namespace torvik
