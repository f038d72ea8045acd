// LessonHourTable: the operator of TABLO_SAAT (the clock times of the lesson hours).
#pragma once
#include "Records.h"
#include "TableOperator.h"

namespace torvik {

class LessonHourTable : public TableOperator {
public:
    explicit LessonHourTable(SchoolTables* owner) : TableOperator(owner, QStringLiteral("TABLO_SAAT")) {}

    // Replaces the table by entries 1..count, keyed 1..count in order (the entries' own indexes are
    // not used).
    void storeLessonHours(const LessonHourRecords& hours, int count);
    // Rows in key order into entries 1, 2, ...; an empty table leaves the array as it was.
    void loadLessonHours(LessonHourRecords& hours);
};

} // namespace torvik
