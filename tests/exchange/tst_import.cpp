// Importing lists through the entry windows' checks: each row's verdict (added, already there,
// refused and why) for courses, classes, teachers and assignments, the rows then stored with their
// cascades, the same list from CSV, XLSX and XLS files, and the single transaction that leaves
// nothing behind after a preview or a failure.
#include "ImportFixture.h"
#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

using namespace torvik;
using namespace torvik::test;

class TestImport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { isolateSettings(); }
    void headerGuess_data();
    void headerGuess();
    void courseVerdicts();
    void classVerdicts();
    void teacherVerdicts();
    void freeHoursAndLimitColumns();
    void assignmentVerdicts();
    void sameListFromEveryFileFormat_data();
    void sameListFromEveryFileFormat();
    void wholeSchoolInAnySheetOrder();
    void previewWritesNothing();
    void failureWritesNothing();
    void missingColumnRefusesTheSheet();
};

void TestImport::headerGuess_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QVector<int>>("fields");
    namespace c = course_field;
    QTest::newRow("Turkish course headers")
        << int(ImportKind::Courses) << QStringList{"Ders Adı", "Kısa Adı", "Haftalık Saat", "Dağılım"}
        << QVector<int>{c::Name, c::ShortName, c::WeeklyHours, c::Distribution};
    QTest::newRow("without Turkish letters, odd case and punctuation")
        << int(ImportKind::Courses) << QStringList{"KISA_ADI", "ders adi:", "HDS", "Not"}
        << QVector<int>{c::ShortName, c::Name, c::WeeklyHours, -1};
    QTest::newRow("English headers, a field named twice keeps the first")
        << int(ImportKind::Teachers) << QStringList{"Teacher", "Code", "Subject", "Name"}
        << QVector<int>{teacher_field::Name, teacher_field::Code, teacher_field::Subject, -1};
    QTest::newRow("class list columns: Sınıf is the level beside Sınıf Adı")
        << int(ImportKind::Classes) << QStringList{"Sınıf Adı", "Alan", "Sınıf", "P.tesi", "Cumartesi Giriş"}
        << QVector<int>{class_field::Name, class_field::Field, class_field::Level, class_field::DayRange,
                        class_field::DayEntry + 5};
    QTest::newRow("a lone Sınıf column names the class")
        << int(ImportKind::Classes) << QStringList{"Sınıf", "Salı"}
        << QVector<int>{class_field::Name, class_field::DayRange + 1};
}

void TestImport::headerGuess() {
    QFETCH(int, kind);
    QFETCH(QStringList, header);
    QTEST(guessMapping(ImportKind(kind), header), "fields");
}

