// Builds a planted school class by class. Each class gets an attendance pattern and a curriculum that
// fills it exactly; a backtracking tiler then lays the class's blocks into its days (restricted blocks
// first, then hour by hour from the start of the week) under every rule the placement primitives keep;
// last, each lesson goes to a teacher of its branch who is free at all its hours, a new one only when
// none is. Closed hours are drawn afterwards from the hours the teachers do not teach.
#include "PlantedSchool.h"

#include "PlantedCatalog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <stdexcept>

namespace torvik::plant {

namespace {

constexpr int kDays = 7;
// Day and hour grids are indexed from 1, hence the "+ 1" in their sizes. A week of closed hours is
// a text of 7 * 16 = 112 characters.
constexpr int kHours = 16;

// Draws are computed by hand from the raw engine output, because the standard distributions may
// differ between libraries while mt19937_64 itself is fixed by the standard. A school is thus
// reproducible from its options, but one draw added, dropped or moved changes everything drawn
// after it.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed * 0x9E3779B97F4A7C15ULL + 0x5851F42D4C957F2DULL) {}
    // Both ends are included: uniform(5, 9) takes the remainder by 5 and adds 5. The call needs lo
    // <= hi, since hi = lo - 1 would divide by zero.
    int uniform(int lo, int hi) { return lo + int(engine_() % std::uint64_t(hi - lo + 1)); }
    // The top 53 bits scaled to [0, 1). The value 1 is not reached, so drawCurriculum can take the
    // logarithm of 1 - real().
    double real() { return double(engine_() >> 11) * 0x1.0p-53; }
    bool chance(double p) { return real() < p; }
    // Fisher-Yates from the back: each position swaps with one at or before it, which makes every
    // order reachable with size - 1 draws.
    template <class T> void shuffle(std::vector<T>& v) {
        for (std::size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[std::size_t(uniform(0, int(i) - 1))]);
    }
    // The vector must not be empty.
    template <class T> const T& pick(const std::vector<T>& v) {
        return v[std::size_t(uniform(0, int(v.size()) - 1))];
    }

private:
    std::mt19937_64 engine_;
};

using Window = std::array<std::array<int, 2>, kDays + 1>; // [day] = {entry, exit}, 0/0 absent

// The three tables answer the tiler's questions by direct lookup; the lists below them hold the
// same rules as drawn, for emit() to write out. drawRules fills both sides together, and they must
// agree, or the emitted rules would differ from those the witness keeps.
struct Rules {
    // [subject][subject]: 0 none, 1 not consecutive, 2 different day (symmetric, by short name).
    std::vector<std::vector<int>> relation;
    // [variant][variant]: the first must lie before the second on a shared day.
    std::vector<std::vector<bool>> before;
    // Per variant: index into the drawn restrictions, or -1.
    std::vector<int> restrictionOf;
    // restrictionOf points into this list by position, so entries are only appended.
    std::vector<RestrictionDef> restrictions;
    std::vector<NamePair> differentDay, notConsecutive;
    std::vector<std::pair<int, int>> consecutive; // variants
};

// load, dayLoad and busy describe the same lessons in three ways: dayLoad[d] is the number of
// taught hours in busy[d], and load is their sum over the week. planClass updates all three when
// it hands out a lesson.
struct Teacher {
    int branch = 0;
    int cap = 0; // weekly hours this teacher takes at most
    int load = 0;
    std::array<int, kDays + 1> dayLoad{};
    std::array<std::array<bool, kHours + 1>, kDays + 1> busy{};
};

struct Lesson {
    int variant = 0;
    int subject = 0;
    bool flexible = false;
    int restriction = -1;
    std::vector<int> blocks; // indices into the class's blocks
    // Stays -1 until planClass has staffed the lesson; afterwards an index into the builder's
    // teachers, not an id.
    int teacher = -1;
};

// Day 0 means "not laid yet"; fill() relies on it to find the blocks still to place.
struct PlanBlock {
    int lesson = 0;
    int length = 0;
    int day = 0;
    int hour = 0;
};

// Lessons and blocks refer to each other by index, so the two vectors are only replaced together.
struct ClassPlan {
    int kind = 0;
    Window window{};
    std::vector<Lesson> lessons;
    std::vector<PlanBlock> blocks;
};

// Allowed starts of a restricted block of `length` on day `d` of `window`, as the restriction mask of
// the placement primitives has it.
std::vector<int> restrictedStarts(const RestrictionDef& r, const Window& window, int d, int length) {
    std::vector<int> out;
    const int entry = window[d][0], exit = window[d][1];
    // Day 8 in a restriction stands for every day. A day the class does not attend offers no
    // start.
    if (exit == 0 || (r.day != 8 && r.day != d)) return out;
    int from = r.from, to = r.to;
    if (from == 0 && to == 0) {
        // The window is one hour longer than the block: with entry 1 and length 2 it is hours 1 to
        // 3, so the block may start at 1 or 2.
        from = entry;
        to = entry + length;
    } else if (from == 20 && to == 20) {
        // Here the window is exactly the block: with exit 8 and length 3 only the start at hour 6
        // remains.
        from = exit - length + 1;
        to = exit;
    }
    // A fixed window is cut down to the attended hours. Window 5 to 9 on a day ending at hour 8
    // leaves a three-hour block the starts 5 and 6.
    from = std::max({from, entry, 1});
    to = std::min({to, exit, kHours});
    // The block must end inside the window too, not only begin there.
    for (int v = from; v + length - 1 <= to; ++v) out.push_back(v);
    return out;
}

// Lays one class's blocks into its days. Every attended hour gets exactly one block.
class Tiler {
public:
    Tiler(ClassPlan& plan, const Rules& rules, bool fetExact, Random& random,
          std::function<double(const Lesson&, int, int, int)> teacherScore)
        : plan_(plan), rules_(rules), fetExact_(fetExact), random_(random),
          teacherScore_(std::move(teacherScore)) {}

