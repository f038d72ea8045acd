// Page, column and group breaking of the band report layout pass, checked on small reports.
#include "ReportFonts.h"
#include "SheetFixture.h"
#include "render/ReportLayout.h"
#include "render/ReportPainter.h"
#include "render/TextFitting.h"

#include <QTest>

using namespace torvik;

namespace {

// ExactMatch keeps Qt from swapping the requested size for a standard paper of nearly the same
// dimensions, which would shift the break positions the tests work out from exact points.
QPageSize paper(qreal widthPt, qreal heightPt) {
    return QPageSize(QSizeF(widthPt, heightPt), QPageSize::Point, QStringLiteral("Deneme"),
                     QPageSize::ExactMatch);
}

// A report on a paper of the given size in points without margins, so band positions are round numbers.
Report smallReport(qreal widthPt = 200, qreal heightPt = 300) {
    Report r;
    r.page.pageSize = paper(widthPt, heightPt);
    // With zero margins the content area is the whole sheet, so a band at the top has y = 0 and
    // the tests can take the paper height, 300 by default, as the bottom limit.
    r.page.marginsMm = QMarginsF(0, 0, 0, 0);
    return r;
}

// NO counts from 1, so the number printed by a detail band is the record's place in the source.
// flowSummary relies on this when it turns the texts back into ranges; a count of 0 gives an empty
// source.
DataRows numberedRows(int count) {
    DataRows rows;
    for (int i = 1; i <= count; ++i) rows.append(DataRow{{QStringLiteral("NO"), i}});
    return rows;
}

Band textBand(const QString& name, qreal height, const QString& text) {
    Band b(name, height);
    b.add(Element::staticText(QRectF(0, 0, 100, height), text));
    return b;
}

// The band holds a single element as high as itself, so its first cell carries the column's value.
// flowSummary reads just that first cell, so a detail band that goes through it must have at least
// one.
Band fieldBand(const QString& name, qreal height, const QString& column) {
    Band b(name, height);
    b.add(Element::field(QRectF(0, 0, 100, height), column));
    return b;
}

// "p1c0:1-7 p2c0:8-15": which records (field NO of the detail bands) went to which page and column.
QString flowSummary(const ReportLayout& layout) {
    QStringList parts;
    for (const LayoutPage& page : layout.pages) {
        // QMap keeps its keys sorted, so the columns of a page come out from left to right
        // whatever order the bands were stored in. Within a column the numbers keep the order of
        // page.bands.
        QMap<int, QList<int>> byColumn;
        for (const PlacedBand& b : page.bands)
            if (b.kind == BandKind::Detail) byColumn[b.column].append(b.cells.first().text.toInt());
        for (auto it = byColumn.cbegin(); it != byColumn.cend(); ++it) {
            const QList<int>& nos = it.value();
            // A column holding one record prints just its number, as in "p2c0:9"; otherwise the
            // first and last numbers form the range, so 8 to 15 gives "p2c0:8-15".
            const QString range = nos.size() == 1 ? QString::number(nos.first())
                                                  : QStringLiteral("%1-%2").arg(nos.first()).arg(nos.last());
            parts << QStringLiteral("p%1c%2:%3").arg(page.number).arg(it.key()).arg(range);
        }
    }
    return parts.join(QLatin1Char(' '));
}

// The result points into page.bands, so the layout must outlive it and stay unchanged while the
// pointers are in use. The order is that of page.bands, which the tests use when they take the
// first match.
QVector<const PlacedBand*> bandsOfKind(const LayoutPage& page, BandKind kind) {
    QVector<const PlacedBand*> out;
    for (const PlacedBand& b : page.bands)
        if (b.kind == kind) out << &b;
    return out;
}

// "name:text|text" for every band of every page, in printing order; pages separated by " / ".
QString bandSequence(const ReportLayout& layout, const QSet<BandKind>& skip = {}) {
    QStringList pages;
    for (const LayoutPage& page : layout.pages) {
        QStringList bands;
        // Elements of one band are joined by a bar and bands by a space, so a difference in order,
        // in grouping or in a computed text shows up in a single string comparison.
        for (const PlacedBand& b : page.bands)
            if (!skip.contains(b.kind)) bands << b.name + QLatin1Char(':') + b.texts().join(QLatin1Char('|'));
        pages << bands.join(QLatin1Char(' '));
    }
    return pages.join(QStringLiteral(" / "));
}

} // namespace

// Qt Test runs the private slots as test functions and pairs each slot ending in _data with the
// one of the same name. That test then runs once per row, and its QFETCH names and types must
// match the columns the data slot added.
class TestReportLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pageAndColumnBreaking_data();
    void pageAndColumnBreaking();
    void pageNumberFormats();
    void nestedGroupsPrintFootersInnermostFirst();
    void groupForcedNewPageAndSumAcrossPages();
    void subDetailFootersAndKeepTogether_data();
    void subDetailFootersAndKeepTogether();
    void overallSheetFlowsIntoColumns();
    void linkedSourceMatchesAllKeys();
    void paperSizesAndOrientation_data();
    void paperSizesAndOrientation();
    void fittedTexts_data();
    void fittedTexts();
    void regionTextsShareOneSize_data();
    void regionTextsShareOneSize();
    void recordElementsAndHatch();
};

