// Placement primitives: the feasibility check, place and remove with the neighbours' blocked matrices,
// candidate positions with consecutive roles and course-hour masks, and the rebuild of all grids.
#include "Engine.h"
#include "ModelIndex.h"
#include "RunTexts.h"

#include <algorithm>

namespace torvik {

namespace {

RunObserver& silentObserver() {
    static SilentObserver silent;
    return silent;
}

bool validSlot(int e) {
    return e >= 1 && e <= kMaxEleman;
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

int Engine::week() const {
    const int w = m_.run.currentWeek;
    return (w >= 0 && w < kWeeks) ? w : 0;
}

int Engine::busyHours(int teacherSlot, int d) const {
    const auto& row = m_.ogretmen[teacherSlot].classGrid[d];
    int n = 0;
    for (int h = 1; h <= kHours; ++h) n += (row[h] != 0);
    return n;
}

// The three per-hour tests and the daily maximum; d, h and the length are already known to be in range.
bool Engine::canPlaceOnDay(const Eleman& el, int d, int h, int busy) const {
    const int w = week();
    const auto& window = m_.sinif[el.sinifSlot].attendance[w][d];
    const auto& open = m_.ogretmen[el.ogretmenSlot].openHours[w][d];
    for (int t = h; t < h + el.SURE; ++t) {
        if (el.blocked[d][t] != 0) return false;
        if (t < window[0] || t > window[1]) return false;
        if (open[t] == 0) return false;
    }
    return el.SURE + busy <= m_.kisitlama.MAX_SAAT_ADEDI;
}

int Engine::canPlace(int e, int d, int h) const {
    if (!validSlot(e)) return 0;
    const Eleman& el = m_.eleman[e];
    // Stored or remembered positions can be -1 or 0: such a block lies outside the week.
    if (d < 1 || d > kDays || h < 1 || el.SURE < 1 || h + el.SURE - 1 > kHours) return 0;
    return canPlaceOnDay(el, d, h, busyHours(el.ogretmenSlot, d)) ? 1 : 0;
}

int Engine::place(int e, int d, int h) {
    if (!validSlot(e)) return 0;
    Eleman& el = m_.eleman[e];
    int match = 0;
    const int listed = std::min(el.candidateCount, kMaxCandidates);
    for (int k = 1; k <= listed; ++k)
        if (el.candidates[k].day == d && el.candidates[k].hour == h) match = k;
    obs_->placing(e, el.candidateCount, match);
    obs_->letMessagesRun();
    RunState& r = m_.run;
    if (r.automaticRun) {
        if (r.placementCounter == 3) {
            obs_->showElement(e);
            r.placementCounter = 0;
        } else {
            ++r.placementCounter;
        }
    }
    // A placed element (a fixed one a strategy could not take away) must not enter the grids twice.
    if (el.YERLESTIMI) return 0;
    if (!canPlace(e, d, h)) return 0;

    el.visited = 1;
    el.YERLESTIMI = 1;
    el.GUN_ID = d;
    el.SAAT_ID = h;
    Ogretmen& t = m_.ogretmen[el.ogretmenSlot];
    Sinif& c = m_.sinif[el.sinifSlot];
    for (int x = h; x < h + el.SURE; ++x) {
        t.elementGrid[d][x] = e;
        c.elementGrid[d][x] = e;
        t.freeGrid[d][x] = 0;
        c.freeGrid[d][x] = 0;
        t.classGrid[d][x] = c.id;
        c.courseGrid[d][x] = el.DERS_ID;
    }
    neighbours(e, d, h, +1);
    // A lesson with a course-hour restriction that was placed is not moved again.
    if (m_.ders[el.dersSlot].hourRestricted) el.CAKILDIMI = 1;
    return 1;
}

int Engine::remove(int e, int d, int h) {
    if (!validSlot(e)) return 0;
    Eleman& el = m_.eleman[e];
    // Taking away an element that is not in the grids at (d, h) would free cells other lessons hold.
    if (!el.YERLESTIMI || el.GUN_ID != d || el.SAAT_ID != h) return 0;
    if (m_.run.automaticRun && el.CAKILDIMI) return 0;
    el.YERLESTIMI = 0;
    el.visited = 0;
    Ogretmen& t = m_.ogretmen[el.ogretmenSlot];
    Sinif& c = m_.sinif[el.sinifSlot];
    for (int x = h; x < h + el.SURE; ++x) {
        t.elementGrid[d][x] = 0;
        c.elementGrid[d][x] = 0;
        t.freeGrid[d][x] = 1;
        c.freeGrid[d][x] = 1;
        t.classGrid[d][x] = 0;
        c.courseGrid[d][x] = 0;
    }
    neighbours(e, d, el.SAAT_ID, -1);
    return 1;
}

// Block neighbours (delta +1) and unblock neighbours (delta -1) touch exactly the same cells.
void Engine::neighbours(int e, int d, int h, int delta) {
    const Eleman& el = m_.eleman[e];
    const int s = el.SURE;

    // 1. Other blocks of the same assignment: the whole day, except the hours beside e for a flexible course.
    const Sod& own = m_.sod[el.sodSlot];
    for (int i = 1; i <= own.elementCount; ++i) {
        const int f = own.elements[i];
        if (f == e) continue;
        auto& row = m_.eleman[f].blocked[d];
        const int before = h > 1 ? row[h - 1] : 0;
        const int after = h < kHours ? row[h + 1] : 0;
        for (int t = 1; t <= kHours; ++t) row[t] += delta;
        if (el.flexible) {
            if (h > 1) row[h - 1] = before;
            if (h < kHours) row[h + 1] = after;
        }
    }

    const auto cls = classElements(m_, el.sinifSlot);
    const ModelIndex& ix = m_.index;

    // 2. Not-consecutive and different-day partners of the same class, by short name.
    const int n = ix.nameCount;
    const std::size_t nameE = static_cast<std::size_t>(ix.courseNameId[el.dersSlot]);
    for (int f : cls) {
        const std::size_t nameF = static_cast<std::size_t>(ix.courseNameId[m_.eleman[f].dersSlot]);
        const int kind = ix.relation[nameF * n + nameE];
        if (kind == 0) continue;
        auto& row = m_.eleman[f].blocked[d];
        if (kind == 1) {
            if (h > 1) row[h - 1] += delta;
            if (h + s <= kHours) row[h + s] += delta;
        } else {
            for (int t = 1; t <= kHours; ++t) row[t] += delta;
        }
    }

    // 3. Consecutive partners of the same class, by course id: the first course only before the second.
    auto refs = std::equal_range(ix.consecutive.begin(), ix.consecutive.end(),
                                 ModelIndex::ConsecutiveRef{el.DERS_ID, 0, 0},
                                 [](const auto& a, const auto& b) { return a.dersId < b.dersId; });
    if (refs.first != refs.second) {
        const CoursePairs& cons = m_.kisitlama.consecutive;
        for (int f : cls) {
            auto& row = m_.eleman[f].blocked[d];
            const int fCourse = m_.eleman[f].DERS_ID;
            for (auto it = refs.first; it != refs.second; ++it) {
                const auto& pair = cons.pairs[it->pair];
                if (it->role == 1 && pair[0] == fCourse)
                    for (int t = h; t <= kHours; ++t) row[t] += delta;
                if (it->role == 0 && pair[1] == fCourse)
                    for (int t = 1; t <= h; ++t) row[t] += delta;
            }
        }
    }

    // 4. Clashes: every element of the same class or the same teacher, e itself included.
    for (int f : cls) {
        auto& row = m_.eleman[f].blocked[d];
        for (int t = h; t < h + s; ++t) row[t] += delta;
    }
    for (int f : teacherElements(m_, el.ogretmenSlot)) {
        if (m_.eleman[f].sinifSlot == el.sinifSlot) continue;
        auto& row = m_.eleman[f].blocked[d];
        for (int t = h; t < h + s; ++t) row[t] += delta;
    }
}

int Engine::relationKind(int a, int b) const {
    if (!validSlot(a) || !validSlot(b)) return 0;
    const ModelIndex& ix = m_.index;
    const std::size_t na = static_cast<std::size_t>(ix.courseNameId[m_.eleman[a].dersSlot]);
    const std::size_t nb = static_cast<std::size_t>(ix.courseNameId[m_.eleman[b].dersSlot]);
    return ix.relation[na * ix.nameCount + nb];
}

bool Engine::hourTest(const Eleman& el, int d, int v) const {
    const auto& free = m_.ogretmen[el.ogretmenSlot].freeGrid[d];
    for (int t = v; t < v + el.SURE; ++t)
        if (el.blocked[d][t] != 0 || free[t] != 1) return false;
    return true;
}

void Engine::computeCandidates(int e) {
    if (!validSlot(e)) return;
    Eleman& el = m_.eleman[e];
    el.candidateCount = 0;
    const int s = el.SURE;
    if (s < 1 || s > kHours) return;

    // Leader and follower roles together can find more positions than an element lists; the list keeps
    // the first ones after the course-hour mask.
    std::array<Position, 2 * kDays * kHours> found;
    int n = 0;
    const auto add = [&](int d, int v) {
        found[n++] = {static_cast<std::int8_t>(d), static_cast<std::int8_t>(v)};
    };

    const CoursePairs& cons = m_.kisitlama.consecutive;
    int leaderCourse = 0, followerCourse = 0;
    bool leader = false, follower = false;
    for (int k = 1; k <= cons.count; ++k) {
        if (!leader && cons.pairs[k][0] == el.DERS_ID) {
            leader = true;
            leaderCourse = cons.pairs[k][1];
        }
        if (!follower && cons.pairs[k][1] == el.DERS_ID) {
            follower = true;
            followerCourse = cons.pairs[k][0];
        }
    }
    const auto cls = classElements(m_, el.sinifSlot);
    const auto partner = [&](int course) {
        for (int f : cls)
            if (m_.eleman[f].DERS_ID == course) return f;
        return 0;
    };
    const int pLead = leader ? partner(leaderCourse) : 0;
    const int pFollow = follower ? partner(followerCourse) : 0;

    std::array<int, kDays + 1> busy{};
    for (int d = 1; d <= kDays; ++d) busy[d] = busyHours(el.ogretmenSlot, d);
    const auto fits = [&](int d, int v) { return hourTest(el, d, v) && canPlaceOnDay(el, d, v, busy[d]); };

    if (pLead) {
        const Eleman& p = m_.eleman[pLead];
        for (int d = 1; d <= kDays; ++d)
            for (int v = 1; v <= kHours + 1 - s; ++v) {
                if (v + s + p.SURE > kHours) continue;
                if (!p.YERLESTIMI ? !canPlace(pLead, d, v + s) : (p.GUN_ID != d || p.SAAT_ID != v + s))
                    continue;
                if (fits(d, v)) add(d, v);
            }
    }
    if (pFollow) {
        const Eleman& p = m_.eleman[pFollow];
        for (int d = 1; d <= kDays; ++d)
            for (int v = 1; v <= kHours + 1 - s; ++v) {
                if (v - p.SURE < 1) continue;
                if (!p.YERLESTIMI ? !canPlace(pFollow, d, v - p.SURE)
                                  : (p.GUN_ID != d || p.SAAT_ID != v - p.SURE))
                    continue;
                if (fits(d, v)) add(d, v);
            }
    }
    if (n == 0) {
        const auto& window = m_.sinif[el.sinifSlot].attendance[week()];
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
    const Eleman& el = m_.eleman[e];
    const Ders& course = m_.ders[el.dersSlot];
    if (!course.hourRestricted) return;
    const int s = el.SURE;
    const int start = course.KISITLAMA_SAATI_BASLANGIC;
    const int end = course.KISITLAMA_SAATI_BITIS;
    const auto& window = m_.sinif[el.sinifSlot].attendance[week()];
    DayHour<std::uint8_t> mask{};
    for (int d = 1; d <= kDays; ++d) {
        if (course.KISITLAMA_GUNU != 8 && course.KISITLAMA_GUNU != d) continue;
        int from = start, to = end;
        if (start == 0 && end == 0) { // the first hours: start at the entry hour or one hour later
            from = window[d][0];
            to = window[d][0] + s;
        } else if (start == 20 && end == 20) { // the last hours: end exactly at the exit hour
            from = window[d][1] - s + 1;
            to = window[d][1];
        }
        for (int h = std::max(from, 1); h <= std::min(to, kHours); ++h) mask[d][h] = 1;
    }
    int kept = 0;
    for (int k = 0; k < n; ++k) {
        const Position p = list[k];
        bool all = true;
        for (int t = p.hour; t < p.hour + s && all; ++t) all = mask[p.day][t] != 0;
        if (all) list[kept++] = p;
    }
    n = kept;
}

void Engine::resetGrids() {
    const int w = week();
    for (int i = 1; i <= m_.teacherCount; ++i) {
        Ogretmen& t = m_.ogretmen[i];
        for (auto& row : t.classGrid) row.fill(0);
        for (auto& row : t.elementGrid) row.fill(0);
        for (auto& row : t.freeGrid) row.fill(1);
    }
    for (int i = 1; i <= m_.classCount; ++i) {
        Sinif& c = m_.sinif[i];
        for (int d = 1; d <= kDays; ++d) {
            c.courseGrid[d].fill(0);
            c.elementGrid[d].fill(0);
            c.freeGrid[d].fill(0);
            const auto& window = c.attendance[w][d];
            for (int h = std::max(window[0], 1); h <= std::min(window[1], kHours); ++h) c.freeGrid[d][h] = 1;
        }
    }
    for (int i = 1; i <= m_.elementCount; ++i) {
        Eleman& el = m_.eleman[i];
        const auto& open = m_.ogretmen[el.ogretmenSlot].openHours[w];
        for (int d = 0; d <= kDays; ++d)
            for (int h = 0; h <= kHours; ++h) el.blocked[d][h] = open[d][h] ? 0 : kClosedHourWeight;
    }
    for (int i = 1; i <= m_.elementCount; ++i) {
        Eleman& el = m_.eleman[i];
        if (!el.YERLESTIMI) continue;
        el.YERLESTIMI = 0; // place puts it back; a refused one stays unplaced
        place(i, el.GUN_ID, el.SAAT_ID);
    }
}

void Engine::replaceStoredPlacements() {
    for (int i = 1; i <= m_.elementCount; ++i) {
        Eleman& el = m_.eleman[i];
        if (!el.YERLESTIMI) continue;
        el.YERLESTIMI = 0; // keeps its stored day and hour when it no longer fits
        if (canPlace(i, el.GUN_ID, el.SAAT_ID)) place(i, el.GUN_ID, el.SAAT_ID);
    }
}

} // namespace torvik
