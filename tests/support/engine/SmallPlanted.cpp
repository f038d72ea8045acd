// The planted-school generator of the engine tests.
#include "SmallPlanted.h"

#include <algorithm>
#include <random>
#include <string>

namespace torvik::test {

namespace {

// A flexible subject becomes a divisible course, with one-hour rows, and may take two hours of one
// day in tileWeek.
struct Subject {
    const char* name;
    std::vector<int> blocks;
    bool flexible;
};
// The lengths add up to 25 hours, exactly five days of five, so a finished tiling fills every day
// without holes. Changing a length means changing the day size as well.
const std::vector<Subject> kSubjects = {
    {"MAT", {2, 2, 1}, false}, {"TÜR", {2, 2}, false}, {"FİZ", {2, 1}, false}, {"KİM", {2, 1}, false},
    {"İNG", {1, 1, 1}, true},  {"TAR", {2}, false},    {"COĞ", {1, 1}, false}, {"GEO", {1}, false},
    {"REH", {1}, false},       {"BİY", {1}, false}};
// These are indexes into kSubjects and must follow its order. The per-day counters in tileWeek
// also have room for exactly these ten subjects.
enum { MAT, TUR, FIZ, KIM, ING, TAR, COG, GEO, REH, BIY };
constexpr int kWeekDays = 5, kDayHours = 5, kDailyMax = 8;

// One block of a class's week: tileWeek chooses the day, orderDay the hour.
struct Lesson {
    int subject, length, day = 0, hour = 0;
};

// The same sequence on every standard library, unlike std::shuffle.
template <class V> void shuffle(V& v, std::mt19937& rng) {
    // Walks from the end, swapping each element with one at or before it. An empty or
    // single-element vector draws nothing from the generator.
    for (int i = static_cast<int>(v.size()) - 1; i > 0; --i)
        std::swap(v[static_cast<std::size_t>(i)], v[rng() % static_cast<unsigned>(i + 1)]);
}

// Guidance last, geometry in the first two hours and before geography, mathematics not beside history,
// two English hours of one day side by side.
bool orderDay(std::vector<Lesson*>& day, int entry, std::mt19937& rng) {
    // Orders are drawn at random, so false means none was found in 300 tries, not that none
    // exists; tileWeek then starts over.
    for (int attempt = 0; attempt < 300; ++attempt) {
        shuffle(day, rng);
        int h = entry;
        // Lessons are laid end to end from the entry hour, which keeps the class's day free of
        // holes.
        for (Lesson* l : day) {
            l->hour = h;
            h += l->length;
        }
        bool ok = true;
        for (std::size_t i = 0; i < day.size() && ok; ++i) {
            const Lesson& a = *day[i];
            if (a.subject == REH && i + 1 != day.size()) ok = false;
            // With entry 2, geometry may start at hour 2 or 3, the same starts its course-hour
            // restriction allows a one-hour block.
            if (a.subject == GEO && a.hour > entry + 1) ok = false;
            for (std::size_t j = 0; j < day.size() && ok; ++j) {
                const Lesson& b = *day[j];
                // Touching in either order counts: a two-hour lesson at 1 ends where one at 3
                // begins, since 1 + 2 = 3.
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
        // Long blocks choose first, while the days still have room for them. The stable sort keeps
        // the shuffled order among equal lengths, so each attempt differs.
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
                // A subject comes once a day, a flexible one at most twice, and the day must still
                // have room for the whole block.
                if (room[d] < l.length || (same > 0 && !(flexible && same < 2))) continue;
                // Physics and chemistry never share a day, matching the pair of kind 1 set in
                // plantedSchool.
                if ((l.subject == FIZ && onDay[d][KIM]) || (l.subject == KIM && onDay[d][FIZ])) continue;
                days.push_back(d);
            }
            // A dead end drops the whole attempt; there is no backtracking.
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

} // namespace

// Works on a copy of the rows, so the school itself stays unplaced. The blocks are placed but not
// marked fixed here.
WeekData Planted::withTimetable() const {
    WeekData data = school.build();
    for (auto [id, d, h] : timetable)
        for (auto& e : data.blocks)
            if (e.id == id) e.placed = true, e.day = d, e.hour = h;
    return data;
}

Planted plantedSchool(unsigned seed, int classes) {
    // One generator serves every choice below, so adding or moving a draw changes the school a
    // given seed produces.
    std::mt19937 rng(seed);
    Planted p;
    SchoolBuilder& b = p.school;
    b.dailyMaximum(kDailyMax);
    std::vector<int> course;
    for (const Subject& s : kSubjects) course.push_back(b.course(s.name, s.blocks, s.flexible));
    // The kinds match what orderDay and tileWeek kept to: 1 for different days, 2 for the first
    // before the second, 3 for not side by side.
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
    // Hours already promised while teachers are chosen; the arrays are indexed from 1, days to 7
    // and hours to 16.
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
            // A copy, so lessons of one class on the same day add up in the trial without touching
            // a teacher who is not chosen.
            auto daily = x.daily;
            bool ok = x.subject == s;
            for (const Lesson* l : mine) {
                for (int h = l->hour; h < l->hour + l->length; ++h) ok = ok && !x.busy[l->day][h];
                ok = ok && (daily[l->day] += l->length) <= kDailyMax;
            }
            // Among the teachers who fit, the highest load wins, and a tie stays with the earlier
            // one: loads 9, 12, 12 choose the second.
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
        // Only an hour the teacher does not use is closed, so the planted timetable stays valid; a
        // busy one closes nothing.
        if (!x.busy[d][h]) b.closeHour(x.id, d, h);
    }
    for (int c = 0; c < classes; ++c)
        for (int s = 0; s < static_cast<int>(kSubjects.size()); ++s) {
            const Subject& subject = kSubjects[static_cast<std::size_t>(s)];
            const int teacher =
                teachers[static_cast<std::size_t>(
                             teacherOf[static_cast<std::size_t>(c)][static_cast<std::size_t>(s)])]
                    .id;
            const auto ids = b.blocksOf(
                b.assign(klass[static_cast<std::size_t>(c)], teacher, course[static_cast<std::size_t>(s)]));
            std::vector<const Lesson*> mine;
            for (const Lesson& l : weeks[static_cast<std::size_t>(c)])
                if (l.subject == s) mine.push_back(&l);
            // Rows follow the course's blocks, one-hour rows for a flexible course; match them by length.
            std::vector<bool> used(mine.size());
            // Mathematics has rows of 2, 2 and 1 hours: the first takes a two-hour lesson, the
            // second the other one, the third the single hour. The used marks stop two rows from
            // taking the same lesson.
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

} // namespace torvik::test
