// CourseTable: the operator of TABLO_DERS (course variants) with the course record operations.
#pragma once
#include "Records.h"
#include "TableOperator.h"

namespace torvik {

class CourseTable : public TableOperator {
public:
    explicit CourseTable(SchoolTables* owner) : TableOperator(owner, QStringLiteral("TABLO_DERS")) {}

    QString courseName(RowKey key, bool useOpenResult);
    QString courseShortName(RowKey key, bool useOpenResult);
    // Weekly hours of the course variant; 0 when there is no such row.
    int courseWeeklyHours(RowKey key, bool useOpenResult);

    CourseRecordResult loadCourse(RowKey key);
    // The variant with this short name and these weekly hours (the first in key order).
    CourseRecordResult findCourseVariant(const QString& shortName, int weeklyHours);
    // 0 may be stored, 1 distribution does not add up, 2 variant exists, 3 damaged table.
    int checkNewCourse(const CourseRecord& r);
    int checkChangedCourse(const CourseRecord& r);
    // The Turkish message of a check code; empty for 0 and unknown codes.
    QString checkMessage(int code) const;

    // Stores the record under the next free key (its own index is not used); newKey receives it.
    bool addCourse(const CourseRecord& r, RowKey* newKey = nullptr);
    // Writes the record over its row and, unless told not to, rebuilds the placements of the rows that
    // use it; false, with nothing written, when the key is missing or not unique.
    bool changeCourse(const CourseRecord& r, bool rebuildPlacements = true);
    // Deletes the course with its class-teacher-course rows and their placements in every week.
    // Constraints naming the course stay.
    void deleteCourse(RowKey key);

    // Sort columns: "DERS_ADI", "DERS_KISA_ADI", "HDS" (and "INDEX" for the picker).
    ListItems fillCourseList(const QString& sortColumn);
    // Courses whose name begins with the typed text; keepResult narrows the result fetched before.
    ListItems fillCoursePicker(const QString& sortColumn, const QString& typedText, bool keepResult);
    // Every variant whose short name is not among leaveOut (exact comparison).
    ListItems fillCoursesNotChosen(const QStringList& leaveOut, const QString& sortColumn);

    // Typed 421 gives entries 1, 2, 4; digits beyond the seventh from the right are dropped.
    static Distribution distributionFromNumber(qint64 n);
    // Entries 1..7 as leading-to-trailing digits, zeros skipped: 1, 2, 4 gives 124.
    static qint64 distributionToNumber(const Distribution& d);
};

} // namespace torvik
