// The run's budget bounds every stage after the start checks: the driver's levels, the completion search,
// the exact copies and the gap stage each end at their next look at the run's control once its deadline
// has passed, and the run keeps its best state. Time is a clock the test moves (Engine::setRunClock), read
// by every stage on every thread, so nothing here waits for real seconds.
#include "Engine.h"
#include "PlacedWeek.h"
#include "SchoolBuilder.h"
#include "SmallPlanted.h"
#include "exact/Portfolio.h"
#include "exact/SatSolver.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <functional>

using namespace torvik;
using namespace torvik::test;

namespace {

// A steady clock that stands still until the test moves it; any thread may read it.
class TestClock {
public:
    RunControl::TimePoint now() const { return origin_ + std::chrono::nanoseconds(offset_.load()); }
    void advance(std::chrono::seconds by) { offset_ += std::chrono::nanoseconds(by).count(); }
    RunControl::Clock reader() {
        return [this] { return now(); };
    }

private:
    const RunControl::TimePoint origin_ = std::chrono::steady_clock::now();
    std::atomic<std::int64_t> offset_{0};
};

// Calls `at` once, the first time the run reports the stage `when` (and for a level, that level).
class StageTrigger final : public RunObserver {
public:
    StageTrigger(RunStage when, std::function<void()> at) : when_(when), at_(std::move(at)) {}
    void stage(const RunStage& stage) override {
        seen.push_back(stage.kind);
        const bool match =
            stage.kind == when_.kind && (stage.kind != StageKind::Level || stage.level == when_.level);
        if (match && !fired) {
            fired = true;
            at_();
        }
    }
    bool fired = false;
    std::vector<StageKind> seen;

private:
    RunStage when_;
    std::function<void()> at_;
};

enum class Cut { Levels, Search, Exact, Gaps, Nothing };

} // namespace

