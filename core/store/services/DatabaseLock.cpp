// The program's lock file, on QLockFile: the file holds the process id, the program's name and the
// machine, and a file whose process has ended (or whose id now belongs to another program) is stale.
#include "DatabaseLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <unistd.h>
#endif

namespace torvik {

bool processIsRunning(qint64 pid) {
    if (pid <= 0) return false;
#ifdef Q_OS_WIN
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!h) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    CloseHandle(h);
    return running;
#else
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#endif
}

void removeFilesOfEndedProcesses(const QString& folder, const QString& prefix) {
    for (const QFileInfo& f :
         QDir(folder).entryInfoList({prefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System)) {
        bool numeric = false;
        const qint64 pid = f.fileName().mid(prefix.size()).section(u'-', 0, 0).toLongLong(&numeric);
        if (numeric && !processIsRunning(pid)) QFile::remove(f.absoluteFilePath());
    }
}

namespace {

// The program that runs under pid, where the system tells it; empty when it does not.
QString programOf(qint64 pid) {
#ifdef Q_OS_LINUX
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    return QFileInfo(exe).fileName();
#else
    Q_UNUSED(pid);
    return QString();
#endif
}

} // namespace

DatabaseLock::DatabaseLock() = default;

DatabaseLock::~DatabaseLock() {
    release();
}

QString DatabaseLock::lockFilePath(const QString& databasePath) {
    return QFileInfo(databasePath).absoluteFilePath() + QStringLiteral(".kilit");
}

qint64 DatabaseLock::holder(const QString& databasePath) {
    QLockFile file(lockFilePath(databasePath));
    qint64 pid = 0;
    QString host, app;
    if (!file.getLockInfo(&pid, &host, &app)) return 0;
    if (pid == QCoreApplication::applicationPid()) return 0;
    // A holder on another machine (a shared folder) cannot be checked: it counts as running.
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) return pid;
    if (!processIsRunning(pid)) return 0;
    const QString running = programOf(pid);
    if (!running.isEmpty() && !app.isEmpty() && QFileInfo(app).fileName() != running) return 0;
    return pid;
}

DatabaseLock::Result DatabaseLock::acquire(const QString& databasePath, int waitMs) {
    release();
    otherPid_ = 0;
    auto lock = std::make_unique<QLockFile>(lockFilePath(databasePath));
    // Only the holder's death makes the lock stale, never its age: the program runs for hours.
    lock->setStaleLockTime(0);
    if (lock->tryLock(waitMs)) {
        lock_ = std::move(lock);
        return Result::Acquired;
    }
    if (lock->error() != QLockFile::LockFailedError) return Result::Failed;
    QString host, app;
    lock->getLockInfo(&otherPid_, &host, &app);
    return Result::HeldByOther;
}

bool DatabaseLock::held() const {
    return lock_ && lock_->isLocked();
}

void DatabaseLock::release() {
    if (lock_) lock_->unlock();
    lock_.reset();
}

} // namespace torvik
