// Backup copies, the checks a file must pass before it may replace the database, and the replacement
// itself. Nothing here overwrites a file in place: copies go to a new file and are renamed, and a
// restore goes into the database through SQLite's backup API, which journals it like any write.
#include "Backup.h"

#include "Database.h"
#include "DatabaseLock.h"
#include "Paths.h"
#include "Schema.h"
#include "SchoolDatabase.h"
#include "SchoolTables.h"
#include "Settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <utility>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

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

bool syncToDisk(QFile& f) {
    if (!f.flush()) return false;
#ifdef Q_OS_WIN
    return _commit(f.handle()) == 0;
#else
    return ::fsync(f.handle()) == 0;
#endif
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Copies source into a new owner-only file in the target's folder and renames it over target.
FileResult copyReplacing(const QString& source, const QString& target) {
    if (!QFileInfo(source).isFile())
        return failure(QStringLiteral("\"%1\" dosyası bulunamadı.").arg(shown(source)));
    const QString folder = QFileInfo(target).absolutePath();
    if (!QFileInfo(folder).isDir())
        return failure(QStringLiteral("\"%1\" klasörü bulunamadı.").arg(shown(folder)));
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return failure(QStringLiteral("\"%1\" dosyası okunamadı: %2.").arg(shown(source), reasonOf(in)));
    // QTemporaryFile makes its file exclusively (never through a link) and owner-only.
    QTemporaryFile out(folder + u'/' + QFileInfo(target).fileName() + QStringLiteral(".XXXXXX"));
    if (!out.open())
        return failure(QStringLiteral("\"%1\" dosyasına yazılamadı: %2.").arg(shown(target), reasonOf(out)));
    const qint64 expected = in.size();
    qint64 copied = 0;
    while (true) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty()) break;
        if (out.write(chunk) != chunk.size())
            return failure(
                QStringLiteral("\"%1\" dosyasına yazılamadı: %2.").arg(shown(target), reasonOf(out)));
        copied += chunk.size();
    }
    if (in.error() != QFileDevice::NoError || copied != expected)
        return failure(QStringLiteral("\"%1\" dosyası okunamadı: %2.")
                           .arg(shown(source), in.error() != QFileDevice::NoError
                                                   ? reasonOf(in)
                                                   : QStringLiteral("dosya kopyalanırken değişti")));
    if (!syncToDisk(out))
        return failure(QStringLiteral("\"%1\" dosyasına yazılamadı: yazma hatası (disk dolu olabilir).")
                           .arg(shown(target)));
    out.close();
    if (!renameReplacing(out.fileName(), target))
        return failure(
            QStringLiteral("\"%1\" dosyasına yazılamadı: dosya yerine konamadı.").arg(shown(target)));
    out.setAutoRemove(false);
    return {};
}

// The checks after a successful open; shared by the restore check and the backup of an open database.
// With repair set, the report and lookup tables a usable file lacks are made.
FileResult checkOpened(Database& db, bool repair) {
    try {
        const QString integrity = db.scalar(QStringLiteral("PRAGMA quick_check")).toString();
        if (integrity != QLatin1String("ok"))
            return failure(QStringLiteral("Dosya bozuk; sayfaları okunamadı."));
        const schema::Check found = schema::check(db);
        if (!found.usable()) return failure(found.refusal());
        if (repair && !found.complete()) schema::completeWorkingTables(db, found);
        // The operators read the constraint tables while connecting; a file they cannot read would
        // leave the program without a factory after the replacement.
        SchoolTables probe(&db);
    } catch (const DatabaseError& e) {
        return failure(QStringLiteral("Dosya bozuk ya da okunamadı.\n%1").arg(e.message()));
    }
    return {};
}

