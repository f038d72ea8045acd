// The automatic run: statistics with the best state, the first phase, the greedy pass, the level loop with
// passes A, B and C, and the aftermath that puts the best state into the timetable.
#include "Engine.h"
#include "Rules.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace torvik {

namespace {

// Searches for a timetable in stages that share one working state and one best state. run() places
// the blocks with the fewest choices first, fills up greedily, then loops over levels of ever
// heavier exchanges or hands over to the later stages. Between the moves statistics() scores the
// working state and copies it into the best fields of the blocks when it is at least as good.
// solve() wraps this: it saves the starting placement, calls run(), and lets aftermath() rebuild
// the timetable from those best fields. A stop request reaches the stages through the run state,
// which they test between sweeps.
constexpr int kLevelCap = 100;
constexpr int kFallbackMargin = 10;

// With store set, writable must point to a model, which receives the gap count of each teacher for
// that week; counts() passes false and a null pointer because it may not change anything.
int totalGaps(const Model& m, int week, bool store, Model* writable) {
    int total = 0;
    for (int i = 1; i <= m.teacherCount; ++i) {
        const int sum = rules::teacherGaps(m, i);
        if (store) writable->teachers[i].gapCount[week] = sum;
        total += sum;
    }
    return total;
}

} // namespace

// Counts blocks alone, without the week-rule excess that statistics() adds, so the two figures can
// differ for the same state.
int Engine::countUnplaced() const {
    int n = 0;
    for (int i = 1; i <= m_.blockCount; ++i) n += (m_.blocks[i].placed == 0);
    return n;
}

int Engine::gapCount() {
    const int total = totalGaps(m_, rules::weekOf(m_), true, &m_);
    obs_->gaps(total);
    return total;
}

// More than a report: a call can overwrite the best state, so it belongs after a finished move.
// The returned count includes the week-rule excess.
int Engine::statistics() {
    RunState& r = m_.run;
    int total = 0, unplaced = 0, unplacedHours = 0;
    for (int i = 1; i <= m_.blockCount; ++i) {
        const Block& el = m_.blocks[i];
        total += el.length;
        if (!el.placed) {
            ++unplaced;
            unplacedHours += el.length;
        }
    }
    const int g = gapCount();
    // A week rule broken by a removal costs as much as lessons left over: the stages take out lessons
    // until it holds again, so such a state is worth no more than one with those lessons unplaced.
    const int excess = rules::hasWeekRules(m_) ? rules::weekExcess(m_) : 0;
    // Two unplaced blocks of 3 hours together with an excess of 1 score as 3 blocks and 4 hours.
    unplaced += excess;
    unplacedHours += excess;
    // An equal state counts as better, so the best state follows the latest of equals.
    const bool better =
        unplaced < r.bestUnplacedCount ||
        (unplaced == r.bestUnplacedCount && (unplacedHours < r.bestUnplacedHours ||
                                             (unplacedHours == r.bestUnplacedHours && g <= r.bestGapCount)));
    // Blocks decide before hours and hours before gaps: against a best of 2 blocks, 3 hours and 5
    // gaps, a state with 2 blocks, 2 hours and 9 gaps wins.
    if (better) {
        saveBestState();
        r.bestUnplacedCount = unplaced;
        r.bestGapCount = g;
        r.bestUnplacedHours = unplacedHours;
    }
    // Stored even when the state is no better, since fallBackWhenWorse() measures the working
    // state by it.
    r.currentUnplacedHours = unplacedHours;

    RunFigures f;
    f.blockCount = m_.blockCount;
    f.bestUnplacedCount = r.bestUnplacedCount;
    // The best count can hold week-rule excess and so exceed the number of blocks; the clamp keeps
    // the figure from going negative. The percentage below rounds down: 39 of 40 shows 97.
    f.assignedCount = std::max(0, m_.blockCount - r.bestUnplacedCount);
    // A week without blocks is complete; there is nothing to divide by.
    f.percent = m_.blockCount > 0 ? f.assignedCount * 100 / m_.blockCount : 100;
    f.unplacedHours = unplacedHours;
    f.totalHours = total;
    f.bestGapCount = r.bestGapCount;
    f.level = level_;
    f.completing = completing_;
    obs_->figures(f);
    obs_->stepDone();
    return unplaced;
}

