// TermCalendarWindow "Tarih": the term's start date, its number of weeks (1 to 6) and its name, kept in the
// run state of the in-memory week.
#pragma once
#include <QDialog>

#include <array>
#include <functional>
#include <memory>

namespace Ui {
class TermCalendarWindow;
}

namespace torvik {

class AppContext;

class TermCalendarWindow : public QDialog {
    Q_OBJECT

public:
    explicit TermCalendarWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~TermCalendarWindow() override;

    // Month 1..12; February has 29 days when the year offset (year - 2004) is a multiple of 4.
    int monthLength(int month) const { return monthLength_.at(month); }
    QString monthName(int month) const;
    QString termName() const { return termName_; }
    void setTermName(const QString& name) { termName_ = name; }
    // Called with the term name each time "TAMAM" stores it, so the owner can keep it.
    std::function<void(const QString&)> termNameStored;

    void FormShow();
    // Month changed: the day list follows the month's length, keeping the chosen day where it can.
    void applyMonth();
    // Year changed: February is recomputed, then as for the month.
    void applyYear();
    // "TAMAM": lowering the week count asks first (Cancel puts the stored values back); raising it
    // prepares the added weeks in the model; then the choices are stored and the window closes.
    void confirm();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void setFebruary(int yearOffset);
    void refillDays();
    // The four lists at the stored values.
    void chooseStored();
    // The model's preparation of a week added to the term.
    void prepareAddedWeek(int week);

    AppContext& ctx_;
    std::unique_ptr<Ui::TermCalendarWindow> ui;
    std::array<int, 13> monthLength_{};
    QString termName_;
    bool loading_ = false;
};

} // namespace torvik
