// TeacherMaximumWindow "  Maksimum Saat": the teacher daily-maximum window of the editor's "PR" button, for
// the teacher shown: "Genel Parametrelerdeki Gibi" (the general daily maximum) or "Bu Öğretmene Özel Saat
// Adedi" with the teacher's own number. A choice is stored at once, in the database and the loaded week.
#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;
class QSpinBox;

namespace torvik {

class AppContext;

class TeacherMaximumWindow : public QDialog {
    Q_OBJECT

public:
    explicit TeacherMaximumWindow(AppContext& ctx, QWidget* parent = nullptr);

    // The teacher slot the editor shows when it opens the window; the choices show that teacher's maximum.
    void setTeacherSlot(int slot);
    int teacherSlot() const { return teacherSlot_; }

    QRadioButton* generalMaximumButton;
    QRadioButton* ownMaximumButton;
    QSpinBox* ownMaximumSpin;
    QPushButton* closeButton;

    void closeWindow();

private:
    void storeChoice();

    AppContext& ctx_;
    int teacherSlot_ = 0;
    bool showing_ = false;
};

} // namespace torvik
