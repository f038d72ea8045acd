// Painting of band reports: PDF text read back with poppler, line thickness at device resolutions,
// page sizes on paper, the printer path of the preview, and a sample page saved as PNG.
#include "render/ReportPainter.h"

#include "ReportFonts.h"
#include "SheetFixture.h"

#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <optional>

using namespace torvik;

namespace {

// Letters outside ASCII, including dotless ı and dotted İ. The same constant is written into the
// records and searched for in the extracted text, so a letter lost on the way breaks the match.
const QString kTurkish = QStringLiteral("çğıİöşü ÇĞÖŞÜ");

// The environment variable wins; without it the files go to test-output under the working
// directory. The folder is created on each call, and an existing one is left as it is.
QString outputDir() {
    QString dir = qEnvironmentVariable("TORVIK_TEST_OUTPUT");
    if (dir.isEmpty()) dir = QDir::currentPath() + QStringLiteral("/test-output");
    QDir().mkpath(dir);
    return dir;
}

// Output of a poppler tool; nothing when the tool is missing or fails.
std::optional<QString> runTool(const QString& program, const QStringList& args) {
    // Looking the program up first separates a missing tool from one that ran and failed, though
    // callers receive the same empty result for both.
    if (QStandardPaths::findExecutable(program).isEmpty()) return std::nullopt;
    QProcess p;
    p.start(program, args);
    // A tool that cannot start, runs longer than 30 seconds, crashes or returns a nonzero code
    // yields nothing. A process still running at that point is killed when p is destroyed.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// This has to be a macro: QSKIP returns from the function it stands in, and inside a helper it
// would leave only the helper while the test went on. The name must be a string literal because it
// is joined to the message at compile time.
#define REQUIRE_TOOL(name)                                                                                   \
    if (QStandardPaths::findExecutable(QStringLiteral(name)).isEmpty())                                      \
        QSKIP(name " (poppler-utils) is not installed");

// Pages of a PDF as pdfinfo reports them: "612 x 792".
QString pdfPageSize(const QString& file) {
    // A failed run becomes an empty string, which matches nothing, so the caller gets an empty
    // size and its comparison fails. Rounding turns 595.28 x 841.89 into "595 x 842".
    const QString info = runTool(QStringLiteral("pdfinfo"), {file}).value_or(QString());
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    if (!m.hasMatch()) return {};
    return QStringLiteral("%1 x %2")
        .arg(qRound(m.captured(1).toDouble()))
        .arg(qRound(m.captured(2).toDouble()));
}

// Without output or a match the captured text is empty and converts to 0, a count that no written
// report has.
int pdfPageCount(const QString& file) {
    const QString info = runTool(QStringLiteral("pdfinfo"), {file}).value_or(QString());
    return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
}

// A two-page list with a Turkish title, Turkish field values and "Sayfa n" footers.
Report turkishList(int rows) {
    Report r;
    r.documentTitle = QStringLiteral("Öğretmen Listesi");
    r.page.pageSize = QPageSize(QPageSize::Letter);
    Band title(QStringLiteral("baslik"), pxToPt(60));
    // The rectangle has width 0 because spanningWidth() is used with it; elements with a width of
    // their own do without that call. Text, font, colour and alignment are set in one chain on the
    // element before it is added.
    title.add(Element::staticText(QRectF(0, 0, 0, pxToPt(30)), QStringLiteral("Öğretmenin Ders Programı"))
                  .withFont(reportFont(QStringLiteral("Cambria"), pxToPt(19), true))
                  .withColor(QColor(0, 0, 128))
                  .withAlignment(Qt::AlignCenter)
                  .spanningWidth());
    r.title = title;
    Band footer(QStringLiteral("altlik"), 20);
    footer.add(Element::staticText(QRectF(0, 0, 0, 20), QStringLiteral("ORVANTA"))
                   .withAlignment(Qt::AlignCenter)
                   .spanningWidth());
    footer.add(Element::pageNumber(QRectF(0, 0, 0, 20))
                   .withAlignment(Qt::AlignRight | Qt::AlignVCenter)
                   .spanningWidth());
    r.pageFooter = footer;

    DataRows data;
    // Each name contains its record number, so a test can look for the last record, such as
    // "Öğretmen 40", and know that the list was printed to its end.
    for (int i = 1; i <= rows; ++i)
        data.append({{"INDEX", i}, {"ADI", QStringLiteral("Öğretmen %1 %2").arg(i).arg(kTurkish)}});
    DataBand db;
    db.source = DataSource::fromRows(data);
    db.detail = Band(QStringLiteral("satir"), 20);
    db.detail.add(Element::field(QRectF(0, 0, 40, 20), QStringLiteral("INDEX")));
    db.detail.add(
        Element::field(QRectF(40, 0, 400, 20), QStringLiteral("ADI")).withFont(reportFont("Arial", 11)));
    r.details << db;
    return r;
}

// A page of `mm` square with one box at (20, 20) points, 60 points wide and high.
ReportLayout boxPage(qreal mm, const Frame& frame) {
    Report r;
    r.page.pageSize =
        QPageSize(QSizeF(mm, mm), QPageSize::Millimeter, QStringLiteral("Kare"), QPageSize::ExactMatch);
    // Margins are set in millimetres, so 20 points are converted. The box lies at the band's
    // origin, which makes the left and top margins its position on the page: its edges are at 20
    // and 80 points both ways.
    r.page.marginsMm = QMarginsF(ptToMm(20), ptToMm(20), 0, 0);
    Band b(QStringLiteral("kutu"), 60);
    b.add(Element::box(QRectF(0, 0, 60, 60), frame));
    DataBand db;
    // A single record without columns is enough to print the detail band once; an empty list would
    // give no record to print it for.
    db.source = DataSource::fromRows({DataRow{}});
    db.detail = b;
    r.details << db;
    // The finished layout is returned, not the report, so that the image and PDF tests start from
    // the same placed box.
    return layoutReport(r);
}

// Runs of dark pixels along a vertical line through x: (first row, length) of each run.
QVector<QPair<int, int>> darkRunsDown(const QImage& image, int x) {
    QVector<QPair<int, int>> runs;
    int start = -1;
    // The loop goes one row past the image, where dark is false by definition, so a run that
    // reaches the last row is closed as well. The height check comes first and keeps pixel() from
    // being called outside the image.
    for (int y = 0; y <= image.height(); ++y) {
        const bool dark = y < image.height() && qGray(image.pixel(x, y)) < 128;
        if (dark && start < 0) start = y;
        // A run that starts at row 78 and first turns light at row 82 is stored as (78, 4). Gray
        // values of 128 and above count as light, so faint edge pixels of a smoothed line are left
        // out.
        if (!dark && start >= 0) {
            runs.append({start, y - start});
            start = -1;
        }
    }
    return runs;
}

// A teacher's weekly timetable in the shape of the printed one: title, letter line, a grid of boxed
// two-line hour cells under a head of hour numbers, and a closing line.
Report sampleTimetable() {
    Report r;
    r.documentTitle = QStringLiteral("Öğretmenin Ders Programı");
    r.page.pageSize = QPageSize(QPageSize::Letter);
    r.page.zoomPercent = 80;
    const QFont cell = reportFont(QStringLiteral("Cambria"), pxToPt(11));
    // The grid is 57 + 16 * 40 = 697 pixels wide. These three measures are used by both the head
    // and the day rows; the columns line up only as long as both use them.
    const qreal left = pxToPt(57), hourW = pxToPt(40), line = pxToPt(16);

    Band head(QStringLiteral("ust"), pxToPt(132));
    // The head is 132 pixels high and its hour numbers fill 100 to 132. They end on the band's
    // lower edge, so the first day row joins them without a gap.
    head.add(Element::staticText(QRectF(0, 0, 0, pxToPt(24)), QStringLiteral("Işıkpınar Dershanesi"))
                 .withFont(reportFont(QStringLiteral("Cambria"), pxToPt(15), true))
                 .withAlignment(Qt::AlignCenter)
                 .spanningWidth());
    head.add(
        Element::staticText(QRectF(0, pxToPt(26), 0, pxToPt(26)), QStringLiteral("Öğretmenin Ders Programı"))
            .withFont(reportFont(QStringLiteral("Cambria"), pxToPt(19), true))
            .withColor(QColor(0, 0, 128))
            .withAlignment(Qt::AlignCenter)
            .spanningWidth());
    head.add(Element::staticText(QRectF(0, pxToPt(56), 300, pxToPt(20)),
                                 QStringLiteral("Sayın : Şükrü Çağatay Işıl"))
                 .withFont(reportFont(QStringLiteral("Cambria"), pxToPt(15))));
    head.add(
        Element::staticText(QRectF(0, pxToPt(78), 0, pxToPt(20)),
                            QStringLiteral("28.09.2008 tarihinde başlayan ders programınız ve nöbet gününüz "
                                           "aşağıdaki gibidir."))
            .spanningWidth());
    head.add(Element::staticText(QRectF(0, pxToPt(100), left, pxToPt(2 * 16)), QStringLiteral("Ders"))
                 .withFont(cell)
                 .withAlignment(Qt::AlignCenter)
                 .withFrame(Frame::all(0.75)));
    // Hour h starts at left + (h - 1) * hourW: hour 1 directly beside the "Ders" cell, hour 16 at
    // 657 pixels, ending at 697.
    for (int h = 1; h <= 16; ++h)
        head.add(Element::staticText(QRectF(left + (h - 1) * hourW, pxToPt(100), hourW, pxToPt(32)),
                                     QString::number(h))
                     .withFont(cell)
                     .withAlignment(Qt::AlignCenter)
                     .withFrame(Frame::all(0.75)));
    r.title = head;

    const QStringList days{"Pzts", "Salı", "Çrş", "Prş", "Cuma", "Ctesi", "Pazar"};
    DataRows rows;
    for (int d = 0; d < 7; ++d) {
        // Every third hour is left free, and a free hour has no columns in the record at all. On
        // the first day that is hours 3, 6, 9, 12 and 15, while hour 1 gets "10-Ş" and "Türk".
        DataRow row{{"GUN_ADI", days[d]}};
        for (int h = 1; h <= 16; ++h)
            if ((h + d) % 3 != 0) {
                row.insert(QStringLiteral("SINIF_%1").arg(h), QStringLiteral("%1-Ş").arg(9 + (h + d) % 4));
                row.insert(QStringLiteral("DERS_%1").arg(h),
                           (h + d) % 2 ? QStringLiteral("Türk") : QStringLiteral("Mat"));
            }
        rows.append(row);
    }
    DataBand week;
    week.source = DataSource::fromRows(rows);
    // The band is exactly as high as its boxes, two text lines, so the frames of consecutive days
    // touch and form one grid.
    week.detail = Band(QStringLiteral("gun"), 2 * line);
    // The frame is an element of its own, apart from the text, because the day name takes only the
    // lower of the two lines while the box covers both.
    week.detail.add(Element::box(QRectF(0, 0, left, 2 * line), Frame::all(0.75)));
    week.detail.add(Element::field(QRectF(0, line, left, line), QStringLiteral("GUN_ADI"))
                        .withFont(cell)
                        .withAlignment(Qt::AlignCenter));
    for (int h = 1; h <= 16; ++h) {
        const qreal x = left + (h - 1) * hourW;
        // One box holds two fields, class above and lesson below. Framing the fields instead would
        // draw a line between them, and with a separate box a free hour still shows as an empty
        // cell.
        week.detail.add(Element::box(QRectF(x, 0, hourW, 2 * line), Frame::all(0.75)));
        week.detail.add(Element::field(QRectF(x, 0, hourW, line), QStringLiteral("SINIF_%1").arg(h))
                            .withFont(cell)
                            .withAlignment(Qt::AlignCenter)
                            .withClip());
        week.detail.add(Element::field(QRectF(x, line, hourW, line), QStringLiteral("DERS_%1").arg(h))
                            .withFont(cell)
                            .withAlignment(Qt::AlignCenter)
                            .withClip());
    }
    week.footer = Band(QStringLiteral("kapanis"), pxToPt(60));
    week.footer->add(Element::rule(pxToPt(6)));
    week.footer->add(
        Element::computed(QRectF(0, pxToPt(12), 320, pxToPt(20)), [](const ExpressionContext& c) -> QString {
            return QStringLiteral("Öğretmenin Verdiği Toplam Ders Sayısı: %1").arg(c.count() * 11);
        }));
    week.footer->add(
        Element::staticText(QRectF(380, pxToPt(12), 140, pxToPt(20)), QStringLiteral("Dershane Müdürü")));
    r.details << week;

    Band footer(QStringLiteral("altlik"), 30);
    // Two lines share the 30 points: centred text in the upper half, the page number at the right
    // in the lower half, so they cannot collide.
    footer.add(Element::staticText(QRectF(0, 0, 0, 15), QStringLiteral("ORVANTA"))
                   .withAlignment(Qt::AlignCenter)
                   .spanningWidth());
    footer.add(Element::pageNumber(QRectF(0, 15, 0, 15))
                   .withAlignment(Qt::AlignRight | Qt::AlignVCenter)
                   .spanningWidth());
    r.pageFooter = footer;
    return r;
}

} // namespace

// The PDF tests check what other programs read from the written file, so they are skipped where
// the poppler tool they ask for is absent. The image tests need no tool and run everywhere.
class TestReportPaint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pdfKeepsTurkishLettersAndPageNumbers();
    void pdfPaperSizes_data();
    void pdfPaperSizes();
    void frameWidthFollowsResolution_data();
    void frameWidthFollowsResolution();
    void pdfFrameKeepsWidthAndPosition();
    void printerFollowsItsOwnPage();
    void failedPdfLeavesNoFile();
    void samplePageImage();
};

