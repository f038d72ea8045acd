// The six printed reports on a small school: written to PDF and read back with pdftotext, the grid
// cells of known lessons, the teacher selection, and the page breaking of the overall sheets.
#include "CellCheck.h"
#include "ReportSchool.h"
#include "Settings.h"
#include "TestContext.h"
#include "forms/ReportRun.h"
#include "render/ReportLayout.h"

#include <QTest>

using namespace torvik;
using namespace torvik::test;

namespace {

const QString kSchool = QStringLiteral("Işıklı Dershanesi Ğ");
const QString kPrincipal = QStringLiteral("Gülşen Ünal");
const QStringList kDayNames{"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};

ReportRequest request(const Model& model, int kind) {
    ReportRequest r;
    r.kind = kind;
    r.texts = currentReportTexts(model, QDate(2024, 9, 16));
    return r;
}

// Texts of a weekly timetable's day row: the day name, then the upper and lower line of each hour.
QStringList dayRowTexts(const QString& day, const KnownLesson* lesson, const QString& upper,
                        const QString& lower) {
    QStringList out{day};
    for (int h = 1; h <= 16; ++h) {
        const bool busy = lesson && h >= lesson->firstHour && h < lesson->firstHour + lesson->length;
        out << (busy ? upper : QString()) << (busy ? lower : QString());
    }
    return out;
}

} // namespace

class TestReportForms : public QObject {
    Q_OBJECT

    std::unique_ptr<TestContext> school;
    QTemporaryDir out;
    Model& model() { return school->ctx().model(); }
    Database& db() { return school->db(); }

private Q_SLOTS:
    void initTestCase() {
        isolateSettings();
        settings::setSchoolName(kSchool);
        settings::setPrincipalName(kPrincipal);
    }
    void init() {
        school = std::make_unique<TestContext>();
        fillReportSchool(db());
        loadReportWeek(school->factory(), model());
    }

    void reportsReadBack_data();
    void reportsReadBack();
    void weeklyGridCells();
    void chosenTeachersOnly();
    void overallSheetPageBreaking_data();
    void overallSheetPageBreaking();
    void textsStayInsideTheirCells_data();
    void textsStayInsideTheirCells();
    void emptyLessonHoursPrintNothing();
};

void TestReportForms::reportsReadBack_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("texts");

    const QString letter =
        QStringLiteral("16.09.2024 tarihinde başlayan ders programınız ve nöbet gününüz aşağıdaki gibidir.");
    QTest::newRow("1 ogretmen_listesi")
        << 1 << 1
        << QStringList{
               kSchool,      "Öğretmen Listesi",   "NO",     "Branşı",   "Unvanı",           "Nöbet Günü",
               "AYŞE ÇELİK", "MATEMATİK",          "Branş",  "Çarşamba", "Müdür Yardımcısı", "ŞG",
               "ORVANTA",    "www.orvanta.com.tr", "Sayfa 1"};
    QTest::newRow("2 ogretmen_dersleri") << 2 << 3
                                         << QStringList{"Öğretmenlerin Verdiği Dersler",
                                                        "Adı Soyadı",
                                                        "Ünvanı",
                                                        "Sınıf",
                                                        "İSMAİL ÖZTÜRK",
                                                        "TÜR",
                                                        "11-Ç",
                                                        "Toplam ders saati : 3",
                                                        "Toplam ders saati : 0",
                                                        "ORVANTA",
                                                        "Sayfa 1",
                                                        "Sayfa 3"};
    QTest::newRow("3 ogretmen_programi")
        << 3 << 3
        << (QStringList{kSchool, "Öğretmenin Ders Programı", "Sayın : AYŞE ÇELİK", "Sayın : ŞULE GÜNEŞ",
                        letter, "H.İçi", "H.Sonu", "08:30", "09:10", "09:00", "12-Ş", "MAT",
                        "Torvik ders programı", "www.orvanta.com.tr",
                        "Öğretmenin Verdiği Toplam Ders Sayısı: 3", "Nöbet Günü: Çarşamba", "Dershane Müdürü",
                        kPrincipal}
            << kDayNames);
    QTest::newRow("4 sinif_programi")
        << 4 << 2
        << (QStringList{kSchool, "Sınıfın Ders Programı", "Sınıf Adı : 12-Ş", "Sınıf Adı : 11-Ç", "AÇ", "İÖ",
                        "GEO", "TÜR", "Sinifin Aldığı Toplam Ders Sayısı: 4",
                        "Sinifin Aldığı Toplam Ders Sayısı: 2", "Torvik ders programı"}
            << kDayNames);
    QTest::newRow("5 ogretmen_carsaf")
        << 5 << 7
        << (QStringList{"Öğretmene Göre Çarşaf Liste", "12-Ş", "MAT", "İSMAİL", "ŞULE", "08:30", "21:40"}
            << kDayNames);
    QTest::newRow("6 sinif_carsaf")
        << 6 << 7
        << (QStringList{"Sınıfa Göre Çarşaf Liste", "12-Ş", "11-Ç", "MAT", "TÜR", "21:40"} << kDayNames);
}

