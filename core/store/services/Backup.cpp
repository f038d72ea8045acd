// Backup copies, the checks a file must pass before it may replace the database, and the replacement
// itself. Nothing here overwrites a file in place: a backup is written from a connection into a new file
// and renamed, a restore goes into the database through SQLite's backup API, which journals it like any
// write, and every temporary file lives under a name carrying the process id, so a sweep can tell the
// ones of ended processes.
#include "Backup.h"

#include "Database.h"
#include "DatabaseLock.h"
#include "Paths.h"
#include "Schema.h"
#include "SchoolDatabase.h"
#include "SchoolTables.h"
#include "Settings.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <utility>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace torvik {

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

FileResult failure(const QString& message) {
    return {false, message, {}};
}

QString pidText() {
    return QString::number(QCoreApplication::applicationPid());
}

// The files SQLite keeps beside a database while it writes it.
const QStringList kSideFiles{QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};

void removeWithSideFiles(const QString& path) {
    QFile::remove(path);
    for (const QString& side : kSideFiles) QFile::remove(path + side);
}

// Copies the open source into a new file at target (made exclusively and owner-only, never through a
// link) and flushes it; empty on success, else the Turkish reason, and no target is left.
QString copyOpenFile(QFile& source, const QString& target) {
    const QString name = shown(target);
#ifndef Q_OS_WIN
    const QByteArray path = QFile::encodeName(target);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return QStringLiteral("\"%1\" dosyası oluşturulamadı: %2.").arg(name, systemErrorText(errno));
    auto fail = [&](int error) {
        ::close(fd);
        ::unlink(path.constData());
        return QStringLiteral("\"%1\" dosyasına yazılamadı: %2.").arg(name, systemErrorText(error));
    };
    while (true) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty()) break;
        for (qsizetype done = 0; done < chunk.size();) {
            const ssize_t n = ::write(fd, chunk.constData() + done, size_t(chunk.size() - done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return fail(n < 0 ? errno : ENOSPC);
            done += n;
        }
    }
    if (source.error() != QFileDevice::NoError) {
        ::close(fd);
        ::unlink(path.constData());
        return QStringLiteral("\"%1\" dosyası okunamadı: okuma hatası.").arg(shown(source.fileName()));
    }
    if (::fsync(fd) != 0) return fail(errno);
    if (::close(fd) != 0) {
        ::unlink(path.constData());
        return QStringLiteral("\"%1\" dosyasına yazılamadı: %2.").arg(name, systemErrorText(errno));
    }
    return QString();
#else
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return QStringLiteral("\"%1\" dosyası oluşturulamadı.").arg(name);
    const QByteArray all = source.readAll();
    if (out.write(all) != all.size() || !out.flush()) {
        out.close();
        QFile::remove(target);
        return QStringLiteral("\"%1\" dosyasına yazılamadı.").arg(name);
    }
    return QString();
#endif
}

// A regular file copied whole into a new file at target; a source that changed while it was copied
// (something writes it) is refused, so the copy is one state of it.
QString copyFile(const QString& source, const QString& target) {
    QFile in;
    QString why;
    if (!openInputFile(in, source, &why)) return why;
    const QFileInfo before(source);
    const qint64 size = before.size();
    const QDateTime modified = before.lastModified();
    const QString copied = copyOpenFile(in, target);
    if (!copied.isEmpty()) return copied;
    const QFileInfo after(source);
    if (after.size() != size || after.lastModified() != modified) {
        QFile::remove(target);
        return QStringLiteral("\"%1\" dosyası kopyalanırken değişti (başka bir program yazıyor olabilir); "
                              "biraz sonra yeniden deneyiniz.")
            .arg(shown(source));
    }
    return QString();
}

