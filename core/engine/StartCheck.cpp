// The start checks of an automatic run.
#include "StartCheck.h"

#include "ModelIndex.h"

#include <algorithm>

#include <unordered_map>

namespace torvik {

int classAttendanceHours(const Model& m, int classSlot, int week) {
    if (classSlot < 1 || classSlot > kMaxClasses || week < 0 || week >= kWeeks) return 0;
    int hours = 0;
    for (int d = 1; d <= kDays; ++d) {
        const auto& w = m.classes[classSlot].attendance[week][d];
        if (w[1] != 0) hours += w[1] - w[0] + 1;
    }
    return hours;
}

namespace {

int courseHoursOf(const Model& m, const std::unordered_map<RowId, int>& courseSlot, RowId classId) {
    int hours = 0;
    for (int s = 1; s <= m.assignmentCount; ++s) {
        if (m.assignments[s].classId != classId) continue;
        auto it = courseSlot.find(m.assignments[s].courseId);
        if (it != courseSlot.end()) hours += m.courses[it->second].weeklyHours;
    }
    return hours;
}

std::unordered_map<RowId, int> courseSlots(const Model& m) {
    std::unordered_map<RowId, int> map;
    for (int c = 1; c <= m.courseCount; ++c) map[m.courses[c].id] = c;
    return map;
}

} // namespace

StartCheck checkStart(const Model& m) {
    StartCheck check;
    const auto courses = courseSlots(m);
    const int week = m.run.currentWeek;
    for (int c = 1; c <= m.classCount; ++c) {
        const int present = classAttendanceHours(m, c, week);
        int taught = courseHoursOf(m, courses, m.classes[c].id);
        // A class with free hours needs room for its lessons; any other fills its attendance exactly.
        const bool free = m.classes[c].freeHours.on;
        bool fits = free ? taught <= present : taught == present;
        // A class divided into groups: each part of it, with its lessons and the whole class's, on its own;
        // the first part that does not fit is told.
        if (const SchoolClass& k = m.classes[c]; k.parts > 1 && k.firstUnit > 0) {
            fits = true;
            for (int u = k.firstUnit; fits && u < k.firstUnit + k.parts; ++u) {
                int hours = 0;
                for (int e : unitBlocks(m, u)) hours += m.blocks[e].length;
                taught = hours;
                fits = free ? hours <= present : hours == present;
            }
        }
        if (!fits) check.classes.push_back({c, present, taught});
    }
    if (!check.classes.empty()) {
        check.refusal = StartRefusal::ClassHours;
        return check;
    }
    // A row joined to another class's lesson is taught by that lesson's teacher: its own is not asked for.
    for (int s = 1; s <= m.assignmentCount; ++s)
        if (m.assignments[s].teacherId < 1 && m.assignments[s].leadSlot == 0) {
            check.refusal = StartRefusal::NoTeacher;
            return check;
        }
    if (m.blockCount > kMaxShuffle) {
        check.refusal = StartRefusal::TooManyBlocks;
        check.blockCount = m.blockCount;
        check.blockLimit = kMaxShuffle;
    }
    return check;
}

} // namespace torvik
