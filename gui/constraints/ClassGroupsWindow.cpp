// An empty window kept for a later feature: only its caption and size are set.
#include "ClassGroupsWindow.h"

namespace torvik {

ClassGroupsWindow::ClassGroupsWindow(AppContext&, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Eş zamanlı ders planı gören sınıflarınızdan gruplarınızı belirleyiniz"));
    resize(420, 300);
}

} // namespace torvik

#include "moc_ClassGroupsWindow.cpp"
