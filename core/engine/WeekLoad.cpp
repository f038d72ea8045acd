// Filling the model from one week's rows, with bound checks before anything is written.
#include "WeekLoad.h"

#include "ModelIndex.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

namespace torvik {

namespace {

// Builds the failing result for the bound checks below. Only the bound and the two figures are set
// here; a caller that knows the class or the assignment at fault adds its id afterwards.
LoadCheck exceeded(LoadBound bound, std::int64_t limit, std::int64_t found) {
    LoadCheck check;
    check.ok = false;
    check.bound = bound;
    check.limit = limit;
    check.found = found;
    return check;
}

std::int64_t asCount(std::size_t n) {
    return static_cast<std::int64_t>(n);
}

// Last slot (1-based) per id, the linking rule of the loader.
template <class Rows> std::unordered_map<RowId, int> lastSlotById(const Rows& rows) {
    // Slots start at 1 because 0 is kept for "no such row". On a duplicate id the later row
    // overwrites the earlier one, so rows {7, 9, 7} map 7 to slot 3 and 9 to slot 2.
    std::unordered_map<RowId, int> map;
    map.reserve(rows.size() * 2 + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) map[rows[i].id] = static_cast<int>(i) + 1;
    return map;
}

// An unknown id gives slot 0 and not an error. Callers either test for 0 and skip the row, or
// store the 0 as the link.
int lookup(const std::unordered_map<RowId, int>& map, RowId id) {
    auto it = map.find(id);
    return it == map.end() ? 0 : it->second;
}

// Each class's groups and parts: the groups of each division in row order, the divisions in number order;
// a part is one group of each division (mixed radix, the first division counting slowest), and each class
// gets the units of its parts, numbered on from the classes before it.
void loadGroups(Model& model, const WeekData& data) {
    // Needs the class slots and classCount already filled. The downward loop lets the lowest slot
    // win when two classes have the same id.
    std::unordered_map<RowId, int> classSlot;
    for (int c = model.classCount; c >= 1; --c) classSlot[model.classes[c].id] = c;
    for (int c = 1; c <= model.classCount; ++c) model.classes[c].groups.clear();
    for (const auto& g : data.groups) {
        const int c = lookup(classSlot, g.classId);
        if (c == 0) continue;
        model.classes[c].groups.push_back({g.id, g.name, g.division, {}});
    }
    // Entry 0 is a filler so that a unit number indexes the vector directly; real units start at
    // 1.
    model.unitClass.assign(1, 0);
    int next = 1;
    for (int c = 1; c <= model.classCount; ++c) {
        SchoolClass& k = model.classes[c];
        // The map sorts the divisions by number, which fixes the part numbering whatever the row
        // order. The pointers into k.groups stay valid only while nothing more is added to that
        // vector, so all groups are collected before this loop.
        std::map<int, std::vector<ClassGroup*>> divisions;
        for (ClassGroup& g : k.groups) divisions[g.division].push_back(&g);
        // A class without groups keeps the empty product, 1, and so has exactly one part and one
        // unit.
        int parts = 1;
        for (const auto& [division, list] : divisions) parts *= static_cast<int>(list.size());
        // The bound was checked; a lone division of one group is the whole class.
        int stride = parts;
        // The stride is how many consecutive parts have the same group of this division. With
        // divisions of 2 and 3 groups there are 6 parts. The first division has stride 3, so its
        // groups get parts 0, 1, 2 and 3, 4, 5. The second has stride 1, so its groups get 0, 3
        // then 1, 4 then 2, 5. Two groups of one division never share a part, while groups of
        // different divisions always share one.
        for (const auto& [division, list] : divisions) {
            const int n = static_cast<int>(list.size());
            stride /= n;
            for (int j = 0; j < n; ++j)
                for (int p = 0; p < parts; ++p)
                    if ((p / stride) % n == j) list[static_cast<std::size_t>(j)]->parts.push_back(p);
        }
        k.parts = parts;
        // A class owns the units firstUnit to firstUnit + parts - 1, without gaps. Classes of 1
        // and 6 parts get unit 1 and units 2 to 7, which leaves next at 8 and unitCount at 7.
        k.firstUnit = next;
        for (int p = 0; p < parts; ++p) model.unitClass.push_back(c);
        next += parts;
    }
    model.unitCount = next - 1;
    // Each entry holds its own index, so the stretch from a class's firstUnit over its parts lists
    // that class's units. The size is next, not unitCount, because of entry 0.
    model.unitIds.resize(static_cast<std::size_t>(next));
    for (int u = 0; u < next; ++u) model.unitIds[static_cast<std::size_t>(u)] = u;
    model.unitBusy.assign(static_cast<std::size_t>(next), {});
    // Slot 0 stands for a missing class: no units.
    model.classes[0].firstUnit = 0;
    model.classes[0].parts = 1;
}

// The lessons shared among several classes, groups or teachers: a row joined to another (TABLO_BIRLESIK_DERS)
// gives its class (or its groups) to the lesson of that row, which holds the blocks; a row for groups occupies
// their parts only; further teachers teach at the same hours. Everything else stays a lesson of its own
// class and teacher.
void linkLessons(Model& model, const WeekData& data) {
    // Runs after the assignments are filled and loadGroups has numbered the units. The lists of
    // all shared lessons lie one after another in common vectors, and each assignment keeps a
    // begin and a count into them, so the vectors are emptied and rebuilt together with those
    // fields.
    const int n = model.assignmentCount;
    model.lessonUnits.clear();
    model.lessonClasses.clear();
    model.lessonClassLabels.clear();
    model.lessonTeachers.clear();
    std::unordered_map<RowId, int> byId; // the first slot of each id, as the blocks link
    for (int s = n; s >= 1; --s) byId[model.assignments[s].id] = s;
    std::unordered_map<RowId, int> classSlot, teacherSlot;
    for (int c = model.classCount; c >= 1; --c) classSlot[model.classes[c].id] = c;
    for (int t = model.teacherCount; t >= 1; --t) teacherSlot[model.teachers[t].id] = t;
    const auto slotOf = [&](const std::unordered_map<RowId, int>& map, RowId id) { return lookup(map, id); };

    // The lead of each row: the row it joins, followed to a row that joins none (a cycle joins none).
    std::vector<int> lead(static_cast<std::size_t>(n) + 1, 0);
    // Row i of the data is slot i + 1 of the model, and the code below moves between the two with
    // that offset.
    for (std::size_t i = 0; i < data.assignments.size() && static_cast<int>(i) < n; ++i) {
        const int s = static_cast<int>(i) + 1;
        int at = data.assignments[i].leadId ? slotOf(byId, data.assignments[i].leadId) : 0;
        // Follows a chain to its end: if row 3 joins row 2 and row 2 joins row 1, at goes from 2
        // to 1 and row 3 gets lead 1. A leadId that matches no row ends the chain like 0 does. The
        // step count keeps a cycle from looping forever.
        for (int steps = 0; at != 0 && steps < n; ++steps) {
            const int next = data.assignments[static_cast<std::size_t>(at) - 1].leadId
                                 ? slotOf(byId, data.assignments[static_cast<std::size_t>(at) - 1].leadId)
                                 : 0;
            if (next == 0) break;
            at = next;
        }
        // A chain that ended properly stands on a row that joins nothing. If the row reached still
        // joins another, the steps ran out inside a cycle, and the row is treated as joining none.
        if (at == s || (at != 0 && data.assignments[static_cast<std::size_t>(at) - 1].leadId != 0 &&
                        slotOf(byId, data.assignments[static_cast<std::size_t>(at) - 1].leadId) != 0))
            at = 0;
        lead[static_cast<std::size_t>(s)] = at;
    }
    // The reverse of lead: for each lead slot, the rows that join it, in slot order.
    std::vector<std::vector<int>> members(static_cast<std::size_t>(n) + 1);
    for (int s = 1; s <= n; ++s)
        if (const int l = lead[static_cast<std::size_t>(s)]) members[static_cast<std::size_t>(l)].push_back(s);

    // The parts of its class one row is for, and the label of its groups.
    const auto partsOf = [&](int s, std::vector<int>& units, std::string& label) {
        // Appends to units and returns the class slot, or 0 with nothing appended when the class
        // is not loaded. An empty label means the whole class.
        const auto& row = data.assignments[static_cast<std::size_t>(s) - 1];
        const int c = slotOf(classSlot, row.classId);
        label.clear();
        if (c == 0) return c;
        const SchoolClass& k = model.classes[c];
        // Groups of different divisions overlap, so the parts are united in a set. In a class with
        // divisions of 2 and 3 groups, the first group of each gives {0, 1, 2} and {0, 3},
        // together the four parts 0 to 3.
        std::set<int> parts;
        for (RowId g : row.groupIds)
            for (const ClassGroup& group : k.groups)
                if (group.id == g) {
                    parts.insert(group.parts.begin(), group.parts.end());
                    label += (label.empty() ? "" : "+") + group.name;
                }
        // Groups that together cover every part count as the whole class and lose their label. A
        // row without groups, or whose group ids match none of this class's groups, is also taken
        // for the whole class.
        if (parts.empty() || static_cast<int>(parts.size()) == k.parts) {
            label.clear();
            for (int p = 0; p < k.parts; ++p) units.push_back(k.firstUnit + p);
        } else {
            for (int p : parts) units.push_back(k.firstUnit + p);
        }
        return c;
    };

    for (int s = 1; s <= n; ++s) {
        Assignment& a = model.assignments[s];
        // The counts are reset for every row before any of the early exits below, so a lesson that
        // is not shared this time keeps no ranges from an earlier load.
        a.leadSlot = lead[static_cast<std::size_t>(s)];
        a.shared = 0;
        a.unitBegin = a.unitCount = a.classBegin = a.classCount = a.teacherBegin = a.teacherCount = 0;
        // A joined row gets no lists of its own; its units and classes are gathered when the loop
        // handles its lead.
        if (a.leadSlot != 0) continue;
        const auto& row = data.assignments[static_cast<std::size_t>(s) - 1];
        const auto& joined = members[static_cast<std::size_t>(s)];
        // The ordinary case: one whole class and one teacher need no lists, and shared stays 0.
        if (joined.empty() && row.groupIds.empty() && row.teacherIds.empty()) continue;
        std::vector<int> units, classes;
        std::vector<std::string> labels;
        std::string label;
        for (int r : std::vector<int>{s}) (void)r;
        const auto addRow = [&](int r) {
            std::vector<int> own;
            const int c = partsOf(r, own, label);
            if (c == 0) return;
            // Units are added for every row, while a class is entered once however many rows it
            // has. labels runs parallel to classes.
            units.insert(units.end(), own.begin(), own.end());
            const auto at = std::find(classes.begin(), classes.end(), c);
            if (at == classes.end()) {
                classes.push_back(c);
                labels.push_back(label);
            } else if (!labels[static_cast<std::size_t>(at - classes.begin())].empty()) {
                // Two rows of one class: the label covers both, or the whole class.
                auto& both = labels[static_cast<std::size_t>(at - classes.begin())];
                // Labels "A" and "B" become "A+B". A row for the whole class empties the label,
                // and the test above keeps it empty for later rows of that class.
                both = label.empty() ? std::string() : both + "+" + label;
            }
        };
        // The lead's own row goes first, so its class, if loaded, heads the list.
        addRow(s);
        for (int r : joined) addRow(r);
        // Rows of one class may cover the same parts. Sorting brings equal units together so that
        // unique can drop the repeats.
        std::sort(units.begin(), units.end());
        units.erase(std::unique(units.begin(), units.end()), units.end());
        std::vector<int> teachers;
        // The row's own teacher comes first when loaded, then the further ones without repeats.
        // Only the lead row is asked for teachers; joined rows bring classes and units.
        if (const int own = slotOf(teacherSlot, row.teacherId)) teachers.push_back(own);
        for (RowId id : row.teacherIds) {
            const int t = slotOf(teacherSlot, id);
            if (t != 0 && std::find(teachers.begin(), teachers.end(), t) == teachers.end()) teachers.push_back(t);
        }
        // A row whose class or teacher is missing stays a lesson of its own: its blocks cannot be placed.
        if (classes.empty() || teachers.empty()) continue;
        a.shared = 1;
        // Each begin is the vector's size before the lesson's entries are appended, so it has to
        // be read ahead of the insert.
        a.unitBegin = static_cast<int>(model.lessonUnits.size());
        a.unitCount = static_cast<int>(units.size());
        model.lessonUnits.insert(model.lessonUnits.end(), units.begin(), units.end());
        a.classBegin = static_cast<int>(model.lessonClasses.size());
        a.classCount = static_cast<int>(classes.size());
        model.lessonClasses.insert(model.lessonClasses.end(), classes.begin(), classes.end());
        // The labels have no range of their own: classBegin and classCount serve for them too, so
        // both vectors must grow by the same number of entries.
        model.lessonClassLabels.insert(model.lessonClassLabels.end(), labels.begin(), labels.end());
        a.teacherBegin = static_cast<int>(model.lessonTeachers.size());
        a.teacherCount = static_cast<int>(teachers.size());
        model.lessonTeachers.insert(model.lessonTeachers.end(), teachers.begin(), teachers.end());
    }
}

} // namespace

// Only reads the data and reports the first bound exceeded. fillModel writes row i to slot i + 1
// without testing again, so a new fixed-size table needs its check here.
LoadCheck checkBounds(const WeekData& data) {
    if (data.week < 0 || data.week >= kWeeks) return exceeded(LoadBound::Week, kWeeks - 1, data.week);
    if (data.teachers.size() > kMaxTeachers)
        return exceeded(LoadBound::Teachers, kMaxTeachers, asCount(data.teachers.size()));
    if (data.classes.size() > kMaxClasses)
        return exceeded(LoadBound::Classes, kMaxClasses, asCount(data.classes.size()));
    if (data.courses.size() > kMaxCourses)
        return exceeded(LoadBound::Courses, kMaxCourses, asCount(data.courses.size()));
    if (data.assignments.size() > kMaxAssignments)
        return exceeded(LoadBound::Assignments, kMaxAssignments, asCount(data.assignments.size()));
    if (data.blocks.size() > kMaxBlocks)
        return exceeded(LoadBound::Blocks, kMaxBlocks, asCount(data.blocks.size()));
    if (data.lessonHours.size() > kMaxLessonHours)
        return exceeded(LoadBound::LessonHours, kMaxLessonHours, asCount(data.lessonHours.size()));

    // Indexed by kind, with entry 0 unused. Other kinds are not counted because fillModel skips
    // them.
    std::array<std::size_t, 4> pairs{};
    for (const auto& p : data.coursePairs)
        if (p.kind >= 1 && p.kind <= 3) ++pairs[p.kind];
    static constexpr LoadBound kPairBounds[4] = {LoadBound::None, LoadBound::DifferentDayPairs,
                                                 LoadBound::ConsecutivePairs, LoadBound::NotConsecutivePairs};
    for (int kind = 1; kind <= 3; ++kind)
        if (pairs[kind] > kMaxPairs) return exceeded(kPairBounds[kind], kMaxPairs, asCount(pairs[kind]));

    {
        std::unordered_map<RowId, std::map<int, std::int64_t>> divisions; // class id -> division -> groups
        for (const auto& g : data.groups) ++divisions[g.classId][g.division];
        for (const auto& [classId, list] : divisions) {
            std::int64_t parts = 1;
            // The parts of a class are the product of its division sizes: 2, 3 and 2 groups make
            // 12. Capping after each factor keeps many divisions from overflowing the product, so
            // the figure reported for a huge class may be the cap and not the true number.
            for (const auto& [division, groups] : list) parts = std::min<std::int64_t>(parts * groups, 1 << 20);
            if (parts > kMaxParts) {
                LoadCheck check = exceeded(LoadBound::ClassParts, kMaxParts, parts);
                check.classId = classId;
                return check;
            }
        }
    }

    // Uses the same id-to-slot rule as the linking in fillModel, so the blocks counted here are
    // the ones that later go into the assignment's block list.
    auto assignmentSlot = lastSlotById(data.assignments);
    std::vector<int> perAssignment(data.assignments.size() + 1, 0);
    for (const auto& e : data.blocks) {
        int slot = lookup(assignmentSlot, e.assignmentId);
        if (slot == 0) continue;
        if (++perAssignment[slot] > kMaxBlocksPerAssignment) {
            // The running count stops at limit + 1, so the blocks are counted again to report the
            // full number.
            int found = 0;
            for (const auto& f : data.blocks) found += (lookup(assignmentSlot, f.assignmentId) == slot);
            LoadCheck check = exceeded(LoadBound::BlocksOfAssignment, kMaxBlocksPerAssignment, found);
            check.assignmentId = data.assignments[slot - 1].id;
            return check;
        }
    }
    return {};
}

LoadCheck loadLessonHours(Model& model, const std::vector<WeekData::LessonHour>& rows) {
    // Tested here as well because this function can be called without fillModel and its check.
    if (rows.size() > kMaxLessonHours)
        return exceeded(LoadBound::LessonHours, kMaxLessonHours, asCount(rows.size()));
    if (rows.empty()) return {};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        LessonHourEntry& r = model.lessonHours[i + 1];
        r.id = rows[i].id;
        r.label = rows[i].label;
        r.weekday = rows[i].weekday;
    }
    // Hour h takes records h, 16 + h, 32 + h and 48 + h; texts of records not loaded stay as they were.
    const int loaded = static_cast<int>(rows.size());
    for (int h = 1; h <= kHours; ++h)
        for (int g = 0; g < 4; ++g) {
            // Hour 3 in group 2 reads record 35 and goes to text 3 of that hour. With 20 records
            // loaded, hours 1 to 4 get a second text from records 17 to 20, and the other hours
            // keep theirs.
            int rec = g * kHours + h;
            if (rec <= loaded) model.lessonHourTexts[h][g + 1] = model.lessonHours[rec].label;
        }
    return {};
}

