// Placement primitives on a large planted school: place + remove, candidates, canPlace, the shuffle order
// (against a baseline that finds drawn numbers by a scan) and the statistics step of a run.
#include "BenchSchools.h"
#include "SchoolBuilder.h"
#include "WeekLoad.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace torvik;
using namespace torvik::bench;

namespace {

struct Loaded {
    std::unique_ptr<Model> model;
    std::unique_ptr<Engine> engine;
};

// The planted timetable in the grids; `unplaceEvery` > 0 takes every n-th block out again.
Loaded load(int unplaceEvery) {
    Loaded l{test::loadSchool(withPlantedTimetable(largeSchool())), nullptr};
    l.engine = std::make_unique<Engine>(*l.model);
    l.engine->resetGrids();
    if (unplaceEvery > 0)
        for (int e = 1; e <= l.model->blockCount; e += unplaceEvery)
            l.engine->remove(e, l.model->blocks[e].day, l.model->blocks[e].hour);
    return l;
}

void PlaceRemove(benchmark::State& state) {
    Loaded l = load(0);
    Model& m = *l.model;
    int e = 0;
    for (auto _ : state) {
        e = e % m.blockCount + 1;
        const int d = m.blocks[e].day, h = m.blocks[e].hour;
        if (!l.engine->remove(e, d, h) || !l.engine->place(e, d, h)) state.SkipWithError("refused");
    }
    state.counters["elements"] = m.blockCount;
    state.counters["model_MB"] = static_cast<double>(modelBytes(m)) / (1024.0 * 1024.0);
}
BENCHMARK(PlaceRemove);

void ComputeCandidates(benchmark::State& state) {
    const int every = static_cast<int>(state.range(0));
    Loaded l = load(every);
    Model& m = *l.model;
    std::vector<int> unplaced;
    for (int e = 1; e <= m.blockCount; ++e)
        if (!m.blocks[e].placed) unplaced.push_back(e);
    std::size_t i = 0;
    double found = 0, calls = 0;
    for (auto _ : state) {
        const int e = unplaced[i++ % unplaced.size()];
        l.engine->computeCandidates(e);
        found += m.blocks[e].candidateCount;
        ++calls;
    }
    state.counters["unplaced"] = static_cast<double>(unplaced.size());
    state.counters["candidates"] = found / calls;
}
// Every block out (an empty week: the most candidates), and one in five out of the planted week.
BENCHMARK(ComputeCandidates)->Arg(1)->Arg(5);

void CanPlace(benchmark::State& state) {
    Loaded l = load(5);
    Model& m = *l.model;
    int e = 0, d = 0, h = 0, yes = 0;
    for (auto _ : state) {
        e = e % m.blockCount + 1;
        d = d % 7 + 1;
        h = h % 12 + 1;
        yes += l.engine->canPlace(e, d, h);
    }
    benchmark::DoNotOptimize(yes);
}
BENCHMARK(CanPlace);

void ShuffleOrder(benchmark::State& state) {
    Loaded l = load(0);
    l.model->blockCount = 4000;
    for (auto _ : state) l.engine->shuffleOrder();
}
BENCHMARK(ShuffleOrder)->Unit(benchmark::kMicrosecond);

// Baseline: the same draws, with "already drawn" found by scanning the positions filled so far.
void ShuffleOrderScan(benchmark::State& state) {
    const int n = 4000;
    std::vector<int> order(n + 1);
    long double x = kGeneratorStart;
    const long double base = 3.14159268;
    for (auto _ : state) {
        for (int k = 1; k <= n; ++k)
            for (;;) {
                const long double y = base - x;
                const long double p = y * y * y * y * y * y;
                x = p - std::floor(p);
                const int c = static_cast<int>(n * x) + 1;
                bool drawn = c > n;
                for (int j = 1; j < k && !drawn; ++j) drawn = order[j] == c;
                if (!drawn) {
                    order[k] = c;
                    break;
                }
            }
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(ShuffleOrderScan)->Unit(benchmark::kMicrosecond);

// Length of the cycle the generator falls into (Brent), in doubles and in the long double the engine keeps;
// 0 when none shows within the cap of draws.
template <class Real> long cycleLength(long cap) {
    const auto next = [](Real x) {
        const Real y = static_cast<Real>(3.14159268) - x;
        const Real p = y * y * y * y * y * y;
        return p - std::floor(p);
    };
    Real tortoise = static_cast<Real>(kGeneratorStart), hare = next(tortoise);
    long power = 1, lambda = 1;
    for (long steps = 0; tortoise != hare; ++steps) {
        if (steps > cap) return 0;
        if (power == lambda) {
            tortoise = hare;
            power *= 2;
            lambda = 0;
        }
        hare = next(hare);
        ++lambda;
    }
    return lambda;
}

void GeneratorCycle(benchmark::State& state) {
    for (auto _ : state) {
        state.counters["cycle_double"] = static_cast<double>(cycleLength<double>(100'000'000));
        state.counters["cycle_long_double"] = static_cast<double>(cycleLength<long double>(100'000'000));
    }
}
BENCHMARK(GeneratorCycle)->Iterations(1)->Unit(benchmark::kSecond);

void Statistics(benchmark::State& state) {
    Loaded l = load(5);
    Model& m = *l.model;
    m.run.bestUnplacedCount = m.run.bestUnplacedHours = m.run.bestGapCount = 0;
    for (auto _ : state) benchmark::DoNotOptimize(l.engine->statistics());
}
BENCHMARK(Statistics)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
