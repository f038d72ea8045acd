// GeneralLimitsWindow "Genel Kısıtlamalar": the general daily maximum, the most lesson hours one teacher may
// be given on one day, kept in every teacher row.
#pragma once
#include <QDialog>

#include <memory>

namespace Ui {
class GeneralLimitsWindow;
}

namespace torvik {

class AppContext;

class GeneralLimitsWindow : public QDialog {
    Q_OBJECT

public:
    explicit GeneralLimitsWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~GeneralLimitsWindow() override;

    // Shows the value of the first teacher row (0 with no teachers).
    void FormShow();
    // Typing anything but a digit at the end empties the field.
    void clearOnNonDigit(const QString& text);
    // "Kaydet": writes the number into every teacher row and closes; a text that is not a whole
    // number is reported and nothing is written.
    void save();
    void cancel();

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppContext& ctx_;
    std::unique_ptr<Ui::GeneralLimitsWindow> ui;
};

} // namespace torvik
