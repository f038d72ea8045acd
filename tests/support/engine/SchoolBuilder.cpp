// Small schools for engine tests, built as the database would deliver them.
#include "SchoolBuilder.h"

#include "LoadTexts.h"
#include "WeekLoad.h"

#include <numeric>
#include <stdexcept>

namespace torvik::test {

// The week chosen here is the one closeHour edits and assign books hours in, so it has to be a
// valid index of the teachers' weekly arrays.
SchoolBuilder::SchoolBuilder(int week) {
    data_.week = week;
    data_.dailyMaximum = 16;
}

SchoolBuilder& SchoolBuilder::dailyMaximum(int hours) {
    data_.dailyMaximum = hours;
    return *this;
}

int SchoolBuilder::teacher(const std::string& name) {
    WeekData::Teacher t;
    // Ids run from 1 in the order of creation, so the first teacher is 1.
    t.id = static_cast<int>(data_.teachers.size()) + 1;
    t.name = name;
    t.code = name.substr(0, 3);
    t.subject = "GENEL";
    // One character per hour, 7 days of 16 hours making 112, with '1' for open.
    for (auto& text : t.closedHours) text.assign(112, '1');
    data_.teachers.push_back(t);
    return t.id;
}

WeekData::Teacher& SchoolBuilder::teacherRow(int id) {
    for (auto& t : data_.teachers)
        if (t.id == id) return t;
    throw std::invalid_argument("no teacher " + std::to_string(id));
}

WeekData::Class& SchoolBuilder::classRow(int id) {
    for (auto& c : data_.classes)
        if (c.id == id) return c;
    throw std::invalid_argument("no class " + std::to_string(id));
}

const WeekData::Course& SchoolBuilder::courseRow(int id) const {
    for (const auto& c : data_.courses)
        if (c.id == id) return c;
    throw std::invalid_argument("no course " + std::to_string(id));
}

void SchoolBuilder::closeHour(int teacherId, int day, int hour) {
    // Day 2, hour 3 is character (2 - 1) * 16 + 3 - 1 = 18. The text must reach that position, so
    // do not combine this with a shorter one from setClosedText.
    teacherRow(teacherId).closedHours[data_.week][(day - 1) * 16 + hour - 1] = '0';
}

void SchoolBuilder::setClosedText(int teacherId, int week, const std::string& text) {
    // Stored as given, without a check of its length or characters.
    teacherRow(teacherId).closedHours[week] = text;
}

int SchoolBuilder::klass(const std::string& name) {
    WeekData::Class c;
    c.id = static_cast<int>(data_.classes.size()) + 1;
    c.name = name;
    c.fieldName = "Yok";
    c.levelName = "Yok";
    // A new class counts as having an attendance row, even before attend fills in a day.
    c.attendanceFound = true;
    data_.classes.push_back(c);
    return c.id;
}

void SchoolBuilder::attend(int classId, int day, int entry, int exit) {
    // Both hours are inclusive: entry 2 and exit 6 make a day of five hours.
    classRow(classId).attendance[day] = {entry, exit};
}

void SchoolBuilder::attendDays(int classId, std::initializer_list<int> days, int entry, int exit) {
    for (int d : days) attend(classId, d, entry, exit);
}

void SchoolBuilder::noAttendanceRow(int classId) {
    auto& c = classRow(classId);
    c.attendanceFound = false;
    // The hours are cleared along with the flag, so nothing from earlier attend calls remains.
    c.attendance = {};
}

void SchoolBuilder::freeHours(int classId, int holeLimit, bool startsAtEntry) {
    auto& c = classRow(classId);
    c.freeHours = true;
    c.holeLimit = holeLimit;
    c.startsAtEntry = startsAtEntry;
}

void SchoolBuilder::teacherLimits(int teacherId, int dailyMaximum, int gapMaximum, int dayMaximum,
                                  bool gapsBetweenOpenHours) {
    auto& t = teacherRow(teacherId);
    t.dailyMaximum = dailyMaximum;
    t.gapMaximum = gapMaximum;
    t.dayMaximum = dayMaximum;
    t.gapsBetweenOpenHours = gapsBetweenOpenHours;
}

void SchoolBuilder::join(int memberAssignmentId, int leadAssignmentId) {
    for (auto& a : data_.assignments)
        if (a.id == memberAssignmentId) {
            a.leadId = leadAssignmentId;
            // The member's own rows go, so blocksOf for it is empty afterwards and its old block
            // ids no longer work with stored.
            std::erase_if(data_.blocks, [&](const WeekData::Block& e) { return e.assignmentId == memberAssignmentId; });
            return;
        }
    throw std::invalid_argument("no assignment " + std::to_string(memberAssignmentId));
}

int SchoolBuilder::group(int classId, const std::string& name, int division) {
    WeekData::Group g;
    g.id = static_cast<int>(data_.groups.size()) + 1;
    g.classId = classId;
    g.name = name;
    g.division = division;
    data_.groups.push_back(g);
    return static_cast<int>(g.id);
}

void SchoolBuilder::forGroups(int assignmentId, std::vector<int> groupIds) {
    for (auto& a : data_.assignments)
        if (a.id == assignmentId) {
            // Replaces the groups of an earlier call, while teachAlso adds to its list.
            a.groupIds.assign(groupIds.begin(), groupIds.end());
            return;
        }
    throw std::invalid_argument("no assignment " + std::to_string(assignmentId));
}

void SchoolBuilder::teachAlso(int assignmentId, int teacherId) {
    for (auto& a : data_.assignments)
        if (a.id == assignmentId) {
            a.teacherIds.push_back(teacherId);
            return;
        }
    throw std::invalid_argument("no assignment " + std::to_string(assignmentId));
}

void SchoolBuilder::sameDay(int assignmentId, int mode) {
    for (auto& a : data_.assignments)
        if (a.id == assignmentId) {
            a.sameDay = mode;
            return;
        }
    throw std::invalid_argument("no assignment " + std::to_string(assignmentId));
}

int SchoolBuilder::course(const std::string& shortName, std::vector<int> blocks, bool divisible,
                          bool joinable) {
    WeekData::Course c;
    c.id = static_cast<int>(data_.courses.size()) + 1;
    c.name = shortName + " DERSİ";
    c.shortName = shortName;
    c.maySplit = divisible;
    c.mayJoin = joinable;
    c.weeklyHours = std::accumulate(blocks.begin(), blocks.end(), 0);
    data_.courses.push_back(c);
    // Kept in step with the courses: the lengths of course id 3 sit at index 2, which is where
    // assign looks them up.
    blocks_.push_back(std::move(blocks));
    return c.id;
}

int SchoolBuilder::assign(int classId, int teacherId, int courseId) {
    WeekData::Assignment a;
    a.id = static_cast<int>(data_.assignments.size()) + 1;
    a.courseId = courseId;
    a.classId = classId;
    a.teacherId = teacherId;
    a.week = data_.week;
    data_.assignments.push_back(a);
    const auto& c = courseRow(courseId);
    // Without a teacher the assignment row stands alone, with no booked hours and no blocks to
    // place.
    if (teacherId >= 1) {
        teacherRow(teacherId).bookedHours[data_.week] += c.weeklyHours;
        std::vector<int> lengths = blocks_[static_cast<std::size_t>(courseId - 1)];
        // The given lengths then count only through their sum: {2, 2, 1} becomes five rows of one
        // hour.
        if (c.maySplit || c.mayJoin) lengths.assign(static_cast<std::size_t>(c.weeklyHours), 1);
        for (int len : lengths) {
            WeekData::Block e;
            e.id = data_.blocks.empty() ? 1 : data_.blocks.back().id + 1; // ids stay unique after a join
            e.assignmentId = a.id;
            e.length = len;
            e.courseId = courseId;
            e.classId = classId;
            e.teacherId = teacherId;
            data_.blocks.push_back(e);
        }
    }
    return a.id;
}

// Ids come in the order assign made the rows, which is the order of the course's block lengths;
// plantedSchool matches rows to lessons by that order.
std::vector<int> SchoolBuilder::blocksOf(int assignmentId) const {
    std::vector<int> ids;
    for (const auto& e : data_.blocks)
        if (e.assignmentId == assignmentId) ids.push_back(e.id);
    return ids;
}

void SchoolBuilder::pair(int course1, int course2, int kind) {
    WeekData::CoursePair p;
    p.firstCourseId = course1;
    p.secondCourseId = course2;
    p.kind = kind;
    // The short names are copied from the course rows, and an unknown course id throws before the
    // pair is added.
    p.shortName1 = courseRow(course1).shortName;
    p.shortName2 = courseRow(course2).shortName;
    data_.coursePairs.push_back(p);
}

void SchoolBuilder::courseHour(int courseId, int day, int start, int end) {
    // Stored unchecked, special values included: the planted schools use day 8 for every day,
    // hours 0 and 0 for the first hours and 20 and 20 for the last.
    data_.courseHours.push_back({courseId, day, start, end});
}

void SchoolBuilder::stored(int blockId, int day, int hour, bool fixed) {
    // Only the row changes here; the block enters a model's week when loadSchool puts stored
    // placements back. An id removed by join throws.
    for (auto& e : data_.blocks)
        if (e.id == blockId) {
            e.placed = true;
            e.fixed = fixed;
            e.day = day;
            e.hour = hour;
            return;
        }
    throw std::invalid_argument("no element " + std::to_string(blockId));
}

std::unique_ptr<Model> loadSchool(const WeekData& data) {
    auto model = std::make_unique<Model>();
    const LoadCheck r = fillModel(*model, data);
    // A refused load throws before any placement is tried, so a caller never gets a half-filled
    // model.
    if (!r.ok) throw std::runtime_error(loadRefusalText(r));
    model->run.currentWeek = data.week;
    // Comes last because it needs the filled blocks and the current week set above.
    Engine(*model).replaceStoredPlacements();
    return model;
}

int slotOf(const Model& model, int blockId) {
    // Slots start at 1, which leaves 0 free to mean absent. A slot is a position in the model and
    // need not equal the block id.
    for (int i = 1; i <= model.blockCount; ++i)
        if (model.blocks[i].id == blockId) return i;
    return 0;
}

} // namespace torvik::test
