// Lesson-hour operations: the 64 clock times are replaced as a whole and read back in key order.
#include "RecordSupport.h"
#include "SchoolTables.h"

namespace torvik {

void LessonHourTable::storeLessonHours(const LessonHourRecords& hours, int count) {
    count = std::clamp(count, 0, int(hours.size()) - 1);
    Transaction t(*connection());
    deleteAll();
    for (int i = 1; i <= count; ++i)
        appendRow({{QStringLiteral("SAAT_ADI"), hours[i].name},
                   {QStringLiteral("HAFTA_ICI"), hours[i].weekday ? 1 : 0}});
    t.commit();
}

void LessonHourTable::loadLessonHours(LessonHourRecords& hours) {
    selectAll();
    int i = 1;
    // Rows beyond the array's last entry are not read.
    for (firstQuery.first(); !firstQuery.eof() && i < int(hours.size()); firstQuery.next(), ++i) {
        hours[i].index = firstQuery.asInt(QStringLiteral("INDEX"));
        hours[i].name = firstQuery.asText(QStringLiteral("SAAT_ADI"));
        hours[i].weekday = firstQuery.asBool(QStringLiteral("HAFTA_ICI"));
    }
}

} // namespace torvik
