// The exact stage: the week's formula solved by CaDiCaL, on its own copy of the model so that it may run on
// a thread of its own beside the completion search; and, for a week it proves impossible, a small set of
// the school's rules (or of its lessons) that cannot hold together, named in Turkish.
#pragma once

#include "exact/Encoding.h"
#include "exact/SatSolver.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace torvik::exact {

struct ExactResult {
    Outcome outcome = Outcome::Unknown;
    // Per block slot the start the solution gives it; (0, 0) for a block that is not a variable.
    std::vector<Position> positions;
    double seconds = 0.0;
    int variables = 0;
    std::size_t clauses = 0;
};

// Per block slot, where the model has it placed; (0, 0) when unplaced.
std::vector<Position> placementsOf(const Model& model);

class ExactStage {
public:
    // Copies the model: the stage never reads the caller's model again. `options.control`, when set, stops
    // the formula's building early.
    explicit ExactStage(const Model& model, EncodingOptions options = {},
                        std::string configuration = kConfiguration, int solverSeed = 0);

    // CaDiCaL's configuration for timetables: it found complete weeks fastest (bench/RESULTS.md).
    static constexpr const char* kConfiguration = "sat";
    ~ExactStage();

    // Builds the formula on first use and solves it. `guess` (per block slot), when given, is the value the
    // solver tries first for each start; the search's state is no good guess on a tight week (it doubled
    // the solver's work there), so the stages give none.
    ExactResult solve(const SatSolver::Poll& poll, std::span<const Position> guess = {});

    const Model& model() const { return *copy_; }
    Encoding& encoding();
    SatSolver& solver();

private:
    std::unique_ptr<Model> copy_;
    EncodingOptions options_;
    std::string configuration_;
    int solverSeed_ = 0;
    std::unique_ptr<Encoding> encoding_;
    std::unique_ptr<SatSolver> solver_;
};

// Why a week has no complete timetable.
struct Explanation {
    bool found = false;   // a set of rules or lessons was proved to conflict
    bool minimal = false; // every member was shown to be needed
    bool lessons = false; // the lessons alone do not fit; `items` are lessons, not rules
    std::vector<RuleGroup> items;
    std::string text; // "Bu hafta bu kurallarla tamamlanamaz: ..."
};

// Looks for the school rules that together leave no complete timetable, and when the rules alone explain
// nothing, for the lessons that cannot all be placed; each set is minimised while `control` (when given)
// lets the run go on. Its formulas are built under the same control.
Explanation explainImpossible(const Model& model, const RunControl* control);

// The Turkish name of one rule group or lesson ("ALİ öğretmenin kapalı saatleri").
std::string ruleText(const Model& model, const RuleGroup& group);

inline constexpr const char* kTextCannotComplete = "Bu hafta bu kurallarla tamamlanamaz";

} // namespace torvik::exact
