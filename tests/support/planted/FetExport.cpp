// Writes the FET form of a week and reads FET's placements back; the rule mapping is in FetExport.h.
#include "FetExport.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <sstream>

namespace torvik::plant {

namespace {

// Indexed by day number, with 0 unused. The reader turns these same names back into numbers, so
// the writer and readFetTimetable must share this table.
const char* const kDayNames[8] = {"", "Pzts", "Salı", "Çrş", "Prş", "Cuma", "Ctesi", "Pazar"};

// Replaces the five characters XML reserves; other bytes, UTF-8 sequences included, pass through
// unchanged.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    return out;
}

// One pass from left to right, never rereading its own output: "&amp;lt;" gives "&" and then the
// plain letters "lt;", not "<". An ampersand that starts none of the five entities is copied as it
// is.
std::string unescape(const std::string& s) {
    static const std::vector<std::pair<std::string, char>> entities = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        bool done = false;
        for (const auto& [text, c] : entities)
            if (s.compare(i, text.size(), text) == 0) {
                out += c;
                i += text.size();
                done = true;
                break;
            }
        if (!done) out += s[i++];
    }
    return out;
}

// Names FET needs unique: the preferred text, or the text with the row's key when another row has it.
template <class Rows, class Text>
std::map<int, std::string> uniqueNames(const Rows& rows, Text text, const std::string& prefix) {
    // All rows are counted first, because whether a name is shared is known only after the last
    // row.
    std::map<std::string, int> uses;
    for (const auto& r : rows) ++uses[text(r)];
    std::map<int, std::string> out;
    for (const auto& r : rows) {
        const std::string t = text(r);
        // Teachers 4 and 9 both coded MAT become "T4 MAT" and "T9 MAT", and an empty code on row 5
        // gives "T5".
        out[r.id] = t.empty() || uses[t] > 1 ? prefix + std::to_string(r.id) + (t.empty() ? "" : " " + t) : t;
    }
    return out;
}

// Day 2, hour 1 is character 16. A position past the end of the text counts as closed, so a short
// text closes the rest of the week.
bool isOpen(const std::string& text, int d, int h) {
    const std::size_t pos = std::size_t((d - 1) * 16 + h - 1);
    return pos < text.size() && text[pos] == '1';
}

// Turns one week into the text of a FET file. The constructor builds the lookups and the grid of
// days and hours, then write appends the sections in order to one stream. It keeps pointers into
// the WeekData, which must outlive it, and the stream is never reset, so each Writer serves a
// single write.
class Writer {
public:
    explicit Writer(const WeekData& w) : w_(w) {
        for (const auto& c : w.classes) {
            classes_[c.id] = &c;
            // An exit hour of 0 means the class is absent that day; a day no class attends is left
            // out of the file.
            for (int d = 1; d <= 7; ++d)
                if (c.attendanceFound && c.attendance[d][1] > 0) {
                    usedDay_[d] = true;
                    // The grid is as long as the latest exit of any class, up to 16: exits of 6
                    // and 7 give seven hours.
                    hours_ = std::max(hours_, std::min(16, c.attendance[d][1]));
                }
        }
        // Holds the day numbers, not positions, so a week without Wednesday gives 1, 2, 4, 5 and
        // names and attendance are still found by number.
        for (int d = 1; d <= 7; ++d)
            if (usedDay_[d]) days_.push_back(d);
        for (const auto& c : w.courses) courses_[c.id] = &c;
        for (const auto& r : w.courseHours) restriction_[r.courseId] = r; // a later row wins
        teacherNames_ = uniqueNames(
            w.teachers, [](const WeekData::Teacher& t) { return t.code; }, "T");
        classNames_ = uniqueNames(
            w.classes, [](const WeekData::Class& c) { return c.name; }, "S");
        // The weekly hours are part of the name, so MAT courses of 5 and 3 hours become "MAT-5"
        // and "MAT-3" without needing a key.
        subjectNames_ = uniqueNames(
            w.courses,
            [](const WeekData::Course& c) { return c.shortName + "-" + std::to_string(c.weeklyHours); }, "D");
    }

