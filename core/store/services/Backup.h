// Backup and restore of the school's database file. A backup is written from a connection through
// SQLite's backup API into a file made afresh beside its destination (owner-only, never through a
// symbolic link) and renamed into place, so a failure never leaves half a file; a restore takes what
// SQLite itself reads from the chosen backup (its journal played back, in a private copy) and writes it
// into the database through the backup API, in one transaction.
#pragma once
#include <QString>

#include <functional>
#include <memory>

namespace torvik {

class Database;

struct FileResult {
    bool ok = true;
    QString message; // Turkish, for the user, when !ok
    QString note;    // Turkish, said beside the success when the work was done despite an error
};

// A backup taken while the program or another command may use the database: opens it with its own
// passphrase, checks it, holds a read lock so no write can land half way through, and copies every
// committed page through SQLite's backup API (whatever journal mode the file is in: a WAL's pages are
// read through the connection) into a new owner-only file beside the target, encrypted with the same
// passphrase, in the program's journal mode, checked, flushed and renamed over the target (a symbolic
// link at the target is replaced, not followed).
FileResult backupOpenDatabase(const QString& databasePath, const QString& target);

// Asks the user for the passphrase of a backup that none of the known passphrases opens; again is true
// after a wrong answer. An empty answer gives up.
using PassphraseQuestion = std::function<QString(const QString& backupFile, bool again)>;

// Replacing the database with a backup, in two halves around the closing of the program's connection.
// stage() copies the backup together with the journal or WAL beside it into a private folder beside the
// database (the chosen file is never opened or changed), opens the copy there, which plays the journal
// back to the backup's last committed state, makes it a plain file in the program's journal mode, and
// checks it while the database is still in use: a file holding triggers, views or other objects the
// program does not make is refused, and the report and lookup tables an older backup lacks are made.
// install(), with the program's own connection closed, refuses while another process uses the database,
// opens it (playing back a journal a crash left), keeps it as a safety copy through SQLite's backup API
// under an exclusive lock (written in the private folder and given its name only once complete), and
// writes the checked copy into it under the same lock, encrypted with the database's own passphrase.
// When that write fails, the database is read afresh and the result says what it holds. The private
// folder goes on destruction; one a killed process left is swept at the next start or command.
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

    // Safety copies beyond the newest few are removed after each restore; only whole ones count.
    static constexpr int kKeptSafetyCopies = 5;

private:
    QString copyBackup();
    FileResult installOver(Database& current);
    FileResult installByRename();
    FileResult settleFailedWrite(Database& current, const QString& error);
    void dropStaged();

    QString backup_;
    QString database_;
    QString stagingFolder_;
    QString staged_;
    QString safetyCopy_;
    QString stagedKey_;
    QString currentKey_;
    QByteArray stagedDigest_;
    QByteArray currentDigest_;
    std::unique_ptr<Database> stagedDb_;
    bool isStaged_ = false;
    bool installed_ = false;
    bool renamed_ = false;
    bool ignoreProgramLock_ = false;
};

// The message for a database another running program holds, or empty when none does.
QString databaseInUseMessage(const QString& databasePath);

} // namespace torvik
