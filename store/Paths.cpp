// Program-relative paths, and the replacing rename.
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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

} // namespace torvik
