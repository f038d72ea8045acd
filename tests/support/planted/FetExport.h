// A week in FET's input format (.fet, read by fet-cl 6.8.5) with the same hard rules, and FET's
// timetable read back into the week's block rows.
//
// How the rules map (weight 100 % throughout):
//   school days and hours        the days any class attends, hours 1 .. the latest exit hour
//   classes                      one students year each; the hours outside its attendance are
//                                ConstraintStudentsSetNotAvailableTimes
//   blocks                     one activity each (id = block id, the lesson's blocks one group)
//   closed hours                 ConstraintTeacherNotAvailableTimes
//   general daily maximum        ConstraintTeachersMaxHoursDaily
//   blocks of one lesson         ConstraintMinDaysBetweenActivities, 1 day. Not exact for divisible or
//                                joinable courses: the engine lets two of their blocks sit side by side
//                                on one day, FET has no rule for "same day only if adjacent", so FET gets
//                                the stricter rule (a timetable FET finds is always one the engine
//                                accepts, not the other way round)
//   different-day pair           ConstraintMinDaysBetweenActivities, 1 day, per two blocks of one class
//   not-consecutive pair         ConstraintMinGapsBetweenActivities, 1 hour, per two blocks of one class
//   consecutive pair             ConstraintTwoActivitiesOrderedIfSameDay: what the primitives enforce is
//                                "on a shared day the first course lies before the second"; placing it
//                                directly before is only the engine's first choice
//   course-hour restriction      ConstraintActivityPreferredStartingTimes: the starts whose block lies
//                                in the restriction window of the block's class on each allowed day
//   pinned placements            ConstraintActivityPreferredStartingTime, permanently locked
// Pair rules match by short name (different day, not consecutive) and by course (consecutive), as the
// placement primitives do.
#pragma once

#include "WeekData.h"

#include <string>

namespace torvik::plant {

// The .fet text of `week` (its own week's attendance and closed hours); `name` is the institution name.
std::string fetFile(const WeekData& week, const std::string& name);

struct FetReading {
    WeekData timetable; // the week with FET's placements stored on its block rows
    int placed = 0;
    int pinsMoved = 0; // pinned blocks FET put anywhere but at their pin
    std::string error; // empty when the file was read
};

// Reads the timetable fet-cl writes: <name>_activities.xml, or <name>_data_and_timetable.fet (always
// written). Pins stay pinned.
FetReading readFetTimetable(const std::string& xml, const WeekData& week);

} // namespace torvik::plant
