// Variants of a planted school. Those built to keep the witness are complete; those built around a
// counting or placement argument are impossible, and the argument is written down; the rest are unknown
// unless the witness happens to survive or the teachers' capacity alone refutes them.
#include "PlantedVariants.h"

#include "RuleChecker.h"
#include "SchoolBuilder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>

namespace torvik::plant {

namespace {

using Grid = std::array<std::array<bool, 17>, 8>;

// Wraps the engine with hand-written draws. The standard fixes the output of mt19937_64 but leaves
// its distributions and std::shuffle to the library, so using those could give different variants
// from the same seed on another platform.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : e_(seed) {}
    // Both ends are included and lo must not exceed hi: hi = lo - 1 would make the divisor zero.
    // Callers that pick an index pass size - 1, so their list must not be empty.
    int uniform(int lo, int hi) { return lo + int(e_() % std::uint64_t(hi - lo + 1)); }
    // The top 53 bits scaled by 2^-53 give a value in [0, 1), so p = 0 is never true and p = 1
    // always is. One engine draw is used whatever p is.
    bool chance(double p) { return double(e_() >> 11) * 0x1.0p-53 < p; }
    // Fisher-Yates from the back: the element at i - 1 swaps with one at 0..i-1. A list of n
    // elements uses n - 1 draws, so a change in list length shifts the random choices that follow.
    template <class T> void shuffle(std::vector<T>& v) {
        for (std::size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[std::size_t(uniform(0, int(i) - 1))]);
    }

private:
    std::mt19937_64 e_;
};

// The school seen through its witness: who teaches where, who is present when.
struct Context {
    // Builds the id lookups first, because the later loops go through them, then the grids. Grids
    // are indexed [day 1..7][hour 1..16]; row 0 and column 0 stay unused.
    explicit Context(const School& school) : s(school), w(school.data) {
        for (std::size_t i = 0; i < w.teachers.size(); ++i) teacherAt[w.teachers[i].id] = i;
        for (std::size_t i = 0; i < w.classes.size(); ++i) classAt[w.classes[i].id] = i;
        for (std::size_t i = 0; i < w.courses.size(); ++i) courseAt[w.courses[i].id] = i;
        taught.assign(w.teachers.size(), Grid{});
        present.assign(w.classes.size(), Grid{});
        byClass.assign(w.classes.size(), {});
        byTeacher.assign(w.teachers.size(), {});
        // A day the class does not attend has first hour 0, so the h >= 1 test ends the loop at
        // once and the day stays all false.
        for (std::size_t c = 0; c < w.classes.size(); ++c)
            for (int d = 1; d <= 7; ++d)
                for (int h = w.classes[c].attendance[d][0]; h >= 1 && h <= w.classes[c].attendance[d][1]; ++h)
                    present[c][d][h] = true;
        // The witness runs parallel to the blocks, so index i serves both. A 2-hour block placed
        // at hour 3 marks hours 3 and 4 as taught. An id that is not in the lookups makes at()
        // throw.
        for (std::size_t i = 0; i < w.blocks.size(); ++i) {
            const auto& e = w.blocks[i];
            byClass[classAt.at(e.classId)].push_back(i);
            byTeacher[teacherAt.at(e.teacherId)].push_back(i);
            for (int h = school.witness[i].hour; h < school.witness[i].hour + e.length; ++h)
                taught[teacherAt.at(e.teacherId)][school.witness[i].day][h] = true;
        }
        // Needs byTeacher and present complete. The result is the union of the attendance of the
        // classes the teacher has blocks with: hours at which it could teach somebody, whether or
        // not the witness uses them.
        teacherPresent.assign(w.teachers.size(), Grid{});
        for (std::size_t t = 0; t < w.teachers.size(); ++t)
            for (std::size_t i : byTeacher[t])
                for (int d = 1; d <= 7; ++d)
                    for (int h = 1; h <= 16; ++h)
                        if (present[classAt.at(w.blocks[i].classId)][d][h]) teacherPresent[t][d][h] = true;
    }

    const WeekData::Course& course(int id) const { return w.courses[courseAt.at(id)]; }
    bool flexible(int courseId) const { return course(courseId).maySplit || course(courseId).mayJoin; }
    const std::string& shortName(std::size_t block) const {
        return course(w.blocks[block].courseId).shortName;
    }

