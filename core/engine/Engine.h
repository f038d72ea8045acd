// The assignment engine on one model: placement primitives, the automatic run and its repair strategies.
// Every state of the week lives in the Model; an Engine holds only the observer, the clock, where a run
// stands and the self-check.
#pragma once

#include "Completion.h"
#include "Model.h"
#include "RunControl.h"
#include "RunObserver.h"

#include <chrono>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace torvik {

struct RunOptions {
    bool gapImprovement = false; // the editor's "Karnıyarık Hesapla"
    // "Eksik Dersleri Tamamla": after the driver's greedy pass the completion search and the exact stage
    // complete the week, or prove that it cannot be completed and say why; with gapImprovement a complete
    // week then loses teachers' gaps. Off, a run is the driver alone.
    bool complete = false;
    // With `complete`, one bound on everything after the start checks: levels, search, exact stage, gaps.
    double budgetSeconds = 60.0;
    // With `complete`, the threads the portfolio after the driver may use at once (the search and copies
    // of the exact stage); 0 takes every core. In the reproducible mode the week does not depend on it.
    int threads = 0;
    // With `complete`: the portfolio's week is a pure function of the week, the options and the
    // generator's state (the member with least work wins: exact/Portfolio.h), whatever the threads and the
    // machine's speed, as long as the run ends within its budget. Off, the first member to finish wins and
    // the portfolio has threads - 1 exact copies: sometimes faster, not repeatable.
    bool reproducible = true;
    // With `complete` and `reproducible`: copies of the exact stage in the portfolio, each with its own
    // class order and solver seed. Part of the options, so that the week does not depend on the threads.
    // Two were as fast as four on all cores for the tight 200-class weeks, and on two cores 40 % faster
    // with half the memory (bench/RESULTS.md).
    int exactCopies = 2;
    // With `complete`: the search goes on in the portfolio after its step bound, beside the exact copies;
    // off, it stops at the bound (tests use it to have the exact stage answer).
    bool searchRaces = true;
    // With `complete`: the search's steps that count as one unit of work in the portfolio, against one
    // conflict of an exact copy (exact/Portfolio.h); 0 takes the default.
    std::int64_t searchStepsPerUnit = 0;
    // With `complete`, the exact stage may be left out (the search alone then works within the budget).
    bool exact = true;
    // With `complete`, the driver hands over once this many levels in a row brought no better state; 0
    // hands over right after the greedy pass.
    int handOverLevels = 0;
    // With `complete`, the search's step bound in the portfolio (0: the default bound, which grows with
    // the week); the search's result counts when it completes within it, else the exact stage's.
    std::int64_t completionStepLimit = 0;
};

// Which stage of a run completed the week.
enum class CompletedBy {
    None,   // the week is not complete
    Driver, // the greedy pass or the driver's levels
    Search, // the completion search
    Exact,  // the exact stage
};

struct RunSummary {
    bool started = false; // false when the week has more blocks than a run can order
    int levels = 0;       // the last level entered, 0 when the run ended before the level loop
    bool stopped = false; // by the user (Esc, Ctrl-C); a started run that was not stopped is completed
    // The completion search: blocks it placed beyond the driver's best state, and its seconds.
    bool completionRan = false;
    int completed = 0;
    double completeSeconds = 0.0;
    CompletionResult completion;
    // The stages after the driver.
    CompletedBy completedBy = CompletedBy::None;
    bool exactRan = false;
    double exactSeconds = 0.0;
    // The portfolio member whose answer the run took (0 the search, k >= 1 the k-th exact copy; -1 none),
    // and the work at which it had it (learned clauses of a copy; search steps beyond the bound / 50).
    int portfolioWinner = -1;
    std::uint64_t winnerWork = 0;
    // The exact stage's solution put back through the primitives: refusals would be a fault of the encoding.
    int exactRefusals = 0;
    // No complete timetable exists with these rules; `explanation` says which, when found (the Turkish
    // explanation the exact stage builds from the rules it found in conflict).
    bool provedImpossible = false;
    std::string explanation;
    double proofSeconds = 0.0; // from the end of the driver to the proof
    // Gaps of the complete week before and after the gap stage (-1 when it did not run).
    int gapsBefore = -1;
    int gapsAfter = -1;
    double gapSeconds = 0.0;
    // Hour-restricted lessons the run found fixed: the user's pins, which no stage moves.
    int pinnedRestricted = 0;
};

