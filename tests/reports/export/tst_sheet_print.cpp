// How the overall sheets' workbooks print: the .xls and the .xlsx read back with xlrd and openpyxl
// (print_setup_dump.py) must agree in fonts, column widths, row heights, merges, page breaks and texts,
// so they print at the same scale; the readable layout's sheet names, page header and footer, day page
// breaks, merged lessons, dashes and key sheet, checked with the strict inspector too; and the files
// written for sharing get the user's ordinary file mode.
#include "ReportSchool.h"
#include "Settings.h"
#include "TestContext.h"
#include "XlsStructureCheck.h"
#include "export/OverallSheet.h"
#include "forms/ReportRun.h"
#include "render/ReportPainter.h"
#include "xlsx/XlsxSheetWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <sys/stat.h>

using namespace torvik;
using namespace torvik::test;

namespace {

const QString kSchool = QStringLiteral("Işık & Çınar Dershanesi");

QJsonObject dumpPrintSetup(const QString& path, QString* error) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(TORVIK_SOURCE_DIR "/tests/reports/export/print_setup_dump.py"), path});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        *error = QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList keys(const QJsonObject& o) {
    QStringList k = o.keys();
    std::sort(k.begin(), k.end());
    return k;
}

} // namespace

class TestSheetPrint : public QObject {
    Q_OBJECT

    std::unique_ptr<TestContext> school;
    QTemporaryDir out;
    Model& model() { return school->ctx().model(); }

    XlsWorkbook workbook(int kind, bool readable) {
        OverallSheetOptions options;
        options.readable = readable;
        options.printDate = QDate(2024, 10, 1);
        return buildOverallSheet(model(), kind, kSchool, options);
    }

private Q_SLOTS:
    void initTestCase() {
        isolateSettings();
        ::umask(022);
    }
    void init() {
        school = std::make_unique<TestContext>();
        fillReportSchool(school->db());
        loadReportWeek(school->factory(), model());
    }

