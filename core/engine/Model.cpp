// Allocation and start values of the in-memory week.
#include "Model.h"

#include <algorithm>

namespace torvik {

// Only blocks and assignments use the zero-filled allocator, so making them writes no slot; the
// other arrays construct every element here.
Model::Model()
    : courses(kMaxCourses + 1), classes(kMaxClasses + 1), teachers(kMaxTeachers + 1), blocks(kMaxBlocks + 1),
      assignments(kMaxAssignments + 1), lessonHours(kMaxLessonHours + 1) {
    for (int h = 1; h <= kHours; ++h)
        for (int c = 1; c <= 4; ++c) lessonHourTexts[h][c] = "  :  ";
    constraints.dailyMaximum = 15;
    run.generatorState = kGeneratorStart;

    // The blocks of class c run from classStart[c] up to classStart[c + 1], so the last slot, 500,
    // needs an entry 501 and the array 502 entries. All zeros make every list empty until the
    // lookups are built.
    index.classStart.assign(kMaxClasses + 2, 0);
    index.classBlocks.assign(kMaxBlocks + 1, 0);
    index.teacherStart.assign(kMaxTeachers + 2, 0);
    index.teacherBlocks.assign(kMaxBlocks + 1, 0);
    index.unitStart.assign(2, 0);
    index.neighbourStart.assign(kMaxBlocks + 2, 0);
    unitClass.assign(1, 0);
    unitIds.assign(1, 0);
    unitBusy.assign(1, {});
    index.courseNameId.assign(kMaxCourses + 1, 0);
    // Every course has name id 0 at first, so one name and a 1 x 1 table holding 0 answer any pair
    // with no relation.
    index.nameCount = 1;
    index.relation.assign(1, 0);

    scratch.sweep.assign(kMaxBlocks + 1, 0);
    scratch.drawn.assign(kMaxBlocks + 1, 0);
    scratch.taken.assign(kMaxBlocks + 1, 0);
    scratch.takenMark.assign(kMaxBlocks + 1, 0);
}

// Scratch is not copied, so `to` keeps its own working lists.
void copyUsedSlots(Model& to, const Model& from) {
    const auto used = [](auto& dst, const auto& src, int count) {
        // One more than the count, because slot 0 goes along: 30 classes copy slots 0 to 30. The
        // cap guards the source's size only; `dst` is never resized and must already be long
        // enough.
        const auto n = static_cast<std::ptrdiff_t>(
            std::min<std::size_t>(src.size(), static_cast<std::size_t>(count) + 1));
        std::copy(src.begin(), src.begin() + n, dst.begin());
    };
    used(to.courses, from.courses, from.courseCount);
    used(to.classes, from.classes, from.classCount);
    used(to.teachers, from.teachers, from.teacherCount);
    used(to.blocks, from.blocks, from.blockCount);
    used(to.assignments, from.assignments, from.assignmentCount);
    to.constraints = from.constraints;
    to.lessonHours = from.lessonHours;
    to.lessonHourTexts = from.lessonHourTexts;
    to.run = from.run;
    to.teacherCount = from.teacherCount;
    to.courseCount = from.courseCount;
    to.assignmentCount = from.assignmentCount;
    to.classCount = from.classCount;
    to.blockCount = from.blockCount;
    to.unitCount = from.unitCount;
    // Unlike the slot arrays, these lists are assigned whole and take the source's length.
    to.unitClass = from.unitClass;
    to.unitIds = from.unitIds;
    to.unitBusy = from.unitBusy;
    to.lessonUnits = from.lessonUnits;
    to.lessonClasses = from.lessonClasses;
    to.lessonClassLabels = from.lessonClassLabels;
    to.lessonTeachers = from.lessonTeachers;
    to.index = from.index;
}

} // namespace torvik
