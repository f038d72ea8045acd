// Building the week's formula: the starts each lesson may take, exactly one start per lesson (through its
// day variables), one cell literal per lesson and hour, at most one lesson per class-hour and teacher-hour
// over the cells (and at least one per hour of a full class), the ties between lessons by the rules
// module, the daily maximum and a teacher's weekly count as cardinality constraints, and an order among
// identical blocks of one lesson. The days a week and the week rules are in EncodingWeekRules.cpp.
#include "exact/Encoding.h"

#include "ModelIndex.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdlib>
#include <map>
#include <numeric>
#include <random>
#include <tuple>

namespace torvik::exact {

namespace {

// Slot 0 and every slot past the model's counts fail here, and so does a length outside 1 ..
// kHours. Later passes index per-slot arrays with these numbers without checking them again.
bool linked(const Model& m, const Block& el) {
    return el.classSlot >= 1 && el.classSlot <= m.classCount && el.teacherSlot >= 1 &&
           el.teacherSlot <= m.teacherCount && el.courseSlot >= 1 && el.courseSlot <= m.courseCount &&
           el.assignmentSlot >= 1 && el.assignmentSlot <= m.assignmentCount && el.length >= 1 &&
           el.length <= kHours;
}

// A lesson the formula holds: linked, and of no class divided into groups (the cells are per class).
bool encodable(const Model& m, const Block& el) {
    // The lesson's own slots are checked before its class and teacher lists are walked. In both
    // loops the range test comes before the slot is used.
    if (!linked(m, el)) return false;
    for (int c : rules::classesOf(m, el))
        if (c < 1 || c > m.classCount || m.classes[c].parts > 1) return false;
    for (int t : rules::teachersOf(m, el))
        if (t < 1 || t > m.teacherCount) return false;
    return true;
}

// A block marked fixed that is not placed, or whose placement does not fit the week, counts as an
// ordinary lesson to be placed.
bool pinnedAt(const Block& el) {
    return el.fixed && el.placed && rules::inWeek(el.day, el.hour, el.length);
}

using GroupKey =
    std::tuple<int, int, int, int, int, int, int>; // kind, teacher, course, klass, block, day, extra

// Builds the identity under which selector() shares one variable among rules. The kind is
// multiplied by 8 to leave room for pairKind, which stays within 0 .. 3. Two course names are
// packed into one number: 2 and 5 give 2 * 65536 + 5 = 131077. courseA and courseB are not part of
// the key, so rules between courses of the same names share a group.
GroupKey keyOf(const RuleGroup& g) {
    const int extra = g.kind == RuleKind::PairRule ? (g.pair ? g.pair : (g.nameA << 16) + g.nameB)
                                                   : (g.kind == RuleKind::Lesson ? g.assignments : 0);
    return {static_cast<int>(g.kind) * 8 + g.pairKind, g.teacher, g.course, g.klass, g.block, g.day, extra};
}

} // namespace

// Runs the passes in the order they depend on each other: pins and free lessons first, then
// starts, then day variables and cells, then the constraints over them. A stop request returns
// early with cancelled_ set and leaves the formula incomplete, so it must not be solved as if it
// described the week.
Encoding::Encoding(const Model& model, const EncodingOptions& options) : m_(model), options_(options) {
    // Lesson selectors exist only together with explain mode. With them a lesson may be dropped,
    // which is why the passes below that rely on each lesson being taught are skipped.
    if (!options_.explain) options_.lessons = false;
    collectBlocks();
    buildDomains();
    if (stopRequested()) return;
    for (int e : free_) exactlyOneByDay(e);
    buildCells();
    hourConstraints();
    if (stopRequested()) return;
    // A class is full only if each of its lessons is taught. Once a lesson may be dropped, its
    // hour may stay empty and these clauses would be wrong.
    if (options_.cover && !options_.lessons) coverConstraints();
    tieConstraints();
    if (stopRequested()) return;
    dailyMaximum();
    dayMaximum();
    teacherGaps();
    classFreeHours();
    // A negative slack option turns the count off. Like the cover clauses, it takes for granted
    // that all booked hours are taught.
    if (options_.countingSlack >= 0 && !options_.lessons) teacherCounting();
    if (options_.teacherDaySlack >= 0 && !options_.lessons) teacherDayCapacity();
    if (stopRequested()) return;
    if (options_.symmetry) symmetryBreaking();
    // Outside explain mode pins are constants with no start variables, so there is nothing to
    // select.
    if (options_.explain) pinSelectors();
}

// The answer sticks: after one stop request cancelled_ stays true, and later calls return true
// even if the control no longer asks. Without a control the build runs to its end.
bool Encoding::stopRequested() {
    if (options_.control && options_.control->shouldEnd()) cancelled_ = true;
    return cancelled_;
}

// The span points into starts_, which buildDomains() grows, so take it only after that pass. A
// block number outside the table gives an empty span.
std::span<const Start> Encoding::starts(int e) const {
    if (e < 1 || e >= static_cast<int>(info_.size())) return {};
    const BlockInfo& i = info_[e];
    return {starts_.data() + i.startBegin, starts_.data() + i.startEnd};
}

void Encoding::addClause(std::initializer_list<int> lits) {
    addClause(std::span<const int>(lits.begin(), lits.size()));
}

// Appends one clause to the flat list, closed by a 0. A literal of 0 counts as false and is
// dropped, so {0, -7, 12} is stored as -7 12 0 and callers can pass an absent guard as it is. If
// nothing remains, the clause cannot be satisfied and empty_ records that the whole formula is
// contradictory.
void Encoding::addClause(std::span<const int> lits) {
    bool any = false;
    for (int l : lits)
        if (l != 0) {
            assert(std::abs(l) <= vars_); // 0 stands for no literal; every other one is a variable made
            clauses_.push_back(l);
            any = true;
        }
    if (!any) empty_ = true;
    clauses_.push_back(0);
    ++clauseCount_;
}

// Finds the rule behind a selector variable. The table holds the group's index plus 1, so that 0
// can mean a variable that is no selector. The pointer is good until selector() adds another
// group.
const RuleGroup* Encoding::groupOf(int sel) const {
    if (sel < 1 || sel >= static_cast<int>(groupOfVar_.size()) || groupOfVar_[sel] == 0) return nullptr;
    return &groups_[static_cast<std::size_t>(groupOfVar_[sel] - 1)];
}

// Returns the variable that switches a rule on, making it at the first request. Clauses of the
// rule carry its negation, so they bind while the selector is true and are satisfied when it is
// false.
int Encoding::selector(const RuleGroup& key) {
    // The index stored is the one the group gets from the push_back below; nothing may be added to
    // groups_ in between.
    auto [it, added] = groupIndex_.emplace(keyOf(key), static_cast<int>(groups_.size()));
    if (!added) return groups_[static_cast<std::size_t>(it->second)].selector;
    RuleGroup g = key;
    g.selector = newVar();
    groups_.push_back(g);
    // Variables made since the last selector get 0 here, which marks them as belonging to no rule.
    groupOfVar_.resize(static_cast<std::size_t>(vars_) + 1, 0);
    groupOfVar_[static_cast<std::size_t>(g.selector)] = static_cast<int>(groups_.size());
    return g.selector;
}

// Sorts the blocks into those the formula cannot hold, pins and free lessons. In explain mode a
// pin is in both pinned_ and free_, and the pinned-hour masks stay empty, so its hours are counted
// through its start variables and not a second time as constants.
void Encoding::collectBlocks() {
    info_.assign(static_cast<std::size_t>(m_.blockCount) + 1, {});
    pinnedTeacher_.assign(static_cast<std::size_t>(m_.teacherCount + 1) * (kDays + 1), 0);
    pinnedClass_.assign(static_cast<std::size_t>(m_.classCount + 1) * (kDays + 1), 0);
    for (int e = 1; e <= m_.blockCount; ++e) {
        const Block& el = m_.blocks[e];
        if (!encodable(m_, el)) {
            unencodable_.push_back(e);
            continue;
        }
        if (pinnedAt(el)) pinned_.push_back(e);
        if (pinnedAt(el) && !options_.explain) {
            info_[e].pinnedConstant = true;
            // Hour h is bit h of an HourMask. Shifted down by one, the hours fit the 16-bit table:
            // hours 3 and 4 are 24 as a mask and 12 as stored. Readers shift back up by one.
            const auto mask = static_cast<std::uint16_t>(rules::blockHours(el.hour, el.length) >> 1);
            for (int t : rules::teachersOf(m_, el))
                pinnedTeacher_[static_cast<std::size_t>(t) * (kDays + 1) + el.day] |= mask;
            for (int c : rules::classesOf(m_, el))
                pinnedClass_[static_cast<std::size_t>(c) * (kDays + 1) + el.day] |= mask;
            continue;
        }
        // Only a free block gets starts, cells and day variables; the later passes test this flag
        // before asking for any of them.
        info_[e].free = true;
        free_.push_back(e);
    }
    orderFreeBlocks();
}

// Chooses the order of free_, and with it the numbering of the start variables, because
// buildDomains() makes them in this order. The set of lessons and the rules between them stay the
// same.
void Encoding::orderFreeBlocks() {
    if (!options_.byTeacher) {
        // A shuffle seed of 0 keeps the blocks in the model's order.
        if (options_.classShuffle == 0) return;
        std::vector<int> rank(static_cast<std::size_t>(m_.classCount) + 1);
        std::iota(rank.begin(), rank.end(), 0);
        // The generator's sequence is fixed by the standard but the way std::shuffle uses it is
        // not, so one seed may give different orders with different standard libraries. Rank 0 is
        // left out of the shuffle because class slots start at 1.
        std::mt19937 rng(options_.classShuffle);
        std::shuffle(rank.begin() + 1, rank.end(), rng);
        // The stable sort keeps the blocks of one class together and in their former order; only
        // the classes change places.
        std::stable_sort(free_.begin(), free_.end(), [&](int a, int b) {
            return rank[static_cast<std::size_t>(m_.blocks[a].classSlot)] <
                   rank[static_cast<std::size_t>(m_.blocks[b].classSlot)];
        });
        return;
    }
    // A teacher's slack: the hours of each day at which one of its lessons could lie by its own rules
    // (class present, teacher open, course hours), at most the daily maximum, summed over the week, less
    // the hours its lessons take.
    std::vector<int> slack(static_cast<std::size_t>(m_.teacherCount) + 1, 0);
    std::vector<std::array<rules::HourMask, kDays + 1>> reach(static_cast<std::size_t>(m_.teacherCount) + 1);
    for (int e : free_) {
        const Block& el = m_.blocks[e];
        auto& days = reach[static_cast<std::size_t>(el.teacherSlot)];
        for (int d = 1; d <= kDays; ++d)
            for (rules::HourMask st = rules::allowedStarts(m_, el, d); st; st &= st - 1)
                days[d] |= rules::blockHours(std::countr_zero(st), el.length);
        // The lesson's hours are taken off first and the reachable hours added below, so the value
        // is below 0 in between.
        slack[static_cast<std::size_t>(el.teacherSlot)] -= el.length;
    }
    // With a daily maximum of 5, reachable hours of 6 and 3 on two days and 7 lesson hours, the
    // slack is 5 + 3 - 7 = 1.
    for (int t = 1; t <= m_.teacherCount; ++t)
        for (int d = 1; d <= kDays; ++d)
            slack[static_cast<std::size_t>(t)] +=
                std::min(std::popcount(reach[static_cast<std::size_t>(t)][d]), rules::dailyMaximumOf(m_, t));
    // The teachers with the least room come first. Equal slack is decided by the teacher's slot,
    // which keeps each teacher's lessons next to each other.
    std::stable_sort(free_.begin(), free_.end(), [&](int a, int b) {
        const int ta = m_.blocks[a].teacherSlot, tb = m_.blocks[b].teacherSlot;
        const int sa = slack[static_cast<std::size_t>(ta)], sb = slack[static_cast<std::size_t>(tb)];
        return sa != sb ? sa < sb : ta < tb;
    });
}

// Undoes the shift of the stored table, so the result can be combined with other hour masks. It is
// 0 for a teacher or day out of range, and throughout explain mode.
rules::HourMask Encoding::pinnedHours(int t, int d) const {
    if (t < 1 || t > m_.teacherCount || d < 1 || d > kDays) return 0;
    return rules::HourMask(pinnedTeacher_[static_cast<std::size_t>(t) * (kDays + 1) + d]) << 1;
}

// One closed hour anywhere in the span is enough: a two-hour lesson at hour 4 is refused when only
// hour 5 is closed.
bool Encoding::closedAt(const Block& el, int d, int h) const {
    const rules::HourMask span = rules::blockHours(h, el.length);
    return (span & ~rules::lessonOpenHours(m_, el, d)) != 0;
}

bool Encoding::restrictedOutside(const Block& el, int d, int h) const {
    const rules::HourMask span = rules::blockHours(h, el.length);
    return (span & ~rules::courseHourMask(m_, el, d)) != 0;
}

// Lists the starts of each free lesson and gives each a variable. In normal mode a start that
// breaks a rule is left out. In explain mode a start in closed or restricted hours stays, with a
// clause per broken rule that forbids it while that rule's selector is true. Starts lie in day
// order, then hour order, which symmetryBreaking() and orderPrefix() rely on. A lesson left
// without starts makes exactlyOneByDay() write a clause that no start can satisfy.
void Encoding::buildDomains() {
    std::vector<int> guards;
    for (int e : free_) {
        // The control is asked only at block numbers divisible by 64, to keep the question cheap.
        if ((e & 63) == 0 && stopRequested()) return;
        const Block& el = m_.blocks[e];
        BlockInfo& info = info_[e];
        info.startBegin = static_cast<int>(starts_.size());
        const bool pinned = pinnedAt(el);
        for (int d = 1; d <= kDays; ++d) {
            const rules::HourMask present = rules::lessonPresentHours(m_, el, d);
            // The pins of every teacher and class of the lesson; the daily maximum of each teacher.
            rules::HourMask busyPins = 0, classPins = 0;
            // Tests each teacher's pinned hours of the day together with this one lesson. Several
            // free lessons that exceed the maximum between them are left to dailyMaximum().
            bool underMaximum = true;
            for (int t : rules::teachersOf(m_, el)) {
                busyPins |= pinnedHours(t, d);
                underMaximum = underMaximum && rules::withinDailyMaximum(m_, t, std::popcount(pinnedHours(t, d)),
                                                                         el.length);
            }
            for (int c : rules::classesOf(m_, el))
                classPins |= rules::HourMask(pinnedClass_[static_cast<std::size_t>(c) * (kDays + 1) + d]) << 1;
            for (int h = 1; h + el.length - 1 <= kHours; ++h) {
                const rules::HourMask span = rules::blockHours(h, el.length);
                // True only in explain mode, where pins are free lessons. The pinned start passes
                // by all the tests below, because pinSelectors() needs its variable even when the
                // pin itself breaks a rule.
                const bool pinHere = pinned && d == el.day && h == el.hour;
                guards.clear();
                if (!pinHere) {
                    // Hours at which the lesson's students are not present are a hard limit in
                    // both modes: the start is dropped and no selector can bring it back.
                    if ((span & present) != span) continue;
                    if (closedAt(el, d, h)) {
                        if (!options_.explain) continue;
                        // Each teacher closed during the span gets a guard of its own, so the
                        // explanation can name the teacher concerned.
                        for (int t : rules::teachersOf(m_, el))
                            if (span & ~rules::openHours(m_, t, d))
                                guards.push_back(-selector({RuleKind::ClosedHours, 0, t}));
                    }
                    if (restrictedOutside(el, d, h)) {
                        if (!options_.explain) continue;
                        RuleGroup g{RuleKind::CourseHour};
                        g.course = el.courseSlot;
                        guards.push_back(-selector(g));
                    }
                    if (!options_.explain) {
                        // The user's pins stay where they are: nothing may clash with or be tied against
                        // them.
                        if ((span & busyPins) || (span & classPins)) continue;
                        if (!underMaximum) continue;
                        // tieConstraints() looks at pairs of free lessons only, so what the rules
                        // demand between this lesson and a pin has to be settled here by dropping
                        // the start.
                        bool fits = true;
                        for (int f : pinned_) {
                            const Block& pf = m_.blocks[f];
                            if (pf.day != d ||
                                (!rules::shareStudents(m_, pf, el) && !rules::shareTeacher(m_, pf, el)))
                                continue;
                            if (!rules::compatible(m_, el, h, rules::placedAt(m_, pf, d, pf.hour))) {
                                fits = false;
                                break;
                            }
                        }
                        if (!fits) continue;
                    }
                    // In explain mode a start longer than the daily maximum stays: the maximum's count,
                    // which has a selector, forbids it.
                }
                const int var = newVar();
                starts_.push_back({static_cast<std::int8_t>(d), static_cast<std::int8_t>(h), var});
                // One clause per guard, not one for all: each rule alone is enough to forbid the
                // start. With selector 40 and start variable 57 the clause is -40 -57.
                for (int g : guards) addClause({g, -var});
            }
        }
        info.startEnd = static_cast<int>(starts_.size());
    }
}

// The group is the assignment, so all its blocks are kept or dropped by the same selector.
int Encoding::lessonSelector(int e) {
    RuleGroup g{RuleKind::Lesson};
    g.assignments = m_.blocks[e].assignmentSlot;
    return selector(g);
}

// Exactly one start through the lesson's days: at most one start within each day, at most one day, and
// at least one day. The day variables are the ones the ties between lessons use, so a decision on a day
// propagates to the lesson's partners before any hour is chosen.
void Encoding::exactlyOneByDay(int e) {
    std::vector<int> days, within;
    for (int d = 1; d <= kDays; ++d) {
        within.clear();
        for (const Start& s : starts(e))
            if (s.day == d) within.push_back(s.var);
        // A day without starts has no day variable. Its 0 must not reach atMostOne(), which would
        // turn a pair into a ban on the other day.
        if (within.empty()) continue;
        days.push_back(dayVar(e, d));
        // Within a day the choice between pairs and chain has its own limit. atMostOne() still
        // applies pairwiseLimit, so a list under the first limit but over the second becomes a
        // chain all the same.
        if (static_cast<int>(within.size()) <= options_.dayPairwiseLimit)
            atMostOne(within);
        else
            amoSequential(within);
    }
    std::vector<int> copy = days;
    atMostOne(copy);
    // Only the demand for at least one day depends on the selector. A dropped lesson still cannot
    // take two starts.
    if (options_.lessons) days.push_back(-lessonSelector(e));
    addClause(days);
}

// At most one of `lits` by a chain of prefix variables: 3n clauses instead of n(n-1)/2.
void Encoding::amoSequential(const std::vector<int>& lits) {
    // For a, b, c the chain makes s1 and s2: a implies s1, b excludes s1, b and s1 each imply s2,
    // and c excludes s2. That is 5 clauses, 3n - 4. The last literal needs no prefix of its own
    // since nothing follows it.
    const int n = static_cast<int>(lits.size());
    int prev = 0;
    for (int i = 0; i < n; ++i) {
        const int x = lits[static_cast<std::size_t>(i)];
        if (prev) addClause({-x, -prev});
        if (i + 1 < n) {
            const int s = newVar();
            addClause({-x, s});
            if (prev) addClause({-prev, s});
            prev = s;
        }
    }
}

// One literal per lesson and hour: true exactly when one of the lesson's starts covers the hour. Where a
// single start covers it, that start's variable is the cell.
void Encoding::buildCells() {
    // A 0 means that no start of the lesson covers that hour, and cellVar() passes it on as "no
    // literal".
    cells_.assign(info_.size() * kCellsPerBlock, 0);
    std::vector<int> cover;
    for (int e : free_) {
        const int len = m_.blocks[e].length;
        const auto list = starts(e);
        for (int d = 1; d <= kDays; ++d)
            for (int t = 1; t <= kHours; ++t) {
                // For a two-hour lesson that may start at 3 or 4, hour 3 is covered by the first
                // start alone and hour 5 by the second alone, so these cells reuse the start
                // variables. Hour 4 is covered by both and gets a new variable.
                cover.clear();
                for (const Start& s : list)
                    if (s.day == d && s.hour <= t && t < s.hour + len) cover.push_back(s.var);
                if (cover.empty()) continue;
                int& cell = cells_[cellIndex(e, d, t)];
                if (cover.size() == 1) {
                    cell = cover[0];
                    continue;
                }
                // Both directions are needed. The hour limits use that a start makes its cells
                // true; the cover clauses use that a cell is true only with a start behind it,
                // otherwise an empty hour could pass as taught.
                cell = newVar();
                for (int x : cover) addClause({-x, cell});
                cover.push_back(-cell);
                addClause(cover);
            }
    }
}

// Returns 0 before buildCells() has run, for a block number out of range and for an hour the
// lesson cannot reach. Test for 0 before negating the result.
int Encoding::cellVar(int e, int d, int t) const {
    if (cells_.empty() || e < 1 || e >= static_cast<int>(info_.size())) return 0;
    return cells_[cellIndex(e, d, t)];
}

// Writes one clause per pair for short lists and a chain for longer ones. Six literals take 15
// pair clauses, or 14 chain clauses with 5 extra variables. No literal may be 0: addClause() would
// drop it and leave a clause that forbids the other literal outright.
void Encoding::atMostOne(std::vector<int>& lits) {
    assert(std::find(lits.begin(), lits.end(), 0) == lits.end());
    const int n = static_cast<int>(lits.size());
    if (n < 2) return;
    if (n <= options_.pairwiseLimit) {
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) addClause({-lits[i], -lits[j]});
        return;
    }
    amoSequential(lits);
}