void TestImport::courseVerdicts() {
    TestContext t;
    auto& f = t.factory();
    addCourse(f, "MAT", 4, 22, false, false, "MATEMATİK");
    const ImportSummary s =
        runImport(f,
                  {guessedSheet(ImportKind::Courses, {"Ders Adı;Kısa Adı;HDS;Dağılım;Bölünebilir",
                                                      "matematik;mat;4;22;", // 2 the same variant is stored
                                                      "  fizik ;fiz;3;21;evet",     // 3
                                                      "kimya;kim;5;31;",            // 4 3 + 1 is not 5
                                                      "biyoloji;biyo;dört;;",       // 5
                                                      "tarih;tarihi;2;2",           // 6 short name too long
                                                      "coğrafya;coğ;3;;",           // 7 no distribution
                                                      "Fizik 2;FİZ;3;3",            // 8 same variant as row 3
                                                      ";;;",                        // 9 blank: not a row
                                                      "edebiyat;ede;2;2;belki",     // 10
                                                      "din kültürü;din;2;1+1;H"})}, // 11
                  true);
    QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
    QVERIFY(s.written);
    QCOMPARE(outcomes(s), (QStringList{"2: exists", "3: added", "4: refused", "5: refused", "6: refused",
                                       "7: added", "8: exists", "10: refused", "11: added"}));
    QCOMPARE(verdictOf(s, 2)->reason, QStringLiteral("Aynı Dersten birden fazla kaydedemezsiniz."));
    QCOMPARE(verdictOf(s, 4)->reason, QStringLiteral("Hatalı dagilim. Dağılımı kontrol edin"));
    QVERIFY(verdictOf(s, 5)->reason.contains(QStringLiteral("tam sayı")));
    QVERIFY(verdictOf(s, 6)->reason.contains(QStringLiteral("5 karakter")));
    QVERIFY(verdictOf(s, 7)->reason.contains(QStringLiteral("2+1")));
    QVERIFY(verdictOf(s, 8)->reason.contains(QStringLiteral("3. satır")));
    QVERIFY(verdictOf(s, 10)->reason.contains(QStringLiteral("EVET ya da HAYIR")));
    QCOMPARE(s.added, 3);
    QCOMPARE(s.existing, 2);
    QCOMPARE(s.refused, 4);
    // Trimmed and upper-cased by Turkish rules; typed 21 stores the blocks 1 and 2.
    QCOMPARE(tableRows(t.db(), "TABLO_DERS",
                       "DERS_ADI, DERS_KISA_ADI, HDS, DAGILIM_1, DAGILIM_2, DAGILIM_3, BOLUNEBILIR"),
             (QStringList{"MATEMATİK|MAT|4|2|2|0|0", "FİZİK|FİZ|3|1|2|0|1", "COĞRAFYA|COĞ|3|2|1|0|0",
                          "DİN KÜLTÜRÜ|DİN|2|1|1|0|0"}));
}

void TestImport::classVerdicts() {
    TestContext t;
    auto& f = t.factory();
    addClass(f, "9A");
    const ImportSummary s =
        runImport(f,
                  {guessedSheet(ImportKind::Classes, {"Sınıf Adı;Alan;Sınıf;P.tesi;Salı;Cumartesi",
                                                      "9a;SAY;L1;1 - 8;2-6;", // 2
                                                      "10b;say;l2;1-8;;3..5", // 3
                                                      "11c;SAY;;8-5",         // 4 exit before entry
                                                      ";SAY",                 // 5 no name
                                                      "12ABCDE",              // 6
                                                      "12d;FEN",              // 7 unknown field
                                                      "12e;;;1-17",           // 8 past the 16th hour
                                                      "12f;;;bütün gün",      // 9
                                                      "10B;EA"})},            // 10 same as row 3
                  true);
    QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
    QCOMPARE(outcomes(s), (QStringList{"2: exists", "3: added", "4: refused", "5: refused", "6: refused",
                                       "7: refused", "8: refused", "9: refused", "10: exists"}));
    QCOMPARE(verdictOf(s, 2)->reason, QStringLiteral("Aynı isimli birden fazla sınıf kaydedemezsiniz."));
    QCOMPARE(verdictOf(s, 4)->reason, QStringLiteral("Ders Saatleri Yanliş Girilmiş"));
    QCOMPARE(verdictOf(s, 5)->reason, QStringLiteral("'Sınıf Adı' kısmı boş bırakılamaz."));
    QCOMPARE(verdictOf(s, 8)->reason, QStringLiteral("Ders Saatleri Yanliş Girilmiş"));
    QVERIFY(verdictOf(s, 7)->reason.contains(QStringLiteral("Alan")));
    QVERIFY(verdictOf(s, 9)->reason.contains(QStringLiteral("Pazartesi")));
    QVERIFY(verdictOf(s, 10)->reason.contains(QStringLiteral("3. satır")));
    // Six weekly rows, the hours in week 1 only.
    const int cls = t.db().scalar("SELECT \"INDEX\" FROM TABLO_SINIF WHERE SINIF_ADI = '10B'").toInt();
    QCOMPARE(tableRows(t.db(), "TABLO_SINIF", "SINIF_ADI, ALAN_ID, SUBE_ID").last(),
             QStringLiteral("10B|2|2"));
    QCOMPARE(count(t.db(), "TABLO_SINIF_GIRIS_CIKIS", QStringLiteral("SINIF_ID = %1").arg(cls)), 6);
    QCOMPARE(
        rowsOf(t.db(), QStringLiteral("SELECT HAFTA_NO, PAZARTESI_GIRIS, PAZARTESI_CIKIS, SALI_GIRIS, "
                                      "CUMARTESI_GIRIS, CUMARTESI_CIKIS FROM TABLO_SINIF_GIRIS_CIKIS WHERE "
                                      "SINIF_ID = %1 AND HAFTA_NO <= 1 ORDER BY HAFTA_NO")
                           .arg(cls)),
        (QStringList{"0|1|8|0|3|5", "1|0|0|0|0|0"}));

    // Entry and exit in columns of their own.
    const ImportSummary split = runImport(
        f, {guessedSheet(ImportKind::Classes, {"Sınıf;Pazartesi Giriş;Pazartesi Çıkış", "11D;2;7"})}, true);
    QCOMPARE(outcomes(split), QStringList{"2: added"});
    QCOMPARE(t.db()
                 .scalar("SELECT PAZARTESI_CIKIS FROM TABLO_SINIF_GIRIS_CIKIS, TABLO_SINIF WHERE SINIF_ID = "
                         "TABLO_SINIF.\"INDEX\" AND SINIF_ADI = '11D' AND HAFTA_NO = 0")
                 .toInt(),
             7);
}

