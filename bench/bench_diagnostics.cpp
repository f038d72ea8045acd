// The diagnostics on the large planted school: the feasibility report before a run (against one greedy
// sweep of candidate computations as the baseline), the why-not of one lesson, of all unplaced lessons and
// of one hovered cell.
#include "BenchSchools.h"
#include "Diagnostics.h"
#include "SchoolBuilder.h"

#include <benchmark/benchmark.h>

using namespace torvik;
using namespace torvik::bench;

namespace {

struct Loaded {
    std::unique_ptr<Model> model;
    std::unique_ptr<Engine> engine;
};

// The large school as a run starts it (nothing placed), or the planted week with every n-th lesson out.
Loaded load(int unplaceEvery) {
    Loaded l{test::loadSchool(unplaceEvery ? withPlantedTimetable(largeSchool()) : largeSchool().data),
             nullptr};
    l.engine = std::make_unique<Engine>(*l.model);
    l.engine->resetGrids();
    for (int e = 1; unplaceEvery && e <= l.model->blockCount; e += unplaceEvery)
        l.engine->remove(e, l.model->blocks[e].day, l.model->blocks[e].hour);
    return l;
}

void FeasibilityReportRun(benchmark::State& state) {
    Loaded l = load(0);
    std::size_t findings = 0;
    for (auto _ : state) findings = feasibilityReport(*l.model).findings.size();
    state.counters["classes"] = l.model->classCount;
    state.counters["elements"] = l.model->blockCount;
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(FeasibilityReportRun)->Unit(benchmark::kMillisecond);

// Baseline: candidates of every block of the empty week once, the least a run's greedy pass does.
void CandidateSweep(benchmark::State& state) {
    Loaded l = load(0);
    for (auto _ : state)
        for (int e = 1; e <= l.model->blockCount; ++e) l.engine->computeCandidates(e);
}
BENCHMARK(CandidateSweep)->Unit(benchmark::kMillisecond);

void WhyNotOne(benchmark::State& state) {
    Loaded l = load(5);
    int e = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(whyNot(*l.model, e).days.size());
        e = e + 5 > l.model->blockCount ? 1 : e + 5;
    }
}
BENCHMARK(WhyNotOne)->Unit(benchmark::kMicrosecond);

// What torvik-cli solve prints at its end when one lesson in fifty is left.
void UnplacedWhyNotText(benchmark::State& state) {
    Loaded l = load(50);
    std::size_t bytes = 0;
    for (auto _ : state) bytes = unplacedWhyNotText(*l.model).size();
    state.counters["unplaced"] = l.engine->counts().unplaced;
    state.counters["kB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(UnplacedWhyNotText)->Unit(benchmark::kMillisecond);

// The editor's hover: the reasons at one cell.
void ReasonsAtCell(benchmark::State& state) {
    Loaded l = load(5);
    int e = 1, d = 1, h = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(reasonsAt(*l.model, e, d, h).size());
        e = e + 5 > l.model->blockCount ? 1 : e + 5;
        d = d % 6 + 1;
        h = h % 6 + 1;
    }
}
BENCHMARK(ReasonsAtCell)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
