// Small pieces the constraint, lesson-hour and class-teacher-course windows share: child windows made
// on first use, whole-number reading with a Turkish message, guarded writes, the record stepper and
// the pickers of courses, classes and teachers.
#pragma once
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QToolButton;

namespace torvik {

class AppContext;

namespace kit {

// The window of type W owned by owner, created on first use and kept, so it keeps its state between
// showings like every window of the program.
template <class W> W& childWindow(QWidget* owner, AppContext& ctx) {
    if (W* w = owner->findChild<W*>(QString(), Qt::FindDirectChildrenOnly)) return *w;
    return *new W(ctx, owner);
}

// A typed whole number: optional blanks around an optional sign and digits, within int's range.
std::optional<int> parseWholeNumber(const QString& text);
// The message for a text that is not a whole number.
QString notWholeNumberMessage(const QString& text);

// Runs a group of writes; a database failure is shown to the user and false returned, the writes
// having been rolled back by the store's transaction.
bool guardedWrite(AppContext& ctx, QWidget* parent, const std::function<void()>& writes);

// The course-hour day names, 1 Monday .. 7 Sunday and 8 any day ("Herhangibirgün").
QString constraintDayName(int day);

// Two stacked arrow buttons that step through records: up moves to the next, down to the previous.
class RecordStepper : public QWidget {
    Q_OBJECT

public:
    explicit RecordStepper(QWidget* parent = nullptr);
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

Q_SIGNALS:
    void clicked(bool up);

private:
    QToolButton* up_;
    QToolButton* down_;
};

// The pickers of courses, classes and teachers, one kept per owner window; each returns the chosen
// key or -1.
int pickCourse(AppContext& ctx, QWidget* owner);
int pickClass(AppContext& ctx, QWidget* owner);
int pickTeacher(AppContext& ctx, QWidget* owner);

} // namespace kit
} // namespace torvik
