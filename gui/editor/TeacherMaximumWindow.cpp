// The "  Maksimum Saat" window: two choices without effect and "Kapat".
#include "TeacherMaximumWindow.h"

#include <QPushButton>
#include <QRadioButton>

namespace torvik {

TeacherMaximumWindow::TeacherMaximumWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("  Maksimum Saat"));
    setFixedSize(300, 150);
    generalMaximumButton = new QRadioButton(QStringLiteral("Genel Parametrelerdeki Gibi"), this);
    generalMaximumButton->setObjectName(QStringLiteral("generalMaximumButton"));
    generalMaximumButton->setGeometry(24, 20, 260, 24);
    generalMaximumButton->setChecked(true);
    ownMaximumButton = new QRadioButton(QStringLiteral("Bu Öğretmene Özel Saat Adedi"), this);
    ownMaximumButton->setObjectName(QStringLiteral("ownMaximumButton"));
    ownMaximumButton->setGeometry(24, 52, 260, 24);
    closeButton = new QPushButton(QStringLiteral("Kapat"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setGeometry(100, 100, 100, 32);
    connect(closeButton, &QPushButton::clicked, this, &TeacherMaximumWindow::closeWindow);
}

void TeacherMaximumWindow::closeWindow() {
    accept();
}

} // namespace torvik

#include "moc_TeacherMaximumWindow.cpp"
