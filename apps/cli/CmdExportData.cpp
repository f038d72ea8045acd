// torvik-cli export: the master data as CSV or .xlsx in the columns the import reads; an empty school
// gives the workbook to fill in.
#include "CliCommands.h"

#include "MasterExport.h"
#include "SchoolDatabase.h"
#include "SchoolTables.h"
#include "Settings.h"

#include <QDir>

namespace torvik::cli {

// Exports one list, or the whole school, to the file named by --out. The single positional word is
// looked up in a table that turns it into the kinds to write, then the database is opened and both
// go to exportMasterData. Arguments are checked before the database is opened, so a mistyped
// command ends with the usage text alone.
int runExportData(const Args& args) {
    const QStringList rest = args.positional({QStringLiteral("--out"), QStringLiteral("--database")});
    const QString out = args.option(QStringLiteral("--out"));
    const struct {
        const char* word;
        QVector<ImportKind> kinds;
    } table[] = {{"teachers", {ImportKind::Teachers}},
                 {"courses", {ImportKind::Courses}},
                 {"classes", {ImportKind::Classes}},
                 {"assignments", {ImportKind::Assignments}},
                 {"closed-hours", {ImportKind::ClosedHours}},
                 {"school", QVector<ImportKind>(std::begin(kImportKinds), std::end(kImportKinds))}};
    const QVector<ImportKind>* kinds = nullptr;
    // The pointer stays null unless exactly one word is given and it matches a row. It points into
    // the local table, which must therefore live until the export is done.
    for (const auto& t : table)
        if (rest.size() == 1 && rest.first() == QLatin1String(t.word)) kinds = &t.kinds;
    // A name starting with "--" is refused, since it is more likely the next option than a file.
    if (!kinds || out.isEmpty() || out.startsWith(QLatin1String("--"))) {
        printError(
            QStringLiteral("Kullanım: torvik-cli export teachers|courses|classes|assignments|closed-hours|"
                           "school --out DOSYA.xlsx|DOSYA.csv [--database YOL]"));
        return kExitError;
    }
    OpenedSchool opened;
    if (!openWithOperators(databaseArgument(args), opened)) return kExitError;
    SchoolTables& factory = *opened.factory;
    QString error;
    if (!exportMasterData(factory, *kinds, out, &error)) {
        printError(error);
        return kExitError;
    }
    printLine(QStringLiteral("Yazıldı: %1").arg(QDir::toNativeSeparators(out)));
    return kExitOk;
}

} // namespace torvik::cli
