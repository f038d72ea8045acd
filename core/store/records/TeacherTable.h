// TeacherTable: the operator of TABLO_OGRETMEN (teachers) with the teacher record
// operations and the school-wide daily maximum.
#pragma once
#include "Records.h"
#include "TableOperator.h"

namespace torvik {

class TeacherTable : public TableOperator {
public:
    explicit TeacherTable(SchoolTables* owner) : TableOperator(owner, QStringLiteral("TABLO_OGRETMEN")) {}

    QString teacherName(RowKey key, bool useOpenResult);

    TeacherRecordResult loadTeacher(RowKey key);
    // 0 may be stored, 2 name taken, 1 code taken (hides 2), 3 damaged table.
    int checkNewTeacher(const TeacherRecord& r);
    int checkChangedTeacher(const TeacherRecord& r);
    QString teacherMessage(int code) const;
    // New teachers start with a daily maximum of 16 and every hour of every week open.
    bool addTeacher(const TeacherRecord& r, RowKey* newKey = nullptr);
    // Leaves the daily maximum and the closed hours alone; true also when no single row was found.
    bool changeTeacher(const TeacherRecord& r);
    // Deletes the teacher; their class-teacher-course rows stay without a teacher and lose their
    // placements.
    void deleteTeacher(RowKey key);
    // Sort columns: "ADI", "BRANSI", "KODU", "INDEX".
    ListItems fillTeacherList(const QString& sortColumn);
    // Teachers whose name and subject begin with the typed texts (an empty text adds no condition).
    ListItems fillTeacherPicker(const QString& sortColumn, const QString& typedName,
                                const QString& typedSubject, bool keepResult);
    // Weekly hours of the teacher's class-teacher-course rows, weeks 0..5.
    std::array<int, 6> weeklyBookedHours(RowKey key);

    // The school-wide daily maximum lives in every teacher row; with no teachers it is not kept.
    void setDailyMaximum(int value);
    // The value of the first row; 0 with no teachers.
    int dailyMaximum();

    // The closed-hours text of one week (0..5): 112 characters "1" open or "0" closed. Refuses any
    // other text, week or a missing teacher with false.
    bool setClosedHours(RowKey key, int week, const QString& table);
    QString closedHours(RowKey key, int week);

    // The teacher's own limits; none for a missing teacher or a file without the columns.
    TeacherLimits limits(RowKey key);
    // False when the teacher is missing. Values below -1 are stored as -1 (none).
    bool setLimits(RowKey key, const TeacherLimits& value);
};

} // namespace torvik
