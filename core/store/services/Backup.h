// Backup and restore of the school's database file. Copies go to a file made afresh beside their
// destination (owner-only, never through a symbolic link) and are renamed into place, so a failure never
// leaves half a file; a restore writes the backup into the database through SQLite, in one transaction.
#pragma once
#include <QString>

#include <functional>
#include <memory>

namespace torvik {

class Database;

struct FileResult {
    bool ok = true;
    QString message; // Turkish, for the user, when !ok
};

// A backup taken while the program or another command may use the database: opens it with its own
// passphrase, checks it, holds a read lock so no write can land half way through, and copies it as
// a plain copy would: into a new owner-only file beside the target, renamed over it once complete and
// flushed (a symbolic link at the target is replaced, not followed).
FileResult backupOpenDatabase(const QString& databasePath, const QString& target);

// Asks the user for the passphrase of a backup that none of the known passphrases opens; again is true
// after a wrong answer. An empty answer gives up.
using PassphraseQuestion = std::function<QString(const QString& backupFile, bool again)>;

// Replacing the database with a backup, in two halves around the closing of the program's connection.
// stage() copies the backup into the database's folder and checks that copy while the database is still
// in use, making the report and lookup tables an older backup lacks. install(), with the program's own
// connection closed, refuses while another process uses the database, opens it (playing back a journal
// a crash left), keeps it as a safety copy through SQLite's backup API under an exclusive lock, and
// writes the checked copy into it under the same lock, encrypted with the database's own passphrase.
// A staged copy that was not installed is removed on destruction.
class DatabaseRestore {
public:
    DatabaseRestore(const QString& backupFile, const QString& databasePath);
    ~DatabaseRestore();
    DatabaseRestore(const DatabaseRestore&) = delete;
    DatabaseRestore& operator=(const DatabaseRestore&) = delete;

    FileResult stage(const PassphraseQuestion& ask = {});
    // For a user who insists: the program's lock file no longer stops the restore. A database that
    // another connection is using at that moment still does.
    void setIgnoreProgramLock(bool ignore) { ignoreProgramLock_ = ignore; }
    FileResult install();
    // Puts the safety copy back, for an installed file that then could not be opened.
    FileResult undo();

    // "<name>-onceki-<date>-<time>.yedek" beside the database, set by install(); empty before, and when
    // there was no database to keep.
    QString safetyCopyPath() const { return safetyCopy_; }
    QString stagedPath() const { return staged_; }

    // Safety copies beyond the newest few are removed after each restore.
    static constexpr int kKeptSafetyCopies = 5;

private:
    FileResult installOver(Database& current);
    FileResult installByRename();

    QString backup_;
    QString database_;
    QString staged_;
    QString safetyCopy_;
    QString stagedKey_;
    QString currentKey_;
    std::unique_ptr<Database> stagedDb_;
    bool isStaged_ = false;
    bool installed_ = false;
    bool renamed_ = false;
    bool ignoreProgramLock_ = false;
};

// The message for a database another running program holds, or empty when none does.
QString databaseInUseMessage(const QString& databasePath);

} // namespace torvik
