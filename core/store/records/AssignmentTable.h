// AssignmentTable: the operator of TABLO_SOD (class-teacher-course rows) with their operations,
// the lists of the class-course screens and the cascades other records trigger.
#pragma once
#include "Records.h"
#include "TableOperator.h"

namespace torvik {

class AssignmentTable : public TableOperator {
public:
    explicit AssignmentTable(SchoolTables* owner) : TableOperator(owner, QStringLiteral("TABLO_SOD")) {}

    AssignmentRecordResult loadAssignment(RowKey key);
    // Stores the row under the next free key, puts the key into the record and, with a teacher,
    // builds its placement rows.
    bool addAssignment(AssignmentRecord& r);
    // Writes the row (if it exists) and then rebuilds its placements, or deletes them when the
    // teacher is -1.
    bool changeAssignment(const AssignmentRecord& r);
    void deleteAssignment(RowKey key);
    // The first row of the class, in any week, whose course has this short name.
    AssignmentRecordResult findAssignmentForSubject(RowKey classKey, const QString& shortName,
                                                    bool keepResult);
    // Replaces the target class's rows by the source's rows without teachers. Copying a class onto
    // itself does nothing.
    void copyAssignments(RowKey sourceClass, RowKey targetClass);

    // Courses of a class in a week (caption name, sub-item HDS, data row key); each course's short
    // name is added to shortNames unless it is there already.
    ListItems listForClassWeek(RowKey classKey, int week, QStringList& shortNames);
    // Rows of a teacher in a week: class name, course name, HDS.
    ListItems listForTeacherWeek(RowKey teacherKey, int week);
    // One item per subject of the class: short name, teacher of its first row, total hours and the
    // hours of weeks 0..5 as "4-4-0-6-0-0"; keys holds every row folded into it.
    ListItems groupedListForClass(RowKey classKey);
    // Rows without a teacher in every week, narrowed to course short names beginning with the text.
    ListItems listWithoutTeacher(const QString& typedShortName);

    // Placed lessons (placement rows marked placed) of the course's or the class's rows, every week.
    int placedLessonsOfCourse(RowKey courseKey);
    int placedLessonsOfClass(RowKey classKey);
    // Placed lessons of one class-teacher-course row.
    int placedLessonsOfRow(RowKey rowKey);
    // Rows of the class, or of the course, in every week.
    int rowsOfClass(RowKey classKey);
    int rowsOfCourse(RowKey courseKey);

    // Whether the lesson's blocks may share a day (AYNI_GUN): 0 no, 1 side by side, 2 anywhere; 0 for a
    // missing row or a file without the column. Values outside 0-2 are refused.
    int sameDay(RowKey key);
    bool setSameDay(RowKey key, int value);

    // Joined lessons (TABLO_BIRLESIK_DERS). joinAssignment makes the member row's class take the lesson of
    // the lead row: same course and week, another class, the lead joined to no other row and the member
    // lead of none. The member's placement rows are deleted (the lead's hold both classes); false, with
    // nothing changed, when a condition fails. separateAssignment gives the member its own lesson again.
    bool joinAssignment(RowKey member, RowKey lead);
    void separateAssignment(RowKey member);
    // The row whose lesson this row joins (0 none), and the rows joined to this one, in key order.
    RowKey leadOf(RowKey key);
    QVector<RowKey> membersOf(RowKey lead);

    // The classes that take the lesson of `lead` with it become exactly `classes` (the lead's own class left
    // out): each class's row of the same course and week joins it (a row is made, with the lead's teacher,
    // for a class without one), and the rows of classes no longer listed get lessons of their own again.
    // Returns the names of the classes that could not join (their row is joined elsewhere or leads a
    // lesson of its own); nothing else is left undone.
    QStringList setJoinedClasses(RowKey lead, const QVector<RowKey>& classes);
    // "MAT (9A, 9B)": the classes of a joined lesson after its course's name, for the lists; empty for a row
    // that is not joined.
    QString joinedClassNames(RowKey key);

    // The row's further teachers (TABLO_SOD_OGRETMEN), who teach its lesson at the same hours, in the
    // order given. Setting refuses a missing row, a missing teacher, the row's own teacher and a teacher
    // twice.
    QVector<RowKey> furtherTeachers(RowKey key);
    bool setFurtherTeachers(RowKey key, const QVector<RowKey>& teachers);

    // The groups of its class the row is for (TABLO_SOD_GRUP), in key order; none: the whole class.
    // Setting refuses a missing row and a group of another class.
    QVector<RowKey> groupsOf(RowKey key);
    bool setGroups(RowKey key, const QVector<RowKey>& groups);

    // Rebuild the placements of every row with a teacher of the course or class.
    void rebuildForCourse(RowKey courseKey);
    void rebuildForClass(RowKey classKey);
    // Delete every row of the course or class with its placements.
    void deleteForCourse(RowKey courseKey);
    void deleteForClass(RowKey classKey);
};

} // namespace torvik
