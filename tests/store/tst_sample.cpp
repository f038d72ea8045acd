// The sample school: consistent for the run checks, placement rows that match the courses, a
// complete timetable within reach, written all or nothing, and the torvik-cli command that makes it.
#include "CliCommands.h"
#include "RecordFixture.h"
#include "SampleSchool.h"
#include "SchoolDatabase.h"
#include "Settings.h"
#include "TimetableSearch.h"

#include <QFile>

using namespace torvik;
using namespace torvik::test;

class TestSample : public QObject {
    Q_OBJECT

    // The placement rows the rebuild rule gives for a course.
    static QList<int> expectedBlocks(const CourseRecord& c) {
        QList<int> blocks;
        if (c.mayBeSplit || c.mayBeJoined) {
            for (int i = 0; i < c.distributionSum(); ++i) blocks << 1;
        } else {
            for (int k = 1; k <= 7; ++k)
                if (c.distribution[k]) blocks << c.distribution[k];
        }
        return blocks;
    }

private Q_SLOTS:
    void initTestCase() { isolateSettings(); }

    void sampleIsConsistentForARun() {
        TestContext t;
        auto& f = t.factory();
        fillSampleSchool(f);
        Database& db = t.db();

        const int classes = count(db, QStringLiteral("TABLO_SINIF"));
        QVERIFY2(classes >= 10 && classes <= 14, qPrintable(QString::number(classes)));
        QVERIFY(count(db, QStringLiteral("TABLO_OGRETMEN")) >= 16);
        const int variants = count(db, QStringLiteral("TABLO_DERS"));
        QVERIFY(variants >= 20 && variants <= 30);
        QVERIFY(
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT DERS_KISA_ADI FROM TABLO_DERS GROUP BY "
                                     "DERS_KISA_ADI HAVING COUNT(*) > 1)"))
                .toInt() >= 3);
        QVERIFY(count(db, QStringLiteral("TABLO_DERS"),
                      QStringLiteral("BOLUNEBILIR = 1 OR BIRLESEBILIR = 1")) >= 2);
        QVERIFY(count(db, QStringLiteral("TABLO_OGRETMEN"),
                      QStringLiteral("KAPALI_SAAT_TABLOSU_1 LIKE '%0%'")) >= 3);
        QCOMPARE(f.teachers().dailyMaximum(), 16);
        QVERIFY(f.coursePairs().count() >= 2);
        QVERIFY(f.courseHours().count() >= 1);
        LessonHourRecords hours{};
        f.lessonHours().loadLessonHours(hours);
        QCOMPARE(count(db, QStringLiteral("TABLO_SAAT")), 64);
        QCOMPARE(hours[1].name, QStringLiteral("08:00"));
        QVERIFY(hours[16].weekday && !hours[33].weekday);
        QCOMPARE(hours[33].name, QStringLiteral("09:00"));

        // The run window's checks: attendance hours equal course hours in every class and week,
        // and no row without a teacher.
        for (const auto& row :
             db.select(QStringLiteral("SELECT \"INDEX\", SINIF_ADI FROM TABLO_SINIF")).rows) {
            const int cls = row[0].toInt();
            const WeekFigures fig = f.classes().weekFigures(cls);
            QVERIFY2(fig.presence == fig.booked, qPrintable(row[1].toString()));
            QVERIFY2(fig.presence[0] > 0, qPrintable(row[1].toString()));
            const AttendanceRecordResult week0 =
                f.attendance().loadWeeklyRow(f.attendance().findWeeklyRow(cls, 0));
            int runHours = 0;
            for (int d = 1; d <= 7; ++d)
                if (week0.exitHour[d] != 0) runHours += week0.exitHour[d] - week0.entryHour[d] + 1;
            QCOMPARE(runHours, fig.presence[0]);
        }
        QCOMPARE(count(db, QStringLiteral("TABLO_SOD"),
                       QStringLiteral(
                           "OGRETMEN_ID < 1 OR OGRETMEN_ID NOT IN (SELECT \"INDEX\" FROM TABLO_OGRETMEN)")),
                 0);

        // Placement rows match their courses' distributions.
        const ResultSet assignmentKeys =
            db.select(QStringLiteral("SELECT \"INDEX\", DERS_ID FROM TABLO_SOD"));
        QVERIFY(assignmentKeys.rows.size() >= 50);
        for (const auto& row : assignmentKeys.rows) {
            const CourseRecordResult course = f.courses().loadCourse(row[1].toInt());
            QVERIFY(course.found);
            QCOMPARE(blockLengths(db, row[0].toInt()), expectedBlocks(course));
        }

        // Every teacher's load stays well below the hours their classes are present.
        const ResultSet loads = db.select(QStringLiteral(
            "SELECT O.OGRETMEN_ID, SUM(D.HDS) FROM TABLO_SOD O, TABLO_DERS D WHERE O.DERS_ID = D.\"INDEX\" "
            "AND O.HAFTA_NO = 0 GROUP BY O.OGRETMEN_ID"));
        for (const auto& row : loads.rows) QVERIFY2(row[1].toInt() <= 16, qPrintable(row[0].toString()));
    }

    void sampleHasACompleteTimetable() {
        TestContext t;
        fillSampleSchool(t.factory());
        TimetableSearch search(t.db());
        QVERIFY(search.blockCount() > 100);
        QVERIFY(search.solve());
    }

    void searchNoticesAnImpossibleSchool() {
        // The search itself must be able to fail: one teacher, two classes in the same two hours.
        TestContext t;
        auto& f = t.factory();
        const int mat = addCourse(f, QStringLiteral("MAT"), 2, 2);
        const int teacher = addTeacher(f, QStringLiteral("A"), QStringLiteral("A"));
        addAssignment(f, addClass(f, QStringLiteral("9-A"), 0, 1, 2), teacher, mat);
        addAssignment(f, addClass(f, QStringLiteral("9-B"), 0, 1, 2), teacher, mat);
        QVERIFY(!TimetableSearch(t.db()).solve());
    }

    void sampleIsAllOrNothing() {
        TestContext t;
        auto& f = t.factory();
        t.db().exec(QStringLiteral("CREATE TRIGGER fail_late BEFORE INSERT ON TABLO_DERS_SAATI_KISITLAMA "
                                   "BEGIN SELECT RAISE(ABORT, 'son adımda hata'); END"));
        const QString empty = dumpCoreTables(t.db());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, fillSampleSchool(f));
        QCOMPARE(dumpCoreTables(t.db()), empty);
        QCOMPARE(f.coursePairs().count(), 0);
        QCOMPARE(f.courseHours().count(), 0);

        t.db().exec(QStringLiteral("DROP TRIGGER fail_late"));
        fillSampleSchool(f);
        const QString filled = dumpCoreTables(t.db());
        try {
            fillSampleSchool(f);
            QFAIL("a second sample was written over the first");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.message(),
                     QStringLiteral("Örnek dershane yalnızca boş bir veritabanına yazılabilir."));
        }
        QCOMPARE(dumpCoreTables(t.db()), filled);
    }

    void cliSampleMakesANewFileOnly() {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/okul.db");
        QCOMPARE(cli::runSample(cli::Args{{QStringLiteral("--database"), path}}), cli::kExitOk);
        {
            Database db;
            QVERIFY(openSchoolDatabase(db, path, PasswordStore::defaultPassword()).ok());
            QCOMPARE(count(db, QStringLiteral("TABLO_SINIF")), 12);
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        QCOMPARE(cli::runSample(cli::Args{{QStringLiteral("--database"), path}}), cli::kExitError);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }
};

QTEST_MAIN(TestSample)
#include "tst_sample.moc"
