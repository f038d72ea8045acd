// Backup copies, the checks a file must pass before it may replace the database, and the replacement
// itself. Nothing here overwrites a file in place: copies go to a temporary file and are renamed.
#include "Backup.h"

#include "Database.h"
#include "OperatorFactory.h"
#include "Schema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace torvik {

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Qt's own error texts come from the system in English; the user gets a Turkish reason.
QString reasonOf(const QFileDevice& file) {
    switch (file.error()) {
    case QFileDevice::ReadError:
        return QStringLiteral("okuma hatası");
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
        return QStringLiteral("yazma hatası (disk dolu olabilir)");
    case QFileDevice::PermissionsError:
        return QStringLiteral("erişim izni yok");
    case QFileDevice::RenameError:
        return QStringLiteral("dosya yerine konamadı");
    default:
        return QStringLiteral("dosya açılamadı ya da erişim izni yok");
    }
}

FileResult failure(const QString& message) {
    return {false, message};
}

// The checks after a successful open; shared by the restore check and the backup of an open database.
FileResult checkOpened(Database& db) {
    try {
        const QString integrity = db.scalar(QStringLiteral("PRAGMA quick_check")).toString();
        if (integrity != QLatin1String("ok"))
            return failure(QStringLiteral("Dosya bozuk; sayfaları okunamadı."));
        const QStringList present = db.tableNames();
        QStringList missing;
        for (const QString& t : schema::coreTables())
            if (!present.contains(t, Qt::CaseInsensitive)) missing << t;
        if (missing.size() == schema::coreTables().size())
            return failure(QStringLiteral("Dosyada Torvik tabloları yok; bir Torvik yedeği değil."));
        if (!missing.isEmpty())
            return failure(QStringLiteral("Dosyada %1 tablosu yok; eksik bir yedek.")
                               .arg(missing.join(QStringLiteral(", "))));
        // The operators read the constraint tables while connecting; a file they cannot read would
        // leave the program without a factory after the replacement.
        cTabloOperatorFactory probe(&db);
    } catch (const DatabaseError& e) {
        return failure(QStringLiteral("Dosya bozuk ya da okunamadı.\n%1").arg(e.message()));
    }
    return {};
}

FileResult openForCheck(Database& db, const QString& file, const QString& passphrase) {
    const OpenResult r = db.open(file, passphrase);
    switch (r.status) {
    case OpenStatus::Ok:
        return {};
    case OpenStatus::Missing:
        return failure(QStringLiteral("Dosya bulunamadı."));
    case OpenStatus::WrongKeyOrNotDatabase:
        return failure(QStringLiteral("Dosya bir Torvik yedeği değil ya da başka bir şifreyle korunuyor."));
    case OpenStatus::NotEncrypted:
        return failure(QStringLiteral("Şifreleme kütüphanesi bulunamadı; dosya denetlenemedi."));
    default:
        return failure(QStringLiteral("Dosya açılamadı."));
    }
}

QString freeSafetyCopyName(const QString& databasePath) {
    const QFileInfo info(databasePath);
    const QString stem = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
                         QStringLiteral("-onceki-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem + QStringLiteral(".yedek");
    for (int n = 2; QFileInfo::exists(name); ++n) name = stem + QStringLiteral("-%1.yedek").arg(n);
    return name;
}

} // namespace

FileResult copyDatabaseFile(const QString& source, const QString& target) {
    if (!QFileInfo(source).isFile())
        return failure(QStringLiteral("\"%1\" dosyası bulunamadı.").arg(shown(source)));
    const QString folder = QFileInfo(target).absolutePath();
    if (!QFileInfo(folder).isDir())
        return failure(QStringLiteral("\"%1\" klasörü bulunamadı.").arg(shown(folder)));
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return failure(QStringLiteral("\"%1\" dosyası okunamadı: %2.").arg(shown(source), reasonOf(in)));
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return failure(QStringLiteral("\"%1\" dosyasına yazılamadı: %2.").arg(shown(target), reasonOf(out)));
    const qint64 expected = in.size();
    qint64 copied = 0;
    while (true) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty()) break;
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return failure(
                QStringLiteral("\"%1\" dosyasına yazılamadı: %2.").arg(shown(target), reasonOf(out)));
        }
        copied += chunk.size();
    }
    if (in.error() != QFileDevice::NoError || copied != expected) {
        out.cancelWriting();
        return failure(QStringLiteral("\"%1\" dosyası okunamadı: %2.")
                           .arg(shown(source), in.error() != QFileDevice::NoError
                                                   ? reasonOf(in)
                                                   : QStringLiteral("dosya kopyalanırken değişti")));
    }
    if (!out.commit())
        return failure(QStringLiteral("\"%1\" dosyasına yazılamadı: %2.").arg(shown(target), reasonOf(out)));
    return {};
}

