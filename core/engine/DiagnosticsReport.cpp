// The feasibility report: counting and matching arguments that prove a week cannot be completed. Each check
// is a necessary condition of every complete timetable under the placement rules, so a school with one
// never gets a proof; a fault found by an earlier check keeps its blocks out of the later ones.
#include "Diagnostics.h"

#include "DiagnosticsText.h"
#include "ModelIndex.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace torvik {

using namespace diag;

namespace {

using DayMask = std::uint8_t; // bit d = day d

// What classify() concludes about one block. Only Fits blocks enter the counting checks on
// lessons, teachers and classes; Unlinked ones go to reportLinks(), and NoRun, OverMaximum and
// Restricted ones to reportBlocks(). Excluded blocks have no teacher id and produce no finding.
enum class Status { Excluded, Unlinked, NoRun, OverMaximum, Restricted, Fits };

// The verdict on one block, filled once by classify() and read by the report methods afterwards.
// The defaults describe a block that takes part in nothing.
struct BlockInfo {
    Status status = Status::Excluded;
    // Days whose room holds the whole block in one run. Nonzero only when status is Fits, because
    // classify() clears it for the other outcomes.
    DayMask fitDays = 0;
    std::array<HourMask, kDays + 1> room{}; // per day: present, open and allowed by the restriction
    // Turkish word for the first missing record, set for Unlinked blocks only. It points to a
    // string literal, so nothing owns or frees it, and reportLinks() uses its text as part of the
    // grouping key.
    const char* missing = "";
};

// Days come out in ascending order, so a mask with bits 1 and 3 set gives {1, 3}. Bit 0 is not
// looked at.
std::vector<int> daysOf(DayMask mask) {
    std::vector<int> days;
    for (int d = 1; d <= kDays; ++d)
        if (mask >> d & 1u) days.push_back(d);
    return days;
}

// Joins the block lengths with plus signs in the order given: blocks of 2, 2 and 1 hours give
// "2+2+1". The vector holds block slots, not indices into another list.
std::string lengthsText(const Model& m, const std::vector<int>& blocks) {
    std::string out;
    for (int e : blocks) out += (out.empty() ? "" : "+") + std::to_string(m.blocks[e].length);
    return out;
}

// Blocks that need days: some set of blocks whose days cannot hold them all (Hall's condition), from a
// maximum matching of blocks to day capacities.
struct Shortfall {
    // The caller must map these back through the list it passed as `fits`; they are not block
    // slots.
    std::vector<int> blocks; // indices into the block list
    DayMask days = 0;
    int capacity = 0;
};

// Returns nullopt when each block can get a day of its own within the capacities, which includes
// an empty list. Otherwise it returns a set of blocks larger than the capacity of all the days
// they fit on. Example: three blocks that fit only on days 1 and 2, one place each, give blocks
// {0, 1, 2}, days {1, 2} and capacity 2.
std::optional<Shortfall> dayShortfall(const std::vector<DayMask>& fits,
                                      const std::array<int, kDays + 1>& cap) {
    // One entry per place, so a day with capacity 2 appears twice and the problem becomes a plain
    // one-to-one matching of blocks to places.
    std::vector<int> slotDay;
    for (int d = 1; d <= kDays; ++d)
        for (int c = 0; c < cap[d]; ++c) slotDay.push_back(d);
    // owner[s] is the block holding place s, or -1 while the place is free.
    std::vector<int> owner(slotDay.size(), -1);
    const int n = static_cast<int>(fits.size());
    std::vector<char> seen;
    // Tries to give block b a place, moving earlier blocks elsewhere if needed. With two blocks
    // that both fit days 1 and 2, block 0 first takes day 1; block 1 then asks for day 1, block 0
    // moves to day 2, and both are placed. It is a std::function because the lambda calls itself.
    std::function<bool(int)> augment = [&](int b) {
        for (std::size_t s = 0; s < slotDay.size(); ++s) {
            if (!(fits[b] >> slotDay[s] & 1u) || seen[s]) continue;
            // Marked before the recursion, so that a chain of moves cannot come back to the same
            // place and recurse without end.
            seen[s] = 1;
            if (owner[s] < 0 || augment(owner[s])) {
                // Reached only when the place was free or its owner has already found another one,
                // so no block loses its place on the way. On failure the owners stay as they were.
                owner[s] = b;
                return true;
            }
        }
        return false;
    };
    std::vector<char> matched(n, 0);
    for (int b = 0; b < n; ++b) {
        // The marks belong to one attempt. Left over from the block before, they would hide places
        // that can be reached again and produce a false shortfall.
        seen.assign(slotDay.size(), 0);
        // A block that is matched stays matched, since later attempts only move it. A block that
        // fails here cannot be placed later without another one being dropped, so one pass over
        // the blocks gives a maximum matching.
        matched[b] = augment(b) ? 1 : 0;
    }
    if (std::all_of(matched.begin(), matched.end(), [](char c) { return c != 0; })) return std::nullopt;

    // Blocks reachable from an unmatched one by alternating paths, and the days they reach.
    std::vector<char> inZ(n, 0);
    // Worklist for a breadth-first walk, started from the blocks left without a place. It grows
    // while it is being read, hence the loop by index below.
    std::vector<int> queue;
    for (int b = 0; b < n; ++b)
        if (!matched[b]) {
            inZ[b] = 1;
            queue.push_back(b);
        }
    Shortfall out;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const int b = queue[i];
        for (int d = 1; d <= kDays; ++d) {
            // A day is expanded once. When it is first reached, the owners of all its places join
            // the set, so a second visit would add nothing.
            if (!(fits[b] >> d & 1u) || (out.days >> d & 1u)) continue;
            out.days |= DayMask(1u << d);
            for (std::size_t s = 0; s < slotDay.size(); ++s)
                if (slotDay[s] == d && owner[s] >= 0 && !inZ[owner[s]]) {
                    // The owner must be included: it could free its place only by moving to
                    // another of its days, so those days belong to the argument as well. The
                    // places of a reached day are all taken, otherwise the matching could have
                    // grown. The set therefore has exactly as many blocks as the capacity plus the
                    // unmatched blocks it started from.
                    inZ[owner[s]] = 1;
                    queue.push_back(owner[s]);
                }
        }
    }
    for (int b = 0; b < n; ++b)
        if (inZ[b]) out.blocks.push_back(b);
    // Sums the full capacity of the reached days, which is the most blocks of this set that could
    // be placed whatever the arrangement.
    for (int d : daysOf(out.days)) out.capacity += cap[d];
    return out;
}