LoadCheck fillModel(Model& model, const WeekData& data) {
    // Returning before the first write leaves the model as it was when the data does not fit.
    // After this point, slots above the new counts keep old contents, so the counts decide what is
    // valid.
    if (LoadCheck check = checkBounds(data); !check.ok) return check;
    const int week = data.week;

    // Teachers.
    for (std::size_t i = 0; i < data.teachers.size(); ++i) {
        const auto& row = data.teachers[i];
        Teacher& t = model.teachers[i + 1];
        t.id = row.id;
        t.name = row.name;
        t.code = row.code;
        t.branch = row.subject;
        t.dutyDay = row.dutyDay;
        t.title = row.title;
        for (auto& day : t.classGrid) day.fill(0);
        for (auto& day : t.blockGrid) day.fill(0);
        for (auto& day : t.freeGrid) day.fill(1);
        for (int k = 0; k < kWeeks; ++k) {
            const std::string& text = row.closedHours[k];
            for (auto& day : t.openHours[k]) day.fill(0);
            for (int d = 1; d <= kDays; ++d)
                for (int h = 1; h <= kHours; ++h) {
                    // The text holds one character per hour, day after day: day 2, hour 3 is
                    // character 18, counted from 0. Despite the field's name, '1' marks an open
                    // hour. A text that is too short leaves the remaining hours at 0.
                    std::size_t pos = static_cast<std::size_t>((d - 1) * kHours + h - 1);
                    t.openHours[k][d][h] = (pos < text.size() && text[pos] == '1') ? 1 : 0;
                }
            t.bookedHours[k] = row.bookedHours[k];
        }
        t.dailyMaximum = row.dailyMaximum;
        t.gapMaximum = row.gapMaximum;
        t.dayMaximum = row.dayMaximum;
        t.gapsBetweenOpenHours = row.gapsBetweenOpenHours;
    }
    model.teacherCount = static_cast<int>(data.teachers.size());

    // Classes with the attendance of the loaded week.
    for (std::size_t i = 0; i < data.classes.size(); ++i) {
        const auto& row = data.classes[i];
        SchoolClass& c = model.classes[i + 1];
        c.id = row.id;
        c.name = row.name;
        c.streamName = row.fieldName;
        c.levelName = row.levelName;
        // Without free hours the limit and the entry flag are cleared, whatever the row holds.
        // With them, any negative limit becomes -1, so -5 is stored as -1 and 3 stays 3.
        c.freeHours = {row.freeHours, row.freeHours ? std::max(row.holeLimit, -1) : 0,
                       row.freeHours && row.startsAtEntry};
        for (int d = 1; d <= kDays; ++d) {
            c.courseGrid[d].fill(0);
            c.blockGrid[d].fill(0);
            c.freeGrid[d].fill(0);
            int entry = row.attendanceFound ? row.attendance[d][0] : 0;
            int exit = row.attendanceFound ? row.attendance[d][1] : 0;
            // The hours are stored as they came, for the loaded week only. Just the grid loop
            // clips them: entry 0 and exit 5 mark hours 1 to 5, and an exit below the entry marks
            // none.
            c.attendance[week][d] = {entry, exit};
            if (row.attendanceFound)
                for (int h = std::max(entry, 1); h <= std::min(exit, kHours); ++h) c.freeGrid[d][h] = 1;
        }
    }
    model.classCount = static_cast<int>(data.classes.size());
    // Comes after classCount and the class ids, which it uses to find each group's class, and
    // before linkLessons, which needs the parts.
    loadGroups(model, data);

    // Assignments of the week.
    for (std::size_t i = 0; i < data.assignments.size(); ++i) {
        const auto& row = data.assignments[i];
        Assignment& s = model.assignments[i + 1];
        s.id = row.id;
        s.courseId = row.courseId;
        s.classId = row.classId;
        s.teacherId = row.teacherId;
        s.week = row.week;
        s.sameDay = row.sameDay == 1   ? SameDay::SideBySide
                    : row.sameDay == 2 ? SameDay::Anywhere
                                       : SameDay::Never;
        // The linking loop below appends to this list, so it has to start empty.
        s.blockCount = 0;
    }
    model.assignmentCount = static_cast<int>(data.assignments.size());

    // Courses.
    for (std::size_t i = 0; i < data.courses.size(); ++i) {
        const auto& row = data.courses[i];
        Course& c = model.courses[i + 1];
        c.id = row.id;
        c.name = row.name;
        c.shortName = row.shortName;
        c.maySplit = row.maySplit ? 1 : 0;
        c.mayJoin = row.mayJoin ? 1 : 0;
        c.weeklyHours = row.weeklyHours;
        c.hourRestricted = 0;
    }
    model.courseCount = static_cast<int>(data.courses.size());

    // Blocks; candidates, visited flag and best-state fields keep what they held.
    for (std::size_t i = 0; i < data.blocks.size(); ++i) {
        const auto& row = data.blocks[i];
        Block& e = model.blocks[i + 1];
        e.id = row.id;
        e.assignmentId = row.assignmentId;
        e.length = row.length;
        e.placed = row.placed ? 1 : 0;
        e.fixed = row.fixed ? 1 : 0;
        e.day = row.day;
        e.hour = row.hour;
        e.courseId = row.assignmentFound ? row.courseId : -1;
        e.teacherId = row.assignmentFound ? row.teacherId : -1;
        e.classId = row.assignmentFound ? row.classId : -1;
        for (auto& day : e.blocked) day.fill(0);
    }
    model.blockCount = static_cast<int>(data.blocks.size());

    // Constraints.
    Constraints& k = model.constraints;
    k.differentDay.count = k.consecutive.count = k.notConsecutive.count = 0;
    for (const auto& row : data.coursePairs) {
        CoursePairs* list = nullptr;
        switch (row.kind) {
        case 1:
            list = &k.differentDay;
            break;
        case 2:
            list = &k.consecutive;
            break;
        case 3:
            list = &k.notConsecutive;
            break;
        default:
            continue;
        }
        // Pair lists are 1-based: the count is raised first and then serves as the index. The
        // names go to the same index as the ids.
        int n = ++list->count;
        list->pairs[n] = {row.firstCourseId, row.secondCourseId};
        list->names[n] = {row.shortName1, row.shortName2};
    }
    {
        std::unordered_map<RowId, int> firstCourse;
        for (int i = model.courseCount; i >= 1; --i) firstCourse[model.courses[i].id] = i;
        for (const auto& row : data.courseHours) {
            int slot = lookup(firstCourse, row.courseId);
            if (slot == 0) continue;
            Course& c = model.courses[slot];
            // A course has room for one restriction, so a later row for the same course replaces
            // an earlier one.
            c.hourRestricted = 1;
            c.restrictedFrom = row.restrictedFrom;
            c.restrictedTo = row.restrictedTo;
            c.restrictedDay = row.restrictedDay;
        }
    }
    k.dailyMaximum = data.dailyMaximum;

    // Links by slot. A block whose id matches no loaded row gets slot 0, which can never be placed,
    // instead of a slot left over from an earlier week.
    auto teacherSlot = lastSlotById(data.teachers);
    auto classSlot = lastSlotById(data.classes);
    auto courseSlot = lastSlotById(data.courses);
    auto assignmentSlot = lastSlotById(data.assignments);
    for (int i = 1; i <= model.blockCount; ++i) {
        Block& e = model.blocks[i];
        e.teacherSlot = lookup(teacherSlot, e.teacherId);
        e.classSlot = lookup(classSlot, e.classId);
        e.courseSlot = lookup(courseSlot, e.courseId);
        const Course& c = model.courses[e.courseSlot];
        e.assignmentSlot = lookup(assignmentSlot, e.assignmentId);
        const SameDay sameDay =
            e.assignmentSlot != 0 ? model.assignments[e.assignmentSlot].sameDay : SameDay::Never;
        // A block is flexible when its course may split or join, or when its assignment wants its
        // blocks side by side. The test for slot 0 keeps whatever course record 0 holds from
        // counting.
        e.flexible =
            (e.courseSlot != 0 && (c.maySplit || c.mayJoin)) || sameDay == SameDay::SideBySide ? 1 : 0;
        if (e.assignmentSlot != 0) {
            Assignment& s = model.assignments[e.assignmentSlot];
            // Block slots are entered from index 1 in row order. checkBounds has limited how many
            // one assignment can get.
            s.blocks[++s.blockCount] = i;
        }
    }

    // Has to run before the loop below, because it decides which assignments are shared; the
    // blocks only copy that flag.
    linkLessons(model, data);
    for (int i = 1; i <= model.blockCount; ++i) {
        Block& e = model.blocks[i];
        e.shared = e.assignmentSlot != 0 ? model.assignments[e.assignmentSlot].shared : 0;
    }

    // The result can be ignored because checkBounds has already tested the number of rows.
    loadLessonHours(model, data.lessonHours);
    // Stays last, after the slots, the shared flags and the lesson lists are set.
    rebuildIndex(model);
    return {};
}