FileResult openFailure(const OpenResult& r) {
    switch (r.status) {
    case OpenStatus::Ok:
        return {};
    case OpenStatus::Missing:
        return failure(QStringLiteral("Dosya bulunamadı."));
    case OpenStatus::WrongKeyOrNotDatabase:
        return failure(QStringLiteral("Dosya bir Torvik yedeği değil ya da başka bir şifreyle korunuyor."));
    case OpenStatus::NotEncrypted:
        return failure(QStringLiteral("Şifreleme kütüphanesi bulunamadı; dosya denetlenemedi."));
    case OpenStatus::Busy:
        return failure(QStringLiteral("Dosya başka bir işlem tarafından kilitli tutuluyor."));
    default:
        return failure(QStringLiteral("Dosya açılamadı."));
    }
}

QString safetyStem(const QString& databasePath) {
    return QFileInfo(databasePath).completeBaseName() + QStringLiteral("-onceki-");
}

// Makes the empty safety copy "<name>-onceki-<date>-<time>[-n].yedek", exclusively and owner-only.
QString createSafetyCopyFile(const QString& databasePath) {
    const QFileInfo info(databasePath);
    const QString stem = info.absolutePath() + u'/' + safetyStem(databasePath) +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // After the copies of this second, never in a gap a pruned one left: the counter orders them.
    int first = 1;
    for (const QFileInfo& f :
         QDir(info.absolutePath())
             .entryInfoList({QFileInfo(stem).fileName() + QStringLiteral("*.yedek")}, QDir::Files)) {
        const QString rest = f.completeBaseName().mid(QFileInfo(stem).fileName().size());
        first = std::max(first, rest.isEmpty() ? 2 : rest.mid(1).toInt() + 1);
    }
    for (int n = first; n < first + 1000; ++n) {
        const QString name =
            n == 1 ? stem + QStringLiteral(".yedek") : stem + QStringLiteral("-%1.yedek").arg(n);
        QFile f(name);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly)) return name;
        if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink()) return QString();
    }
    return QString();
}

// Keeps the newest few safety copies of the database; links and other files are left alone.
void pruneSafetyCopies(const QString& databasePath) {
    const QFileInfo info(databasePath);
    QFileInfoList copies;
    for (const QFileInfo& f :
         QDir(info.absolutePath())
             .entryInfoList({safetyStem(databasePath) + QStringLiteral("*.yedek")}, QDir::Files))
        if (!f.isSymLink()) copies << f;
    // Newest first by the time and the counter in their names: copies made within one second differ in
    // the counter only, and their modification times may not tell them apart.
    const qsizetype stem = safetyStem(databasePath).size();
    const auto order = [stem](const QFileInfo& f) {
        const QString rest = f.completeBaseName().mid(stem); // yyyyMMdd-HHmmss[-n]
        const QString time = rest.left(15);
        const int n = rest.size() > 16 ? rest.mid(16).toInt() : 1;
        return std::make_pair(time, n);
    };
    std::sort(copies.begin(), copies.end(),
              [&](const QFileInfo& a, const QFileInfo& b) { return order(a) > order(b); });
    for (int i = DatabaseRestore::kKeptSafetyCopies; i < copies.size(); ++i) {
        QFile::remove(copies[i].absoluteFilePath());
        QFile::remove(copies[i].absoluteFilePath() + QStringLiteral("-journal"));
    }
}

QString stagingPrefix(const QString& databasePath) {
    return QFileInfo(databasePath).fileName() + QStringLiteral(".yukleniyor-");
}

} // namespace

QString databaseInUseMessage(const QString& databasePath) {
    const qint64 pid = DatabaseLock::holder(databasePath);
    if (pid == 0) return QString();
    return QStringLiteral("Veritabanı şu anda Torvik programı tarafından kullanılıyor (işlem %1). "
                          "Programı kapatıp yeniden deneyiniz.")
        .arg(pid);
}

FileResult backupOpenDatabase(const QString& databasePath, const QString& target) {
    Database db;
    FileResult r =
        openFailure(openWithAnyKey(db, databasePath, PasswordStore::candidates(databasePath), nullptr));
    if (r.ok) r = checkOpened(db, false);
    if (!r.ok)
        return failure(
            QStringLiteral("\"%1\" veritabanı kullanılamıyor.\n%2").arg(shown(databasePath), r.message));
    try {
        // A read transaction holds SQLite's shared lock: no other connection can write the file
        // until the copy is complete, so the copy is one consistent state. The open above has
        // already played back any journal a crash left.
        db.exec(QStringLiteral("BEGIN"));
        db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const DatabaseError& e) {
        return failure(QStringLiteral("Veritabanı kilitlenemedi; yedek alınmadı.\n%1").arg(e.message()));
    }
    r = copyReplacing(databasePath, target);
    db.rollback();
    return r;
}

