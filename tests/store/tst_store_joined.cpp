// Joined lessons and further teachers in the store: joining and separating rows with their placement rows,
// the cascades of deleting a row or a teacher, the week load into the model, a file of an earlier version
// (read-only without the tables, given them when opened for writing) and backup and restore.
#include "Backup.h"
#include "RecordFixture.h"
#include "Rules.h"
#include "Schema.h"
#include "SchoolDatabase.h"
#include "Settings.h"
#include "WeekIO.h"

#include <QTemporaryDir>

using namespace torvik;
using namespace torvik::test;

namespace {

struct School {
    RowKey a = -1, b = -1, c = -1;  // classes 9A, 9B, 9C
    RowKey ali = -1, veli = -1;      // teachers
    RowKey mat = -1, fiz = -1;       // courses
    RowKey lead = -1, member = -1;   // MAT rows of 9A and 9B
    RowKey other = -1;               // FİZ of 9C
};

School addSchool(SchoolTables& f) {
    School s;
    s.a = addClass(f, QStringLiteral("9A"));
    s.b = addClass(f, QStringLiteral("9B"));
    s.c = addClass(f, QStringLiteral("9C"));
    s.ali = addTeacher(f, QStringLiteral("ALİ"), QStringLiteral("AL"));
    s.veli = addTeacher(f, QStringLiteral("VELİ"), QStringLiteral("VE"));
    s.mat = addCourse(f, QStringLiteral("MAT"), 3, 21);
    s.fiz = addCourse(f, QStringLiteral("FİZ"), 2, 2);
    s.lead = addAssignment(f, int(s.a), int(s.ali), int(s.mat));
    s.member = addAssignment(f, int(s.b), int(s.veli), int(s.mat));
    s.other = addAssignment(f, int(s.c), int(s.ali), int(s.fiz));
    return s;
}

const QStringList kTables{"TABLO_BIRLESIK_DERS", "TABLO_SOD_OGRETMEN"};

} // namespace