void TestReportLayout::pageAndColumnBreaking_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<qreal>("detailHeight");
    QTest::addColumn<qreal>("titleHeight");
    QTest::addColumn<qreal>("columnHeaderHeight");
    QTest::addColumn<qreal>("footerHeight");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("expected");

    // Page 1: title 40 and column header 20 leave 60..280 above the footer: 7 bands of 30; later pages 8.
    QTest::newRow("title, header and footer")
        << 20 << 30.0 << 40.0 << 20.0 << 20.0 << 1 << "p1c0:1-7 p2c0:8-15 p3c0:16-20";
    // Eight bands of 37.5 end exactly at 300, the bottom of the page. The eighth must count as
    // fitting, and the ninth opens page 2.
    QTest::newRow("band ending on the bottom stays")
        << 9 << 37.5 << 0.0 << 0.0 << 0.0 << 1 << "p1c0:1-8 p2c0:9";
    // A band of 350 fits on no page of 300, so moving it on would not help. Each one is placed at
    // the top of a page and overflows there, with no blank page put before it.
    QTest::newRow("taller than a page, no empty page")
        << 2 << 350.0 << 0.0 << 0.0 << 0.0 << 1 << "p1c0:1 p2c0:2";
    // Each column takes 300 / 60 = 5 bands. The second column of page 1 is filled before page 2
    // starts, which leaves records 11 and 12 for the first column there.
    QTest::newRow("two columns") << 12 << 60.0 << 0.0 << 0.0 << 0.0 << 2 << "p1c0:1-5 p1c1:6-10 p2c0:11-12";
    // On page 1 the title and column header leave 240 points, so 4 bands in each column; the
    // second column starts below the title as well. Page 2 has no title, but its 280 points still
    // hold just 4 whole bands of 60.
    QTest::newRow("two columns under a title")
        << 12 << 60.0 << 40.0 << 20.0 << 0.0 << 2 << "p1c0:1-4 p1c1:5-8 p2c0:9-12";
}

void TestReportLayout::pageAndColumnBreaking() {
    QFETCH(int, rows);
    QFETCH(qreal, detailHeight);
    QFETCH(qreal, titleHeight);
    QFETCH(qreal, columnHeaderHeight);
    QFETCH(qreal, footerHeight);
    QFETCH(int, columns);
    QFETCH(QString, expected);

    Report r = smallReport();
    r.page.columns = columns;
    // A height of 0 in the data means the report has no such band at all, not a band without
    // height, so the optional member is left unset. The same goes for the column header and the
    // footer.
    if (titleHeight > 0)
        r.title = textBand(QStringLiteral("baslik"), titleHeight, QStringLiteral("Öğretmen Listesi"));
    if (columnHeaderHeight > 0)
        r.columnHeader = textBand(QStringLiteral("sutun"), columnHeaderHeight, QStringLiteral("NO"));
    if (footerHeight > 0) {
        Band footer(QStringLiteral("altlik"), footerHeight);
        footer.add(Element::pageNumber(QRectF(0, 0, 200, footerHeight)));
        r.pageFooter = footer;
    }
    DataBand db;
    db.source = DataSource::fromRows(numberedRows(rows));
    db.detail = fieldBand(QStringLiteral("satir"), detailHeight, QStringLiteral("NO"));
    r.details << db;

    const ReportLayout layout = layoutReport(r);
    QCOMPARE(flowSummary(layout), expected);

    // The 300 is the default height of smallReport, so this limit must change along with it. The
    // footer's space is reserved on each page, whether or not the details reach that far down.
    const qreal bottom = 300 - footerHeight;
    for (const LayoutPage& page : layout.pages) {
        // The title takes space on page 1 only, while the column header comes back on each page.
        // In the first data row details may start at 60 on page 1 and at 20 on the later pages.
        const qreal top = (page.number == 1 ? titleHeight : 0) + columnHeaderHeight;
        QCOMPARE(bandsOfKind(page, BandKind::Title).size(), page.number == 1 && titleHeight > 0 ? 1 : 0);
        QSet<int> usedColumns;
        for (const PlacedBand* b : bandsOfKind(page, BandKind::Detail)) {
            usedColumns << b->column;
            QCOMPARE(b->rect.left(), layout.columnLeft(b->column));
            QCOMPARE(b->rect.width(), 200.0 / columns);
            QVERIFY(b->rect.top() >= top - 1e-9);
            // The flag must agree with the geometry in both directions. The small tolerance lets a
            // band whose bottom was summed up in floating point still count as ending on the
            // limit.
            QCOMPARE(b->overflows, b->rect.bottom() > bottom + 1e-9);
            if (b->overflows) QCOMPARE(b->rect.top(), top); // only a band alone in its column may overflow
        }
        if (columnHeaderHeight > 0) {
            QSet<int> headed;
            for (const PlacedBand* h : bandsOfKind(page, BandKind::ColumnHeader)) headed << h->column;
            // Headers belong above columns that hold details and nowhere else. With two columns
            // under a title, page 2 uses only column 0, so a header over the empty column 1 would
            // fail here.
            QCOMPARE(headed, usedColumns);
        }
        const auto footers = bandsOfKind(page, BandKind::PageFooter);
        if (footerHeight > 0) {
            QCOMPARE(footers.size(), 1);
            QCOMPARE(footers.first()->texts(), QStringList{QStringLiteral("Sayfa %1").arg(page.number)});
            QCOMPARE(footers.first()->rect.top(), bottom);
        }
    }
}

