// The stages after the driver with "Eksik Dersleri Tamamla": the portfolio of the completion search and
// copies of the exact stage (exact/Portfolio.h: the member with least work gives the week, and its week
// is the one kept and reported), the proof and explanation of a week that cannot be completed, and the gap
// stage of a complete week; all within one budget, and Esc ends every one of them.
#include "Diagnostics.h"
#include "Engine.h"
#include "exact/ExactStage.h"
#include "exact/GapSearch.h"
#include "exact/Portfolio.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace torvik {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Seconds on the run's clock (the steady clock, or the one a test gives): every stage measures its time
// and the budget by it.
double secondsSince(const RunControl& control, SteadyClock::time_point start) {
    return std::chrono::duration<double>(control.now() - start).count();
}

// "Bu hafta bu kurallarla tamamlanamaz:" and the report's findings, one a line.
std::string impossibleText(const FeasibilityReport& report) {
    std::string out = std::string(exact::kTextCannotComplete) + ":";
    for (const Finding& f : report.findings)
        if (f.proof) out += "\n- " + f.text;
    return out;
}

// Takes exact stages no longer wanted off the caller's hands: a stage asked to stop may still be finishing
// its solver's step, and freeing a large formula takes a while; both happen on a thread of their own, so a
// stop returns at once. The last such thread is waited for before the next one starts and when the
// program ends.
class Reaper {
public:
    ~Reaper() { wait(); }
    void dispose(std::vector<std::unique_ptr<exact::PortfolioCopy>> members) {
        for (auto& m : members) m->stop();
        std::lock_guard lock(mutex_);
        if (thread_.joinable()) thread_.join();
        thread_ = std::thread([w = std::move(members)]() mutable { w.clear(); });
    }
    void wait() {
        std::lock_guard lock(mutex_);
        if (thread_.joinable()) thread_.join();
    }

private:
    std::mutex mutex_;
    std::thread thread_;
};

Reaper& reaper() {
    static Reaper r;
    return r;
}

} // namespace

void Engine::stageMessages() {
    if (stageBudget_ > 0 && control_) obs_->stageClock(secondsSince(*control_, stageStart_), stageBudget_);
    obs_->letMessagesRun();
}

void Engine::releaseEngineFixes() {
    clearEngineFixed();
    for (int e = 1; e <= m_.blockCount; ++e) m_.blocks[e].fixed = m_.blocks[e].pinned;
    enginePlacedMovable_ = true;
}

int Engine::placeAll(const std::vector<Position>& positions) {
    for (int e = 1; e <= m_.blockCount; ++e) {
        const Block& el = m_.blocks[e];
        if (el.placed && static_cast<std::size_t>(e) < positions.size() && positions[e].day != 0)
            remove(e, el.day, el.hour);
    }
    int refusals = 0;
    for (int e = 1; e <= m_.blockCount; ++e) {
        if (static_cast<std::size_t>(e) >= positions.size() || positions[e].day == 0) continue;
        if (m_.blocks[e].placed) continue;
        if (!place(e, positions[e].day, positions[e].hour)) ++refusals;
    }
    return refusals;
}

void Engine::searchWithin(Deadline deadline, std::int64_t stepLimit, RunSummary& summary, std::int64_t callAt,
                          std::function<void()> call, std::function<bool(std::int64_t)> quit, std::int64_t stallSteps,
                          double stallSeconds) {
    CompletionOptions o;
    // The search ends by the run's control; its own budget is what is left of the run's.
    o.budgetSeconds = control_ ? control_->secondsLeft()
                               : std::max(0.0, std::chrono::duration<double>(deadline - SteadyClock::now()).count());
    o.stepLimit = stepLimit;
    o.callAt = callAt;
    o.call = std::move(call);
    o.quit = std::move(quit);
    o.stallSteps = stallSteps;
    o.stallSeconds = stallSeconds;
    o.control = control_;
    const CompletionResult c = complete(o);
    if (!summary.completionRan) {
        summary.completion = c;
    } else {
        summary.completion.unplacedAfter = c.unplacedAfter;
        summary.completion.steps += c.steps;
        summary.completion.seconds += c.seconds;
        summary.completion.stopped = c.stopped;
        summary.completion.budgetSpent = c.budgetSpent;
        summary.completion.refusals += c.refusals;
    }
    summary.completionRan = true;
    summary.completed += c.completed;
    summary.completeSeconds += c.seconds;
}