void TestReportPaint::pdfKeepsTurkishLettersAndPageNumbers() {
    REQUIRE_TOOL("pdftotext");
    const QString file = outputDir() + QStringLiteral("/render-turkish.pdf");
    // A file left from an earlier run would satisfy the checks below even if nothing was written
    // now.
    QFile::remove(file);
    QString error;
    QVERIFY2(writeReportPdf(turkishList(40), file, &error), qPrintable(error));

    QCOMPARE(pdfPageCount(file), 2);
    // The "-" sends the text to standard output, where runTool picks it up, and -layout keeps the
    // text arranged as it is on the page.
    const QString text =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
            .value_or(QString());
    QVERIFY(text.contains(QStringLiteral("Öğretmenin Ders Programı")));
    QVERIFY(text.contains(QStringLiteral("Öğretmen 40 ") + kTurkish));
    // pdftotext ends every page with a form feed, so two pages give three parts, the last one
    // empty. That is why the count is checked with "at least".
    const QStringList pages = text.split(QChar(0x0c));
    QVERIFY(pages.size() >= 2);
    QVERIFY(pages[0].contains(QStringLiteral("Sayfa 1")) && !pages[0].contains(QStringLiteral("Sayfa 2")));
    QVERIFY(pages[1].contains(QStringLiteral("Sayfa 2")));
    // Cambria resolves to its metric twin, embedded so any reader shows the same letters.
    QVERIFY(
        runTool(QStringLiteral("pdffonts"), {file}).value_or(QString()).contains(QStringLiteral("Caladea")));
}

