// The printed reports as the person pinning them on the notice board reads them, in the readable layout
// ("Okunaklı düzen") and on the chosen paper, on the small school: its classes come on Monday, Tuesday
// (only 11-Ç) and Saturday (only 12-Ş, hours 1-6), for hours 1-8, with a three-hour, a two-hour and a
// one-hour lesson. Every PDF is read back with poppler; page images go to TORVIK_TEST_OUTPUT.
#include "CellCheck.h"
#include "ReportSchool.h"
#include "Settings.h"
#include "TestContext.h"
#include "forms/ReportRun.h"

#include <QTest>

using namespace torvik;
using namespace torvik::test;

namespace {

const QString kSchool = QStringLiteral("Işıklı Dershanesi");
const QDate kPrinted(2024, 10, 1);

// The texts of a page as one line, words broken by the fitting joined again.
QString pageText(const LayoutPage& page) {
    return folded(unbroken(page.texts().join(QLatin1Char(' '))));
}

// The cells of a band that print a text, with their rectangles.
QVector<const PlacedCell*> textCells(const PlacedBand& band) {
    QVector<const PlacedCell*> out;
    for (const PlacedCell& c : band.cells)
        if (c.kind != Element::Kind::Box && !c.text.trimmed().isEmpty()) out << &c;
    return out;
}

// The text printed inside a framed box, its paragraphs joined.
QString textIn(const PlacedBand& band, const PlacedCell& frame) {
    QStringList parts;
    for (const PlacedCell& c : band.cells)
        if (c.kind != Element::Kind::Box && !c.text.isEmpty() && frame.rect.contains(c.rect.center())) parts << c.text;
    return folded(parts.join(QLatin1Char(' ')));
}

// The framed boxes of a band that hold a text, left to right and top to bottom.
QVector<const PlacedCell*> filledFrames(const PlacedBand& band) {
    QVector<const PlacedCell*> out;
    for (const PlacedCell& c : band.cells)
        if (c.kind == Element::Kind::Box && c.frame.isVisible() && !textIn(band, c).isEmpty()) out << &c;
    return out;
}

void savePages(const ReportLayout& layout, const QString& name) {
    const QString dir = qEnvironmentVariable("TORVIK_TEST_OUTPUT");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    for (int p = 0; p < layout.pageCount(); ++p)
        renderPageImage(layout, p, 80).save(dir + QStringLiteral("/%1_%2.png").arg(name).arg(p + 1));
}

} // namespace

class TestReportReadable : public QObject {
    Q_OBJECT

    std::unique_ptr<TestContext> school;
    QTemporaryDir out;
    Model& model() { return school->ctx().model(); }

    ReportLayout layoutOf(int kind, bool readable, Paper paper = Paper::Designed) {
        ReportRequest r;
        r.kind = kind;
        r.texts = currentReportTexts(model(), QDate(2024, 9, 16), PrintOptions{readable, paper});
        r.texts.printDate = kPrinted;
        return layoutReport(prepareReport(school->db(), model(), r).report);
    }
    void longNames() {
        school->db().exec(QStringLiteral("UPDATE TABLO_OGRETMEN SET ADI = ? WHERE \"INDEX\" = 1"),
                          {QStringLiteral("ABDURRAHMAN ŞEREFETTİN KARAKURTOĞLU")});
        school->db().exec(QStringLiteral("UPDATE TABLO_OGRETMEN SET ADI = ? WHERE \"INDEX\" = 2"),
                          {QStringLiteral("HATİCE NUR ASLANTAŞ")});
        loadReportWeek(school->factory(), model());
    }

private Q_SLOTS:
    void initTestCase() {
        isolateSettings();
        settings::setSchoolName(kSchool);
        settings::setPrincipalName(QStringLiteral("Gülşen Ünal"));
    }
    void init() {
        school = std::make_unique<TestContext>();
        fillReportSchool(school->db());
        loadReportWeek(school->factory(), model());
    }

