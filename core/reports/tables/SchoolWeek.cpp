// The school's days and hours, attendance and open hours, runs of lesson blocks and the code keys.
#include "SchoolWeek.h"

#include "ClassHourLessons.h"
#include "Rules.h"

#include <QSet>

#include <algorithm>

namespace torvik {

namespace {
// Takes one copy of the week out of the model and then answers questions about it without reading
// the model again. The constructor fills one Side for classes and one for teachers, both indexed
// by slot, and marks on the way which days and hours the school uses. Lookups lead from an id to a
// slot, from there to a block number, and from that to the course and teacher texts. Block 0
// stands for a free hour, and blockAt() gives it for a slot, day or hour out of range too.
QString text(const std::string& s) {
    return QString::fromStdString(s);
}
const QString kNone;
} // namespace

SchoolWeek::SchoolWeek(const Model& m) {
    const int classes = std::clamp(m.classCount, 0, kMaxClasses);
    const int teachers = std::clamp(m.teacherCount, 0, kMaxTeachers);
    // Block 0 is unused, so the highest possible block number is the vector's size less one.
    const int blocks = std::clamp(m.blockCount, 0, int(m.blocks.size()) - 1);
    // A number outside the loaded blocks becomes 0, a free hour, so the stored numbers fit
    // blockCourse_ and blockTeacher_.
    auto valid = [blocks](int e) { return e >= 1 && e <= blocks ? e : 0; };

    classes_.blocks.resize(std::size_t(classes) + 1);
    classes_.open.resize(std::size_t(classes) + 1);
    for (int c = 1; c <= classes; ++c) {
        classes_.slots.insert(m.classes[c].id, c);
        for (int d = 1; d <= kDays; ++d) {
            const rules::HourMask present = rules::presentHours(m, c, d);
            classes_.open[c][d] = present;
            for (int h = 1; h <= kHours; ++h) {
                const int e = valid(m.classes[c].blockGrid[d][h]);
                classes_.blocks[c][d][h] = e;
                if (!m.classes[c].groups.empty()) {
                    const std::vector<ClassHourLesson> lessons = classLessonsAt(m, c, d, h);
                    // One lesson or none needs no list: blocksAt() then answers from the grid.
                    if (lessons.size() > 1) {
                        QVector<int> all;
                        for (const ClassHourLesson& l : lessons) all << valid(l.block);
                        groupBlocks_.insert(cellKey(c, d, h), all);
                    }
                }
                // A lesson opens the hour even where the class is not marked present.
                if ((present & rules::hourBit(h)) || e != 0) {
                    // Days and hours are marked apart, their pairs in openAt_. If only day 1 hour
                    // 1 and day 2 hour 8 are used, both hours are listed, yet day 1 hour 8 is not
                    // open.
                    schoolDay_[d] = schoolHour_[h] = true;
                    openAt_[d] |= rules::hourBit(h);
                }
            }
        }
    }
    teachers_.blocks.resize(std::size_t(teachers) + 1);
    teachers_.open.resize(std::size_t(teachers) + 1);
    for (int t = 1; t <= teachers; ++t) {
        teachers_.slots.insert(m.teachers[t].id, t);
        const QString code = text(m.teachers[t].code);
        // When two teachers share a code, the name from the lower slot stays.
        if (!code.isEmpty() && !teacherNames_.contains(code)) teacherNames_.insert(code, text(m.teachers[t].name));
        for (int d = 1; d <= kDays; ++d) {
            // This mask alone does not open the school, only the teacher's lessons below do;
            // available() therefore tests it together with isOpenAt().
            teachers_.open[t][d] = rules::openHours(m, t, d);
            for (int h = 1; h <= kHours; ++h) {
                const int e = valid(m.teachers[t].blockGrid[d][h]);
                teachers_.blocks[t][d][h] = e;
                if (e != 0) {
                    schoolDay_[d] = schoolHour_[h] = true;
                    openAt_[d] |= rules::hourBit(h);
                }
            }
        }
    }
    const int courses = std::clamp(m.courseCount, 0, kMaxCourses);
    for (int c = 1; c <= courses; ++c) {
        const QString shortName = text(m.courses[c].shortName);
        if (!shortName.isEmpty() && !courseNames_.contains(shortName))
            courseNames_.insert(shortName, text(m.courses[c].name));
    }
    blockCourse_.resize(std::size_t(blocks) + 1);
    blockTeacher_.resize(std::size_t(blocks) + 1);
    for (int e = 1; e <= blocks; ++e) {
        const Block& b = m.blocks[e];
        if (b.courseSlot >= 1 && b.courseSlot <= courses) blockCourse_[e] = text(m.courses[b.courseSlot].shortName);
        if (b.teacherSlot >= 1 && b.teacherSlot <= teachers) blockTeacher_[e] = text(m.teachers[b.teacherSlot].code);
    }
    // Has to follow both loops, since a teacher's lesson can still add a day or an hour.
    for (int d = 1; d <= kDays; ++d)
        if (schoolDay_[d]) days_ << d;
    for (int h = 1; h <= kHours; ++h)
        if (schoolHour_[h]) hours_ << h;
}

const QString& SchoolWeek::of(const std::vector<QString>& v, int i) {
    return i >= 1 && std::size_t(i) < v.size() ? v[std::size_t(i)] : kNone;
}

int SchoolWeek::slotOf(WeekOwner owner, RowId id) const {
    return side(owner).slots.value(id, 0);
}

bool SchoolWeek::isOpenAt(int d, int h) const {
    return d >= 1 && d <= kDays && (openAt_[d] & rules::hourBit(h)) != 0;
}

bool SchoolWeek::available(WeekOwner owner, int slot, int d, int h) const {
    if (slot < 1 || slot > memberCount(owner) || d < 1 || d > kDays || h < 1 || h > kHours) return false;
    // The second test matters for teachers; a class's present hours are already part of openAt_.
    return (side(owner).open[std::size_t(slot)][d] & rules::hourBit(h)) != 0 && isOpenAt(d, h);
}

QVector<int> SchoolWeek::blocksAt(WeekOwner owner, int slot, int d, int h) const {
    if (owner == WeekOwner::Class && !groupBlocks_.isEmpty())
        if (const auto at = groupBlocks_.constFind(cellKey(slot, d, h)); at != groupBlocks_.constEnd()) return *at;
    const int e = blockAt(owner, slot, d, h);
    return e == 0 ? QVector<int>{} : QVector<int>{e};
}

int SchoolWeek::blockAt(WeekOwner owner, int slot, int d, int h) const {
    if (slot < 1 || slot > memberCount(owner) || d < 1 || d > kDays || h < 1 || h > kHours) return 0;
    return side(owner).blocks[std::size_t(slot)][d][h];
}

// Blocks 7, 7, 0, 9, 9 at hours 1 to 5 give 2, 0, 1, 2, 0. Neighbouring free hours are not merged,
// and a run ends with the day.
int SchoolWeek::runAt(WeekOwner owner, int slot, int d, int h) const {
    // Once any class has group hours, every class goes this way; for a plain hour, lists of one
    // block compare just as the numbers would.
    if (owner == WeekOwner::Class && !groupBlocks_.isEmpty()) {
        // A divided class: one cell as long as the same lessons of its groups go on.
        const QVector<int> lessons = blocksAt(owner, slot, d, h);
        if (lessons.isEmpty()) return 1;
        // The lists must match whole, order included: blocks 4, 5 followed by 4, 6 start a new
        // cell.
        if (h > 1 && blocksAt(owner, slot, d, h - 1) == lessons) return 0;
        int run = 1;
        while (h + run <= kHours && blocksAt(owner, slot, d, h + run) == lessons) ++run;
        return run;
    }
    const int e = blockAt(owner, slot, d, h);
    if (e == 0) return 1;
    if (h > 1 && blockAt(owner, slot, d, h - 1) == e) return 0;
    int run = 1;
    while (h + run <= kHours && blockAt(owner, slot, d, h + run) == e) ++run;
    return run;
}

QVector<int> SchoolWeek::runsOf(WeekOwner owner, int slot, int d) const {
    QVector<int> runs;
    runs.reserve(hours_.size());
    // Entries line up with hours() by position, not by hour number.
    for (int h : hours_) runs << runAt(owner, slot, d, h);
    return runs;
}

QString codeLegend(const QStringList& codes, const std::function<QString(const QString&)>& nameOf) {
    QStringList parts;
    QSet<QString> seen;
    for (const QString& code : codes) {
        if (code.isEmpty() || seen.contains(code)) continue;
        // Marked before the name is looked up, so nameOf runs once per distinct code, even for one
        // that is then left out.
        seen.insert(code);
        const QString name = nameOf(code);
        if (name.isEmpty() || name == code) continue;
        parts << code + QStringLiteral(": ") + name;
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace torvik
