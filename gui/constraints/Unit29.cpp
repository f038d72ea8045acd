// An empty window kept for a later feature: only its caption and size are set.
#include "Unit29.h"

namespace torvik {

TForm29::TForm29(AppContext&, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Şube Kısıtlaması"));
    resize(420, 300);
}

} // namespace torvik

#include "moc_Unit29.cpp"
