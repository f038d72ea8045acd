// Importing FET files written by the tests: what each part becomes (courses with FET's split,
// classes with attendance from their unavailable hours and their free hours, teachers with closed hours,
// the daily maximum and their own limits, class-teacher-course rows with their blocks and whether they
// may share a day), the classes each students tree gives, breaks, lesson times from hour names, what the
// report lists as not expressible, a second import into the same school, the preview, and the files
// refused as a whole.
#include "FetImport.h"
#include "FetSamples.h"
#include "FetTimes.h"
#include "ImportFixture.h"

#include <QTest>

using namespace torvik;
using namespace torvik::test;

Q_DECLARE_METATYPE(torvik::TeacherLimits)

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

class TestFet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { isolateSettings(); }
    void mapping();
    void classesOfEachStudentsTree_data();
    void classesOfEachStudentsTree();
    void freeHourForms_data();
    void freeHourForms();
    void teacherLimits_data();
    void teacherLimits();
    void blocksOnOneDay_data();
    void blocksOnOneDay();
    void lessonWithASwitchedOffPart();
    void partOfAnotherTeacher();
    void pinnedActivities();
    void breaksAndLessonTimes();
    void lessonTimesFromHourNames_data();
    void lessonTimesFromHourNames();
    void lessonsOfTheirOwn();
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
    QCOMPARE((QList<int>{r.courses, r.classes, r.teachers, r.assignments}), (QList<int>{9, 4, 4, 15}));
    Database& db = t.db();
    // Courses per subject and weekly hours, split as in FET: 2+2 for the split lesson; each further FET
    // activity of a subject in a class a course of its own, whoever teaches it, a joined one with a short
    // name none of its classes has yet.
    QCOMPARE(tableRows(db, "TABLO_DERS", "DERS_ADI, DERS_KISA_ADI, HDS, DAGILIM_1, DAGILIM_2, BOLUNEBILIR"),
             (QStringList{"MATEMATİK|MAT|4|2|2|0", "FİZİK|FİZİK|3|3|0|0", "KİMYA BİLİMİ|KİMYA|2|2|0|0",
                          "MATEMATİK|MAT|1|1|0|0", "FİZİK|FİZİ2|1|1|0|0", "KİMYA BİLİMİ|KİMYA|1|1|0|0",
                          "FİZİK|FİZİ3|1|1|0|0", "FİZİK|FİZİ4|1|1|0|0", "KİMYA BİLİMİ|KİMY2|1|1|0|0"}));
    // 9B's subgroups have a lesson of their own: they are the classes, and 9B's lessons are joined across
    // them. 9A is away on Tuesday, leaves after hour 4 on Wednesday, is missing hour 3 on Thursday, and
    // comes at hour 3 on Friday like all of year 9.
    QStringList week1;
    for (int d = 1; d <= 7; ++d) week1 << attendanceColumn(d, false) << attendanceColumn(d, true);
    QCOMPARE(
        rowsOf(db, "SELECT SINIF_ADI, " + week1.join(", ") +
                       " FROM TABLO_SINIF, TABLO_SINIF_GIRIS_CIKIS WHERE SINIF_ID = TABLO_SINIF.\"INDEX\" "
                       "AND HAFTA_NO = 0 ORDER BY SINIF_ID"),
        (QStringList{"9A|1|6|0|0|1|4|1|6|3|6|0|0|0|0", "9B-ALM|1|6|1|6|1|6|1|6|3|6|0|0|0|0",
                     "9B-FR|1|6|1|6|1|6|1|6|3|6|0|0|0|0", "MEZUNG|1|6|1|6|1|6|1|6|1|6|0|0|0|0"}));
    // The lesson without a teacher gets one of its own, without a daily maximum of its own kind.
    QCOMPARE(tableRows(db, "TABLO_OGRETMEN", "ADI, KODU, BRANSI, MAX_SAAT_ADEDI, OZEL_MAX_SAAT"),
             (QStringList{"AYŞE KILIÇ|AK|MATEMATİK|5|-1", "MEHMET ÖZ|MÖ|FİZİK|5|-1", "ALİ KAYA|AK2|KİMYA BİLİMİ|5|3",
                          "ÖĞRETMENSİZ 1|Ö1|MATEMATİK|5|16"}));
    QString closed = allOpenHours();
    closed[0] = closed[4 * 16 + 5] = QLatin1Char('0'); // Monday hour 1, Friday hour 6
    QCOMPARE(db.scalar("SELECT KAPALI_SAAT_TABLOSU_1 FROM TABLO_OGRETMEN WHERE KODU = 'MÖ'").toString(),
             closed);
    QCOMPARE(db.scalar("SELECT KAPALI_SAAT_TABLOSU_2 FROM TABLO_OGRETMEN WHERE KODU = 'MÖ'").toString(),
             allOpenHours());
    QCOMPARE(db.scalar("SELECT KAPALI_SAAT_TABLOSU_1 FROM TABLO_OGRETMEN WHERE KODU = 'AK2'").toString(),
             allOpenHours());
    // The split MAT of 9A has FET's min days at 95 % with consecutive if same day (FET's default): its
    // blocks may lie side by side on a day.
    QCOMPARE(tableRows(db, "TABLO_SOD", "SINIF_ID, OGRETMEN_ID, DERS_ID, HAFTA_NO, AYNI_GUN"),
             (QStringList{"1|1|1|0|1", "1|2|2|0|0", "2|3|3|0|0", "3|3|3|0|0", "2|1|4|0|0", "1|2|5|0|0",
                          "2|2|5|0|0", "3|2|5|0|0", "1|3|6|0|0", "4|4|4|0|0", "1|3|7|0|0", "1|2|8|0|0",
                          "1|3|9|0|0", "2|3|9|0|0", "3|3|9|0|0"}));
    QCOMPARE(blockLengths(db, 1), (QList<int>{2, 2}));
    QCOMPARE(blockLengths(db, 2), (QList<int>{3}));
    QCOMPARE(blockLengths(db, 10), (QList<int>{1}));
    // 9B's KİMYA, year 9's FİZİK and the KİMYA of 9A and 9B are joined lessons: the first class's row
    // holds the blocks. The KİMYA of Ali Kaya and Mehmet Öz is one lesson with a further teacher.
    QCOMPARE(tableRows(db, "TABLO_BIRLESIK_DERS", "SOD_ID, ANA_SOD_ID"),
             (QStringList{"4|3", "7|6", "8|6", "14|13", "15|13"}));
    for (int member : {4, 7, 8, 14, 15}) QVERIFY(blockLengths(db, member).isEmpty());
    QCOMPARE(blockLengths(db, 6), (QList<int>{1}));
    QCOMPARE(tableRows(db, "TABLO_SOD_OGRETMEN", "SOD_ID, OGRETMEN_ID"), (QStringList{"9|2"}));
    // No students rule on gaps: every class may leave hours free, without a limit.
    QCOMPARE(tableRows(db, "TABLO_SINIF", "BOS_SAAT, BOS_SAAT_SINIRI, GIRISTE_BASLAR"),
             (QStringList{"1|-1|0", "1|-1|0", "1|-1|0", "1|-1|0"}));
    // The hour names are clock times: they become the start times, weekday and weekend; an hour
    // without a name and the ends the names do not give stay unset.
    QCOMPARE(
        rowsOf(
            db,
            "SELECT \"INDEX\", SAAT_ADI, HAFTA_ICI FROM TABLO_SAAT WHERE \"INDEX\" IN (1, 6, 7, 17, 33, 38) "
            "ORDER BY \"INDEX\""),
        (QStringList{"1|08:30|1", "6|13:30|1", "7||1", "17||1", "33|08:30|0", "38|13:30|0"}));
    QCOMPARE(count(db, "TABLO_SAAT"), 64);

    for (const QStringList& line : {QStringList{"Birleşik dersler: 3 ders", "5 sınıf satırı"},
                                    {"Birden fazla öğretmenli dersler: 1 ders"}})
        QVERIFY2(!lineWith(r.imported, line).isEmpty(), qPrintable(r.imported.join("\n")));
    for (const QStringList& note : {QStringList{"Mezun Grubu Sabah", "MEZUNG"},
                                    {"9A", "Perşembe", "aralıklı"},
                                    {"Öğretmeni olmayan 1 ders", "ÖĞRETMENSİZ"},
                                    {"Matematik", "MAT"},
                                    {"1 etkin olmayan"},
                                    {"Etkinlik 9", "başka öğretmen", "FİZİ3"},
                                    {"Etkinlik 10", "ayrı bir etkinliği", "FİZİ4"}})
        QVERIFY2(!lineWith(r.notes, note).isEmpty(),
                 qPrintable(note.join(" / ") + "\n" + r.notes.join("\n")));
}


