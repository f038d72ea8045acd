// "Birleştir": the classes that take one class's lesson together with it, at the same hours and with the
// same teacher, ticked in the list of classes.
#pragma once
#include <QDialog>

namespace torvik {

class AppContext;
class ClassChecklist;

class JoinLessonWindow : public QDialog {
    Q_OBJECT

public:
    // `row` is a class-course row of the lesson: its own, or one joined to it.
    JoinLessonWindow(AppContext& ctx, int row, QWidget* parent = nullptr);
    ~JoinLessonWindow() override;

    ClassChecklist* classes() const { return classes_; }
    int lead() const { return lead_; }
    // "Birleştir": the ticked classes become the lesson's other classes; says what could not join, and
    // closes when the rest was written.
    void join();

private:
    AppContext& ctx_;
    int lead_ = -1;
    ClassChecklist* classes_;
};

} // namespace torvik
