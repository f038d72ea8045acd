// An empty window kept for a later feature: only its caption and size are set.
#include "Unit28.h"

namespace torvik {

TForm28::TForm28(AppContext&, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Grup Kaydı"));
    resize(420, 300);
}

} // namespace torvik

#include "moc_Unit28.cpp"
