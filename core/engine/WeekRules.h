// Choosing the lessons to take out of a week so that the week rules of one class or teacher hold again.
#pragma once

#include "Rules.h"

#include <functional>
#include <vector>

namespace torvik::rules {

// Appends to `out` the placed blocks of one class (teacher false) or teacher whose taking out brings its
// excess to 0: a run of lessons at one end of a day with holes, or every lesson of a day that starts after
// the entry hour, chosen one at a time by the excess each removes per hour taken. `keep` and the blocks
// `movable` refuses are never chosen. False when the excess cannot be brought to 0 that way (`out` then
// holds what was chosen so far).
bool settleChoice(const Model& model, bool teacher, int slot, int keep, const std::function<bool(int)>& movable,
                  std::vector<int>& out);

} // namespace torvik::rules