// Gathers the cells of the free lessons by class-hour and teacher-hour, then allows at most one in
// each list. Constant pins need no entry, since buildDomains() has already dropped the starts that
// overlap them.
void Encoding::hourConstraints() {
    // Per class and per teacher, the starts covering each hour.
    const std::size_t cells = (kDays + 1) * (kHours + 1);
    std::vector<std::vector<int>> byClass(static_cast<std::size_t>(m_.classCount + 1) * cells);
    std::vector<std::vector<int>> byTeacher(static_cast<std::size_t>(m_.teacherCount + 1) * cells);
    for (int e : free_) {
        const Block& el = m_.blocks[e];
        for (int d = 1; d <= kDays; ++d)
            for (int t = 1; t <= kHours; ++t)
                if (const int c = cellVar(e, d, t)) {
                    // The position is worked out before the teacher loop below, which uses the
                    // name t for a teacher instead of the hour.
                    const std::size_t cell = static_cast<std::size_t>(d) * (kHours + 1) + t;
                    // A joined lesson's cell covers each of its classes' hours, a shared one's each teacher's.
                    for (int k : rules::classesOf(m_, el))
                        byClass[static_cast<std::size_t>(k) * cells + cell].push_back(c);
                    for (int t : rules::teachersOf(m_, el))
                        byTeacher[static_cast<std::size_t>(t) * cells + cell].push_back(c);
                }
    }
    std::size_t done = 0;
    for (auto* lists : {&byClass, &byTeacher})
        for (auto& list : *lists) {
            // The counter runs on across both tables, so the control is asked once in 1024 lists.
            if ((++done & 1023) == 0 && stopRequested()) return;
            atMostOne(list);
        }
}