namespace {

QString year(const QString& name, const QString& groups = {}) {
    return QStringLiteral("<Year><Name>%1</Name>%2</Year>").arg(name, groups);
}
QString group(const QString& name, const QStringList& subgroups = {}) {
    QString x = QStringLiteral("<Group><Name>%1</Name>").arg(name);
    for (const QString& s : subgroups) x += QStringLiteral("<Subgroup><Name>%1</Name></Subgroup>").arg(s);
    return x + QStringLiteral("</Group>");
}
// One-hour activities of "Matematik" by T, one per students set listed (a set twice: two activities).
QString lessonsFor(const QStringList& sets, int firstId = 1) {
    QString x;
    int id = firstId;
    for (const QString& set : sets) {
        x += fetActivity(id, "Matematik", {"T"}, {set}, 1, 1, 0);
        ++id;
    }
    return x;
}

FetImportReport imported(TestContext& t, const QByteArray& file) {
    const FetImportReport r = runFetImport(t.factory(), school(file), true);
    if (!r.error.isEmpty()) qWarning("%s", qPrintable(r.error));
    return r;
}

} // namespace

// The classes each students tree gives: the level that holds most activities, never two classes
// sharing students; the lessons of other levels are listed.
void TestFet::classesOfEachStudentsTree_data() {
    QTest::addColumn<QString>("students");
    QTest::addColumn<QStringList>("sets"); // the activities' students
    QTest::addColumn<QStringList>("classes");
    QTest::addColumn<QStringList>("dropped"); // fragments of one line each
    QTest::newRow("year only") << year("10") << QStringList{"10", "10"} << QStringList{"10"} << QStringList{};
    QTest::newRow("year with groups") << year("10", group("10A") + group("10B"))
                                      << QStringList{"10A", "10B", "10"} << QStringList{"10A", "10B"}
                                      << QStringList{};
    QTest::newRow("only the year has lessons") << year("10", group("10A") + group("10B")) << QStringList{"10"}
                                               << QStringList{"10"} << QStringList{};
    QTest::newRow("subgroups have lessons")
        << year("10", group("10A", {"10A1", "10A2"})) << QStringList{"10A1", "10A2", "10A"}
        << QStringList{"10A1", "10A2"} << QStringList{};
    QTest::newRow("one subgroup's lesson divides the group")
        << year("10", group("10A", {"10A1", "10A2"}) + group("10B", {"10B1", "10B2"}))
        << QStringList{"10A", "10A", "10A1", "10B"} << QStringList{"10A1", "10A2", "10B"} << QStringList{};
    QTest::newRow("groups overlap, subgroups are the classes")
        << year("10", group("ERK", {"EA", "EF"}) + group("ALM", {"EA", "KA"})) << QStringList{"ERK", "ALM", "10"}
        << QStringList{"EA", "EF", "KA"} << QStringList{};
    QTest::newRow("groups overlap, only the year has lessons")
        << year("10", group("ERK", {"EA", "EF"}) + group("ALM", {"EA", "KA"})) << QStringList{"10", "10"}
        << QStringList{"10"} << QStringList{};
    QTest::newRow("a set that is not in the tree")
        << year("10") << QStringList{"10", "11"} << QStringList{"10"} << QStringList{"Etkinlik 2", "11 tanımsız"};
}

