// Courses that must not fall on the same day.
#include "DifferentDayList.h"

namespace torvik {

DifferentDayList::DifferentDayList(AppContext& ctx, QWidget* parent)
    : PairConstraintListWindow(ctx, 1, QStringLiteral("Ders Seçiniz"),
                               QStringLiteral("Aynı Güne Gelmesi İstenmeyen Dersleri Seçiniz"), parent) {}

} // namespace torvik

#include "moc_DifferentDayList.cpp"
