// The fills of the report working tables: rows per teacher, class, day and hour, the texts of known
// lessons, the selection filter, the columns added once, and a failed fill leaving the table as it was.
#include "ReportSchool.h"
#include "TestContext.h"
#include "tables/ReportTables.h"

#include <QTest>

using namespace torvik;
using namespace torvik::test;

namespace {

QVector<QVariantList> rowsOf(Database& db, const QString& sql) {
    QVector<QVariantList> out;
    for (const auto& r : db.select(sql).rows) out << QVariantList(r.cbegin(), r.cend());
    return out;
}

// The id and day of every row of a weekly table, in insertion order: "1/1 1/2 ...".
QString idsAndDays(Database& db, const QString& table, const QString& idColumn) {
    QStringList out;
    for (const auto& r :
         rowsOf(db, QStringLiteral("SELECT %1, GUN_ID FROM \"%2\" ORDER BY rowid").arg(idColumn, table)))
        out << r[0].toString() + QLatin1Char('/') + r[1].toString();
    return out.join(QLatin1Char(' '));
}

QString expectedIdsAndDays(const QList<int>& ids) {
    QStringList out;
    for (int id : ids)
        for (int d = 1; d <= 7; ++d) out << QStringLiteral("%1/%2").arg(id).arg(d);
    return out.join(QLatin1Char(' '));
}

int columnCount(Database& db, const QString& table, const QString& column) {
    return int(db.columnNames(table).count(column));
}

// Hour columns prefix1..prefix16 of one row of a weekly table.
QStringList hourTexts(Database& db, const QString& table, const QString& idColumn, int id, int day,
                      const QString& prefix) {
    QStringList cols;
    for (int h = 1; h <= 16; ++h) cols << prefix + QString::number(h);
    const auto rows = rowsOf(db, QStringLiteral("SELECT %1 FROM \"%2\" WHERE %3 = %4 AND GUN_ID = %5")
                                     .arg(cols.join(QStringLiteral(", ")), table, idColumn)
                                     .arg(id)
                                     .arg(day));
    QStringList out;
    if (rows.size() == 1)
        for (const QVariant& v : rows.first()) out << v.toString();
    return out;
}

// Sixteen hour texts with `text` at the lesson's hours and empty elsewhere.
QStringList lessonHours(const KnownLesson& l, const QString& text) {
    QStringList out;
    for (int h = 1; h <= 16; ++h) out << (h >= l.firstHour && h < l.firstHour + l.length ? text : QString());
    return out;
}

} // namespace

class TestReportTables : public QObject {
    Q_OBJECT

    std::unique_ptr<TestContext> school;
    Model& model() { return school->ctx().model(); }
    Database& db() { return school->db(); }

private Q_SLOTS:
    void initTestCase() { isolateSettings(); }
    void init() {
        school = std::make_unique<TestContext>();
        fillReportSchool(db());
        loadReportWeek(school->factory(), model());
    }

    void weeklySelection_data();
    void weeklySelection();
    void teacherWeekCells();
    void classWeekCells();
    void totalColumnsAddedOnce();
    void daysAndSheets();
    void hourLabelsAlwaysSixteen();
    void failedFillKeepsTheTable();
    void joinedLessonInEveryClassOnceForTheTeacher();
    void groupsLessonsAtOneHourAllShow();
};

void TestReportTables::weeklySelection_data() {
    QTest::addColumn<bool>("all");
    QTest::addColumn<QList<int>>("checkedSlots");
    QTest::addColumn<QList<int>>("printedIds");
    QTest::addColumn<QString>("filterText");

    QTest::newRow("Hepsi, nothing checked") << true << QList<int>{} << QList<int>{1, 2, 3} << QString();
    QTest::newRow("Hepsi and one checked") << true << QList<int>{2} << QList<int>{1, 2, 3} << "INDEX = 2";
    QTest::newRow("two checked") << false << QList<int>{1, 3} << QList<int>{1, 3} << "INDEX = 1 OR INDEX = 3";
    QTest::newRow("nothing checked") << false << QList<int>{} << QList<int>{} << QString();
}