void TestImport::teacherVerdicts() {
    TestContext t;
    auto& f = t.factory();
    addTeacher(f, "AHMET YILMAZ", "AY");
    const ImportSummary s =
        runImport(f,
                  {guessedSheet(ImportKind::Teachers, {"Adı Soyadı;Branşı;Kodu;Ünvanı;Nöbet Günü",
                                                       "ahmet yılmaz;mat;XX",          // 2 name taken
                                                       "Mehmet Öz;fizik;ay",           // 3 code taken
                                                       "ayşe kılıç;kimya;;Branş;salı", // 4 code made: AK
                                                       "ali kaya;;ak",                 // 5 AK was just given
                                                       "İbrahim Tan;;;Müdürr",         // 6
                                                       "veli can;;ABCDEF",             // 7
                                                       "Ahmet Yıldız;;;2;7",           // 8 AY is taken: AY2
                                                       "zeynep;;;;Pazartesi"})},       // 9 one word: ZEY
                  true);
    QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
    QCOMPARE(outcomes(s), (QStringList{"2: exists", "3: exists", "4: added", "5: exists", "6: refused",
                                       "7: refused", "8: added", "9: added"}));
    QVERIFY(verdictOf(s, 2)->reason.startsWith(QStringLiteral("Ad:")));
    QVERIFY(verdictOf(s, 3)->reason.startsWith(QStringLiteral("Kod:")));
    QVERIFY(verdictOf(s, 4)->reason.contains(QStringLiteral("AK")));
    QVERIFY(verdictOf(s, 5)->reason.contains(QStringLiteral("4. satır")));
    QVERIFY(verdictOf(s, 6)->reason.contains(QStringLiteral("Ünvan")));
    QCOMPARE(tableRows(t.db(), "TABLO_OGRETMEN", "ADI, KODU, BRANSI, UNVAN_ID, NOBET_GUN_ID, MAX_SAAT_ADEDI"),
             (QStringList{"AHMET YILMAZ|AY|MATEMATİK|0|0|16", "AYŞE KILIÇ|AK|KİMYA|1|2|16",
                          "AHMET YILDIZ|AY2||2|7|16", "ZEYNEP|ZEY||-1|1|16"}));
    QCOMPARE(t.db().scalar("SELECT KAPALI_SAAT_TABLOSU_1 FROM TABLO_OGRETMEN WHERE KODU = 'AK'").toString(),
             allOpenHours());
}

