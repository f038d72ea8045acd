// Open-or-create of the school database, and the choice of passphrase for a file.
#include "SchoolDatabase.h"

#include "DatabaseLock.h"
#include "Paths.h"
#include "Schema.h"
#include "Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace torvik {

namespace {

// The whole-schema check after the key took; the file is closed again when it is not usable.
OpenResult checkSchema(Database& db, const QString& path) {
    schema::Check found;
    try {
        found = schema::check(db);
    } catch (const DatabaseError& e) {
        db.close();
        return {OpenStatus::CannotOpen,
                QStringLiteral("Veritabanı dosyası okunamadı:\n%1\n%2").arg(path, e.message())};
    }
    if (found.usable()) {
        // A file of an earlier version gets the columns added since, so every reader finds them.
        if ((!found.missingAddedColumns.isEmpty() || !found.missingAddedTables.isEmpty()) && !db.isReadOnly()) {
            try {
                schema::addMissingColumns(db, found);
            } catch (const DatabaseError& e) {
                db.close();
                return {OpenStatus::CannotOpen,
                        QStringLiteral("Veritabanı dosyası güncellenemedi:\n%1\n%2").arg(path, e.message())};
            }
        }
        return {};
    }
    db.close();
    return {OpenStatus::MissingTable,
            QStringLiteral("Veritabanı dosyası eksik:\n%1\n%2").arg(path, found.refusal())};
}

QString temporaryPrefix(const QString& path) {
    return QFileInfo(path).fileName() + QStringLiteral(".yeni-");
}

} // namespace

OpenResult openWithAnyKey(Database& db, const QString& path, const QStringList& keys, QString* used,
                          Access access) {
    OpenResult last{OpenStatus::WrongKeyOrNotDatabase, QString()};
    for (const QString& key : keys) {
        last = db.open(path, key, access);
        if (last.status == OpenStatus::WrongKeyOrNotDatabase) continue;
        if (last.ok() && used) *used = key;
        return last;
    }
    return last;
}

OpenResult openSchoolDatabase(Database& db, const QString& path, const QString& passphrase, Access access) {
    const OpenResult r = db.open(path, passphrase, access);
    if (!r.ok()) return r;
    return checkSchema(db, path);
}

OpenResult openWithKnownKeys(Database& db, const QString& path, QString* used, Access access) {
    const QStringList keys = PasswordStore::candidates(path);
    const QByteArray salt = Database::fileSalt(path);
    if (salt.isEmpty()) return openWithAnyKey(db, path, keys, used, access);
    auto opened = [&](const QString& key) {
        if (used) *used = key;
        return OpenResult{};
    };
    // The key kept from an earlier open, when it belongs to this file (its salt) and to one of the
    // passphrases the file may carry: no derivation at all. One that fails goes.
    const PasswordStore::DerivedKey kept = PasswordStore::derivedKey(path);
    if (kept.valid() && kept.salt == salt) {
        for (const QString& key : keys) {
            if (!kept.belongsTo(key)) continue;
            const OpenResult r = db.openWithKey(path, kept.key, key, access);
            if (r.ok()) return opened(key);
            if (r.status != OpenStatus::WrongKeyOrNotDatabase) return r;
            break;
        }
        PasswordStore::dropDerivedKey(path);
    }
    // Derived here rather than by SQLCipher, so the key can be kept for the next open.
    OpenResult last{OpenStatus::WrongKeyOrNotDatabase, QString()};
    for (const QString& key : keys) {
        const QByteArray derived = Database::deriveKey(key, salt);
        if (derived.isEmpty()) break;
        last = db.openWithKey(path, derived, key, access);
        if (last.ok()) {
            PasswordStore::keepDerivedKey(path, salt, derived, key);
            return opened(key);
        }
        if (last.status != OpenStatus::WrongKeyOrNotDatabase) return last;
    }
    // A file whose key SQLCipher derives otherwise than SQLCipher 3's defaults: its own derivation.
    return openWithAnyKey(db, path, keys, used, access);
}