DatabaseRestore::DatabaseRestore(const QString& backupFile, const QString& databasePath)
    : backup_(backupFile), database_(databasePath) {
    staged_ = QFileInfo(databasePath).absolutePath() + u'/' + stagingPrefix(databasePath) +
              QString::number(QCoreApplication::applicationPid());
}

DatabaseRestore::~DatabaseRestore() {
    stagedDb_.reset();
    if (isStaged_) QFile::remove(staged_);
}

FileResult DatabaseRestore::stage(const PassphraseQuestion& ask) {
    const QString inUse = ignoreProgramLock_ ? QString() : databaseInUseMessage(database_);
    if (!inUse.isEmpty()) return failure(inUse);
    const QString folder = QFileInfo(database_).absolutePath();
    if (!QDir().mkpath(folder))
        return failure(QStringLiteral("\"%1\" klasörü oluşturulamadı.").arg(shown(folder)));
    // Staged copies of restores that were cut short: their process no longer runs.
    removeFilesOfEndedProcesses(QFileInfo(database_).absolutePath(), stagingPrefix(database_));
    const FileResult copied = copyReplacing(backup_, staged_);
    if (!copied.ok) return copied;
    isStaged_ = true;
    auto drop = [this](const FileResult& r) {
        stagedDb_.reset();
        QFile::remove(staged_);
        isStaged_ = false;
        return r;
    };

    // The copy is what gets installed, so the copy is what is checked; the chosen file is never opened.
    // It may carry the database's passphrase, one it had before a change, or one only the user knows.
    stagedDb_ = std::make_unique<Database>();
    QStringList keys = PasswordStore::candidates(database_);
    for (const QString& k : PasswordStore::candidates(backup_))
        if (!keys.contains(k)) keys << k;
    OpenResult opened = openWithAnyKey(*stagedDb_, staged_, keys, &stagedKey_);
    for (bool again = false; opened.status == OpenStatus::WrongKeyOrNotDatabase && ask; again = true) {
        const QString given = ask(backup_, again);
        if (given.isEmpty()) break;
        opened = stagedDb_->open(staged_, given);
        if (opened.ok()) stagedKey_ = given;
    }
    const FileResult usable = openFailure(opened);
    if (!usable.ok) return drop(usable);
    const FileResult checked = checkOpened(*stagedDb_, true);
    if (!checked.ok) return drop(checked);
    return {};
}

FileResult DatabaseRestore::install() {
    if (!isStaged_ || !stagedDb_) return failure(QStringLiteral("Yüklenecek dosya hazırlanmadı."));
    const QString inUse = ignoreProgramLock_ ? QString() : databaseInUseMessage(database_);
    if (!inUse.isEmpty()) return failure(inUse);

    // Opening plays back a journal a crash left, so what is kept and replaced is the last committed
    // state, not a half-written one.
    Database current;
    const OpenResult opened =
        openWithAnyKey(current, database_, PasswordStore::candidates(database_), &currentKey_);
    FileResult r;
    if (opened.status == OpenStatus::Busy || (opened.ok() && !current.holdExclusiveLock())) {
        return failure(QStringLiteral("Veritabanı başka bir işlem tarafından kullanılıyor; yedekten yükleme "
                                      "yapılmadı. Diğer işlem bitince yeniden deneyiniz."));
    } else if (opened.ok()) {
        r = installOver(current);
    } else {
        // A missing database, or one that no known passphrase opens or that is damaged: the file is
        // kept as it is and the checked copy takes its place.
        r = installByRename();
    }
    if (!r.ok) return r;
    installed_ = true;
    pruneSafetyCopies(database_);
    return {};
}

