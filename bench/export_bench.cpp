// Speed of the "EXCEL" export of a 200-teacher school: the overall sheet built from the loaded week
// and saved, for teachers and for classes, against saving an already built workbook.
#include "Engine.h"
#include "WeekLoad.h"
#include "export/OverallSheet.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace torvik;

namespace {

constexpr int kTeachers = 200;
constexpr int kClasses = 200;
constexpr int kCourses = 40;

// Every teacher busy at a third of the 112 hours of the week, spread over all 7 days and 16 hours,
// so every day and hour is present; at each hour the teachers teach distinct classes.
WeekData school() {
    WeekData d;
    d.dailyMaximum = kHours;
    for (int t = 1; t <= kTeachers; ++t) {
        WeekData::Teacher x;
        x.id = t;
        x.name = "Öğretmen " + std::to_string(t);
        x.code = "ÖĞR" + std::to_string(t);
        x.closedHours.fill(std::string(kDays * kHours, '1'));
        d.teachers.push_back(x);
    }
    for (int k = 1; k <= kClasses; ++k) {
        WeekData::Class x;
        x.id = k;
        x.name = std::to_string(9 + k % 4) + "-Ş" + std::to_string(k);
        x.attendanceFound = true;
        for (int day = 1; day <= kDays; ++day) x.attendance[day] = {1, kHours};
        d.classes.push_back(x);
    }
    for (int c = 1; c <= kCourses; ++c)
        d.courses.push_back({c, "Türkçe " + std::to_string(c), "TÜR" + std::to_string(c), false, false, 4});
    int key = 0;
    for (int t = 1; t <= kTeachers; ++t)
        for (int day = 1; day <= kDays; ++day)
            for (int h = 1; h <= kHours; ++h) {
                if ((t + day + h) % 3 != 0) continue;
                ++key;
                const int cls = (t + 7 * day + h) % kClasses + 1, course = (t * 7 + day) % kCourses + 1;
                d.assignments.push_back({key, course, cls, t, 0});
                WeekData::Block e;
                e.id = key;
                e.assignmentId = key;
                e.length = 1;
                e.placed = true;
                e.day = day;
                e.hour = h;
                e.courseId = course;
                e.teacherId = t;
                e.classId = cls;
                d.blocks.push_back(e);
            }
    for (int i = 1; i <= kLessonHourRows; ++i)
        d.lessonHours.push_back({i, std::to_string(7 + (i - 1) % kHours) + ":30", i <= 32});
    return d;
}

const Model& loadedSchool() {
    static const std::unique_ptr<Model> model = [] {
        auto m = std::make_unique<Model>();
        if (!fillModel(*m, school()).ok) std::abort();
        Engine(*m).replaceStoredPlacements();
        return m;
    }();
    return *model;
}

void exportSheet(benchmark::State& state, int kind) {
    const Model& model = loadedSchool();
    QTemporaryDir dir;
    const QString path = dir.filePath(overallSheetFileName(kind));
    for (auto _ : state)
        if (!buildOverallSheet(model, kind, QStringLiteral("Işık Dershanesi")).save(path))
            state.SkipWithError("save failed");
    int placed = 0;
    for (int e = 1; e <= model.blockCount; ++e) placed += model.blocks[e].placed;
    state.counters["placed"] = placed;
    state.counters["file_kB"] = double(QFileInfo(path).size()) / 1024.0;
}

// The whole export short of starting the spreadsheet program: model to file.
void BM_ExportTeachers(benchmark::State& state) {
    exportSheet(state, kOverallByTeacher);
}
BENCHMARK(BM_ExportTeachers)->Unit(benchmark::kMillisecond);

void BM_ExportClasses(benchmark::State& state) {
    exportSheet(state, kOverallByClass);
}
BENCHMARK(BM_ExportClasses)->Unit(benchmark::kMillisecond);

// The layout pass alone: model to workbook in memory.
void BM_BuildTeacherSheet(benchmark::State& state) {
    const Model& model = loadedSchool();
    for (auto _ : state) {
        XlsWorkbook wb = buildOverallSheet(model, kOverallByTeacher, QStringLiteral("Işık Dershanesi"));
        benchmark::DoNotOptimize(wb);
    }
}
BENCHMARK(BM_BuildTeacherSheet)->Unit(benchmark::kMillisecond);

// Baseline: saving the same workbook once it is built (encoding and writing only).
void BM_BaselineSaveBuiltSheet(benchmark::State& state) {
    const XlsWorkbook wb =
        buildOverallSheet(loadedSchool(), kOverallByTeacher, QStringLiteral("Işık Dershanesi"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ogrcarsaf.xls"));
    for (auto _ : state)
        if (!wb.save(path)) state.SkipWithError("save failed");
}
BENCHMARK(BM_BaselineSaveBuiltSheet)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
