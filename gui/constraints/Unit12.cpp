// Courses that must not follow each other directly.
#include "Unit12.h"

namespace torvik {

TForm12::TForm12(AppContext& ctx, QWidget* parent)
    : PairConstraintListWindow(ctx, 3, QStringLiteral("Arka arkaya gelmesi istenmeyen dersler "),
                               QStringLiteral("Arka Arkaya Gelmesi İstenmeyen Dersleri Seçiniz"), parent) {}

} // namespace torvik

#include "moc_Unit12.cpp"
