// torvik-cli init: a new empty school database, made as the program makes it on first start.
#include "CliCommands.h"

#include "SchoolDatabase.h"
#include "Settings.h"

#include <QFileInfo>

namespace torvik::cli {

int runInit(const Args& args) {
    const QString path = databaseArgument(args);
    if (QFileInfo::exists(path)) {
        printError(QStringLiteral("Dosya zaten var, üzerine yazılmadı: %1").arg(path));
        return kExitError;
    }
    Database db;
    const OpenResult r = createSchoolDatabase(db, path, PasswordStore::read());
    if (!r.ok()) {
        printError(r.message);
        return kExitError;
    }
    printLine(QStringLiteral("Veritabanı oluşturuldu: %1").arg(path));
    return kExitOk;
}

} // namespace torvik::cli