void TestReportForms::reportsReadBack() {
    QFETCH(int, kind);
    QFETCH(int, pages);
    QFETCH(QStringList, texts);
    if (QTest::currentTestFailed()) return;

    const PreparedReport prepared = prepareReport(db(), model(), request(model(), kind));
    const ReportLayout layout = layoutReport(prepared.report);
    QCOMPARE(layout.pageCount(), pages);
    savePreview(layout,
                QStringLiteral("rapor_%1").arg(QString::fromLatin1(QTest::currentDataTag()).section(' ', 1)));

    const QString pdf = out.filePath(QStringLiteral("rapor%1.pdf").arg(kind));
    QString error;
    QVERIFY2(writeReportPdf(layout, pdf, &error), qPrintable(error));
    QCOMPARE(pdfPageCount(pdf), pages);
    const QString text = pdfText(pdf);
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
    for (const QString& expected : texts)
        QVERIFY2(text.contains(folded(expected)), qPrintable(QStringLiteral("missing: ") + expected +
                                                             QStringLiteral(" in: ") + text.left(400)));
}

void TestReportForms::weeklyGridCells() {
    // Each teacher's page holds its seven day rows in day order; a lesson's hours show class over course.
    Report r = prepareReport(db(), model(), request(model(), 3)).report;
    ReportLayout layout = layoutReport(r);
    QCOMPARE(layout.pageCount(), 3);
    const QString mat = QString::fromUtf8(kMathLesson.className),
                  matCourse = QString::fromUtf8(kMathLesson.course);
    for (int page = 0; page < 3; ++page) {
        const auto rows = layout.pages[page].bandsNamed(QStringLiteral("gun"));
        QCOMPARE(rows.size(), 7);
        for (int d = 1; d <= 7; ++d) {
            const KnownLesson* lesson = page == 0 && d == kMathLesson.day ? &kMathLesson : nullptr;
            if (page != 0 && d != 1) continue; // other teachers: only the day names are checked below
            QCOMPARE(rows[d - 1]->texts(), dayRowTexts(kDayNames[d - 1], lesson, mat, matCourse));
        }
        for (int d = 1; d <= 7; ++d) QCOMPARE(rows[d - 1]->texts().first(), kDayNames[d - 1]);
    }
    const auto saturday = layout.pages[1].bandsNamed(QStringLiteral("gun"))[kGeometryLesson.day - 1];
    QCOMPARE(saturday->texts(),
             dayRowTexts(kDayNames[5], &kGeometryLesson, QStringLiteral("12-Ş"), QStringLiteral("GEO")));

    // The class timetable shows the teacher's code above the course.
    r = prepareReport(db(), model(), request(model(), 4)).report;
    layout = layoutReport(r);
    QCOMPARE(layout.pageCount(), 2);
    const auto monday = layout.pages[0].bandsNamed(QStringLiteral("gun"))[0];
    QCOMPARE(monday->texts(), dayRowTexts(kDayNames[0], &kMathLesson, QStringLiteral("AÇ"), matCourse));
    const auto tuesday = layout.pages[1].bandsNamed(QStringLiteral("gun"))[1];
    QCOMPARE(tuesday->texts(),
             dayRowTexts(kDayNames[1], &kTurkishLesson, QStringLiteral("İÖ"), QStringLiteral("TÜR")));
}

