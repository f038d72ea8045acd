// A thin RAII wrapper over one SQLCipher connection: open with a passphrase, run statements with
// bound values, read rows, and group writes into transactions.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <stdexcept>

struct sqlite3;

namespace torvik {

// A statement the database refused, or an I/O failure. Carries SQLite's code and a Turkish text
// that windows show as it is.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(int code, const QString& message);
    int code() const { return code_; }
    QString message() const { return message_; }

private:
    int code_;
    QString message_;
};

// Why an open failed; every case leaves the file exactly as it was.
enum class OpenStatus { Ok, Missing, WrongKeyOrNotDatabase, NotEncrypted, MissingTable, CannotOpen };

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

    // Opens an existing file; never creates one. With requiredTables set, a file lacking any of
    // them is refused.
    OpenResult open(const QString& path, const QString& passphrase, const QStringList& requiredTables = {});
    // Creates a new encrypted file; refuses when the path already exists.
    OpenResult create(const QString& path, const QString& passphrase);
    void close();
    // Closes and opens the same file again with the same passphrase (a reload sees every committed row).
    OpenResult reopen();
    bool isOpen() const { return db_ != nullptr; }
    QString path() const { return path_; }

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

    // Changes the passphrase of the open file (re-encrypts every page).
    void rekey(const QString& newPassphrase);

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

private:
    OpenResult openHandle(const QString& path, const QString& passphrase, bool create,
                          const QStringList& requiredTables);
    [[noreturn]] void fail(int rc, const QString& sql);

    sqlite3* db_ = nullptr;
    QString path_;
    QString passphrase_;
    QStringList requiredTables_;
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
