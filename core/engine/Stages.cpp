// The stages after the driver with "Eksik Dersleri Tamamla": the completion search and the exact stage side
// by side (the search's result when it completes within its step bound, else the exact stage's), the proof
// and explanation of a week that cannot be completed, and the gap stage of a complete week; all within one
// budget, and Esc ends every one of them.
#include "Diagnostics.h"
#include "Engine.h"
#include "exact/ExactStage.h"
#include "exact/GapSearch.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace torvik {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Between two turns of the caller's message loop while a stage works on another thread.
constexpr auto kPumpInterval = std::chrono::milliseconds(10);

double secondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

exact::EncodingOptions encodingOptions(const std::atomic<bool>* cancel) {
    exact::EncodingOptions o;
    o.cancel = cancel;
    return o;
}

// The exact stage on its own copy of the model, on a thread of its own or on the caller's.
class ExactWorker {
public:
    ExactWorker(const Model& model, SteadyClock::time_point deadline)
        : stage_(model, encodingOptions(&stop_)), deadline_(deadline) {}
    ~ExactWorker() {
        stop();
        join();
    }

    void start() {
        thread_ = std::thread([this] { work(); });
    }
    // Runs here; `pump` is called between the solver's steps and may ask to stop.
    void runHere(const std::function<bool()>& pump) {
        pump_ = pump;
        work();
        pump_ = nullptr;
    }
    void stop() { stop_.store(true); }
    // Waits for the thread, turning `pump` meanwhile; a true from it stops the stage.
    void wait(const std::function<bool()>& pump) {
        std::unique_lock lock(mutex_);
        while (!done_) {
            lock.unlock();
            if (pump()) stop();
            lock.lock();
            done_cv_.wait_for(lock, kPumpInterval, [this] { return done_; });
        }
    }
    void join() {
        if (thread_.joinable()) thread_.join();
    }
    bool finished() {
        std::lock_guard lock(mutex_);
        return done_;
    }

    exact::ExactStage& stage() { return stage_; }
    const exact::ExactResult& result() const { return result_; }
    const exact::Explanation& explanation() const { return explanation_; }

private:
    bool poll() {
        if (stop_.load(std::memory_order_relaxed)) return true;
        if (pump_ && pump_()) stop_.store(true);
        return stop_.load(std::memory_order_relaxed) || SteadyClock::now() >= deadline_;
    }
    void work() {
        const exact::SatSolver::Poll p = [this] { return poll(); };
        result_ = stage_.solve(p);
        if (result_.outcome == exact::Outcome::Unsatisfiable)
            explanation_ = exact::explainImpossible(stage_.model(), p);
        std::lock_guard lock(mutex_);
        done_ = true;
        done_cv_.notify_all();
    }