// A fresh name "<base>", or "<base>-2", ... where nothing (not even a link) is yet.
QString freeName(const QString& base) {
    for (int n = 1; n < 1000; ++n) {
        const QString name = n == 1 ? base : base + QStringLiteral("-%1").arg(n);
        const QFileInfo info(name);
        if (!info.exists() && !info.isSymLink()) return name;
    }
    return base;
}

// Every schema object and every row, with the type of each value: equal digests are equal contents.
QByteArray contentDigest(Database& db) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const ResultSet objects =
        db.select(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
    for (const auto& o : objects.rows) {
        for (const QVariant& v : o) hash.addData(v.toString().toUtf8().append('\x1f'));
        if (o.value(0).toString() != QLatin1String("table")) continue;
        const QString name = o.value(1).toString();
        if (name.startsWith(QLatin1String("sqlite_"))) continue;
        QString quotedName = name;
        quotedName.replace(u'"', QStringLiteral("\"\""));
        const ResultSet rows =
            db.select(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(quotedName));
        for (const auto& row : rows.rows) {
            for (const QVariant& v : row) {
                hash.addData(QByteArray::number(v.typeId()).append(':'));
                hash.addData(v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8());
                hash.addData(QByteArrayView("\x1f", 1));
            }
            hash.addData(QByteArrayView("\x1e", 1));
        }
    }
    return hash.result();
}

// The checks after a successful open; shared by the restore check and the backup of an open database.
// With repair set, the report and lookup tables a usable file lacks are made.
FileResult checkOpened(Database& db, bool repair) {
    try {
        // First: a trigger would run at the repair's writes below, a view stands where a table is read.
        const QStringList foreign = schema::foreignObjects(db);
        if (!foreign.isEmpty()) return failure(schema::foreignObjectsRefusal(foreign));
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
        return failure(r.message.isEmpty() ? QStringLiteral("Dosya açılamadı.") : r.message);
    }
}

QString safetyStem(const QString& databasePath) {
    return QFileInfo(databasePath).completeBaseName() + QStringLiteral("-onceki-");
}

// Gives the complete safety copy at `temporary` its name "<name>-onceki-<date>-<time>[-n].yedek" beside
// the database, never over an existing file; until then it is no safety copy and counts for nothing.
QString placeSafetyCopy(const QString& temporary, const QString& databasePath) {
    const QFileInfo info(databasePath);
    const QString stem =
        safetyStem(databasePath) + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // After the copies of this second, never in a gap a pruned one left: the counter orders them.
    int first = 1;
    for (const QFileInfo& f :
         QDir(info.absolutePath())
             .entryInfoList({stem + QStringLiteral("*.yedek")}, QDir::Files | QDir::System | QDir::Hidden)) {
        const QString rest = f.completeBaseName().mid(stem.size());
        first = std::max(first, rest.isEmpty() ? 2 : rest.mid(1).toInt() + 1);
    }
    for (int n = first; n < first + 1000; ++n) {
        const QString name = info.absolutePath() + u'/' + stem +
                             (n == 1 ? QString() : QStringLiteral("-%1").arg(n)) + QStringLiteral(".yedek");
        if (renameNoReplace(temporary, name)) {
            syncFolder(info.absolutePath());
            return name;
        }
        if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink()) return QString();
    }
    return QString();
}

// Keeps the newest few safety copies of the database; links and other files are left alone. A copy
// with a journal beside it is one an earlier version was writing when it was killed: played back it is
// an empty file, so it is no copy and goes.
void pruneSafetyCopies(const QString& databasePath) {
    const QFileInfo info(databasePath);
    QFileInfoList copies;
    for (const QFileInfo& f :
         QDir(info.absolutePath())
             .entryInfoList({safetyStem(databasePath) + QStringLiteral("*.yedek")}, QDir::Files)) {
        if (f.isSymLink()) continue;
        if (QFileInfo::exists(f.absoluteFilePath() + QStringLiteral("-journal")))
            removeWithSideFiles(f.absoluteFilePath());
        else
            copies << f;
    }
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
    for (int i = DatabaseRestore::kKeptSafetyCopies; i < copies.size(); ++i)
        removeWithSideFiles(copies[i].absoluteFilePath());
}

