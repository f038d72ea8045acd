// The large planted school of the benchmarks and the model's footprint.
#include "BenchSchools.h"

namespace torvik::bench {

const PlantedSchool& largeSchool() {
    static const PlantedSchool school = generateSchool({200, 1, true, true});
    return school;
}

std::size_t modelBytes(const Model& m) {
    std::size_t bytes = sizeof(Model);
    bytes += m.ders.capacity() * sizeof(Ders) + m.sinif.capacity() * sizeof(Sinif);
    bytes += m.ogretmen.capacity() * sizeof(Ogretmen) + m.eleman.capacity() * sizeof(Eleman);
    bytes += m.sod.capacity() * sizeof(Sod) + m.saat.capacity() * sizeof(LessonHourRecord);
    bytes +=
        (m.index.classStart.capacity() + m.index.classElements.capacity() + m.index.teacherStart.capacity() +
         m.index.teacherElements.capacity() + m.index.courseNameId.capacity()) *
            sizeof(int) +
        m.index.relation.capacity();
    bytes += (m.scratch.sweep.capacity() + m.scratch.taken.capacity()) * sizeof(int) +
             m.scratch.drawn.capacity() + m.scratch.takenMark.capacity();
    return bytes;
}

} // namespace torvik::bench
