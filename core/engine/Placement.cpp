// Placement primitives: the feasibility check, place and remove with the neighbours' blocked matrices,
// candidate positions with consecutive roles and course-hour masks, and the rebuild of all grids.
#include "Engine.h"
#include "ModelIndex.h"
#include "Rules.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <utility>

namespace torvik {

namespace {

RunObserver& silentObserver() {
    static SilentObserver silent;
    return silent;
}

bool validSlot(int e) {
    return e >= 1 && e <= kMaxBlocks;
}

} // namespace

Engine::Engine(Model& model, RunObserver* observer)
    : m_(model), obs_(observer ? observer : &silentObserver()), clock_(&systemClockTime) {}

void Engine::setObserver(RunObserver* observer) {
    obs_ = observer ? observer : &silentObserver();
}

void Engine::reindex() {
    rebuildIndex(m_);
}

// The blocked matrix, the class's attendance, the teacher's open hours, the daily maximum and the days a
// week; d, h and the length are already known to be in range.
bool Engine::canPlaceOnDay(const Block& el, int d, int h, int busy) const {
    assert(rules::inWeek(d, h, el.length));
    if (el.shared) {
        // A shared lesson: every class present and every teacher open, each teacher within the limits.
        const rules::HourMask span = rules::blockHours(h, el.length);
        for (int t = h; t < h + el.length; ++t)
            if (el.blocked[d][t] != 0) return false;
        if ((rules::lessonPresentHours(m_, el, d) & span) != span ||
            (rules::lessonOpenHours(m_, el, d) & span) != span)
            return false;
        if (!rules::furtherTeachersWithin(m_, el, d, el.length)) return false;
    } else {
        // The lesson of one class and one teacher, read straight from their rows: the hot path of a run.
        const int w = rules::weekOf(m_);
        const auto& window = m_.classes[el.classSlot].attendance[w][d];
        const auto& open = m_.teachers[el.teacherSlot].openHours[w][d];
        for (int t = h; t < h + el.length; ++t) {
            if (el.blocked[d][t] != 0) return false;
            if (t < window[0] || t > window[1] || open[t] == 0) return false;
        }
    }
    return rules::withinDailyMaximum(m_, el.teacherSlot, busy, el.length) &&
           rules::withinDayMaximum(m_, el.teacherSlot, busy);
}

int Engine::canPlace(int e, int d, int h) const {
    if (!validSlot(e)) return 0;
    const Block& el = m_.blocks[e];
    // Stored or remembered positions can be -1 or 0: such a block lies outside the week.
    if (!rules::inWeek(d, h, el.length)) return 0;
    return canPlaceOnDay(el, d, h, rules::busyHours(m_, el.teacherSlot, d)) ? 1 : 0;
}

int Engine::place(int e, int d, int h) {
    if (!validSlot(e)) return 0;
    Block& el = m_.blocks[e];
    int match = 0;
    const int listed = std::min(el.candidateCount, kMaxCandidates);
    for (int k = 1; k <= listed; ++k)
        if (el.candidates[k].day == d && el.candidates[k].hour == h) match = k;
    obs_->placing(e, el.candidateCount, match);
    obs_->letMessagesRun();
    RunState& r = m_.run;
    if (r.automaticRun) {
        if (r.placementCounter == 3) {
            obs_->showBlock(e);
            r.placementCounter = 0;
        } else {
            ++r.placementCounter;
        }
    }
    // A placed block (a fixed one a strategy could not take away) must not enter the grids twice.
    if (el.placed) return 0;
    if (!canPlace(e, d, h)) return 0;
    // Slot 0 stands for a missing row; its closed hours and empty attendance keep it out of canPlace.
    assert(el.teacherSlot >= 1 && el.teacherSlot <= m_.teacherCount && el.classSlot >= 1 &&
           el.classSlot <= m_.classCount);

    el.visited = 1;
    el.placed = 1;
    el.day = d;
    el.hour = h;
    occupy(e, d, h);
    neighbours(e, d, h, +1);
    // During the driver a lesson with a course-hour restriction that was placed is not moved again. Outside
    // a run (loading, placing by hand) only the user fixes lessons, and the stages after the driver may move
    // what the engine placed.
    if (m_.run.automaticRun && !enginePlacedMovable_ && m_.courses[el.courseSlot].hourRestricted)
        el.fixed = 1;
    if (selfCheck_) checkAfter("place", e, d, h);
    return 1;
}

int Engine::remove(int e, int d, int h) {
    if (!validSlot(e)) return 0;
    Block& el = m_.blocks[e];
    // Taking away a block that is not in the grids at (d, h) would free cells other lessons hold.
    if (!el.placed || el.day != d || el.hour != h) return 0;
    if (m_.run.automaticRun && el.fixed) return 0;
    el.placed = 0;
    el.visited = 0;
    vacate(e, d, h);
    neighbours(e, d, el.hour, -1);
    if (selfCheck_) checkAfter("remove", e, d, h);
    return 1;
}

// The grids of a block placed at (d, h): its teachers' and its classes' cells and its parts' busy hours.
// canPlace found the hours free: the blocked matrix counts every lesson of its parts and its teachers. A
// class divided into groups may hold several lessons at one hour; its grids show the lowest block.
void Engine::occupy(int e, int d, int h) {
    const Block& el = m_.blocks[e];
    const rules::HourMask span = rules::blockHours(h, el.length);
    if (!el.shared) {
        Teacher& t = m_.teachers[el.teacherSlot];
        SchoolClass& c = m_.classes[el.classSlot];
        for (int x = h; x < h + el.length; ++x) {
            assert(t.blockGrid[d][x] == 0 && (c.parts > 1 || c.blockGrid[d][x] == 0));
            t.blockGrid[d][x] = e;
            t.freeGrid[d][x] = 0;
            t.classGrid[d][x] = c.id;
            if (c.blockGrid[d][x] == 0 || c.blockGrid[d][x] > e) {
                c.blockGrid[d][x] = e;
                c.courseGrid[d][x] = el.courseId;
            }
            c.freeGrid[d][x] = 0;
        }
        for (int u = c.firstUnit; u > 0 && u < c.firstUnit + c.parts; ++u) {
            assert((m_.unitBusy[u][d] & span) == 0);
            m_.unitBusy[u][d] |= span;
        }
        return;
    }
    const int firstClassId = m_.classes[el.classSlot].id;
    for (int slot : rules::teachersOf(m_, el)) {
        Teacher& t = m_.teachers[slot];
        for (int x = h; x < h + el.length; ++x) {
            assert(t.blockGrid[d][x] == 0);
            t.blockGrid[d][x] = e;
            t.freeGrid[d][x] = 0;
            t.classGrid[d][x] = firstClassId;
        }
    }
    for (int slot : rules::classesOf(m_, el)) {
        SchoolClass& c = m_.classes[slot];
        for (int x = h; x < h + el.length; ++x) {
            if (c.blockGrid[d][x] == 0 || c.blockGrid[d][x] > e) {
                c.blockGrid[d][x] = e;
                c.courseGrid[d][x] = el.courseId;
            }
            c.freeGrid[d][x] = 0;
        }
    }
    for (int u : rules::unitsOf(m_, el)) {
        assert((m_.unitBusy[u][d] & span) == 0);
        m_.unitBusy[u][d] |= span;
    }
}

// The cells of a block taken away from (d, h). In a class divided into groups another lesson may still lie
// at an hour; the lowest of them then shows there.
void Engine::vacate(int e, int d, int h) {
    const Block& el = m_.blocks[e];
    const rules::HourMask span = rules::blockHours(h, el.length);
    for (int u : rules::unitsOf(m_, el)) {
        // A placed block holds every cell of its span.
        assert((m_.unitBusy[u][d] & span) == span);
        m_.unitBusy[u][d] &= ~span;
    }
    for (int slot : rules::teachersOf(m_, el)) {
        Teacher& t = m_.teachers[slot];
        for (int x = h; x < h + el.length; ++x) {
            assert(t.blockGrid[d][x] == e);
            t.blockGrid[d][x] = 0;
            t.freeGrid[d][x] = 1;
            t.classGrid[d][x] = 0;
        }
    }
    for (int slot : rules::classesOf(m_, el)) {
        SchoolClass& c = m_.classes[slot];
        for (int x = h; x < h + el.length; ++x) {
            assert(c.parts > 1 || c.blockGrid[d][x] == e);
            if (c.blockGrid[d][x] != e) continue;
            int next = 0;
            if (c.parts > 1)
                for (int f : classBlocks(m_, slot)) {
                    const Block& ef = m_.blocks[f];
                    if (f != e && ef.placed && ef.day == d && x >= ef.hour && x < ef.hour + ef.length) {
                        next = f;
                        break;
                    }
                }
            c.blockGrid[d][x] = next;
            c.courseGrid[d][x] = next ? m_.blocks[next].courseId : 0;
            c.freeGrid[d][x] = next ? 0 : 1;
        }
    }
}

// Block neighbours (delta +1) and unblock neighbours (delta -1) touch exactly the same cells: each lesson
// with a part or a teacher in common (e itself included) counts e once at every hour e forbids it.
void Engine::neighbours(int e, int d, int h, int delta) {
    assert(validSlot(e) && (delta == 1 || delta == -1));
    const Block& el = m_.blocks[e];
    assert(rules::inWeek(d, h, el.length));
    const rules::Placed source = rules::placedAt(m_, el, d, h);
    const auto count = [&](int f) {
        Block& target = m_.blocks[f];
        auto& row = target.blocked[d];
        for (rules::HourMask mask = rules::forbiddenBy(m_, target, source); mask != 0; mask &= mask - 1) {
            int& count = row[std::countr_zero(mask)];
            count += delta;
            // Unblocking takes away only what blocking added.
            assert(count >= 0);
        }
    };
    for (int f : neighbourBlocks(m_, e)) count(f);
}

int Engine::relationKind(int a, int b) const {
    if (!validSlot(a) || !validSlot(b)) return 0;
    return rules::relationKind(m_, m_.blocks[a].courseSlot, m_.blocks[b].courseSlot);
}

bool Engine::hourTest(const Block& el, int d, int v) const {
    // The grids end at hour 16: a position past it would read the next day's row (or past the last day).
    assert(rules::inWeek(d, v, el.length));
    const auto& free = m_.teachers[el.teacherSlot].freeGrid[d];
    for (int t = v; t < v + el.length; ++t)
        if (el.blocked[d][t] != 0 || free[t] != 1) return false;
    return true;
}

void Engine::computeCandidates(int e) {
    if (!validSlot(e)) return;
    Block& el = m_.blocks[e];
    el.candidateCount = 0;
    const int s = el.length;
    if (s < 1 || s > kHours) return;

    // Leader and follower roles together can find more positions than a block lists; the list keeps
    // the first ones after the course-hour mask.
    std::array<Position, 2 * kDays * kHours> found;
    int n = 0;
    const auto add = [&](int d, int v) {
        assert(n < static_cast<int>(found.size()));
        found[n++] = {static_cast<std::int8_t>(d), static_cast<std::int8_t>(v)};
    };

    const CoursePairs& cons = m_.constraints.consecutive;
    RowId leaderCourse = 0, followerCourse = 0;
    bool leader = false, follower = false;
    for (int k = 1; k <= cons.count; ++k) {
        if (!leader && cons.pairs[k][0] == el.courseId) {
            leader = true;
            leaderCourse = cons.pairs[k][1];
        }
        if (!follower && cons.pairs[k][1] == el.courseId) {
            follower = true;
            followerCourse = cons.pairs[k][0];
        }
    }
    // The partner is a lesson of the same students: of the class, or of the parts a group's lesson is for.
    const auto partner = [&](RowId course) {
        for (int f : neighbourBlocks(m_, e))
            if (m_.blocks[f].courseId == course && rules::shareStudents(m_, el, m_.blocks[f])) return f;
        return 0;
    };
    const int pLead = leader ? partner(leaderCourse) : 0;
    const int pFollow = follower ? partner(followerCourse) : 0;

    std::array<int, kDays + 1> busy{};
    for (int d = 1; d <= kDays; ++d) busy[d] = rules::busyHours(m_, el.teacherSlot, d);
    // A candidate never makes the week rules of the lesson's class or teacher worse.
    const rules::ExcessProbe probe(m_, el);
    const bool probing = probe.active();
    const auto fits = [&](int d, int v) {
        return hourTest(el, d, v) && canPlaceOnDay(el, d, v, busy[d]) &&
               !(probing && probe.grows(d, rules::blockHours(v, s)));
    };

    if (pLead) {
        const Block& p = m_.blocks[pLead];
        for (int d = 1; d <= kDays; ++d)
            for (int v = 1; v <= kHours + 1 - s; ++v) {
                if (v + s + p.length > kHours) continue;
                if (!p.placed ? !canPlace(pLead, d, v + s) : (p.day != d || p.hour != v + s)) continue;
                if (fits(d, v)) add(d, v);
            }
    }
    if (pFollow) {
        const Block& p = m_.blocks[pFollow];
        for (int d = 1; d <= kDays; ++d)
            for (int v = 1; v <= kHours + 1 - s; ++v) {
                if (v - p.length < 1) continue;
                if (!p.placed ? !canPlace(pFollow, d, v - p.length) : (p.day != d || p.hour != v - p.length))
                    continue;
                if (fits(d, v)) add(d, v);
            }
    }
    if (n == 0) {
        const auto& window = m_.classes[el.classSlot].attendance[rules::weekOf(m_)];
        for (int d = 1; d <= kDays; ++d) {
            const int last = std::min(window[d][1] - s + 1, kHours + 1 - s);
            for (int v = std::max(window[d][0], 1); v <= last; ++v)
                if (fits(d, v)) add(d, v);
        }
    }
    applyCourseHourRestriction(e, found.data(), n);
    n = std::min(n, kMaxCandidates);
    for (int k = 0; k < n; ++k) el.candidates[k + 1] = found[k];
    el.candidateCount = n;
}

void Engine::applyCourseHourRestriction(int e, Position* list, int& n) const {
    const Block& el = m_.blocks[e];
    if (!m_.courses[el.courseSlot].hourRestricted) return;
    std::array<rules::HourMask, kDays + 1> mask{};
    for (int d = 1; d <= kDays; ++d) mask[d] = rules::courseHourMask(m_, el, d);
    int kept = 0;
    for (int k = 0; k < n; ++k) {
        const Position p = list[k];
        const rules::HourMask span = rules::blockHours(p.hour, el.length);
        if ((mask[p.day] & span) == span) list[kept++] = p;
    }
    n = kept;
}

void Engine::resetGrids() {
    const int w = rules::weekOf(m_);
    for (int i = 1; i <= m_.teacherCount; ++i) {
        Teacher& t = m_.teachers[i];
        for (auto& row : t.classGrid) row.fill(0);
        for (auto& row : t.blockGrid) row.fill(0);
        for (auto& row : t.freeGrid) row.fill(1);
    }
    for (int i = 1; i <= m_.classCount; ++i) {
        SchoolClass& c = m_.classes[i];
        for (int d = 1; d <= kDays; ++d) {
            c.courseGrid[d].fill(0);
            c.blockGrid[d].fill(0);
            c.freeGrid[d].fill(0);
            const auto& window = c.attendance[w][d];
            for (int h = std::max(window[0], 1); h <= std::min(window[1], kHours); ++h) c.freeGrid[d][h] = 1;
        }
    }
    for (auto& busy : m_.unitBusy) busy.fill(0);
    for (int i = 1; i <= m_.blockCount; ++i) {
        Block& el = m_.blocks[i];
        for (int d = 0; d <= kDays; ++d)
            for (int h = 0; h <= kHours; ++h) {
                bool open = true;
                for (int t : rules::teachersOf(m_, el)) open = open && m_.teachers[t].openHours[w][d][h];
                el.blocked[d][h] = open ? 0 : kClosedHourWeight;
            }
    }
    const bool paused = std::exchange(selfCheckPaused_, true);
    for (int i = 1; i <= m_.blockCount; ++i) {
        Block& el = m_.blocks[i];
        if (!el.placed) continue;
        el.placed = 0; // place puts it back; a refused one stays unplaced
        place(i, el.day, el.hour);
    }
    selfCheckPaused_ = paused;
    if (!paused) checkRebuild();
}

void Engine::replaceStoredPlacements() {
    const bool paused = std::exchange(selfCheckPaused_, true);
    for (int i = 1; i <= m_.blockCount; ++i) {
        Block& el = m_.blocks[i];
        if (!el.placed) continue;
        el.placed = 0; // keeps its stored day and hour when it no longer fits
        if (canPlace(i, el.day, el.hour)) place(i, el.day, el.hour);
    }
    selfCheckPaused_ = paused;
    if (!paused) restartSelfCheck("after putting the stored placements back");
}

} // namespace torvik