// Takes free lessons only. Whoever counts a teacher's hours has to account for constant pins
// separately, as dailyMaximum() does.
std::vector<int> Encoding::coveringLiterals(int t, int d, int h) const {
    std::vector<int> out;
    for (int e : teacherBlocks(m_, t))
        if (isFree(e))
            if (const int c = cellVar(e, d, h)) out.push_back(c);
    return out;
}

// Returns a literal that is true exactly when a free lesson of the teacher covers the hour, or 0
// if none can. It is made at the first request and then shared by the daily maximum and the
// counting pass.
int Encoding::busyVar(int t, int d, int h) {
    if (t < 1 || t > m_.teacherCount) return 0;
    assert(d >= 1 && d <= kDays && h >= 1 && h <= kHours);
    // In this table -1 means not asked yet, 0 means that no free lesson reaches the hour, and a
    // positive number is the literal.
    if (busy_.empty())
        busy_.assign(static_cast<std::size_t>(m_.teacherCount + 1) * (kDays + 1) * (kHours + 1), -1);
    int& slot = busy_[(static_cast<std::size_t>(t) * (kDays + 1) + d) * (kHours + 1) + h];
    if (slot >= 0) return slot;
    std::vector<int> cover = coveringLiterals(t, d, h);
    if (cover.empty()) return slot = 0;
    // The hour limits keep at most one of them true: one lesson's cell is the teacher's hour itself.
    if (cover.size() == 1) return slot = cover[0];
    // Equivalence in both directions, because dailyMaximum() counts the literal itself and
    // teacherCounting() counts its negation. With one direction missing, one of the two counts
    // could be evaded.
    slot = newVar();
    for (int x : cover) addClause({-x, slot});
    cover.push_back(-slot);
    addClause(cover);
    return slot;
}

