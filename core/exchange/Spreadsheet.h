// Tables read from a spreadsheet file: CSV (comma, semicolon or tab; UTF-8, UTF-16 or Windows-1254),
// Office Open XML workbooks (.xlsx) and Excel 97 workbooks (.xls), every cell as text. A file is read
// only when its name and its content agree on the format, and a text that is damaged (bytes that are
// no character, NUL, an open quote) is refused with its line rather than read into wrong names.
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

// Reads every sheet. The extension names the format (.xlsx, .xls, .csv/.txt/.tsv) and the first bytes
// must agree: a .xlsx is a zip archive with a workbook, a .xls an OLE compound file, a CSV text that
// decodes cleanly. Anything else (an HTML page saved as .xlsx, a FET file, an unknown extension) is
// refused with its reason.
SpreadsheetResult readSpreadsheet(const QString& path);

// What the first bytes of a file are, in words for a message ("bir HTML sayfası", ...).
QString describeContent(const QByteArray& bytes);

// Where a text is damaged: the line (from 1) and what is wrong there, in Turkish.
struct TextProblem {
    int line = 0;
    QString what;
    bool found() const { return !what.isEmpty(); }
};

// The pieces of the CSV reader, for the tests and the other readers.
// Decodes the bytes: a byte-order mark decides; otherwise valid UTF-8 is UTF-8, anything else
// Windows-1254 (the Turkish code page Excel writes on Windows). With problem given, text that is
// no character in its encoding (invalid UTF-8 after a BOM, UTF-8 damaged in places, a byte
// Windows-1254 does not define), a NUL or another control character is reported there.
QString decodeText(const QByteArray& bytes, QString* encoding = nullptr, TextProblem* problem = nullptr);
// The one of ',', ';' and tab that splits the first lines into the most equal, widest rows.
QChar guessDelimiter(const QString& text);
// RFC 4180 fields: quotes around a field allow the delimiter, line breaks and doubled quotes in it.
// With problem given, a quote left open at the end of the text, or text after a closing quote, is
// reported with its line.
QVector<QStringList> parseCsv(const QString& text, QChar delimiter, TextProblem* problem = nullptr);

// A number as a spreadsheet cell shows it: whole numbers without a fraction.
QString numberText(double value);

// Drops empty cells at the ends of rows and empty rows at the end.
void trimTable(QVector<QStringList>& rows);

// The two workbook readers behind readSpreadsheet (bytes already read, path for messages).
SpreadsheetResult readXlsx(const QByteArray& bytes, const QString& path);
SpreadsheetResult readXls(const QString& path);

} // namespace torvik
