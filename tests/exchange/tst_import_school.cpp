// A school as an administrator writes it in a spreadsheet: long class names, grade numbers as levels,
// first names and surnames apart, a course list without hours, the teachers' closed hours; as
// semicolon CSV files in Windows-1254 with CRLF, as a workbook of five sheets and as an Excel 97 file.
// It goes in with no row refused and every field in its place, and a corrected list goes in again as
// an update: what is there is changed in the fields the file gives, nothing is deleted, and every
// change, with the placed lessons it takes off their places, is listed first.
#include "ImportFixture.h"
#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

using namespace torvik;
using namespace torvik::test;

namespace {

// Writes one small school to files, reads them back with readSpreadsheet(), lets sheetsOf() turn
// the tables into typed sheets and passes those to runImport(), then compares the verdicts and the
// raw table rows with literal text. The two later tests start instead from one class, one course
// and two teachers and feed in single corrected rows. Each test run works on its own TestContext,
// so only the temporary directory and this constant are shared. The expected rows contain keys
// that follow the order of the rows here, so moving a row changes the expected results below.
const QVector<QPair<QString, Rows>> kSchool{
    {"Dersler", {{"Ders Adı", "Kısa Adı"}, {"Matematik", "MAT"}, {"Fizik", "FİZ"}, {"Türkçe", ""}}},
    {"Sınıflar",
     {{"Sınıf", "Sınıf Düzeyi", "Alan", "Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi"},
      {"12-A SAY", "12", "SAY", "1-8", "1-8", "1-8", "1-8", "1-8", ""},
      {"MEZUN-1", "Mezun", "EA", "1-6", "1-6", "", "1-6", "", "2-5"},
      {"8-A LGS", "8", "", "1-6", "1-6", "1-6", "1-6", "1-6", ""},
      {"9-B", "9", "", "1-6", "1-6", "", "", "", ""}}},
    {"Öğretmenler",
     {{"Sıra", "Adı", "Soyadı", "Branşı", "Nöbet Günü"},
      {"1", "Ayşegül", "Öztürk", "Matematik", "Salı"},
      {"2", "Mehmet Ali", "Kaya", "Fizik", ""},
      {"3", "Şule", "Iğdır", "Türkçe", "Cuma"}}},
    {"Atamalar",
     {{"Sınıf", "Ders", "Ders Saati", "Ders Öğretmeni"},
      {"12-A SAY", "Matematik", "6", "Ayşegül Öztürk"},
      {"12-A SAY", "Fizik", "4", "Mehmet Ali Kaya"},
      {"MEZUN-1", "MAT", "4", "Ayşegül Öztürk"},
      {"8-A LGS", "Türkçe", "5", "Şule Iğdır"},
      {"8-A LGS", "Matematik", "4", ""},
      {"9-B", "FİZ", "3", "Mehmet Ali Kaya"}}},
    {"Kapalı Saatler",
     {{"Öğretmen", "Gün", "Saatler"}, {"Ayşegül Öztürk", "Salı", "1-4"}, {"Şule Iğdır", "Cuma", "5, 7-8"}}}};

// The sheets a file holds, each as the list its name says.
QVector<ImportSheet> sheetsOf(const QVector<SheetTable>& tables) {
    // A CSV file has no sheet name inside it, so the list must be recognised from the file's name;
    // that is why the CSV branch below names each file after its list.
    QVector<ImportSheet> sheets;
    for (const SheetTable& t : tables) {
        ImportKind kind;
        // An unknown name stops the whole program: this helper is no test slot that could fail and
        // return, and without the call kind would be used unset.
        if (!importKindFromSheetName(t.name, kind)) qFatal("sheet %s", qPrintable(t.name));
        sheets << ImportSheet::guessed(kind, t);
    }
    return sheets;
}

// Joins six tables into one text, each under its name, so that a single string comparison shows
// whether any row of them changed. Tables not in the list go unnoticed.
QString schoolRows(Database& db) {
    QString out;
    for (const char* table : {"TABLO_DERS", "TABLO_SINIF", "TABLO_SINIF_GIRIS_CIKIS", "TABLO_OGRETMEN",
                              "TABLO_SOD", "TABLO_ATAMA"})
        out +=
            QLatin1String(table) + QLatin1Char('\n') + tableRows(db, QLatin1String(table)).join('\n') + '\n';
    return out;
}

} // namespace