// A class's free hours and a teacher's own limits in the columns the export writes.
void TestImport::freeHoursAndLimitColumns() {
    TestContext t;
    auto& f = t.factory();
    const ImportSummary s = runImport(
        f,
        {guessedSheet(ImportKind::Classes, {"Sınıf Adı;P.tesi;Boş Saat", "9A;1-8;başta/sonda boş saat",
                                            "9B;1-8;\"EN ÇOK 2 BOŞ SAAT (HAFTA); gün giriş saatinde başlar\"",
                                            "9C;1-8;boş saat sınırı yok", "9D;1-8;", "9E;1-8;yarım gün"}),
         guessedSheet(ImportKind::Teachers,
                      {"Adı Soyadı;Günlük En Çok Saat;En Çok Karnıyarık;Haftada En Çok Gün;"
                       "Kapalı Saat Karnıyarık Sayılmaz",
                       "ayşe;5;0;3;evet", "ali;;;;", "can;0", "veli;;2;;belki"})},
        true);
    QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
    QCOMPARE(outcomes(s), (QStringList{"2: added", "3: added", "4: added", "5: added", "6: refused", "2: added",
                                       "3: added", "4: refused", "5: refused"}));
    QVERIFY(verdictOf(s, 6, 0)->reason.contains(QStringLiteral("Boş saat okunamadı")));
    QVERIFY(verdictOf(s, 4, 1)->reason.contains(QStringLiteral("Günlük En Çok Saat")));
    QCOMPARE(tableRows(t.db(), "TABLO_SINIF", "SINIF_ADI, BOS_SAAT, BOS_SAAT_SINIRI, GIRISTE_BASLAR"),
             (QStringList{"9A|1|0|0", "9B|1|2|1", "9C|1|-1|0", "9D|0|0|0"}));
    QCOMPARE(tableRows(t.db(), "TABLO_OGRETMEN", "ADI, OZEL_MAX_SAAT, MAX_KARNIYARIK, MAX_GUN, KARNIYARIK_ACIK_SAAT"),
             (QStringList{"AYŞE|5|0|3|1", "ALİ|-1|-1|-1|0"}));
}

void TestImport::assignmentVerdicts() {
    TestContext t;
    auto& f = t.factory();
    const int c9 = addClass(f, "9A");
    addClass(f, "10B");
    addCourse(f, "MAT", 4, 22);
    addCourse(f, "MAT", 6, 222);
    addCourse(f, "FİZ", 3, 21);
    addTeacher(f, "AHMET YILMAZ", "AY");
    addTeacher(f, "AYŞE KILIÇ", "AK");
    const ImportSummary s =
        runImport(f,
                  {guessedSheet(ImportKind::Assignments,
                                {"Sınıf;Ders Kısa Adı;Haftalık Saat;Öğretmen;Öğretmen Kodu;Hafta",
                                 "9a;mat;4;ahmet yılmaz;;1", // 2
                                 "9a;mat;6;;AK;2",           // 3 another week
                                 "9a;mat;6;;;1",             // 4 MAT is in week 1 already
                                 "10b;fiz;;;;",              // 5 the one FİZ, no teacher
                                 "10b;mat;;;;",              // 6 which MAT?
                                 "11c;fiz;3",                // 7
                                 "9a;kim;2",                 // 8
                                 "9a;fiz;5",                 // 9
                                 "9a;fiz;3;ahmet yılmaz;AK", // 10
                                 "9a;fiz;3;;ZZ",             // 11
                                 "9a;fiz;3;;;7"})},          // 12
                  true);
    QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
    QCOMPARE(outcomes(s),
             (QStringList{"2: added", "3: added", "4: exists", "5: added", "6: refused", "7: refused",
                          "8: refused", "9: refused", "10: refused", "11: refused", "12: refused"}));
    QCOMPARE(verdictOf(s, 4)->reason,
             QStringLiteral("Bu ders zaten tanimli (Bu dosyanın 2. satırıyla aynı.)"));
    QVERIFY(verdictOf(s, 6)->reason.contains(QStringLiteral("2 türü")));
    QVERIFY(verdictOf(s, 7)->reason.contains(QStringLiteral("Sınıf bulunamadı")));
    QVERIFY(verdictOf(s, 8)->reason.contains(QStringLiteral("Ders bulunamadı")));
    QVERIFY(verdictOf(s, 9)->reason.startsWith(QStringLiteral("Tanımlanmamış Ders Saati.")));
    QVERIFY(verdictOf(s, 11)->reason.contains(QStringLiteral("ZZ")));
    QVERIFY(verdictOf(s, 12)->reason.contains(QStringLiteral("Hafta")));
    const QStringList rows = tableRows(t.db(), "TABLO_SOD", "SINIF_ID, OGRETMEN_ID, DERS_ID, HAFTA_NO");
    QCOMPARE(rows, (QStringList{QStringLiteral("%1|1|1|0").arg(c9), QStringLiteral("%1|2|2|1").arg(c9),
                                QStringLiteral("2|-1|3|0")}));
    // The row with a teacher has its lesson blocks, as the entry window's store makes them.
    const int first = t.db().scalar("SELECT MIN(\"INDEX\") FROM TABLO_SOD").toInt();
    QCOMPARE(blockLengths(t.db(), first), (QList<int>{2, 2}));
    QCOMPARE(count(t.db(), "TABLO_ATAMA"), 2 + 3);
}

