// Each teacher's own limits, classes with free hours and lessons whose blocks may share a day, through every
// stage: canPlace against the rules module on random walks, the candidates and the why-not reasons against
// the week rules, the start check, the lessons taken out to keep the week rules, runs that keep every rule,
// the exact stage's solutions put back without a refusal, and small schools each made impossible by one
// rule and proved so with that rule named.
#include "Diagnostics.h"
#include "Engine.h"
#include "ModelIndex.h"
#include "PlacedWeek.h"
#include "RuleChecker.h"
#include "RuleOracle.h"
#include "Rules.h"
#include "SchoolBuilder.h"
#include "StartCheck.h"
#include "WeekLoad.h"
#include "WeekRules.h"
#include "exact/ExactStage.h"

#include <QTest>

#include <algorithm>
#include <random>
#include <set>

using namespace torvik;
using namespace torvik::test;

namespace {

// A random week whose teachers have their own limits, whose classes have free hours in every form and
// whose lessons may keep, share or sit beside each other on a day.
WeekData randomWeek(unsigned seed) {
    std::mt19937 rng(seed);
    const auto pick = [&](int from, int to) { return from + static_cast<int>(rng() % unsigned(to - from + 1)); };
    SchoolBuilder b;
    b.dailyMaximum(pick(4, 7));
    std::vector<int> teachers;
    for (int i = 0; i < 5; ++i) {
        const int t = b.teacher("T" + std::to_string(i));
        teachers.push_back(t);
        for (int k = 0; k < 3; ++k) b.closeHour(t, pick(1, 5), pick(1, 8));
        // The first teacher is away a whole weekday: a day with no hour to count, for a gap limit of open
        // hours only.
        if (i == 0)
            for (int h = 1; h <= kHours; ++h) b.closeHour(t, int(seed % 5) + 1, h);
        b.teacherLimits(t, rng() % 3 ? -1 : pick(2, 6), rng() % 3 ? -1 : pick(0, 3), rng() % 3 ? -1 : pick(2, 4),
                        rng() % 2 == 0);
    }
    const std::vector<std::pair<std::vector<int>, bool>> shapes = {
        {{2, 1}, false}, {{1, 1, 1}, true}, {{2}, false}, {{1, 1}, false}, {{1}, false}, {{2, 2}, false}};
    std::vector<int> courses;
    for (std::size_t i = 0; i < shapes.size(); ++i)
        courses.push_back(b.course("D" + std::to_string(i), shapes[i].first, shapes[i].second));
    b.pair(courses[0], courses[4], 1);
    for (int c = 0; c < 4; ++c) {
        const int k = b.klass("K" + std::to_string(c));
        const int entry = pick(1, 3);
        b.attendDays(k, {1, 2, 3, 4, 5}, entry, entry + pick(4, 7));
        switch (rng() % 4) {
        case 0:
            b.freeHours(k, 0, rng() % 2 == 0);
            break;
        case 1:
            b.freeHours(k, pick(1, 3), rng() % 3 == 0);
            break;
        case 2:
            b.freeHours(k, -1);
            break;
        default:
            break; // a class that fills its attendance
        }
        for (std::size_t i = 0; i < courses.size(); ++i)
            if (rng() % 3 != 0) b.sameDay(b.assign(k, teachers[rng() % teachers.size()], courses[i]), pick(0, 2));
    }
    return b.build();
}

// A small week that one new rule keeps from completing; with `relaxed` the rule is eased so that it fits.
WeekData impossibleSchool(exact::RuleKind kind, bool relaxed) {
    SchoolBuilder b;
    const int ali = b.teacher("ALİ"), veli = b.teacher("VELİ");
    const int k1 = b.klass("9A"), k2 = b.klass("9B"), k3 = b.klass("9C");
    for (int k : {k1, k2, k3}) b.freeHours(k, -1);
    switch (kind) {
    case exact::RuleKind::DayMaximum:
        // Three classes that each come on one day of their own.
        b.attend(k1, 1, 1, 2);
        b.attend(k2, 2, 1, 2);
        b.attend(k3, 3, 1, 2);
        for (int k : {k1, k2, k3}) b.assign(k, ali, b.course("M" + std::to_string(k), {1}));
        b.teacherLimits(ali, -1, -1, relaxed ? 3 : 2);
        break;
    case exact::RuleKind::TeacherGaps:
        // The teacher's two lessons lie at hours 1 and 3 of Monday, a closed hour between them.
        b.attend(k1, 1, 1, 1);
        b.attend(k2, 1, 3, 3);
        b.closeHour(ali, 1, 2);
        b.assign(k1, ali, b.course("MAT", {1}));
        b.assign(k2, ali, b.course("FİZ", {1}));
        b.teacherLimits(ali, -1, 0, -1, relaxed);
        break;
    case exact::RuleKind::FreeHours:
        // 9A's two lessons can only lie at hours 1 and 3: a hole, or a late start for the one at 3 alone.
        b.attend(k1, 1, 1, 3);
        b.freeHours(k1, relaxed ? 1 : 0);
        for (int h : {2, 3}) b.closeHour(ali, 1, h);
        for (int h : {1, 2}) b.closeHour(veli, 1, h);
        b.assign(k1, ali, b.course("MAT", {1}));
        b.assign(k1, veli, b.course("FİZ", {1}));
        break;
    case exact::RuleKind::DailyMaximum:
        // Two lessons of one teacher that both lie on Monday.
        b.attend(k1, 1, 1, 1);
        b.attend(k2, 1, 2, 2);
        b.assign(k1, ali, b.course("MAT", {1}));
        b.assign(k2, ali, b.course("FİZ", {1}));
        b.teacherLimits(ali, relaxed ? 2 : 1);
        break;
    default:
        // A late start: the only lesson of 9A fits at hour 2 of a day that begins at 1.
        b.attend(k1, 1, 1, 2);
        b.freeHours(k1, -1, !relaxed);
        b.closeHour(ali, 1, 1);
        b.assign(k1, ali, b.course("MAT", {1}));
        break;
    }
    return b.build();
}

// The driver, then the search alone, bounded by steps so that the run repeats itself anywhere.
RunOptions searchOnly(double seconds, std::int64_t steps = 0) {
    RunOptions o;
    o.complete = true;
    o.exact = false;
    o.threads = 1;
    o.budgetSeconds = seconds;
    o.completionStepLimit = steps;
    return o;
}

} // namespace

