// The completion search. Each step takes one unplaced lesson and puts it at a free candidate, or else at
// the position whose blocking lessons are cheapest to evict (recently placed ones are tabu), evicting them
// into the unplaced set; the best state by the driver's order is kept and the search ends in it.
#include "Completion.h"

#include "Engine.h"
#include "ModelIndex.h"
#include "Rules.h"
#include "WeekRules.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <chrono>
#include <climits>
#include <cmath>

namespace torvik {

namespace {

// A block placed within this many steps is tabu: evicting it again at once would undo the last move.
constexpr int kTabuSteps = 5;
constexpr int kTabuCost = 1000;
constexpr int kEvictCost = 10;
constexpr int kHourCost = 4;

constexpr int kMessageSteps = 64;  // turns of the caller's message loop
constexpr int kClockSteps = 128;   // readings of the clock, only to stop
constexpr int kFigureSteps = 2048; // statistics for the figures
// Moves kept since the best state; a search that goes on this long without a better state starts again
// from the best one, which keeps its memory bounded.
constexpr std::size_t kJournalLimit = std::size_t(1) << 20;
constexpr double kLongestBudget = 1e6; // seconds; keeps the deadline within the clock's range

std::uint32_t hoursMask(int h, int s) {
    return rules::blockHours(h, s);
}

int gapsOf(std::uint32_t busy) {
    return rules::gaps(busy);
}

// The run's generator state decides every choice of the search, so the same week and state repeat it.
std::mt19937 generatorFor(long double state) {
    const long double frac = state - std::floor(state);
    const auto bits = static_cast<std::uint64_t>(std::ldexp(frac, 63));
    std::seed_seq seq{static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32)};
    return std::mt19937(seq);
}

} // namespace

CompletionSearch::CompletionSearch(Engine& engine) : engine_(engine), m_(engine.model()) {}

void CompletionSearch::prepare() {
    const int n = m_.blockCount;
    positionStart_.assign(static_cast<std::size_t>(n) + 2, 0);
    positions_.clear();
    for (int e = 1; e <= n; ++e) {
        positionStart_[e] = static_cast<int>(positions_.size());
        const Block& el = m_.blocks[e];
        for (int d = 1; d <= kDays; ++d)
            for (rules::HourMask starts = rules::allowedStarts(m_, el, d); starts != 0; starts &= starts - 1)
                positions_.push_back(
                    {static_cast<std::int8_t>(d), static_cast<std::int8_t>(std::countr_zero(starts))});
    }
    positionStart_[n + 1] = static_cast<int>(positions_.size());

    placedAtStep_.assign(static_cast<std::size_t>(n) + 1, INT64_MIN / 2);
    evictions_.assign(static_cast<std::size_t>(n) + 1, 0);
    open_.items.clear();
    open_.slot.assign(static_cast<std::size_t>(n) + 1, -1);
    stuck_.assign(static_cast<std::size_t>(n) + 1, 0);
    journal_.clear();
    unplaced_ = unplacedHours_ = 0;
    for (int e = 1; e <= n; ++e) {
        const Block& el = m_.blocks[e];
        if (el.placed) continue;
        ++unplaced_;
        unplacedHours_ += el.length;
        markOpen(e);
    }
    dayGaps_.assign(static_cast<std::size_t>(m_.teacherCount + 1) * (kDays + 1), 0);
    gaps_ = 0;
    for (int t = 1; t <= m_.teacherCount; ++t)
        for (int d = 1; d <= kDays; ++d) {
            const int g = gapsOf(rules::busyMask(m_, t, d));
            dayGaps_[static_cast<std::size_t>(t) * (kDays + 1) + d] = g;
            gaps_ += g;
        }
}

void CompletionSearch::updateGaps(int teacherSlot, int d) {
    int& g = dayGaps_[static_cast<std::size_t>(teacherSlot) * (kDays + 1) + d];
    gaps_ -= g;
    g = gapsOf(rules::busyMask(m_, teacherSlot, d));
    gaps_ += g;
}

void CompletionSearch::OpenSet::add(int e) {
    if (slot[e] >= 0) return;
    slot[e] = static_cast<int>(items.size());
    items.push_back(e);
}

void CompletionSearch::OpenSet::erase(int e) {
    const int i = slot[e];
    if (i < 0) return;
    assert(items[static_cast<std::size_t>(i)] == e);
    const int last = items.back();
    items[i] = last;
    slot[last] = i;
    items.pop_back();
    slot[e] = -1;
}