// Builds one report from one model. classify() gives each block a status, then the report methods
// read info_ and append to out_. Findings therefore appear in the order run() calls those methods.
// The class is made for a single run(): out_ is not cleared at the start.
class Checker {
public:
    explicit Checker(const Model& m) : m_(m), general_(rules::generalDailyMaximum(m)) {}

    // classify() must come first because the other methods rely on info_. The link findings are
    // added before the early return, so they are reported even when the daily maximum rules out
    // every lesson.
    FeasibilityReport run() {
        const int n = std::min(m_.blockCount, kMaxBlocks);
        // Entry 0 stays unused, so info_ is indexed by block slot directly, from 1 to n.
        info_.assign(static_cast<std::size_t>(n) + 1, {});
        classify(n);
        reportLinks(n);
        // With teachers' own maxima a general maximum below one hour leaves them their own.
        bool ownMaxima = false;
        for (int t = 1; t <= m_.teacherCount; ++t) ownMaxima = ownMaxima || rules::ownDailyMaximum(m_, t);
        if (general_ < 1 && !ownMaxima) {
            bool any = false;
            // A week whose blocks are all Excluded gets no NoDailyHours finding, since there is no
            // lesson here that the maximum would stop.
            for (int e = 1; e <= n; ++e) any = any || info_[e].status != Status::Excluded;
            if (any) {
                Finding f;
                f.kind = FindingKind::NoDailyHours;
                f.available = general_;
                f.text = "Genel günlük en fazla ders saati " + std::to_string(general_) +
                         ": hiçbir ders yerleştirilemez.";
                out_.findings.push_back(f);
            }
            return out_;
        }
        reportBlocks(n);
        reportLessons(n);
        reportTeachers();
        reportClasses();
        reportConsecutive(n);
        return out_;
    }

private:
    // Slots count from 1, so a slot of 0 fails here and is treated as a missing record.
    bool inRange(int slot, int count) const { return slot >= 1 && slot <= count; }

