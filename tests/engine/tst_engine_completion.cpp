// The completion search after the driver: it completes small planted schools the driver leaves unfinished,
// keeps fixed lessons where they are, repeats itself, keeps the best state on a stop and within its budget,
// and leaves a run exactly the driver's when it is off; every result passes the independent rule checker.
#include "Engine.h"
#include "RuleChecker.h"
#include "RunTexts.h"
#include "SchoolBuilder.h"
#include "WeekLoad.h"

#include <QtTest>

#include <array>
#include <chrono>
#include <functional>
#include <random>

using namespace torvik;
using namespace torvik::test;

namespace {

// --- planted schools: each class's week is tiled first and teachers are chosen for whole lessons, so a
// complete timetable exists by construction ---

struct Subject {
    const char* name;
    std::vector<int> blocks;
    bool flexible;
};
const std::vector<Subject> kSubjects = {
    {"MAT", {2, 2, 1}, false}, {"TÜR", {2, 2}, false}, {"FİZ", {2, 1}, false}, {"KİM", {2, 1}, false},
    {"İNG", {1, 1, 1}, true},  {"TAR", {2}, false},    {"COĞ", {1, 1}, false}, {"GEO", {1}, false},
    {"REH", {1}, false},       {"BİY", {1}, false}};
enum { MAT, TUR, FIZ, KIM, ING, TAR, COG, GEO, REH, BIY };
constexpr int kWeekDays = 5, kDayHours = 5, kDailyMax = 8;

struct Lesson {
    int subject, length, day = 0, hour = 0;
};

// The same sequence on every standard library, unlike std::shuffle.
template <class V> void shuffle(V& v, std::mt19937& rng) {
    for (int i = static_cast<int>(v.size()) - 1; i > 0; --i)
        std::swap(v[static_cast<std::size_t>(i)], v[rng() % static_cast<unsigned>(i + 1)]);
}

// Guidance last, geometry in the first two hours and before geography, mathematics not beside history,
// two English hours of one day side by side.
bool orderDay(std::vector<Lesson*>& day, int entry, std::mt19937& rng) {
    for (int attempt = 0; attempt < 300; ++attempt) {
        shuffle(day, rng);
        int h = entry;
        for (Lesson* l : day) {
            l->hour = h;
            h += l->length;
        }
        bool ok = true;
        for (std::size_t i = 0; i < day.size() && ok; ++i) {
            const Lesson& a = *day[i];
            if (a.subject == REH && i + 1 != day.size()) ok = false;
            if (a.subject == GEO && a.hour > entry + 1) ok = false;
            for (std::size_t j = 0; j < day.size() && ok; ++j) {
                const Lesson& b = *day[j];
                const bool adjacent = a.hour + a.length == b.hour || b.hour + b.length == a.hour;
                if (i == j) continue;
                if (a.subject == MAT && b.subject == TAR && adjacent) ok = false;
                if (a.subject == GEO && b.subject == COG && a.hour > b.hour) ok = false;
                if (a.subject == ING && b.subject == ING && !adjacent) ok = false;
            }
        }
        if (ok) return true;
    }
    return false;
}

std::vector<Lesson> tileWeek(int entry, std::mt19937& rng) {
    std::vector<Lesson> lessons;
    for (int s = 0; s < static_cast<int>(kSubjects.size()); ++s)
        for (int length : kSubjects[static_cast<std::size_t>(s)].blocks) lessons.push_back({s, length});
    for (;;) {
        shuffle(lessons, rng);
        std::stable_sort(lessons.begin(), lessons.end(),
                         [](const Lesson& a, const Lesson& b) { return a.length > b.length; });
        std::array<int, kWeekDays + 1> room;
        room.fill(kDayHours);
        std::array<std::array<int, 10>, kWeekDays + 1> onDay{};
        bool ok = true;
        for (Lesson& l : lessons) {
            std::vector<int> days;
            for (int d = 1; d <= kWeekDays; ++d) {
                const int same = onDay[d][static_cast<std::size_t>(l.subject)];
                const bool flexible = kSubjects[static_cast<std::size_t>(l.subject)].flexible;
                if (room[d] < l.length || (same > 0 && !(flexible && same < 2))) continue;
                if ((l.subject == FIZ && onDay[d][KIM]) || (l.subject == KIM && onDay[d][FIZ])) continue;
                days.push_back(d);
            }
            if (days.empty()) {
                ok = false;
                break;
            }
            l.day = days[rng() % days.size()];
            room[l.day] -= l.length;
            ++onDay[l.day][static_cast<std::size_t>(l.subject)];
        }
        for (int d = 1; d <= kWeekDays && ok; ++d) {
            std::vector<Lesson*> day;
            for (Lesson& l : lessons)
                if (l.day == d) day.push_back(&l);
            ok = orderDay(day, entry, rng);
        }
        if (ok) return lessons;
    }
}

struct Planted {
    SchoolBuilder school;
    std::vector<std::array<int, 3>> timetable; // element id, day, first hour
    WeekData withTimetable() const {
        WeekData data = school.build();
        for (auto [id, d, h] : timetable)
            for (auto& e : data.elements)
                if (e.INDEX == id) e.YERLESTIMI = true, e.GUN_ID = d, e.SAAT_ID = h;
        return data;
    }
};

// `classes` classes of 25 hours, Monday to Friday from hour 1, 2 or 3; each lesson goes to the busiest
// teacher of its subject who is free at its hours (few spare teachers), or to a new one.
Planted plantedSchool(unsigned seed, int classes) {
    std::mt19937 rng(seed);
    Planted p;
    SchoolBuilder& b = p.school;
    b.dailyMaximum(kDailyMax);
    std::vector<int> course;
    for (const Subject& s : kSubjects) course.push_back(b.course(s.name, s.blocks, s.flexible));
    b.pair(course[FIZ], course[KIM], 1);
    b.pair(course[GEO], course[COG], 2);
    b.pair(course[MAT], course[TAR], 3);
    b.courseHour(course[REH], 8, 20, 20);
    b.courseHour(course[GEO], 8, 0, 0);
    std::vector<int> klass;
    std::vector<std::vector<Lesson>> weeks;
    for (int c = 0; c < classes; ++c) {
        const int entry = 1 + static_cast<int>(rng() % 3);
        klass.push_back(b.klass("S" + std::to_string(c + 1)));
        b.attendDays(klass.back(), {1, 2, 3, 4, 5}, entry, entry + kDayHours - 1);
        weeks.push_back(tileWeek(entry, rng));
    }
    struct Teacher {
        int id, subject, load = 0;
        std::array<std::array<bool, 17>, 8> busy{};
        std::array<int, 8> daily{};
    };
    std::vector<Teacher> teachers;
    std::vector<std::pair<int, int>> order;
    for (int c = 0; c < classes; ++c)
        for (int s = 0; s < static_cast<int>(kSubjects.size()); ++s) order.push_back({c, s});
    shuffle(order, rng);
    std::vector<std::vector<int>> teacherOf(static_cast<std::size_t>(classes),
                                            std::vector<int>(kSubjects.size()));
    for (auto [c, s] : order) {
        std::vector<const Lesson*> mine;
        for (const Lesson& l : weeks[static_cast<std::size_t>(c)])
            if (l.subject == s) mine.push_back(&l);
        int chosen = -1;
        for (int t = 0; t < static_cast<int>(teachers.size()); ++t) {
            const Teacher& x = teachers[static_cast<std::size_t>(t)];
            auto daily = x.daily;
            bool ok = x.subject == s;
            for (const Lesson* l : mine) {
                for (int h = l->hour; h < l->hour + l->length; ++h) ok = ok && !x.busy[l->day][h];
                ok = ok && (daily[l->day] += l->length) <= kDailyMax;
            }
            if (ok && (chosen < 0 || x.load > teachers[static_cast<std::size_t>(chosen)].load)) chosen = t;
        }
        if (chosen < 0) {
            const std::string name = std::string(kSubjects[static_cast<std::size_t>(s)].name);
            teachers.push_back({b.teacher(name + std::to_string(teachers.size())), s});
            chosen = static_cast<int>(teachers.size()) - 1;
        }
        Teacher& x = teachers[static_cast<std::size_t>(chosen)];
        for (const Lesson* l : mine) {
            for (int h = l->hour; h < l->hour + l->length; ++h) x.busy[l->day][h] = true;
            x.daily[l->day] += l->length;
            x.load += l->length;
        }
        teacherOf[static_cast<std::size_t>(c)][static_cast<std::size_t>(s)] = chosen;
    }
    for (const Teacher& x : teachers) {
        const int d = 1 + static_cast<int>(rng() % kWeekDays), h = 1 + static_cast<int>(rng() % 8);
        if (!x.busy[d][h]) b.closeHour(x.id, d, h);
    }
    for (int c = 0; c < classes; ++c)
        for (int s = 0; s < static_cast<int>(kSubjects.size()); ++s) {
            const Subject& subject = kSubjects[static_cast<std::size_t>(s)];
            const int teacher =
                teachers[static_cast<std::size_t>(
                             teacherOf[static_cast<std::size_t>(c)][static_cast<std::size_t>(s)])]
                    .id;
            const auto ids = b.elementsOf(
                b.assign(klass[static_cast<std::size_t>(c)], teacher, course[static_cast<std::size_t>(s)]));
            std::vector<const Lesson*> mine;
            for (const Lesson& l : weeks[static_cast<std::size_t>(c)])
                if (l.subject == s) mine.push_back(&l);
            // Rows follow the course's blocks, one-hour rows for a flexible course; match them by length.
            std::vector<bool> used(mine.size());
            for (std::size_t k = 0; k < ids.size(); ++k) {
                const int length = subject.flexible ? 1 : subject.blocks[k];
                for (std::size_t i = 0; i < mine.size(); ++i)
                    if (!used[i] && mine[i]->length == length) {
                        used[i] = true;
                        p.timetable.push_back({ids[k], mine[i]->day, mine[i]->hour});
                        break;
                    }
            }
        }
    return p;
}

// --- observing a run ---

struct RunLog : RunObserver {
    std::vector<std::string> stages, levels, messages;
    RunFigures lastFigures;
    bool sawCompletingFigures = false;
    bool inSearch = false;
    int searchPlacings = 0;
    std::function<void()> onPlacing;
    std::function<void()> onMessages;
    std::function<void()> onLevel;
    std::function<void()> onRunMessage;