    std::string write(const std::string& name) {
        out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<fet version=\"6.8.5\">\n";
        out_ << "<Institution_Name>" << escape(name) << "</Institution_Name>\n<Comments></Comments>\n";
        out_ << "<Days_List>\n<Number_of_Days>" << days_.size() << "</Number_of_Days>\n";
        for (int d : days_) out_ << "<Day><Name>" << kDayNames[d] << "</Name></Day>\n";
        out_ << "</Days_List>\n<Hours_List>\n<Number_of_Hours>" << hours_ << "</Number_of_Hours>\n";
        for (int h = 1; h <= hours_; ++h) out_ << "<Hour><Name>" << h << "</Name></Hour>\n";
        out_ << "</Hours_List>\n<Subjects_List>\n";
        for (const auto& c : w_.courses)
            out_ << "<Subject><Name>" << escape(subjectNames_[c.id])
                 << "</Name><Comments></Comments></Subject>\n";
        out_ << "</Subjects_List>\n<Activity_Tags_List></Activity_Tags_List>\n<Teachers_List>\n";
        for (const auto& t : w_.teachers)
            out_ << "<Teacher><Name>" << escape(teacherNames_[t.id])
                 << "</Name><Target_Number_of_Hours>0</Target_Number_of_Hours><Qualified_Subjects>"
                    "</Qualified_Subjects><Comments></Comments></Teacher>\n";
        out_ << "</Teachers_List>\n<Students_List>\n";
        for (const auto& c : w_.classes)
            out_ << "<Year><Name>" << escape(classNames_[c.id])
                 << "</Name><Number_of_Students>0</Number_of_Students><Comments></Comments></Year>\n";
        out_ << "</Students_List>\n";
        // Has to run before the constraint sections: it fills the exported blocks and the groups
        // by assignment that lessonDays, pairs, restrictions and pins read.
        activities();
        out_ << "<Buildings_List></Buildings_List>\n<Rooms_List></Rooms_List>\n<Time_Constraints_List>\n";
        constraint("ConstraintBasicCompulsoryTime", "");
        notAvailable();
        // The school's limit for every teacher; a negative value is written as 0. A teacher's own
        // limit is added separately in limits.
        constraint("ConstraintTeachersMaxHoursDaily", "<Maximum_Hours_Daily>" +
                                                          std::to_string(std::max(0, w_.dailyMaximum)) +
                                                          "</Maximum_Hours_Daily>");
        lessonDays();
        pairs();
        restrictions();
        pins();
        limits();
        out_ << "</Time_Constraints_List>\n<Space_Constraints_List>\n";
        constraint("ConstraintBasicCompulsorySpace", "");
        out_ << "</Space_Constraints_List>\n</fet>\n";
        return out_.str();
    }

private:
    // Day and hour must be spelled as in the lists write puts at the top, since FET refers to both
    // by name.
    std::string dayHour(const char* dayTag, const char* hourTag, int d, int h) const {
        return std::string("<") + dayTag + ">" + kDayNames[d] + "</" + dayTag + "><" + hourTag + ">" +
               std::to_string(h) + "</" + hourTag + ">";
    }

    // The weight of 100 percent makes each constraint compulsory. The body comes between the
    // weight and the closing fields.
    void constraint(const std::string& tag, const std::string& body) {
        out_ << "<" << tag << "><Weight_Percentage>100</Weight_Percentage>" << body
             << "<Active>true</Active><Comments></Comments></" << tag << ">\n";
    }

    // Blocks with a class and a course; the others cannot be placed by the engine either.
    void activities() {
        // Grouped in a pass of its own, because each activity states the total length and the
        // group id of its whole lesson, later blocks included.
        std::map<int, std::vector<const WeekData::Block*>> byAssignment;
        for (const auto& e : w_.blocks)
            if (e.assignmentFound && classes_.count(e.classId) && courses_.count(e.courseId))
                byAssignment[e.assignmentId].push_back(&e);
        std::set<int> teacherIds;
        for (const auto& t : w_.teachers) teacherIds.insert(t.id);
        out_ << "<Activities_List>\n";
        for (const auto& e : w_.blocks) {
            // The same test as in the grouping pass, so the lookup below always finds a group that
            // contains this block.
            if (!e.assignmentFound || !classes_.count(e.classId) || !courses_.count(e.courseId)) continue;
            const auto& group = byAssignment[e.assignmentId];
            int total = 0;
            for (const auto* g : group) total += g->length;
            out_ << "<Activity>";
            // A teacher id without a teacher row leaves the element out; the activity is still
            // written for its class.
            if (teacherIds.count(e.teacherId))
                out_ << "<Teacher>" << escape(teacherNames_[e.teacherId]) << "</Teacher>";
            // Blocks 11, 12 and 13 of 2, 2 and 1 hours each carry a total of 5 and group 11, the
            // id of the first; a lesson of one block gets group 0.
            out_ << "<Subject>" << escape(subjectNames_[e.courseId]) << "</Subject><Students>"
                 << escape(classNames_[e.classId]) << "</Students><Duration>" << e.length
                 << "</Duration><Total_Duration>" << total << "</Total_Duration><Id>" << e.id
                 << "</Id><Activity_Group_Id>" << (group.size() > 1 ? group.front()->id : 0)
                 << "</Activity_Group_Id><Active>true</Active><Comments></Comments></Activity>\n";
            exported_.push_back(&e);
        }
        out_ << "</Activities_List>\n";
        // Moved only after the loop, which still reads the groups through the local map.
        byAssignment_ = std::move(byAssignment);
    }