    // Both members are references into the caller's School, which must outlive the Context. The
    // variants are made from copies of w, so the grids keep describing the unchanged school.
    const School& s;
    const WeekData& w;
    std::map<int, std::size_t> teacherAt, classAt, courseAt;
    std::vector<Grid> taught, present, teacherPresent;
    std::vector<std::vector<std::size_t>> byClass, byTeacher;
};

// Index into a teacher's closedHours text, 16 characters a day: day 1 hour 1 is 0, day 2 hour 3 is
// 18, day 7 hour 16 is 111.
std::size_t cell(int d, int h) {
    return std::size_t((d - 1) * 16 + h - 1);
}

// Despite the field's name, '1' marks an open hour. Hours past the end of the text count as
// closed.
bool isOpen(const WeekData& w, std::size_t t, int d, int h) {
    const std::string& text = w.teachers[t].closedHours[std::size_t(w.week)];
    return cell(d, h) < text.size() && text[cell(d, h)] == '1';
}

// The text of the current week must already reach this cell. Closing an hour that is closed
// already changes nothing, so callers may hit the same cell repeatedly.
void close(WeekData& w, std::size_t t, int d, int h) {
    w.teachers[t].closedHours[std::size_t(w.week)][cell(d, h)] = '0';
}

// Per day the teacher's open hours at which one of its classes is present, at most the daily maximum.
int usable(const Context& x, const WeekData& w, std::size_t t, int maximum) {
    // Presence comes from the original school and open hours from the variant `w`, so hours closed
    // in a variant lower the total. With 10 such hours on one day, 6 on another and a maximum of
    // 8, the result is 8 + 6 = 14. It is an upper bound: clashes between classes are not
    // considered.
    int total = 0;
    for (int d = 1; d <= 7; ++d) {
        int n = 0;
        for (int h = 1; h <= 16; ++h) n += x.teacherPresent[t][d][h] && isOpen(w, t, d, h);
        total += std::min(n, maximum);
    }
    return total;
}

// Reads the stored total for the current week instead of adding up block lengths, so it must agree
// with the blocks for the capacity argument to hold.
int booked(const WeekData& w, std::size_t t) {
    return w.teachers[t].bookedHours[std::size_t(w.week)];
}

// The most hours a teacher has on one day of the witness. A daily maximum of this value still
// admits the witness's days; one less breaks at least one of them.
int peakDay(const Context& x) {
    int peak = 0;
    for (const Grid& g : x.taught)
        for (int d = 1; d <= 7; ++d) peak = std::max(peak, int(std::count(g[d].begin(), g[d].end(), true)));
    return peak;
}

// Whether the witness (with any pins at their own witness places) keeps every rule of `w`.
bool witnessKept(const Context& x, const WeekData& w) {
    // Works on a copy, so the variant itself keeps its blocks unplaced.
    WeekData placed = w;
    for (std::size_t i = 0; i < placed.blocks.size(); ++i) {
        auto& e = placed.blocks[i];
        // This test must come before the position is overwritten below: a pin elsewhere would
        // otherwise be replaced by the witness's place and go unnoticed.
        if (e.fixed && (e.day != x.s.witness[i].day || e.hour != x.s.witness[i].hour)) return false;
        e.placed = true;
        e.day = x.s.witness[i].day;
        e.hour = x.s.witness[i].hour;
    }
    // The checker returns its findings, so an empty result means that no rule is broken.
    return test::checkTimetable(placed).empty();
}

// Sets placed together with fixed, since unplaceable() skips a block only when both are set.
void pin(WeekData& w, std::size_t i, int d, int h) {
    auto& e = w.blocks[i];
    e.placed = e.fixed = true;
    e.day = d;
    e.hour = h;
}

// Whether the primitives accept every pin when the week loads.
bool pinsLoad(const WeekData& w) {
    // Loads the whole week, so the pins are judged together: one that is fine alone but clashes
    // with another shows up as a block left unplaced. Each call pays for a full load.
    const auto m = test::loadSchool(w);
    for (const auto& e : w.blocks)
        if (e.fixed && !m->blocks[test::slotOf(*m, e.id)].placed) return false;
    return true;
}

// Day must be 1..7; index 0 is a filler. The names contain no space, which restrictImpossible()
// relies on when it cuts the text at the first space to get the day alone.
std::string at(int d, int h) {
    static const char* const days[] = {"", "Pzts", "Salı", "Çrş", "Prş", "Cuma", "Ctesi", "Pazar"};
    return std::string(days[d]) + " " + std::to_string(h);
}

// Pair-rule candidates: two short names with no rule between them yet, kept or broken by the witness.
struct NameRule {
    std::string a, b;
};
using PairTest = std::function<bool(std::size_t, std::size_t)>; // two blocks of one class keep it

// Judges each pair of names by all block pairs in the classes where both names occur; a single
// failing block pair marks the names as broken. Names that never meet in a class are not returned
// in either mode, since a rule on them would restrict nothing.
std::vector<NameRule> namePairs(const Context& x, const WeekData& w, const PairTest& keeps, bool kept) {
    // Entered in both orders, so an existing rule of any kind excludes the pair whichever way
    // round it was written.
    std::set<std::pair<std::string, std::string>> ruled;
    for (const auto& p : w.coursePairs) {
        ruled.insert({p.shortName1, p.shortName2});
        ruled.insert({p.shortName2, p.shortName1});
    }
    std::map<std::pair<std::string, std::string>, bool> holds; // pair -> kept in every class
    for (const auto& list : x.byClass)
        for (std::size_t i : list)
            for (std::size_t j : list) {
                const auto key = std::make_pair(x.shortName(i), x.shortName(j));
                // Taking just the alphabetical order handles an unordered pair once and drops a
                // name paired with itself.
                if (key.first >= key.second || ruled.count(key)) continue;
                auto [it, fresh] = holds.insert({key, true});
                // insert() leaves an existing entry alone and returns it, so the result is an AND
                // over the block pairs seen so far.
                it->second = it->second && keeps(i, j);
            }
    std::vector<NameRule> out;
    // The map yields pairs in sorted order, which gives the later shuffle a reproducible starting
    // point.
    for (const auto& [key, ok] : holds)
        if (ok == kept) out.push_back({key.first, key.second});
    return out;
}

// Kind 1 asks for different days, kind 3 forbids blocks that follow each other directly. The rule
// is meant by short name; the ids are those of the first course bearing each name, and stay 0 if
// there is none.
void addNamePair(WeekData& w, const NameRule& r, int kind) {
    WeekData::CoursePair p;
    p.kind = kind;
    p.shortName1 = r.a;
    p.shortName2 = r.b;
    for (const auto& c : w.courses) {
        if (!p.firstCourseId && c.shortName == r.a) p.firstCourseId = c.id;
        if (!p.secondCourseId && c.shortName == r.b) p.secondCourseId = c.id;
    }
    w.coursePairs.push_back(p);
}

// Kind 2 is directional: when both courses fall on one day, the first has to end before the second
// starts. Swapping the arguments gives a different rule.
void addCoursePair(WeekData& w, const Context& x, int first, int second) {
    w.coursePairs.push_back({first, second, 2, x.course(first).shortName, x.course(second).shortName});
}

// The first block with no position at all in an empty week: none of its starts keeps its class's
// attendance, its teacher's open hours, the daily maximum and its course-hour restriction together.
// Empty when every block has one; pinned blocks count as placed.
std::string unplaceable(const WeekData& w) {
    // Blocks are tested one at a time with no regard to each other, so a hit proves the week
    // impossible while an empty result proves nothing about the whole timetable.
    std::map<int, const WeekData::Class*> classes;
    std::map<int, const WeekData::Teacher*> teachers;
    std::map<int, WeekData::CourseHour> restriction;
    for (const auto& c : w.classes) classes[c.id] = &c;
    for (const auto& t : w.teachers) teachers[t.id] = &t;
    // One restriction per course is kept, the last one in the list. Ignoring an earlier one can
    // only miss a proof, not create a false one.
    for (const auto& r : w.courseHours) restriction[r.courseId] = r;
    for (const auto& e : w.blocks) {
        if (e.fixed && e.placed) continue;
        const auto& window = classes.at(e.classId)->attendance;
        const std::string& open = teachers.at(e.teacherId)->closedHours[std::size_t(w.week)];
        const auto r = restriction.find(e.courseId);
        bool found = false;
        // A block longer than the daily maximum never enters this loop and is therefore reported
        // as having no position.
        for (int d = 1; d <= 7 && !found && e.length <= w.dailyMaximum; ++d) {
            int from = window[d][0], to = window[d][1];
            if (to == 0) continue;
            if (r != restriction.end()) {
                const auto& rule = r->second;
                // Restricted day 8 stands for any day.
                if (rule.restrictedDay != 8 && rule.restrictedDay != d) continue;
                int a = rule.restrictedFrom, b = rule.restrictedTo;
                // 0/0 means the first hours: a start at the entry hour or one later. For a 2-hour
                // block and entry hour 1 the range becomes 1..3, which admits starts 1 and 2.
                if (a == 0 && b == 0) {
                    a = window[d][0];
                    b = window[d][0] + e.length;
                } else if (a == 20 && b == 20) {
                    // 20/20 means the last hours: the block must end at the exit hour. With exit
                    // hour 8 and length 2 the range is 7..8, which leaves a single start.
                    a = window[d][1] - e.length + 1;
                    b = window[d][1];
                }
                // A restriction narrows the attendance window and does not widen it. If the two do
                // not overlap, from ends up above to and the start loop does not run.
                from = std::max(from, a);
                to = std::min(to, b);
            }
            // Clamping to 1..16 keeps cell() inside its day; an hour 17 would otherwise read the
            // first hour of the next day.
            for (int v = std::max(from, 1); v + e.length - 1 <= std::min(to, 16) && !found; ++v) {
                bool ok = true;
                for (int h = v; h < v + e.length && ok; ++h)
                    ok = cell(d, h) < open.size() && open[cell(d, h)] == '1';
                found = ok;
            }
        }
        if (!found) return "block #" + std::to_string(e.id) + " has no position in an empty week";
    }
    return {};
}

std::set<int> restricted(const WeekData& w) {
    std::set<int> out;
    for (const auto& r : w.courseHours) out.insert(r.courseId);
    return out;
}

// Runs the recipes one after another on copies of the school, sharing one random stream.
// Inserting, removing or reordering a recipe that draws numbers therefore changes the variants
// made after it.
class Maker {
public:
    // Mixing the class count into the seed separates schools that share a seed: seed 2 with 24
    // classes starts from 2 * 7919 + 24 = 15862.
    explicit Maker(const School& s) : x_(s), rng_(s.options.seed * 7919 + std::uint64_t(s.options.classes)) {}