void TestFet::classesOfEachStudentsTree() {
    QFETCH(QString, students);
    QFETCH(QStringList, sets);
    QFETCH(QStringList, classes);
    QFETCH(QStringList, dropped);
    TestContext t;
    const FetImportReport r = imported(t, fetFile(students, {"T"}, lessonsFor(sets)));
    QCOMPARE(tableRows(t.db(), "TABLO_SINIF", "SINIF_ADI"), classes);
    if (dropped.isEmpty())
        QVERIFY2(lineWith(r.dropped, {"Etkinlik"}).isEmpty(), qPrintable(r.dropped.join("\n")));
    else
        QVERIFY2(!lineWith(r.dropped, dropped).isEmpty(), qPrintable(r.dropped.join("\n")));
}

// A class's free hours from the students' rules at 100 % that apply to it.
void TestFet::freeHourForms_data() {
    QTest::addColumn<QString>("constraints");
    QTest::addColumn<bool>("leftOut"); // one activity of the class does not come in
    QTest::addColumn<int>("holeLimit");
    QTest::addColumn<bool>("startsAtEntry");
    QTest::addColumn<QStringList>("listed"); // a line of the report's notes or of what was not taken
    const auto gaps = [](const char* element, int n, const QString& who = {}, int weight = 100) {
        QList<QPair<QString, QString>> f{{"Max_Gaps", QString::number(n)}};
        if (!who.isEmpty()) f << QPair<QString, QString>{"Students", who};
        return fetConstraint(element, f, weight);
    };
    const QString early0 = fetConstraint("ConstraintStudentsEarlyMaxBeginningsAtSecondHour",
                                         {{"Max_Beginnings_At_Second_Hour", "0"}});
    QTest::newRow("no rule") << QString() << false << -1 << false << QStringList{};
    QTest::newRow("no gaps a week") << gaps("ConstraintStudentsMaxGapsPerWeek", 0) << false << 0 << false
                                    << QStringList{};
    QTest::newRow("no gaps a day") << gaps("ConstraintStudentsMaxGapsPerDay", 0) << false << 0 << false
                                   << QStringList{};
    QTest::newRow("two gaps a week") << gaps("ConstraintStudentsMaxGapsPerWeek", 2) << false << 2 << false
                                     << QStringList{};
    QTest::newRow("its year without gaps, from the first hour")
        << gaps("ConstraintStudentsSetMaxGapsPerWeek", 0, "10") + early0 << false << 0 << true << QStringList{};
    QTest::newRow("another set's rule") << gaps("ConstraintStudentsSetMaxGapsPerWeek", 0, "11") << false << -1
                                        << false << QStringList{};
    QTest::newRow("soft") << gaps("ConstraintStudentsMaxGapsPerWeek", 0, {}, 95) << false << -1 << false
                          << QStringList{"Öğrenciler", "ağırlık %95"};
    QTest::newRow("one gap a day") << gaps("ConstraintStudentsMaxGapsPerDay", 1) << false << -1 << false
                                   << QStringList{"günde en çok 1 boş saat"};
    QTest::newRow("one day at the second hour")
        << fetConstraint("ConstraintStudentsEarlyMaxBeginningsAtSecondHour", {{"Max_Beginnings_At_Second_Hour", "1"}})
        << false << -1 << false << QStringList{"en çok 1 gün ikinci saatte"};
    QTest::newRow("away inside a day") << gaps("ConstraintStudentsMaxGapsPerWeek", 0) +
                                              fetNotAvailable("ConstraintStudentsSetNotAvailableTimes", "Students",
                                                              "10A", {{"Salı", "10:10"}})
                                       << false << 1 << false << QStringList{"10A", "boş saat sınırı 0 yerine 1"};
    QTest::newRow("a lesson left out") << gaps("ConstraintStudentsMaxGapsPerWeek", 0) + early0 << true << -1
                                       << false << QStringList{"10A", "dersleri tam aktarılamadığından"};
}