    // Returns true with every block laid in the plan. False means either that no tiling exists for
    // this curriculum or that the node limit ran out; the caller cannot tell which. planClass
    // makes a new Tiler per run, so onDay_ starts empty.
    bool run(long nodeLimit) {
        nodes_ = 0;
        limit_ = nodeLimit;
        // Empty is -1, because 0 is the index of a real block.
        for (auto& row : cell_) row.fill(-1);
        for (auto& b : plan_.blocks) b.day = b.hour = 0;
        restricted_.clear();
        for (int i = 0; i < int(plan_.blocks.size()); ++i)
            if (plan_.lessons[plan_.blocks[i].lesson].restriction >= 0) restricted_.push_back(i);
        // A random order here and random starts below make repeated runs on the same curriculum
        // explore different tilings.
        random_.shuffle(restricted_);
        return placeRestricted(0);
    }

private:
    // Lays the k-th restricted block and recurses to the next; after the last one fill() lays the
    // rest. If fill() fails, the search comes back here and moves a restricted block, so both
    // phases form one backtracking search.
    bool placeRestricted(std::size_t k) {
        if (k == restricted_.size()) return fill();
        const int b = restricted_[k];
        const PlanBlock& block = plan_.blocks[b];
        const auto& r = rules_.restrictions[plan_.lessons[block.lesson].restriction];
        std::vector<std::pair<int, int>> starts;
        for (int d = 1; d <= kDays; ++d)
            for (int v : restrictedStarts(r, plan_.window, d, block.length)) starts.push_back({d, v});
        random_.shuffle(starts);
        for (auto [d, v] : starts) {
            // The counter is shared with fill() and is not set back on backtracking. Once it
            // passes the limit, every level returns false at its next try and takes its own block
            // back on the way out.
            if (++nodes_ > limit_) return false;
            if (!free(d, v, block.length) || !keepsRules(b, d, v)) continue;
            put(b, d, v);
            if (placeRestricted(k + 1)) return true;
            take(b);
        }
        return false;
    }

    // The first empty attended hour gets a block; blocks of one lesson and one length are interchangeable,
    // so only one of them is tried there.
    bool fill() {
        // All attended hours before the first empty one are filled, so whatever covers that hour
        // must begin there. Trying only blocks that start at this hour therefore loses no tiling.
        int d = 1, h = 0;
        for (; d <= kDays; ++d) {
            const auto [entry, exit] = plan_.window[d];
            if (exit == 0) continue;
            for (int t = entry; t <= exit; ++t)
                if (cell_[d][t] < 0) {
                    h = t;
                    break;
                }
            if (h) break;
        }
        // The curriculum's hours equal the attended hours, so when no hour is empty no block is
        // left over either.
        if (!h) return true;
        // The free stretch ends at the exit hour or at a restricted block laid earlier. With hours
        // 3 and 4 empty and hour 5 taken it is 2, and three-hour blocks are passed over.
        int run = 0;
        while (h + run <= plan_.window[d][1] && cell_[d][h + run] < 0) ++run;

        std::vector<std::pair<double, int>> choices;
        std::vector<std::pair<int, int>> seen; // (lesson, length)
        // An hour before the entry hour is still -1, so the first lesson of a day has no
        // predecessor.
        const int previous = h > 1 ? cell_[d][h - 1] : -1;
        for (int b = 0; b < int(plan_.blocks.size()); ++b) {
            const PlanBlock& block = plan_.blocks[b];
            if (block.day || block.length > run) continue;
            const Lesson& lesson = plan_.lessons[block.lesson];
            if (lesson.restriction >= 0) continue;
            // Swapping two equal blocks of one lesson gives the same timetable. Without this check
            // a lesson of four one-hour blocks would have the same failing search repeated up to
            // four times at this hour.
            if (std::find(seen.begin(), seen.end(), std::make_pair(block.lesson, block.length)) != seen.end())
                continue;
            seen.push_back({block.lesson, block.length});
            // Long blocks are favoured because they are hard to fit later: three hours add 1.05,
            // one hour 0.35. The random part, below 1, still lets a short block come first at
            // times.
            double score = random_.real() + 0.35 * block.length + teacherScore_(lesson, d, h, block.length);
            if (previous >= 0) {
                const Lesson& before = plan_.lessons[plan_.blocks[previous].lesson];
                // Only a preference for placing the pair back to back; that the order itself holds
                // is checked in keepsRules.
                if (rules_.before[before.variant][lesson.variant]) score += 2.0; // follow it directly
            }
            // Negated so that the ascending sort puts the best score first.
            choices.push_back({-score, b});
        }
        std::sort(choices.begin(), choices.end());
        for (auto [score, b] : choices) {
            if (++nodes_ > limit_) return false;
            // The length was already checked against the free stretch, so only the rules between
            // lessons remain to be tested, not free().
            if (!keepsRules(b, d, h)) continue;
            put(b, d, h);
            if (fill()) return true;
            take(b);
        }
        return false;
    }

    // The whole block must lie within the day's attendance and on empty hours. Only restricted
    // blocks need this test, since they are laid at arbitrary hours.
    bool free(int d, int v, int length) const {
        const auto [entry, exit] = plan_.window[d];
        if (exit == 0 || v < entry || v + length - 1 > exit) return false;
        for (int t = v; t < v + length; ++t)
            if (cell_[d][t] >= 0) return false;
        return true;
    }

    // Every rule between block b at (d, v) and the blocks of the class already laid on day d.
    bool keepsRules(int b, int d, int v) const {
        // Checks the new block against those already on the day. Every pair of blocks is thus
        // tested once, when the later of the two is laid, and a finished tiling keeps all rules
        // without a final check.
        const PlanBlock& block = plan_.blocks[b];
        const Lesson& lesson = plan_.lessons[block.lesson];
        const int end = v + block.length - 1;
        int siblings = 0;
        bool beside = false;
        for (int other : onDay_[d]) {
            const PlanBlock& o = plan_.blocks[other];
            const Lesson& ol = plan_.lessons[o.lesson];
            const int oEnd = o.hour + o.length - 1;
            if (o.lesson == block.lesson) {
                ++siblings;
                // Touching on either side: a block on hours 3 and 4 has oEnd 4, so a new one at 5
                // lies beside it and one at 6 does not.
                beside = beside || oEnd + 1 == v || end + 1 == o.hour;
                continue;
            }
            const int kind = rules_.relation[lesson.subject][ol.subject];
            // Different-day subjects exclude each other on the whole day, whatever the hours.
            if (kind == 2) return false;
            if (kind == 1 && (oEnd + 1 == v || end + 1 == o.hour)) return false;
            // The order rule is one-sided, so it is asked both ways: if the new lesson is the
            // earlier one it must end before the other starts, and the next line covers the
            // reverse case.
            if (rules_.before[lesson.variant][ol.variant] && !(end < o.hour)) return false;
            if (rules_.before[ol.variant][lesson.variant] && !(oEnd < v)) return false;
        }
        if (siblings == 0) return true;
        // A divisible or joinable lesson may have two blocks side by side on one day.
        return lesson.flexible && !fetExact_ && siblings == 1 && beside;
    }