    // The order of the calls also numbers the variants. Some recipes add nothing when the school
    // offers no fitting case, so the same tag can carry a different number in another school.
    std::vector<Variant> all() {
        add("close-idle-half", closeIdle(x_.w, 0.5));
        add("close-to-capacity", [&] {
            WeekData w = x_.w;
            for (std::size_t t = 0; t < w.teachers.size(); ++t)
                if (rng_.chance(0.25)) closeAllIdle(w, t);
            return w;
        }());
        overbooked(1);
        overbooked(3);
        classHourClosed();
        add("close-random-20", closeRandom(x_.w, 0.2));
        add("close-random-40", closeRandom(x_.w, 0.4));

        // At the peak the witness's days still fit; at peak - 1 the busiest day no longer does.
        // That alone does not make the week impossible, so the second variant is left to add() to
        // classify.
        const int peak = peakDay(x_);
        add("max-at-peak", withMaximum(x_.w, peak));
        add("max-peak-minus-1", withMaximum(x_.w, peak - 1));
        maximumByCounting(peak);
        {
            // With a longest block of 3 hours the variant is "max-2-below-block". When all blocks
            // last one hour there is nothing below them to set, because withMaximum() does not go
            // under 1.
            int longest = 1;
            for (const auto& e : x_.w.blocks) longest = std::max(longest, e.length);
            if (longest > 1)
                add("max-" + std::to_string(longest - 1) + "-below-block", withMaximum(x_.w, longest - 1),
                    Expect::Impossible,
                    "a " + std::to_string(longest) + "-hour block never fits a daily maximum of " +
                        std::to_string(longest - 1));
        }

        differentDay();
        notConsecutive();
        consecutive();

        restrictKept();
        restrictImpossible();
        restrictRandom();

        pins();
        {
            // Three changes that each spare the witness: closed hours it does not use, pair rules
            // it keeps, and pins at its own places. Pairs are looked up in the modified `w`, so
            // rules already in it are excluded.
            WeekData w = closeIdle(x_.w, 0.5);
            for (const auto& r : take(namePairs(x_, w, differentDayKeeps(), true), 2)) addNamePair(w, r, 1);
            pinWitness(w, 0.1);
            add("combo-kept", w);
        }
        {
            // Stacks changes the witness does not survive without offering a proof. The tag is no
            // verdict: add() can still find the week impossible.
            WeekData w = withMaximum(closeRandom(x_.w, 0.1), peak - 1);
            for (const auto& r : take(namePairs(x_, w, notConsecutiveKeeps(), false), 3))
                addNamePair(w, r, 3);
            add("combo-unknown", w);
        }
        // Moves the results out, so all() is meant to be called once per Maker.
        return std::move(out_);
    }

private:
    // Complete when the witness survives, impossible when the argument was given or the teachers'
    // capacity refutes it, unknown otherwise.
    void add(const std::string& tag, WeekData w, Expect claimed = Expect::Unknown, std::string why = {}) {
        Variant v;
        char number[16];
        // The number is the position in the output, padded to two digits: the first variant
        // contains "-v01-".
        std::snprintf(number, sizeof number, "%02d", int(out_.size()) + 1);
        v.name = x_.s.name + "-v" + number + "-" + tag;
        // A claim of impossibility is recorded as given, without consulting the witness. The
        // caller's argument has to hold by itself.
        if (claimed == Expect::Impossible) {
            v.expected = Expect::Impossible;
            v.why = why;
        } else if (witnessKept(x_, w)) {
            v.expected = Expect::Complete;
            v.why = why.empty() ? "the witness keeps every rule" : why;
        } else {
            // Stops at the first teacher with too few hours, because a filled `why` ends the loop.
            // A teacher with 20 hours to teach and 18 usable refutes the week.
            for (std::size_t t = 0; t < w.teachers.size() && v.why.empty(); ++t)
                if (const int u = usable(x_, w, t, w.dailyMaximum); u < booked(w, t))
                    v.why = w.teachers[t].code + " has " + std::to_string(booked(w, t)) +
                            " hours to teach and " + std::to_string(u) + " usable";
            // The placement test is tried after the capacity test found nothing, so `why` names
            // one reason, not all of them.
            if (v.why.empty()) v.why = unplaceable(w);
            // Up to here `why` is filled just by a refutation. The caller's own text may be stored
            // only after the verdict is taken, or it would turn an unknown week into an impossible
            // one.
            v.expected = v.why.empty() ? Expect::Unknown : Expect::Impossible;
            if (v.why.empty()) v.why = why;
        }
        v.data = std::move(w);
        out_.push_back(std::move(v));
    }