    void setText(RunLabel label, const std::string& text) override {
        if (label == RunLabel::Label6 && text.rfind("Düzey", 0) == 0) {
            levels.push_back(text);
            if (onLevel) onLevel();
        }
    }
    void stageText(const std::string& text) override {
        stages.push_back(text);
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
    void runMessage(const std::string& text) override {
        messages.push_back(text);
        inSearch = false;
        if (onRunMessage) onRunMessage();
    }
};

std::vector<std::string> violations(const WeekData& rows, const Model& m) {
    WeekData data = rows;
    applyPlacements(data, m);
    auto out = checkTimetable(data);
    for (auto& v : checkInvariants(m)) out.push_back(v);
    return out;
}

std::vector<std::array<int, 3>> placements(const Model& m) {
    std::vector<std::array<int, 3>> out;
    for (int e = 1; e <= m.elementCount; ++e)
        out.push_back({m.eleman[e].YERLESTIMI, m.eleman[e].GUN_ID, m.eleman[e].SAAT_ID});
    return out;
}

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
        QVERIFY(startCheckMessage(*alone).empty());
        Engine driver(*alone);
        const RunSummary plain = driver.solve();
        QCOMPARE(plain.levels, 100);
        QVERIFY2(driver.counts().unplaced > 0, "the fixture must be one the driver leaves unfinished");