void TestReportLayout::pageNumberFormats() {
    Report r = smallReport();
    Band footer(QStringLiteral("altlik"), 20);
    // In the format %1 is the page's own number and %2 the total. The total is known only once the
    // last record has been placed, yet the title on page 1 prints it too, so the layout has to
    // supply it to bands placed earlier.
    footer.add(Element::pageNumber(QRectF(0, 0, 200, 20), QStringLiteral("Sayfa %1 / %2")));
    r.pageFooter = footer;
    Band title = textBand(QStringLiteral("baslik"), 20, QString());
    title.add(Element::pageNumber(QRectF(100, 0, 100, 20), QStringLiteral("%2 sayfa")));
    r.title = title;
    DataBand db;
    // Page 1 loses 20 points each to title and footer and holds 260 / 25, so 10 records. Page 2
    // has 280 points and holds 11, which leaves 4 for page 3.
    db.source = DataSource::fromRows(numberedRows(25));
    db.detail = fieldBand(QStringLiteral("satir"), 25, QStringLiteral("NO"));
    r.details << db;

    ReportLayout layout = layoutReport(r);
    QCOMPARE(layout.pageCount(), 3);
    QVERIFY(layout.pages[0].texts().contains(QStringLiteral("3 sayfa")));
    for (const LayoutPage& page : layout.pages)
        QCOMPARE(page.bandsNamed(QStringLiteral("altlik")).first()->texts(),
                 QStringList{QStringLiteral("Sayfa %1 / 3").arg(page.number)});

    // Only the last page loses its footer. Its 4 records take 100 points, so the freed space
    // changes nothing in the flow and the count stays at 3; page 2 must still print its footer.
    r.pageFooterOnLastPage = false;
    layout = layoutReport(r);
    QCOMPARE(layout.pageCount(), 3);
    QCOMPARE(layout.pages[1].bandsNamed(QStringLiteral("altlik")).size(), 1);
    QVERIFY(layout.pages[2].bandsNamed(QStringLiteral("altlik")).isEmpty());
}

namespace {

DataRow lesson(const QString& teacher, int day, int hours) {
    return DataRow{
        {QStringLiteral("OGR"), teacher}, {QStringLiteral("GUN"), day}, {QStringLiteral("HDS"), hours}};
}

// Groups records by OGR and, within that, by GUN. A group is a run of neighbouring rows with equal
// keys, so the tests pass rows already in teacher and day order. The band names D, H0, F0, H1 and
// F1 are what bandSequence prints in the expected strings.
DataBand lessonsByTeacherAndDay(const DataRows& rows, qreal bandHeight) {
    DataBand db;
    db.source = DataSource::fromRows(rows);
    db.detail = fieldBand(QStringLiteral("D"), bandHeight, QStringLiteral("HDS"));

    GroupLevel teacher;
    teacher.keyColumn = QStringLiteral("OGR");
    teacher.header = Band(QStringLiteral("H0"), bandHeight);
    teacher.header->add(
        Element::computed(QRectF(0, 0, 100, bandHeight), [](const ExpressionContext& c) -> QString {
            return QStringLiteral("Öğretmen: ") + c.text(QStringLiteral("OGR"));
        }));
    teacher.footer = Band(QStringLiteral("F0"), bandHeight);
    // The sum covers the records of the group the footer closes. The same expression therefore
    // gives 7 for teacher A here and 5 and 2 in the footers of A's two days.
    teacher.footer->add(
        Element::computed(QRectF(0, 0, 100, bandHeight), [](const ExpressionContext& c) -> QString {
            return QStringLiteral("Toplam ders saati : ") + QString::number(c.sum(QStringLiteral("HDS")));
        }));

    GroupLevel day;
    // The outer level names its key column while this one computes its key with a function, so
    // both ways of defining a group are exercised by one report.
    day.key = [](const ExpressionContext& c) -> QVariant { return c.value(QStringLiteral("GUN")); };
    day.header = Band(QStringLiteral("H1"), bandHeight);
    // The header prints before its details and yet shows their number, as in "Gün 1 (2)", so the
    // extent of the group has to be known before its first record is placed.
    day.header->add(
        Element::computed(QRectF(0, 0, 100, bandHeight), [](const ExpressionContext& c) -> QString {
            return QStringLiteral("Gün ") + c.text(QStringLiteral("GUN")) +
                   QStringLiteral(" (%1)").arg(c.count());
        }));
    day.footer = Band(QStringLiteral("F1"), bandHeight);
    day.footer->add(
        Element::computed(QRectF(0, 0, 100, bandHeight), [](const ExpressionContext& c) -> QString {
            return QString::number(c.sum(QStringLiteral("HDS")));
        }));
    // The order sets the nesting: index 0 is the outer level. Swapping the two would group by day
    // first, and groupForcedNewPageAndSumAcrossPages would set forceNewPage on the wrong level.
    db.groups << teacher << day;
    return db;
}

} // namespace

