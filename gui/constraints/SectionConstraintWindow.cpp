// An empty window kept for a later feature: only its caption and size are set.
#include "SectionConstraintWindow.h"

namespace torvik {

SectionConstraintWindow::SectionConstraintWindow(AppContext&, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Şube Kısıtlaması"));
    resize(420, 300);
}

} // namespace torvik

#include "moc_SectionConstraintWindow.cpp"
