// Schools the run window and torvik-cli tests run on, built in code and written into a database file.
#pragma once

#include "Database.h"
#include "SchoolBuilder.h"

#include <QString>

namespace torvik::test {

// Two classes with shared teachers whose lessons the greedy pass places at once.
SchoolBuilder easySchool();

// `classes` classes present Monday to Friday, hours 1-6, ten courses each (30 hours), taught by
// `teachers` teachers drawn at random, with a few course pairs and closed hours: the driver works through
// its levels and usually leaves lessons unplaced. The same seed gives the same school.
SchoolBuilder crowdedSchool(unsigned seed, int classes, int teachers);

// `classes` classes present Monday to Friday, hours 1-6, whose week is tiled first; each lesson then goes
// to the busiest teacher of its course who is free at its hours, and each hour a teacher does not teach is
// closed with a chance of `closedPercent` in 100. So a complete timetable exists by construction, while
// few spare teachers and closed hours leave the driver short of it. The same seed gives the same school.
SchoolBuilder plantedSchool(unsigned seed, int classes, int closedPercent);

// Adds two classes present only on Monday hour 1, each with a one-hour lesson of the same teacher: one of
// the two can never be placed, yet each could take the other's place, so a search never runs out of
// moves and only its budget or a stop ends it.
void addOverbookedTeacher(SchoolBuilder& b);

// Adds a one-hour lesson to a new class present only on Monday hour 1, whose teacher is closed then:
// it can never be placed, so the driver goes through all its levels.
void addUnplaceableLesson(SchoolBuilder& b);

// Writes `school` into a new school database at `path` (made with the default password).
void writeSchoolFile(const QString& path, const WeekData& school);

} // namespace torvik::test
