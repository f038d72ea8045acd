// The overall sheets as Excel 97 workbooks: every teacher (or class) of the loaded week side by side,
// 21 to a block and a sheet, one pair of rows per lesson hour that holds a lesson anywhere in the school.
#pragma once
#include "Model.h"
#include "xls/XlsWorkbook.h"

#include <QDate>
#include <QString>

namespace torvik {

// Report kinds of the options window that have an Excel form.
inline constexpr int kOverallByTeacher = 5;
inline constexpr int kOverallByClass = 6;

inline bool isOverallSheetKind(int kind) {
    return kind == kOverallByTeacher || kind == kOverallByClass;
}

// "Ogrcarsaf.xls" for teachers, "Sincarsaf.xls" for classes, empty for any other kind.
QString overallSheetFileName(int kind);

// Members per block, and the mark written where a member has no lesson.
inline constexpr int kOverallBlockSize = 21;
inline constexpr auto kOverallEmptyMark = "- - - - -";
// The readable workbook's mark for an hour that is no lesson time of the member (an em dash).
inline constexpr QChar kNotAttendedMark{0x2014};

// The readable layout of the workbooks ("Okunaklı düzen"), off by default.
struct OverallSheetOptions {
    bool readable = false;
    int week = 1; // as the windows number it
    QDate printDate = QDate::currentDate();
};

// Builds the workbook of the given kind from the grids of the model; schoolName heads every block.
// Block b (members 21 b + 1 ...) is sheet b, "Sayfa1", "Sayfa2", ..., each laid out from row 3 and
// printed landscape, one page wide, its title and header rows and its day and hour columns repeated
// on every page. Any kind other than the two overall sheets gives an empty workbook.
XlsWorkbook buildOverallSheet(const Model& model, int kind, const QString& schoolName);
// With the readable layout: the school's days and hours as the readable printouts show them, a lesson of
// several hours merged into one cell, a dash for hours that are no lesson time of the member, sheets
// named "Öğretmenler 1-21" (or "Sınıflar ..."), the school, title, week and print date as page header,
// "Sayfa n / m" as footer, a page break before every day, and a last sheet "Açıklamalar" with the codes'
// names and the marks' meaning.
XlsWorkbook buildOverallSheet(const Model& model, int kind, const QString& schoolName,
                              const OverallSheetOptions& options);

} // namespace torvik
