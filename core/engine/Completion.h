// The completion search: after the driver, places the lessons still unplaced by moving and evicting placed
// ones (a tabu-guided ejection search), through the placement primitives only, within a time budget.
#pragma once

#include "Model.h"
#include "RunControl.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace torvik {

class Engine;

struct CompletionOptions {
    // Wall-clock bound. The clock is only read to stop: a search that ends within it never depends on it.
    double budgetSeconds = 60.0;
    // Steps after which the search gives up regardless of time (0: no bound); deterministic, for tests.
    std::int64_t stepLimit = 0;
    // Called once as step `callAt` begins (0: never); the exact stage starts here only on weeks the search
    // does not finish at once.
    std::int64_t callAt = 0;
    std::function<void()> call;
    // Ends the search after this many steps and seconds, both, without a better state (steps 0: never).
    std::int64_t stallSteps = 0;
    double stallSeconds = 0.0;
    // Asked between steps now and then with the steps so far; true ends the search as a stop would, but
    // without the stop flag.
    std::function<bool(std::int64_t steps)> quit;
    // The run's control: its stop request and deadline end the search as the stop flag and the budget do.
    const RunControl* control = nullptr;
};

struct CompletionResult {
    int unplacedBefore = 0; // best unplaced count when the search began
    int unplacedAfter = 0;  // best unplaced count when it ended
    int completed = 0;      // unplacedBefore - unplacedAfter: blocks the search placed
    std::int64_t steps = 0;
    double seconds = 0.0;
    bool stopped = false;     // the stop flag ended it
    bool budgetSpent = false; // the time budget or the step limit ended it
    // Evictions whose placement the primitives then refused; the conflict reading missed a rule if not 0.
    std::int64_t refusals = 0;
};

// One search on one engine's model during an automatic run (the engine's automatic-run flag is set).
// It starts from the model's current state, keeps the run state's best values and best-state fields up
// to date by the driver's order, and ends in the best state it reached; when it reached nothing as good
// as the driver's best, it ends in the state it started from, and the driver's best state stays saved
// for the aftermath to put back. Lessons fixed when it starts are never moved; its own placements fix
// none (an hour-restricted lesson it places stays movable). Its choices come from a generator seeded by
// the run's generator state.
class CompletionSearch {
public:
    explicit CompletionSearch(Engine& engine);
    CompletionResult run(const CompletionOptions& options);

private:
    using Mask = std::uint32_t; // bit t is lesson hour t of one day

    // One placed block that keeps `block` from some hours of one day, and which hours.
    struct Blocker {
        int block;
        Mask hours;
    };
    // A placement change made by the search, so it can be taken back to the best state.
    struct Move {
        int block;
        std::int8_t day;
        std::int8_t hour;
        bool placed;           // true: it was placed here; false: it was removed from here
        std::uint8_t wasFixed; // CAKILDIMI before a placement (placing an hour-restricted course fixes it)
    };

    // Unplaced blocks the search still works on, with O(1) insertion and removal.
    struct OpenSet {
        std::vector<int> items;
        std::vector<int> slot; // index in items, -1 when absent
        void add(int e);
        void erase(int e);
    };

    void prepare();
    bool place(int e, int d, int h);
    void remove(int e);
    void undoTo(std::size_t length);
    void markOpen(int e);
    void markPlaced(int e);
    void updateGaps(int teacherSlot, int d);

    // Hours of day fd that f, placed (or to be placed) at (fd, fh), forbids to e; the rules the blocked
    // matrices count: the class's and the teacher's lessons, other blocks of one lesson, course pairs.
    Mask blockedBy(const Block& e, const Block& f, int fh) const;
    void collectBlockers(int e);
    int pickBlock();
    // One step for block e: a free candidate, or the position that evicts least; false when e cannot
    // move at all (every position is closed or held by fixed lessons).
    bool step(int e);
    // The free candidate (1-based) that adds fewest gaps for the teacher, 0 when none.
    int freeCandidate(int e);
    int evict(int e);
    int evictKeepingWeekRules(int e);
    bool settleAround(int e);
    std::int64_t evictionCost(int f) const;
    bool isBetterThanBest(bool equalCounts) const;
    void saveBest();
    void noteProgress(bool figures);

    Engine& engine_;
    Model& m_;
    std::mt19937 rng_;
    std::int64_t step_ = 0;
    std::int64_t lastBetterStep_ = 0;
    std::chrono::steady_clock::time_point lastBetterTime_{};
    std::int64_t refusals_ = 0;

    // Positions each block may take whatever else is placed: attendance, open hours, course-hour mask.
    std::vector<int> positionStart_;
    std::vector<Position> positions_;

    std::vector<std::int64_t> placedAtStep_;
    std::vector<int> evictions_;
    OpenSet open_;
    std::vector<std::uint8_t> stuck_;

    // The state's figures, kept step by step so the best state is recognised without a full count.
    int unplaced_ = 0;
    int unplacedHours_ = 0;
    int gaps_ = 0;
    std::vector<int> dayGaps_; // [teacher * 8 + day]

    std::vector<Move> journal_;    // moves since the best state (or since the start)
    bool journalFromBest_ = false; // the journal starts at the saved best state

    std::array<std::vector<Blocker>, kDays + 1> blockers_;
    std::array<int, kDays + 1> teacherBusy_{};
    std::vector<int> chosen_, trial_, extra_;
    // The week rules: whether the model has any, the classes and teachers a move touched (teacher flag,
    // slot), and the lessons taken out to keep them.
    bool weekRules_ = false;
    std::vector<std::pair<bool, int>> holders_;
    std::vector<int> settled_;
    struct Option {
        std::int64_t cost;
        std::uint32_t tie;
        Position at;
        std::vector<int> evicted;
    };
    std::vector<Option> options_;
};

} // namespace torvik