void TestReportLayout::nestedGroupsPrintFootersInnermostFirst() {
    // B's day equals A's last day: the outer break must still close and reopen the inner group.
    const DataRows rows{lesson("A", 1, 2), lesson("A", 1, 3), lesson("A", 2, 2),
                        lesson("B", 2, 4), lesson("C", 3, 1), lesson("C", 3, 1)};
    // The twenty bands of 20 points take 400, more than the default page of 300. A height of 2000
    // keeps them on one page, so the string shows the group order alone, without page breaks.
    Report r = smallReport(200, 2000);
    r.details << lessonsByTeacherAndDay(rows, 20);

    const ReportLayout layout = layoutReport(r);
    QCOMPARE(layout.pageCount(), 1);
    QCOMPARE(bandSequence(layout),
             QStringLiteral(
                 "H0:Öğretmen: A H1:Gün 1 (2) D:2 D:3 F1:5 H1:Gün 2 (1) D:2 F1:2 F0:Toplam ders saati : 7 "
                 "H0:Öğretmen: B H1:Gün 2 (1) D:4 F1:4 F0:Toplam ders saati : 4 "
                 "H0:Öğretmen: C H1:Gün 3 (2) D:1 D:1 F1:2 F0:Toplam ders saati : 2"));
}

void TestReportLayout::groupForcedNewPageAndSumAcrossPages() {
    DataRows rows{lesson("A", 1, 2), lesson("A", 2, 3), lesson("B", 1, 4)};
    for (int i = 0; i < 10; ++i) rows << lesson("C", 3, 1);
    Report r = smallReport();
    r.title = textBand(QStringLiteral("T"), 30, QStringLiteral("Öğretmenlerin Verdiği Dersler"));
    DataBand db = lessonsByTeacherAndDay(rows, 30);
    // Only the teacher level forces a page. Teacher A's two days follow each other on page 1,
    // where the title and A's 8 bands of 30 take 270 of the 300 points.
    db.groups[0].forceNewPage = true;
    r.details << db;

    // Each teacher on a page of its own; the first does not leave page 1 empty. C's 14 bands of 30 need
    // two pages, and its footer on the second page still sums all ten rows.
    const ReportLayout layout = layoutReport(r);
    QCOMPARE(bandSequence(layout),
             QStringLiteral(
                 "T:Öğretmenlerin Verdiği Dersler H0:Öğretmen: A H1:Gün 1 (1) D:2 F1:2 H1:Gün 2 (1) D:3 "
                 "F1:3 F0:Toplam ders saati : 5 / "
                 "H0:Öğretmen: B H1:Gün 1 (1) D:4 F1:4 F0:Toplam ders saati : 4 / "
                 "H0:Öğretmen: C H1:Gün 3 (10) D:1 D:1 D:1 D:1 D:1 D:1 D:1 D:1 / "
                 "D:1 D:1 F1:10 F0:Toplam ders saati : 10"));
}

void TestReportLayout::subDetailFootersAndKeepTogether_data() {
    QTest::addColumn<bool>("keepTogether");
    QTest::addColumn<QString>("expected");
    // On page 1 Ali's 160 points, Işıl's 100, her header of 10 and one lesson of 30 end exactly at
    // 300. Her other two lessons and the total continue on page 2, where the lesson header is not
    // printed again.
    QTest::newRow("flowing")
        << false
        << "Ali Öz B:Ders Ders Toplam 1: 2 Işıl Şen B:Ders Ders / Ders Ders Toplam 2: 9 Ümit Çağ "
           "Toplam 3: 0";
    // Işıl's block leaves 80 points on page 2. Ümit's needs 100 for the detail and 20 for the
    // total, so it moves on to a third page.
    QTest::newRow("kept together")
        << true
        << "Ali Öz B:Ders Ders Toplam 1: 2 / Işıl Şen B:Ders Ders Ders Ders Toplam 2: 9 / "
           "Ümit Çağ Toplam 3: 0";
}

