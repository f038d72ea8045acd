// Importing lists through the entry windows' checks: each row's verdict (added, already there,
// refused and why) for courses, classes, teachers, assignments and closed hours, the rows then stored
// with their cascades; what the files administrators write need: long class names, course lists
// without hours, levels by meaning, surname columns, date cells; the same list from CSV, XLSX and XLS
// files; the natural order of class names; and the single transaction that leaves nothing behind
// after a preview or a failure.
#include "ImportFixture.h"
#include "TestFiles.h"

#include "ClassLabels.h"
#include "ImportValues.h"
#include "TurkishText.h"

#include <QTemporaryDir>
#include <QTest>

using namespace torvik;
using namespace torvik::test;

// Drives the importer end to end through the fixture's helpers. In most tests a fresh TestContext
// supplies the database and factory, guessedSheet turns semicolon-separated lines into a sheet
// whose columns are guessed from the header line, and runImport returns a summary. The tests
// compare that summary's verdicts with the stored rows, because a verdict alone does not show what
// was written. Rows are numbered as in the file, so the header is row 1, data starts at 2, and a
// blank line uses up a number without getting a verdict. Expected keys such as 1 or 2 depend on
// the order in which the fixtures and sheets store their records.
class TestImport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot once before the first test function, so the settings are isolated
    // before an import reads or writes anything.
    void initTestCase() { isolateSettings(); }
    // Qt Test pairs a slot ending in _data with the slot of the same name without the suffix and
    // runs the latter once for each data row. Renaming one of the two without the other breaks the
    // pair.
    void headerGuess_data();
    void headerGuess();
    void courseVerdicts();
    void classVerdicts();
    void teacherVerdicts();
    void freeHoursAndLimitColumns();
    void assignmentVerdicts();
    void groupsOfClassesAndLessons();
    void shortClassNames_data();
    void shortClassNames();
    void longClassNamesAreShortened();
    void courseListWithoutHoursTakesThemFromAssignments();
    void levelsByMeaning_data();
    void levelsByMeaning();
    void surnamesJoinAndUnusedColumnsAreNamed();
    void closedHoursInThreeForms();
    void dateCellsAndDayNames();
    void classListsSortNaturally();
    void sameListFromEveryFileFormat_data();
    void sameListFromEveryFileFormat();
    void wholeSchoolInAnySheetOrder();
    void previewWritesNothing();
    void failureWritesNothing();
    void missingColumnRefusesTheSheet();
};

void TestImport::headerGuess_data() {
    // The kind travels as an int and is cast back in headerGuess. The fields column holds one
    // entry per header column, in the header's order, with -1 for a column that maps to nothing.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QVector<int>>("fields");
    namespace c = course_field;
    QTest::newRow("Turkish course headers")
        << int(ImportKind::Courses) << QStringList{"Ders Adı", "Kısa Adı", "Haftalık Saat", "Dağılım"}
        << QVector<int>{c::Name, c::ShortName, c::WeeklyHours, c::Distribution};
    // Underscores, a trailing colon, letter case and missing Turkish letters must not matter:
    // "KISA_ADI" and "ders adi:" still match. "Not" belongs to no course field and stays -1.
    QTest::newRow("without Turkish letters, odd case and punctuation")
        << int(ImportKind::Courses) << QStringList{"KISA_ADI", "ders adi:", "HDS", "Not"}
        << QVector<int>{c::ShortName, c::Name, c::WeeklyHours, -1};
    // "Teacher" and "Name" both mean the teacher's name. The leftmost takes the field and the
    // later one becomes -1, so two columns never compete to fill one value.
    QTest::newRow("English headers, a field named twice keeps the first")
        << int(ImportKind::Teachers) << QStringList{"Teacher", "Code", "Subject", "Name"}
        << QVector<int>{teacher_field::Name, teacher_field::Code, teacher_field::Subject, -1};
    // The meaning of "Sınıf" depends on its neighbours: with "Sınıf Adı" present it is the level.
    // Day fields are a base plus a weekday offset counted from Monday as 0, so "P.tesi" is
    // DayRange + 0 and Saturday's entry is DayEntry + 5.
    QTest::newRow("class list columns: Sınıf is the level beside Sınıf Adı")
        << int(ImportKind::Classes) << QStringList{"Sınıf Adı", "Alan", "Sınıf", "P.tesi", "Cumartesi Giriş"}
        << QVector<int>{class_field::Name, class_field::Field, class_field::Level, class_field::DayRange,
                        class_field::DayEntry + 5};
    QTest::newRow("a lone Sınıf column names the class")
        << int(ImportKind::Classes) << QStringList{"Sınıf", "Salı"}
        << QVector<int>{class_field::Name, class_field::DayRange + 1};
    // The level column comes first here, so the guess has to look at the whole header. Deciding
    // column by column from the left would not be enough to tell what "Sınıf" means.
    QTest::newRow("Sınıf beside Sınıf Düzeyi is the name")
        << int(ImportKind::Classes) << QStringList{"Sınıf Düzeyi", "Sınıf", "Alanı"}
        << QVector<int>{class_field::Level, class_field::Name, class_field::Field};
    QTest::newRow("first name and surname columns")
        << int(ImportKind::Teachers) << QStringList{"Adı", "Soyadı", "Branşı", "Telefon"}
        << QVector<int>{teacher_field::Name, teacher_field::Surname, teacher_field::Subject, -1};
    // Each of these headings must still map to Name when a separate surname column stands beside
    // it, even those that already mention the surname. The heading doubles as the data row's name,
    // which tells a failing spelling apart from the others.
    for (const char* full : {"Adı Soyadı", "Adı ve Soyadı", "Öğretmenin Adı Soyadı", "First name"})
        QTest::newRow(full) << int(ImportKind::Teachers) << QStringList{QString::fromUtf8(full), "Last name"}
                            << QVector<int>{teacher_field::Name, teacher_field::Surname};
    QTest::newRow("assignments: the course's teacher and its hours")
        << int(ImportKind::Assignments) << QStringList{"Sınıfı", "Ders", "Ders Saati", "Ders Öğretmeni"}
        << QVector<int>{assignment_field::Class, assignment_field::CourseName, assignment_field::WeeklyHours,
                        assignment_field::Teacher};
    // A bare number, "2. saat" and "Saat 3" are all hour columns. The field is Hour plus the hour
    // less one, so hour 1 is Hour + 0 and hour 3 is Hour + 2.
    QTest::newRow("closed hours as a grid")
        << int(ImportKind::ClosedHours) << QStringList{"Öğretmen", "Gün", "1", "2. saat", "Saat 3"}
        << QVector<int>{closed_field::Teacher, closed_field::Day, closed_field::Hour, closed_field::Hour + 1,
                        closed_field::Hour + 2};
}

