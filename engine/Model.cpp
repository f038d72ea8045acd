// Allocation and start values of the in-memory week.
#include "Model.h"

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

} // namespace torvik
