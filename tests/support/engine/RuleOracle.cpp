/*
 * Compares the engine's answers with ones worked out from the rules module, along a seeded random
 * walk through the week. A drawn block that is placed gets removed; one that is not has its starts
 * compared and then goes to one of its listed candidates, so both sides keep answering about a
 * changing model. The first mismatch ends the walk with a text naming the seed and block.
 */
#include "RuleOracle.h"

#include "Diagnostics.h"
#include "Rules.h"

#include <random>
#include <set>
#include <utility>

namespace torvik::test {

bool rulesAllow(const Model& m, int e, int d, int h) {
    const Block& el = m.blocks[e];
    if (!rules::fitsAlone(m, el, d, h)) return false;
    for (int t : rules::teachersOf(m, el)) {
        const int busy = rules::busyHours(m, t, d);
        if (!rules::withinDailyMaximum(m, t, busy, el.length) || !rules::withinDayMaximum(m, t, busy))
            return false;
    }
    const rules::HourMask block = rules::blockHours(h, el.length);
    // Slots count from 1. Block e is not skipped when it is itself placed on day d, so ask about
    // an unplaced block, as the walk does.
    for (int f = 1; f <= m.blockCount; ++f) {
        const Block& ef = m.blocks[f];
        if (!ef.placed || ef.day != d) continue;
        if (rules::forbiddenBy(m, el, rules::placedAt(m, ef, d, ef.hour)) & block) return false;
    }
    return true;
}

bool candidateByRules(const Model& m, int e, int d, int h) {
    const Block& el = m.blocks[e];
    const rules::HourMask span = rules::blockHours(h, el.length);
    // Every hour of the block has to be permitted: a two-hour block with only its first hour in
    // the mask fails.
    if ((rules::courseHourMask(m, el, d) & span) != span) return false;
    return !rules::ExcessProbe(m, el).grows(d, span);
}

std::string walkDisagreement(Model& m, Engine& engine, unsigned seed, int steps) {
    // Raw generator output with a modulo, not a distribution, so a reported seed replays the same
    // draws.
    std::mt19937 rng(seed * 7919u);
    for (int step = 0; step < steps; ++step) {
        const int e = 1 + static_cast<int>(rng() % unsigned(m.blockCount));
        Block& el = m.blocks[e];
        const std::string block = "seed " + std::to_string(seed) + " block " + std::to_string(e);
        if (el.placed) {
            if (!engine.remove(e, el.day, el.hour)) return block + ": its removal was refused";
            continue;
        }
        engine.computeCandidates(e);
        std::set<std::pair<int, int>> listed;
        for (int k = 1; k <= el.candidateCount; ++k)
            listed.insert({el.candidates[k].day, el.candidates[k].hour});
        for (int d = 1; d <= 5; ++d)
            for (int h = 1; h + el.length - 1 <= kHours; ++h) {
                const std::string where = block + " at " + std::to_string(d) + "/" + std::to_string(h);
                const bool allowed = rulesAllow(m, e, d, h);
                if ((engine.canPlace(e, d, h) != 0) != allowed) return where + ": canPlace disagrees";
                const bool candidate = allowed && candidateByRules(m, e, d, h);
                // The set holds a start once or not at all, so this catches both a missing
                // candidate and an extra one.
                if (listed.count({d, h}) != (candidate ? 1u : 0u)) return where + ": the candidates disagree";
                if (reasonsAt(m, e, d, h).empty() != candidate) return where + ": the reasons disagree";
            }
        // With no candidate the block stays out and the step is spent.
        if (el.candidateCount > 0) {
            const Position p = el.candidates[1 + rng() % unsigned(el.candidateCount)];
            if (!engine.place(e, p.day, p.hour)) return block + ": placing it at a candidate was refused";
        }
    }
    return {};
}

} // namespace torvik::test
