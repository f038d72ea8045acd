// The week's rules asked of the rules module alone, beside the engine's own answers: the tests compare the
// two on random walks through a week.
#pragma once

#include "Engine.h"
#include "Model.h"

#include <string>

namespace torvik::test {

// Whether block e may start at (d, h) by the rules module alone: every class present, every teacher of the
// block open and within its limits, and nothing placed on the day forbidding the hours.
bool rulesAllow(const Model& m, int e, int d, int h);

// Whether a start of e keeps its course-hour restriction and does not make its week rules worse.
bool candidateByRules(const Model& m, int e, int d, int h);

// Walks `steps` random moves through the engine's week (placing a block at one of its candidates, or
// removing a placed one) and at every block considered checks, for every start of days 1-5, that canPlace,
// the candidates and the diagnostics' reasons agree with the rules module. Returns the first disagreement
// or refused move, empty when there is none.
std::string walkDisagreement(Model& m, Engine& engine, unsigned seed, int steps = 60);

} // namespace torvik::test
