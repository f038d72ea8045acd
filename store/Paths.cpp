// Program-relative paths.
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>

namespace torvik {

QString programDirectory() {
    QString dir = QCoreApplication::applicationDirPath();
    while (dir.size() > 1 && (dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\')))) dir.chop(1);
    return dir;
}

QString defaultDatabasePath() {
    return programDirectory() + QStringLiteral("/data/peryod.db");
}

} // namespace torvik
