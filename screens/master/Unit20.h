// TForm20 "Sınıf Seçiniz": the modal class picker, filtered by the beginning of the class name.
#pragma once
#include "Records.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TForm20;
}

namespace torvik {

class AppContext;

// Use pickClass() (or pickClassKey()) wherever the user chooses one class. The filter text stays from
// one use to the next.
class TForm20 : public QDialog {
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

    void FormShow();
    void suitempEdit1Change();
    // Double click (or Enter) on a row: chooses it and closes.
    void suitempListView1DblClick();

    Ui::TForm20& controls() { return *ui; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void fill(bool keepResult);

    AppContext& ctx_;
    std::unique_ptr<Ui::TForm20> ui;
    TSinifRecordResult chosen_;
    bool fetched_ = false; // the operator's result is this picker's fetch, so keystrokes may narrow it
};

} // namespace torvik
