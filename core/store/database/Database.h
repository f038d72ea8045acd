// A thin RAII wrapper over one SQLCipher connection: open with a passphrase, run statements with
// bound values, read rows, and group writes into transactions.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace torvik {

// A statement the database refused, or an I/O failure. Carries SQLite's code and a Turkish text
// that windows show as it is.
// A failed statement or database command. message() is Turkish and names the reason the user can act on,
// never SQL or SQLite's own English text; those are kept in detail(), for a log or a developer.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(int code, const QString& message, const QString& detail = {});
    int code() const { return code_; }
    QString message() const { return message_; }
    QString detail() const { return detail_; }

private:
    int code_;
    QString message_;
    QString detail_;
};

// Why an open failed; every case leaves the file exactly as it was.
enum class OpenStatus { Ok, Missing, WrongKeyOrNotDatabase, NotEncrypted, MissingTable, CannotOpen, Busy };

// How a connection may use its file: a read-only one is refused every write with a Turkish message.
enum class Access { ReadWrite, ReadOnly };

struct OpenResult {
    OpenStatus status = OpenStatus::Ok;
    QString message; // Turkish, names the file and the fault
    bool ok() const { return status == OpenStatus::Ok; }
};

struct ResultSet {
    QStringList columns;
    QVector<QVector<QVariant>> rows;
};

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file; never creates one. The busy timeout is in force from the first read on, so
    // a lock another process holds for a moment makes the open wait instead of failing. SQLCipher derives
    // the file's key from the passphrase (PBKDF2, some 30 ms).
    OpenResult open(const QString& path, const QString& passphrase, Access access = Access::ReadWrite);
    // The same with the file's key already derived (deriveKey): no derivation at all. passphrase is the
    // one the key was derived from, kept as this connection's passphrase() for copies made from it.
    OpenResult openWithKey(const QString& path, const QByteArray& key, const QString& passphrase,
                           Access access = Access::ReadWrite);

    // The file's key as SQLCipher 3 derives it from a passphrase: PBKDF2-HMAC-SHA1 over the salt with
    // 64000 iterations, 32 bytes.
    static QByteArray deriveKey(const QString& passphrase, const QByteArray& salt);
    // The salt an encrypted file begins with (16 bytes), or empty when the file is shorter, missing or
    // an unencrypted SQLite file.
    static QByteArray fileSalt(const QString& path);
    // How many key derivations this process has made or asked SQLCipher for; a diagnostic of the cost of
    // opening files.
    static int keyDerivations();
    // Creates a new encrypted file, readable by its owner only; refuses when the path already exists
    // (a symbolic link included).
    OpenResult create(const QString& path, const QString& passphrase);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    bool isReadOnly() const { return access_ == Access::ReadOnly; }
    QString path() const { return path_; }
    QString passphrase() const { return passphrase_; }

    // How long a statement waits for another connection's lock before it fails, for every connection
    // opened afterwards; tests shorten it.
    static void setBusyTimeout(int milliseconds);

    // Runs one statement that returns no rows; values bind to the ? placeholders in order.
    void exec(const QString& sql, const QVariantList& params = {});
    // Runs several statements separated by semicolons, with no parameters.
    void execScript(const QString& sql);
    ResultSet select(const QString& sql, const QVariantList& params = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    qint64 lastInsertId() const;
    QStringList tableNames();
    QStringList columnNames(const QString& table);

    // Changes the passphrase of the open file (re-encrypts every page), then closes the connection and
    // opens the file again with the new passphrase to prove it took. SQLCipher reports success even
    // when the re-encryption was rolled back (a lock held elsewhere, a full disk), so only the reopen
    // tells. On failure the connection is open again with the old passphrase when the file still
    // takes it, and a DatabaseError says what happened.
    void rekey(const QString& newPassphrase);

    // Copies every page of this database into destination through SQLite's backup API, in one step,
    // re-encrypting with the destination's key. The destination's old content is replaced in one
    // transaction of its own, so a crash leaves it whole, old or new.
    void backupInto(Database& destination);
    // Takes an exclusive lock on the file and keeps it until the connection closes: no other
    // connection can read or write meanwhile. Waits the busy timeout for other connections to finish;
    // false when they do not.
    bool holdExclusiveLock();

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

private:
    friend class Statement;
    OpenResult openHandle(const QString& path, const QByteArray& keyMaterial, const QString& passphrase,
                          bool create, Access access);
    [[noreturn]] void fail(int rc, const QString& sql);

    sqlite3* db_ = nullptr;
    QString path_;
    QString passphrase_;
    Access access_ = Access::ReadWrite;
    bool exclusive_ = false;
};

// One statement that returns no rows, prepared once and run as often as needed with new values: the form
// for writing many rows with the same statement, which SQLite then parses and plans only once. It belongs
// to the connection it was prepared on and must be destroyed before that connection closes.
class Statement {
public:
    // Prepares `sql`; a statement the database refuses throws DatabaseError.
    Statement(Database& db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Runs it once with `params` bound to its ? placeholders in order, one value for each.
    void exec(const QVariantList& params);

private:
    Database& db_;
    QString sql_;
    sqlite3_stmt* st_ = nullptr;
};

// Commits when asked, rolls back in the destructor otherwise, so an exception out of a group of
// writes leaves nothing of it in the file. Nested scopes join the outer transaction.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool owner_ = false;
    bool done_ = false;
};

} // namespace torvik