void TestReportPaint::pdfPaperSizes_data() {
    QTest::addColumn<int>("paperId");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QSize>("screenPixels");
    QTest::newRow("Letter portrait") << int(QPageSize::Letter) << int(QPageLayout::Portrait) << "612 x 792"
                                     << QSize(816, 1056);
    QTest::newRow("A4 portrait") << int(QPageSize::A4) << int(QPageLayout::Portrait) << "595 x 842"
                                 << QSize(794, 1123);
    QTest::newRow("A4 landscape") << int(QPageSize::A4) << int(QPageLayout::Landscape) << "842 x 595"
                                  << QSize(1123, 794);
}

void TestReportPaint::pdfPaperSizes() {
    REQUIRE_TOOL("pdfinfo");
    QFETCH(int, paperId);
    QFETCH(int, orientation);
    QFETCH(QString, expected);
    Report r = turkishList(3);
    r.page.pageSize = QPageSize(QPageSize::PageSizeId(paperId));
    r.page.orientation = QPageLayout::Orientation(orientation);
    // Each data row writes its own file, such as render-paper-A4-portrait.pdf. The replacement
    // works on the file name only, since it is applied before the folder is put in front; spaces
    // in the folder's path stay.
    const QString file =
        outputDir() + QStringLiteral("/render-paper-%1.pdf").arg(QTest::currentDataTag()).replace(' ', '-');
    QVERIFY(writeReportPdf(r, file));
    QCOMPARE(pdfPageSize(file), expected);

    // The same page as an image at 96 dpi is the paper's size in screen pixels.
    QFETCH(QSize, screenPixels);
    QCOMPARE(renderPageImage(layoutReport(r), 0).size(), screenPixels);
}