void CompletionSearch::markOpen(int e) {
    if (stuck_[e]) return;
    open_.add(e);
}

void CompletionSearch::markPlaced(int e) {
    open_.erase(e);
}

bool CompletionSearch::place(int e, int d, int h) {
    Block& el = m_.blocks[e];
    const std::uint8_t wasFixed = static_cast<std::uint8_t>(el.fixed != 0);
    if (!engine_.place(e, d, h)) return false;
    journal_.push_back({e, static_cast<std::int8_t>(d), static_cast<std::int8_t>(h), true, wasFixed});
    markPlaced(e);
    --unplaced_;
    unplacedHours_ -= el.length;
    assert(unplaced_ >= 0 && unplacedHours_ >= 0);
    for (int t : rules::teachersOf(m_, el)) updateGaps(t, d);
    placedAtStep_[e] = step_;
    return true;
}

void CompletionSearch::remove(int e) {
    Block& el = m_.blocks[e];
    const int d = el.day, h = el.hour;
    // Only unfixed lessons are chosen, so this is not refused.
    const bool removed = engine_.remove(e, d, h) != 0;
    assert(removed);
    if (!removed) return;
    journal_.push_back({e, static_cast<std::int8_t>(d), static_cast<std::int8_t>(h), false, 0});
    ++unplaced_;
    unplacedHours_ += el.length;
    for (int t : rules::teachersOf(m_, el)) updateGaps(t, d);
    markOpen(e);
}

void CompletionSearch::undoTo(std::size_t length) {
    while (journal_.size() > length) {
        const Move mv = journal_.back();
        journal_.pop_back();
        Block& el = m_.blocks[mv.block];
        if (mv.placed) {
            // A lesson fixed while unplaced may have been placed by the search: taking
            // back the search's own placement leaves the flag as it was before.
            el.fixed = 0;
            [[maybe_unused]] const int removed = engine_.remove(mv.block, mv.day, mv.hour);
            assert(removed);
            el.fixed = mv.wasFixed;
            ++unplaced_;
            unplacedHours_ += el.length;
            markOpen(mv.block);
        } else {
            // Every later move is undone already, so the position it was taken from is free again.
            [[maybe_unused]] const int placed = engine_.place(mv.block, mv.day, mv.hour);
            assert(placed);
            --unplaced_;
            unplacedHours_ -= el.length;
            markPlaced(mv.block);
        }
        for (int t : rules::teachersOf(m_, el)) updateGaps(t, mv.day);
    }
}

int CompletionSearch::pickBlock() {
    return open_.items[rng_() % open_.items.size()];
}

CompletionSearch::Mask CompletionSearch::blockedBy(const Block& e, const Block& f, int fh) const {
    return rules::forbiddenBy(m_, e, rules::placedAt(m_, f, f.day, fh));
}

void CompletionSearch::collectBlockers(int e) {
    const Block& el = m_.blocks[e];
    for (auto& list : blockers_) list.clear();
    // The lessons of its students (whatever the rules tie) and of its teachers (their hours) in slot order.
    for (int f : neighbourBlocks(m_, e)) {
        const Block& ef = m_.blocks[f];
        if (f == e || !ef.placed) continue;
        const bool students = rules::shareStudents(m_, el, ef);
        blockers_[ef.day].push_back({f, students ? blockedBy(el, ef, ef.hour) : hoursMask(ef.hour, ef.length)});
    }
    // e itself is unplaced, so the teacher's grid holds exactly the other lessons.
    for (int d = 1; d <= kDays; ++d) teacherBusy_[d] = rules::busyHours(m_, el.teacherSlot, d);
}

std::int64_t CompletionSearch::evictionCost(int f) const {
    const Block& ef = m_.blocks[f];
    // Lessons evicted often grow dear, which steers the chains away from the cycles they fall into.
    std::int64_t cost = kEvictCost + kHourCost * (ef.length - 1) + evictions_[f];
    if (step_ - placedAtStep_[f] <= kTabuSteps) cost += kTabuCost;
    return cost;
}

int CompletionSearch::freeCandidate(int e) {
    Block& el = m_.blocks[e];
    int best = 0, bestDelta = INT_MAX, ties = 0;
    for (int k = 1; k <= el.candidateCount; ++k) {
        const Position p = el.candidates[k];
        const Mask busy = rules::busyMask(m_, el.teacherSlot, p.day);
        const int delta = gapsOf(busy | hoursMask(p.hour, el.length)) - gapsOf(busy);
        if (delta < bestDelta) {
            bestDelta = delta;
            best = k;
            ties = 1;
        } else if (delta == bestDelta && rng_() % static_cast<unsigned>(++ties) == 0) {
            best = k;
        }
    }
    return best;
}

