// An empty window kept for a later feature: only its caption and size are set.
#include "GroupEntryWindow.h"

namespace torvik {

GroupEntryWindow::GroupEntryWindow(AppContext&, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Grup Kaydı"));
    resize(420, 300);
}

} // namespace torvik

#include "moc_GroupEntryWindow.cpp"