void TestImport::sameListFromEveryFileFormat_data() {
    QTest::addColumn<QString>("format");
    QTest::newRow("CSV in Windows-1254") << "csv";
    QTest::newRow("XLSX") << "xlsx";
    QTest::newRow("XLS") << "xls";
}

void TestImport::sameListFromEveryFileFormat() {
    QFETCH(QString, format);
    QTemporaryDir dir;
    const Rows rows{{"Öğretmen", "Branş", "Kod"},
                    {"şule ığdır", "türkçe", "şi"},
                    {"", "", ""},
                    {"Ümit Çelik", "", "üç"},
                    {"ŞULE IĞDIR", "", "X"}};
    const QString file = dir.filePath("liste." + format);
    if (format == QLatin1String("csv")) {
        QByteArray text = "\xD6\xF0retmen;Bran\xFE;Kod\r\n\xFEule \xFD\xF0"
                          "d\xFDr;t\xFCrk\xE7"
                          "e;\xFE"
                          "i\r\n;;\r\n"
                          "\xDCmit \xC7"
                          "elik;;\xFC\xE7\r\n\xDEULE I\xD0"
                          "DIR;;X\r\n";
        QVERIFY(writeBytes(file, text));
    } else if (format == QLatin1String("xlsx")) {
        QVERIFY(writeXlsx(file, {{"Sayfa1", rows}}));
    } else {
        QVERIFY(writeXls(file, "Sayfa1", rows));
    }
    const SpreadsheetResult read = readSpreadsheet(file);
    QVERIFY2(read.ok(), qPrintable(read.error));
    TestContext t;
    const ImportSummary s =
        runImport(t.factory(), {ImportSheet::guessed(ImportKind::Teachers, read.sheets[0])}, true);
    QCOMPARE(outcomes(s), (QStringList{"2: added", "4: added", "5: exists"}));
    QCOMPARE(tableRows(t.db(), "TABLO_OGRETMEN", "ADI, BRANSI, KODU"),
             (QStringList{"ŞULE IĞDIR|TÜRKÇE|Şİ", "ÜMİT ÇELİK||ÜÇ"}));
}

void TestImport::wholeSchoolInAnySheetOrder() {
    TestContext t;
    // Assignments first in the workbook: they are still taken after what they name.
    const ImportSummary s = runImport(
        t.factory(),
        {guessedSheet(ImportKind::Assignments,
                      {"Sınıf;Ders Kısa Adı;Haftalık Saat;Öğretmen Kodu", "9A;MAT;4;AY"}),
         guessedSheet(ImportKind::Teachers, {"Adı Soyadı;Kodu", "AHMET YILMAZ;AY"}),
         guessedSheet(ImportKind::Classes, {"Sınıf Adı;P.tesi", "9A;1-4"}),
         guessedSheet(ImportKind::Courses, {"Ders Adı;Kısa Adı;Haftalık Saat;Dağılım", "MATEMATİK;MAT;4;4"})},
        true);
    QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
    QCOMPARE(s.added, 4);
    QCOMPARE(s.rows.first().sheet, 3); // courses came first
    QCOMPARE(s.rows.last().sheet, 0);
    QCOMPARE(tableRows(t.db(), "TABLO_SOD", "SINIF_ID, OGRETMEN_ID, DERS_ID, HAFTA_NO"),
             QStringList{"1|1|1|0"});
    QCOMPARE(count(t.db(), "TABLO_ATAMA", "SURE = 4"), 1);
}

