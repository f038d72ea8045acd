// The master data written back out in the columns the spreadsheet import reads, so importing an
// exported file into an empty school gives the same courses, classes, teachers and assignments.
#pragma once
#include "ImportFields.h"
#include "Spreadsheet.h"

#include <QSet>

namespace torvik {

class SchoolTables;

struct ExportSheet {
    SheetTable table;         // a header row, then one row per record in key order
    QSet<int> numericColumns; // written as numbers into a workbook
};

// One kind's records: courses, classes with their week-1 attendance, teachers, the
// class-teacher-course rows of every week, or the teachers' closed hours. The sheet is named as
// importKindName gives. An empty school gives the header rows alone: the workbook to fill in.
ExportSheet exportSheet(SchoolTables& factory, ImportKind kind);

// CSV as Excel on a Turkish system reads it: UTF-8 with a byte-order mark, ';' between fields, CRLF.
QByteArray csvBytes(const SheetTable& table);

// The file is written through a temporary file that replaces path only when complete. On failure
// error receives a Turkish message and an existing file at path is left as it was.
bool writeCsvFile(const QString& path, const SheetTable& table, QString* error);
bool writeXlsxFile(const QString& path, const QVector<ExportSheet>& sheets, QString* error);

// The kinds into path: ".csv" takes exactly one kind, ".xlsx" any, one sheet each.
bool exportMasterData(SchoolTables& factory, const QVector<ImportKind>& kinds, const QString& path,
                      QString* error);

} // namespace torvik
