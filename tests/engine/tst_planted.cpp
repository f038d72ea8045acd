// Planted schools are complete by construction: their witness keeps every rule of the independent
// checker, the placement primitives accept every witness placement on loading, the week passes the run's
// start checks, and the schools carry the features they exist to exercise.
#include "Engine.h"
#include "FetExport.h"
#include "PlantedSchool.h"
#include "PlantedVariants.h"
#include "RuleChecker.h"
#include "SchoolBuilder.h"
#include "SchoolDatabase.h"
#include "SchoolTables.h"
#include "Settings.h"
#include "StartCheck.h"
#include "TestContext.h"
#include "TestSchools.h"
#include "WeekIO.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <set>

using namespace torvik;

namespace {

plant::Options named(const char* name) {
    plant::Options o;
    if (!plant::parseSchoolName(name, o)) qFatal("bad school name %s", name);
    return o;
}

// The (day, hour) starts FET may give activity `id`, from the .fet text.
std::set<std::pair<int, int>> preferredStarts(const std::string& fet, int id) {
    static const std::map<std::string, int> days = {{"Pzts", 1}, {"Salı", 2},  {"Çrş", 3},  {"Prş", 4},
                                                    {"Cuma", 5}, {"Ctesi", 6}, {"Pazar", 7}};
    const std::string head =
        "<ConstraintActivityPreferredStartingTimes><Weight_Percentage>100</Weight_Percentage>"
        "<Activity_Id>" +
        std::to_string(id) + "</Activity_Id>";
    std::set<std::pair<int, int>> out;
    std::size_t at = fet.find(head);
    if (at == std::string::npos) return out;
    const std::size_t end = fet.find("</ConstraintActivityPreferredStartingTimes>", at);
    const std::string dayTag = "<Preferred_Starting_Day>", hourTag = "<Preferred_Starting_Hour>";
    while ((at = fet.find(dayTag, at)) < end) {
        at += dayTag.size();
        const std::string day = fet.substr(at, fet.find('<', at) - at);
        at = fet.find(hourTag, at) + hourTag.size();
        out.insert({days.at(day), std::stoi(fet.substr(at))});
    }
    return out;
}

// fet-cl on `fet`; the timetable it stored, or an empty text when it found none within the limit.
std::string runFet(const QString& fetCl, const QString& dir, const std::string& fet, const QString& name) {
    const QString input = dir + u'/' + name + QStringLiteral(".fet");
    QFile f(input);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(fet.data(), qint64(fet.size()));
    f.close();
    QProcess p;
    p.start(fetCl,
            {QStringLiteral("--inputfile=") + input, QStringLiteral("--outputdir=") + dir + u'/' + name,
             QStringLiteral("--timelimitseconds=60"), QStringLiteral("--htmllevel=0")});
    if (!p.waitForFinished(90000)) return {};
    QFile out(dir + u'/' + name + QStringLiteral("/timetables/") + name + u'/' + name +
              QStringLiteral("_data_and_timetable.fet"));
    return out.open(QIODevice::ReadOnly) ? out.readAll().toStdString() : std::string();
}

} // namespace