    // Sets the status of blocks 1 to n. The tests run from the most basic cause to the most
    // specific, and the first that applies wins, so a block is reported for one reason only. Links
    // are tested first because the later steps index the model with those slots.
    void classify(int n) {
        for (int e = 1; e <= n; ++e) {
            const Block& el = m_.blocks[e];
            BlockInfo& info = info_[e];
            // An assignment without a teacher is the run's start check's to report.
            if (el.teacherId < 1) continue;
            info.status = Status::Unlinked;
            // Only the first missing record is named: a block lacking both its course and its
            // teacher is reported for the course.
            if (!inRange(el.assignmentSlot, m_.assignmentCount))
                info.missing = "sınıf-öğretmen-ders kaydı";
            else if (!inRange(el.courseSlot, m_.courseCount))
                info.missing = "dersi";
            else if (!inRange(el.classSlot, m_.classCount))
                info.missing = "sınıfı";
            else if (!inRange(el.teacherSlot, m_.teacherCount))
                info.missing = "öğretmeni";
            else
                info.status = Status::NoRun;
            if (info.status == Status::Unlinked || rules::dailyMaximumOf(m_, el.teacherSlot) < 1) {
                // A limit below one hour already rules out any block of this teacher, so the day
                // search is skipped and room stays empty.
                if (info.status != Status::Unlinked) info.status = Status::OverMaximum;
                continue;
            }
            const int s = el.length;
            // An invalid length leaves the status at NoRun, set just above; reportBlocks() then
            // words it as an invalid length instead of a lack of hours.
            if (s < 1 || s > kHours) continue;
            // Runs are looked for twice, without the course-hour restriction here and with it in
            // fitDays, to tell the two causes apart. A block of 2 hours with hours 1 to 4 free and
            // only hours 1 and 3 allowed has a run without the restriction but none with it, so it
            // becomes Restricted and not NoRun.
            DayMask runDays = 0;
            for (int d = 1; d <= kDays; ++d) {
                const HourMask free = rules::lessonPresentHours(m_, el, d) & rules::lessonOpenHours(m_, el, d);
                info.room[d] = free & courseHourMask(m_, e, d);
                if (holdsRun(free, s)) runDays |= DayMask(1u << d);
                if (holdsRun(info.room[d], s)) info.fitDays |= DayMask(1u << d);
            }
            if (runDays == 0)
                info.status = Status::NoRun;
            else if (!rules::withinDailyMaximum(m_, el.teacherSlot, 0, s))
                info.status = Status::OverMaximum;
            else if (info.fitDays == 0)
                info.status = Status::Restricted;
            else
                info.status = Status::Fits;
            // A block over the maximum may have found runs above; clearing them keeps fitDays
            // consistent with the status.
            if (info.status != Status::Fits) info.fitDays = 0;
        }
    }

    bool fits(int e) const { return info_[e].status == Status::Fits; }

    void reportLinks(int n) {
        // One finding per assignment and missing record, naming the block rows.
        std::map<std::pair<int, std::string>, std::vector<int>> groups;
        // Keeps the keys in the order their first block appears, so findings follow block slots;
        // iterating the map would sort them by key instead.
        std::vector<std::pair<int, std::string>> order;
        for (int e = 1; e <= n; ++e) {
            if (info_[e].status != Status::Unlinked) continue;
            // A block without a valid assignment gets its own negative key, so it is not grouped
            // with others and cannot collide with a real slot. Block 7 gets the key -7, which is
            // turned into assignment 0 in the finding.
            const int assignments =
                inRange(m_.blocks[e].assignmentSlot, m_.assignmentCount) ? m_.blocks[e].assignmentSlot : -e;
            auto key = std::make_pair(assignments, std::string(info_[e].missing));
            if (!groups.count(key)) order.push_back(key);
            groups[key].push_back(e);
        }
        for (const auto& key : order) {
            const auto& blocks = groups[key];
            std::string ids;
            // The text names row ids, while f.block holds the slot of the first block in the
            // model's array.
            for (int e : blocks) ids += (ids.empty() ? "" : ", ") + std::to_string(m_.blocks[e].id);
            Finding f;
            f.kind = FindingKind::UnlinkedBlock;
            f.block = blocks.front();
            f.assignment = key.first > 0 ? key.first : 0;
            f.needed = static_cast<int>(blocks.size());
            f.text = ids + (blocks.size() > 1 ? " nolu atama kayıtlarının " : " nolu atama kaydının ") +
                     key.second + " bulunamadı; bu ders yerleştirilemez.";
            out_.findings.push_back(f);
        }
    }

    // Where a lesson can lie: "sınıfın okulda ve öğretmenin açık olduğu", for a lesson of several classes
    // or teachers all of them.
    std::string bothText(const Block& el) const {
        const bool classes = rules::classesOf(m_, el).size() > 1;
        const bool teachers = rules::teachersOf(m_, el).size() > 1;
        return std::string(classes ? "sınıfların hepsinin" : "sınıfın") + " okulda ve " +
               (teachers ? "öğretmenlerin hepsinin" : "öğretmenin") + " açık olduğu";
    }