namespace {

// After an open with `key`: it becomes the file's own passphrase, and a pending one that a change cut
// short left on record goes. A change holds the file's exclusive lock from before it records the
// pending passphrase until it has stored the new one, so while this connection holds a shared lock no
// change runs, and the key that still reads the file under that lock is the one it carries.
void settlePassphrase(Database& db, const QString& path, const QString& key) {
    const QString own = PasswordStore::read(path);
    const QString pending = PasswordStore::pending(path);
    if (key == own && pending.isEmpty()) return;
    try {
        db.exec(QStringLiteral("BEGIN"));
        db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        QString ignored;
        if (key != own) PasswordStore::write(path, key, &ignored);
        if (!pending.isEmpty()) PasswordStore::clearPending(path);
    } catch (const DatabaseError&) {
        // A change is running (or has just run): it settles the passphrase itself.
    }
    db.rollback();
}

} // namespace

OpenResult openSchoolDatabase(Database& db, const QString& path, Access access) {
    QString key;
    const OpenResult opened = openWithKnownKeys(db, path, &key, access);
    if (!opened.ok()) return opened;
    settlePassphrase(db, path, key);
    return checkSchema(db, path);
}

bool isBlankDatabaseFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return false;
    if (info.size() == 0) return true;
    Database db;
    if (!openWithKnownKeys(db, path).ok()) return false;
    try {
        return db.tableNames().isEmpty();
    } catch (const DatabaseError&) {
        return false;
    }
}

OpenResult createSchoolDatabaseFile(const QString& path, const QString& passphrase,
                                    const std::function<void(Database&)>& fill) {
    const QFileInfo info(path);
    const bool replaceBlank = info.exists() && isBlankDatabaseFile(path);
    if ((info.exists() || info.isSymLink()) && !replaceBlank)
        return {OpenStatus::CannotOpen,
                QStringLiteral("Veritabanı dosyası zaten var, üzerine yazılmadı:\n%1").arg(path)};
    // Readable by everyone, writable by its owner, whatever the umask; the database itself is owner-only.
    if (!makeFolder(info.absolutePath(), 0755))
        return {OpenStatus::CannotOpen,
                QStringLiteral("Veritabanı klasörü oluşturulamadı:\n%1").arg(info.absolutePath())};
    // Files of creations, restores and backups that were cut short, of processes that no longer run.
    sweepLeftovers(path);
    const QString temporary = info.absolutePath() + u'/' + temporaryPrefix(path) +
                              QString::number(QCoreApplication::applicationPid());
    QFile::remove(temporary + QStringLiteral("-journal"));
    {
        Database db;
        OpenResult r = db.create(temporary, passphrase);
        if (!r.ok()) return r;
        try {
            schema::create(db);
            if (fill) fill(db);
        } catch (const DatabaseError& e) {
            db.close();
            QFile::remove(temporary);
            QFile::remove(temporary + QStringLiteral("-journal"));
            return {OpenStatus::CannotOpen,
                    QStringLiteral("Veritabanı oluşturulamadı:\n%1\n%2").arg(path, e.message())};
        }
    }
    // A journal at the final name would be taken for the new file's own and played back into it. There
    // is no database there (or only a blank one, whose journal its check has already played back).
    QFile::remove(info.absoluteFilePath() + QStringLiteral("-journal"));
    bool placed = false;
    if (replaceBlank) {
        placed = renameReplacing(temporary, info.absoluteFilePath());
    } else {
        // Never over a file that appeared meanwhile (another creation of the same school).
        placed = QFile::rename(temporary, info.absoluteFilePath());
    }
    if (!placed) {
        QFile::remove(temporary);
        return {OpenStatus::CannotOpen,
                QFileInfo::exists(path)
                    ? QStringLiteral("Veritabanı dosyası zaten var, üzerine yazılmadı:\n%1").arg(path)
                    : QStringLiteral("Veritabanı dosyası yerine konamadı:\n%1").arg(path)};
    }
    return {};
}

OpenResult createSchoolDatabase(Database& db, const QString& path, const QString& passphrase,
                                const std::function<void(Database&)>& fill) {
    const OpenResult r = createSchoolDatabaseFile(path, passphrase, fill);
    if (!r.ok()) return r;
    return openSchoolDatabase(db, path, passphrase);
}

} // namespace torvik
