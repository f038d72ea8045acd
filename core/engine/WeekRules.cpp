// Keeping the week rules after removals: which lessons to take out so that a class's free-hour form and a
// teacher's gap limit hold again, and the engine's pass that takes them out of the whole week.
#include "Engine.h"
#include "ModelIndex.h"
#include "WeekRules.h"

#include <algorithm>
#include <bit>

namespace torvik::rules {

namespace {

// One lesson of the holder on one day, as the choice sees it.
struct DayBlock {
    int block;
    HourMask span;
};

// Runs of a day: maximal stretches of `filled` hours, lowest first.
std::vector<HourMask> runsOf(HourMask filled) {
    std::vector<HourMask> runs;
    while (filled) {
        const int first = std::countr_zero(filled);
        int last = first;
        while (filled & hourBit(last + 1)) ++last;
        runs.push_back(hourRange(first, last));
        filled &= ~hourRange(first, last);
    }
    return runs;
}

} // namespace

bool settleChoice(const Model& m, bool teacher, int slot, int keep, const std::function<bool(int)>& movable,
                  std::vector<int>& out) {
    const auto holderExcess = [&](const std::array<HourMask, kDays + 1>& busy) {
        if (teacher) {
            int gapHours = 0;
            for (int d = 1; d <= kDays; ++d) gapHours += limitedGaps(m, slot, d, busy[d]);
            return teacherExcess(m, slot, gapHours);
        }
        int holes = 0, late = 0;
        for (int d = 1; d <= kDays; ++d) {
            const ClassDay day = classDay(m, slot, d, busy[d]);
            holes += day.holes;
            late += day.lateStart;
        }
        return classExcess(m, slot, holes, late);
    };
    if (teacher ? !hasGapLimit(m, slot) : !hasFreeHourForm(m, slot)) return true;

    std::array<std::vector<DayBlock>, kDays + 1> lessons;
    std::array<HourMask, kDays + 1> busy{};
    for (int e : teacher ? teacherBlocks(m, slot) : classBlocks(m, slot)) {
        const Block& el = m.blocks[e];
        if (!el.placed || !inWeek(el.day, el.hour, el.length)) continue;
        const HourMask span = blockHours(el.hour, el.length);
        lessons[el.day].push_back({e, span});
        busy[el.day] |= span;
    }
    // Hours a teacher is closed between lessons join the runs on both sides when they count as no gaps.
    const auto filler = [&](int d) -> HourMask {
        if (!teacher || !m.teachers[slot].gapsBetweenOpenHours || busy[d] == 0) return 0;
        const int first = std::countr_zero(busy[d]), last = 31 - std::countl_zero(busy[d]);
        return hourRange(first, last) & ~openHours(m, slot, d);
    };

    for (int excess = holderExcess(busy); excess > 0; excess = holderExcess(busy)) {
        // The candidate takings: the first or the last run of a day with holes, or a whole day that starts
        // late. The best lowers the excess most per hour taken, then takes fewer hours.
        int bestDay = 0, bestGain = 0, bestCost = 0;
        HourMask bestHours = 0;
        for (int d = 1; d <= kDays; ++d) {
            if (busy[d] == 0) continue;
            const std::vector<HourMask> runs = runsOf(busy[d] | filler(d));
            std::vector<HourMask> options;
            if (runs.size() >= 2) {
                options.push_back(runs.front());
                options.push_back(runs.back());
            }
            if (!teacher && classDay(m, slot, d, busy[d]).lateStart > 0) options.push_back(busy[d]);
            for (HourMask hours : options) {
                bool allowed = true;
                int cost = 0;
                HourMask taken = 0;
                for (const DayBlock& b : lessons[d]) {
                    if (!(b.span & hours)) continue;
                    if (b.block == keep || !movable(b.block)) {
                        allowed = false;
                        break;
                    }
                    taken |= b.span;
                    cost += std::popcount(b.span);
                }
                if (!allowed || cost == 0) continue;
                auto after = busy;
                after[d] &= ~taken;
                const int gain = excess - holderExcess(after);
                if (gain <= 0) continue;
                // gain / cost larger, or equal with fewer hours taken.
                const bool better = bestDay == 0 || gain * bestCost > bestGain * cost ||
                                    (gain * bestCost == bestGain * cost && cost < bestCost);
                if (better) {
                    bestDay = d;
                    bestGain = gain;
                    bestCost = cost;
                    bestHours = taken;
                }
            }
        }
        if (bestDay == 0) return false;
        auto& list = lessons[bestDay];
        for (auto it = list.begin(); it != list.end();) {
            if (it->span & bestHours) {
                out.push_back(it->block);
                it = list.erase(it);
            } else {
                ++it;
            }
        }
        busy[bestDay] &= ~bestHours;
    }
    return true;
}

} // namespace torvik::rules

namespace torvik {

int Engine::settleWeekRules() {
    if (!rules::hasWeekRules(m_)) return 0;
    int taken = 0;
    std::vector<int> out;
    const auto movable = [&](int e) {
        const Block& el = m_.blocks[e];
        return !el.fixed && !el.pinned;
    };
    // Taking lessons out of a class may open gaps of their teachers and the other way round: until
    // nothing more is taken.
    for (bool changed = true; changed;) {
        changed = false;
        for (int pass = 0; pass < 2; ++pass) {
            const bool teacher = pass == 1;
            const int count = teacher ? m_.teacherCount : m_.classCount;
            for (int s = 1; s <= count; ++s) {
                if ((teacher ? rules::teacherExcess(m_, s) : rules::classExcess(m_, s)) == 0) continue;
                out.clear();
                rules::settleChoice(m_, teacher, s, 0, movable, out);
                for (int e : out) {
                    const Block& el = m_.blocks[e];
                    if (remove(e, el.day, el.hour)) {
                        ++taken;
                        changed = true;
                    }
                }
            }
        }
    }
    return taken;
}

bool Engine::weekComplete() const {
    return countUnplaced() == 0 && rules::weekExcess(m_) == 0;
}

} // namespace torvik