    // Shuffles before cutting, so the n kept elements are a random choice and not the first in
    // sort order. A shorter list comes back whole, but still reordered.
    template <class T> std::vector<T> take(std::vector<T> v, std::size_t n) {
        rng_.shuffle(v);
        if (v.size() > n) v.resize(n);
        return v;
    }

    // Also closes hours at which none of the teacher's classes is present. Afterwards no hour
    // outside the witness's lessons is open, which leaves the teacher no slack at all.
    void closeAllIdle(WeekData& w, std::size_t t) {
        for (int d = 1; d <= 7; ++d)
            for (int h = 1; h <= 16; ++h)
                if (!x_.taught[t][d][h]) close(w, t, d, h);
    }

    // Leaves taught hours alone, so the witness keeps its places. Hours without a class present
    // are skipped because closing them would not take away any choice.
    WeekData closeIdle(WeekData w, double p) {
        for (std::size_t t = 0; t < w.teachers.size(); ++t)
            for (int d = 1; d <= 7; ++d)
                for (int h = 1; h <= 16; ++h)
                    if (x_.teacherPresent[t][d][h] && !x_.taught[t][d][h] && rng_.chance(p))
                        close(w, t, d, h);
        return w;
    }

    // Unlike closeIdle() this may close hours the witness teaches in, so the witness can be lost
    // and the outcome is open.
    WeekData closeRandom(WeekData w, double p) {
        for (std::size_t t = 0; t < w.teachers.size(); ++t)
            for (int d = 1; d <= 7; ++d)
                for (int h = 1; h <= 16; ++h)
                    if (x_.teacherPresent[t][d][h] && isOpen(w, t, d, h) && rng_.chance(p)) close(w, t, d, h);
        return w;
    }

    // The lower bound of 1 matters for callers that pass peak - 1, which is 0 when nobody teaches
    // more than one hour a day.
    static WeekData withMaximum(WeekData w, int maximum) {
        w.dailyMaximum = std::max(1, maximum);
        return w;
    }