void Engine::bestStateOfImpossibleWeek(Deadline deadline, const RunOptions& options, RunSummary& summary) {
    // A tenth of the budget, and at least as many steps as a search takes to finish a large week, without
    // a better state: what is left will stay.
    const std::int64_t stall = std::max<std::int64_t>(200000, std::int64_t(100) * m_.blockCount);
    searchWithin(deadline, options.completionStepLimit, summary, 0, {}, {}, stall,
                 options.budgetSeconds / 10);
}

void Engine::keepAsBestState() {
    RunState& r = m_.run;
    saveBestState();
    const TimetableCounts c = counts();
    r.bestUnplacedCount = c.unplaced;
    r.bestUnplacedHours = c.unplacedHours;
    r.bestGapCount = gapCount();
    statistics();
}

void Engine::afterDriver(const RunOptions& options, Deadline deadline, RunSummary& summary) {
    releaseEngineFixes();
    stageStart_ = control_->now();
    stageBudget_ = std::chrono::duration<double>(deadline - stageStart_).count();
    // From here on every state keeps the week rules: what the driver's removals broke is taken out.
    settleWeekRules();
    if (countUnplaced() == 0) {
        summary.completedBy = CompletedBy::Driver;
    } else if (const FeasibilityReport report = feasibilityReport(m_); report.infeasible()) {
        // Proved at once: the budget goes to the best state the search can reach.
        summary.provedImpossible = true;
        summary.proofSeconds = secondsSince(*control_, stageStart_);
        summary.explanation = impossibleText(report);
        bestStateOfImpossibleWeek(deadline, options, summary);
    } else {
        // The search's result counts when it completes within this many steps: about a second on a school
        // of a thousand lessons, which completes most tight weeks the search can complete at all; beyond
        // that the portfolio decides (bench/RESULTS.md).
        const std::int64_t bound = options.completionStepLimit > 0
                                       ? options.completionStepLimit
                                       : std::max<std::int64_t>(20000, std::int64_t(1000) * m_.blockCount);
        if (options.exact) {
            portfolio(options, deadline, bound, summary);
        } else {
            // Without the exact stage the search has the whole budget.
            searchWithin(deadline, options.completionStepLimit, summary);
            if (countUnplaced() == 0) summary.completedBy = CompletedBy::Search;
        }
    }
    if (m_.run.stop) return;
    if (options.gapImprovement) {
        if (countUnplaced() == 0)
            gapStage(summary);
        else
            improveBestState();
    }
}