// At these resolutions the expected thickness is 1, 4.17, 16.67 and 6.25 pixels. A line of fixed
// pixel width could match one of the rows but not all of them.
void TestReportPaint::frameWidthFollowsResolution_data() {
    QTest::addColumn<qreal>("dpi");
    QTest::addColumn<qreal>("widthPt");
    QTest::newRow("1 pt at 72 dpi") << 72.0 << 1.0;
    QTest::newRow("1 pt at 300 dpi") << 300.0 << 1.0;
    QTest::newRow("1 pt at 1200 dpi") << 1200.0 << 1.0;
    QTest::newRow("0.75 pt at 600 dpi") << 600.0 << 0.75;
}

void TestReportPaint::frameWidthFollowsResolution() {
    QFETCH(qreal, dpi);
    QFETCH(qreal, widthPt);
    // Only the top and left edges are framed. A vertical scan through the box should therefore
    // meet one line, and a second run would mean that the bottom edge was drawn too.
    const ReportLayout layout = boxPage(40, Frame::edges(Qt::TopEdge | Qt::LeftEdge, widthPt));
    const QImage image = renderPageImage(layout, 0, dpi);
    const qreal scale = dpi / 72;

    // Down through the middle of the box: the top edge only, as thick as the width at this resolution.
    const auto runs = darkRunsDown(image, qRound(50 * scale));
    QCOMPARE(runs.size(), 1);
    // The thickness may differ by one pixel, because 4.17 or 6.25 pixels have to end on whole
    // ones.
    const qreal expected = widthPt * scale;
    QVERIFY2(qAbs(runs[0].second - expected) <= 1.0,
             qPrintable(QStringLiteral("line %1 px, expected %2").arg(runs[0].second).arg(expected)));
    // The line is centred on the edge of the box and not placed inside or outside it: its middle
    // lies at 20 points, which is 83.3 pixels at 300 dpi.
    QVERIFY(qAbs(runs[0].first + runs[0].second / 2.0 - 20 * scale) <= 1.0);
    // Down the right edge (not framed) nothing is drawn besides the top edge's end.
    QVERIFY(darkRunsDown(image, qRound(78 * scale)).size() == 1);
}

