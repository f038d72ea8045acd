// TForm22 "Raporlamalar": the reports menu. Each of its six report buttons stores the report kind in
// the options window and shows it; the seventh returns to the main menu.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TForm22;
}

namespace torvik {

class AppContext;
class TForm23;

class TForm22 : public QDialog {
    Q_OBJECT

public:
    explicit TForm22(AppContext& ctx, QWidget* parent = nullptr);
    ~TForm22() override;

    // Hides the options window's week selector: the system prints the first week.
    void FormShow();

    void suitempBitBtn1Click(); // "Ögretmen Listesi"
    void suitempBitBtn2Click(); // "Ögretmenin Vereceği Dersler"
    void suitempBitBtn3Click(); // "Haftalık Öğretmen Ders Programı"
    void suitempBitBtn4Click(); // "Haftalık Sınıf Ders Programı"
    void suitempBitBtn5Click(); // "Ögretmene Göre Çarşaf Liste"
    void suitempBitBtn6Click(); // "Sınıfa Göre Çarşaf Liste"
    void suitempBitBtn7Click(); // "Ana Menüye Dön"

    TForm23& options() { return *optionsWindow_; }
    Ui::TForm22& form() { return *ui; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Stores the kind and shows the options window; kinds 3 and 4 show the check list while it is open.
    void openOptions(int kind);

    std::unique_ptr<Ui::TForm22> ui;
    TForm23* optionsWindow_;
};

} // namespace torvik
