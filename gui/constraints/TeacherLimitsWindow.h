// TeacherLimitsWindow "Kısıtlamaları Seçiniz": per teacher of the loaded week, a daily maximum and a maximum
// of gap hours, each either the general value or one of the teacher's own. The values live in the model's
// teacher records only; the engine applies the general limits.
#pragma once
#include <QDialog>

#include <memory>

namespace Ui {
class TeacherLimitsWindow;
}

namespace torvik {

class AppContext;

class TeacherLimitsWindow : public QDialog {
    Q_OBJECT

public:
    explicit TeacherLimitsWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~TeacherLimitsWindow() override;

    // The shown teacher's slot in the model, 0 when no teacher is loaded.
    int slot() const { return slot_; }
    void showTeacher(int slot);
    void stepTeacher(bool up);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The controls into the shown teacher's record: 0 stands for the general value.
    void storeChoice();

    AppContext& ctx_;
    std::unique_ptr<Ui::TeacherLimitsWindow> ui;
    int slot_ = 0;
    bool showing_ = false;
};

} // namespace torvik
