// Band renderer at school scale: the overall sheet of 200 teachers over 7 days laid out and written as
// PDF, against the same cells drawn by hand on a QPdfWriter as the baseline of Qt's own PDF cost.
#include "SheetFixture.h"
#include "render/ReportPainter.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTextStream>

#include <benchmark/benchmark.h>

using namespace torvik;

namespace {

// Peak resident memory of the process in MB (VmHWM), as Linux reports it.
double peakRssMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

const fixture::SheetData& sheet(int teachers) {
    static QMap<int, fixture::SheetData> cache;
    if (!cache.contains(teachers)) cache.insert(teachers, fixture::sheetData(teachers, 7));
    return cache[teachers];
}

void BM_SheetLayout(benchmark::State& state) {
    const Report report = fixture::overallSheet(sheet(int(state.range(0))));
    int pages = 0;
    for (auto _ : state) {
        const ReportLayout layout = layoutReport(report);
        pages = layout.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}

void BM_SheetPdf(benchmark::State& state) {
    const Report report = fixture::overallSheet(sheet(int(state.range(0))));
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        paintReport(report, writer);
        bytes = buffer.size();
    }
    state.counters["pdf_kB"] = double(bytes) / 1024.0;
    state.counters["peak_rss_MB"] = peakRssMb();
}

// The same boxes and texts, placed by plain loops and drawn directly: what the PDF engine alone costs.
void BM_SheetPdfByHand(benchmark::State& state) {
    const fixture::SheetData& data = sheet(int(state.range(0)));
    const QFont font = reportFont(QStringLiteral("Cambria"), pxToPt(12));
    const int teachers = int(state.range(0));
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        QPainter p(&writer);
        const qreal s = 1200 / 72.0, w = pxToPt(55) * s, h = pxToPt(16) * s;
        QPen pen(Qt::black);
        pen.setWidthF(0.75 * s);
        p.setPen(pen);
        p.setFont(font);
        int cell = 0;
        auto box = [&](int column, int row, const QString& upper, const QString& lower) {
            const QRectF r(column * w, row * 2 * h, w, 2 * h);
            p.drawRect(r);
            if (lower.isNull()) {
                p.drawText(r, Qt::AlignCenter, upper);
                return;
            }
            p.drawText(QRectF(r.x(), r.y(), w, h), Qt::AlignCenter, upper);
            p.drawText(QRectF(r.x(), r.y() + h, w, h), Qt::AlignCenter, lower);
        };
        for (int d = 0; d < 7; ++d) {
            box(0, 0, data.days[d].value(QStringLiteral("GUN_ADI")).toString(), QString());
            for (int hour = 0; hour < 16; ++hour)
                box(0, hour + 1, data.hours[hour].value(QStringLiteral("SAAT_ADI")).toString(), QString());
            int column = 1;
            for (int t = 0; t < teachers; ++t, ++column) {
                if (column == 19) {
                    writer.newPage();
                    column = 0;
                }
                box(column, 0, data.dayTeachers[d * teachers + t].value(QStringLiteral("ADI")).toString(),
                    QString());
                for (int hour = 1; hour <= 16; ++hour) {
                    const DataRow& row = data.cells[cell++];
                    box(column, hour, row.value(QStringLiteral("SINIF_ADI")).toString(),
                        row.value(QStringLiteral("DERS_ADI")).toString());
                }
            }
            if (d < 6) writer.newPage();
        }
        p.end();
        benchmark::DoNotOptimize(buffer.size());
    }
}

BENCHMARK(BM_SheetLayout)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetPdf)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetPdfByHand)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Fonts and PDF writing need a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