void TestFet::freeHourForms() {
    QFETCH(QString, constraints);
    QFETCH(bool, leftOut);
    QFETCH(int, holeLimit);
    QFETCH(bool, startsAtEntry);
    QFETCH(QStringList, listed);
    TestContext t;
    QString activities = lessonsFor({"10A", "10A"});
    if (leftOut) activities += fetActivity(9, "Fizik", {"Z"}, {"10A"}, 1, 1);
    const FetImportReport r =
        imported(t, fetFile(year("10", group("10A")) + year("11"), {"T", "U"}, activities, constraints));
    QCOMPARE(t.factory().classes().freeHours(1), (ClassFreeHours{true, holeLimit, startsAtEntry}));
    if (!listed.isEmpty())
        QVERIFY2(!lineWith(r.notes + r.dropped, listed).isEmpty(), qPrintable((r.notes + r.dropped).join("\n")));
}

// A teacher's own limits from the constraints at 100 %.
void TestFet::teacherLimits_data() {
    QTest::addColumn<QString>("constraints");
    QTest::addColumn<bool>("leftOut"); // one activity of T does not come in
    QTest::addColumn<TeacherLimits>("limits");
    QTest::addColumn<QString>("listed");
    const auto rule = [](const char* element, const char* tag, int n, bool own = true, int weight = 100) {
        QList<QPair<QString, QString>> f;
        if (own) f << QPair<QString, QString>{"Teacher_Name", "T"};
        f << QPair<QString, QString>{tag, QString::number(n)};
        return fetConstraint(element, f, weight);
    };
    const QString general5 = rule("ConstraintTeachersMaxHoursDaily", "Maximum_Hours_Daily", 5, false);
    QTest::newRow("none") << QString() << false << TeacherLimits{} << QString();
    QTest::newRow("three days") << rule("ConstraintTeacherMaxDaysPerWeek", "Max_Days_Per_Week", 3) << false
                                << TeacherLimits{-1, -1, 3, false} << QString();
    QTest::newRow("every teacher all five days")
        << rule("ConstraintTeachersMaxDaysPerWeek", "Max_Days_Per_Week", 5, false) << false << TeacherLimits{}
        << QString();
    QTest::newRow("two gaps a week") << rule("ConstraintTeacherMaxGapsPerWeek", "Max_Gaps", 2) << false
                                     << TeacherLimits{-1, 2, -1, true} << QString();
    QTest::newRow("every teacher no gaps a day") << rule("ConstraintTeachersMaxGapsPerDay", "Max_Gaps", 0, false)
                                                 << false << TeacherLimits{-1, 0, -1, true} << QString();
    QTest::newRow("one gap a day") << rule("ConstraintTeacherMaxGapsPerDay", "Max_Gaps", 1) << false
                                   << TeacherLimits{} << QStringLiteral("günde en çok 1 boş saat");
    QTest::newRow("own daily maximum below the general one")
        << general5 + rule("ConstraintTeacherMaxHoursDaily", "Maximum_Hours_Daily", 3) << false
        << TeacherLimits{3, -1, -1, false} << QString();
    QTest::newRow("own daily maximum above it")
        << general5 + rule("ConstraintTeacherMaxHoursDaily", "Maximum_Hours_Daily", 6) << false << TeacherLimits{}
        << QString();
    QTest::newRow("soft days") << rule("ConstraintTeacherMaxDaysPerWeek", "Max_Days_Per_Week", 3, true, 90) << false
                               << TeacherLimits{} << QStringLiteral("ağırlık %90");
    QTest::newRow("gaps with a lesson left out") << rule("ConstraintTeacherMaxGapsPerWeek", "Max_Gaps", 2) << true
                                                 << TeacherLimits{} << QStringLiteral("boş saat sınırı");
}

