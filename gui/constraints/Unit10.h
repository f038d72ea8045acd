// TForm10 "  KISITLAMALAR": the menu of the constraint windows, carrying eight hidden check boxes that
// mirror the model's option bytes, and the entry to the class-teacher-course window.
#pragma once
#include <QDialog>

#include <memory>

namespace Ui {
class TForm10;
}

namespace torvik {

class AppContext;

class TForm10 : public QDialog {
    Q_OBJECT

public:
    explicit TForm10(AppContext& ctx, QWidget* parent = nullptr);
    ~TForm10() override;

    // Before each showing: the eight option bytes of the model's constraint set become the check
    // boxes (checked = non-zero).
    void prepare();

    void suitempBitBtn1Click(); // general daily maximum, TForm11
    void suitempBitBtn3Click(); // courses not following each other, TForm12
    void suitempBitBtn4Click(); // courses not on the same day, TForm14
    void suitempBitBtn5Click(); // course-hour constraints, TForm16
    void suitempBitBtn9Click(); // courses following each other, TForm39 (button never shown)
    void suitempBitBtn6Click(); // per-teacher parameters, TForm18 (button never shown)
    // "Ana Menüye Dön": the check boxes go back into the option bytes, then the window closes.
    void suitempBitBtn7Click();
    // Class-teacher-course window TForm43, which has no shown entry in the main menu.
    void classTeacherCourseClick();

private:
    AppContext& ctx_;
    std::unique_ptr<Ui::TForm10> ui;
};

} // namespace torvik
