// TeacherLimitsWindow "Kısıtlamaları Seçiniz" ("Öğretmene Özel Parametreler"): per teacher a daily maximum,
// a maximum of gap hours a week and the days a week, each either as the general parameters have it (the
// general daily maximum; no limit for gaps and days, which have no general value) or the teacher's own.
// Every choice is stored at once and reaches the loaded week's model too.
#pragma once
#include "Records.h"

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

    // The shown teacher's place in key order, from 1; 0 when the school has no teacher.
    int slot() const { return slot_; }
    void showTeacher(int slot);
    void stepTeacher(bool up);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The controls into the shown teacher's limits, in the database and the model.
    void storeChoice();
    void enableNumbers();

    AppContext& ctx_;
    std::unique_ptr<Ui::TeacherLimitsWindow> ui;
    QVector<RowKey> keys_; // the teachers in key order
    int slot_ = 0;
    bool showing_ = false;
};

// Stores a teacher's own limits and gives them to the teacher's record in the loaded week, so that the
// editor and the next run read them without a reload. False when nothing could be stored.
bool storeTeacherLimits(AppContext& ctx, QWidget* window, RowKey teacher, const TeacherLimits& limits);

} // namespace torvik