    // Every idle hour closed and one taught hour more: one hour short of what the teacher must teach.
    void overbooked(int teachers) {
        WeekData w = x_.w;
        std::vector<std::size_t> order;
        // Teachers with fewer than 8 booked hours are not picked.
        for (std::size_t t = 0; t < w.teachers.size(); ++t)
            if (booked(w, t) >= 8) order.push_back(t);
        rng_.shuffle(order);
        std::string why;
        for (int k = 0; k < teachers && k < int(order.size()); ++k) {
            const std::size_t t = order[std::size_t(k)];
            // The order matters: once the idle hours are gone, closing one taught hour leaves one
            // too few. A teacher with 12 hours to teach ends up with 11 open.
            closeAllIdle(w, t);
            // Closes the last taught hour of the teacher's earliest teaching day; `done` then
            // stops both loops.
            for (int d = 1, done = 0; d <= 7 && !done; ++d)
                for (int h = 16; h >= 1 && !done; --h)
                    if (x_.taught[t][d][h]) {
                        close(w, t, d, h);
                        done = 1;
                    }
            why += (why.empty() ? "" : "; ") + w.teachers[t].code + " has " + std::to_string(booked(w, t)) +
                   " hours to teach and " + std::to_string(usable(x_, w, t, w.dailyMaximum)) + " open";
        }
        add("overbooked-" + std::to_string(teachers), w, Expect::Impossible, why);
    }

    // One attended hour of a class closed for every teacher of the class: nobody can teach it, and a
    // complete week fills every attended hour.
    void classHourClosed() {
        WeekData w = x_.w;
        const std::size_t c = std::size_t(rng_.uniform(0, int(w.classes.size()) - 1));
        std::vector<std::pair<int, int>> cells;
        for (int d = 1; d <= 7; ++d)
            for (int h = 1; h <= 16; ++h)
                if (x_.present[c][d][h]) cells.push_back({d, h});
        // The chosen class must attend at least one hour, as uniform() needs a non-empty range.
        const auto [d, h] = cells[std::size_t(rng_.uniform(0, int(cells.size()) - 1))];
        // A teacher with several blocks in the class is visited several times, which is harmless
        // because closing is repeatable.
        for (std::size_t i : x_.byClass[c]) close(w, x_.teacherAt.at(w.blocks[i].teacherId), d, h);
        add("class-hour-closed", w, Expect::Impossible,
            w.classes[c].name + " attends " + at(d, h) + ", closed for all its teachers");
    }

    // The largest daily maximum below the witness's peak at which some teacher cannot fit its hours.
    void maximumByCounting(int peak) {
        // Going down from peak - 1 makes the first hit the largest failing maximum, the hardest
        // one this argument can prove. A teacher with 20 hours and 5 usable days of 6 hours fits
        // at 4 a day (20) and fails at 3 (15). If no maximum fails, no variant is added.
        for (int m = peak - 1; m >= 1; --m)
            for (std::size_t t = 0; t < x_.w.teachers.size(); ++t)
                if (const int u = usable(x_, x_.w, t, m); u < booked(x_.w, t)) {
                    add("max-" + std::to_string(m), withMaximum(x_.w, m), Expect::Impossible,
                        x_.w.teachers[t].code + " has " + std::to_string(booked(x_.w, t)) +
                            " hours to teach and " + std::to_string(u) + " usable at " + std::to_string(m) +
                            " a day");
                    return;
                }
    }

    PairTest differentDayKeeps() const {
        return [this](std::size_t i, std::size_t j) { return x_.s.witness[i].day != x_.s.witness[j].day; };
    }
    PairTest notConsecutiveKeeps() const {
        return [this](std::size_t i, std::size_t j) {
            const auto& a = x_.s.witness[i];
            const auto& b = x_.s.witness[j];
            if (a.day != b.day) return true;
            // Adjacent in either order breaks the rule: a 2-hour block at hour 1 and another at
            // hour 3 give 1 + 2 = 3. Blocks on one day with a gap between them keep it.
            return a.hour + x_.w.blocks[i].length != b.hour && b.hour + x_.w.blocks[j].length != a.hour;
        };
    }

    // Days a lesson needs at least: one per block, two blocks a day for a flexible course.
    int daysNeeded(int assignments, int courseId) const {
        // For a flexible course the halves are rounded up: 5 blocks need at least 3 days, while a
        // course that is not flexible needs 5.
        int blocks = 0;
        for (const auto& e : x_.w.blocks) blocks += e.assignmentId == assignments;
        return x_.flexible(courseId) ? (blocks + 1) / 2 : blocks;
    }

    void differentDay() {
        const auto kept = take(namePairs(x_, x_.w, differentDayKeeps(), true), 3);
        WeekData w = x_.w;
        for (const auto& r : kept) addNamePair(w, r, 1);
        add("different-day-kept", w);

        // Pigeonhole: two lessons of one class that need more days together than the class attends.
        const auto open = namePairs(x_, x_.w, differentDayKeeps(), false);
        std::set<std::pair<std::string, std::string>> candidates;
        for (const auto& r : open) candidates.insert({r.a, r.b});
        bool found = false;
        for (std::size_t c = 0; c < x_.byClass.size() && !found; ++c) {
            int days = 0;
            for (int d = 1; d <= 7; ++d) days += x_.w.classes[c].attendance[d][1] != 0;
            std::map<int, int> need; // assignment -> days
            for (std::size_t i : x_.byClass[c])
                need[x_.w.blocks[i].assignmentId] =
                    daysNeeded(x_.w.blocks[i].assignmentId, x_.w.blocks[i].courseId);
            for (std::size_t i : x_.byClass[c])
                for (std::size_t j : x_.byClass[c]) {
                    // Leaves the inner loop only; the outer one then breaks out at once for its
                    // remaining blocks, and the class loop ends through its own test of `found`.
                    if (found) break;
                    const auto key = std::make_pair(x_.shortName(i), x_.shortName(j));
                    if (!candidates.count(key)) continue;
                    const int both = need[x_.w.blocks[i].assignmentId] + need[x_.w.blocks[j].assignmentId];
                    // Lessons needing 4 and 3 days want 7 different ones, which a class attending
                    // 5 cannot offer. If the sum fits, the count proves nothing and the search
                    // goes on.
                    if (both <= days) continue;
                    WeekData v = x_.w;
                    addNamePair(v, {key.first, key.second}, 1);
                    add("different-day-pigeonhole", v, Expect::Impossible,
                        x_.w.classes[c].name + ": " + key.first + " and " + key.second + " need " +
                            std::to_string(both) + " different days, the class attends " +
                            std::to_string(days));
                    found = true;
                }
        }
        w = x_.w;
        // Each rule added here is one the witness violates, so a completed week would have to be a
        // different timetable.
        for (const auto& r : take(open, 3)) addNamePair(w, r, 1);
        add("different-day-broken", w);
    }

