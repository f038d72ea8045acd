// The rules of a timetable in one place: the hours a lesson may take on its own (in the week, the class
// present, the teacher open, the course-hour restriction), the hours one placed lesson forbids another
// (clashes, blocks of one lesson, course pairs), the teacher's daily maximum and the gap count. The
// placement primitives, the completion search, the diagnostics and the exact stage all ask here.
#pragma once

#include "Model.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>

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

// Whether the class of e is present, and its teacher open, at hour t of day d (d and t in range).
inline bool presentAt(const Model& m, const Block& e, int d, int t) {
    assert(d >= 1 && d <= kDays && t >= 1 && t <= kHours);
    const auto& window = m.classes[e.classSlot].attendance[weekOf(m)][d];
    return t >= window[0] && t <= window[1];
}
inline bool openAt(const Model& m, const Block& e, int d, int t) {
    assert(d >= 1 && d <= kDays && t >= 1 && t <= kHours);
    return m.teachers[e.teacherSlot].openHours[weekOf(m)][d][t] != 0;
}
// Whether e's block at (d, h) lies in the week, with the class present and the teacher open at every hour.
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

// What one lesson placed at a position forbids others on its day.
enum class Tie {
    Clash,             // the same class or the same teacher at the same hour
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
// source itself (its own hours are then a clash, and pairs of its course with itself apply). Lessons of other
// classes and teachers are never tied.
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

// The class's lesson hours of day d, from the class's grid of placed lessons.
HourMask classBusyMask(const Model& model, int classSlot, int d);
// Whether the class has a free-hour form that some week could break (holes limited or the day starting
// at the entry hour).
bool hasFreeHourForm(const Model& model, int classSlot);
// Whether the teacher's gaps are limited.
inline bool hasGapLimit(const Model& m, int teacherSlot) {
    return m.teachers[teacherSlot].gapMaximum >= 0;
}
// What one day of the class counts against its form when its lessons lie at `busy`: holes, and free
// hours before the first lesson. Free hours at the day's edges count nothing.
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
// The excess of a class or a teacher over the placed lessons of the model.
int classExcess(const Model& model, int classSlot);
int teacherExcess(const Model& model, int teacherSlot);
// Whether any class or teacher of the model has a week rule.
bool hasWeekRules(const Model& model);
// The excess of the whole week: 0 when every week rule holds.
int weekExcess(const Model& model);

// The week rules of one class and one teacher as a lesson sees them: the counts of their days now, and
// whether one more block would make their excess grow. Built on the model's current placements.
class ExcessProbe {
public:
    // With `without`, that placed block is left out of the counts, as when it is lifted to move.
    ExcessProbe(const Model& model, int classSlot, int teacherSlot, int without = 0);
    // Whether either has a week rule at all; when not, nothing ever grows.
    bool active() const { return classRule_ || teacherRule_; }
    // Whether a block at hours `span` of day d makes the class's or the teacher's excess grow.
    bool grows(int d, HourMask span) const;
    int classExcessNow() const { return classNow_; }
    int teacherExcessNow() const { return teacherNow_; }
    // The class's or the teacher's excess with day d's lessons at `busy`, other days as they are.
    int classExcessWith(int d, HourMask busy) const;
    int teacherExcessWith(int d, HourMask busy) const;

private:
    const Model& m_;
    int class_, teacher_;
    bool classRule_ = false, teacherRule_ = false;
    std::array<HourMask, kDays + 1> classBusy_{}, teacherBusy_{};
    std::array<ClassDay, kDays + 1> classDays_{};
    std::array<int, kDays + 1> teacherGaps_{};
    int holes_ = 0, lateStarts_ = 0, gaps_ = 0;
    int classNow_ = 0, teacherNow_ = 0;
};

// ---------------------------------------------------------------------------------------------------------

template <class Visit>
void forEachTie(const Model& m, const Block& target, const Placed& source, Visit&& visit) {
    assert(source.block != nullptr && source.day >= 1 && source.day <= kDays);
    const Block& s = *source.block;
    const bool sameClass = target.classSlot == s.classSlot;
    if (!sameClass) {
        if (target.teacherSlot == s.teacherSlot) visit(Tie::Clash, source.span, 0);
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
