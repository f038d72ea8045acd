// The school details window.
#include "SchoolDetailsWindow.h"

#include "Settings.h"
#include "ui_SchoolDetailsWindow.h"

namespace torvik {

SchoolDetailsWindow::SchoolDetailsWindow(AppContext&, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::SchoolDetailsWindow>()) {
    ui->setupUi(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &SchoolDetailsWindow::suitempBitBtn1Click);
    ui->BitBtn1->setDefault(true); // Enter confirms the window
    connect(ui->BitBtn2, &QPushButton::clicked, this, &SchoolDetailsWindow::suitempBitBtn2Click);
}

SchoolDetailsWindow::~SchoolDetailsWindow() = default;

void SchoolDetailsWindow::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

void SchoolDetailsWindow::FormActivate() {
    ui->Edit1->setText(settings::schoolName());
    ui->Edit2->setText(settings::principalName());
}

void SchoolDetailsWindow::suitempBitBtn1Click() {
    settings::setSchoolName(ui->Edit1->text());
    settings::setPrincipalName(ui->Edit2->text());
    accept();
}

void SchoolDetailsWindow::suitempBitBtn2Click() {
    reject();
}

} // namespace torvik

#include "moc_SchoolDetailsWindow.cpp"