    void notAvailable() {
        for (const auto& c : w_.classes) {
            std::string times;
            int n = 0;
            for (int d : days_)
                for (int h = 1; h <= hours_; ++h) {
                    // FET wants the absent hours, so attendance is inverted: with seven hours in
                    // the grid, a class present from 2 to 6 is unavailable at 1 and 7. A class
                    // without an attendance row is unavailable throughout.
                    const bool present = c.attendanceFound && c.attendance[d][1] > 0 &&
                                         h >= c.attendance[d][0] && h <= c.attendance[d][1];
                    if (present) continue;
                    times += "<Not_Available_Time>" + dayHour("Day", "Hour", d, h) + "</Not_Available_Time>";
                    ++n;
                }
            // Written for a class even when the count is 0, unlike the teacher's constraint below.
            constraint("ConstraintStudentsSetNotAvailableTimes",
                       "<Students>" + escape(classNames_[c.id]) +
                           "</Students><Number_of_Not_Available_Times>" + std::to_string(n) +
                           "</Number_of_Not_Available_Times>" + times);
        }
        for (const auto& t : w_.teachers) {
            // Closed hours are kept per week, and only those of the week being exported count.
            const std::string& text = t.closedHours[std::size_t(w_.week)];
            std::string times;
            int n = 0;
            // Only hours of the grid are listed; a closed hour on an unused day or after the last
            // exit has no name in the file.
            for (int d : days_)
                for (int h = 1; h <= hours_; ++h)
                    if (!isOpen(text, d, h)) {
                        times +=
                            "<Not_Available_Time>" + dayHour("Day", "Hour", d, h) + "</Not_Available_Time>";
                        ++n;
                    }
            if (n == 0) continue;
            constraint("ConstraintTeacherNotAvailableTimes", "<Teacher>" + escape(teacherNames_[t.id]) +
                                                                 "</Teacher><Number_of_Not_Available_Times>" +
                                                                 std::to_string(n) +
                                                                 "</Number_of_Not_Available_Times>" + times);
        }
    }

    // A class's free hours and a teacher's own limits. FET counts no not-available hour as a gap, as the
    // engine does for a teacher whose gaps count open hours only; a planted class has no such hour inside
    // its day.
    void limits() {
        // A negative limit means none and writes nothing, while 0 is a real limit: a hole limit of
        // 0 forbids gaps and -1 leaves them open.
        for (const auto& c : w_.classes) {
            if (!c.freeHours) continue;
            const std::string who = "<Students>" + escape(classNames_[c.id]) + "</Students>";
            if (c.holeLimit >= 0)
                constraint("ConstraintStudentsSetMaxGapsPerWeek",
                           "<Max_Gaps>" + std::to_string(c.holeLimit) + "</Max_Gaps>" + who);
            if (c.startsAtEntry)
                constraint("ConstraintStudentsSetEarlyMaxBeginningsAtSecondHour",
                           "<Max_Beginnings_At_Second_Hour>0</Max_Beginnings_At_Second_Hour>" + who);
        }
        // These come on top of the school's daily maximum, so a teacher limited to 6 in a school
        // of 8 has both constraints in the file.
        for (const auto& t : w_.teachers) {
            const std::string who = "<Teacher_Name>" + escape(teacherNames_[t.id]) + "</Teacher_Name>";
            if (t.dailyMaximum >= 0)
                constraint("ConstraintTeacherMaxHoursDaily",
                           who + "<Maximum_Hours_Daily>" + std::to_string(t.dailyMaximum) + "</Maximum_Hours_Daily>");
            if (t.dayMaximum >= 0)
                constraint("ConstraintTeacherMaxDaysPerWeek",
                           who + "<Max_Days_Per_Week>" + std::to_string(t.dayMaximum) + "</Max_Days_Per_Week>");
            if (t.gapMaximum >= 0)
                constraint("ConstraintTeacherMaxGapsPerWeek",
                           who + "<Max_Gaps>" + std::to_string(t.gapMaximum) + "</Max_Gaps>");
        }
    }

