// Lessons given to several classes at once (joined lessons) and lessons with a further teacher, through
// every stage: canPlace, the candidates and the why-not reasons against the rules module on random walks,
// runs and the exact stage's solutions checked by the independent rule checker, the formula never
// refuting a week a run completed, and small schools made impossible by a joined lesson or a further
// teacher, proved so with the lesson named.
#include "Diagnostics.h"
#include "Engine.h"
#include "PlacedWeek.h"
#include "RuleChecker.h"
#include "RuleOracle.h"
#include "Rules.h"
#include "SchoolBuilder.h"
#include "StartCheck.h"
#include "exact/ExactStage.h"

#include <QTest>

#include <random>
#include <set>

using namespace torvik;
using namespace torvik::test;

namespace {

// A random week with free hours in every class, some lessons joined across two or three classes and some
// taught by a further teacher; with `groups`, some classes divided into two groups (and some also into two
// tracks of a second division) with lessons for one group.
WeekData randomWeek(unsigned seed, bool groups = false) {
    std::mt19937 rng(seed);
    const auto pick = [&](int from, int to) { return from + static_cast<int>(rng() % unsigned(to - from + 1)); };
    SchoolBuilder b;
    b.dailyMaximum(pick(5, 8));
    std::vector<int> teachers;
    for (int i = 0; i < 6; ++i) {
        const int t = b.teacher("T" + std::to_string(i));
        teachers.push_back(t);
        for (int k = 0; k < 3; ++k) b.closeHour(t, pick(1, 5), pick(1, 8));
        if (rng() % 4 == 0) b.teacherLimits(t, -1, pick(1, 4), rng() % 2 ? -1 : 4);
    }
    const std::vector<std::vector<int>> shapes = {{2, 1}, {1, 1, 1}, {2}, {1, 1}, {1}, {2, 2}};
    std::vector<int> courses;
    for (std::size_t i = 0; i < shapes.size(); ++i) courses.push_back(b.course("D" + std::to_string(i), shapes[i]));
    b.pair(courses[0], courses[4], 1);
    std::vector<int> classes;
    std::vector<std::vector<int>> groupsOf(5);
    for (int c = 0; c < 4; ++c) {
        const int k = b.klass("K" + std::to_string(c));
        classes.push_back(k);
        if (groups && rng() % 3 != 0) {
            groupsOf[static_cast<std::size_t>(k)] = {b.group(k, "ALM"), b.group(k, "FR")};
            if (rng() % 2 == 0)
                for (const char* track : {"SAY", "EA"}) groupsOf[static_cast<std::size_t>(k)].push_back(b.group(k, track, 2));
        }
        const int entry = pick(1, 2);
        b.attendDays(k, {1, 2, 3, 4, 5}, entry, entry + pick(5, 7));
        b.freeHours(k, rng() % 3 == 0 ? pick(1, 3) : -1);
    }
    // Per course, a row of each class; some of them joined to the first row of the course.
    for (int course : courses) {
        int lead = 0;
        for (int k : classes) {
            if (rng() % 4 == 0) continue;
            const int row = b.assign(k, teachers[rng() % teachers.size()], course);
            const auto& own = groupsOf[static_cast<std::size_t>(k)];
            if (!own.empty() && rng() % 2 == 0) b.forGroups(row, {own[rng() % own.size()]});
            if (lead == 0) {
                lead = row;
                if (rng() % 4 == 0) b.teachAlso(row, teachers[rng() % teachers.size()]);
            } else if (rng() % 3 == 0) {
                b.join(row, lead);
            }
        }
    }
    // A further teacher that is the lesson's own teacher counts once.
    return b.build();
}

RunOptions searchOnly(double seconds, std::int64_t steps = 0) {
    RunOptions o;
    o.complete = true;
    o.exact = false;
    o.threads = 1;
    o.budgetSeconds = seconds;
    o.completionStepLimit = steps;
    return o;
}

int sharedLessons(const Model& m) {
    int n = 0;
    for (int s = 1; s <= m.assignmentCount; ++s) n += m.assignments[s].shared != 0;
    return n;
}

} // namespace

