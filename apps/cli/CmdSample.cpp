// torvik-cli sample: a new database holding the sample school, for trying the program and for
// engine runs. The school is written before the file takes its name, so an interrupted run leaves none.
#include "CliCommands.h"

#include "SampleSchool.h"
#include "SchoolDatabase.h"
#include "SchoolTables.h"
#include "Settings.h"

namespace torvik::cli {

int runSample(const Args& args) {
    const QString path = databaseArgument(args);
    const OpenResult r = createSchoolDatabaseFile(path, PasswordStore::read(path), [](Database& db) {
        SchoolTables factory(&db);
        fillSampleSchool(factory);
    });
    if (!r.ok()) {
        printError(r.message);
        return kExitError;
    }
    printLine(QStringLiteral("Örnek dershane oluşturuldu: %1").arg(path));
    return kExitOk;
}

} // namespace torvik::cli