void TestReportForms::chosenTeachersOnly() {
    ReportRequest req = request(model(), 3);
    req.selection.all = false;
    req.selection.checked = {true, false, true};
    const PreparedReport prepared = prepareReport(db(), model(), req);
    QCOMPARE(prepared.filter.text(), QStringLiteral("INDEX = 1 OR INDEX = 3"));
    const ReportLayout layout = layoutReport(prepared.report);
    QCOMPARE(layout.pageCount(), 2);
    QVERIFY(layout.pages[0].texts().contains(QStringLiteral("Sayın : AYŞE ÇELİK")));
    QVERIFY(layout.pages[1].texts().contains(QStringLiteral("Sayın : ŞULE GÜNEŞ")));
    // The teacher without lessons still gets seven empty rows and the closing line.
    QCOMPARE(layout.pages[1].bandsNamed(QStringLiteral("gun")).size(), 7);
    QVERIFY(layout.pages[1].texts().contains(QStringLiteral("Öğretmenin Verdiği Toplam Ders Sayısı: 0")));
    QVERIFY(layout.pages[1].texts().contains(QStringLiteral("Nöbet Günü: ")));

    // Nothing checked and not "Hepsi": nothing prints.
    req.selection.checked = {false, false, false};
    QCOMPARE(layoutReport(prepareReport(db(), model(), req).report).pages.first().bands.size(), 0);
}

void TestReportForms::overallSheetPageBreaking_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("by teacher") << 5;
    QTest::newRow("by class") << 6;
}

void TestReportForms::overallSheetPageBreaking() {
    QFETCH(int, kind);
    // 40 teachers and 40 classes with two lessons a day: per day 18, 18 and 4 members beside the day's
    // hour column, which every page repeats, so every day takes three pages and starts on a new one.
    const int members = 40, hoursPerDay = 2;
    school = std::make_unique<TestContext>();
    fillGeneratedSchool(db(), members, members, hoursPerDay);
    const LoadResult loaded = loadWeek(school->factory(), model(), 0);
    QVERIFY2(loaded.ok, loaded.message.c_str());
    QCOMPARE(model().teacherCount, members);

    const ReportLayout layout = layoutReport(prepareReport(db(), model(), request(model(), kind)).report);
    QCOMPARE(layout.pageCount(), 21);
    const QString memberBand = kind == 5 ? QStringLiteral("ogretmen") : QStringLiteral("sinif");
    auto memberName = [kind](int m) {
        return kind == 5 ? QStringLiteral("ÖĞRETMEN %1").arg(m) : QStringLiteral("Ş-%1").arg(m);
    };
    // What the generated school puts at (member, day, hour): see fillGeneratedSchool.
    auto cellTexts = [&](int m, int d, int h) -> QStringList {
        if (h > hoursPerDay) return {QString(), QString()};
        if (kind == 6)
            return {QStringLiteral("DRS%1").arg((m + h) % 10),
                    QStringLiteral("ÖĞRETMEN %1").arg((m + 7 * d + 13 * h) % members + 1)};
        int c = ((m - 1 - 7 * d - 13 * h) % members + members) % members;
        if (c == 0) c = members;
        return {QStringLiteral("Ş-%1").arg(c), QStringLiteral("DRS%1").arg((c + h) % 10)};
    };

    const int perPage[] = {18, 18, 4};
    const int firstMember[] = {1, 19, 37};
    const qreal cell = pxToPt(32);
    for (const LayoutPage& page : layout.pages) {
        const int day = (page.number - 1) / 3 + 1, part = (page.number - 1) % 3;
        QCOMPARE(page.bandsNamed(QStringLiteral("baslik")).size(), page.number == 1 ? 1 : 0);
        const auto dayCell = page.bandsNamed(QStringLiteral("gun"));
        const auto hours = page.bandsNamed(QStringLiteral("saat"));
        QCOMPARE(dayCell.size(), 1);
        QCOMPARE(hours.size(), 16);
        QCOMPARE(dayCell[0]->column, 0);
        QCOMPARE(dayCell[0]->texts(), QStringList{kDayNames[day - 1]});
        const bool weekend = day >= 6;
        for (int h = 1; h <= 16; ++h) {
            QCOMPARE(hours[h - 1]->column, 0);
            QCOMPARE(hours[h - 1]->rect.top(), dayCell[0]->rect.top() + h * cell);
            QCOMPARE(folded(hours[h - 1]->texts().join(' ')),
                     entryTime(h, weekend) + " - " + exitTime(h, weekend));
        }
        const auto heads = page.bandsNamed(memberBand);
        const auto cells = page.bandsNamed(QStringLiteral("hucre"));
        QCOMPARE(heads.size(), perPage[part]);
        QCOMPARE(cells.size(), heads.size() * 16);
        for (int i = 0; i < heads.size(); ++i) {
            const int m = firstMember[part] + i;
            QCOMPARE(heads[i]->column, i + 1);
            QCOMPARE(heads[i]->rect.width(), layout.columnWidth);
            QCOMPARE(folded(heads[i]->texts().join(' ')), memberName(m));
            for (int h = 1; h <= 16; ++h) {
                const PlacedBand* c = cells[i * 16 + h - 1];
                QCOMPARE(c->column, heads[i]->column);
                QCOMPARE(c->rect.top(), heads[i]->rect.top() + h * cell);
                QStringList shown = c->texts();
                for (QString& t : shown) t = folded(t);
                QCOMPARE(shown, cellTexts(m, day, h));
            }
        }
    }
    QVERIFY(qAbs(layout.columnWidth - pxToPt(55)) < 0.5);
}

