// Tables read from a spreadsheet file: CSV (comma, semicolon or tab; UTF-8, UTF-16 or Windows-1254),
// Office Open XML workbooks (.xlsx) and Excel 97 workbooks (.xls), every cell as text.
#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

namespace torvik {

// One sheet: rows of cell texts as the file holds them (numbers written without a needless ".0"),
// trailing empty cells and rows dropped; rows may have different lengths.
struct SheetTable {
    QString name;
    QVector<QStringList> rows;

    int columnCount() const;
    // The text of a cell, empty outside the table.
    QString cell(int row, int col) const;
};

struct SpreadsheetResult {
    QVector<SheetTable> sheets;
    QString error;    // Turkish, names the file; empty when it was read
    QString format;   // "CSV", "XLSX" or "XLS"
    QString encoding; // CSV only: "UTF-8", "UTF-16" or "Windows-1254"
    QChar delimiter;  // CSV only
    bool ok() const { return error.isEmpty(); }
};

// Files beyond these are refused rather than read into memory.
inline constexpr qint64 kMaxSpreadsheetBytes = 64 * 1024 * 1024;
inline constexpr int kMaxSpreadsheetRows = 100000;
inline constexpr int kMaxSpreadsheetColumns = 256;

// Reads every sheet. The format comes from the file's first bytes (a zip archive is a workbook, a
// compound file an Excel 97 workbook, anything else text), not from its name.
SpreadsheetResult readSpreadsheet(const QString& path);

// The pieces of the CSV reader, for the tests and the other readers.
// Decodes the bytes: a byte-order mark decides; otherwise valid UTF-8 is UTF-8, anything else
// Windows-1254 (the Turkish code page Excel writes on Windows).
QString decodeText(const QByteArray& bytes, QString* encoding = nullptr);
// The one of ',', ';' and tab that splits the first lines into the most equal, widest rows.
QChar guessDelimiter(const QString& text);
// RFC 4180 fields: quotes around a field allow the delimiter, line breaks and doubled quotes in it.
QVector<QStringList> parseCsv(const QString& text, QChar delimiter);

// A number as a spreadsheet cell shows it: whole numbers without a fraction.
QString numberText(double value);

// Drops empty cells at the ends of rows and empty rows at the end.
void trimTable(QVector<QStringList>& rows);

// The two workbook readers behind readSpreadsheet (bytes already read, path for messages).
SpreadsheetResult readXlsx(const QByteArray& bytes, const QString& path);
SpreadsheetResult readXls(const QString& path);

} // namespace torvik
