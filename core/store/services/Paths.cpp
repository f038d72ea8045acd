// Program-relative paths, and the replacing rename.
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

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
    if (!renameReplacing(temp.fileName(), path)) {
        QFile::remove(temp.fileName());
        return fail(QStringLiteral("Dosya yerine konamadı (başka bir programda açık olabilir)."));
    }
    return true;
}

} // namespace torvik