// Finds the classes whose lessons take exactly as many hours as the class is present, and demands
// a lesson in each of those hours. The lesson hours include the pinned ones.
void Encoding::coverConstraints() {
    std::vector<int> hours(static_cast<std::size_t>(m_.classCount + 1), 0);
    std::vector<std::uint8_t> broken(static_cast<std::size_t>(m_.classCount + 1), 0);
    for (int e = 1; e <= m_.blockCount; ++e) {
        const Block& el = m_.blocks[e];
        for (int c : rules::classesOf(m_, el)) {
            if (c < 1 || c > m_.classCount) continue;
            hours[static_cast<std::size_t>(c)] += el.length;
            // Such a lesson takes hours of the class but has no cells here, so demanding that the
            // remaining lessons fill the week could contradict a week that is possible.
            if (!encodable(m_, el)) broken[static_cast<std::size_t>(c)] = 1;
        }
    }
    for (int c = 1; c <= m_.classCount; ++c) {
        int present = 0;
        for (int d = 1; d <= kDays; ++d) present += std::popcount(rules::presentHours(m_, c, d));
        // With 40 hours present and 38 lesson hours two hours stay free, and nothing says which,
        // so the class gets no cover clauses.
        if (broken[static_cast<std::size_t>(c)] || present != hours[static_cast<std::size_t>(c)]) continue;
        if (options_.classDaySums) classDaySums(c);
        // Every attended hour holds a lesson: weak alone, but it propagates strongly with the hour limits.
        for (int d = 1; d <= kDays; ++d) {
            const rules::HourMask pins =
                rules::HourMask(pinnedClass_[static_cast<std::size_t>(c) * (kDays + 1) + d]) << 1;
            // Hours held by constant pins are taken out first: pins have no cells, so a clause for
            // such an hour would wrongly ask for a second lesson.
            for (rules::HourMask todo = rules::presentHours(m_, c, d) & ~pins; todo; todo &= todo - 1) {
                const int t = std::countr_zero(todo);
                std::vector<int> clause;
                for (int e : classBlocks(m_, c)) {
                    if (!isFree(e)) continue;
                    if (const int cell = cellVar(e, d, t)) clause.push_back(cell);
                }
                // If no free lesson can reach the hour, the clause is empty and marks the formula
                // as contradictory, which is right for a class without spare hours.
                addClause(clause);
            }
        }
    }
}

