// torvik-cli import: a list (or a whole school) from a CSV, .xlsx or .xls file through the same checks
// the entry windows make, every row's verdict printed, everything accepted written in one transaction.
#include "CliCommands.h"

#include "ImportPlan.h"
#include "SchoolDatabase.h"
#include "SchoolTables.h"
#include "Settings.h"

#include <QDir>

namespace torvik::cli {

namespace {

void printUsage() {
    printError(QStringLiteral("Kullanım: torvik-cli import teachers|courses|classes|assignments|school DOSYA "
                              "[--sheet N] [--dry-run] [--database YOL]"));
}

bool kindOf(const QString& word, ImportKind& kind) {
    const struct {
        const char* word;
        ImportKind kind;
    } table[] = {{"teachers", ImportKind::Teachers},
                 {"courses", ImportKind::Courses},
                 {"classes", ImportKind::Classes},
                 {"assignments", ImportKind::Assignments}};
    for (const auto& t : table)
        if (word == QLatin1String(t.word)) {
            kind = t.kind;
            return true;
        }
    return false;
}

} // namespace

int runImport(const Args& args) {
    const QStringList rest = args.positional({QStringLiteral("--sheet"), QStringLiteral("--database")});
    if (rest.size() != 2) {
        printUsage();
        return kExitError;
    }
    const bool school = rest[0] == QLatin1String("school");
    ImportKind kind = ImportKind::Courses;
    if (!school && !kindOf(rest[0], kind)) {
        printError(QStringLiteral("Bilinmeyen liste: %1").arg(rest[0]));
        printUsage();
        return kExitError;
    }
    const SpreadsheetResult read = readSpreadsheet(rest[1]);
    if (!read.ok()) {
        printError(read.error);
        return kExitError;
    }

    QVector<ImportSheet> sheets;
    if (school) {
        for (const SheetTable& table : read.sheets) {
            ImportKind k;
            if (!importKindFromSheetName(table.name, k) && !guessKindFromHeader(table.rows.value(0), k)) {
                printLine(QStringLiteral("%1 sayfası tanınmadı; atlandı.").arg(table.name));
                continue;
            }
            sheets << ImportSheet::guessed(k, table);
        }
    } else {
        bool numeric = true;
        const int sheet = args.option(QStringLiteral("--sheet"), QStringLiteral("1")).toInt(&numeric);
        if (!numeric || sheet < 1 || sheet > read.sheets.size()) {
            printError(QStringLiteral("Sayfa 1 ile %1 arasında olmalı.").arg(read.sheets.size()));
            return kExitError;
        }
        sheets << ImportSheet::guessed(kind, read.sheets[sheet - 1]);
    }

    // An import changes the school's data: not while the program has the database open.
    if (!args.flag(QStringLiteral("--dry-run")) && !mayWriteDatabase(args, databaseArgument(args)))
        return kExitError;
    OpenedSchool opened;
    if (!openWithOperators(databaseArgument(args), opened)) return kExitError;
    SchoolTables& factory = *opened.factory;
    const bool dryRun = args.flag(QStringLiteral("--dry-run"));
    const ImportSummary s = torvik::runImport(factory, sheets, !dryRun);
    for (const QString& e : s.sheetErrors) printError(e);
    for (const RowVerdict& v : s.rows) {
        const QString where =
            sheets.size() > 1 ? sheets[v.sheet].table.name + QStringLiteral(", ") : QString();
        printLine(QStringLiteral("%1satır %2: %3: %4%5")
                      .arg(where)
                      .arg(v.row)
                      .arg(outcomeText(v.outcome, s.written), v.record,
                           v.reason.isEmpty() ? QString() : QStringLiteral(" — ") + v.reason));
    }
    if (!s.error.isEmpty()) {
        printError(QStringLiteral("Hiçbir kayıt yazılmadı.\n") + s.error);
        return kExitError;
    }
    printLine(QStringLiteral("%1: %2, zaten var: %3, reddedilen: %4.")
                  .arg(s.written ? QStringLiteral("Eklenen") : QStringLiteral("Eklenecek"))
                  .arg(s.added)
                  .arg(s.existing)
                  .arg(s.refused));
    if (dryRun) printLine(QStringLiteral("Deneme: veritabanına bir şey yazılmadı."));
    // A sheet that could not be taken at all counts as refused; with nothing taken it is an error.
    if (!s.sheetErrors.isEmpty()) return s.rows.isEmpty() ? kExitError : kExitIncomplete;
    return s.refused > 0 ? kExitIncomplete : kExitOk;
}

} // namespace torvik::cli
