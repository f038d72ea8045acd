// Why a week cannot be completed and why a lesson is not placed: a feasibility report computed before a
// run, and the reasons the placement rules refuse each position of one block. Pure functions of the model.
#pragma once

#include "Model.h"

#include <cstdint>
#include <string>
#include <vector>

namespace torvik {

// ---------------------------------------------------------------------------------------------------------
// Feasibility report

enum class FindingKind {
    NoDailyHours,  // the general daily maximum is below one hour: nothing can be placed
    UnlinkedBlock, // a block whose assignment, course, class or teacher was not loaded
    BlockNoRun,    // no day has the block's length of hours with the class present and the teacher open
    BlockOverDailyMaximum, // the block is longer than the general daily maximum
    CourseHourRestriction, // the course-hour restriction leaves no place for the block
    BlocksOverDays,        // the blocks of one lesson need more days than they fit on
    DifferentDayOverDays,  // two different-day lessons of a class need more days than they fit on
    TeacherClassHours,     // a teacher's hours with one class exceed the class's hours the teacher is open
    TeacherOpenHours, // a teacher's hours exceed the open hours within the windows of the teacher's classes
    TeacherDailyMaximum,  // a teacher's hours exceed what the daily maximum lets the open days hold
    TeacherDayMaximum,    // ... what the daily maximum lets the teacher's days a week hold
    BlocksOverTeacherDays, // the blocks of one lesson need more days than the teacher's days a week
    ClassTeachersClosed,  // a class's hours exceed its present hours at which one of its teachers is open
    ConsecutiveCannotFit, // warning: a consecutive pair never fits one after the other in the class's day
};

// One finding. Slots refer to the model's arrays; 0 means not concerned.
struct Finding {
    FindingKind kind = FindingKind::BlockNoRun;
    // True when the finding proves that no complete timetable keeps the rules; false for a warning that
    // a constraint can never be met although the run may still place every lesson.
    bool proof = true;
    int teacher = 0;
    int klass = 0;
    int course = 0;
    int otherCourse = 0; // the second course of a pair finding
    int assignment = 0;  // assignment slot of a lesson finding
    int block = 0;       // one block the finding is about (the first of a group)
    int needed = 0;      // hours or blocks that must be placed
    int available = 0;   // hours or blocks the rules leave room for
    std::vector<int> days;
    std::string text; // Turkish, one sentence
};

struct FeasibilityReport {
    std::vector<Finding> findings;
    // Some finding proves that the week cannot be completed.
    bool infeasible() const;
    // Every finding on a line of its own, warnings marked; a line saying nothing was found when empty.
    std::string text() const;
};

// Cheap exact checks on the loaded week (current week of the run state). A proof is given only when no
// complete timetable can keep every rule of the placement primitives and the course-hour restrictions,
// whatever is placed now; placements are ignored. The run's start checks (checkStart) are not
// repeated here.
FeasibilityReport feasibilityReport(const Model& model);

// ---------------------------------------------------------------------------------------------------------
// Why not: the reasons a position of one block is refused

enum class ReasonKind {
    OutsideDay,     // the block does not lie within hours 1-16 of days 1-7
    ClassAbsent,    // the class is not present at an hour of the block
    TeacherClosed,  // the teacher's closed hour
    DailyMaximum,   // the teacher's hours of the day plus the block exceed the daily maximum (the general one
                    // or the teacher's own)
    DayMaximum,     // the day would be one more than the teacher's days a week
    TeacherBusy,    // the teacher teaches another class then
    ClassBusy,      // the class has another lesson then
    SameLesson,     // another block of the same lesson lies on that day
    NotConsecutive, // a not-consecutive partner lies right beside
    DifferentDay,   // a different-day partner lies on that day
    Consecutive,    // a consecutive partner: the first course must lie before the second
    CourseHour,     // the course-hour restriction (the candidates' mask, not tested by canPlace)
    // The week rules (Rules.h), which the candidates keep and canPlace does not test:
    ClassHoles,     // the class's free hours between lessons would exceed its form
    ClassLateStart, // the class's day would begin after its entry hour
    TeacherGaps,    // the teacher's gap hours would exceed the teacher's limit
    AlreadyPlaced,  // the block itself lies there
    Leftover,       // a block count no rule explains now (an hour closed and opened again by hand)
};

struct Reason {
    ReasonKind kind = ReasonKind::OutsideDay;
    int day = 0;
    std::uint32_t hours = 0; // bit t: the reason forbids hour t of the day
    int block = 0;           // the placed block standing in the way, 0 for a setting
    int count = 0;           // DailyMaximum: hours the teacher already has that day; DayMaximum: days
                             // with lessons; the week rules: the excess the position would leave
    int limit = 0;           // DailyMaximum, DayMaximum, the week rules: the limit
    int detail = 0;          // Consecutive: 1 the block must lie before the partner, 2 after it; a class's
                             // or a teacher's setting or week rule: that class's or teacher's slot (a
                             // lesson of several classes or teachers is told of each on its own)
    std::string text;        // Turkish
};

// Reasons the block `e` cannot start at (d, h); empty exactly when canPlace accepts the position, the
// course-hour restriction allows it and the week rules of its class and teacher do not get worse there.
// Reasons other than CourseHour and the week rules are exactly what canPlace tests.
std::vector<Reason> reasonsAt(const Model& model, int e, int d, int h);

// The texts of `reasons`, one a line.
std::string reasonsText(const std::vector<Reason>& reasons);

struct DayWhyNot {
    int day = 0;
    std::vector<int> freeStarts; // start hours with no reason at all
    // The reasons of the day's other starts, one per cause, with the hours of all starts merged; a start
    // the class is away for adds only that reason.
    std::vector<Reason> reasons;
};

struct WhyNot {
    int block = 0;
    bool placed = false;
    int length = 0;              // SURE
    int day = 0, hour = 0;       // where a placed block lies
    std::string header;          // "9A sınıfının MATEMATİK dersi (ALİ, 2 saat)"
    std::vector<DayWhyNot> days; // days 1 to 7
    // The header and one line per day.
    std::string text() const;
};

// For each day, the free starts of `e` and the reasons its other starts are refused.
WhyNot whyNot(const Model& model, int e);

// The whyNot() text of every unplaced block, in slot order; empty when all are placed.
std::string unplacedWhyNotText(const Model& model);

// Full Turkish day name of day 1 to 7 ("Pazartesi" ... "Pazar"); empty otherwise.
const char* dayName(int day);

} // namespace torvik
