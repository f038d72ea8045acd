// The deletion choice window: five radio buttons and "Tamam".
#include "WeekDeletionWindow.h"

#include "ui_WeekDeletionWindow.h"

namespace torvik {

WeekDeletionWindow::WeekDeletionWindow(Model& model, QWidget* parent)
    : QDialog(parent), model_(model), ui(std::make_unique<Ui::WeekDeletionWindow>()) {
    ui->setupUi(this);
    // The palette is copied, changed in its Window role alone and set back, so the other colours
    // stay as they were.
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(p);
    setAutoFillBackground(true);
    connect(ui->okButton, &QPushButton::clicked, this, &WeekDeletionWindow::deleteChosenPart);
}

WeekDeletionWindow::~WeekDeletionWindow() = default;

// The buttons are asked in turn and the first checked one decides; falling through them all gives
// None, as before the user's first choice.
ModelDeletionChoice WeekDeletionWindow::choice() const {
    if (ui->allButton->isChecked()) return ModelDeletionChoice::All;
    if (ui->allButClosedHoursButton->isChecked()) return ModelDeletionChoice::AllButClosedHours;
    if (ui->closedHoursButton->isChecked()) return ModelDeletionChoice::ClosedHours;
    if (ui->fixedLessonsButton->isChecked()) return ModelDeletionChoice::FixedLessons;
    if (ui->unfixedLessonsButton->isChecked()) return ModelDeletionChoice::UnfixedLessons;
    return ModelDeletionChoice::None;
}

// The choice is read once, so the deletion and the dialog's result rest on the same value. The
// deletion runs before accept(), so the model has already changed when the caller sees Accepted;
// None ends in Rejected.
void WeekDeletionWindow::deleteChosenPart() {
    const ModelDeletionChoice chosen = choice();
    runModelDeletion(model_, chosen);
    if (chosen == ModelDeletionChoice::None)
        reject();
    else
        accept();
}

} // namespace torvik

#include "moc_WeekDeletionWindow.cpp"
