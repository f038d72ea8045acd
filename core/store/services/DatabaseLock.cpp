// The program's lock file, on QLockFile: the file holds the process id, the program's name and the
// machine, and a file whose process has ended (or whose id now belongs to another program) is stale.
#include "DatabaseLock.h"

#include "Paths.h"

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

namespace {

// The process id in "<prefix><pid>[-...]", or 0.
qint64 pidAfter(const QString& name, qsizetype at) {
    bool numeric = false;
    const qint64 pid = name.mid(at).section(u'-', 0, 0).toLongLong(&numeric);
    return numeric ? pid : 0;
}

void removeLeftover(const QFileInfo& f) {
    if (f.isDir() && !f.isSymLink())
        QDir(f.absoluteFilePath()).removeRecursively();
    else
        QFile::remove(f.absoluteFilePath());
}

constexpr QDir::Filters kEverything =
    QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

} // namespace

void removeFilesOfEndedProcesses(const QString& folder, const QString& prefix) {
    for (const QFileInfo& f : QDir(folder).entryInfoList({prefix + u'*'}, kEverything)) {
        const qint64 pid = pidAfter(f.fileName(), prefix.size());
        if (pid > 0 && !processIsRunning(pid)) removeLeftover(f);
    }
}

void sweepLeftovers(const QString& databasePath) {
    const QFileInfo info(realFilePath(databasePath));
    const QString folder = info.absolutePath();
    for (const QString& kind : {QStringLiteral(".yukleniyor-"), QStringLiteral(".yeni-")})
        removeFilesOfEndedProcesses(folder, info.fileName() + kind);
    sweepBackupLeftovers(folder);
}

void sweepBackupLeftovers(const QString& folder) {
    const QString writing = QStringLiteral(".yaziliyor-");
    for (const QFileInfo& f : QDir(folder).entryInfoList({u'*' + writing + u'*'}, kEverything)) {
        const qint64 pid = pidAfter(f.fileName(), f.fileName().lastIndexOf(writing) + writing.size());
        if (pid > 0 && !processIsRunning(pid)) removeLeftover(f);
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
    return realFilePath(databasePath) + QStringLiteral(".kilit");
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
        // Readable by all (others look for the holder), writable by its owner whatever the umask.
        QFile::setPermissions(lockFilePath(databasePath), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                              QFileDevice::ReadGroup |
                                                              QFileDevice::ReadOther);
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
