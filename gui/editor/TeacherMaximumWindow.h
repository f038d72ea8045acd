// TeacherMaximumWindow "  Maksimum Saat": the teacher daily-maximum window of the editor's "PR" button. Its
// two choices change nothing; it only shows which teacher it was opened for.
#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace torvik {

class TeacherMaximumWindow : public QDialog {
    Q_OBJECT

public:
    explicit TeacherMaximumWindow(QWidget* parent = nullptr);

    // The teacher slot the editor shows when it opens the window.
    void setTeacherSlot(int slot) { teacherSlot_ = slot; }
    int teacherSlot() const { return teacherSlot_; }

    QRadioButton* generalMaximumButton;
    QRadioButton* ownMaximumButton;
    QPushButton* closeButton;

    void closeWindow();

private:
    int teacherSlot_ = 0;
};

} // namespace torvik