    // Cells, day list and the block's own day and hour change together here, and take() undoes
    // exactly these three. Backtracking depends on the two staying mirror images.
    void put(int b, int d, int v) {
        PlanBlock& block = plan_.blocks[b];
        block.day = d;
        block.hour = v;
        for (int t = v; t < v + block.length; ++t) cell_[d][t] = b;
        onDay_[d].push_back(b);
    }
    // The block's day and hour say which cells to clear, so they are set to zero last.
    void take(int b) {
        PlanBlock& block = plan_.blocks[b];
        for (int t = block.hour; t < block.hour + block.length; ++t) cell_[block.day][t] = -1;
        auto& list = onDay_[block.day];
        list.erase(std::find(list.begin(), list.end(), b));
        block.day = block.hour = 0;
    }

    ClassPlan& plan_;
    const Rules& rules_;
    bool fetExact_;
    Random& random_;
    std::function<double(const Lesson&, int, int, int)> teacherScore_;
    // Index of the block on each hour, or -1. It repeats the days and hours stored in the plan's
    // blocks so that an hour can be tested directly.
    std::array<std::array<int, kHours + 2>, kDays + 1> cell_{};
    std::array<std::vector<int>, kDays + 1> onDay_{};
    std::vector<int> restricted_;
    long nodes_ = 0, limit_ = 0;
};

// The random stream and the growing staff are shared by all steps, so their order is part of the
// result. The constructor draws rules, build() draws every attendance pattern and then plans the
// classes one after another, each reusing teachers hired for earlier ones. Hours are closed only
// once all lessons have a teacher, and emit() turns the plans into rows. A builder is good for one
// school, as its teachers accumulate.
class Builder {
public:
    // The class count goes into the seed, so schools of different sizes with one seed do not start
    // on the same stream.
    explicit Builder(const Options& o) : o_(o), random_(o.seed * 1000003ULL + std::uint64_t(o.classes)) {
        // The drawn value is not needed; taking it shifts the stream for everything that follows.
        if (o.tight) random_.uniform(0, 1); // tight schools of one seed differ from the loose ones
        // Without a given number, six days come up half the time, five and seven a quarter each.
        schoolDays_ = o.days ? o.days : random_.pick(std::vector<int>{5, 6, 6, 7});
        dailyMaximum_ = o.dailyMaximum ? o.dailyMaximum : 8;
        drawRules();
    }

    School build() {
        std::vector<ClassPlan> plans(std::size_t(o_.classes));
        for (auto& p : plans) drawAttendance(p);
        std::vector<int> order(std::size_t(o_.classes));
        for (int i = 0; i < o_.classes; ++i) order[std::size_t(i)] = i;
        random_.shuffle(order);
        // Only the order of planning is shuffled; each plan keeps its place in the vector and so
        // its later class id. Early classes hire most freely, and the shuffle keeps that from
        // following the ids.
        for (int c : order) planClass(plans[std::size_t(c)]);
        closeHours();
        return emit(plans);
    }

private:
    void drawRules() {
        const auto& all = variants();
        const int subjects = int(kSubjects.size());
        rules_.relation.assign(std::size_t(subjects), std::vector<int>(std::size_t(subjects), 0));
        rules_.before.assign(all.size(), std::vector<bool>(all.size(), false));
        rules_.restrictionOf.assign(all.size(), -1);
        std::vector<std::pair<int, int>> used; // subject pairs already ruled
        // A subject pair counts as ruled in either order, so one pair cannot get two rules that
        // contradict each other, such as "not consecutive" together with "directly before".
        auto unused = [&](int a, int b) {
            for (auto [x, y] : used)
                if ((x == a && y == b) || (x == b && y == a)) return false;
            return true;
        };
        auto drawNames = [&](const std::vector<NamePair>& pool, int count, int kind,
                             std::vector<NamePair>& out) {
            std::vector<NamePair> shuffled = pool;
            random_.shuffle(shuffled);
            for (const NamePair& p : shuffled) {
                // Stops at the wanted count, or earlier if the pool runs out of pairs that are
                // still unruled.
                if (int(out.size()) == count) break;
                const int a = subjectOf(p.a), b = subjectOf(p.b);
                if (!unused(a, b)) continue;
                used.push_back({a, b});
                // Written both ways round, so keepsRules may look up the two subjects in any
                // order.
                rules_.relation[std::size_t(a)][std::size_t(b)] =
                    rules_.relation[std::size_t(b)][std::size_t(a)] = kind;
                out.push_back(p);
            }
        };
        drawNames(kDifferentDayPool, random_.uniform(2, 3), 2, rules_.differentDay);
        drawNames(kNotConsecutivePool, random_.uniform(2, 3), 1, rules_.notConsecutive);
        std::vector<CoursePairDef> pairs = kConsecutivePool;
        random_.shuffle(pairs);
        const int consecutive = random_.uniform(1, 2);
        for (const auto& p : pairs) {
            if (int(rules_.consecutive.size()) == consecutive) break;
            const int a = variantOf(p.a, p.hoursA), b = variantOf(p.b, p.hoursB);
            // If MAT/GEO was drawn as not consecutive, GEO before MAT is skipped here and the next
            // pair gets its turn.
            if (!unused(all[std::size_t(a)].subject, all[std::size_t(b)].subject)) continue;
            used.push_back({all[std::size_t(a)].subject, all[std::size_t(b)].subject});
            rules_.before[std::size_t(a)][std::size_t(b)] = true;
            rules_.consecutive.push_back({a, b});
        }
        std::vector<RestrictionDef> restrictions = kRestrictionPool;
        random_.shuffle(restrictions);
        const int count = random_.uniform(3, 5);
        // A copy, because the day may be changed below and the pool must stay as it is.
        for (RestrictionDef r : restrictions) {
            if (int(rules_.restrictions.size()) == count) break;
            const int v = variantOf(r.course, r.hours);
            // Keeps the second DNM row from replacing the first one drawn.
            if (rules_.restrictionOf[std::size_t(v)] >= 0) continue;
            // A five-day school has no Saturday, so the restriction would leave its course without
            // a start.
            if (r.day == 6 && schoolDays_ < 6) r.day = 5;
            rules_.restrictionOf[std::size_t(v)] = int(rules_.restrictions.size());
            rules_.restrictions.push_back(r);
        }
    }

