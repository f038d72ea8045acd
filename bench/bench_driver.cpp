// One automatic run per planted school and seed: blocks, unplaced at the end, levels, seconds and peak
// memory. A run longer than the budget (TORVIK_DRIVER_BUDGET seconds, default 300) is stopped as Esc would.
#include "Engine.h"
#include "RuleChecker.h"
#include "SchoolBuilder.h"
#include "SchoolGenerator.h"
#include "StartCheck.h"
#include "WeekLoad.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

using namespace torvik;
using namespace torvik::bench;

namespace {

double budgetSeconds() {
    const char* v = std::getenv("TORVIK_DRIVER_BUDGET");
    return v ? std::atof(v) : 300.0;
}

double peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Presses Esc once the budget is spent; the clock is read at most every 256 turns of the message loop.
struct BudgetObserver : RunObserver {
    Engine* engine = nullptr;
    std::chrono::steady_clock::time_point deadline;
    unsigned turns = 0;
    bool expired = false;
    int afterGreedy = -1;
    void greedyPassDone() override {
        afterGreedy = 0;
        for (int e = 1; e <= engine->model().blockCount; ++e)
            afterGreedy += !engine->model().blocks[e].placed;
    }
    void letMessagesRun() override {
        if ((++turns & 255u) != 0 || expired) return;
        if (std::chrono::steady_clock::now() >= deadline) {
            expired = true;
            engine->requestStop();
        }
    }
};

void runSchool(benchmark::State& state, SchoolOptions options) {
    const PlantedSchool school = generateSchool(options);
    for (auto _ : state) {
        auto model = std::make_unique<Model>();
        if (!fillModel(*model, school.data).ok) state.SkipWithError("load refused");
        BudgetObserver observer;
        Engine engine(*model, &observer);
        observer.engine = &engine;
        if (!checkStart(*model).ok()) state.SkipWithError("start checks refused the school");
        const auto start = std::chrono::steady_clock::now();
        observer.deadline = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                        std::chrono::duration<double>(budgetSeconds()));
        const RunSummary summary = engine.solve();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);

        WeekData result = school.data;
        applyPlacements(result, *model);
        const auto broken = test::checkTimetable(result);
        if (!broken.empty()) state.SkipWithError(("rule broken: " + broken.front()).c_str());
        const TimetableCounts counts = engine.counts();
        state.counters["elements"] = counts.blocks;
        state.counters["teachers"] = school.teachers;
        state.counters["greedy_unplaced"] = observer.afterGreedy;
        state.counters["unplaced"] = counts.unplaced;
        state.counters["unplaced_hours"] = counts.unplacedHours;
        state.counters["levels"] = summary.levels;
        state.counters["stopped"] = observer.expired ? 1 : 0;
        state.counters["peak_MB"] = peakMegabytes();
        state.SetLabel(school.name + ", tohum " + std::to_string(options.seed));
    }
}

const int registered = [] {
    for (std::uint64_t seed : {1u, 2u})
        for (const SchoolOptions& o : benchmarkSchools(seed)) {
            const std::string name = "Driver/" + std::to_string(o.classes) + (o.tight ? "_tight" : "") +
                                     "/seed" + std::to_string(seed);
            benchmark::RegisterBenchmark(name.c_str(), runSchool, o)
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kSecond);
        }
    return 0;
}();

} // namespace

BENCHMARK_MAIN();
