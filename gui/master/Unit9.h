// TForm9 "Öğretmenin Vermesi Gereken Dersleri Ekleyiniz": the class-teacher-course rows one teacher
// gives, per week, beside the rows that have no teacher yet; giving a row a teacher builds its blocks.
#pragma once
#include "WeekViews.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TForm9;
}

namespace torvik {

class AppContext;
class TForm21;

class TForm9 : public QDialog {
    Q_OBJECT

public:
    enum class UpDownButton { Next, Previous }; // the up and the down arrow of UpDown1

    explicit TForm9(AppContext& ctx, QWidget* parent = nullptr);
    ~TForm9() override;

    // Run before every showing: the first showing, or a shown teacher who has gone, shows the teacher
    // with the smallest key; then every list and total is filled for the shown teacher.
    void refreshLists();

    void suitempBitBtn2Click(); // choose a teacher with the picker
    void UpDown1Click(UpDownButton button);
    void Edit3Change();         // the short-name filter of ListView2
    void suitempButton1Click(); // "<< Ekle ", also a double click on ListView2
    void suitempButton2Click(); // "Sil >>", also a double click on a week list
    void suitempRadioGroup1Click();
    void suitempBitBtn1Click(); // "Çık"

    // The key of the shown teacher (the tag of Edit1), -1 for none.
    int shownTeacher() const { return shownTeacher_; }
    int selectedWeek() const { return selectedWeek_; }
    const WeekViews& weeks() const { return weeks_; }
    TForm21& teacherPicker() { return *picker_; }
    Ui::TForm9& controls() { return *ui; }

private:
    void showTeacher(int key);
    void selectWeek(int week);
    void fillWindow();
    void fillWithoutTeacher();

    AppContext& ctx_;
    std::unique_ptr<Ui::TForm9> ui;
    TForm21* picker_;
    WeekViews weeks_;
    bool firstShow_ = true;
    int shownTeacher_ = -1;
    int selectedWeek_ = 0;
};

} // namespace torvik
