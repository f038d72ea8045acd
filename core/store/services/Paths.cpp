// Program-relative paths, and the replacing rename.
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace torvik {

QString programDirectory() {
    QString dir = QCoreApplication::applicationDirPath();
    while (dir.size() > 1 && (dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\')))) dir.chop(1);
    return dir;
}

QString defaultDatabasePath() {
    return programDirectory() + QStringLiteral("/data/peryod.db");
}

bool renameReplacing(const QString& from, const QString& to) {
    std::error_code ec;
    std::filesystem::rename(QFileInfo(from).filesystemAbsoluteFilePath(),
                            QFileInfo(to).filesystemAbsoluteFilePath(), ec);
    return !ec;
}

QFileDevice::Permissions sharedFileMode() {
    QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
#ifdef Q_OS_UNIX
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
    QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".torvik-XXXXXX") + suffix));
    if (!temp.open()) return fail(temp.errorString());
    temp.close();
    const QString written = write(temp.fileName());
    if (!written.isEmpty()) return fail(written); // the temporary file goes with `temp`
    temp.setAutoRemove(false);
    // The temporary file is private to its owner; what it becomes is a file to share, so it gets the
    // mode of the file it replaces, or a new file's mode under the user's umask.
    QFile::setPermissions(temp.fileName(), target.exists() ? QFile::permissions(path) : sharedFileMode());
    if (!renameReplacing(temp.fileName(), path)) {
        QFile::remove(temp.fileName());
        return fail(QStringLiteral("Dosya yerine konamadı (başka bir programda açık olabilir)."));
    }
    return true;
}

} // namespace torvik
