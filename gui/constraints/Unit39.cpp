// Courses that must follow each other, the first directly before the second.
#include "Unit39.h"

namespace torvik {

TForm39::TForm39(AppContext& ctx, QWidget* parent)
    : PairConstraintListWindow(ctx, 2, QStringLiteral("Arka Arkaya Gelmesi İstenen Dersler"),
                               // The prompt keeps its two blanks after "Gelmesi".
                               QStringLiteral("Arka Arkaya Gelmesi  İstenen Dersleri Seçiniz"), parent) {}

void TForm39::showEvent(QShowEvent* event) {
    FormActivate();
    PairConstraintListWindow::showEvent(event);
}

} // namespace torvik

#include "moc_Unit39.cpp"
