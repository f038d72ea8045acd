// The drawing rules of the teacher and class grids.
#include "GridPainting.h"

#include "tables/ClassHourLessons.h"
#include "EditorCommands.h"

#include <QPainter>
#include <QRect>

namespace torvik {

namespace {

// Paints single cells of the teacher and class grids from the loaded model, which it only reads.
// Both cell painters deal with the header row and column first, then paint plain white for a slot
// outside 1..count, and then choose fill and texts by day (the row) and hour (the column). In the
// teacher's painter later fills cover earlier ones, so the order of its checks is their priority;
// the class painter returns at the first case that matches. The drag tint is a separate step laid
// over a cell already painted.
int currentWeek(const Model& m) {
    // A week index outside 0..kWeeks-1 falls back to week 0, so openHours is not read outside its
    // weeks.
    const int w = m.run.currentWeek;
    return (w >= 0 && w < kWeeks) ? w : 0;
}

// Texts are placed by their top-left corner, at a pixel offset from the cell's corner.
void text(QPainter& p, const QRect& cell, int dx, int dy, const QString& s, const QColor& colour) {
    p.setPen(colour);
    // A cell smaller than the offset gives an empty rectangle instead of a negative size: width 6
    // with dx 8 gives 0.
    p.drawText(QRect(cell.left() + dx, cell.top() + dy, std::max(cell.width() - dx, 0),
                     std::max(cell.height() - dy, 0)),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
}

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// A lesson's fill on either page: plain, or pinned (turquoise, yellow when its course has hours of its
// own), so the user sees the same state whichever page shows the lesson.
QColor lessonFill(const Model& m, const Block& el) {
    if (!el.fixed) return gridcolours::kLesson;
    return m.courses[el.courseSlot].hourRestricted ? gridcolours::kFixedHourRestricted : gridcolours::kFixed;
}

// Row 0 and column 0: the hour and day names on the caption colour.
bool paintHeader(QPainter& p, int col, int row, const QRect& rect, int dx, int dy) {
    // False tells the caller that this is a body cell it must paint itself; true means the cell is
    // finished.
    if (col != 0 && row != 0) return false;
    p.fillRect(rect, gridcolours::kHeader);
    QString s = QStringLiteral("  ");
    // The corner cell (0, 0) matches neither branch and keeps the two blanks.
    if (row == 0 && col >= 1)
        s = hourHeader(col);
    else if (col == 0 && row >= 1)
        s = dayShortName(row);
    text(p, rect, dx, dy, s, Qt::black);
    return true;
}

} // namespace

QString dayShortName(int day) {
    static const char* const names[] = {"Pzts", "Salı", "Çrş", "Prş", "Cuma", "Ctesi", "Pazar"};
    // Days count from 1, so day 1 reads names[0]; a day outside 1..kDays gives an empty string.
    return day >= 1 && day <= kDays ? QString::fromUtf8(names[day - 1]) : QString();
}

QString hourHeader(int hour) {
    return QString::number(hour) + QStringLiteral(".Saat");
}

void paintTeacherCell(QPainter& p, const Model& m, const TeacherGridState& s, int col, int row,
                      const QRect& rect) {
    if (paintHeader(p, col, row, rect, 4, 3)) return;
    const int d = row, h = col;
    if (s.teacherSlot < 1 || s.teacherSlot > m.teacherCount) {
        p.fillRect(rect, Qt::white);
        return;
    }
    const Teacher& t = m.teachers[s.teacherSlot];
    const bool classShown = s.classSlot >= 1 && s.classSlot <= m.classCount;

    bool highlight = false;
    if (s.listFocused && s.rowSelected && classShown) {
        const SchoolClass& c = m.classes[s.classSlot];
        // Marks the hours at which the selected lesson's class is free or already has a lesson, so
        // they can be compared with the teacher's own hours in the same grid.
        highlight = c.freeGrid[d][h] == 1 || c.courseGrid[d][h] != 0;
    }

    if (t.classGrid[d][h] != 0) {
        // blockGrid is read only after classGrid has shown that a lesson lies here; the block then
        // gives the class, the course and the pin.
        const int e = t.blockGrid[d][h];
        const Block& el = m.blocks[e];
        const QColor fill = highlight ? gridcolours::kHighlight : lessonFill(m, el);
        p.fillRect(rect, fill);
        // Red ink picks out the teacher's lessons with the shown class. It needs a selected row
        // but not the list's focus, so it stays when the highlight goes.
        const QColor ink = s.rowSelected && classShown && el.classSlot == s.classSlot
                               ? gridcolours::kSelectedClassText
                               : QColor(Qt::black);
        text(p, rect, 2, 3, qs(m.classes[el.classSlot].name), ink);
        text(p, rect, 2, 22, qs(m.courses[el.courseSlot].shortName), ink);
    } else if (t.freeGrid[d][h] == 1) {
        p.fillRect(rect, highlight ? gridcolours::kHighlight : gridcolours::kTeacherFree);
    }
    if (t.freeGrid[d][h] == 0 && t.classGrid[d][h] == 0) p.fillRect(rect, gridcolours::kTeacherUnavailable);

    // A closed hour shows over whatever else lies there.
    if (t.openHours[currentWeek(m)][d][h] == 0) {
        p.fillRect(rect, highlight ? gridcolours::kHighlight : gridcolours::kClosedHour);
        QFont f = p.font();
        f.setPointSize(8);
        p.setFont(f);
        text(p, rect, 8, 3, QStringLiteral("X"), Qt::black);
    }
}

void paintDragTint(QPainter& p, const QRect& rect, int dragTarget, bool target) {
    // A value that is none of the three named ones gets the refused tint.
    p.fillRect(rect, dragTarget == kDragSwaps            ? gridcolours::kDragSwaps
                     : dragTarget == kDragFits           ? gridcolours::kDragFits
                     : dragTarget == kDragBreaksWeekRule ? gridcolours::kDragBreaksWeekRule
                                                         : gridcolours::kDragRefused);
    if (!target) return;
    p.setPen(QPen(gridcolours::kDragTarget, 2));
    p.setBrush(Qt::NoBrush);
    // A 2-pixel pen straddles its line, so the rectangle is drawn in by one pixel to keep the
    // frame inside the cell and off its neighbours.
    p.drawRect(rect.adjusted(1, 1, -1, -1));
}

void paintClassCell(QPainter& p, const Model& m, int classSlot, int col, int row, const QRect& rect) {
    if (paintHeader(p, col, row, rect, 7, 7)) return;
    const int d = row, h = col;
    if (classSlot < 1 || classSlot > m.classCount) {
        p.fillRect(rect, Qt::white);
        return;
    }
    const SchoolClass& c = m.classes[classSlot];
    if (!c.groups.empty()) {
        // Lessons of the class's groups at one hour: each in a strip of its own, with its groups.
        const std::vector<ClassHourLesson> lessons = classLessonsAt(m, classSlot, d, h);
        // When this is false, the hour is painted as a whole cell by the code below, even though
        // the class has groups.
        if (ofGroups(lessons)) {
            const int n = int(lessons.size());
            QFont f = p.font();
            f.setPointSize(7);
            p.setFont(f);
            for (int i = 0; i < n; ++i) {
                // Both edges are computed from the full width, so rounding leaves no gap: 56
                // pixels for 3 lessons give edges 0, 18, 37 and 56, thus strips 18, 19 and 19
                // wide.
                const int left = rect.left() + rect.width() * i / n, right = rect.left() + rect.width() * (i + 1) / n;
                const QRect strip(left, rect.top(), right - left, rect.height());
                const Block& el = m.blocks[lessons[std::size_t(i)].block];
                p.fillRect(strip, lessonFill(m, el));
                const QString groups = lessons[std::size_t(i)].groups;
                // A lesson without group names is labelled as the whole class.
                text(p, strip, 1, 1, groups.isEmpty() ? QStringLiteral("Sınıf") : groups, Qt::darkBlue);
                text(p, strip, 1, 14, qs(m.teachers[el.teacherSlot].code), Qt::black);
                text(p, strip, 1, 26, qs(m.courses[el.courseSlot].shortName), Qt::black);
                // The divider is drawn at the left edge of each strip but the first, after that
                // strip's fill, which would otherwise cover it.
                if (i > 0) {
                    p.setPen(Qt::gray);
                    p.drawLine(strip.topLeft(), strip.bottomLeft());
                }
            }
            return;
        }
    }
    if (c.courseGrid[d][h] != 0) {
        const Block& el = m.blocks[c.blockGrid[d][h]];
        p.fillRect(rect, lessonFill(m, el));
        text(p, rect, 2, 5, qs(m.teachers[el.teacherSlot].code), Qt::black);
        text(p, rect, 2, 22, qs(m.courses[el.courseSlot].shortName), Qt::black);
        return;
    }
    // Reached only without a lesson, so the fill just tells a free hour from one at which the
    // class is not free.
    p.fillRect(rect, c.freeGrid[d][h] == 1 ? gridcolours::kClassFree : gridcolours::kClassAbsent);
}

} // namespace torvik
