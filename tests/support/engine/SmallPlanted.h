// Small planted schools for engine tests: each class's week is tiled first and teachers are chosen for
// whole lessons, so a complete timetable exists by construction; pair rules, course-hour restrictions and
// a daily maximum are among its rules.
#pragma once

#include "SchoolBuilder.h"

#include <array>
#include <vector>

namespace torvik::test {

struct Planted {
    SchoolBuilder school;
    std::vector<std::array<int, 3>> timetable; // block id, day, first hour
    // The rows with the planted timetable stored in them.
    WeekData withTimetable() const;
};

// `classes` classes of 25 hours, Monday to Friday from hour 1, 2 or 3; each lesson goes to the busiest
// teacher of its subject who is free at its hours (few spare teachers), or to a new one.
Planted plantedSchool(unsigned seed, int classes);

} // namespace torvik::test