class TestEngineLimits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // canPlace, the candidates and the reasons agree with the rules module at every step of random walks.
    void agreementOnRandomWalks() {
        for (unsigned seed = 1; seed <= 40; ++seed) {
            const WeekData data = randomWeek(seed);
            auto m = loadSchool(data);
            Engine engine(*m);
            const std::string fault = walkDisagreement(*m, engine, seed);
            QVERIFY2(fault.empty(), fault.c_str());
            QVERIFY2(checkInvariants(*m).empty(), qPrintable(QString::fromStdString(describe(checkInvariants(*m)))));
        }
    }

    void ownDailyMaximum_data() {
        QTest::addColumn<int>("general");
        QTest::addColumn<int>("own");
        QTest::addColumn<bool>("fits");
        QTest::newRow("as the general one, room") << 6 << -1 << true;
        QTest::newRow("as the general one, none") << 3 << -1 << false;
        QTest::newRow("own, above the general one") << 3 << 4 << true;
        QTest::newRow("own, below the general one") << 6 << 3 << false;
    }
    // The teacher teaches 2 hours on Wednesday; a two-hour block fits under a maximum of at least 4, the
    // teacher's own where one is set.
    void ownDailyMaximum() {
        QFETCH(int, general);
        QFETCH(int, own);
        QFETCH(bool, fits);
        SchoolBuilder b;
        b.dailyMaximum(general);
        const int t = b.teacher("ALİ"), c = b.klass("9A"), busy = b.klass("9B");
        b.attend(c, 3, 1, 10);
        b.attend(busy, 3, 1, 10);
        b.teacherLimits(t, own);
        const int two = b.blocksOf(b.assign(c, t, b.course("MAT", {2})))[0];
        const int other = b.blocksOf(b.assign(busy, t, b.course("TÜR", {2})))[0];
        b.stored(other, 3, 1);
        auto m = loadSchool(b.build());
        Engine engine(*m);
        QCOMPARE(m->blocks[slotOf(*m, other)].placed, 1);
        QCOMPARE(engine.canPlace(slotOf(*m, two), 3, 6) != 0, fits);
        const auto reasons = reasonsAt(*m, slotOf(*m, two), 3, 6);
        QCOMPARE(reasons.empty(), fits);
        if (!fits) {
            QCOMPARE(reasons.front().kind, ReasonKind::DailyMaximum);
            QCOMPARE(reasons.front().limit, own >= 0 ? own : general);
            QCOMPARE(QString::fromStdString(reasons.front().text).contains(QStringLiteral("öğretmene özel")),
                     own >= 0);
        }
    }

    // A teacher who comes in on two days a week: a third day is refused, a day already used is not.
    void daysAWeek() {
        SchoolBuilder b;
        const int t = b.teacher("ALİ"), c = b.klass("9A");
        b.attendDays(c, {1, 2, 3, 4, 5}, 1, 6);
        b.freeHours(c, -1);
        b.teacherLimits(t, -1, -1, 2);
        const auto blocks = b.blocksOf(b.assign(c, t, b.course("MAT", {1, 1, 1, 1})));
        b.sameDay(1, 2);
        b.stored(blocks[0], 1, 1);
        b.stored(blocks[1], 3, 2);
        auto m = loadSchool(b.build());
        Engine engine(*m);
        const int e = slotOf(*m, blocks[2]);
        QVERIFY(engine.canPlace(e, 1, 4));
        QVERIFY(engine.canPlace(e, 3, 5));
        QVERIFY(!engine.canPlace(e, 2, 1));
        const auto reasons = reasonsAt(*m, e, 2, 1);
        QCOMPARE(reasons.size(), std::size_t(1));
        QCOMPARE(reasons.front().kind, ReasonKind::DayMaximum);
        QCOMPARE(reasons.front().count, 2);
    }

    void blocksSharingADay_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<std::vector<int>>("mondayStarts");
        // The first 2-hour block lies at Monday 4-5; where may the second begin on Monday?
        QTest::newRow("different days") << 0 << std::vector<int>{};
        QTest::newRow("side by side") << 1 << std::vector<int>{2, 6};
        QTest::newRow("anywhere") << 2 << std::vector<int>{1, 2, 6, 7};
    }
    void blocksSharingADay() {
        QFETCH(int, mode);
        QFETCH(std::vector<int>, mondayStarts);
        SchoolBuilder b;
        const int t = b.teacher("ALİ"), c = b.klass("9A");
        b.attendDays(c, {1, 2}, 1, 8);
        b.freeHours(c, -1);
        const auto blocks = b.blocksOf(b.assign(c, t, b.course("MAT", {2, 2})));
        b.sameDay(1, mode);
        b.stored(blocks[0], 1, 4);
        auto m = loadSchool(b.build());
        Engine engine(*m);
        std::vector<int> starts;
        for (int h = 1; h <= 7; ++h)
            if (engine.canPlace(slotOf(*m, blocks[1]), 1, h)) starts.push_back(h);
        QCOMPARE(starts, mondayStarts);
        QVERIFY(engine.canPlace(slotOf(*m, blocks[1]), 2, 1));
    }

    // The start check: a class with free hours needs room for its lessons, one without fills its hours.
    void startCheck_data() {
        QTest::addColumn<bool>("freeHours");
        QTest::addColumn<int>("lessonHours");
        QTest::addColumn<bool>("ok");
        QTest::newRow("full class, fewer lessons") << false << 9 << false;
        QTest::newRow("full class, exact") << false << 10 << true;
        QTest::newRow("free hours, fewer lessons") << true << 9 << true;
        QTest::newRow("free hours, exact") << true << 10 << true;
        QTest::newRow("free hours, more lessons") << true << 11 << false;
    }
    void startCheck() {
        QFETCH(bool, freeHours);
        QFETCH(int, lessonHours);
        QFETCH(bool, ok);
        SchoolBuilder b;
        const int t = b.teacher("ALİ"), c = b.klass("9A");
        b.attendDays(c, {1, 2}, 1, 5);
        if (freeHours) b.freeHours(c, 0);
        b.assign(c, t, b.course("MAT", std::vector<int>(static_cast<std::size_t>(lessonHours), 1), true));
        auto m = loadSchool(b.build());
        const StartCheck check = checkStart(*m);
        QCOMPARE(check.ok(), ok);
        if (!ok) QCOMPARE(check.classes, (std::vector<ClassHoursMismatch>{{1, 10, lessonHours}}));
    }

    // The candidates of a class without holes grow its day from its lessons; with the day starting at the
    // entry hour an empty day offers only the entry hour.
    void candidatesKeepTheForm_data() {
        QTest::addColumn<int>("holeLimit");
        QTest::addColumn<bool>("startsAtEntry");
        QTest::addColumn<std::vector<int>>("mondayStarts");
        QTest::addColumn<std::vector<int>>("tuesdayStarts");
        // A lesson lies at Monday 3; the class attends from 2 to 7.
        QTest::newRow("no holes") << 0 << false << std::vector<int>{2, 4} << std::vector<int>{2, 3, 4, 5, 6, 7};
        QTest::newRow("no holes, from the entry hour") << 0 << true << std::vector<int>{2, 4} << std::vector<int>{2};
        QTest::newRow("one hole a week") << 1 << false << std::vector<int>{2, 4, 5} << std::vector<int>{2, 3, 4, 5, 6, 7};
        QTest::newRow("any holes") << -1 << false << std::vector<int>{2, 4, 5, 6, 7}
                                  << std::vector<int>{2, 3, 4, 5, 6, 7};
    }
    void candidatesKeepTheForm() {
        QFETCH(int, holeLimit);
        QFETCH(bool, startsAtEntry);
        QFETCH(std::vector<int>, mondayStarts);
        QFETCH(std::vector<int>, tuesdayStarts);
        SchoolBuilder b;
        const int t = b.teacher("ALİ"), u = b.teacher("VELİ"), c = b.klass("9A");
        b.attendDays(c, {1, 2}, 2, 7);
        b.freeHours(c, holeLimit, startsAtEntry);
        const int placed = b.blocksOf(b.assign(c, t, b.course("MAT", {1})))[0];
        const int free = b.blocksOf(b.assign(c, u, b.course("FİZ", {1})))[0];
        b.stored(placed, 1, 3);
        auto m = loadSchool(b.build());
        Engine engine(*m);
        const int e = slotOf(*m, free);
        engine.computeCandidates(e);
        std::vector<int> monday, tuesday;
        for (int k = 1; k <= m->blocks[e].candidateCount; ++k)
            (m->blocks[e].candidates[k].day == 1 ? monday : tuesday).push_back(m->blocks[e].candidates[k].hour);
        QCOMPARE(monday, mondayStarts);
        QCOMPARE(tuesday, tuesdayStarts);
        // canPlace leaves the week rules to the candidates: a week put back in any order must fit again.
        QVERIFY(engine.canPlace(e, 1, 6));
        if (holeLimit == 0) QCOMPARE(reasonsAt(*m, e, 1, 6).front().kind, ReasonKind::ClassHoles);
        if (startsAtEntry) QCOMPARE(reasonsAt(*m, e, 2, 4).front().kind, ReasonKind::ClassLateStart);
    }

    // The lessons taken out so that a class or a teacher keeps its week rule: the cheapest end runs, or a
    // whole day that starts late; never a kept or a fixed lesson.
    void settleChoice_data() {
        QTest::addColumn<bool>("teacher");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("startsAtEntry");
        QTest::addColumn<std::vector<int>>("mondayHours"); // one-hour lessons at these hours
        QTest::addColumn<int>("kept");                    // the hour whose lesson must stay, 0 none
        QTest::addColumn<std::vector<int>>("takenHours");
        QTest::addColumn<bool>("possible");
        QTest::newRow("class, no holes, short end") << false << 0 << false << std::vector<int>{1, 2, 3, 5} << 0
                                                    << std::vector<int>{5} << true;
        QTest::newRow("class, no holes, kept end") << false << 0 << false << std::vector<int>{1, 2, 3, 5} << 5
                                                   << std::vector<int>{1, 2, 3} << true;
        QTest::newRow("class, one hole allowed") << false << 1 << false << std::vector<int>{1, 3, 5} << 0
                                                 << std::vector<int>{1} << true;
        QTest::newRow("class, late start") << false << 0 << true << std::vector<int>{2, 3} << 0
                                           << std::vector<int>{2, 3} << true;
        QTest::newRow("class, late start kept") << false << -1 << true << std::vector<int>{2, 3} << 3
                                                << std::vector<int>{} << false;
        QTest::newRow("teacher, no gaps") << true << 0 << false << std::vector<int>{1, 4, 5} << 0
                                          << std::vector<int>{1} << true;
        QTest::newRow("teacher, middle kept") << true << 0 << false << std::vector<int>{1, 3, 5} << 3
                                              << std::vector<int>{1, 5} << true;
    }
    void settleChoice() {
        QFETCH(bool, teacher);
        QFETCH(int, limit);
        QFETCH(bool, startsAtEntry);
        QFETCH(std::vector<int>, mondayHours);
        QFETCH(int, kept);
        QFETCH(std::vector<int>, takenHours);
        QFETCH(bool, possible);
        SchoolBuilder b;
        const int t = b.teacher("ALİ"), c = b.klass("9A");
        b.attend(c, 1, 1, 8);
        b.freeHours(c, teacher ? -1 : limit, startsAtEntry);
        if (teacher) b.teacherLimits(t, -1, limit);
        std::vector<int> ids;
        for (int h : mondayHours) {
            ids.push_back(b.blocksOf(b.assign(c, t, b.course("D" + std::to_string(h), {1})))[0]);
            b.stored(ids.back(), 1, h);
        }
        auto m = loadSchool(b.build());
        int keep = 0;
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (mondayHours[i] == kept) keep = slotOf(*m, ids[i]);
        std::vector<int> out;
        const bool ok = rules::settleChoice(*m, teacher, 1, keep, [](int) { return true; }, out);
        QCOMPARE(ok, possible);
        if (!possible) return;
        std::vector<int> taken;
        for (int e : out) taken.push_back(m->blocks[e].hour);
        std::sort(taken.begin(), taken.end());
        QCOMPARE(taken, takenHours);
    }

    // Runs keep every rule on random weeks, the driver alone and with the search: what breaks a week rule
    // is left over, never stored.
    void runsKeepEveryRule_data() {
        QTest::addColumn<bool>("complete");
        QTest::newRow("driver") << false;
        QTest::newRow("driver and search") << true;
    }
    void runsKeepEveryRule() {
        QFETCH(bool, complete);
        int completed = 0;
        for (unsigned seed = 1; seed <= 25; ++seed) {
            const WeekData data = randomWeek(seed);
            auto m = loadSchool(data);
            Engine engine(*m);
            RunOptions o = searchOnly(30, 20000);
            o.complete = complete;
            engine.solve(o);
            const auto v = weekViolations(data, *m);
            QVERIFY2(v.empty(), qPrintable(QStringLiteral("seed %1\n").arg(seed) + QString::fromStdString(describe(v))));
            QCOMPARE(rules::weekExcess(*m), 0);
            completed += engine.weekComplete();
        }
        // The week rules are not so tight that nothing completes.
        if (complete) QVERIFY2(completed >= 10, qPrintable(QString::number(completed)));
    }

    // Every solution of the formula on random weeks goes back through place() without a refusal and keeps
    // every rule; every week it refutes gets an explanation, and never one the search then completes.
    void exactSolutionsKeepEveryRule() {
        int solved = 0, refuted = 0;
        for (unsigned seed = 1; seed <= 20; ++seed) {
            const WeekData data = randomWeek(seed);
            auto m = loadSchool(data);
            exact::ExactStage stage(*m);
            const exact::ExactResult r = stage.solve({});
            const QString where = QStringLiteral("seed %1").arg(seed);
            if (r.outcome == exact::Outcome::Satisfiable) {
                ++solved;
                auto fresh = loadSchool(data);
                Engine engine(*fresh);
                for (int e = 1; e <= fresh->blockCount; ++e) {
                    const Position p = r.positions[static_cast<std::size_t>(e)];
                    QVERIFY2(p.day != 0 && engine.place(e, p.day, p.hour), qPrintable(where));
                }
                const auto v = weekViolations(data, *fresh);
                QVERIFY2(v.empty(), qPrintable(where + u'\n' + QString::fromStdString(describe(v))));
                QCOMPARE(rules::weekExcess(*fresh), 0);
            } else {
                QCOMPARE(r.outcome, exact::Outcome::Unsatisfiable);
                ++refuted;
                // Found at the first refutation; shrinking it to the fewest rules may take long.
                const RunControl control(std::chrono::steady_clock::now() + std::chrono::seconds(20));
                QVERIFY2(exact::explainImpossible(*m, &control).found, qPrintable(where));
                Engine engine(*m);
                engine.solve(searchOnly(30, 20000));
                QVERIFY2(!engine.weekComplete(), qPrintable(where));
            }
        }
        QVERIFY(solved >= 10 && refuted >= 2);
    }

    // A small school per new rule: refuted by the formula with that rule named, and solved once the rule is
    // eased.
    void exactNamesTheRule_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("named");
        QTest::newRow("days a week") << int(exact::RuleKind::DayMaximum)
                                     << QStringLiteral("ALİ öğretmenin haftada en çok 2 gün kuralı");
        QTest::newRow("gap hours") << int(exact::RuleKind::TeacherGaps)
                                   << QStringLiteral("ALİ öğretmenin haftada en çok 0 boş (karnıyarık) saat kuralı");
        QTest::newRow("holes") << int(exact::RuleKind::FreeHours)
                               << QStringLiteral("9A sınıfının boş saat kuralı (başta/sonda boş saat)");
        QTest::newRow("day from the entry hour")
            << -1 << QStringLiteral("9A sınıfının boş saat kuralı (gün giriş saatinde başlar)");
        QTest::newRow("own daily maximum")
            << int(exact::RuleKind::DailyMaximum) << QStringLiteral("en fazla 1 saat (öğretmene özel) kuralı");
    }
    void exactNamesTheRule() {
        QFETCH(int, kind);
        QFETCH(QString, named);
        const auto rule = static_cast<exact::RuleKind>(kind);
        auto m = loadSchool(impossibleSchool(rule, false));
        QCOMPARE(exact::ExactStage(*m).solve({}).outcome, exact::Outcome::Unsatisfiable);
        const exact::Explanation why = exact::explainImpossible(*m, nullptr);
        QVERIFY(why.found && !why.lessons);
        const exact::RuleKind expected = kind < 0 ? exact::RuleKind::FreeHours : rule;
        QVERIFY(std::any_of(why.items.begin(), why.items.end(),
                            [&](const exact::RuleGroup& g) { return g.kind == expected; }));
        QVERIFY2(QString::fromStdString(why.text).contains(named), why.text.c_str());
        // A whole run says it too.
        Engine engine(*m);
        RunOptions o = searchOnly(5);
        o.exact = true;
        o.threads = 2;
        const RunSummary s = engine.solve(o);
        QVERIFY(s.provedImpossible);
        QVERIFY2(QString::fromStdString(s.explanation).contains(named) ||
                     !QString::fromStdString(s.explanation).contains(QStringLiteral("kuralı")),
                 s.explanation.c_str());

        auto eased = loadSchool(impossibleSchool(rule, true));
        QCOMPARE(exact::ExactStage(*eased).solve({}).outcome, exact::Outcome::Satisfiable);
        Engine easy(*eased);
        easy.solve(o);
        QVERIFY(easy.weekComplete());
    }

    // Stored lessons that leave a hole where no other place is open: a run keeps the best state it can,
    // and takes out what breaks the class's form rather than store it.
    void runsTakeOutWhatBreaksAForm_data() {
        QTest::addColumn<bool>("complete");
        QTest::newRow("driver") << false;
        QTest::newRow("driver and search") << true;
    }
    void runsTakeOutWhatBreaksAForm() {
        QFETCH(bool, complete);
        SchoolBuilder b;
        const int ali = b.teacher("ALİ"), veli = b.teacher("VELİ"), c = b.klass("9A");
        b.attend(c, 1, 1, 5);
        b.freeHours(c, 0);
        for (int t : {ali, veli}) b.closeHour(t, 1, 3);
        std::vector<int> ids;
        for (int h : {1, 2, 4, 5}) {
            ids.push_back(b.blocksOf(b.assign(c, h < 3 ? ali : veli, b.course("D" + std::to_string(h), {1})))[0]);
            b.stored(ids.back(), 1, h);
        }
        const WeekData data = b.build();
        auto m = loadSchool(data);
        QCOMPARE(rules::classExcess(*m, 1), 1);
        Engine engine(*m);
        RunOptions o = searchOnly(30, 2000);
        o.complete = complete;
        engine.solve(o);
        QVERIFY(weekViolations(data, *m).empty());
        QCOMPARE(engine.counts().unplaced, 2);
    }

    // Small schools each made impossible by one new rule, proved before the search and named.
    void provedImpossible_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<FindingKind>("kind");
        QTest::addColumn<QString>("named");
        QTest::newRow("blocks over the teacher's days")
            << 0 << FindingKind::BlocksOverTeacherDays << QStringLiteral("haftada en çok 3 gün");
        QTest::newRow("hours over the teacher's days")
            << 1 << FindingKind::TeacherDayMaximum << QStringLiteral("haftada en çok 2 gün");
        QTest::newRow("block over the own maximum")
            << 2 << FindingKind::BlockOverDailyMaximum << QStringLiteral("öğretmene özel günlük en fazla 2 saat");
    }
    void provedImpossible() {
        QFETCH(int, which);
        QFETCH(FindingKind, kind);
        QFETCH(QString, named);
        SchoolBuilder b;
        const int t = b.teacher("ALİ"), c = b.klass("9A");
        b.attendDays(c, {1, 2, 3, 4, 5}, 1, 8);
        b.freeHours(c, -1);
        if (which == 0) {
            b.teacherLimits(t, -1, -1, 3);
            b.assign(c, t, b.course("MAT", {1, 1, 1, 1}));
        } else if (which == 1) {
            b.teacherLimits(t, 4, -1, 2);
            b.sameDay(b.assign(c, t, b.course("MAT", {1, 1, 1, 1, 1, 1, 1, 1, 1})), 2);
        } else {
            b.teacherLimits(t, 2);
            b.assign(c, t, b.course("MAT", {3}));
        }
        auto m = loadSchool(b.build());
        const FeasibilityReport report = feasibilityReport(*m);
        QVERIFY(report.infeasible());
        QCOMPARE(report.findings.front().kind, kind);
        QVERIFY2(QString::fromStdString(report.text()).contains(named), report.text().c_str());
        Engine engine(*m);
        const RunSummary s = engine.solve(searchOnly(5));
        QVERIFY(s.provedImpossible);
        QVERIFY(QString::fromStdString(s.explanation).contains(named));
    }
};

QTEST_APPLESS_MAIN(TestEngineLimits)
#include "tst_engine_limits.moc"
