// AttendanceTable: the operator of TABLO_SINIF_GIRIS_CIKIS (weekly attendance windows)
// with the class-with-week operations.
#pragma once
#include "Records.h"
#include "TableOperator.h"

namespace torvik {

class AttendanceTable : public TableOperator {
public:
    explicit AttendanceTable(SchoolTables* owner)
        : TableOperator(owner, QStringLiteral("TABLO_SINIF_GIRIS_CIKIS")) {}

    AttendanceRecordResult loadWeeklyRow(RowKey key);
    // The key of the class's row for the week, or -1 unless exactly one exists.
    RowKey findWeeklyRow(RowKey classKey, int week);

    // 0 <= entry <= exit <= 16.
    static bool hourPairValid(int entry, int exit);
    static bool hoursValid(const AttendanceRecord& r);

    // Weekly codes: 0 may be stored, 1 row exists, 2 hours wrong, 3 damaged table.
    ClassWeekCodes checkNewClassWithWeek(const AttendanceRecord& r);
    ClassWeekCodes checkChangedWeek(const AttendanceRecord& r);
    QString weeklyMessage(int code) const;
    // The class-name message and then the weekly message, each shown in a box of its own.
    QStringList weekMessages(const ClassWeekCodes& codes);

    // Adds the class with six weekly rows and writes the entered hours into the record's week. Fills
    // in the record's class index and row index. False, with nothing written, when the name is
    // empty or taken.
    bool addClassWithWeeks(AttendanceRecord& r);
    // Writes the class and the weekly row when the row exists and the name is free, then, unless told
    // not to, rebuilds the placements of every class-teacher-course row of the class in every week
    // (also when nothing was written).
    bool changeWeek(const AttendanceRecord& r, bool rebuildPlacements = true);
    // Replaces every row of the target week by copies of the source week's rows. Copying a week onto
    // itself does nothing.
    void copyWeek(int sourceWeek, int targetWeek);
    // Sort columns: "SINIF_ADI", "ALAN_ID", "SUBE_ID".
    WeekList fillWeekList(const QString& sortColumn, int week);

    // Empty when both are "0", otherwise "entry - exit".
    static QString hourRangeText(const QString& entry, const QString& exit);
};

} // namespace torvik
