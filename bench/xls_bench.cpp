// Speed of the Excel 97 writer on the overall sheet of a 200-teacher school with lessons in every
// hour of the week (the largest sheet the export makes for that school).
#include "xls/XlsWorkbook.h"

#include <QSaveFile>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace torvik;

namespace {

constexpr int kTeachers = 200;
constexpr int kBlock = 21;

// Mirrors the export's shape: per block a title, a header row and two rows per hour of 7 days x 16.
XlsWorkbook overallSheet() {
    static const char* const days[] = {"PAZARTESI", "SALI",      "CARSAMBA", "PERSEMBE",
                                       "CUMA",      "CUMARTESI", "PAZAR"};
    XlsWorkbook wb;
    wb.setDefaultFont("Arial", 160);
    const int header = wb.addFormat({.borders = XlsBorder::All});
    const int day = wb.addFormat({.borders = XlsBorder::All,
                                  .hAlign = XlsHAlign::Center,
                                  .vAlign = XlsVAlign::Center,
                                  .rotation = 90});
    const int upper = wb.addFormat({.borders = XlsBorder::Left | XlsBorder::Right | XlsBorder::Top});
    const int lower = wb.addFormat({.borders = XlsBorder::Bottom | XlsBorder::Left | XlsBorder::Right});
    const int hour =
        wb.addFormat({.borders = XlsBorder::All, .hAlign = XlsHAlign::Center, .vAlign = XlsVAlign::Center});
    for (int c = 0; c <= 23; ++c) wb.setColumnWidth(c, 1800);

    int r = 1;
    for (int first = 0; first < kTeachers; first += kBlock) {
        const int members = std::min(kBlock, kTeachers - first);
        r += 2;
        wb.setText(r++, 0, QStringLiteral("     Işık Dershanesi GENEL DERS PROGRAMI"));
        wb.setText(r, 0, QStringLiteral("Gün"), header);
        wb.setText(r, 1, QStringLiteral("Saatler"), header);
        for (int i = 0; i < members; ++i)
            wb.setText(r, i + 2, QStringLiteral("ÖĞR%1").arg(first + i), header);
        ++r;
        for (int d = 0; d < 7; ++d) {
            const int dayRow = r;
            wb.setText(r, 0, QString::fromLatin1(days[d]), day);
            for (int h = 0; h < 16; ++h) {
                wb.merge(r, 1, r + 1, 1);
                wb.setText(r, 1, QStringLiteral("%1:%2").arg(8 + h).arg(h % 2 ? 40 : 0, 2, 10, QChar('0')),
                           hour);
                wb.setText(r + 1, 1, QString(), hour);
                for (int i = 0; i < members; ++i) {
                    const int t = first + i;
                    if ((t + d + h) % 5 == 0) {
                        wb.setText(r, i + 2, QStringLiteral("- - - - -"), upper);
                        wb.setText(r + 1, i + 2, QStringLiteral("- - - - -"), lower);
                    } else {
                        wb.setText(r, i + 2, QStringLiteral("%1-Ş").arg(9 + (t + h) % 4), upper);
                        wb.setText(r + 1, i + 2, QStringLiteral("Türkçe %1").arg((t * 7 + d) % 40), lower);
                    }
                }
                r += 2;
            }
            wb.merge(dayRow, 0, r - 1, 0);
        }
    }
    return wb;
}

void BM_BuildOverallSheet(benchmark::State& state) {
    for (auto _ : state) {
        XlsWorkbook wb = overallSheet();
        benchmark::DoNotOptimize(wb);
    }
}
BENCHMARK(BM_BuildOverallSheet)->Unit(benchmark::kMillisecond);

void BM_SerializeOverallSheet(benchmark::State& state) {
    const XlsWorkbook wb = overallSheet();
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray file = wb.toBytes();
        bytes = file.size();
        benchmark::DoNotOptimize(file.constData());
    }
    state.counters["file_kB"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_SerializeOverallSheet)->Unit(benchmark::kMillisecond);

// The writer's whole share of an export: filling the workbook and saving it.
void BM_BuildAndSaveOverallSheet(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Ogrcarsaf.xls");
    for (auto _ : state) {
        const XlsWorkbook wb = overallSheet();
        if (!wb.save(path)) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_BuildAndSaveOverallSheet)->Unit(benchmark::kMillisecond);

// Baseline: writing a file of the same size through the same temporary-file-and-rename path.
void BM_BaselineWriteSameSize(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Ogrcarsaf.xls");
    const QByteArray bytes(overallSheet().toBytes().size(), 'x');
    for (auto _ : state) {
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_BaselineWriteSameSize)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
