// The completion search after the driver: it completes small planted schools the driver leaves unfinished,
// keeps fixed lessons where they are, repeats itself, keeps the best state on a stop and within its budget,
// and leaves a run exactly the driver's when it is off; every result passes the independent rule checker.
#include "Engine.h"
#include "PlacedWeek.h"
#include "RuleChecker.h"
#include "SchoolBuilder.h"
#include "SmallPlanted.h"
#include "StartCheck.h"
#include "WeekLoad.h"

#include <QTest>

#include <array>
#include <chrono>
#include <functional>
#include <random>
#include <tuple>

using namespace torvik;
using namespace torvik::test;

namespace {

// --- observing a run ---

struct RunLog : RunObserver {
    std::vector<RunStage> stages;
    std::vector<int> levels;
    std::vector<bool> ends; // stopped or not
    RunFigures lastFigures;
    bool sawCompletingFigures = false;
    bool inSearch = false;
    int searchPlacings = 0;
    std::function<void()> onPlacing;
    std::function<void()> onMessages;
    std::function<void()> onLevel;
    std::function<void()> onRunMessage;

    void stage(const RunStage& stage) override {
        if (stage.kind == StageKind::Level) {
            levels.push_back(stage.level);
            if (onLevel) onLevel();
            return;
        }
        stages.push_back(stage);
        inSearch = true;
    }
    void figures(const RunFigures& f) override {
        lastFigures = f;
        sawCompletingFigures = sawCompletingFigures || f.completing;
    }
    void placing(int, int, int) override {
        if (inSearch) ++searchPlacings;
        if (onPlacing) onPlacing();
    }
    void letMessagesRun() override {
        if (onMessages) onMessages();
    }
    void runEnded(bool stopped) override {
        ends.push_back(stopped);
        inSearch = false;
        if (onRunMessage) onRunMessage();
    }
};

RunOptions completing() {
    RunOptions o;
    o.complete = true;
    return o;
}

} // namespace

