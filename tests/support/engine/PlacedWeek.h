// What the engine tests ask of a week after a run: its placements, and every rule the rows written back
// from the model break, with the model's own bookkeeping checked too.
#pragma once

#include "Model.h"
#include "RuleChecker.h"
#include "WeekData.h"
#include "WeekLoad.h"

#include <array>
#include <string>
#include <vector>

namespace torvik::test {

// Every violation of `rows` with the model's placements written into them, then the model's invariants.
inline std::vector<std::string> weekViolations(const WeekData& rows, const Model& m) {
    WeekData data = rows;
    applyPlacements(data, m);
    auto out = checkTimetable(data);
    for (auto& v : checkInvariants(m)) out.push_back(v);
    return out;
}

// (placed, day, hour) of every block, for comparing two runs.
inline std::vector<std::array<int, 3>> placementsOf(const Model& m) {
    std::vector<std::array<int, 3>> out;
    for (int e = 1; e <= m.blockCount; ++e)
        out.push_back({m.blocks[e].placed, m.blocks[e].day, m.blocks[e].hour});
    return out;
}

} // namespace torvik::test