void TestImport::previewWritesNothing() {
    TestContext t;
    addCourse(t.factory(), "MAT", 4, 22);
    const QString before = dumpCoreTables(t.db());
    const ImportSummary s =
        runImport(t.factory(),
                  {guessedSheet(ImportKind::Courses,
                                {"Ders Adı;Kısa Adı;HDS;Dağılım", "FİZİK;FİZ;2;2", "FİZİK;FİZ;2;2"}),
                   guessedSheet(ImportKind::Classes, {"Sınıf Adı", "9A"}),
                   guessedSheet(ImportKind::Assignments, {"Sınıf;Ders Kısa Adı", "9A;FİZ"})},
                  false);
    // The preview sees its own rows (the repeat, the new class and course) and keeps none of them.
    QCOMPARE(outcomes(s), (QStringList{"2: added", "3: exists", "2: added", "2: added"}));
    QCOMPARE(outcomeText(s.rows.first().outcome, s.written), QStringLiteral("Eklenecek"));
    QVERIFY(!s.written);
    QCOMPARE(dumpCoreTables(t.db()), before);
    QVERIFY(!t.db().inTransaction());
}

void TestImport::failureWritesNothing() {
    TestContext t;
    addClass(t.factory(), "9A");
    addCourse(t.factory(), "MAT", 2, 2);
    // The third assignment fails in the middle of its cascade, after two rows and their blocks.
    t.db().exec("CREATE TRIGGER boz BEFORE INSERT ON TABLO_ATAMA WHEN (SELECT COUNT(*) FROM TABLO_SOD) >= 3 "
                "BEGIN SELECT RAISE(ABORT, 'diskte yer yok'); END");
    addTeacher(t.factory(), "AHMET YILMAZ", "AY");
    const QString before = dumpCoreTables(t.db());
    const ImportSummary s =
        runImport(t.factory(),
                  {guessedSheet(ImportKind::Courses,
                                {"Ders Adı;Kısa Adı;HDS;Dağılım", "FİZİK;FİZ;2;2", "KİMYA;KİM;2;2"}),
                   guessedSheet(ImportKind::Assignments, {"Sınıf;Ders Kısa Adı;Öğretmen Kodu;Hafta",
                                                          "9A;MAT;AY;1", "9A;FİZ;AY;1", "9A;KİM;AY;1"})},
                  true);
    QVERIFY(!s.written);
    QVERIFY2(s.error.contains(QStringLiteral("diskte yer yok")), qPrintable(s.error));
    QCOMPARE(dumpCoreTables(t.db()), before);
    QVERIFY(!t.db().inTransaction());
}

void TestImport::missingColumnRefusesTheSheet() {
    TestContext t;
    const ImportSummary s = runImport(t.factory(),
                                      {guessedSheet(ImportKind::Courses, {"Ders Adı;Dağılım", "FİZİK;2"}),
                                       guessedSheet(ImportKind::Assignments, {"Sınıf;Öğretmen", "9A;ALİ"})},
                                      true);
    QCOMPARE(s.sheetErrors.size(), 2);
    QVERIFY2(s.sheetErrors[0].contains(QStringLiteral("\"Kısa Adı\"")), qPrintable(s.sheetErrors[0]));
    QVERIFY2(s.sheetErrors[1].contains(QStringLiteral("Ders Kısa Adı")), qPrintable(s.sheetErrors[1]));
    QVERIFY(s.rows.isEmpty());
    QVERIFY(!s.written);
    QCOMPARE(count(t.db(), "TABLO_DERS"), 0);
}

QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