class TestEngineCompletion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Small planted schools the driver leaves unfinished after 100 levels: the search completes them.
    void completesWhatTheDriverLeaves_data() {
        QTest::addColumn<int>("seed");
        QTest::addColumn<int>("classes");
        QTest::newRow("8 classes, seed 13") << 13 << 8;
        QTest::newRow("10 classes, seed 5") << 5 << 10;
        QTest::newRow("12 classes, seed 23") << 23 << 12;
    }
    void completesWhatTheDriverLeaves() {
        QFETCH(int, seed);
        QFETCH(int, classes);
        const Planted p = plantedSchool(static_cast<unsigned>(seed), classes);
        QVERIFY2(checkTimetable(p.withTimetable()).empty(), "the planted timetable must keep every rule");
        const WeekData rows = p.school.build();

        auto alone = loadSchool(rows);
        QVERIFY(checkStart(*alone).ok());
        Engine driver(*alone);
        const RunSummary plain = driver.solve();
        QCOMPARE(plain.levels, 100);
        QVERIFY2(driver.counts().unplaced > 0, "the fixture must be one the driver leaves unfinished");

        auto m = loadSchool(rows);
        RunLog log;
        Engine engine(*m, &log);
        const RunSummary s = engine.solve(completing());
        QCOMPARE(engine.counts().unplaced, 0);
        QVERIFY(s.started && !s.stopped);
        QVERIFY(s.completionRan);
        QCOMPARE(s.levels, 0); // handed over right after the greedy pass
        QVERIFY(log.levels.empty());
        QCOMPARE(s.completed, s.completion.unplacedBefore);
        QVERIFY(s.completed > 0);
        QCOMPARE(s.completion.refusals, 0); // the search reads the rules as the primitives apply them
        QVERIFY(log.stages.back() == (RunStage{StageKind::Completion, 0, 0}));
        QVERIFY(log.stages.front() == (RunStage{StageKind::Completion, 0, s.completion.unplacedBefore}));
        QVERIFY(log.sawCompletingFigures);
        QCOMPARE(log.lastFigures.bestUnplacedCount, 0);
        QCOMPARE(log.lastFigures.bestGapCount, engine.counts().gaps); // the search counts gaps as the driver
        QCOMPARE(m->run.automaticRun, 0);
        QVERIFY2(weekViolations(rows, *m).empty(), describe(weekViolations(rows, *m)).c_str());
    }

    // Off, a run is the driver's to the last placement, whatever the other completion settings say.
    void offIsTheDriversRun() {
        const WeekData rows = plantedSchool(5, 10).school.build();
        auto m1 = loadSchool(rows), m2 = loadSchool(rows);
        RunLog log1, log2;
        Engine e1(*m1, &log1), e2(*m2, &log2);
        RunOptions off;
        off.handOverLevels = 1;
        off.budgetSeconds = 0.001;
        off.completionStepLimit = 1;
        const RunSummary s1 = e1.solve(), s2 = e2.solve(off);
        QVERIFY(placementsOf(*m1) == placementsOf(*m2));
        QCOMPARE(m1->run.generatorState, m2->run.generatorState);
        QCOMPARE(s2.levels, 100);
        QCOMPARE(s1.levels, s2.levels);
        QCOMPARE(s1.stopped, s2.stopped);
        QVERIFY(!s2.completionRan);
        QVERIFY(log2.stages.empty());
        QVERIFY(log1.levels == log2.levels);
        QVERIFY(e2.counts().unplaced > 0);
    }

    // With quiet levels allowed, the driver runs its levels and hands over after that many without a
    // better state; the search then finishes.
    void handsOverAfterQuietLevels() {
        const WeekData rows = plantedSchool(5, 10).school.build();
        auto m = loadSchool(rows);
        RunLog log;
        Engine engine(*m, &log);
        // The best state as each level starts, and as the search starts.
        std::vector<std::pair<int, int>> best;
        const auto note = [&] { best.push_back({m->run.bestUnplacedCount, m->run.bestUnplacedHours}); };
        log.onLevel = note;
        RunOptions o = completing();
        o.handOverLevels = 3;
        const RunSummary s = engine.solve(o);
        QVERIFY2(s.levels >= 3 && s.levels < 100, qPrintable(QString::number(s.levels)));
        QCOMPARE(static_cast<int>(log.levels.size()), s.levels);
        QVERIFY(s.completionRan);
        best.push_back({s.completion.unplacedBefore, -1});
        const std::size_t L = static_cast<std::size_t>(s.levels);
        // Levels L-2, L-1 and L brought nothing better; the level before them did.
        QCOMPARE(best[L - 3].first, s.completion.unplacedBefore);
        QCOMPARE(best[L - 3], best[L - 1]);
        if (L > 3) QVERIFY(best[L - 4] != best[L - 3]);
        QCOMPARE(engine.counts().unplaced, 0);
        QVERIFY2(weekViolations(rows, *m).empty(), describe(weekViolations(rows, *m)).c_str());
    }

    // The user's pins stay where they are at every step after the driver; what the engine fixed on its way
    // (hour-restricted lessons it placed) is movable there, and after the run only the pins are fixed.
    void fixedLessonsNeverMove() {
        Planted p = plantedSchool(6, 10);
        // Fix a lesson of every third class where the planted timetable has it.
        std::vector<std::array<int, 3>> fixedRows;
        for (std::size_t k = 0; k < p.timetable.size(); k += 55) fixedRows.push_back(p.timetable[k]);
        for (auto [id, d, h] : fixedRows) p.school.stored(id, d, h, true);
        const WeekData rows = p.school.build();
        auto m = loadSchool(rows);
        RunLog log;
        Engine engine(*m, &log);
        std::map<int, std::pair<int, int>> pinned; // slot -> position, for every fixed lesson seen placed
        for (auto [id, d, h] : fixedRows) pinned[slotOf(*m, id)] = {d, h};
        int moved = 0, engineFixedInSearch = 0;
        log.onPlacing = [&] {
            if (!log.inSearch) return;
            for (auto& [slot, at] : pinned) {
                const Block& el = m->blocks[slot];
                if (!el.placed || el.day != at.first || el.hour != at.second) ++moved;
            }
            for (int e = 1; e <= m->blockCount; ++e) {
                const Block& el = m->blocks[e];
                if (el.fixed && !pinned.count(e)) ++engineFixedInSearch;
            }
        };
        engine.solve(completing());
        QCOMPARE(moved, 0);
        QCOMPARE(engineFixedInSearch, 0);
        QCOMPARE(engine.counts().unplaced, 0);
        int fixedAfter = 0;
        for (int e = 1; e <= m->blockCount; ++e) fixedAfter += m->blocks[e].fixed;
        QCOMPARE(fixedAfter, static_cast<int>(fixedRows.size()));
        for (auto [id, d, h] : fixedRows) {
            const Block& el = m->blocks[slotOf(*m, id)];
            QVERIFY(el.placed && el.day == d && el.hour == h && el.fixed);
        }
        QVERIFY2(weekViolations(rows, *m).empty(), describe(weekViolations(rows, *m)).c_str());
    }

    // Lessons the driver fixed with "e9" are as fixed to the search as the user's own.
    void engineFixedLessonsNeverMove() {
        const WeekData rows = plantedSchool(7, 12).school.build();
        auto m = loadSchool(rows);
        Engine engine(*m);
        m->run.automaticRun = 1;
        for (int e = 1; e <= m->blockCount; ++e) {
            engine.computeCandidates(e);
            if (m->blocks[e].candidateCount > 0)
                engine.place(e, m->blocks[e].candidates[1].day, m->blocks[e].candidates[1].hour);
        }
        RunState& r = m->run;
        std::vector<std::array<int, 3>> fixedNow;
        for (int e = 1; e <= m->blockCount && r.engineFixedCount < 20; e += 7) {
            Block& el = m->blocks[e];
            if (!el.placed || el.fixed) continue;
            el.fixed = 1;
            r.engineFixed[++r.engineFixedCount] = e;
            fixedNow.push_back({e, el.day, el.hour});
        }
        r.bestUnplacedCount = r.bestUnplacedHours = r.bestGapCount = kBestUnset;
        const CompletionResult c = engine.complete();
        QVERIFY(c.unplacedBefore > 0);
        for (auto [e, d, h] : fixedNow) {
            const Block& el = m->blocks[e];
            QVERIFY(el.placed && el.day == d && el.hour == h && el.fixed);
        }
        QCOMPARE(r.engineFixedCount, static_cast<int>(fixedNow.size()));
        QVERIFY2(weekViolations(rows, *m).empty(), describe(weekViolations(rows, *m)).c_str());
    }

    // The same rows and generator state give the same timetable, however slow the caller's loop is.
    void sameInputSameTimetable() {
        const WeekData rows = plantedSchool(6, 10).school.build();
        auto m1 = loadSchool(rows), m2 = loadSchool(rows), m3 = loadSchool(rows);
        RunLog slow;
        slow.onMessages = [] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
            while (std::chrono::steady_clock::now() < until) {
            }
        };
        Engine e1(*m1), e2(*m2, &slow), e3(*m3);
        const RunSummary s1 = e1.solve(completing());
        e2.solve(completing());
        QVERIFY(s1.completionRan && s1.completion.steps > 0);
        QVERIFY(placementsOf(*m1) == placementsOf(*m2));
        QCOMPARE(e1.counts().unplaced, 0);
        // The generator moves on, as after the driver's strategies, and the same way both times.
        QCOMPARE(m1->run.generatorState, m2->run.generatorState);
        QVERIFY(m1->run.generatorState != kGeneratorStart);
        // Another generator state leads the search elsewhere.
        m3->run.generatorState = 0.61803398874989L;
        e3.solve(completing());
        QCOMPARE(e3.counts().unplaced, 0);
        QVERIFY(placementsOf(*m1) != placementsOf(*m3));
    }

    // Esc during the search ends it after the current step, in the best state found so far.
    void stopKeepsTheBestState() {
        const WeekData rows = plantedSchool(7, 12).school.build();
        auto m = loadSchool(rows);
        RunLog log;
        Engine engine(*m, &log);
        constexpr int kStopAt = 4; // the fourth placement of the search
        int bestAtStop = -1;
        log.onPlacing = [&] {
            if (log.inSearch && log.searchPlacings == kStopAt && bestAtStop < 0) {
                engine.requestStop();
                bestAtStop = m->run.bestUnplacedCount;
            }
        };
        // As the run ends, before the aftermath: the search has gone back to the best state it saved.
        int offBest = -1;
        log.onRunMessage = [&] {
            offBest = 0;
            for (int e = 1; e <= m->blockCount; ++e) {
                const Block& el = m->blocks[e];
                if (el.placed != el.bestPlaced ||
                    (el.placed && (el.day != el.bestDay || el.hour != el.bestHour)))
                    ++offBest;
            }
        };
        const RunSummary s = engine.solve(completing());
        QCOMPARE(offBest, 0);
        QVERIFY(s.stopped && s.completion.stopped);
        QVERIFY(s.started && s.stopped);
        QCOMPARE(log.ends, (std::vector<bool>{true}));
        QCOMPARE(s.completion.steps, static_cast<std::int64_t>(kStopAt)); // one placement per step
        QVERIFY(bestAtStop > 0);
        QVERIFY(engine.counts().unplaced <= bestAtStop);
        QCOMPARE(engine.counts().unplaced, log.lastFigures.bestUnplacedCount);
        QCOMPARE(engine.counts().unplaced, s.completion.unplacedAfter);
        QVERIFY2(weekViolations(rows, *m).empty(), describe(weekViolations(rows, *m)).c_str());
    }

    // A search that cannot finish keeps the best state; what is left stays unplaced. Lessons with no
    // possible position end it at once instead of spending the budget.
    void whatCannotBePlacedStaysUnplaced_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("left");
        QTest::addColumn<bool>("budgetSpent");
        QTest::newRow("one teacher for two classes, step limit") << 0 << 3 << true;
        QTest::newRow("one teacher for two classes, time budget") << 1 << 3 << true;
        QTest::newRow("a teacher closed all week") << 2 << 1 << false;
    }
    void whatCannotBePlacedStaysUnplaced() {
        QFETCH(int, variant);
        QFETCH(int, left);
        QFETCH(bool, budgetSpent);
        SchoolBuilder b;
        const int t = b.teacher("T");
        const int a = b.klass("A"), c = b.klass("B");
        b.attendDays(a, {1, 2, 3}, 1, 1);
        b.attendDays(c, {1, 2, 3}, 1, 1);
        if (variant < 2) {
            // T would teach six lessons in three hours.
            b.assign(a, t, b.course("MAT", {1, 1, 1}));
            b.assign(c, t, b.course("FİZ", {1, 1, 1}));
        } else {
            const int closed = b.teacher("KAPALI"), other = b.teacher("T2");
            b.setClosedText(closed, 0, std::string(112, '0'));
            b.assign(a, t, b.course("MAT", {1, 1}));
            b.assign(a, closed, b.course("MÜZ", {1}));
            b.assign(c, other, b.course("FİZ", {1, 1, 1}));
        }
        auto m = loadSchool(b.build());
        QVERIFY(checkStart(*m).ok());
        Engine engine(*m);
        RunOptions o = completing();
        if (variant == 0) o.completionStepLimit = 2000;
        o.budgetSeconds = variant == 1 ? 0.05 : 60.0;
        const auto start = std::chrono::steady_clock::now();
        const RunSummary s = engine.solve(o);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        QVERIFY(seconds < 10.0);
        QVERIFY(s.started && !s.stopped);
        QCOMPARE(s.completion.budgetSpent, budgetSpent);
        if (variant == 0) QCOMPARE(s.completion.steps, std::int64_t(2000));
        QCOMPARE(engine.counts().unplaced, left);
        QCOMPARE(s.completed, 0);
        QVERIFY2(weekViolations(b.build(), *m).empty(), describe(weekViolations(b.build(), *m)).c_str());
    }

    // Going back to the best state takes back the search's own placement of a fixed lesson that was
    // unplaced, and leaves it fixed and unplaced as it was.
    void goingBackKeepsAFixedUnplacedLesson() {
        SchoolBuilder b;
        const int t1 = b.teacher("T1"), t2 = b.teacher("T2");
        const int a = b.klass("A");
        b.attend(a, 1, 1, 1);
        const int x = b.blocksOf(b.assign(a, t1, b.course("MAT", {1}))).front();
        const int y = b.blocksOf(b.assign(a, t2, b.course("FİZ", {1}))).front();
        b.stored(x, 9, 1, true); // fixed, at a position that does not exist: unplaced after loading
        b.stored(y, 1, 1);
        auto m = loadSchool(b.build());
        const int sx = slotOf(*m, x), sy = slotOf(*m, y);
        QCOMPARE(m->blocks[sx].placed, 0);
        QCOMPARE(m->blocks[sx].fixed, 1);
        m->run.automaticRun = 1;
        m->run.bestUnplacedCount = m->run.bestUnplacedHours = m->run.bestGapCount = kBestUnset;
        Engine engine(*m);
        // The search puts the fixed lesson in Y's place, which is no better, and then Y has nowhere to go.
        const CompletionResult c = engine.complete();
        QCOMPARE(c.steps, std::int64_t(2));
        QCOMPARE(m->blocks[sx].placed, 0);
        QCOMPARE(m->blocks[sx].fixed, 1);
        QCOMPARE(m->blocks[sy].placed, 1);
        QCOMPARE(m->blocks[sy].day, 1);
        QVERIFY2(checkInvariants(*m).empty(), describe(checkInvariants(*m)).c_str());
    }

    // The daily maximum when the search makes room: T may teach two hours a day and already teaches B's two
    // Monday lessons, so A's lesson fits at Monday 3 only once one of them goes (it then finds Tuesday).
    // The search evicts it for the maximum itself; the primitives never have to refuse a placement.
    void evictionKeepsTheDailyMaximum() {
        SchoolBuilder b;
        b.dailyMaximum(2);
        const int t = b.teacher("T");
        const int a = b.klass("A"), c = b.klass("B");
        b.attend(a, 1, 1, 3);
        b.attendDays(c, {1, 2}, 1, 2);
        const int x = b.blocksOf(b.assign(a, t, b.course("MAT", {1})))[0];
        const std::vector<std::tuple<int, int, int, int>> placed{
            // class, teacher, day, hour
            {a, b.teacher("O1"), 1, 1}, {a, b.teacher("O2"), 1, 2}, {c, t, 1, 1},
            {c, t, 1, 2},               {c, b.teacher("O3"), 2, 1}, {c, b.teacher("O4"), 2, 2}};
        int k = 0;
        for (const auto& [klass, teacher, d, h] : placed)
            b.stored(b.blocksOf(b.assign(klass, teacher, b.course("K" + std::to_string(++k), {1})))[0], d, h);
        auto m = loadSchool(b.build());
        const int sx = slotOf(*m, x);
        QCOMPARE(m->blocks[sx].placed, 0);
        Engine engine(*m);
        engine.computeCandidates(sx);
        QCOMPARE(m->blocks[sx].candidateCount, 0); // the fixture's promise: only an eviction places it
        m->run.automaticRun = 1;
        m->run.bestUnplacedCount = m->run.bestUnplacedHours = m->run.bestGapCount = kBestUnset;
        CompletionOptions o;
        o.stepLimit = 2000;
        const CompletionResult r = engine.complete(o);
        QCOMPARE(r.refusals, 0);
        QCOMPARE(r.unplacedAfter, 0);
        QVERIFY(m->blocks[sx].placed && m->blocks[sx].day == 1 && m->blocks[sx].hour == 3);
        QVERIFY2(weekViolations(b.build(), *m).empty(), describe(weekViolations(b.build(), *m)).c_str());
    }

    // Hour-restricted lessons are fixed once placed, so the search places them so that the others of the
    // same teacher keep a free hour: two classes can only start geometry at hour 1 or 2, a third at 2 or 3.
    void restrictedLessonsLeaveEachOtherRoom() {
        SchoolBuilder b;
        const int t = b.teacher("T");
        const int geo = b.course("GEO", {1});
        b.courseHour(geo, 8, 0, 0);
        for (int entry : {1, 1, 2}) {
            const int k = b.klass("K" + std::to_string(b.data().classes.size() + 1));
            b.attend(k, 1, entry, entry + 1);
            b.assign(k, t, geo);
        }
        for (int i = 0; i < 16; ++i) {
            auto m = loadSchool(b.build());
            m->run.generatorState = 0.05L + i / 17.0L;
            m->run.automaticRun = 1;
            m->run.bestUnplacedCount = m->run.bestUnplacedHours = m->run.bestGapCount = kBestUnset;
            Engine engine(*m);
            engine.complete();
            QCOMPARE(engine.counts().unplaced, 0);
        }
    }
};

QTEST_APPLESS_MAIN(TestEngineCompletion)
#include "tst_engine_completion.moc"