bool CompletionSearch::step(int e) {
    engine_.computeCandidates(e);
    Block& el = m_.blocks[e];
    if (el.candidateCount > 0) {
        if (const int k = freeCandidate(e); k > 0) {
            if (!place(e, el.candidates[k].day, el.candidates[k].hour)) ++refusals_;
            return true;
        }
    }
    return evict(e) >= 0;
}

// Places e at the position whose blockers cost least to evict and evicts them: 1 done, 0 refused by the
// primitives (everything put back), -1 no position (every one closed or held by fixed lessons).
int CompletionSearch::evict(int e) {
    Block& el = m_.blocks[e];
    assert(!el.placed); // a step takes an unplaced lesson
    collectBlockers(e);
    const int s = el.length;
    const auto withinMaximum = [&](int teacherHours) {
        return rules::withinDailyMaximum(m_, el.teacherSlot, teacherHours, s);
    };
    std::int64_t bestCost = INT64_MAX;
    unsigned ties = 0;
    Position bestPos;
    const bool dayLimited = rules::dayMaximumOf(m_, el.teacherSlot) >= 0;
    const rules::DayMask teacherDays = dayLimited ? rules::lessonDays(m_, el.teacherSlot) : 0;
    // A class whose days begin at the entry hour: a block after the entry hour needs a lesson there.
    const FreeHours& form = m_.classes[el.classSlot].freeHours;
    std::array<int, kDays + 1> entryHour{};
    if (form.on && form.startsAtEntry)
        for (int d = 1; d <= kDays; ++d) {
            const int entry = m_.classes[el.classSlot].attendance[rules::weekOf(m_)][d][0];
            const bool taken = (rules::classBusyMask(m_, el.classSlot, d) & rules::hourBit(entry)) != 0;
            entryHour[d] = taken ? 0 : entry;
        }
    for (int i = positionStart_[e]; i < positionStart_[e + 1]; ++i) {
        const Position p = positions_[i];
        const Mask span = hoursMask(p.hour, s);
        if (entryHour[p.day] != 0 && p.hour > entryHour[p.day]) continue;
        trial_.clear();
        std::int64_t cost = 0;
        int teacherHours = teacherBusy_[p.day];
        bool feasible = true;
        for (const Blocker& b : blockers_[p.day]) {
            if (!(b.hours & span)) continue;
            const Block& ef = m_.blocks[b.block];
            if (ef.fixed) {
                feasible = false;
                break;
            }
            trial_.push_back(b.block);
            cost += evictionCost(b.block);
            if (ef.teacherSlot == el.teacherSlot) teacherHours -= ef.length;
        }
        if (!feasible) continue;
        if (dayLimited && teacherHours == 0 && !(teacherDays & (rules::DayMask{1} << p.day))) {
            // The days a week: a new day for the teacher means emptying another one, the cheapest.
            if (std::popcount(teacherDays) >= rules::dayMaximumOf(m_, el.teacherSlot)) {
                std::int64_t dayCost = INT64_MAX;
                int freedDay = 0;
                for (int d = 1; d <= kDays; ++d) {
                    if (!(teacherDays & (rules::DayMask{1} << d))) continue;
                    std::int64_t c = 0;
                    for (const Blocker& b : blockers_[d]) {
                        const Block& ef = m_.blocks[b.block];
                        if (ef.teacherSlot != el.teacherSlot) continue;
                        if (ef.fixed) {
                            c = INT64_MAX;
                            break;
                        }
                        c += evictionCost(b.block);
                    }
                    if (c < dayCost) {
                        dayCost = c;
                        freedDay = d;
                    }
                }
                if (freedDay == 0 || dayCost == INT64_MAX) continue;
                for (const Blocker& b : blockers_[freedDay])
                    if (m_.blocks[b.block].teacherSlot == el.teacherSlot) trial_.push_back(b.block);
                cost += dayCost;
            }
        }
        if (!withinMaximum(teacherHours)) {
            // The daily maximum: evict more of the teacher's lessons that day, cheapest first.
            extra_.clear();
            for (const Blocker& b : blockers_[p.day]) {
                const Block& ef = m_.blocks[b.block];
                if (ef.teacherSlot != el.teacherSlot || ef.fixed) continue;
                if (std::find(trial_.begin(), trial_.end(), b.block) != trial_.end()) continue;
                extra_.push_back(b.block);
            }
            std::sort(extra_.begin(), extra_.end(), [&](int a, int b) {
                const std::int64_t ca = evictionCost(a), cb = evictionCost(b);
                return ca != cb ? ca < cb : a < b;
            });
            for (int f : extra_) {
                if (withinMaximum(teacherHours)) break;
                trial_.push_back(f);
                cost += evictionCost(f);
                teacherHours -= m_.blocks[f].length;
            }
            if (!withinMaximum(teacherHours)) continue;
        }
        if (weekRules_) {
            // With week rules a move may fail to keep them; the positions are then tried cheapest first.
            options_.push_back({cost, static_cast<std::uint32_t>(rng_()), p, trial_});
            continue;
        }
        if (cost > bestCost) continue;
        if (cost < bestCost) {
            bestCost = cost;
            bestPos = p;
            chosen_.swap(trial_);
            ties = 1;
        } else if (cost == bestCost && rng_() % ++ties == 0) {
            bestPos = p;
            chosen_.swap(trial_);
        }
    }
    if (weekRules_) return evictKeepingWeekRules(e);
    if (bestCost == INT64_MAX) return -1;

    const std::size_t mark = journal_.size();
    for (int f : chosen_) remove(f);
    if (!place(e, bestPos.day, bestPos.hour)) {
        undoTo(mark);
        ++refusals_;
        return 0;
    }
    for (int f : chosen_) ++evictions_[f];
    return 1;
}

