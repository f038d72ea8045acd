// The rules of a timetable, checked from the rows alone: clashes, attendance, closed hours, the daily
// maximum, blocks of one lesson, course pairs and course-hour restrictions.
#include "RuleChecker.h"

#include <map>
#include <set>

namespace torvik::test {

namespace {

struct Block {
    int id = 0;
    int sod = 0;
    int course = 0;
    int klass = 0;
    int teacher = 0;
    int day = 0;
    int first = 0;
    int last = 0;
    bool covers(int h) const { return h >= first && h <= last; }
};

template <class Rows> std::map<int, const typename Rows::value_type*> byId(const Rows& rows) {
    std::map<int, const typename Rows::value_type*> map;
    for (const auto& r : rows) map[r.INDEX] = &r;
    return map;
}

std::string at(const Block& b) {
    return "element " + std::to_string(b.id) + " (day " + std::to_string(b.day) + ", hours " +
           std::to_string(b.first) + "-" + std::to_string(b.last) + ")";
}

} // namespace

std::vector<std::string> checkTimetable(const WeekData& data) {
    std::vector<std::string> out;
    const auto teachers = byId(data.teachers);
    const auto classes = byId(data.classes);
    const auto courses = byId(data.courses);

    std::vector<Block> blocks;
    for (const auto& e : data.elements) {
        if (!e.YERLESTIMI) continue;
        Block b{e.INDEX,       e.SOD_ID, e.DERS_ID, e.SINIF_ID,
                e.OGRETMEN_ID, e.GUN_ID, e.SAAT_ID, e.SAAT_ID + e.SURE - 1};
        if (b.day < 1 || b.day > 7 || b.first < 1 || b.last > 16 || e.SURE < 1) {
            out.push_back(at(b) + " lies outside the week");
            continue;
        }
        blocks.push_back(b);
    }

    std::map<std::tuple<int, int, int>, int> teacherCell, classCell;
    std::map<std::pair<int, int>, int> teacherDay;
    for (const auto& b : blocks) {
        for (int h = b.first; h <= b.last; ++h) {
            if (int other = teacherCell[{b.teacher, b.day, h}]; other != 0)
                out.push_back(at(b) + " clashes with element " + std::to_string(other) + " for its teacher");
            else
                teacherCell[{b.teacher, b.day, h}] = b.id;
            if (int other = classCell[{b.klass, b.day, h}]; other != 0)
                out.push_back(at(b) + " clashes with element " + std::to_string(other) + " in its class");
            else
                classCell[{b.klass, b.day, h}] = b.id;
        }
        teacherDay[{b.teacher, b.day}] += b.last - b.first + 1;

        auto c = classes.find(b.klass);
        int entry = 0, exit = 0;
        if (c != classes.end() && c->second->attendanceFound) {
            entry = c->second->attendance[b.day][0];
            exit = c->second->attendance[b.day][1];
        }
        if (exit == 0 || b.first < entry || b.last > exit)
            out.push_back(at(b) + " lies outside its class's hours");

        auto t = teachers.find(b.teacher);
        for (int h = b.first; h <= b.last; ++h) {
            bool open = false;
            if (t != teachers.end()) {
                const std::string& text = t->second->KAPALI_SAAT_TABLOSU[data.week];
                std::size_t pos = static_cast<std::size_t>((b.day - 1) * 16 + h - 1);
                open = pos < text.size() && text[pos] == '1';
            }
            if (!open)
                out.push_back(at(b) + " uses a closed hour of its teacher at hour " + std::to_string(h));
        }
    }
    for (const auto& [key, hours] : teacherDay)
        if (hours > data.dailyMaximum)
            out.push_back("teacher " + std::to_string(key.first) + " teaches " + std::to_string(hours) +
                          " hours on day " + std::to_string(key.second));

    // Short names and flexibility by course id.
    auto shortName = [&](int course) {
        auto it = courses.find(course);
        return it == courses.end() ? std::string() : it->second->DERS_KISA_ADI;
    };
    auto flexible = [&](int course) {
        auto it = courses.find(course);
        return it != courses.end() && (it->second->BOLUNEBILIR || it->second->BIRLESEBILIR);
    };
    std::set<std::pair<std::string, std::string>> differentDay, notConsecutive;
    std::vector<std::pair<int, int>> consecutive;
    for (const auto& p : data.coursePairs) {
        if (p.KISITLAMA_TIPI == 1) {
            differentDay.insert({p.shortName1, p.shortName2});
            differentDay.insert({p.shortName2, p.shortName1});
        } else if (p.KISITLAMA_TIPI == 3) {
            notConsecutive.insert({p.shortName1, p.shortName2});
            notConsecutive.insert({p.shortName2, p.shortName1});
        } else if (p.KISITLAMA_TIPI == 2) {
            consecutive.push_back({p.DERS_ID_1, p.DERS_ID_2});
        }
    }

    for (const auto& a : blocks)
        for (const auto& b : blocks) {
            if (a.id == b.id || a.klass != b.klass) continue;
            const bool sameDay = a.day == b.day;
            // Blocks of one lesson: different days, or directly beside each other for a flexible course.
            if (a.sod == b.sod && sameDay && a.id < b.id) {
                bool besides = flexible(a.course);
                for (int h = b.first; h <= b.last && besides; ++h)
                    besides = h == a.first - 1 || h == a.first + 1;
                for (int h = a.first; h <= a.last && besides; ++h)
                    besides = h == b.first - 1 || h == b.first + 1;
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
    std::map<int, WeekData::CourseHour> restriction;
    for (const auto& r : data.courseHours) restriction[r.DERS_ID] = r;
    for (const auto& b : blocks) {
        auto r = restriction.find(b.course);
        if (r == restriction.end()) continue;
        const auto& rule = r->second;
        bool ok = rule.KISITLAMA_GUNU == 8 || rule.KISITLAMA_GUNU == b.day;
        auto c = classes.find(b.klass);
        const int entry = c == classes.end() ? 0 : c->second->attendance[b.day][0];
        const int exit = c == classes.end() ? 0 : c->second->attendance[b.day][1];
        const int s = b.last - b.first + 1;
        int from = rule.KISITLAMA_SAATI_BASLANGIC, to = rule.KISITLAMA_SAATI_BITIS;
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
    for (int e = 1; e <= m.elementCount; ++e) {
        const Eleman& el = m.eleman[e];
        if (!el.YERLESTIMI) continue;
        const Ogretmen& t = m.ogretmen[el.ogretmenSlot];
        const Sinif& c = m.sinif[el.sinifSlot];
        for (int h = el.SAAT_ID; h < el.SAAT_ID + el.SURE; ++h) {
            const int d = el.GUN_ID;
            const std::string where =
                "element " + std::to_string(e) + " at " + std::to_string(d) + "/" + std::to_string(h);
            if (t.elementGrid[d][h] != e) out.push_back(where + ": teacher element grid");
            if (t.classGrid[d][h] != c.id) out.push_back(where + ": teacher class grid");
            if (t.freeGrid[d][h] != 0) out.push_back(where + ": teacher free grid");
            if (c.elementGrid[d][h] != e) out.push_back(where + ": class element grid");
            if (c.courseGrid[d][h] != el.DERS_ID) out.push_back(where + ": class course grid");
            if (c.freeGrid[d][h] != 0) out.push_back(where + ": class free grid");
            if (teacherCover[el.ogretmenSlot][d][h]++) out.push_back(where + ": two elements of one teacher");
            if (classCover[el.sinifSlot][d][h]++) out.push_back(where + ": two elements of one class");
        }
    }
    for (int i = 1; i <= m.teacherCount; ++i)
        for (int d = 1; d <= kDays; ++d)
            for (int h = 1; h <= kHours; ++h) {
                const Ogretmen& t = m.ogretmen[i];
                const bool covered = teacherCover[i][d][h] != 0;
                if ((t.classGrid[d][h] != 0) != covered || (t.elementGrid[d][h] != 0) != covered)
                    out.push_back("teacher " + std::to_string(i) + " cell " + std::to_string(d) + "/" +
                                  std::to_string(h) + " busy without a placed element");
            }
    for (int i = 1; i <= m.classCount; ++i)
        for (int d = 1; d <= kDays; ++d)
            for (int h = 1; h <= kHours; ++h) {
                const Sinif& c = m.sinif[i];
                const bool covered = classCover[i][d][h] != 0;
                const auto& window = c.attendance[w][d];
                const bool present = h >= window[0] && h <= window[1];
                if ((c.elementGrid[d][h] != 0) != covered || (c.courseGrid[d][h] != 0) != covered)
                    out.push_back("class " + std::to_string(i) + " cell " + std::to_string(d) + "/" +
                                  std::to_string(h) + " busy without a placed element");
                if (!covered && c.freeGrid[d][h] != (present ? 1 : 0))
                    out.push_back("class " + std::to_string(i) + " free grid wrong at " + std::to_string(d) +
                                  "/" + std::to_string(h));
            }
    for (int s = 1; s <= m.assignmentCount; ++s) {
        std::multiset<int> listed(m.sod[s].elements.begin() + 1,
                                  m.sod[s].elements.begin() + 1 + m.sod[s].elementCount);
        std::multiset<int> owned;
        for (int e = 1; e <= m.elementCount; ++e)
            if (m.eleman[e].sodSlot == s) owned.insert(e);
        if (listed != owned) out.push_back("assignment " + std::to_string(s) + " lists other elements");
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