void Engine::saveBestState() {
    for (int i = 1; i <= m_.blockCount; ++i) {
        Block& el = m_.blocks[i];
        // Clearing first leaves no old position behind on a block that is unplaced now.
        el.bestDay = el.bestHour = el.bestPlaced = 0;
        if (el.placed) {
            el.bestDay = el.day;
            el.bestHour = el.hour;
            el.bestPlaced = 1;
        }
    }
}

// Blocks come out at their current positions before the grids are reset, and the saved positions
// go in last. Unlike aftermath(), this places them without asking canPlace().
void Engine::restoreBestState() {
    for (int i = 1; i <= m_.blockCount; ++i) {
        const Block& el = m_.blocks[i];
        if (el.placed) remove(i, el.day, el.hour);
    }
    resetGrids();
    for (int i = 1; i <= m_.blockCount; ++i) {
        const Block& el = m_.blocks[i];
        if (el.bestPlaced) place(i, el.bestDay, el.bestHour);
    }
}

// Releases the blocks listed in engineFixed, counted from 1, and empties the list; fixed flags of
// blocks not listed there stay.
void Engine::clearEngineFixed() {
    RunState& r = m_.run;
    for (int i = 1; i <= r.engineFixedCount; ++i) m_.blocks[r.engineFixed[i]].fixed = 0;
    r.engineFixedCount = 0;
}

bool Engine::fallBackWhenWorse() {
    const RunState& r = m_.run;
    // The margin is in hours: with a best of 4 unplaced hours, 14 is still tolerated and 15 brings
    // the best state back.
    if (r.currentUnplacedHours <= r.bestUnplacedHours + kFallbackMargin) return false;
    clearEngineFixed();
    restoreBestState();
    return true;
}

// The unplaced blocks are listed before the first strategy call, because a strategy may place or
// take out blocks as it works. A block that loses its place meanwhile and is not on the list waits
// for the next sweep. The list is shared scratch space, so a strategy must not start a sweep
// itself. Stop requests are left to the callers.
void Engine::sweep(void (Engine::*strategy)(int), bool longerOnly) {
    auto& list = m_.scratch.sweep;
    int n = 0;
    for (int i = 1; i <= m_.blockCount; ++i) {
        const Block& el = m_.blocks[i];
        if (!el.placed && (!longerOnly || el.length > 1)) list[n++] = i;
    }
    for (int k = 0; k < n; ++k) {
        const int a = list[k];
        // An earlier strategy call in this sweep may have placed the block already.
        if (m_.blocks[a].placed) continue;
        (this->*strategy)(a);
        statistics();
        obs_->stepDone();
    }
}

// The teacher exchange runs again after the class exchange, giving the blocks still left another
// try on the changed timetable. False means the pass was stopped.
bool Engine::displacementPass() {
    if (m_.run.stop) return false;
    statistics();
    for (auto s : {&Engine::freeClassHours, &Engine::displaceClassLesson, &Engine::exchangeWithTeacher,
                   &Engine::exchangeWithClass, &Engine::exchangeWithTeacher}) {
        sweep(s);
        if (m_.run.stop) return false;
    }
    statistics();
    return true;
}

void Engine::exchangePass() {
    for (auto s : {&Engine::exchangeWithTeacher, &Engine::exchangeWithClass, &Engine::exchangeWithTeacher,
                   &Engine::freeClassHoursQuietly, &Engine::exchangeWithTeacher, &Engine::exchangeWithClass,
                   &Engine::exchangeWithTeacher}) {
        sweep(s);
        if (m_.run.stop) return;
    }
    statistics();
}

void Engine::longLessonPass() {
    if (m_.run.stop) return;
    statistics();
    clearEngineFixed();
    // Blocks of one hour are left out here; the exchanges that follow take up whatever is
    // unplaced, single hours included.
    sweep(&Engine::makeRoomForLongLesson, true);
    if (m_.run.stop) return;
    for (auto s : {&Engine::exchangeWithTeacher, &Engine::exchangeWithClass, &Engine::exchangeWithTeacher}) {
        sweep(s);
        if (m_.run.stop) return;
    }
}

