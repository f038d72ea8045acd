// The lessons at a class's hour, read from the class's blocks (the class grid holds one of them only).
#include "ClassHourLessons.h"

#include "ModelIndex.h"
#include "Rules.h"

#include <QStringList>

namespace torvik {

// Collects the lessons a class has at one hour and turns them into cell text. A class with at most
// one part and no groups is answered from its single grid entry; any other class has its blocks
// scanned for placed ones covering the hour. The two joining functions walk the result in the same
// order, so their parts match position by position.
std::vector<ClassHourLesson> classLessonsAt(const Model& m, int c, int d, int h) {
    std::vector<ClassHourLesson> out;
    // Slots, days and hours count from 1; an index out of range gives the same empty result as a
    // free hour.
    if (c < 1 || c > m.classCount || d < 1 || d > kDays || h < 1 || h > kHours) return out;
    const SchoolClass& cls = m.classes[c];
    const auto valid = [&](int e) { return e >= 1 && e <= m.blockCount && e < int(m.blocks.size()); };
    if (cls.parts <= 1 && cls.groups.empty()) {
        // Undivided: the one lesson the grid holds.
        const int e = cls.blockGrid[d][h];
        if (valid(e)) out.push_back({e, {}});
        return out;
    }
    for (int e : classBlocks(m, c)) {
        if (!valid(e)) continue;
        const Block& b = m.blocks[e];
        // The end is exclusive: a block at hour 3 with length 2 covers hours 3 and 4, not 5.
        if (!b.placed || b.day != d || h < b.hour || h >= b.hour + b.length) continue;
        ClassHourLesson lesson{e, {}};
        const auto classes = rules::classesOf(m, b);
        // The label is looked up by the class's position in the block's list, not by its slot
        // number.
        for (std::size_t k = 0; k < classes.size(); ++k)
            if (classes[k] == c) {
                lesson.groups = QString::fromStdString(rules::groupLabelOf(m, b, int(k)));
                break;
            }
        out.push_back(lesson);
    }
    return out;
}

bool ofGroups(const std::vector<ClassHourLesson>& lessons) {
    for (const ClassHourLesson& l : lessons)
        if (!l.groups.isEmpty()) return true;
    return false;
}

QString groupCellText(const std::vector<ClassHourLesson>& lessons, const std::function<QString(int)>& text) {
    QStringList parts;
    for (const ClassHourLesson& l : lessons)
        parts << (l.groups.isEmpty() ? text(l.block) : l.groups + QStringLiteral(": ") + text(l.block));
    return parts.join(QStringLiteral(" / "));
}

QString groupCellParts(const std::vector<ClassHourLesson>& lessons, const std::function<QString(int)>& text) {
    QStringList parts;
    for (const ClassHourLesson& l : lessons) parts << text(l.block);
    return parts.join(QStringLiteral(" / "));
}

} // namespace torvik
