// Backup and restore of the school's database file: byte copies of the still encrypted file, written
// beside their destination and renamed into place, so a failure never leaves half a file behind.
#pragma once
#include <QString>

namespace torvik {

struct FileResult {
    bool ok = true;
    QString message; // Turkish, for the user, when !ok
};

// Copies source byte for byte to target, replacing an existing target. The bytes go to a temporary file
// in the target's folder that is renamed over the target only when complete and flushed to disk.
FileResult copyDatabaseFile(const QString& source, const QString& target);

// Whether file is a Torvik database the program can work with: it opens with passphrase, its pages are
// intact, it holds the core tables and the operators can read it. The reason (without the file's name)
// comes back when it is not.
FileResult checkDatabaseFile(const QString& file, const QString& passphrase);

// A backup taken while the program may have the database open: checks the file, holds a read lock so no
// write can land half way through, and copies it as copyDatabaseFile does.
FileResult backupOpenDatabase(const QString& databasePath, const QString& target, const QString& passphrase);

// Replacing the database with a backup, in two halves around the closing of the connection. stage()
// copies the backup into the database's folder and checks that copy while the database is still in use;
// install(), with every connection closed, keeps the current file as a safety copy and renames the
// checked copy over it. A staged copy that was not installed is removed on destruction.
class DatabaseRestore {
public:
    DatabaseRestore(const QString& backupFile, const QString& databasePath);
    ~DatabaseRestore();
    DatabaseRestore(const DatabaseRestore&) = delete;
    DatabaseRestore& operator=(const DatabaseRestore&) = delete;

    FileResult stage(const QString& passphrase);
    FileResult install();
    // Puts the safety copy back, for an installed file that then could not be opened.
    FileResult undo();

    // "<name>-onceki-<date>-<time>.yedek" beside the database, set by install(); empty before, and when
    // there was no database to keep.
    QString safetyCopyPath() const { return safetyCopy_; }
    QString stagedPath() const { return staged_; }

private:
    QString backup_;
    QString database_;
    QString staged_;
    QString safetyCopy_;
    bool isStaged_ = false;
    bool installed_ = false;
};

} // namespace torvik