void Engine::improveBestState() {
    // Gains on the working state would be lost: it is never better than the best state put back later.
    clearEngineFixed();
    restoreBestState();
    gapImprovement();
}

// The level loop: passes A, B and C level by level up to level 100. With handOverAfter > 0 it ends once
// that many levels in a row brought no better state; a deadline, when given, ends it too.
void Engine::levelLoop(int handOverAfter, const Deadline* deadline) {
    RunState& r = m_.run;
    int quietLevels = 0;
    int handOverCount = r.bestUnplacedCount, handOverHours = r.bestUnplacedHours;
    for (level_ = 1;; ++level_) {
        // While this stays 0, a later run skips the first phase and starts with the greedy pass.
        r.firstPhase = 0;
        statistics();
        fallBackWhenWorse();
        obs_->stage({StageKind::Level, level_, 0});
        obs_->stepDone();
        const int before = r.bestUnplacedCount;
        displacementPass();
        if (r.stop) break;
        countUnplaced();
        statistics();
        obs_->stepDone();
        // The heavier passes run when the lighter ones left the best block count unchanged. Fewer
        // hours or gaps alone do not count as a gain here.
        if (r.bestUnplacedCount == before) {
            exchangePass();
            statistics();
            if (r.bestUnplacedCount == before) longLessonPass();
        }
        if (r.stop) break;
        int left = countUnplaced();
        statistics();
        obs_->stepDone();
        if (left == 0) break;
        if (r.stop) break;
        left = countUnplaced();
        statistics();
        obs_->stepDone();
        if (left == 0 || r.stop) break;
        // With a limit of 3, three levels in a row without a gain end the loop, and a gain sets
        // the count back to 0. Unlike the test above, fewer unplaced hours count as a gain here;
        // fewer gaps do not.
        if (handOverAfter > 0) {
            const bool better = r.bestUnplacedCount < handOverCount ||
                                (r.bestUnplacedCount == handOverCount && r.bestUnplacedHours < handOverHours);
            if (better) {
                handOverCount = r.bestUnplacedCount;
                handOverHours = r.bestUnplacedHours;
                quietLevels = 0;
            } else if (++quietLevels >= handOverAfter) {
                break;
            }
        }
        // The pointer merely switches the test on; the time is read through control_, which run()
        // set up with the same deadline.
        if (deadline && control_ && control_->expired()) break;
        if (level_ >= kLevelCap) break;
    }
}

