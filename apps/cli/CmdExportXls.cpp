// torvik-cli export-xls: the overall sheet of a stored week as the same Excel workbook the options
// window's "EXCEL" button writes, for scripts and machines without a display.
#include "CliCommands.h"

#include "SchoolTables.h"
#include "Settings.h"
#include "WeekIO.h"
#include "export/OverallSheet.h"
#include "xlsx/XlsxSheetWriter.h"

#include <QDir>

#include <memory>

namespace torvik::cli {

namespace {

void printUsage() {
    printError(QStringLiteral("Kullanım: torvik-cli export-xls teachers|classes --out DOSYA.xls|DOSYA.xlsx "
                              "[--database YOL] [--week N] [--layout readable|designed]"));
}

} // namespace

int runExportXls(const Args& args) {
    const QStringList rest = args.positional({QStringLiteral("--out"), QStringLiteral("--database"),
                                              QStringLiteral("--week"), QStringLiteral("--layout")});
    const QString out = args.option(QStringLiteral("--out"));
    if (rest.size() != 1 || out.isEmpty() || out.startsWith(QLatin1String("--"))) {
        printUsage();
        return kExitError;
    }
    int kind = 0;
    if (rest.first() == QLatin1String("teachers"))
        kind = kOverallByTeacher;
    else if (rest.first() == QLatin1String("classes"))
        kind = kOverallByClass;
    else {
        printError(QStringLiteral("Bilinmeyen liste: %1 (teachers ya da classes olmalı)").arg(rest.first()));
        return kExitError;
    }
    // Weeks are numbered 1 to 6 as the windows show them.
    int week = 1;
    if (!parseWeek(args, week)) return kExitError;
    PrintOptions print;
    if (!parsePrintOptions(args, print)) return kExitError;

    OpenedSchool opened;
    if (!openAndLoadWeek(databaseArgument(args), week - 1, opened)) return kExitError;
    const std::unique_ptr<Model>& model = opened.model;

    QString error;
    // The file's extension picks the form: .xlsx for the Office Open XML workbook, else Excel 97.
    OverallSheetOptions options;
    options.readable = print.readable;
    options.week = week;
    const XlsWorkbook sheet = buildOverallSheet(*model, kind, settings::schoolName(), options);
    const bool xlsx = out.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
    if (!(xlsx ? saveAsXlsx(sheet, out, &error) : sheet.save(out, &error))) {
        printError(error);
        return kExitError;
    }
    printLine(QStringLiteral("Çalışma kitabı yazıldı: %1").arg(QDir::toNativeSeparators(out)));
    return kExitOk;
}

} // namespace torvik::cli
