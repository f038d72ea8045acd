// Why not: the reasons the placement rules refuse a position of one block. The blocked matrix only
// counts reasons, so every placed neighbour's share of it is worked out again the way place() adds it.
#include "Diagnostics.h"

#include "DiagnosticsText.h"
#include "ModelIndex.h"

#include <algorithm>
#include <bit>

namespace torvik {

using namespace diag;

namespace {

// Consecutive reasons: which side of the partner the block must keep to.
constexpr int kMustLieBefore = 1;
// Both values are non-zero because 0 in detail stands for "no side". merge() compares detail, so a
// before and an after demand from the same lesson stay two separate reasons.
constexpr int kMustLieAfter = 2;

HourMask bit(int t) {
    return rules::hourBit(t);
}

// What one placed block adds to e's blocked row on its day, group by group as place() adds it.
struct Share {
    // Becomes the kind of the reason shown; sharesOnDay() swaps it for AlreadyPlaced when the
    // share comes from e itself.
    ReasonKind kind;
    // Index of the placed block that forbids the hours; collect() relies on it never being 0.
    int other;
    // kMustLieBefore or kMustLieAfter for a Consecutive share, otherwise 0.
    int detail;
    HourMask mask;
};

// A clash does not say whether students or a teacher collide, so the caller passes sameClass. When
// two lessons share both, the class is named. detail is set on every path, so no side is carried
// over from an earlier tie.
ReasonKind reasonOf(rules::Tie tie, bool sameClass, int& detail) {
    detail = 0;
    switch (tie) {
    case rules::Tie::Clash:
        return sameClass ? ReasonKind::ClassBusy : ReasonKind::TeacherBusy;
    case rules::Tie::SameLesson:
        return ReasonKind::SameLesson;
    case rules::Tie::NotConsecutive:
        return ReasonKind::NotConsecutive;
    case rules::Tie::DifferentDay:
        return ReasonKind::DifferentDay;
    case rules::Tie::ConsecutiveBefore:
        detail = kMustLieBefore;
        return ReasonKind::Consecutive;
    case rules::Tie::ConsecutiveAfter:
        detail = kMustLieAfter;
        return ReasonKind::Consecutive;
    }
    return ReasonKind::Leftover;
}

// What each lesson placed on day d forbids e, cause by cause, as the rules tie them; the shares of one
// lesson lie together in `out`.
void sharesOnDay(const Model& m, int e, int d, std::vector<Share>& out) {
    const Block& el = m.blocks[e];
    const auto visit = [&](int g) {
        const Block& ge = m.blocks[g];
        if (!ge.placed || ge.day != d) return;
        // If the neighbour list yields e itself, its own ties would read as clashes with another
        // lesson. They are all renamed AlreadyPlaced with detail 0, which lets merge() fold them
        // into one reason.
        const bool self = g == e;
        const bool sameClass = rules::shareStudents(m, ge, el);
        rules::forEachTie(m, el, rules::placedAt(m, ge, d, ge.hour), [&](rules::Tie tie, HourMask mask, int) {
            int detail = 0;
            const ReasonKind kind = reasonOf(tie, sameClass, detail);
            if (mask) out.push_back({self ? ReasonKind::AlreadyPlaced : kind, g, self ? 0 : detail, mask});
        });
    };
    // One neighbour is finished before the next begins. collect() counts distinct lessons by
    // comparing each share with the one before it, so mixing the neighbours here would make it
    // count a lesson twice.
    for (int g : neighbourBlocks(m, e)) visit(g);
}

// Adds `r` to `list`, merging its hours into a reason of the same cause.
void merge(std::vector<Reason>& list, const Reason& r) {
    // Kind, block and detail form the key; the day is left out because each list covers one day.
    // Only the hours grow, while count and limit stay those of the first entry.
    for (Reason& x : list)
        if (x.kind == r.kind && x.block == r.block && x.detail == r.detail) {
            x.hours |= r.hours;
            return;
        }
    list.push_back(r);
}

bool inWeek(const Block& el, int d, int h) {
    return rules::inWeek(d, h, el.length);
}

// The reasons of one position without their texts.
void collect(const Model& m, int e, int d, int h, std::vector<Share>& shares, std::vector<Reason>& out) {
    const Block& el = m.blocks[e];
    // Nothing else is checked for a position outside the week, since the day indexes the tables
    // below and the span would run past the last hour.
    if (!inWeek(el, d, h)) {
        out.push_back({ReasonKind::OutsideDay, d, 0, 0, 0, 0, 0, {}});
        return;
    }
    // hourRange() takes the last hour inclusively: a block of length 2 at hour 3 covers hours 3
    // and 4.
    const HourMask span = hourRange(h, h + el.length - 1);
    // Each class of the lesson away, each teacher closed, each teacher over a limit: named one by one.
    const auto classes = rules::classesOf(m, el);
    const auto teachers = rules::teachersOf(m, el);
    for (int c : classes)
        if (const HourMask absent = span & ~presentHours(m, c, d))
            out.push_back({ReasonKind::ClassAbsent, d, absent, 0, 0, 0, c, {}});
    // Union of the closed hours of all the lesson's teachers within the span, kept for the
    // leftover test further down.
    HourMask closed = 0;
    for (int t : teachers)
        if (const HourMask shut = span & ~openHours(m, t, d)) {
            closed |= shut;
            out.push_back({ReasonKind::TeacherClosed, d, shut, 0, 0, 0, t, {}});
        }
    // Both limits are tested for every teacher of the lesson, and the teacher's slot goes into
    // detail so that the text names the right one. With 6 hours already that day, a limit of 7 and
    // a block of 2, the daily maximum is reported with count 6 and limit 7.
    for (int t : teachers) {
        const int busy = rules::busyHours(m, t, d);
        if (!rules::withinDailyMaximum(m, t, busy, el.length))
            out.push_back({ReasonKind::DailyMaximum, d, span, 0, busy, rules::dailyMaximumOf(m, t), t, {}});
        if (!rules::withinDayMaximum(m, t, busy))
            out.push_back({ReasonKind::DayMaximum, d, span, 0, std::popcount(rules::lessonDays(m, t)),
                           rules::dayMaximumOf(m, t), t, {}});
    }

    // whyNot() passes the same vector for every position, so the shares of the previous one must
    // go first.
    shares.clear();
    sharesOnDay(m, e, d, shares);
    HourMask leftover = 0;
    for (int t = h; t < h + el.length; ++t) {
        // Each placed lesson counts once at an hour it forbids, whatever the number of its causes.
        int explained = 0, last = 0;
        // If one lesson forbids hour 3 for two causes, it gives two shares but raises explained
        // only to 1. A blocked count of 1 is then fully explained, while a count of 2 marks hour 3
        // as leftover. Starting last at 0 works because blocks are numbered from 1.
        for (const Share& s : shares)
            if (s.mask & bit(t)) {
                if (s.other != last) ++explained;
                last = s.other;
                // Hours are added one bit at a time, and merge() joins them again: a neighbour
                // forbidding hours 3 and 4 for one cause ends as a single reason holding both.
                merge(out, {s.kind, d, bit(t), s.other, 0, 0, s.detail, {}});
            }
        // A closed hour's weight is counted only after a grid reset, so at closed hours the rest is theirs.
        if (!(closed & bit(t)) && el.blocked[d][t] > explained) leftover |= bit(t);
    }
    if (leftover) out.push_back({ReasonKind::Leftover, d, leftover, 0, 0, 0, 0, {}});

    const HourMask outside = span & ~courseHourMask(m, e, d);
    if (outside) out.push_back({ReasonKind::CourseHour, d, outside, 0, 0, 0, 0, {}});

    // The week rules, as the candidates keep them: the position must not make them worse.
    const rules::ExcessProbe probe(m, el);
    // This return ends the function for models and positions the probe has nothing to say about,
    // so a check that has to run for every position belongs above it.
    if (!probe.active() || !probe.grows(d, span)) return;
    for (const rules::ExcessProbe::Holder& holder : probe.holders()) {
        // The comparison is with the present excess, not with zero. A holder already 2 over its
        // limit still accepts a position that leaves it at 2, and only 3 or more gives a reason.
        if (probe.excessWith(holder, d, holder.busy[d] | span) <= holder.now) continue;
        if (holder.teacher) {
            out.push_back({ReasonKind::TeacherGaps, d, span, 0, rules::limitedGaps(m, holder.slot, d, holder.busy[d] | span),
                           m.teachers[holder.slot].gapMaximum, holder.slot, {}});
            continue;
        }
        // For a class holder the slot is a unit index and has to be mapped to its class first; for
        // a teacher it is the teacher's slot directly.
        const int c = m.unitClass[static_cast<std::size_t>(holder.slot)];
        const rules::ClassDay before = rules::classDay(m, c, d, holder.busy[d]);
        const rules::ClassDay after = rules::classDay(m, c, d, holder.busy[d] | span);
        // A later start is named first, even if the holes grow as well, so each class holder gives
        // one reason. The else branch takes every other growth of the excess.
        if (after.lateStart > before.lateStart)
            out.push_back({ReasonKind::ClassLateStart, d, span, 0, after.lateStart, 0, c, {}});
        else
            out.push_back({ReasonKind::ClassHoles, d, span, 0, after.holes, m.classes[c].freeHours.holeLimit, c, {}});
    }
}

// The first class (or teacher) of e that the lesson g occupies too: whom a clash between them is told of.
int sharedClass(const Model& m, const Block& e, const Block& g) {
    // The first match in the order of e's own classes wins. The fallback only keeps the text
    // printable when no common class is found.
    for (int c : rules::classesOf(m, e))
        if (rules::occupiesClass(m, g, c)) return c;
    return e.classSlot;
}
int sharedTeacher(const Model& m, const Block& e, const Block& g) {
    for (int t : rules::teachersOf(m, e))
        if (rules::occupiesTeacher(m, g, t)) return t;
    return e.teacherSlot;
}

// Gives the whole span of the other lesson, not just the hours where it meets e, so the user can
// find it in the timetable.
std::string otherAt(const Model& m, int g) {
    const Block& ge = m.blocks[g];
    return "(saat " + hoursText(hourRange(ge.hour, ge.hour + ge.length - 1)) + ")";
}

std::string reasonText(const Model& m, int e, int h, const Reason& r) {
    const Block& el = m.blocks[e];
    // Reasons without a block read entry 0 here. It exists because the callers have passed
    // validBlock(), and g is used only in the cases that carry a block.
    const Block& g = m.blocks[r.block];
    const std::string hours = "(saat " + hoursText(r.hours) + ")";
    const std::string other = r.block ? courseName(m, g.courseSlot) : std::string();
    // The class or the teacher a setting or a week rule belongs to: the one named, else the lesson's own.
    const int klass = r.detail ? r.detail : el.classSlot;
    // For a Consecutive reason detail is a side and not a slot, so klass and teacher mean nothing
    // there and that case must not use them.
    const int teacher = r.detail ? r.detail : el.teacherSlot;
    switch (r.kind) {
    case ReasonKind::OutsideDay:
        if (el.length < 1 || el.length > kHours)
            return "Dersin süresi geçersiz: " + std::to_string(el.length) + " saat.";
        if (r.day < 1 || r.day > kDays) return "Gün 1 ile 7 arasında olmalı.";
        if (h < 1) return "Başlangıç saati 1 ile 16 arasında olmalı.";
        // Reached when length, day and start are each valid but the end is not: a block of 3
        // starting at hour 15 would need hour 17.
        return "Ders " + std::to_string(h) + ". saatte başlarsa 16. saati aşar.";
    case ReasonKind::ClassAbsent:
        if (presentHours(m, klass, r.day) == 0)
            return className(m, klass) + " sınıfı bu gün okulda değil.";
        return className(m, klass) + " sınıfı okulda değil " + hours + ".";
    case ReasonKind::TeacherClosed:
        return teacherName(m, teacher) + " öğretmenin kapalı saati " + hours + ".";
    case ReasonKind::DailyMaximum:
        return teacherName(m, teacher) + " öğretmenin bu gün " + std::to_string(r.count) +
               " saat dersi var; " + std::to_string(el.length) + " saatlik ders eklenirse " +
               (rules::ownDailyMaximum(m, teacher) ? "öğretmene özel " : "") + "günlük en fazla " +
               std::to_string(r.limit) + " saat sınırı aşılır.";
    case ReasonKind::DayMaximum:
        return teacherName(m, teacher) + " öğretmen haftada en çok " + std::to_string(r.limit) +
               " gün gelir ve " + std::to_string(r.count) + " günü dolu; bu gün bir gün daha olur.";
    case ReasonKind::ClassHoles:
        if (r.limit == 0)
            return className(m, klass) +
                   " sınıfının dersleri arasında boş saat kalamaz (başta/sonda boş saat); burada dersler "
                   "arasında boş saat kalır.";
        return className(m, klass) + " sınıfının dersleri arasında haftada en çok " +
               std::to_string(r.limit) + " boş saat olabilir; burada bu sınır aşılır.";
    case ReasonKind::ClassLateStart:
        return className(m, klass) +
               " sınıfının günü giriş saatinde başlar; bu gün giriş saatinde ders yok, burası " +
               std::to_string(r.count) + " saat sonra kalır.";
    case ReasonKind::TeacherGaps:
        return teacherName(m, teacher) + " öğretmenin haftada en çok " + std::to_string(r.limit) +
               " boş (karnıyarık) saati olabilir; burada bu sınır aşılır.";
    case ReasonKind::TeacherBusy:
        return teacherName(m, sharedTeacher(m, el, g)) + " öğretmenin " + classesText(m, g) + " sınıfında " +
               other + " dersi var " + otherAt(m, r.block) + ".";
    case ReasonKind::ClassBusy:
        return className(m, sharedClass(m, el, g)) + " sınıfının " + other + " dersi var " + otherAt(m, r.block) + ".";
    case ReasonKind::SameLesson:
        return "Bu dersin başka bir bloğu bu gün yerleşik " + otherAt(m, r.block) +
               (g.flexible ? "; bu güne yalnızca onun hemen yanına konabilir." : ".");
    case ReasonKind::NotConsecutive:
        return "Ardışık olmayan ders kısıtlaması: " + other + " dersinin " + otherAt(m, r.block) +
               " hemen önüne ya da arkasına konamaz.";
    case ReasonKind::DifferentDay:
        return "Farklı gün kısıtlaması: " + other + " dersi bu gün yerleşik " + otherAt(m, r.block) + ".";
    case ReasonKind::Consecutive:
        return "Ardışık ders kısıtlaması: " + other + " dersinden " + otherAt(m, r.block) +
               (r.detail == kMustLieBefore ? " önce olmalı." : " sonra olmalı.");
    case ReasonKind::CourseHour: {
        const Course& course = m.courses[el.courseSlot];
        // The text lists the hours the course may use that day, read afresh from the mask, rather
        // than the refused hours stored in the reason.
        const HourMask allowed = courseHourMask(m, e, r.day);
        std::string text = "Ders saati kısıtlaması (" + restrictionText(course) + "): ";
        if (allowed == 0) return text + "bu gün hiçbir saate konamaz.";
        return text + "bu gün yalnızca şu saatlere konabilir: " + hoursText(allowed) + ".";
    }
    case ReasonKind::AlreadyPlaced:
        return "Ders zaten bu gün yerleşik " + otherAt(m, r.block) + ".";
    case ReasonKind::Leftover:
        return "Önceki bir değişiklikten kalan engel " + hours + "; atama başlatılınca kalkar.";
    }
    return {};
}

bool validBlock(const Model& m, int e) {
    return e >= 1 && e <= kMaxBlocks && e < static_cast<int>(m.blocks.size());
}

} // namespace

// An empty result means that no rule refuses the position.
std::vector<Reason> reasonsAt(const Model& m, int e, int d, int h) {
    std::vector<Reason> out;
    if (!validBlock(m, e)) {
        // The text is set here because reasonText() would index the blocks with the invalid
        // number.
        out.push_back({ReasonKind::OutsideDay, d, 0, 0, 0, 0, 0, "Geçersiz eleman."});
        return out;
    }
    std::vector<Share> shares;
    collect(m, e, d, h, shares, out);
    // Texts are written only after collecting, since merge() may still add hours to a reason until
    // then.
    for (Reason& r : out) r.text = reasonText(m, e, h, r);
    return out;
}

std::string reasonsText(const std::vector<Reason>& reasons) {
    std::string out;
    for (const Reason& r : reasons) {
        if (!out.empty()) out += '\n';
        out += r.text;
    }
    return out;
}

WhyNot whyNot(const Model& m, int e) {
    WhyNot w;
    w.block = e;
    if (!validBlock(m, e)) return w;
    const Block& el = m.blocks[e];
    w.placed = el.placed != 0;
    w.length = el.length;
    if (w.placed) {
        w.day = el.day;
        w.hour = el.hour;
    }
    w.header = lessonText(m, e) + " (" + teacherName(m, el.teacherSlot) + ", " + std::to_string(el.length) +
               " saat)";
    std::vector<Share> shares;
    std::vector<Reason> position;
    for (int d = 1; d <= kDays; ++d) {
        DayWhyNot day;
        day.day = d;
        // An invalid length has no start to try, so a single call with hour 1 yields the
        // OutsideDay reason for the day.
        if (el.length < 1 || el.length > kHours) {
            collect(m, e, d, 1, shares, day.reasons);
        } else {
            // The last start still fits the whole block: with 16 hours and length 3 it is hour 14.
            for (int h = 1; h + el.length - 1 <= kHours; ++h) {
                position.clear();
                collect(m, e, d, h, shares, position);
                if (position.empty()) day.freeStarts.push_back(h);
                // A start the class is away for is told by that alone; what else lies there is no news.
                const bool away = !position.empty() && position.front().kind == ReasonKind::ClassAbsent;
                // The away test looks only at the first reason, so collect() must keep reporting
                // class absences before anything else. Merging across starts removes repeats: with
                // the teacher closed at hour 5, a block of 2 meets it from starts 4 and 5, yet the
                // day shows one reason with hour 5.
                for (const Reason& r : position)
                    if (!away || r.kind == ReasonKind::ClassAbsent) merge(day.reasons, r);
            }
        }
        // The reasons now cover many starts, so there is no single hour to pass. The 1 does no
        // harm: only OutsideDay uses it, and here that comes from an invalid length, which is
        // tested before the hour.
        for (Reason& r : day.reasons) r.text = reasonText(m, e, 1, r);
        w.days.push_back(std::move(day));
    }
    return w;
}

std::string WhyNot::text() const {
    std::string out = header;
    if (placed)
        return out + ": " + dayName(day) + " saat " + hoursText(hourRange(hour, hour + length - 1)) +
               " yerleşik.";
    out += ":";
    for (const DayWhyNot& day : days) {
        out += "\n  ";
        out += dayName(day.day);
        out += ": ";
        // A day with at least one free start lists only those starts; the reasons against its
        // other hours stay in the structure but are not printed.
        if (!day.freeStarts.empty()) {
            HourMask starts = 0;
            for (int h : day.freeStarts) starts |= HourMask{1} << h;
            out += "başlayabileceği saatler " + hoursText(starts) + ".";
            continue;
        }
        for (std::size_t i = 0; i < day.reasons.size(); ++i) out += (i ? " " : "") + day.reasons[i].text;
    }
    return out;
}

std::string unplacedWhyNotText(const Model& m) {
    std::string out;
    // Each unplaced block is tried at every day and start, so the work grows with their number.
    for (int e = 1; e <= m.blockCount; ++e) {
        if (m.blocks[e].placed) continue;
        if (!out.empty()) out += '\n';
        out += whyNot(m, e).text();
    }
    return out;
}

} // namespace torvik