class TestEngineBudget : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The deadline passes as a stage begins: that stage does no further work, no later stage starts, and
    // the week kept is the best state reached, within every rule.
    void budgetEndsEveryStage_data() {
        QTest::addColumn<int>("cut");
        QTest::newRow("in the levels") << int(Cut::Levels);
        QTest::newRow("in the search") << int(Cut::Search);
        QTest::newRow("in the exact stage") << int(Cut::Exact);
        QTest::newRow("in the gap stage") << int(Cut::Gaps);
        QTest::newRow("never: every stage does its work") << int(Cut::Nothing);
    }
    void budgetEndsEveryStage() {
        QFETCH(int, cut);
        const Cut at = static_cast<Cut>(cut);
        // A week the driver leaves unfinished and the bounded search too, so the levels, the search and
        // the exact copies all have work; with the gap stage, one the search completes and that keeps gaps.
        const bool gaps = at == Cut::Gaps;
        const WeekData rows = plantedSchool(gaps ? 13u : 5u, 10).school.build();
        RunOptions o;
        o.complete = true;
        o.threads = 2;
        o.budgetSeconds = 60;
        o.gapImprovement = gaps;
        if (at == Cut::Levels) o.handOverLevels = 3;
        if (at == Cut::Exact || at == Cut::Nothing) {
            // The search stops at one step, so only the exact stage can complete the week.
            o.completionStepLimit = 1;
            o.searchRaces = false;
        }
        const RunStage when = at == Cut::Levels   ? RunStage{StageKind::Level, 2, 0}
                              : at == Cut::Search ? RunStage{StageKind::Completion, 0, 0}
                              : at == Cut::Exact  ? RunStage{StageKind::ExactSearch, 0, 0}
                                                  : RunStage{StageKind::GapReduction, 0, 0};
        auto m = loadSchool(rows);
        TestClock clock;
        StageTrigger trigger(when, [&] { clock.advance(std::chrono::seconds(61)); });
        Engine engine(*m, &trigger);
        engine.setRunClock(clock.reader());
        const RunSummary s = engine.solve(o);

        QCOMPARE(trigger.fired, at != Cut::Nothing);
        QVERIFY(s.started && !s.stopped);
        QVERIFY2(weekViolations(rows, *m).empty(), describe(weekViolations(rows, *m)).c_str());
        switch (at) {
        case Cut::Levels:
            // The level that began as the time ran out was the last, and the search did not take a step.
            QCOMPARE(s.levels, 2);
            QCOMPARE(s.completion.steps, std::int64_t(0));
            QVERIFY(s.completion.budgetSpent);
            QVERIFY(!s.exactRan);
            QVERIFY(engine.counts().unplaced > 0);
            break;
        case Cut::Search:
            QCOMPARE(s.completion.steps, std::int64_t(0));
            QVERIFY(s.completion.budgetSpent);
            QVERIFY(!s.exactRan);
            QCOMPARE(s.portfolioWinner, -1);
            QVERIFY(engine.counts().unplaced > 0);
            break;
        case Cut::Exact:
            // The copies ended without an answer and the run did not wait for one.
            QVERIFY(!s.exactRan);
            QCOMPARE(s.portfolioWinner, -1);
            QCOMPARE(s.completedBy, CompletedBy::None);
            QVERIFY(engine.counts().unplaced > 0);
            QVERIFY(trigger.seen.back() == StageKind::ExactStopped);
            break;
        case Cut::Gaps:
            QCOMPARE(s.completedBy, CompletedBy::Search);
            QVERIFY(s.gapsBefore > 0);
            QCOMPARE(s.gapsAfter, s.gapsBefore);
            break;
        case Cut::Nothing:
            QCOMPARE(s.completedBy, CompletedBy::Exact);
            QCOMPARE(engine.counts().unplaced, 0);
            break;
        }
    }

    // The gap stage of the school above cuts gaps when its budget lasts: the row that cuts it short above
    // shows the deadline, not a week without gaps to cut.
    void gapStageCutsGapsWithinItsBudget() {
        const WeekData rows = plantedSchool(13u, 10).school.build();
        RunOptions o;
        o.complete = true;
        o.threads = 2;
        o.gapImprovement = true;
        auto m = loadSchool(rows);
        TestClock clock;
        Engine engine(*m);
        engine.setRunClock(clock.reader());
        const RunSummary s = engine.solve(o);
        QCOMPARE(s.completedBy, CompletedBy::Search);
        QVERIFY2(s.gapsAfter < s.gapsBefore, qPrintable(QStringLiteral("%1 -> %2").arg(s.gapsBefore).arg(s.gapsAfter)));
    }

    // An exact copy under a run that is past its deadline, or asked to stop, builds no formula to its end
    // and never solves; one whose run's deadline passes while it solves stops there. Either way it leaves
    // the race without an answer. Under a run with time left it answers.
    void copyEndsWithTheRun_data() {
        QTest::addColumn<int>("run"); // 0 time left, 1 past the deadline, 2 asked to stop, 3 late in it
        QTest::newRow("time left") << 0;
        QTest::newRow("past the deadline") << 1;
        QTest::newRow("asked to stop") << 2;
        QTest::newRow("the deadline passes while it solves") << 3;
    }
    void copyEndsWithTheRun() {
        QFETCH(int, run);
        const WeekData rows = plantedSchool(5u, 10).school.build();
        auto m = loadSchool(rows);
        // The copy reads the run's clock at fixed points of its work (while building its formula, and at
        // its solver's polls), so the n-th read comes at the same point of the work in every run: a clock
        // that passes the deadline at the last read of a whole solve, its last poll, cuts that solve.
        const auto solveWith = [&](RunControl& control, std::uint64_t& work) {
            auto race = std::make_shared<exact::WorkRace>(2, 2, true);
            race->leave(0); // the search is not in this race
            exact::PortfolioCopy copy(*m, control, race, 1);
            copy.start();
            copy.join();
            work = copy.work();
            return std::make_pair(copy.result().outcome, race);
        };
        TestClock clock;
        std::atomic<std::int64_t> reads{0}, lateAfter{-1};
        const auto start = clock.now();
        RunControl::Clock counting = [&] {
            const std::int64_t n = ++reads;
            const std::int64_t late = lateAfter.load();
            return late >= 0 && n > late ? start + std::chrono::seconds(61) : clock.now();
        };
        std::uint64_t whole = 0;
        {
            RunControl control(start + std::chrono::seconds(60), counting);
            QCOMPARE(solveWith(control, whole).first, exact::Outcome::Satisfiable);
        }
        const std::int64_t wholeReads = reads.load();
        reads = 0;
        RunControl control(start + std::chrono::seconds(60), counting);
        if (run == 1) clock.advance(std::chrono::seconds(61));
        if (run == 2) control.requestStop();
        if (run == 3) lateAfter = wholeReads - 1; // the last poll of the whole solve
        std::uint64_t work = 0;
        const auto [outcome, race] = solveWith(control, work);
        const exact::MemberState state = race->states()[1];
        if (run == 0) {
            QCOMPARE(outcome, exact::Outcome::Satisfiable);
            QCOMPARE(work, whole);
            QVERIFY(state.finished);
            QCOMPARE(race->winner(), 1);
            return;
        }
        QCOMPARE(outcome, exact::Outcome::Unknown);
        if (run == 3)
            QVERIFY2(work > 0, "the last read must come from the solver's polls, after the formula is built");
        else
            QCOMPARE(work, std::uint64_t(0));
        QVERIFY(state.out && !state.finished);
        QVERIFY(race->decided());
        QCOMPARE(race->winner(), -1);
    }

    // The formula itself is made under the run's control: past the deadline or asked to stop, its building
    // ends early and leaves it marked incomplete; a deadline that passes once it is built stops the feeding
    // to the solver, and an incomplete formula is never solved. The poll given to the solve never says
    // stop, so only the control can end the work here.
    void formulaEndsWithTheRun_data() {
        QTest::addColumn<int>("run"); // 0 time left, 1 past the deadline, 2 asked to stop, 3 late once built
        QTest::newRow("time left") << 0;
        QTest::newRow("past the deadline") << 1;
        QTest::newRow("asked to stop") << 2;
        QTest::newRow("the deadline passes once it is built") << 3;
    }
    void formulaEndsWithTheRun() {
        QFETCH(int, run);
        auto m = loadSchool(plantedSchool(5u, 10).school.build());
        TestClock clock;
        RunControl control(clock.now() + std::chrono::seconds(60), clock.reader());
        if (run == 1) clock.advance(std::chrono::seconds(61));
        if (run == 2) control.requestStop();
        exact::EncodingOptions options;
        options.control = &control;
        exact::ExactStage stage(*m, options);
        const exact::Encoding& formula = stage.encoding();
        QCOMPARE(formula.cancelled(), run == 1 || run == 2);
        if (run == 3) clock.advance(std::chrono::seconds(61));
        const exact::ExactResult r = stage.solve([] { return false; });
        QCOMPARE(r.outcome, run == 0 ? exact::Outcome::Satisfiable : exact::Outcome::Unknown);
        if (run == 3) QCOMPARE(stage.solver().clauses(), std::size_t(0));
        if (run == 0) QCOMPARE(stage.solver().clauses(), formula.clauseCount());
    }

    // The race's wait ends as soon as its pump says the run should end, though every member still works
    // and could win, and the members are told to stop.
    void raceWaitEndsWhenThePumpSays() {
        exact::WorkRace race(3, 3, true);
        for (int i = 0; i < 3; ++i) QVERIFY(race.enter(i));
        QVERIFY(race.progress(1, 10));
        int pumped = 0;
        race.wait([&] { return ++pumped == 3; });
        QCOMPARE(pumped, 3);
        QVERIFY(race.cancelled());
        QVERIFY(!race.decided());
        for (int i = 0; i < 3; ++i) QVERIFY(!race.progress(i, 20));
    }
};

QTEST_APPLESS_MAIN(TestEngineBudget)
#include "tst_engine_budget.moc"