// Returns the variable that is true exactly when e starts on day d, made at the first request and
// kept in info_. If the lesson has no start on that day the result is 0, which callers must not
// negate and pass on as a literal.
int Encoding::dayVar(int e, int d) {
    int& v = info_[e].dayVar[d];
    if (v) return v;
    std::vector<int> any;
    for (const Start& s : starts(e))
        if (s.day == d) any.push_back(s.var);
    if (any.empty()) return 0;
    v = newVar();
    for (int x : any) addClause({-x, v});
    any.push_back(-v);
    addClause(any);
    return v;
}

// Goes through the pairs of free lessons in each class and passes on only those that some rule may
// tie, since tiePair() compares all their starts day by day.
void Encoding::tieConstraints() {
    for (int c = 1; c <= m_.classCount; ++c) {
        if ((c & 15) == 0 && stopRequested()) return;
        const auto members = classBlocks(m_, c);
        for (std::size_t i = 0; i < members.size(); ++i) {
            const int e = members[i];
            if (!isFree(e)) continue;
            const Block& ee = m_.blocks[e];
            // Only the lesson's range of consecutive pairs is read from this probe, not its day or
            // hour.
            const rules::Placed probe = rules::placedAt(m_, ee, 1, 1);
            for (std::size_t j = i + 1; j < members.size(); ++j) {
                const int f = members[j];
                if (!isFree(f)) continue;
                const Block& ef = m_.blocks[f];
                bool tied = ee.assignmentSlot == ef.assignmentSlot ||
                            rules::relationKind(m_, ee.courseSlot, ef.courseSlot) != 0;
                for (auto it = probe.consecutiveBegin; !tied && it != probe.consecutiveEnd; ++it) {
                    const auto& pair = m_.constraints.consecutive.pairs[it->pair];
                    // A pair holds two course ids. If this lesson's course has role 0 the partner
                    // is entry 1, otherwise entry 0.
                    tied = pair[it->role == 0 ? 1 : 0] == ef.courseId;
                }
                if (tied) tiePair(e, f);
            }
        }
    }
}

// The clauses between two tied lessons e and f of one class, day by day and cause by cause: a day both
// may not share, the few start pairs a rule forbids, or for each start of e the starts of f it allows.
void Encoding::tiePair(int e, int f) {
    const Block& ee = m_.blocks[e];
    const Block& ef = m_.blocks[f];
    const auto se = starts(e);
    const auto sf = starts(f);
    struct Group {
        int guard = 0; // 0: a hard rule; otherwise the negated selector
        std::vector<std::uint8_t> forbidden;
        int count = 0;
    };
    std::vector<Group> groups;
    // Finds the group of forbidden start pairs that share one guard. Outside explain mode the
    // guard is 0 throughout, so all causes fall into one group and can be written more compactly.
    // A later call may move the groups, so the reference is to be used at once.
    const auto groupFor = [&](rules::Tie tie, int pair, std::size_t size) -> Group& {
        int guard = 0;
        // The tie between blocks of the same lesson has no selector and stays a hard rule in
        // explain mode too.
        if (options_.explain && tie != rules::Tie::SameLesson) {
            RuleGroup g{RuleKind::PairRule};
            g.klass = ee.classSlot;
            if (pair != 0) {
                g.pairKind = 2;
                g.pair = pair;
            } else {
                g.pairKind = tie == rules::Tie::DifferentDay ? 1 : 3;
                const int a = m_.index.courseNameId[ee.courseSlot], b = m_.index.courseNameId[ef.courseSlot];
                // The smaller name goes first, so names 9 and 4 give the same group as 4 and 9,
                // whichever lesson came first.
                g.nameA = std::min(a, b);
                g.nameB = std::max(a, b);
                g.courseA = ee.courseSlot;
                g.courseB = ef.courseSlot;
            }
            guard = -selector(g);
        }
        for (Group& gr : groups)
            if (gr.guard == guard) return gr;
        groups.push_back({guard, std::vector<std::uint8_t>(size, 0), 0});
        return groups.back();
    };

    for (int d = 1; d <= kDays; ++d) {
        std::vector<int> pe, pf; // indices into se / sf on day d
        for (std::size_t k = 0; k < se.size(); ++k)
            if (se[k].day == d) pe.push_back(static_cast<int>(k));
        for (std::size_t k = 0; k < sf.size(); ++k)
            if (sf[k].day == d) pf.push_back(static_cast<int>(k));
        // The ties compared here are between starts on the same day. If either lesson cannot be on
        // this day there is nothing to forbid.
        if (pe.empty() || pf.empty()) continue;
        const std::size_t np = pe.size(), nq = pf.size();
        groups.clear();
        // Both tables are laid out as one row per start of e and one column per start of f, at a *
        // nq + b.
        std::vector<std::uint8_t> overlap(np * nq, 0);
        for (std::size_t a = 0; a < np; ++a) {
            const int hp = se[static_cast<std::size_t>(pe[a])].hour;
            const rules::Placed atP = rules::placedAt(m_, ee, d, hp);
            for (std::size_t b = 0; b < nq; ++b) {
                const int hq = sf[static_cast<std::size_t>(pf[b])].hour;
                const rules::Placed atQ = rules::placedAt(m_, ef, d, hq);
                if (atP.span & atQ.span) {
                    overlap[a * nq + b] = 1; // a clash: the hour limits exclude it
                    continue;
                }
                // Marks the start pair as forbidden if the other lesson touches the hours in the
                // mask. A pair reported from both sides is counted once, because count is compared
                // with the number of open pairs below.
                const auto note = [&](rules::Tie tie, rules::HourMask mask, int pair, rules::HourMask other) {
                    if (tie == rules::Tie::Clash || !(mask & other)) return;
                    Group& g = groupFor(tie, pair, np * nq);
                    if (!g.forbidden[a * nq + b]) {
                        g.forbidden[a * nq + b] = 1;
                        ++g.count;
                    }
                };
                // The rules are asked from both sides, first with e placed and then with f placed,
                // and either answer is enough to forbid the pair.
                rules::forEachTie(m_, ef, atP, [&](rules::Tie t, rules::HourMask mk, int pr) {
                    note(t, mk, pr, atQ.span);
                });
                rules::forEachTie(m_, ee, atQ, [&](rules::Tie t, rules::HourMask mk, int pr) {
                    note(t, mk, pr, atP.span);
                });
            }
        }
        int open = 0;
        for (std::uint8_t o : overlap) open += !o;
        for (const Group& g : groups) {
            if (g.count == 0) continue;
            // If all pairs that do not overlap are forbidden, the lessons cannot share the day at
            // all. With 8 one-hour starts each, 64 pairs less 8 overlaps leave 56, and a single
            // clause on the two day variables replaces 56. Both variables exist because neither
            // list is empty.
            if (g.count == open) {
                addClause({g.guard, -dayVar(e, d), -dayVar(f, d)});
                continue;
            }
            // A few forbidden pairs are written out one by one. With 8 starts on each side that
            // goes up to 24 clauses; beyond it the form below needs at most 8 longer ones.
            if (g.count <= 3 * static_cast<int>(std::min(np, nq))) {
                for (std::size_t a = 0; a < np; ++a)
                    for (std::size_t b = 0; b < nq; ++b)
                        if (g.forbidden[a * nq + b])
                            addClause({g.guard, -se[static_cast<std::size_t>(pe[a])].var,
                                       -sf[static_cast<std::size_t>(pf[b])].var});
                continue;
            }
            // For each start of e with a forbidden partner: f, if on day d, takes one of the starts allowed.
            const int fDay = dayVar(f, d);
            for (std::size_t a = 0; a < np; ++a) {
                std::vector<int> clause{g.guard, -se[static_cast<std::size_t>(pe[a])].var, -fDay};
                bool any = false;
                for (std::size_t b = 0; b < nq; ++b) {
                    if (g.forbidden[a * nq + b]) {
                        any = true;
                        continue;
                    }
                    // Overlapping starts are not offered as allowed, since the hour limits rule
                    // them out anyway. If no start remains, the clause says that f is not on this
                    // day when e takes this start.
                    if (!overlap[a * nq + b]) clause.push_back(sf[static_cast<std::size_t>(pf[b])].var);
                }
                // A start of e that forbids nothing needs no clause.
                if (any) addClause(clause);
            }
        }
    }
}