    // Fills in the slots shared by the findings about one lesson; the caller adds needed,
    // available, days and text. Block e must have passed the link checks, as its slots are copied
    // without a test.
    Finding lessonFinding(FindingKind kind, int e) const {
        const Block& el = m_.blocks[e];
        Finding f;
        f.kind = kind;
        f.block = e;
        f.assignment = el.assignmentSlot;
        f.teacher = el.teacherSlot;
        f.klass = el.classSlot;
        f.course = el.courseSlot;
        return f;
    }

    // Blocks that fit on no day at all, one finding per assignment and length.
    void reportBlocks(int n) {
        std::set<std::pair<int, int>> done;
        for (int e = 1; e <= n; ++e) {
            const Status st = info_[e].status;
            if (st != Status::NoRun && st != Status::OverMaximum && st != Status::Restricted) continue;
            const Block& el = m_.blocks[e];
            // Marks the pair as reported. The first block in slot order speaks for the others of
            // the same assignment and length.
            if (!done.insert({el.assignmentSlot, el.length}).second) continue;
            int count = 0;
            for (int i = 1; i <= m_.assignments[el.assignmentSlot].blockCount; ++i) {
                const int g = m_.assignments[el.assignmentSlot].blocks[i];
                // Counts blocks that share both length and cause, so the number in the text does
                // not include equally long blocks with another status.
                count += (m_.blocks[g].length == el.length && info_[g].status == st);
            }
            const std::string s = std::to_string(el.length);
            const std::string blocks =
                s + " saatlik " + (count > 1 ? std::to_string(count) + " bloğu" : "bloğu");
            const std::string owner = lessonOwnerText(m_, e);
            Finding f;
            if (st == Status::NoRun) {
                f = lessonFinding(FindingKind::BlockNoRun, e);
                if (el.length < 1 || el.length > kHours) {
                    f.text = owner + " bir bloğunun süresi geçersiz (" + s + " saat); yerleştirilemez.";
                } else {
                    // where stays 0 when no day has a single usable hour; the finding then lists
                    // no day and the text leaves the day name out. On a tie the earliest day is
                    // kept, because the comparison is strict.
                    int longest = 0, where = 0;
                    for (int d = 1; d <= kDays; ++d) {
                        const HourMask free =
                            rules::lessonPresentHours(m_, el, d) & rules::lessonOpenHours(m_, el, d);
                        if (longestRun(free) > longest) {
                            longest = longestRun(free);
                            where = d;
                        }
                    }
                    f.available = longest;
                    if (where) f.days = {where};
                    f.text = owner + " " + blocks + " hiçbir güne sığmıyor: " + bothText(el) + " art arda " + s +
                             " saat yok (en uzun: " + std::to_string(longest) + " saat" +
                             (where ? std::string(", ") + dayName(where) : std::string()) + ").";
                }
            } else if (st == Status::OverMaximum) {
                f = lessonFinding(FindingKind::BlockOverDailyMaximum, e);
                f.available = rules::dailyMaximumOf(m_, el.teacherSlot);
                f.text = owner + " " + blocks + ", " +
                         (rules::ownDailyMaximum(m_, el.teacherSlot) ? "öğretmene özel " : "") +
                         "günlük en fazla " + std::to_string(f.available) + " saat ders sınırından uzun.";
            } else {
                f = lessonFinding(FindingKind::CourseHourRestriction, e);
                // Lists the days on which the restriction allows at least one hour, even though
                // the block fits on none of them.
                for (int d = 1; d <= kDays; ++d)
                    if (courseHourMask(m_, e, d)) f.days.push_back(d);
                f.text =
                    owner + " " + blocks + " ders saati kısıtlamasına (" +
                    restrictionText(m_.courses[el.courseSlot]) +
                    ") sığmıyor: izin verilen saatlerde " + bothText(el) + " art arda " +
                    s + " saat yok.";
            }
            // For these findings needed is a number of blocks, while available is a number of
            // hours, or 0 for a restriction.
            f.needed = count;
            out_.findings.push_back(f);
        }
    }

