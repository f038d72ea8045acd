// Placement primitives: feasibility, candidates with their roles and masks, neighbours' blocked matrices,
// remove in and out of a run, a seeded random place/remove walk that keeps every invariant, and the
// engine's own self-check over moves and a run.
#include "Engine.h"
#include "PlacedWeek.h"
#include "RuleChecker.h"
#include "SchoolBuilder.h"
#include "SmallPlanted.h"
#include "WeekLoad.h"
#include "exact/ExactStage.h"

#include <QTest>

#include <random>

using namespace torvik;
using namespace torvik::test;

namespace {

std::vector<std::pair<int, int>> candidates(Engine& engine, int e) {
    engine.computeCandidates(e);
    const Block& el = engine.model().blocks[e];
    std::vector<std::pair<int, int>> out;
    for (int k = 1; k <= el.candidateCount; ++k) out.push_back({el.candidates[k].day, el.candidates[k].hour});
    return out;
}

std::vector<int> startsOnDay(Engine& engine, int e, int day) {
    std::vector<int> out;
    for (auto [d, h] : candidates(engine, e))
        if (d == day) out.push_back(h);
    return out;
}

std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

std::vector<DayHour<int>> blockedMatrices(const Model& m) {
    std::vector<DayHour<int>> out;
    for (int e = 1; e <= m.blockCount; ++e) out.push_back(m.blocks[e].blocked);
    return out;
}

struct Recorder : RunObserver {
    std::vector<std::array<int, 3>> placings;
    std::vector<int> shown;
    void placing(int e, int count, int k) override { placings.push_back({e, count, k}); }
    void showBlock(int e) override { shown.push_back(e); }
};

} // namespace