FileResult checkDatabaseFile(const QString& file, const QString& passphrase) {
    Database db;
    const FileResult opened = openForCheck(db, file, passphrase);
    if (!opened.ok) return opened;
    return checkOpened(db);
}

FileResult backupOpenDatabase(const QString& databasePath, const QString& target, const QString& passphrase) {
    Database db;
    FileResult r = openForCheck(db, databasePath, passphrase);
    if (r.ok) r = checkOpened(db);
    if (!r.ok)
        return failure(
            QStringLiteral("\"%1\" veritabanı kullanılamıyor.\n%2").arg(shown(databasePath), r.message));
    try {
        // A read transaction holds SQLite's shared lock: no other connection can write the file
        // until the copy is complete, so the copy is one consistent state.
        db.exec(QStringLiteral("BEGIN"));
        db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const DatabaseError& e) {
        return failure(QStringLiteral("Veritabanı kilitlenemedi; yedek alınmadı.\n%1").arg(e.message()));
    }
    r = copyDatabaseFile(databasePath, target);
    db.rollback();
    return r;
}

DatabaseRestore::DatabaseRestore(const QString& backupFile, const QString& databasePath)
    : backup_(backupFile), database_(databasePath) {
    staged_ = databasePath + QStringLiteral(".yukleniyor");
}

DatabaseRestore::~DatabaseRestore() {
    if (isStaged_) QFile::remove(staged_);
}

FileResult DatabaseRestore::stage(const QString& passphrase) {
    const QString folder = QFileInfo(database_).absolutePath();
    if (!QDir().mkpath(folder))
        return failure(QStringLiteral("\"%1\" klasörü oluşturulamadı.").arg(shown(folder)));
    const FileResult copied = copyDatabaseFile(backup_, staged_);
    if (!copied.ok) return copied;
    isStaged_ = true;
    // The copy is what gets installed, so the copy is what is checked; the user's file is never opened.
    const FileResult checked = checkDatabaseFile(staged_, passphrase);
    if (!checked.ok) {
        QFile::remove(staged_);
        isStaged_ = false;
    }
    return checked;
}

FileResult DatabaseRestore::install() {
    if (!isStaged_) return failure(QStringLiteral("Yüklenecek dosya hazırlanmadı."));
    if (QFileInfo::exists(database_)) {
        safetyCopy_ = freeSafetyCopyName(database_);
        const FileResult kept = copyDatabaseFile(database_, safetyCopy_);
        if (!kept.ok) {
            safetyCopy_.clear();
            return failure(
                QStringLiteral("Mevcut bilgilerin güvenlik kopyası alınamadı.\n%1").arg(kept.message));
        }
    }
    // Replaces the old file in one step: at every moment either the old or the new database is in place.
    std::error_code ec;
    std::filesystem::rename(QFileInfo(staged_).filesystemAbsoluteFilePath(),
                            QFileInfo(database_).filesystemAbsoluteFilePath(), ec);
    if (ec) {
        if (!safetyCopy_.isEmpty()) QFile::remove(safetyCopy_);
        safetyCopy_.clear();
        return failure(QStringLiteral("\"%1\" veritabanı dosyası değiştirilemedi (dosya başka bir program "
                                      "tarafından kullanılıyor olabilir).")
                           .arg(shown(database_)));
    }
    isStaged_ = false;
    installed_ = true;
    return {};
}

FileResult DatabaseRestore::undo() {
    if (!installed_) return {};
    if (safetyCopy_.isEmpty()) {
        if (!QFile::remove(database_))
            return failure(QStringLiteral("\"%1\" dosyası kaldırılamadı.").arg(shown(database_)));
    } else {
        const FileResult back = copyDatabaseFile(safetyCopy_, database_);
        if (!back.ok) return back;
    }
    installed_ = false;
    return {};
}

} // namespace torvik
