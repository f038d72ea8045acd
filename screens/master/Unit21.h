// TForm21 "Öğretmeni Seçiniz": the modal teacher picker, filtered by the beginnings of name and branch.
#pragma once
#include "Records.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TForm21;
}

namespace torvik {

class AppContext;

// Use pickTeacher() (or pickTeacherKey()) wherever the user chooses one teacher. Both filter texts stay
// from one use to the next.
class TForm21 : public QDialog {
    Q_OBJECT

public:
    explicit TForm21(AppContext& ctx, QWidget* parent = nullptr);
    ~TForm21() override;

    // Clears the choice, shows the picker modally and returns the chosen teacher; found is clear when
    // the window was closed without a choice.
    TOgretmenRecordResult pickTeacher();
    // The same as the chosen teacher's key, -1 for none.
    int pickTeacherKey();
    const TOgretmenRecordResult& chosenTeacher() const { return chosen_; }

    void FormShow();
    void suitempEdit1Change();
    void suitempEdit2Change();
    // Double click (or Enter) on a row: chooses it and closes.
    void suitempListView1DblClick();

    Ui::TForm21& controls() { return *ui; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void fill(bool keepResult);

    AppContext& ctx_;
    std::unique_ptr<Ui::TForm21> ui;
    TOgretmenRecordResult chosen_;
    bool fetched_ = false; // the operator's result is this picker's fetch, so keystrokes may narrow it
};

} // namespace torvik
