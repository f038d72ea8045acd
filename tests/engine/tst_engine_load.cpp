// The model's start values, filling it from a week's rows, the bounds, and what the writer reads back.
#include "Engine.h"
#include "RuleChecker.h"
#include "SchoolBuilder.h"
#include "WeekLoad.h"

#include <QTest>

using namespace torvik;
using namespace torvik::test;

namespace {

// Everything fillModel() may write, for "the model is unchanged" checks.
bool sameLoadedState(const Model& a, const Model& b) {
    return a.courses == b.courses && a.classes == b.classes && a.teachers == b.teachers &&
           a.blocks == b.blocks && a.assignments == b.assignments && a.constraints == b.constraints &&
           a.lessonHours == b.lessonHours && a.lessonHourTexts == b.lessonHourTexts && a.run == b.run &&
           a.teacherCount == b.teacherCount && a.classCount == b.classCount &&
           a.courseCount == b.courseCount && a.assignmentCount == b.assignmentCount &&
           a.blockCount == b.blockCount;
}

// One class, one teacher, two courses: the base of most cases here.
struct Small {
    SchoolBuilder b;
    int t, c, mat, fiz, sMat, sFiz;
    Small() {
        t = b.teacher("AYŞE");
        c = b.klass("9A");
        b.attendDays(c, {1, 2, 3, 4, 5}, 1, 6);
        mat = b.course("MAT", {2, 2});
        fiz = b.course("FİZ", {1});
        sMat = b.assign(c, t, mat);
        sFiz = b.assign(c, t, fiz);
    }
};

} // namespace

