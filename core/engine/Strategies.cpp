// Repair strategies of an automatic run: the shuffle order, relocation, the exchanges with the teacher's and
// the class's lessons ("e3", "e2"), displacing a class lesson ("e7"), freeing class hours ("e8"), making
// room for a longer lesson ("e9") and the gap improvement.
#include "Engine.h"
#include "ModelIndex.h"

#include <algorithm>
#include <cmath>

namespace torvik {

namespace {

// Deliberately not pi: the stored constant of the generator.
constexpr long double kShuffleBase = 3.14159268;
constexpr int kSlotFreeingAttempts = 235;

} // namespace

void Engine::announce(Strategy strategy) {
    obs_->strategy(strategy);
}

// The draws below dominate a run's time. Converting an x87 long double to an integer by truncation
// costs two control-word switches per conversion unless SSE3's fisttp is available, so the shuffle is
// compiled for it on x86-64 (every x86-64 processor of the last fifteen years has SSE3). For p > 0,
// p - trunc(p) is exactly p - floor(p), so the sequence is unchanged.
#if defined(__GNUC__) && defined(__x86_64__)
__attribute__((target("sse3")))
#endif
bool Engine::shuffleOrder() {
    const int n = m_.elementCount;
    if (n > kMaxShuffle) return false;
    auto& drawn = m_.scratch.drawn;
    std::fill_n(drawn.begin(), n + 1, 0);
    long double x = m_.run.generatorState;
    for (int k = 1; k <= n; ++k) {
        for (;;) {
            const long double y = kShuffleBase - x;
            const long double p = y * y * y * y * y * y;
            x = p - static_cast<long double>(static_cast<long long>(p));
            const int c = static_cast<int>(static_cast<long double>(n) * x) + 1;
            // n * x can round up to n when x lies just below 1; such a draw is drawn again.
            if (c <= n && !drawn[c]) {
                drawn[c] = 1;
                m_.run.shuffleOrder[k] = c;
                break;
            }
        }
    }
    m_.run.generatorState = x;
    return true;
}

bool Engine::relocate(int x) {
    if (!shuffleOrder()) return false;
    const int n = m_.elementCount;
    const Eleman& ex = m_.eleman[x];
    for (int k = 1; k <= n; ++k) {
        const int c = m_.run.shuffleOrder[k];
        Eleman& ec = m_.eleman[c];
        if (ec.sinifSlot != ex.sinifSlot && ec.ogretmenSlot != ex.ogretmenSlot) continue;
        if (ec.sodSlot == ex.sodSlot || !ec.YERLESTIMI) continue;
        const int d = ec.GUN_ID, h = ec.SAAT_ID;
        const bool removed = remove(c, d, h) != 0;
        computeCandidates(c);
        if (ec.candidateCount > 1 && removed) {
            for (int j = 1; j <= ec.candidateCount; ++j) {
                place(c, ec.candidates[j].day, ec.candidates[j].hour);
                computeCandidates(x);
                if (ex.candidateCount > 0) {
                    place(x, ex.candidates[1].day, ex.candidates[1].hour);
                    return true;
                }
                if (ec.YERLESTIMI) remove(c, ec.GUN_ID, ec.SAAT_ID);
            }
        }
        putBack(c, d, h);
        if (m_.run.stop) return false;
    }
    return false;
}

// Exchange with the same teacher's lessons in shuffle order ("e3") or the same class's in slot order ("e2").
void Engine::exchange(int a, bool sameTeacher) {
    if (relocate(a)) return;
    if (sameTeacher && !shuffleOrder()) return;
    const int n = m_.elementCount;
    Eleman& ea = m_.eleman[a];
    int last = 0;
    Position lastCandidate;
    for (int k = 1; k <= n; ++k) {
        const int b = sameTeacher ? m_.run.shuffleOrder[k] : k;
        Eleman& eb = m_.eleman[b];
        if (sameTeacher ? eb.ogretmenSlot != ea.ogretmenSlot : eb.sinifSlot != ea.sinifSlot) continue;
        if (eb.sodSlot == ea.sodSlot || !eb.YERLESTIMI) continue;
        const int d = eb.GUN_ID, h = eb.SAAT_ID;
        remove(b, d, h);
        computeCandidates(a);
        if (ea.candidateCount > 0) {
            last = b;
            lastCandidate = ea.candidates[1];
            place(a, lastCandidate.day, lastCandidate.hour);
            if (relocate(b)) return;
            remove(a, ea.GUN_ID, ea.SAAT_ID); // b stays unplaced
        } else {
            putBack(b, d, h);
        }
        if (m_.run.stop) return;
    }
    if (last != 0 && m_.eleman[last].YERLESTIMI) {
        remove(last, m_.eleman[last].GUN_ID, m_.eleman[last].SAAT_ID);
        computeCandidates(a);
        if (ea.candidateCount > 0) place(a, lastCandidate.day, lastCandidate.hour);
    }
}

void Engine::exchangeWithTeacher(int a) {
    announce(Strategy::ExchangeWithTeacher);
    exchange(a, true);
}

void Engine::exchangeWithClass(int a) {
    announce(Strategy::ExchangeWithClass);
    exchange(a, false);
}

void Engine::displaceClassLesson(int a) {
    announce(Strategy::DisplaceClassLesson);
    if (!shuffleOrder()) return;
    const int n = m_.elementCount;
    Eleman& ea = m_.eleman[a];
    for (int k = 1; k <= n; ++k) {
        const int b = m_.run.shuffleOrder[k];
        Eleman& eb = m_.eleman[b];
        if (eb.sinifSlot != ea.sinifSlot || !eb.YERLESTIMI || eb.sodSlot == ea.sodSlot) continue;
        const int d = eb.GUN_ID, h = eb.SAAT_ID;
        remove(b, d, h);
        for (int t : teacherElements(m_, ea.ogretmenSlot)) {
            const Eleman& et = m_.eleman[t];
            if (!et.YERLESTIMI || et.sodSlot == ea.sodSlot || et.GUN_ID != d || et.SAAT_ID != h) continue;
            remove(t, d, h);
            computeCandidates(a);
            if (ea.candidateCount > 0) {
                place(a, ea.candidates[1].day, ea.candidates[1].hour);
                return;
            }
            putBack(t, d, h);
        }
        computeCandidates(a);
        if (ea.candidateCount > 0) {
            place(a, ea.candidates[1].day, ea.candidates[1].hour);
            return;
        }
        putBack(b, d, h);
    }
}

void Engine::freeSlots(int a) {
    Eleman& ea = m_.eleman[a];
    auto& taken = m_.scratch.taken;
    auto& mark = m_.scratch.takenMark;
    int takenCount = 0;
    const auto cls = classElements(m_, ea.sinifSlot);
    const auto teacher = teacherElements(m_, ea.ogretmenSlot);
    for (int attempt = 0; attempt < kSlotFreeingAttempts; ++attempt) {
        int c = 0;
        for (int f : cls)
            if (m_.eleman[f].YERLESTIMI && !mark[f]) {
                c = f;
                break;
            }
        if (c == 0) break;
        mark[c] = 1;
        taken[takenCount++] = c;
        const int d = m_.eleman[c].GUN_ID, h = m_.eleman[c].SAAT_ID;
        remove(c, d, h);
        int t = 0;
        for (int f : teacher)
            if (m_.eleman[f].YERLESTIMI && m_.eleman[f].GUN_ID == d && m_.eleman[f].SAAT_ID == h) {
                t = f;
                break;
            }
        const bool tRemoved = t != 0 && remove(t, d, h) != 0;
        computeCandidates(a);
        if (ea.candidateCount > 0) {
            place(a, ea.candidates[1].day, ea.candidates[1].hour);
            break;
        }
        if (tRemoved) putBack(t, d, h);
        putBack(c, d, h);
    }
    for (int i = 0; i < takenCount; ++i) mark[taken[i]] = 0;
}

void Engine::freeClassHours(int a) {
    announce(Strategy::FreeClassHours);
    freeSlots(a);
}

void Engine::freeClassHoursQuietly(int a) {
    freeSlots(a);
}

void Engine::makeRoomForLongLesson(int a) {
    announce(Strategy::MakeRoomForLongLesson);
    Eleman& ea = m_.eleman[a];
    if (ea.SURE <= 1) return;
    if (!shuffleOrder()) return;
    const int n = m_.elementCount;
    for (int k = 1; k <= n; ++k) {
        const int b = m_.run.shuffleOrder[k];
        const Eleman& eb = m_.eleman[b];
        if (eb.ogretmenSlot != ea.ogretmenSlot && eb.sinifSlot != ea.sinifSlot) continue;
        if (eb.sodSlot == ea.sodSlot || eb.SURE != 1) continue;
        remove(b, eb.GUN_ID, eb.SAAT_ID); // refused when b is not placed or is fixed
        computeCandidates(a);
        if (ea.candidateCount > 0) break;
    }
    if (ea.candidateCount <= 0) return;
    // Fixed only when it was placed and the list can take it, so every engine fix is undone later.
    if (!place(a, ea.candidates[1].day, ea.candidates[1].hour)) return;
    RunState& r = m_.run;
    if (r.engineFixedCount >= kMaxEngineFixed) return;
    ea.CAKILDIMI = 1;
    r.engineFixed[++r.engineFixedCount] = a;
}

void Engine::gapImprovement() {
    for (int c = 1; c <= m_.classCount; ++c) {
        const auto list = classElements(m_, c);
        while (improve(list)) {
        }
    }
}

bool Engine::improve(std::span<const int> list) {
    const int n = static_cast<int>(list.size());
    if (m_.run.stop || n <= 1) return false;
    const int g0 = gapCount();
    for (int i = 0; i < n - 1; ++i) {
        const int li = list[i];
        Eleman& ei = m_.eleman[li];
        remove(li, ei.GUN_ID, ei.SAAT_ID);
        for (int j = i + 1; j < n; ++j) {
            const int lj = list[j];
            Eleman& ej = m_.eleman[lj];
            if (ej.sodSlot == ei.sodSlot) continue;
            // An element that was never placed has day and hour -1: put back then finds no room.
            const int d = ej.GUN_ID, h = ej.SAAT_ID;
            remove(lj, d, h);
            computeCandidates(li);
            computeCandidates(lj);
            if (ei.candidateCount < 2 || ej.candidateCount < 2) {
                putBack(lj, d, h);
                continue;
            }
            for (int k = 1; k <= ej.candidateCount; ++k) {
                const Position p = ej.candidates[k];
                if (p.day == d || p.hour == h) continue;
                place(lj, p.day, p.hour);
                computeCandidates(li);
                if (ei.candidateCount > 0) {
                    place(li, ei.candidates[1].day, ei.candidates[1].hour);
                    if (gapCount() < g0) {
                        statistics();
                        return true;
                    }
                    remove(li, ei.GUN_ID, ei.SAAT_ID);
                }
                remove(lj, p.day, p.hour);
            }
            if (canPlace(lj, d, h)) putBack(lj, d, h);
        }
        computeCandidates(li);
        if (ei.candidateCount > 0) place(li, ei.candidates[1].day, ei.candidates[1].hour);
    }
    return false;
}

} // namespace torvik