void TestFet::teacherLimits() {
    QFETCH(QString, constraints);
    QFETCH(bool, leftOut);
    QFETCH(TeacherLimits, limits);
    QFETCH(QString, listed);
    TestContext t;
    QString activities = lessonsFor({"10", "10"});
    if (leftOut) activities += fetActivity(9, "Fizik", {"T"}, {"10", "12"}, 1, 1);
    const FetImportReport r = imported(t, fetFile(year("10") + year("11"), {"T"}, activities, constraints));
    QCOMPARE(t.factory().teachers().limits(1), limits);
    if (!listed.isEmpty())
        QVERIFY2(!lineWith(r.dropped, {listed}).isEmpty(), qPrintable(r.dropped.join("\n")));
}

// Whether a split activity's blocks may share a day, from FET's min days between its parts.
void TestFet::blocksOnOneDay_data() {
    QTest::addColumn<QString>("constraints");
    QTest::addColumn<int>("sameDay");
    const auto minDays = [](const QList<int>& ids, int weight, const char* consecutive) {
        QList<QPair<QString, QString>> f{{"Consecutive_If_Same_Day", consecutive},
                                         {"Number_of_Activities", QString::number(ids.size())}};
        for (int id : ids) f << QPair<QString, QString>{"Activity_Id", QString::number(id)};
        f << QPair<QString, QString>{"MinDays", "1"};
        return fetConstraint("ConstraintMinDaysBetweenActivities", f, weight);
    };
    QTest::newRow("a day apart at 100 %") << minDays({1, 2, 3}, 100, "false") << 0;
    QTest::newRow("at 95 %, consecutive if on one day") << minDays({1, 2, 3}, 95, "true") << 1;
    QTest::newRow("at 95 %, anywhere on one day") << minDays({1, 2, 3}, 95, "false") << 2;
    QTest::newRow("no rule") << QString() << 2;
    QTest::newRow("two parts of three at 100 %") << minDays({1, 2}, 100, "false") << 2;
}