        auto m = loadSchool(rows);
        RunLog log;
        Engine engine(*m, &log);
        const RunSummary s = engine.solve(completing());
        QCOMPARE(engine.counts().unplaced, 0);
        QCOMPARE(s.message, std::string(kTextCompleted));
        QVERIFY(s.completionRan);
        QCOMPARE(s.levels, 0); // handed over right after the greedy pass
        QVERIFY(log.levels.empty());
        QCOMPARE(s.completed, s.completion.unplacedBefore);
        QVERIFY(s.completed > 0);
        QCOMPARE(s.completion.refusals, 0); // the search reads the rules as the primitives apply them
        QCOMPARE(log.stages.back(), std::string("Tamamlama: 0 ders kaldı"));
        QCOMPARE(log.stages.front(),
                 "Tamamlama: " + std::to_string(s.completion.unplacedBefore) + " ders kaldı");
        QVERIFY(log.sawCompletingFigures);
        QCOMPARE(log.lastFigures.bestUnplacedCount, 0);
        QCOMPARE(log.lastFigures.bestGapCount, engine.counts().gaps); // the search counts gaps as the driver
        QCOMPARE(m->run.automaticRun, 0);
        QVERIFY2(violations(rows, *m).empty(), describe(violations(rows, *m)).c_str());
    }

