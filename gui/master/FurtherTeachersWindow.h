// "Ek Öğretmenler": the teachers who teach a class's lesson together with its own teacher (team
// teaching), at the same hours, ticked in the list of teachers.
#pragma once
#include <QDialog>
#include <QVector>

class QListWidget;

namespace torvik {

class AppContext;

class FurtherTeachersWindow : public QDialog {
    Q_OBJECT

public:
    // `row` is a class-course row of the lesson: its own, or one joined to it (a joined lesson's further
    // teachers live on the row that holds its placements).
    FurtherTeachersWindow(AppContext& ctx, int row, QWidget* parent = nullptr);
    ~FurtherTeachersWindow() override;

    QListWidget* teachers() const { return teachers_; }
    int lead() const { return lead_; }
    QVector<int> checked() const;
    void setChecked(int teacherKey, bool on);
    // "Kaydet": the ticked teachers become the lesson's further teachers, in list order; closes when
    // they were written.
    void save();

private:
    AppContext& ctx_;
    int lead_ = -1;
    QListWidget* teachers_;
};

} // namespace torvik
