// The timetable's rules: hour sets of one lesson alone, the ties between lessons, the daily maximum and gaps.
#include "Rules.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace torvik::rules {

// Bit t stands for hour t and bit 0 stays clear. From 3 to 5 gives three ones shifted by 3, which
// is 56. Bounds are clipped to the day, and a reversed range gives the empty set.
HourMask hourRange(int from, int to) {
    from = std::max(from, 1);
    to = std::min(to, kHours);
    if (from > to) return 0;
    return ((HourMask{1} << (to - from + 1)) - 1u) << from;
}

// Hours past the end of the day are cut off silently, so a block that does not fit must be caught
// by inWeek, not by its mask.
HourMask blockHours(int h, int s) {
    return hourRange(h, h + s - 1);
}

// The result indexes the attendance and open hour tables, so a week out of range falls back to
// week 0.
int weekOf(const Model& m) {
    const int w = m.run.currentWeek;
    return (w >= 0 && w < kWeeks) ? w : 0;
}

bool inWeek(int d, int h, int s) {
    // The last hour is h + s - 1: in a day of 16 hours a block of length 3 can start at 14 at the
    // latest.
    return d >= 1 && d <= kDays && h >= 1 && s >= 1 && h + s - 1 <= kHours;
}

HourMask presentHours(const Model& m, int classSlot, int d) {
    if (classSlot < 0 || classSlot > kMaxClasses || d < 1 || d > kDays) return 0;
    // Both ends of the window count as present; a window whose end lies before its start yields no
    // hours.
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

// The hours a block must lie in completely: callers compare its whole span with this mask. A
// course without a restriction, or a slot out of range, allows all hours.
HourMask courseHourMask(const Model& m, const Block& el, int d) {
    if (el.courseSlot < 0 || el.courseSlot > kMaxCourses) return kAllHours;
    const Course& course = m.courses[el.courseSlot];
    if (!course.hourRestricted) return kAllHours;
    // A restrictedDay of 8 matches every day; otherwise the other days get no hours at all.
    if (course.restrictedDay != 8 && course.restrictedDay != d) return 0;
    const int start = course.restrictedFrom, end = course.restrictedTo;
    // The window is that of classSlot alone, also for a shared lesson. With entry hour 1, exit
    // hour 6 and length 2, the first hours are 1 to 3 and the last hours 5 to 6.
    const auto& window = m.classes[el.classSlot].attendance[weekOf(m)][d];
    // The first hours: the block starts at the entry hour or one hour later.
    if (start == 0 && end == 0) return hourRange(window[0], window[0] + el.length);
    // The last hours: the block ends exactly at the exit hour.
    if (start == 20 && end == 20) return hourRange(window[1] - el.length + 1, window[1]);
    return hourRange(start, end);
}

// Returns a reference, so the fallback is a static that outlives the call. k counts from 0 within
// the lesson's own classes, and classBegin shifts it to the common label list.
const std::string& groupLabelOf(const Model& m, const Block& e, int k) {
    static const std::string whole;
    if (!e.shared) return whole;
    const Assignment& s = m.assignments[e.assignmentSlot];
    if (k < 0 || k >= s.classCount) return whole;
    return m.lessonClassLabels[static_cast<std::size_t>(s.classBegin + k)];
}

bool occupiesUnit(const Model& m, const Block& e, int unit) {
    const auto units = unitsOf(m, e);
    // Needs unitsOf in ascending order; the class and teacher lookups below search linearly and
    // need no order.
    return std::binary_search(units.begin(), units.end(), unit);
}

bool occupiesClass(const Model& m, const Block& e, int classSlot) {
    const auto list = classesOf(m, e);
    return std::find(list.begin(), list.end(), classSlot) != list.end();
}

bool occupiesTeacher(const Model& m, const Block& e, int teacherSlot) {
    const auto list = teachersOf(m, e);
    return std::find(list.begin(), list.end(), teacherSlot) != list.end();
}

HourMask lessonPresentHours(const Model& m, const Block& e, int d) {
    // Starts from all hours and intersects, so windows 1 to 6 and 2 to 5 leave 2 to 5. A lesson
    // without classes keeps every hour.
    HourMask mask = kAllHours;
    for (int c : classesOf(m, e)) mask &= presentHours(m, c, d);
    return mask;
}

HourMask lessonOpenHours(const Model& m, const Block& e, int d) {
    HourMask mask = kAllHours;
    for (int t : teachersOf(m, e)) mask &= openHours(m, t, d);
    return mask;
}

bool furtherTeachersWithin(const Model& m, const Block& e, int d, int length) {
    if (!e.shared) return true;
    const auto list = teachersOf(m, e);
    // Starts at the second teacher: Engine::canPlaceOnDay checks the limits of teacherSlot itself,
    // with a busy count it already has.
    for (std::size_t k = 1; k < list.size(); ++k) {
        const int busy = busyHours(m, list[k], d);
        if (!withinDailyMaximum(m, list[k], busy, length) || !withinDayMaximum(m, list[k], busy)) return false;
    }
    return true;
}

// Looks at attendance and open hours only, not at other lessons or the course's hour restriction.
// The week check comes first so that the loop stays within the day.
bool fitsAlone(const Model& m, const Block& el, int d, int h) {
    if (!inWeek(d, h, el.length)) return false;
    for (int t = h; t < h + el.length; ++t)
        if (!presentAt(m, el, d, t) || !openAt(m, el, d, t)) return false;
    return true;
}

HourMask allowedStarts(const Model& m, const Block& el, int d) {
    const int s = el.length;
    if (s < 1 || s > kHours || d < 1 || d > kDays) return 0;
    const HourMask ok = lessonPresentHours(m, el, d) & lessonOpenHours(m, el, d) & courseHourMask(m, el, d);
    HourMask starts = 0;
    // Bit h is set when the whole span from h is allowed. With length 2 and hours 1, 2, 3 and 5
    // allowed, the starts are 1 and 2; 3 and 5 lack the following hour.
    for (int h = 1; h + s - 1 <= kHours; ++h) {
        const HourMask span = blockHours(h, s);
        if ((span & ok) == span) starts |= HourMask{1} << h;
    }
    return starts;
}

HourMask busyMask(const Model& m, int teacherSlot, int d) {
    assert(teacherSlot >= 0 && teacherSlot <= kMaxTeachers && d >= 1 && d <= kDays);
    // Engine::occupy writes the class id into classGrid, so an hour counts as busy only if that id
    // is not 0.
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

// The position comes from the arguments, not from el, so a block can be tried where it does not
// lie. The result points into the block and the index and is valid only while both stay in place.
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
    // Compares courseId alone, so the zeros in the probe do not matter; this relies on the sort in
    // rebuildIndex. A course in no pair gets an empty range.
    auto refs = std::equal_range(ix.consecutive.begin(), ix.consecutive.end(),
                                 ModelIndex::ConsecutiveRef{el.courseId, 0, 0},
                                 [](const auto& a, const auto& b) { return a.courseId < b.courseId; });
    p.consecutiveBegin = ix.consecutive.data() + (refs.first - ix.consecutive.begin());
    p.consecutiveEnd = ix.consecutive.data() + (refs.second - ix.consecutive.begin());
    return p;
}

HourMask forbiddenBy(const Model& m, const Block& target, const Placed& source) {
    HourMask mask = 0;
    // A union over all ties: an hour forbidden for two reasons appears once, which is why
    // Engine::neighbours counts a source at most once per hour.
    forEachTie(m, target, source, [&](Tie, HourMask hours, int) { mask |= hours; });
    return mask;
}

bool compatible(const Model& m, const Block& target, int targetHour, const Placed& source) {
    // forbiddenBy answers for one direction, so the roles are swapped for the second test. Both
    // blocks are taken to lie on source.day.
    if (forbiddenBy(m, target, source) & blockHours(targetHour, target.length)) return false;
    const Placed other = placedAt(m, target, source.day, targetHour);
    return (forbiddenBy(m, *source.block, other) & source.span) == 0;
}

int relationKind(const Model& m, int a, int b) {
    const ModelIndex& ix = m.index;
    assert(a >= 0 && b >= 0 && a < static_cast<int>(ix.courseNameId.size()) &&
           b < static_cast<int>(ix.courseNameId.size()));
    const auto n = static_cast<std::size_t>(ix.nameCount);
    // Row by first name, column by second; rebuildIndex fills both halves, so the order of a and b
    // does not matter. 0 is no relation, 1 not consecutive, 2 different day.
    return ix.relation[static_cast<std::size_t>(ix.courseNameId[a]) * n +
                       static_cast<std::size_t>(ix.courseNameId[b])];
}

int gaps(HourMask busy) {
    busy &= kAllHours;
    // Without this return an empty day would give a negative count. Otherwise the free hours
    // between first and last lesson remain: busy at 1, 2 and 5 gives 5 - 1 + 1 - 3 = 2.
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

namespace torvik::rules {

// Bit d is set when the teacher has a lesson in at least one hour of day d.
DayMask lessonDays(const Model& m, int teacherSlot) {
    assert(teacherSlot >= 0 && teacherSlot <= kMaxTeachers);
    const Teacher& t = m.teachers[teacherSlot];
    DayMask days = 0;
    for (int d = 1; d <= kDays; ++d) {
        bool any = false;
        for (int h = 1; h <= kHours; ++h) any |= t.classGrid[d][h] != 0;
        days |= DayMask{any} << d;
    }
    return days;
}

HourMask classBusyMask(const Model& m, int classSlot, int d) {
    assert(classSlot >= 0 && classSlot <= kMaxClasses && d >= 1 && d <= kDays);
    const SchoolClass& c = m.classes[classSlot];
    // In a divided class an hour is busy as soon as one part has a lesson, so the parts' masks are
    // joined; an undivided class is read from its grid.
    if (c.parts > 1 && c.firstUnit > 0) {
        HourMask busy = 0;
        for (int u = c.firstUnit; u < c.firstUnit + c.parts; ++u) busy |= unitBusyMask(m, u, d);
        return busy;
    }
    const auto& row = c.blockGrid[d];
    HourMask busy = 0;
    for (int h = 1; h <= kHours; ++h) busy |= HourMask{row[h] != 0} << h;
    return busy;
}

bool hasFreeHourForm(const Model& m, int classSlot) {
    const FreeHours& f = m.classes[classSlot].freeHours;
    // A negative holeLimit means holes are not limited, so a form that is on but sets neither rule
    // counts as none.
    return f.on && (f.holeLimit >= 0 || f.startsAtEntry);
}

ClassDay classDay(const Model& m, int classSlot, int d, HourMask busy) {
    ClassDay day;
    busy &= kAllHours;
    if (busy == 0) return day;
    day.holes = gaps(busy);
    if (m.classes[classSlot].freeHours.startsAtEntry) {
        // With entry hour 2 and lessons at 4, 5 and 7 the day has one hole and starts 2 hours
        // late. A first lesson before the entry hour counts as 0, not as a negative that would
        // offset other days.
        const int entry = std::max(m.classes[classSlot].attendance[weekOf(m)][d][0], 1);
        day.lateStart = std::max(0, std::countr_zero(busy) - entry);
    }
    return day;
}

int classExcess(const Model& m, int classSlot, int holes, int lateStarts) {
    const FreeHours& f = m.classes[classSlot].freeHours;
    if (!f.on) return 0;
    // Takes totals of the week: with a limit of 2, 5 holes and 1 late hour give 3 + 1 = 4 when the
    // start rule is on.
    const int overHoles = f.holeLimit < 0 ? 0 : std::max(0, holes - f.holeLimit);
    return overHoles + (f.startsAtEntry ? lateStarts : 0);
}

int limitedGaps(const Model& m, int teacherSlot, int d, HourMask busy) {
    busy &= kAllHours;
    if (!m.teachers[teacherSlot].gapsBetweenOpenHours) return gaps(busy);
    if (busy == 0) return 0;
    const int first = std::countr_zero(busy);
    const int last = 31 - std::countl_zero(busy);
    // Counts only gap hours in which the teacher is open: busy at 1, 2 and 5 but closed at 3 gives
    // 1, where gaps would give 2.
    return std::popcount(hourRange(first, last) & openHours(m, teacherSlot, d) & ~busy);
}

int teacherExcess(const Model& m, int teacherSlot, int gapHours) {
    const int most = m.teachers[teacherSlot].gapMaximum;
    // A negative gapMaximum means no limit, while 0 makes each gap hour an excess.
    return most < 0 ? 0 : std::max(0, gapHours - most);
}

int unitExcess(const Model& m, int unit) {
    const int classSlot = m.unitClass[static_cast<std::size_t>(unit)];
    if (!hasFreeHourForm(m, classSlot)) return 0;
    int holes = 0, late = 0;
    // The days are summed before the limit is applied, because it holds for the week: one hole on
    // each of three days exceeds a limit of 2 by 1.
    for (int d = 1; d <= kDays; ++d) {
        const ClassDay day = classDay(m, classSlot, d, unitBusyMask(m, unit, d));
        holes += day.holes;
        late += day.lateStart;
    }
    return classExcess(m, classSlot, holes, late);
}

int classExcess(const Model& m, int classSlot) {
    if (!hasFreeHourForm(m, classSlot)) return 0;
    const SchoolClass& c = m.classes[classSlot];
    int sum = 0;
    // Each part is judged against the limit on its own, so an excess shared by all three parts of
    // a class counts three times. A firstUnit of 0 gives no parts and no excess.
    for (int u = c.firstUnit; u > 0 && u < c.firstUnit + c.parts; ++u) sum += unitExcess(m, u);
    return sum;
}

int teacherExcess(const Model& m, int teacherSlot) {
    if (!hasGapLimit(m, teacherSlot)) return 0;
    int sum = 0;
    for (int d = 1; d <= kDays; ++d) sum += limitedGaps(m, teacherSlot, d, busyMask(m, teacherSlot, d));
    return teacherExcess(m, teacherSlot, sum);
}

bool hasWeekRules(const Model& m) {
    for (int c = 1; c <= m.classCount; ++c)
        if (hasFreeHourForm(m, c)) return true;
    for (int t = 1; t <= m.teacherCount; ++t)
        if (hasGapLimit(m, t)) return true;
    return false;
}

int weekExcess(const Model& m) {
    int sum = 0;
    for (int c = 1; c <= m.classCount; ++c) sum += classExcess(m, c);
    for (int t = 1; t <= m.teacherCount; ++t) sum += teacherExcess(m, t);
    return sum;
}

// Takes a snapshot of the week for each part and teacher of the lesson that has a week rule. It is
// not updated by a later place or remove, so a new probe is needed then.
ExcessProbe::ExcessProbe(const Model& m, const Block& lesson, int without) : m_(m) {
    // The block to leave out is ignored when its slot is out of range or it is not placed.
    const Block* out = without >= 1 && without <= m.blockCount && m.blocks[without].placed ? &m.blocks[without] : nullptr;
    const HourMask outSpan = out ? blockHours(out->hour, out->length) : 0;
    for (int u : unitsOf(m, lesson)) {
        const int c = m.unitClass[static_cast<std::size_t>(u)];
        if (!hasFreeHourForm(m, c)) continue;
        Holder h;
        h.slot = u;
        const bool lifted = out && occupiesUnit(m, *out, u);
        for (int d = 1; d <= kDays; ++d) {
            // The hours of the left-out block are cleared only on its own day and only for holders
            // it occupies; elsewhere they belong to other lessons.
            h.busy[d] = unitBusyMask(m, u, d) & ~(lifted && d == out->day ? outSpan : 0);
            h.days[d] = classDay(m, c, d, h.busy[d]);
            h.holes += h.days[d].holes;
            h.lateStarts += h.days[d].lateStart;
        }
        // The baseline that grows compares with, already without the left-out block.
        h.now = classExcess(m, c, h.holes, h.lateStarts);
        holders_.push_back(h);
    }
    for (int t : teachersOf(m, lesson)) {
        if (t < 1 || t > kMaxTeachers || !hasGapLimit(m, t)) continue;
        Holder h;
        h.teacher = true;
        h.slot = t;
        const bool lifted = out && occupiesTeacher(m, *out, t);
        for (int d = 1; d <= kDays; ++d) {
            h.busy[d] = busyMask(m, t, d) & ~(lifted && d == out->day ? outSpan : 0);
            h.dayGaps[d] = limitedGaps(m, t, d, h.busy[d]);
            h.gaps += h.dayGaps[d];
        }
        h.now = teacherExcess(m, t, h.gaps);
        holders_.push_back(h);
    }
}

int ExcessProbe::excessWith(const Holder& h, int d, HourMask busy) const {
    // Swaps the share of day d in the weekly total, so the other days need no recount: 4 gaps, of
    // which 1 on d, become 6 when d would have 3.
    if (h.teacher) return teacherExcess(m_, h.slot, h.gaps - h.dayGaps[d] + limitedGaps(m_, h.slot, d, busy));
    const int c = m_.unitClass[static_cast<std::size_t>(h.slot)];
    const ClassDay day = classDay(m_, c, d, busy);
    return classExcess(m_, c, h.holes - h.days[d].holes + day.holes,
                       h.lateStarts - h.days[d].lateStart + day.lateStart);
}

bool ExcessProbe::grows(int d, HourMask span) const {
    // Compares with the present excess, not with 0, so a lesson can still be placed where a limit
    // is already broken. Holders are judged one by one; a gain for one does not make up for a loss
    // to another.
    for (const Holder& h : holders_)
        if (excessWith(h, d, h.busy[d] | span) > h.now) return true;
    return false;
}

} // namespace torvik::rules
