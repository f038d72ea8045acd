// The columns later versions added to the core tables (a class's free hours, a teacher's own limits, a
// lesson's blocks on one day): their record operations, a file of an earlier version that gets them on
// open and is read with their defaults when opened read-only, the week load into the model, and backup
// and restore, an older backup included.
#include "Backup.h"
#include "RecordFixture.h"
#include "Schema.h"
#include "SchoolDatabase.h"
#include "Settings.h"
#include "WeekIO.h"

#include <QTemporaryDir>

using namespace torvik;
using namespace torvik::test;

namespace {

const QStringList kAdded{"TABLO_SINIF.BOS_SAAT",
                         "TABLO_SINIF.BOS_SAAT_SINIRI",
                         "TABLO_SINIF.GIRISTE_BASLAR",
                         "TABLO_OGRETMEN.OZEL_MAX_SAAT",
                         "TABLO_OGRETMEN.MAX_KARNIYARIK",
                         "TABLO_OGRETMEN.MAX_GUN",
                         "TABLO_OGRETMEN.KARNIYARIK_ACIK_SAAT",
                         "TABLO_SOD.AYNI_GUN"};

// Takes the added columns out of a file again, as a file of an earlier version was made: each table is
// rebuilt from its other columns, its rows kept.
void makeEarlierVersion(Database& db) {
    for (const QString& table :
         {QStringLiteral("TABLO_SINIF"), QStringLiteral("TABLO_OGRETMEN"), QStringLiteral("TABLO_SOD")}) {
        QStringList keep;
        for (const QString& c : db.columnNames(table))
            if (!kAdded.contains(table + u'.' + c.toUpper())) keep << QLatin1Char('"') + c + QLatin1Char('"');
        db.exec(QStringLiteral("CREATE TABLE \"OLD\" AS SELECT %1 FROM \"%2\"").arg(keep.join(u','), table));
        db.exec(QStringLiteral("DROP TABLE \"%1\"").arg(table));
        db.exec(QStringLiteral("ALTER TABLE \"OLD\" RENAME TO \"%1\"").arg(table));
    }
}

struct Keys {
    RowKey klass = -1, teacher = -1, lesson = -1;
};

Keys addSchool(SchoolTables& f) {
    Keys k;
    k.klass = addClass(f, QStringLiteral("9A"));
    k.teacher = addTeacher(f, QStringLiteral("ALİ"), QStringLiteral("AL"));
    k.lesson = addAssignment(f, int(k.klass), int(k.teacher), addCourse(f, QStringLiteral("MAT"), 4, 22));
    return k;
}

const ClassFreeHours kFree{true, 2, true};
const TeacherLimits kLimits{5, 3, 4, true};

void setAll(SchoolTables& f, const Keys& k) {
    QVERIFY(f.classes().setFreeHours(k.klass, kFree));
    QVERIFY(f.teachers().setLimits(k.teacher, kLimits));
    QVERIFY(f.assignments().setSameDay(k.lesson, 2));
}

void expectAll(SchoolTables& f, const Keys& k) {
    QCOMPARE(f.classes().freeHours(k.klass), kFree);
    QCOMPARE(f.teachers().limits(k.teacher), kLimits);
    QCOMPARE(f.assignments().sameDay(k.lesson), 2);
}

} // namespace

