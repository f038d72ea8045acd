// Importing FET files written by the tests: what each part becomes (courses with FET's split,
// classes with attendance from their unavailable hours, teachers with closed hours and the daily
// maximum, class-teacher-course rows with their blocks), what the report lists as not expressible,
// a second import into the same school, the preview, and the files refused as a whole.
#include "FetImport.h"
#include "FetSamples.h"
#include "ImportFixture.h"

#include <QTest>

using namespace torvik;
using namespace torvik::test;

namespace {

// The report macros of Qt Test return without a value, so they cannot stand in this function.
// qFatal ends the whole run instead, and no test goes on with an empty school.
FetSchool school(const QByteArray& bytes) {
    const FetReadResult r = parseFet(bytes, QStringLiteral("okul.fet"));
    if (!r.ok()) qFatal("%s", qPrintable(r.error));
    return r.school;
}

// The one line that holds every fragment, or an empty text when no line or several do.
QString lineWith(const QStringList& lines, const QStringList& fragments) {
    // Matches are collected instead of stopping at the first one, so a line reported twice fails a
    // check just as a missing line does. An empty fragment list would match every line.
    QStringList found;
    for (const QString& l : lines) {
        bool all = true;
        for (const QString& f : fragments) all = all && l.contains(f);
        if (all) found << l;
    }
    return found.size() == 1 ? found.first() : QString();
}

} // namespace

// The test functions each build their own TestContext, so they can run in any order, and the row
// numbers they expect start at 1.
class TestFet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { isolateSettings(); }
    void mapping();
    void reportOfWhatCannotComeIn_data();
    void reportOfWhatCannotComeIn();
    void secondImportAddsNothing();
    void previewWritesNothing();
    void refusedFiles_data();
    void refusedFiles();
};

