// The rules of a timetable, checked from the rows alone: clashes, attendance, closed hours, the daily
// maximum, blocks of one lesson, course pairs and course-hour restrictions.
#include "RuleChecker.h"

#include "Rules.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace torvik::test {

namespace {

using Id = WeekData::Id; // keys as the database holds them, 64-bit

struct CheckedBlock {
    Id id = 0;
    Id assignments = 0;
    Id course = 0;
    Id klass = 0;
    Id teacher = 0;
    int day = 0;
    int first = 0;
    int last = 0;
    // Every class and teacher the lesson occupies, its own first: the classes of the rows joined to its
    // row (TABLO_BIRLESIK_DERS) and its further teachers (TABLO_SOD_OGRETMEN).
    std::vector<Id> classes{}, teachers{};
    // The parts of its classes it occupies (class, part): a class divided into groups (TABLO_SINIF_GRUP)
    // has one part per choice of one group in each division; a lesson for groups occupies the parts of
    // those groups, any other every part of its class.
    std::vector<std::pair<Id, int>> atoms{};
    bool covers(int h) const { return h >= first && h <= last; }
    bool sharesClass(const CheckedBlock& o) const {
        for (const auto& a : atoms)
            if (std::find(o.atoms.begin(), o.atoms.end(), a) != o.atoms.end()) return true;
        return false;
    }
};

template <class Rows> std::map<Id, const typename Rows::value_type*> byId(const Rows& rows) {
    std::map<Id, const typename Rows::value_type*> map;
    for (const auto& r : rows) map[r.id] = &r;
    return map;
}

std::string at(const CheckedBlock& b) {
    return "block " + std::to_string(b.id) + " (day " + std::to_string(b.day) + ", hours " +
           std::to_string(b.first) + "-" + std::to_string(b.last) + ")";
}

} // namespace

