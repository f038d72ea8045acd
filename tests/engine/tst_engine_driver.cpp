// The automatic run: its figures and end texts, stopping, the first phase, the best state, the level cap,
// the repair strategies, start checks and elapsed time; every result passes the independent rule checker.
#include "Engine.h"
#include "PlacedWeek.h"
#include "RuleChecker.h"
#include "SchoolBuilder.h"
#include "SmallPlanted.h"
#include "StartCheck.h"
#include "WeekLoad.h"
#include "exact/GapSearch.h"

#include <QTest>

#include <functional>
#include <map>
#include <random>
#include <tuple>

using namespace torvik;
using namespace torvik::test;

namespace {

// Records what a run reports; `onStrategy` and `onFigures` let a test act at a chosen moment, as Esc would.
struct RunLog : RunObserver {
    // One entry for each Level stage, in order; other stage kinds are dropped, so an empty list
    // means the run never reached a level.
    std::vector<int> levels;
    // One entry per strategy start, not per success: a code here shows that the strategy was
    // tried, not that it placed anything.
    std::vector<Strategy> codes;
    // "started n" and "ended" or "stopped", in the order they came.
    std::vector<std::string> events;
    int figureCalls = 0;
    // Stays -1 until greedyPassDone() comes, so a test that expects a positive value also proves
    // that the call was made.
    int figuresBeforeGapLabel = -1;
    RunFigures lastFigures;
    std::function<void(Strategy)> onStrategy;
    std::function<void(int)> onFigures;

    void runStarted(int blockCount) override { events.push_back("started " + std::to_string(blockCount)); }
    void stage(const RunStage& stage) override {
        if (stage.kind == StageKind::Level) levels.push_back(stage.level);
    }
    void strategy(Strategy s) override {
        codes.push_back(s);
        if (onStrategy) onStrategy(s);
    }
    void figures(const RunFigures& f) override {
        ++figureCalls;
        lastFigures = f;
        if (onFigures) onFigures(figureCalls);
    }
    void greedyPassDone() override { figuresBeforeGapLabel = figureCalls; }
    void runEnded(bool stopped) override {
        events.push_back(stopped ? "stopped" : "ended");
        if (onEnded) onEnded();
    }
    std::function<void()> onEnded;
};

// Class A attends Monday 1-2, class B Monday 1: greedy puts X at 1 and Y at 2, and Z (X's teacher) finds
// no room until "e3" moves X to 2 and Y to 1.
SchoolBuilder needsRepair() {
    SchoolBuilder b;
    const int t1 = b.teacher("T1"), t2 = b.teacher("T2");
    const int a = b.klass("A"), c = b.klass("B");
    // The arguments are class, day, first hour and last hour. A has two hours for its two lessons
    // and B has one hour for its one lesson, so no spare hour exists and Z can only go to Monday
    // 1.
    b.attend(a, 1, 1, 2);
    b.attend(c, 1, 1, 1);
    b.assign(a, t1, b.course("MAT", {1}));
    b.assign(a, t2, b.course("FİZ", {1}));
    b.assign(c, t1, b.course("KİM", {1}));
    return b;
}

// Twenty one-hour lessons of five teachers that the greedy pass places at once.
SchoolBuilder easy() {
    SchoolBuilder b;
    const int c = b.klass("9A");
    // Four days of five hours give 20 hours, exactly the five courses of four one-hour lessons
    // added below. The start check compares these two sums, so a change to one side needs the same
    // change on the other.
    b.attendDays(c, {1, 2, 3, 4}, 1, 5);
    std::vector<int> teachers;
    for (int i = 0; i < 5; ++i) teachers.push_back(b.teacher("T" + std::to_string(i)));
    for (int i = 0; i < 5; ++i)
        b.assign(c, teachers[static_cast<std::size_t>(i)], b.course("K" + std::to_string(i), {1, 1, 1, 1}));
    return b;
}

// A random school of `classes` full classes (Monday to Friday, six hours) with shared teachers, blocks of
// one and two hours, and a few course pairs and closed hours. Not necessarily solvable.
SchoolBuilder randomSchool(unsigned seed, int classes, int spareTeachers) {
    // The seed alone decides the draws, so two calls with the same arguments build the same
    // school; the tests rely on this when they name a seed as solvable or not.
    std::mt19937 rng(seed);
    SchoolBuilder b;
    b.dailyMaximum(7);
    std::vector<int> teachers;
    for (int i = 0; i < classes + spareTeachers; ++i) teachers.push_back(b.teacher("T" + std::to_string(i)));
    // The blocks add up to 6+5+4+3+3+3+2+2+1+1 = 30 hours, the five days of six hours each class
    // attends. Any change to a block list must keep the sum at 30, or the start check will object
    // to every class.
    const std::vector<std::pair<std::string, std::vector<int>>> plan = {
        {"MAT", {2, 2, 2}}, {"TÜR", {2, 2, 1}}, {"FİZ", {2, 2}}, {"KİM", {2, 1}}, {"BİY", {2, 1}},
        {"İNG", {1, 1, 1}}, {"TAR", {2}},       {"COĞ", {1, 1}}, {"GEO", {1}},    {"REH", {1}}};
    std::vector<int> courses;
    for (const auto& [name, blocks] : plan) courses.push_back(b.course(name, blocks, name == "İNG"));
    // The indices follow the order of `plan`: FİZ with KİM, MAT with TAR, and GEO with REH, one
    // pair for each of the three rule kinds. Kind 1 keeps the two courses on different days.
    // Reordering the plan silently moves these rules to other courses.
    b.pair(courses[2], courses[3], 1);
    b.pair(courses[0], courses[6], 3);
    b.pair(courses[8], courses[9], 2);
    // Index 9 is REH; day 8 is not a weekday but stands for every day.
    b.courseHour(courses[9], 8, 20, 20);
    for (int c = 0; c < classes; ++c) {
        const int k = b.klass("S" + std::to_string(c));
        // The window shifts with the class number but stays six hours long: class 0 attends hours
        // 1-6, class 1 hours 2-7, class 2 hours 3-8, and class 3 starts again at 1-6.
        b.attendDays(k, {1, 2, 3, 4, 5}, 1 + c % 3, 6 + c % 3);
        // Teachers are drawn without regard to the load they already have, so one may end up with
        // more hours than can be placed; this is why a school may have no solution.
        for (int course : courses) b.assign(k, teachers[rng() % teachers.size()], course);
    }
    // The same teacher and hour can be drawn twice, so six is the upper limit of closed hours, not
    // the exact number.
    for (int i = 0; i < 6; ++i) b.closeHour(teachers[rng() % teachers.size()], 1 + rng() % 5, 1 + rng() % 8);
    return b;
}

} // namespace

