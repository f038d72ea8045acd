// The portfolio after the driver: the completion search and copies of the exact stage (each with its own
// class order and solver seed) work on one week side by side, and one of them gives the week.
//
// In the reproducible mode the winner is the member that finished with the least work, counted by
// deterministic counters (the exact copies' learned clauses, one per conflict; the search's steps beyond
// its step bound, kSearchStepsPerUnit to a unit), the lower member on a tie. Each member's course is a
// pure function of the week, so the winner, and the week stored, do not depend on how many threads ran
// them or how fast: a race decides once every other member has finished or worked past the winner's work,
// and members take turns on the threads by least work first when there are fewer threads than members.
// In the fastest mode the first member to finish in time wins.
#pragma once

#include "RunControl.h"
#include "exact/ExactStage.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace torvik::exact {

// Search steps per unit of work, against one conflict of a copy: the search ran 60-80 steps in the time a
// copy had a conflict on the tight planted weeks. A little under that, the search is rarely the member
// the race waits for (at 100 it was, and a tight 200-class week took 37 s instead of 24 s).
inline constexpr std::int64_t kSearchStepsPerUnit = 50;
// Work a member does between two turns when there are fewer threads than members.
inline constexpr std::uint64_t kTurnUnits = 2000;

// How exact copy k (k >= 1) of the portfolio differs from the plain stage: copy 1 is the week's own class
// order and CaDiCaL's default seed, copy k shuffles the classes by k - 1 and seeds the solver with k - 1.
struct CopyVariant {
    std::uint32_t classShuffle = 0;
    int solverSeed = 0;
};
inline CopyVariant copyVariant(int k) {
    return {static_cast<std::uint32_t>(k - 1), k - 1};
}

// One member's state as the choice reads it.
struct MemberState {
    bool finished = false;  // it has an answer: a complete week, or a decision on the formula
    bool out = false;       // it ended without an answer (stopped, gave up)
    std::uint64_t work = 0; // the work at which it finished, or done so far
};

// The reproducible choice over every member's state: the index of the member that finished with least
// work (the lower index on a tie), or -1 while another member may still finish with less, or when none
// finished and none can.
int reproducibleWinner(std::span<const MemberState> members);

// Whether no member can finish any more, or the winner is known.
bool raceDecided(std::span<const MemberState> members);

class WorkRace {
public:
    // `threads` members work at once at most; in the fastest mode every member has a thread.
    WorkRace(int members, int threads, bool reproducible);

    int members() const { return static_cast<int>(state_.size()); }
    bool reproducible() const { return reproducible_; }

    // Member i begins: waits for a thread of its own. False when the race is over before it started.
    // `pump`, when given, is called while waiting (the caller's message loop); true from it cancels.
    bool enter(int i, const std::function<bool()>& pump = {});
    // Member i has done `work` so far. False when it should stop: it can no longer win, or the race is
    // decided or cancelled. Between turns it may wait here while members with less work run.
    bool progress(int i, std::uint64_t work, const std::function<bool()>& pump = {});
    // Member i has its answer at `work`.
    void finish(int i, std::uint64_t work);
    // Member i ended without an answer.
    void leave(int i);
    // Every member stops (a stop request, the deadline).
    void cancel();

    // Waits until the race is decided or cancelled, turning `pump` every 10 ms; true from it cancels.
    void wait(const std::function<bool()>& pump);
    // The winner (-1: none, or not decided yet).
    int winner() const;
    // Of the members with an answer, the one with least work (-1: none): what a run cut short by its
    // deadline or a stop takes, since a complete week beats none.
    int bestAnswer() const;
    bool decided() const;
    bool cancelled() const;
    // The members' states as they stand.
    std::vector<MemberState> states() const;

private:
    bool canStillWin(int i) const;
    bool over() const;
    bool myTurn(int i) const;
    void release(int i);
    bool acquire(int i, std::unique_lock<std::mutex>& lock, const std::function<bool()>& pump);

    const bool reproducible_;
    const int threads_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<MemberState> state_;
    std::vector<std::uint8_t> running_, waiting_;
    std::vector<std::uint64_t> nextTurn_;
    int free_ = 0;
    int first_ = -1; // fastest mode: the first to finish
    bool cancelled_ = false;
};

// One exact copy of the portfolio (copy `member` >= 1, copyVariant(member)), on its own copy of the week
// and a thread of its own. It works while the race lets it (its turns, and until it can no longer win) and
// while its control, which hangs under the run's, has not ended: a stop or the run's deadline ends its
// formula's building and its solving alike, and it then leaves the race without an answer. Otherwise it
// reports its answer with its work; a refutation's answer includes its explanation.
class PortfolioCopy {
public:
    PortfolioCopy(const Model& model, const RunControl& run, std::shared_ptr<WorkRace> race, int member);
    ~PortfolioCopy();
    PortfolioCopy(const PortfolioCopy&) = delete;
    PortfolioCopy& operator=(const PortfolioCopy&) = delete;

    void start();
    // From any thread: the copy ends at its next poll.
    void stop();
    void join();

    // After join(): the outcome (Unknown when it ended without an answer), and its explanation.
    const ExactResult& result() const { return result_; }
    const Explanation& explanation() const { return explanation_; }
    // After join(): the solver's work (learned clauses), 0 when it never solved.
    std::uint64_t work() const { return work_; }

private:
    void run();

    RunControl control_;
    ExactStage stage_;
    std::shared_ptr<WorkRace> race_;
    const int member_;
    std::thread thread_;
    ExactResult result_;
    Explanation explanation_;
    std::uint64_t work_ = 0;
};

} // namespace torvik::exact
