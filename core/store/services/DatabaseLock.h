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

// Removes the files "<prefix><pid>[-...]" in folder whose process no longer runs: what a creation or a
// restore cut short left behind under its temporary name.
void removeFilesOfEndedProcesses(const QString& folder, const QString& prefix);

class DatabaseLock {
public:
    DatabaseLock();
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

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