class TestEngineJoined : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A joined lesson occupies each of its classes, a further teacher is occupied at the same hours: the
    // grids and the rules module's view of them.
    void occupancy() {
        SchoolBuilder b;
        const int ali = b.teacher("ALİ"), veli = b.teacher("VELİ");
        const int a = b.klass("9A"), c = b.klass("9B"), x = b.klass("9C");
        for (int k : {a, c, x}) {
            b.attend(k, 1, 1, 4);
            b.freeHours(k, -1);
        }
        const int mat = b.course("MAT", {2});
        const int lead = b.assign(a, ali, mat);
        b.join(b.assign(c, veli, mat), lead);
        b.teachAlso(lead, veli);
        b.assign(x, veli, b.course("FİZ", {1}));
        b.assign(c, ali, b.course("KİM", {1}));
        auto m = loadSchool(b.build());
        QCOMPARE(m->blockCount, 3);
        QCOMPARE(sharedLessons(*m), 1);
        Engine engine(*m);
        QVERIFY(engine.place(1, 1, 1));
        for (int k : {1, 2})
            for (int h : {1, 2}) QCOMPARE(m->classes[k].blockGrid[1][h], 1);
        for (int t : {1, 2})
            for (int h : {1, 2}) QCOMPARE(m->teachers[t].blockGrid[1][h], 1);
        // 9C's FİZ meets VELİ, 9B's KİM meets both 9B and ALİ: neither at hours 1-2, both at 3.
        for (int e : {2, 3}) {
            for (int h : {1, 2}) QVERIFY(!engine.canPlace(e, 1, h));
            QVERIFY(engine.canPlace(e, 1, 3));
        }
        const QString why = QString::fromStdString(reasonsText(reasonsAt(*m, 2, 1, 1)));
        QVERIFY2(why.contains(QStringLiteral("VELİ öğretmenin 9A, 9B sınıfında MAT DERSİ dersi var")), qPrintable(why));
        QVERIFY(engine.remove(1, 1, 1));
        QVERIFY(checkInvariants(*m).empty());
        for (int k : {1, 2}) QCOMPARE(m->classes[k].blockGrid[1][1], 0);
    }

    // A class divided into language halves and exam tracks: lessons of groups without a part in common
    // share an hour, a whole-class lesson occupies every group, a group's lesson the parts of its group.
    void groupOccupancy() {
        SchoolBuilder b;
        const int t1 = b.teacher("ALİ"), t2 = b.teacher("VELİ"), t3 = b.teacher("AYŞE"), t4 = b.teacher("CAN");
        const int k = b.klass("9A");
        b.attend(k, 1, 1, 4);
        b.freeHours(k, -1);
        const int alm = b.group(k, "ALMANCA"), fr = b.group(k, "FRANSIZCA");
        const int say = b.group(k, "SAY", 2);
        b.group(k, "EA", 2);
        const int one = b.course("D", {1});
        b.forGroups(b.assign(k, t1, one), {alm});
        b.forGroups(b.assign(k, t2, b.course("E", {1})), {fr});
        b.assign(k, t3, b.course("F", {1}));
        b.forGroups(b.assign(k, t4, b.course("G", {1})), {say});
        auto m = loadSchool(b.build());
        QCOMPARE(m->classes[1].parts, 4);
        Engine engine(*m);
        QVERIFY(engine.place(1, 1, 1)); // ALMANCA at hour 1
        QVERIFY(engine.canPlace(2, 1, 1));  // FRANSIZCA beside it
        QVERIFY(!engine.canPlace(3, 1, 1)); // the whole class not
        QVERIFY(!engine.canPlace(4, 1, 1)); // SAY holds students of ALMANCA
        QVERIFY(engine.place(2, 1, 1));
        QVERIFY(engine.place(4, 1, 2));
        QVERIFY(!engine.canPlace(3, 1, 2));
        QVERIFY(engine.canPlace(3, 1, 3));
        const QString why = QString::fromStdString(reasonsText(reasonsAt(*m, 3, 1, 1)));
        QVERIFY2(why.contains(QStringLiteral("9A sınıfının D DERSİ dersi var")), qPrintable(why));
        QVERIFY(checkInvariants(*m).empty());
        QVERIFY(engine.remove(1, 1, 1));
        QCOMPARE(m->classes[1].blockGrid[1][1], 2); // FRANSIZCA still shows there
        QVERIFY(engine.remove(2, 1, 1));
        QCOMPARE(m->classes[1].blockGrid[1][1], 0);
        QVERIFY(checkInvariants(*m).empty());
    }

    // The start check: a joined row needs no teacher of its own (the lesson's teacher teaches it), and a
    // divided class's parts each fill their attendance with their lessons and the whole class's.
    void startCheck() {
        SchoolBuilder b;
        const int ali = b.teacher("ALİ"), veli = b.teacher("VELİ");
        const int a = b.klass("9A"), c = b.klass("9B");
        for (int k : {a, c}) b.attend(k, 1, 1, 2);
        const int mat = b.course("MAT", {1}), fiz = b.course("FİZ", {1});
        b.join(b.assign(c, -1, mat), b.assign(a, ali, mat));
        b.assign(a, veli, fiz);
        const int alm = b.group(c, "ALM"), fr = b.group(c, "FR");
        b.forGroups(b.assign(c, veli, fiz), {alm});
        const int other = b.assign(c, ali, b.course("KİM", {1}));
        b.forGroups(other, {fr});
        auto m = loadSchool(b.build());
        QCOMPARE(checkStart(*m).refusal, StartRefusal::None);
        // One hour more for one part: that part overflows.
        b.forGroups(b.assign(c, veli, b.course("TAR", {1})), {fr});
        auto over = loadSchool(b.build());
        const StartCheck check = checkStart(*over);
        QCOMPARE(check.refusal, StartRefusal::ClassHours);
        QCOMPARE(check.classes.size(), std::size_t(1));
        QCOMPARE(check.classes.front().taught, 3);
    }

    // canPlace, the candidates and the reasons agree with the rules module at every step of random walks.
    void agreementOnRandomWalks_data() {
        QTest::addColumn<bool>("groups");
        QTest::newRow("joined lessons") << false;
        QTest::newRow("and groups") << true;
    }
    void agreementOnRandomWalks() {
        QFETCH(bool, groups);
        int shared = 0;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            const WeekData data = randomWeek(seed, groups);
            auto m = loadSchool(data);
            shared += sharedLessons(*m);
            Engine engine(*m);
            engine.setSelfCheck(true);
            const std::string fault = walkDisagreement(*m, engine, seed);
            QVERIFY2(fault.empty(), fault.c_str());
            QVERIFY2(engine.selfCheckFault().empty(), engine.selfCheckFault().c_str());
            QVERIFY2(checkInvariants(*m).empty(), qPrintable(QString::fromStdString(describe(checkInvariants(*m)))));
        }
        QVERIFY(shared >= 40);
    }

    // Runs keep every rule as the independent checker reads the rows (joined classes and further teachers
    // included); a week a run completes is never refuted by the formula, and every solution of the formula
    // goes back through place() and keeps every rule.
    void runsAndTheFormulaAgree_data() {
        QTest::addColumn<bool>("groups");
        QTest::newRow("joined lessons") << false;
        QTest::newRow("and groups") << true;
    }
    void runsAndTheFormulaAgree() {
        QFETCH(bool, groups);
        int completed = 0, solved = 0;
        for (unsigned seed = 1; seed <= 20; ++seed) {
            const WeekData data = randomWeek(seed, groups);
            const QString where = QStringLiteral("seed %1").arg(seed);
            auto m = loadSchool(data);
            Engine engine(*m);
            engine.solve(searchOnly(30, 20000));
            const auto v = weekViolations(data, *m);
            QVERIFY2(v.empty(), qPrintable(where + u'\n' + QString::fromStdString(describe(v))));
            completed += engine.weekComplete();
            // The formula has no cells for the parts of a divided class: such weeks are the run's alone.
            if (groups) continue;

            auto fresh = loadSchool(data);
            const exact::ExactResult r = exact::ExactStage(*fresh).solve({});
            if (engine.weekComplete()) QVERIFY2(r.outcome != exact::Outcome::Unsatisfiable, qPrintable(where));
            if (r.outcome != exact::Outcome::Satisfiable) continue;
            ++solved;
            Engine back(*fresh);
            for (int e = 1; e <= fresh->blockCount; ++e) {
                const Position p = r.positions[static_cast<std::size_t>(e)];
                QVERIFY2(p.day != 0 && back.place(e, p.day, p.hour), qPrintable(where));
            }
            const auto w = weekViolations(data, *fresh);
            QVERIFY2(w.empty(), qPrintable(where + u'\n' + QString::fromStdString(describe(w))));
        }
        QVERIFY2(completed >= 8 && (groups || solved >= 8),
                 qPrintable(QStringLiteral("%1 %2").arg(completed).arg(solved)));
    }

    // Small schools that a joined lesson or a further teacher makes impossible: proved so before the
    // search, with the lesson named.
    void provedImpossible_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("named");
        QTest::newRow("two classes' hours never meet")
            << 0 << QStringLiteral("9A, 9B sınıflarının MAT DERSİ birleşik dersinin (ALİ) 1 saatlik bloğu hiçbir güne sığmıyor");
        QTest::newRow("the further teacher is never open")
            << 1 << QStringLiteral("9A sınıfının MAT DERSİ dersinin (ALİ, VELİ) 1 saatlik bloğu hiçbir güne sığmıyor");
    }
    void provedImpossible() {
        QFETCH(int, which);
        QFETCH(QString, named);
        for (bool broken : {true, false}) {
            SchoolBuilder b;
            const int ali = b.teacher("ALİ"), veli = b.teacher("VELİ");
            const int a = b.klass("9A"), c = b.klass("9B");
            b.attend(a, 1, 1, 2);
            b.attend(c, broken && which == 0 ? 2 : 1, 2, 3);
            for (int k : {a, c}) b.freeHours(k, -1);
            const int mat = b.course("MAT", {1});
            const int lead = b.assign(a, ali, mat);
            if (which == 0) b.join(b.assign(c, veli, mat), lead);
            if (which == 1) {
                b.teachAlso(lead, veli);
                for (int h = 1; h <= 16; ++h)
                    if (broken || h != 2) b.closeHour(veli, 1, h);
            }
            auto m = loadSchool(b.build());
            Engine engine(*m);
            const RunSummary s = engine.solve(searchOnly(5));
            const QString text = QString::fromStdString(s.explanation);
            QCOMPARE(s.provedImpossible, broken);
            if (broken) {
                QVERIFY2(text.contains(named), qPrintable(text));
                continue;
            }
            // Eased, the lesson lies where all of them can be: Monday hour 2.
            QVERIFY(engine.weekComplete());
            QCOMPARE(m->blocks[1].day, 1);
            QCOMPARE(m->blocks[1].hour, 2);
        }
    }

    // A joined lesson whose classes' hours meet at one hour only, where its teacher's other lesson must lie
    // too: the feasibility report sees nothing, the exact stage refutes the week and names the joined
    // lesson among the lessons that cannot all be placed.
    void exactNamesTheJoinedLesson() {
        SchoolBuilder b;
        const int ali = b.teacher("ALİ"), veli = b.teacher("VELİ");
        const int a = b.klass("9A"), c = b.klass("9B"), x = b.klass("9C");
        b.attend(a, 1, 1, 2);
        b.attend(c, 1, 2, 3);
        b.attend(x, 1, 2, 2);
        for (int k : {a, c, x}) b.freeHours(k, -1);
        const int mat = b.course("MAT", {1});
        b.join(b.assign(c, veli, mat), b.assign(a, ali, mat));
        b.assign(x, ali, b.course("FİZ", {1}));
        auto m = loadSchool(b.build());
        QVERIFY(!feasibilityReport(*m).infeasible());
        QCOMPARE(exact::ExactStage(*m).solve({}).outcome, exact::Outcome::Unsatisfiable);
        const exact::Explanation why = exact::explainImpossible(*m, nullptr);
        QVERIFY(why.found && why.lessons);
        const QString text = QString::fromStdString(why.text);
        QVERIFY2(text.contains(QStringLiteral("9A, 9B sınıflarının MAT DERSİ birleşik dersi (ALİ)")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("9C sınıfının FİZ DERSİ dersi (ALİ)")), qPrintable(text));
    }
};

QTEST_APPLESS_MAIN(TestEngineJoined)
#include "tst_engine_joined.moc"