    // A minimum distance of 1 day at full weight puts all the listed activities on different days.
    // The stated count must equal the number of ids that follow.
    void minDays(const std::vector<WeekData::Id>& ids) {
        std::string body = "<Consecutive_If_Same_Day>true</Consecutive_If_Same_Day><Number_of_Activities>" +
                           std::to_string(ids.size()) + "</Number_of_Activities>";
        for (const WeekData::Id id : ids) body += "<Activity_Id>" + std::to_string(id) + "</Activity_Id>";
        constraint("ConstraintMinDaysBetweenActivities", body + "<MinDays>1</MinDays>");
    }

    void lessonDays() {
        // One constraint covers the whole lesson, so every two of its blocks are kept on separate
        // days. A single block has nothing to be kept apart from.
        for (const auto& [assignments, group] : byAssignment_) {
            if (group.size() < 2) continue;
            std::vector<WeekData::Id> ids;
            for (const auto* e : group) ids.push_back(e->id);
            minDays(ids);
        }
    }

    // Pair rules between two blocks of one class, in the primitives' order of precedence: a different-day
    // pair of the short names, else a not-consecutive pair; consecutive pairs by course on top.
    void pairs() {
        // The first two rules have no direction, so both orders are stored and a lookup works
        // whichever block comes first. The consecutive pairs keep theirs, since it says which
        // course goes first.
        std::set<std::pair<std::string, std::string>> differentDay, notConsecutive;
        std::set<std::pair<int, int>> consecutive;
        for (const auto& p : w_.coursePairs) {
            if (p.kind == 1) {
                differentDay.insert({p.shortName1, p.shortName2});
                differentDay.insert({p.shortName2, p.shortName1});
            } else if (p.kind == 3) {
                notConsecutive.insert({p.shortName1, p.shortName2});
                notConsecutive.insert({p.shortName2, p.shortName1});
            } else if (p.kind == 2) {
                consecutive.insert({p.firstCourseId, p.secondCourseId});
            }
        }
        // Pair rules hold within a class, so only blocks of the same class are compared.
        std::map<int, std::vector<const WeekData::Block*>> byClass;
        for (const auto* e : exported_) byClass[e->classId].push_back(e);
        for (const auto& [klass, list] : byClass)
            for (std::size_t i = 0; i < list.size(); ++i)
                for (std::size_t j = 0; j < list.size(); ++j) {
                    const auto* a = list[i];
                    const auto* b = list[j];
                    if (a == b) continue;
                    // The undirected rules are written once per pair of blocks, from the side with
                    // the lower index.
                    if (i < j) {
                        // Compared by short name, so the rule also reaches other courses with the
                        // same short name, whatever their weekly hours.
                        const auto names = std::make_pair(courses_[a->courseId]->shortName,
                                                          courses_[b->courseId]->shortName);
                        // Blocks on different days cannot be side by side, so the gap constraint
                        // is needed only when this one does not apply.
                        if (differentDay.count(names))
                            minDays({a->id, b->id});
                        else if (notConsecutive.count(names))
                            constraint("ConstraintMinGapsBetweenActivities",
                                       "<Number_of_Activities>2</Number_of_Activities><Activity_Id>" +
                                           std::to_string(a->id) + "</Activity_Id><Activity_Id>" +
                                           std::to_string(b->id) + "</Activity_Id><MinGaps>1</MinGaps>");
                    }
                    // Tested apart from the names above, so a pair can have this constraint as
                    // well. One geometry and two geography blocks give two constraints, with
                    // geometry first in both.
                    if (consecutive.count({a->courseId, b->courseId}))
                        constraint("ConstraintTwoActivitiesOrderedIfSameDay",
                                   "<First_Activity_Id>" + std::to_string(a->id) +
                                       "</First_Activity_Id><Second_Activity_Id>" + std::to_string(b->id) +
                                       "</Second_Activity_Id>");
                }
    }