std::vector<std::string> checkTimetable(const WeekData& data) {
    std::vector<std::string> out;
    const auto teachers = byId(data.teachers);
    const auto classes = byId(data.classes);
    const auto courses = byId(data.courses);

    std::map<Id, std::vector<Id>> joinedClasses, furtherTeachers;
    std::map<Id, std::vector<std::pair<Id, std::vector<Id>>>> joinedRows; // lead -> (class, groups) of each
    for (const auto& a : data.assignments) {
        if (a.leadId != 0) {
            joinedClasses[a.leadId].push_back(a.classId);
            joinedRows[a.leadId].push_back({a.classId, a.groupIds});
        }
        for (Id t : a.teacherIds) furtherTeachers[a.id].push_back(t);
    }
    std::map<Id, const WeekData::Assignment*> rowOf;
    for (const auto& a : data.assignments) rowOf.emplace(a.id, &a);
    // Per class its divisions in number order, each with its groups in row order.
    std::map<Id, std::map<int, std::vector<Id>>> divisions;
    for (const auto& g : data.groups) divisions[g.classId][g.division].push_back(g.id);
    const auto partsOf = [&](Id klass) {
        int n = 1;
        for (const auto& [d, list] : divisions[klass]) n *= static_cast<int>(list.size());
        return n;
    };
    const auto atomsOf = [&](Id klass, const std::vector<Id>& groups, std::vector<std::pair<Id, int>>& out) {
        const int n = partsOf(klass);
        for (int p = 0; p < n; ++p) {
            bool in = groups.empty();
            int stride = n;
            for (const auto& [d, list] : divisions[klass]) {
                const int size = static_cast<int>(list.size());
                stride /= size;
                const Id chosen = list[static_cast<std::size_t>((p / stride) % size)];
                in = in || std::find(groups.begin(), groups.end(), chosen) != groups.end();
            }
            if (in && std::find(out.begin(), out.end(), std::make_pair(klass, p)) == out.end()) out.push_back({klass, p});
        }
    };
    std::vector<CheckedBlock> blocks;
    for (const auto& e : data.blocks) {
        if (!e.placed) continue;
        CheckedBlock b{e.id,        e.assignmentId, e.courseId, e.classId,
                       e.teacherId, e.day,          e.hour,     e.hour + e.length - 1};
        b.classes = {e.classId};
        for (Id c : joinedClasses[e.assignmentId])
            if (std::find(b.classes.begin(), b.classes.end(), c) == b.classes.end()) b.classes.push_back(c);
        {
            const auto own = rowOf.find(e.assignmentId);
            atomsOf(e.classId, own == rowOf.end() ? std::vector<Id>{} : own->second->groupIds, b.atoms);
            for (const auto& [klass, groups] : joinedRows[e.assignmentId]) atomsOf(klass, groups, b.atoms);
        }
        b.teachers = {e.teacherId};
        for (Id t : furtherTeachers[e.assignmentId])
            if (std::find(b.teachers.begin(), b.teachers.end(), t) == b.teachers.end()) b.teachers.push_back(t);
        if (b.day < 1 || b.day > 7 || b.first < 1 || b.last > 16 || e.length < 1) {
            out.push_back(at(b) + " lies outside the week");
            continue;
        }
        blocks.push_back(b);
    }

    std::map<std::tuple<Id, int, int>, Id> teacherCell;
    std::map<std::tuple<Id, int, int, int>, Id> classCell;
    std::map<std::pair<Id, int>, int> teacherDay;
    for (const auto& b : blocks) {
        for (int h = b.first; h <= b.last; ++h) {
            for (Id teacher : b.teachers) {
                if (Id other = teacherCell[{teacher, b.day, h}]; other != 0)
                    out.push_back(at(b) + " clashes with block " + std::to_string(other) + " for its teacher");
                else
                    teacherCell[{teacher, b.day, h}] = b.id;
            }
            for (const auto& [klass, part] : b.atoms) {
                if (Id other = classCell[{klass, part, b.day, h}]; other != 0)
                    out.push_back(at(b) + " clashes with block " + std::to_string(other) + " in its class");
                else
                    classCell[{klass, part, b.day, h}] = b.id;
            }
        }
        for (Id teacher : b.teachers) teacherDay[{teacher, b.day}] += b.last - b.first + 1;

        for (Id klass : b.classes) {
            auto c = classes.find(klass);
            int entry = 0, exit = 0;
            if (c != classes.end() && c->second->attendanceFound) {
                entry = c->second->attendance[b.day][0];
                exit = c->second->attendance[b.day][1];
            }
            if (exit == 0 || b.first < entry || b.last > exit)
                out.push_back(at(b) + " lies outside the hours of its class " + std::to_string(klass));
        }

        for (Id teacher : b.teachers)
        for (int h = b.first; h <= b.last; ++h) {
            auto t = teachers.find(teacher);
            bool open = false;
            if (t != teachers.end()) {
                const std::string& text = t->second->closedHours[data.week];
                std::size_t pos = static_cast<std::size_t>((b.day - 1) * 16 + h - 1);
                open = pos < text.size() && text[pos] == '1';
            }
            if (!open)
                out.push_back(at(b) + " uses a closed hour of its teacher at hour " + std::to_string(h));
        }
    }
    for (const auto& [key, hours] : teacherDay) {
        auto t = teachers.find(key.first);
        const int own = t == teachers.end() ? -1 : t->second->dailyMaximum;
        if (hours > (own >= 0 ? own : data.dailyMaximum))
            out.push_back("teacher " + std::to_string(key.first) + " teaches " + std::to_string(hours) +
                          " hours on day " + std::to_string(key.second));
    }

    // The teachers' days a week and gap limits, from each teacher's hours day by day.
    std::map<Id, std::array<std::set<int>, 8>> teacherHours;
    for (const auto& b : blocks)
        for (Id teacher : b.teachers)
            for (int h = b.first; h <= b.last; ++h) teacherHours[teacher][b.day].insert(h);
    for (const auto& [id, days] : teacherHours) {
        auto t = teachers.find(id);
        if (t == teachers.end()) continue;
        int used = 0, gapHours = 0;
        for (int d = 1; d <= 7; ++d) {
            if (days[d].empty()) continue;
            ++used;
            for (int h = *days[d].begin() + 1; h < *days[d].rbegin(); ++h) {
                if (days[d].count(h)) continue;
                const std::string& text = t->second->closedHours[data.week];
                const bool open = text.size() > static_cast<std::size_t>((d - 1) * 16 + h - 1) &&
                                  text[static_cast<std::size_t>((d - 1) * 16 + h - 1)] == '1';
                if (open || !t->second->gapsBetweenOpenHours) ++gapHours;
            }
        }
        if (t->second->dayMaximum >= 0 && used > t->second->dayMaximum)
            out.push_back("teacher " + std::to_string(id) + " comes in on " + std::to_string(used) +
                          " days, more than " + std::to_string(t->second->dayMaximum));
        if (t->second->gapMaximum >= 0 && gapHours > t->second->gapMaximum)
            out.push_back("teacher " + std::to_string(id) + " has " + std::to_string(gapHours) +
                          " gap hours, more than " + std::to_string(t->second->gapMaximum));
    }

    // The classes' free-hour forms: holes between lessons and late starts.
    // Each part of a class divided into groups keeps the form on its own.
    std::map<std::pair<Id, int>, std::array<std::set<int>, 8>> classHours;
    for (const auto& b : blocks)
        for (const auto& atom : b.atoms)
            for (int h = b.first; h <= b.last; ++h) classHours[atom][b.day].insert(h);
    for (const auto& [atom, days] : classHours) {
        const Id id = atom.first;
        auto c = classes.find(id);
        if (c == classes.end() || !c->second->freeHours) continue;
        int holes = 0;
        for (int d = 1; d <= 7; ++d) {
            if (days[d].empty()) continue;
            const int first = *days[d].begin(), last = *days[d].rbegin();
            holes += last - first + 1 - static_cast<int>(days[d].size());
            if (c->second->startsAtEntry && first != std::max(1, c->second->attendance[d][0]))
                out.push_back("class " + std::to_string(id) + " begins day " + std::to_string(d) +
                              " after its entry hour");
        }
        if (c->second->holeLimit >= 0 && holes > c->second->holeLimit)
            out.push_back("class " + std::to_string(id) + " has " + std::to_string(holes) +
                          " free hours between lessons, more than " + std::to_string(c->second->holeLimit));
    }

    // Short names and flexibility by course id.
    auto shortName = [&](Id course) {
        auto it = courses.find(course);
        return it == courses.end() ? std::string() : it->second->shortName;
    };
    auto flexible = [&](Id course) {
        auto it = courses.find(course);
        return it != courses.end() && (it->second->maySplit || it->second->mayJoin);
    };
    std::set<std::pair<std::string, std::string>> differentDay, notConsecutive;
    std::vector<std::pair<Id, Id>> consecutive;
    for (const auto& p : data.coursePairs) {
        if (p.kind == 1) {
            differentDay.insert({p.shortName1, p.shortName2});
            differentDay.insert({p.shortName2, p.shortName1});
        } else if (p.kind == 3) {
            notConsecutive.insert({p.shortName1, p.shortName2});
            notConsecutive.insert({p.shortName2, p.shortName1});
        } else if (p.kind == 2) {
            consecutive.push_back({p.firstCourseId, p.secondCourseId});
        }
    }

    std::map<int, int> sameDayOf;
    for (const auto& a : data.assignments) sameDayOf[a.id] = a.sameDay;
    for (const auto& a : blocks)
        for (const auto& b : blocks) {
            if (a.id == b.id || !a.sharesClass(b)) continue;
            const bool sameDay = a.day == b.day;
            // Blocks of one lesson: different days, or directly beside each other for a flexible course or a
            // lesson whose blocks may lie side by side; anywhere on a day for a lesson that allows it.
            const int mode = sameDayOf[a.assignments];
            if (a.assignments == b.assignments && sameDay && a.id < b.id && mode != 2) {
                const bool besides =
                    (flexible(a.course) || mode == 1) && (b.last + 1 == a.first || a.last + 1 == b.first);
                if (!besides) out.push_back(at(a) + " and " + at(b) + " are blocks of one lesson on one day");
            }
            const auto names = std::make_pair(shortName(a.course), shortName(b.course));
            if (differentDay.count(names)) {
                if (sameDay && a.id < b.id)
                    out.push_back(at(a) + " and " + at(b) + " must lie on different days");
            } else if (notConsecutive.count(names) && sameDay) {
                if (b.covers(a.first - 1) || b.covers(a.last + 1))
                    out.push_back(at(a) + " and " + at(b) + " must not follow each other");
            }
            for (const auto& [first, second] : consecutive) {
                if (!sameDay) continue;
                if (a.course == second && b.course == first && b.last >= a.first)
                    out.push_back(at(b) + " must lie before " + at(a));
                if (a.course == first && b.course == second && b.first <= a.first)
                    out.push_back(at(b) + " must lie after " + at(a));
            }
        }

    // Course-hour restrictions: the last row of a course counts.
    std::map<Id, WeekData::CourseHour> restriction;
    for (const auto& r : data.courseHours) restriction[r.courseId] = r;
    for (const auto& b : blocks) {
        auto r = restriction.find(b.course);
        if (r == restriction.end()) continue;
        const auto& rule = r->second;
        bool ok = rule.restrictedDay == 8 || rule.restrictedDay == b.day;
        auto c = classes.find(b.klass);
        const int entry = c == classes.end() ? 0 : c->second->attendance[b.day][0];
        const int exit = c == classes.end() ? 0 : c->second->attendance[b.day][1];
        const int s = b.last - b.first + 1;
        int from = rule.restrictedFrom, to = rule.restrictedTo;
        if (from == 0 && to == 0) {
            from = entry;
            to = entry + s;
        } else if (from == 20 && to == 20) {
            from = exit - s + 1;
            to = exit;
        }
        ok = ok && b.first >= std::max(from, 1) && b.last <= std::min(to, 16);
        if (!ok)
            out.push_back(at(b) + " breaks the course-hour restriction of course " +
                          std::to_string(b.course));
    }
    return out;
}

