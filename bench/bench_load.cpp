// Filling the model from a week's rows on the large planted school, against copying the rows alone, and
// what the database writer reads back.
#include "BenchSchools.h"
#include "WeekLoad.h"

#include <benchmark/benchmark.h>

using namespace torvik;
using namespace torvik::bench;

namespace {

void CopyWeekData(benchmark::State& state) {
    const WeekData rows = withPlantedTimetable(largeSchool());
    for (auto _ : state) {
        WeekData copy = rows;
        benchmark::DoNotOptimize(copy.blocks.data());
    }
}
BENCHMARK(CopyWeekData)->Unit(benchmark::kMillisecond);

void FillModel(benchmark::State& state) {
    const WeekData rows = withPlantedTimetable(largeSchool());
    auto model = std::make_unique<Model>();
    for (auto _ : state)
        if (!fillModel(*model, rows).ok) state.SkipWithError("refused");
    state.counters["elements"] = model->blockCount;
    state.counters["teachers"] = model->teacherCount;
}
BENCHMARK(FillModel)->Unit(benchmark::kMillisecond);

void FillAndReplace(benchmark::State& state) {
    const WeekData rows = withPlantedTimetable(largeSchool());
    auto model = std::make_unique<Model>();
    Engine engine(*model);
    for (auto _ : state) {
        fillModel(*model, rows);
        engine.replaceStoredPlacements();
    }
    int placed = 0;
    for (int e = 1; e <= model->blockCount; ++e) placed += model->blocks[e].placed;
    state.counters["placed"] = placed;
}
BENCHMARK(FillAndReplace)->Unit(benchmark::kMillisecond);

void WriterRows(benchmark::State& state) {
    auto model = std::make_unique<Model>();
    fillModel(*model, withPlantedTimetable(largeSchool()));
    for (auto _ : state) {
        auto placements = placementRows(*model, model->blockCount);
        auto open = openHoursRows(*model, model->teacherCount);
        benchmark::DoNotOptimize(placements.data());
        benchmark::DoNotOptimize(open.data());
    }
}
BENCHMARK(WriterRows)->Unit(benchmark::kMillisecond);

void AllocateModel(benchmark::State& state) {
    for (auto _ : state) {
        auto model = std::make_unique<Model>();
        benchmark::DoNotOptimize(model.get());
    }
    state.counters["model_MB"] = static_cast<double>(modelBytes(Model())) / (1024.0 * 1024.0);
}
BENCHMARK(AllocateModel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
