// Class-teacher-course rows and their placement rows, the class-course lists, the lesson hours,
// and the rollback of multi-row writes that fail half way.
#include "RecordFixture.h"

using namespace torvik;
using namespace torvik::test;

class TestAssignments : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { isolateSettings(); }

    void placementRowsFollowTheCourse_data() {
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("typed");
        QTest::addColumn<bool>("split");
        QTest::addColumn<bool>("joined");
        QTest::addColumn<QList<int>>("blocks");
        QTest::newRow("2, 2, 1") << 5 << 122 << false << false << QList<int>{2, 2, 1};
        QTest::newRow("2, 2, 1 may be split") << 5 << 122 << true << false << QList<int>{1, 1, 1, 1, 1};
        QTest::newRow("3, 2 may be joined") << 5 << 23 << false << true << QList<int>{1, 1, 1, 1, 1};
        QTest::newRow("3, 2") << 5 << 23 << false << false << QList<int>{3, 2};
        QTest::newRow("gaps skipped") << 5 << 302 << false << false << QList<int>{2, 3};
    }
    void placementRowsFollowTheCourse() {
        QFETCH(int, hours);
        QFETCH(int, typed);
        QFETCH(bool, split);
        QFETCH(bool, joined);
        QFETCH(QList<int>, blocks);
        TestContext t;
        auto& f = t.factory();
        const int course = addCourse(f, QStringLiteral("MAT"), hours, typed, split, joined);
        const int row = addAssignment(f, addClass(f, QStringLiteral("9-A")),
                                      addTeacher(f, QStringLiteral("A"), QStringLiteral("A")), course, 3);
        QCOMPARE(blockLengths(t.db(), row), blocks);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_ATAMA"), QStringLiteral("HAFTA_NO = 3")),
                 int(blocks.size()));
    }

    void teacherOnAndOffARow() {
        TestContext t;
        auto& f = t.factory();
        const int course = addCourse(f, QStringLiteral("MAT"), 4, 22);
        const int teacher = addTeacher(f, QStringLiteral("A"), QStringLiteral("A"));
        AssignmentRecord r;
        r.classes = addClass(f, QStringLiteral("9-A"));
        r.courses = course;
        QVERIFY(f.assignments().addAssignment(r));
        QVERIFY(r.index > 0);
        QCOMPARE(blockLengths(t.db(), r.index), QList<int>{});

        r.teachers = teacher;
        f.assignments().changeAssignment(r);
        QCOMPARE(f.assignments().loadAssignment(r.index).teachers, teacher);
        QCOMPARE(blockLengths(t.db(), r.index), (QList<int>{2, 2}));
        // A rebuild starts from scratch: positions and pins are gone.
        t.db().exec(
            QStringLiteral("UPDATE TABLO_ATAMA SET GUN_ID = 3, SAAT_ID = 4, YERLESTIMI = 1, CAKILDIMI = 1"));
        f.assignments().changeAssignment(r);
        QCOMPARE(blockLengths(t.db(), r.index), (QList<int>{2, 2}));
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_ATAMA"), QStringLiteral("CAKILDIMI = 1")), 0);

        r.teachers = -1;
        f.assignments().changeAssignment(r);
        QCOMPARE(blockLengths(t.db(), r.index), QList<int>{});

        // A course that has gone leaves a row with a teacher without blocks.
        r.teachers = teacher;
        r.courses = 99;
        f.assignments().changeAssignment(r);
        QCOMPARE(blockLengths(t.db(), r.index), QList<int>{});

        f.assignments().deleteAssignment(r.index);
        QVERIFY(!f.assignments().loadAssignment(r.index).found);
    }

    void groupedListFoldsTheWeeksOfASubject() {
        TestContext t;
        auto& f = t.factory();
        const int mat4 = addCourse(f, QStringLiteral("MAT"), 4, 22);
        const int mat6 = addCourse(f, QStringLiteral("MAT"), 6, 222);
        const int fiz = addCourse(f, QStringLiteral("FİZ"), 2, 2);
        const int ahmet = addTeacher(f, QStringLiteral("AHMET"), QStringLiteral("AH"));
        const int berna = addTeacher(f, QStringLiteral("BERNA"), QStringLiteral("BE"));
        const int cls = addClass(f, QStringLiteral("9-A"));
        const int other = addClass(f, QStringLiteral("9-B"));
        const int first = addAssignment(f, cls, ahmet, mat4, 0);
        const int second = addAssignment(f, cls, berna, mat4, 1);
        const int third = addAssignment(f, cls, -1, mat6, 3);
        const int physics = addAssignment(f, cls, -1, fiz, 2);
        addAssignment(f, other, berna, mat4, 0);

        const ListItems items = f.assignments().groupedListForClass(cls);
        QCOMPARE(captions(items), (QStringList{"FİZ", "MAT"}));
        QCOMPARE(items[1].subItems, (QStringList{"AHMET", "14", "4-4-0-6-0-0"}));
        QCOMPARE(items[1].keys, (QVector<RowKey>{first, second, third}));
        QCOMPARE(items[0].subItems, (QStringList{"", "2", "0-0-2-0-0-0"}));
        QCOMPARE(items[0].keys, QVector<RowKey>{physics});
        QVERIFY(f.assignments().groupedListForClass(999).isEmpty());
    }

    void copyAssignmentsReplacesTheTarget() {
        TestContext t;
        auto& f = t.factory();
        const int mat = addCourse(f, QStringLiteral("MAT"), 4, 22);
        const int fiz = addCourse(f, QStringLiteral("FİZ"), 2, 2);
        const int teacher = addTeacher(f, QStringLiteral("A"), QStringLiteral("A"));
        const int a = addClass(f, QStringLiteral("9-A"));
        const int b = addClass(f, QStringLiteral("9-B"));
        addAssignment(f, a, teacher, mat, 0);
        addAssignment(f, a, teacher, fiz, 2);
        const int old = addAssignment(f, b, teacher, mat, 5);

        f.assignments().copyAssignments(a, b);
        // The old row's key may come back for a copy (it was the largest), but not its blocks.
        QCOMPARE(blockLengths(t.db(), old), QList<int>{});
        QStringList rows;
        for (const auto& row :
             t.db()
                 .select(QStringLiteral("SELECT OGRETMEN_ID || '/' || DERS_ID || '/' || HAFTA_NO FROM "
                                        "TABLO_SOD WHERE SINIF_ID = %1 ORDER BY \"INDEX\"")
                             .arg(b))
                 .rows)
            rows << row[0].toString();
        QCOMPARE(rows, (QStringList{QStringLiteral("-1/%1/0").arg(mat), QStringLiteral("-1/%1/2").arg(fiz)}));
        // The source keeps its rows and blocks; only the source's blocks are in the table.
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_SOD"),
                       QStringLiteral("SINIF_ID = %1 AND OGRETMEN_ID = %2").arg(a).arg(teacher)),
                 2);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_ATAMA")), 3);

        f.assignments().copyAssignments(a, a);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_SOD"), QStringLiteral("SINIF_ID = %1").arg(a)), 2);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_ATAMA")), 3);
    }

    void classAndTeacherLists() {
        TestContext t;
        auto& f = t.factory();
        const int mat4 =
            addCourse(f, QStringLiteral("MAT"), 4, 22, false, false, QStringLiteral("MATEMATİK"));
        const int mat6 =
            addCourse(f, QStringLiteral("MAT"), 6, 222, false, false, QStringLiteral("MATEMATİK"));
        const int fiz = addCourse(f, QStringLiteral("FİZ"), 2, 2, false, false, QStringLiteral("FİZİK"));
        const int mak = addCourse(f, QStringLiteral("MAK"), 2, 2, false, false, QStringLiteral("MAKRO"));
        const int teacher = addTeacher(f, QStringLiteral("AHMET"), QStringLiteral("AH"));
        const int a = addClass(f, QStringLiteral("9-A"));
        const int b = addClass(f, QStringLiteral("9-B"));
        const int r1 = addAssignment(f, a, -1, mat4, 0);
        const int r2 = addAssignment(f, a, teacher, fiz, 0);
        const int r3 = addAssignment(f, b, -1, mat6, 4);
        const int r4 = addAssignment(f, b, -1, mak, 0);
        addAssignment(f, b, -1, fiz, 1);

        QStringList shortNames{QStringLiteral("FİZ")};
        const ListItems week0 = f.assignments().listForClassWeek(a, 0, shortNames);
        QCOMPARE(captions(week0), (QStringList{"MATEMATİK", "FİZİK"}));
        QCOMPARE(week0[0].data, r1);
        QCOMPARE(week0[0].subItems, QStringList{"4"});
        QCOMPARE(shortNames, (QStringList{"FİZ", "MAT"}));
        QCOMPARE(captions(f.courses().fillCoursesNotChosen(shortNames, QStringLiteral("INDEX"))),
                 QStringList{"MAK"});

        const ListItems taught = f.assignments().listForTeacherWeek(teacher, 0);
        QCOMPARE(taught.size(), 1);
        QCOMPARE(taught[0].caption, QStringLiteral("9-A"));
        QCOMPARE(taught[0].subItems, (QStringList{"FİZİK", "2"}));
        QCOMPARE(taught[0].data, r2);

        // Rows without a teacher, narrowed by "MA", in every week; typed lower case matches too.
        const ListItems open = f.assignments().listWithoutTeacher(QStringLiteral("ma"));
        QVector<int> keys;
        for (const auto& i : open) keys << i.data;
        std::sort(keys.begin(), keys.end());
        QCOMPARE(keys, (QVector<int>{r1, r3, r4}));
        QCOMPARE(f.assignments().listWithoutTeacher(QString()).size(), 4);

        const AssignmentRecordResult found =
            f.assignments().findAssignmentForSubject(b, QStringLiteral("MAT"), false);
        QVERIFY(found.found);
        QCOMPARE(found.index, r3);
        QVERIFY(!f.assignments().findAssignmentForSubject(a, QStringLiteral("MAK"), true).found);
    }

    void lessonHoursAreReplacedAsAWhole() {
        TestContext t;
        auto& s = t.factory().lessonHours();
        LessonHourRecords untouched{};
        untouched[1].name = QStringLiteral("eski");
        s.loadLessonHours(untouched);
        QCOMPARE(untouched[1].name, QStringLiteral("eski"));

        LessonHourRecords hours{};
        for (int i = 1; i <= 64; ++i)
            hours[i] = {500 + i, QStringLiteral("%1:00").arg(i % 24, 2, 10, QLatin1Char('0')), i <= 32};
        s.storeLessonHours(hours, 64);
        hours[5].name = QStringLiteral("09:45");
        s.storeLessonHours(hours, 64);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_SAAT")), 64);
        QCOMPARE(t.db()
                     .scalar(QStringLiteral("SELECT MIN(\"INDEX\") || '-' || MAX(\"INDEX\") FROM TABLO_SAAT"))
                     .toString(),
                 QStringLiteral("1-64"));
        LessonHourRecords loaded{};
        loaded[65].name = QStringLiteral("kalır");
        s.loadLessonHours(loaded);
        QCOMPARE(loaded[5].name, QStringLiteral("09:45"));
        QCOMPARE(loaded[5].index, 5);
        QVERIFY(loaded[32].weekday);
        QVERIFY(!loaded[33].weekday);
        QCOMPARE(loaded[65].name, QStringLiteral("kalır"));
    }

    void digitsOnly_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("digits");
        QTest::newRow("12") << "12" << true;
        QTest::newRow("007") << "007" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank") << "1 2" << false;
        QTest::newRow("sign") << "-3" << false;
        QTest::newRow("point") << "1.5" << false;
        QTest::newRow("arabic digit") << QString::fromUtf8("١") << false;
    }
    void digitsOnly() {
        QFETCH(QString, text);
        QFETCH(bool, digits);
        QCOMPARE(torvik::digitsOnly(text), digits);
    }

    // Every multi-row write runs in one transaction: a statement failing late in it leaves the file
    // exactly as it was, and the error reaches the caller.
    void failedCascadeLeavesNothing_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("trigger"); // makes a later statement of the operation fail
        QTest::newRow("delete course") << "deleteCourse"
                                       << "BEFORE DELETE ON TABLO_ATAMA";
        QTest::newRow("delete class") << "deleteClass"
                                      << "BEFORE DELETE ON TABLO_ATAMA";
        QTest::newRow("delete teacher") << "deleteTeacher"
                                        << "BEFORE DELETE ON TABLO_ATAMA";
        QTest::newRow("change week") << "changeWeek"
                                     << "BEFORE INSERT ON TABLO_ATAMA";
        QTest::newRow("change course") << "changeCourse"
                                       << "BEFORE INSERT ON TABLO_ATAMA";
        QTest::newRow("copy assignments") << "copyAssignments"
                                          << "BEFORE INSERT ON TABLO_SOD";
        QTest::newRow("copy week") << "copyWeek"
                                   << "BEFORE INSERT ON TABLO_SINIF_GIRIS_CIKIS";
        QTest::newRow("add class") << "addClass"
                                   << "BEFORE UPDATE ON TABLO_SINIF_GIRIS_CIKIS";
        QTest::newRow("lesson hours") << "lessonHours"
                                      << "BEFORE INSERT ON TABLO_SAAT WHEN NEW.\"INDEX\" = 40";
    }
    void failedCascadeLeavesNothing() {
        QFETCH(QString, operation);
        QFETCH(QString, trigger);
        TestContext t;
        auto& f = t.factory();
        const int mat = addCourse(f, QStringLiteral("MAT"), 4, 22);
        const int teacher = addTeacher(f, QStringLiteral("A"), QStringLiteral("A"));
        const int a = addClass(f, QStringLiteral("9-A"));
        const int b = addClass(f, QStringLiteral("9-B"));
        addAssignment(f, a, teacher, mat, 0);
        addAssignment(f, a, teacher, mat, 2);
        addAssignment(f, b, teacher, mat, 0);
        LessonHourRecords hours{};
        for (int i = 1; i <= 64; ++i)
            hours[i].name = QStringLiteral("08:%1").arg(i % 60, 2, 10, QLatin1Char('0'));
        f.lessonHours().storeLessonHours(hours, 64);
        const QString before = dumpCoreTables(t.db());

        t.db().exec(
            QStringLiteral("CREATE TRIGGER fail_late %1 BEGIN SELECT RAISE(ABORT, 'yarıda kaldı'); END")
                .arg(trigger));
        auto& w = f.attendance();
        try {
            if (operation == QLatin1String("deleteCourse")) f.courses().deleteCourse(mat);
            if (operation == QLatin1String("deleteClass")) f.classes().deleteClass(a);
            if (operation == QLatin1String("deleteTeacher")) f.teachers().deleteTeacher(teacher);
            if (operation == QLatin1String("changeWeek")) {
                AttendanceRecordResult r = w.loadWeeklyRow(w.findWeeklyRow(a, 0));
                r.schoolClass.name = QStringLiteral("9-Z");
                r.setDay(2, 1, 4);
                w.changeWeek(r);
            }
            if (operation == QLatin1String("changeCourse")) {
                CourseRecordResult r = f.courses().loadCourse(mat);
                r.name = QStringLiteral("YENİ AD");
                f.courses().changeCourse(r);
            }
            if (operation == QLatin1String("copyAssignments")) f.assignments().copyAssignments(a, b);
            if (operation == QLatin1String("copyWeek")) w.copyWeek(0, 3);
            if (operation == QLatin1String("addClass")) addClass(f, QStringLiteral("9-C"));
            if (operation == QLatin1String("lessonHours")) f.lessonHours().storeLessonHours(hours, 64);
            QFAIL("the failing statement did not reach the caller");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("yarıda kaldı")), qPrintable(e.message()));
        }
        QVERIFY(!t.db().inTransaction());
        QCOMPARE(dumpCoreTables(t.db()), before);
    }
};

QTEST_MAIN(TestAssignments)
#include "tst_assignments.moc"