    // The restriction mask of the primitives: first hours are entry .. entry + length, last hours end at
    // the exit hour, a window is taken as given; the block must lie inside it and inside attendance.
    void restrictions() {
        for (const auto* e : exported_) {
            auto r = restriction_.find(e->courseId);
            if (r == restriction_.end()) continue;
            const WeekData::Class& c = *classes_[e->classId];
            std::string times;
            int n = 0;
            for (int d : days_) {
                // Day 8 stands for every day; any other value limits the restriction to that day.
                if (r->second.restrictedDay != 8 && r->second.restrictedDay != d) continue;
                const int entry = c.attendance[d][0], exit = c.attendance[d][1];
                // A day the class does not attend offers no start.
                if (!c.attendanceFound || exit == 0) continue;
                int from = r->second.restrictedFrom, to = r->second.restrictedTo;
                // Entry 2 and length 1 give the window 2 to 3, so starts at 2 and 3; entry 1 and
                // length 2 give 1 to 3, so starts at 1 and 2.
                if (from == 0 && to == 0) {
                    from = entry;
                    to = entry + e->length;
                } else if (from == 20 && to == 20) {
                    // The window is exactly as long as the block and leaves one start: exit 7 and
                    // length 2 give 6 to 7, so the start is 6.
                    from = exit - e->length + 1;
                    to = exit;
                }
                // Clipping to attendance can leave a window shorter than the block, or an empty
                // one; the loop below then adds nothing for the day.
                from = std::max({from, entry, 1});
                to = std::min({to, exit, 16});
                // The last hour of the block must be inside the window too: from 2 to 4 a two-hour
                // block may start at 2 or 3, not at 4.
                for (int v = from; v + e->length - 1 <= to; ++v) {
                    times += "<Preferred_Starting_Time>" +
                             dayHour("Preferred_Starting_Day", "Preferred_Starting_Hour", d, v) +
                             "</Preferred_Starting_Time>";
                    ++n;
                }
            }
            // Written even with no start found, with a count of 0, so the restriction does not
            // silently drop out of the file.
            constraint("ConstraintActivityPreferredStartingTimes",
                       "<Activity_Id>" + std::to_string(e->id) +
                           "</Activity_Id><Number_of_Preferred_Starting_Times>" + std::to_string(n) +
                           "</Number_of_Preferred_Starting_Times>" + times);
        }
    }

    // Only fixed placements are handed over; a block placed but not fixed goes out without its
    // position, leaving FET to choose.
    void pins() {
        for (const auto* e : exported_) {
            // A placement outside the grid is skipped, because its day or hour has no name in the
            // lists FET reads. Day bounds are tested before the day is used as an index.
            if (!e->placed || !e->fixed || e->day < 1 || e->day > 7 || !usedDay_[e->day] || e->hour < 1 ||
                e->hour > hours_)
                continue;
            constraint("ConstraintActivityPreferredStartingTime",
                       "<Activity_Id>" + std::to_string(e->id) + "</Activity_Id>" +
                           dayHour("Preferred_Day", "Preferred_Hour", e->day, e->hour) +
                           "<Permanently_Locked>true</Permanently_Locked>");
        }
    }

    // Held by reference, and the pointer maps and vectors below point into the same rows, so the
    // week must not change while writing.
    const WeekData& w_;
    std::ostringstream out_;
    std::array<bool, 8> usedDay_{};
    std::vector<int> days_;
    // Starts at 1, so a week no class attends still has one hour in its list.
    int hours_ = 1;
    std::map<int, const WeekData::Class*> classes_;
    std::map<int, const WeekData::Course*> courses_;
    std::map<int, WeekData::CourseHour> restriction_;
    std::map<int, std::string> teacherNames_, classNames_, subjectNames_;
    // In the order of the week's block rows, filled by activities and empty until then.
    std::vector<const WeekData::Block*> exported_;
    std::map<int, std::vector<const WeekData::Block*>> byAssignment_;
};

