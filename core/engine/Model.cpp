// Allocation and start values of the in-memory week.
#include "Model.h"

#include <algorithm>

namespace torvik {

Model::Model()
    : ders(kMaxDers + 1), sinif(kMaxSinif + 1), ogretmen(kMaxOgretmen + 1), eleman(kMaxEleman + 1),
      sod(kMaxSod + 1), saat(kMaxSaat + 1) {
    for (int h = 1; h <= kHours; ++h)
        for (int c = 1; c <= 4; ++c) saatText[h][c] = "  :  ";
    kisitlama.MAX_SAAT_ADEDI = 15;
    run.generatorState = kGeneratorStart;

    index.classStart.assign(kMaxSinif + 2, 0);
    index.classElements.assign(kMaxEleman + 1, 0);
    index.teacherStart.assign(kMaxOgretmen + 2, 0);
    index.teacherElements.assign(kMaxEleman + 1, 0);
    index.courseNameId.assign(kMaxDers + 1, 0);
    index.nameCount = 1;
    index.relation.assign(1, 0);

    scratch.sweep.assign(kMaxEleman + 1, 0);
    scratch.drawn.assign(kMaxEleman + 1, 0);
    scratch.taken.assign(kMaxEleman + 1, 0);
    scratch.takenMark.assign(kMaxEleman + 1, 0);
}

void copyUsedSlots(Model& to, const Model& from) {
    const auto used = [](auto& dst, const auto& src, int count) {
        const auto n = static_cast<std::ptrdiff_t>(
            std::min<std::size_t>(src.size(), static_cast<std::size_t>(count) + 1));
        std::copy(src.begin(), src.begin() + n, dst.begin());
    };
    used(to.ders, from.ders, from.courseCount);
    used(to.sinif, from.sinif, from.classCount);
    used(to.ogretmen, from.ogretmen, from.teacherCount);
    used(to.eleman, from.eleman, from.elementCount);
    used(to.sod, from.sod, from.assignmentCount);
    to.kisitlama = from.kisitlama;
    to.saat = from.saat;
    to.saatText = from.saatText;
    to.run = from.run;
    to.teacherCount = from.teacherCount;
    to.courseCount = from.courseCount;
    to.assignmentCount = from.assignmentCount;
    to.classCount = from.classCount;
    to.elementCount = from.elementCount;
    to.index = from.index;
}

} // namespace torvik