    // Widths in the default font's digits, heights, fonts, merges, breaks and texts as both readers see
    // them; the xlsx's default font is the sheet's Arial 8, not Calibri 11, so its widths mean the same.
    void bothFormsPrintAlike_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("readable");
        QTest::newRow("teachers designed") << kOverallByTeacher << false;
        QTest::newRow("classes designed") << kOverallByClass << false;
        QTest::newRow("teachers readable") << kOverallByTeacher << true;
        QTest::newRow("classes readable") << kOverallByClass << true;
    }
    void bothFormsPrintAlike() {
        QFETCH(int, kind);
        QFETCH(bool, readable);
        const XlsWorkbook wb = workbook(kind, readable);
        const QString xls = out.filePath(QStringLiteral("a%1%2.xls").arg(kind).arg(readable));
        const QString xlsx = xls + QLatin1Char('x');
        QString error;
        QVERIFY2(wb.save(xls, &error), qPrintable(error));
        QVERIFY2(saveAsXlsx(wb, xlsx, &error), qPrintable(error));
        const QJsonObject a = dumpPrintSetup(xls, &error);
        QVERIFY2(!a.isEmpty(), qPrintable(error));
        const QJsonObject b = dumpPrintSetup(xlsx, &error);
        QVERIFY2(!b.isEmpty(), qPrintable(error));

        for (const QJsonObject& book : {a, b}) {
            QCOMPARE(book[QStringLiteral("defaultFont")].toObject()[QStringLiteral("name")].toString(), QStringLiteral("Arial"));
            QCOMPARE(book[QStringLiteral("defaultFont")].toObject()[QStringLiteral("size")].toDouble(), 8.0);
        }
        const QJsonArray sa = a[QStringLiteral("sheets")].toArray(), sb = b[QStringLiteral("sheets")].toArray();
        QCOMPARE(sa.size(), sb.size());
        QCOMPARE(sa.size(), readable ? 2 : 1);
        for (int i = 0; i < sa.size(); ++i) {
            const QJsonObject x = sa[i].toObject(), y = sb[i].toObject();
            QCOMPARE(x[QStringLiteral("name")], y[QStringLiteral("name")]);
            const QJsonObject wx = x[QStringLiteral("colWidths")].toObject(), wy = y[QStringLiteral("colWidths")].toObject();
            QCOMPARE(keys(wx), keys(wy));
            for (const QString& col : wx.keys())
                // To the pixel: the .xlsx stores whole pixels of the 7-pixel digit.
                QVERIFY2(qAbs(wx[col].toDouble() - wy[col].toDouble()) < 1.0 / 7,
                         qPrintable(QStringLiteral("column %1: %2 and %3").arg(col).arg(wx[col].toDouble()).arg(wy[col].toDouble())));
            // Every row that holds a cell has its height set, the same in both.
            const QJsonObject hx = x[QStringLiteral("rowHeights")].toObject(), hy = y[QStringLiteral("rowHeights")].toObject();
            QCOMPARE(hx, hy);
            for (const QString& cell : x[QStringLiteral("cells")].toObject().keys())
                QVERIFY2(hx.contains(cell.section(QLatin1Char(','), 0, 0)), qPrintable(cell));
            for (const QJsonValue& h : hx) QCOMPARE(h.toDouble(), 11.25);
            QCOMPARE(x[QStringLiteral("cells")], y[QStringLiteral("cells")]);
            QCOMPARE(x[QStringLiteral("rowBreaks")], y[QStringLiteral("rowBreaks")]);
            QCOMPARE(x[QStringLiteral("wrapped")], y[QStringLiteral("wrapped")]);
            auto sorted = [](const QJsonArray& m) {
                QStringList l;
                for (const QJsonValue& v : m) l << QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
                l.sort();
                return l;
            };
            QCOMPARE(sorted(x[QStringLiteral("merges")].toArray()), sorted(y[QStringLiteral("merges")].toArray()));
            // Every written cell in Arial 8, bold headings of the key sheet aside.
            const QJsonObject fonts = y[QStringLiteral("fonts")].toObject();
            for (const QString& cell : fonts.keys()) {
                const QJsonArray f = fonts[cell].toArray();
                QCOMPARE(f[0].toString(), QStringLiteral("Arial"));
                QCOMPARE(f[1].toDouble(), 8.0);
            }
            if (i == 0) {
                QVERIFY(y[QStringLiteral("landscape")].toBool());
                QCOMPARE(y[QStringLiteral("fitWidth")].toInt(), 1);
            }
        }

        // The strict reader of the .xls: its ROW records and, readable, its page header and footer.
        const InspectedWorkbook inspected = inspectWorkbook(readAll(xls));
        QVERIFY2(inspected.error.isEmpty(), qPrintable(inspected.error));
        const InspectedSheet& first = inspected.sheets.front();
        for (const auto& [row, height] : first.rowHeights) QCOMPARE(height, 225);
        QVERIFY(first.rowHeights.size() >= 2);
        if (!readable) {
            QVERIFY(first.page.header.isEmpty() && first.page.footer.isEmpty() && first.page.rowBreaks.empty());
        } else {
            QCOMPARE(first.page.header, QStringLiteral("&LIşık && Çınar Dershanesi&C") +
                                            (kind == kOverallByTeacher ? QStringLiteral("Öğretmene Göre Çarşaf Liste")
                                                                       : QStringLiteral("Sınıfa Göre Çarşaf Liste")) +
                                            QStringLiteral("&RHafta 1 · 01.10.2024"));
            QCOMPARE(first.page.footer, QStringLiteral("&L") + first.name + QStringLiteral("&RSayfa &P / &N"));
            QCOMPARE(inspected.sheets.back().name, QStringLiteral("Açıklamalar"));
        }
    }

    // The readable teachers' workbook of the small school, cell by cell where it differs from the
    // designed one: Monday, Tuesday and Saturday each from a new page, hours 1-8, AYŞE ÇELİK's three-hour
    // MAT one merged cell, dashes where the school is closed, and the key sheet.
    void readableWorkbook() {
        const XlsWorkbook wb = workbook(kOverallByTeacher, true);
        const QString path = out.filePath(QStringLiteral("okunakli.xls"));
        QString error;
        QVERIFY2(wb.save(path, &error), qPrintable(error));
        const InspectedWorkbook book = inspectWorkbook(readAll(path));
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        QCOMPARE(book.sheets.size(), size_t(2));
        QCOMPARE(book.sheets[0].name, QStringLiteral("Öğretmenler 1-3"));
        // Row 3 title, 4 header, Monday from row 5, Tuesday from 21, Saturday from 37: two rows an hour.
        QCOMPARE(book.sheets[0].page.rowBreaks, (std::vector<int>{21, 37}));
        QCOMPARE(book.text(5, 0), QStringLiteral("PAZARTESI"));
        QCOMPARE(book.text(21, 0), QStringLiteral("SALI"));
        QCOMPARE(book.text(37, 0), QStringLiteral("CUMARTESI"));
        // Saturday's hour 8 in rows 51-52 with the weekend's entry time, nothing after it.
        QCOMPARE(book.text(51, 1), entryTime(8, true));
        QCOMPARE(book.text(52, 1), QString());
        QVERIFY(book.cells.find({53, 1}) == book.cells.end());
        // MAT for 12-Ş, Monday hours 2-4: rows 7-12 of AYŞE ÇELİK's column (2) in one cell, both lines in it.
        const auto& merges = book.sheets[0].merges;
        QVERIFY(std::find(merges.begin(), merges.end(), std::array<int, 4>{7, 12, 2, 2}) != merges.end());
        QCOMPARE(book.text(7, 2), QStringLiteral("12-Ş\nMAT"));
        QCOMPARE(book.text(5, 2), QStringLiteral("- - - - -"));
        // Saturday hours 7 and 8 are no lesson time anywhere: a dash for every teacher.
        for (int col = 2; col <= 4; ++col) {
            QCOMPARE(book.text(49, col), QString(QChar(0x2014)));
            QCOMPARE(book.text(51, col), QString(QChar(0x2014)));
            QCOMPARE(book.text(47, col), QStringLiteral("- - - - -"));
        }
        QCOMPARE(book.text(37, 3), QStringLiteral("12-Ş"));
        QCOMPARE(book.text(38, 3), QStringLiteral("GEO"));
        // The key sheet names every code and both marks.
        QStringList key;
        for (const auto& [at, cell] : book.sheets[1].cells)
            if (cell.string >= 0) key << book.strings[cell.string];
        for (const QString& expected : {QStringLiteral("AÇ"), QStringLiteral("AYŞE ÇELİK"), QStringLiteral("MAT"),
                                        QStringLiteral("MATEMATİK"), QStringLiteral("TÜR"), QStringLiteral("TÜRKÇE"),
                                        QStringLiteral("- - - - -"), QString(QChar(0x2014))})
            QVERIFY2(key.contains(expected), qPrintable(expected));

        // By class: 12-Ş does not come on Tuesday, 11-Ç not on Saturday.
        const XlsWorkbook classes = workbook(kOverallByClass, true);
        QVERIFY2(classes.save(path, &error), qPrintable(error));
        const InspectedWorkbook c = inspectWorkbook(readAll(path));
        QCOMPARE(c.sheets[0].name, QStringLiteral("Sınıflar 1-2"));
        QCOMPARE(c.text(21, 2), QString(QChar(0x2014)));
        QCOMPARE(c.text(21, 3), QStringLiteral("- - - - -"));
        QCOMPARE(c.text(37, 3), QString(QChar(0x2014)));
        QCOMPARE(c.text(37, 2), QStringLiteral("GEO"));
    }

    // Workbooks and PDFs are files to hand on: a new one gets the mode the user's umask gives (0644 here),
    // one written over keeps the mode it had.
    void writtenFilesAreForSharing() {
        const XlsWorkbook wb = workbook(kOverallByTeacher, false);
        ReportRequest r;
        r.kind = 5;
        r.texts = currentReportTexts(model(), QDate(2024, 9, 16));
        const ReportLayout layout = layoutReport(prepareReport(school->db(), model(), r).report);
        const QString xls = out.filePath(QStringLiteral("paylas.xls")), xlsx = out.filePath(QStringLiteral("paylas.xlsx")),
                      pdf = out.filePath(QStringLiteral("paylas.pdf"));
        QString error;
        QVERIFY2(wb.save(xls, &error), qPrintable(error));
        QVERIFY2(saveAsXlsx(wb, xlsx, &error), qPrintable(error));
        QVERIFY2(writeReportPdf(layout, pdf, &error), qPrintable(error));
        const QFileDevice::Permissions shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                                QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        for (const QString& file : {xls, xlsx, pdf}) QCOMPARE(QFile::permissions(file), shared);
        const QFileDevice::Permissions kept = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                              QFileDevice::WriteUser | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(xlsx, kept));
        QVERIFY2(saveAsXlsx(wb, xlsx, &error), qPrintable(error));
        QCOMPARE(QFile::permissions(xlsx), kept);
    }
};

QTEST_MAIN(TestSheetPrint)
#include "tst_sheet_print.moc"