void TestReportPaint::pdfFrameKeepsWidthAndPosition() {
    REQUIRE_TOOL("pdftoppm");
    const QString pdf = outputDir() + QStringLiteral("/render-frame.pdf");
    // The layout is passed directly, with no place for an error message and a writer resolution of
    // 1200. Thickness and position must come out in points, whatever that resolution is.
    QVERIFY(writeReportPdf(boxPage(40, Frame::all(1.0)), pdf, nullptr, 1200));
    const QString prefix = outputDir() + QStringLiteral("/render-frame");
    QVERIFY(
        runTool(QStringLiteral("pdftoppm"), {"-r", "288", "-gray", "-singlefile", pdf, prefix}).has_value());
    // With -gray and -singlefile pdftoppm writes one file named prefix.pgm, without a page number.
    // Other options would change the name expected here.
    const QImage image(prefix + QStringLiteral(".pgm"));
    QVERIFY(!image.isNull());

    // At 288 dpi a 1-point line is 4 pixels; a hairline would be 1. The box sits at the margin (20 pt = 80
    // px), which shows the writer's origin is taken once, not twice or not at all.
    const auto runs = darkRunsDown(image, 200);
    // The scan at x = 200 is 50 points, the middle of the box. All four edges are framed this
    // time, so it crosses the top line at 80 pixels and the bottom line at 80 * 4 = 320.
    QCOMPARE(runs.size(), 2);
    for (const auto& run : runs)
        QVERIFY2(run.second >= 3 && run.second <= 5, qPrintable(QString::number(run.second)));
    QVERIFY(qAbs(runs[0].first + runs[0].second / 2.0 - 80) <= 1.5);
    QVERIFY(qAbs(runs[1].first + runs[1].second / 2.0 - 320) <= 1.5);
    // Reached only when all checks held, so after a failure the image stays in the output folder
    // and can be looked at.
    QFile::remove(prefix + QStringLiteral(".pgm"));
}