void TestFet::mapping() {
    TestContext t;
    const FetImportReport r = runFetImport(t.factory(), school(smallFetSchool()), true);
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QVERIFY(r.written);
    // The outer parentheses keep the commas of the braced lists from being taken as separators of
    // the macro's arguments.
    QCOMPARE((QList<int>{r.courses, r.classes, r.teachers, r.assignments}), (QList<int>{4, 3, 3, 4}));
    Database& db = t.db();
    // Courses per subject and weekly hours, split as in FET: 2+2 for the split lesson, 3+1 for two
    // lessons of one teacher merged.
    QCOMPARE(tableRows(db, "TABLO_DERS", "DERS_ADI, DERS_KISA_ADI, HDS, DAGILIM_1, DAGILIM_2, BOLUNEBILIR"),
             (QStringList{"MATEMATİK|MAT|4|2|2|0", "FİZİK|FİZİK|4|3|1|0", "KİMYA BİLİMİ|KİMYA|2|2|0|0",
                          "MATEMATİK|MAT|1|1|0|0"}));
    // 9A is away on Tuesday, leaves after hour 4 on Wednesday, is missing hour 3 on Thursday, and
    // comes at hour 3 on Friday like all of year 9.
    QStringList week1;
    // Each day gives its entry column and then its exit column, so the 14 numbers after a class
    // name read as seven pairs from Monday to Sunday, with 0 and 0 for a day away.
    for (int d = 1; d <= 7; ++d) week1 << attendanceColumn(d, false) << attendanceColumn(d, true);
    // A pair holds one unbroken span, so 9A's Thursday stays 1 to 6 in spite of the gap at hour 3.
    // The gap is only told in the notes, checked further down.
    QCOMPARE(
        rowsOf(db, "SELECT SINIF_ADI, " + week1.join(", ") +
                       " FROM TABLO_SINIF, TABLO_SINIF_GIRIS_CIKIS WHERE SINIF_ID = TABLO_SINIF.\"INDEX\" "
                       "AND HAFTA_NO = 0 ORDER BY SINIF_ID"),
        (QStringList{"9A|1|6|0|0|1|4|1|6|3|6|0|0|0|0", "9B|1|6|1|6|1|6|1|6|3|6|0|0|0|0",
                     "MEZUNG|1|6|1|6|1|6|1|6|1|6|0|0|0|0"}));
    // Ayşe Kılıç takes the code AK first, so Ali Kaya gets AK2. His own limit of 3 hours a day is
    // not stored: he has the same 5 as the others, and the report lists the limit as left out.
    QCOMPARE(
        tableRows(db, "TABLO_OGRETMEN", "ADI, KODU, BRANSI, MAX_SAAT_ADEDI"),
        (QStringList{"AYŞE KILIÇ|AK|MATEMATİK|5", "MEHMET ÖZ|MÖ|FİZİK|5", "ALİ KAYA|AK2|KİMYA BİLİMİ|5"}));
    // The table is one character per hour, 16 to a day, at (day - 1) * 16 + (hour - 1). Friday
    // hour 6 is therefore 4 * 16 + 5 = 69.
    QString closed = allOpenHours();
    closed[0] = closed[4 * 16 + 5] = QLatin1Char('0'); // Monday hour 1, Friday hour 6
    QCOMPARE(db.scalar("SELECT KAPALI_SAAT_TABLOSU_1 FROM TABLO_OGRETMEN WHERE KODU = 'MÖ'").toString(),
             closed);
    QCOMPARE(db.scalar("SELECT KAPALI_SAAT_TABLOSU_2 FROM TABLO_OGRETMEN WHERE KODU = 'MÖ'").toString(),
             allOpenHours());
    // Ali Kaya's unavailability has a weight of 95%, so it closes no hour and is reported instead.
    QCOMPARE(db.scalar("SELECT KAPALI_SAAT_TABLOSU_1 FROM TABLO_OGRETMEN WHERE KODU = 'AK2'").toString(),
             allOpenHours());
    // The ids follow the order of the rows compared above. A teacher id of -1 means that the row
    // has no teacher, as for MEZUNG and the 1-hour MAT.
    QCOMPARE(tableRows(db, "TABLO_SOD", "SINIF_ID, OGRETMEN_ID, DERS_ID, HAFTA_NO"),
             (QStringList{"1|1|1|0", "1|2|2|0", "2|3|3|0", "3|-1|4|0"}));
    QCOMPARE(blockLengths(db, 1), (QList<int>{2, 2}));
    QCOMPARE(blockLengths(db, 2), (QList<int>{3, 1}));
    QCOMPARE(blockLengths(db, 3), (QList<int>{2}));
    // Without a teacher no blocks are made, though the course has a distribution of 1.
    QCOMPARE(blockLengths(db, 4), QList<int>{});
    // The hour names are clock times: they become the start times, weekday and weekend.
    QCOMPARE(
        rowsOf(
            db,
            "SELECT \"INDEX\", SAAT_ADI, HAFTA_ICI FROM TABLO_SAAT WHERE \"INDEX\" IN (1, 6, 7, 17, 33, 38) "
            "ORDER BY \"INDEX\""),
        (QStringList{"1|08:30|1", "6|13:30|1", "7|00:00|1", "17|00:00|1", "33|08:30|0", "38|13:30|0"}));
    QCOMPARE(count(db, "TABLO_SAAT"), 64);

    // Notes tell of things that came in changed or need a look, apart from the dropped list. 9A's
    // 20 hours are 6 + 0 + 4 + 6 + 4 from its attendance pairs, with the Thursday gap still
    // counted, and its 8 lesson hours are MAT 4 + FİZİK 4. The first entry names its type so that
    // the type of the braced list can be deduced.
    for (const QStringList& note : {QStringList{"Mezun Grubu Sabah", "MEZUNG"},
                                    {"9A", "Perşembe", "aralıklı"},
                                    {"Etkinlik 8", "öğretmeni yok"},
                                    {"Matematik", "MAT"},
                                    {"1 etkin olmayan"},
                                    {"9A", "okulda 20 saat", "dersleri 8 saat"}})
        QVERIFY2(!lineWith(r.notes, note).isEmpty(),
                 qPrintable(note.join(" / ") + "\n" + r.notes.join("\n")));
}

// All fragments of a row must stand in the same report line. The 13 rows here match the size
// checked in the test, so a new kind of loss in the sample needs both a row and a higher number.
void TestFet::reportOfWhatCannotComeIn_data() {
    QTest::addColumn<QStringList>("fragments");
    QTest::newRow("a subgroup") << QStringList{"Etkinlik 5", "alt grup"};
    QTest::newRow("a year divided into groups") << QStringList{"Etkinlik 6", "gruplara ayrılmış"};
    QTest::newRow("several teachers")
        << QStringList{"Etkinlik 7", "birden fazla öğretmen", "Ali Kaya, Mehmet Öz"};
    QTest::newRow("the same subject with another teacher") << QStringList{"Etkinlik 9", "Mehmet Öz ile de"};
    QTest::newRow("an inactive activity") << QStringList{"Etkinlik 11", "etkin değil"};
    QTest::newRow("several students sets") << QStringList{"Etkinlik 12", "birden fazla öğrenci grubu"};
    QTest::newRow("a subject without activities") << QStringList{"Resim", "etkinliği olmadığından"};
    QTest::newRow("rooms") << QStringList{"1 derslik"};
    QTest::newRow("activity tags") << QStringList{"1 etkinlik etiketi"};
    // Constraints of one kind share a line with their number, so these two count once towards the
    // 13.
    QTest::newRow("other time constraints") << QStringList{"ConstraintMinDaysBetweenActivities", "2 tane"};
    QTest::newRow("space constraints") << QStringList{"ConstraintActivityPreferredRoom", "1 tane"};
    QTest::newRow("one teacher's daily maximum") << QStringList{"Ali Kaya", "günde en çok 3"};
    QTest::newRow("a soft unavailability") << QStringList{"Ali Kaya", "ağırlık %95"};
}