void TestImport::headerGuess() {
    QFETCH(int, kind);
    QFETCH(QStringList, header);
    // QTEST compares the result with the current data row's "fields" column, so both the order and
    // the length of the mapping must match.
    QTEST(guessMapping(ImportKind(kind), header), "fields");
}

void TestImport::courseVerdicts() {
    TestContext t;
    auto& f = t.factory();
    // The stored variant is MAT with 4 hours, typed distribution 22. Row 2 of the sheet repeats it
    // in lower case to show that matching ignores case.
    addCourse(f, "MAT", 4, 22, false, false, "MATEMATİK");
    // The first string is the header and the rest are rows, cut into cells at the semicolons. A
    // row with fewer cells than the header is allowed, as in row 6. The closing true asks for the
    // rows to be stored rather than previewed.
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
    // Row 9 has no entry because it is blank, yet the next verdict is still numbered 10. Users
    // look rows up in their own file by this number, so skipping blanks must not shift it.
    QCOMPARE(outcomes(s), (QStringList{"2: exists", "3: added", "4: refused", "5: refused", "6: refused",
                                       "7: added", "8: exists", "10: refused", "11: added"}));
    // There already and the same: said plainly, not as the entry window's error.
    QCOMPARE(verdictOf(s, 2)->reason, QStringLiteral("Kayıtlı; dosyadakiyle aynı."));
    // The digits of a typed distribution are block lengths that must add up to the weekly hours:
    // 31 gives 3 + 1 = 4, but the row says 5.
    QCOMPARE(verdictOf(s, 4)->reason, QStringLiteral("Hatalı dagilim. Dağılımı kontrol edin"));
    QVERIFY(verdictOf(s, 5)->reason.contains(QStringLiteral("tam sayı")));
    QVERIFY(verdictOf(s, 6)->reason.contains(QStringLiteral("5 karakter")));
    // A missing distribution does not refuse the row. Three hours get the default 2+1, and the
    // verdict mentions it so that the user sees what was chosen for them.
    QVERIFY(verdictOf(s, 7)->reason.contains(QStringLiteral("2+1")));
    // A course variant is identified by its short name and weekly hours. Row 8 differs from row 3
    // in name and distribution, but both are FİZ with 3 hours, so it counts as existing and the
    // reason points to the earlier row.
    QVERIFY(verdictOf(s, 8)->reason.contains(QStringLiteral("3. satır")));
    QVERIFY(verdictOf(s, 10)->reason.contains(QStringLiteral("EVET ya da HAYIR")));
    // Rows 3, 7 and 11 are added, 2 and 8 exist, and 4, 5, 6 and 10 are refused. The three counts
    // together make the nine verdicts, with the blank row in none of them.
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
    // The field, level and Monday hours of this stored class agree with row 2 of the sheet. That
    // makes Tuesday the first difference its verdict reports.
    addClass(f, "9A");
    // Hours are accepted as "1 - 8", "2-6" and "3..5", so spacing and the separator may vary. An
    // empty day cell means no lessons that day and is not an error.
    const ImportSummary s =
        runImport(f,
                  {guessedSheet(ImportKind::Classes, {"Sınıf Adı;Alan;Sınıf;P.tesi;Salı;Cumartesi",
                                                      "9a;SAY;L1;1 - 8;2-6;", // 2
                                                      "10b;say;l2;1-8;;3..5", // 3
                                                      "11c;SAY;;8-5",         // 4 exit before entry
                                                      ";SAY",                 // 5 no name
                                                      "12ABCDE",              // 6 shortened: 12ABCD
                                                      "12d;FEN",              // 7 unknown field
                                                      "12e;;;1-17",           // 8 past the 16th hour
                                                      "12f;;;bütün gün",      // 9
                                                      "10B;EA"})},            // 10 same as row 3
                  true);
    QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
    QCOMPARE(outcomes(s), (QStringList{"2: exists", "3: added", "4: refused", "5: refused", "6: added",
                                       "7: refused", "8: refused", "9: refused", "10: exists"}));
    QVERIFY2(verdictOf(s, 2)->reason.startsWith(QStringLiteral("Kayıtlı; dosyada farklı: Salı yok → 2-6.")),
             qPrintable(verdictOf(s, 2)->reason));
    // A name over six characters is cut rather than refused, and the verdict's record shows the
    // name that is really stored.
    QVERIFY(verdictOf(s, 6)->record.startsWith(QStringLiteral("12ABCD (")));
    // An exit hour before the entry hour and an hour past the 16th give the same message, whereas
    // text that holds no hours at all, as in row 9, gets its own message naming the day.
    QCOMPARE(verdictOf(s, 4)->reason, QStringLiteral("Ders Saatleri Yanliş Girilmiş"));
    QCOMPARE(verdictOf(s, 5)->reason, QStringLiteral("'Sınıf Adı' kısmı boş bırakılamaz."));
    QCOMPARE(verdictOf(s, 8)->reason, QStringLiteral("Ders Saatleri Yanliş Girilmiş"));
    QVERIFY(verdictOf(s, 7)->reason.contains(QStringLiteral("Alan")));
    QVERIFY(verdictOf(s, 9)->reason.startsWith(QStringLiteral("Pzts saatleri okunamadı")));
    // 10B is the class of row 3, stored with field SAY: the file's EA differs and is left alone.
    QVERIFY2(verdictOf(s, 10)->reason.contains(QStringLiteral("alan SAY → EA")),
             qPrintable(verdictOf(s, 10)->reason));
    QVERIFY(verdictOf(s, 10)->reason.contains(QStringLiteral("3. satır")));
    // Six weekly rows, the hours in week 1 only.
    const int cls = t.db().scalar("SELECT \"INDEX\" FROM TABLO_SINIF WHERE SINIF_ADI = '10B'").toInt();
    // ALAN_ID and SUBE_ID hold numeric ids: SAY is 2, L1 is 1 and L2 is 2. A class given neither,
    // such as 12ABCD, stores -1 in both.
    QCOMPARE(tableRows(t.db(), "TABLO_SINIF", "SINIF_ADI, ALAN_ID, SUBE_ID"),
             (QStringList{"9A|2|1", "10B|2|2", "12ABCD|-1|-1"}));
    // HAFTA_NO counts from 0, so the six rows are weeks 0 to 5. They are expected even though the
    // file gave hours for the first week alone.
    QCOMPARE(count(t.db(), "TABLO_SINIF_GIRIS_CIKIS", QStringLiteral("SINIF_ID = %1").arg(cls)), 6);
    // The columns read entry and exit per day, with 0 for no lessons. For 10B, week 0 holds Monday
    // 1 to 8, nothing on Tuesday, and Saturday 3 to 5 from the cell "3..5". Week 1 exists but is
    // all zeros.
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
    // Both the name and the code of this teacher are taken, so row 2 can collide by name and row 3
    // by code.
    addTeacher(f, "AHMET YILMAZ", "AY");
    // Titles and duty days may be given as words or as their numeric ids: "Branş" and "salı" in
    // row 4 are stored as 1 and 2, while row 8 gives 2 and 7 directly.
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
    // Found by name, else by code, as the duplicate check finds them; what differs is said and kept.
    QVERIFY(verdictOf(s, 2)->reason.contains(QStringLiteral("kod AY → XX")));
    QVERIFY(verdictOf(s, 3)->reason.contains(QStringLiteral("ad AHMET YILMAZ → MEHMET ÖZ")));
    // The user left the code empty, so the verdict must say which one was made from the initials.
    QVERIFY(verdictOf(s, 4)->reason.contains(QStringLiteral("AK")));
    // The code AK was not in the file before row 5; it was generated for row 4. A generated code
    // has to take part in the duplicate check at once, or two teachers could end up sharing it.
    QVERIFY(verdictOf(s, 5)->reason.contains(QStringLiteral("4. satır")));
    // Rows 2, 3 and 5 are the ones found as existing, and each differs from the stored teacher in
    // some value. They are counted separately so that the user learns the file and the database
    // disagree.
    QCOMPARE(s.differing, 3);
    QVERIFY(verdictOf(s, 6)->reason.contains(QStringLiteral("Ünvan")));
    // AHMET YILMAZ keeps his code and subject although row 2 gave others, because a plain import
    // does not change stored records. An empty title is stored as -1. The initials AY are taken,
    // so AHMET YILDIZ gets AY2, and the single word ZEYNEP gives ZEY.
    QCOMPARE(tableRows(t.db(), "TABLO_OGRETMEN", "ADI, KODU, BRANSI, UNVAN_ID, NOBET_GUN_ID, MAX_SAAT_ADEDI"),
             (QStringList{"AHMET YILMAZ|AY|MATEMATİK|0|0|16", "AYŞE KILIÇ|AK|KİMYA|1|2|16",
                          "AHMET YILDIZ|AY2||2|7|16", "ZEYNEP|ZEY||-1|1|16"}));
    // A newly imported teacher starts with no closed hours. The test reads the first of the
    // teacher's closed-hour tables to check this.
    QCOMPARE(t.db().scalar("SELECT KAPALI_SAAT_TABLOSU_1 FROM TABLO_OGRETMEN WHERE KODU = 'AK'").toString(),
             allOpenHours());
}