    // Kinds: 0 weekdays with long and short days, 1 four days of the week, 2 weekend with evenings,
    // 3 evenings. Entry hours are not always 1, and each day has its own length.
    void drawAttendance(ClassPlan& p) {
        const int roll = random_.uniform(0, 99);
        // Of 100 rolls 45 give kind 0, 25 kind 1, 15 kind 2 and 15 kind 3. In a five-day school
        // the weekend kind falls through to evenings, which then get 30.
        p.kind = roll < 45 ? 0 : roll < 70 ? 1 : (roll < 85 && schoolDays_ >= 6) ? 2 : 3;
        // Sets one day and leaves the others alone: day(1, 2, 5) attends hours 2 to 6. A window
        // that is drawn again must therefore be cleared first, as planClass does.
        auto day = [&](int d, int entry, int length) {
            p.window[d] = {entry, std::min(kHours, entry + length - 1)};
        };
        switch (p.kind) {
        case 0:
            for (int d = 1; d <= 5; ++d) {
                const int entry = random_.chance(0.7) ? 1 : random_.uniform(2, 3);
                day(d, entry, random_.chance(0.35) ? random_.uniform(7, 9) : random_.uniform(4, 6));
            }
            if (schoolDays_ >= 6 && random_.chance(0.5)) day(6, random_.uniform(1, 2), random_.uniform(4, 6));
            break;
        case 1: {
            std::vector<int> days;
            // The school has at least five days, so four different ones can be taken from the
            // front of the shuffled list.
            for (int d = 1; d <= schoolDays_; ++d) days.push_back(d);
            random_.shuffle(days);
            for (int i = 0; i < 4; ++i)
                day(days[std::size_t(i)], random_.uniform(1, 2), random_.uniform(6, 9));
            break;
        }
        case 2:
            for (int d = 6; d <= schoolDays_; ++d) day(d, random_.uniform(1, 2), random_.uniform(8, 10));
            // One evening from Monday or Tuesday and one from Wednesday to Friday, so the two
            // cannot fall on the same day.
            for (int d : {random_.uniform(1, 2), random_.uniform(3, 5)})
                day(d, random_.uniform(8, 10), random_.uniform(4, 5));
            break;
        default:
            for (int d = 1; d <= 5; ++d)
                if (random_.chance(0.8)) day(d, random_.uniform(7, 10), random_.uniform(4, 6));
            // The long day is added in any case, so a class whose five evening draws all fail
            // still attends something. In a five-day school it may replace an evening already
            // drawn.
            if (schoolDays_ >= 6)
                day(6, 1, random_.uniform(6, 8));
            else
                day(random_.uniform(1, 5), 1, random_.uniform(6, 8));
            break;
        }
    }

    // Whether a variant can be laid in a class with this window at all.
    bool fits(const CourseVariant& v, int variantIndex, const Window& w) const {
        // These are necessary conditions only. They drop variants that cannot work, but the tiler
        // may still find no place for one that passes.
        int days = 0, longest = 0;
        for (int d = 1; d <= kDays; ++d)
            if (w[d][1]) {
                ++days;
                longest = std::max(longest, w[d][1] - w[d][0] + 1);
            }
        if (v.flexible && !o_.flexible) return false;
        // Two one-hour blocks of a flexible course may share a day, so four of them fit into two
        // days; with fetExact they need four.
        const int perDay = v.flexible && !o_.fetExact ? 2 : 1;
        if (int(v.blocks.size()) > days * perDay) return false;
        if (*std::max_element(v.blocks.begin(), v.blocks.end()) > longest) return false;
        const int r = rules_.restrictionOf[std::size_t(variantIndex)];
        if (r >= 0) {
            // A restricted course needs as many days with an allowed start as it has blocks.
            int allowedDays = 0;
            for (int d = 1; d <= kDays; ++d)
                if (!restrictedStarts(rules_.restrictions[std::size_t(r)], w, d, v.blocks[0]).empty())
                    ++allowedDays;
            if (allowedDays < int(v.blocks.size())) return false;
        }
        return true;
    }

    // Subjects in a weighted random order, each taken with one variant or skipped, until the chosen
    // hours equal the attended hours.
    bool drawCurriculum(ClassPlan& p) {
        int hours = 0;
        for (int d = 1; d <= kDays; ++d)
            if (p.window[d][1]) hours += p.window[d][1] - p.window[d][0] + 1;
        std::vector<std::pair<double, int>> keyed;
        // Exponential keys give a weighted random order: the mean key is 1 / weight, 0.1 for a
        // subject of weight 10 and 1 for weight 1, and the smallest key goes first. Heavy subjects
        // thus choose while many hours are left.
        for (int s = 0; s < int(kSubjects.size()); ++s)
            keyed.push_back({-std::log(1.0 - random_.real()) / kSubjects[std::size_t(s)].weight, s});
        std::sort(keyed.begin(), keyed.end());
        std::vector<int> chosen;
        long nodes = 0;
        // Decides subject i with `left` hours still to fill. Each subject is taken once or not at
        // all, and on success `chosen` holds the variants on the path. The 5000 steps are counted
        // over the whole search, so a hopeless case ends quickly and planClass draws again.
        std::function<bool(std::size_t, int)> dfs = [&](std::size_t i, int left) {
            if (left == 0) return true;
            if (i == keyed.size() || ++nodes > 5000) return false;
            const int s = keyed[i].second;
            std::vector<int> options;
            const auto& all = variants();
            for (int v = 0; v < int(all.size()); ++v)
                if (all[std::size_t(v)].subject == s && all[std::size_t(v)].hours <= left &&
                    fits(all[std::size_t(v)], v, p.window))
                    options.push_back(v);
            // Longer blocks first, more or less: tutoring schools teach mostly in double and triple hours.
            std::vector<std::pair<double, int>> keyedOptions;
            for (int v : options) {
                const CourseVariant& var = all[std::size_t(v)];
                // Restricted courses are what walls lessons in, so classes take them readily.
                const double restricted = rules_.restrictionOf[std::size_t(v)] >= 0 ? 0.8 : 0.0;
                // Hours divided by blocks is the average block length: MATEMATİK "33" gets 0.6 * 3
                // = 1.8 and "32" gets 1.5, plus a random part below 1. The sign is turned for the
                // ascending sort.
                keyedOptions.push_back(
                    {-(random_.real() + 0.6 * var.hours / double(var.blocks.size()) + restricted), v});
            }
            std::sort(keyedOptions.begin(), keyedOptions.end());
            for (std::size_t k = 0; k < options.size(); ++k) options[k] = keyedOptions[k].second;
            // Rarely taken subjects are more often skipped first.
            const bool skipFirst = random_.chance(1.0 - kSubjects[std::size_t(s)].weight / 11.0);
            // The order decides only what is tried first. If skipping fails the variants follow,
            // and if they fail skipping is tried unless it already was, so both possibilities are
            // covered.
            if (skipFirst && dfs(i + 1, left)) return true;
            for (int v : options) {
                chosen.push_back(v);
                if (dfs(i + 1, left - all[std::size_t(v)].hours)) return true;
                chosen.pop_back();
            }
            if (!skipFirst) return dfs(i + 1, left);
            return false;
        };
        // On failure the plan keeps its old lessons; planClass must not tile them and draws again
        // instead.
        if (!dfs(0, hours)) return false;
        p.lessons.clear();
        p.blocks.clear();
        for (int v : chosen) {
            const CourseVariant& var = variants()[std::size_t(v)];
            Lesson l;
            l.variant = v;
            l.subject = var.subject;
            l.flexible = var.flexible;
            l.restriction = rules_.restrictionOf[std::size_t(v)];
            for (int length : var.blocks) {
                l.blocks.push_back(int(p.blocks.size()));
                // The lesson's index is the current size of p.lessons, so its blocks have to be
                // added before the lesson itself.
                p.blocks.push_back({int(p.lessons.size()), length});
            }
            p.lessons.push_back(l);
        }
        return true;
    }