void TestReportPaint::printerFollowsItsOwnPage() {
    REQUIRE_TOOL("pdftotext");
    // The preview's paint request hands over a printer; a user may have turned it to landscape there.
    const Report report = turkishList(60);
    const QString file = outputDir() + QStringLiteral("/render-printer.pdf");
    QFile::remove(file);
    {
        // The inner block ends the printer's life before the file is read. The PDF must be
        // complete by the time pdfinfo opens it.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        applyPageSetup(report.page, printer);
        QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::Letter);
        // The order matters: the page setup comes from the report first and is then changed on the
        // printer, as a user would do. The handler must lay the report out for the printer's page
        // and not for the report's own.
        printer.setPageOrientation(QPageLayout::Landscape);
        printRequestHandler(report)(&printer);
    }
    QCOMPARE(pdfPageSize(file), QStringLiteral("792 x 612"));
    const int pages = pdfPageCount(file);
    const QPageLayout landscape(report.page.pageSize, QPageLayout::Landscape, report.page.marginsMm,
                                QPageLayout::Millimeter);
    // The expected count comes from laying out the same report for an explicit landscape page with
    // the report's paper and margins, so it does not depend on a fixed number.
    QCOMPARE(pages, layoutReport(report, landscape).pageCount());
    // Sixty bands of 20 points need 1200. Two landscape pages offer at most 2 * (612 - 20) = 1184
    // even without margins and title, so at least three pages are certain.
    QVERIFY(pages >= 3);
    const QString text =
        runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}).value_or(QString());
    // The last page number and the last record together show that printing went through to the end
    // and did not stop after the first page.
    QVERIFY(text.contains(QStringLiteral("Sayfa %1").arg(pages)));
    QVERIFY(text.contains(QStringLiteral("Öğretmen 60 ") + kTurkish));
}

// outputDir() creates only the parent, so the folder in this path does not exist. The writer must
// return false, explain itself with the file name in the message, and leave nothing behind.
void TestReportPaint::failedPdfLeavesNoFile() {
    const QString file = outputDir() + QStringLiteral("/yok klasörü/rapor.pdf");
    QString error;
    QVERIFY(!writeReportPdf(turkishList(2), file, &error));
    QVERIFY(error.startsWith(QStringLiteral("PDF dosyası oluşturulamadı: ")));
    QVERIFY(error.contains(QStringLiteral("rapor.pdf")));
    QVERIFY(!QFile::exists(file));
}

void TestReportPaint::samplePageImage() {
    const ReportLayout layout = layoutReport(sampleTimetable());
    // The whole timetable, with head, seven days, closing line and footer, has to fit one page,
    // since only page 0 is drawn below.
    QCOMPARE(layout.pageCount(), 1);

    const QImage image = renderPageImage(layout, 0, 96 * 1.5);
    QVERIFY(!image.isNull());
    const QString file = outputDir() + QStringLiteral("/render-sample-page1.png");
    QVERIFY(image.save(file));
    // Something was drawn: ink covers a visible share of the page but far from all of it.
    qint64 ink = 0;
    // Every second pixel in both directions is sampled, a quarter of the image. The comparison
    // adds 1 for a dark pixel and 0 otherwise.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) ink += qGray(image.pixel(x, y)) < 160;
    // The divisor is the number of samples. At 144 dpi a Letter page has 1224 x 1584 pixels, so
    // 612 * 792 = 484704 samples, and the limits mean roughly 2400 to 97000 dark ones.
    const qreal share = qreal(ink) / ((image.width() / 2) * (image.height() / 2));
    QVERIFY2(share > 0.005 && share < 0.2, qPrintable(QString::number(share)));

    // The first page of an overall sheet: 19 columns of boxed cells, for people to look at.
    const ReportLayout sheet = layoutReport(fixture::overallSheet(fixture::sheetData(25, 1)));
    // Only the saving is checked here; the picture itself is judged by eye.
    QVERIFY(
        renderPageImage(sheet, 0, 96 * 1.5).save(outputDir() + QStringLiteral("/render-sheet-page1.png")));
}

// The generated main function sets up the Qt application object before the first test runs, which
// fonts and painting depend on.
QTEST_MAIN(TestReportPaint)
#include "tst_report_paint.moc"