// A class's free hours and a teacher's own limits in the columns the export writes.
void TestImport::freeHoursAndLimitColumns() {
    TestContext t;
    auto& f = t.factory();
    // The free-hours text of 9B contains a semicolon, which is also the cell separator, so the
    // cell is quoted. Without the quotes its second half would fall into another column.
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
    // Row numbers start again at 2 for the teacher sheet. The first five verdicts are classes and
    // the last four are teachers, which is why the checks below pass the sheet's index as well.
    QCOMPARE(outcomes(s), (QStringList{"2: added", "3: added", "4: added", "5: added", "6: refused", "2: added",
                                       "3: added", "4: refused", "5: refused"}));
    QVERIFY(verdictOf(s, 6, 0)->reason.contains(QStringLiteral("Boş saat okunamadı")));
    // Zero is refused as the daily maximum but accepted as the gap limit, where AYŞE stores 0. The
    // two columns need different lower bounds.
    QVERIFY(verdictOf(s, 4, 1)->reason.contains(QStringLiteral("Günlük En Çok Saat")));
    // BOS_SAAT is the switch and BOS_SAAT_SINIRI the weekly limit. For 9B the cell yields a limit
    // of 2 and a start at the entry hour; for 9C, -1 means no limit; the empty cell of 9D leaves
    // everything at 0.
    QCOMPARE(tableRows(t.db(), "TABLO_SINIF", "SINIF_ADI, BOS_SAAT, BOS_SAAT_SINIRI, GIRISTE_BASLAR"),
             (QStringList{"9A|1|0|0", "9B|1|2|1", "9C|1|-1|0", "9D|0|0|0"}));
    // An empty limit is stored as -1, which keeps "no limit of their own" distinct from a real 0
    // such as AYŞE's MAX_KARNIYARIK.
    QCOMPARE(tableRows(t.db(), "TABLO_OGRETMEN", "ADI, OZEL_MAX_SAAT, MAX_KARNIYARIK, MAX_GUN, KARNIYARIK_ACIK_SAAT"),
             (QStringList{"AYŞE|5|0|3|1", "ALİ|-1|-1|-1|0"}));
}

void TestImport::assignmentVerdicts() {
    TestContext t;
    auto& f = t.factory();
    const int c9 = addClass(f, "9A");
    addClass(f, "10B");
    // MAT is stored twice with different hours and FİZ once. An assignment that leaves out the
    // hours can therefore be resolved for FİZ but not for MAT.
    addCourse(f, "MAT", 4, 22);
    addCourse(f, "MAT", 6, 222);
    addCourse(f, "FİZ", 3, 21);
    addTeacher(f, "AHMET YILMAZ", "AY");
    addTeacher(f, "AYŞE KILIÇ", "AK");
    // Weeks are typed from 1 to 6 and stored from 0, and an empty week means the first. Row 10
    // names one teacher but gives the code of another, and a contradiction like that is refused
    // instead of letting one of the two win.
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
                                 "9a;fiz;5",                 // 9 FİZ 5 is made; FİZ is in week 1 now
                                 "9a;fiz;3;ahmet yılmaz;AK", // 10
                                 "9a;fiz;3;;ZZ",             // 11
                                 "9a;fiz;3;;;7"})},          // 12
                  true);
    QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
    // A class can have a course once per week, whatever the variant. Row 3 is accepted because it
    // is in week 2, and row 4 asks for MAT in week 1 again with other hours, so it counts as
    // existing.
    QCOMPARE(outcomes(s),
             (QStringList{"2: added", "3: added", "4: exists", "5: added", "6: refused", "7: refused",
                          "8: refused", "9: added", "10: refused", "11: refused", "12: refused"}));
    // The class has MAT in week 1 from row 2 (with AHMET YILMAZ); row 4 would take it without a teacher.
    QVERIFY2(verdictOf(s, 4)->reason.contains(QStringLiteral("haftalık saat 4 → 6")),
             qPrintable(verdictOf(s, 4)->reason));
    QVERIFY(verdictOf(s, 4)->reason.contains(QStringLiteral("2. satır")));
    // Five hours match no stored FİZ, so the import creates a variant that keeps the course's name
    // and short name and uses the default split 2+2+1. The verdict reports it because the course
    // list grows as a side effect.
    QVERIFY(
        verdictOf(s, 9)->reason.contains(QStringLiteral("Yeni ders türü: FİZ DERSİ (FİZ, 5 saat, 2+2+1)")));
    QVERIFY(verdictOf(s, 6)->reason.contains(QStringLiteral("2 türü")));
    QVERIFY(verdictOf(s, 7)->reason.contains(QStringLiteral("Sınıf bulunamadı")));
    QVERIFY(verdictOf(s, 8)->reason.contains(QStringLiteral("Ders bulunamadı")));
    QVERIFY(verdictOf(s, 11)->reason.contains(QStringLiteral("ZZ")));
    QVERIFY(verdictOf(s, 12)->reason.contains(QStringLiteral("Hafta")));
    const QStringList rows = tableRows(t.db(), "TABLO_SOD", "SINIF_ID, OGRETMEN_ID, DERS_ID, HAFTA_NO");
    // Course 4 is the variant created by row 9, and OGRETMEN_ID is -1 where no teacher was named.
    // The refused rows and the existing one leave nothing in the table.
    QCOMPARE(rows, (QStringList{QStringLiteral("%1|1|1|0").arg(c9), QStringLiteral("%1|2|2|1").arg(c9),
                                QStringLiteral("2|-1|3|0"), QStringLiteral("%1|-1|4|0").arg(c9)}));
    // The row with a teacher has its lesson blocks, as the entry window's store makes them.
    const int first = t.db().scalar("SELECT MIN(\"INDEX\") FROM TABLO_SOD").toInt();
    QCOMPARE(blockLengths(t.db(), first), (QList<int>{2, 2}));
    // The 4-hour MAT split 2+2 gives two blocks and the 6-hour MAT split 2+2+2 gives three. The
    // two assignments without a teacher have no blocks yet.
    QCOMPARE(count(t.db(), "TABLO_ATAMA"), 2 + 3);
}

