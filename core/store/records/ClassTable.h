// ClassTable: the operator of TABLO_SINIF (classes) with the class record operations.
#pragma once
#include "Records.h"
#include "TableOperator.h"

namespace torvik {

class ClassTable : public TableOperator {
public:
    explicit ClassTable(SchoolTables* owner) : TableOperator(owner, QStringLiteral("TABLO_SINIF")) {}

    QString className(RowKey key, bool useOpenResult);

    // The class's groups (TABLO_SINIF_GRUP): a named part of its students within a division (BOLUM ≥ 1);
    // the groups of one division share the students among them. addGroup refuses a missing class, an
    // empty name, a name the class has already and a division below 1; it gives the new key or -1.
    // Deleting a group takes it off every row that was for it.
    struct Group {
        RowKey index = -1;
        QString name;
        int division = 1;
        bool operator==(const Group&) const = default;
    };
    RowKey addGroup(RowKey classKey, const QString& name, int division = 1);
    QVector<Group> groups(RowKey classKey);
    void deleteGroup(RowKey groupKey);

    ClassRecordResult loadClass(RowKey key);
    // 0 may be stored, 1 name taken, 2 name empty (1 wins), 3 damaged table.
    int checkNewClassName(const ClassRecord& r);
    int checkChangedClassName(const ClassRecord& r);
    QString classNameMessage(int code) const;
    // Stores the class under the next free key and returns it.
    RowKey addClass(const ClassRecord& r);
    bool changeClass(const ClassRecord& r);
    // Deletes the class with its weekly rows, its class-teacher-course rows and their placements.
    void deleteClass(RowKey key);
    // Sort columns: "SINIF_ADI", "ALAN_ID", "SUBE_ID", "SINIF_TIP_ID", "INDEX".
    ListItems fillClassPicker(const QString& sortColumn, const QString& typedText, bool keepResult);

    // Labels of the ALAN_ID codes 0-5 and the SUBE_ID codes 0-10; empty outside.
    static QString fieldLabel(int code);
    static QString levelLabel(int code);

    // Per week: hours present, and weekly hours of the courses booked (only where a weekly row exists).
    WeekFigures weekFigures(RowKey classKey);

    // The class's free hours; off for a missing class or a file without the columns.
    ClassFreeHours freeHours(RowKey classKey);
    // False when the class is missing. A hole limit below -1 is stored as -1.
    bool setFreeHours(RowKey classKey, const ClassFreeHours& value);
};

} // namespace torvik
