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
                              "[--database YOL] [--week N]"));
}

} // namespace

int runExportXls(const Args& args) {
    const QStringList rest =
        args.positional({QStringLiteral("--out"), QStringLiteral("--database"), QStringLiteral("--week")});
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
    bool numeric = true;
    const int week = args.option(QStringLiteral("--week"), QStringLiteral("1")).toInt(&numeric);
    if (!numeric || week < 1 || week > kWeeks) {
        printError(QStringLiteral("Hafta 1 ile %1 arasında olmalı.").arg(kWeeks));
        return kExitError;
    }

    OpenedSchool opened;
    if (!openAndLoadWeek(databaseArgument(args), week - 1, opened)) return kExitError;
    const std::unique_ptr<Model>& model = opened.model;

    QString error;
    // The file's extension picks the form: .xlsx for the Office Open XML workbook, else Excel 97.
    const XlsWorkbook sheet = buildOverallSheet(*model, kind, settings::schoolName());
    const bool xlsx = out.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
    if (!(xlsx ? saveAsXlsx(sheet, out, &error) : sheet.save(out, &error))) {
        printError(error);
        return kExitError;
    }
    printLine(QStringLiteral("Çalışma kitabı yazıldı: %1").arg(QDir::toNativeSeparators(out)));
    return kExitOk;
}

} // namespace torvik::cli