// Allows at most k of the literals to be true. The guards go together into the clauses that refuse
// the overflow, so the bound holds only while all their selectors are true. The clauses that
// define the counter need no guard: by themselves they restrict none of the counted literals.
void Encoding::atMost(const std::vector<int>& lits, int k, std::span<const int> guards) {
    // The callers count what may still be taught or left idle; a bound below 0 would be their fault.
    assert(k >= 0);
    assert(std::all_of(lits.begin(), lits.end(), [&](int x) { return x != 0 && std::abs(x) <= vars_; }));
    const int n = static_cast<int>(lits.size());
    if (n <= k) return;
    std::vector<int> clause;
    const auto emit = [&](std::initializer_list<int> core, bool overflow) {
        clause.assign(core.begin(), core.end());
        if (overflow) clause.insert(clause.end(), guards.begin(), guards.end());
        addClause(clause);
    };
    if (k <= 0) {
        for (int x : lits) emit({-x}, true);
        return;
    }
    // Sinz's sequential counter: s[i][j] means at least j+1 of the first i+1 literals are true.
    std::vector<int> prev(static_cast<std::size_t>(k), 0), cur(static_cast<std::size_t>(k), 0);
    for (int i = 0; i < n; ++i) {
        const int x = lits[static_cast<std::size_t>(i)];
        // After the last literal no count has to be carried on; it only has to be refused when k
        // are already true. Since n > k, that counter variable has been made by now.
        if (i == n - 1) {
            emit({-x, -prev[static_cast<std::size_t>(k - 1)]}, true);
            break;
        }
        // Among the first i+1 literals no more than i+1 can be true, so counters beyond that stay
        // 0 and get no variable.
        for (int j = 0; j < k; ++j) cur[static_cast<std::size_t>(j)] = (j <= i) ? newVar() : 0;
        emit({-x, cur[0]}, false);
        if (i > 0) {
            emit({-prev[0], cur[0]}, false);
            for (int j = 1; j < k && j <= i; ++j) {
                // For k = 2 and literals a, b, c: a sets "one", b sets "one" and, if "one" was set
                // before, "two"; c is then refused when "two" is set.
                emit({-x, -prev[static_cast<std::size_t>(j - 1)], cur[static_cast<std::size_t>(j)]}, false);
                if (prev[static_cast<std::size_t>(j)])
                    emit({-prev[static_cast<std::size_t>(j)], cur[static_cast<std::size_t>(j)]}, false);
            }
            if (prev[static_cast<std::size_t>(k - 1)])
                emit({-x, -prev[static_cast<std::size_t>(k - 1)]}, true);
        }
        prev.swap(cur);
    }
}

// Demands that the weights of the true literals add up to lo .. hi, by carrying the sums reached
// from one literal to the next. The weights are lesson lengths, thus at least 1.
void Encoding::weightedSum(const std::vector<int>& lits, const std::vector<int>& weights, int lo, int hi) {
    const int n = static_cast<int>(lits.size());
    int total = 0;
    for (int w : weights) total += w;
    // Even all literals together do not reach the lower bound, so the empty clause declares the
    // formula contradictory.
    if (lo > total) {
        addClause(std::span<const int>{});
        return;
    }
    // Cuts the table to the sums that can occur. The entry for more than the total then gets no
    // variable, and only the lower bound is written at the end.
    hi = std::min(hi, total);
    if (lo <= 0 && hi >= total) return;
    // S[i][j], j = 1 .. hi+1: at least j of weight among the first i+1 literals (hi+1 stands for more than
    // hi). Both directions, so that a lower bound propagates too.
    const int cap = hi + 1;
    std::vector<int> prev(static_cast<std::size_t>(cap) + 1, 0), cur(static_cast<std::size_t>(cap) + 1, 0);
    for (int i = 0; i < n; ++i) {
        const int x = lits[static_cast<std::size_t>(i)], w = weights[static_cast<std::size_t>(i)];
        // For weights 2, 2, 1 and a sum of exactly 3, the first literal can reach 1 and 2, the
        // second also 3 and 4. At the end "at least 4" is forbidden and "at least 3" demanded,
        // which leaves one of the twos together with the one.
        for (int j = 1; j <= cap; ++j) {
            const int p = prev[static_cast<std::size_t>(j)];
            // At least j is reached either without x, if it was reached before (p), or with x, if
            // at least j - w was reached before (q). When w alone suffices the second condition is
            // simply true.
            const int q = j - w <= 0 ? -1 : prev[static_cast<std::size_t>(j - w)]; // -1: true
            if (!p && !q && j > w) {
                cur[static_cast<std::size_t>(j)] = 0;
                continue;
            }
            const int v = newVar();
            cur[static_cast<std::size_t>(j)] = v;
            if (p) addClause({-p, v});
            if (q == -1)
                addClause({-x, v});
            else if (q)
                addClause({-x, -q, v});
            // v only when one of the two ways holds.
            addClause({-v, p, x});
            // If q is simply true the clause would be satisfied anyway, so it is left out. An
            // absent p or q is 0 and drops out as false.
            if (q != -1) addClause({-v, p, q});
        }
        prev.swap(cur);
    }
    if (const int over = prev[static_cast<std::size_t>(cap)]) addClause({-over});
    if (lo > 0) addClause({prev[static_cast<std::size_t>(lo)]});
}

