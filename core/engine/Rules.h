// The rules of a timetable in one place: the hours a lesson may take on its own (in the week, the class
// present, the teacher open, the course-hour restriction), the hours one placed lesson forbids another
// (clashes, blocks of one lesson, course pairs), the teacher's daily maximum and the gap count. The
// placement primitives, the completion search, the diagnostics and the exact stage all ask here.
#pragma once

#include "Model.h"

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
// The most hours the teacher may teach on one day: the general daily maximum.
inline int dailyMaximumOf(const Model& m, int /*teacherSlot*/) {
    return generalDailyMaximum(m);
}
// Whether `length` more hours may join the `busy` hours the teacher has on a day.
inline bool withinDailyMaximum(const Model& m, int teacherSlot, int busy, int length) {
    return busy + length <= dailyMaximumOf(m, teacherSlot);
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
    if (&target != &s && target.assignmentSlot == s.assignmentSlot) {
        HourMask day = kAllHours;
        if (s.flexible) day &= ~(hourBit(h - 1) | hourBit(h + 1));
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