void TestReportTables::weeklySelection() {
    QFETCH(bool, all);
    QFETCH(QList<int>, checkedSlots);
    QFETCH(QList<int>, printedIds);
    QFETCH(QString, filterText);
    if (QTest::currentTestFailed()) return;

    ReportSelection sel;
    sel.all = all;
    sel.checked = QVector<bool>(model().teacherCount, false);
    for (int slot : checkedSlots) sel.checked[slot - 1] = true;

    const SelectionFilter teachers = fillTeacherWeek(db(), model(), sel);
    QCOMPARE(idsAndDays(db(), QLatin1String(kTeacherWeekTable), QStringLiteral("OGRETMEN_ID")),
             expectedIdsAndDays(printedIds));
    QCOMPARE(teachers.text(), filterText);
    QCOMPARE(teachers.enabled, !all);
    for (int id = 1; id <= 3; ++id) QCOMPARE(teachers.accepts(id), all || checkedSlots.contains(id));

    // The classes take the same selection by their own slots (class ids equal slots here too).
    sel.checked.resize(model().classCount);
    const SelectionFilter classes = fillClassWeek(db(), model(), sel);
    QList<int> classIds;
    for (int id : printedIds)
        if (id <= 2) classIds << id;
    QCOMPARE(idsAndDays(db(), QLatin1String(kClassWeekTable), QStringLiteral("SINIF_ID")),
             expectedIdsAndDays(classIds));
    QCOMPARE(classes.enabled, !all);
}

void TestReportTables::teacherWeekCells() {
    fillTeacherWeek(db(), model(), ReportSelection::everyone());
    const QString table = QLatin1String(kTeacherWeekTable);
    const QString id = QStringLiteral("OGRETMEN_ID");

    // A three-hour lesson fills three consecutive hour columns with the same course and class.
    const KnownLesson& m = kMathLesson;
    QCOMPARE(hourTexts(db(), table, id, m.teacher, m.day, QStringLiteral("DERS_")),
             lessonHours(m, QString::fromUtf8(m.course)));
    QCOMPARE(hourTexts(db(), table, id, m.teacher, m.day, QStringLiteral("SINIF_")),
             lessonHours(m, QString::fromUtf8(m.className)));
    const KnownLesson& t = kTurkishLesson;
    QCOMPARE(hourTexts(db(), table, id, t.teacher, t.day, QStringLiteral("DERS_")),
             lessonHours(t, QString::fromUtf8(t.course)));

    // Lesson counts per day; the teacher without lessons has seven empty rows counting 0.
    const auto totals =
        rowsOf(db(), QStringLiteral("SELECT OGRETMEN_ID, GUN_ID, TOPLAM_DERS_SAATI FROM \"%1\" "
                                    "ORDER BY rowid")
                         .arg(table));
    QCOMPARE(totals.size(), 21);
    for (const auto& r : totals) {
        const int teacher = r[0].toInt(), day = r[1].toInt();
        int expected = 0;
        for (const KnownLesson* l : {&kMathLesson, &kTurkishLesson, &kGeometryLesson})
            if (l->teacher == teacher && l->day == day) expected += l->length;
        QCOMPARE(r[2].toInt(), expected);
    }
    for (int d = 1; d <= 7; ++d) {
        QCOMPARE(hourTexts(db(), table, id, kIdleTeacher, d, QStringLiteral("DERS_")),
                 QStringList(16, QString()));
        QCOMPARE(hourTexts(db(), table, id, kIdleTeacher, d, QStringLiteral("SINIF_")),
                 QStringList(16, QString()));
    }
}

void TestReportTables::classWeekCells() {
    fillClassWeek(db(), model(), ReportSelection::everyone());
    const QString table = QLatin1String(kClassWeekTable);
    const QString id = QStringLiteral("SINIF_ID");
    for (const KnownLesson* l : {&kMathLesson, &kTurkishLesson, &kGeometryLesson}) {
        QCOMPARE(hourTexts(db(), table, id, l->cls, l->day, QStringLiteral("DERS_")),
                 lessonHours(*l, QString::fromUtf8(l->course)));
        QCOMPARE(hourTexts(db(), table, id, l->cls, l->day, QStringLiteral("OGRETMEN_")),
                 lessonHours(*l, QString::fromUtf8(l->teacherCode)));
    }
    QCOMPARE(
        db().scalar(QStringLiteral("SELECT TOPLAM_DERS_SAATI FROM \"%1\" WHERE SINIF_ID = 1 AND GUN_ID = 1")
                        .arg(table))
            .toInt(),
        3);
    QCOMPARE(db().scalar(QStringLiteral("SELECT sum(TOPLAM_DERS_SAATI) FROM \"%1\"").arg(table)).toInt(), 6);
}