// For a full class the lessons of each day must fill exactly the hours not pinned: 8 hours present
// with 2 pinned leave lengths that add up to 6. The sum is over day variables, so it acts before
// any hour is chosen. Call it only for classes that passed the test in coverConstraints().
void Encoding::classDaySums(int c) {
    std::vector<int> lits, weights;
    for (int d = 1; d <= kDays; ++d) {
        const rules::HourMask pins =
            rules::HourMask(pinnedClass_[static_cast<std::size_t>(c) * (kDays + 1) + d]) << 1;
        const int hours = std::popcount(rules::presentHours(m_, c, d) & ~pins);
        lits.clear();
        weights.clear();
        for (int e : classBlocks(m_, c)) {
            if (!isFree(e)) continue;
            // A lesson that cannot be on this day has no day variable and adds nothing to the sum.
            if (const int y = dayVar(e, d)) {
                lits.push_back(y);
                weights.push_back(m_.blocks[e].length);
            }
        }
        weightedSum(lits, weights, hours, hours);
    }
}

// For teachers with little room, bounds the lesson lengths of each day by the hours usable on it.
// The bound is on day variables, so handing too many lessons to one day fails before their hours
// are tried.
void Encoding::teacherDayCapacity() {
    std::vector<int> lits, weights;
    for (int t = 1; t <= m_.teacherCount; ++t) {
        const int maxHours = rules::dailyMaximumOf(m_, t);
        if ((t & 15) == 0 && stopRequested()) return;
        int booked = 0, usable = 0;
        std::array<int, kDays + 1> cap{};
        for (int d = 1; d <= kDays; ++d) {
            rules::HourMask reach = 0;
            for (int e : teacherBlocks(m_, t)) {
                if (!isFree(e)) continue;
                for (const Start& s : starts(e))
                    if (s.day == d) reach |= rules::blockHours(s.hour, m_.blocks[e].length);
            }
            // A day offers no more than its reachable hours, nor more than the daily maximum
            // leaves after the pins: 7 reachable hours, a maximum of 6 and 2 pinned hours give 4.
            cap[d] = std::min(std::popcount(reach), std::max(0, maxHours - std::popcount(pinnedHours(t, d))));
            usable += cap[d];
        }
        for (int e : teacherBlocks(m_, t))
            if (isFree(e)) booked += m_.blocks[e].length;
        // Teachers with more room than the option allows are passed over, because the tables cost
        // variables and rarely cut anything off for them.
        if (booked == 0 || usable - booked > options_.teacherDaySlack) continue;
        for (int d = 1; d <= kDays; ++d) {
            lits.clear();
            weights.clear();
            for (int e : teacherBlocks(m_, t)) {
                if (!isFree(e)) continue;
                if (const int y = dayVar(e, d)) {
                    lits.push_back(y);
                    weights.push_back(m_.blocks[e].length);
                }
            }
            weightedSum(lits, weights, 0, cap[d]);
        }
    }
}

// Counts the hours at which a teacher is busy, not the lessons, so a two-hour lesson weighs two.
// The hours of constant pins are taken off the limit beforehand.
void Encoding::dailyMaximum() {
    for (int t = 1; t <= m_.teacherCount; ++t) {
        const int maxHours = rules::dailyMaximumOf(m_, t);
        if ((t & 15) == 0 && stopRequested()) return;
        for (int d = 1; d <= kDays; ++d) {
            rules::HourMask reach = 0;
            for (int e : teacherBlocks(m_, t)) {
                if (!isFree(e)) continue;
                for (const Start& s : starts(e))
                    if (s.day == d) reach |= rules::blockHours(s.hour, m_.blocks[e].length);
            }
            // The pins alone may exceed the maximum. The limit then stays at 0, as atMost()
            // requires, and no further lesson fits on the day.
            const int k = std::max(0, maxHours - std::popcount(pinnedHours(t, d)));
            // If the free lessons reach no more hours than are allowed, the limit cannot be broken
            // and no counter is made.
            if (std::popcount(reach) <= k) continue;
            std::vector<int> lits;
            for (rules::HourMask todo = reach; todo; todo &= todo - 1)
                if (const int b = busyVar(t, d, std::countr_zero(todo))) lits.push_back(b);
            std::vector<int> guards;
            // One selector per teacher and day, so an explanation can point to the very day that
            // is too short.
            if (options_.explain) {
                RuleGroup g{RuleKind::DailyMaximum};
                g.teacher = t;
                g.day = d;
                guards.push_back(-selector(g));
            }
            atMost(lits, k, guards);
        }
    }
}

// Compares the hours a teacher's free lessons need with the hours they can lie in, and limits how
// many of those may stay idle. The starts and hour limits imply this already, but stating it as a
// count lets the solver notice a shortage much sooner.
void Encoding::teacherCounting() {
    for (int t = 1; t <= m_.teacherCount; ++t) {
        if ((t & 15) == 0 && stopRequested()) return;
        int booked = 0;
        std::array<rules::HourMask, kDays + 1> strict{};
        std::vector<int> guards;
        for (int e : teacherBlocks(m_, t)) {
            if (!isFree(e)) continue;
            const Block& el = m_.blocks[e];
            booked += el.length;
            for (const Start& s : starts(e)) {
                // Only the starts every rule allows count as usable; the count then holds while they do.
                if (options_.explain && (closedAt(el, s.day, s.hour) || restrictedOutside(el, s.day, s.hour)))
                    continue;
                strict[s.day] |= rules::blockHours(s.hour, el.length);
            }
            // A shared lesson's starts are narrowed by the closed hours of each of its teachers.
            if (options_.explain && el.shared)
                for (int other : rules::teachersOf(m_, el))
                    if (other != t) guards.push_back(-selector({RuleKind::ClosedHours, 0, other}));
            // The usable hours were counted without the starts outside the course's hours, so the
            // count depends on that rule as well and must lapse with its selector.
            if (options_.explain && m_.courses[el.courseSlot].hourRestricted) {
                RuleGroup g{RuleKind::CourseHour};
                g.course = el.courseSlot;
                guards.push_back(-selector(g));
            }
        }
        if (booked == 0) continue;
        if (options_.explain) guards.push_back(-selector({RuleKind::ClosedHours, 0, t}));
        // Several lessons of one course add the same guard, and each literal is needed only once
        // in a clause.
        std::sort(guards.begin(), guards.end());
        guards.erase(std::unique(guards.begin(), guards.end()), guards.end());
        int usable = 0;
        for (int d = 1; d <= kDays; ++d) usable += std::popcount(strict[d]);
        const int slack = usable - booked;
        if (slack > options_.countingSlack) continue;
        // Outside explain mode there are no guards, so the clause is empty and the formula
        // contradictory at once.
        if (slack < 0) {
            // More booked hours than the rules leave the teacher: the rules that narrow them cannot all hold.
            addClause(guards);
            continue;
        }
        // Booked hours must all be taught, so at most `slack` usable hours stay idle.
        std::vector<int> idle;
        for (int d = 1; d <= kDays; ++d)
            for (rules::HourMask todo = strict[d]; todo; todo &= todo - 1) {
                const int b = busyVar(t, d, std::countr_zero(todo));
                if (b) idle.push_back(-b);
            }
        // With 20 usable and 18 booked hours, at most 2 of the 20 "not busy" literals may be true.
        atMost(idle, slack, guards);
    }
}