    bool teacherFits(const Teacher& t, const Lesson& lesson, const ClassPlan& p) const {
        if (t.load + variants()[std::size_t(lesson.variant)].hours > t.cap) return false;
        // Hours this lesson would add per day, summed over its blocks. A teacher with 7 of 8 daily
        // hours has room for either of two one-hour blocks but not for both on that day, which a
        // check block by block would miss.
        std::array<int, kDays + 1> extra{};
        for (int b : lesson.blocks) {
            const PlanBlock& block = p.blocks[std::size_t(b)];
            for (int h = block.hour; h < block.hour + block.length; ++h)
                if (t.busy[block.day][h]) return false;
            extra[block.day] += block.length;
        }
        for (int d = 1; d <= kDays; ++d)
            if (t.dayLoad[d] + extra[d] > dailyMaximum_) return false;
        return true;
    }

    void planClass(ClassPlan& p) {
        // In a tight school the tiler prefers hours where a teacher of the branch is still free, so the
        // teachers fill up; elsewhere that pull is weak.
        auto teacherScore = [&](const Lesson& lesson, int d, int h, int length) {
            const int branch = kSubjects[std::size_t(lesson.subject)].branch;
            for (int t : byBranch_[std::size_t(branch)]) {
                const Teacher& x = teachers_[std::size_t(t)];
                if (x.dayLoad[d] + length > dailyMaximum_) continue;
                bool freeAll = true;
                for (int k = h; k < h + length && freeAll; ++k) freeAll = !x.busy[d][k];
                if (freeAll) return o_.tight ? 1.2 : 0.3;
            }
            return 0.0;
        };
        bool drawn = false;
        for (int attempt = 0;; ++attempt) {
            // Some attendance patterns cannot be filled by any curriculum the catalog offers (short days
            // and no one-hour courses, say); such a class gets another pattern.
            if (attempt > 0 && attempt % 400 == 0) {
                // Each pattern gets 400 attempts, so ten patterns are tried before the builder
                // gives up.
                if (attempt == 4000)
                    throw std::runtime_error("planted school: a class could not be laid out");
                // drawAttendance sets only the days it draws; old days would otherwise stay in the
                // new pattern.
                p.window = {};
                drawAttendance(p);
                // The old curriculum was made to fill the old hours exactly, so it cannot be kept.
                drawn = false;
            }
            // A curriculum gets a few tilings before another one is drawn.
            if (!drawn || attempt % 8 == 0) {
                drawn = drawCurriculum(p);
                // A failed draw also uses up an attempt, which keeps the loop finite when no
                // curriculum can be found.
                if (!drawn) continue;
            }
            Tiler tiler(p, rules_, o_.fetExact, random_, teacherScore);
            // On success the days and hours stay in p.blocks, where the staffing below reads them.
            if (tiler.run(20000)) break;
        }
        // Lessons with more blocks are harder to staff, so they choose first.
        std::vector<int> order(p.lessons.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
        random_.shuffle(order);
        // The sort is stable, so lessons with the same number of blocks keep the shuffled order.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return p.lessons[std::size_t(a)].blocks.size() > p.lessons[std::size_t(b)].blocks.size();
        });
        for (int li : order) {
            Lesson& lesson = p.lessons[std::size_t(li)];
            const int branch = kSubjects[std::size_t(lesson.subject)].branch;
            std::vector<int> fit;
            for (int t : byBranch_[std::size_t(branch)])
                if (teacherFits(teachers_[std::size_t(t)], lesson, p)) fit.push_back(t);
            int chosen = -1;
            if (!fit.empty()) {
                // The shuffle matters in a tight school too: max_element takes the first of
                // several equally loaded teachers, which is then a random one.
                random_.shuffle(fit);
                if (o_.tight) // the busiest one, so few teachers carry the school
                    chosen = *std::max_element(fit.begin(), fit.end(), [&](int a, int b) {
                        return teachers_[std::size_t(a)].load < teachers_[std::size_t(b)].load;
                    });
                else
                    chosen = fit.front();
            } else {
                Teacher t;
                t.branch = branch;
                // Even the smallest cap, 16, exceeds the longest course of 9 hours, so the lesson
                // that causes the hiring fits the new teacher's week.
                t.cap = o_.tight ? random_.uniform(30, 38) : random_.uniform(16, 28);
                chosen = int(teachers_.size());
                teachers_.push_back(t);
                byBranch_[std::size_t(branch)].push_back(chosen);
            }
            // Taken only after the hiring, because push_back may move the vector and leave an
            // earlier reference dangling.
            Teacher& t = teachers_[std::size_t(chosen)];
            lesson.teacher = chosen;
            // Later lessons, of this class and the following ones, are checked against these
            // figures, so they are updated before the next lesson chooses.
            t.load += variants()[std::size_t(lesson.variant)].hours;
            for (int b : lesson.blocks) {
                const PlanBlock& block = p.blocks[std::size_t(b)];
                t.dayLoad[block.day] += block.length;
                for (int h = block.hour; h < block.hour + block.length; ++h) t.busy[block.day][h] = true;
            }
        }
    }

