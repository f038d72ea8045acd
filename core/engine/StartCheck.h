// The checks a run makes before it starts, as figures: which check refuses the run and what it found. The
// run window and the command-line tool say it in their words (RunTexts.h of torvik_runtexts).
#pragma once

#include "Model.h"

#include <vector>

namespace torvik {

// The first check that refuses a run, in the order they are made.
enum class StartRefusal {
    None,
    ClassHours,    // a class attends a different number of hours than its courses take (fewer, for a class
                   // with free hours)
    NoTeacher,     // an assignment has no teacher
    TooManyBlocks, // the week has more blocks than a run can order
};

// A class whose attended hours in the current week differ from the weekly hours of its courses, or for a
// class with free hours, are fewer.
struct ClassHoursMismatch {
    int classSlot = 0;
    int attended = 0;
    int taught = 0;

    bool operator==(const ClassHoursMismatch&) const = default;
};

struct StartCheck {
    StartRefusal refusal = StartRefusal::None;
    // With ClassHours: every class whose figures differ, in slot order.
    std::vector<ClassHoursMismatch> classes;
    // With TooManyBlocks: the week's blocks and the most a run orders.
    int blockCount = 0;
    int blockLimit = 0;

    bool ok() const { return refusal == StartRefusal::None; }
};

// Hours a class attends in `week`: over the days whose exit hour is not 0, exit - entry + 1.
int classAttendanceHours(const Model& model, int classSlot, int week);

// The start checks of a run on the model's current week, in order; the first failing one, or ok when a
// run may start. Beyond the class hours and the teachers, a week with more blocks than a run can order
// is refused.
StartCheck checkStart(const Model& model);

} // namespace torvik