// The class list's "Gruplar" makes a class's groups (a name without a division is of division 1); a
// list it cannot read refuses the class, a name given twice is noted and left out. The assignments'
// "Grup" gives a row to groups of its class by name, in any case; a group the class lacks leaves the row
// for the whole class, with a note. An update only adds the groups a stored class lacks.
void TestImport::groupsOfClassesAndLessons() {
    TestContext t;
    auto& f = t.factory();
    addCourse(f, "ALM", 2, 2);
    addCourse(f, "FRA", 2, 2);
    // A group list uses semicolons inside its cell and must be quoted. "A (0)" fails because its
    // division is zero, and "(2)" fails because it has a division but no name.
    const ImportSummary s = runImport(
        f,
        {guessedSheet(ImportKind::Classes, {"Sınıf Adı;P.tesi;Gruplar", "9A;1-8;\"ALMANCA (1); FRANSIZCA; SAY (2)\"",
                                            "9B;1-8;A (0)", "9C;1-8;\"X (1); x (2)\"", "9D;1-8;(2)"}),
         guessedSheet(ImportKind::Assignments, {"Sınıf;Ders Kısa Adı;Grup", "9A;ALM;\"almanca; say\"",
                                                "9A;FRA;\"FRANSIZCA; İTALYANCA\"", "9C;ALM;"})},
        true);
    QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
    QCOMPARE(outcomes(s), (QStringList{"2: added", "3: refused", "4: added", "5: refused", "2: added",
                                       "3: added", "4: added"}));
    QVERIFY(verdictOf(s, 3, 0)->reason.contains(QStringLiteral("Gruplar okunamadı")));
    QVERIFY2(verdictOf(s, 4, 0)->reason.contains(QStringLiteral("eklenemedi (aynı isimli grup var): X.")),
             qPrintable(verdictOf(s, 4, 0)->reason));
    QVERIFY2(verdictOf(s, 3, 1)->reason.contains(QStringLiteral("şu grupları yok: İTALYANCA")),
             qPrintable(verdictOf(s, 3, 1)->reason));
    // The second class key belongs to 9C, as the refused 9B took none. "X" and "x" count as one
    // name although their divisions differ, and the first one, with division 1, is kept.
    QCOMPARE(tableRows(t.db(), "TABLO_SINIF_GRUP", "SINIF_ID, GRUP_ADI, BOLUM"),
             (QStringList{"1|ALMANCA|1", "1|FRANSIZCA|1", "1|SAY|2", "2|X|1"}));
    // Finds the assignment of class 1 for the given course and returns its groups by name, since
    // groupsOf yields keys.
    const auto keys = [&](const char* course) {
        const int row = t.db()
                            .scalar(QStringLiteral("SELECT s.\"INDEX\" FROM TABLO_SOD s JOIN TABLO_DERS d ON "
                                                   "d.\"INDEX\" = s.DERS_ID WHERE s.SINIF_ID = 1 AND d.DERS_KISA_ADI = '%1'")
                                        .arg(QLatin1String(course)))
                            .toInt();
        QStringList names;
        for (RowKey g : f.assignments().groupsOf(row))
            names << t.db().scalar("SELECT GRUP_ADI FROM TABLO_SINIF_GRUP WHERE \"INDEX\" = ?", {g}).toString();
        return names;
    };
    // One assignment may hold groups from different divisions: ALMANCA is of division 1 and SAY of
    // division 2.
    QCOMPARE(keys("ALM"), (QStringList{"ALMANCA", "SAY"}));
    QVERIFY(keys("FRA").isEmpty()); // for the whole class, as İTALYANCA is no group of 9A

    // Both flags are needed. Setting update lets the run change stored records, and write makes it
    // keep those changes.
    ImportOptions update;
    update.update = true;
    update.write = true;
    const ImportSummary again = runImport(
        f, {guessedSheet(ImportKind::Classes, {"Sınıf Adı;Gruplar", "9A;\"SAY (2); EA (2)\""})}, update);
    QCOMPARE(outcomes(again), QStringList{"2: updated"});
    // SAY is already there and is not added twice, EA is new, and ALMANCA and FRANSIZCA stay
    // although the update's cell does not list them.
    QCOMPARE(tableRows(t.db(), "TABLO_SINIF_GRUP", "SINIF_ID, GRUP_ADI, BOLUM"),
             (QStringList{"1|ALMANCA|1", "1|FRANSIZCA|1", "1|SAY|2", "2|X|1", "1|EA|2"}));
}

// The limit is six characters. The cases go from names that fit unchanged, through names that fit
// once spaces and hyphens are dropped, to names whose letters must be cut to leave room for the
// digits and the section.
void TestImport::shortClassNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shortName");
    QTest::newRow("fits") << "10-A"
                          << "10-A";
    QTest::newRow("fits without its marks") << "12-A SAY"
                                            << "12ASAY";
    QTest::newRow("digits after the letters") << "MEZUN-1"
                                              << "MEZUN1";
    QTest::newRow("a long word after the section") << "12-A SAYISAL"
                                                   << "12ASAY";
    // Upper-casing follows Turkish rules, so the "i" of "eşit" becomes "İ": 11B plus the first
    // three letters gives 11BEŞİ.
    QTest::newRow("two words after the section") << "11-B eşit ağırlık"
                                                 << "11BEŞİ";
    // The trailing number is what tells such classes apart, so the words give way to it: five
    // letters of MEZUN and the 1 fill the six places.
    QTest::newRow("the number at the end") << "MEZUN GRUBU 1"
                                           << "MEZUN1";
    QTest::newRow("the section after the words") << "ANADOLU 9-B"
                                                 << "ANAD9B";
    // When the digits alone exceed the limit, the first six are kept and the section letter is
    // lost.
    QTest::newRow("more digits than fit") << "2024-2025 A"
                                          << "202420";
}

