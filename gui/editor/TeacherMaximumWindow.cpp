// The "  Maksimum Saat" window: two choices without effect and "Kapat".
#include "TeacherMaximumWindow.h"

#include <QPushButton>
#include <QRadioButton>

namespace torvik {

TeacherMaximumWindow::TeacherMaximumWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("  Maksimum Saat"));
    setFixedSize(300, 150);
    RadioButton1 = new QRadioButton(QStringLiteral("Genel Parametrelerdeki Gibi"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setGeometry(24, 20, 260, 24);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Bu Öğretmene Özel Saat Adedi"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setGeometry(24, 52, 260, 24);
    BitBtn1 = new QPushButton(QStringLiteral("Kapat"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(100, 100, 100, 32);
    connect(BitBtn1, &QPushButton::clicked, this, &TeacherMaximumWindow::suitempBitBtn1Click);
}

void TeacherMaximumWindow::suitempBitBtn1Click() {
    accept();
}

} // namespace torvik

#include "moc_TeacherMaximumWindow.cpp"
