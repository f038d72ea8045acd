// The portfolio after the driver: the reproducible choice of its winner, the race's turns on fewer threads
// than members, and whole runs in which the week stored is the winner's, the stage reported is the stage
// that gave it, and any number of threads stores the same week.
#include "Engine.h"
#include "PlacedWeek.h"
#include "SchoolBuilder.h"
#include "SmallPlanted.h"
#include "exact/ExactStage.h"
#include "exact/Portfolio.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

using namespace torvik;
using namespace torvik::test;
using exact::MemberState;

namespace {

// "d20 w25 g1": a member done at work 20, one working at 25, one that gave up at 1.
std::vector<MemberState> members(const QString& text) {
    std::vector<MemberState> out;
    for (const QString& item : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        MemberState m;
        m.finished = item[0] == QLatin1Char('d');
        m.out = item[0] == QLatin1Char('g');
        m.work = item.mid(1).toULongLong();
        out.push_back(m);
    }
    return out;
}

// A run that races the search, beyond a bound of one step, against the exact copies.
RunOptions racing(int threads, bool reproducible = true) {
    RunOptions o;
    o.complete = true;
    o.threads = threads;
    o.reproducible = reproducible;
    o.completionStepLimit = 1;
    o.exactCopies = 3;
    return o;
}

struct Stored {
    std::vector<std::array<int, 3>> week;
    RunSummary summary;
    long double generator = 0;
    std::vector<std::string> violations;
    std::vector<StageKind> exactStages; // what the display was told of the exact stage, in order
};

class ExactStageLog final : public RunObserver {
public:
    explicit ExactStageLog(std::vector<StageKind>& log) : log_(log) {}
    void stage(const RunStage& stage) override {
        if (stage.kind != StageKind::Level && stage.kind != StageKind::Completion) log_.push_back(stage.kind);
    }

private:
    std::vector<StageKind>& log_;
};

Stored runOnce(const WeekData& rows, const RunOptions& o) {
    auto m = loadSchool(rows);
    Stored out;
    ExactStageLog log(out.exactStages);
    Engine engine(*m, &log);
    out.summary = engine.solve(o);
    out.week = placementsOf(*m);
    out.generator = m->run.generatorState;
    out.violations = weekViolations(rows, *m);
    return out;
}

// The week exact copy k gives when solved on its own, as placementsOf() lists it.
std::vector<std::array<int, 3>> solvedApart(const WeekData& rows, int k) {
    auto m = loadSchool(rows);
    exact::EncodingOptions eo;
    eo.classShuffle = exact::copyVariant(k).classShuffle;
    exact::ExactStage stage(*m, eo, exact::ExactStage::kConfiguration, exact::copyVariant(k).solverSeed);
    const exact::ExactResult r = stage.solve({});
    if (r.outcome != exact::Outcome::Satisfiable) return {};
    Engine engine(*m);
    for (int e = 1; e <= m->blockCount; ++e)
        if (m->blocks[e].placed) engine.remove(e, m->blocks[e].day, m->blocks[e].hour);
    engine.placeAll(r.positions);
    return placementsOf(*m);
}

} // namespace