void TestReportLayout::subDetailFootersAndKeepTogether() {
    QFETCH(bool, keepTogether);
    QFETCH(QString, expected);

    const DataRows teachers{{{"INDEX", 1}, {"ADI", "Ali Öz"}},
                            {{"INDEX", 2}, {"ADI", "Işıl Şen"}},
                            {{"INDEX", 3}, {"ADI", "Ümit Çağ"}}};
    const DataRows lessons{{{"OGRETMEN_ID", 1}, {"HDS", 2}},
                           {{"OGRETMEN_ID", 2}, {"HDS", 4}},
                           {{"OGRETMEN_ID", 2}, {"HDS", 3}},
                           {{"OGRETMEN_ID", 2}, {"HDS", 2}}};
    Report r = smallReport();
    DataBand teacher;
    teacher.source = DataSource::fromRows(teachers);
    teacher.detail = fieldBand(QStringLiteral("ogretmen"), 100, QStringLiteral("ADI"));
    teacher.keepTogether = keepTogether;
    DataBand lesson;
    // The first list names columns of the lessons, the second the columns of the enclosing teacher
    // they must equal, paired by position. Işıl, with INDEX 2, gets the rows whose OGRETMEN_ID is
    // 2, so her total is 4 + 3 + 2 = 9.
    lesson.source = DataSource::linked(lessons, {QStringLiteral("OGRETMEN_ID")}, {QStringLiteral("INDEX")});
    lesson.detail = textBand(QStringLiteral("ders"), 30, QStringLiteral("Ders"));
    lesson.header = textBand(QStringLiteral("ustluk"), 10, QStringLiteral("B:Ders"));
    // Ümit has no lessons, so the header is suppressed for him, while the footer still prints with
    // a sum of 0.
    lesson.headerIfEmpty = false;
    lesson.footer = Band(QStringLiteral("toplam"), 20);
    // INDEX is not a column of the lessons, so the footer finds it in the enclosing teacher's
    // record. This has to work for Ümit too, where there is no lesson row to start from.
    lesson.footer->add(Element::computed(QRectF(0, 0, 100, 20), [](const ExpressionContext& c) -> QString {
        return QStringLiteral("Toplam %1: %2")
            .arg(c.text(QStringLiteral("INDEX")))
            .arg(c.sum(QStringLiteral("HDS")));
    }));
    teacher.children << lesson;
    r.details << teacher;

    // Ali's block takes 160 of 300 points; Işıl's needs 220, so it moves as a whole only when kept.
    const ReportLayout layout = layoutReport(r);
    QStringList pages;
    for (const LayoutPage& page : layout.pages) pages << page.texts().join(QLatin1Char(' '));
    QCOMPARE(pages.join(QStringLiteral(" / ")), expected);
    for (const LayoutPage& page : layout.pages)
        for (const PlacedBand& b : page.bands) QVERIFY2(!b.overflows, qPrintable(b.name));
}

void TestReportLayout::overallSheetFlowsIntoColumns() {
    // The overall sheet by teacher: A4 landscape, 19 columns; each day on a new page, its first column the
    // day name over 16 hour cells, then one column per teacher with its 16 cells.
    const qreal cellHeight = pxToPt(32);
    const Report r = fixture::overallSheet(fixture::sheetData(40, 2));

    const ReportLayout layout = layoutReport(r);
    QCOMPARE(layout.columnWidth, layout.contentRect.width() / 19);
    // 40 teachers: 18 beside the hour column, then 19, then 3; the second day starts page 4.
    QCOMPARE(layout.pageCount(), 6);
    const QVector<int> teachersOnPage{18, 19, 3, 18, 19, 3};
    // Runs on from page to page within a day, so page 2 must begin with teacher 19 and page 3 with
    // teacher 38. It goes back to 1 on page 4, where the second day starts.
    int next = 1;
    for (const LayoutPage& page : layout.pages) {
        const int dayNo = page.number <= 3 ? 1 : 2;
        if (page.number == 4) next = 1;
        const bool firstOfDay = page.number == 1 || page.number == 4;
        QCOMPARE(page.bandsNamed(QStringLiteral("gun")).size(), firstOfDay ? 1 : 0);
        const auto hoursHere = page.bandsNamed(QStringLiteral("saat"));
        QCOMPARE(hoursHere.size(), firstOfDay ? 16 : 0);
        for (const PlacedBand* h : hoursHere) QCOMPARE(h->column, 0);

        const auto heads = page.bandsNamed(QStringLiteral("ogretmen"));
        QCOMPARE(heads.size(), teachersOnPage[page.number - 1]);
        const auto bodies = page.bandsNamed(QStringLiteral("hucre"));
        QCOMPARE(bodies.size(), heads.size() * 16);
        for (int i = 0; i < heads.size(); ++i, ++next) {
            const PlacedBand* head = heads[i];
            // On the first page of a day column 0 is taken by the day name and the hours, so the
            // teachers start at column 1. On the following pages they start at column 0.
            QCOMPARE(head->column, i + (firstOfDay ? 1 : 0));
            QCOMPARE(head->rect.left(), layout.columnLeft(head->column));
            QCOMPARE(head->texts(), QStringList{QStringLiteral("Öğretmen %1").arg(next)});
            for (int h = 1; h <= 16; ++h) {
                // The bodies come as one list with 16 per teacher, in the order of the heads. For
                // the second head, i = 1, hour 3 is at index 16 + 3 - 1 = 18.
                const PlacedBand* c = bodies[i * 16 + h - 1];
                QCOMPARE(c->column, head->column);
                // The head is one cell high, so hour 1 starts one cellHeight below the head's top
                // and hour 16 sixteen of them below. This keeps the cells level with each other
                // across the columns.
                QCOMPARE(c->rect.top(), head->rect.top() + h * cellHeight);
                QCOMPARE(c->texts().first(), QStringLiteral("S%1-%2-%3").arg(dayNo).arg(next).arg(h));
                QCOMPARE(c->cells.first().rect.bottom(), c->rect.bottom());
                QCOMPARE(c->cells.first().rect.width(), pxToPt(55));
            }
        }
        QCOMPARE(bandsOfKind(page, BandKind::Title).size(), page.number == 1 ? 1 : 0);
    }
}