void TestFet::reportOfWhatCannotComeIn() {
    QFETCH(QStringList, fragments);
    TestContext t;
    // A preview is enough here, since the dropped list is filled without writing.
    const FetImportReport r = runFetImport(t.factory(), school(smallFetSchool()), false);
    QVERIFY2(!lineWith(r.dropped, fragments).isEmpty(), qPrintable(r.dropped.join("\n")));
    // Each thing left out has its own line, and nothing else is left out.
    QCOMPARE(r.dropped.size(), 13);
}

void TestFet::secondImportAddsNothing() {
    TestContext t;
    QVERIFY(runFetImport(t.factory(), school(smallFetSchool()), true).written);
    // The dump is taken after the first import, so the comparison below shows what the second one
    // changed.
    const QString before = dumpCoreTables(t.db());
    const FetImportReport again = runFetImport(t.factory(), school(smallFetSchool()), true);
    QVERIFY2(again.error.isEmpty(), qPrintable(again.error));
    QCOMPARE((QList<int>{again.courses, again.classes, again.teachers, again.assignments}),
             (QList<int>{0, 0, 0, 0}));
    QCOMPARE(dumpCoreTables(t.db()), before);
    QVERIFY(!lineWith(again.notes, {"Sınıf 9A zaten kayıtlı"}).isEmpty());
    QVERIFY(!lineWith(again.notes, {"MEHMET ÖZ zaten kayıtlı"}).isEmpty());
    QVERIFY(!lineWith(again.notes, {"Ders saatleri zaten girilmiş"}).isEmpty());
    // Classes, teachers and hours already there are only noted, but a repeated assignment lands in
    // the dropped list with the refusal text for a lesson already defined.
    QVERIFY(!lineWith(again.dropped, {"9A", "MAT", "Bu ders zaten tanimli"}).isEmpty());
}

void TestFet::previewWritesNothing() {
    TestContext t;
    const QString before = dumpCoreTables(t.db());
    const FetImportReport preview = runFetImport(t.factory(), school(smallFetSchool()), false);
    QVERIFY(!preview.written);
    // The counts of a preview tell what would be added, so they are not zero although nothing is
    // stored.
    QCOMPARE(preview.assignments, 4);
    QCOMPARE(dumpCoreTables(t.db()), before);
    QVERIFY(!t.db().inTransaction());
}

void TestFet::refusedFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message"); // empty: the file is taken
    const QStringList five{"P", "S", "Ç", "Pe", "C"};
    // Five days and three more make 8, one past the limit of 7. The next two rows do the same for
    // 16 hours: 17 is refused, and the full 7 by 16 grid is taken.
    QTest::newRow("eight days") << fetGrid(five + QStringList{"Ct", "Pz", "X"}, {"1"}) << "8 gün";
    QTest::newRow("seventeen hours") << fetGrid(five, QStringList(17, "s")) << "17 saat";
    QTest::newRow("seven days of sixteen hours")
        << fetGrid(five + QStringList{"Ct", "Pz"}, QStringList(16, "s")) << QString();
    QTest::newRow("days listed without <Day> (older FET)")
        << QByteArray("<fet><Days_List><Number>2</Number><Name>A</Name><Name>B</Name></Days_List>"
                      "<Hours_List><Name>1</Name></Hours_List></fet>")
        << QString();
    QTest::newRow("not a FET file") << QByteArray("<?xml version=\"1.0\"?><okul/>") << "FET dosyası değil";
    QTest::newRow("broken XML") << QByteArray("<fet><Days_List></fet>") << "XML hatası";
}

void TestFet::refusedFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    TestContext t;
    const QString before = dumpCoreTables(t.db());
    const FetReadResult read = parseFet(bytes, "okul.fet");
    QString error = read.error;
    // A file can be refused by the reader or only by the import, so both errors end in one text.
    // The school is used only when reading succeeded.
    if (read.ok()) error = runFetImport(t.factory(), read.school, true).error;
    if (message.isEmpty()) {
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // A file that is taken was imported for real, so the comparison with the earlier dump
        // applies only to the refused ones.
        return;
    }
    QVERIFY2(error.contains(message), qPrintable(error));
    QCOMPARE(dumpCoreTables(t.db()), before);
}

// The guiless main runs the tests without a window system. The moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestFet)
#include "tst_fet.moc"
