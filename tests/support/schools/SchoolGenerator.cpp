// Planted schools: every class's week is tiled with its lessons under the pair and hour constraints,
// teachers of each subject are then chosen for whole assignments, and the rows are derived from that.
#include "SchoolGenerator.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <stdexcept>

namespace torvik::bench {

namespace {

// Builds schools whose solution is known, by making the timetable first and deriving the rows from
// it. generateSchool has tileClass spread each class's blocks over the days and orderDay set their
// hours, then finds teachers for whole assignments and finally writes rows with ids one above
// their positions. One Rng runs through all steps, so an added or moved draw changes everything
// after it. The planted positions are kept beside the rows, and withPlantedTimetable puts them
// back in.
struct Subject {
    const char* shortName;
    const char* name;
    std::vector<int> blocks;
    bool flexible;
};

// The core blocks add up to 30 hours, five days of six; the four extra subjects add 6 for the 36
// hours of a six-day week. A change here must keep those sums, or the weeks are no longer exactly
// full. Extra subjects go at the end so that the positions below stay valid.
const std::vector<Subject>& subjects(bool longWeek) {
    static const std::vector<Subject> core = {
        {"MAT", "MATEMATİK", {2, 2, 2}, false}, {"TÜR", "TÜRKÇE", {2, 2, 1}, false},
        {"FİZ", "FİZİK", {2, 2}, false},        {"KİM", "KİMYA", {2, 1}, false},
        {"BİY", "BİYOLOJİ", {2, 1}, false},     {"İNG", "İNGİLİZCE", {1, 1, 1}, true},
        {"TAR", "TARİH", {2}, false},           {"COĞ", "COĞRAFYA", {1, 1}, false},
        {"GEO", "GEOMETRİ", {1}, false},        {"REH", "REHBERLİK", {1}, false}};
    static const std::vector<Subject> longer = [] {
        std::vector<Subject> s = core;
        s.push_back({"DİN", "DİN KÜLTÜRÜ", {1, 1}, false});
        s.push_back({"BED", "BEDEN EĞİTİMİ", {2}, false});
        s.push_back({"MÜZ", "MÜZİK", {1}, false});
        s.push_back({"FEL", "FELSEFE", {1}, false});
        return s;
    }();
    return longWeek ? longer : core;
}

// Subjects the constraints name, by position in the table above.
enum : int { MAT = 0, FIZ = 2, KIM = 3, ING = 5, TAR = 6, COG = 7, GEO = 8, REH = 9 };

// Hours a class is present on each of its days, counted from its entry hour.
constexpr int kDayLength = 6;
constexpr int kDailyMaximum = 8;
// Load limit for sharing a teacher, applied only when the options are not tight.
constexpr int kSoftLoad = 24;
// Number of draws per teacher, not of hours closed for certain.
constexpr int kClosedPerTeacher = 2;

// splitmix64: small, fast and the same on every platform.
struct Rng {
    // The whole generator is this one number, so it is passed by reference; a copy would repeat
    // the same draws.
    std::uint64_t s;
    std::uint64_t next() {
        std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1; n must be positive.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    template <class V> void shuffle(V& v) {
        for (int i = static_cast<int>(v.size()) - 1; i > 0; --i) std::swap(v[i], v[below(i + 1)]);
    }
};

// The index survives shuffling and sorting, so the rows can find each block again at the end.
struct GeneratedBlock {
    int subject;
    int index; // block number within the subject
    int length;
    int day = 0;
    int hour = 0;
};

// Orders the blocks of one day so that every constraint of the school holds; false when no order does.
bool orderDay(std::vector<GeneratedBlock*>& day, int entry, Rng& rng) {
    // Tries random orders. After 400 misses the day is given up even if a valid order was merely
    // not drawn, and the caller tiles the whole week anew.
    for (int attempt = 0; attempt < 400; ++attempt) {
        rng.shuffle(day);
        // No gaps: with entry 3, lengths 2, 2, 1, 1 start at hours 3, 5, 7 and 8.
        int h = entry;
        for (GeneratedBlock* b : day) {
            b->hour = h;
            h += b->length;
        }
        bool ok = true;
        for (std::size_t i = 0; i < day.size() && ok; ++i) {
            const GeneratedBlock& a = *day[i];
            // REH has to be the last block of its day.
            if (a.subject == REH && i + 1 != day.size()) ok = false;
            // GEO starts in the first or second hour; with entry 3 that is 3 or 4.
            if (a.subject == GEO && a.hour > entry + 1) ok = false;
            for (std::size_t j = 0; j < day.size() && ok; ++j) {
                const GeneratedBlock& b = *day[j];
                if (i == j) continue;
                // One block ends where the other begins, whichever comes first: hour 3 with length
                // 2 touches a block at hour 5.
                const bool adjacent = a.hour + a.length == b.hour || b.hour + b.length == a.hour;
                // Every pair is visited both ways round, so testing a as MAT and b as TAR is
                // enough. The three checks keep MAT and TAR from touching, GEO before COG, and two
                // ING blocks of one day together.
                if (a.subject == MAT && b.subject == TAR && adjacent) ok = false;
                if (a.subject == GEO && b.subject == COG && a.hour > b.hour) ok = false;
                if (a.subject == ING && b.subject == ING && !adjacent) ok = false;
            }
        }
        if (ok) return true;
    }
    return false;
}

// Tiles one class's week: blocks of one subject on different days (two adjacent flexible ones may share a
// day), physics and chemistry never on one day, then a valid order within each day.
std::vector<GeneratedBlock> tileClass(const std::vector<Subject>& table, int days, int entry, Rng& rng) {
    std::vector<GeneratedBlock> blocks;
    for (int s = 0; s < static_cast<int>(table.size()); ++s)
        for (int i = 0; i < static_cast<int>(table[s].blocks.size()); ++i)
            blocks.push_back({s, i, table[s].blocks[i]});
    // Room and counts are rebuilt for each attempt and days are overwritten before they are read
    // in earnest, so a failed attempt leaves nothing to undo.
    for (int attempt = 0; attempt < 10000; ++attempt) {
        rng.shuffle(blocks);
        // Longer blocks pick their day first, since a two-hour block cannot use a day with one
        // hour left; equal lengths stay in shuffled order.
        std::stable_sort(blocks.begin(), blocks.end(), [](const GeneratedBlock& a, const GeneratedBlock& b) {
            return a.length > b.length;
        });
        std::vector<int> room(static_cast<std::size_t>(days) + 1, kDayLength);
        std::vector<std::vector<int>> onDay(static_cast<std::size_t>(days) + 1,
                                            std::vector<int>(table.size(), 0));
        bool ok = true;
        for (GeneratedBlock& b : blocks) {
            std::vector<int> choice;
            for (int d = 1; d <= days; ++d) {
                if (room[d] < b.length) continue;
                const int same = onDay[d][b.subject];
                // A flexible subject may have two blocks on a day but not three; others only one.
                if (same > 0 && !(table[b.subject].flexible && same < 2)) continue;
                // Tested both ways because either subject may be placed first.
                if ((b.subject == FIZ && onDay[d][KIM]) || (b.subject == KIM && onDay[d][FIZ])) continue;
                choice.push_back(d);
            }
            if (choice.empty()) {
                ok = false;
                break;
            }
            b.day = choice[rng.below(static_cast<int>(choice.size()))];
            room[b.day] -= b.length;
            ++onDay[b.day][b.subject];
        }
        // One day without a valid order rejects the whole attempt, since other days may have to
        // change to repair it.
        for (int d = 1; d <= days && ok; ++d) {
            std::vector<GeneratedBlock*> day;
            for (GeneratedBlock& b : blocks)
                if (b.day == d) day.push_back(&b);
            ok = orderDay(day, entry, rng);
        }
        if (ok) return blocks;
    }
    throw std::runtime_error("a class could not be tiled");
}

// Days and hours index from 1. Hour 16 is the last that fits; the latest entry, 8, ends its day at
// hour 13.
struct Teacher {
    int subject;
    int load = 0;
    std::array<std::array<bool, 17>, 8> busy{};
    std::array<int, 8> daily{};
};

} // namespace

// The seed is not part of the name, so schools differing only in it are called the same.
std::string schoolName(const SchoolOptions& o) {
    return std::to_string(o.classes) + (o.tight ? " sınıf, az yedek öğretmen" : " sınıf") +
           (o.longWeek ? ", 6 gün" : "");
}

PlantedSchool generateSchool(const SchoolOptions& options) {
    // Class count and seed both shape the state, but the tight option does not: with the rest
    // equal, tight and loose schools share their tiled weeks and differ only from the choice of
    // teachers on.
    Rng rng{options.seed * 0x2545F4914F6CDD1Dull + static_cast<std::uint64_t>(options.classes)};
    const auto& table = subjects(options.longWeek);
    const int days = options.longWeek ? 6 : 5;
    static const int kEntries[] = {1, 2, 3, 5, 8};

    // Classes and their tiled weeks.
    std::vector<int> entry(static_cast<std::size_t>(options.classes));
    std::vector<std::vector<GeneratedBlock>> weeks;
    for (int c = 0; c < options.classes; ++c) {
        entry[c] = kEntries[rng.below(5)];
        weeks.push_back(tileClass(table, days, entry[c], rng));
    }

    // Teachers for whole assignments, in random order.
    std::vector<std::pair<int, int>> assignments; // (class, subject)
    for (int c = 0; c < options.classes; ++c)
        for (int s = 0; s < static_cast<int>(table.size()); ++s) assignments.push_back({c, s});
    // Teachers are handed out in random order, while assignments itself stays sorted by class for
    // the row ids.
    std::vector<std::pair<int, int>> order = assignments;
    rng.shuffle(order);
    std::vector<Teacher> teachers;
    std::vector<std::vector<int>> teacherOf(static_cast<std::size_t>(options.classes),
                                            std::vector<int>(table.size(), -1));
    for (auto [c, s] : order) {
        std::vector<const GeneratedBlock*> mine;
        for (const GeneratedBlock& b : weeks[c])
            if (b.subject == s) mine.push_back(&b);
        const int hours = std::accumulate(table[s].blocks.begin(), table[s].blocks.end(), 0);
        // Works on a copy of the daily hours, so a refusal changes nothing and two blocks on one
        // day add up. A teacher with 7 hours that day cannot take a two-hour block, since 9
        // exceeds 8.
        auto fits = [&](const Teacher& t) {
            if (t.subject != s) return false;
            std::array<int, 8> daily = t.daily;
            for (const GeneratedBlock* b : mine) {
                for (int h = b->hour; h < b->hour + b->length; ++h)
                    if (t.busy[b->day][h]) return false;
                if ((daily[b->day] += b->length) > kDailyMaximum) return false;
            }
            return true;
        };
        std::vector<int> feasible;
        // In a loose school a teacher with 20 hours may still take 4 more but not 5; a tight one
        // skips this limit.
        for (int t = 0; t < static_cast<int>(teachers.size()); ++t)
            if (fits(teachers[t]) && (options.tight || teachers[t].load + hours <= kSoftLoad))
                feasible.push_back(t);
        int chosen = -1;
        if (!feasible.empty()) {
            if (options.tight) {
                // max_element returns the first of equal loads, so shuffling beforehand makes ties
                // random.
                rng.shuffle(feasible);
                chosen = *std::max_element(feasible.begin(), feasible.end(),
                                           [&](int a, int b) { return teachers[a].load < teachers[b].load; });
            } else {
                chosen = feasible[rng.below(static_cast<int>(feasible.size()))];
            }
        } else {
            // Nobody fits, so a new teacher starts with an empty week. The reference below is
            // taken afterwards, because this push_back may move the others.
            teachers.push_back({s});
            chosen = static_cast<int>(teachers.size()) - 1;
        }
        Teacher& t = teachers[chosen];
        for (const GeneratedBlock* b : mine) {
            for (int h = b->hour; h < b->hour + b->length; ++h) t.busy[b->day][h] = true;
            t.daily[b->day] += b->length;
        }
        t.load += hours;
        teacherOf[c][s] = chosen;
    }

    // The rows.
    PlantedSchool school;
    school.teachers = static_cast<int>(teachers.size());
    school.name = schoolName(options);
    WeekData& w = school.data;
    w.week = 0;
    w.dailyMaximum = kDailyMaximum;
    for (int t = 0; t < static_cast<int>(teachers.size()); ++t) {
        WeekData::Teacher row;
        row.id = t + 1;
        row.name = "ÖĞRETMEN " + std::to_string(t + 1);
        row.code = "T" + std::to_string(t + 1);
        row.subject = table[teachers[t].subject].name;
        // Seven days of sixteen hours, one character each: '1' is open, '0' closed.
        for (auto& text : row.closedHours) text.assign(112, '1');
        // An hour the teacher teaches stays open, which keeps the planted timetable valid, and
        // both draws can hit the same hour; so zero to two hours are closed. Day 2, hour 3 is
        // character 18.
        for (int k = 0; k < kClosedPerTeacher; ++k) {
            const int d = 1 + rng.below(days), h = 1 + rng.below(14);
            if (!teachers[t].busy[d][h]) row.closedHours[0][(d - 1) * 16 + h - 1] = '0';
        }
        row.bookedHours[0] = teachers[t].load;
        w.teachers.push_back(row);
    }
    for (int c = 0; c < options.classes; ++c) {
        WeekData::Class row;
        row.id = c + 1;
        char name[16];
        std::snprintf(name, sizeof name, "S%03d", c + 1);
        row.name = name;
        row.fieldName = "SAY";
        row.levelName = "L3";
        row.attendanceFound = true;
        // Both ends are included: entry 3 gives 3 to 8. A five-day school leaves days 6 and 7 at
        // their defaults.
        for (int d = 1; d <= days; ++d) row.attendance[d] = {entry[c], entry[c] + kDayLength - 1};
        w.classes.push_back(row);
    }
    for (int s = 0; s < static_cast<int>(table.size()); ++s) {
        WeekData::Course row;
        row.id = s + 1;
        row.name = table[s].name;
        row.shortName = table[s].shortName;
        row.maySplit = table[s].flexible;
        row.weeklyHours = std::accumulate(table[s].blocks.begin(), table[s].blocks.end(), 0);
        w.courses.push_back(row);
    }
    // Adds 1 to turn table positions into course ids. The kinds match what the tiling kept: 1 not
    // on the same day, 2 the first before the second, 3 not adjacent.
    auto pair = [&](int a, int b, int kind) {
        w.coursePairs.push_back({a + 1, b + 1, kind, table[a].shortName, table[b].shortName});
    };
    pair(FIZ, KIM, 1);
    pair(GEO, COG, 2);
    pair(MAT, TAR, 3);
    w.courseHours.push_back({REH + 1, 8, 20, 20});
    w.courseHours.push_back({GEO + 1, 8, 0, 0});

    for (auto [c, s] : assignments) {
        WeekData::Assignment a;
        a.id = static_cast<int>(w.assignments.size()) + 1;
        a.courseId = s + 1;
        a.classId = c + 1;
        a.teacherId = teacherOf[c][s] + 1;
        w.assignments.push_back(a);
        for (int i = 0; i < static_cast<int>(table[s].blocks.size()); ++i) {
            // Blocks were shuffled, so each is looked up by subject and number. The search must
            // succeed because tileClass returns every block of the table.
            const auto b = std::find_if(weeks[c].begin(), weeks[c].end(), [&](const GeneratedBlock& x) {
                return x.subject == s && x.index == i;
            });
            // Placement is not filled in here; the known day and hour go only into planted,
            // leaving the rows as an unsolved task.
            WeekData::Block e;
            e.id = static_cast<int>(w.blocks.size()) + 1;
            e.assignmentId = a.id;
            e.length = b->length;
            e.courseId = a.courseId;
            e.classId = a.classId;
            e.teacherId = a.teacherId;
            w.blocks.push_back(e);
            // Pushed together with the block row, so both lists share their indexes; a block added
            // without its position would shift all later ones.
            school.planted.push_back({b->day, b->hour});
        }
    }
    return school;
}

// Fills a copy and leaves the school unsolved. planted must be at least as long as the blocks;
// each entry is day, then hour.
WeekData withPlantedTimetable(const PlantedSchool& school) {
    WeekData w = school.data;
    for (std::size_t i = 0; i < w.blocks.size(); ++i) {
        w.blocks[i].placed = true;
        w.blocks[i].day = school.planted[i].first;
        w.blocks[i].hour = school.planted[i].second;
    }
    return w;
}

// Four sizes with both flags off, then the two largest again with one flag on, all from the same
// seed.
std::vector<SchoolOptions> benchmarkSchools(std::uint64_t seed) {
    return {{6, seed, false, false},   {24, seed, false, false}, {80, seed, false, false},
            {200, seed, false, false}, {80, seed, true, false},  {200, seed, true, false}};
}

} // namespace torvik::bench