void TestReportTables::totalColumnsAddedOnce() {
    const QString teachers = QLatin1String(kTeacherWeekTable), classes = QLatin1String(kClassWeekTable);
    const QString total = QStringLiteral("TOPLAM_DERS_SAATI"), dayId = QStringLiteral("OGRETMEN_GUN_ID");
    QCOMPARE(columnCount(db(), teachers, total), 0);
    QCOMPARE(columnCount(db(), teachers, dayId), 0);
    QCOMPARE(columnCount(db(), classes, total), 0);
    for (int run = 0; run < 2; ++run) {
        fillTeacherWeek(db(), model(), ReportSelection::everyone());
        fillClassWeek(db(), model(), ReportSelection::everyone());
        QCOMPARE(columnCount(db(), teachers, total), 1);
        QCOMPARE(columnCount(db(), teachers, dayId), 1);
        QCOMPARE(columnCount(db(), classes, total), 1);
        QCOMPARE(columnCount(db(), classes, dayId), 0);
        // A second run empties the table before refilling it.
        QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(teachers)).toInt(), 21);
    }
    QCOMPARE(
        db().scalar(
                QStringLiteral("SELECT count(*) FROM \"%1\" WHERE OGRETMEN_GUN_ID IS NOT NULL").arg(teachers))
            .toInt(),
        0);
}

void TestReportTables::daysAndSheets() {
    fillTeacherDays(db(), model());
    fillClassDays(db(), model());
    QCOMPARE(idsAndDays(db(), QLatin1String(kTeacherDaysTable), QStringLiteral("OGRETMEN_ID")),
             expectedIdsAndDays({1, 2, 3}));
    QCOMPARE(idsAndDays(db(), QLatin1String(kClassDaysTable), QStringLiteral("SINIF_ID")),
             expectedIdsAndDays({1, 2}));

    fillTeacherSheet(db(), model());
    fillClassSheet(db(), model());
    // 112 rows per member, nested teacher, day, hour.
    struct Sheet {
        QString table, idColumn, upper, lower;
        int members;
    };
    const Sheet sheets[] = {{QLatin1String(kTeacherSheetTable), "OGRETMEN_ID", "SINIF_ADI", "DERS_ADI", 3},
                            {QLatin1String(kClassSheetTable), "SINIF_ID", "DERS_ADI", "OGRETMEN_ADI", 2}};
    for (const Sheet& s : sheets) {
        const auto rows =
            rowsOf(db(), QStringLiteral("SELECT %1, GUN_ID, SAAT_ID, %2, %3 FROM \"%4\" ORDER BY rowid")
                             .arg(s.idColumn, s.upper, s.lower, s.table));
        QCOMPARE(rows.size(), s.members * 112);
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i][0].toInt(), i / 112 + 1);
            QCOMPARE(rows[i][1].toInt(), i % 112 / 16 + 1);
            QCOMPARE(rows[i][2].toInt(), i % 16 + 1);
        }
    }
    const auto at = [this](const QString& sql) {
        const auto r = rowsOf(db(), sql);
        return r.size() == 1 ? QStringList{r[0][0].toString(), r[0][1].toString()} : QStringList();
    };
    QCOMPARE(at(QStringLiteral(
                 "SELECT SINIF_ADI, DERS_ADI FROM OGRETMEN_CARSAF WHERE OGRETMEN_ID = 1 AND GUN_ID = 1 "
                 "AND SAAT_ID = 4")),
             (QStringList{QStringLiteral("12-Ş"), QStringLiteral("MAT")}));
    QCOMPARE(
        at(QStringLiteral("SELECT DERS_ADI, OGRETMEN_ADI FROM SINIF_CARSAF WHERE SINIF_ID = 1 AND GUN_ID = 6 "
                          "AND SAAT_ID = 1")),
        (QStringList{QStringLiteral("GEO"), QStringLiteral("İSMAİL ÖZTÜRK")}));
    QCOMPARE(at(QStringLiteral(
                 "SELECT SINIF_ADI, DERS_ADI FROM OGRETMEN_CARSAF WHERE OGRETMEN_ID = 1 AND GUN_ID = 1 "
                 "AND SAAT_ID = 5")),
             (QStringList{QString(), QString()}));
}

