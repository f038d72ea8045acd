// TForm20 "Sınıf Seçiniz": the modal class picker, filtered by the beginning of the class name.
#pragma once
#include "RecordPicker.h"

#include <memory>

namespace Ui {
class TForm20;
}

namespace torvik {

// Use pickClass() (or pickClassKey()) wherever the user chooses one class. The filter text stays from
// one use to the next.
class TForm20 : public RecordPicker {
    Q_OBJECT

public:
    explicit TForm20(AppContext& ctx, QWidget* parent = nullptr);
    ~TForm20() override;

    // Clears the choice, shows the picker modally and returns the chosen class; found is clear when the
    // window was closed without a choice.
    TSinifRecordResult pickClass();
    // The same as the chosen class's key, -1 for none.
    int pickClassKey();
    const TSinifRecordResult& chosenClass() const { return chosen_; }

    Ui::TForm20& controls() { return *ui; }

protected:
    bool choose(int key) override;

private:
    std::unique_ptr<Ui::TForm20> ui;
    TSinifRecordResult chosen_;
};

} // namespace torvik
