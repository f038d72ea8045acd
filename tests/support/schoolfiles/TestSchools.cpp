// Test schools: a greedy one, a crowded random one, a planted one with a complete timetable, and an
// unplaceable lesson.
#include "TestSchools.h"

#include "SchoolDatabase.h"
#include "SchoolWriter.h"
#include "Settings.h"

#include <array>
#include <random>
#include <stdexcept>

namespace torvik::test {

// Builds schools of rising difficulty through a SchoolBuilder and writes one into a new database
// file. The ids returned for classes, teachers and courses feed the later assign, attendance and
// closing calls, so those must be created first. The planted school fixes every class's timetable
// before it picks teachers and closes hours, which is why a solution is known to exist. Two
// further functions add lessons that cannot all be placed to a builder the caller already has.
SchoolBuilder easySchool() {
    SchoolBuilder b;
    const int a = b.klass("9-A"), c = b.klass("10-Ş");
    // Two days of four hours are exactly the 4 + 2 + 2 hours assigned below, so the class has no
    // free hour.
    b.attendDays(a, {1, 2}, 1, 4);
    // Three days of two hours, filled by two courses of three single hours each.
    b.attendDays(c, {1, 2, 3}, 1, 2);
    const int t1 = b.teacher("AYŞE GÜLER"), t2 = b.teacher("ÇETİN ÖZ"), t3 = b.teacher("İPEK ŞEN");
    b.assign(a, t1, b.course("MAT", {2, 2}));
    b.assign(a, t2, b.course("FİZ", {2}));
    b.assign(a, t3, b.course("TÜR", {2}));
    b.assign(c, t2, b.course("KİM", {1, 1, 1}));
    b.assign(c, t3, b.course("EDB", {1, 1, 1}));
    return b;
}

// Teachers are drawn without regard to their load or subject, so nothing ensures that a full
// timetable exists. The plan adds up to 30 hours, the same as five days of six, which leaves the
// classes no slack. With at least one class there must be at least one teacher, because the draw
// takes a remainder by their number.
SchoolBuilder crowdedSchool(unsigned seed, int classes, int teachers) {
    std::mt19937 rng(seed);
    SchoolBuilder b;
    b.dailyMaximum(6);
    std::vector<int> ts;
    for (int i = 0; i < teachers; ++i) ts.push_back(b.teacher("ÖĞRETMEN " + std::to_string(i + 1)));
    const std::vector<std::pair<std::string, std::vector<int>>> plan = {
        {"MAT", {2, 2}},    {"TÜR", {2, 2}}, {"FİZ", {2, 1}}, {"KİM", {2, 1}}, {"BİY", {2, 1}},
        {"İNG", {1, 1, 1}}, {"TAR", {2, 1}}, {"COĞ", {2, 1}}, {"GEO", {2, 1}}, {"REH", {1}}};
    std::vector<int> courses;
    for (const auto& [name, blocks] : plan) courses.push_back(b.course(name, blocks, name == "İNG"));
    // These indexes are positions in plan: FİZ with KİM, then MAT with TAR, and REH for the hour
    // rule. Reordering plan moves the rules to other courses.
    b.pair(courses[2], courses[3], 1);
    b.pair(courses[0], courses[6], 3);
    b.courseHour(courses[9], 8, 20, 20);
    for (int c = 0; c < classes; ++c) {
        const int k = b.klass("S-" + std::to_string(c + 1));
        b.attendDays(k, {1, 2, 3, 4, 5}, 1, 6);
        for (int course : courses) b.assign(k, ts[rng() % ts.size()], course);
    }
    // Half the number of teachers, rounded down, is the number of draws; seven teachers give
    // three. The same hour can be drawn twice, so fewer may end up closed.
    for (int i = 0; i < teachers / 2; ++i)
        b.closeHour(ts[rng() % ts.size()], 1 + int(rng() % 5), 1 + int(rng() % 6));
    return b;
}

namespace {

// The same sequence on every standard library, unlike std::shuffle.
template <class V> void shuffleWith(V& v, std::mt19937& rng) {
    // Each position from the last down swaps with one at or before it; empty and one-element lists
    // are left alone.
    for (int i = int(v.size()) - 1; i > 0; --i) std::swap(v[size_t(i)], v[rng() % unsigned(i + 1)]);
}

// Day 0 means not placed yet; real days and hours count from 1.
struct PlantedBlock {
    int subject = 0, length = 0, day = 0, hour = 0;
};

constexpr int kPlantedDays = 5, kPlantedHours = 6;

// One class's week: every block on a day with room and no other block of its lesson, then each day in a
// random order from hour 1; the blocks add up to exactly the 30 hours the class is present.
std::vector<PlantedBlock> tileWeek(const std::vector<std::vector<int>>& subjects, std::mt19937& rng) {
    std::vector<PlantedBlock> blocks;
    for (int s = 0; s < int(subjects.size()); ++s)
        for (int length : subjects[size_t(s)]) blocks.push_back({s, length});
    // Only a complete tiling ends this loop, so the subjects must allow one: no more than five
    // blocks of a subject and no more than 30 hours in all.
    for (;;) {
        shuffleWith(blocks, rng);
        // Long blocks choose first, as single hours can still fill what is left; the stable sort
        // keeps the shuffled order among equal lengths.
        std::stable_sort(blocks.begin(), blocks.end(),
                         [](const PlantedBlock& a, const PlantedBlock& b) { return a.length > b.length; });
        std::array<int, kPlantedDays + 1> room;
        room.fill(kPlantedHours);
        bool ok = true;
        for (PlantedBlock& bl : blocks) {
            std::vector<int> days;
            for (int d = 1; d <= kPlantedDays; ++d) {
                bool same = false;
                // Blocks still waiting have day 0 and so match no day; only those placed in this
                // attempt count.
                for (const PlantedBlock& o : blocks)
                    same = same || (&o != &bl && o.day == d && o.subject == bl.subject);
                if (room[size_t(d)] >= bl.length && !same) days.push_back(d);
            }
            if (days.empty()) {
                ok = false;
                break;
            }
            bl.day = days[rng() % days.size()];
            room[size_t(bl.day)] -= bl.length;
        }
        if (!ok) {
            // Days left over from the failed attempt would otherwise block the same subject in the
            // next one.
            for (PlantedBlock& bl : blocks) bl.day = 0;
            continue;
        }
        // Blocks of a day are laid end to end: lengths 2, 1, 2, 1 start at hours 1, 3, 4 and 6.
        // The pointers write into blocks itself, which no longer changes size or order here.
        for (int d = 1; d <= kPlantedDays; ++d) {
            std::vector<PlantedBlock*> day;
            for (PlantedBlock& bl : blocks)
                if (bl.day == d) day.push_back(&bl);
            shuffleWith(day, rng);
            int h = 1;
            for (PlantedBlock* bl : day) {
                bl->hour = h;
                h += bl->length;
            }
        }
        return blocks;
    }
}

} // namespace

// Teachers are created on demand, so their number follows from the tiled weeks and is not a
// parameter.
SchoolBuilder plantedSchool(unsigned seed, int classes, int closedPercent) {
    static const std::vector<std::pair<std::string, std::vector<int>>> plan = {
        {"MAT", {2, 2, 2}}, {"TÜR", {2, 2, 1}}, {"FİZ", {2, 1}}, {"KİM", {2, 1}},
        {"BİY", {2, 1}},    {"İNG", {2, 1}},    {"TAR", {2}},    {"COĞ", {2}},
        {"GEO", {1}},       {"REH", {1}},       {"MÜZ", {1}}};
    std::mt19937 rng(seed);
    SchoolBuilder b;
    b.dailyMaximum(kPlantedHours);
    std::vector<std::vector<int>> lengths;
    std::vector<int> courses;
    for (const auto& [name, blocks] : plan) {
        courses.push_back(b.course(name, blocks));
        lengths.push_back(blocks);
    }
    // The busy grid is indexed by day and hour from 1; id is the builder's id, not the position in
    // the list.
    struct Teacher {
        int id = 0, subject = 0, load = 0;
        std::array<std::array<bool, kPlantedHours + 1>, kPlantedDays + 1> busy{};
    };
    std::vector<Teacher> teachers;
    std::vector<int> klass;
    std::vector<std::vector<PlantedBlock>> weeks;
    for (int c = 0; c < classes; ++c) {
        klass.push_back(b.klass("P-" + std::to_string(c + 1)));
        b.attendDays(klass.back(), {1, 2, 3, 4, 5}, 1, kPlantedHours);
        weeks.push_back(tileWeek(lengths, rng));
    }
    std::vector<std::pair<int, int>> order; // class, subject
    for (int c = 0; c < classes; ++c)
        for (int s = 0; s < int(plan.size()); ++s) order.push_back({c, s});
    shuffleWith(order, rng);
    for (auto [c, s] : order) {
        int chosen = -1;
        // A teacher qualifies only for the same subject and when free at every hour of all its
        // blocks. The strict comparison keeps the earliest of equal loads: with loads 5, 8 and 8
        // the second is chosen.
        for (int t = 0; t < int(teachers.size()); ++t) {
            const Teacher& x = teachers[size_t(t)];
            bool free = x.subject == s;
            for (const PlantedBlock& bl : weeks[size_t(c)])
                for (int h = bl.hour; free && bl.subject == s && h < bl.hour + bl.length; ++h)
                    free = !x.busy[size_t(bl.day)][size_t(h)];
            if (free && (chosen < 0 || x.load > teachers[size_t(chosen)].load)) chosen = t;
        }
        // A new teacher has no busy hours and so fits whatever was tiled. The number in the name
        // counts all teachers, not those of the subject.
        if (chosen < 0) {
            teachers.push_back(
                {b.teacher(plan[size_t(s)].first + " " + std::to_string(teachers.size() + 1)), s});
            chosen = int(teachers.size()) - 1;
        }
        // Taken only after the possible push_back, which may move the teachers in memory.
        Teacher& x = teachers[size_t(chosen)];
        for (const PlantedBlock& bl : weeks[size_t(c)]) {
            if (bl.subject != s) continue;
            for (int h = bl.hour; h < bl.hour + bl.length; ++h) x.busy[size_t(bl.day)][size_t(h)] = true;
            x.load += bl.length;
        }
        b.assign(klass[size_t(c)], x.id, courses[size_t(s)]);
    }
    // Only hours without a lesson are closed, so the planted timetable stays valid. The draw is 0
    // to 99: a percentage of 0 closes nothing, 100 closes every remaining hour.
    for (const Teacher& x : teachers)
        for (int d = 1; d <= kPlantedDays; ++d)
            for (int h = 1; h <= kPlantedHours; ++h)
                if (!x.busy[size_t(d)][size_t(h)] && int(rng() % 100) < closedPercent)
                    b.closeHour(x.id, d, h);
    return b;
}

void addOverbookedTeacher(SchoolBuilder& b) {
    const int t = b.teacher("ÇİFT ÖĞRETMEN");
    const int course = b.course("ÇİF", {1});
    for (const char* name : {"ÇİFT-A", "ÇİFT-B"}) {
        const int k = b.klass(name);
        b.attend(k, 1, 1, 1);
        b.assign(k, t, course);
    }
}

// No other lesson stands in the way here, so moving lessons around cannot help: the class's only
// hour is the teacher's closed one.
void addUnplaceableLesson(SchoolBuilder& b) {
    const int k = b.klass("KAPALI");
    b.attend(k, 1, 1, 1);
    const int t = b.teacher("KAPALI ÖĞRETMEN");
    b.closeHour(t, 1, 1);
    b.assign(k, t, b.course("ETÜ", {1}));
}

// A failed creation becomes a runtime_error with the result's message, before any row is written.
void writeSchoolFile(const QString& path, const WeekData& school) {
    Database db;
    const OpenResult r = createSchoolDatabase(db, path, PasswordStore::defaultPassword());
    if (!r.ok()) throw std::runtime_error(r.message.toStdString());
    writeSchool(db, school);
}

} // namespace torvik::test