    // Off, a run is the driver's to the last placement, whatever the other completion settings say.
    void offIsTheDriversRun() {
        const WeekData rows = plantedSchool(5, 10).school.build();
        auto m1 = loadSchool(rows), m2 = loadSchool(rows);
        RunLog log1, log2;
        Engine e1(*m1, &log1), e2(*m2, &log2);
        RunOptions off;
        off.handOverLevels = 1;
        off.completionBudgetSeconds = 0.001;
        off.completionStepLimit = 1;
        const RunSummary s1 = e1.solve(), s2 = e2.solve(off);
        QVERIFY(placements(*m1) == placements(*m2));
        QCOMPARE(m1->run.generatorState, m2->run.generatorState);
        QCOMPARE(s2.levels, 100);
        QCOMPARE(s1.levels, s2.levels);
        QCOMPARE(s1.message, s2.message);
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
        QVERIFY2(violations(rows, *m).empty(), describe(violations(rows, *m)).c_str());
    }

    // User-fixed lessons and hour-restricted lessons once placed stay where they are at every step.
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
        int moved = 0;
        log.onPlacing = [&] {
            if (!log.inSearch) return;
            for (auto& [slot, at] : pinned) {
                const Eleman& el = m->eleman[slot];
                if (!el.YERLESTIMI || el.GUN_ID != at.first || el.SAAT_ID != at.second) ++moved;
            }
            for (int e = 1; e <= m->elementCount; ++e) {
                const Eleman& el = m->eleman[e];
                if (el.YERLESTIMI && el.CAKILDIMI && !pinned.count(e)) pinned[e] = {el.GUN_ID, el.SAAT_ID};
            }
        };
        engine.solve(completing());
        QCOMPARE(moved, 0);
        QVERIFY(pinned.size() > fixedRows.size()); // restricted lessons were pinned along the way
        QCOMPARE(engine.counts().unplaced, 0);
        for (auto [id, d, h] : fixedRows) {
            const Eleman& el = m->eleman[slotOf(*m, id)];
            QVERIFY(el.YERLESTIMI && el.GUN_ID == d && el.SAAT_ID == h && el.CAKILDIMI);
        }
        QVERIFY2(violations(rows, *m).empty(), describe(violations(rows, *m)).c_str());
    }

    // Lessons the driver fixed with "e9" are as fixed to the search as the user's own.
    void engineFixedLessonsNeverMove() {
        const WeekData rows = plantedSchool(7, 12).school.build();
        auto m = loadSchool(rows);
        Engine engine(*m);
        m->run.automaticRun = 1;
        for (int e = 1; e <= m->elementCount; ++e) {
            engine.computeCandidates(e);
            if (m->eleman[e].candidateCount > 0)
                engine.place(e, m->eleman[e].candidates[1].day, m->eleman[e].candidates[1].hour);
        }
        RunState& r = m->run;
        std::vector<std::array<int, 3>> fixedNow;
        for (int e = 1; e <= m->elementCount && r.engineFixedCount < 20; e += 7) {
            Eleman& el = m->eleman[e];
            if (!el.YERLESTIMI || el.CAKILDIMI) continue;
            el.CAKILDIMI = 1;
            r.engineFixed[++r.engineFixedCount] = e;
            fixedNow.push_back({e, el.GUN_ID, el.SAAT_ID});
        }
        r.bestUnplacedCount = r.bestUnplacedHours = r.bestGapCount = kBestUnset;
        const CompletionResult c = engine.complete();
        QVERIFY(c.unplacedBefore > 0);
        for (auto [e, d, h] : fixedNow) {
            const Eleman& el = m->eleman[e];
            QVERIFY(el.YERLESTIMI && el.GUN_ID == d && el.SAAT_ID == h && el.CAKILDIMI);
        }
        QCOMPARE(r.engineFixedCount, static_cast<int>(fixedNow.size()));
        QVERIFY2(violations(rows, *m).empty(), describe(violations(rows, *m)).c_str());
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
        QVERIFY(placements(*m1) == placements(*m2));
        QCOMPARE(e1.counts().unplaced, 0);
        // The generator moves on, as after the driver's strategies, and the same way both times.
        QCOMPARE(m1->run.generatorState, m2->run.generatorState);
        QVERIFY(m1->run.generatorState != kGeneratorStart);
        // Another generator state leads the search elsewhere.
        m3->run.generatorState = 0.61803398874989L;
        e3.solve(completing());
        QCOMPARE(e3.counts().unplaced, 0);
        QVERIFY(placements(*m1) != placements(*m3));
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
            for (int e = 1; e <= m->elementCount; ++e) {
                const Eleman& el = m->eleman[e];
                if (el.YERLESTIMI != el.bestPlaced ||
                    (el.YERLESTIMI && (el.GUN_ID != el.bestDay || el.SAAT_ID != el.bestHour)))
                    ++offBest;
            }
        };
        const RunSummary s = engine.solve(completing());
        QCOMPARE(offBest, 0);
        QVERIFY(s.stopped && s.completion.stopped);
        QCOMPARE(s.message, std::string(kTextStopped));
        QCOMPARE(log.messages, (std::vector<std::string>{"ATAMA DURDURULDU"}));
        QCOMPARE(s.completion.steps, static_cast<std::int64_t>(kStopAt)); // one placement per step
        QVERIFY(bestAtStop > 0);
        QVERIFY(engine.counts().unplaced <= bestAtStop);
        QCOMPARE(engine.counts().unplaced, log.lastFigures.bestUnplacedCount);
        QCOMPARE(engine.counts().unplaced, s.completion.unplacedAfter);
        QVERIFY2(violations(rows, *m).empty(), describe(violations(rows, *m)).c_str());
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
        QVERIFY(startCheckMessage(*m).empty());
        Engine engine(*m);
        RunOptions o = completing();
        if (variant == 0) o.completionStepLimit = 2000;
        o.completionBudgetSeconds = variant == 1 ? 0.05 : 60.0;
        const auto start = std::chrono::steady_clock::now();
        const RunSummary s = engine.solve(o);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        QVERIFY(seconds < 10.0);
        QCOMPARE(s.message, std::string(kTextCompleted));
        QCOMPARE(s.completion.budgetSpent, budgetSpent);
        if (variant == 0) QCOMPARE(s.completion.steps, std::int64_t(2000));
        QCOMPARE(engine.counts().unplaced, left);
        QCOMPARE(s.completed, 0);
        QVERIFY2(violations(b.build(), *m).empty(), describe(violations(b.build(), *m)).c_str());
    }

    // Going back to the best state takes back the search's own placement of a fixed lesson that was
    // unplaced, and leaves it fixed and unplaced as it was.
    void goingBackKeepsAFixedUnplacedLesson() {
        SchoolBuilder b;
        const int t1 = b.teacher("T1"), t2 = b.teacher("T2");
        const int a = b.klass("A");
        b.attend(a, 1, 1, 1);
        const int x = b.elementsOf(b.assign(a, t1, b.course("MAT", {1}))).front();
        const int y = b.elementsOf(b.assign(a, t2, b.course("FİZ", {1}))).front();
        b.stored(x, 9, 1, true); // fixed, at a position that does not exist: unplaced after loading
        b.stored(y, 1, 1);
        auto m = loadSchool(b.build());
        const int sx = slotOf(*m, x), sy = slotOf(*m, y);
        QCOMPARE(m->eleman[sx].YERLESTIMI, 0);
        QCOMPARE(m->eleman[sx].CAKILDIMI, 1);
        m->run.automaticRun = 1;
        m->run.bestUnplacedCount = m->run.bestUnplacedHours = m->run.bestGapCount = kBestUnset;
        Engine engine(*m);
        // The search puts the fixed lesson in Y's place, which is no better, and then Y has nowhere to go.
        const CompletionResult c = engine.complete();
        QCOMPARE(c.steps, std::int64_t(2));
        QCOMPARE(m->eleman[sx].YERLESTIMI, 0);
        QCOMPARE(m->eleman[sx].CAKILDIMI, 1);
        QCOMPARE(m->eleman[sy].YERLESTIMI, 1);
        QCOMPARE(m->eleman[sy].GUN_ID, 1);
        QVERIFY2(checkInvariants(*m).empty(), describe(checkInvariants(*m)).c_str());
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