void TestImport::shortClassNames() {
    QFETCH(QString, name);
    QTEST(shortClassName(name), "shortName");
}

void TestImport::longClassNamesAreShortened() {
    TestContext t;
    auto& f = t.factory();
    addCourse(f, "MAT", 4, 22);
    addTeacher(f, "AYŞEGÜL ÖZTÜRK", "AÖ");
    // Three names of the file compete for 12ASAY: "12-A SAY" and "12-A SAYISAL" both shorten to
    // it, and row 6 is already called that. The assignments use the long forms, one of them in
    // another case.
    const QVector<ImportSheet> sheets{
        guessedSheet(ImportKind::Classes, {"Sınıf;P.tesi", "12-A SAY;1-8", "12-A SAYISAL;1-8", "MEZUN-1;1-6",
                                           "8-A LGS;1-6", "12ASAY;1-4", "10-A;1-6"}),
        guessedSheet(ImportKind::Assignments,
                     {"Sınıf;Ders Kısa Adı;Haftalık Saat;Öğretmen", "12-A SAY;MAT;4;AYŞEGÜL ÖZTÜRK",
                      "12-a sayısal;MAT;4;", "MEZUN-1;MAT;4;", "8-A LGS;MAT;4;", "10-A;MAT;4;"})};
    // This first run is a preview, so the second run below meets the same unchanged database.
    ImportSummary s = runImport(f, sheets, false);
    QCOMPARE(s.refused, 0);
    // Digits and the section letter kept; a proposal another name of the file holds gets a number.
    QStringList names;
    for (const ClassNameChange& c : s.classNames) names << c.original + QStringLiteral("=") + c.used;
    // A name that fits as typed keeps priority, so 12ASAY and 10-A are not in this list. The two
    // long names get 2 and 3 in place of their last letter, which keeps them at six characters.
    QCOMPARE(names,
             (QStringList{"12-A SAY=12ASA2", "12-A SAYISAL=12ASA3", "MEZUN-1=MEZUN1", "8-A LGS=8ALGS"}));
    QVERIFY(verdictOf(s, 2, 0)->reason.contains(QStringLiteral("\"12-A SAY\" 12ASA2 olarak kaydedilir")));
    // The assignments name the long forms and follow them.
    QCOMPARE(verdictOf(s, 2, 1)->record, QStringLiteral("12ASA2 · MAT (4 saat) · AYŞEGÜL ÖZTÜRK · 1. hafta"));
    QCOMPARE(verdictOf(s, 5, 1)->record.left(5), QStringLiteral("8ALGS"));

    // A name chosen in the preview replaces the proposal; one that does not fit is refused.
    ImportOptions options;
    options.write = true;
    // The choices are keyed by the name as it stands in the file, not by the proposal. The chosen
    // "12say" is still normalised to upper case, while "MEZUNLAR" has eight letters and exceeds
    // the limit of six.
    options.classNames.insert(QStringLiteral("12-A SAY"), QStringLiteral("12say"));
    options.classNames.insert(QStringLiteral("MEZUN-1"), QStringLiteral("MEZUNLAR"));
    s = runImport(f, sheets, options);
    QVERIFY(s.written);
    // The first six verdicts are the classes, because they are taken before the assignments.
    QCOMPARE(outcomes(s).mid(0, 6),
             (QStringList{"2: added", "3: added", "4: refused", "5: added", "6: added", "7: added"}));
    QVERIFY(verdictOf(s, 4, 0)->reason.contains(QStringLiteral("6 karakter")));
    QCOMPARE(verdictOf(s, 4, 1)->outcome, RowOutcome::Refused); // its class was not stored
    // With "12-A SAY" now stored as 12SAY, the proposal 12ASA2 is free and goes to "12-A SAYISAL".
    // The left join keeps 12ASAY in the result with a count of 0, and MEZUN-1 is absent because it
    // was refused.
    QCOMPARE(rowsOf(t.db(), "SELECT c.SINIF_ADI, COUNT(s.\"INDEX\") FROM TABLO_SINIF c LEFT JOIN TABLO_SOD s "
                            "ON s.SINIF_ID = c.\"INDEX\" GROUP BY c.\"INDEX\" ORDER BY c.\"INDEX\""),
             (QStringList{"12SAY|1", "12ASA2|1", "8ALGS|1", "12ASAY|0", "10-A|1"}));

    // A later file of assignments alone finds a class stored under the rule's short name.
    TestContext other;
    addClass(other.factory(), "8ALGS");
    addCourse(other.factory(), "MAT", 4, 22);
    const ImportSummary later =
        runImport(other.factory(),
                  {guessedSheet(ImportKind::Assignments, {"Sınıf;Ders Kısa Adı", "8-A LGS;MAT"})}, true);
    QCOMPARE(outcomes(later), QStringList{"2: added"});
    QVERIFY(later.rows[0].reason.contains(QStringLiteral("\"8-A LGS\": 8ALGS")));
}

