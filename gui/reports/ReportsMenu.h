// ReportsMenu "Raporlamalar": the reports menu. Each of its six report buttons stores the report kind in
// the options window and shows it; the seventh returns to the main menu.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ReportsMenu;
}

namespace torvik {

class AppContext;
class ReportOptionsWindow;

class ReportsMenu : public QDialog {
    Q_OBJECT

public:
    explicit ReportsMenu(AppContext& ctx, QWidget* parent = nullptr);
    ~ReportsMenu() override;

    // Hides the options window's week selector: the system prints the first week.
    void FormShow();

    void openTeacherList();       // "Ögretmen Listesi"
    void openTeacherCourses();    // "Ögretmenin Vereceği Dersler"
    void openTeacherTimetables(); // "Haftalık Öğretmen Ders Programı"
    void openClassTimetables();   // "Haftalık Sınıf Ders Programı"
    void openTeacherSheet();      // "Ögretmene Göre Çarşaf Liste"
    void openClassSheet();        // "Sınıfa Göre Çarşaf Liste"
    void returnToMainMenu();      // "Ana Menüye Dön"

    ReportOptionsWindow& options() { return *optionsWindow_; }
    Ui::ReportsMenu& form() { return *ui; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Stores the kind and shows the options window; kinds 3 and 4 show the check list while it is open.
    void openOptions(int kind);

    std::unique_ptr<Ui::ReportsMenu> ui;
    ReportOptionsWindow* optionsWindow_;
};

} // namespace torvik
