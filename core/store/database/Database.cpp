// SQLCipher connection wrapper. Keys with sqlite3_key (no quoting of the passphrase), proves the
// key with a first read, and registers the Turkish collation and upper-case function.
#include "Database.h"

#include "SystemError.h"
#include "TurkishText.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <openssl/evp.h>
#include <sqlcipher/sqlite3.h>

#include <atomic>

#include <cerrno>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace torvik {

DatabaseError::DatabaseError(int code, const QString& message, const QString& detail)
    : std::runtime_error(message.toStdString()), code_(code), message_(message), detail_(detail) {}

namespace {

int collateTurkish(void*, int n1, const void* s1, int n2, const void* s2) {
    const QString a = QString::fromUtf8(static_cast<const char*>(s1), n1);
    const QString b = QString::fromUtf8(static_cast<const char*>(s2), n2);
    return trCompare(a, b);
}

int collateNatural(void*, int n1, const void* s1, int n2, const void* s2) {
    const QString a = QString::fromUtf8(static_cast<const char*>(s1), n1);
    const QString b = QString::fromUtf8(static_cast<const char*>(s2), n2);
    return trNaturalCompare(a, b);
}

void trUpperFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray upper = trUpper(QString::fromUtf8(text)).toUtf8();
    sqlite3_result_text(ctx, upper.constData(), int(upper.size()), SQLITE_TRANSIENT);
}

void bindAll(sqlite3_stmt* st, const QVariantList& params) {
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        const int idx = i + 1;
        if (!v.isValid() || v.isNull()) {
            sqlite3_bind_null(st, idx);
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::UChar:
            sqlite3_bind_int64(st, idx, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            sqlite3_bind_double(st, idx, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            sqlite3_bind_blob(st, idx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(st, idx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        }
    }
}

QVariant columnValue(sqlite3_stmt* st, int c) {
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(st, c)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, c));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                          sqlite3_column_bytes(st, c)));
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c)));
    default:
        return QVariant();
    }
}

int g_busyTimeout = 5000;

// The Turkish words for a failure, by SQLite's result code, with the system's reason where it gave one (a
// full disk behind an I/O error, a missing permission behind a file that cannot be opened). The user sees
// these, never SQLite's own English text or the statement.
QString reasonOf(int rc, int systemError) {
    // The system's error number means something only for the codes of a failed system call.
    const int code = rc & 0xff;
    const bool fromSystem = code == SQLITE_IOERR || code == SQLITE_CANTOPEN || code == SQLITE_READONLY;
    if (fromSystem && systemError == ENOSPC) return QStringLiteral("disk dolu");
    const QString because =
        fromSystem && systemError != 0 ? QStringLiteral(": ") + systemErrorText(systemError) : QString();
    switch (code) {
    case SQLITE_FULL:
        return QStringLiteral("disk dolu");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("veritabanı başka bir işlem tarafından kilitli tutuluyor");
    case SQLITE_READONLY:
        return QStringLiteral("veritabanı salt okunur açık, değişiklik yazılamaz") + because;
    case SQLITE_IOERR:
        return QStringLiteral("disk okuma ya da yazma hatası") + because;
    case SQLITE_CANTOPEN:
        return QStringLiteral("dosya açılamadı") + because;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("erişim izni yok");
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return QStringLiteral("dosya bozuk ya da şifresi farklı");
    case SQLITE_NOMEM:
        return QStringLiteral("bellek yetmedi");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("kayıt, veritabanının kurallarına uymuyor");
    case SQLITE_TOOBIG:
        return QStringLiteral("kayıt çok büyük");
    case SQLITE_INTERRUPT:
        return QStringLiteral("işlem yarıda kesildi");
    case SQLITE_SCHEMA:
    case SQLITE_ERROR:
        return QStringLiteral("veritabanı dosyası bu programın beklediği yapıda değil");
    default:
        return QStringLiteral("beklenmeyen bir veritabanı hatası (kod %1)").arg(rc);
    }
}