// The files of all tests land in dir_, which is removed with the object. The names must stay
// distinct between tests: the list names and okul for the first, ilk for the second.
class TestImportSchool : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private Q_SLOTS:
    // Qt Test calls this once before any other slot, so isolateSettings() has run before the first
    // TestContext is made.
    void initTestCase() { isolateSettings(); }
    // Qt Test pairs a slot with the one of the same name plus _data: it calls the data slot first
    // and then runs the test once for each row, with a new TestContext each time.
    void schoolAsWritten_data();
    void schoolAsWritten();
    void correctedListGoesInAsUpdate();
    void updateChangesWhatTheFileGives_data();
    void updateChangesWhatTheFileGives();
    void updateNeverDeletesAndKeepsItsChecks();
};

// The value in each row is both the switch between the branches of the test and, for the
// workbooks, the file extension.
void TestImportSchool::schoolAsWritten_data() {
    QTest::addColumn<QString>("format");
    QTest::newRow("semicolon CSV files in Windows-1254 with CRLF") << "csv";
    QTest::newRow("a workbook of five sheets") << "xlsx";
    QTest::newRow("an Excel 97 workbook") << "xls";
}

void TestImportSchool::schoolAsWritten() {
    QFETCH(QString, format);
    QVector<SheetTable> tables;
    if (format == QLatin1String("csv")) {
        // The cells are joined without quoting, so no cell of kSchool may hold a semicolon, a
        // quote or a line break. The comma in "5, 7-8" does no harm because the delimiter is a
        // semicolon.
        for (const auto& [name, rows] : kSchool) {
            QStringList lines;
            for (const QStringList& r : rows) lines << r.join(QLatin1Char(';'));
            const QString file = dir_.filePath(name + QStringLiteral(".csv"));
            QVERIFY(writeBytes(file, windows1254Csv(lines)));
            const SpreadsheetResult read = readSpreadsheet(file);
            QVERIFY2(read.ok(), qPrintable(read.error));
            // Encoding and delimiter are found by the reader, not passed to it. Checking them here
            // makes a wrong guess fail at the file that caused it instead of later as garbled
            // names.
            QCOMPARE(read.encoding, QStringLiteral("Windows-1254"));
            QCOMPARE(read.delimiter, QLatin1Char(';'));
            tables << read.sheets;
        }
    } else {
        const QString file = dir_.filePath(QStringLiteral("okul.") + format);
        QVERIFY(format == QLatin1String("xlsx") ? writeXlsx(file, kSchool) : writeXlsSheets(file, kSchool));
        const SpreadsheetResult read = readSpreadsheet(file);
        QVERIFY2(read.ok(), qPrintable(read.error));
        tables = read.sheets;
    }
    // Either way there must be five tables: five CSV files with one table each, or one workbook
    // with five.
    QCOMPARE(tables.size(), 5);
    TestContext t;
    // The last argument asks for the import to be written; with an options object, as in the tests
    // below, the same choice is the write field.
    const ImportSummary s = runImport(t.factory(), sheetsOf(tables), true);
    QVERIFY2(s.sheetErrors.isEmpty() && s.error.isEmpty(), qPrintable(s.sheetErrors.join('\n') + s.error));
    // Takes in every verdict other than Added, so a row reported as existing or updated fails here
    // too. In an empty school each row must be new.
    QStringList refused;
    for (const RowVerdict& v : s.rows)
        if (v.outcome != RowOutcome::Added) refused << QStringLiteral("%1: %2").arg(v.record, v.reason);
    QVERIFY2(refused.isEmpty(), qPrintable(refused.join('\n')));
    QVERIFY(s.written);
    // A column that matches no field is reported with its letter and heading but refuses nothing.
    QCOMPARE(s.unusedColumns, QStringList{QStringLiteral("Öğretmenler: kullanılmayan sütunlar: A \"Sıra\"")});

    // Every field in its place.
    Database& db = t.db();
    // The course list gives no hours, so the variants come from the assignments, in the order they
    // are first needed: MAT 6, FİZ 4, MAT 4, TÜR 5, FİZ 3. Six assignments give five variants
    // because MEZUN-1 and 8-A LGS share MAT 4. The hours are split into twos with any odd hour
    // last, so 5 becomes 2|2|1, and the missing short name of Türkçe becomes TÜR.
    QCOMPARE(tableRows(db, "TABLO_DERS", "DERS_ADI, DERS_KISA_ADI, HDS, DAGILIM_1, DAGILIM_2, DAGILIM_3"),
             (QStringList{"MATEMATİK|MAT|6|2|2|2", "FİZİK|FİZ|4|2|2|0", "MATEMATİK|MAT|4|2|2|0",
                          "TÜRKÇE|TÜR|5|2|2|1", "FİZİK|FİZ|3|2|1|0"}));
    // The long names are stored without hyphen and space, "12-A SAY" as 12ASAY, while 9-B keeps
    // its hyphen. An empty Alan cell is stored as -1.
    QCOMPARE(tableRows(db, "TABLO_SINIF", "SINIF_ADI, SUBE_ID, ALAN_ID"),
             (QStringList{"12ASAY|4|2", "MEZUN1|5|1", "8ALGS|10|-1", "9-B|1|-1"}));
    // An empty day is stored as 0 for both entry and exit: MEZUN-1 has no Wednesday, hence the 0
    // in the third column, and comes on Saturday from 2 to 5.
    QCOMPARE(
        rowsOf(db,
               "SELECT PAZARTESI_GIRIS, PAZARTESI_CIKIS, CARSAMBA_CIKIS, CUMARTESI_GIRIS, CUMARTESI_CIKIS "
               "FROM TABLO_SINIF_GIRIS_CIKIS WHERE HAFTA_NO = 0 ORDER BY SINIF_ID"),
        (QStringList{"1|8|8|0|0", "1|6|0|2|5", "1|6|6|0|0", "1|6|0|0|0"}));
    // First name and surname are joined into one name, and the code is made of the initials,
    // Mehmet Ali Kaya giving MAK. Duty days count from Monday as 1, so Salı is 2 and Cuma 5; an
    // empty cell is -1.
    QCOMPARE(tableRows(db, "TABLO_OGRETMEN", "ADI, KODU, BRANSI, NOBET_GUN_ID"),
             (QStringList{"AYŞEGÜL ÖZTÜRK|AÖ|MATEMATİK|2", "MEHMET ALİ KAYA|MAK|FİZİK|-1",
                          "ŞULE IĞDIR|ŞI|TÜRKÇE|5"}));
    // The joins show names in place of class and course keys, which proves that each assignment
    // points to the variant with its own hours. The lesson without a teacher holds -1.
    QCOMPARE(
        rowsOf(db,
               "SELECT c.SINIF_ADI, d.DERS_KISA_ADI, d.HDS, s.OGRETMEN_ID, s.HAFTA_NO FROM TABLO_SOD s JOIN "
               "TABLO_SINIF c ON c.\"INDEX\" = s.SINIF_ID JOIN TABLO_DERS d ON d.\"INDEX\" = s.DERS_ID "
               "ORDER BY s.\"INDEX\""),
        (QStringList{"12ASAY|MAT|6|1|0", "12ASAY|FİZ|4|2|0", "MEZUN1|MAT|4|1|0", "8ALGS|TÜR|5|3|0",
                     "8ALGS|MAT|4|-1|0", "9-B|FİZ|3|2|0"}));
    // A week is one string of 16 characters a day, 0 for closed and 1 for open. Tuesday, the
    // second day, starts at 16 and Friday, the fifth, at 64, so "5, 7-8" puts zeros at 68, 70 and
    // 71.
    QCOMPARE(t.factory().teachers().closedHours(1, 0).mid(16, 16), QStringLiteral("0000111111111111"));
    QCOMPARE(t.factory().teachers().closedHours(3, 0).mid(64, 16), QStringLiteral("1111010011111111"));
}

