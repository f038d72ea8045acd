// Courses that must follow each other, the first directly before the second.
#include "ConsecutiveList.h"

namespace torvik {

ConsecutiveList::ConsecutiveList(AppContext& ctx, QWidget* parent)
    : PairConstraintListWindow(ctx, 2, QStringLiteral("Arka Arkaya Gelmesi İstenen Dersler"),
                               // The prompt keeps its two blanks after "Gelmesi".
                               QStringLiteral("Arka Arkaya Gelmesi  İstenen Dersleri Seçiniz"), parent) {}

void ConsecutiveList::showEvent(QShowEvent* event) {
    FormActivate();
    PairConstraintListWindow::showEvent(event);
}

} // namespace torvik

#include "moc_ConsecutiveList.cpp"