void TestFet::blocksOnOneDay() {
    QFETCH(QString, constraints);
    QFETCH(int, sameDay);
    TestContext t;
    const QString activities = fetActivity(1, "Matematik", {"T"}, {"10"}, 2, 4, 1) +
                               fetActivity(2, "Matematik", {"T"}, {"10"}, 1, 4, 1) +
                               fetActivity(3, "Matematik", {"T"}, {"10"}, 1, 4, 1);
    imported(t, fetFile(year("10"), {"T"}, activities, constraints));
    QCOMPARE(blockLengths(t.db(), 1), (QList<int>{2, 1, 1}));
    QCOMPARE(t.factory().assignments().sameDay(1), sameDay);
}

// A split activity whose first part is switched off is the lesson of its other parts.
void TestFet::lessonWithASwitchedOffPart() {
    TestContext t;
    const QString activities = fetActivity(1, "Matematik", {"T"}, {"10"}, 2, 4, 1, false) +
                               fetActivity(2, "Matematik", {"T"}, {"10"}, 1, 4, 1) +
                               fetActivity(3, "Matematik", {"T"}, {"10"}, 1, 4, 1);
    const FetImportReport r = imported(t, fetFile(year("10"), {"T"}, activities));
    QCOMPARE(blockLengths(t.db(), 1), (QList<int>{1, 1}));
    QVERIFY2(lineWith(r.dropped, {"Etkinlik"}).isEmpty(), qPrintable(r.dropped.join("\n")));
}

// A part FET gives to another teacher than the rest of its activity is a lesson of that teacher.
void TestFet::partOfAnotherTeacher() {
    TestContext t;
    const QString activities = fetActivity(1, "Matematik", {"T"}, {"10"}, 1, 3, 1) +
                               fetActivity(2, "Matematik", {"T"}, {"10"}, 1, 3, 1) +
                               fetActivity(3, "Matematik", {"U"}, {"10"}, 1, 3, 1);
    imported(t, fetFile(year("10"), {"T", "U"}, activities));
    QCOMPARE(rowsOf(t.db(), "SELECT o.ADI, d.HDS FROM TABLO_SOD s JOIN TABLO_OGRETMEN o ON o.\"INDEX\" = "
                            "s.OGRETMEN_ID JOIN TABLO_DERS d ON d.\"INDEX\" = s.DERS_ID ORDER BY o.ADI"),
             (QStringList{"T|2", "U|1"}));
}