class TestStoreLimits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { isolateSettings(); }

    void recordOperations() {
        TestContext t;
        SchoolTables& f = t.factory();
        const Keys k = addSchool(f);
        // A new school starts with every setting off.
        QCOMPARE(f.classes().freeHours(k.klass), ClassFreeHours{});
        QCOMPARE(f.teachers().limits(k.teacher), TeacherLimits{});
        QCOMPARE(f.assignments().sameDay(k.lesson), 0);
        setAll(f, k);
        expectAll(f, k);
        // Changing the records in their windows' ways leaves the settings alone.
        TeacherRecord teacher = f.teachers().loadTeacher(k.teacher);
        teacher.name = QStringLiteral("ALİ VELİ");
        QVERIFY(f.teachers().changeTeacher(teacher));
        AttendanceRecord week = f.attendance().loadWeeklyRow(f.attendance().findWeeklyRow(k.klass, 0));
        week.setDay(2, 1, 6);
        QVERIFY(f.attendance().changeWeek(week));
        expectAll(f, k);
        // Out of range: none below -1, no mode outside 0-2, missing rows refused.
        QVERIFY(f.teachers().setLimits(k.teacher, {-7, -2, -1, false}));
        QCOMPARE(f.teachers().limits(k.teacher), TeacherLimits{});
        QVERIFY(!f.assignments().setSameDay(k.lesson, 3));
        QCOMPARE(f.assignments().sameDay(k.lesson), 2);
        QVERIFY(!f.classes().setFreeHours(999, kFree));
        QVERIFY(!f.teachers().setLimits(999, kLimits));
        QCOMPARE(f.classes().freeHours(999), ClassFreeHours{});
    }

    // The week's rows bring the settings into the model.
    void weekLoadCarriesThem() {
        TestContext t;
        SchoolTables& f = t.factory();
        const Keys k = addSchool(f);
        setAll(f, k);
        Model m;
        QVERIFY(loadWeek(f, m, 0).ok);
        QCOMPARE(m.classes[1].freeHours, (FreeHours{true, 2, true}));
        QCOMPARE(m.teachers[1].dailyMaximum, 5);
        QCOMPARE(m.teachers[1].gapMaximum, 3);
        QCOMPARE(m.teachers[1].dayMaximum, 4);
        QVERIFY(m.teachers[1].gapsBetweenOpenHours);
        QCOMPARE(m.assignments[1].sameDay, SameDay::Anywhere);
    }

    // A file of an earlier version: usable, read with the defaults while read-only, and given the columns
    // (with their defaults, the rows kept) once it is opened for writing.
    void earlierFilesGetTheColumns() {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/peryod.db");
        {
            Database db;
            QVERIFY(createSchoolDatabase(db, path, PasswordStore::defaultPassword()).ok());
            SchoolTables f(&db);
            addSchool(f);
            makeEarlierVersion(db);
            const schema::Check found = schema::check(db);
            QVERIFY(found.usable());
            QVERIFY(!found.complete());
            QCOMPARE(found.missingAddedColumns, kAdded);
        }
        {
            Database db;
            QVERIFY(openSchoolDatabase(db, path, PasswordStore::defaultPassword(), Access::ReadOnly).ok());
            QCOMPARE(schema::check(db).missingAddedColumns.size(), kAdded.size());
            SchoolTables f(&db);
            QCOMPARE(f.classes().freeHours(1), ClassFreeHours{});
            QCOMPARE(f.teachers().limits(1), TeacherLimits{});
            QCOMPARE(f.assignments().sameDay(1), 0);
            Model m;
            QVERIFY(loadWeek(f, m, 0).ok);
            QCOMPARE(m.teachers[1].dailyMaximum, -1);
            QCOMPARE(m.assignmentCount, 1);
        }
        {
            Database db;
            QVERIFY(openSchoolDatabase(db, path, PasswordStore::defaultPassword()).ok());
            QVERIFY(schema::check(db).complete());
            SchoolTables f(&db);
            QCOMPARE(f.teachers().limits(1), TeacherLimits{});
            QCOMPARE(f.classes().loadClass(1).name, QStringLiteral("9A"));
            setAll(f, {1, 1, 1});
            expectAll(f, {1, 1, 1});
        }
    }

    // Backup and restore keep the settings; restoring a backup of an earlier version gives the columns.
    void backupAndRestore() {
        TestContext t;
        SchoolTables& f = t.factory();
        const Keys k = addSchool(f);
        setAll(f, k);
        QTemporaryDir elsewhere;
        const QString backup = elsewhere.path() + QStringLiteral("/gece.yedek");
        QVERIFY(backupOpenDatabase(t.databasePath(), backup).ok);
        QVERIFY(f.classes().setFreeHours(k.klass, {}));
        QVERIFY(f.teachers().setLimits(k.teacher, {}));
        t.ctx().close();
        {
            DatabaseRestore restore(backup, t.databasePath());
            QVERIFY(restore.stage().ok);
            QVERIFY(restore.install().ok);
        }
        QVERIFY(t.ctx().open(t.databasePath()).ok());
        expectAll(t.factory(), k);

        // A backup of an earlier version.
        {
            Database db;
            QVERIFY(openWithAnyKey(db, backup, {PasswordStore::defaultPassword()}).ok());
            makeEarlierVersion(db);
        }
        t.ctx().close();
        {
            DatabaseRestore restore(backup, t.databasePath());
            QVERIFY(restore.stage().ok);
            QVERIFY(restore.install().ok);
        }
        QVERIFY(t.ctx().open(t.databasePath()).ok());
        QVERIFY(schema::check(t.db()).complete());
        QCOMPARE(t.factory().teachers().limits(k.teacher), TeacherLimits{});
        QCOMPARE(t.factory().classes().loadClass(k.klass).name, QStringLiteral("9A"));
    }
};

QTEST_GUILESS_MAIN(TestStoreLimits)
#include "tst_store_limits.moc"