std::vector<std::string> checkInvariants(const Model& m) {
    std::vector<std::string> out;
    const int w = m.run.currentWeek;
    std::vector<DayHour<int>> teacherCover(static_cast<std::size_t>(m.teacherCount) + 1, DayHour<int>{});
    std::vector<DayHour<int>> classCover(static_cast<std::size_t>(m.classCount) + 1, DayHour<int>{});
    for (int e = 1; e <= m.blockCount; ++e) {
        const Block& el = m.blocks[e];
        if (!el.placed) continue;
        // A joined lesson is in the grids of each of its classes, a shared one in each teacher's.
        const RowId classId = m.classes[el.classSlot].id;
        for (int h = el.hour; h < el.hour + el.length; ++h) {
            const int d = el.day;
            const std::string where =
                "block " + std::to_string(e) + " at " + std::to_string(d) + "/" + std::to_string(h);
            for (int ts : rules::teachersOf(m, el)) {
                const Teacher& t = m.teachers[ts];
                if (t.blockGrid[d][h] != e) out.push_back(where + ": teacher element grid");
                if (t.classGrid[d][h] != classId) out.push_back(where + ": teacher class grid");
                if (t.freeGrid[d][h] != 0) out.push_back(where + ": teacher free grid");
                if (teacherCover[ts][d][h]++) out.push_back(where + ": two blocks of one teacher");
            }
            for (int cs : rules::classesOf(m, el)) {
                const SchoolClass& c = m.classes[cs];
                if (c.freeGrid[d][h] != 0) out.push_back(where + ": class free grid");
                // A class divided into groups may hold several lessons at an hour, its grids the lowest.
                const bool divided = c.parts > 1;
                if (classCover[cs][d][h]++ && !divided) out.push_back(where + ": two blocks of one class");
                if (divided ? c.blockGrid[d][h] == 0 || c.blockGrid[d][h] > e : c.blockGrid[d][h] != e)
                    out.push_back(where + ": class element grid");
                if (!divided && c.courseGrid[d][h] != el.courseId) out.push_back(where + ": class course grid");
            }
        }
    }
    for (int i = 1; i <= m.teacherCount; ++i)
        for (int d = 1; d <= kDays; ++d)
            for (int h = 1; h <= kHours; ++h) {
                const Teacher& t = m.teachers[i];
                const bool covered = teacherCover[i][d][h] != 0;
                if ((t.classGrid[d][h] != 0) != covered || (t.blockGrid[d][h] != 0) != covered)
                    out.push_back("teacher " + std::to_string(i) + " cell " + std::to_string(d) + "/" +
                                  std::to_string(h) + " busy without a placed element");
            }
    for (int i = 1; i <= m.classCount; ++i)
        for (int d = 1; d <= kDays; ++d)
            for (int h = 1; h <= kHours; ++h) {
                const SchoolClass& c = m.classes[i];
                const bool covered = classCover[i][d][h] != 0;
                const auto& window = c.attendance[w][d];
                const bool present = h >= window[0] && h <= window[1];
                if ((c.blockGrid[d][h] != 0) != covered || (c.courseGrid[d][h] != 0) != covered)
                    out.push_back("class " + std::to_string(i) + " cell " + std::to_string(d) + "/" +
                                  std::to_string(h) + " busy without a placed element");
                if (!covered && c.freeGrid[d][h] != (present ? 1 : 0))
                    out.push_back("class " + std::to_string(i) + " free grid wrong at " + std::to_string(d) +
                                  "/" + std::to_string(h));
            }
    for (int s = 1; s <= m.assignmentCount; ++s) {
        std::multiset<int> listed(m.assignments[s].blocks.begin() + 1,
                                  m.assignments[s].blocks.begin() + 1 + m.assignments[s].blockCount);
        std::multiset<int> owned;
        for (int e = 1; e <= m.blockCount; ++e)
            if (m.blocks[e].assignmentSlot == s) owned.insert(e);
        if (listed != owned) out.push_back("assignment " + std::to_string(s) + " lists other blocks");
    }
    return out;
}

std::string describe(const std::vector<std::string>& violations, std::size_t max) {
    std::string text;
    for (std::size_t i = 0; i < violations.size() && i < max; ++i) text += violations[i] + "\n";
    if (violations.size() > max) text += "... " + std::to_string(violations.size() - max) + " more\n";
    return text;
}

} // namespace torvik::test
