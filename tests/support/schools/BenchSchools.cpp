// The large planted school of the benchmarks and the model's footprint.
#include "BenchSchools.h"

namespace torvik::bench {

// Supplies the benchmarks with one shared school and an estimate of a model's memory. The school
// is generated on the first call and returned by reference afterwards, so a timed section should
// not contain that first call.
const PlantedSchool& largeSchool() {
    static const PlantedSchool school = generateSchool({200, 1, true, true});
    return school;
}

// Capacities are counted, not sizes, so spare room in a vector is included.
std::size_t modelBytes(const Model& m) {
    std::size_t bytes = sizeof(Model);
    bytes += m.courses.capacity() * sizeof(Course) + m.classes.capacity() * sizeof(SchoolClass);
    bytes += m.teachers.capacity() * sizeof(Teacher) + m.blocks.capacity() * sizeof(Block);
    bytes +=
        m.assignments.capacity() * sizeof(Assignment) + m.lessonHours.capacity() * sizeof(LessonHourEntry);
    bytes +=
        (m.index.classStart.capacity() + m.index.classBlocks.capacity() + m.index.teacherStart.capacity() +
         m.index.teacherBlocks.capacity() + m.index.courseNameId.capacity()) *
            sizeof(int) +
        m.index.relation.capacity();
    bytes += (m.scratch.sweep.capacity() + m.scratch.taken.capacity()) * sizeof(int) +
             m.scratch.drawn.capacity() + m.scratch.takenMark.capacity();
    return bytes;
}

} // namespace torvik::bench