// Without options.complete the level loop runs without a deadline and gap improvement may follow;
// with it, the loop is a shorter prelude to afterDriver(). A summary with started still false
// tells solve() that nothing was touched.
RunSummary Engine::run(const RunOptions& options) {
    RunSummary summary;
    RunState& r = m_.run;
    const int n = m_.blockCount;
    level_ = 0;
    if (n > kMaxShuffle) return summary; // checkStart() refuses such a week

    // The fixed flags as the run finds them are the user's pins; what the engine fixes lasts this run.
    for (int e = 1; e <= n; ++e) {
        Block& el = m_.blocks[e];
        el.pinned = el.fixed ? 1 : 0;
        if (el.pinned && el.placed && m_.courses[el.courseSlot].hourRestricted) ++summary.pinnedRestricted;
    }
    // The bounds turn a negative budget into 0 and keep the conversion to clock ticks below within
    // range.
    const double budget = std::clamp(options.budgetSeconds, 0.0, 1e6);
    const auto now = runClock_ ? runClock_() : std::chrono::steady_clock::now();
    const Deadline deadline =
        now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(budget));
    // Every stage reads the stop request and the deadline here; it lives as long as the run.
    RunControl control(options.complete ? deadline : Deadline::max(), runClock_);
    control_ = &control;
    // control is a local object, so control_ must be cleared on every way out, the early return of
    // the first phase included, or it would dangle.
    struct Release {
        RunControl*& slot;
        ~Release() { slot = nullptr; }
    } release{control_};
    enginePlacedMovable_ = false;

    resetGrids();
    r.automaticRun = 1;
    r.bestUnplacedCount = r.bestUnplacedHours = r.bestGapCount = kBestUnset;
    r.startTime = clock_();
    r.stop = 0;
    obs_->runStarted(n);
    statistics();
    summary.started = true;

    // Common exit once the run has started; it resets the engine settings that must not leak into
    // the next run.
    const auto finish = [&](bool stopped) {
        summary.stopped = stopped;
        summary.levels = level_;
        enginePlacedMovable_ = false;
        stageBudget_ = 0.0;
        obs_->runEnded(stopped);
        return summary;
    };

    if (r.firstPhase) {
        // i counts rounds, not blocks: a round picks one block at most, and what remains unplaced
        // goes to the greedy pass.
        for (int i = r.firstPhasePosition; i <= n - 1; ++i) {
            obs_->letMessagesRun();
            if (r.stop) {
                // The working state is stored without comparing scores, because aftermath()
                // rebuilds from the best fields and the next run carries on from that placement.
                saveBestState();
                r.firstPhasePosition = i; // the next run continues here
                return finish(true);
            }
            // Running out of time ends this phase alone; the greedy pass still follows.
            if (options.complete && control.expired()) break;
            for (int e = 1; e <= n; ++e)
                if (!m_.blocks[e].placed) computeCandidates(e);
            bool handled = false;
            for (int e = 1; e <= n; ++e) {
                Block& el = m_.blocks[e];
                // A block without candidates gets one exchange attempt; visited keeps it out of
                // later rounds.
                if (el.placed || el.visited || el.candidateCount != 0) continue;
                exchangeWithTeacher(e);
                el.visited = 1;
                handled = true;
            }
            // The exchanges may have moved lessons, so the candidate counts are out of date before
            // the choice below.
            if (handled)
                for (int e = 1; e <= n; ++e)
                    if (!m_.blocks[e].placed) computeCandidates(e);
            int chosen = 0, fewest = 0;
            for (int e = 1; e <= n; ++e) {
                const Block& el = m_.blocks[e];
                if (el.placed || el.visited) continue;
                // A block with a single candidate is taken at once, before another lesson can use
                // up that place. Otherwise the fewest candidates win and ties go to the lower
                // number: counts of 3, 2 and 2 choose the second block.
                if (el.candidateCount == 1) {
                    chosen = e;
                    break;
                }
                if (fewest == 0 || el.candidateCount < m_.blocks[fewest].candidateCount) fewest = e;
            }
            if (chosen == 0) chosen = fewest;
            if (chosen != 0) {
                Block& el = m_.blocks[chosen];
                computeCandidates(chosen);
                // Set even if no candidate is left, so the block is not chosen again and the phase
                // moves on.
                el.visited = 1;
                if (el.candidateCount > 0) place(chosen, el.candidates[1].day, el.candidates[1].hour);
            }
            statistics();
        }
    }

    // Ignores visited, so blocks the first phase gave up on get another chance. Candidates are
    // computed just before each placement because the previous one may have taken their hours.
    for (int e = 1; e <= n; ++e) {
        Block& el = m_.blocks[e];
        if (el.placed) continue;
        computeCandidates(e);
        if (el.candidateCount > 0) place(e, el.candidates[1].day, el.candidates[1].hour);
    }
    const int afterGreedy = countUnplaced();
    statistics();
    obs_->stepDone();
    r.bestUnplacedCount = afterGreedy;
    obs_->greedyPassDone();

    if (!options.complete) {
        levelLoop(0, nullptr);
        if (options.gapImprovement && !r.stop) improveBestState();
        return finish(r.stop != 0);
    }
    // When nothing is left over the loop is skipped, and the summary reports 0 levels.
    if (options.handOverLevels > 0 && !r.stop && countUnplaced() > 0)
        levelLoop(options.handOverLevels, &deadline);
    // The first phase is over once the driver hands over, as after its first level.
    r.firstPhase = 0;
    if (!r.stop) afterDriver(options, deadline, summary);
    return finish(r.stop != 0);
}

