// The deletion choice window: five radio buttons and "Tamam".
#include "WeekDeletionWindow.h"

#include "ui_WeekDeletionWindow.h"

namespace torvik {

WeekDeletionWindow::WeekDeletionWindow(Model& model, QWidget* parent)
    : QDialog(parent), model_(model), ui(std::make_unique<Ui::WeekDeletionWindow>()) {
    ui->setupUi(this);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(p);
    setAutoFillBackground(true);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &WeekDeletionWindow::suitempBitBtn1Click);
}

WeekDeletionWindow::~WeekDeletionWindow() = default;

ModelDeletionChoice WeekDeletionWindow::choice() const {
    if (ui->RadioButton1->isChecked()) return ModelDeletionChoice::All;
    if (ui->RadioButton2->isChecked()) return ModelDeletionChoice::AllButClosedHours;
    if (ui->RadioButton3->isChecked()) return ModelDeletionChoice::ClosedHours;
    if (ui->RadioButton4->isChecked()) return ModelDeletionChoice::FixedLessons;
    if (ui->RadioButton5->isChecked()) return ModelDeletionChoice::UnfixedLessons;
    return ModelDeletionChoice::None;
}

void WeekDeletionWindow::suitempBitBtn1Click() {
    const ModelDeletionChoice chosen = choice();
    runModelDeletion(model_, chosen);
    if (chosen == ModelDeletionChoice::None)
        reject();
    else
        accept();
}

} // namespace torvik

#include "moc_WeekDeletionWindow.cpp"
