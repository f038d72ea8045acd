// The formula's share of each teacher's own limits and of the classes' free hours: a teacher's days a
// week as a count over day indicators, a teacher's gap hours and a class's holes as counts over gap
// indicators (a hole is a free hour with a lesson before and after it on the same day), and a class whose
// days begin at the entry hour as clauses from every hour of a day to its entry hour.
#include "exact/Encoding.h"

#include "ModelIndex.h"

#include <bit>

namespace torvik::exact {

int Encoding::trueVar() {
    if (!true_) {
        true_ = newVar();
        addClause({true_});
    }
    return true_;
}

int Encoding::classBusyVar(int c, int d, int h) {
    if (c < 1 || c > m_.classCount) return 0;
    assert(d >= 1 && d <= kDays && h >= 1 && h <= kHours);
    if (classBusy_.empty())
        classBusy_.assign(static_cast<std::size_t>(m_.classCount + 1) * (kDays + 1) * (kHours + 1), -1);
    int& slot = classBusy_[(static_cast<std::size_t>(c) * (kDays + 1) + d) * (kHours + 1) + h];
    if (slot >= 0) return slot;
    const rules::HourMask pins =
        rules::HourMask(pinnedClass_[static_cast<std::size_t>(c) * (kDays + 1) + d]) << 1;
    if (pins & rules::hourBit(h)) return slot = trueVar();
    std::vector<int> cover;
    for (int e : classBlocks(m_, c))
        if (isFree(e))
            if (const int cell = cellVar(e, d, h)) cover.push_back(cell);
    if (cover.empty()) return slot = 0;
    if (cover.size() == 1) return slot = cover[0];
    slot = newVar();
    for (int x : cover) addClause({-x, slot});
    cover.push_back(-slot);
    addClause(cover);
    return slot;
}

std::vector<int> Encoding::gapIndicators(const std::vector<int>& hours, const std::vector<int>& busy) {
    const std::size_t n = hours.size();
    std::vector<int> out;
    // A gap needs an hour on each side: a day of fewer than three counted hours (a day the teacher is
    // away, with only open hours counted) has none.
    if (n < 3) return out;
    std::vector<int> before(n, 0), after(n, 0);
    // before[i]: some hour ahead of i is busy; after[i]: some hour behind it is. Each is only ever forced
    // true, which is all a gap needs.
    for (std::size_t i = 1; i < n; ++i) {
        if (!busy[i - 1] && !before[i - 1]) continue;
        before[i] = newVar();
        for (int src : {busy[i - 1], before[i - 1]})
            if (src) addClause({-src, before[i]});
    }
    for (std::size_t i = n - 1; i-- > 0;) {
        if (!busy[i + 1] && !after[i + 1]) continue;
        after[i] = newVar();
        for (int src : {busy[i + 1], after[i + 1]})
            if (src) addClause({-src, after[i]});
    }
    for (std::size_t i = 1; i + 1 < n; ++i) {
        if (!before[i] || !after[i]) continue;
        if (busy[i] && busy[i] == true_) continue;
        const int g = newVar();
        std::vector<int> clause{-before[i], -after[i], g};
        if (busy[i]) clause.push_back(busy[i]);
        addClause(clause);
        out.push_back(g);
    }
    return out;
}

void Encoding::dayMaximum() {
    for (int t = 1; t <= m_.teacherCount; ++t) {
        const int most = rules::dayMaximumOf(m_, t);
        if (most < 0) continue;
        if ((t & 15) == 0 && stopRequested()) return;
        int pinnedDays = 0;
        std::vector<int> days;
        for (int d = 1; d <= kDays; ++d) {
            if (pinnedHours(t, d)) {
                ++pinnedDays;
                continue;
            }
            std::vector<int> on;
            for (int e : teacherBlocks(m_, t))
                if (isFree(e))
                    if (const int y = dayVar(e, d)) on.push_back(y);
            if (on.empty()) continue;
            int day = on.front();
            if (on.size() > 1) {
                day = newVar();
                for (int y : on) addClause({-y, day});
            }
            days.push_back(day);
        }
        std::vector<int> guards;
        if (options_.explain) {
            RuleGroup g{RuleKind::DayMaximum};
            g.teacher = t;
            guards.push_back(-selector(g));
        }
        if (pinnedDays > most) {
            addClause(guards);
            continue;
        }
        atMost(days, most - pinnedDays, guards);
    }
}

void Encoding::teacherGaps() {
    std::vector<int> hours, busy;
    for (int t = 1; t <= m_.teacherCount; ++t) {
        const Teacher& teacher = m_.teachers[t];
        if (teacher.gapMaximum < 0) continue;
        if ((t & 15) == 0 && stopRequested()) return;
        std::vector<int> gaps;
        for (int d = 1; d <= kDays; ++d) {
            hours.clear();
            busy.clear();
            const rules::HourMask open = rules::openHours(m_, t, d), pins = pinnedHours(t, d);
            for (int h = 1; h <= kHours; ++h) {
                // Hours the limit does not count are left out of the day: neither lessons nor gaps.
                if (teacher.gapsBetweenOpenHours && !(open & rules::hourBit(h)) && !(pins & rules::hourBit(h)))
                    continue;
                hours.push_back(h);
                busy.push_back((pins & rules::hourBit(h)) ? trueVar() : busyVar(t, d, h));
            }
            const std::vector<int> day = gapIndicators(hours, busy);
            gaps.insert(gaps.end(), day.begin(), day.end());
        }
        std::vector<int> guards;
        if (options_.explain) {
            RuleGroup g{RuleKind::TeacherGaps};
            g.teacher = t;
            guards.push_back(-selector(g));
        }
        atMost(gaps, teacher.gapMaximum, guards);
    }
}

void Encoding::classFreeHours() {
    std::vector<int> hours, busy;
    for (int c = 1; c <= m_.classCount; ++c) {
        if (!rules::hasFreeHourForm(m_, c)) continue;
        if ((c & 15) == 0 && stopRequested()) return;
        const FreeHours& form = m_.classes[c].freeHours;
        std::vector<int> guards;
        if (options_.explain) {
            RuleGroup g{RuleKind::FreeHours};
            g.klass = c;
            guards.push_back(-selector(g));
        }
        const auto guarded = [&](std::vector<int> clause) {
            clause.insert(clause.end(), guards.begin(), guards.end());
            addClause(clause);
        };
        std::vector<int> holes;
        for (int d = 1; d <= kDays; ++d) {
            const rules::HourMask present = rules::presentHours(m_, c, d);
            if (!present) continue;
            hours.clear();
            busy.clear();
            for (rules::HourMask todo = present; todo; todo &= todo - 1) {
                const int h = std::countr_zero(todo);
                hours.push_back(h);
                busy.push_back(classBusyVar(c, d, h));
            }
            if (form.startsAtEntry) {
                // A lesson anywhere on the day means one at the entry hour.
                const int entry = busy.front();
                for (std::size_t i = 1; i < busy.size(); ++i)
                    if (busy[i]) guarded(entry ? std::vector<int>{-busy[i], entry} : std::vector<int>{-busy[i]});
            }
            if (form.holeLimit < 0) continue;
            const std::vector<int> day = gapIndicators(hours, busy);
            holes.insert(holes.end(), day.begin(), day.end());
        }
        if (form.holeLimit >= 0) atMost(holes, form.holeLimit, guards);
    }
}

} // namespace torvik::exact
