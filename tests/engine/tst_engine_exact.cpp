// The rules module and the exact stage: canPlace agrees with the rules on random weeks, every solution of
// the formula goes back through the primitives without a refusal and keeps every rule, a planted
// timetable satisfies the formula, impossible weeks are refuted with the rules that conflict named, and a
// run with the exact stage keeps the user's pins, repeats itself on one or two threads, stops on request,
// and leaves nothing fixed but the pins.
#include "Diagnostics.h"
#include "Engine.h"
#include "PlacedWeek.h"
#include "RuleChecker.h"
#include "RuleOracle.h"
#include "Rules.h"
#include "SchoolBuilder.h"
#include "SmallPlanted.h"
#include "StartCheck.h"
#include "WeekLoad.h"
#include "exact/ExactStage.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

using namespace torvik;
using namespace torvik::test;

namespace {

// A random week with every kind of rule: classes on a few days from various entry hours, teachers with
// closed hours, flexible and block courses, pair rules of the three kinds and course-hour restrictions.
WeekData randomWeek(unsigned seed) {
    std::mt19937 rng(seed);
    SchoolBuilder b;
    b.dailyMaximum(4 + static_cast<int>(rng() % 4));
    std::vector<int> teachers;
    for (int i = 0; i < 4; ++i) {
        teachers.push_back(b.teacher("T" + std::to_string(i)));
        for (int k = 0; k < 4; ++k)
            b.closeHour(teachers.back(), 1 + static_cast<int>(rng() % 5), 1 + static_cast<int>(rng() % 8));
    }
    const std::vector<std::pair<std::vector<int>, bool>> shapes = {
        {{2, 1}, false}, {{1, 1, 1}, true}, {{2}, false}, {{1, 1}, false}, {{3}, false}, {{1}, false}};
    std::vector<int> courses;
    for (std::size_t i = 0; i < shapes.size(); ++i)
        courses.push_back(b.course("D" + std::to_string(i), shapes[i].first, shapes[i].second));
    b.pair(courses[0], courses[3], 1);
    b.pair(courses[2], courses[5], 2);
    b.pair(courses[1], courses[4], 3);
    b.courseHour(courses[5], 8, 0, 0);
    b.courseHour(courses[2], 8, 20, 20);
    for (int c = 0; c < 3; ++c) {
        const int k = b.klass("K" + std::to_string(c));
        const int entry = 1 + static_cast<int>(rng() % 3);
        b.attendDays(k, {1, 2, 3, 4, 5}, entry, entry + 5);
        for (std::size_t i = 0; i < courses.size(); ++i)
            if (rng() % 4 != 0) b.assign(k, teachers[rng() % teachers.size()], courses[i]);
    }
    return b.build();
}

// Puts the solution into a freshly loaded model through place(); returns the refusals.
int placeSolution(Model& m, const exact::ExactResult& r) {
    Engine engine(m);
    int refusals = 0;
    for (int e = 1; e <= m.blockCount; ++e) {
        const Position p = r.positions[static_cast<std::size_t>(e)];
        if (p.day != 0 && !engine.place(e, p.day, p.hour)) ++refusals;
    }
    return refusals;
}

// Whether the solver's last solution gives every lesson exactly one true start (not merely one that decoding
// picks), and the formula refuses any lesson two starts, on two days or on one.
bool exactlyOneStart(exact::ExactStage& stage) {
    const exact::Encoding& enc = stage.encoding();
    for (int e : enc.freeBlocks()) {
        int taken = 0;
        for (const exact::Start& st : enc.starts(e)) taken += stage.solver().value(st.var);
        if (taken != 1) return false;
    }
    for (int e : enc.freeBlocks()) {
        const auto list = enc.starts(e);
        if (list.size() < 2) continue;
        const int twoDays[] = {list.front().var, list.back().var};
        if (list.front().day != list.back().day &&
            stage.solver().solve(twoDays, {}) != exact::Outcome::Unsatisfiable)
            return false;
        const int oneDay[] = {list[0].var, list[1].var};
        if (list[0].day == list[1].day && stage.solver().solve(oneDay, {}) != exact::Outcome::Unsatisfiable)
            return false;
    }
    return true;
}

// A run in which the search is bounded to a single step, so the exact stage completes the week.
RunOptions exactRun(int threads) {
    RunOptions o;
    o.complete = true;
    o.threads = threads;
    o.completionStepLimit = 1;
    o.searchRaces = false;
    return o;
}

// A small week that one rule, or the lessons alone, keep from completing.
struct Impossible {
    SchoolBuilder school;
    exact::RuleKind expected;
};

Impossible impossibleSchool(int variant) {
    Impossible x{SchoolBuilder(), exact::RuleKind::ClosedHours};
    SchoolBuilder& b = x.school;
    const int ali = b.teacher("ALİ"), ayse = b.teacher("AYŞE"), can = b.teacher("CAN");
    const int k1 = b.klass("9A"), k2 = b.klass("9B");
    switch (variant) {
    case 0: // closed at the first hour, ALİ's and CAN's lessons both need the second
        b.attendDays(k1, {1}, 1, 2);
        b.attendDays(k2, {1}, 1, 2);
        b.assign(k1, ali, b.course("MAT", {1}));
        b.assign(k1, ayse, b.course("TÜR", {1}));
        b.assign(k2, ayse, b.course("TAR", {1}));
        b.assign(k2, can, b.course("FİZ", {1}));
        b.closeHour(ali, 1, 1);
        b.closeHour(can, 1, 1);
        x.expected = exact::RuleKind::ClosedHours;
        break;
    case 1: { // ALİ and AYŞE teach two classes all Tuesday, so MAT and FİZ share Monday: not allowed
        b.attendDays(k1, {1, 2}, 1, 2);
        const int mat = b.course("MAT", {1}), fiz = b.course("FİZ", {1});
        b.assign(k1, ali, mat);
        b.assign(k1, ayse, fiz);
        b.assign(k1, can, b.course("TÜR", {2}));
        b.pair(mat, fiz, 1);
        const int k3 = b.klass("9C");
        for (int k : {k2, k3}) {
            b.attend(k, 2, 1, 2);
            b.assign(k, ali, b.course("KİM", {1}));
            b.assign(k, ayse, b.course("BİY", {1}));
        }
        x.expected = exact::RuleKind::PairRule;
        break;
    }
    case 2: { // both classes' GEO at the first hour, with one teacher
        b.attendDays(k1, {1}, 1, 2);
        b.attendDays(k2, {1}, 1, 2);
        const int geo = b.course("GEO", {1});
        b.courseHour(geo, 8, 1, 1);
        b.assign(k1, ali, geo);
        b.assign(k2, ali, geo);
        b.assign(k1, ayse, b.course("TÜR", {1}));
        b.assign(k2, can, b.course("TAR", {1}));
        x.expected = exact::RuleKind::CourseHour;
        break;
    }
    case 3: // TÜR and TAR take Monday's only hour, so ALİ has both his lessons on Tuesday: over a maximum of
            // 1
        b.dailyMaximum(1);
        b.attend(k1, 1, 1, 1);
        b.attend(k1, 2, 1, 2);
        b.attend(k2, 1, 1, 1);
        b.attend(k2, 2, 1, 2);
        b.assign(k1, ali, b.course("MAT", {1}));
        b.assign(k2, ali, b.course("FİZ", {1}));
        b.assign(k1, ayse, b.course("TÜR", {1, 1}));
        b.assign(k2, can, b.course("TAR", {1, 1}));
        x.expected = exact::RuleKind::DailyMaximum;
        break;
    case 4: { // AYŞE is closed at the first hour, so ALİ's MAT needs it, where the user pinned his FİZ
        b.attendDays(k1, {1}, 1, 2);
        b.attendDays(k2, {1}, 1, 2);
        b.assign(k1, ali, b.course("MAT", {1}));
        b.assign(k1, ayse, b.course("TÜR", {1}));
        const int pinned = b.blocksOf(b.assign(k2, ali, b.course("FİZ", {1})))[0];
        b.assign(k2, can, b.course("TAR", {1}));
        b.closeHour(ayse, 1, 1);
        b.stored(pinned, 1, 1, true);
        x.expected = exact::RuleKind::Pin;
        break;
    }
    default: // no rule at all: ALİ has two lessons at the one hour both classes attend
        b.attendDays(k1, {1}, 1, 1);
        b.attendDays(k2, {1}, 1, 1);
        b.assign(k1, ali, b.course("MAT", {1}));
        b.assign(k2, ali, b.course("FİZ", {1}));
        x.expected = exact::RuleKind::Lesson;
        break;
    }
    return x;
}

} // namespace