// Rebuilds the week from scratch instead of trusting the working state: lessons out, grids back to
// the opening hours, best positions in. The best flags are cleared last, since the placing loop
// still reads them.
void Engine::aftermath() {
    RunState& r = m_.run;
    const int w = rules::weekOf(m_);
    clearEngineFixed();
    r.automaticRun = 0;
    for (int i = 1; i <= m_.blockCount; ++i) {
        const Block& el = m_.blocks[i];
        if (el.placed) remove(i, el.day, el.hour);
    }
    for (int i = 1; i <= m_.teacherCount; ++i) {
        Teacher& t = m_.teachers[i];
        for (int d = 1; d <= kDays; ++d)
            for (int h = 1; h <= kHours; ++h) {
                t.classGrid[d][h] = 0;
                t.freeGrid[d][h] = t.openHours[w][d][h];
            }
        t.placedHours[w] = 0;
    }
    for (int i = 1; i <= m_.classCount; ++i) {
        SchoolClass& c = m_.classes[i];
        for (int d = 1; d <= kDays; ++d) {
            for (int h = 1; h <= kHours; ++h) {
                c.courseGrid[d][h] = 0;
                c.freeGrid[d][h] = 0;
            }
            const auto& window = c.attendance[w][d];
            // A window of 0 to 5 opens hours 1 to 5, while 0 to 0 leaves the day closed.
            for (int h = std::max(window[0], 1); h <= std::min(window[1], kHours); ++h) c.freeGrid[d][h] = 1;
        }
    }
    for (int i = 1; i <= m_.blockCount; ++i) {
        // A best position that canPlace() refuses leaves the block unplaced.
        const Block& el = m_.blocks[i];
        if (el.bestPlaced && canPlace(i, el.bestDay, el.bestHour)) place(i, el.bestDay, el.bestHour);
    }
    for (int i = 1; i <= m_.blockCount; ++i) {
        Block& el = m_.blocks[i];
        el.bestPlaced = 0;
        // Only the user's pins outlive the run.
        el.fixed = el.pinned;
    }
    // The week the run leaves keeps every week rule; what breaks one is left over.
    settleWeekRules();
}

RunSummary Engine::solve(const RunOptions& options) {
    // Gives the best fields the current placement, so old positions from an earlier run cannot
    // reach aftermath().
    saveBestState();
    RunSummary summary = run(options);
    if (summary.started) aftermath();
    return summary;
}

int Engine::elapsedSeconds() const {
    // The namespace is needed because the member function hides the free one of the same name.
    return torvik::elapsedSeconds(m_.run.startTime, clock_());
}

// Wraps at midnight: from 23:59:50 to 00:00:10 the difference is -86380, which becomes 20 seconds.
// Whole days are lost, so a span of 24 hours gives 0.
int elapsedSeconds(const ClockTime& start, const ClockTime& now) {
    constexpr int kDay = 24 * 3600;
    const int from = start.hour * 3600 + start.minute * 60 + start.second;
    const int to = now.hour * 3600 + now.minute * 60 + now.second;
    return ((to - from) % kDay + kDay) % kDay;
}

ClockTime systemClockTime() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
#ifdef _WIN32
    // The two platform calls take their arguments in opposite order; both fill the local buffer
    // rather than the static one std::localtime shares.
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // The last field holds hundredths of a second: 987 ms gives 98.
    return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms / 10)};
}

// Reads the timetable as it stands and stores nothing; the unplaced figures leave out the
// week-rule excess.
TimetableCounts Engine::counts() const {
    TimetableCounts c;
    c.blocks = m_.blockCount;
    for (int i = 1; i <= m_.blockCount; ++i) {
        const Block& el = m_.blocks[i];
        c.hours += el.length;
        if (el.placed) {
            ++c.placed;
        } else {
            ++c.unplaced;
            c.unplacedHours += el.length;
        }
    }
    c.gaps = totalGaps(m_, rules::weekOf(m_), false, nullptr);
    return c;
}

} // namespace torvik