// The order of the three imports matters: the plain one adds the new row, so the preview and the
// written update after it find that row as existing and have only two changes left.
void TestImportSchool::correctedListGoesInAsUpdate() {
    TestContext t;
    QVERIFY(writeXlsx(dir_.filePath("ilk.xlsx"), kSchool));
    QVERIFY(
        runImport(t.factory(), sheetsOf(readSpreadsheet(dir_.filePath("ilk.xlsx")).sheets), true).written);
    // Every lesson of the week placed, as after a run.
    t.db().exec("UPDATE TABLO_ATAMA SET YERLESTIMI = 1, GUN_ID = 1, SAAT_ID = 1");
    const QString before = schoolRows(t.db());

    // The assignments again, corrected: another teacher for 12-A's physics, MAT 4 for MEZUN-1 twice as
    // long, a row with nothing new and one that is new.
    const SheetTable corrected =
        sheetOf(QStringLiteral("Atamalar"),
                {"Sınıf;Ders;Ders Saati;Ders Öğretmeni", "12-A SAY;Fizik;4;Ayşegül Öztürk", "MEZUN-1;MAT;6;",
                 "9-B;FİZ;3;Mehmet Ali Kaya", "9-B;Türkçe;5;Şule Iğdır"});
    // Verdicts carry the row number of the sheet with the heading as row 1, so the first
    // assignment is row 2.
    const QVector<ImportSheet> sheets{ImportSheet::guessed(ImportKind::Assignments, corrected)};
    const ImportSummary kept = runImport(t.factory(), sheets, true);
    QCOMPARE(outcomes(kept), (QStringList{"2: exists", "3: exists", "4: exists", "5: added"}));
    // Beside the stored record, in a neutral voice; nothing changes without the update.
    QCOMPARE(kept.rows[0].reason,
             QStringLiteral("Kayıtlı; dosyada farklı: öğretmen MEHMET ALİ KAYA → AYŞEGÜL ÖZTÜRK. "
                            "Kayıt değiştirilmedi (güncellemek için güncelleme seçeneğini "
                            "kullanın)."));
    QCOMPARE(kept.rows[2].reason, QStringLiteral("Kayıtlı; dosyadakiyle aynı."));
    // Counts the stored rows from which the file departs, rows 2 and 3; row 4 is identical and row
    // 5 was new.
    QCOMPARE(kept.differing, 2);
    QCOMPARE(count(t.db(), "TABLO_SOD"), 7);
    const QString afterAdd = schoolRows(t.db());

    // Only update is set here. With write left at its default the run works out the verdicts and
    // stores nothing, which the comparison of the tables below confirms.
    ImportOptions update;
    update.update = true;
    const ImportSummary preview = runImport(t.factory(), sheets, update);
    QCOMPARE(outcomes(preview), (QStringList{"2: updated", "3: updated", "4: exists", "5: exists"}));
    QCOMPARE(preview.rows[0].reason,
             QStringLiteral(
                 "değişecek: öğretmen MEHMET ALİ KAYA → AYŞEGÜL ÖZTÜRK; yerleşmiş 2 ders yerinden alınacak"));
    // The empty teacher cell of this row is not listed as a change; only the hours are. The stored
    // assignment is found although its hours differ from the file's.
    QCOMPARE(preview.rows[1].reason,
             QStringLiteral("değişecek: haftalık saat 4 → 6; yerleşmiş 2 ders yerinden alınacak"));
    // Two blocks of the 4-hour physics lesson and two of MAT 4, both split 2+2.
    QCOMPARE(preview.unplaced, 4);
    QCOMPARE(schoolRows(t.db()), afterAdd); // a preview writes nothing

    update.write = true;
    const ImportSummary done = runImport(t.factory(), sheets, update);
    QVERIFY(done.written);
    QCOMPARE(done.updated, 2);
    // Keys 2 and 3 are the second and third assignment of kSchool. Finding the new values under
    // the old keys shows that the rows were changed in place, not deleted and added again.
    QCOMPARE(rowsOf(t.db(),
                    "SELECT c.SINIF_ADI, d.DERS_KISA_ADI, d.HDS, s.OGRETMEN_ID FROM TABLO_SOD s JOIN "
                    "TABLO_SINIF c ON c.\"INDEX\" = s.SINIF_ID JOIN TABLO_DERS d ON d.\"INDEX\" = s.DERS_ID "
                    "WHERE s.\"INDEX\" IN (2, 3) ORDER BY s.\"INDEX\""),
             (QStringList{"12ASAY|FİZ|4|1", "MEZUN1|MAT|6|1"}));
    // The changed rows got fresh blocks (and the row added before has its own); every other lesson kept
    // its place.
    QCOMPARE(count(t.db(), "TABLO_ATAMA", "YERLESTIMI = 0"), 2 + 3 + 3);
    // Physics 4 has two blocks, MAT 6 three and the added Türkçe 5 three, eight without a place in
    // all.
    QCOMPARE(count(t.db(), "TABLO_SOD"), 7);
    // Shows that schoolRows() does react to a written import; otherwise the equality after the
    // preview would prove nothing.
    QVERIFY(before != afterAdd);
}