void TestImport::courseListWithoutHoursTakesThemFromAssignments() {
    TestContext t;
    auto& f = t.factory();
    addCourse(f, "FİZ", 3, 21, false, false, "FİZİK");
    addClass(f, "9A");
    addClass(f, "10B");
    // "Kimya" has no short name in the sheet and gets KİM. No assignment gives hours for "Tarih",
    // and the assignment sheet names "Biyoloji", which the course list does not contain.
    const ImportSummary s = runImport(
        f,
        {guessedSheet(ImportKind::Courses,
                      {"Ders Adı;Kısa Adı", "Matematik;MAT", "Fizik;FİZ", "Kimya;", "Tarih;TAR"}),
         guessedSheet(ImportKind::Assignments, {"Sınıf;Ders;Ders Saati", "9A;MATEMATİK;4", "10B;MAT;6",
                                                "9A;KİMYA;2", "10B;FİZİK;5", "9A;FİZ;", "10B;Biyoloji;2"})},
        true);
    QVERIFY(s.written);
    QCOMPARE(outcomes(s),
             (QStringList{"2: added", "3: exists", "4: added", "5: refused", // courses
                          "2: added", "3: added", "4: added", "5: added", "6: refused", "7: refused"}));
    // One course row can produce several variants. MAT is assigned with 4 hours in one class and 6
    // in another, so both are created with their default distributions.
    QCOMPARE(verdictOf(s, 2, 0)->reason,
             QStringLiteral("Haftalık saatleri atamalardan: 4 saat, 2+2; 6 saat, 2+2+2."));
    QVERIFY(verdictOf(s, 3, 0)->reason.contains(QStringLiteral("3")));
    // A course no assignment gives hours to is not stored, and the row says what it lacks.
    QVERIFY(verdictOf(s, 5, 0)->reason.contains(QStringLiteral("\"Haftalık Saat\" gerekli")));
    // An existing course with hours of no variant gets the variant, with the default distribution.
    QVERIFY(
        verdictOf(s, 5, 1)->reason.contains(QStringLiteral("Yeni ders türü: FİZİK (FİZ, 5 saat, 2+2+1)")));
    // This row gives no hours. Row 5 has just added a 5-hour FİZ beside the stored 3-hour one, so
    // the short name alone no longer decides between them.
    QVERIFY(verdictOf(s, 6, 1)->reason.contains(QStringLiteral("2 türü")));
    QVERIFY(verdictOf(s, 7, 1)->reason.contains(QStringLiteral("Ders bulunamadı")));
    // The four are MAT with 4 and 6 hours, KİM with 2, and FİZ with 5. The count is of variants,
    // not rows, so it is higher than the number of course rows added.
    QCOMPARE(s.variantsAdded, 4);
    // The variants from the course sheet come before the 5-hour FİZİK, which was created later
    // while the assignments were being read.
    QCOMPARE(tableRows(t.db(), "TABLO_DERS", "DERS_ADI, DERS_KISA_ADI, HDS, DAGILIM_1, DAGILIM_2, DAGILIM_3"),
             (QStringList{"FİZİK|FİZ|3|1|2|0", "MATEMATİK|MAT|4|2|2|0", "MATEMATİK|MAT|6|2|2|2",
                          "KİMYA|KİM|2|2|0|0", "FİZİK|FİZ|5|2|2|1"}));
    QCOMPARE(count(t.db(), "TABLO_SOD"), 4);
}

void TestImport::levelsByMeaning_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("level"); // empty: refused
    // An empty level marks a cell that must be refused. Grades 4 to 8 become SBS levels and 9 to
    // 12 become L1 to L4, so 3 and 13 lie just outside the range, and "lise" fails because it
    // lacks its number.
    const struct {
        const char* cell;
        const char* level;
    } cases[] = {{"8", "SBS8"},  {"9", "L1"},         {"10", "L2"},      {"11", "L3"},     {"12", "L4"},
                 {"4", "SBS4"},  {"12. Sınıf", "L4"}, {"9.sınıf", "L1"}, {"Lise 2", "L2"}, {"Mezun", "MZ"},
                 {"MZN", "MZ"},  {"mz", "MZ"},        {"LGS", "SBS8"},   {"sbs5", "SBS5"}, {"l3", "L3"},
                 {"Yok", "Yok"}, {"13", ""},          {"3", ""},         {"0", ""},        {"lise", ""},
                 {"YKS", ""}};
    for (const auto& c : cases)
        QTest::newRow(c.cell) << QString::fromUtf8(c.cell) << QString::fromUtf8(c.level);
}

void TestImport::levelsByMeaning() {
    QFETCH(QString, cell);
    QFETCH(QString, level);
    TestContext t;
    const ImportSummary s = runImport(
        t.factory(), {guessedSheet(ImportKind::Classes, {"Sınıf;Sınıf Düzeyi", "9A;" + cell})}, true);
    // For a bad level the reason must quote the cell as typed and list what is accepted. The class
    // is not stored without its level, because that would hide the mistake.
    if (level.isEmpty()) {
        QCOMPARE(outcomes(s), QStringList{"2: refused"});
        QVERIFY2(s.rows[0].reason.contains(QStringLiteral("\"%1\"").arg(cell)) &&
                     s.rows[0].reason.contains(QStringLiteral("9–12 L1…L4")),
                 qPrintable(s.rows[0].reason));
        QCOMPARE(count(t.db(), "TABLO_SINIF"), 0);
        return;
    }
    QCOMPARE(outcomes(s), QStringList{"2: added"});
    // The preview shows the level the row gets.
    QVERIFY2(s.rows[0].record.startsWith(QStringLiteral("9A (%1").arg(level)), qPrintable(s.rows[0].record));
    // SUBE_ID is turned back into its name through levelNames, so the test does not depend on the
    // numeric ids.
    QCOMPARE(levelNames().value(t.db().scalar("SELECT SUBE_ID FROM TABLO_SINIF").toInt()), level);
}

void TestImport::surnamesJoinAndUnusedColumnsAreNamed() {
    TestContext t;
    auto& f = t.factory();
    addClass(f, "9A");
    addCourse(f, "MAT", 4, 22, false, false, "MATEMATİK");
    // The fifth column has an empty header but holds a value in row 3. It counts as an unused
    // column and can be named by its letter alone.
    const ImportSummary s = runImport(
        f,
        {guessedSheet(ImportKind::Teachers, {"Adı;Soyadı;Branşı;Telefon;", "Ayşegül;Öztürk;Matematik;0555;",
                                             "Mehmet Ali;Kaya;;;not"}),
         guessedSheet(ImportKind::Assignments,
                      {"Sınıf;Ders;Ders Saati;Ders Öğretmeni", "9A;MAT;4;AYŞEGÜL ÖZTÜRK"})},
        true);
    QCOMPARE(outcomes(s), (QStringList{"2: added", "3: added", "2: added"}));
    // Name and surname are joined before the code is made, so the surname's initial is part of it:
    // AÖ, and MAK for three words.
    QCOMPARE(tableRows(t.db(), "TABLO_OGRETMEN", "ADI, KODU, BRANSI"),
             (QStringList{"AYŞEGÜL ÖZTÜRK|AÖ|MATEMATİK", "MEHMET ALİ KAYA|MAK|"}));
    // The assignment gives the full name in one cell. It finds the teacher only if the joined form
    // was stored by the same import.
    QCOMPARE(tableRows(t.db(), "TABLO_SOD", "OGRETMEN_ID"), QStringList{"1"});
    // Every column nothing was taken from is named, with its header when it has one.
    QCOMPARE(s.unusedColumns, QStringList{"Öğretmenler: kullanılmayan sütunlar: D \"Telefon\", E"});
    QCOMPARE(s.rows.size(), 3);
}