// evict() for a model with week rules: the positions found, cheapest first (ties in a random order), until
// one keeps the week rules of everything the move touches.
int CompletionSearch::evictKeepingWeekRules(int e) {
    if (options_.empty()) return -1;
    std::sort(options_.begin(), options_.end(), [](const Option& a, const Option& b) {
        return a.cost != b.cost ? a.cost < b.cost : a.tie < b.tie;
    });
    constexpr std::size_t kTries = 6;
    for (std::size_t i = 0; i < options_.size() && i < kTries; ++i) {
        Option& o = options_[i];
        const std::size_t mark = journal_.size();
        chosen_.swap(o.evicted);
        for (int f : chosen_) remove(f);
        if (!place(e, o.at.day, o.at.hour)) {
            undoTo(mark);
            ++refusals_;
            continue;
        }
        if (!settleAround(e)) {
            undoTo(mark);
            continue;
        }
        for (int f : chosen_) ++evictions_[f];
        options_.clear();
        return 1;
    }
    options_.clear();
    return 0;
}

// After e was placed and its blockers evicted: the classes and teachers the move touched keep their week
// rules again by evicting more, never e itself nor a fixed lesson. False when that cannot be done.
bool CompletionSearch::settleAround(int e) {
    if (!weekRules_) return true;
    holders_.clear();
    const auto touch = [&](int f) {
        const Block& ef = m_.blocks[f];
        for (int c : rules::classesOf(m_, ef)) holders_.push_back({false, c});
        for (int t : rules::teachersOf(m_, ef)) holders_.push_back({true, t});
    };
    touch(e);
    for (int f : chosen_) touch(f);
    const auto movable = [&](int f) { return !m_.blocks[f].fixed; };
    for (std::size_t i = 0; i < holders_.size(); ++i) {
        const auto [teacher, slot] = holders_[i];
        if ((teacher ? rules::teacherExcess(m_, slot) : rules::classExcess(m_, slot)) == 0) continue;
        settled_.clear();
        if (!rules::settleChoice(m_, teacher, slot, e, movable, settled_)) return false;
        for (int f : settled_) {
            remove(f);
            ++evictions_[f];
            touch(f);
        }
    }
    return true;
}

bool CompletionSearch::isBetterThanBest(bool equalCounts) const {
    const RunState& r = m_.run;
    if (unplaced_ != r.bestUnplacedCount) return unplaced_ < r.bestUnplacedCount;
    if (unplacedHours_ != r.bestUnplacedHours) return unplacedHours_ < r.bestUnplacedHours;
    return equalCounts ? gaps_ <= r.bestGapCount : gaps_ < r.bestGapCount;
}

// Saves the current state as the best one. Once the journal starts at the saved best state, only the
// blocks it names can differ from the saved fields, so the full save of statistics() is needed once.
void CompletionSearch::saveBest() {
    RunState& r = m_.run;
    if (!journalFromBest_) {
        engine_.statistics();
    } else {
        for (const Move& mv : journal_) {
            Block& el = m_.blocks[mv.block];
            el.bestPlaced = el.placed ? 1 : 0;
            el.bestDay = el.placed ? el.day : 0;
            el.bestHour = el.placed ? el.hour : 0;
        }
        r.bestUnplacedCount = unplaced_;
        r.bestUnplacedHours = unplacedHours_;
        r.bestGapCount = gaps_;
    }
    journal_.clear();
    journalFromBest_ = true;
}

