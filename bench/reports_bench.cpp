// Report runs at school scale on a generated 200-teacher, 100-class school: each of the six printed
// kinds and all six together, in the designed and the readable layout, from the loaded week through the
// working tables to the PDF file, and the published site with its calendars; painting an already built
// layout is the baseline.
#include "GeneratedSchool.h"
#include "SchoolDatabase.h"
#include "SchoolTables.h"
#include "Settings.h"
#include "WeekIO.h"
#include "forms/ReportRun.h"
#include "publish/Publish.h"
#include "render/ReportPainter.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace torvik;

namespace {

constexpr int kTeachers = 200;
constexpr int kClasses = 100;
constexpr int kHoursPerDay = 8;

double peakRssMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// The generated school in a temporary database, with week 0 loaded into the model.
struct School {
    QTemporaryDir dir;
    Database db;
    std::unique_ptr<SchoolTables> factory;
    std::unique_ptr<Model> model = std::make_unique<Model>();
    int placed = 0;

    School() {
        const OpenResult r = createSchoolDatabase(db, dir.filePath(QStringLiteral("peryod.db")),
                                                  PasswordStore::defaultPassword());
        if (!r.ok()) qFatal("%s", qPrintable(r.message));
        test::fillGeneratedSchool(db, kTeachers, kClasses, kHoursPerDay);
        factory = std::make_unique<SchoolTables>(&db);
        const LoadResult loaded = loadWeek(*factory, *model, 0);
        if (!loaded.ok) qFatal("%s", loaded.message.c_str());
        for (int e = 1; e <= model->blockCount; ++e) placed += model->blocks[e].placed;
    }
    QString pdf() const { return dir.filePath(QStringLiteral("rapor.pdf")); }
};

School& school() {
    static School s;
    return s;
}

ReportRequest request(int kind, bool readable = false) {
    ReportRequest r;
    r.kind = kind;
    PrintOptions options;
    options.readable = readable;
    r.texts = currentReportTexts(*school().model, QDate(2008, 9, 28), options);
    return r;
}

// The whole run of "Ön İzleme" to a file: fills, reading the tables, layout, painting. Second argument:
// the readable layout.
void BM_ReportPdf(benchmark::State& state) {
    School& s = school();
    const ReportRequest req = request(int(state.range(0)), state.range(1) != 0);
    int pages = 0;
    for (auto _ : state) {
        const PreparedReport prepared = prepareReport(s.db, *s.model, req);
        const ReportLayout layout = layoutReport(prepared.report);
        if (!writeReportPdf(layout, s.pdf())) state.SkipWithError("PDF not written");
        pages = layout.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["placed_lessons"] = s.placed;
    state.counters["pdf_kB"] = QFile(s.pdf()).size() / 1024.0;
    state.counters["peak_rss_MB"] = peakRssMb();
}

// All six kinds one after the other, each to its PDF file: what printing every report of the week costs.
void BM_AllKindsPdf(benchmark::State& state) {
    School& s = school();
    int pages = 0;
    for (auto _ : state) {
        pages = 0;
        for (int kind = 1; kind <= 6; ++kind) {
            const PreparedReport prepared = prepareReport(s.db, *s.model, request(kind, state.range(0) != 0));
            const ReportLayout layout = layoutReport(prepared.report);
            if (!writeReportPdf(layout, s.pdf())) state.SkipWithError("PDF not written");
            pages += layout.pageCount();
        }
    }
    state.counters["pages"] = pages;
    state.counters["peak_rss_MB"] = peakRssMb();
}

// The published site and calendars of the week into a folder, replacing the publication before.
void BM_Publish(benchmark::State& state) {
    School& s = school();
    PublishOptions options;
    options.schoolName = QStringLiteral("Deneme Dershanesi");
    options.termStart = QDate(2024, 9, 16);
    PublishResult r;
    for (auto _ : state) {
        r = publishWeek(*s.model, s.dir.filePath(QStringLiteral("yayin")), options);
        if (!r.ok) state.SkipWithError("not published");
    }
    state.counters["pages"] = r.pages;
    state.counters["calendars"] = r.calendars;
    state.counters["events"] = r.events;
}

// Fills and reading the tables back into a report, without layout or painting.
void BM_ReportTables(benchmark::State& state) {
    School& s = school();
    const ReportRequest req = request(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(prepareReport(s.db, *s.model, req));
}

// Baseline: painting the finished layout to the same file.
void BM_PaintBaseline(benchmark::State& state) {
    School& s = school();
    const ReportLayout layout =
        layoutReport(prepareReport(s.db, *s.model, request(int(state.range(0)))).report);
    for (auto _ : state)
        if (!writeReportPdf(layout, s.pdf())) state.SkipWithError("PDF not written");
    state.counters["pages"] = layout.pageCount();
}

BENCHMARK(BM_ReportPdf)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6}, {0, 1}})
    ->ArgNames({"kind", "readable"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllKindsPdf)->Arg(0)->Arg(1)->ArgName("readable")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Publish)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportTables)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintBaseline)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    PasswordStore::setKeychainEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