void TestImport::closedHoursInThreeForms() {
    // The table is one character per hour, 16 per day from Monday, with 0 for closed. The index is
    // day × 16 + hour − 1, so Tuesday hour 1 is 16 and Friday hour 8 is 4 × 16 + 7 = 71.
    const QString expected = [] {
        QString table = allOpenHours();
        for (int h : {1, 2, 3, 4}) table[16 + h - 1] = QLatin1Char('0'); // Tuesday 1-4
        for (int h : {6, 8}) table[4 * 16 + h - 1] = QLatin1Char('0');   // Friday 6 and 8
        return table;
    }();
    // The three forms are a list with one row per day, a grid with one column per hour, and one
    // row per teacher with a column per day. In the grid various marks close an hour, while "-"
    // and an empty cell leave it open. In the list, the two Friday rows must add up, the second
    // not erasing the first.
    const QVector<QStringList> forms{
        {"Öğretmen;Gün;Kapalı Saatler", "AYŞE KAYA;Salı;1-4", "AYŞE KAYA;Cuma;6", "ayşe kaya;cuma;8"},
        {"Öğretmen;Gün;1;2;3;4;5;6;7;8", "AYŞE KAYA;Salı;X;X;x;✓", "AYŞE KAYA;Cuma;;;;;-;K;;kapalı"},
        {"Öğretmen Kodu;Salı;Cuma", "AK;1 - 4;6, 8"}};
    for (const QStringList& form : forms) {
        TestContext t;
        addTeacher(t.factory(), "AYŞE KAYA", "AK");
        const ImportSummary s = runImport(t.factory(), {guessedSheet(ImportKind::ClosedHours, form)}, true);
        QVERIFY2(s.refused == 0 && s.sheetErrors.isEmpty(),
                 qPrintable(form.first() + s.sheetErrors.join(' ')));
        // The arguments are the teacher's key and the week counted from 0. Without a week column,
        // the hours apply to the first week.
        QCOMPARE(t.factory().teachers().closedHours(1, 0), expected);
        QCOMPARE(t.factory().teachers().closedHours(1, 1), allOpenHours()); // week 2 untouched
    }
    TestContext t;
    addTeacher(t.factory(), "AYŞE KAYA", "AK");
    // "Paz" could be short for Pazartesi or Pazar, so it is refused rather than guessed. "bütün
    // gün" is accepted here and closes 16 hours, although a class's hours column refuses the same
    // words.
    const ImportSummary s =
        runImport(t.factory(),
                  {guessedSheet(ImportKind::ClosedHours,
                                {"Öğretmen;Hafta;Gün;Saatler", "AYŞE KAYA;1-6;Pazartesi;1-2",
                                 "AYŞE KAYA;;Paz;3", "AYŞE KAYA;;Salı;15-17", "ALİ VELİ;;Salı;1",
                                 "AYŞE KAYA;7;Salı;1", "AYŞE KAYA;;Salı;bütün gün"})},
                  true);
    QCOMPARE(outcomes(s),
             (QStringList{"2: added", "3: refused", "4: refused", "5: refused", "6: refused", "7: added"}));
    QVERIFY(verdictOf(s, 3)->reason.contains(QStringLiteral("Pazartesi mi, Pazar mı?")));
    QVERIFY(verdictOf(s, 4)->reason.contains(QStringLiteral("1 ile 16")));
    QVERIFY(verdictOf(s, 5)->reason.contains(QStringLiteral("Öğretmen bulunamadı")));
    // Monday must read 00 and then 1111 in weeks 0 to 5. The open third hour also shows that the
    // refused "Paz" row closed nothing.
    for (int w = 0; w <= 5; ++w)
        QVERIFY(t.factory().teachers().closedHours(1, w).startsWith(QStringLiteral("001111")));
    QVERIFY(t.factory().teachers().closedHours(1, 0).mid(16, 16) == QString(16, QLatin1Char('0')));
    // The same file again changes nothing; an opened hour is a change only the update makes.
    const ImportSummary again = runImport(
        t.factory(), {guessedSheet(ImportKind::ClosedHours, {"Öğretmen;Gün;Saatler", "AYŞE KAYA;Salı;1-4"})},
        false);
    QCOMPARE(outcomes(again), QStringList{"2: exists"});
    QVERIFY2(again.rows[0].reason.contains(QStringLiteral("1. hafta Salı 1-16 → 1-4")),
             qPrintable(again.rows[0].reason));
}

void TestImport::dateCellsAndDayNames() {
    TestContext t;
    addCourse(t.factory(), "MAT", 4, 22);
    addClass(t.factory(), "9A");
    // Spreadsheet programs turn a typed "1-4" into a date. It may arrive as an ISO date, a
    // day-first date, "1.Nis" or a bare serial number: 46113 is 1 April 2026 and 46174 is 1 June
    // 2026. Read as plain numbers, these would only give a confusing range error.
    const ImportSummary s = runImport(
        t.factory(),
        {guessedSheet(ImportKind::Classes,
                      {"Sınıf;Pazartesi;Cumartesi;Pazar", "10A;1-8;2026-04-01;", "10B;1-8;;46174",
                       "10C;1-8;01.04.2026;", "10D;1-8;1.Nis;", "10E;1-8;3-6;1-6"}),
         guessedSheet(ImportKind::Assignments, {"Sınıf;Ders Kısa Adı;Haftalık Saat", "9A;MAT;46113"})},
        false);
    QCOMPARE(outcomes(s),
             (QStringList{"2: refused", "3: refused", "4: refused", "5: refused", "6: added", "2: refused"}));
    // Which cell, that it looks like a date, and what to do; the day in the program's own short name.
    QCOMPARE(verdictOf(s, 2, 0)->reason,
             QStringLiteral(
                 "Ctesi saatleri: C2 hücresi tarih gibi görünüyor: \"2026-04-01\". Tablo programı \"1-4\" "
                 "gibi yazılanları tarihe çevirir; hücreyi Metin biçimine alıp değeri yeniden yazın."));
    // A serial number means nothing to the user, so the message adds the date it stands for beside
    // the raw value and names the cell, D3.
    QVERIFY2(verdictOf(s, 3, 0)->reason.startsWith(
                 QStringLiteral("Pazar saatleri: D3 hücresi tarih gibi görünüyor: "
                                "\"46174\" (tablo programının 01.06.2026")),
             qPrintable(verdictOf(s, 3, 0)->reason));
    // The date check also applies to a plain number column: 46113 in the weekly hours is reported
    // as a date, not as too many hours.
    QVERIFY(verdictOf(s, 2, 1)->reason.contains(QStringLiteral("C2 hücresi tarih gibi")));
    QCOMPARE(verdictOf(s, 6, 0)->record, QStringLiteral("10E (Pzts 1-8, Ctesi 3-6, Pazar 1-6)"));
    // The day names shown must not use "Paz" or "Cum", which could each mean two days. The
    // trailing space or colon in the search keeps the full name "Pazar" from matching.
    for (const RowVerdict& v : s.rows)
        for (const char* ambiguous : {"Paz ", "Cum ", "Paz:", "Cum:"})
            QVERIFY2(!v.record.contains(QLatin1String(ambiguous)) &&
                         !v.reason.contains(QLatin1String(ambiguous)),
                     qPrintable(v.record + v.reason));
    // An import into a school with data says so before it writes; an empty school says nothing.
    QCOMPARE(existingDataNotice(schoolContents(t.factory())),
             QStringLiteral(
                 "Veritabanında zaten bilgi var (1 ders, 1 sınıf); dosyadakiler bunların yanına eklenir."));
    // This count describes the database as it stood before the import, so 10E from the sheet is
    // not in it.
    QCOMPARE(s.before.classes, 1);
    // The notice has to be empty for a school without data, so that a caller can test it for
    // emptiness before showing it.
    TestContext empty;
    QVERIFY(existingDataNotice(schoolContents(empty.factory())).isEmpty());
}

