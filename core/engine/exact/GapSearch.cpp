// The gap stage's neighbourhoods: a seed teacher with gaps and up to two teachers who share a class with
// it; their lessons are freed, every other lesson assumed at its start, and the gaps of the three bounded
// below their current sum by a counter that hangs on an activation literal, disabled after the try.
#include "exact/GapSearch.h"

#include "ModelIndex.h"
#include "exact/ExactStage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>

namespace torvik::exact {

namespace {

// Keeps each try short: a neighbourhood that is not settled within this many conflicts counts as a
// failure and another is drawn.
constexpr int kConflictsPerTry = 2000;
// Besides the seed, so a team has at most three teachers.
constexpr int kPartners = 2;

EncodingOptions gapOptions() {
    EncodingOptions o;
    // Assumptions name the blocks of a lesson one by one: no order among identical ones.
    o.symmetry = false;
    o.countingSlack = -1;
    return o;
}

} // namespace

// The generator starts from a fixed seed, so the sequence of draws repeats from one search to the
// next. The solver is built over enc_ here, yet run() keeps adding variables and clauses to enc_
// between solves.
GapSearch::GapSearch(const Model& model)
    : m_(model), enc_(model, gapOptions()), solver_(enc_, "sat"), rng_(20260611u) {
    teacherClasses_.assign(static_cast<std::size_t>(m_.teacherCount + 1), {});
    for (int e = 1; e <= m_.blockCount; ++e) {
        const Block& el = m_.blocks[e];
        if (el.teacherSlot < 1 || el.teacherSlot > m_.teacherCount) continue;
        auto& list = teacherClasses_[static_cast<std::size_t>(el.teacherSlot)];
        // Each class is listed once per teacher, however many blocks they share; a repeat would
        // count the class's holes twice in the seed's weight.
        if (std::find(list.begin(), list.end(), el.classSlot) == list.end()) list.push_back(el.classSlot);
    }
    // Indicator lists are built on demand and kept for the whole search. The separate "made" flags
    // are needed because an empty list is a valid finished result.
    dayGapVars_.assign(static_cast<std::size_t>(m_.teacherCount + 1) * (kDays + 1), {});
    dayGapMade_.assign(dayGapVars_.size(), 0);
    classHoleVars_.assign(static_cast<std::size_t>(m_.classCount + 1), {});
    classHoleMade_.assign(classHoleVars_.size(), 0);
}

// Counts from at_, the positions of the best week so far, and not from the solver. Classes without
// the free-hour rule count as 0, so their holes never enter the sum that is being lowered.
int GapSearch::holesOf(int c) const {
    if (!m_.classes[c].freeHours.on) return 0;
    std::array<rules::HourMask, kDays + 1> busy{};
    for (int e : classBlocks(m_, c)) {
        const Position p = at_[static_cast<std::size_t>(e)];
        if (p.day >= 1 && p.day <= kDays) busy[p.day] |= rules::blockHours(p.hour, m_.blocks[e].length);
    }
    int total = 0;
    for (int d = 1; d <= kDays; ++d) total += rules::gaps(busy[d]);
    return total;
}

const std::vector<int>& GapSearch::holeVars(int c) {
    std::vector<int>& out = classHoleVars_[static_cast<std::size_t>(c)];
    if (classHoleMade_[static_cast<std::size_t>(c)]) return out;
    // Set before the check below, so a class without the rule is also remembered, with an empty
    // list. The vector of lists keeps its size after construction, so the returned reference stays
    // valid.
    classHoleMade_[static_cast<std::size_t>(c)] = 1;
    if (!m_.classes[c].freeHours.on) return out;
    std::vector<int> hours, busy;
    for (int d = 1; d <= kDays; ++d) {
        hours.clear();
        busy.clear();
        // Takes the lowest set bit and clears it on each turn, so the hours come out in ascending
        // order. gapIndicators() needs that, since it treats neighbouring entries as earlier and
        // later hours.
        for (rules::HourMask todo = rules::presentHours(m_, c, d); todo; todo &= todo - 1) {
            hours.push_back(std::countr_zero(todo));
            busy.push_back(enc_.classBusyVar(c, d, hours.back()));
        }
        const std::vector<int> day = enc_.gapIndicators(hours, busy);
        out.insert(out.end(), day.begin(), day.end());
    }
    return out;
}

GapSearch::~GapSearch() = default;

// One variable fixed to true by a unit clause, made on first need and shared by every pinned hour;
// 0 means that it does not exist yet.
int GapSearch::trueVar() {
    if (!true_) {
        true_ = enc_.newVar();
        enc_.addClause({true_});
    }
    return true_;
}

int GapSearch::gapsOf(int t) const {
    int total = 0;
    for (int d = 1; d <= kDays; ++d) {
        // Blocks that are not free are covered by the pinned hours, so only free blocks are looked
        // up in at_.
        rules::HourMask busy = enc_.pinnedHours(t, d);
        for (int e : teacherBlocks(m_, t)) {
            if (!enc_.isFree(e)) continue;
            const Position p = at_[static_cast<std::size_t>(e)];
            if (p.day == d) busy |= rules::blockHours(p.hour, m_.blocks[e].length);
        }
        total += rules::gaps(busy);
    }
    return total;
}

// Gap indicators of a teacher's day: g(h) is forced true when hour h is free with a lesson before and after.
const std::vector<int>& GapSearch::gapVars(int t, int d) {
    const std::size_t key = static_cast<std::size_t>(t) * (kDays + 1) + d;
    std::vector<int>& out = dayGapVars_[key];
    // The clauses of a day are added once; later tries with the same teacher reuse the same
    // indicators under a new bound.
    if (dayGapMade_[key]) return out;
    dayGapMade_[key] = 1;
    const rules::HourMask pins = enc_.pinnedHours(t, d);
    // The two extra cells let h - 1 and h + 1 be read at both ends of the day. A 0 means that
    // there is no literal, so the hour can hold no lesson.
    std::array<int, kHours + 2> busy{}, before{}, after{};
    for (int h = 1; h <= kHours; ++h)
        busy[h] = (pins & rules::hourBit(h)) ? trueVar() : enc_.busyVar(t, d, h);
    // A chain that carries "some earlier hour is busy" forward, and the next loop mirrors it from
    // the end of the day. With lessons at hours 1 and 4 and none at 2 and 3, before[2] and
    // before[3] are forced, then after[3] and after[2], so both free hours have a lesson on each
    // side.
    for (int h = 2; h <= kHours; ++h) {
        if (!busy[h - 1] && !before[h - 1]) continue;
        before[h] = enc_.newVar();
        for (int src : {busy[h - 1], before[h - 1]})
            if (src) enc_.addClause({-src, before[h]});
    }
    for (int h = kHours - 1; h >= 1; --h) {
        if (!busy[h + 1] && !after[h + 1]) continue;
        after[h] = enc_.newVar();
        for (int src : {busy[h + 1], after[h + 1]})
            if (src) enc_.addClause({-src, after[h]});
    }
    for (int h = 2; h < kHours; ++h) {
        // A pinned hour can never be a gap. The test on true_ matters when nothing has been pinned
        // yet: busy[h] and true_ would then both be 0, and an hour that cannot hold a lesson would
        // be skipped although it can be a gap.
        if (busy[h] == true_ && true_ != 0) continue;
        if (!before[h] || !after[h]) continue;
        const int g = enc_.newVar();
        enc_.addClause({busy[h], -before[h], -after[h], g});
        out.push_back(g);
    }
    return out;
}

// Local search from the model's own placements. Each round frees one small team, demands a
// strictly smaller sum and keeps a solution as the new base. The result is empty when the start
// does not fit the formula or nothing was gained.
std::vector<Position> GapSearch::run(const std::function<bool()>& stop) {
    at_ = placementsOf(m_);
    // Per free block, the variable of the start it has now; these are the literals that hold the
    // other teachers' lessons in place.
    std::vector<int> current(at_.size(), 0);
    for (int e : enc_.freeBlocks()) {
        const Position p = at_[static_cast<std::size_t>(e)];
        for (const Start& s : enc_.starts(e))
            if (s.day == p.day && s.hour == p.hour) current[static_cast<std::size_t>(e)] = s.var;
        // Only a complete week that the formula holds can be improved this way.
        if (!current[static_cast<std::size_t>(e)]) return {};
    }
    if (!enc_.unencodable().empty()) return {};
    std::vector<int> gaps(static_cast<std::size_t>(m_.teacherCount + 1), 0);
    for (int t = 1; t <= m_.teacherCount; ++t) gaps[static_cast<std::size_t>(t)] = gapsOf(t);
    std::vector<int> holes(static_cast<std::size_t>(m_.classCount + 1), 0);
    for (int c = 1; c <= m_.classCount; ++c) holes[static_cast<std::size_t>(c)] = holesOf(c);
    // The sum being lowered: the gaps of all teachers plus the holes of the classes that have the
    // free-hour rule.
    before_ = current_ = std::accumulate(gaps.begin(), gaps.end(), 0) + std::accumulate(holes.begin(), holes.end(), 0);
    // A seed is drawn by its gaps and the holes of its classes.
    const auto weight = [&](int t) {
        int w = gaps[static_cast<std::size_t>(t)];
        // A class's holes count for each of its teachers: 2 holes in a class with three teachers
        // add 6 to the total weight. The weights steer the draw and are not the sum being lowered.
        for (int c : teacherClasses_[static_cast<std::size_t>(t)]) w += holes[static_cast<std::size_t>(c)];
        return w;
    };
    std::vector<int> teamClasses;

    int failures = 0;
    std::vector<int> team, assumptions, bound;
    std::vector<std::uint8_t> inTeam(static_cast<std::size_t>(m_.teacherCount + 1), 0);
    const SatSolver::Poll poll = [&] { return stop(); };
    while (current_ > 0 && !stop()) {
        // The seed: a teacher with gaps, drawn by their number.
        int total = 0;
        for (int t = 1; t <= m_.teacherCount; ++t) total += weight(t);
        // Holes can remain in classes that no listed teacher has, which leaves every weight at 0;
        // the remainder below would then divide by zero.
        if (total == 0) break;
        // A weighted draw. With weights 3, 0 and 2 the total is 5; a pick of 3 becomes 0 after
        // teacher 1, stays 0 after teacher 2 and drops to -2 at teacher 3, who is the seed. A
        // teacher of weight 0 is never drawn.
        int pick = static_cast<int>(rng_() % static_cast<unsigned>(total));
        int seed = 1;
        for (; seed <= m_.teacherCount; ++seed) {
            pick -= weight(seed);
            if (pick < 0) break;
        }
        team.assign({seed});
        std::vector<int> partners;
        for (int c : teacherClasses_[static_cast<std::size_t>(seed)])
            for (int e : classBlocks(m_, c)) {
                const int t = m_.blocks[e].teacherSlot;
                if (t != seed && std::find(partners.begin(), partners.end(), t) == partners.end())
                    partners.push_back(t);
            }
        // Drawn without putting back, so no partner appears twice; a seed with few colleagues gets
        // a smaller team.
        for (int k = 0; k < kPartners && !partners.empty(); ++k) {
            const std::size_t i = rng_() % partners.size();
            team.push_back(partners[i]);
            partners.erase(partners.begin() + static_cast<std::ptrdiff_t>(i));
        }
        for (int t : team) inTeam[static_cast<std::size_t>(t)] = 1;
        int teamGaps = 0;
        for (int t : team) teamGaps += gaps[static_cast<std::size_t>(t)];
        teamClasses.clear();
        for (int t : team)
            for (int c : teacherClasses_[static_cast<std::size_t>(t)])
                if (m_.classes[c].freeHours.on &&
                    std::find(teamClasses.begin(), teamClasses.end(), c) == teamClasses.end())
                    teamClasses.push_back(c);
        // Each class counts once here even when several of the team teach it, matching the single
        // set of hole indicators added to the bound below.
        for (int c : teamClasses) teamGaps += holes[static_cast<std::size_t>(c)];
        assumptions.clear();
        for (int e : enc_.freeBlocks())
            if (!inTeam[static_cast<std::size_t>(m_.blocks[e].teacherSlot)])
                assumptions.push_back(current[static_cast<std::size_t>(e)]);
        bound.clear();
        for (int t : team)
            for (int d = 1; d <= kDays; ++d) {
                const auto& g = gapVars(t, d);
                bound.insert(bound.end(), g.begin(), g.end());
            }
        for (int c : teamClasses) {
            const auto& h = holeVars(c);
            bound.insert(bound.end(), h.begin(), h.end());
        }
        if (teamGaps == 0) {
            for (int t : team) inTeam[static_cast<std::size_t>(t)] = 0;
            ++failures;
            continue;
        }
        // A fresh literal for each try. The counter's clauses are guarded by its negation, so they
        // bind only while it is assumed.
        const int act = enc_.newVar();
        const int guard[] = {-act};
        // One less than the present sum: a team with 5 gaps and holes must reach 4 or fewer, so a
        // solution is always a gain.
        enc_.atMost(bound, teamGaps - 1, guard);
        assumptions.push_back(act);
        const Outcome o = solver_.solve(assumptions, poll, kConflictsPerTry);
        ++tried_;
        // Unsatisfiable and Unknown are both treated as a failed try and leave the current week as
        // it was.
        if (o == Outcome::Satisfiable) {
            for (int e : enc_.freeBlocks()) {
                if (!inTeam[static_cast<std::size_t>(m_.blocks[e].teacherSlot)]) continue;
                for (const Start& s : enc_.starts(e))
                    if (solver_.value(s.var)) {
                        at_[static_cast<std::size_t>(e)] = {s.day, s.hour};
                        current[static_cast<std::size_t>(e)] = s.var;
                        break;
                    }
            }
            // Recounted from the new positions, because the indicators are only ever forced true
            // and may be true without a gap. Only the team and its classes need this: all other
            // lessons were assumed at their starts.
            for (int t : team) {
                const int now = gapsOf(t);
                current_ += now - gaps[static_cast<std::size_t>(t)];
                gaps[static_cast<std::size_t>(t)] = now;
            }
            for (int c : teamClasses) {
                const int now = holesOf(c);
                current_ += now - holes[static_cast<std::size_t>(c)];
                holes[static_cast<std::size_t>(c)] = now;
            }
            failures = 0;
        } else {
            ++failures;
        }
        // Satisfies the counter's clauses for good, so the old bound cannot restrict later tries.
        // It comes after the new starts are read, since a solver's solution does not outlast added
        // clauses.
        enc_.addClause({-act});
        for (int t : team) inTeam[static_cast<std::size_t>(t)] = 0;
        // Every teacher with gaps has been a seed a few times without a gain.
        int seeds = 0;
        for (int t = 1; t <= m_.teacherCount; ++t) seeds += weight(t) > 0;
        // Counts failures in a row, as a gain resets them. With 5 possible seeds the search ends
        // at the 41st.
        if (failures > 4 * seeds + 20) break;
    }
    if (current_ >= before_) return {};
    std::vector<Position> out(at_.size());
    // Only free blocks get a position; the other entries keep the default, so the caller must not
    // read them as places.
    for (int e : enc_.freeBlocks()) out[static_cast<std::size_t>(e)] = at_[static_cast<std::size_t>(e)];
    return out;
}

} // namespace torvik::exact