    // Closed hours come only from hours a teacher does not teach: whole days off, and runs of idle hours
    // (an afternoon, the first hours). Tight schools close more of them, on top of their fewer and busier
    // teachers; closing most of them made the 80-class tight school too hard for FET within 300 s, where
    // independent tight schools of that size take it well under a minute.
    void closeHours() {
        const double dayOff = o_.tight ? 0.8 : 0.5;
        const double idleRun = o_.tight ? 0.3 : 0.2;
        // Starts with every hour open. Only hours without a lesson are turned to '0' below, so the
        // witness remains valid for each teacher.
        closed_.assign(teachers_.size(), std::string(112, '1'));
        for (std::size_t i = 0; i < teachers_.size(); ++i) {
            const Teacher& t = teachers_[i];
            std::string& text = closed_[i];
            // Day 2, hour 3 is character 16 + 2 = 18, counted from 0. addLimits and capacity read
            // the text with the same formula.
            auto close = [&](int d, int h) { text[std::size_t((d - 1) * 16 + h - 1)] = '0'; };
            for (int d = 1; d <= kDays; ++d) {
                if (t.dayLoad[d] == 0) {
                    if (random_.chance(dayOff))
                        for (int h = 1; h <= kHours; ++h) close(d, h);
                    continue;
                }
                for (int h = 1; h <= kHours;) {
                    if (t.busy[d][h]) {
                        ++h;
                        continue;
                    }
                    // The idle run ends before the next taught hour or at hour 16. It is closed or
                    // left open as one, and the walk goes on behind it.
                    int end = h;
                    while (end < kHours && !t.busy[d][end + 1]) ++end;
                    if (random_.chance(idleRun)) {
                        // Sometimes only the part of the run away from the lessons.
                        const int from = h == 1 || !random_.chance(0.3) ? h : random_.uniform(h, end);
                        for (int k = from; k <= end; ++k) close(d, k);
                    }
                    h = end + 1;
                }
            }
        }
    }

    // Ids are positions plus one throughout, for courses, teachers and classes alike. The shuffles
    // and names here draw from the builder's stream, after every decision about the timetable has
    // been made.
    School emit(const std::vector<ClassPlan>& plans) {
        School s;
        s.options = o_;
        s.name = schoolName(o_);
        s.schoolDays = schoolDays_;
        WeekData& w = s.data;
        w.week = 0;
        w.dailyMaximum = dailyMaximum_;
        const auto& all = variants();
        for (std::size_t v = 0; v < all.size(); ++v) {
            const Subject& sub = kSubjects[std::size_t(all[v].subject)];
            WeekData::Course c;
            c.id = int(v) + 1;
            c.name = sub.name;
            c.shortName = sub.shortName;
            c.maySplit = sub.flex == Flex::Divisible;
            c.mayJoin = sub.flex == Flex::Joinable;
            c.weeklyHours = all[v].hours;
            w.courses.push_back(c);
        }
        for (std::size_t i = 0; i < teachers_.size(); ++i) {
            const Teacher& t = teachers_[i];
            WeekData::Teacher row;
            row.id = int(i) + 1;
            row.name = std::string(random_.pick(kFirstNames)) + " " + random_.pick(kLastNames);
            // Padded to three digits: T007, T042, T100. Full names are drawn independently and may
            // repeat, while the code is unique.
            row.code = "T" + std::string(i + 1 < 10 ? "00" : i + 1 < 100 ? "0" : "") + std::to_string(i + 1);
            row.subject = kBranches[std::size_t(t.branch)];
            std::vector<int> working;
            for (int d = 1; d <= kDays; ++d)
                if (t.dayLoad[d]) working.push_back(d);
            // The duty day, if there is one, is a day on which the teacher teaches. 0 means none.
            row.dutyDay = working.empty() || random_.chance(0.3) ? 0 : random_.pick(working);
            row.title = random_.uniform(0, 2);
            // Every week slot gets the same closed hours, while the booked hours go only into slot
            // 0, the week set above.
            row.closedHours.fill(closed_[i]);
            row.bookedHours[0] = t.load;
            w.teachers.push_back(row);
        }
        static const char* const kKindNames[] = {"HİÇ", "4GN", "HSN", "AKŞ"};
        static const char* const kFields[] = {"SAY", "EA", "SÖZ", "DİL"};
        static const char* const kLevels[] = {"9", "10", "11", "12", "MEZUN"};
        for (std::size_t c = 0; c < plans.size(); ++c) {
            const ClassPlan& p = plans[c];
            WeekData::Class row;
            row.id = int(c) + 1;
            row.name = std::string(kKindNames[p.kind]) + "-" + std::to_string(c + 1);
            row.fieldName = kFields[random_.uniform(0, 3)];
            row.levelName = kLevels[random_.uniform(0, 4)];
            row.attendanceFound = true;
            for (int d = 1; d <= kDays; ++d) row.attendance[std::size_t(d)] = p.window[std::size_t(d)];
            w.classes.push_back(row);
            // Assignments in a random order, as a school enters them, not in the order they were laid.
            std::vector<int> order(p.lessons.size());
            for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
            random_.shuffle(order);
            for (int li : order) {
                const Lesson& l = p.lessons[std::size_t(li)];
                WeekData::Assignment a;
                a.id = int(w.assignments.size()) + 1;
                a.courseId = l.variant + 1;
                a.classId = row.id;
                a.teacherId = l.teacher + 1;
                w.assignments.push_back(a);
                for (int b : l.blocks) {
                    const PlanBlock& block = p.blocks[std::size_t(b)];
                    WeekData::Block e;
                    // Block row and witness entry are added in the same step, so witness[i] is the
                    // place of blocks[i]. Everything below depends on this pairing. The row itself
                    // is left unplaced; withWitness fills in the place when asked.
                    e.id = int(w.blocks.size()) + 1;
                    e.assignmentId = a.id;
                    e.length = block.length;
                    e.courseId = a.courseId;
                    e.teacherId = a.teacherId;
                    e.classId = a.classId;
                    w.blocks.push_back(e);
                    s.witness.push_back({block.day, block.hour});
                }
            }
        }
        auto namePairs = [&](const std::vector<NamePair>& pairs, int kind) {
            for (const NamePair& p : pairs) {
                WeekData::CoursePair row;
                row.kind = kind;
                row.shortName1 = p.a;
                row.shortName2 = p.b;
                // Any variant stands for its short name; the first one of each subject is stored.
                for (std::size_t v = 0; v < all.size(); ++v)
                    if (kSubjects[std::size_t(all[v].subject)].shortName == std::string(p.a)) {
                        row.firstCourseId = int(v) + 1;
                        break;
                    }
                for (std::size_t v = 0; v < all.size(); ++v)
                    if (kSubjects[std::size_t(all[v].subject)].shortName == std::string(p.b)) {
                        row.secondCourseId = int(v) + 1;
                        break;
                    }
                w.coursePairs.push_back(row);
            }
        };
        // The row kinds differ from the codes in Rules: different day is 2 there and 1 here, not
        // consecutive is 1 there and 3 here, and consecutive is 2 here.
        namePairs(rules_.differentDay, 1);
        namePairs(rules_.notConsecutive, 3);
        for (auto [a, b] : rules_.consecutive) {
            WeekData::CoursePair row;
            row.firstCourseId = a + 1;
            row.secondCourseId = b + 1;
            row.kind = 2;
            row.shortName1 = kSubjects[std::size_t(all[std::size_t(a)].subject)].shortName;
            row.shortName2 = kSubjects[std::size_t(all[std::size_t(b)].subject)].shortName;
            w.coursePairs.push_back(row);
        }
        // Courses with at least one assignment in this school, for the filter on restrictions
        // below.
        std::set<int> taken;
        for (const auto& a : w.assignments) taken.insert(a.courseId);
        for (std::size_t v = 0; v < all.size(); ++v) {
            const int r = rules_.restrictionOf[v];
            if (r < 0 || !taken.count(int(v) + 1)) continue; // a rule for a course nobody takes says nothing
            const RestrictionDef& def = rules_.restrictions[std::size_t(r)];
            w.courseHours.push_back({int(v) + 1, def.day, def.from, def.to});
        }
        return s;
    }

