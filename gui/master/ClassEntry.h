// ClassEntry "Sınıf Ekleyiniz": the entry window of one class with its seven daily attendance windows.
#pragma once
#include "Records.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class QLineEdit;

namespace Ui {
class ClassEntry;
}

namespace torvik {

class AppContext;

// The caller prepares the window, shows it modally and, when confirmed() is set afterwards, stores
// record(). Fields and the copied hours stay from one use to the next.
class ClassEntry : public QDialog {
    Q_OBJECT

public:
    enum class Mode { New, Change };

    explicit ClassEntry(AppContext& ctx, QWidget* parent = nullptr);
    ~ClassEntry() override;

    // A new class of the given week (class type 0); the fields keep what they held.
    void prepareNew(int week);
    // The fields filled from the attendance row and its class, with the class's free hours.
    void prepareChange(const AttendanceRecord& row, const ClassFreeHours& freeHours = {});

    Mode mode() const { return mode_; }
    bool confirmed() const { return confirmed_; }
    const AttendanceRecord& record() const { return record_; }
    // The free hours as confirmed: off, or the form chosen in "Boş Saatler".
    const ClassFreeHours& freeHours() const { return freeHours_; }
    void showFreeHours(const ClassFreeHours& value);

    void confirm();    // "Tamam": read, check, show every message in order
    void cancel();     // "Vazgeç"
    void copyHours();  // copy the fourteen hours
    void pasteHours(); // paste them

    // Day 1 (Monday) to 7; exit false for the entry hour.
    QLineEdit* hourField(int day, bool exit) const;
    Ui::ClassEntry& controls() { return *ui; }

    // The hours the record's attendance uses whose start time was never entered in "Ders Saatleri",
    // weekdays and weekend apart ("hafta içi 9-16; hafta sonu 7"); empty when every hour has one.
    QString hoursWithoutTimes(const AttendanceRecord& r) const;

private:
    AppContext& ctx_;
    std::unique_ptr<Ui::ClassEntry> ui;
    Mode mode_ = Mode::New;
    bool confirmed_ = false;
    AttendanceRecord record_;
    ClassFreeHours freeHours_;
    QStringList copiedHours_; // empty until the first copy
    void enableFreeHourForms();
};

} // namespace torvik