// Counts of a timetable, for summaries.
struct TimetableCounts {
    int blocks = 0;
    int placed = 0;
    int unplaced = 0;
    int hours = 0;
    int unplacedHours = 0;
    int gaps = 0;
};

// The local time of day, the engine's clock unless another is set.
ClockTime systemClockTime();

// Whole seconds from start to now, hundredths ignored, across midnight (23:59:50 to 00:00:05 is 15).
int elapsedSeconds(const ClockTime& start, const ClockTime& now);

class Engine {
public:
    using Clock = std::function<ClockTime()>;

    explicit Engine(Model& model, RunObserver* observer = nullptr);

    Model& model() { return m_; }
    const Model& model() const { return m_; }
    void setObserver(RunObserver* observer);
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // Sets the stop flag; what the run window's Esc and the tool's Ctrl-C do.
    void requestStop() {
        m_.run.stop = 1;
        if (RunControl* c = control_) c->requestStop();
    }
    // The clock the run's deadline is read by (tests give their own); empty: the steady clock.
    void setRunClock(RunControl::Clock clock) { runClock_ = std::move(clock); }
    // Rebuilds the lookups after slots, short names or pairs were changed by hand.
    void reindex();

    // --- placement primitives ---
    // 1 when block e may be placed with its first hour at (d, h).
    int canPlace(int e, int d, int h) const;
    // 1 placed, 0 refused (infeasible, or e already placed).
    int place(int e, int d, int h);
    // 1 removed, 0 refused. Never removes an unplaced block or one not at (d, h); during an automatic
    // run fixed blocks are refused too.
    int remove(int e, int d, int h);
    // 0 none, 1 not consecutive, 2 different day, by the short names of the two blocks' courses.
    int relationKind(int a, int b) const;
    void computeCandidates(int e);
    // Rebuilds every grid and blocked matrix and places every placed block again, in slot order.
    void resetGrids();
    // After loading: puts the loaded placements into the grids where they still fit, lower slots first.
    void replaceStoredPlacements();

    // --- the driver ---
    int statistics();
    int gapCount();
    void saveBestState();
    void restoreBestState();
    // Level start: when the unplaced hours exceed the best by more than 10, unfixes the engine-fixed
    // blocks and goes back to the best state. Returns whether it did.
    bool fallBackWhenWorse();
    // The gap improvement as a run ends with "Karnıyarık Hesapla": from the best state, so that what it
    // gains is saved as the best state and survives the aftermath.
    void improveBestState();
    RunSummary run(const RunOptions& options = {});
    // The model side of the run window's aftermath: unfix the engine-fixed list, leave the run, take every
    // block out, rebuild the grids and put the best state back where it fits.
    void aftermath();
    // save best state, run, aftermath: the whole run as the window and the tool perform it after the checks.
    RunSummary solve(const RunOptions& options = {});
    // Whole seconds from the run's start to the clock's now.
    int elapsedSeconds() const;
    int level() const { return level_; }

    // --- repair strategies ---
    // Refills the shuffle order; false (order unchanged) when the week has more blocks than it holds.
    bool shuffleOrder();
    bool relocate(int x);
    // The strategies by their codes (RunObserver.h): "e3", "e2", "e7", "e8", and "e9" which fixes the
    // longer lesson it places; the quiet form of "e8" leaves the strategy shown as it was.
    void exchangeWithTeacher(int a);
    void exchangeWithClass(int a);
    void displaceClassLesson(int a);
    void freeClassHours(int a);
    void freeClassHoursQuietly(int a);
    void makeRoomForLongLesson(int a);
    void gapImprovement();
    bool improve(std::span<const int> list);

    TimetableCounts counts() const;

    // --- the week rules (Rules.h): a class's free-hour form and a teacher's gap limit ---
    // Takes out the fewest lessons it finds that keep every week rule again (never a fixed or pinned
    // one); returns how many blocks it took out.
    int settleWeekRules();
    // Every block placed and every week rule kept.
    bool weekComplete() const;