    Options o_;
    Random random_;
    int schoolDays_ = 5;
    int dailyMaximum_ = 8;
    Rules rules_;
    std::vector<Teacher> teachers_;
    // One list of teacher indices per branch, ten as in kBranches.
    std::array<std::vector<int>, 10> byBranch_{};
    // Runs parallel to teachers_, one text per teacher.
    std::vector<std::string> closed_;
};

} // namespace

namespace {

// The witness's hours of each teacher and class, day by day.
using Grid = std::array<std::array<bool, kHours + 2>, kDays + 1>;

// Free hours for about half the classes and own limits for about a third of the teachers, each drawn so
// that the witness keeps it: a class's days run on past its last lesson (and in the edge form begin an
// hour early), a teacher's maximum, days and gaps are the witness's own.
void addLimits(School& school) {
    // A generator of its own, so the builder's stream is untouched: the same options with and
    // without limits give the same lessons and the same witness.
    std::mt19937_64 rng(school.options.seed * 7919ULL + std::uint64_t(school.options.classes));
    const auto chance = [&](int in) { return rng() % std::uint64_t(in) == 0; };
    // Taught hours per teacher id, taken from the witness; the teachers' own limits are measured
    // on it further down.
    std::map<int, Grid> teacherBusy;
    std::map<int, int> teacherClass;
    for (std::size_t i = 0; i < school.data.blocks.size(); ++i) {
        const auto& e = school.data.blocks[i];
        for (int h = school.witness[i].hour; h < school.witness[i].hour + e.length; ++h)
            teacherBusy[e.teacherId][std::size_t(school.witness[i].day)][std::size_t(h)] = true;
    }
    // Restrictions to the first or the last hours follow the class's entry or exit: those stay.
    std::set<int> first, last, fixedEntry, fixedExit;
    // If a class left at hour 9 instead of 8, a three-hour block bound to the last hours would
    // have to start at 7, while the witness has it at 6. Such a class keeps its exit, and likewise
    // its entry for the first hours.
    for (const auto& r : school.data.courseHours) {
        if (r.restrictedFrom == 0 && r.restrictedTo == 0) first.insert(r.courseId);
        if (r.restrictedFrom == 20 && r.restrictedTo == 20) last.insert(r.courseId);
    }
    for (const auto& a : school.data.assignments) {
        if (first.count(a.courseId)) fixedEntry.insert(a.classId);
        if (last.count(a.courseId)) fixedExit.insert(a.classId);
    }
    for (auto& c : school.data.classes) {
        if (!chance(2)) continue;
        bool entryOne = true;
        // True when every attended day begins at hour 1; absent days do not count against it.
        for (int d = 1; d <= kDays; ++d) entryOne = entryOne && (c.attendance[d][1] == 0 || c.attendance[d][0] == 1);
        const int form = int(rng() % 3);
        c.freeHours = true;
        // The witness fills each original day without a break, so it keeps any hole limit,
        // including 0.
        c.holeLimit = form == 2 ? int(rng() % 2) + 1 : 0;
        // The day from the entry hour only where it is the first hour, as FET's own rule reads it.
        c.startsAtEntry = entryOne && (form == 1 || chance(2));
        for (int d = 1; d <= kDays; ++d) {
            // References into the row, so the changes below widen the stored attendance itself, by
            // at most one hour at each end.
            auto& [entry, exit] = c.attendance[d];
            if (exit == 0) continue;
            if (!fixedExit.count(c.id) && exit < kHours && chance(2)) ++exit;
            // The hour gained in front is empty in the witness, so a class that has to start at
            // its entry hour must not get one.
            if (!fixedEntry.count(c.id) && !c.startsAtEntry && entry > 1 && chance(3)) --entry;
        }
    }
    for (auto& t : school.data.teachers) {
        if (!chance(3)) continue;
        const Grid& busy = teacherBusy[t.id];
        const std::string& open = t.closedHours[std::size_t(school.data.week)];
        int most = 0, days = 0, gaps = 0;
        for (int d = 1; d <= kDays; ++d) {
            int first = 0, last = 0, hours = 0;
            for (int h = 1; h <= kHours; ++h)
                if (busy[std::size_t(d)][std::size_t(h)]) {
                    if (!first) first = h;
                    last = h;
                    ++hours;
                }
            if (!first) continue;
            ++days;
            most = std::max(most, hours);
            // Only open idle hours between the first and last lesson count. With lessons at 2, 3
            // and 6, hour 4 closed and hour 5 open, the day has one gap.
            for (int h = first + 1; h < last; ++h)
                if (!busy[std::size_t(d)][std::size_t(h)] && open[std::size_t((d - 1) * kHours + h - 1)] == '1') ++gaps;
        }
        if (days == 0) continue;
        // Each chosen teacher gets one kind of limit, set to exactly what the witness needs: as
        // tight as it can be while the witness still satisfies it.
        switch (rng() % 3) {
        case 0:
            t.dailyMaximum = most;
            break;
        case 1:
            t.dayMaximum = days;
            break;
        default:
            t.gapMaximum = gaps;
            t.gapsBetweenOpenHours = true;
            break;
        }
    }
}

} // namespace

// Rejects options outside its ranges with invalid_argument; a runtime_error comes from the builder
// if a class cannot be laid out. Limits are added last because they are measured on the finished
// witness.
School generate(const Options& options) {
    if (options.classes < 1 || options.classes > 499)
        throw std::invalid_argument("planted school: 1 to 499 classes");
    if (options.days != 0 && (options.days < 5 || options.days > 7))
        throw std::invalid_argument("planted school: 5, 6 or 7 school days");
    School school = Builder(options).build();
    if (options.limits) addLimits(school);
    return school;
}

