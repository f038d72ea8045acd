// The school details window.
#include "SchoolDetailsWindow.h"

#include "Settings.h"
#include "ui_SchoolDetailsWindow.h"

namespace torvik {

// Edits two texts that live in the settings, the school's name and the principal's name. Each
// showing loads them into the fields, and only confirm() writes them back, as typed and without a
// check.
SchoolDetailsWindow::SchoolDetailsWindow(AppContext&, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::SchoolDetailsWindow>()) {
    ui->setupUi(this);
    connect(ui->okButton, &QPushButton::clicked, this, &SchoolDetailsWindow::confirm);
    ui->okButton->setDefault(true); // Enter confirms the window
    connect(ui->cancelButton, &QPushButton::clicked, this, &SchoolDetailsWindow::cancel);
}

SchoolDetailsWindow::~SchoolDetailsWindow() = default;

// The fields are filled on every showing, so text typed before a cancel is replaced by the stored
// values next time.
void SchoolDetailsWindow::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

void SchoolDetailsWindow::FormActivate() {
    ui->schoolNameEdit->setText(settings::schoolName());
    ui->principalEdit->setText(settings::principalName());
}

void SchoolDetailsWindow::confirm() {
    settings::setSchoolName(ui->schoolNameEdit->text());
    settings::setPrincipalName(ui->principalEdit->text());
    accept();
}

void SchoolDetailsWindow::cancel() {
    reject();
}

} // namespace torvik

#include "moc_SchoolDetailsWindow.cpp"
