// LessonHoursWindow "Ders Saatleriniz": the clock times at which the 16 lesson hours begin and end, on
// weekdays and at the weekend, as 64 masked time fields stored as the 64 rows of the lesson-hour table.
#pragma once
#include "Records.h"

#include <QDialog>

#include <array>
#include <memory>

class QLineEdit;

namespace Ui {
class LessonHoursWindow;
}

namespace torvik {

class AppContext;

class LessonHoursWindow : public QDialog {
    Q_OBJECT

public:
    // The time fields' edit mask: an optional and a required hour digit, a colon, two required
    // minute digits, literals kept in the text, "_" for an empty position.
    static constexpr char kTimeMask[] = "!90:00;1;_";
    // The same mask in QLineEdit's notation, where 9 and 0 mean the opposite and literals are
    // always kept.
    static QString qtInputMask(const QString& editMask);

    explicit LessonHoursWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~LessonHoursWindow() override;

    // Column 0 weekday entry, 1 weekday exit, 2 weekend entry, 3 weekend exit; row 0..15 is hour 1..16.
    QLineEdit* field(int column, int row) const { return fields_[column * 16 + row]; }

    // Loads the lesson-hour table into the model and the fields.
    void FormShow();
    // "Tamam": the fields into the model and, as exactly 64 rows, into the table; then closes.
    void confirm();
    // "Vazgeç": closes; the next showing reloads the fields from the table.
    void cancel();
    // Every change of a time field: blanks become zeros so a partly typed time always reads as
    // digits (a single 8 typed first gives 80:00), the caret staying where it was. A field without a
    // digit stays blank: the hour has no time.
    void fillBlanksWithZeros(QLineEdit* field);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    static QString fieldTime(const QLineEdit* f);

    AppContext& ctx_;
    std::unique_ptr<Ui::LessonHoursWindow> ui;
    std::array<QLineEdit*, 64> fields_{};
    LessonHourRecords hours_{};
    bool ready_ = false;
    bool adjusting_ = false;
};

} // namespace torvik