void TestReportForms::textsStayInsideTheirCells_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("mustShow");
    const QStringList names{"MEHMET", "ALİ", "YILDIRIMOĞLU", "HATİCE", "NUR", "ASLANTAŞ"};
    QTest::newRow("3 ogretmen_programi") << 3 << QStringList{"12-Ş", "MAT", "GEO"};
    QTest::newRow("4 sinif_programi") << 4 << QStringList{"AÇ", "TÜR", "Cumartesi"};
    QTest::newRow("5 ogretmen_carsaf") << 5 << names;
    QTest::newRow("6 sinif_carsaf") << 6 << names;
}

void TestReportForms::textsStayInsideTheirCells() {
    // Long teacher names in the column heads (kind 5) and in the lower line of the class sheet's cells
    // (kind 6): every word of every cell is in the PDF, inside the cell's frame.
    QFETCH(int, kind);
    QFETCH(QStringList, mustShow);
    db().exec(QStringLiteral("UPDATE TABLO_OGRETMEN SET ADI = ? WHERE \"INDEX\" = 1"),
              {QStringLiteral("MEHMET ALİ YILDIRIMOĞLU")});
    db().exec(QStringLiteral("UPDATE TABLO_OGRETMEN SET ADI = ? WHERE \"INDEX\" = 2"),
              {QStringLiteral("HATİCE NUR ASLANTAŞ")});
    loadReportWeek(school->factory(), model());
    const ReportLayout layout = layoutReport(prepareReport(db(), model(), request(model(), kind)).report);
    const QString pdf = out.filePath(QStringLiteral("hucre%1.pdf").arg(kind));
    QString error;
    QVERIFY2(writeReportPdf(layout, pdf, &error), qPrintable(error));
    QSet<QString> seen;
    int checked = 0;
    const QString wrong = wordsOutsideTheirCells(layout, pdf, &seen, &checked);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY(checked > 0);
    for (const QString& word : mustShow) QVERIFY2(seen.contains(word), qPrintable(word));
}

void TestReportForms::emptyLessonHoursPrintNothing() {
    // A school that never entered its lesson hours: the grid heads and the hour column stay blank
    // instead of showing the time fields' bare colons.
    db().exec(QStringLiteral("DELETE FROM TABLO_SAAT"));
    school->ctx().model() = Model();
    loadReportWeek(school->factory(), model());
    for (int kind : {3, 5}) {
        const ReportLayout layout = layoutReport(prepareReport(db(), model(), request(model(), kind)).report);
        static const QRegularExpression onlyMarks(QStringLiteral("^[\\s:-]+$"));
        for (const QString& t : layout.pages.first().texts())
            QVERIFY2(!onlyMarks.match(t).hasMatch(),
                     qPrintable(QStringLiteral("kind %1: '%2'").arg(kind).arg(t)));
    }
}

QTEST_MAIN(TestReportForms)
#include "tst_report_forms.moc"