class TestEngineLoad : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startValues() {
        auto m = std::make_unique<Model>();
        QCOMPARE(m->teacherCount + m->classCount + m->courseCount + m->assignmentCount + m->blockCount, 0);
        QCOMPARE(m->run.currentWeek, 0);
        QCOMPARE(m->constraints.dailyMaximum, 15);
        QCOMPARE(static_cast<double>(m->run.generatorState), 0.37948538475873);
        QCOMPARE(m->run.automaticRun + m->run.firstPhase + m->run.stop + m->run.engineFixedCount, 0);
        QCOMPARE(m->lessonHourTexts[1][1], std::string("  :  "));
        QCOMPARE(m->lessonHourTexts[16][4], std::string("  :  "));
        QCOMPARE(m->lessonHourTexts[0][0], std::string());
        QCOMPARE(m->blocks[1], Block{});
        QCOMPARE(static_cast<int>(m->blocks.size()), kMaxBlocks + 1);
        QCOMPARE(static_cast<int>(m->teachers.size()), kMaxTeachers + 1);
    }

    void closedHoursText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("open");
        const QString all(112, QLatin1Char('1'));
        QString tuesday3 = all;
        tuesday3[16 + 3 - 1] = QLatin1Char('0');
        QTest::newRow("empty text closes everything") << QString() << 1 << 1 << 0;
        QTest::newRow("all ones, first hour") << all << 1 << 1 << 1;
        QTest::newRow("all ones, last hour") << all << 7 << 16 << 1;
        QTest::newRow("zero at (day-1)*16+hour") << tuesday3 << 2 << 3 << 0;
        QTest::newRow("its neighbour stays open") << tuesday3 << 2 << 4 << 1;
        QTest::newRow("short text closes the rest") << QString(20, QLatin1Char('1')) << 2 << 5 << 0;
        QTest::newRow("other characters close") << QString(112, QLatin1Char('x')) << 3 << 3 << 0;
    }
    void closedHoursText() {
        QFETCH(QString, text);
        QFETCH(int, day);
        QFETCH(int, hour);
        QFETCH(int, open);
        Small s;
        s.b.setClosedText(s.t, 0, text.toStdString());
        auto m = loadSchool(s.b.build());
        QCOMPARE(static_cast<int>(m->teachers[1].openHours[0][day][hour]), open);
        QCOMPARE(static_cast<int>(m->teachers[1].openHours[1][day][hour]), 1); // other weeks untouched
    }

    void attendanceWindow() {
        Small s;
        s.b.attend(s.c, 1, 0, 0);
        s.b.attend(s.c, 2, 3, 5);
        const int other = s.b.klass("9B");
        s.b.noAttendanceRow(other);
        auto m = loadSchool(s.b.build());
        for (int h = 0; h <= 16; ++h) QCOMPARE(static_cast<int>(m->classes[1].freeGrid[1][h]), 0);
        for (int h = 1; h <= 16; ++h)
            QCOMPARE(static_cast<int>(m->classes[1].freeGrid[2][h]), (h >= 3 && h <= 5) ? 1 : 0);
        QCOMPARE(m->classes[1].attendance[0][2], (std::array<int, 2>{3, 5}));
        for (int d = 1; d <= 7; ++d) QCOMPARE(m->classes[2].attendance[0][d], (std::array<int, 2>{0, 0}));
    }

    void constraintRows() {
        Small s;
        s.b.pair(s.mat, s.fiz, 1);
        s.b.pair(s.mat, s.fiz, 4); // no such kind
        s.b.pair(s.fiz, s.mat, 2);
        s.b.courseHour(999, 1, 1, 4); // no such course
        s.b.courseHour(s.mat, 8, 1, 4);
        s.b.courseHour(s.mat, 3, 20, 20); // the later row wins
        auto m = loadSchool(s.b.build());
        QCOMPARE(m->constraints.differentDay.count, 1);
        QCOMPARE(m->constraints.consecutive.count, 1);
        QCOMPARE(m->constraints.notConsecutive.count, 0);
        QCOMPARE(m->constraints.differentDay.names[1], (std::array<std::string, 2>{"MAT", "FİZ"}));
        QCOMPARE(m->constraints.consecutive.pairs[1], (std::array<RowId, 2>{s.fiz, s.mat}));
        QCOMPARE(m->courses[1].hourRestricted, 1);
        QCOMPARE(m->courses[1].restrictedDay, 3);
        QCOMPARE(m->courses[1].restrictedFrom, 20);
        QCOMPARE(m->courses[2].hourRestricted, 0);

        // Reloading after the restriction rows are gone leaves the course without one.
        s.b.data().courseHours.clear();
        QVERIFY(fillModel(*m, s.b.build()).ok);
        QCOMPARE(m->courses[1].hourRestricted, 0);
    }

    void linkingLastMatchWins() {
        Small s;
        // A second teacher row with the id of the first: the last row of that id gets the blocks.
        s.b.data().teachers.push_back(s.b.data().teachers[0]);
        s.b.data().teachers[1].name = "AYŞE (2)";
        // A block whose assignment row is missing links to nothing and is never placed.
        WeekData::Block orphan;
        orphan.id = 99;
        orphan.assignmentId = 42;
        orphan.length = 1;
        orphan.assignmentFound = false;
        orphan.placed = true;
        orphan.day = 1;
        orphan.hour = 1;
        s.b.data().blocks.push_back(orphan);
        auto m = loadSchool(s.b.build());
        QCOMPARE(m->blocks[1].teacherSlot, 2);
        QCOMPARE(m->blocks[1].flexible, 0);
        QCOMPARE(m->assignments[1].blockCount, 2);
        QCOMPARE(m->assignments[1].blocks[2], 2);
        const Block& o = m->blocks[m->blockCount];
        QCOMPARE(o.assignmentSlot + o.classSlot + o.teacherSlot + o.courseSlot, 0);
        QCOMPARE(o.courseId, -1);
        QCOMPARE(o.placed, 0);
        QCOMPARE(o.day, 1); // keeps its stored position
    }

    void storedPlacements() {
        SchoolBuilder b;
        const int t = b.teacher("ALİ");
        const int c1 = b.klass("10A"), c2 = b.klass("10B");
        b.attendDays(c1, {1, 2}, 1, 8);
        b.attendDays(c2, {1, 2}, 3, 8);
        const int mat = b.course("MAT", {1});
        const int geo = b.course("GEO", {2});
        b.courseHour(geo, 8, 1, 16);
        const int e1 = b.blocksOf(b.assign(c1, t, mat))[0];
        const int e2 = b.blocksOf(b.assign(c2, t, mat))[0];
        const int e3 = b.blocksOf(b.assign(c2, t, geo))[0];
        const int e4 = b.blocksOf(b.assign(c1, t, geo))[0];
        b.stored(e1, 1, 4);
        b.stored(e2, 1, 4); // the same teacher at the same hour: the lower slot wins
        b.stored(e3, 2, 1); // class 10B starts at hour 3 on Tuesday
        b.stored(e4, 2, 5);
        auto m = loadSchool(b.build());
        QCOMPARE(m->blocks[1].placed, 1);
        QCOMPARE(m->blocks[2].placed, 0);
        QCOMPARE(m->blocks[2].day, 1);
        QCOMPARE(m->blocks[2].hour, 4);
        QCOMPARE(m->blocks[3].placed, 0);
        QCOMPARE(m->blocks[4].placed, 1);
        // A restricted lesson the loader places stays movable: only the user's pins are fixed between runs.
        QCOMPARE(m->blocks[4].fixed, 0);
        QVERIFY2(checkInvariants(*m).empty(), describe(checkInvariants(*m)).c_str());
    }

    // The bound, its limit and what was found; the texts made of them are the load texts' tests.
    void boundsRefused_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("bound");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("found");
        const auto row = [](const char* name, const char* what, LoadBound bound, int limit, int found) {
            QTest::newRow(name) << QString::fromLatin1(what) << int(bound) << limit << found;
        };
        row("teachers", "teachers", LoadBound::Teachers, 500, 501);
        row("classes", "classes", LoadBound::Classes, 500, 501);
        row("courses", "courses", LoadBound::Courses, 500, 501);
        row("assignments", "assignments", LoadBound::Assignments, 10000, 10001);
        row("elements", "elements", LoadBound::Blocks, 10000, 10001);
        row("elements of one assignment", "perAssignment", LoadBound::BlocksOfAssignment, 25, 26);
        row("different-day pairs", "pairs1", LoadBound::DifferentDayPairs, 200, 201);
        row("consecutive pairs", "pairs2", LoadBound::ConsecutivePairs, 200, 201);
        row("not-consecutive pairs", "pairs3", LoadBound::NotConsecutivePairs, 200, 201);
        row("lesson hours", "hours", LoadBound::LessonHours, 100, 101);
        row("week", "week", LoadBound::Week, 5, 6);
    }
    void boundsRefused() {
        QFETCH(QString, what);
        QFETCH(int, bound);
        QFETCH(int, limit);
        QFETCH(int, found);
        Small s;
        s.b.stored(1, 1, 1);
        auto m = loadSchool(s.b.build());
        const auto before = std::make_unique<Model>(*m);

        WeekData big = s.b.build();
        if (what == "teachers") big.teachers.resize(501);
        if (what == "classes") big.classes.resize(501);
        if (what == "courses") big.courses.resize(501);
        if (what == "assignments") big.assignments.resize(10001);
        if (what == "elements") big.blocks.resize(10001, big.blocks[0]);
        if (what == "perAssignment") big.blocks.assign(26, big.blocks[0]);
        if (what.startsWith("pairs"))
            big.coursePairs.resize(201, {1, 2, what.right(1).toInt(), "MAT", "FİZ"});
        if (what == "hours") big.lessonHours.resize(101);
        if (what == "week") big.week = 6;
        const LoadCheck r = fillModel(*m, big);
        QVERIFY(!r.ok);
        QCOMPARE(int(r.bound), bound);
        QCOMPARE(r.limit, std::int64_t(limit));
        QCOMPARE(r.found, std::int64_t(found));
        QCOMPARE(r.assignmentId, what == "perAssignment" ? big.blocks[0].assignmentId : 0);
        QCOMPARE(checkBounds(big), r);
        QVERIFY(sameLoadedState(*m, *before));
    }

    void boundsAccepted() {
        // The bounds themselves fit: 500 teachers, 25 blocks of one assignment, 200 pairs of a kind.
        Small s;
        WeekData data = s.b.build();
        for (int i = 2; i <= 500; ++i) {
            WeekData::Teacher t = data.teachers[0];
            t.id = i;
            data.teachers.push_back(t);
        }
        data.blocks.assign(25, data.blocks[0]);
        data.coursePairs.resize(200, {1, 2, 1, "MAT", "FİZ"});
        auto m = std::make_unique<Model>();
        QVERIFY(fillModel(*m, data).ok);
        QCOMPARE(m->teacherCount, 500);
        QCOMPARE(m->assignments[1].blockCount, 25);
        QCOMPARE(m->constraints.differentDay.count, 200);
    }

    void writerRows() {
        Small s;
        s.b.closeHour(s.t, 1, 1);
        auto m = loadSchool(s.b.build());
        m->teachers[1].openHours[2][3][5] = 0; // week 2, Wednesday, hour 5
        const auto rows = openHoursRows(*m, m->teacherCount);
        QCOMPARE(rows.size(), std::size_t(1));
        const std::string& week2 = rows[0].closedHours[2];
        QCOMPARE(week2.size(), std::size_t(112));
        QCOMPARE(week2[37 - 1], '0');
        QCOMPARE(static_cast<int>(std::count(week2.begin(), week2.end(), '0')), 1);
        QCOMPARE(rows[0].closedHours[0][0], '0');
        QCOMPARE(rows[0].closedHours[0].substr(1), std::string(111, '1'));
    }

    void storeThenLoadReproducesPlacements() {
        Small s;
        auto m = loadSchool(s.b.build());
        Engine engine(*m);
        QVERIFY(engine.place(1, 2, 1));
        QVERIFY(engine.place(2, 4, 3));
        m->blocks[2].fixed = 1;
        const auto rows = placementRows(*m, m->blockCount);
        QCOMPARE(rows.size(), std::size_t(3));
        QCOMPARE(rows[1].id, 2);
        QCOMPARE(rows[1].day, 4);
        QCOMPARE(rows[1].hour, 3);
        QVERIFY(rows[1].placed && rows[1].fixed);
        QVERIFY(!rows[2].placed);

        WeekData stored = s.b.build();
        applyPlacements(stored, *m);
        auto again = loadSchool(stored);
        for (int e = 1; e <= m->blockCount; ++e) {
            QCOMPARE(again->blocks[e].placed, m->blocks[e].placed);
            QCOMPARE(again->blocks[e].day, m->blocks[e].day);
            QCOMPARE(again->blocks[e].hour, m->blocks[e].hour);
        }
        QCOMPARE(again->teachers[1].classGrid, m->teachers[1].classGrid);
    }

    void lessonHours() {
        auto m = std::make_unique<Model>();
        std::vector<WeekData::LessonHour> rows;
        for (int i = 1; i <= 64; ++i) rows.push_back({i, "r" + std::to_string(i), i <= 32});
        QVERIFY(loadLessonHours(*m, rows).ok);
        QCOMPARE(m->lessonHourTexts[3][1], std::string("r3"));
        QCOMPARE(m->lessonHourTexts[3][2], std::string("r19"));
        QCOMPARE(m->lessonHourTexts[3][3], std::string("r35"));
        QCOMPARE(m->lessonHourTexts[3][4], std::string("r51"));
        QCOMPARE(m->lessonHours[64].weekday, false);
        QVERIFY(loadLessonHours(*m, {}).ok); // an empty table leaves everything as it was
        QCOMPARE(m->lessonHourTexts[3][4], std::string("r51"));
    }
};

QTEST_APPLESS_MAIN(TestEngineLoad)
#include "tst_engine_load.moc"
