// An independent check of a timetable against every hard rule, written from the rules themselves and
// sharing no code with the placement primitives: it reads only WeekData rows.
#pragma once

#include "Model.h"
#include "WeekData.h"

#include <string>
#include <vector>

namespace torvik::test {

// Every violated rule of the placed block rows of `data`, one line each; empty when the timetable holds.
// Course-hour restrictions are checked for every placed block, so a run must start from an empty week
// or from stored placements that already keep them.
std::vector<std::string> checkTimetable(const WeekData& data);

// The model's own bookkeeping: grids agree with the placed blocks, assignments list their blocks.
std::vector<std::string> checkInvariants(const Model& model);

// Joins violations for a test failure message.
std::string describe(const std::vector<std::string>& violations, std::size_t max = 10);

} // namespace torvik::test
