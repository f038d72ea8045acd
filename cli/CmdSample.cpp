// torvik-cli sample: a new database holding the sample school, for trying the program and for
// engine runs.
#include "CliCommands.h"

#include "OperatorFactory.h"
#include "SampleSchool.h"
#include "SchoolDatabase.h"
#include "Settings.h"

#include <QFile>
#include <QFileInfo>

namespace torvik::cli {

int runSample(const Args& args) {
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
    try {
        cTabloOperatorFactory factory(&db);
        fillSampleSchool(factory);
    } catch (const DatabaseError& e) {
        // An empty file left behind would look like a school; the file is ours, made just now.
        db.close();
        QFile::remove(path);
        printError(e.message());
        return kExitError;
    }
    printLine(QStringLiteral("Örnek dershane oluşturuldu: %1").arg(path));
    return kExitOk;
}

} // namespace torvik::cli