void TestReportLayout::linkedSourceMatchesAllKeys() {
    // The first two rows would both read "123" if their keys were joined into one string, so a
    // lookup must keep the keys apart. The third row has the same keys as the first, but as
    // numbers instead of strings.
    const DataRows rows{{{"A", "1"}, {"B", "23"}, {"V", "first"}},
                        {{"A", "12"}, {"B", "3"}, {"V", "other"}},
                        {{"A", 1}, {"B", 23}, {"V", "second"}}};
    const DataSource source = DataSource::linked(rows, {"A", "B"}, {"X", "Y"});
    auto valuesFor = [&source](const QVariant& x, const QVariant& y) {
        const DataRow master{{"X", x}, {"Y", y}};
        ExpressionContext ctx;
        ctx.row = &master;
        QStringList out;
        for (const DataRow& r : source.rowsFor(ctx)) out << r.value("V").toString();
        return out;
    };
    // The number 1 must match both "1" and 1, and the matching rows come back in source order. A
    // partial match is not enough: the later lookup with 1 and 2 finds nothing, although 23 begins
    // with 2.
    QCOMPARE(valuesFor(1, 23), (QStringList{"first", "second"}));
    QCOMPARE(valuesFor("12", 3), QStringList{"other"});
    QVERIFY(valuesFor(1, 2).isEmpty());

    // Keys of a nested band are looked up through the enclosing records.
    const DataRow outer{{"X", 12}};
    const DataRow inner{{"Y", 3}};
    ExpressionContext nested;
    nested.row = &inner;
    // The inner record has no X, so it is taken from the enclosing one, giving the keys 12 and 3
    // and the single row "other". Both records are held by pointer and must stay alive during the
    // lookup.
    nested.masters = {&outer};
    QCOMPARE(source.rowsFor(nested).size(), 1);
}

void TestReportLayout::paperSizesAndOrientation_data() {
    QTest::addColumn<int>("paperId");
    QTest::addColumn<int>("orientation");
    // The size expected after turning the sheet: for landscape the width is already the longer
    // side.
    QTest::addColumn<QSizeF>("points");
    QTest::newRow("Letter portrait") << int(QPageSize::Letter) << int(QPageLayout::Portrait)
                                     << QSizeF(612, 792);
    QTest::newRow("Letter landscape")
        << int(QPageSize::Letter) << int(QPageLayout::Landscape) << QSizeF(792, 612);
    QTest::newRow("A4 portrait") << int(QPageSize::A4) << int(QPageLayout::Portrait)
                                 << QSizeF(595.28, 841.89);
    QTest::newRow("A4 landscape") << int(QPageSize::A4) << int(QPageLayout::Landscape)
                                  << QSizeF(841.89, 595.28);
}

void TestReportLayout::paperSizesAndOrientation() {
    QFETCH(int, paperId);
    QFETCH(int, orientation);
    QFETCH(QSizeF, points);

    Report r;
    r.page.pageSize = QPageSize(QPageSize::PageSizeId(paperId));
    r.page.orientation = QPageLayout::Orientation(orientation);
    // The four margins all differ, so a mix-up of sides shows. They stay with the sides of the
    // page as it is read: in landscape the left margin is still 10 mm and the top one 15 mm.
    r.page.marginsMm = QMarginsF(10, 15, 20, 25);
    r.page.columns = 2;
    r.page.columnSpacing = 10;
    DataBand db;
    db.source = DataSource::fromRows(numberedRows(1));
    db.detail = fieldBand(QStringLiteral("satir"), 20, QStringLiteral("NO"));
    r.details << db;

    const ReportLayout layout = layoutReport(r);
    const QSizeF full = layout.paperSize;
    // The expected sizes are rounded to two decimals, while A4 is defined in millimetres and comes
    // to about 595.276 points wide, hence the tolerance.
    QVERIFY2(qAbs(full.width() - points.width()) < 0.01 && qAbs(full.height() - points.height()) < 0.01,
             qPrintable(QStringLiteral("%1 x %2").arg(full.width()).arg(full.height())));
    QCOMPARE(layout.contentRect.left(), mmToPt(10));
    QCOMPARE(layout.contentRect.top(), mmToPt(15));
    QCOMPARE(layout.contentRect.right(), full.width() - mmToPt(20));
    QCOMPARE(layout.contentRect.bottom(), full.height() - mmToPt(25));
    // Two columns have one gap between them, so the spacing is taken off once. For A4 portrait
    // that is (595.28 - 85.04 - 10) / 2, about 250.12 points.
    QCOMPARE(layout.columnWidth, (layout.contentRect.width() - 10) / 2);
    const PlacedBand* band = layout.pages[0].bandsNamed(QStringLiteral("satir")).first();
    QCOMPARE(band->rect.topLeft(), layout.contentRect.topLeft());
}