    // Blocks of one assignment lie on different days (a flexible course allows two side by side), and
    // the blocks of two different-day courses of a class never share a day.
    void reportLessons(int n) {
        // Indexed by assignment slot. Blocks that do not fit are left out, so a fault already
        // reported is not counted again as a lack of days.
        std::vector<std::vector<int>> blocksOf(static_cast<std::size_t>(m_.assignmentCount) + 1);
        for (int e = 1; e <= n; ++e)
            if (fits(e)) blocksOf[m_.blocks[e].assignmentSlot].push_back(e);
        std::map<int, std::vector<int>> byClass; // class slot -> assignments, non-flexible ones that passed
        for (int a = 1; a <= m_.assignmentCount; ++a) {
            const auto& blocks = blocksOf[a];
            if (blocks.empty()) continue;
            // Blocks that may share a day anywhere need no days of their own.
            if (m_.assignments[a].sameDay == SameDay::Anywhere) continue;
            const bool flexible = m_.blocks[blocks.front()].flexible != 0;
            const int teacher = m_.blocks[blocks.front()].teacherSlot;
            std::array<int, kDays + 1> cap{};
            std::vector<DayMask> fitsOn;
            HourMask room[kDays + 1] = {};
            for (int e : blocks) {
                fitsOn.push_back(info_[e].fitDays);
                // Union of the hours open to any block of the lesson. It can only overstate the
                // room, which keeps the capacity below an upper bound and the finding a proof.
                for (int d = 1; d <= kDays; ++d) room[d] |= info_[e].room[d];
            }
            for (int d = 1; d <= kDays; ++d) {
                bool any = false;
                for (DayMask f : fitsOn) any = any || (f >> d & 1u);
                // A day on which none of the blocks fits keeps capacity 0 and offers no place to
                // the matching.
                if (!any) continue;
                // Two blocks of a flexible course on one day lie side by side: two adjacent free hours.
                const bool two = flexible && rules::withinDailyMaximum(m_, teacher, 0, 2);
                cap[d] = (two && longestRun(room[d]) >= 2) ? 2 : 1;
            }
            // A single block needs no matching, since it has Fits status and so at least one day
            // with a place.
            const auto gap = blocks.size() > 1 ? dayShortfall(fitsOn, cap) : std::nullopt;
            // The teacher's days a week bound the days the blocks can spread over.
            const int mostDays = rules::dayMaximumOf(m_, teacher);
            const int perDay = flexible && rules::withinDailyMaximum(m_, teacher, 0, 2) ? 2 : 1;
            const int blockCount = static_cast<int>(blocks.size());
            // A negative limit means the test does not apply. Example: with two blocks a day and
            // at most 2 days a week there is room for 4 blocks, so a flexible lesson of 5 is
            // reported. A day shortfall takes precedence, so one lesson does not get both
            // findings.
            if (!gap && mostDays >= 0 && blockCount > perDay * mostDays) {
                Finding f = lessonFinding(FindingKind::BlocksOverTeacherDays, blocks.front());
                f.needed = blockCount;
                f.available = perDay * mostDays;
                f.text = lessonOwnerText(m_, blocks.front()) + " " + lengthsText(m_, blocks) +
                         " saatlik blokları " +
                         (perDay == 2 ? "bir güne en çok ikişer konabilir" : "ayrı günlere konmalı") +
                         ", ama öğretmen haftada en çok " + std::to_string(mostDays) + " gün gelir.";
                out_.findings.push_back(f);
                // Skips the pair check below as well, because a lesson that fails alone would make
                // its pairs fail for the same reason.
                continue;
            }
            if (!gap) {
                // Lessons of different groups of a class are not tied: a divided class is left to the run.
                const int klass = m_.blocks[blocks.front()].classSlot;
                if (!flexible && m_.classes[klass].parts == 1) byClass[klass].push_back(a);
                continue;
            }
            std::vector<int> short_;
            // Translates the matching's indices back into block slots.
            for (int b : gap->blocks) short_.push_back(blocks[b]);
            Finding f = lessonFinding(FindingKind::BlocksOverDays, blocks.front());
            f.needed = static_cast<int>(short_.size());
            f.available = gap->capacity;
            f.days = daysOf(gap->days);
            const std::string owner = lessonOwnerText(m_, blocks.front());
            if (flexible)
                f.text = owner + " " + std::to_string(f.needed) +
                         " bloğu bir güne en çok ikişer, yan yana konabilir, ama sığabildikleri günler (" +
                         daysText(f.days) + ") en çok " + std::to_string(f.available) + " blok alır.";
            else
                f.text = owner + " " + lengthsText(m_, short_) +
                         " saatlik blokları ayrı günlere konmalı, ama sığabildikleri yalnızca " +
                         std::to_string(f.available) + " gün var: " + daysText(f.days) + ".";
            out_.findings.push_back(f);
        }

        const ModelIndex& ix = m_.index;
        // Each pair of lessons of a class is tested once, the one with the lower assignment slot
        // first. Each lesson has already passed alone, so a shortfall found here comes from
        // combining the two.
        for (const auto& [klass, lessons] : byClass)
            for (std::size_t i = 0; i < lessons.size(); ++i)
                for (std::size_t j = i + 1; j < lessons.size(); ++j) {
                    const auto& a = blocksOf[lessons[i]];
                    const auto& b = blocksOf[lessons[j]];
                    const int ca = m_.blocks[a.front()].courseSlot, cb = m_.blocks[b.front()].courseSlot;
                    const auto na = static_cast<std::size_t>(ix.courseNameId[ca]);
                    const auto nb = static_cast<std::size_t>(ix.courseNameId[cb]);
                    // relation is a square table stored row by row, with nameCount entries per
                    // row, indexed by course name and not by course slot. Pairs with a value other
                    // than 2 are not tested for separate days.
                    if (ix.relation[na * ix.nameCount + nb] != 2) continue;
                    // Blocks of the two lessons are matched as one list, since none of them may
                    // share a day. Two lessons of 2 blocks each need 4 days; if together they fit
                    // on only 3, the pair is reported although each passes alone.
                    std::vector<int> both = a;
                    both.insert(both.end(), b.begin(), b.end());
                    std::vector<DayMask> fitsOn;
                    std::array<int, kDays + 1> cap{};
                    for (int e : both) {
                        fitsOn.push_back(info_[e].fitDays);
                        // One place a day is enough here because byClass holds only lessons that
                        // are not flexible.
                        for (int d : daysOf(info_[e].fitDays)) cap[d] = 1;
                    }
                    const auto gap = dayShortfall(fitsOn, cap);
                    if (!gap) continue;
                    std::vector<int> short_;
                    for (int x : gap->blocks) short_.push_back(both[x]);
                    Finding f;
                    f.kind = FindingKind::DifferentDayOverDays;
                    f.klass = klass;
                    f.course = ca;
                    f.otherCourse = cb;
                    f.assignment = lessons[i];
                    f.block = a.front();
                    f.needed = static_cast<int>(short_.size());
                    f.available = gap->capacity;
                    f.days = daysOf(gap->days);
                    f.text = className(m_, klass) + " sınıfında farklı günlerde olması gereken " +
                             courseName(m_, ca) + " ve " + courseName(m_, cb) + " derslerinin " +
                             lengthsText(m_, short_) +
                             " saatlik blokları ayrı günlere konmalı, ama sığabildikleri yalnızca " +
                             std::to_string(f.available) + " gün var: " + daysText(f.days) + ".";
                    out_.findings.push_back(f);
                }
    }

