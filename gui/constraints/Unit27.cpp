// An empty window kept for a later feature: only its caption and size are set.
#include "Unit27.h"

namespace torvik {

TForm27::TForm27(AppContext&, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Eş zamanlı ders planı gören sınıflarınızdan gruplarınızı belirleyiniz"));
    resize(420, 300);
}

} // namespace torvik

#include "moc_Unit27.cpp"
