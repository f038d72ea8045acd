// Courses that must not follow each other directly.
#include "NotConsecutiveList.h"

namespace torvik {

NotConsecutiveList::NotConsecutiveList(AppContext& ctx, QWidget* parent)
    : PairConstraintListWindow(ctx, 3, QStringLiteral("Arka arkaya gelmesi istenmeyen dersler "),
                               QStringLiteral("Arka Arkaya Gelmesi İstenmeyen Dersleri Seçiniz"), parent) {}

} // namespace torvik

#include "moc_NotConsecutiveList.cpp"