void TestReportTables::hourLabelsAlwaysSixteen() {
    const QString sql = QStringLiteral("SELECT SAAT_ADI FROM CARSAF_SAAT ORDER BY rowid");
    for (int run = 0; run < 2; ++run) {
        fillHourLabels(db(), model());
        const auto rows = rowsOf(db(), sql);
        QCOMPARE(rows.size(), 16);
        for (int h = 1; h <= 16; ++h) QCOMPARE(rows[h - 1][0].toString(), entryTime(h) + " - " + exitTime(h));
    }
    // Hours never entered ("  :  " in a fresh model, or no text at all) still give all 16 rows, empty;
    // an hour with only its entry time keeps it.
    for (const std::string& never : {std::string("  :  "), std::string()}) {
        Model empty;
        for (auto& hour : empty.lessonHourTexts) hour.fill(never);
        empty.lessonHourTexts[3][1] = "10:00";
        fillHourLabels(db(), empty);
        const auto rows = rowsOf(db(), sql);
        QCOMPARE(rows.size(), 16);
        for (int h = 1; h <= 16; ++h)
            QCOMPARE(rows[h - 1][0].toString(), h == 3 ? QStringLiteral("10:00 - ") : QString());
    }
}

void TestReportTables::failedFillKeepsTheTable() {
    fillTeacherSheet(db(), model());
    const auto before = rowsOf(db(), QStringLiteral("SELECT * FROM OGRETMEN_CARSAF ORDER BY rowid"));
    const auto weekBefore = db().columnNames(QLatin1String(kTeacherWeekTable));
    // The last teacher's Sunday cannot be written: nothing of the new fill may stay.
    db().exec(
        QStringLiteral("CREATE TRIGGER dur BEFORE INSERT ON OGRETMEN_CARSAF WHEN NEW.OGRETMEN_ID = 3 AND "
                       "NEW.GUN_ID = 7 BEGIN SELECT RAISE(ABORT, 'dolu'); END"));
    db().exec(QStringLiteral("CREATE TRIGGER dur2 BEFORE INSERT ON OGRETMEN_HAFTALIK_DERS_PROGRAMI WHEN "
                             "NEW.OGRETMEN_ID = 3 BEGIN SELECT RAISE(ABORT, 'dolu'); END"));
    Model& m = model();
    m.teachers[1].name = "DEĞİŞTİ";
    m.classes[1].name = "DEĞİŞTİ";
    QVERIFY_THROWS_EXCEPTION(DatabaseError, fillTeacherSheet(db(), m));
    QCOMPARE(rowsOf(db(), QStringLiteral("SELECT * FROM OGRETMEN_CARSAF ORDER BY rowid")), before);
    // The weekly fill's column additions roll back with its rows.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, fillTeacherWeek(db(), m, ReportSelection::everyone()));
    QCOMPARE(db().columnNames(QLatin1String(kTeacherWeekTable)), weekBefore);
    QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM OGRETMEN_HAFTALIK_DERS_PROGRAMI")).toInt(), 0);
    QVERIFY(!db().inTransaction());
}