QString stagingPrefix(const QString& databasePath) {
    return QFileInfo(databasePath).fileName() + QStringLiteral(".yukleniyor-");
}

// Puts the file into the program's journal mode: a backup taken of a file in WAL mode carries that
// mode in its header, and a database left in it would be copied without its WAL by a plain file copy.
void useProgramJournalMode(Database& db) {
    const QString mode = db.scalar(QStringLiteral("PRAGMA journal_mode = DELETE")).toString();
    if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        throw DatabaseError(-1, QStringLiteral("Dosyanın günlük kipi değiştirilemedi (%1).").arg(mode));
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
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    if (!QFileInfo(folder).isDir())
        return failure(QStringLiteral("\"%1\" klasörü bulunamadı.").arg(shown(folder)));
    if (targetInfo.isDir() && !targetInfo.isSymLink())
        return failure(
            QStringLiteral("\"%1\" bir klasör; yedek için bir dosya adı seçiniz.").arg(shown(target)));
    sweepLeftovers(databasePath);
    sweepBackupLeftovers(folder);

    Database db;
    FileResult r = openFailure(openWithKnownKeys(db, databasePath));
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
    const QString temporary =
        freeName(folder + u'/' + targetInfo.fileName() + QStringLiteral(".yaziliyor-") + pidText());
    try {
        Database copy;
        // Owner-only and never through a link, protected by the database's own passphrase.
        const OpenResult made = copy.create(temporary, db.passphrase());
        if (!made.ok()) throw DatabaseError(-1, made.message);
        db.backupInto(copy);
        useProgramJournalMode(copy);
        if (copy.scalar(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok"))
            throw DatabaseError(-1, QStringLiteral("Yazılan yedek denetlenemedi; sayfaları okunamadı."));
    } catch (const DatabaseError& e) {
        db.rollback();
        removeWithSideFiles(temporary);
        return failure(QStringLiteral("\"%1\" dosyasına yazılamadı.\n%2").arg(shown(target), e.message()));
    }
    db.rollback();
    for (const QString& side : kSideFiles) QFile::remove(temporary + side);
    if (!renameReplacing(temporary, target)) {
        removeWithSideFiles(temporary);
        return failure(
            QStringLiteral("\"%1\" dosyasına yazılamadı: dosya yerine konamadı.").arg(shown(target)));
    }
    syncFolder(folder);
    return {};
}

DatabaseRestore::DatabaseRestore(const QString& backupFile, const QString& databasePath)
    : backup_(backupFile), database_(realFilePath(databasePath)) {}

DatabaseRestore::~DatabaseRestore() {
    stagedDb_.reset();
    if (!stagingFolder_.isEmpty()) QDir(stagingFolder_).removeRecursively();
}

void DatabaseRestore::dropStaged() {
    stagedDb_.reset();
    removeWithSideFiles(staged_);
    isStaged_ = false;
}

// The backup and the journal or WAL beside it, copied into the staging folder as they are.
QString DatabaseRestore::copyBackup() {
    removeWithSideFiles(staged_);
    const QString copied = copyFile(backup_, staged_);
    if (!copied.isEmpty()) return copied;
    for (const QString& side : {QStringLiteral("-journal"), QStringLiteral("-wal")}) {
        const QFileInfo beside(backup_ + side);
        if (!beside.exists() && !beside.isSymLink()) continue;
        const QString c = copyFile(beside.filePath(), staged_ + side);
        if (!c.isEmpty()) return QStringLiteral("Yedeğin yanındaki günlük dosyası kopyalanamadı.\n%1").arg(c);
    }
    return QString();
}

FileResult DatabaseRestore::stage(const PassphraseQuestion& ask) {
    const QString inUse = ignoreProgramLock_ ? QString() : databaseInUseMessage(database_);
    if (!inUse.isEmpty()) return failure(inUse);
    const QString problem = inputFileProblem(backup_);
    if (!problem.isEmpty()) return failure(problem);
    const QString folder = QFileInfo(database_).absolutePath();
    if (!makeFolder(folder, 0755))
        return failure(QStringLiteral("\"%1\" klasörü oluşturulamadı.").arg(shown(folder)));
    // What restores, creations and backups cut short left: their processes no longer run.
    sweepLeftovers(database_);
    if (stagingFolder_.isEmpty()) {
        QString why;
        stagingFolder_ = makePrivateFolder(folder + u'/' + stagingPrefix(database_) + pidText() + u'-', &why);
        if (stagingFolder_.isEmpty()) return failure(why);
    }
    staged_ = stagingFolder_ + QStringLiteral("/yedek.db");
    const QString copied = copyBackup();
    if (!copied.isEmpty()) return failure(copied);
    isStaged_ = true;
    auto drop = [this](const FileResult& r) {
        dropStaged();
        return r;
    };
    // An open plays a journal beside the copy back; should a try with a wrong passphrase have spent
    // it, the next try starts from a fresh copy.
    const bool withJournal = QFileInfo::exists(staged_ + QStringLiteral("-journal")) ||
                             QFileInfo::exists(staged_ + QStringLiteral("-wal"));
    bool tried = false;
    stagedDb_ = std::make_unique<Database>();
    auto tryKey = [&](const QString& key) {
        if (tried && withJournal) {
            stagedDb_->close();
            const QString again = copyBackup();
            if (!again.isEmpty()) return OpenResult{OpenStatus::CannotOpen, again};
        }
        tried = true;
        const OpenResult r = stagedDb_->open(staged_, key);
        if (r.ok()) stagedKey_ = key;
        return r;
    };

    // The copy is what gets installed, so the copy is what is checked; the chosen file is never opened.
    // It may carry the database's passphrase, one it had before a change, or one only the user knows.
    QStringList keys = PasswordStore::candidates(database_);
    for (const QString& k : PasswordStore::candidates(backup_))
        if (!keys.contains(k)) keys << k;
    OpenResult opened{OpenStatus::WrongKeyOrNotDatabase, QString()};
    for (const QString& k : keys) {
        opened = tryKey(k);
        if (opened.status != OpenStatus::WrongKeyOrNotDatabase) break;
    }
    for (bool again = false; opened.status == OpenStatus::WrongKeyOrNotDatabase && ask; again = true) {
        const QString given = ask(backup_, again);
        if (given.isEmpty()) break;
        opened = tryKey(given);
    }
    const FileResult usable = openFailure(opened);
    if (!usable.ok) return drop(usable);
    try {
        // The journal has been played back by the open; a WAL is written into the copy here.
        useProgramJournalMode(*stagedDb_);
    } catch (const DatabaseError& e) {
        return drop(failure(QStringLiteral("Dosya bozuk ya da okunamadı.\n%1").arg(e.message())));
    }
    const FileResult checked = checkOpened(*stagedDb_, true);
    if (!checked.ok) return drop(checked);
    try {
        stagedDigest_ = contentDigest(*stagedDb_);
    } catch (const DatabaseError& e) {
        return drop(failure(QStringLiteral("Dosya bozuk ya da okunamadı.\n%1").arg(e.message())));
    }
    return {};
}

FileResult DatabaseRestore::install() {
    if (!isStaged_ || !stagedDb_) return failure(QStringLiteral("Yüklenecek dosya hazırlanmadı."));
    const QString inUse = ignoreProgramLock_ ? QString() : databaseInUseMessage(database_);
    if (!inUse.isEmpty()) return failure(inUse);

    // Opening plays back a journal a crash left, so what is kept and replaced is the last committed
    // state, not a half-written one.
    Database current;
    const OpenResult opened = openWithKnownKeys(current, database_, &currentKey_);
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
    if (r.ok) installed_ = true;
    return r;
}

FileResult DatabaseRestore::installOver(Database& current) {
    try {
        currentDigest_ = contentDigest(current);
    } catch (const DatabaseError& e) {
        return failure(
            QStringLiteral("Veritabanı okunamadı; yedekten yükleme yapılmadı.\n%1").arg(e.message()));
    }
    // The safety copy is written in the staging folder and takes its name beside the database only
    // once complete, so a copy cut short is never counted among the kept ones.
    const QString temporary = stagingFolder_ + QStringLiteral("/onceki.db");
    removeWithSideFiles(temporary);
    try {
        Database safety;
        const OpenResult made = safety.create(temporary, current.passphrase());
        if (!made.ok()) throw DatabaseError(-1, made.message);
        current.backupInto(safety);
        useProgramJournalMode(safety);
    } catch (const DatabaseError& e) {
        removeWithSideFiles(temporary);
        return failure(
            QStringLiteral("Mevcut bilgilerin güvenlik kopyası alınamadı; veritabanı değiştirilmedi.\n%1")
                .arg(e.message()));
    }
    safetyCopy_ = placeSafetyCopy(temporary, database_);
    if (safetyCopy_.isEmpty()) {
        removeWithSideFiles(temporary);
        return failure(QStringLiteral("Mevcut bilgilerin güvenlik kopyası yerine konamadı; veritabanı "
                                      "değiştirilmedi."));
    }
    try {
        // Written page by page into the database in one journaled transaction and encrypted with the
        // database's own passphrase, whatever passphrase the backup had; the journal mode stays the
        // program's.
        stagedDb_->backupInto(current);
        useProgramJournalMode(current);
    } catch (const DatabaseError& e) {
        return settleFailedWrite(current, e.message());
    }
    // Still under the exclusive lock, so no other restore is writing a copy meanwhile.
    pruneSafetyCopies(database_);
    current.close();
    dropStaged();
    return {};
}

// The write into the database failed somewhere: before anything reached the file, half way (the
// journal then brings the old pages back at the next open), or after the data was in (a flush of the
// journal that failed at the end). What the database holds is read afresh, so the user is told what is
// true, and a file that is neither the old data nor the backup gets the safety copy back.
FileResult DatabaseRestore::settleFailedWrite(Database& current, const QString& error) {
    current.close();
    Database now;
    const OpenResult reopened = now.open(database_, currentKey_);
    if (!reopened.ok())
        return failure(
            QStringLiteral("Yedek veritabanına yazılırken hata oluştu ve veritabanı yeniden "
                           "açılamadı; durumu denetlenemedi.\nÖnceki bilgilerin kopyası: %1\n%2\n%3")
                .arg(shown(safetyCopy_), error, reopened.message));
    QByteArray digest;
    try {
        digest = contentDigest(now);
    } catch (const DatabaseError&) {
    }
    if (!digest.isEmpty() && digest == stagedDigest_) {
        try {
            useProgramJournalMode(now);
        } catch (const DatabaseError&) {
        }
        if (now.holdExclusiveLock()) pruneSafetyCopies(database_);
        now.close();
        dropStaged();
        FileResult done;
        done.note = QStringLiteral("Yedek veritabanına yazıldı ve denetlendi; ancak disk yazma sırasında bir "
                                   "hata bildirdi. Diski denetlemeniz önerilir.\n%1")
                        .arg(error);
        return done;
    }
    if (!digest.isEmpty() && digest == currentDigest_)
        return failure(
            QStringLiteral("Yedek veritabanına yazılamadı; veritabanı değiştirilmedi.\n%1").arg(error));
    try {
        Database safety;
        if (!safety.open(safetyCopy_, currentKey_).ok())
            throw DatabaseError(-1, QStringLiteral("Güvenlik kopyası açılamadı."));
        safety.backupInto(now);
        if (contentDigest(now) == currentDigest_)
            return failure(QStringLiteral("Yedek veritabanına yazılamadı; yarım kalan yazmanın yerine önceki "
                                          "bilgiler geri konuldu.\n%1")
                               .arg(error));
    } catch (const DatabaseError& e) {
        return failure(QStringLiteral("Yedek veritabanına yazılamadı ve önceki bilgiler geri konamadı.\n"
                                      "Önceki bilgilerin kopyası: %1\n%2\n%3")
                           .arg(shown(safetyCopy_), error, e.message()));
    }
    return failure(QStringLiteral("Yedek veritabanına yazılamadı ve önceki bilgiler geri konamadı.\n"
                                  "Önceki bilgilerin kopyası: %1\n%2")
                       .arg(shown(safetyCopy_), error));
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
        // The file no known passphrase opens is kept as it is, its WAL with it; a journal the open could
        // not play back belongs to no state the copy needs.
        const QString temporary = stagingFolder_ + QStringLiteral("/onceki.db");
        removeWithSideFiles(temporary);
        QString kept = copyFile(database_, temporary);
        const bool wal = QFileInfo::exists(database_ + QStringLiteral("-wal"));
        if (kept.isEmpty() && wal)
            kept = copyFile(database_ + QStringLiteral("-wal"), temporary + QStringLiteral("-wal"));
        if (kept.isEmpty()) {
            safetyCopy_ = placeSafetyCopy(temporary, database_);
            if (safetyCopy_.isEmpty())
                kept = QStringLiteral("Güvenlik kopyası yerine konamadı.");
            else if (wal)
                renameNoReplace(temporary + QStringLiteral("-wal"), safetyCopy_ + QStringLiteral("-wal"));
        }
        if (!kept.isEmpty()) {
            removeWithSideFiles(temporary);
            safetyCopy_.clear();
            return failure(QStringLiteral("Mevcut bilgilerin güvenlik kopyası alınamadı.\n%1").arg(kept));
        }
        QFile::setPermissions(staged_, info.permissions());
    }
    // A journal or WAL left at the name would be taken for the new file's own and played into it.
    for (const QString& side : kSideFiles) QFile::remove(database_ + side);
    if (!renameReplacing(staged_, database_)) {
        if (!safetyCopy_.isEmpty()) removeWithSideFiles(safetyCopy_);
        safetyCopy_.clear();
        return failure(QStringLiteral("\"%1\" veritabanı dosyası değiştirilemedi (dosya başka bir program "
                                      "tarafından kullanılıyor olabilir).")
                           .arg(shown(database_)));
    }
    syncFolder(info.absolutePath());
    isStaged_ = false;
    renamed_ = true;
    pruneSafetyCopies(database_);
    return {};
}

FileResult DatabaseRestore::undo() {
    if (!installed_) return {};
    if (safetyCopy_.isEmpty()) {
        if (!QFile::remove(database_))
            return failure(QStringLiteral("\"%1\" dosyası kaldırılamadı.").arg(shown(database_)));
    } else if (renamed_) {
        const QString temporary = stagingFolder_ + QStringLiteral("/geri.db");
        removeWithSideFiles(temporary);
        QString back = copyFile(safetyCopy_, temporary);
        if (back.isEmpty() && QFileInfo::exists(safetyCopy_ + QStringLiteral("-wal")))
            back = copyFile(safetyCopy_ + QStringLiteral("-wal"), temporary + QStringLiteral("-wal"));
        if (!back.isEmpty()) return failure(back);
        for (const QString& side : kSideFiles) QFile::remove(database_ + side);
        if (QFileInfo::exists(temporary + QStringLiteral("-wal")))
            renameReplacing(temporary + QStringLiteral("-wal"), database_ + QStringLiteral("-wal"));
        if (!renameReplacing(temporary, database_))
            return failure(QStringLiteral("Güvenlik kopyası geri konamadı: %1").arg(shown(safetyCopy_)));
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