// Identical blocks of a lesson could trade places without changing the week. Demanding that they
// start in block order leaves one of these arrangements to search instead of all of them.
void Encoding::symmetryBreaking() {
    for (int s = 1; s <= m_.assignmentCount; ++s) {
        const Assignment& assignments = m_.assignments[s];
        for (int i = 1; i <= assignments.blockCount; ++i) {
            const int e1 = assignments.blocks[i];
            // In explain mode a pin has starts too, but it is tied to its own place and cannot
            // trade with another block.
            if (!isFree(e1) || (options_.explain && pinnedAt(m_.blocks[e1]))) continue;
            // The next identical block of the lesson: same length and the same starts.
            for (int j = i + 1; j <= assignments.blockCount; ++j) {
                const int e2 = assignments.blocks[j];
                if (!isFree(e2) || (options_.explain && pinnedAt(m_.blocks[e2]))) continue;
                if (m_.blocks[e2].length != m_.blocks[e1].length) continue;
                const auto a = starts(e1), b = starts(e2);
                // Both lists are in day and hour order, so equal lists mean that position k is the
                // same start for both blocks. The clauses below depend on that.
                bool same = a.size() == b.size() && a.size() > 1;
                for (std::size_t k = 0; same && k < a.size(); ++k)
                    same = a[k].day == b[k].day && a[k].hour == b[k].hour;
                if (same) {
                    // e2 starts after e1.
                    const int prefix = orderPrefix(e1);
                    // Nothing comes before the first start, so the later block cannot take it. For
                    // k = 3 the clause below demands that e1 takes one of its starts 0 .. 2.
                    addClause({-b[0].var});
                    for (std::size_t k = 1; k < b.size(); ++k)
                        addClause({-b[k].var, prefix + static_cast<int>(k) - 1});
                    // startVars() reads these pairs to bring a given week into the same order.
                    symmetric_.push_back({e1, e2});
                }
                // Only the next block of equal length is compared. Ordering neighbours is enough,
                // because the order carries over from one pair to the next.
                break;
            }
        }
    }
}

// Variables P[j], true exactly when e takes one of its starts 0..j, made once per block.
int Encoding::orderPrefix(int e) {
    BlockInfo& info = info_[e];
    if (info.prefixBegin) return info.prefixBegin;
    const auto list = starts(e);
    const int n = static_cast<int>(list.size());
    // Callers reach P[j] as prefixBegin + j, so the variables are made in one go with no other
    // variable in between. P of the last start would hold for any choice and is not made.
    info.prefixBegin = vars_ + 1;
    for (int j = 0; j + 1 < n; ++j) newVar();
    for (int j = 0; j + 1 < n; ++j) {
        const int x = list[static_cast<std::size_t>(j)].var, p = info.prefixBegin + j;
        addClause({-x, p});
        // P[j] needs either start j or P[j-1]. For j = 0 there is no predecessor, and the 0 drops
        // out of the clause.
        addClause({-p, x, j > 0 ? p - 1 : 0});
        if (j > 0) addClause({-(p - 1), p});
    }
    return info.prefixBegin;
}

// Makes each pin a rule that can be switched: while its selector is true the block must take its
// pinned start, otherwise it may move. The start exists because buildDomains() keeps it whatever
// the rules say.
void Encoding::pinSelectors() {
    for (int e : pinned_) {
        const Block& el = m_.blocks[e];
        for (const Start& s : starts(e))
            if (s.day == el.day && s.hour == el.hour) {
                RuleGroup g{RuleKind::Pin};
                g.block = e;
                addClause({-selector(g), s.var});
            }
    }
}

// Turns positions, indexed by block number, into the start variables that are true for them. The
// entry is 0 for a block that is not free, has no position given, or whose position is not among
// its starts.
std::vector<int> Encoding::startVars(std::span<const Position> at) const {
    std::vector<int> out(info_.size(), 0);
    std::vector<int> index(info_.size(), -1);
    for (int e : free_) {
        if (static_cast<std::size_t>(e) >= at.size()) continue;
        const Position p = at[static_cast<std::size_t>(e)];
        const auto list = starts(e);
        for (std::size_t k = 0; k < list.size(); ++k)
            if (list[k].day == p.day && list[k].hour == p.hour) index[e] = static_cast<int>(k);
    }
    // Identical blocks are interchangeable: hand their starts out in the order the formula demands. The
    // pairs come in chains e1-e2, e2-e3, ... of one lesson.
    std::vector<int> chain, taken;
    for (std::size_t i = 0; i < symmetric_.size();) {
        chain.assign({symmetric_[i].first, symmetric_[i].second});
        std::size_t j = i + 1;
        while (j < symmetric_.size() && symmetric_[j].first == chain.back())
            chain.push_back(symmetric_[j++].second);
        i = j;
        taken.clear();
        for (int e : chain) taken.push_back(index[e]);
        // If a block of the chain has no known start, the others keep theirs, since there is no
        // full set to hand out.
        if (std::find(taken.begin(), taken.end(), -1) != taken.end()) continue;
        // The blocks share one list of starts, so positions in it can be exchanged: if e1 has
        // start 5 and e2 start 2, e1 gets 2 and e2 gets 5.
        std::sort(taken.begin(), taken.end());
        for (std::size_t k = 0; k < chain.size(); ++k) index[chain[k]] = taken[k];
    }
    for (int e : free_)
        if (index[e] >= 0) out[e] = starts(e)[static_cast<std::size_t>(index[e])].var;
    return out;
}

} // namespace torvik::exact