// Each row is one file for the school built in the test below, and its texts depend on that
// school: teacher 1 is AÖ, teacher 2 is MK, and MAT has 4 hours as 2+2. Keep the "değişecek: "
// opening and the "; yerleşmiş" ending in this form, since the test cuts and rewrites the text at
// these words.
void TestImportSchool::updateChangesWhatTheFileGives_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("changes"); // the verdict's reason with the update
    QTest::addColumn<QString>("sql");     // what the stored record holds afterwards
    QTest::addColumn<QString>("stored");
    QTest::newRow("a teacher's code, subject, title and duty day, found by name")
        << int(ImportKind::Teachers)
        << QStringList{"Adı Soyadı;Kodu;Branşı;Ünvanı;Nöbet Günü", "AYŞEGÜL ÖZTÜRK;AYÖ;Fizik;Müdür;Cuma"}
        << "değişecek: kod AÖ → AYÖ; branş MATEMATİK → FİZİK; ünvan Sınıf → Müdür; nöbet günü Yok → Cuma"
        << "SELECT ADI, KODU, BRANSI, UNVAN_ID, NOBET_GUN_ID FROM TABLO_OGRETMEN WHERE \"INDEX\" = 1"
        << "AYŞEGÜL ÖZTÜRK|AYÖ|FİZİK|2|5";
    // No stored teacher has the longer name, so the code AÖ alone leads to the record, and the
    // name becomes a field to change.
    QTest::newRow("a teacher found by code under a corrected name")
        << int(ImportKind::Teachers) << QStringList{"Adı;Soyadı;Kodu", "Ayşegül;Öztürk Kaya;AÖ"}
        << "değişecek: ad AYŞEGÜL ÖZTÜRK → AYŞEGÜL ÖZTÜRK KAYA"
        << "SELECT ADI, KODU FROM TABLO_OGRETMEN WHERE \"INDEX\" = 1"
        << "AYŞEGÜL ÖZTÜRK KAYA|AÖ";
    // The level is written LGS in the file, shown as SBS8 and stored as 10. Tuesday's cell is
    // empty and the reason lists no change for it.
    QTest::newRow("a class's level, field and attendance")
        << int(ImportKind::Classes)
        << QStringList{"Sınıf;Sınıf Düzeyi;Alan;Pazartesi;Salı", "8-A;LGS;EA;2-8;"}
        << "değişecek: seviye L1 → SBS8; alan SAY → EA; Pzts 1-8 → 2-8; yerleşmiş 2 ders yerinden alınacak"
        << "SELECT c.SUBE_ID, c.ALAN_ID, w.PAZARTESI_GIRIS, w.SALI_GIRIS FROM TABLO_SINIF c JOIN "
           "TABLO_SINIF_GIRIS_CIKIS w ON w.SINIF_ID = c.\"INDEX\" AND w.HAFTA_NO = 0"
        << "10|1|2|0";
    QTest::newRow("a teacher's own limits")
        << int(ImportKind::Teachers)
        << QStringList{"Adı Soyadı;Günlük En Çok Saat;En Çok Karnıyarık;Haftada En Çok Gün;"
                       "Kapalı Saat Karnıyarık Sayılmaz",
                       "AYŞEGÜL ÖZTÜRK;6;2;4;EVET"}
        << "değişecek: günlük en çok saat (boş) → 6; en çok karnıyarık (boş) → 2; haftada en çok gün (boş) → 4; "
           "kapalı saat karnıyarık sayılmaz HAYIR → EVET"
        << "SELECT OZEL_MAX_SAAT, MAX_KARNIYARIK, MAX_GUN, KARNIYARIK_ACIK_SAAT FROM TABLO_OGRETMEN WHERE "
           "\"INDEX\" = 1"
        << "6|2|4|1";
    // The phrase is taken apart into three columns: free hours on, a limit of 2, and not starting
    // at the entry hour.
    QTest::newRow("a class's free hours")
        << int(ImportKind::Classes) << QStringList{"Sınıf;Boş Saat", "8-A;en çok 2 boş saat (hafta)"}
        << "değişecek: boş saat (boş) → en çok 2 boş saat (hafta)"
        << "SELECT BOS_SAAT, BOS_SAAT_SINIRI, GIRISTE_BASLAR FROM TABLO_SINIF"
        << "1|2|0";
    // Short name and hours find the variant, so the name can be corrected. The digits of 211 add
    // up to the 4 hours and are stored in ascending order, 1|1|2.
    QTest::newRow("a course variant's name and distribution")
        << int(ImportKind::Courses) << QStringList{"Ders Adı;Kısa Adı;HDS;Dağılım", "MATEMATİK I;MAT;4;211"}
        << "değişecek: ad MAT DERSİ → MATEMATİK I; dağılım 2+2 → 1+1+2; yerleşmiş 2 ders yerinden alınacak"
        << "SELECT DERS_ADI, DAGILIM_1, DAGILIM_2, DAGILIM_3 FROM TABLO_DERS"
        << "MATEMATİK I|1|1|2";
    QTest::newRow("an assignment's teacher")
        << int(ImportKind::Assignments)
        << QStringList{"Sınıf;Ders Kısa Adı;Öğretmen Kodu;Hafta", "8-A;MAT;MK;1"}
        << "değişecek: öğretmen AYŞEGÜL ÖZTÜRK → MEHMET KAYA; yerleşmiş 2 ders yerinden alınacak"
        << "SELECT OGRETMEN_ID FROM TABLO_SOD"
        << "2";
    // The file's hours replace those of the day instead of joining them: 1-2 open again and 3-4
    // close, giving 110011 for hours 1 to 6. SQL's substr counts from 1, so 17 is the first hour
    // of Tuesday.
    QTest::newRow("a teacher's closed hours")
        << int(ImportKind::ClosedHours) << QStringList{"Öğretmen Kodu;Salı", "AÖ;3-4"}
        << "değişecek: 1. hafta Salı 1-2 → 3-4"
        << "SELECT substr(KAPALI_SAAT_TABLOSU_1, 17, 6) FROM TABLO_OGRETMEN WHERE \"INDEX\" = 1"
        << "110011";
}