void TestReportLayout::fittedTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shape"); // "base": as given; "shrunk": one line per paragraph, smaller;
                                        // "wrapped": more lines than paragraphs, whole words
    QTest::addColumn<qreal>("atLeast"); // the smallest size allowed, points
    // A 55 x 32 pixel cell with a 9-point font, as in the overall sheets.
    QTest::newRow("fits") << "MAT\nAYŞE"
                          << "base" << 9.0;
    // One line break and no words still make two paragraphs, both at the given size.
    QTest::newRow("empty lines") << "\n"
                                 << "base" << 9.0;
    QTest::newRow("slightly long: shrinks on its line") << "MAT\nALİ ÇETİNER"
                                                        << "shrunk" << 7.0;
    QTest::newRow("two words: wraps") << "AYŞE ÇELİK"
                                      << "wrapped" << 8.5;
    QTest::newRow("long name under a course: wraps below the floor") << "MAT\nHÜSEYİN ARSLANTÜRK"
                                                                     << "wrapped" << 5.0;
    QTest::newRow("one long word: shrinks rather than breaks") << "YILDIRIMOĞULLARI"
                                                               << "shrunk" << 3.0;
}

void TestReportLayout::fittedTexts() {
    QFETCH(QString, text);
    QFETCH(QString, shape);
    QFETCH(qreal, atLeast);
    // The cell does not start at the origin, so rectangles returned relative to the cell instead
    // of in its own coordinates would fail the containment check.
    const QRectF cell(10, 20, pxToPt(55), pxToPt(32));
    const QFont font = reportFont(QStringLiteral("Cambria"), 9);
    const TextFit fit{7, 2, 1};
    const QVector<FittedParagraph> out = fitText(text, font, cell, fit);
    // Each paragraph of the input gives one entry, even an empty one. Lines added by wrapping stay
    // inside the entry's text as line breaks, so a total line count above the number of entries
    // means that something wrapped.
    QCOMPARE(out.size(), text.count(QLatin1Char('\n')) + 1);

    QStringList words;
    qreal smallest = 9;
    int lines = 0;
    for (const FittedParagraph& p : out) {
        QVERIFY(cell.adjusted(0, -1e-6, 0, 1e-6).contains(p.rect));
        QFont f = font;
        f.setPointSizeF(p.pointSize);
        smallest = std::min(smallest, p.pointSize);
        const QStringList pLines = p.text.split(QLatin1Char('\n'));
        lines += int(pLines.size());
        QVERIFY(pLines.size() * lineSpacingPt(f) <= p.rect.height() + 1e-6);
        for (const QString& line : pLines) {
            // The padding applies on both sides, so a line may use the cell's width less twice the
            // padding. It is measured in the paragraph's own size, as the paragraphs of one cell
            // may differ in size.
            QVERIFY2(textWidthPt(line, f) <= cell.width() - 2 * fit.padding + 1e-6, qPrintable(line));
            words << line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        }
    }
    // Nothing lost and no word broken.
    QCOMPARE(words, text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts));
    QVERIFY(smallest >= atLeast);
    if (shape == QLatin1String("base")) QCOMPARE(smallest, 9.0);
    // Shrinking and wrapping are told apart by the line count: the text must be smaller than 9 and
    // still have one line per paragraph.
    if (shape == QLatin1String("shrunk")) QVERIFY(smallest < 9 && lines == out.size());
    if (shape == QLatin1String("wrapped")) QVERIFY(lines > out.size());
}

// A page of cells of one region: one size for every text of it on the page, the size the most demanding
// needs, never below the floor; a name breaks onto further lines before it shrinks, and below the floor
// a word too wide is broken with a hyphen instead of printing smaller.
void TestReportLayout::regionTextsShareOneSize_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<qreal>("size"); // the region's size, points; 0: below 9 but at least 6
    QTest::addColumn<bool>("broken"); // some word had to be broken
    QTest::newRow("all fit: the designed size") << QStringList{"MAT", "12-Ş", "TÜR"} << 9.0 << false;
    QTest::newRow("a two-word name wraps at the designed size")
        << QStringList{"MAT", "AYŞE ÇELİK", "GEO"} << 9.0 << false;
    QTest::newRow("one long name sets the size of all") << QStringList{"MAT", "MEHMET ALİ ÇETİNKAYA", "FİZ"} << 0.0
                                                        << false;
    QTest::newRow("too long at the floor: broken, not smaller")
        << QStringList{"MAT", "ABDURRAHMAN ŞEREFETTİN KARAKURTOĞLU", "GEO"} << 6.0 << true;
}

