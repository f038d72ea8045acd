// Factory construction and the column lookups of the course, class and teacher operators.
#include "OperatorFactory.h"

namespace torvik {

// Builds one operator per table on a shared connection, offers them as a single list, and looks up
// single columns by row key. The constructor runs each make call in turn, so a finished factory
// has no null operator and its accessors can dereference directly. The lookups pass a fixed column
// name to lookupColumn and convert what comes back.
cTabloOperatorFactory::cTabloOperatorFactory(Database* connection) : connection_(connection) {
    auto make = [this](auto& member) {
        using T = typename std::decay_t<decltype(member)>::element_type;
        // The member is set before connect runs, so during connect this operator and the earlier
        // ones are reachable through the factory, while later ones are still null.
        member = std::make_unique<T>(this);
        member->connect(connection_);
    };
    make(dersVsDersKisitlama_);
    make(dersSaatiKisitlama_);
    make(ders_);
    make(sinifGirisCikis_);
    make(sinif_);
    make(sod_);
    make(ogretmen_);
    make(atama_);
    make(obsolete_);
    make(saat_);
}

cTabloOperatorFactory::~cTabloOperatorFactory() = default;

// Repeats the constructor's make order by hand, so a new operator has to be added in both places.
// The pointers remain owned by the factory and die with it.
std::vector<cBaseDatabaseTableOperator*> cTabloOperatorFactory::creationOrder() const {
    return {dersVsDersKisitlama_.get(),
            dersSaatiKisitlama_.get(),
            ders_.get(),
            sinifGirisCikis_.get(),
            sinif_.get(),
            sod_.get(),
            ogretmen_.get(),
            atama_.get(),
            obsolete_.get(),
            saat_.get()};
}

QString cTabloDersOperator::courseName(RowKey key, bool useOpenResult) {
    return lookupColumn(key, QStringLiteral("DERS_ADI"), useOpenResult).toString();
}

QString cTabloDersOperator::courseShortName(RowKey key, bool useOpenResult) {
    return lookupColumn(key, QStringLiteral("DERS_KISA_ADI"), useOpenResult).toString();
}

int cTabloDersOperator::courseWeeklyHours(RowKey key, bool useOpenResult) {
    return lookupColumn(key, QStringLiteral("HDS"), useOpenResult).toInt();
}

QString cTabloSinifOperator::className(RowKey key, bool useOpenResult) {
    return lookupColumn(key, QStringLiteral("SINIF_ADI"), useOpenResult).toString();
}

QString cTabloOgretmenOperator::teacherName(RowKey key, bool useOpenResult) {
    return lookupColumn(key, QStringLiteral("ADI"), useOpenResult).toString();
}

} // namespace torvik
