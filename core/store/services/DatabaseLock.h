// The lock file the program keeps beside its database while it runs ("<database>.kilit", holding the
// process id), so a second window, a restore and the command-line tool can tell that the database is
// in use. A lock file left by a process that no longer runs counts for nothing and is taken over.
#pragma once
#include <QString>

#include <memory>

class QLockFile;

namespace torvik {

// Whether a process with this id runs on this machine.
bool processIsRunning(qint64 pid);

// Removes the files and folders "<prefix><pid>[-...]" in folder whose process no longer runs: what a
// creation, a restore or a backup cut short left behind under its temporary name. A symbolic link is
// removed itself, never what it points to.
void removeFilesOfEndedProcesses(const QString& folder, const QString& prefix);

// Every temporary file an ended process left beside the database: the staging folders of restores
// ("<name>.yukleniyor-<pid>-..."), new files being created ("<name>.yeni-<pid>") and backups being
// written into its folder ("*.yaziliyor-<pid>"). Runs at every start of the program and before every
// command that writes, so nothing a killed run left changes the next one.
void sweepLeftovers(const QString& databasePath);
// The backups an ended process was writing into folder ("<name>.yaziliyor-<pid>...").
void sweepBackupLeftovers(const QString& folder);

class DatabaseLock {
public:
    DatabaseLock();
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    // "<database>.kilit" beside the database's real file: every spelling of its path (a symbolic link
    // to it or to its folder) finds the same lock file.
    static QString lockFilePath(const QString& databasePath);
    // The id of another running process that holds the database's lock file, or 0 when none does
    // (no lock file, a stale one, or this process's own). Reads the file only; never creates one.
    static qint64 holder(const QString& databasePath);

    enum class Result { Acquired, HeldByOther, Failed };
    // Takes the lock of the database, waiting up to waitMs for a holder that is about to let go.
    Result acquire(const QString& databasePath, int waitMs = 1000);
    bool held() const;
    // After HeldByOther: the holder's process id.
    qint64 otherPid() const { return otherPid_; }
    void release();

private:
    std::unique_ptr<QLockFile> lock_;
    qint64 otherPid_ = 0;
};

} // namespace torvik