    // The same kept and broken split as for different days, with kind 3. The broken variant takes
    // up to 4 rules, the kept one up to 3.
    void notConsecutive() {
        WeekData w = x_.w;
        for (const auto& r : take(namePairs(x_, x_.w, notConsecutiveKeeps(), true), 3)) addNamePair(w, r, 3);
        add("not-consecutive-kept", w);
        w = x_.w;
        for (const auto& r : take(namePairs(x_, x_.w, notConsecutiveKeeps(), false), 4)) addNamePair(w, r, 3);
        add("not-consecutive-broken", w);
    }

    void consecutive() {
        std::set<std::pair<int, int>> ruled;
        for (const auto& p : x_.w.coursePairs)
            if (p.kind == 2) ruled.insert({p.firstCourseId, p.secondCourseId});
        std::map<std::pair<int, int>, bool> holds;
        for (const auto& list : x_.byClass)
            for (std::size_t i : list)
                for (std::size_t j : list) {
                    const int a = x_.w.blocks[i].courseId, b = x_.w.blocks[j].courseId;
                    // Skips pairs with an existing order rule in either direction, so a new rule
                    // neither repeats nor reverses one already in the school.
                    if (a == b || ruled.count({a, b}) || ruled.count({b, a})) continue;
                    const auto& p = x_.s.witness[i];
                    const auto& q = x_.s.witness[j];
                    // Keys are ordered, so (a, b) and (b, a) are judged separately. On one day a
                    // 2-hour block at hour 2 ends at hour 3, so the other course may start at 4 or
                    // later.
                    const bool ok = p.day != q.day || p.hour + x_.w.blocks[i].length - 1 < q.hour;
                    auto [it, fresh] = holds.insert({{a, b}, true});
                    it->second = it->second && ok;
                }
        std::vector<std::pair<int, int>> kept, broken;
        for (const auto& [key, ok] : holds) (ok ? kept : broken).push_back(key);
        WeekData w = x_.w;
        for (auto [a, b] : take(kept, 2)) addCoursePair(w, x_, a, b);
        add("consecutive-kept", w);
        w = x_.w;
        for (auto [a, b] : take(broken, 3)) addCoursePair(w, x_, a, b);
        add("consecutive-broken", w);
    }

