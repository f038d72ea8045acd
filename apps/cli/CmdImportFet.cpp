// torvik-cli import-fet: a FET file's school into week 1 of the database, with the report of what
// came in, what was adjusted and what this program cannot hold.
#include "CliCommands.h"

#include "FetImport.h"
#include "ImportPlan.h"
#include "SchoolDatabase.h"
#include "SchoolTables.h"
#include "Settings.h"

namespace torvik::cli {

int runImportFet(const Args& args) {
    const QStringList rest = args.positional({QStringLiteral("--database")});
    if (rest.size() != 1) {
        printError(QStringLiteral("Kullanım: torvik-cli import-fet DOSYA.fet [--dry-run] [--database YOL]"));
        return kExitError;
    }
    const FetReadResult read = readFetFile(rest.first());
    if (!read.ok()) {
        printError(read.error);
        return kExitError;
    }
    // An import changes the school's data: not while the program has the database open.
    if (!args.flag(QStringLiteral("--dry-run")) && !mayWriteDatabase(args, databaseArgument(args)))
        return kExitError;
    OpenedSchool opened;
    if (!openWithOperators(databaseArgument(args), opened)) return kExitError;
    SchoolTables& factory = *opened.factory;
    const bool dryRun = args.flag(QStringLiteral("--dry-run"));
    // Said before anything is written, also on a trial run.
    const QString notice = existingDataNotice(schoolContents(factory));
    if (!notice.isEmpty()) printLine(QStringLiteral("Uyarı: ") + notice);
    const FetImportReport r = runFetImport(factory, read.school, !dryRun);
    if (!r.error.isEmpty()) {
        printError(QStringLiteral("Hiçbir kayıt yazılmadı.\n") + r.error);
        return kExitError;
    }
    printLine(dryRun ? QStringLiteral("Aktarılacaklar:") : QStringLiteral("Aktarılanlar:"));
    for (const QString& l : r.imported) printLine(QStringLiteral("  ") + l);
    if (!r.notes.isEmpty()) printLine(QStringLiteral("Notlar:"));
    for (const QString& l : r.notes) printLine(QStringLiteral("  ") + l);
    if (!r.dropped.isEmpty()) printLine(QStringLiteral("Aktarılamayanlar:"));
    for (const QString& l : r.dropped) printLine(QStringLiteral("  ") + l);
    if (dryRun) printLine(QStringLiteral("Deneme: veritabanına bir şey yazılmadı."));
    return r.dropped.isEmpty() ? kExitOk : kExitIncomplete;
}

} // namespace torvik::cli