// FET's fixed starts at 100 % pin the part's block at that day and hour, counted in the hours that stay
// once a break of every day has left the grid; softer ones and those of activities that did not come in
// are listed as not taken.
void TestFet::pinnedActivities() {
    TestContext t;
    QString constraints = QStringLiteral("<ConstraintBreakTimes><Weight_Percentage>100</Weight_Percentage>");
    for (const QString& d : kFetDays)
        constraints += QStringLiteral("<Break_Time><Day>%1</Day><Hour>09:20</Hour></Break_Time>").arg(d);
    constraints += QStringLiteral("<Active>true</Active></ConstraintBreakTimes>");
    const auto pin = [](int id, const char* day, const char* hour, int weight) {
        return fetConstraint("ConstraintActivityPreferredStartingTime",
                             {{"Activity_Id", QString::number(id)}, {"Preferred_Day", day}, {"Preferred_Hour", hour},
                              {"Permanently_Locked", "true"}},
                             weight);
    };
    constraints += pin(2, "Çarşamba", "10:10", 100) + pin(1, "Salı", "08:30", 95) + pin(3, "Cuma", "08:30", 100);
    const QString activities = fetActivity(1, "Matematik", {"T"}, {"10"}, 2, 3, 1) +
                               fetActivity(2, "Matematik", {"T"}, {"10"}, 1, 3, 1) +
                               fetActivity(3, "Fizik", {"U"}, {}, 1, 1);
    const FetImportReport r = imported(t, fetFile(year("10"), {"T", "U"}, activities, constraints));
    QCOMPARE(rowsOf(t.db(), "SELECT SURE, GUN_ID, SAAT_ID, YERLESTIMI, CAKILDIMI FROM TABLO_ATAMA ORDER BY SURE"),
             (QStringList{"1|3|2|1|1", "2|-1|-1|0|0"}));
    QVERIFY2(!lineWith(r.imported, {"1 blok çakılı"}).isEmpty(), qPrintable(r.imported.join("\n")));
    QVERIFY2(!lineWith(r.dropped, {"başlangıç saati", "1 tanesi kesin değil"}).isEmpty(), qPrintable(r.dropped.join("\n")));
    QVERIFY2(!lineWith(r.dropped, {"başlangıç saati", "1 tanesi aktarılmayan"}).isEmpty(), qPrintable(r.dropped.join("\n")));
}

// An hour that is a break every day leaves the grid; a break on one day closes it for every teacher and
// shortens the classes' day there; the names of the hours that stay give the lesson times.
void TestFet::breaksAndLessonTimes() {
    TestContext t;
    QString breaks = QStringLiteral("<ConstraintBreakTimes><Weight_Percentage>100</Weight_Percentage>");
    for (const QString& d : kFetDays) breaks += QStringLiteral("<Break_Time><Day>%1</Day><Hour>10:10</Hour></Break_Time>").arg(d);
    breaks += QStringLiteral("<Break_Time><Day>Salı</Day><Hour>1 (8:30)</Hour></Break_Time><Active>true</Active>"
                             "</ConstraintBreakTimes>");
    const QStringList hours{"1 (8:30)", "2 (9:20)", "10:10", "3 (10:30)", "4 (11:20)", "5 (12:10)"};
    const FetImportReport r = imported(t, fetFile(year("10"), {"T"}, lessonsFor({"10"}), breaks, hours));
    QVERIFY2(!lineWith(r.notes, {"Her gün teneffüs", "10:10"}).isEmpty(), qPrintable(r.notes.join("\n")));
    QStringList week1;
    for (int d = 1; d <= 2; ++d) week1 << attendanceColumn(d, false) << attendanceColumn(d, true);
    QCOMPARE(rowsOf(t.db(), "SELECT " + week1.join(", ") + " FROM TABLO_SINIF_GIRIS_CIKIS WHERE HAFTA_NO = 0"),
             QStringList{"1|5|2|5"});
    QString closed = allOpenHours();
    closed[16 + 0] = QLatin1Char('0'); // Tuesday hour 1
    QCOMPARE(t.factory().teachers().closedHours(1, 0), closed);
    QCOMPARE(rowsOf(t.db(), "SELECT SAAT_ADI FROM TABLO_SAAT WHERE \"INDEX\" <= 6 ORDER BY \"INDEX\""),
             (QStringList{"08:30", "09:20", "10:30", "11:20", "12:10", ""}));
}

void TestFet::lessonTimesFromHourNames_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("times"); // "start-end"; empty: no times at all
    QTest::newRow("clock times") << QStringList{"08:30", "9.20"} << QStringList{"08:30-", "09:20-"};
    QTest::newRow("ranges") << QStringList{"08:00 - 08:45", "08:50–09:35"} << QStringList{"08:00-08:45", "08:50-09:35"};
    QTest::newRow("a label and a time") << QStringList{"1 (8:00)", "2 (8:50)"} << QStringList{"08:00-", "08:50-"};
    QTest::newRow("a label and a range") << QStringList{"1º 07:30-08:10", "[2]08:15-08:55"}
                                         << QStringList{"07:30-08:10", "08:15-08:55"};
    QTest::newRow("afternoon after noon") << QStringList{"11:00", "12:00", "01:00"}
                                          << QStringList{"11:00-", "12:00-", "13:00-"};
    QTest::newRow("a p mark") << QStringList{"02:05p", "03:00 pm - 03:45 pm"} << QStringList{"14:05-", "15:00-15:45"};
    QTest::newRow("a label without a time") << QStringList{"08:00", "Period 2"} << QStringList{};
    QTest::newRow("not a time") << QStringList{"25:00"} << QStringList{};
}