// Returns a placed copy and leaves the school itself unplaced. With `pinned` the blocks are also
// marked as fixed, so the rows describe a timetable that must stay where it is.
WeekData withWitness(const School& school, bool pinned) {
    WeekData w = school.data;
    for (std::size_t i = 0; i < w.blocks.size(); ++i) {
        auto& e = w.blocks[i];
        e.placed = true;
        e.fixed = pinned;
        e.day = school.witness[i].day;
        e.hour = school.witness[i].hour;
    }
    return w;
}

// Counts all idle hours between a teacher's first and last lesson of a day, closed ones included,
// unlike the gap limit in addLimits.
int witnessGaps(const School& school) {
    std::map<int, std::array<std::array<bool, kHours + 2>, kDays + 1>> busy;
    for (std::size_t i = 0; i < school.data.blocks.size(); ++i) {
        const auto& e = school.data.blocks[i];
        for (int h = school.witness[i].hour; h < school.witness[i].hour + e.length; ++h)
            busy[e.teacherId][std::size_t(school.witness[i].day)][std::size_t(h)] = true;
    }
    int gaps = 0;
    for (const auto& [teacher, grid] : busy)
        for (int d = 1; d <= kDays; ++d) {
            int first = 0, last = 0, taught = 0;
            for (int h = 1; h <= kHours; ++h)
                if (grid[std::size_t(d)][std::size_t(h)]) {
                    if (!first) first = h;
                    last = h;
                    ++taught;
                }
            // Lessons at hours 2, 3 and 6 give 6 - 2 + 1 - 3 = 2 gaps.
            if (first) gaps += last - first + 1 - taught;
        }
    return gaps;
}

// Compares each teacher's booked hours with the hours that could be used: those where one of the
// teacher's classes attends and the teacher is open, up to the daily maximum. It is an upper
// bound, since competition between teachers for the same class hour is ignored.
Capacity capacity(const WeekData& w) {
    Capacity out;
    std::map<int, const WeekData::Class*> classes;
    for (const auto& c : w.classes) classes[c.id] = &c;
    std::map<int, std::vector<const WeekData::Class*>> taught;
    // A class enters the list once per lesson, which does no harm because its hours are only
    // marked as present. Assignments to unknown classes are passed over.
    for (const auto& a : w.assignments)
        if (auto c = classes.find(a.classId); c != classes.end()) taught[a.teacherId].push_back(c->second);
    double sum = 0;
    for (const auto& t : w.teachers) {
        std::array<std::array<bool, kHours + 1>, kDays + 1> present{};
        for (const WeekData::Class* c : taught[t.id])
            for (int d = 1; d <= kDays; ++d)
                for (int h = std::max(1, c->attendance[d][0]);
                     c->attendance[d][1] && h <= c->attendance[d][1]; ++h)
                    present[d][h] = true;
        const std::string& open = t.closedHours[std::size_t(w.week)];
        int usable = 0;
        for (int d = 1; d <= kDays; ++d) {
            int n = 0;
            for (int h = 1; h <= kHours; ++h) {
                const std::size_t pos = std::size_t((d - 1) * 16 + h - 1);
                // Positions past the end of a short text count as closed.
                n += present[d][h] && pos < open.size() && open[pos] == '1';
            }
            // Eleven possible hours on a day still yield only 8 under a maximum of 8. The school's
            // maximum is used, not a teacher's own limit.
            usable += std::min(n, w.dailyMaximum);
        }
        const int booked = t.bookedHours[std::size_t(w.week)];
        // Booked hours with nothing usable count as a share of 2, clearly overfull, instead of
        // dividing by zero.
        sum += usable ? double(booked) / usable : booked ? 2.0 : 0.0;
        // The difference is negative for an overbooked teacher, who is therefore counted here as
        // well as in the next line.
        out.nearFull += usable - booked <= 3;
        out.overBooked += booked > usable;
    }
    out.meanShare = w.teachers.empty() ? 0 : sum / double(w.teachers.size());
    return out;
}

// Options at 0 or switched off add no word, except that switching flexible courses off adds
// "-noflex". An 80-class tight school with six days and seed 3 becomes "p80-tight-d6-s3".
// parseSchoolName reads these words, so a new option needs a word in both.
std::string schoolName(const Options& o) {
    std::string name = "p" + std::to_string(o.classes);
    if (o.tight) name += "-tight";
    if (o.days) name += "-d" + std::to_string(o.days);
    if (o.dailyMaximum) name += "-m" + std::to_string(o.dailyMaximum);
    if (o.fetExact) name += "-fet";
    if (!o.flexible) name += "-noflex";
    if (o.limits) name += "-lim";
    return name + "-s" + std::to_string(o.seed);
}

// Words may come in any order, and a repeated one overwrites the earlier value. `out` is written
// only when the whole name was understood; ranges are left to generate().
bool parseSchoolName(const std::string& name, Options& out) {
    Options o;
    std::size_t pos = 0;
    // Reads the digits from `at` and moves it behind them; without a digit it returns false and
    // moves nothing.
    auto number = [&](std::size_t& at, long long& value) {
        std::size_t end = at;
        while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) ++end;
        if (end == at) return false;
        value = std::stoll(name.substr(at, end - at));
        at = end;
        return true;
    };
    long long value = 0;
    if (name.empty() || name[0] != 'p') return false;
    pos = 1;
    if (!number(pos, value)) return false;
    o.classes = int(value);
    while (pos < name.size()) {
        if (name[pos] != '-') return false;
        ++pos;
        // Matches a prefix and advances only on success, so the chain below can try one word after
        // another. Trailing letters, as in "tightx", fail at the next round, which expects a '-'.
        auto word = [&](const char* w) {
            const std::string s(w);
            if (name.compare(pos, s.size(), s) != 0) return false;
            pos += s.size();
            return true;
        };
        if (word("tight"))
            o.tight = true;
        else if (word("fet"))
            o.fetExact = true;
        else if (word("noflex"))
            o.flexible = false;
        else if (word("lim"))
            o.limits = true;
        else if (word("d")) {
            if (!number(pos, value)) return false;
            o.days = int(value);
        } else if (word("m")) {
            if (!number(pos, value)) return false;
            o.dailyMaximum = int(value);
        } else if (word("s")) {
            if (!number(pos, value)) return false;
            o.seed = std::uint64_t(value);
        } else
            return false;
    }
    out = o;
    return true;
}

} // namespace torvik::plant