    // Every page of every kind names the school, the week and the print date and says "Sayfa n / m".
    void everyPageSaysWhatItIs_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("pages");
        QTest::newRow("1 teacher list") << 1 << 1;
        QTest::newRow("2 teachers' courses") << 2 << 3;
        QTest::newRow("3 teacher timetables") << 3 << 3;
        QTest::newRow("4 class timetables") << 4 << 2;
        QTest::newRow("5 sheet by teacher") << 5 << 3;
        QTest::newRow("6 sheet by class") << 6 << 3;
    }
    void everyPageSaysWhatItIs() {
        QFETCH(int, kind);
        QFETCH(int, pages);
        const ReportLayout layout = layoutOf(kind, true);
        savePages(layout, QStringLiteral("okunakli_%1").arg(kind));
        QCOMPARE(layout.pageCount(), pages);
        const QString pdf = out.filePath(QStringLiteral("okunakli%1.pdf").arg(kind));
        QString error;
        QVERIFY2(writeReportPdf(layout, pdf, &error), qPrintable(error));
        const auto words = pdfWords(pdf);
        QCOMPARE(words.size(), pages);
        for (int p = 0; p < pages; ++p) {
            QStringList texts;
            for (const PdfWord& w : words[p]) texts << w.text;
            const QString text = texts.join(QLatin1Char(' '));
            for (const QString& expected : {kSchool, QStringLiteral("Hafta 1"), QStringLiteral("01.10.2024"),
                                            QStringLiteral("Sayfa %1 / %2").arg(p + 1).arg(pages)})
                QVERIFY2(text.contains(expected),
                         qPrintable(QStringLiteral("page %1 lacks \"%2\": %3").arg(p + 1).arg(expected, text.left(300))));
        }
        // The overall sheets repeat their title on every page.
        if (kind >= 5)
            for (const LayoutPage& page : layout.pages)
                QVERIFY(pageText(page).contains(kind == 5 ? QStringLiteral("Öğretmene Göre Çarşaf Liste")
                                                          : QStringLiteral("Sınıfa Göre Çarşaf Liste")));
    }

    // A day nobody attends prints no page or row, an hour nobody attends no row or column: the school's
    // days are Monday, Tuesday and Saturday, its hours 1 to 8.
    void onlyTheSchoolsDaysAndHours() {
        const QStringList days{"Pazartesi", "Salı", "Cumartesi"};
        for (int kind : {5, 6}) {
            const ReportLayout layout = layoutOf(kind, true);
            QCOMPARE(layout.pageCount(), 3);
            for (int p = 0; p < 3; ++p) {
                const auto day = layout.pages[p].bandsNamed(QStringLiteral("gun"));
                QCOMPARE(day.size(), 1);
                const QStringList texts = day[0]->texts();
                QCOMPARE(texts.first(), days[p]);
                // The day's name and one label per school hour, the weekend's times on Saturday.
                QCOMPARE(texts.size(), 1 + 8);
                const bool weekend = p == 2;
                QCOMPARE(folded(texts[1]), entryTime(1, weekend) + " - " + exitTime(1, weekend));
                QCOMPARE(folded(texts[8]), entryTime(8, weekend) + " - " + exitTime(8, weekend));
            }
        }
        for (int kind : {3, 4}) {
            const ReportLayout layout = layoutOf(kind, true);
            for (const LayoutPage& page : layout.pages) {
                QStringList names;
                for (const PlacedBand* row : page.bandsNamed(QStringLiteral("gun"))) names << row->texts().first();
                QCOMPARE(names, days);
                const QString text = pageText(page);
                QVERIFY(text.contains(entryTime(8)));
                QVERIFY2(!text.contains(entryTime(9)), qPrintable(text.left(400)));
            }
        }
    }

    // A lesson of several hours is one cell as wide (kinds 3, 4) or tall (kinds 5, 6) as its hours.
    void lessonsOfSeveralHoursAreOneCell() {
        // AYŞE ÇELİK's Monday: MAT for 12-Ş in hours 2-4.
        ReportLayout layout = layoutOf(3, true);
        const PlacedBand* monday = layout.pages[0].bandsNamed(QStringLiteral("gun"))[0];
        const auto lessons = filledFrames(*monday);
        QCOMPARE(lessons.size(), 2); // the day's name and the one lesson
        QCOMPARE(textIn(*monday, *lessons[1]), QStringLiteral("12-Ş MAT"));
        const PlacedBand* head = layout.pages[0].bandsNamed(QStringLiteral("ogretmen"))[0];
        qreal hourWidth = 0;
        for (const PlacedCell* c : filledFrames(*head))
            if (textIn(*head, *c) == QLatin1String("2")) hourWidth = c->rect.width();
        QVERIFY(hourWidth > 0);
        QVERIFY(qAbs(lessons[1]->rect.width() - 3 * hourWidth) < 0.01);

        // İSMAİL ÖZTÜRK's TÜR for 11-Ç on Tuesday, hours 5-6, in the sheet by teacher.
        layout = layoutOf(5, true);
        const auto members = layout.pages[1].bandsNamed(QStringLiteral("ogretmen"));
        QCOMPARE(members.size(), 3);
        const auto cells = filledFrames(*members[1]);
        QCOMPARE(cells.size(), 2); // the name and the lesson
        const qreal cell = cells[0]->rect.height();
        QCOMPARE(textIn(*members[1], *cells[1]), QStringLiteral("11-Ç TÜR"));
        QVERIFY(qAbs(cells[1]->rect.height() - 2 * cell) < 0.01);
        QVERIFY(qAbs(cells[1]->rect.top() - (members[1]->rect.top() + 5 * cell)) < 0.01);
    }

    // Hours that are no lesson time of a class (a teacher) are hatched, free lesson hours are not, and a
    // page with a hatch says what it means.
    void hoursNobodyAttendsAreHatched() {
        const ReportLayout layout = layoutOf(4, true);
        // 12-Ş: Tuesday not at all, Saturday hours 1-6, Monday 1-8.
        const auto rows = layout.pages[0].bandsNamed(QStringLiteral("gun"));
        auto hatchedCount = [](const PlacedBand* row) {
            int n = 0;
            for (const PlacedCell& c : row->cells) n += c.hatched ? 1 : 0;
            return n;
        };
        QCOMPARE(hatchedCount(rows[0]), 0);
        QCOMPARE(hatchedCount(rows[1]), 8);
        QCOMPARE(hatchedCount(rows[2]), 2);
        QVERIFY(pageText(layout.pages[0]).contains(QStringLiteral("Taralı kutular: sınıfın dershanede olmadığı saatler")));
        // 11-Ç attends Monday and Tuesday in full and not on Saturday.
        const auto other = layout.pages[1].bandsNamed(QStringLiteral("gun"));
        QCOMPARE(hatchedCount(other[0]), 0);
        QCOMPARE(hatchedCount(other[1]), 0);
        QCOMPARE(hatchedCount(other[2]), 8);

        // In the sheet by class, 11-Ç's Saturday column is hatched all the way down.
        const ReportLayout sheet = layoutOf(6, true);
        const auto saturday = sheet.pages[2].bandsNamed(QStringLiteral("sinif"));
        QCOMPARE(saturday.size(), 2);
        QCOMPARE(hatchedCount(saturday[1]), 8);
        QCOMPARE(hatchedCount(saturday[0]), 2);
    }

    // The codes a page prints are explained on it: the class timetable's teacher codes and course short
    // names, and the course names at the foot of each day's last page of the overall sheets.
    void codesAreExplained() {
        const ReportLayout classes = layoutOf(4, true);
        const QString first = pageText(classes.pages[0]);
        QVERIFY2(first.contains(QStringLiteral("Dersler: MAT: MATEMATİK; GEO: GEOMETRİ")), qPrintable(first));
        QVERIFY2(first.contains(QStringLiteral("Öğretmenler: AÇ: AYŞE ÇELİK; İÖ: İSMAİL ÖZTÜRK")), qPrintable(first));
        QVERIFY(!first.contains(QStringLiteral("TÜRKÇE")));
        const ReportLayout sheet = layoutOf(5, true);
        QVERIFY(pageText(sheet.pages[0]).contains(QStringLiteral("Dersler: MAT: MATEMATİK")));
        QVERIFY(pageText(sheet.pages[1]).contains(QStringLiteral("Dersler: TÜR: TÜRKÇE")));
        QVERIFY(pageText(sheet.pages[2]).contains(QStringLiteral("Dersler: GEO: GEOMETRİ")));
    }

    // A divided class's hour with a lesson for each group explains both lessons' codes.
    void everyGroupsCodesAreExplained() {
        addLanguageGroups(school->db());
        loadReportWeek(school->factory(), model());
        const QString first = pageText(layoutOf(4, true).pages[0]);
        QVERIFY2(first.contains(QStringLiteral("Dersler: MAT: MATEMATİK; ALM: ALMANCA DİLİ; FRA: FRANSIZCA DİLİ; "
                                               "GEO: GEOMETRİ")),
                 qPrintable(first));

        // FRA an hour later: hour 6 has ALM alone, 7 both, 8 FRA alone, three cells.
        school->db().exec(QStringLiteral("UPDATE TABLO_ATAMA SET SAAT_ID = 7 WHERE \"INDEX\" = 5"));
        loadReportWeek(school->factory(), model());
        const ReportLayout layout = layoutOf(4, true);
        const PlacedBand* monday = layout.pages[0].bandsNamed(QStringLiteral("gun"))[0];
        QStringList texts;
        for (const PlacedCell* c : filledFrames(*monday)) texts << textIn(*monday, *c);
        QCOMPARE(texts.mid(2), (QStringList{"AÇ ALMANCA: ALM", "AÇ / İÖ ALMANCA: ALM / FRANSIZCA: FRA",
                                            "İÖ FRANSIZCA: FRA"}));
    }

    // The weekly grid is scaled to the page: with three school days its rows are three times as tall as
    // designed, it fills most of the page's height and prints its lessons at 11-12 points (8.25 as
    // designed).
    void weeklyGridFillsThePage() {
        for (int kind : {3, 4}) {
            const ReportLayout layout = layoutOf(kind, true);
            const PlacedBand* closing = layout.pages[0].bandsNamed(QStringLiteral("kapanis"))[0];
            QVERIFY2(closing->rect.bottom() > layout.contentRect.top() + 0.65 * layout.contentRect.height(),
                     qPrintable(QString::number(closing->rect.bottom())));
            const PlacedBand* monday = layout.pages[0].bandsNamed(QStringLiteral("gun"))[0];
            QVERIFY2(monday->rect.height() >= 2.5 * pxToPt(28), qPrintable(QString::number(monday->rect.height())));
            const qreal points = textCells(*monday).last()->font.pointSizeF();
            QVERIFY2(points >= 11 && points <= 12, qPrintable(QString::number(points)));
        }
    }

    // No text of any page is under 6 points, and the cells of one region of a page (the names heading
    // the columns, the lessons in the cells) share one size: long names no longer shrink their own cell.
    void oneSizePerRegionNoneUnderSix_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("readable");
        for (int kind = 1; kind <= 6; ++kind) {
            QTest::addRow("kind %d designed", kind) << kind << false;
            QTest::addRow("kind %d readable", kind) << kind << true;
        }
    }
    void oneSizePerRegionNoneUnderSix() {
        QFETCH(int, kind);
        QFETCH(bool, readable);
        longNames();
        const ReportLayout layout = layoutOf(kind, readable);
        for (const LayoutPage& page : layout.pages) {
            QMap<QString, QSet<qreal>> sizes; // band name and what its texts are
            for (const PlacedBand& band : page.bands)
                for (const PlacedCell* c : textCells(band)) {
                    QVERIFY2(c->font.pointSizeF() >= 6 - 1e-9,
                             qPrintable(QStringLiteral("\"%1\" at %2 pt").arg(c->text).arg(c->font.pointSizeF())));
                    if (kind >= 5 && band.kind != BandKind::PageHeader && band.kind != BandKind::Title &&
                        band.kind != BandKind::PageFooter) {
                        // The first text of a column's band is its name (a day's, a member's), the others
                        // its hours' labels or lessons.
                        const bool name = c == textCells(band).first();
                        sizes[band.name + (name ? QStringLiteral(" ad") : QStringLiteral(" hucre"))].insert(c->font.pointSizeF());
                    }
                    if (kind == 1 && band.name == QLatin1String("ogretmen") && c->rect.left() > 30 && c->rect.left() < 200)
                        sizes[QStringLiteral("adlar")].insert(c->font.pointSizeF());
                }
            for (auto it = sizes.cbegin(); it != sizes.cend(); ++it)
                QVERIFY2(it.value().size() == 1, qPrintable(QStringLiteral("page %1, %2: %3 sizes")
                                                                .arg(page.number)
                                                                .arg(it.key())
                                                                .arg(it.value().size())));
        }
        // The 35-character name is printed whole, on lines of its own, in the teacher list too.
        if (kind == 1) QVERIFY(pageText(layout.pages[0]).contains(QStringLiteral("ABDURRAHMAN ŞEREFETTİN KARAKURTOĞLU")));
    }

    // In the readable layout too, every word stays inside its cell as printed.
    void readableTextsStayInTheirCells_data() {
        QTest::addColumn<int>("kind");
        for (int kind = 3; kind <= 6; ++kind) QTest::addRow("kind %d", kind) << kind;
    }
    void readableTextsStayInTheirCells() {
        QFETCH(int, kind);
        longNames();
        const ReportLayout layout = layoutOf(kind, true);
        const QString pdf = out.filePath(QStringLiteral("hucre%1.pdf").arg(kind));
        QString error;
        QVERIFY2(writeReportPdf(layout, pdf, &error), qPrintable(error));
        QSet<QString> seen;
        int checked = 0;
        const QString wrong = wordsOutsideTheirCells(layout, pdf, &seen, &checked);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QVERIFY(checked > 10);
        QVERIFY(seen.contains(kind == 4 ? QStringLiteral("MAT") : QStringLiteral("12-Ş")));
    }

    // The chosen paper: each kind on A4 and on Letter, in its own orientation, everything inside the
    // page's margins; the designed paper keeps each kind's own size.
    void paperChoice_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("paper");
        QTest::addColumn<bool>("readable");
        for (int kind = 1; kind <= 6; ++kind)
            for (Paper paper : {Paper::Designed, Paper::A4, Paper::Letter})
                for (bool readable : {false, true})
                    QTest::addRow("kind %d %s%s", kind, paper == Paper::Designed ? "designed" : paper == Paper::A4 ? "A4" : "Letter",
                                  readable ? " readable" : "")
                        << kind << int(paper) << readable;
    }
    void paperChoice() {
        QFETCH(int, kind);
        QFETCH(int, paper);
        QFETCH(bool, readable);
        const ReportLayout layout = layoutOf(kind, readable, Paper(paper));
        const bool landscape = kind >= 5;
        const QSizeF a4(mmToPt(210), mmToPt(297)), letter(612, 792);
        QSizeF want = Paper(paper) == Paper::A4 ? a4 : Paper(paper) == Paper::Letter ? letter : landscape ? a4 : letter;
        if (landscape) want.transpose();
        QVERIFY(qAbs(layout.paperSize.width() - want.width()) < 0.5 && qAbs(layout.paperSize.height() - want.height()) < 0.5);
        // Six to ten millimetres at the sides, whatever the paper.
        QVERIFY(layout.contentRect.left() >= mmToPt(6) - 0.01 && layout.contentRect.left() <= mmToPt(10) + 0.01);
        const QRectF allowed = layout.contentRect.adjusted(-0.5, -0.5, 0.5, 0.5);
        for (const LayoutPage& page : layout.pages)
            for (const PlacedBand& band : page.bands)
                for (const PlacedCell& c : band.cells) {
                    if (c.rect.isEmpty() && c.text.isEmpty()) continue;
                    QVERIFY2(allowed.contains(c.rect),
                             qPrintable(QStringLiteral("page %1 %2: \"%3\" at %4,%5 %6x%7 leaves the page")
                                            .arg(page.number)
                                            .arg(band.name, c.text)
                                            .arg(c.rect.x())
                                            .arg(c.rect.y())
                                            .arg(c.rect.width())
                                            .arg(c.rect.height())));
                }
    }
};

QTEST_MAIN(TestReportReadable)
#include "tst_report_readable.moc"