class TestEngineDriver : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void greedyCompletesAtLevelOne() {
        SchoolBuilder b = easy();
        auto m = loadSchool(b.build());
        RunLog log;
        Engine engine(*m, &log);
        QVERIFY(checkStart(*m).ok());
        const RunSummary s = engine.solve();
        QVERIFY(s.started && !s.stopped);
        QCOMPARE(s.levels, 1);
        QCOMPARE(log.levels, (std::vector<int>{1}));
        QVERIFY(log.codes.empty()); // no repair strategy was needed
        QCOMPARE(log.events, (std::vector<std::string>{"started 20", "ended"}));
        QCOMPARE(log.lastFigures.blockCount, 20);
        QCOMPARE(log.lastFigures.percent, 100);
        QCOMPARE(log.lastFigures.bestUnplacedCount, 0);
        QCOMPARE(log.lastFigures.assignedCount, 20);
        QCOMPARE(log.lastFigures.unplacedHours, 0);
        QCOMPARE(log.lastFigures.totalHours, 20);
        QCOMPARE(log.lastFigures.level, 1);
        QVERIFY(log.figuresBeforeGapLabel > 0);
        QCOMPARE(engine.counts().placed, 20);
        QCOMPARE(m->run.automaticRun, 0);
        QVERIFY2(weekViolations(b.build(), *m).empty(), describe(weekViolations(b.build(), *m)).c_str());
    }

    void repairPlacesWhatGreedyCannot() {
        SchoolBuilder b = needsRepair();
        auto m = loadSchool(b.build());
        RunLog log;
        Engine engine(*m, &log);
        const RunSummary s = engine.solve();
        QVERIFY(s.started && !s.stopped);
        QCOMPARE(engine.counts().unplaced, 0);
        QVERIFY(std::find(log.codes.begin(), log.codes.end(), Strategy::ExchangeWithTeacher) !=
                log.codes.end());
        QVERIFY2(weekViolations(b.build(), *m).empty(), describe(weekViolations(b.build(), *m)).c_str());
    }

    void stopDuringPassA() {
        SchoolBuilder b = needsRepair();
        auto m = loadSchool(b.build());
        RunLog log;
        Engine engine(*m, &log);
        int bestAtStop = -1;
        log.onStrategy = [&](Strategy strategy) {
            if (strategy == Strategy::FreeClassHours && bestAtStop < 0) {
                engine.requestStop();
                bestAtStop = m->run.bestUnplacedCount;
            }
        };
        const RunSummary s = engine.solve();
        QVERIFY(s.started && s.stopped);
        QVERIFY(s.stopped);
        QCOMPARE(log.levels, (std::vector<int>{1}));
        // The sweep ends, no further strategy starts.
        QCOMPARE(log.codes, (std::vector<Strategy>{Strategy::FreeClassHours}));
        QCOMPARE(log.events.back(), std::string("stopped"));
        QCOMPARE(engine.counts().unplaced, bestAtStop);
        QCOMPARE(log.lastFigures.bestUnplacedCount, bestAtStop);
        QVERIFY2(weekViolations(b.build(), *m).empty(), describe(weekViolations(b.build(), *m)).c_str());
    }

    void firstPhaseResumesAfterStop() {
        SchoolBuilder b = easy();
        auto m = loadSchool(b.build());
        m->run.firstPhase = 1;
        m->run.firstPhasePosition = 0;
        RunLog log;
        Engine engine(*m, &log);
        // The statistics of the run's start and of iterations 0 to 6 have been shown: Esc now.
        log.onFigures = [&](int calls) {
            if (calls == 8) engine.requestStop();
        };
        RunSummary s = engine.solve();
        QVERIFY(s.started && s.stopped);
        QCOMPARE(s.levels, 0);
        QCOMPARE(m->run.firstPhasePosition, 7);
        QCOMPARE(m->run.firstPhase, 1);
        QVERIFY(log.levels.empty());

        RunLog second;
        engine.setObserver(&second);
        s = engine.solve();
        QVERIFY(s.started && !s.stopped);
        const int n = m->blockCount;
        QCOMPARE(second.figuresBeforeGapLabel, 1 + (n - 7) + 1); // start, iterations 7 .. n-1, greedy
        QCOMPARE(m->run.firstPhase, 0);
        QCOMPARE(engine.counts().unplaced, 0);
        QVERIFY2(weekViolations(b.build(), *m).empty(), describe(weekViolations(b.build(), *m)).c_str());
    }

    void equalStateReplacesBest() {
        SchoolBuilder b;
        const int t = b.teacher("T"), c = b.klass("9A");
        b.attendDays(c, {1, 2}, 1, 4);
        b.assign(c, t, b.course("MAT", {1}));
        b.assign(c, t, b.course("FİZ", {1}));
        auto m = loadSchool(b.build());
        Engine engine(*m);
        RunState& r = m->run;
        r.bestUnplacedCount = r.bestUnplacedHours = r.bestGapCount = kBestUnset;
        QVERIFY(engine.place(1, 1, 1));
        engine.statistics();
        QCOMPARE(m->blocks[1].bestDay, 1);
        QVERIFY(engine.remove(1, 1, 1) && engine.place(1, 2, 1));
        QCOMPARE(engine.statistics(), 1);
        QCOMPARE(m->blocks[1].bestDay, 2); // same count, hours and gaps: the newer state is the best
        QVERIFY(engine.place(2, 2, 3));
        engine.statistics();
        QCOMPARE(r.bestGapCount, 1);
        QVERIFY(engine.remove(2, 2, 3) && engine.place(2, 2, 4));
        engine.statistics();
        QCOMPARE(m->blocks[2].bestHour, 3); // more gaps: the best state stays
        QCOMPARE(r.bestGapCount, 1);
        QCOMPARE(r.currentUnplacedHours, 0);
    }

    void fallbackAfterRiseOfMoreThanTen_data() {
        QTest::addColumn<int>("removed");
        QTest::addColumn<bool>("restored");
        QTest::newRow("rise of 10 hours") << 10 << false;
        QTest::newRow("rise of 11 hours") << 11 << true;
    }
    void fallbackAfterRiseOfMoreThanTen() {
        QFETCH(int, removed);
        QFETCH(bool, restored);
        SchoolBuilder b = easy();
        auto m = loadSchool(b.build());
        Engine engine(*m);
        for (int e = 1; e <= m->blockCount; ++e) {
            engine.computeCandidates(e);
            QVERIFY(engine.place(e, m->blocks[e].candidates[1].day, m->blocks[e].candidates[1].hour));
        }
        RunState& r = m->run;
        r.bestUnplacedCount = r.bestUnplacedHours = r.bestGapCount = kBestUnset;
        engine.statistics();
        const auto best = placementsOf(*m);
        m->blocks[20].fixed = 1; // as "e9" leaves it
        r.engineFixed[r.engineFixedCount = 1] = 20;
        for (int e = 1; e <= removed; ++e) QVERIFY(engine.remove(e, m->blocks[e].day, m->blocks[e].hour));
        engine.statistics();
        QCOMPARE(engine.fallBackWhenWorse(), restored);
        QCOMPARE(engine.counts().unplaced, restored ? 0 : removed);
        QCOMPARE(r.engineFixedCount, restored ? 0 : 1);
        QCOMPARE(m->blocks[20].fixed, restored ? 0 : 1);
        if (restored) QVERIFY(placementsOf(*m) == best);
    }

    void levelCapOfHundred() {
        SchoolBuilder b = easy();
        const int closed = b.teacher("KAPALI");
        b.setClosedText(closed, 0, std::string(112, '0'));
        b.assign(1, closed, b.course("MÜZ", {1}));
        auto m = loadSchool(b.build());
        RunLog log;
        Engine engine(*m, &log);
        const RunSummary s = engine.solve();
        QCOMPARE(s.levels, 100);
        QCOMPARE(static_cast<int>(log.levels.size()), 100);
        QCOMPARE(log.levels.back(), 100);
        QVERIFY(s.started && !s.stopped);
        QCOMPARE(engine.counts().unplaced, 1);
        QCOMPARE(log.lastFigures.bestUnplacedCount, 1);
        QCOMPARE(log.lastFigures.percent, 95);
        QVERIFY2(weekViolations(b.build(), *m).empty(), describe(weekViolations(b.build(), *m)).c_str());
    }

    void shuffleOrder() {
        // Each call builds a new model and engine, so the generator starts from its initial state
        // every time. No attendance is given, because the lessons are only ordered, never placed.
        const auto orders = [](int n, int count) {
            SchoolBuilder b;
            const int t = b.teacher("T"), c = b.klass("A");
            for (int i = 0; i < n; ++i) b.assign(c, t, b.course("K" + std::to_string(i), {1}));
            auto m = loadSchool(b.build());
            Engine engine(*m);
            std::vector<std::vector<int>> out;
            for (int i = 0; i < count; ++i) {
                engine.shuffleOrder();
                // Index 0 of the order is unused; the lessons are at 1 to n.
                out.emplace_back(m->run.shuffleOrder.begin() + 1, m->run.shuffleOrder.begin() + 1 + n);
            }
            return out;
        };
        const auto first = orders(5, 6);
        for (auto order : first) {
            // Once sorted, an order must be exactly 1 to 5, which shows that no lesson is missing
            // or repeated.
            std::sort(order.begin(), order.end());
            QCOMPARE(order, (std::vector<int>{1, 2, 3, 4, 5}));
        }
        // Two neighbouring orders may be equal by chance, since five lessons have only 120 orders;
        // the check fails only if the first three are all the same.
        QVERIFY(first[0] != first[1] || first[1] != first[2]);
        QCOMPARE(orders(5, 6), first); // a fresh program draws the same sequence of orders
        for (const auto& order : orders(1, 3)) QCOMPARE(order, std::vector<int>{1});
    }

    void e9OnOneHourBlockChangesNothing() {
        SchoolBuilder b = needsRepair();
        auto m = loadSchool(b.build());
        Engine engine(*m);
        QVERIFY(engine.place(1, 1, 1));
        const auto before = std::make_unique<Model>(*m);
        engine.makeRoomForLongLesson(3);
        QVERIFY(m->blocks == before->blocks && m->run == before->run && m->teachers == before->teachers);
    }

    void e9FreesOneHourLessons() {
        SchoolBuilder b;
        const int t = b.teacher("T"), c = b.klass("A"), other = b.klass("B");
        b.attend(c, 1, 1, 3);
        b.attendDays(other, {1, 2}, 1, 3);
        const int two = b.blocksOf(b.assign(c, t, b.course("MAT", {2})))[0];
        std::vector<int> ones;
        for (int i = 0; i < 3; ++i)
            ones.push_back(b.blocksOf(
                b.assign(c, b.teacher("O" + std::to_string(i)), b.course("K" + std::to_string(i), {1})))[0]);
        const int teacherOne = b.blocksOf(b.assign(other, t, b.course("TAR", {1})))[0];
        for (int i = 0; i < 3; ++i) b.stored(ones[static_cast<std::size_t>(i)], 1, i + 1);
        b.stored(teacherOne, 2, 1);
        auto m = loadSchool(b.build());
        Engine engine(*m);
        m->run.automaticRun = 1;
        const long double state = m->run.generatorState;
        const int a = slotOf(*m, two);
        engine.makeRoomForLongLesson(a);

        // The order the strategy drew, and the lessons it may take away in that order.
        auto replay = std::make_unique<Model>(*m);
        replay->run.generatorState = state;
        Engine(*replay).shuffleOrder();
        std::vector<int> eligible;
        for (int k = 1; k <= m->blockCount; ++k) {
            const int e = replay->run.shuffleOrder[k];
            if (e != a && m->blocks[e].length == 1) eligible.push_back(e);
        }
        std::size_t removed = 0;
        while (removed < eligible.size() && !m->blocks[eligible[removed]].placed) ++removed;
        for (std::size_t i = removed; i < eligible.size(); ++i) QCOMPARE(m->blocks[eligible[i]].placed, 1);
        QVERIFY(removed >= 2 && removed <= eligible.size());
        QCOMPARE(m->blocks[a].placed, 1);
        QCOMPARE(m->blocks[a].fixed, 1);
        QCOMPARE(m->run.engineFixedCount, 1);
        QCOMPARE(m->run.engineFixed[1], a);
        QVERIFY2(weekViolations(b.build(), *m).empty(), describe(weekViolations(b.build(), *m)).c_str());
    }

    // A restricted lesson becomes fixed once placed; "e3" must not place it a second time when a
    // later exchange frees another hour of its teacher.
    void exchangeNeverPlacesFixedLessonTwice() {
        SchoolBuilder b;
        const int t = b.teacher("T"), a = b.klass("A"), other = b.klass("B");
        b.attend(a, 1, 1, 4);
        b.attend(other, 1, 1, 4);
        const int restricted = b.course("RES", {1});
        b.courseHour(restricted, 1, 1, 4);
        const int target = b.blocksOf(b.assign(a, t, restricted))[0];
        for (int h = 1; h <= 4; ++h) {
            const int e = b.blocksOf(b.assign(other, t, b.course("K" + std::to_string(h), {1})))[0];
            b.stored(e, 1, h);
        }
        auto m = loadSchool(b.build());
        Engine engine(*m);
        m->run.automaticRun = 1;
        const int slot = slotOf(*m, target);
        engine.exchangeWithTeacher(slot);
        QCOMPARE(m->blocks[slot].placed, 1);
        QCOMPARE(m->blocks[slot].fixed, 1);
        int cells = 0;
        for (int h = 1; h <= 16; ++h) cells += m->classes[1].blockGrid[1][h] == slot;
        QCOMPARE(cells, 1);
        QVERIFY2(weekViolations(b.build(), *m).empty(), describe(weekViolations(b.build(), *m)).c_str());
    }

    // The improvement meets lessons never placed (day and hour -1) and leaves the grids sound.
    void improveWithNeverPlacedLessons() {
        SchoolBuilder b = randomSchool(7, 3, 3);
        const int closed = b.teacher("KAPALI");
        b.setClosedText(closed, 0, std::string(112, '0'));
        b.assign(1, closed, b.course("MÜZ", {2}));
        auto m = loadSchool(b.build());
        Engine engine(*m);
        engine.solve();
        QCOMPARE(m->blocks[m->blockCount].day, -1);
        m->run.automaticRun = 1;
        engine.gapImprovement();
        QCOMPARE(m->blocks[m->blockCount].placed, 0);
        QVERIFY2(weekViolations(b.build(), *m).empty(), describe(weekViolations(b.build(), *m)).c_str());
    }

    void slotFreeingOnEmptyClass() {
        SchoolBuilder b = needsRepair();
        auto m = loadSchool(b.build());
        Engine engine(*m);
        QVERIFY(engine.place(1, 1, 1)); // class A has a lesson, class B none
        m->run.automaticRun = 1;
        const auto before = std::make_unique<Model>(*m);
        engine.freeClassHoursQuietly(3);
        engine.freeClassHours(3);
        QVERIFY(m->blocks == before->blocks && m->teachers == before->teachers &&
                m->classes == before->classes);
    }

    // What the engine fixes lasts one run: the lessons of an hour-restricted course it placed and what "e9"
    // made room for are free again after the aftermath, whether the run went its whole way, was stopped
    // in the driver or went on to the stages after it. Only the user's pins stay fixed, where the user put
    // them; the next run would take any other fix for one of them.
    void onlyTheUsersPinsOutliveTheRun_data() {
        QTest::addColumn<int>("how"); // 0 the driver alone, 1 stopped in its second level, 2 with the stages after it
        QTest::newRow("the driver alone") << 0;
        QTest::newRow("stopped in the driver") << 1;
        QTest::newRow("with the stages after the driver") << 2;
    }
    void onlyTheUsersPinsOutliveTheRun() {
        QFETCH(int, how);
        Planted p = plantedSchool(6, 6);
        std::vector<std::array<int, 3>> pins{p.timetable[0], p.timetable[11]};
        for (auto [id, d, h] : pins) p.school.stored(id, d, h, true);
        const WeekData rows = p.school.build();
        auto m = loadSchool(rows);
        RunLog log;
        Engine engine(*m, &log);
        int mostEngineFixed = 0, fixedAtTheEnd = 0;
        log.onFigures = [&](int) { mostEngineFixed = std::max(mostEngineFixed, m->run.engineFixedCount); };
        log.onEnded = [&] {
            for (int e = 1; e <= m->blockCount; ++e) fixedAtTheEnd += m->blocks[e].fixed && !m->blocks[e].pinned;
        };
        log.onStrategy = [&](Strategy) {
            if (how == 1 && engine.level() == 2) engine.requestStop();
        };
        RunOptions o;
        o.complete = how == 2;
        const RunSummary s = engine.solve(o);
        QCOMPARE(s.stopped, how == 1);
        if (how != 2) {
            // The fixture's promise: the run ended with fixes of its own to release.
            QVERIFY(fixedAtTheEnd > 0);
            if (how == 0) QVERIFY(mostEngineFixed > 0);
        }
        int fixed = 0;
        for (int e = 1; e <= m->blockCount; ++e) {
            const Block& el = m->blocks[e];
            QCOMPARE(el.fixed, el.pinned);
            fixed += el.fixed;
        }
        QCOMPARE(fixed, static_cast<int>(pins.size()));
        QCOMPARE(m->run.engineFixedCount, 0);
        for (auto [id, d, h] : pins) {
            const Block& el = m->blocks[slotOf(*m, id)];
            QVERIFY(el.fixed && el.placed && el.day == d && el.hour == h);
        }
        QVERIFY2(weekViolations(rows, *m).empty(), describe(weekViolations(rows, *m)).c_str());
    }

    // The teachers' gaps count on every day of the week, Sunday too: in the figures of a run, in the
    // completion search's own count and in what the gap stage cuts. All classes of this school attend on
    // Sunday only. T is closed at hour 2, so its two lessons in A sit at hours 1 and 3 (a gap no stage can
    // take away); V's two lessons in B are placed greedily around W's, a gap the gap stage takes away.
    void gapsCountOnSunday() {
        SchoolBuilder b;
        const int t = b.teacher("T"), u = b.teacher("U"), v = b.teacher("V"), w = b.teacher("W");
        const int a = b.klass("A"), c = b.klass("B");
        b.attend(a, 7, 1, 3);
        b.attend(c, 7, 1, 3);
        b.closeHour(t, 7, 2);
        std::vector<int> blocks; // in the order the greedy pass places them, at hours 1, 2, 3 of each class
        for (const auto& [k, teacher, course] : std::vector<std::tuple<int, int, const char*>>{
                 {a, t, "MAT"}, {a, u, "FİZ"}, {a, t, "GEO"}, {c, v, "KİM"}, {c, w, "BİY"}, {c, v, "TAR"}})
            blocks.push_back(b.blocksOf(b.assign(k, teacher, b.course(course, {1})))[0]);
        const WeekData rows = b.build();
        {
            auto m = loadSchool(rows);
            RunLog log;
            Engine engine(*m, &log);
            engine.solve();
            QCOMPARE(engine.counts().unplaced, 0);
            QCOMPARE(engine.gapCount(), 2);
            QCOMPARE(log.lastFigures.bestGapCount, 2);
            for (int i = 1; i <= m->teacherCount; ++i)
                QCOMPARE(m->teachers[i].gapCount[0], m->teachers[i].name == "T" || m->teachers[i].name == "V" ? 1 : 0);
        }
        {
            // The search starts from the greedy week with one lesson taken out (FİZ, between T's two), so
            // both gaps are there when it begins; the best state's gap count is the week's.
            SchoolBuilder started = b;
            const int hours[] = {1, 0, 3, 1, 2, 3};
            for (std::size_t i = 0; i < blocks.size(); ++i)
                if (hours[i] != 0) started.stored(blocks[i], 7, hours[i]);
            auto m = loadSchool(started.build());
            QCOMPARE(Engine(*m).gapCount(), 2);
            m->run.automaticRun = 1;
            m->run.bestUnplacedCount = m->run.bestUnplacedHours = m->run.bestGapCount = 10000;
            Engine engine(*m);
            QCOMPARE(engine.complete().unplacedAfter, 0);
            QCOMPARE(engine.gapCount(), 2);
            QCOMPARE(m->run.bestGapCount, 2);
        }
        {
            auto m = loadSchool(rows);
            Engine engine(*m);
            RunOptions o;
            o.complete = true;
            o.gapImprovement = true;
            const RunSummary s = engine.solve(o);
            QCOMPARE(s.completedBy, CompletedBy::Driver);
            QCOMPARE(s.gapsBefore, 2);
            QCOMPARE(s.gapsAfter, 1);
            QCOMPARE(engine.gapCount(), 1);
            QVERIFY2(weekViolations(rows, *m).empty(), describe(weekViolations(rows, *m)).c_str());
        }
        {
            // The gap stage on its own from the greedy week: each neighbourhood must bound Sunday's gaps, or
            // any placement of it would pass for a gain and the stage would never end by itself. It takes
            // V's gap away, then ends having found no neighbourhood with fewer gaps (T's stays for good).
            auto m = loadSchool(rows);
            Engine(*m).solve();
            exact::GapSearch search(*m);
            constexpr int kPolls = 2000; // it ends after a few dozen
            int polls = 0;
            const std::vector<Position> better = search.run([&] { return ++polls > kPolls; });
            QVERIFY2(polls <= kPolls, "the gap stage did not end by itself");
            QCOMPARE(search.gapsBefore(), 2);
            QCOMPARE(search.gapsAfter(), 1);
            QVERIFY(!better.empty());
        }
    }

    // The improvement starts from the best state, so its gains are the timetable afterwards.
    void gapImprovementSurvives() {
        // Class A: Monday 1-3 and Tuesday 2. Greedy gives T1 Monday 1 and 3; swapping its first lesson with
        // T3's lesson on Tuesday takes the gap away. Class B's single lesson is left alone by the
        // improvement.
        SchoolBuilder b;
        const int t1 = b.teacher("T1"), t2 = b.teacher("T2"), t3 = b.teacher("T3"), t4 = b.teacher("T4");
        const int a = b.klass("A"), other = b.klass("B");
        b.attend(a, 1, 1, 3);
        b.attend(a, 2, 2, 2);
        b.attend(other, 3, 1, 1);
        int k = 0;
        for (int t : {t1, t2, t1, t3}) b.assign(a, t, b.course("K" + std::to_string(++k), {1}));
        b.assign(other, t4, b.course("REH", {1}));
        const int single = 5; // slot of class B's lesson
        {
            auto m = loadSchool(b.build());
            Engine engine(*m);
            engine.solve();
            QCOMPARE(engine.counts().gaps, 1);
            auto improved = loadSchool(b.build());
            Engine better(*improved);
            RunOptions withGaps;
            withGaps.gapImprovement = true;
            better.solve(withGaps);
            QCOMPARE(better.counts().gaps, 0);
            QCOMPARE(better.counts().unplaced, 0);
            QVERIFY2(weekViolations(b.build(), *improved).empty(),
                     describe(weekViolations(b.build(), *improved)).c_str());
        }
        // A working state worse than the best one (class B's lesson taken out): improving that state is
        // thrown away by the aftermath, improving the best state is kept.
        for (bool fromBest : {false, true}) {
            auto m = loadSchool(b.build());
            Engine engine(*m);
            engine.saveBestState();
            engine.run();
            QVERIFY(engine.remove(single, m->blocks[single].day, m->blocks[single].hour));
            if (fromBest)
                engine.improveBestState();
            else
                engine.gapImprovement();
            engine.aftermath();
            QCOMPARE(engine.counts().unplaced, 0);
            QCOMPARE(engine.counts().gaps, fromBest ? 0 : 1);
        }
    }

    // What the checks find, as "refusal: figures"; the texts made of them are the run texts' tests.
    void startChecks_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("found");
        QTest::newRow("hours match") << 0 << "none";
        QTest::newRow("30 hours present, 28 taught") << 1 << "class hours: 9A 30/28";
        QTest::newRow("two classes off, both with their figures") << 4 << "class hours: 9A 30/28, 9B 10/0";
        QTest::newRow("assignment without teacher") << 2 << "no teacher";
        QTest::newRow("more blocks than a run orders") << 3 << "too many blocks: 5040/5000";
    }
    void startChecks() {
        QFETCH(int, variant);
        QFETCH(QString, found);
        SchoolBuilder b;
        const int t = b.teacher("T"), c = b.klass("9A");
        b.attendDays(c, {1, 2, 3, 4, 5}, 1, 6);
        b.attend(c, 7, 0, 0);
        const int mat = b.course("MAT", {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
        b.assign(c, t, mat);
        if (variant == 4) b.attendDays(b.klass("9B"), {1, 2}, 1, 5);
        if (variant == 1 || variant == 4)
            b.data().assignments.front().courseId =
                b.course("TÜR", {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
        if (variant == 2) {
            b.data().courses.front().weeklyHours = 29;
            b.assign(c, 0, b.course("REH", {1}));
        }
        if (variant == 3) // 201 more assignments of 25 lessons, of a class not loaded
            for (int i = 0; i < 201; ++i) {
                b.data().assignments.push_back({1000 + i, mat, 999, t, 0});
                for (int j = 0; j < 25; ++j) b.data().blocks.push_back({100000 + i * 25 + j, 1000 + i, 2});
            }
        auto m = std::make_unique<Model>();
        QVERIFY(fillModel(*m, b.build()).ok);
        QCOMPARE(classAttendanceHours(*m, 1, 0), 30);
        const StartCheck check = checkStart(*m);
        QString got;
        switch (check.refusal) {
        case StartRefusal::None:
            got = QStringLiteral("none");
            break;
        case StartRefusal::ClassHours: {
            QStringList classes;
            for (const ClassHoursMismatch& x : check.classes)
                classes << QStringLiteral("%1 %2/%3")
                               .arg(QString::fromStdString(m->classes[x.classSlot].name))
                               .arg(x.attended)
                               .arg(x.taught);
            got = QStringLiteral("class hours: ") + classes.join(QStringLiteral(", "));
            break;
        }
        case StartRefusal::NoTeacher:
            got = QStringLiteral("no teacher");
            break;
        case StartRefusal::TooManyBlocks:
            got = QStringLiteral("too many blocks: %1/%2").arg(check.blockCount).arg(check.blockLimit);
            break;
        }
        QCOMPARE(got, found);
        QCOMPARE(check.ok(), variant == 0);
        if (variant == 3) QVERIFY(!Engine(*m).solve().started);
    }

    void elapsedSecondsOfARun_data() {
        QTest::addColumn<QList<int>>("start");
        QTest::addColumn<QList<int>>("now");
        QTest::addColumn<int>("seconds");
        QTest::newRow("across midnight") << QList<int>{23, 59, 50, 99} << QList<int>{0, 0, 5, 0} << 15;
        QTest::newRow("minutes and seconds") << QList<int>{10, 0, 0, 0} << QList<int>{10, 3, 7, 50} << 187;
        QTest::newRow("seconds borrow") << QList<int>{8, 59, 59, 0} << QList<int>{9, 0, 0, 0} << 1;
        QTest::newRow("hours") << QList<int>{7, 30, 40, 0} << QList<int>{19, 29, 39, 0} << 43139;
        QTest::newRow("same second") << QList<int>{12, 0, 0, 10} << QList<int>{12, 0, 0, 90} << 0;
    }
    void elapsedSecondsOfARun() {
        QFETCH(QList<int>, start);
        QFETCH(QList<int>, now);
        QFETCH(int, seconds);
        const ClockTime s{start[0], start[1], start[2], start[3]}, n{now[0], now[1], now[2], now[3]};
        QCOMPARE(elapsedSeconds(s, n), seconds);
        Model m;
        m.run.startTime = s;
        Engine engine(m);
        engine.setClock([n] { return n; });
        QCOMPARE(engine.elapsedSeconds(), seconds);
    }

    // Same rows and the same generator state give the same timetable; every result keeps every rule.
    void deterministicAndRuleAbiding() {
        // Two schools the driver completes, and one without spare teachers that keeps it busy for 100 levels.
        for (auto [seed, classes, spare, completes] :
             std::vector<std::array<int, 4>>{{7, 5, 3, 1}, {11, 5, 3, 1}, {3, 6, 0, 0}}) {
            SchoolBuilder b = randomSchool(static_cast<unsigned>(seed), classes, spare);
            auto m1 = loadSchool(b.build());
            auto m2 = loadSchool(b.build());
            Engine e1(*m1), e2(*m2);
            QVERIFY(checkStart(*m1).ok());
            const RunSummary s = e1.solve();
            e2.solve();
            QVERIFY(placementsOf(*m1) == placementsOf(*m2));
            QCOMPARE(m1->run.generatorState, m2->run.generatorState);
            if (completes)
                QCOMPARE(e1.counts().unplaced, 0);
            else
                QCOMPARE(s.levels, 100);
            QVERIFY2(weekViolations(b.build(), *m1).empty(),
                     describe(weekViolations(b.build(), *m1)).c_str());
        }
    }
};

// No application object is created, as these tests need no event loop. The class is declared in a
// source file, so its generated moc code has to be included below it.
QTEST_APPLESS_MAIN(TestEngineDriver)
#include "tst_engine_driver.moc"
