// Over-constrained variants of a planted school: the same week with rules added — closed hours, pair
// rules, a lower daily maximum, course-hour restrictions, pinned lessons. Each variant says what is known
// about it: complete (the witness still keeps every rule), impossible (with the argument that proves it),
// or unknown.
#pragma once

#include "PlantedSchool.h"

#include <string>
#include <vector>

namespace torvik::plant {

enum class Expect { Complete, Impossible, Unknown };

struct Variant {
    std::string name; // <school>-v<nn>-<what>
    WeekData data;
    Expect expected = Expect::Unknown;
    std::string why; // the argument for Impossible, what was added otherwise
};

// About thirty variants of `school`; the same school always gives the same variants.
std::vector<Variant> variantsOf(const School& school);

// "complete", "impossible", "unknown".
std::string expectationText(Expect e);

} // namespace torvik::plant
