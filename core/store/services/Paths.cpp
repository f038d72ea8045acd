// Program-relative paths, and the replacing rename.
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace torvik {

// Path and file helpers that locate the database, vet and open input files, and create, rename and
// replace files and folders. Input passes a check by name and, outside Windows, a second one on
// the opened descriptor before any caller reads from it. Output goes the other way:
// writeReplacing() has a callback fill a temporary file, settles its permissions, then hands it to
// renameReplacing(). The functions keep no state between calls; failures come back as false, an
// empty result or a Turkish message, depending on the function. Most work has a POSIX branch and a
// Qt-based one for Windows.
QString programDirectory() {
    // Trailing separators are cut so callers can append "/data/..." directly: "/opt/app/" becomes
    // "/opt/app". The length test leaves a bare "/" alone.
    QString dir = QCoreApplication::applicationDirPath();
    while (dir.size() > 1 && (dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\')))) dir.chop(1);
    return dir;
}

QString defaultDatabasePath() {
    return programDirectory() + QStringLiteral("/data/peryod.db");
}

// canonicalFilePath() is empty for a file that does not exist, so then only the folder is resolved
// and the name appended. If "/link" points to "/srv/data", a missing "/link/a.db" becomes
// "/srv/data/a.db". The lock file's path is built on this, so it comes out the same before and
// after the database is created, provided the name itself is not a link.
QString realFilePath(const QString& path) {
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    if (!real.isEmpty()) return real;
    const QString folder = QDir(info.absolutePath()).canonicalPath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
}

// Device and inode are compared when both files exist, which also matches two hard links whose
// paths differ. One existing and one missing file are different; if neither can be read by stat(),
// the resolved paths decide.
bool isSameFile(const QString& a, const QString& b) {
#ifndef Q_OS_WIN
    struct stat sa {
    }, sb{};
    const bool hasA = ::stat(QFile::encodeName(a).constData(), &sa) == 0;
    const bool hasB = ::stat(QFile::encodeName(b).constData(), &sb) == 0;
    if (hasA && hasB) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    if (hasA != hasB) return false;
#endif
    return realFilePath(a) == realFilePath(b);
}

namespace {

#ifndef Q_OS_WIN
// The Turkish reason for a file of the given stat mode that is not a regular file; empty for one.
QString notRegularReason(const QString& shown, mode_t mode) {
    if (S_ISREG(mode)) return QString();
    if (S_ISDIR(mode)) return QStringLiteral("\"%1\" bir klasör; bir dosya seçiniz.").arg(shown);
    const QString kind = S_ISFIFO(mode)                   ? QStringLiteral("adlandırılmış bir boru")
                         : S_ISSOCK(mode)                 ? QStringLiteral("bir soket")
                         : S_ISCHR(mode) || S_ISBLK(mode) ? QStringLiteral("bir aygıt")
                                                          : QStringLiteral("özel bir dosya");
    return QStringLiteral("\"%1\" sıradan bir dosya değil (%2); okunmadı.").arg(shown, kind);
}
#endif

} // namespace

// Returns an empty string when nothing stands against reading the file. stat() follows symbolic
// links, so a link to a regular file is accepted and judged by its target.
QString inputFileProblem(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
#ifndef Q_OS_WIN
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT
                   ? QStringLiteral("\"%1\" dosyası bulunamadı.").arg(shown)
                   : QStringLiteral("\"%1\" dosyası okunamadı: %2.").arg(shown, systemErrorText(errno));
    const QString odd = notRegularReason(shown, st.st_mode);
    if (!odd.isEmpty()) return odd;
    if (::access(QFile::encodeName(path).constData(), R_OK) != 0)
        return QStringLiteral("\"%1\" dosyası okunamadı: %2.").arg(shown, systemErrorText(errno));
    return QString();
#else
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("\"%1\" dosyası bulunamadı.").arg(shown);
    if (info.isDir()) return QStringLiteral("\"%1\" bir klasör; bir dosya seçiniz.").arg(shown);
    if (!info.isFile()) return QStringLiteral("\"%1\" sıradan bir dosya değil; okunmadı.").arg(shown);
    if (!info.isReadable()) return QStringLiteral("\"%1\" dosyası okunamadı: erişim izni yok.").arg(shown);
    return QString();
#endif
}

// On failure the reason goes to why, which may be null; on success why is left untouched.
bool openInputFile(QFile& file, const QString& path, QString* why) {
    const QString problem = inputFileProblem(path);
    if (!problem.isEmpty()) {
        if (why) *why = problem;
        return false;
    }
#ifndef Q_OS_WIN
    const QString shown = QDir::toNativeSeparators(path);
    // Without O_NONBLOCK, opening a pipe waits for a writer; a regular file ignores the flag.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (why) *why = QStringLiteral("\"%1\" dosyası okunamadı: %2.").arg(shown, systemErrorText(errno));
        return false;
    }
    // The name may have come to mean another file since the first check, so the type is tested
    // again on the descriptor that will actually be read.
    struct stat st {};
    QString odd = ::fstat(fd, &st) == 0 ? notRegularReason(shown, st.st_mode)
                                        : QStringLiteral("\"%1\" dosyası okunamadı.").arg(shown);
    // O_NONBLOCK was needed only for the open itself; the other status flags are read back and
    // kept.
    if (odd.isEmpty() && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        odd = QStringLiteral("\"%1\" dosyası okunamadı.").arg(shown);
    // With AutoCloseHandle the descriptor belongs to file once open() succeeds; on the failure
    // path it is closed here.
    if (!odd.isEmpty() || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (why) *why = odd.isEmpty() ? QStringLiteral("\"%1\" dosyası okunamadı.").arg(shown) : odd;
        return false;
    }
    return true;
#else
    file.setFileName(path);
    if (file.open(QIODevice::ReadOnly)) return true;
    if (why) *why = QStringLiteral("\"%1\" dosyası okunamadı.").arg(QDir::toNativeSeparators(path));
    return false;
#endif
}

bool makeFolder(const QString& folder, int mode) {
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // A folder that already exists counts as success and keeps its permissions; mode applies only
    // to folders made below.
    if (QFileInfo(absolute).isDir()) return true;
#ifndef Q_OS_WIN
    // From the top down: every folder made here gets the mode, not what the umask leaves of it.
    const QStringList parts = absolute.split(u'/', Qt::SkipEmptyParts);
    QString path;
    for (const QString& part : parts) {
        path += u'/' + part;
        const QByteArray name = QFile::encodeName(path);
        if (::mkdir(name.constData(), mode_t(mode)) == 0) {
            // mkdir() filters the mode through the umask: 0770 under umask 022 gives 0750, and
            // chmod() restores 0770.
            if (::chmod(name.constData(), mode_t(mode)) != 0) return false;
        } else if (errno != EEXIST) {
            return false;
        }
    }
    // EEXIST is also reported when a plain file has the name, so the final path is checked to be a
    // folder.
    return QFileInfo(absolute).isDir();
#else
    Q_UNUSED(mode);
    return QDir().mkpath(absolute);
#endif
}

bool renameNoReplace(const QString& from, const QString& to) {
#ifndef Q_OS_WIN
    const QByteArray a = QFile::encodeName(QFileInfo(from).absoluteFilePath());
    const QByteArray b = QFile::encodeName(QFileInfo(to).absoluteFilePath());
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0) return true;
    // Only these two errors mean the flag is unsupported and lead to the hard link; any other,
    // such as EEXIST for a taken name, is final.
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // A file system without the flag: a hard link fails as well when the name is taken.
    if (::link(a.constData(), b.constData()) != 0) return false;
    ::unlink(a.constData());
    return true;
#else
    return !QFileInfo::exists(to) && QFile::rename(from, to);
#endif
}

// Flushes the folder's own entries, so that a rename inside it survives a power failure. This is
// best effort: errors are not reported.
void syncFolder(const QString& folder) {
#ifndef Q_OS_WIN
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    Q_UNUSED(folder);
#endif
}

// base is a path prefix, not the parent folder: "/srv/x-" yields "/srv/x-" plus six random
// characters. The caller has to remove the folder.
QString makePrivateFolder(const QString& base, QString* why) {
#ifndef Q_OS_WIN
    QByteArray name = QFile::encodeName(base + QStringLiteral("XXXXXX"));
    if (::mkdtemp(name.data())) return QFile::decodeName(name);
    if (why)
        *why = QStringLiteral("\"%1\" klasöründe geçici bir klasör oluşturulamadı: %2.")
                   .arg(QDir::toNativeSeparators(QFileInfo(base).absolutePath()), systemErrorText(errno));
    return QString();
#else
    QTemporaryDir dir(base + QStringLiteral("XXXXXX"));
    if (!dir.isValid()) {
        if (why) *why = QStringLiteral("Geçici bir klasör oluşturulamadı.");
        return QString();
    }
    // Otherwise the destructor would delete the folder on return.
    dir.setAutoRemove(false);
    return dir.path();
#endif
}

// std::filesystem::rename() overwrites an existing target, which QFile::rename() refuses to do.
// Both paths must lie on the same file system.
bool renameReplacing(const QString& from, const QString& to) {
    std::error_code ec;
    std::filesystem::rename(QFileInfo(from).filesystemAbsoluteFilePath(),
                            QFileInfo(to).filesystemAbsoluteFilePath(), ec);
    return !ec;
}

QFileDevice::Permissions sharedFileMode() {
    QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
#ifndef Q_OS_WIN
    // The umask can only be read by setting it, so the old value is put back at once. With 022,
    // the starting 0666 becomes 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (mask & S_IWGRP) mode &= ~QFileDevice::WriteGroup;
    if (mask & S_IRGRP) mode &= ~QFileDevice::ReadGroup;
    if (mask & S_IWOTH) mode &= ~QFileDevice::WriteOther;
    if (mask & S_IROTH) mode &= ~QFileDevice::ReadOther;
    if (mask & S_IWUSR) mode &= ~QFileDevice::WriteOwner;
    if (mask & S_IRUSR) mode &= ~QFileDevice::ReadOwner;
#endif
    // Qt reports the owner's rights also as the user's.
    if (mode & QFileDevice::ReadOwner) mode |= QFileDevice::ReadUser;
    if (mode & QFileDevice::WriteOwner) mode |= QFileDevice::WriteUser;
    return mode;
}

bool writeReplacing(const QString& path, const QString& suffix,
                    const std::function<QString(const QString& temporary)>& write, QString* why) {
    auto fail = [&](const QString& reason) {
        if (why) *why = reason;
        return false;
    };
    const QFileInfo target(path);
    if (!target.absoluteDir().exists()) return fail(QStringLiteral("Klasör yok."));
    // Created in the target's own folder because a rename cannot cross file systems.
    QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".torvik-XXXXXX") + suffix));
    if (!temp.open()) return fail(temp.errorString());
    // Closed so that write() can open it by name; the file stays on disk until temp is destroyed.
    temp.close();
    const QString written = write(temp.fileName());
    if (!written.isEmpty()) return fail(written); // the temporary file goes with `temp`
    temp.setAutoRemove(false);
    // The temporary file is private to its owner; what it becomes is a file to share, so it gets the
    // mode of the file it replaces, or a new file's mode under the user's umask.
    QFile::setPermissions(temp.fileName(), target.exists() ? QFile::permissions(path) : sharedFileMode());
    if (!renameReplacing(temp.fileName(), path)) {
        // Automatic removal is already off, so the temporary file must be deleted by hand; the old
        // target remains in place.
        QFile::remove(temp.fileName());
        return fail(QStringLiteral("Dosya yerine konamadı (başka bir programda açık olabilir)."));
    }
    return true;
}

} // namespace torvik