std::vector<PlacementRow> placementRows(const Model& model, int count) {
    std::vector<PlacementRow> rows;
    // The caller's count is limited to the block table and not to blockCount; a negative one gives
    // an empty list.
    count = std::clamp(count, 0, kMaxBlocks);
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        const Block& e = model.blocks[i];
        rows.push_back({e.id, e.day, e.hour, e.placed != 0, e.fixed != 0});
    }
    return rows;
}

std::string openHoursText(const Model& model, int teacherSlot, int week) {
    // Writes the format fillModel reads, with the same position formula, so both must change
    // together. A teacher slot or week out of range gives a text of all '0'.
    std::string text(static_cast<std::size_t>(kDays * kHours), '0');
    if (teacherSlot < 1 || teacherSlot >= kMaxTeachers + 1 || week < 0 || week >= kWeeks) return text;
    const auto& open = model.teachers[teacherSlot].openHours[week];
    for (int d = 1; d <= kDays; ++d)
        for (int h = 1; h <= kHours; ++h)
            if (open[d][h] == 1) text[static_cast<std::size_t>((d - 1) * kHours + h - 1)] = '1';
    return text;
}

std::vector<OpenHoursRow> openHoursRows(const Model& model, int count) {
    std::vector<OpenHoursRow> rows;
    count = std::clamp(count, 0, kMaxTeachers);
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        OpenHoursRow row;
        row.id = model.teachers[i].id;
        // Follows the naming of the loaded rows: the field is called closedHours, but its '1'
        // characters are the open hours.
        for (int k = 0; k < kWeeks; ++k) row.closedHours[k] = openHoursText(model, i, k);
        rows.push_back(std::move(row));
    }
    return rows;
}

void applyPlacements(WeekData& data, const Model& model) {
    // Rows are matched by id, so data.blocks may be in another order than the model. A row whose
    // id the model does not have stays unchanged, and of the others only the position and the two
    // flags are overwritten.
    std::unordered_map<RowId, int> slotById;
    for (int i = 1; i <= model.blockCount; ++i) slotById[model.blocks[i].id] = i;
    for (auto& row : data.blocks) {
        int slot = lookup(slotById, row.id);
        if (slot == 0) continue;
        const Block& e = model.blocks[slot];
        row.day = e.day;
        row.hour = e.hour;
        row.placed = e.placed != 0;
        row.fixed = e.fixed != 0;
    }
}

} // namespace torvik
