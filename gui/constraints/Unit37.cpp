// The school details window.
#include "Unit37.h"

#include "Settings.h"
#include "ui_Unit37.h"

namespace torvik {

// Edits the school's and the principal's names, which are read from the settings when the window
// is shown and written back only by BitBtn1; leaving by BitBtn2 keeps the stored names.
TForm37::TForm37(AppContext&, QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TForm37>()) {
    ui->setupUi(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm37::suitempBitBtn1Click);
    ui->BitBtn1->setDefault(true); // Enter confirms the window
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TForm37::suitempBitBtn2Click);
}

TForm37::~TForm37() = default;

// Loading here rather than in the constructor replaces text left over from a cancelled edit with
// the stored names.
void TForm37::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

void TForm37::FormActivate() {
    ui->Edit1->setText(settings::schoolName());
    ui->Edit2->setText(settings::principalName());
}

void TForm37::suitempBitBtn1Click() {
    settings::setSchoolName(ui->Edit1->text());
    settings::setPrincipalName(ui->Edit2->text());
    accept();
}

void TForm37::suitempBitBtn2Click() {
    reject();
}

} // namespace torvik

#include "moc_Unit37.cpp"
