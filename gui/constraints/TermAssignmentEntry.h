// TermAssignmentEntry "Kayıt İçin Bilgileri Giriniz": one course of a class with its teacher, its total hours
// and its hours in each of the six periods; each period's hours must match a course variant of the same short
// name, which becomes that period's class-teacher-course row.
#pragma once
#include <QDialog>
#include <QPalette>
#include <QVector>

#include <array>
#include <memory>

class QComboBox;
class QLineEdit;

namespace Ui {
class TermAssignmentEntry;
}

namespace torvik {

class AppContext;

class TermAssignmentEntry : public QDialog {
    Q_OBJECT

public:
    // What the period check made of a field.
    enum class PeriodState { Normal, Matched, Unmatched };

    explicit TermAssignmentEntry(AppContext& ctx, QWidget* parent = nullptr);
    ~TermAssignmentEntry() override;

    void prepareNew(int classKey);
    // Change mode for one line of the class: its rows (every period of one short name) are loaded,
    // and on "Tamam" replaced by new rows.
    void prepareChange(int classKey, const QVector<int>& rows);

    bool changeMode() const { return changeMode_; }
    int classKey() const { return class_; }
    int teacherTag() const { return teacher_; }
    int courseTag() const { return course_; }
    // Period 0..5 (shown as 1..6).
    QLineEdit* periodField(int period) const { return periods_[period]; }
    int periodTag(int period) const { return periodTag_[period]; }
    PeriodState periodState(int period) const { return state_[period]; }
    // The code of the last failed check of "Tamam" (0 when none failed).
    int lastCode() const { return code_; }
    // Whether the lesson's blocks may share a day (AYNI_GUN of its rows): 0 no, 1 side by side, 2 anywhere.
    QComboBox* sameDayBox() const { return sameDay_; }

    // What a teacher or course choice does; -1 (or a key that does not exist) clears the choice.
    void chooseTeacher(int key);
    void chooseCourse(int key);
    // Green with the variant's key when the field's number of hours exists as a variant of the
    // chosen course's short name, pink otherwise; a field that is not a number is emptied.
    void periodCheck(int period);

    void pickTeacher(); // teacher picker
    void pickCourse();  // course picker
    // "Tamam": the checks, each failure replacing the code of an earlier one; with none failed the
    // rows are written and the window closes, otherwise the last code's message is shown.
    void confirm();
    void cancel(); // "Vazgeç"

    static QString codeMessage(int code);

protected:
    // FormClose: every close leaves the period fields empty and unmarked.
    void done(int result) override;

private:
    void setState(int period, PeriodState state);

    AppContext& ctx_;
    std::unique_ptr<Ui::TermAssignmentEntry> ui;
    std::array<QLineEdit*, 6> periods_{};
    std::array<int, 6> periodTag_{};
    std::array<PeriodState, 6> state_{};
    QPalette normal_;
    bool changeMode_ = false;
    int class_ = -1;
    QVector<int> rows_;
    int teacher_ = -1;
    int course_ = -1;
    int code_ = 0;
    QComboBox* sameDay_ = nullptr;
};

} // namespace torvik
