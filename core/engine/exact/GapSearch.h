// Fewer teachers' gaps (and holes of classes with free hours) in a complete week: a large-neighbourhood search that frees the lessons of a few
// teachers who share classes and asks the SAT solver for a placement of them with fewer gaps, every other
// lesson staying where it is, so the week stays complete and keeps every rule.
#pragma once

#include "exact/Encoding.h"
#include "exact/SatSolver.h"

#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace torvik::exact {

class GapSearch {
public:
    // The model must hold a complete week; it is read, never changed.
    explicit GapSearch(const Model& model);
    ~GapSearch();

    // Improves until `stop` says so or no neighbourhood improves any more. Returns the positions (per
    // block slot, (0, 0) for the user's pins) of the best week found, or nothing when none has fewer gaps.
    std::vector<Position> run(const std::function<bool()>& stop);

    int gapsBefore() const { return before_; }
    int gapsAfter() const { return current_; }
    int neighbourhoods() const { return tried_; }

private:
    struct DayGaps {
        std::vector<int> gapVars; // one per hour that can be a gap
    };
    int gapsOf(int teacher) const;
    const std::vector<int>& gapVars(int teacher, int day);
    // A class with free hours: its holes count with the teachers' gaps.
    int holesOf(int klass) const;
    const std::vector<int>& holeVars(int klass);
    int trueVar();

    const Model& m_;
    Encoding enc_;
    SatSolver solver_;
    std::mt19937 rng_;
    std::vector<Position> at_; // current start of every block slot
    std::vector<std::vector<int>> teacherClasses_;
    std::vector<std::vector<int>> dayGapVars_; // [teacher * 8 + day]
    std::vector<std::uint8_t> dayGapMade_;
    std::vector<std::vector<int>> classHoleVars_; // [class], made on first use
    std::vector<std::uint8_t> classHoleMade_;
    int true_ = 0;
    int before_ = 0;
    int current_ = 0;
    int tried_ = 0;
};

} // namespace torvik::exact