void TestReportLayout::regionTextsShareOneSize() {
    QFETCH(QStringList, texts);
    QFETCH(qreal, size);
    QFETCH(bool, broken);
    Report r = smallReport(400, 400);
    const QRectF cell(0, 0, pxToPt(55), pxToPt(32));
    Band b(QStringLiteral("satir"), cell.height());
    // The cells stand side by side in one band and share the region name "hucre", which is what
    // ties their sizes together. Each has the same width and height, so only the texts decide the
    // common size.
    for (int i = 0; i < texts.size(); ++i)
        b.add(Element::staticText(cell.translated(i * cell.width(), 0), texts[i])
                  .withFont(reportFont(QStringLiteral("Cambria"), 9))
                  .withAlignment(Qt::AlignCenter)
                  .fittedIn(QStringLiteral("hucre"), TextFit{6, 3, 1}));
    // A text of another region keeps its own size.
    b.add(Element::staticText(QRectF(0, cell.height() - 14, 300, 14), QStringLiteral("Başlık"))
              .withFont(reportFont(QStringLiteral("Cambria"), 9))
              .fittedIn(QStringLiteral("baslik"), TextFit{6, 1, 1}));
    DataBand db;
    db.source = DataSource::fromRows(numberedRows(1));
    db.detail = b;
    r.details << db;
    const ReportLayout layout = layoutReport(r);

    // The set compares sizes exactly, so a single entry means that all texts of the region were
    // given the very same value, not just close ones.
    QSet<qreal> sizes;
    QString joined;
    for (const PlacedCell& c : layout.pages[0].bands[0].cells) {
        if (c.text == QStringLiteral("Başlık")) {
            QCOMPARE(c.font.pointSizeF(), 9.0);
            continue;
        }
        sizes.insert(c.font.pointSizeF());
        joined += c.text + QLatin1Char('\n');
        QFont f = c.font;
        for (const QString& line : c.text.split(QLatin1Char('\n')))
            QVERIFY2(textWidthPt(line, f) <= cell.width() - 2 + 1e-6, qPrintable(line));
        // Up to three lines are allowed per cell, and only the row whose words had to be broken
        // may go beyond that.
        QVERIFY2(c.text.count(QLatin1Char('\n')) + 1 <= 3 || broken, qPrintable(c.text));
    }
    QStringList seen;
    for (qreal v : sizes) seen << QString::number(v);
    QVERIFY2(sizes.size() == 1, qPrintable(seen.join(QLatin1Char(' '))));
    const qreal got = *sizes.begin();
    // A positive size is required as it stands. For 0 the exact value depends on the font's
    // widths, so only the range from 6 up to but not including 9 is checked.
    if (size > 0)
        QCOMPARE(got, size);
    else
        QVERIFY2(got < 9 && got >= 6, qPrintable(QString::number(got)));
    QCOMPARE(joined.contains(kWordBreakMark), broken);
    // Whole again, every word of every text is there.
    QString whole = joined;
    // Removing the mark together with its line break rejoins a broken word, so "AB", mark, break,
    // "CD" becomes "ABCD". Ordinary line breaks stay and act as spaces in the split below, so the
    // mark has to go first.
    whole.remove(QString(kWordBreakMark) + QLatin1Char('\n'));
    QCOMPARE(whole.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts),
             texts.join(QLatin1Char(' ')).split(QLatin1Char(' ')));
}

// Elements a band adds for its record, and the hatch over a cell, reach the laid-out page.
void TestReportLayout::recordElementsAndHatch() {
    Report r = smallReport();
    Band b(QStringLiteral("satir"), 20);
    // Called for each record to append the elements that record needs. Record 3 adds three boxes
    // at x = 0, 20 and 40, and only the middle one, i = 1, is hatched.
    b.elementsFor = [](const ExpressionContext& c, QVector<Element>& out) {
        const int no = c.value(QStringLiteral("NO")).toInt();
        for (int i = 0; i < no; ++i)
            out << Element::box(QRectF(i * 20, 0, 20, 20), Frame::all()).withHatch(i % 2 == 1);
    };
    DataBand db;
    db.source = DataSource::fromRows(numberedRows(3));
    db.detail = b;
    r.details << db;
    const ReportLayout layout = layoutReport(r);
    const auto rows = layout.pages[0].bandsNamed(QStringLiteral("satir"));
    QCOMPARE(rows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(rows[i]->cells.size(), i + 1);
        for (int k = 0; k <= i; ++k) QCOMPARE(rows[i]->cells[k].hatched, k % 2 == 1);
    }
    // The hatch is drawn: the hatched box is no longer white inside, the plain one is.
    const QImage page = renderPageImage(layout, 0, 144);
    // The parameter r hides the report of the same name. At 144 dots per inch a point is two
    // pixels, hence the factor 2, and the 3 pixels taken off each side keep the frame out of the
    // search. The second box of record 3, 20 to 40 points across and 40 to 60 down, is searched
    // from pixel 43 to 77 and 83 to 117.
    auto inkInside = [&](const QRectF& r) {
        const QRect px((r.topLeft() * 2).toPoint() + QPoint(3, 3), (r.bottomRight() * 2).toPoint() - QPoint(3, 3));
        for (int y = px.top(); y <= px.bottom(); ++y)
            for (int x = px.left(); x <= px.right(); ++x)
                if (page.pixel(x, y) != qRgb(255, 255, 255)) return true;
        return false;
    };
    // The unhatched box is checked as well, so ink from the frame or a hatch drawn over the whole
    // row would not pass for a correct result.
    QVERIFY(!inkInside(rows[2]->cells[0].rect));
    QVERIFY(inkInside(rows[2]->cells[1].rect));
}

// The main function also sets up the application object that fonts and image painting need.
// Because the class with Q_OBJECT is declared in a source file, its generated moc code has to be
// included after it.
QTEST_MAIN(TestReportLayout)
#include "tst_report_layout.moc"