    // The narrowest restriction the witness keeps, for two courses that have none.
    void restrictKept() {
        const std::set<int> already = restricted(x_.w);
        std::vector<std::pair<int, WeekData::CourseHour>> options; // (width, rule)
        std::map<int, std::vector<std::size_t>> byCourse;
        for (std::size_t i = 0; i < x_.w.blocks.size(); ++i) byCourse[x_.w.blocks[i].courseId].push_back(i);
        for (const auto& [courseId, list] : byCourse) {
            if (already.count(courseId)) continue;
            bool first = true, last = true;
            std::set<int> days;
            // Starts inverted so that the first block sets both ends; after the loop from..to
            // covers the hours of all the course's blocks.
            int from = 16, to = 1;
            for (std::size_t i : list) {
                const auto& p = x_.s.witness[i];
                const auto& window = x_.w.classes[x_.classAt.at(x_.w.blocks[i].classId)].attendance[p.day];
                const int end = p.hour + x_.w.blocks[i].length - 1;
                // Mirrors the 0/0 and 20/20 rules: `first` asks for a start at the entry hour or
                // one later, `last` for an end at the exit hour, both measured against the block's
                // own class and day. One exception among the blocks rules the form out.
                first = first && p.hour <= window[0] + 1;
                last = last && end == window[1];
                days.insert(p.day);
                from = std::min(from, p.hour);
                to = std::max(to, end);
            }
            const int day = days.size() == 1 ? *days.begin() : 8;
            // The special forms get width 0 and so sort to the front. Otherwise the width is to -
            // from, plus 8 when the blocks lie on several days: hours 3 to 5 count as 2 on a
            // single day and as 10 on any day.
            if (first)
                options.push_back({0, {courseId, day, 0, 0}});
            else if (last)
                options.push_back({0, {courseId, day, 20, 20}});
            else
                options.push_back({to - from + (day == 8 ? 8 : 0), {courseId, day, from, to}});
        }
        // Shuffling before a stable sort leaves courses of equal width in random order, so ties
        // are not settled by course id.
        rng_.shuffle(options);
        std::stable_sort(options.begin(), options.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        WeekData w = x_.w;
        for (std::size_t k = 0; k < options.size() && k < 2; ++k) w.courseHours.push_back(options[k].second);
        add("restrict-kept", w);
    }

    void restrictImpossible() {
        // Shared by the recipes below. Each looks for the first course or class that fits its
        // argument, adds one variant and stops, so between none and four variants come out.
        std::map<int, std::vector<std::size_t>> byCourse;
        for (std::size_t i = 0; i < x_.w.blocks.size(); ++i) byCourse[x_.w.blocks[i].courseId].push_back(i);
        std::vector<int> courses;
        for (const auto& [id, list] : byCourse) courses.push_back(id);
        rng_.shuffle(courses);

        // A day one of the course's classes does not attend.
        for (int id : courses) {
            const auto& klass = x_.w.classes[x_.classAt.at(x_.w.blocks[byCourse[id][0]].classId)];
            int absent = 0;
            // Searches the school days only, so the restriction names a day on which the school is
            // open but this class is away.
            for (int d = 1; d <= x_.s.schoolDays && !absent; ++d)
                if (klass.attendance[d][1] == 0) absent = d;
            if (!absent) continue;
            WeekData w = x_.w;
            // Hours 1 to 16 cover the whole day, so the day is the part of the rule that binds.
            w.courseHours.push_back({id, absent, 1, 16});
            add("restrict-absent-day", w, Expect::Impossible,
                x_.course(id).shortName + " tied to " + at(absent, 1).substr(0, at(absent, 1).find(' ')) +
                    ", " + klass.name + " does not attend then");
            break;
        }
        // Two blocks of one lesson both ending at the exit hour of one day.
        for (int id : courses) {
            std::map<int, int> perAssignment;
            for (std::size_t i : byCourse[id]) ++perAssignment[x_.w.blocks[i].assignmentId];
            // One block could still take the last hours. Two cannot: with exit hour 8, blocks of 2
            // and 1 hours would occupy 7-8 and 8, both needing hour 8.
            if (perAssignment.begin()->second < 2) continue;
            const auto& e = x_.w.blocks[byCourse[id][0]];
            const auto& klass = x_.w.classes[x_.classAt.at(e.classId)];
            int day = 0;
            for (int d = 1; d <= 7 && !day; ++d)
                if (klass.attendance[d][1]) day = d;
            WeekData w = x_.w;
            w.courseHours.push_back({id, day, 20, 20});
            add("restrict-last-hours-two-blocks", w, Expect::Impossible,
                klass.name + "'s " + x_.course(id).shortName + " has " +
                    std::to_string(perAssignment.begin()->second) +
                    " blocks that would all have to end at its exit hour on one day");
            break;
        }
        // A window narrower than the block.
        for (int id : courses) {
            int longest = 0;
            for (std::size_t i : byCourse[id]) longest = std::max(longest, x_.w.blocks[i].length);
            // One-hour blocks are left out, since the window below would come out empty instead of
            // merely too narrow.
            if (longest < 2) continue;
            WeekData w = x_.w;
            // For a longest block of 3 hours this gives the window 3..4, two hours wide, on any
            // day.
            w.courseHours.push_back({id, 8, 3, 3 + longest - 2});
            add("restrict-window-too-narrow", w, Expect::Impossible,
                x_.course(id).shortName + "'s " + std::to_string(longest) + "-hour block in a window of " +
                    std::to_string(longest - 1) + " hours");
            break;
        }
        // Two single-block courses of one class, both at least 2 hours, both in the first hours of one day:
        // each must start at the entry hour or one later, so they overlap.
        for (std::size_t c = 0; c < x_.byClass.size(); ++c) {
            std::vector<std::size_t> singles;
            std::map<int, int> perAssignment;
            for (std::size_t i : x_.byClass[c]) ++perAssignment[x_.w.blocks[i].assignmentId];
            // Both blocks must cover the second hour of the day: with entry hour 1, a 2-hour block
            // starting at 1 or 2 holds hours 1-2 or 2-3. One-hour blocks could sit side by side,
            // so they do not serve the argument.
            for (std::size_t i : x_.byClass[c])
                if (perAssignment[x_.w.blocks[i].assignmentId] == 1 && x_.w.blocks[i].length >= 2)
                    singles.push_back(i);
            if (singles.size() < 2) continue;
            int day = 0;
            for (int d = 1; d <= 7 && !day; ++d)
                if (x_.w.classes[c].attendance[d][1]) day = d;
            WeekData w = x_.w;
            const int a = x_.w.blocks[singles[0]].courseId, b = x_.w.blocks[singles[1]].courseId;
            w.courseHours.push_back({a, day, 0, 0});
            w.courseHours.push_back({b, day, 0, 0});
            add("restrict-two-first-hours", w, Expect::Impossible,
                x_.w.classes[c].name + "'s " + x_.course(a).shortName + " and " + x_.course(b).shortName +
                    " would both start in the first two hours of one day");
            break;
        }
    }

    void restrictRandom() {
        const std::set<int> already = restricted(x_.w);
        std::set<int> used;
        // Courses that already have a restriction are left out, so no course ends up with two. The
        // set also removes duplicates and gives take() a sorted list.
        for (const auto& e : x_.w.blocks)
            if (!already.count(e.courseId)) used.insert(e.courseId);
        std::vector<int> list(used.begin(), used.end());
        WeekData w = x_.w;
        for (int id : take(list, 2)) w.courseHours.push_back({id, 8, 0, 0});
        add("restrict-first-hours", w);
    }

    // Pins at the witness's own places do not disturb the witness. One draw is made per block, so
    // the random stream advances by the number of blocks whatever the share.
    void pinWitness(WeekData& w, double share) {
        for (std::size_t i = 0; i < w.blocks.size(); ++i)
            if (rng_.chance(share)) pin(w, i, x_.s.witness[i].day, x_.s.witness[i].hour);
    }

    void pins() {
        WeekData w = x_.w;
        pinWitness(w, 0.1);
        add("pins-kept", w);

        w = x_.w;
        const std::set<int> already = restricted(w);
        // Fixes all blocks of the restricted courses at their witness places, so the remaining
        // search is over courses without an hour restriction.
        for (std::size_t i = 0; i < w.blocks.size(); ++i)
            if (already.count(w.blocks[i].courseId)) pin(w, i, x_.s.witness[i].day, x_.s.witness[i].hour);
        add("pins-restricted", w);

        pinWall();

        // A few lessons pinned elsewhere, where the primitives accept them.
        w = x_.w;
        for (std::size_t i = 0; i < w.blocks.size(); ++i) {
            if (!rng_.chance(0.04)) continue;
            const auto& window = w.classes[x_.classAt.at(w.blocks[i].classId)].attendance;
            std::vector<std::pair<int, int>> spots;
            // The test of window[d][1] skips days the class does not attend. The witness's own
            // place is left out, so each pin made here rules the witness out.
            for (int d = 1; d <= 7; ++d)
                for (int h = window[d][0]; window[d][1] && h + w.blocks[i].length - 1 <= window[d][1]; ++h)
                    if (d != x_.s.witness[i].day || h != x_.s.witness[i].hour) spots.push_back({d, h});
            if (spots.empty()) continue;
            const auto [d, h] = spots[std::size_t(rng_.uniform(0, int(spots.size()) - 1))];
            // The pin is tried on a copy that replaces `w` only when it loads. A refused pin
            // leaves no trace, and later ones are tested together with those accepted before.
            WeekData trial = w;
            pin(trial, i, d, h);
            if (pinsLoad(trial)) w = std::move(trial);
        }
        add("pins-moved", w);
    }

    // A class's one-hour lessons pinned where the witness has them, then one longer block pinned so that
    // it leaves a run of free hours shorter than every block still to place: that hour stays empty.
    void pinWall() {
        std::vector<std::size_t> classes(x_.byClass.size());
        for (std::size_t c = 0; c < classes.size(); ++c) classes[c] = c;
        rng_.shuffle(classes);
        for (std::size_t c : classes) {
            WeekData w = x_.w;
            Grid taken{};
            std::vector<std::size_t> rest;
            for (std::size_t i : x_.byClass[c]) {
                if (w.blocks[i].length == 1) {
                    pin(w, i, x_.s.witness[i].day, x_.s.witness[i].hour);
                    taken[x_.s.witness[i].day][x_.s.witness[i].hour] = true;
                } else {
                    rest.push_back(i);
                }
            }
            // One longer block is pinned and at least one other must remain, as the argument
            // compares the hole with the blocks still to place.
            if (rest.size() < 2) continue;
            int shortest = 16;
            for (std::size_t i : rest) shortest = std::min(shortest, w.blocks[i].length);
            rng_.shuffle(rest);
            const auto& window = w.classes[c].attendance;
            for (std::size_t b : rest) {
                const int s = w.blocks[b].length;
                // The shortest block left once b is pinned. For lengths 2, 3 and 3, pinning the 2
                // gives 3, so a run of 2 free hours already counts as a hole.
                int left = 16;
                for (std::size_t i : rest)
                    if (i != b) left = std::min(left, w.blocks[i].length);
                for (int d = 1; d <= 7; ++d)
                    for (int v = window[d][0]; window[d][1] && v + s - 1 <= window[d][1]; ++v) {
                        bool clear = true;
                        for (int h = v; h < v + s; ++h) clear = clear && !taken[d][h];
                        if (!clear) continue;
                        // The free runs of day d with b pinned at v.
                        int hole = 0, holeAt = 0;
                        // Walks the class's day run by run; taken hours, the block at v and the
                        // end of attendance bound a run. With attendance 1-8, hour 4 taken and a
                        // 2-hour block at 1, hour 3 is a run of length 1.
                        for (int h = window[d][0]; h <= window[d][1];) {
                            if (taken[d][h] || (h >= v && h < v + s)) {
                                ++h;
                                continue;
                            }
                            int end = h;
                            while (end < window[d][1] && !taken[d][end + 1] &&
                                   !(end + 1 >= v && end + 1 < v + s))
                                ++end;
                            // Keeps the first run that is too short, which is enough: the class
                            // has to fill every attended hour and no unpinned block of it fits
                            // there.
                            if (end - h + 1 < left && !hole) {
                                hole = end - h + 1;
                                holeAt = h;
                            }
                            h = end + 1;
                        }
                        if (!hole) continue;
                        WeekData trial = w;
                        pin(trial, b, d, v);
                        // The argument needs the pins to stand. If loading refuses any of them the
                        // hole may not exist, so this position is passed over.
                        if (!pinsLoad(trial)) continue;
                        add("pin-wall", trial, Expect::Impossible,
                            w.classes[c].name + ": pins leave " + std::to_string(hole) + " free hour(s) at " +
                                at(d, holeAt) + ", every unpinned block of the class is " +
                                std::to_string(left) + "+ hours long");
                        // One such wall per school is enough. When no class and block give a hole,
                        // the function ends without adding a variant.
                        return;
                    }
            }
        }
    }

    // Refers to the School passed to the constructor, so a Maker must not outlive it.
    Context x_;
    Rng rng_;
    std::vector<Variant> out_;
};

} // namespace

// The Maker is a temporary that ends with this call. The returned variants hold their own copies
// of the week, so they do not depend on it.
std::vector<Variant> variantsOf(const School& school) {
    return Maker(school).all();
}

// The default branch covers Unknown; a new value of Expect would also read "unknown" until it gets
// a case of its own.
std::string expectationText(Expect e) {
    switch (e) {
    case Expect::Complete:
        return "complete";
    case Expect::Impossible:
        return "impossible";
    default:
        return "unknown";
    }
}

} // namespace torvik::plant
