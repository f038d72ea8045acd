// Writing the overall sheet for the options window and handing it to a spreadsheet program: the
// platform's default one first, then the program the user chose before, then asking for one.
#include "ExcelExport.h"

#include "AppContext.h"
#include "Settings.h"
#include "export/OverallSheet.h"
#include "xlsx/XlsxSheetWriter.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace torvik {

namespace {

ExcelLauncher& installedLauncher() {
    static ExcelLauncher launcher = systemExcelLauncher();
    return launcher;
}

void openWorkbook(Prompts& prompts, QWidget* parent, const QString& file, const ExcelLauncher& launcher) {
    if (launcher.openWithDefault && launcher.openWithDefault(file)) return;
    QString program = settings::excelPath();
    auto start = [&] {
        return !program.isEmpty() && launcher.startProgram && launcher.startProgram(program, file);
    };
    while (!start()) {
        if (!prompts.okCancel(parent, QString::fromUtf8(kExcelNotFoundQuestion))) return;
        const QString dir = program.isEmpty() ? QString() : QFileInfo(program).absolutePath();
        const QString chosen =
            prompts.openFile(parent, QStringLiteral("Excel programını seçin"), dir, QString());
        // A cancelled dialog keeps the previous choice, which is stored and tried again.
        if (!chosen.isEmpty()) program = chosen;
        settings::setExcelPath(program);
    }
}

} // namespace

ExcelLauncher systemExcelLauncher() {
    ExcelLauncher l;
    l.openWithDefault = [](const QString& file) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    };
    l.startProgram = [](const QString& program, const QString& file) {
        if (program.isEmpty()) return false;
        return QProcess::startDetached(program, QStringList{file});
    };
    return l;
}

ExcelLauncher setExcelLauncher(ExcelLauncher launcher) {
    ExcelLauncher previous = std::move(installedLauncher());
    installedLauncher() = std::move(launcher);
    return previous;
}

QString overallSheetFileName(int kind, ExcelFormat format) {
    const QString name = overallSheetFileName(kind);
    return format == ExcelFormat::Xlsx && !name.isEmpty() ? name + QLatin1Char('x') : name;
}

bool runExcelExport(AppContext& ctx, int kind, QWidget* parent) {
    return runExcelExport(ctx, kind, parent, installedLauncher());
}

bool runExcelExport(AppContext& ctx, int kind, QWidget* parent, ExcelFormat format,
                    const OverallSheetOptions& options) {
    return runExcelExport(ctx, kind, parent, installedLauncher(), format, options);
}

bool runExcelExport(AppContext& ctx, int kind, QWidget* parent, const ExcelLauncher& launcher,
                    ExcelFormat format, const OverallSheetOptions& options) {
    if (!isOverallSheetKind(kind)) {
        ctx.prompts().error(parent, QStringLiteral("Excel'e yalnızca çarşaf listeler aktarılabilir."));
        return false;
    }
    Model& model = ctx.model();
    model.run.currentWeek = 0;
    const XlsWorkbook workbook = buildOverallSheet(model, kind, settings::schoolName(), options);
    // The file's full path goes to the program, so it is found whatever that program's own folder is.
    const QString path = QDir::current().absoluteFilePath(overallSheetFileName(kind, format));
    QString error;
    const bool saved =
        format == ExcelFormat::Xlsx ? saveAsXlsx(workbook, path, &error) : workbook.save(path, &error);
    if (!saved) {
        ctx.prompts().error(parent, error);
        return false;
    }
    openWorkbook(ctx.prompts(), parent, path, launcher);
    return true;
}

} // namespace torvik
