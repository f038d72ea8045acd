// The driver with the completion search per planted school and seed: unplaced when the driver hands over
// and after the search, seconds of each, search steps and peak memory; every result passes the rule checker.
// TORVIK_COMPLETE_BUDGET (seconds, default 60) bounds the search, TORVIK_HANDOVER the quiet levels before
// the hand-over (default RunOptions' own).
#include "Engine.h"
#include "RuleChecker.h"
#include "SchoolGenerator.h"
#include "StartCheck.h"
#include "WeekLoad.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <sys/resource.h>

using namespace torvik;
using namespace torvik::bench;

namespace {

double envNumber(const char* name, double fallback) {
    const char* v = std::getenv(name);
    return v ? std::atof(v) : fallback;
}

double peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void runSchool(benchmark::State& state, SchoolOptions options) {
    const PlantedSchool school = generateSchool(options);
    for (auto _ : state) {
        auto model = std::make_unique<Model>();
        if (!fillModel(*model, school.data).ok) state.SkipWithError("load refused");
        if (!checkStart(*model).ok()) state.SkipWithError("start checks refused the school");
        Engine engine(*model);
        RunOptions run;
        run.complete = true;
        run.budgetSeconds = envNumber("TORVIK_COMPLETE_BUDGET", 60.0);
        run.handOverLevels = static_cast<int>(envNumber("TORVIK_HANDOVER", run.handOverLevels));
        const auto start = std::chrono::steady_clock::now();
        const RunSummary summary = engine.solve(run);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);

        WeekData result = school.data;
        applyPlacements(result, *model);
        const auto broken = test::checkTimetable(result);
        if (!broken.empty()) state.SkipWithError(("rule broken: " + broken.front()).c_str());
        const TimetableCounts counts = engine.counts();
        const CompletionResult& c = summary.completion;
        state.counters["elements"] = counts.blocks;
        state.counters["levels"] = summary.levels;
        state.counters["driver_unplaced"] = summary.completionRan ? c.unplacedBefore : counts.unplaced;
        state.counters["driver_s"] = seconds - summary.completeSeconds;
        state.counters["unplaced"] = counts.unplaced;
        state.counters["search_s"] = summary.completeSeconds;
        state.counters["total_s"] = seconds;
        state.counters["steps"] = static_cast<double>(c.steps);
        state.counters["refusals"] = static_cast<double>(c.refusals);
        state.counters["gaps"] = counts.gaps;
        state.counters["peak_MB"] = peakMegabytes();
        state.SetLabel(school.name + ", tohum " + std::to_string(options.seed));
    }
}

const int registered = [] {
    // TORVIK_SEEDS=n runs seeds 1 .. n (default 2), and with TORVIK_LONG_WEEK=1 the six-day variants too.
    const int seeds = static_cast<int>(envNumber("TORVIK_SEEDS", 2));
    const bool longWeek = envNumber("TORVIK_LONG_WEEK", 0) != 0;
    for (int seed = 1; seed <= seeds; ++seed)
        for (SchoolOptions o : benchmarkSchools(static_cast<std::uint64_t>(seed))) {
            for (bool six : {false, true}) {
                if (six && !longWeek) continue;
                o.longWeek = six;
                const std::string name = "Complete/" + std::to_string(o.classes) + (o.tight ? "_tight" : "") +
                                         (six ? "_6days" : "") + "/seed" + std::to_string(seed);
                benchmark::RegisterBenchmark(name.c_str(), runSchool, o)
                    ->Iterations(1)
                    ->UseManualTime()
                    ->Unit(benchmark::kSecond);
            }
        }
    return 0;
}();

} // namespace

BENCHMARK_MAIN();