    // A teacher's hours against the hours open within the windows of the teacher's classes, one class
    // at a time and all together, and against the daily maximum on the days open.
    void reportTeachers() {
        // For each teacher, the classes are checked one by one first, then the week as a whole.
        // Only blocks with Fits status are counted, so a teacher without any is skipped.
        for (int t = 1; t <= m_.teacherCount; ++t) {
            std::map<int, int> hoursWith; // class slot -> hours
            int hours = 0;
            for (int e : teacherBlocks(m_, t)) {
                if (!fits(e)) continue;
                hoursWith[m_.blocks[e].classSlot] += m_.blocks[e].length;
                hours += m_.blocks[e].length;
            }
            if (hours == 0) continue;
            std::array<HourMask, kDays + 1> avail{};
            bool reported = false;
            for (const auto& [klass, h] : hoursWith) {
                int open = 0;
                for (int d = 1; d <= kDays; ++d) {
                    const HourMask both = presentHours(m_, klass, d) & openHours(m_, t, d);
                    // Union over the classes, so an hour when two classes are present counts once.
                    // If a teacher is open for hours 1 to 4 of one class and 3 to 6 of another,
                    // each class alone offers 4 hours but the union only 6, so 4 + 4 hours of
                    // lessons are too many.
                    avail[d] |= both;
                    open += hourCount(both);
                }
                if (h <= open) continue;
                Finding f;
                f.kind = FindingKind::TeacherClassHours;
                f.teacher = t;
                f.klass = klass;
                f.needed = h;
                f.available = open;
                f.text = teacherName(m_, t) + " öğretmenin " + className(m_, klass) + " sınıfında haftada " +
                         std::to_string(h) +
                         " saat dersi var, ama sınıfın okulda olduğu saatlerde yalnızca " +
                         std::to_string(open) + " saat açık.";
                out_.findings.push_back(f);
                reported = true;
            }
            // A shortfall with one class already explains why the week fails, so the totals are
            // not reported on top of it.
            if (reported) continue;
            const int maximum = rules::dailyMaximumOf(m_, t);
            int open = 0, underMaximum = 0;
            std::vector<int> days;
            std::vector<int> perDay;
            for (int d = 1; d <= kDays; ++d) {
                open += hourCount(avail[d]);
                // A day holds no more than the smaller of its open hours and the daily maximum.
                // With a maximum of 5, days of 8 and 3 open hours hold 5 + 3 = 8.
                underMaximum += std::min(maximum, hourCount(avail[d]));
                if (avail[d]) days.push_back(d);
                perDay.push_back(std::min(maximum, hourCount(avail[d])));
            }
            // With days a week, only that many of the days can hold lessons: at best the fullest ones.
            const int mostDays = rules::dayMaximumOf(m_, t);
            int underDays = underMaximum;
            if (mostDays >= 0 && mostDays < static_cast<int>(days.size())) {
                // The fullest days give the best case. With days holding 5, 3 and 4 hours and at
                // most 2 days a week, the bound is 5 + 4 = 9; if even that is too little, no
                // choice of days helps.
                std::sort(perDay.begin(), perDay.end(), std::greater<>());
                underDays = 0;
                for (int i = 0; i < mostDays; ++i) underDays += perDay[static_cast<std::size_t>(i)];
            }
            Finding f;
            f.teacher = t;
            f.needed = hours;
            // The three bounds shrink from open to underMaximum to underDays. Testing them in this
            // order names the simplest cause that already fails, and a teacher gets at most one of
            // these findings.
            if (hours > open) {
                f.kind = FindingKind::TeacherOpenHours;
                f.available = open;
                f.text = teacherName(m_, t) + " öğretmenin haftada " + std::to_string(hours) +
                         " saat dersi var, ama sınıflarının okulda olduğu saatlerde yalnızca " +
                         std::to_string(open) + " saat açık.";
            } else if (hours > underMaximum) {
                f.kind = FindingKind::TeacherDailyMaximum;
                f.available = underMaximum;
                f.days = days;
                f.text = teacherName(m_, t) + " öğretmenin haftada " + std::to_string(hours) +
                         " saat dersi var, ama günde en fazla " + std::to_string(maximum) +
                         " saat ders verebildiğinden ders verebileceği günlere (" + daysText(days) +
                         ") en çok " + std::to_string(underMaximum) + " saat sığar.";
            } else if (hours > underDays) {
                f.kind = FindingKind::TeacherDayMaximum;
                f.available = underDays;
                f.days = days;
                f.text = teacherName(m_, t) + " öğretmenin haftada " + std::to_string(hours) +
                         " saat dersi var, ama haftada en çok " + std::to_string(mostDays) +
                         " gün geldiğinden ve günde en fazla " + std::to_string(maximum) +
                         " saat ders verebildiğinden en çok " + std::to_string(underDays) + " saat sığar.";
            } else {
                continue;
            }
            out_.findings.push_back(f);
        }
    }