    exact::ExactStage stage_;
    SteadyClock::time_point deadline_;
    std::atomic<bool> stop_{false};
    std::function<bool()> pump_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable done_cv_;
    bool done_ = false;
    exact::ExactResult result_;
    exact::Explanation explanation_;
};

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
    void dispose(std::unique_ptr<ExactWorker> worker) {
        std::lock_guard lock(mutex_);
        if (thread_.joinable()) thread_.join();
        thread_ = std::thread([w = std::move(worker)]() mutable { w.reset(); });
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
    if (stageBudget_ > 0) obs_->stageClock(secondsSince(stageStart_), stageBudget_);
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
                          std::function<void()> call, std::function<bool()> quit, std::int64_t stallSteps,
                          double stallSeconds) {
    CompletionOptions o;
    o.budgetSeconds = std::max(0.0, std::chrono::duration<double>(deadline - SteadyClock::now()).count());
    o.stepLimit = stepLimit;
    o.callAt = callAt;
    o.call = std::move(call);
    o.quit = std::move(quit);
    o.stallSteps = stallSteps;
    o.stallSeconds = stallSeconds;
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

void Engine::afterDriver(const RunOptions& options, Deadline deadline, RunSummary& summary) {
    RunState& r = m_.run;
    releaseEngineFixes();
    stageStart_ = SteadyClock::now();
    stageBudget_ = std::chrono::duration<double>(deadline - stageStart_).count();
    const auto pump = [&] {
        stageMessages();
        return r.stop != 0;
    };
    // From here on every state keeps the week rules: what the driver's removals broke is taken out.
    settleWeekRules();
    if (countUnplaced() == 0) {
        summary.completedBy = CompletedBy::Driver;
    } else if (const FeasibilityReport report = feasibilityReport(m_); report.infeasible()) {
        // Proved at once: the budget goes to the best state the search can reach.
        summary.provedImpossible = true;
        summary.proofSeconds = secondsSince(stageStart_);
        summary.explanation = impossibleText(report);
        bestStateOfImpossibleWeek(deadline, options, summary);
    } else {
        // The search's result counts when it completes within this many steps: about a second on a school
        // of a thousand lessons, which completes most tight weeks the search can complete at all; beyond
        // that the exact stage, working beside it, decides (bench/RESULTS.md).
        const std::int64_t bound = options.completionStepLimit > 0
                                       ? options.completionStepLimit
                                       : std::max<std::int64_t>(20000, std::int64_t(1000) * m_.blockCount);
        std::unique_ptr<ExactWorker> worker;
        const bool threaded = options.exact && options.threads >= 2;
        // Most weeks the search completes within its first steps; the exact stage (a copy of the week and
        // its formula) starts beside it only when it has not. Steps, not time, decide when, so the
        // result is the same on any machine.
        const auto startExact = [&] {
            if (!options.exact || worker) return;
            worker = std::make_unique<ExactWorker>(m_, deadline);
            if (threaded) worker->start();
        };
        const std::int64_t warmUp =
            std::min<std::int64_t>(bound, std::max<std::int64_t>(2000, std::int64_t(20) * m_.blockCount));
        searchWithin(deadline, bound, summary, warmUp, startExact);
        if (countUnplaced() > 0) startExact();
        if (countUnplaced() == 0) {
            summary.completedBy = CompletedBy::Search;
        } else if (!worker && !r.stop) {
            // Without the exact stage the search has the whole budget.
            searchWithin(deadline, options.completionStepLimit, summary);
            if (countUnplaced() == 0) summary.completedBy = CompletedBy::Search;
        } else if (worker && !r.stop) {
            obs_->stage({StageKind::ExactSearch, level_, countUnplaced()});
            obs_->stepDone();
            if (threaded) {
                // While the exact stage works, the search goes on for the best state to keep should the
                // exact stage not finish within the budget; its result counts only then.
                searchWithin(deadline, 0, summary, 0, {}, [&] { return worker->finished(); });
                worker->wait(pump);
            } else {
                worker->runHere(pump);
            }
            summary.exactRan = true;
            summary.exactSeconds = worker->result().seconds;
            const exact::Outcome outcome = worker->result().outcome;
            if (outcome == exact::Outcome::Satisfiable) {
                summary.exactRefusals = placeAll(worker->result().positions);
                settleWeekRules();
                statistics();
                if (countUnplaced() == 0) summary.completedBy = CompletedBy::Exact;
                obs_->stage({StageKind::ExactSolution, level_, countUnplaced()});
            } else if (outcome == exact::Outcome::Unsatisfiable) {
                summary.provedImpossible = true;
                summary.proofSeconds = secondsSince(stageStart_);
                summary.explanation = worker->explanation().found
                                          ? worker->explanation().text
                                          : std::string(exact::kTextCannotComplete) + ".";
                obs_->stage({StageKind::Impossible, level_, countUnplaced()});
            } else if (countUnplaced() == 0) {
                // The exact stage ran out of time; the search went on meanwhile and finished.
                summary.completedBy = CompletedBy::Search;
            }
            obs_->stepDone();
            // The rest of the budget goes to the best state the search can reach.
            if (countUnplaced() > 0 && !r.stop) {
                if (summary.provedImpossible)
                    bestStateOfImpossibleWeek(deadline, options, summary);
                else
                    searchWithin(deadline, options.completionStepLimit, summary);
            }
        }
        if (worker) {
            worker->stop();
            reaper().dispose(std::move(worker));
        }
    }
    if (r.stop) return;
    if (options.gapImprovement) {
        if (countUnplaced() == 0)
            gapStage(deadline, summary);
        else
            improveBestState();
    }
}

void Engine::gapStage(Deadline deadline, RunSummary& summary) {
    const auto start = SteadyClock::now();
    RunState& r = m_.run;
    summary.gapsBefore = counts().gaps;
    obs_->stage({StageKind::GapReduction, level_, 0});
    obs_->stepDone();
    exact::GapSearch search(m_);
    const auto pump = [&] {
        stageMessages();
        return r.stop != 0 || SteadyClock::now() >= deadline;
    };
    const std::vector<Position> better = search.run(pump);
    if (!better.empty()) {
        placeAll(better);
        statistics();
    }
    summary.gapsAfter = counts().gaps;
    summary.gapSeconds = secondsSince(start);
}

} // namespace torvik
