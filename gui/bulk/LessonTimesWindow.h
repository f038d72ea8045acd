// "Ders Saatlerini Oluştur": the 64 lesson-hour times from the first hour's start, the lesson length
// and the breaks (one length, or one per break), for weekdays and, when it differs, the weekend.
// "Uygula" puts them into the lesson-hours window's fields, where "Tamam" stores them as usual.
#pragma once
#include "BulkCommands.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class QTimeEdit;

namespace torvik {

class AppContext;

class LessonTimesWindow : public QDialog {
    Q_OBJECT

public:
    // field(column, row): column 0 weekday entry, 1 weekday exit, 2 weekend entry, 3 weekend exit.
    using FieldSetter = std::function<void(int column, int row, const QString& time)>;
    LessonTimesWindow(AppContext& ctx, FieldSetter setField, QWidget* parent = nullptr);
    ~LessonTimesWindow() override;

    struct Group {
        QGroupBox* box = nullptr;
        QTimeEdit* first = nullptr;
        QSpinBox* length = nullptr;
        QLineEdit* breaks = nullptr;
        QSpinBox* hours = nullptr;
    };
    Group& weekday() { return weekday_; }
    Group& weekend() { return weekend_; }
    QCheckBox* sameWeekend() const { return same_; }
    QTableWidget* previewTable() const { return preview_; }

    // The times the fields would get; false with a message shown when the rule is not valid.
    bool compute(LessonTimes& weekday, LessonTimes& weekend, bool showError);
    // "Uygula".
    void apply();

private:
    Group makeGroup(const QString& title);
    void refreshPreview();

    AppContext& ctx_;
    FieldSetter setField_;
    Group weekday_, weekend_;
    QCheckBox* same_ = nullptr;
    QTableWidget* preview_ = nullptr;
};

} // namespace torvik