    // A class's hours against its present hours at which at least one of its teachers is open. More hours
    // than present hours is the start check's message, so only the shortfall the closed hours make is told.
    void reportClasses() {
        for (int k = 1; k <= m_.classCount; ++k) {
            int hours = 0;
            std::array<HourMask, kDays + 1> teachersOpen{};
            // The lessons of groups may share hours: their sum is no bound on the class's hours.
            if (m_.classes[k].parts > 1) continue;
            // Both the hours needed and the open hours come from the same fitting blocks, so the
            // comparison stays valid when other blocks of the class are left out.
            for (int e : classBlocks(m_, k)) {
                if (!fits(e)) continue;
                hours += m_.blocks[e].length;
                for (int d = 1; d <= kDays; ++d) teachersOpen[d] |= rules::lessonOpenHours(m_, m_.blocks[e], d);
            }
            if (hours == 0) continue;
            int present = 0, open = 0;
            std::string closed;
            std::vector<int> days;
            for (int d = 1; d <= kDays; ++d) {
                const HourMask here = presentHours(m_, k, d);
                present += hourCount(here);
                open += hourCount(here & teachersOpen[d]);
                // Hours when the class is present but no teacher of these blocks is open; they go
                // into the text so that the user can see which hours to look at.
                if (const HourMask none = here & ~teachersOpen[d]) {
                    closed +=
                        (closed.empty() ? "" : "; ") + std::string(dayName(d)) + " saat " + hoursText(none);
                    days.push_back(d);
                }
            }
            // With 30 present hours of which 26 have a teacher open, 28 hours of lessons are
            // reported. 25 hours pass, and 31 are left to the start check.
            if (hours <= open || hours > present) continue;
            Finding f;
            f.kind = FindingKind::ClassTeachersClosed;
            f.klass = k;
            f.needed = hours;
            f.available = open;
            f.days = days;
            f.text = className(m_, k) + " sınıfının haftada " + std::to_string(hours) +
                     " saat dersi var, ama okulda olduğu saatlerden yalnızca " + std::to_string(open) +
                     " saatte öğretmenlerinden biri açık (hepsinin kapalı olduğu saatler: " + closed + ").";
            out_.findings.push_back(f);
        }
    }

