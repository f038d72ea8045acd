// SchoolDetailsWindow "Dershane Bilgileriniz": the school's name and its principal's name, kept in the
// settings
// ("Dershane" and "Mudur") and printed on the timetables.
#pragma once
#include <QDialog>

#include <memory>

namespace Ui {
class SchoolDetailsWindow;
}

namespace torvik {

class AppContext;

class SchoolDetailsWindow : public QDialog {
    Q_OBJECT

public:
    explicit SchoolDetailsWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~SchoolDetailsWindow() override;

    // Every showing reads both values afresh (a missing value reads as empty).
    void FormActivate();
    // "Tamam": writes both texts and closes.
    void confirm();
    // "Vazgeç": closes without writing.
    void cancel();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::SchoolDetailsWindow> ui;
};

} // namespace torvik
