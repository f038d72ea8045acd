// torvik-cli init: a new empty school database, made as the program makes it on first start.
#include "CliCommands.h"

#include "SchoolDatabase.h"
#include "Settings.h"

namespace torvik::cli {

int runInit(const Args& args) {
    const QString path = databaseArgument(args);
    const OpenResult r = createSchoolDatabaseFile(path, PasswordStore::read(path));
    if (!r.ok()) {
        printError(r.message);
        return kExitError;
    }
    printLine(QStringLiteral("Veritabanı oluşturuldu: %1").arg(path));
    return kExitOk;
}

} // namespace torvik::cli