void TestImportSchool::updateChangesWhatTheFileGives() {
    QFETCH(int, kind);
    QFETCH(QStringList, lines);
    QFETCH(QString, changes);
    QFETCH(QString, sql);
    QFETCH(QString, stored);
    TestContext t;
    auto& f = t.factory();
    const int cls = addClass(f, "8-A");
    const int mat = addCourse(f, "MAT", 4, 22);
    // This teacher must be added before MEHMET KAYA, because the queries of the data rows look for
    // key 1 and the assignment row expects key 2.
    const int ao = addTeacher(f, "AYŞEGÜL ÖZTÜRK", "AÖ");
    addTeacher(f, "MEHMET KAYA", "MK", "FİZİK");
    addAssignment(f, cls, ao, mat);
    // Index 16 and 17 are Tuesday's first two hours, the "1-2" that the closed hours row changes.
    QString closed = allOpenHours();
    closed[16] = closed[17] = QLatin1Char('0');
    QVERIFY(f.teachers().setClosedHours(ao, 0, closed));
    // Gives both blocks of MAT a place, so that a change which takes lessons off has the two to
    // report.
    t.db().exec("UPDATE TABLO_ATAMA SET YERLESTIMI = 1, GUN_ID = 1, SAAT_ID = 1");
    const QString before = dumpCoreTables(t.db());
    const QVector<ImportSheet> sheets{guessedSheet(ImportKind(kind), lines)};

    // Without the update: there, different, left as it is.
    const ImportSummary kept = runImport(f, sheets, true);
    QCOMPARE(outcomes(kept), QStringList{"2: exists"});
    // Builds the expected opening from the update's text: the part up to the first ": " goes, and
    // so does the clause on placed lessons. For the assignment row "öğretmen AYŞEGÜL ÖZTÜRK →
    // MEHMET KAYA" is left. Only the start is compared because the advice on updating follows it.
    QVERIFY2(kept.rows[0].reason.startsWith(
                 QStringLiteral("Kayıtlı; dosyada farklı: ") +
                 changes.section(QStringLiteral(": "), 1).section(QStringLiteral("; yerleşmiş"), 0, 0)),
             qPrintable(kept.rows[0].reason));
    QCOMPARE(dumpCoreTables(t.db()), before);

    ImportOptions update;
    update.update = true;
    update.write = true;
    const ImportSummary done = runImport(f, sheets, update);
    QCOMPARE(outcomes(done), QStringList{"2: updated"});
    // A written update reports the same changes in the past tense, so the preview's text is reused
    // with its two verbs replaced.
    QCOMPARE(done.rows[0].reason, QString(changes)
                                      .replace(QStringLiteral("değişecek"), QStringLiteral("değişti"))
                                      .replace(QStringLiteral("alınacak"), QStringLiteral("alındı")));
    QCOMPARE(rowsOf(t.db(), sql), QStringList{stored});
    // The same file again: nothing left to change.
    QCOMPARE(outcomes(runImport(f, sheets, update)), QStringList{"2: exists"});
}

