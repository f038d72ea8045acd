// The overall sheet's content: the block at each member's hour, named through its slots.
#include "OverallTimetable.h"

#include "ClassHourLessons.h"
#include "ReportTables.h"

#include <algorithm>

namespace torvik {

namespace {

// Turns the loaded model into texts ready to print for each teacher or class. The constructor
// converts names and times once and, for classes with groups, stores the combined cell texts under
// cellKey. The course and teacher getters try such a group cell first, then go through lesson() to
// the block and from its slots to the converted names. The grids and blocks are still read from
// the model at each call, so the model must outlive the object and keep the slots it had at
// construction.
QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// The getters return references, so the empty answer needs an object that outlives the call.
const QString kNone;

} // namespace

OverallTimetable::OverallTimetable(const Model& m, OverallBy by)
    : m_(m), by_(by), members_(by == OverallBy::Teacher ? std::clamp(m.teacherCount, 0, kMaxTeachers)
                                                        : std::clamp(m.classCount, 0, kMaxClasses)) {
    const int classes = std::clamp(m.classCount, 0, kMaxClasses);
    const int courses = std::clamp(m.courseCount, 0, kMaxCourses);
    const int teachers = std::clamp(m.teacherCount, 0, kMaxTeachers);
    // One element more than the count lets a slot serve as the index; element 0 stays empty.
    classNames_.resize(std::size_t(classes) + 1);
    for (int k = 1; k <= classes; ++k) classNames_[std::size_t(k)] = text(m.classes[k].name);
    courseNames_.resize(std::size_t(courses) + 1);
    for (int c = 1; c <= courses; ++c) courseNames_[std::size_t(c)] = text(m.courses[c].shortName);
    teacherNames_.resize(std::size_t(teachers) + 1);
    teacherCodes_.resize(std::size_t(teachers) + 1);
    for (int t = 1; t <= teachers; ++t) {
        teacherNames_[std::size_t(t)] = text(m.teachers[t].name);
        teacherCodes_[std::size_t(t)] = text(m.teachers[t].code);
    }
    for (int w = 0; w < 2; ++w) {
        hourLabels_[w].resize(kHours + 1);
        entryTimes_[w].resize(kHours + 1);
        for (int h = 1; h <= kHours; ++h) {
            // Texts 1 and 2 of an hour are the weekday entry and exit, 3 and 4 the weekend's.
            const int entry = w == 0 ? 1 : 3;
            hourLabels_[w][std::size_t(h)] =
                torvik::hourLabel(m.lessonHourTexts[h][entry], m.lessonHourTexts[h][entry + 1]);
            entryTimes_[w][std::size_t(h)] = printedTime(m.lessonHourTexts[h][entry]);
        }
    }
    // By teacher the hash stays empty, and groupCell() answers null at once.
    if (by != OverallBy::Class) return;
    const auto nameOf = [](const std::vector<QString>& names, int slot) { return of(names, slot); };
    for (int c = 1; c <= members_; ++c) {
        if (m.classes[c].groups.empty()) continue;
        for (int d = 1; d <= kDays; ++d)
            for (int h = 1; h <= kHours; ++h) {
                const std::vector<ClassHourLesson> lessons = classLessonsAt(m, c, d, h);
                // An hour not stored here is read from the class's grid by the getters.
                if (!ofGroups(lessons)) continue;
                const auto block = [&](int e) -> const Block& { return m.blocks[std::size_t(e)]; };
                // The order course, teacher name, teacher code is what k = 0, 1 and 2 select in
                // groupCell().
                groupCells_.insert(
                    cellKey(c, d, h),
                    {groupCellText(lessons, [&](int e) { return nameOf(courseNames_, block(e).courseSlot); }),
                     groupCellParts(lessons, [&](int e) { return nameOf(teacherNames_, block(e).teacherSlot); }),
                     groupCellParts(lessons, [&](int e) { return nameOf(teacherCodes_, block(e).teacherSlot); })});
            }
    }
}

// i is not checked here or in the name getters: it must lie between 1 and memberCount().
RowId OverallTimetable::memberId(int i) const {
    return by_ == OverallBy::Teacher ? m_.teachers[i].id : m_.classes[i].id;
}

const QString& OverallTimetable::memberName(int i) const {
    return by_ == OverallBy::Teacher ? teacherNames_[std::size_t(i)] : classNames_[std::size_t(i)];
}

const QString& OverallTimetable::memberHeader(int i) const {
    return by_ == OverallBy::Teacher ? teacherCodes_[std::size_t(i)] : classNames_[std::size_t(i)];
}

const Block* OverallTimetable::lesson(int i, int d, int h) const {
    const int e = by_ == OverallBy::Teacher ? m_.teachers[i].blockGrid[d][h] : m_.classes[i].blockGrid[d][h];
    // A free hour holds 0; a slot the model does not hold names nothing either.
    return e >= 1 && e <= m_.blockCount && e < int(m_.blocks.size()) ? &m_.blocks[e] : nullptr;
}

const QString& OverallTimetable::of(const std::vector<QString>& names, int slot) {
    return slot >= 1 && std::size_t(slot) < names.size() ? names[std::size_t(slot)] : kNone;
}

// Unlike the course and teacher getters it does not look at the group cells, and it names the one
// class in the block's own classSlot.
const QString& OverallTimetable::className(int i, int d, int h) const {
    const Block* e = lesson(i, d, h);
    return e ? of(classNames_, e->classSlot) : kNone;
}

// Null sends the caller on to the grid; a stored text is used even when it is empty.
const QString* OverallTimetable::groupCell(int i, int d, int h, int k) const {
    if (groupCells_.isEmpty()) return nullptr;
    const auto at = groupCells_.constFind(cellKey(i, d, h));
    return at == groupCells_.constEnd() ? nullptr : &(*at)[std::size_t(k)];
}

const QString& OverallTimetable::courseName(int i, int d, int h) const {
    if (const QString* cell = groupCell(i, d, h, 0)) return *cell;
    const Block* e = lesson(i, d, h);
    return e ? of(courseNames_, e->courseSlot) : kNone;
}

const QString& OverallTimetable::teacherName(int i, int d, int h) const {
    if (const QString* cell = groupCell(i, d, h, 1)) return *cell;
    const Block* e = lesson(i, d, h);
    return e ? of(teacherNames_, e->teacherSlot) : kNone;
}

const QString& OverallTimetable::teacherCode(int i, int d, int h) const {
    if (const QString* cell = groupCell(i, d, h, 2)) return *cell;
    const Block* e = lesson(i, d, h);
    return e ? of(teacherCodes_, e->teacherSlot) : kNone;
}

} // namespace torvik