class TestEngineExact : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The blocked matrices agree with the rules module at every position, on random weeks with random
    // placements made by the primitives.
    void canPlaceAgreesWithTheRules() {
        for (unsigned seed = 1; seed <= 12; ++seed) {
            auto m = loadSchool(randomWeek(seed));
            Engine engine(*m);
            std::mt19937 rng(seed * 7u);
            for (int e = 1; e <= m->blockCount; ++e) {
                engine.computeCandidates(e);
                const Block& el = m->blocks[e];
                if (el.candidateCount > 0 && rng() % 3 != 0) {
                    const Position p = el.candidates[1 + rng() % static_cast<unsigned>(el.candidateCount)];
                    engine.place(e, p.day, p.hour);
                }
            }
            for (int e = 1; e <= m->blockCount; ++e) {
                if (m->blocks[e].placed) continue;
                for (int d = 1; d <= kDays; ++d)
                    for (int h = 1; h + m->blocks[e].length - 1 <= kHours; ++h)
                        QVERIFY2(
                            (engine.canPlace(e, d, h) != 0) == rulesAllow(*m, e, d, h),
                            qPrintable(
                                QStringLiteral("seed %1, block %2 at %3/%4").arg(seed).arg(e).arg(d).arg(h)));
            }
        }
    }

    // Every solution goes back into the model through place() without a refusal and keeps every rule;
    // the planted timetable itself satisfies the formula.
    void solutionsKeepEveryRule_data() {
        QTest::addColumn<int>("seed");
        QTest::addColumn<int>("classes");
        QTest::addColumn<bool>("dayCounts"); // the class-day sums and teacher-day counts on
        QTest::newRow("planted, 6 classes") << 3 << 6 << false;
        QTest::newRow("planted, 10 classes") << 5 << 10 << false;
        QTest::newRow("planted, 12 classes") << 23 << 12 << false;
        QTest::newRow("planted, 10 classes, day counts") << 5 << 10 << true;
        QTest::newRow("planted, 12 classes, day counts") << 23 << 12 << true;
    }
    void solutionsKeepEveryRule() {
        QFETCH(int, seed);
        QFETCH(int, classes);
        QFETCH(bool, dayCounts);
        const Planted p = plantedSchool(static_cast<unsigned>(seed), classes);
        const WeekData rows = p.school.build();
        auto m = loadSchool(rows);
        exact::EncodingOptions options;
        options.classDaySums = dayCounts;
        options.teacherDaySlack = dayCounts ? 30 : -1;
        exact::ExactStage stage(*m, options);
        const exact::ExactResult r = stage.solve({});
        QCOMPARE(r.outcome, exact::Outcome::Satisfiable);
        QVERIFY(exactlyOneStart(stage));
        QCOMPARE(placeSolution(*m, r), 0);
        QCOMPARE(Engine(*m).counts().unplaced, 0);
        QVERIFY2(weekViolations(rows, *m).empty(), describe(weekViolations(rows, *m)).c_str());

        // The witness, assumed start by start, satisfies the formula.
        auto planted = loadSchool(p.withTimetable());
        QCOMPARE(Engine(*planted).counts().unplaced, 0);
        exact::Encoding& enc = stage.encoding();
        std::vector<int> assumptions;
        for (int var : enc.startVars(exact::placementsOf(*planted)))
            if (var) assumptions.push_back(var);
        QCOMPARE(static_cast<int>(assumptions.size()), static_cast<int>(enc.freeBlocks().size()));
        QCOMPARE(stage.solver().solve(assumptions, {}), exact::Outcome::Satisfiable);
    }

    // Random weeks, possible or not: a solution keeps every rule, a refutation agrees with the search.
    void randomWeeksAreDecided() {
        for (unsigned seed = 1; seed <= 12; ++seed) {
            const WeekData rows = randomWeek(seed);
            auto m = loadSchool(rows);
            exact::ExactStage stage(*m);
            const exact::ExactResult r = stage.solve({});
            QVERIFY(r.outcome != exact::Outcome::Unknown);
            if (r.outcome == exact::Outcome::Satisfiable) {
                QVERIFY(exactlyOneStart(stage));
                QCOMPARE(placeSolution(*m, r), 0);
                QVERIFY2(weekViolations(rows, *m).empty(), describe(weekViolations(rows, *m)).c_str());
            } else {
                Engine engine(*m);
                RunOptions o;
                o.complete = true;
                o.exact = false;
                o.completionStepLimit = 20000;
                engine.solve(o);
                QVERIFY2(engine.counts().unplaced > 0, qPrintable(QStringLiteral("seed %1").arg(seed)));
            }
        }
    }

    // Small weeks no cheap check refutes: the exact stage proves them impossible and names the rule.
    void impossibleWeeksAreExplained_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("named");
        QTest::addColumn<int>("items");
        QTest::newRow("closed hours")
            << 0
            << QStringLiteral("ALİ öğretmenin kapalı saatleri ile CAN öğretmenin kapalı saatleri birlikte")
            << 2;
        QTest::newRow("different-day pair")
            << 1 << QStringLiteral(": 9A sınıfında MAT/FİZ farklı gün kuralı bütün") << 1;
        QTest::newRow("course hour")
            << 2 << QStringLiteral(": GEO DERSİ dersinin saat kısıtlaması (her gün, saat 1) bütün derslerin")
            << 1;
        QTest::newRow("daily maximum")
            << 3 << QStringLiteral(": ALİ öğretmenin Salı günü en fazla 1 saat kuralı bütün") << 1;
        QTest::newRow("pin")
            << 4
            << QStringLiteral("9B sınıfının FİZ DERSİ dersinin (ALİ) sabitlenmiş yeri (Pazartesi saat 1)")
            << 2;
        QTest::newRow("lessons alone")
            << 5
            << QStringLiteral(": şu dersler birlikte yerleşemiyor: 9A sınıfının MAT DERSİ dersi (ALİ); 9B "
                              "sınıfının FİZ DERSİ dersi (ALİ).")
            << 2;
    }
    void impossibleWeeksAreExplained() {
        QFETCH(int, variant);
        QFETCH(QString, named);
        QFETCH(int, items);
        const Impossible x = impossibleSchool(variant);
        auto m = loadSchool(x.school.build());
        QVERIFY(checkStart(*m).ok());
        // The cheap report misses all of these but the last, which needs no rule at all.
        QVERIFY2(feasibilityReport(*m).infeasible() == (variant == 5), feasibilityReport(*m).text().c_str());
        exact::ExactStage stage(*m);
        QCOMPARE(stage.solve({}).outcome, exact::Outcome::Unsatisfiable);
        const exact::Explanation why = exact::explainImpossible(*m, nullptr);
        QVERIFY(why.found && why.minimal);
        QVERIFY2(QString::fromStdString(why.text).startsWith(
                     QStringLiteral("Bu hafta bu kurallarla tamamlanamaz: ")),
                 why.text.c_str());
        QVERIFY2(QString::fromStdString(why.text).contains(named), why.text.c_str());
        bool kind = false;
        for (const exact::RuleGroup& g : why.items) kind = kind || g.kind == x.expected;
        QVERIFY(kind);
        QCOMPARE(static_cast<int>(why.items.size()), items);

        // A run says so, keeps the best state it reaches, and the run's summary carries the explanation.
        Engine engine(*m);
        RunOptions o = exactRun(2);
        o.completionStepLimit = 200;
        const RunSummary s = engine.solve(o);
        QVERIFY(s.provedImpossible);
        QCOMPARE(s.exactRan, variant != 5);
        if (variant != 5) QCOMPARE(s.explanation, why.text);
        QVERIFY(engine.counts().unplaced > 0);
        QVERIFY2(weekViolations(x.school.build(), *m).empty(),
                 describe(weekViolations(x.school.build(), *m)).c_str());

        // The run's control ends the explanation too, its formulas' building included: asked to stop, or
        // past its deadline by its own clock.
        RunControl stopped;
        stopped.requestStop();
        QVERIFY(!exact::explainImpossible(*m, &stopped).found);
        exact::EncodingOptions eo;
        eo.explain = true;
        eo.control = &stopped;
        QVERIFY(exact::Encoding(*m, eo).cancelled());
        const auto start = std::chrono::steady_clock::now();
        RunControl late(start, [start] { return start + std::chrono::seconds(1); });
        QVERIFY(!exact::explainImpossible(*m, &late).found);
    }

    // The exact stage completes a week the bounded search does not; pins stay, nothing else is left
    // fixed, and one thread or two give the same timetable.
    void exactStageCompletesAndRepeats() {
        Planted p = plantedSchool(9, 10);
        std::vector<std::array<int, 3>> pins;
        for (std::size_t k = 0; k < p.timetable.size(); k += 37) pins.push_back(p.timetable[k]);
        for (auto [id, d, h] : pins) p.school.stored(id, d, h, true);
        const WeekData rows = p.school.build();
        std::vector<std::vector<std::array<int, 3>>> results;
        for (int threads : {1, 2, 2}) {
            auto m = loadSchool(rows);
            Engine engine(*m);
            const RunSummary s = engine.solve(exactRun(threads));
            QCOMPARE(s.completedBy, CompletedBy::Exact);
            QCOMPARE(s.exactRefusals, 0);
            QCOMPARE(engine.counts().unplaced, 0);
            QVERIFY2(weekViolations(rows, *m).empty(), describe(weekViolations(rows, *m)).c_str());
            for (auto [id, d, h] : pins) {
                const Block& el = m->blocks[slotOf(*m, id)];
                QVERIFY(el.day == d && el.hour == h && el.fixed);
            }
            int fixed = 0;
            for (int e = 1; e <= m->blockCount; ++e) fixed += m->blocks[e].fixed;
            QCOMPARE(fixed, static_cast<int>(pins.size()));
            results.push_back(placementsOf(*m));
        }
        QVERIFY(results[0] == results[1]);
        QVERIFY(results[1] == results[2]);
    }

    // The user's pins bind the exact stage as they bind the primitives: a free lesson is offered no start
    // at its teacher's hour that a pin holds in another class, none on the day of a pinned different-day
    // partner nor beside a pinned not-consecutive one, and none past its teacher's daily maximum with the
    // pinned hours counted. Each small class leaves its free lesson one start that keeps the rules beside
    // ones that would break them (the cover of a full class alone does not tell them apart), and the
    // formula offers exactly that one.
    void pinsBindTheExactStage() {
        SchoolBuilder b;
        b.dailyMaximum(2);
        std::vector<std::array<int, 3>> pins;
        const auto pin = [&](int block, int d, int h) {
            b.stored(block, d, h, true);
            pins.push_back({block, d, h});
        };
        std::vector<std::pair<int, std::vector<std::pair<int, int>>>> offered; // block id, its starts
        const auto offers = [&](int assignment, std::vector<std::pair<int, int>> starts) {
            offered.push_back({b.blocksOf(assignment)[0], std::move(starts)});
        };
        for (int copy = 0; copy < 3; ++copy) {
            const std::string n = std::to_string(copy);
            // The teacher's pin in another class: T teaches P at Monday 1, so not Q's Monday 1.
            const int t = b.teacher("T" + n), u = b.teacher("U" + n);
            const int p = b.klass("P" + n), q = b.klass("Q" + n);
            b.attend(p, 1, 1, 1);
            b.attend(q, 1, 1, 2);
            pin(b.blocksOf(b.assign(p, t, b.course("ALT" + n, {1})))[0], 1, 1);
            offers(b.assign(q, t, b.course("BLT" + n, {1})), {{1, 2}});
            b.assign(q, u, b.course("CLT" + n, {1}));
            // A different-day pair with a pinned partner: R's MAT is pinned on Monday, so FİZ goes on Tuesday.
            const int r = b.klass("R" + n);
            b.attend(r, 1, 1, 2);
            b.attend(r, 2, 1, 1);
            const int mat = b.course("MD" + n, {1}), fiz = b.course("FD" + n, {1});
            b.pair(mat, fiz, 1);
            pin(b.blocksOf(b.assign(r, b.teacher("V" + n), mat))[0], 1, 1);
            offers(b.assign(r, b.teacher("W" + n), fiz), {{2, 1}});
            offers(b.assign(r, b.teacher("X" + n), b.course("GD" + n, {1})), {{1, 2}, {2, 1}});
            // A not-consecutive pair with a pinned partner at Monday 1: its partner goes to hour 3, not 2.
            const int s = b.klass("S" + n);
            b.attend(s, 1, 1, 3);
            const int kim = b.course("KN" + n, {1}), biy = b.course("BN" + n, {1});
            b.pair(kim, biy, 3);
            pin(b.blocksOf(b.assign(s, b.teacher("Y" + n), kim))[0], 1, 1);
            offers(b.assign(s, b.teacher("Z" + n), biy), {{1, 3}});
            b.assign(s, b.teacher("Ö" + n), b.course("TN" + n, {1}));
            // The daily maximum with pinned hours: M's two Monday hours are pinned, so its lesson in G goes
            // to Tuesday.
            const int mt = b.teacher("M" + n), g = b.klass("G" + n);
            for (int h : {1, 2}) {
                const int k = b.klass("H" + n + "-" + std::to_string(h));
                b.attend(k, 1, h, h);
                pin(b.blocksOf(b.assign(k, mt, b.course("HM" + n + std::to_string(h), {1})))[0], 1, h);
            }
            b.attend(g, 1, 3, 3);
            b.attend(g, 2, 1, 1);
            offers(b.assign(g, mt, b.course("GM" + n, {1})), {{2, 1}});
            b.assign(g, b.teacher("N" + n), b.course("GN" + n, {1}));
        }
        const WeekData rows = b.build();
        auto m = loadSchool(rows);
        exact::ExactStage stage(*m);
        for (const auto& [id, expected] : offered) {
            std::vector<std::pair<int, int>> starts;
            for (const exact::Start& st : stage.encoding().starts(slotOf(*m, id))) starts.push_back({st.day, st.hour});
            QCOMPARE(starts, expected);
        }
        const exact::ExactResult r = stage.solve({});
        QCOMPARE(r.outcome, exact::Outcome::Satisfiable);
        QCOMPARE(placeSolution(*m, r), 0);
        QCOMPARE(Engine(*m).counts().unplaced, 0);
        QVERIFY2(weekViolations(rows, *m).empty(), describe(weekViolations(rows, *m)).c_str());
        for (auto [id, d, h] : pins) {
            const Block& el = m->blocks[slotOf(*m, id)];
            QVERIFY(el.fixed && el.placed && el.day == d && el.hour == h);
        }
    }

    // Stored, reloaded and run again, a week completes as it did from scratch: no fix of the engine's
    // stays behind to wall in the next run, also after a course-hour restriction is deleted.
    void storedWeekRunsLikeAClearedOne() {
        const Planted p = plantedSchool(4, 8);
        WeekData rows = p.school.build();
        auto first = loadSchool(rows);
        Engine(*first).solve(exactRun(2));
        QCOMPARE(Engine(*first).counts().unplaced, 0);
        WeekData stored = rows;
        applyPlacements(stored, *first);
        for (const auto& e : stored.blocks) QVERIFY(!e.fixed);
        stored.courseHours.clear();
        rows.courseHours.clear();
        auto again = loadSchool(stored), cleared = loadSchool(rows);
        const RunSummary a = Engine(*again).solve(exactRun(2));
        const RunSummary c = Engine(*cleared).solve(exactRun(2));
        QCOMPARE(Engine(*again).counts().unplaced, 0);
        QCOMPARE(Engine(*cleared).counts().unplaced, 0);
        QVERIFY(a.completedBy != CompletedBy::None && c.completedBy != CompletedBy::None);
    }

    // With "Karnıyarık Hesapla" a complete week goes on to lose teachers' gaps and stays complete.
    void gapStageCutsGaps() {
        const WeekData rows = plantedSchool(5, 10).school.build();
        auto m = loadSchool(rows);
        Engine engine(*m);
        RunOptions o;
        o.complete = true;
        o.gapImprovement = true;
        o.budgetSeconds = 20;
        const RunSummary s = engine.solve(o);
        QVERIFY(s.completedBy != CompletedBy::None);
        QCOMPARE(engine.counts().unplaced, 0);
        QVERIFY(s.gapsBefore > 0);
        QVERIFY2(s.gapsAfter < s.gapsBefore,
                 qPrintable(QStringLiteral("%1 -> %2").arg(s.gapsBefore).arg(s.gapsAfter)));
        QCOMPARE(engine.counts().gaps, s.gapsAfter);
        QVERIFY2(weekViolations(rows, *m).empty(), describe(weekViolations(rows, *m)).c_str());
    }

    // A stop request ends the exact stage at once and keeps the best state reached.
    void stopEndsTheExactStage() {
        const WeekData rows = plantedSchool(11, 40).school.build();
        auto m = loadSchool(rows);
        struct StopLater : RunObserver {
            Engine* engine = nullptr;
            std::chrono::steady_clock::time_point asked{};
            void stage(const RunStage& stage) override {
                if (stage.kind == StageKind::ExactSearch && engine) {
                    asked = std::chrono::steady_clock::now();
                    engine->requestStop();
                }
            }
        } observer;
        Engine engine(*m, &observer);
        observer.engine = &engine;
        const auto start = std::chrono::steady_clock::now();
        const RunSummary s = engine.solve(exactRun(2));
        const auto end = std::chrono::steady_clock::now();
        QVERIFY(s.stopped);
        QVERIFY(s.started && s.stopped);
        QVERIFY(observer.asked != std::chrono::steady_clock::time_point{});
        // Far below the minute of its budget, also under a sanitizer.
        QVERIFY2(end - observer.asked < std::chrono::seconds(2), "the stop must end the stage at once");
        QVERIFY(end - start < std::chrono::seconds(30));
        QVERIFY2(weekViolations(rows, *m).empty(), describe(weekViolations(rows, *m)).c_str());
    }
};

QTEST_APPLESS_MAIN(TestEngineExact)
#include "tst_engine_exact.moc"
