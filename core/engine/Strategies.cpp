// Repair strategies of an automatic run: the shuffle order, relocation, the exchanges with the teacher's and
// the class's lessons ("e3", "e2"), displacing a class lesson ("e7"), freeing class hours ("e8"), making
// room for a longer lesson ("e9") and the gap improvement.
#include "Engine.h"
#include "ModelIndex.h"
#include "Rules.h"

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
    const int n = m_.blockCount;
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
    const int n = m_.blockCount;
    const Block& ex = m_.blocks[x];
    for (int k = 1; k <= n; ++k) {
        const int c = m_.run.shuffleOrder[k];
        Block& ec = m_.blocks[c];
        if (!rules::shareStudents(m_, ec, ex) && !rules::shareTeacher(m_, ec, ex)) continue;
        if (ec.assignmentSlot == ex.assignmentSlot || !ec.placed) continue;
        const int d = ec.day, h = ec.hour;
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
                if (ec.placed) remove(c, ec.day, ec.hour);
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
    const int n = m_.blockCount;
    Block& ea = m_.blocks[a];
    int last = 0;
    Position lastCandidate;
    for (int k = 1; k <= n; ++k) {
        const int b = sameTeacher ? m_.run.shuffleOrder[k] : k;
        Block& eb = m_.blocks[b];
        if (sameTeacher ? !rules::shareTeacher(m_, eb, ea) : !rules::shareStudents(m_, eb, ea)) continue;
        if (eb.assignmentSlot == ea.assignmentSlot || !eb.placed) continue;
        const int d = eb.day, h = eb.hour;
        remove(b, d, h);
        computeCandidates(a);
        if (ea.candidateCount > 0) {
            last = b;
            lastCandidate = ea.candidates[1];
            place(a, lastCandidate.day, lastCandidate.hour);
            if (relocate(b)) return;
            remove(a, ea.day, ea.hour); // b stays unplaced
        } else {
            putBack(b, d, h);
        }
        if (m_.run.stop) return;
    }
    if (last != 0 && m_.blocks[last].placed) {
        remove(last, m_.blocks[last].day, m_.blocks[last].hour);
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
    const int n = m_.blockCount;
    Block& ea = m_.blocks[a];
    for (int k = 1; k <= n; ++k) {
        const int b = m_.run.shuffleOrder[k];
        Block& eb = m_.blocks[b];
        if (!rules::shareStudents(m_, eb, ea) || !eb.placed || eb.assignmentSlot == ea.assignmentSlot) continue;
        const int d = eb.day, h = eb.hour;
        remove(b, d, h);
        for (int t : teacherBlocks(m_, ea.teacherSlot)) {
            const Block& et = m_.blocks[t];
            if (!et.placed || et.assignmentSlot == ea.assignmentSlot || et.day != d || et.hour != h) continue;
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
    Block& ea = m_.blocks[a];
    auto& taken = m_.scratch.taken;
    auto& mark = m_.scratch.takenMark;
    int takenCount = 0;
    const auto cls = classBlocks(m_, ea.classSlot);
    const auto teacher = teacherBlocks(m_, ea.teacherSlot);
    for (int attempt = 0; attempt < kSlotFreeingAttempts; ++attempt) {
        int c = 0;
        for (int f : cls)
            if (m_.blocks[f].placed && !mark[f]) {
                c = f;
                break;
            }
        if (c == 0) break;
        mark[c] = 1;
        taken[takenCount++] = c;
        const int d = m_.blocks[c].day, h = m_.blocks[c].hour;
        remove(c, d, h);
        int t = 0;
        for (int f : teacher)
            if (m_.blocks[f].placed && m_.blocks[f].day == d && m_.blocks[f].hour == h) {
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
    Block& ea = m_.blocks[a];
    if (ea.length <= 1) return;
    if (!shuffleOrder()) return;
    const int n = m_.blockCount;
    for (int k = 1; k <= n; ++k) {
        const int b = m_.run.shuffleOrder[k];
        const Block& eb = m_.blocks[b];
        if (!rules::shareTeacher(m_, eb, ea) && !rules::shareStudents(m_, eb, ea)) continue;
        if (eb.assignmentSlot == ea.assignmentSlot || eb.length != 1) continue;
        remove(b, eb.day, eb.hour); // refused when b is not placed or is fixed
        computeCandidates(a);
        if (ea.candidateCount > 0) break;
    }
    if (ea.candidateCount <= 0) return;
    // Fixed only when it was placed and the list can take it, so every engine fix is undone later.
    if (!place(a, ea.candidates[1].day, ea.candidates[1].hour)) return;
    RunState& r = m_.run;
    if (r.engineFixedCount >= kMaxEngineFixed) return;
    ea.fixed = 1;
    r.engineFixed[++r.engineFixedCount] = a;
}

void Engine::gapImprovement() {
    for (int c = 1; c <= m_.classCount; ++c) {
        const auto list = classBlocks(m_, c);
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
        Block& ei = m_.blocks[li];
        remove(li, ei.day, ei.hour);
        for (int j = i + 1; j < n; ++j) {
            const int lj = list[j];
            Block& ej = m_.blocks[lj];
            if (ej.assignmentSlot == ei.assignmentSlot) continue;
            // A block that was never placed has day and hour -1: put back then finds no room.
            const int d = ej.day, h = ej.hour;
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
                    remove(li, ei.day, ei.hour);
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