// Runs with both update and write set, so the unchanged tables at the end come from the rows
// themselves and not from a preview.
void TestImportSchool::updateNeverDeletesAndKeepsItsChecks() {
    TestContext t;
    auto& f = t.factory();
    const int cls = addClass(f, "8-A");
    const int mat = addCourse(f, "MAT", 4, 22);
    const int ao = addTeacher(f, "AYŞEGÜL ÖZTÜRK", "AÖ");
    addTeacher(f, "MEHMET KAYA", "MK", "FİZİK");
    addAssignment(f, cls, ao, mat);
    const QString before = dumpCoreTables(t.db());
    ImportOptions update;
    update.update = true;
    update.write = true;
    // Empty cells change nothing (no subject, teacher or hours is blanked); a code another teacher
    // holds and hours past the day are refused as the entry windows refuse them.
    const ImportSummary s = runImport(
        f,
        {guessedSheet(ImportKind::Teachers,
                      {"Adı Soyadı;Kodu;Branşı;Ünvanı", "AYŞEGÜL ÖZTÜRK;;;", "MEHMET KAYA;AÖ;;"}),
         guessedSheet(ImportKind::Classes, {"Sınıf;Sınıf Düzeyi;Alan", "8-A;;"}),
         guessedSheet(ImportKind::Classes, {"Sınıf;Pazartesi", "8-A;5-17"}),
         guessedSheet(ImportKind::Assignments, {"Sınıf;Ders Kısa Adı;Haftalık Saat;Öğretmen", "8-A;MAT;;"})},
        update);
    // The verdicts follow the kinds of list, not the order in which the sheets are passed: first
    // the two class sheets, then rows 2 and 3 of the teachers, then the assignment.
    QCOMPARE(outcomes(s), (QStringList{"2: exists", "2: refused", "2: exists", "3: refused", "2: exists"}));
    QCOMPARE(verdictOf(s, 3)->reason, QStringLiteral("Kod AÖ başka bir öğretmenin."));
    // A day has 16 hours, so an exit at 17 is out of range and the whole row is refused.
    QCOMPARE(verdictOf(s, 2, 2)->reason, QStringLiteral("Ders Saatleri Yanliş Girilmiş"));
    // Although writing was asked for, written stays false when every row is either refused or has
    // nothing to change.
    QVERIFY(!s.written);
    QCOMPARE(dumpCoreTables(t.db()), before);
}

// Starts the tests with a QCoreApplication, so nothing in them may need a window. The moc file is
// included below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestImportSchool)
#include "tst_import_school.moc"
