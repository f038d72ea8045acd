// The overall sheet as .xlsx holds what the Excel 97 sheet holds: every cell's text, every blank
// cell with its format, the merged ranges, borders, alignment, rotation, font and column widths,
// read back from the workbook's XML parts.
#include "TestFiles.h"
#include "WeekFixture.h"
#include "export/OverallSheet.h"
#include "xlsx/XlsxSheetWriter.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QTest>

#include <map>
#include <set>

using namespace torvik;

namespace {

struct Style {
    QString font;
    double size = 0;
    QString left, right, top, bottom, horizontal, vertical;
    int rotation = 0;
    bool operator==(const Style&) const = default;
};

struct ReadBook {
    std::map<std::pair<int, int>, std::pair<QString, int>> cells; // text ("" for blank), style
    std::set<QString> merges;                                     // "B4:B5"
    std::map<int, double> widths;                                 // column from 0
    std::vector<Style> styles;
};

QString cellName(int row, int col) {
    QString letters;
    for (int c = col + 1; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

bool parseRef(const QString& ref, int& row, int& col) {
    int i = 0;
    col = 0;
    while (i < ref.size() && ref[i].isLetter()) col = col * 26 + (ref[i++].unicode() - u'A' + 1);
    bool ok = false;
    row = ref.mid(i).toInt(&ok) - 1;
    --col;
    return ok;
}

ReadBook readBook(const QString& path) {
    ReadBook b;
    QStringList shared;
    QXmlStreamReader ss(test::zipPart(path, "xl/sharedStrings.xml"));
    while (!ss.atEnd())
        if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == QLatin1String("t"))
            shared << ss.readElementText();

    QXmlStreamReader st(test::zipPart(path, "xl/styles.xml"));
    std::vector<std::pair<QString, double>> fonts;
    std::vector<std::array<QString, 4>> borders;
    QString section;
    while (!st.atEnd()) {
        if (st.readNext() != QXmlStreamReader::StartElement) continue;
        const auto n = st.name();
        const auto a = st.attributes();
        if (n == QLatin1String("fonts") || n == QLatin1String("borders") || n == QLatin1String("cellXfs") ||
            n == QLatin1String("cellStyleXfs"))
            section = n.toString();
        if (section == QLatin1String("fonts") && n == QLatin1String("font")) fonts.push_back({});
        if (section == QLatin1String("fonts") && n == QLatin1String("sz"))
            fonts.back().second = a.value("val").toDouble();
        if (section == QLatin1String("fonts") && n == QLatin1String("name"))
            fonts.back().first = a.value("val").toString();
        if (section == QLatin1String("borders") && n == QLatin1String("border")) borders.push_back({});
        if (section == QLatin1String("borders")) {
            const char* sides[] = {"left", "right", "top", "bottom"};
            for (int i = 0; i < 4; ++i)
                if (n == QLatin1String(sides[i])) borders.back()[i] = a.value("style").toString();
        }
        if (section == QLatin1String("cellXfs") && n == QLatin1String("xf")) {
            Style s;
            const auto& font = fonts.at(a.value("fontId").toInt());
            s.font = font.first;
            s.size = font.second;
            const auto& border = borders.at(a.value("borderId").toInt());
            s.left = border[0];
            s.right = border[1];
            s.top = border[2];
            s.bottom = border[3];
            b.styles.push_back(s);
        }
        if (section == QLatin1String("cellXfs") && n == QLatin1String("alignment")) {
            b.styles.back().horizontal = a.value("horizontal").toString();
            b.styles.back().vertical = a.value("vertical").toString();
            b.styles.back().rotation = a.value("textRotation").toInt();
        }
    }

    QXmlStreamReader ws(test::zipPart(path, "xl/worksheets/sheet1.xml"));
    while (!ws.atEnd()) {
        if (ws.readNext() != QXmlStreamReader::StartElement) continue;
        const auto a = ws.attributes();
        if (ws.name() == QLatin1String("col")) {
            for (int c = a.value("min").toInt(); c <= a.value("max").toInt(); ++c)
                b.widths[c - 1] = a.value("width").toDouble();
        } else if (ws.name() == QLatin1String("mergeCell")) {
            b.merges.insert(a.value("ref").toString());
        } else if (ws.name() == QLatin1String("c")) {
            int row = 0, col = 0;
            parseRef(a.value("r").toString(), row, col);
            const bool sharedText = a.value("t") == QLatin1String("s");
            const int style = a.value("s").toInt();
            QString text;
            while (ws.readNextStartElement()) {
                if (ws.name() == QLatin1String("v")) {
                    const QString v = ws.readElementText();
                    text = sharedText ? shared.value(v.toInt()) : v;
                } else {
                    ws.skipCurrentElement();
                }
            }
            b.cells[{row, col}] = {text, style};
        }
    }
    return b;
}

Style expectedStyle(const XlsWorkbook& wb, int format) {
    const XlsFormat& f = wb.format(format);
    const XlsWorkbook::FontView font = wb.font(f.font);
    Style s;
    s.font = font.name;
    s.size = font.heightTwips / 20.0;
    auto side = [&](XlsBorder b) { return hasBorder(f.borders, b) ? QStringLiteral("thin") : QString(); };
    s.left = side(XlsBorder::Left);
    s.right = side(XlsBorder::Right);
    s.top = side(XlsBorder::Top);
    s.bottom = side(XlsBorder::Bottom);
    s.horizontal = f.hAlign == XlsHAlign::Center ? QStringLiteral("center") : QString();
    s.vertical = f.vAlign == XlsVAlign::Center ? QStringLiteral("center") : QString();
    s.rotation = f.rotation;
    return s;
}

} // namespace

class TestOverallSheetXlsx : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sameSheetAsExcel97_data();
    void sameSheetAsExcel97();
    void everyBlockOnItsSheetWithThePageSetup();
};

