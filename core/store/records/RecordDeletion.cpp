// Deleting all records through the table operators, as one transaction.
#include "RecordDeletion.h"

#include "OperatorFactory.h"

namespace torvik {

void deleteAllRecords(cTabloOperatorFactory& factory) {
    Transaction t(*factory.connection());
    factory.atama().deleteAll();
    factory.ders().deleteAll();
    factory.ogretmen().deleteAll();
    factory.sinifGirisCikis().deleteAll();
    factory.sinif().deleteAll();
    factory.sod().deleteAll();
    t.commit();
}

} // namespace torvik