class TestPlanted : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void witnessKeepsEveryRule_data() {
        QTest::addColumn<QString>("name");
        for (const char* n : {"p6-s1", "p6-d5-m6-s3", "p24-s2", "p24-tight-d7-s4", "p24-fet-s5",
                              "p24-noflex-s6", "p80-tight-s1", "p24-lim-s1", "p80-tight-fet-lim-s3"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void witnessKeepsEveryRule() {
        QFETCH(QString, name);
        const plant::School school = plant::generate(named(qPrintable(name)));
        QCOMPARE(school.witness.size(), school.data.blocks.size());
        const WeekData planted = plant::withWitness(school);
        const auto broken = test::checkTimetable(planted);
        QVERIFY2(broken.empty(), test::describe(broken).c_str());

        // The primitives re-place every stored placement when the week loads, and the run may start:
        // every class attends exactly its course hours (or, with free hours, at least) and every assignment
        // has a teacher.
        auto m = test::loadSchool(planted);
        for (int e = 1; e <= m->blockCount; ++e)
            QVERIFY2(m->blocks[e].placed, qPrintable(QString::number(e)));
        QVERIFY(test::checkInvariants(*m).empty());
        QVERIFY(checkStart(*m).ok());
        for (const auto& a : school.data.assignments) QVERIFY(a.teacherId >= 1);

        // Without the witness nothing is placed: the week is the solver's to fill.
        for (const auto& e : school.data.blocks) QVERIFY(!e.placed && !e.fixed);
        // A school with limits carries every kind of them.
        if (school.options.limits) {
            int free = 0, edges = 0, entry = 0, own = 0, days = 0, gaps = 0;
            for (const auto& c : school.data.classes) {
                free += c.freeHours;
                edges += c.freeHours && c.holeLimit == 0;
                entry += c.startsAtEntry;
            }
            for (const auto& t : school.data.teachers) {
                own += t.dailyMaximum >= 0;
                days += t.dayMaximum >= 0;
                gaps += t.gapMaximum >= 0;
            }
            QVERIFY2(free > 0 && edges > 0 && entry > 0 && own > 0 && days > 0 && gaps > 0,
                     qPrintable(QStringLiteral("%1 %2 %3 %4 %5 %6").arg(free).arg(edges).arg(entry).arg(own).arg(days).arg(gaps)));
        }
    }

    // With fetExact the blocks of one lesson never share a day, flexible courses included; without it
    // some flexible lesson uses the side-by-side exception, so both kinds of witness are exercised.
    void flexibleLessonsAndTheFetForm() {
        for (bool fet : {false, true}) {
            plant::Options o = named("p24-s7");
            o.fetExact = fet;
            const plant::School s = plant::generate(o);
            std::map<std::pair<int, int>, int> perDay; // (assignment, day) -> blocks
            for (std::size_t i = 0; i < s.data.blocks.size(); ++i)
                ++perDay[{s.data.blocks[i].assignmentId, s.witness[i].day}];
            int shared = 0;
            for (const auto& [key, n] : perDay) shared += n > 1;
            QCOMPARE(shared > 0, !fet);
        }
    }

    // The rules that make real schools hard are all there: restricted courses of each kind, pairs of
    // each kind, flexible courses in use, classes entering after the first hour or on four days only,
    // and, in a tight school, teachers close to the hours open to them.
    void schoolsCarryTheirFeatures() {
        const plant::School s = plant::generate(named("p24-tight-s1"));
        const WeekData& w = s.data;
        std::set<int> pairKinds;
        for (const auto& p : w.coursePairs) pairKinds.insert(p.kind);
        QCOMPARE(pairKinds, (std::set<int>{1, 2, 3}));
        QVERIFY(!w.courseHours.empty());
        std::set<int> usedCourses;
        for (const auto& a : w.assignments) usedCourses.insert(a.courseId);
        for (const auto& r : w.courseHours)
            QVERIFY2(usedCourses.count(r.courseId), "a restriction nobody has");
        bool flexibleUsed = false;
        for (int id : usedCourses)
            flexibleUsed = flexibleUsed || w.courses[std::size_t(id - 1)].maySplit ||
                           w.courses[std::size_t(id - 1)].mayJoin;
        QVERIFY(flexibleUsed);
        bool lateEntry = false, fourDays = false;
        for (const auto& c : w.classes) {
            int days = 0;
            for (int d = 1; d <= 7; ++d) {
                days += c.attendance[d][1] != 0;
                lateEntry = lateEntry || c.attendance[d][0] > 1;
            }
            fourDays = fourDays || days == 4;
        }
        QVERIFY(lateEntry && fourDays);
        // Tight: fewer teachers, each booked for more of its usable hours than in the loose school.
        const plant::School looseSchool = plant::generate(named("p24-s1"));
        const plant::Capacity tight = plant::capacity(w);
        const plant::Capacity loose = plant::capacity(looseSchool.data);
        QVERIFY2(tight.meanShare > loose.meanShare + 0.08,
                 qPrintable(QStringLiteral("%1 %2").arg(tight.meanShare).arg(loose.meanShare)));
        QVERIFY(w.teachers.size() * 8 < looseSchool.data.teachers.size() * 9);
        QVERIFY(tight.nearFull > loose.nearFull);
        QCOMPARE(tight.overBooked, 0);
    }

    // Each variant keeps its promise: the week still passes the start checks, pins load where they are
    // pinned, and no witness contradicts an impossibility; counting arguments show in the capacity.
    void variantsKeepTheirPromises() {
        const plant::School school = plant::generate(named("p24-fet-s3"));
        const auto variants = plant::variantsOf(school);
        std::map<plant::Expect, int> seen;
        std::set<std::string> names;
        int unplaceable = 0;
        for (const auto& v : variants) {
            ++seen[v.expected];
            QVERIFY(names.insert(v.name).second);
            auto m = test::loadSchool(v.data);
            QVERIFY(checkStart(*m).ok());
            for (const auto& e : v.data.blocks)
                if (e.fixed) QVERIFY2(m->blocks[test::slotOf(*m, e.id)].placed, v.name.c_str());
            if (v.expected != plant::Expect::Impossible) continue;
            WeekData planted = v.data;
            for (std::size_t i = 0; i < planted.blocks.size(); ++i) {
                auto& e = planted.blocks[i];
                if (e.fixed && (e.day != school.witness[i].day || e.hour != school.witness[i].hour)) continue;
                e.placed = true;
                e.day = school.witness[i].day;
                e.hour = school.witness[i].hour;
            }
            QVERIFY2(!test::checkTimetable(planted).empty(), v.name.c_str());
            if (v.why.find("usable") != std::string::npos || v.why.find("open") != std::string::npos)
                QVERIFY2(plant::capacity(v.data).overBooked > 0, v.name.c_str());
            // "block #N has no position": the primitives find no candidate for it in the empty week.
            if (const auto at = v.why.find("block #"); at != std::string::npos) {
                const int id = std::stoi(v.why.substr(at + 7));
                Engine engine(*m);
                engine.computeCandidates(test::slotOf(*m, id));
                QCOMPARE(m->blocks[test::slotOf(*m, id)].candidateCount, 0);
                ++unplaceable;
            }
        }
        QVERIFY(variants.size() >= 25);
        QVERIFY(unplaceable > 0);
        QVERIFY(seen[plant::Expect::Complete] >= 5 && seen[plant::Expect::Impossible] >= 8 &&
                seen[plant::Expect::Unknown] >= 3);
    }

    // The FET starts of every restricted block are exactly the engine's candidates for it in an empty
    // week with open teachers and no pairs: the restriction means the same in both.
    void fetStartsAgreeWithThePrimitives() {
        plant::School school = plant::generate(named("p24-d7-s11"));
        WeekData& w = school.data;
        w.coursePairs.clear();
        for (auto& t : w.teachers) t.closedHours.fill(std::string(112, '1'));
        // Every course restricted, the forms taken in turn: first and last hours, windows, one day or all.
        const std::vector<WeekData::CourseHour> forms = {{0, 8, 0, 0},   {0, 3, 0, 0}, {0, 8, 20, 20},
                                                         {0, 6, 20, 20}, {0, 8, 2, 5}, {0, 2, 5, 9},
                                                         {0, 8, 1, 1},   {0, 7, 9, 16}};
        w.courseHours.clear();
        for (const auto& c : w.courses) {
            WeekData::CourseHour r = forms[std::size_t(c.id) % forms.size()];
            r.courseId = c.id;
            w.courseHours.push_back(r);
        }
        const std::string fet = plant::fetFile(w, school.name);
        auto m = test::loadSchool(w);
        Engine engine(*m);
        std::set<int> restricted;
        for (const auto& r : w.courseHours) restricted.insert(r.courseId);
        int checked = 0;
        for (const auto& e : w.blocks) {
            if (!restricted.count(e.courseId)) continue;
            const int slot = test::slotOf(*m, e.id);
            engine.computeCandidates(slot);
            std::set<std::pair<int, int>> candidates;
            for (int k = 1; k <= m->blocks[slot].candidateCount; ++k)
                candidates.insert({m->blocks[slot].candidates[k].day, m->blocks[slot].candidates[k].hour});
            QCOMPARE(preferredStarts(fet, e.id), candidates);
            ++checked;
        }
        QCOMPARE(checked, int(w.blocks.size()));
    }

    // fet-cl completes a planted school and pinned and restricted variants from their FET form, and the
    // independent checker accepts what it stored: every rule made it into the file.
    void fetCompletesThePlantedWeek() {
        const QString fetCl = QStandardPaths::findExecutable(QStringLiteral("fet-cl"));
        if (fetCl.isEmpty()) QSKIP("fet-cl is not installed");
        QTemporaryDir dir;
        const plant::School school = plant::generate(named("p24-fet-s1"));
        std::vector<std::pair<std::string, WeekData>> weeks = {{school.name, school.data}};
        for (const auto& v : plant::variantsOf(plant::generate(named("p6-fet-s2"))))
            if (v.expected == plant::Expect::Complete) weeks.push_back({v.name, v.data});
        for (const auto& [name, week] : weeks) {
            const std::string stored =
                runFet(fetCl, dir.path(), plant::fetFile(week, name), QString::fromStdString(name));
            QVERIFY2(!stored.empty(), name.c_str());
            const plant::FetReading read = plant::readFetTimetable(stored, week);
            QVERIFY2(read.error.empty(), read.error.c_str());
            QCOMPARE(read.placed, int(week.blocks.size()));
            QCOMPARE(read.pinsMoved, 0);
            const auto broken = test::checkTimetable(read.timetable);
            QVERIFY2(broken.empty(), (name + "\n" + test::describe(broken)).c_str());
        }
    }

    // The school file bench_plant writes for torvik-cli keeps the week rules of the school: the classes'
    // free hours, the teachers' own limits and the lessons whose blocks may share a day, so the run
    // starts (free-hour classes attend more hours than their lessons) and honours the same rules.
    void schoolFileKeepsTheWeekRules() {
        test::isolateSettings();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WeekData school = plant::generate(named("p24-lim-s1")).data;
        for (std::size_t i = 0; i < school.assignments.size(); ++i) school.assignments[i].sameDay = int(i % 3);
        const QString path = dir.filePath(QStringLiteral("okul.db"));
        test::writeSchoolFile(path, school);
        Database db;
        QVERIFY(openSchoolDatabase(db, path, PasswordStore::defaultPassword()).ok());
        SchoolTables tables(&db);
        const WeekData read = readWeek(tables, 0);
        QCOMPARE(read.classes.size(), school.classes.size());
        for (std::size_t i = 0; i < school.classes.size(); ++i) {
            const auto &a = school.classes[i], &b = read.classes[i];
            QCOMPARE(b.id, a.id);
            QCOMPARE(b.freeHours, a.freeHours);
            if (a.freeHours) QCOMPARE(b.holeLimit, a.holeLimit);
            QCOMPARE(b.startsAtEntry, a.startsAtEntry);
        }
        QCOMPARE(read.teachers.size(), school.teachers.size());
        for (std::size_t i = 0; i < school.teachers.size(); ++i) {
            const auto &a = school.teachers[i], &b = read.teachers[i];
            QCOMPARE(b.dailyMaximum, a.dailyMaximum);
            QCOMPARE(b.gapMaximum, a.gapMaximum);
            QCOMPARE(b.dayMaximum, a.dayMaximum);
            QCOMPARE(b.gapsBetweenOpenHours, a.gapsBetweenOpenHours);
        }
        QCOMPARE(read.assignments.size(), school.assignments.size());
        for (std::size_t i = 0; i < school.assignments.size(); ++i)
            QCOMPARE(read.assignments[i].sameDay, school.assignments[i].sameDay);
        QVERIFY(checkStart(*test::loadSchool(read)).ok());
    }

    void sameOptionsSameSchool() {
        const auto a = plant::generate(named("p24-tight-s9"));
        const auto b = plant::generate(named("p24-tight-s9"));
        const auto c = plant::generate(named("p24-tight-s10"));
        QVERIFY(a.witness == b.witness);
        QCOMPARE(a.data.teachers.size(), b.data.teachers.size());
        QVERIFY(a.witness != c.witness);
    }

    void namesRoundTrip() {
        for (const char* n : {"p6-s1", "p200-tight-s2", "p80-d7-m6-fet-noflex-lim-s13"}) {
            plant::Options o;
            QVERIFY(plant::parseSchoolName(n, o));
            QCOMPARE(plant::schoolName(o), std::string(n));
        }
        plant::Options o;
        for (const char* bad : {"", "x6-s1", "p6-q1", "p-s1", "p6-d"})
            QVERIFY2(!plant::parseSchoolName(bad, o), bad);
    }
};

QTEST_APPLESS_MAIN(TestPlanted)
#include "tst_planted.moc"