void TestOverallSheetXlsx::sameSheetAsExcel97_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("teachers, two blocks") << kOverallByTeacher;
    QTest::newRow("classes, two blocks") << kOverallByClass;
}

void TestOverallSheetXlsx::sameSheetAsExcel97() {
    QFETCH(int, kind);
    auto model = std::make_unique<Model>();
    // 22 members make a second block of one; lessons on Monday to Wednesday and a two-hour one.
    fixture::Week week = fixture::diagonal(22, 3);
    week.lessons.push_back({3, 3, 2, 6, 9, 2});
    QCOMPARE(fixture::load(*model, week), 0);
    const XlsWorkbook sheet = buildOverallSheet(*model, kind, QStringLiteral("Işık Dershanesi"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("çarşaf.xlsx"));
    QString error;
    QVERIFY2(saveAsXlsx(sheet, path, &error), qPrintable(error));
    const ReadBook book = readBook(path);

    const std::vector<XlsWorkbook::CellView> cells = sheet.cells();
    QVERIFY(cells.size() > 22 * 2 * 4);
    for (const XlsWorkbook::CellView& c : cells) {
        const auto it = book.cells.find({c.row, c.col});
        QVERIFY2(it != book.cells.end(), qPrintable(cellName(c.row, c.col)));
        QCOMPARE(it->second.first, c.text);
        QVERIFY2(std::size_t(it->second.second) < book.styles.size(), qPrintable(cellName(c.row, c.col)));
        QVERIFY2(book.styles[std::size_t(it->second.second)] == expectedStyle(sheet, c.format),
                 qPrintable(cellName(c.row, c.col)));
    }
    std::set<QString> merges;
    for (const XlsWorkbook::MergeView& m : sheet.merges())
        merges.insert(cellName(m.firstRow, m.firstCol) + QLatin1Char(':') + cellName(m.lastRow, m.lastCol));
    QVERIFY(!merges.empty());
    QCOMPARE(book.merges, merges);
    // The only further cells are the covered ones of a merged range: blank, in the range's format,
    // as Excel itself stores a merge.
    std::map<std::pair<int, int>, int> covered;
    for (const XlsWorkbook::MergeView& m : sheet.merges())
        for (int r = m.firstRow; r <= m.lastRow; ++r)
            for (int c = m.firstCol; c <= m.lastCol; ++c)
                covered[{r, c}] = book.cells.at({m.firstRow, m.firstCol}).second;
    std::set<std::pair<int, int>> written;
    for (const XlsWorkbook::CellView& c : cells) written.insert({c.row, c.col});
    for (const auto& [at, cell] : book.cells) {
        if (written.count(at)) continue;
        QVERIFY2(covered.count(at), qPrintable(cellName(at.first, at.second)));
        QCOMPARE(cell.first, QString());
        QCOMPARE(cell.second, covered.at(at));
    }
    for (int c = 0; c < 24; ++c) {
        QVERIFY2(book.widths.count(c), qPrintable(QString::number(c)));
        // Excel adds the cell padding to the width it stores.
        QVERIFY(std::abs(book.widths.at(c) - sheet.columnWidth(c) / 256.0) < 1.0);
    }
}

void TestOverallSheetXlsx::everyBlockOnItsSheetWithThePageSetup() {
    // 43 classes: three blocks, three sheets, each printed landscape, one page wide, with its title and
    // header rows and its day and hour columns on every page, as the Excel 97 workbook has them.
    auto model = std::make_unique<Model>();
    QCOMPARE(fixture::load(*model, fixture::diagonal(43, 2)), 0);
    const XlsWorkbook book = buildOverallSheet(*model, kOverallByClass, QStringLiteral("Işık Dershanesi"));
    QCOMPARE(book.sheetCount(), 3);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sınıflar.xlsx"));
    QString error;
    QVERIFY2(saveAsXlsx(book, path, &error), qPrintable(error));
    const QString workbook = QString::fromUtf8(test::zipPart(path, QStringLiteral("xl/workbook.xml")));
    for (int i = 0; i < 3; ++i) {
        const QString sheet =
            QString::fromUtf8(test::zipPart(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1)));
        QVERIFY2(sheet.contains(QStringLiteral("orientation=\"landscape\"")), qPrintable(sheet.left(300)));
        QVERIFY(sheet.contains(QStringLiteral("fitToPage=\"1\"")));
        QVERIFY(sheet.contains(QStringLiteral("fitToHeight=\"0\"")));
        // Every cell of the block, and the covered cells of its merges besides.
        QVERIFY(sheet.count(QStringLiteral("<c ")) >= qsizetype(book.cells(i).size()));
        QVERIFY2(workbook.contains(QStringLiteral("localSheetId=\"%1\"").arg(i)), qPrintable(workbook));
        QVERIFY2(workbook.contains(QStringLiteral("Sayfa%1!$A:$B,Sayfa%1!$4:$5").arg(i + 1)),
                 qPrintable(workbook));
    }
}

QTEST_GUILESS_MAIN(TestOverallSheetXlsx)
#include "tst_overall_sheet_xlsx.moc"
