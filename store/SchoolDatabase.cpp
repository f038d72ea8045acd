// Open-or-create of the school database.
#include "SchoolDatabase.h"

#include "Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace torvik {

OpenResult openSchoolDatabase(Database& db, const QString& path, const QString& passphrase) {
    return db.open(path, passphrase, schema::coreTables());
}

OpenResult createSchoolDatabase(Database& db, const QString& path, const QString& passphrase) {
    const QFileInfo info(path);
    if (info.exists())
        return {OpenStatus::CannotOpen,
                QStringLiteral("Veritabanı dosyası zaten var, üzerine yazılmadı:\n%1").arg(path)};
    if (!QDir().mkpath(info.absolutePath()))
        return {OpenStatus::CannotOpen,
                QStringLiteral("Veritabanı klasörü oluşturulamadı:\n%1").arg(info.absolutePath())};
    OpenResult r = db.create(path, passphrase);
    if (!r.ok()) return r;
    try {
        schema::create(db);
    } catch (const DatabaseError& e) {
        db.close();
        QFile::remove(path);
        return {OpenStatus::CannotOpen,
                QStringLiteral("Veritabanı oluşturulamadı:\n%1\n%2").arg(path, e.message())};
    }
    return {};
}

} // namespace torvik