void TestFet::lessonTimesFromHourNames() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, times);
    const std::optional<QVector<LessonTime>> got = lessonTimes(names);
    QCOMPARE(got.has_value(), !times.isEmpty());
    if (!got) return;
    QStringList text;
    for (const LessonTime& x : *got) text << x.start + u'-' + x.end;
    QCOMPARE(text, times);
}

// Lessons the model keeps apart where FET does: the same subject and hours split otherwise in another
// class, and more single hours than one row holds.
void TestFet::lessonsOfTheirOwn() {
    TestContext t;
    QString activities = fetActivity(1, "Matematik", {"T"}, {"10"}, 2, 4, 1) +
                         fetActivity(2, "Matematik", {"T"}, {"10"}, 2, 4, 1);
    for (int k = 0; k < 4; ++k) activities += fetActivity(3 + k, "Matematik", {"T"}, {"11"}, 1, 4, 3);
    for (int k = 0; k < 30; ++k) activities += fetActivity(10 + k, "Fizik", {"U"}, {"12"}, 1, 30, 10);
    const FetImportReport r =
        imported(t, fetFile(year("10") + year("11") + year("12"), {"T", "U"}, activities));
    QCOMPARE(tableRows(t.db(), "TABLO_DERS", "DERS_KISA_ADI, HDS, BOLUNEBILIR"),
             (QStringList{"MAT|4|0", "MAT2|4|0", "FİZİK|24|1", "FİZİ2|6|0"}));
    QCOMPARE(blockLengths(t.db(), 2), (QList<int>{1, 1, 1, 1}));
    QCOMPARE(blockLengths(t.db(), 3).size(), 24);
    QVERIFY2(!lineWith(r.notes, {"MAT (4 saat)", "farklı bölünüyor", "MAT2"}).isEmpty(), qPrintable(r.notes.join("\n")));
    QVERIFY2(!lineWith(r.notes, {"Etkinlik 10", "24 saatten fazlası", "FİZİ2"}).isEmpty(), qPrintable(r.notes.join("\n")));
}

void TestFet::reportOfWhatCannotComeIn_data() {
    QTest::addColumn<QStringList>("fragments");
    QTest::newRow("an inactive activity") << QStringList{"Etkinlik 11", "etkin değil"};
    QTest::newRow("a subject without activities") << QStringList{"Resim", "etkinliği olmadığından"};
    QTest::newRow("rooms") << QStringList{"1 derslik"};
    QTest::newRow("activity tags") << QStringList{"1 etkinlik etiketi"};
    QTest::newRow("soft min days") << QStringList{"en az gün", "2 tanesi kesin değil"};
    QTest::newRow("space constraints") << QStringList{"ConstraintActivityPreferredRoom", "1 tane"};
    QTest::newRow("a soft unavailability") << QStringList{"Ali Kaya", "ağırlık %95"};
}

void TestFet::reportOfWhatCannotComeIn() {
    QFETCH(QStringList, fragments);
    TestContext t;
    const FetImportReport r = runFetImport(t.factory(), school(smallFetSchool()), false);
    QVERIFY2(!lineWith(r.dropped, fragments).isEmpty(), qPrintable(r.dropped.join("\n")));
    // Each thing left out has its own line, and nothing else is left out.
    QCOMPARE(r.dropped.size(), 7);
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
    QCOMPARE(preview.assignments, 15);
    QCOMPARE(dumpCoreTables(t.db()), before);
    QCOMPARE(count(t.db(), "TABLO_BIRLESIK_DERS") + count(t.db(), "TABLO_SOD_OGRETMEN"), 0);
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
