// TForm13 "Ders Seçiniz": the modal course picker, filtered by the beginning of the course name.
#pragma once
#include "Records.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TForm13;
}

namespace torvik {

class AppContext;

// Use pickCourse() (or pickCourseKey()) from any window that needs the user to choose one course. The
// filter text stays from one use to the next.
class TForm13 : public QDialog {
    Q_OBJECT

public:
    explicit TForm13(AppContext& ctx, QWidget* parent = nullptr);
    ~TForm13() override;

    // Clears the choice, shows the picker modally and returns the chosen course; found is clear when
    // the window was closed without a choice.
    TDersRecordResult pickCourse();
    // The same as the chosen course's key, -1 for none.
    int pickCourseKey();
    const TDersRecordResult& chosenCourse() const { return chosen_; }

    void FormShow();
    void suitempEdit1Change();
    // Double click (or Enter) on a row: chooses it and closes.
    void suitempListView1DblClick();

    Ui::TForm13& controls() { return *ui; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void fill(bool keepResult);

    AppContext& ctx_;
    std::unique_ptr<Ui::TForm13> ui;
    TDersRecordResult chosen_;
    bool fetched_ = false; // the operator's result is this picker's fetch, so keystrokes may narrow it
};

} // namespace torvik