class TestEnginePortfolio : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The choice: least work first, the lower member on a tie, and no choice while a member still working
    // could finish with less.
    void winnerIsLeastWork_data() {
        QTest::addColumn<QString>("members");
        QTest::addColumn<int>("winner");
        QTest::addColumn<bool>("decided");
        QTest::newRow("nobody finished") << "w5 w9" << -1 << false;
        QTest::newRow("everyone gave up") << "g5 g9" << -1 << true;
        QTest::newRow("the only answer, the others past it") << "w11 d10 w12" << 1 << true;
        QTest::newRow("a member behind may still finish first") << "w11 d10 w9" << -1 << false;
        QTest::newRow("less work beats the earlier member") << "d30 d20" << 1 << true;
        QTest::newRow("a tie goes to the lower member") << "d20 w25 d20" << 0 << true;
        QTest::newRow("a lower member at the same work may still tie and win") << "w20 d20" << -1 << false;
        QTest::newRow("a higher member at the same work cannot") << "d20 w20" << 0 << true;
        QTest::newRow("a member that gave up early does not hold the choice") << "g1 d40 w41" << 1 << true;
    }
    void winnerIsLeastWork() {
        QFETCH(QString, members);
        QFETCH(int, winner);
        QFETCH(bool, decided);
        const std::vector<MemberState> states = ::members(members);
        QCOMPARE(exact::reproducibleWinner(states), winner);
        QCOMPARE(exact::raceDecided(states), decided);
    }

    // In the fastest mode the first answer in time wins, with more work than another member will need; the
    // reproducible mode waits for that member.
    void fastestTakesTheFirstAnswer() {
        for (bool reproducible : {false, true}) {
            exact::WorkRace race(3, 3, reproducible);
            for (int i = 0; i < 3; ++i) QVERIFY(race.enter(i));
            QVERIFY(race.progress(1, 100));
            race.finish(2, 500);
            QCOMPARE(race.decided(), !reproducible);
            QCOMPARE(race.winner(), reproducible ? -1 : 2);
            QCOMPARE(race.progress(1, 200), reproducible); // a member that may still win goes on
            if (!reproducible) continue;
            race.finish(1, 300);
            race.leave(0);
            QVERIFY(race.decided());
            QCOMPARE(race.winner(), 1);
        }
    }

    // Members on threads of their own that finish at fixed work (or never) and take random naps: whatever
    // the threads and the timing, the race names the least work, and never runs more members at once than
    // it has threads for.
    void raceNamesTheLeastWorkOnAnyThreads() {
        const std::vector<std::uint64_t> finishAt = {0, 9000, 4100, 4100, 7000}; // 0: never finishes
        for (int threads : {1, 2, 3, 5}) {
            for (unsigned trial = 0; trial < 3; ++trial) {
                exact::WorkRace race(static_cast<int>(finishAt.size()), threads, true);
                std::atomic<int> running{0}, most{0};
                std::vector<std::thread> members;
                for (int i = 0; i < static_cast<int>(finishAt.size()); ++i)
                    members.emplace_back([&, i] {
                        std::mt19937 rng(trial * 31u + static_cast<unsigned>(i));
                        if (!race.enter(i)) {
                            race.leave(i);
                            return;
                        }
                        const auto busy = [&] {
                            const int now = ++running;
                            int seen = most.load();
                            while (now > seen && !most.compare_exchange_weak(seen, now)) {
                            }
                        };
                        busy();
                        for (std::uint64_t w = 100;; w += 100) {
                            if (rng() % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
                            if (finishAt[static_cast<std::size_t>(i)] != 0 && w >= finishAt[static_cast<std::size_t>(i)]) {
                                --running;
                                race.finish(i, w);
                                return;
                            }
                            --running;
                            if (!race.progress(i, w)) {
                                race.leave(i);
                                return;
                            }
                            busy();
                        }
                    });
                race.wait({});
                QCOMPARE(race.winner(), 2);
                QVERIFY(race.decided());
                for (auto& t : members) t.join();
                QVERIFY2(most.load() <= threads, qPrintable(QStringLiteral("%1 members at once on %2 threads")
                                                                 .arg(most.load())
                                                                 .arg(threads)));
            }
        }
    }

    // A whole run: the same week, stage and generator state on one, two, four and eight threads, and the
    // week stored is the winner's own (an exact copy's solution is the copy's, solved apart from the run).
    void sameWeekOnAnyThreads_data() {
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<int>("perUnit");
        QTest::newRow("the search wins") << 9u << 0;
        QTest::newRow("a copy wins") << 1u << 1;
        QTest::newRow("a copy wins, another school") << 3u << 1;
    }
    void sameWeekOnAnyThreads() {
        QFETCH(unsigned, seed);
        QFETCH(int, perUnit);
        {
            const WeekData rows = plantedSchool(seed, 30).school.build();
            RunOptions o = racing(1);
            o.searchStepsPerUnit = perUnit;
            const Stored first = runOnce(rows, o);
            QVERIFY(first.summary.completedBy == CompletedBy::Search ||
                    first.summary.completedBy == CompletedBy::Exact);
            QVERIFY(first.summary.portfolioWinner >= 0);
            QCOMPARE(first.summary.completedBy == CompletedBy::Exact, first.summary.portfolioWinner > 0);
            QCOMPARE(first.summary.portfolioWinner > 0, perUnit == 1); // the fixture's own promise
            for (int threads : {2, 4, 8}) {
                o.threads = threads;
                const Stored again = runOnce(rows, o);
                QCOMPARE(again.summary.portfolioWinner, first.summary.portfolioWinner);
                QCOMPARE(again.summary.winnerWork, first.summary.winnerWork);
                QVERIFY(again.summary.completedBy == first.summary.completedBy);
                QVERIFY(again.week == first.week);
                QCOMPARE(again.generator, first.generator);
            }
            if (first.summary.portfolioWinner > 0)
                QVERIFY(first.week == solvedApart(rows, first.summary.portfolioWinner));
        }
    }

    // Whoever wins, the stage reported is the stage whose week is stored: an exact win is stored even when
    // the search had completed the week too, with fewer gaps; a search win keeps the search's week.
    void reportedStageIsTheStoredOne_data() {
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<int>("perUnit");
        QTest::addColumn<int>("stage");
        QTest::addColumn<bool>("searchHasFewerGaps"); // the search alone completes it with fewer gaps
        QTest::newRow("the search wins") << 2u << 0 << int(CompletedBy::Search) << false;
        QTest::newRow("a copy wins") << 1u << 1 << int(CompletedBy::Exact) << false;
        QTest::newRow("a copy wins over a complete search week with fewer gaps")
            << 68u << 1 << int(CompletedBy::Exact) << true;
    }
    void reportedStageIsTheStoredOne() {
        QFETCH(unsigned, seed);
        QFETCH(int, perUnit);
        QFETCH(int, stage);
        QFETCH(bool, searchHasFewerGaps);
        const WeekData rows = plantedSchool(seed, 30).school.build();
        RunOptions o = racing(2);
        o.searchStepsPerUnit = perUnit; // 1: every step of the search a unit, so a copy may need fewer
        const Stored s = runOnce(rows, o);
        QCOMPARE(int(s.summary.completedBy), stage);
        QCOMPARE(s.summary.completedBy == CompletedBy::Exact, s.summary.portfolioWinner > 0);
        QCOMPARE(s.summary.completedBy == CompletedBy::Search, s.summary.portfolioWinner == 0);
        // The display was told the copies work, then how they ended: their week, or that they stopped.
        const std::vector<StageKind> told{StageKind::ExactSearch, s.summary.portfolioWinner > 0
                                                                      ? StageKind::ExactSolution
                                                                      : StageKind::ExactStopped};
        QVERIFY(s.exactStages == told);
        if (s.summary.portfolioWinner > 0) {
            QCOMPARE(s.summary.exactRefusals, 0);
            QVERIFY(s.week == solvedApart(rows, s.summary.portfolioWinner));
        }
        if (searchHasFewerGaps) {
            auto m = loadSchool(rows);
            Engine search(*m);
            RunOptions alone = o;
            alone.exact = false;
            alone.completionStepLimit = 0; // no bound: the search alone has the whole budget
            search.solve(alone);
            QCOMPARE(search.counts().unplaced, 0);
            auto stored = loadSchool(rows);
            Engine kept(*stored);
            for (std::size_t e = 0; e < s.week.size(); ++e)
                if (s.week[e][0]) kept.place(static_cast<int>(e) + 1, s.week[e][1], s.week[e][2]);
            QVERIFY(search.counts().gaps < kept.counts().gaps);
        }
        QVERIFY2(s.violations.empty(), describe(s.violations).c_str());
    }
};

QTEST_APPLESS_MAIN(TestEnginePortfolio)
#include "tst_engine_portfolio.moc"