class TestEnginePrimitives : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowOfEightHours() {
        SchoolBuilder b;
        const int t = b.teacher("ALİ"), c = b.klass("9A");
        b.attend(c, 1, 1, 8);
        b.assign(c, t, b.course("MAT", {2}));
        auto m = loadSchool(b.build());
        Engine engine(*m);
        QCOMPARE(startsOnDay(engine, 1, 1), range(1, 7));
        QCOMPARE(static_cast<int>(candidates(engine, 1).size()), 7);
        QCOMPARE(engine.canPlace(1, 1, 8), 0);
    }

    // The last hour of a day is 16: a block may end there and not beyond, in the plain rule and in both
    // roles of a consecutive pair, whose two blocks end by hour 15 when the leader places itself and by
    // 16 when the follower does.
    void candidatesEndAtHour16_data() {
        QTest::addColumn<int>("role"); // 0 plain, 1 leader, 2 follower
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("partner"); // the other block's length in a pair
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("one hour") << 0 << 1 << 0 << 1 << 16;
        QTest::newRow("two hours") << 0 << 2 << 0 << 1 << 15;
        QTest::newRow("three hours") << 0 << 3 << 0 << 1 << 14;
        QTest::newRow("leader, one hour before one") << 1 << 1 << 1 << 1 << 14;
        QTest::newRow("leader, two hours before one") << 1 << 2 << 1 << 1 << 13;
        QTest::newRow("follower, one hour after one") << 2 << 1 << 1 << 2 << 16;
        QTest::newRow("follower, one hour after two") << 2 << 1 << 2 << 3 << 16;
    }
    void candidatesEndAtHour16() {
        QFETCH(int, role);
        QFETCH(int, length);
        QFETCH(int, partner);
        QFETCH(int, first);
        QFETCH(int, last);
        SchoolBuilder b;
        const int t = b.teacher("ALİ"), other = b.teacher("VELİ"), c = b.klass("9A");
        b.attend(c, 1, 1, 16);
        const int course = b.course("GEO", {length});
        const int e = b.blocksOf(b.assign(c, t, course))[0];
        if (role != 0) {
            const int partnerCourse = b.course("COĞ", {partner});
            b.assign(c, other, partnerCourse);
            if (role == 1) b.pair(course, partnerCourse, 2);
            if (role == 2) b.pair(partnerCourse, course, 2);
        }
        auto m = loadSchool(b.build());
        Engine engine(*m);
        const int slot = slotOf(*m, e);
        QCOMPARE(startsOnDay(engine, slot, 1), range(first, last));
        if (role == 0) {
            QCOMPARE(engine.canPlace(slot, 1, 17 - length), 1);
            QCOMPARE(engine.canPlace(slot, 1, 18 - length), 0);
            QCOMPARE(rules::allowedStarts(*m, m->blocks[slot], 1), rules::hourRange(1, 17 - length));
            QVERIFY(rules::inWeek(7, 17 - length, length));
            QVERIFY(!rules::inWeek(7, 18 - length, length));
        }
    }

    // Every stage reaches the last hour: lessons that fit only at its end are placed by the driver, the
    // completion search and the exact stage alike.
    void everyStageUsesHour16() {
        SchoolBuilder b;
        const int t = b.teacher("ALİ"), u = b.teacher("VELİ");
        const int late = b.klass("9A"), later = b.klass("9B");
        b.attend(late, 1, 15, 16);
        b.attend(later, 2, 16, 16);
        const int two = b.blocksOf(b.assign(late, t, b.course("MAT", {2})))[0];
        const int one = b.blocksOf(b.assign(later, u, b.course("FİZ", {1})))[0];
        const auto atTheEnd = [&](const Model& m) {
            const Block &x = m.blocks[slotOf(m, two)], &y = m.blocks[slotOf(m, one)];
            return x.placed && x.day == 1 && x.hour == 15 && y.placed && y.day == 2 && y.hour == 16;
        };
        {
            auto m = loadSchool(b.build());
            Engine engine(*m);
            engine.solve();
            QVERIFY(atTheEnd(*m));
        }
        {
            auto m = loadSchool(b.build());
            m->run.automaticRun = 1;
            m->run.bestUnplacedCount = m->run.bestUnplacedHours = m->run.bestGapCount = 10000;
            Engine engine(*m);
            QCOMPARE(engine.complete().unplacedAfter, 0);
            QVERIFY(atTheEnd(*m));
        }
        {
            auto m = loadSchool(b.build());
            exact::ExactStage stage(*m);
            const exact::ExactResult r = stage.solve({});
            QCOMPARE(r.outcome, exact::Outcome::Satisfiable);
            Engine engine(*m);
            QCOMPARE(engine.placeAll(r.positions), 0);
            QVERIFY(atTheEnd(*m));
        }
    }

    void closedHour() {
        SchoolBuilder b;
        const int t = b.teacher("ALİ"), c = b.klass("9A");
        b.attendDays(c, {1, 2}, 1, 6);
        b.assign(c, t, b.course("MAT", {2}));
        b.closeHour(t, 2, 3);
        auto m = loadSchool(b.build());
        Engine engine(*m);
        QCOMPARE(startsOnDay(engine, 1, 2), (std::vector<int>{1, 4, 5}));
        QCOMPARE(startsOnDay(engine, 1, 1), range(1, 5));
        engine.resetGrids();
        QCOMPARE(m->blocks[1].blocked[2][3], kClosedHourWeight);
    }

    void dailyMaximum() {
        SchoolBuilder b;
        b.dailyMaximum(6);
        const int t = b.teacher("ALİ"), c = b.klass("9A"), busy = b.klass("9B");
        b.attend(c, 3, 1, 10);
        b.attend(busy, 3, 1, 10);
        const int two = b.blocksOf(b.assign(c, t, b.course("MAT", {2})))[0];
        const int one = b.blocksOf(b.assign(c, t, b.course("FİZ", {1})))[0];
        const int five = b.blocksOf(b.assign(busy, t, b.course("TÜR", {5})))[0];
        b.stored(five, 3, 1);
        auto m = loadSchool(b.build());
        Engine engine(*m);
        QCOMPARE(m->blocks[slotOf(*m, five)].placed, 1);
        QVERIFY(startsOnDay(engine, slotOf(*m, two), 3).empty());
        QCOMPARE(startsOnDay(engine, slotOf(*m, one), 3), range(6, 10));
    }

    void sameLessonNeighbours_data() {
        QTest::addColumn<bool>("divisible");
        QTest::newRow("divisible course") << true;
        QTest::newRow("neither divisible nor joinable") << false;
    }
    void sameLessonNeighbours() {
        QFETCH(bool, divisible);
        SchoolBuilder b;
        const int t = b.teacher("ALİ"), c = b.klass("9A");
        b.attendDays(c, {1, 2}, 1, 8);
        b.assign(c, t, b.course("REH", {1, 1, 1}, divisible));
        auto m = loadSchool(b.build());
        Engine engine(*m);
        QVERIFY(engine.place(1, 1, 4));
        for (int other : {2, 3})
            for (int h = 1; h <= 16; ++h) {
                const bool free = divisible && (h == 3 || h == 5);
                QVERIFY2((m->blocks[other].blocked[1][h] == 0) == free, qPrintable(QString::number(h)));
                QCOMPARE(m->blocks[other].blocked[2][h], 0);
            }
    }

    void coursePairs() {
        SchoolBuilder b;
        const int t1 = b.teacher("ALİ"), t2 = b.teacher("VELİ"), c = b.klass("9A");
        b.attendDays(c, {1, 2, 3, 4, 5}, 1, 8);
        const int a = b.course("MAT", {2}), bb = b.course("FİZ", {1}), dd = b.course("KİM", {1});
        const int a2 = b.course("MAT", {1}); // another row with the short name of a constrained course
        b.assign(c, t1, a);
        b.assign(c, t2, bb);
        b.assign(c, t2, dd);
        b.assign(c, t2, a2);
        b.pair(a, bb, 3); // not consecutive
        b.pair(a, dd, 1); // different day
        auto m = loadSchool(b.build());
        Engine engine(*m);
        QCOMPARE(engine.relationKind(2, 1), 1);
        QCOMPARE(engine.relationKind(3, 1), 2);
        QCOMPARE(engine.relationKind(3, 4), 2); // matched by short name
        QCOMPARE(engine.relationKind(2, 3), 0);

        QVERIFY(engine.place(1, 4, 2)); // MAT on Thursday 2-3
        QVERIFY(m->blocks[2].blocked[4][1] > 0);
        QVERIFY(m->blocks[2].blocked[4][4] > 0);
        QCOMPARE(m->blocks[2].blocked[4][5], 0);
        QVERIFY(!startsOnDay(engine, 2, 4).empty());

        QVERIFY(engine.remove(1, 4, 2));
        QVERIFY(engine.place(1, 5, 1)); // MAT on Friday
        QVERIFY(startsOnDay(engine, 3, 5).empty());
        QVERIFY(!startsOnDay(engine, 3, 4).empty());
    }

    void consecutivePair() {
        SchoolBuilder b;
        const int t1 = b.teacher("ALİ"), t2 = b.teacher("VELİ"), c = b.klass("9A");
        b.attendDays(c, {1, 2}, 1, 8);
        const int a = b.course("GEO", {2}), second = b.course("COĞ", {1});
        const int ea = b.blocksOf(b.assign(c, t1, a))[0];
        const int eb = b.blocksOf(b.assign(c, t2, second))[0];
        b.pair(a, second, 2);
        {
            // Partner placed at Monday 5: the leader fits only directly before it.
            SchoolBuilder placed = b;
            placed.stored(eb, 1, 5);
            auto m = loadSchool(placed.build());
            Engine engine(*m);
            QCOMPARE(candidates(engine, slotOf(*m, ea)), (std::vector<std::pair<int, int>>{{1, 3}}));
        }
        {
            // Partner unplaced: positions after which the partner still fits, ending by hour 15 and inside
            // the class's hours, on both days.
            auto m = loadSchool(b.build());
            Engine engine(*m);
            std::vector<std::pair<int, int>> expected;
            for (int d : {1, 2})
                for (int v = 1; v <= 6; ++v) expected.push_back({d, v});
            QCOMPARE(candidates(engine, slotOf(*m, ea)), expected);
            // The follower likewise takes the positions right after a feasible leader.
            QCOMPARE(startsOnDay(engine, slotOf(*m, eb), 1), range(3, 8));
        }
        {
            // No room for the pair (the partner's teacher is closed all of the leader's days): plain rule.
            SchoolBuilder closed = b;
            closed.setClosedText(t2, 0, std::string(112, '0'));
            auto m = loadSchool(closed.build());
            Engine engine(*m);
            std::vector<std::pair<int, int>> expected;
            for (int d : {1, 2})
                for (int v = 1; v <= 7; ++v) expected.push_back({d, v});
            QCOMPARE(candidates(engine, slotOf(*m, ea)), expected);
        }
    }

    void courseHourRestriction_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("exit");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("restrictionDay");
        QTest::addColumn<QList<int>>("mondayStarts");
        QTest::addColumn<QList<int>>("tuesdayStarts");
        QTest::newRow("last hours, every day") << 1 << 7 << 20 << 20 << 8 << QList<int>{6} << QList<int>{6};
        QTest::newRow("first hours, every day")
            << 2 << 9 << 0 << 0 << 8 << QList<int>{2, 3} << QList<int>{2, 3};
        QTest::newRow("window on Tuesday") << 1 << 9 << 4 << 7 << 2 << QList<int>{} << QList<int>{4, 5, 6};
    }
    void courseHourRestriction() {
        QFETCH(int, entry);
        QFETCH(int, exit);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, restrictionDay);
        QFETCH(QList<int>, mondayStarts);
        QFETCH(QList<int>, tuesdayStarts);
        SchoolBuilder b;
        const int t = b.teacher("ALİ"), c = b.klass("9A");
        b.attendDays(c, {1, 2}, entry, exit);
        const int course = b.course("MÜZ", {2});
        b.assign(c, t, course);
        b.courseHour(course, restrictionDay, start, end);
        auto m = loadSchool(b.build());
        Engine engine(*m);
        const auto mon = startsOnDay(engine, 1, 1), tue = startsOnDay(engine, 1, 2);
        QCOMPARE(QList<int>(mon.begin(), mon.end()), mondayStarts);
        QCOMPARE(QList<int>(tue.begin(), tue.end()), tuesdayStarts);
        // Placed outside a run the lesson stays movable; during the driver it becomes fixed.
        QVERIFY(engine.place(1, 2, tuesdayStarts.first()));
        QCOMPARE(m->blocks[1].fixed, 0);
        QVERIFY(engine.remove(1, 2, tuesdayStarts.first()));
        m->run.automaticRun = 1;
        QVERIFY(engine.place(1, 2, tuesdayStarts.first()));
        QCOMPARE(m->blocks[1].fixed, 1);
    }

    void removeFixed() {
        SchoolBuilder b;
        const int t = b.teacher("ALİ"), c = b.klass("9A");
        b.attend(c, 1, 1, 8);
        b.assign(c, t, b.course("MAT", {1, 1}));
        auto m = loadSchool(b.build());
        Engine engine(*m);
        QVERIFY(engine.place(1, 1, 2));
        QVERIFY(engine.place(2, 1, 5) == 0); // the same lesson twice on one day
        m->blocks[1].fixed = 1;
        m->run.automaticRun = 1;
        QCOMPARE(engine.remove(1, 1, 2), 0);
        m->blocks[1].fixed = 0;
        QCOMPARE(engine.remove(1, 1, 3), 0); // not at that position
        m->blocks[1].fixed = 1;
        m->run.automaticRun = 0;
        QCOMPARE(engine.remove(1, 1, 2), 1);
        QCOMPARE(m->blocks[1].placed, 0);
        QCOMPARE(m->blocks[1].day, 1); // day and hour keep their values
        QCOMPARE(m->blocks[1].hour, 2);
        QVERIFY(checkInvariants(*m).empty());
    }

    // A block is never put into the grids twice, nor taken out when it is not there, and a
    // position outside the week is never feasible.
    void refusedWithoutChange() {
        SchoolBuilder b;
        const int t = b.teacher("ALİ"), c = b.klass("9A");
        b.attendDays(c, {1, 2}, 1, 8);
        b.assign(c, t, b.course("MAT", {2}));
        b.assign(c, t, b.course("FİZ", {1}));
        auto m = loadSchool(b.build());
        Engine engine(*m);
        m->run.automaticRun = 1;
        QVERIFY(engine.place(1, 1, 1));
        m->blocks[1].fixed = 1;
        const auto before = std::make_unique<Model>(*m);
        QCOMPARE(engine.place(1, 2, 1), 0);  // a fixed block a strategy could not remove
        QCOMPARE(engine.remove(2, 1, 3), 0); // never placed
        for (auto [d, h] :
             std::vector<std::pair<int, int>>{{-1, -1}, {0, 0}, {1, 16}, {8, 1}, {1, 0}, {2, 17}})
            QCOMPARE(engine.canPlace(1, d, h), 0);
        QCOMPARE(engine.place(2, -1, -1), 0);
        QVERIFY(m->blocks == before->blocks);
        QVERIFY(m->teachers == before->teachers);
        QVERIFY(m->classes == before->classes);
    }

    void progressOfPlace() {
        SchoolBuilder b;
        const int t = b.teacher("ALİ"), c = b.klass("9A");
        b.attendDays(c, {1, 2, 3, 4, 5}, 1, 8);
        b.assign(c, t, b.course("MAT", {1, 1, 1, 1, 1}));
        auto m = loadSchool(b.build());
        Recorder rec;
        Engine engine(*m, &rec);
        engine.computeCandidates(1);
        engine.place(1, 1, 3);
        QCOMPARE(rec.placings.back(), (std::array<int, 3>{1, 40, 3}));
        QVERIFY(rec.shown.empty()); // only an automatic run shows placements
        m->run.automaticRun = 1;
        for (int e = 2; e <= 5; ++e) engine.place(e, e, 1);
        engine.place(2, 2, 1); // refused, but counted like every placement attempt
        QCOMPARE(rec.shown, (std::vector<int>{5}));
        QCOMPARE(m->run.placementCounter, 1);
    }

    void resetGridsPlacesAgain() {
        SchoolBuilder b;
        const int t = b.teacher("ALİ"), c = b.klass("9A");
        b.attendDays(c, {1, 2}, 1, 8);
        b.assign(c, t, b.course("MAT", {2}));
        b.assign(c, t, b.course("FİZ", {1}));
        b.closeHour(t, 2, 8);
        auto m = loadSchool(b.build());
        Engine engine(*m);
        QVERIFY(engine.place(1, 1, 1));
        QVERIFY(engine.place(2, 1, 3));
        m->blocks[2].hour = 2; // now overlapping block 1: reset leaves it out
        engine.resetGrids();
        QCOMPARE(m->blocks[1].placed, 1);
        QCOMPARE(m->blocks[2].placed, 0);
        QCOMPARE(m->blocks[2].blocked[2][8], kClosedHourWeight);
        QCOMPARE(m->blocks[2].blocked[2][7], 0);
        QVERIFY2(checkInvariants(*m).empty(), describe(checkInvariants(*m)).c_str());
    }

    // From a seeded walk of places and removes, every step keeps the grids in line with the placements,
    // the counters equal a fresh rebuild, and a place followed by its remove restores every matrix.
    void randomWalkKeepsInvariants() {
        SchoolBuilder b;
        b.dailyMaximum(6);
        std::vector<int> teachers, classes;
        for (int i = 0; i < 4; ++i) teachers.push_back(b.teacher("T" + std::to_string(i)));
        for (int i = 0; i < 3; ++i) {
            classes.push_back(b.klass("C" + std::to_string(i)));
            b.attendDays(classes.back(), {1, 2, 3, 4, 5}, 1 + i, 6 + i);
        }
        const int mat = b.course("MAT", {2, 2}), fiz = b.course("FİZ", {2, 1}),
                  reh = b.course("REH", {1, 1}, true);
        const int geo = b.course("GEO", {1}), cog = b.course("COĞ", {1}), tar = b.course("TAR", {2});
        b.pair(mat, fiz, 3);
        b.pair(geo, cog, 2);
        b.pair(tar, mat, 1);
        b.courseHour(geo, 8, 0, 0);
        int k = 0;
        for (int c : classes)
            for (int course : {mat, fiz, reh, geo, cog, tar}) b.assign(c, teachers[(k++) % 4], course);
        b.closeHour(teachers[0], 1, 2);
        b.closeHour(teachers[1], 3, 4);
        auto m = loadSchool(b.build());
        Engine engine(*m);
        engine.resetGrids();
        std::mt19937 rng(20240611);
        int placedSteps = 0;
        for (int step = 0; step < 400; ++step) {
            const int e = 1 + static_cast<int>(rng() % static_cast<unsigned>(m->blockCount));
            Block& el = m->blocks[e];
            if (el.placed) {
                QVERIFY(engine.remove(e, el.day, el.hour));
            } else {
                engine.computeCandidates(e);
                if (el.candidateCount == 0) continue;
                const Position p = el.candidates[1 + rng() % static_cast<unsigned>(el.candidateCount)];
                const auto before = blockedMatrices(*m);
                QVERIFY(engine.place(e, p.day, p.hour));
                ++placedSteps;
                if (rng() % 3 == 0) {
                    QVERIFY(engine.remove(e, p.day, p.hour));
                    QVERIFY(blockedMatrices(*m) == before);
                }
            }
            const auto broken = checkInvariants(*m);
            QVERIFY2(broken.empty(), describe(broken).c_str());
            WeekData now = b.build();
            applyPlacements(now, *m);
            QVERIFY2(checkTimetable(now).empty(), describe(checkTimetable(now)).c_str());
            auto rebuilt = std::make_unique<Model>(*m);
            Engine(*rebuilt).resetGrids();
            QVERIFY(blockedMatrices(*rebuilt) == blockedMatrices(*m));
        }
        QVERIFY(placedSteps > 50);
    }

    // The self-check switched on over places, removes and relocations by hand, then over a driver run
    // (its levels, strategies and best states) and a run whose completion search finishes the week, on a
    // small planted school with closed hours: no move leaves the grids or a blocked matrix other than the
    // rules make them.
    void selfCheckFindsNothingOverMovesAndRuns() {
        Planted p = plantedSchool(3, 3);
        for (std::size_t i = 0; i < 2; ++i) p.school.closeHour(p.school.data().teachers[i].id, 1 + int(i), 2);
        const WeekData rows = p.school.build();

        auto m = loadSchool(rows);
        Engine engine(*m);
        engine.setSelfCheck(true);
        engine.resetGrids();
        QVERIFY2(engine.selfCheckFault().empty(), engine.selfCheckFault().c_str());
        std::mt19937 rng(7);
        int moves = 0, relocations = 0;
        for (int step = 0; step < 120; ++step) {
            const int e = 1 + static_cast<int>(rng() % static_cast<unsigned>(m->blockCount));
            Block& el = m->blocks[e];
            if (el.placed) {
                moves += engine.remove(e, el.day, el.hour);
            } else if (step % 4 == 0) {
                relocations += engine.relocate(e) ? 1 : 0;
            } else {
                engine.computeCandidates(e);
                if (el.candidateCount == 0) continue;
                const Position at = el.candidates[1 + rng() % static_cast<unsigned>(el.candidateCount)];
                moves += engine.place(e, at.day, at.hour);
            }
            QVERIFY2(engine.selfCheckFault().empty(), engine.selfCheckFault().c_str());
        }
        QVERIFY(moves > 40);
        QVERIFY(relocations > 0);
        const RunSummary driver = engine.solve();
        QVERIFY2(engine.selfCheckFault().empty(), engine.selfCheckFault().c_str());
        QVERIFY(driver.levels > 1);
        QCOMPARE(engine.counts().unplaced, 0);
        QVERIFY2(weekViolations(rows, *m).empty(), describe(weekViolations(rows, *m)).c_str());

        auto fresh = loadSchool(rows);
        Engine searching(*fresh);
        searching.setSelfCheck(true);
        RunOptions o;
        o.complete = true;
        o.exact = false;
        o.threads = 1;
        const RunSummary search = searching.solve(o);
        QVERIFY2(searching.selfCheckFault().empty(), searching.selfCheckFault().c_str());
        QVERIFY(search.completionRan && search.completion.steps > 0);
        QCOMPARE(searching.counts().unplaced, 0);
    }
};

QTEST_APPLESS_MAIN(TestEnginePrimitives)
#include "tst_engine_primitives.moc"