    // A consecutive pair whose shortest blocks are together longer than the class's longest day can never
    // lie one after the other; the run then places them apart, so this is a warning, not a proof.
    void reportConsecutive(int n) {
        const CoursePairs& cons = m_.constraints.consecutive;
        if (cons.count == 0) return;
        std::set<std::tuple<int, RowId, RowId>> done;
        for (int k = 1; k <= m_.classCount; ++k) {
            int longest = 0;
            // Uses the longest unbroken run of present hours, not the day's total, because two
            // blocks one right after the other need a single run.
            for (int d = 1; d <= kDays; ++d) longest = std::max(longest, longestRun(presentHours(m_, k, d)));
            // Finds the shortest block of a course in this class and sets courseSlot to that
            // block's course. Returns 0 when the class has no usable block of the course, and
            // leaves courseSlot untouched. Blocks that fit nowhere still count, as the pair is
            // compared with the class's day alone.
            const auto shortest = [&](RowId courseId, int& courseSlot) {
                int best = 0;
                for (int e : classBlocks(m_, k)) {
                    const Block& el = m_.blocks[e];
                    // The test of e against n must precede the info_ lookup, since info_ has no
                    // entries beyond n.
                    if (e > n || el.courseId != courseId || info_[e].status == Status::Excluded ||
                        info_[e].status == Status::Unlinked || el.length < 1)
                        continue;
                    if (best == 0 || el.length < best) {
                        best = el.length;
                        courseSlot = el.courseSlot;
                    }
                }
                return best;
            };
            for (int p = 1; p <= std::min(cons.count, kMaxPairs); ++p) {
                const RowId first = cons.pairs[p][0], second = cons.pairs[p][1];
                // Skips a course paired with itself and a pair listed twice, so a class is not
                // warned about the same two courses in the same order again.
                if (first == second || !done.insert({k, first, second}).second) continue;
                int firstSlot = 0, secondSlot = 0;
                const int a = shortest(first, firstSlot), b = shortest(second, secondSlot);
                // The shortest blocks are the best case: if 2 + 2 hours do not fit in a longest
                // run of 3, no longer blocks of the two courses do either. A result of 0 means the
                // class lacks one of the courses, so there is nothing to warn about.
                if (a == 0 || b == 0 || a + b <= longest) continue;
                Finding f;
                f.kind = FindingKind::ConsecutiveCannotFit;
                f.proof = false;
                f.klass = k;
                f.course = firstSlot;
                f.otherCourse = secondSlot;
                f.needed = a + b;
                f.available = longest;
                f.text = className(m_, k) + " sınıfında " + courseName(m_, firstSlot) +
                         " dersinin hemen arkasına " + courseName(m_, secondSlot) +
                         " dersi gelmeli, ama iki blok (" + std::to_string(a) + " + " + std::to_string(b) +
                         " saat) sınıfın en uzun gününe (" + std::to_string(longest) +
                         " saat) sığmıyor; atama bu kısıtlamayı sağlayamaz.";
                out_.findings.push_back(f);
            }
        }
    }

    // Held by reference, so the model must outlive the checker; feasibilityReport() uses the
    // checker within one expression.
    const Model& m_;
    // Below 1 no lesson can be placed at all, which is the one finding then.
    const int general_;
    // One entry per block slot, written by run() and classify() and only read by the report
    // methods.
    std::vector<BlockInfo> info_;
    FeasibilityReport out_;
};

} // namespace

// Warnings do not count, so a report can have findings and still return false.
bool FeasibilityReport::infeasible() const {
    return std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return f.proof; });
}

// The heading depends on proofs alone, so a report with only warnings opens with the line that no
// problem was found and lists the warnings below it. Two passes put the proofs before the
// warnings, each group in the order it was found.
std::string FeasibilityReport::text() const {
    std::string out = infeasible() ? "Bu haftanın ataması tamamlanamaz:"
                                   : "Haftanın tamamlanamayacağını gösteren bir sorun bulunmadı.";
    for (const Finding& f : findings)
        if (f.proof) out += "\n- " + f.text;
    for (const Finding& f : findings)
        if (!f.proof) out += "\nUyarı: " + f.text;
    return out;
}

// Builds a new Checker per call, so no state is carried from one report to the next.
FeasibilityReport feasibilityReport(const Model& model) {
    return Checker(model).run();
}

} // namespace torvik