void CompletionSearch::noteProgress(bool figures) {
    const int bestBefore = m_.run.bestUnplacedCount;
    if (isBetterThanBest(false)) {
        saveBest();
        lastBetterStep_ = step_;
        lastBetterTime_ = std::chrono::steady_clock::now();
    }
    if (figures) {
        // statistics() also saves a state as good as the best one (the newer of equals wins).
        const bool saves = isBetterThanBest(true);
        engine_.statistics();
        if (saves) {
            journal_.clear();
            journalFromBest_ = true;
        }
    }
    if (m_.run.bestUnplacedCount != bestBefore) engine_.completionStage();
}

CompletionResult CompletionSearch::run(const CompletionOptions& options) {
    using SteadyClock = std::chrono::steady_clock;
    const auto start = SteadyClock::now();
    const double budget = std::clamp(options.budgetSeconds, 0.0, kLongestBudget);
    const auto deadline =
        start + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(budget));
    CompletionResult result;
    RunState& r = m_.run;
    // One shuffle order moves the run's generator on, as the driver's strategies do, so the next run
    // searches differently while the same week and state still repeat this one.
    engine_.shuffleOrder();
    rng_ = generatorFor(r.generatorState);
    // Every state of the search keeps the week rules; what a removal before it broke is taken out.
    weekRules_ = rules::hasWeekRules(m_);
    if (weekRules_) engine_.settleWeekRules();
    prepare();
    lastBetterTime_ = start;
    journalFromBest_ = isBetterThanBest(true); // statistics() saves the start state when it is as good
    engine_.statistics();
    result.unplacedBefore = r.bestUnplacedCount;
    engine_.completionStage();
    refusals_ = 0;

    while (!open_.items.empty() && unplaced_ > 0) {
        if (r.stop) {
            result.stopped = true;
            break;
        }
        if (options.stepLimit > 0 && step_ >= options.stepLimit) {
            result.budgetSpent = true;
            break;
        }
        if (options.stallSteps > 0 && step_ - lastBetterStep_ >= options.stallSteps &&
            step_ % kClockSteps == 0 &&
            std::chrono::duration<double>(SteadyClock::now() - lastBetterTime_).count() >=
                options.stallSeconds) {
            break; // its stall steps went by without a better state
        }
        if (step_ % kClockSteps == 0 &&
            (SteadyClock::now() >= deadline || (options.control && options.control->expired()))) {
            result.budgetSpent = true;
            break;
        }
        if (step_ % kMessageSteps == 0) {
            engine_.stageMessages();
            if (options.control && options.control->stopRequested()) {
                result.stopped = true;
                break;
            }
            if (options.quit && options.quit(step_)) break;
        }
        ++step_;
        if (step_ == options.callAt && options.call) options.call();
        const int e = pickBlock();
        if (!step(e)) {
            // Every position of e is closed or held by fixed lessons, which stay where they are.
            stuck_[e] = 1;
            markPlaced(e);
        }
        noteProgress(step_ % kFigureSteps == 0);
        if (journal_.size() > kJournalLimit) undoTo(0);
    }
    if (r.stop) result.stopped = true;

    // Back to the best state: move by move when few were made since, else by putting the saved best
    // state back at once, which keeps a stop prompt however long the search went on without a better state.
    if (journalFromBest_ && journal_.size() > std::size_t(2) * static_cast<std::size_t>(m_.blockCount) + 64) {
        engine_.restoreBestState();
        journal_.clear();
    } else {
        undoTo(0);
    }
    engine_.statistics();
    result.unplacedAfter = r.bestUnplacedCount;
    result.completed = result.unplacedBefore - result.unplacedAfter;
    result.steps = step_;
    result.refusals = refusals_;
    result.seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
    return result;
}

CompletionResult Engine::complete(const CompletionOptions& options) {
    completing_ = true;
    const bool movable = enginePlacedMovable_;
    enginePlacedMovable_ = true;
    CompletionSearch search(*this);
    const CompletionResult result = search.run(options);
    enginePlacedMovable_ = movable;
    completing_ = false;
    return result;
}

void Engine::completionStage() {
    obs_->stage({StageKind::Completion, level_, m_.run.bestUnplacedCount});
    obs_->stepDone();
}

} // namespace torvik
