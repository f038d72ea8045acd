// The "EXCEL" button of the options window: writes the overall sheet of the loaded week into the
// current working directory and opens it in a spreadsheet program.
#pragma once
#include "export/OverallSheet.h"

#include <QString>

#include <functional>

class QWidget;

namespace torvik {

class AppContext;

// How the export starts a spreadsheet program. Tests install one that records the calls and starts
// nothing.
struct ExcelLauncher {
    // Opens the file in the platform's default program for .xls files; false when none started.
    std::function<bool(const QString& file)> openWithDefault;
    // Starts program with the file as its only argument, without a shell and without waiting;
    // false when it could not be started.
    std::function<bool(const QString& program, const QString& file)> startProgram;
};

// QDesktopServices for the default program, QProcess::startDetached for a chosen one.
ExcelLauncher systemExcelLauncher();

// Replaces the launcher the three-argument runExcelExport uses; returns the one it replaced.
ExcelLauncher setExcelLauncher(ExcelLauncher launcher);

// The question asked while no spreadsheet program could be started.
inline constexpr auto kExcelNotFoundQuestion =
    "MS Excel bulunamadi. Excel.exe dosyasini kendiniz bulmak istiyormusunuz?";

// The two workbook forms of the overall sheet: Excel 97 (the program's own BIFF8 writer) and the
// Office Open XML workbook with the same cells, merges and formats.
enum class ExcelFormat { Excel97, Xlsx };

// "Ogrcarsaf.xls" or "Ogrcarsaf.xlsx" and so on; empty for a kind without an Excel form.
QString overallSheetFileName(int kind, ExcelFormat format);

// Kind 5 writes "Ogrcarsaf.xls" (teachers), kind 6 "Sincarsaf.xls" (classes), from ctx.model() as
// it is loaded; the current week is set to 0 first, as "Ön İzleme" does. Then the default program
// for .xls files is opened; failing that, the program in the "excel" setting; failing that, the
// user is asked to find it, and the choice is stored as "excel". The caller closes the options
// window. Returns false, after showing why, when the workbook could not be written (then no
// program is started) or the kind has no Excel form; true once the workbook is written.
bool runExcelExport(AppContext& ctx, int kind, QWidget* parent);
bool runExcelExport(AppContext& ctx, int kind, QWidget* parent, const ExcelLauncher& launcher,
                    ExcelFormat format = ExcelFormat::Excel97, const OverallSheetOptions& options = {});
// The same with the installed launcher, in the given form ("Ogrcarsaf.xlsx" for teachers) and layout.
bool runExcelExport(AppContext& ctx, int kind, QWidget* parent, ExcelFormat format,
                    const OverallSheetOptions& options = {});

} // namespace torvik