FileResult DatabaseRestore::installOver(Database& current) {
    safetyCopy_ = createSafetyCopyFile(database_);
    if (safetyCopy_.isEmpty())
        return failure(QStringLiteral("Mevcut bilgilerin güvenlik kopyası oluşturulamadı."));
    try {
        Database safety;
        if (!safety.open(safetyCopy_, current.passphrase()).ok())
            throw DatabaseError(-1, QStringLiteral("Güvenlik kopyası açılamadı."));
        current.backupInto(safety);
    } catch (const DatabaseError& e) {
        QFile::remove(safetyCopy_);
        safetyCopy_.clear();
        return failure(
            QStringLiteral("Mevcut bilgilerin güvenlik kopyası alınamadı; veritabanı değiştirilmedi.\n%1")
                .arg(e.message()));
    }
    try {
        // Written page by page into the database in one journaled transaction and encrypted with the
        // database's own passphrase, whatever passphrase the backup had.
        stagedDb_->backupInto(current);
    } catch (const DatabaseError& e) {
        return failure(
            QStringLiteral("Yedek veritabanına yazılamadı; veritabanı değiştirilmedi.\n%1").arg(e.message()));
    }
    current.close();
    stagedDb_.reset();
    QFile::remove(staged_);
    isStaged_ = false;
    return {};
}

FileResult DatabaseRestore::installByRename() {
    const QString key = PasswordStore::read(database_);
    const QFileInfo info(database_);
    const bool existed = info.exists();
    try {
        if (stagedKey_ != key) stagedDb_->rekey(key);
    } catch (const DatabaseError& e) {
        return failure(QStringLiteral("Yedek veritabanının şifresiyle korunamadı.\n%1").arg(e.message()));
    }
    stagedDb_.reset();
    if (existed) {
        safetyCopy_ = createSafetyCopyFile(database_);
        FileResult kept = safetyCopy_.isEmpty() ? failure(QString()) : copyReplacing(database_, safetyCopy_);
        const QString journal = info.absoluteFilePath() + QStringLiteral("-journal");
        // The journal belongs with the file it was written for, or the safety copy would lack its end.
        if (kept.ok && QFileInfo::exists(journal))
            kept = copyReplacing(journal, safetyCopy_ + QStringLiteral("-journal"));
        if (!kept.ok) {
            if (!safetyCopy_.isEmpty()) QFile::remove(safetyCopy_);
            safetyCopy_.clear();
            return failure(
                QStringLiteral("Mevcut bilgilerin güvenlik kopyası alınamadı.\n%1").arg(kept.message));
        }
        QFile::setPermissions(staged_, info.permissions());
        QFile::remove(journal);
    }
    if (!renameReplacing(staged_, database_)) {
        if (!safetyCopy_.isEmpty()) QFile::remove(safetyCopy_);
        safetyCopy_.clear();
        return failure(QStringLiteral("\"%1\" veritabanı dosyası değiştirilemedi (dosya başka bir program "
                                      "tarafından kullanılıyor olabilir).")
                           .arg(shown(database_)));
    }
    isStaged_ = false;
    renamed_ = true;
    return {};
}

FileResult DatabaseRestore::undo() {
    if (!installed_) return {};
    if (safetyCopy_.isEmpty()) {
        if (!QFile::remove(database_))
            return failure(QStringLiteral("\"%1\" dosyası kaldırılamadı.").arg(shown(database_)));
    } else if (renamed_) {
        const FileResult back = copyReplacing(safetyCopy_, database_);
        if (!back.ok) return back;
        if (QFileInfo::exists(safetyCopy_ + QStringLiteral("-journal")))
            copyReplacing(safetyCopy_ + QStringLiteral("-journal"), database_ + QStringLiteral("-journal"));
    } else {
        try {
            const QString key = currentKey_;
            Database safety, db;
            if (!safety.open(safetyCopy_, key).ok() || !db.open(database_, key).ok())
                return failure(QStringLiteral("Güvenlik kopyası geri konamadı: %1").arg(shown(safetyCopy_)));
            safety.backupInto(db);
        } catch (const DatabaseError& e) {
            return failure(e.message());
        }
    }
    installed_ = false;
    return {};
}

} // namespace torvik
