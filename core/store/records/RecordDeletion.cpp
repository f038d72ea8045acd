// Deleting all records through the table operators, as one transaction.
#include "RecordDeletion.h"

#include "SchoolTables.h"

namespace torvik {

void deleteAllRecords(SchoolTables& factory) {
    Transaction t(*factory.connection());
    factory.placements().deleteAll();
    factory.courses().deleteAll();
    factory.teachers().deleteAll();
    factory.attendance().deleteAll();
    factory.classes().deleteAll();
    factory.assignments().deleteAll();
    t.commit();
}

} // namespace torvik
