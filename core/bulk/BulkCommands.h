// Commands that do in one step what takes hundreds of clicks in the entry windows: the 64 lesson-hour
// times from a first hour, a lesson length and the breaks; one class's attendance hours given to
// other classes; a class's courses with their teachers copied to other classes; a teacher's closed
// hours as a day-by-hour grid. Writes go through the record operations, each command in one transaction.
#pragma once
#include "Records.h"

#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

#include <array>

namespace torvik {

class SchoolTables;

struct LessonTimeRule {
    QTime firstStart; // when hour 1 begins
    int lessonMinutes = 40;
    QVector<int> breaks; // minutes after hour 1, 2, ...; the last one repeats, so one value fits all
    int hours = 16;      // hours that get times; the others get kNoLessonTime
};

// The time of an hour never given one, as the lesson-hours window stores an empty field; it prints as
// nothing.
inline constexpr char kNoLessonTime[] = "  :  ";

struct LessonTimes {
    std::array<QString, 16> starts, ends; // "HH:MM", or kNoLessonTime after the last hour
    QString error;                        // Turkish; empty when the times were made
    bool ok() const { return error.isEmpty(); }
};

// Hour h starts when hour h-1 ends plus the break after it. A day that would run past midnight
// is refused with a message naming the hour.
LessonTimes generateLessonTimes(const LessonTimeRule& rule);
// "10" or "10, 10, 20" (commas, semicolons or blanks between): whole minutes 0 to 240.
bool parseBreaks(const QString& text, QVector<int>& breaks, QString& error);

struct BulkResult {
    int changed = 0;    // classes changed
    QStringList failed; // classes that could not be written, with why
    QString error;      // a database failure: nothing was written
};

// Gives each target class the week-1 entry and exit hours of the source class, through the class
// window's change (its checks, and the rebuild of the class's lesson blocks).
BulkResult applyAttendance(SchoolTables& f, int sourceClass, const QVector<int>& targetClasses);

// The class-teacher-course rows of a class in every week.
QVector<RowKey> assignmentRowsOf(SchoolTables& f, int classKey);
// Replaces each target's rows, in every week and with their lesson blocks, by copies of the source's
// rows with the same teachers (so the copies get their lesson blocks too).
BulkResult copyAssignmentsWithTeachers(SchoolTables& f, int sourceClass, const QVector<int>& targetClasses);

// A closed-hours text as [day 1..7][hour 1..16], true where the hour is closed; and back.
using ClosedGrid = std::array<std::array<bool, 17>, 8>;
ClosedGrid closedGridFromText(const QString& table);
QString closedTextFromGrid(const ClosedGrid& grid);

} // namespace torvik
