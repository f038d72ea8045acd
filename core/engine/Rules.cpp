// The timetable's rules: hour sets of one lesson alone, the ties between lessons, the daily maximum and gaps.
#include "Rules.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace torvik::rules {

HourMask hourRange(int from, int to) {
    from = std::max(from, 1);
    to = std::min(to, kHours);
    if (from > to) return 0;
    return ((HourMask{1} << (to - from + 1)) - 1u) << from;
}

HourMask blockHours(int h, int s) {
    return hourRange(h, h + s - 1);
}

int weekOf(const Model& m) {
    const int w = m.run.currentWeek;
    return (w >= 0 && w < kWeeks) ? w : 0;
}

bool inWeek(int d, int h, int s) {
    return d >= 1 && d <= kDays && h >= 1 && s >= 1 && h + s - 1 <= kHours;
}

HourMask presentHours(const Model& m, int classSlot, int d) {
    if (classSlot < 0 || classSlot > kMaxClasses || d < 1 || d > kDays) return 0;
    const auto& window = m.classes[classSlot].attendance[weekOf(m)][d];
    return hourRange(window[0], window[1]);
}

HourMask openHours(const Model& m, int teacherSlot, int d) {
    if (teacherSlot < 0 || teacherSlot > kMaxTeachers || d < 1 || d > kDays) return 0;
    const auto& open = m.teachers[teacherSlot].openHours[weekOf(m)][d];
    HourMask mask = 0;
    for (int t = 1; t <= kHours; ++t)
        if (open[t] != 0) mask |= HourMask{1} << t;
    return mask;
}

HourMask courseHourMask(const Model& m, const Block& el, int d) {
    if (el.courseSlot < 0 || el.courseSlot > kMaxCourses) return kAllHours;
    const Course& course = m.courses[el.courseSlot];
    if (!course.hourRestricted) return kAllHours;
    if (course.restrictedDay != 8 && course.restrictedDay != d) return 0;
    const int start = course.restrictedFrom, end = course.restrictedTo;
    const auto& window = m.classes[el.classSlot].attendance[weekOf(m)][d];
    // The first hours: the block starts at the entry hour or one hour later.
    if (start == 0 && end == 0) return hourRange(window[0], window[0] + el.length);
    // The last hours: the block ends exactly at the exit hour.
    if (start == 20 && end == 20) return hourRange(window[1] - el.length + 1, window[1]);
    return hourRange(start, end);
}

bool fitsAlone(const Model& m, const Block& el, int d, int h) {
    if (!inWeek(d, h, el.length)) return false;
    for (int t = h; t < h + el.length; ++t)
        if (!presentAt(m, el, d, t) || !openAt(m, el, d, t)) return false;
    return true;
}

HourMask allowedStarts(const Model& m, const Block& el, int d) {
    const int s = el.length;
    if (s < 1 || s > kHours || d < 1 || d > kDays) return 0;
    const HourMask ok =
        presentHours(m, el.classSlot, d) & openHours(m, el.teacherSlot, d) & courseHourMask(m, el, d);
    HourMask starts = 0;
    for (int h = 1; h + s - 1 <= kHours; ++h) {
        const HourMask span = blockHours(h, s);
        if ((span & ok) == span) starts |= HourMask{1} << h;
    }
    return starts;
}

HourMask busyMask(const Model& m, int teacherSlot, int d) {
    assert(teacherSlot >= 0 && teacherSlot <= kMaxTeachers && d >= 1 && d <= kDays);
    const auto& row = m.teachers[teacherSlot].classGrid[d];
    HourMask busy = 0;
    for (int h = 1; h <= kHours; ++h) busy |= HourMask{row[h] != 0} << h;
    return busy;
}

// Counted cell by cell, not as busyMask's popcount: canPlace asks for it on every call, and the count
// compiles to a few vector instructions where building the mask does not.
int busyHours(const Model& m, int teacherSlot, int d) {
    assert(teacherSlot >= 0 && teacherSlot <= kMaxTeachers && d >= 1 && d <= kDays);
    const auto& row = m.teachers[teacherSlot].classGrid[d];
    int n = 0;
    for (int h = 1; h <= kHours; ++h) n += row[h] != 0;
    return n;
}

Placed placedAt(const Model& m, const Block& el, int d, int h) {
    Placed p;
    p.block = &el;
    p.day = d;
    p.hour = h;
    p.span = blockHours(h, el.length);
    const ModelIndex& ix = m.index;
    p.nameId = el.courseSlot >= 0 && el.courseSlot < static_cast<int>(ix.courseNameId.size())
                   ? ix.courseNameId[el.courseSlot]
                   : 0;
    auto refs = std::equal_range(ix.consecutive.begin(), ix.consecutive.end(),
                                 ModelIndex::ConsecutiveRef{el.courseId, 0, 0},
                                 [](const auto& a, const auto& b) { return a.courseId < b.courseId; });
    p.consecutiveBegin = ix.consecutive.data() + (refs.first - ix.consecutive.begin());
    p.consecutiveEnd = ix.consecutive.data() + (refs.second - ix.consecutive.begin());
    return p;
}

HourMask forbiddenBy(const Model& m, const Block& target, const Placed& source) {
    HourMask mask = 0;
    forEachTie(m, target, source, [&](Tie, HourMask hours, int) { mask |= hours; });
    return mask;
}

bool compatible(const Model& m, const Block& target, int targetHour, const Placed& source) {
    if (forbiddenBy(m, target, source) & blockHours(targetHour, target.length)) return false;
    const Placed other = placedAt(m, target, source.day, targetHour);
    return (forbiddenBy(m, *source.block, other) & source.span) == 0;
}

int relationKind(const Model& m, int a, int b) {
    const ModelIndex& ix = m.index;
    assert(a >= 0 && b >= 0 && a < static_cast<int>(ix.courseNameId.size()) &&
           b < static_cast<int>(ix.courseNameId.size()));
    const auto n = static_cast<std::size_t>(ix.nameCount);
    return ix.relation[static_cast<std::size_t>(ix.courseNameId[a]) * n +
                       static_cast<std::size_t>(ix.courseNameId[b])];
}

int gaps(HourMask busy) {
    busy &= kAllHours;
    if (busy == 0) return 0;
    const int first = std::countr_zero(busy);
    const int last = 31 - std::countl_zero(busy);
    return last - first + 1 - std::popcount(busy);
}

int teacherGaps(const Model& model, int teacherSlot) {
    int sum = 0;
    for (int d = 1; d <= kDays; ++d) sum += gaps(busyMask(model, teacherSlot, d));
    return sum;
}

} // namespace torvik::rules
