// The workbooks of the Excel 97 writer written as .xlsx (Office Open XML) through libxlsxwriter: the
// same sheets, cells, merged ranges, column widths, fonts, borders, alignment, rotation and page setup.
#pragma once
#include "xls/XlsWorkbook.h"

#include <QString>

namespace torvik {

// Writes through a temporary file beside path that replaces it only when complete; on failure
// errorText gets a Turkish message and an existing file at path is left as it was.
bool saveAsXlsx(const XlsWorkbook& workbook, const QString& path, QString* errorText = nullptr);

} // namespace torvik