void Engine::portfolio(const RunOptions& options, Deadline deadline, std::int64_t bound, RunSummary& summary) {
    RunState& r = m_.run;
    const auto pump = [&] {
        stageMessages();
        return r.stop != 0 || control_->shouldEnd();
    };
    const int threads = options.threads > 0
                            ? options.threads
                            : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const int copies =
        options.reproducible ? std::max(1, options.exactCopies) : std::max(1, threads - 1);
    auto race = std::make_shared<exact::WorkRace>(1 + copies, threads, options.reproducible);
    // The search's work: its steps beyond the bound, so that a search completing within it always wins.
    const std::int64_t perUnit =
        options.searchStepsPerUnit > 0 ? options.searchStepsPerUnit : exact::kSearchStepsPerUnit;
    const auto searchWork = [bound, perUnit](std::int64_t steps) {
        return static_cast<std::uint64_t>(std::max<std::int64_t>(0, steps - bound) / perUnit);
    };

    // Most weeks the search completes within its first steps; the exact copies (a copy of the week and its
    // formula each) start only when it has not. Steps, not time, decide when, and the copies' answers do
    // not depend on when they start.
    std::vector<std::unique_ptr<exact::PortfolioCopy>> members;
    const auto startCopies = [&] {
        if (!members.empty()) return;
        obs_->stage({StageKind::ExactSearch, level_, countUnplaced()});
        obs_->stepDone();
        for (int k = 1; k <= copies; ++k) {
            members.push_back(std::make_unique<exact::PortfolioCopy>(m_, *control_, race, k));
            members.back()->start();
        }
    };
    const std::int64_t warmUp =
        std::min<std::int64_t>(bound, std::max<std::int64_t>(2000, std::int64_t(20) * m_.blockCount));
    std::int64_t steps = 0;
    const auto quit = [&](std::int64_t step) {
        steps = step;
        return !race->progress(0, searchWork(step), pump);
    };
    if (race->enter(0, pump)) {
        searchWithin(deadline, options.searchRaces ? 0 : bound, summary, warmUp, startCopies, quit);
        steps = summary.completion.steps;
    }
    if (countUnplaced() == 0 && (options.searchRaces || steps <= bound))
        race->finish(0, searchWork(steps));
    else
        race->leave(0);
    // A search that ended before its warm-up without completing leaves the week to the copies.
    if (countUnplaced() > 0 && !r.stop && !control_->shouldEnd()) startCopies();
    race->wait(pump);
    // The winner's week is the week the run keeps; without a decision (a stop, the deadline) the best
    // answer at hand, else the search's best state.
    const int winner = race->decided() ? race->winner() : race->bestAnswer();
    race->cancel(); // the losers stop at their next poll
    summary.portfolioWinner = winner;
    if (winner >= 0) summary.winnerWork = race->states()[static_cast<std::size_t>(winner)].work;
    if (winner <= 0 && !members.empty()) {
        // The copies worked and gave nothing the run takes: the display no longer shows them at work.
        obs_->stage({StageKind::ExactStopped, level_, countUnplaced()});
        obs_->stepDone();
    }
    if (winner == 0) {
        summary.completedBy = CompletedBy::Search;
    } else if (winner > 0) {
        const exact::PortfolioCopy& w = *members[static_cast<std::size_t>(winner - 1)];
        summary.exactRan = true;
        summary.exactSeconds = w.result().seconds;
        if (w.result().outcome == exact::Outcome::Satisfiable) {
            summary.exactRefusals = placeAll(w.result().positions);
            settleWeekRules();
            keepAsBestState();
            if (countUnplaced() == 0) summary.completedBy = CompletedBy::Exact;
            obs_->stage({StageKind::ExactSolution, level_, countUnplaced()});
        } else {
            summary.provedImpossible = true;
            summary.proofSeconds = secondsSince(*control_, stageStart_);
            summary.explanation = w.explanation().found ? w.explanation().text
                                                        : std::string(exact::kTextCannotComplete) + ".";
            obs_->stage({StageKind::Impossible, level_, countUnplaced()});
        }
        obs_->stepDone();
    }
    reaper().dispose(std::move(members));
    // The rest of the budget goes to the best state the search can reach.
    if (countUnplaced() > 0 && !r.stop && !control_->shouldEnd()) {
        if (summary.provedImpossible)
            bestStateOfImpossibleWeek(deadline, options, summary);
        else
            searchWithin(deadline, options.completionStepLimit, summary);
    }
}

void Engine::gapStage(RunSummary& summary) {
    const auto start = control_->now();
    RunState& r = m_.run;
    summary.gapsBefore = counts().gaps;
    obs_->stage({StageKind::GapReduction, level_, 0});
    obs_->stepDone();
    exact::GapSearch search(m_);
    const auto pump = [&] {
        stageMessages();
        return r.stop != 0 || control_->shouldEnd();
    };
    const std::vector<Position> better = search.run(pump);
    if (!better.empty()) {
        placeAll(better);
        statistics();
    }
    summary.gapsAfter = counts().gaps;
    summary.gapSeconds = secondsSince(*control_, start);
}

} // namespace torvik