bool isBusy(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// Finalizes the statement whatever way the scope is left.
struct StatementGuard {
    sqlite3_stmt* st = nullptr;
    ~StatementGuard() { sqlite3_finalize(st); }
};

} // namespace

Database::~Database() {
    close();
}

void Database::setBusyTimeout(int milliseconds) {
    g_busyTimeout = milliseconds;
}

namespace {

std::atomic<int> g_derivations{0};

constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
constexpr int kKdfIterations = 64000; // SQLCipher 3's default

// What sqlite3_key() takes for a passphrase, which SQLCipher derives the key from.
QByteArray passphraseMaterial(const QString& passphrase) {
    ++g_derivations;
    return passphrase.toUtf8();
}

// What sqlite3_key() takes for a key derived already: "x'<64 hex digits>'"; the salt is the file's.
QByteArray rawKeyMaterial(const QByteArray& key) {
    return "x'" + key.toHex() + "'";
}

} // namespace

OpenResult Database::open(const QString& path, const QString& passphrase, Access access) {
    return openHandle(path, passphraseMaterial(passphrase), passphrase, false, access);
}

OpenResult Database::openWithKey(const QString& path, const QByteArray& key, const QString& passphrase,
                                 Access access) {
    if (key.size() != kKeyBytes)
        return {OpenStatus::WrongKeyOrNotDatabase,
                QStringLiteral("Veritabanı dosyası açılamadı:\n%1\nAnahtar geçersiz.").arg(path)};
    return openHandle(path, rawKeyMaterial(key), passphrase, false, access);
}

QByteArray Database::deriveKey(const QString& passphrase, const QByteArray& salt) {
    ++g_derivations;
    const QByteArray secret = passphrase.toUtf8();
    QByteArray key(kKeyBytes, '\0');
    if (PKCS5_PBKDF2_HMAC_SHA1(secret.constData(), int(secret.size()),
                               reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                               kKdfIterations, kKeyBytes, reinterpret_cast<unsigned char*>(key.data())) != 1)
        return QByteArray();
    return key;
}

QByteArray Database::fileSalt(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    const QByteArray head = f.read(kSaltBytes);
    if (head.size() != kSaltBytes || head.startsWith("SQLite format 3")) return QByteArray();
    return head;
}

int Database::keyDerivations() {
    return g_derivations.load();
}

OpenResult Database::create(const QString& path, const QString& passphrase) {
    close();
    // The empty file is made first, owner-only and exclusively: an existing file or a symbolic link
    // at the name makes the creation fail instead of being followed. SQLite keeps the mode for the
    // file's journals too.
#ifndef Q_OS_WIN
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return {OpenStatus::CannotOpen,
                errno == EEXIST
                    ? QStringLiteral("Veritabanı dosyası zaten var, üzerine yazılmadı:\n%1").arg(path)
                    : QStringLiteral("Veritabanı dosyası oluşturulamadı:\n%1\n%2")
                          .arg(path, systemErrorText(errno))};
    ::close(fd);
#else
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return {OpenStatus::CannotOpen,
                QFileInfo::exists(path) || QFileInfo(path).isSymLink()
                    ? QStringLiteral("Veritabanı dosyası zaten var, üzerine yazılmadı:\n%1").arg(path)
                    : QStringLiteral("Veritabanı dosyası oluşturulamadı:\n%1").arg(path)};
    file.close();
#endif
    const OpenResult r =
        openHandle(path, passphraseMaterial(passphrase), passphrase, true, Access::ReadWrite);
    if (!r.ok()) QFile::remove(path);
    return r;
}

