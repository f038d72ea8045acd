// Writes a school given as WeekData rows into a school database, so the program's own loader, the run
// window and torvik-cli solve can work on schools built in code (test fixtures, generated benchmarks).
#pragma once

#include "Database.h"
#include "WeekData.h"

namespace torvik::test {

// Inserts every row of `data` (teachers with their closed-hours texts and the daily maximum, classes with
// the attendance of data.week, courses, assignments, placement rows, course pairs, course-hour
// restrictions and lesson hours) into the tables of an empty school database, in one transaction.
// Throws DatabaseError and writes nothing when a statement fails.
void writeSchool(Database& db, const WeekData& data);

} // namespace torvik::test