void TestImport::classListsSortNaturally() {
    TestContext t;
    const ImportSummary s =
        runImport(t.factory(),
                  {guessedSheet(ImportKind::Classes,
                                {"Sınıf", "12-G", "10-A", "8-A", "MEZUN1", "9-B", "10-B", "08-C", "12-A"})},
                  true);
    QCOMPARE(s.added, 8);
    // Numbers compare by value, so 8 and 08 are equal and the letter decides: 8-A comes before
    // 08-C. Names that start with a digit come before those that start with a letter.
    const QStringList natural{"8-A", "08-C", "9-B", "10-A", "10-B", "12-A", "12-G", "MEZUN1"};
    QCOMPARE(captions(t.factory().classes().fillClassPicker(QStringLiteral("SINIF_ADI"), QString(), false)),
             natural);
    // The attendance list builds its captions separately from the class picker, so the order is
    // checked in both.
    QCOMPARE(captions(t.factory().attendance().fillWeekList(QStringLiteral("SINIF_ADI"), 0).items), natural);
    // By code point Ç would come after D, so this fails if the comparison drops the Turkish
    // alphabet while handling numbers.
    QVERIFY(trNaturalCompare(QStringLiteral("ÇA2"), QStringLiteral("DA1")) < 0); // letters still Turkish
    QVERIFY(trNaturalCompare(QStringLiteral("A10"), QStringLiteral("A9")) > 0);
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
    // The empty third row must survive reading in each format, as later row numbers depend on it.
    // The last row repeats the first teacher in capitals to test matching of ı and I.
    const Rows rows{{"Öğretmen", "Branş", "Kod"},
                    {"şule ığdır", "türkçe", "şi"},
                    {"", "", ""},
                    {"Ümit Çelik", "", "üç"},
                    {"ŞULE IĞDIR", "", "X"}};
    const QString file = dir.filePath("liste." + format);
    if (format == QLatin1String("csv")) {
        // The bytes are written out so that the file does not depend on the encoding of this
        // source. A hex escape takes in as many hex digits as follow, so the literal has to be
        // closed where the next letter is a to f, as in \xF0 followed by d.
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
    // Row 3 is blank and has no verdict. Row 5 finds the teacher of row 2 by name, although its
    // code X differs.
    QCOMPARE(outcomes(s), (QStringList{"2: added", "4: added", "5: exists"}));
    // The codes and names prove the Turkish upper-casing after decoding: "şi" becomes Şİ, not ŞI.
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
    // The sheet number in a verdict is the position in the list passed in, not the order of
    // processing. The courses were passed last, at index 3, but are reported first.
    QCOMPARE(s.rows.first().sheet, 3); // courses came first
    QCOMPARE(s.rows.last().sheet, 0);
    QCOMPARE(tableRows(t.db(), "TABLO_SOD", "SINIF_ID, OGRETMEN_ID, DERS_ID, HAFTA_NO"),
             QStringList{"1|1|1|0"});
    // A distribution of 4 makes a single block of four hours. It also shows that the assignment
    // found its teacher, since one without a teacher gets no blocks.
    QCOMPARE(count(t.db(), "TABLO_ATAMA", "SURE = 4"), 1);
}

void TestImport::previewWritesNothing() {
    TestContext t;
    addCourse(t.factory(), "MAT", 4, 22);
    // The dump is taken after the fixture's own course is stored, so the later comparison covers
    // the import's effects alone.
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
    // The wording depends on whether the run was written: the same outcome reads as a plan,
    // "Eklenecek", in a preview.
    QCOMPARE(outcomeText(s.rows.first().outcome, s.written), QStringLiteral("Eklenecek"));
    QVERIFY(!s.written);
    QCOMPARE(dumpCoreTables(t.db()), before);
    // Unchanged tables would not reveal a transaction left open, which could catch later writes,
    // so this is checked separately.
    QVERIFY(!t.db().inTransaction());
}

void TestImport::failureWritesNothing() {
    TestContext t;
    addClass(t.factory(), "9A");
    addCourse(t.factory(), "MAT", 2, 2);
    // The third assignment fails in the middle of its cascade, after two rows and their blocks.
    t.db().exec("CREATE TRIGGER boz BEFORE INSERT ON TABLO_ATAMA WHEN (SELECT COUNT(*) FROM TABLO_SOD) >= 3 "
                "BEGIN SELECT RAISE(ABORT, 'diskte yer yok'); END");
    // The teacher matters to the setup: assignments without one get no blocks, and the trigger
    // would then never fire.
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
    // The database's own message must reach the user, as it carries the actual cause.
    QVERIFY2(s.error.contains(QStringLiteral("diskte yer yok")), qPrintable(s.error));
    // The two courses and the first two assignments had succeeded by then, so equality here shows
    // that they were undone as well.
    QCOMPARE(dumpCoreTables(t.db()), before);
    QVERIFY(!t.db().inTransaction());
}

void TestImport::missingColumnRefusesTheSheet() {
    TestContext t;
    // A course list without hours, and no assignments that bring them: the column needed is named.
    const ImportSummary s = runImport(t.factory(),
                                      {guessedSheet(ImportKind::Courses, {"Ders Adı;Dağılım", "FİZİK;2"}),
                                       guessedSheet(ImportKind::Assignments, {"Sınıf;Öğretmen", "9A;ALİ"})},
                                      true);
    // Each sheet gets its own error, in the order courses, then assignments. One unusable sheet
    // does not stop the check of the next, so the user can mend both at once.
    QCOMPARE(s.sheetErrors.size(), 2);
    QVERIFY2(s.sheetErrors[0].contains(QStringLiteral("\"Haftalık Saat\" için bir sütun seçilmedi")) &&
                 s.sheetErrors[0].contains(QStringLiteral("Atamalar sayfasıyla")),
             qPrintable(s.sheetErrors[0]));
    QVERIFY2(s.sheetErrors[1].contains(QStringLiteral("Ders Kısa Adı")), qPrintable(s.sheetErrors[1]));
    // A sheet that lacks a needed column is refused as a whole. Its rows get no verdicts, which
    // spares the user the same complaint on each line.
    QVERIFY(s.rows.isEmpty());
    QVERIFY(!s.written);
    QCOMPARE(count(t.db(), "TABLO_DERS"), 0);
}

// The guiless main sets up a core application without a window system, so the test can run on a
// machine with no display. The generated moc file is included below because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