// The text between <tag> and </tag> from `from` on, moving `from` past it; false when there is none
// before `limit`.
bool xmlBlock(const std::string& xml, const std::string& tag, std::size_t& from, std::size_t limit,
              std::string& out) {
    // The opening bracket is part of the search, so looking for Id does not stop at Activity_Id.
    // Only a tag without attributes matches.
    const std::string open = "<" + tag + ">", close = "</" + tag + ">";
    const std::size_t a = xml.find(open, from);
    if (a == std::string::npos || a >= limit) return false;
    // The closing tag must start no later than the limit; otherwise the text would come from the
    // next item. On failure the position and output keep their values.
    const std::size_t b = xml.find(close, a);
    if (b == std::string::npos || b > limit) return false;
    out = unescape(xml.substr(a + open.size(), b - a - open.size()));
    from = b + close.size();
    return true;
}

} // namespace

std::string fetFile(const WeekData& week, const std::string& name) {
    return Writer(week).write(name);
}

FetReading readFetTimetable(const std::string& xml, const WeekData& week) {
    FetReading r;
    // Works on a copy, and the pointers collected below go into it, so its blocks must not be
    // added to or removed while reading.
    r.timetable = week;
    std::map<std::string, int> dayOf;
    for (int d = 1; d <= 7; ++d) dayOf[kDayNames[d]] = d;
    std::map<int, WeekData::Block*> byId;
    std::map<int, std::pair<int, int>> pins;
    for (auto& e : r.timetable.blocks) {
        // The pin has to be noted before the flag is cleared on the next line. Every block starts
        // unplaced, so only what the text states counts as placed.
        if (e.placed && e.fixed) pins[e.id] = {e.day, e.hour};
        e.placed = false;
        byId[e.id] = &e;
    }
    // Either the activities timetable, or the data-and-timetable file, where FET states its timetable as
    // one preferred starting time per activity.
    const bool activities = xml.find("<Activities_Timetable>") != std::string::npos;
    if (!activities && xml.find("<fet") == std::string::npos) {
        r.error = "neither a FET activities timetable nor a FET data file";
        return r;
    }
    // Both forms are read by one loop; only the tag names differ.
    const std::string item = activities ? "Activity" : "ConstraintActivityPreferredStartingTime";
    const std::string idTag = activities ? "Id" : "Activity_Id";
    const std::string dayTag = activities ? "Day" : "Preferred_Day";
    const std::string hourTag = activities ? "Hour" : "Preferred_Hour";
    const std::string open = "<" + item + ">", close = "</" + item + ">";
    // The closing bracket in the search keeps Activity from matching the longer tags that begin
    // with the same word.
    for (std::size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at)) {
        const std::size_t end = xml.find(close, at);
        if (end == std::string::npos) break;
        std::string id, day, hour;
        std::size_t p = at;
        if (!xmlBlock(xml, idTag, p, end, id)) {
            r.error = "an activity without an id";
            return r;
        }
        // Day and hour are each searched from the start of the item, so their order, and their
        // place relative to the id, do not matter.
        std::size_t q = at, s = at;
        const bool hasDay = xmlBlock(xml, dayTag, q, end, day);
        const bool hasHour = xmlBlock(xml, hourTag, s, end, hour);
        // Advanced before any continue below, so a skipped item cannot be found again and the loop
        // moves on.
        at = end;
        auto e = byId.find(std::atoi(id.c_str()));
        // One unknown id ends the reading with an error; blocks read before it stay placed in the
        // result, so check the error first.
        if (e == byId.end()) {
            r.error = "activity " + id + " is no element of the week";
            return r;
        }
        // An activity without a time stays unplaced. When an id comes twice, the first time given
        // is kept and counted once.
        if (!hasDay || !hasHour || day.empty() || hour.empty() || e->second->placed) continue;
        if (!dayOf.count(day)) {
            r.error = "unknown day " + day;
            return r;
        }
        e->second->placed = true;
        e->second->day = dayOf[day];
        // Hours are named by their number in the exported file, so the name "3" reads back as hour
        // 3.
        e->second->hour = std::atoi(hour.c_str());
        ++r.placed;
    }
    // Compared only after the whole text is read. A pinned block counts once if it was left out or
    // if its day or hour differs: pinned at 2/3 and read at 2/4 adds one.
    for (const auto& [id, where] : pins) {
        const auto* e = byId[id];
        r.pinsMoved += !e->placed || e->day != where.first || e->hour != where.second;
    }
    return r;
}

} // namespace torvik::plant
