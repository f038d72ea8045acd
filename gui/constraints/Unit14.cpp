// Courses that must not fall on the same day.
#include "Unit14.h"

namespace torvik {

TForm14::TForm14(AppContext& ctx, QWidget* parent)
    : PairConstraintListWindow(ctx, 1, QStringLiteral("Ders Seçiniz"),
                               QStringLiteral("Aynı Güne Gelmesi İstenmeyen Dersleri Seçiniz"), parent) {}

} // namespace torvik

#include "moc_Unit14.cpp"