OpenResult Database::openHandle(const QString& path, const QByteArray& keyMaterial, const QString& passphrase,
                                bool create, Access access) {
    close();
    if (!create && !QFileInfo(path).isFile())
        return {OpenStatus::Missing, QStringLiteral("Veritabanı dosyası bulunamadı:\n%1").arg(path)};

    const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    sqlite3* handle = nullptr;
    int rc =
        sqlite3_open_v2(QFileInfo(path).absoluteFilePath().toUtf8().constData(), &handle, flags, nullptr);
    auto failWith = [&](OpenStatus status, const QString& text) {
        sqlite3_close(handle);
        return OpenResult{status, text};
    };
    if (rc != SQLITE_OK)
        return failWith(OpenStatus::CannotOpen,
                        QStringLiteral("Veritabanı dosyası açılamadı:\n%1\n%2")
                            .arg(path, reasonOf(rc, handle ? sqlite3_system_errno(handle) : 0)));
    // Before the first read: the key check below is that read, and it must wait for a writer's lock
    // like every later statement does.
    sqlite3_busy_timeout(handle, g_busyTimeout);

    sqlite3_key(handle, keyMaterial.constData(), int(keyMaterial.size()));

    // A plain SQLite would ignore the key and write the school's data unencrypted.
    sqlite3_stmt* st = nullptr;
    bool cipher = false;
    if (sqlite3_prepare_v2(handle, "PRAGMA cipher_version", -1, &st, nullptr) == SQLITE_OK)
        cipher = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    if (!cipher)
        return failWith(
            OpenStatus::NotEncrypted,
            QStringLiteral("Şifreleme kütüphanesi bulunamadı; veritabanı açılmadı:\n%1").arg(path));

    // A wrong key shows only at the first read of the file. SQLite gives up without calling the busy
    // handler in a few cases (another connection recovering a hot journal, a lock upgrade it must not
    // wait for), so a busy answer is tried again until the timeout has passed.
    QElapsedTimer waited;
    waited.start();
    while (true) {
        rc = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (!isBusy(rc) || waited.elapsed() >= g_busyTimeout) break;
        QThread::msleep(10);
    }
    if (isBusy(rc))
        return failWith(OpenStatus::Busy,
                        QStringLiteral("Veritabanı dosyası açılamadı:\n%1\nDosya başka bir işlem tarafından "
                                       "kilitli tutuluyor; biraz sonra yeniden deneyiniz.")
                            .arg(path));
    if (rc == SQLITE_NOTADB)
        return failWith(OpenStatus::WrongKeyOrNotDatabase,
                        QStringLiteral("Veritabanı dosyası açılamadı:\n%1\nŞifre yanlış ya da dosya bir "
                                       "veritabanı değil.")
                            .arg(path));
    if (rc != SQLITE_OK)
        return failWith(OpenStatus::CannotOpen, QStringLiteral("Veritabanı dosyası açılamadı:\n%1\n%2")
                                                    .arg(path, reasonOf(rc, sqlite3_system_errno(handle))));

    sqlite3_create_collation(handle, "TR", SQLITE_UTF8, nullptr, collateTurkish);
    // Class names: numbers by value, so 8-A comes before 10-A.
    sqlite3_create_collation(handle, "TR_NATURAL", SQLITE_UTF8, nullptr, collateNatural);
    sqlite3_create_function(handle, "tr_upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            trUpperFunction, nullptr, nullptr);
    db_ = handle;
    path_ = path;
    passphrase_ = passphrase;
    // A file the process may not write is opened read-only by SQLite without a word; say so instead.
    access_ = access == Access::ReadOnly || sqlite3_db_readonly(handle, "main") == 1 ? Access::ReadOnly
                                                                                     : Access::ReadWrite;
    return {};
}

void Database::close() {
    if (!db_) return;
    if (exclusive_) {
        // An exclusive-mode connection leaves its emptied journal behind; with the lock still held no
        // other connection can be using that file, so it goes with the connection.
        const QString journal = QFileInfo(path_).absoluteFilePath() + QStringLiteral("-journal");
        QFile j(journal);
        if (j.open(QIODevice::ReadOnly)) {
            const QByteArray head = j.read(28);
            j.close();
            if (head.count('\0') == head.size()) QFile::remove(journal);
        }
        exclusive_ = false;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

void Database::fail(int rc, const QString& sql) {
    const QString detail =
        db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
    // A trigger's RAISE carries a text the schema's author wrote for the reader; SQLite's own are English.
    const bool raised = db_ && sqlite3_extended_errcode(db_) == SQLITE_CONSTRAINT_TRIGGER;
    const QString reason = raised ? detail : reasonOf(rc, db_ ? sqlite3_system_errno(db_) : 0);
    throw DatabaseError(rc, QStringLiteral("Veritabanı hatası: %1.").arg(reason),
                        detail + QStringLiteral("\n") + sql.left(200));
}

void Database::exec(const QString& sql, const QVariantList& params) {
    if (!db_) throw DatabaseError(SQLITE_MISUSE, QStringLiteral("Veritabanı bağlantısı açık değil."));
    StatementGuard g;
    int rc = sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &g.st, nullptr);
    if (rc != SQLITE_OK) fail(rc, sql);
    bindAll(g.st, params);
    while ((rc = sqlite3_step(g.st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) fail(rc, sql);
}

Statement::Statement(Database& db, const QString& sql) : db_(db), sql_(sql) {
    if (!db_.db_) throw DatabaseError(SQLITE_MISUSE, QStringLiteral("Veritabanı bağlantısı açık değil."));
    const int rc = sqlite3_prepare_v2(db_.db_, sql_.toUtf8().constData(), -1, &st_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st_);
        st_ = nullptr;
        db_.fail(rc, sql_);
    }
}

Statement::~Statement() {
    sqlite3_finalize(st_);
}

void Statement::exec(const QVariantList& params) {
    if (!db_.db_) throw DatabaseError(SQLITE_MISUSE, QStringLiteral("Veritabanı bağlantısı açık değil."));
    // A value too few would run the statement with NULL in its place, one too many would be dropped.
    if (params.size() != sqlite3_bind_parameter_count(st_))
        throw DatabaseError(SQLITE_RANGE,
                            QStringLiteral("Veritabanı hatası: ifade %1 değer bekliyor, %2 verildi\n(%3)")
                                .arg(sqlite3_bind_parameter_count(st_))
                                .arg(params.size())
                                .arg(sql_.left(200)));
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
    bindAll(st_, params);
    int rc;
    while ((rc = sqlite3_step(st_)) == SQLITE_ROW) {
    }
    // Reset at once, so the statement holds no read or write lock between two rows.
    sqlite3_reset(st_);
    if (rc != SQLITE_DONE) db_.fail(rc, sql_);
}

void Database::execScript(const QString& sql) {
    if (!db_) throw DatabaseError(SQLITE_MISUSE, QStringLiteral("Veritabanı bağlantısı açık değil."));
    char* err = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString detail = QString::fromUtf8(err ? err : sqlite3_errstr(rc));
        sqlite3_free(err);
        throw DatabaseError(rc, QStringLiteral("Veritabanı hatası: %1.").arg(reasonOf(rc, 0)), detail);
    }
}

ResultSet Database::select(const QString& sql, const QVariantList& params) {
    if (!db_) throw DatabaseError(SQLITE_MISUSE, QStringLiteral("Veritabanı bağlantısı açık değil."));
    StatementGuard g;
    int rc = sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &g.st, nullptr);
    if (rc != SQLITE_OK) fail(rc, sql);
    bindAll(g.st, params);
    ResultSet rs;
    const int n = sqlite3_column_count(g.st);
    rs.columns.reserve(n);
    for (int c = 0; c < n; ++c) rs.columns << QString::fromUtf8(sqlite3_column_name(g.st, c));
    while ((rc = sqlite3_step(g.st)) == SQLITE_ROW) {
        QVector<QVariant> row(n);
        for (int c = 0; c < n; ++c) row[c] = columnValue(g.st, c);
        rs.rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) fail(rc, sql);
    return rs;
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    const ResultSet rs = select(sql, params);
    if (rs.rows.isEmpty() || rs.rows.first().isEmpty()) return QVariant();
    return rs.rows.first().first();
}

qint64 Database::lastInsertId() const {
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

QStringList Database::tableNames() {
    QStringList names;
    for (const auto& row : select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")).rows)
        names << row.value(0).toString();
    return names;
}

QStringList Database::columnNames(const QString& table) {
    QStringList names;
    // The table name comes from the program's own constants, never from user input.
    for (const auto& row : select(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)).rows)
        names << row.value(1).toString();
    return names;
}

void Database::rekey(const QString& newPassphrase) {
    if (!db_) throw DatabaseError(SQLITE_MISUSE, QStringLiteral("Veritabanı bağlantısı açık değil."));
    if (isReadOnly())
        throw DatabaseError(SQLITE_READONLY,
                            QStringLiteral("Veritabanı salt okunur açık; şifresi değiştirilemez."));
    const QByteArray key = newPassphrase.toUtf8();
    const int rc = sqlite3_rekey(db_, key.constData(), int(key.size()));
    // The connection's keys are in an undefined state after a failed re-encryption; it is not used again.
    const QString path = path_;
    const QString oldPassphrase = passphrase_;
    close();
    if (rc == SQLITE_OK && open(path, newPassphrase).ok()) {
        try {
            if (scalar(QStringLiteral("PRAGMA quick_check")).toString() == QLatin1String("ok")) return;
        } catch (const DatabaseError&) {
        }
    }
    const OpenResult back = open(path, oldPassphrase);
    throw DatabaseError(SQLITE_ERROR,
                        back.ok()
                            ? QStringLiteral("Veritabanı şifresi değiştirilemedi; dosya eski şifresiyle "
                                             "korunuyor (dosya başka bir işlem tarafından kullanılıyor "
                                             "ya da disk dolu olabilir).")
                            : QStringLiteral("Veritabanı şifresi değiştirilirken dosya açılamaz oldu.\n%1")
                                  .arg(back.message));
}

void Database::backupInto(Database& destination) {
    if (!db_ || !destination.db_)
        throw DatabaseError(SQLITE_MISUSE, QStringLiteral("Veritabanı bağlantısı açık değil."));
    sqlite3_backup* b = sqlite3_backup_init(destination.db_, "main", db_, "main");
    if (!b) destination.fail(sqlite3_errcode(destination.db_), QStringLiteral("backup"));
    // One step copies every page under one read lock of the source: the copy is one committed state.
    int rc = sqlite3_backup_step(b, -1);
    const int finished = sqlite3_backup_finish(b);
    if (rc == SQLITE_DONE) rc = finished;
    if (rc != SQLITE_OK) destination.fail(rc, QStringLiteral("backup"));
}

bool Database::holdExclusiveLock() {
    if (!db_) return false;
    if (exclusive_) return true;
    try {
        exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
        exec(QStringLiteral("BEGIN EXCLUSIVE"));
        exec(QStringLiteral("COMMIT"));
    } catch (const DatabaseError&) {
        rollback();
        sqlite3_exec(db_, "PRAGMA locking_mode = NORMAL", nullptr, nullptr, nullptr);
        return false;
    }
    exclusive_ = true;
    return true;
}

void Database::begin() {
    exec(QStringLiteral("BEGIN IMMEDIATE"));
}
void Database::commit() {
    exec(QStringLiteral("COMMIT"));
}
void Database::rollback() {
    if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}
bool Database::inTransaction() const {
    return db_ && !sqlite3_get_autocommit(db_);
}

Transaction::Transaction(Database& db) : db_(db) {
    if (!db_.inTransaction()) {
        db_.begin();
        owner_ = true;
    }
}

Transaction::~Transaction() {
    if (owner_ && !done_) db_.rollback();
}

void Transaction::commit() {
    if (owner_ && !done_) db_.commit();
    done_ = true;
}

} // namespace torvik
