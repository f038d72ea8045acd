// Opening the context: database first, then the factory, whose constraint operators read their lists.
#include "AppContext.h"

#include "SchoolDatabase.h"

namespace torvik {

AppContext::AppContext(Prompts& prompts) : prompts_(prompts), model_(std::make_unique<Model>()) {}

AppContext::~AppContext() {
    close();
}

OpenResult AppContext::attach(OpenResult r) {
    if (!r.ok()) return r;
    try {
        factory_ = std::make_unique<SchoolTables>(&db_);
    } catch (const DatabaseError& e) {
        db_.close();
        return {OpenStatus::MissingTable,
                QStringLiteral("Veritabanı dosyası okunamadı:\n%1\n%2").arg(db_.path(), e.message())};
    }
    return r;
}

OpenResult AppContext::open(const QString& path, const QString& passphrase) {
    close();
    return attach(openSchoolDatabase(db_, path, passphrase));
}

OpenResult AppContext::open(const QString& path, Access access) {
    close();
    return attach(openSchoolDatabase(db_, path, access));
}

OpenResult AppContext::create(const QString& path, const QString& passphrase) {
    close();
    return attach(createSchoolDatabase(db_, path, passphrase));
}

void AppContext::close() {
    factory_.reset();
    db_.close();
}

} // namespace torvik