    // --- the completion search ---
    // Runs the search on the current state of an automatic run (see CompletionSearch); run() calls it
    // when RunOptions::complete is set.
    CompletionResult complete(const CompletionOptions& options = {});
    // Puts every free block at the start `positions` gives it (per slot; day 0 leaves it out) through
    // the primitives, taking the engine-placed lessons away first; returns the refusals.
    int placeAll(const std::vector<Position>& positions);

    // --- the self-check, for tests and for hunting a fault; off unless switched on ---
    // On, every place and remove that changes the week is followed by a check of the whole model's
    // bookkeeping: the class and teacher grids against the placed blocks, and every block's blocked matrix
    // against what the placed lessons forbid it by the rules; a grid reset is checked to leave only the
    // closed hours' weights besides. It costs a pass over the week per move. Switch it on once the
    // placements are in the grids (loading puts them there); what the matrices then hold beyond the rules
    // (an edit's leftovers) is taken as it is.
    void setSelfCheck(bool on);
    // The first fault the self-check found and the move it followed; empty while there is none.
    const std::string& selfCheckFault() const { return selfCheckFault_; }

private:
    friend class CompletionSearch;
    using Deadline = std::chrono::steady_clock::time_point;
    void completionStage();
    // The stages after the driver with "Eksik Dersleri Tamamla".
    void afterDriver(const RunOptions& options, Deadline deadline, RunSummary& summary);
    // From here on only the user's pins are fixed.
    void releaseEngineFixes();
    // The message loop's turn during the stages after the driver, with the time spent of the budget.
    void stageMessages();
    void levelLoop(int handOverAfter, const Deadline* deadline);
    void searchWithin(Deadline deadline, std::int64_t stepLimit, RunSummary& summary, std::int64_t callAt = 0,
                      std::function<void()> call = {}, std::function<bool(std::int64_t)> quit = {},
                      std::int64_t stallSteps = 0, double stallSeconds = 0.0);
    // The portfolio after the bounded search: see exact/Portfolio.h.
    void portfolio(const RunOptions& options, Deadline deadline, std::int64_t bound, RunSummary& summary);
    // The state in the model becomes the run's best state, whatever its gaps: it is the week the run keeps.
    void keepAsBestState();
    // The best state the search reaches on a week proved impossible: it ends when it stops improving.
    void bestStateOfImpossibleWeek(Deadline deadline, const RunOptions& options, RunSummary& summary);
    void gapStage(RunSummary& summary);

    bool canPlaceOnDay(const Block& el, int d, int h, int busy) const;
    bool hourTest(const Block& el, int d, int v) const;
    void neighbours(int e, int d, int h, int delta);
    void occupy(int e, int d, int h);
    void vacate(int e, int d, int h);
    void applyCourseHourRestriction(int e, Position* list, int& n) const;
    void putBack(int e, int d, int h) { place(e, d, h); }
    void restartSelfCheck(const char* when);
    void takeResidue();
    void checkAfter(const char* move, int e, int d, int h);
    void checkRebuild();
    void exchange(int a, bool sameTeacher);
    void freeSlots(int a);
    void clearEngineFixed();
    int countUnplaced() const;
    // Tells the observer which strategy starts.
    void announce(Strategy strategy);
    void sweep(void (Engine::*strategy)(int), bool longerOnly = false);
    // The passes of a level: A displaces and exchanges; B, when A brought no better state, exchanges and
    // frees hours; C, when B brought none either, releases the engine's fixes and makes room for the
    // longer lessons first.
    bool displacementPass();
    void exchangePass();
    void longLessonPass();

    Model& m_;
    RunObserver* obs_;
    Clock clock_;
    int level_ = 0;
    bool completing_ = false;
    // After the driver: engine-placed lessons are no longer fixed, only the user's pins.
    bool enginePlacedMovable_ = false;
    // The stages after the driver: when they began and the seconds they may take (0 outside them).
    std::chrono::steady_clock::time_point stageStart_{};
    double stageBudget_ = 0.0;
    // The self-check: on or off, paused while a rebuild places blocks whose flags run ahead of the grids,
    // the first fault, and per block what its matrix holds beyond the rules.
    bool selfCheck_ = false;
    bool selfCheckPaused_ = false;
    std::string selfCheckFault_;
    std::vector<DayHour<int>> residue_;
    // The run's stop request and deadline while a run is on (nullptr otherwise).
    RunControl* control_ = nullptr;
    RunControl::Clock runClock_;
};

} // namespace torvik