QTEST_GUILESS_MAIN(TestReportTables)
// 11-Ç joins 12-Ş's MAT: the lesson is in both classes' timetables, and once in its teacher's, with both
// classes named.
void TestReportTables::joinedLessonInEveryClassOnceForTheTeacher() {
    db().exec(QStringLiteral("INSERT INTO TABLO_SOD (\"INDEX\", SINIF_ID, OGRETMEN_ID, DERS_ID, HAFTA_NO) VALUES "
                             "(4, 2, 1, 1, 0)"));
    db().exec(QStringLiteral("INSERT INTO TABLO_BIRLESIK_DERS (\"INDEX\", SOD_ID, ANA_SOD_ID) VALUES (1, 4, 1)"));
    loadReportWeek(school->factory(), model());
    fillClassWeek(db(), model(), ReportSelection::everyone());
    fillTeacherWeek(db(), model(), ReportSelection::everyone());
    const KnownLesson& m = kMathLesson;
    for (int cls : {1, 2}) {
        QCOMPARE(hourTexts(db(), QLatin1String(kClassWeekTable), QStringLiteral("SINIF_ID"), cls, m.day,
                           QStringLiteral("DERS_")),
                 lessonHours(m, QString::fromUtf8(m.course)));
        QCOMPARE(hourTexts(db(), QLatin1String(kClassWeekTable), QStringLiteral("SINIF_ID"), cls, m.day,
                           QStringLiteral("OGRETMEN_")),
                 lessonHours(m, QString::fromUtf8(m.teacherCode)));
    }
    const QString table = QLatin1String(kTeacherWeekTable);
    QCOMPARE(hourTexts(db(), table, QStringLiteral("OGRETMEN_ID"), m.teacher, m.day, QStringLiteral("SINIF_")),
             lessonHours(m, QStringLiteral("12-Ş,11-Ç")));
    QCOMPARE(db().scalar(QStringLiteral("SELECT TOPLAM_DERS_SAATI FROM \"%1\" WHERE OGRETMEN_ID = %2 AND GUN_ID = %3")
                             .arg(table)
                             .arg(m.teacher)
                             .arg(m.day))
                 .toInt(),
             m.length);
}

// 12-Ş is divided into ALMANCA and FRANSIZCA, which take their languages at the same Monday hours with
// two teachers: the class's weekly and overall timetables show both lessons in those cells with their
// groups, and each teacher's shows their own lesson as before.
void TestReportTables::groupsLessonsAtOneHourAllShow() {
    addLanguageGroups(db());
    loadReportWeek(school->factory(), model());
    fillClassWeek(db(), model(), ReportSelection::everyone());
    fillTeacherWeek(db(), model(), ReportSelection::everyone());
    fillClassSheet(db(), model());
    const KnownLesson& m = kMathLesson;
    const KnownLesson languages{1, 1, 1, 6, 2, "", "", "", ""};
    QStringList courses = lessonHours(m, QStringLiteral("MAT")), teachers = lessonHours(m, QStringLiteral("AÇ"));
    for (int h : {6, 7}) {
        courses[h - 1] = QStringLiteral("ALMANCA: ALM / FRANSIZCA: FRA");
        teachers[h - 1] = QStringLiteral("AÇ / İÖ");
    }
    const QString classes = QLatin1String(kClassWeekTable);
    QCOMPARE(hourTexts(db(), classes, QStringLiteral("SINIF_ID"), 1, 1, QStringLiteral("DERS_")), courses);
    QCOMPARE(hourTexts(db(), classes, QStringLiteral("SINIF_ID"), 1, 1, QStringLiteral("OGRETMEN_")), teachers);
    QCOMPARE(db().scalar(QStringLiteral("SELECT TOPLAM_DERS_SAATI FROM \"%1\" WHERE SINIF_ID = 1 AND GUN_ID = 1")
                             .arg(classes))
                 .toInt(),
             m.length + 2);
    const QString teacherWeek = QLatin1String(kTeacherWeekTable);
    QCOMPARE(hourTexts(db(), teacherWeek, QStringLiteral("OGRETMEN_ID"), 2, 1, QStringLiteral("DERS_")),
             lessonHours(languages, QStringLiteral("FRA")));
    QCOMPARE(hourTexts(db(), teacherWeek, QStringLiteral("OGRETMEN_ID"), 2, 1, QStringLiteral("SINIF_")),
             lessonHours(languages, QStringLiteral("12-Ş")));
    const auto sheet = rowsOf(db(), QStringLiteral("SELECT DERS_ADI, OGRETMEN_ADI FROM \"%1\" WHERE SINIF_ID = 1 "
                                                   "AND GUN_ID = 1 AND SAAT_ID IN (4, 6) ORDER BY SAAT_ID")
                                        .arg(QLatin1String(kClassSheetTable)));
    QCOMPARE(sheet.size(), 2);
    QCOMPARE(sheet[0][0].toString(), QStringLiteral("MAT"));
    QCOMPARE(sheet[1][0].toString(), QStringLiteral("ALMANCA: ALM / FRANSIZCA: FRA"));
    QCOMPARE(sheet[1][1].toString(), QStringLiteral("AYŞE ÇELİK / İSMAİL ÖZTÜRK"));
}

#include "tst_report_tables.moc"