class TestStoreJoined : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Joining gives the member's class the lead's blocks and takes the member's own; separating gives them
    // back; the rows that cannot be joined are refused with nothing changed.
    void joinAndSeparate() {
        TestContext t;
        SchoolTables& f = t.factory();
        const School s = addSchool(f);
        Database& db = t.db();
        const QList<int> own = blockLengths(db, int(s.member));
        QCOMPARE(own.size(), 2);
        const QString before = dumpCoreTables(db);
        // Another course, the same class, itself, a missing row: refused.
        const RowKey sameClass = addAssignment(f, int(s.a), int(s.veli), int(s.mat));
        const QString withSameClass = dumpCoreTables(db);
        QVERIFY(!f.assignments().joinAssignment(s.other, s.lead));
        QVERIFY(!f.assignments().joinAssignment(sameClass, s.lead));
        QVERIFY(!f.assignments().joinAssignment(s.lead, s.lead));
        QVERIFY(!f.assignments().joinAssignment(999, s.lead));
        QCOMPARE(dumpCoreTables(db), withSameClass);
        QCOMPARE(count(db, QStringLiteral("TABLO_BIRLESIK_DERS")), 0);
        f.assignments().deleteAssignment(sameClass);
        QCOMPARE(dumpCoreTables(db), before);

        QVERIFY(f.assignments().joinAssignment(s.member, s.lead));
        QCOMPARE(f.assignments().leadOf(s.member), s.lead);
        QCOMPARE(f.assignments().membersOf(s.lead), QVector<RowKey>{s.member});
        QVERIFY(blockLengths(db, int(s.member)).isEmpty());
        QCOMPARE(blockLengths(db, int(s.lead)), own);
        // A lead cannot join another lesson, nor a member be joined to.
        const RowKey third = addAssignment(f, int(s.c), int(s.veli), int(s.mat));
        QVERIFY(!f.assignments().joinAssignment(s.lead, third));
        QVERIFY(!f.assignments().joinAssignment(third, s.member));
        // A rebuild of the course's rows leaves the member without blocks.
        f.assignments().rebuildForCourse(s.mat);
        QVERIFY(blockLengths(db, int(s.member)).isEmpty());

        f.assignments().separateAssignment(s.member);
        QCOMPARE(f.assignments().leadOf(s.member), RowKey(0));
        QCOMPARE(blockLengths(db, int(s.member)), own);
    }

    // Deleting the lead gives its members their own lesson again; a member that changes course leaves the
    // lesson; deleting a row or a teacher takes its further teachers' rows.
    void cascades() {
        TestContext t;
        SchoolTables& f = t.factory();
        const School s = addSchool(f);
        Database& db = t.db();
        QVERIFY(f.assignments().joinAssignment(s.member, s.lead));
        QVERIFY(f.assignments().setFurtherTeachers(s.lead, {s.veli}));
        QCOMPARE(f.assignments().furtherTeachers(s.lead), QVector<RowKey>{s.veli});
        // Its own teacher, twice, a missing teacher, a missing row: refused, the list kept.
        QVERIFY(!f.assignments().setFurtherTeachers(s.lead, {s.ali}));
        QVERIFY(!f.assignments().setFurtherTeachers(s.lead, {s.veli, s.veli}));
        QVERIFY(!f.assignments().setFurtherTeachers(s.lead, {999}));
        QVERIFY(!f.assignments().setFurtherTeachers(999, {s.veli}));
        QCOMPARE(f.assignments().furtherTeachers(s.lead), QVector<RowKey>{s.veli});

        f.teachers().deleteTeacher(s.veli);
        QVERIFY(f.assignments().furtherTeachers(s.lead).isEmpty());

        AssignmentRecord moved = f.assignments().loadAssignment(s.member);
        moved.courses = s.fiz;
        moved.teachers = s.ali;
        QVERIFY(f.assignments().changeAssignment(moved));
        QCOMPARE(f.assignments().leadOf(s.member), RowKey(0));
        QCOMPARE(blockLengths(db, int(s.member)), (QList<int>{2}));

        const RowKey again = addAssignment(f, int(s.b), int(s.ali), int(s.mat));
        QVERIFY(f.assignments().joinAssignment(again, s.lead));
        QVERIFY(f.assignments().setFurtherTeachers(s.lead, {}));
        f.assignments().deleteAssignment(s.lead);
        QCOMPARE(count(db, QStringLiteral("TABLO_BIRLESIK_DERS")), 0);
        QCOMPARE(count(db, QStringLiteral("TABLO_SOD_OGRETMEN")), 0);
        QCOMPARE(blockLengths(db, int(again)), blockLengths(db, int(addAssignment(f, int(s.c), int(s.ali), int(s.mat)))));
    }

    // The week's rows bring a joined lesson with a further teacher into the model as one lesson of two
    // classes and two teachers; a school without them loads as before.
    void weekLoadCarriesThem() {
        TestContext t;
        SchoolTables& f = t.factory();
        const School s = addSchool(f);
        {
            Model m;
            QVERIFY(loadWeek(f, m, 0).ok);
            QCOMPARE(m.blockCount, 5);
            for (int e = 1; e <= m.blockCount; ++e) QCOMPARE(m.blocks[e].shared, 0);
        }
        QVERIFY(f.assignments().joinAssignment(s.member, s.lead));
        QVERIFY(f.assignments().setFurtherTeachers(s.lead, {s.veli}));
        Model m;
        QVERIFY(loadWeek(f, m, 0).ok);
        QCOMPARE(m.blockCount, 3);
        const Block& first = m.blocks[1];
        QVERIFY(first.shared);
        const auto classes = rules::classesOf(m, first);
        const auto teachers = rules::teachersOf(m, first);
        QCOMPARE(std::vector<int>(classes.begin(), classes.end()), (std::vector<int>{1, 2}));
        QCOMPARE(std::vector<int>(teachers.begin(), teachers.end()), (std::vector<int>{1, 2}));
        QCOMPARE(m.assignments[2].leadSlot, 1);
        QCOMPARE(m.assignments[2].blockCount, 0);
        // The lesson counts once in each teacher's booked hours: ALİ's MAT and FİZ, VELİ's share of MAT.
        QCOMPARE(m.teachers[1].bookedHours[0], 5);
        QCOMPARE(m.teachers[2].bookedHours[0], 3);
    }

    // A class's groups and the rows for them: refusals, the week load into parts of the class, and the
    // cascades of deleting a group or the class.
    void groups() {
        TestContext t;
        SchoolTables& f = t.factory();
        const School s = addSchool(f);
        const RowKey alm = f.classes().addGroup(s.a, QStringLiteral("ALMANCA"));
        const RowKey fr = f.classes().addGroup(s.a, QStringLiteral(" FRANSIZCA "));
        QVERIFY(alm > 0 && fr > 0);
        // An empty name, a name twice, a division below 1, a missing class: refused.
        QCOMPARE(f.classes().addGroup(s.a, QStringLiteral("  ")), RowKey(-1));
        QCOMPARE(f.classes().addGroup(s.a, QStringLiteral("almanca")), RowKey(-1));
        QCOMPARE(f.classes().addGroup(s.a, QStringLiteral("SAY"), 0), RowKey(-1));
        QCOMPARE(f.classes().addGroup(999, QStringLiteral("SAY")), RowKey(-1));
        QCOMPARE(f.classes().groups(s.a),
                 (QVector<ClassTable::Group>{{alm, QStringLiteral("ALMANCA"), 1}, {fr, QStringLiteral("FRANSIZCA"), 1}}));
        const RowKey other = f.classes().addGroup(s.b, QStringLiteral("ALMANCA"));
        QVERIFY(!f.assignments().setGroups(s.lead, {other}));
        QVERIFY(!f.assignments().setGroups(999, {alm}));
        QVERIFY(f.assignments().setGroups(s.lead, {alm}));
        QCOMPARE(f.assignments().groupsOf(s.lead), QVector<RowKey>{alm});
        {
            Model m;
            QVERIFY(loadWeek(f, m, 0).ok);
            QCOMPARE(m.classes[1].parts, 2);
            QVERIFY(m.blocks[1].shared);
            QCOMPARE(rules::unitsOf(m, m.blocks[1]).size(), std::size_t(1));
            QCOMPARE(rules::groupLabelOf(m, m.blocks[1], 0), std::string("ALMANCA"));
        }
        f.classes().deleteGroup(alm);
        QVERIFY(f.assignments().groupsOf(s.lead).isEmpty());
        QVERIFY(f.assignments().setGroups(s.lead, {fr}));
        f.classes().deleteClass(s.a);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_SINIF_GRUP")), 1); // 9B's
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_SOD_GRUP")), 0);
    }

    // An earlier file has no such tables: usable, read without them while read-only, given them (empty)
    // once opened for writing. Backup and restore keep the joined rows; an older backup gets the tables.
    void earlierFilesAndBackups() {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/peryod.db");
        {
            Database db;
            QVERIFY(createSchoolDatabase(db, path, PasswordStore::defaultPassword()).ok());
            SchoolTables f(&db);
            addSchool(f);
            for (const QString& table : kTables) db.exec(QStringLiteral("DROP TABLE \"%1\"").arg(table));
            const schema::Check found = schema::check(db);
            QVERIFY(found.usable());
            QVERIFY(!found.complete());
            QCOMPARE(found.missingAddedTables, kTables);
        }
        {
            Database db;
            QVERIFY(openSchoolDatabase(db, path, PasswordStore::defaultPassword(), Access::ReadOnly).ok());
            SchoolTables f(&db);
            Model m;
            QVERIFY(loadWeek(f, m, 0).ok);
            QCOMPARE(m.blockCount, 5);
        }
        {
            Database db;
            QVERIFY(openSchoolDatabase(db, path, PasswordStore::defaultPassword()).ok());
            QVERIFY(schema::check(db).complete());
            SchoolTables f(&db);
            QVERIFY(f.assignments().joinAssignment(2, 1));
            QCOMPARE(count(db, QStringLiteral("TABLO_BIRLESIK_DERS")), 1);
        }

        TestContext t;
        SchoolTables& f = t.factory();
        const School s = addSchool(f);
        QVERIFY(f.assignments().joinAssignment(s.member, s.lead));
        QVERIFY(f.assignments().setFurtherTeachers(s.other, {s.veli}));
        QTemporaryDir elsewhere;
        const QString backup = elsewhere.path() + QStringLiteral("/gece.yedek");
        QVERIFY(backupOpenDatabase(t.databasePath(), backup).ok);
        f.assignments().separateAssignment(s.member);
        QVERIFY(f.assignments().setFurtherTeachers(s.other, {}));
        t.ctx().close();
        {
            DatabaseRestore restore(backup, t.databasePath());
            QVERIFY(restore.stage().ok);
            QVERIFY(restore.install().ok);
        }
        QVERIFY(t.ctx().open(t.databasePath()).ok());
        QCOMPARE(t.factory().assignments().leadOf(s.member), s.lead);
        QCOMPARE(t.factory().assignments().furtherTeachers(s.other), QVector<RowKey>{s.veli});
        QVERIFY(blockLengths(t.db(), int(s.member)).isEmpty());

        {
            Database db;
            QVERIFY(openWithAnyKey(db, backup, {PasswordStore::defaultPassword()}).ok());
            for (const QString& table : kTables) db.exec(QStringLiteral("DROP TABLE \"%1\"").arg(table));
        }
        t.ctx().close();
        {
            DatabaseRestore restore(backup, t.databasePath());
            QVERIFY(restore.stage().ok);
            QVERIFY(restore.install().ok);
        }
        QVERIFY(t.ctx().open(t.databasePath()).ok());
        QVERIFY(schema::check(t.db()).complete());
        QCOMPARE(t.factory().assignments().leadOf(s.member), RowKey(0));
    }
};

QTEST_GUILESS_MAIN(TestStoreJoined)
#include "tst_store_joined.moc"
