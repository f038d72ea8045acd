// The rules of a timetable in one place: the hours a lesson may take on its own (in the week, the class
// present, the teacher open, the course-hour restriction), the hours one placed lesson forbids another
// (clashes, blocks of one lesson, course pairs), the teacher's daily maximum and the gap count. The
// placement primitives, the completion search, the diagnostics and the exact stage all ask here.
#pragma once

#include "Model.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <span>
#include <vector>

namespace torvik::rules {

using HourMask = std::uint32_t; // bit t = lesson hour t of one day, t = 1 .. 16

inline constexpr HourMask kAllHours = 0x1FFFEu;

// Hours from..to of one day, clipped to 1 .. 16.
HourMask hourRange(int from, int to);
// The block of a lesson of length s starting at h: hours h .. h+s-1, clipped.
HourMask blockHours(int h, int s);
inline HourMask hourBit(int t) {
    return t >= 1 && t <= kHours ? HourMask{1} << t : 0;
}

// The current week of the run state, as every rule reads it.
int weekOf(const Model& model);

// Whether a block of length s starting at (d, h) lies within hours 1-16 of days 1-7.
bool inWeek(int d, int h, int s);

// Hours of day d at which the class is present (entry <= t <= exit) in the current week.
HourMask presentHours(const Model& model, int classSlot, int d);
// Hours of day d at which the teacher may teach in the current week.
HourMask openHours(const Model& model, int teacherSlot, int d);
// Hours the course-hour restriction of block e allows on day d; every hour when its course has none.
// The restriction is a rule of the candidates and of the engine's stages, not of canPlace: the user may
// still put a lesson outside it by hand.
HourMask courseHourMask(const Model& model, const Block& e, int d);

// Who a lesson occupies: the parts (units) of its classes, its classes and its teachers. A lesson of one
// class and one teacher occupies every part of its class; a shared one (a joined lesson, a group's lesson,
// a lesson with further teachers) what its lists name, its own class and teacher first.
inline std::span<const int> unitsOf(const Model& m, const Block& e) {
    if (e.shared) {
        const Assignment& s = m.assignments[e.assignmentSlot];
        return {m.lessonUnits.data() + s.unitBegin, static_cast<std::size_t>(s.unitCount)};
    }
    const SchoolClass& c = m.classes[e.classSlot];
    return {m.unitIds.data() + c.firstUnit, static_cast<std::size_t>(c.firstUnit ? c.parts : 0)};
}
inline std::span<const int> classesOf(const Model& m, const Block& e) {
    if (e.shared) {
        const Assignment& s = m.assignments[e.assignmentSlot];
        return {m.lessonClasses.data() + s.classBegin, static_cast<std::size_t>(s.classCount)};
    }
    return {&e.classSlot, 1};
}
inline std::span<const int> teachersOf(const Model& m, const Block& e) {
    if (e.shared) {
        const Assignment& s = m.assignments[e.assignmentSlot];
        return {m.lessonTeachers.data() + s.teacherBegin, static_cast<std::size_t>(s.teacherCount)};
    }
    return {&e.teacherSlot, 1};
}
// The label of the groups a lesson is for in the k-th of its classes ("" for the whole class).
const std::string& groupLabelOf(const Model& model, const Block& e, int k);

// Whether two ascending lists share an element.
inline bool intersects(std::span<const int> a, std::span<const int> b) {
    if (a.empty() || b.empty()) return false;
    if (a.size() > b.size()) std::swap(a, b);
    if (a.back() < b.front() || b.back() < a.front()) return false;
    // The shorter list looked up in the longer: a group's lesson against a whole class is a few steps.
    auto from = b.begin();
    for (int x : a) {
        from = std::lower_bound(from, b.end(), x);
        if (from == b.end()) return false;
        if (*from == x) return true;
    }
    return false;
}
// Whether two lessons have students in common (a part of a class both occupy) or a teacher.
inline bool shareStudents(const Model& m, const Block& a, const Block& b) {
    if (!a.shared && !b.shared) return a.classSlot == b.classSlot;
    return intersects(unitsOf(m, a), unitsOf(m, b));
}
inline bool shareTeacher(const Model& m, const Block& a, const Block& b) {
    if (!a.shared && !b.shared) return a.teacherSlot == b.teacherSlot;
    for (int t : teachersOf(m, a))
        for (int u : teachersOf(m, b))
            if (t == u) return true;
    return false;
}
// Whether the lesson occupies the unit, the class or the teacher.
bool occupiesUnit(const Model& model, const Block& e, int unit);
bool occupiesClass(const Model& model, const Block& e, int classSlot);
bool occupiesTeacher(const Model& model, const Block& e, int teacherSlot);

// Hours of day d at which every class of e is present, and at which every teacher of e is open.
HourMask lessonPresentHours(const Model& model, const Block& e, int d);
HourMask lessonOpenHours(const Model& model, const Block& e, int d);

// Whether the classes of e are present, and its teachers open, at hour t of day d (d and t in range).
inline bool presentAt(const Model& m, const Block& e, int d, int t) {
    assert(d >= 1 && d <= kDays && t >= 1 && t <= kHours);
    if (e.shared) return (lessonPresentHours(m, e, d) >> t & 1u) != 0;
    const auto& window = m.classes[e.classSlot].attendance[weekOf(m)][d];
    return t >= window[0] && t <= window[1];
}
inline bool openAt(const Model& m, const Block& e, int d, int t) {
    assert(d >= 1 && d <= kDays && t >= 1 && t <= kHours);
    if (e.shared) return (lessonOpenHours(m, e, d) >> t & 1u) != 0;
    return m.teachers[e.teacherSlot].openHours[weekOf(m)][d][t] != 0;
}
// Whether e's block at (d, h) lies in the week, with its classes present and its teachers open at every hour.
bool fitsAlone(const Model& model, const Block& e, int d, int h);
// Start hours of day d at which e fits alone and keeps its course-hour restriction.
HourMask allowedStarts(const Model& model, const Block& e, int d);

// The teacher's hours of day d that hold a lesson, from the teacher's grid of placed lessons.
HourMask busyMask(const Model& model, int teacherSlot, int d);
// How many of them there are: what the daily maximum counts.
int busyHours(const Model& model, int teacherSlot, int d);
// The daily maximum as the school sets it for every teacher.
inline int generalDailyMaximum(const Model& m) {
    return m.constraints.dailyMaximum;
}
// The most hours the teacher may teach on one day: the teacher's own maximum where one is set, else the
// general daily maximum.
inline int dailyMaximumOf(const Model& m, int teacherSlot) {
    assert(teacherSlot >= 0 && teacherSlot <= kMaxTeachers);
    const int own = m.teachers[teacherSlot].dailyMaximum;
    return own >= 0 ? own : generalDailyMaximum(m);
}
// Whether the teacher's daily maximum is the teacher's own.
inline bool ownDailyMaximum(const Model& m, int teacherSlot) {
    return m.teachers[teacherSlot].dailyMaximum >= 0;
}
// Whether `length` more hours may join the `busy` hours the teacher has on a day.
inline bool withinDailyMaximum(const Model& m, int teacherSlot, int busy, int length) {
    return busy + length <= dailyMaximumOf(m, teacherSlot);
}

using DayMask = std::uint32_t; // bit d = day d, d = 1 .. 7

// The days of the week on which the teacher has a lesson, from the teacher's grid of placed lessons.
DayMask lessonDays(const Model& model, int teacherSlot);
// The most days a week the teacher may come in ("haftada en çok gün"), -1 without a limit.
inline int dayMaximumOf(const Model& m, int teacherSlot) {
    return m.teachers[teacherSlot].dayMaximum;
}
// Whether a lesson on a day keeps the teacher within the days a week, given the `busy` hours the teacher
// has that day: a day that already holds a lesson costs nothing.
inline bool withinDayMaximum(const Model& m, int teacherSlot, int busy) {
    const int most = dayMaximumOf(m, teacherSlot);
    if (most < 0 || busy > 0) return true;
    return std::popcount(lessonDays(m, teacherSlot)) < most;
}

// Whether a lesson of `length` hours on day d keeps every further teacher of e (beyond its own, whom the
// caller checks) within the daily maximum and the days a week.
bool furtherTeachersWithin(const Model& model, const Block& e, int d, int length);

// What one lesson placed at a position forbids others on its day.
enum class Tie {
    Clash,             // students in common (a part of a class) or the same teacher at the same hour
    SameLesson,        // another block of the same lesson: the whole day, a flexible one's neighbours aside
    NotConsecutive,    // a not-consecutive partner: not directly before or after
    DifferentDay,      // a different-day partner: not on that day
    ConsecutiveBefore, // the target is the first course of a consecutive pair: it must lie before
    ConsecutiveAfter,  // the target is the second course: it must lie after
};

// A lesson at a position, as the rules compare it with the others.
struct Placed {
    const Block* block = nullptr;
    int day = 0;
    int hour = 0;
    HourMask span = 0;
    int nameId = 0; // interned short name of its course
    const ModelIndex::ConsecutiveRef* consecutiveBegin = nullptr;
    const ModelIndex::ConsecutiveRef* consecutiveEnd = nullptr;
};
Placed placedAt(const Model& model, const Block& e, int d, int h);

// Calls visit(Tie, HourMask, pair) for each cause by which `source` forbids hours of its day to `target`,
// with those hours and, for a consecutive tie, the number of its pair (0 otherwise); the target may be the
// source itself (its own hours are then a clash, and pairs of its course with itself apply). Lessons with
// no students and no teacher in common are never tied; lessons of different groups of one class are tied
// only by a teacher they share.
template <class Visit>
void forEachTie(const Model& m, const Block& target, const Placed& source, Visit&& visit);

// Every hour `source` forbids to `target` on source's day.
HourMask forbiddenBy(const Model& model, const Block& target, const Placed& source);

// Whether target at (source's day, targetHour) and source may lie together, by the rules of both:
// neither forbids an hour of the other's block.
bool compatible(const Model& model, const Block& target, int targetHour, const Placed& source);

// 0 none, 1 not consecutive, 2 different day, between the short names of two courses.
int relationKind(const Model& model, int courseSlotA, int courseSlotB);

// Idle hours between the first and the last busy hour of a day.
int gaps(HourMask busy);
// A teacher's idle hours over the week, from the teacher's grid of placed lessons.
int teacherGaps(const Model& model, int teacherSlot);

// ---------------------------------------------------------------------------------------------------------
// The week rules: rules about the shape of a class's or a teacher's days rather than about one lesson, so
// that no single placement can be judged by them in isolation (a hole left now may be filled later): a
// class's free-hour form and a teacher's gap limit. What breaks them is counted as excess hours. The
// primitives do not test them (a week put back in any order must fit again); the candidates of a lesson
// keep the excess of its class and teacher from growing, the stages take away what grew by a removal,
// and a week is complete only with every lesson placed and no excess.

// The hours of day d at which the unit (a part of a class) has a lesson.
inline HourMask unitBusyMask(const Model& m, int unit, int d) {
    return m.unitBusy[static_cast<std::size_t>(unit)][static_cast<std::size_t>(d)];
}
// The class's lesson hours of day d: the hours at which some part of it has a lesson.
HourMask classBusyMask(const Model& model, int classSlot, int d);
// Whether the class has a free-hour form that some week could break (holes limited or the day starting
// at the entry hour).
bool hasFreeHourForm(const Model& model, int classSlot);
// Whether the teacher's gaps are limited.
inline bool hasGapLimit(const Model& m, int teacherSlot) {
    return m.teachers[teacherSlot].gapMaximum >= 0;
}
// What one day of the class counts against its form when the lessons of one of its parts lie at `busy`:
// holes, and free hours before the first lesson. Free hours at the day's edges count nothing. Each part
// of a class divided into groups keeps the form on its own.
struct ClassDay {
    int holes = 0;
    int lateStart = 0; // with startsAtEntry: hours from the entry hour to the first lesson
};
ClassDay classDay(const Model& model, int classSlot, int d, HourMask busy);
// The excess of a class from its days' counts: holes beyond the limit and every late start.
int classExcess(const Model& model, int classSlot, int holes, int lateStarts);
// The gap hours of a teacher's day as the gap limit counts them (only open hours when
// gapsBetweenOpenHours is set).
int limitedGaps(const Model& model, int teacherSlot, int d, HourMask busy);
// The excess of a teacher from the week's gap hours: gaps beyond the limit.
int teacherExcess(const Model& model, int teacherSlot, int gaps);
// The excess of a unit (a part of a class), of a class (its parts' summed) or of a teacher over the placed
// lessons of the model.
int unitExcess(const Model& model, int unit);
int classExcess(const Model& model, int classSlot);
int teacherExcess(const Model& model, int teacherSlot);
// Whether any class or teacher of the model has a week rule.
bool hasWeekRules(const Model& model);
// The excess of the whole week: 0 when every week rule holds.
int weekExcess(const Model& model);

// The week rules of the parts and teachers one lesson occupies, as the lesson sees them: the counts of
// their days now, and whether one more block of the lesson would make an excess grow. Built on the
// model's current placements.
class ExcessProbe {
public:
    // With `without`, that placed block is left out of the counts, as when it is lifted to move.
    ExcessProbe(const Model& model, const Block& lesson, int without = 0);
    // Whether some part or teacher has a week rule at all; when not, nothing ever grows.
    bool active() const { return !holders_.empty(); }
    // Whether a block at hours `span` of day d makes the excess of a part or a teacher grow.
    bool grows(int d, HourMask span) const;
    // A part or a teacher of the lesson with a week rule.
    struct Holder {
        bool teacher = false;
        int slot = 0; // a unit, or a teacher slot
        std::array<HourMask, kDays + 1> busy{};
        std::array<ClassDay, kDays + 1> days{};   // a unit's
        std::array<int, kDays + 1> dayGaps{};      // a teacher's
        int holes = 0, lateStarts = 0, gaps = 0;
        int now = 0;
    };
    const std::vector<Holder>& holders() const { return holders_; }
    // The holder's excess with day d's lessons at `busy`, other days as they are.
    int excessWith(const Holder& h, int d, HourMask busy) const;

private:
    const Model& m_;
    std::vector<Holder> holders_;
};

// ---------------------------------------------------------------------------------------------------------

template <class Visit>
void forEachTie(const Model& m, const Block& target, const Placed& source, Visit&& visit) {
    assert(source.block != nullptr && source.day >= 1 && source.day <= kDays);
    const Block& s = *source.block;
    if (!shareStudents(m, target, s)) {
        if (shareTeacher(m, target, s)) visit(Tie::Clash, source.span, 0);
        return;
    }
    visit(Tie::Clash, source.span, 0);
    const int h = source.hour, len = s.length;
    if (&target != &s && target.assignmentSlot == s.assignmentSlot &&
        m.assignments[s.assignmentSlot].sameDay != SameDay::Anywhere) {
        // A flexible lesson's blocks may lie directly before or after each other: the target's block
        // may end right before the source's or begin right after it.
        HourMask day = kAllHours;
        if (s.flexible) day &= ~(blockHours(h - target.length, target.length) | blockHours(h + len, target.length));
        visit(Tie::SameLesson, day, 0);
    }
    const ModelIndex& ix = m.index;
    const int kind = ix.relation[static_cast<std::size_t>(ix.courseNameId[target.courseSlot]) *
                                     static_cast<std::size_t>(ix.nameCount) +
                                 static_cast<std::size_t>(source.nameId)];
    if (kind == 1) visit(Tie::NotConsecutive, hourBit(h - 1) | hourBit(h + len), 0);
    if (kind == 2) visit(Tie::DifferentDay, kAllHours, 0);
    const CoursePairs& cons = m.constraints.consecutive;
    for (auto it = source.consecutiveBegin; it != source.consecutiveEnd; ++it) {
        const auto& pair = cons.pairs[it->pair];
        // On a shared day the first course of a pair lies before the second.
        if (it->role == 1 && pair[0] == target.courseId)
            visit(Tie::ConsecutiveBefore, hourRange(h, kHours), it->pair);
        if (it->role == 0 && pair[1] == target.courseId)
            visit(Tie::ConsecutiveAfter, hourRange(1, h), it->pair);
    }
}

} // namespace torvik::rules
