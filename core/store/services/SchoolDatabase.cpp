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

OpenResult openSchoolDatabase(Database& db, const QString& path, Access access) {
    // The first candidate is the passphrase kept for the file.
    const QStringList keys = PasswordStore::candidates(path);
    QString key;
    const OpenResult opened = openWithAnyKey(db, path, keys, &key, access);
    if (!opened.ok()) return opened;
    if (key != keys.first()) {
        // The file carries a passphrase other than the one kept for it: the pending one of an
        // interrupted change, or the one earlier versions kept for every file. It becomes the file's
        // own, so the next open takes it first.
        QString ignored;
        if (PasswordStore::write(path, key, &ignored) && key == PasswordStore::pending(path))
            PasswordStore::clearPending(path);
    }
    return checkSchema(db, path);
}

bool isBlankDatabaseFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return false;
    if (info.size() == 0) return true;
    Database db;
    if (!openWithAnyKey(db, path, PasswordStore::candidates(path)).ok()) return false;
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
    if (!QDir().mkpath(info.absolutePath()))
        return {OpenStatus::CannotOpen,
                QStringLiteral("Veritabanı klasörü oluşturulamadı:\n%1").arg(info.absolutePath())};
    // Files of creations that were cut short: "<name>.yeni-<pid>" of a process that no longer runs.
    removeFilesOfEndedProcesses(info.absolutePath(), temporaryPrefix(path));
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
