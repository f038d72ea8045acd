// Spreadsheet files the exchange tests make for themselves: workbooks through libxlsxwriter, hand-made
// zip archives for the .xlsx forms other programs write, and Excel 97 files through the program's
// own writer.
#pragma once
#include "ZipFiles.h"
#include "xls/XlsWorkbook.h"

#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <xlsxwriter.h>
#include <zip.h>

namespace torvik::test {

using Rows = QVector<QStringList>;

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// One sheet per entry; a cell that reads as a number is written as a number, as a user's
// spreadsheet program would store it.
inline bool writeXlsx(const QString& path, const QVector<QPair<QString, Rows>>& sheets) {
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    if (!wb) return false;
    for (const auto& [name, rows] : sheets) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, name.toUtf8().constData());
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c) {
                const QString& v = rows[r][c];
                if (v.isEmpty()) continue;
                bool number = false;
                const double d = v.toDouble(&number);
                if (number)
                    worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), d, nullptr);
                else
                    worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), v.toUtf8().constData(), nullptr);
            }
    }
    return workbook_close(wb) == LXW_NO_ERROR;
}

// The unpacked text of one part of a zip archive (empty when it is missing).
inline QByteArray zipPart(const QString& path, const QString& name) {
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!z) return {};
    QByteArray out;
    zip_stat_t st;
    if (zip_stat(z, name.toUtf8().constData(), 0, &st) == 0) {
        zip_file_t* f = zip_fopen(z, name.toUtf8().constData(), 0);
        out.resize(qsizetype(st.size));
        if (f) {
            zip_fread(f, out.data(), st.size);
            zip_fclose(f);
        }
    }
    zip_discard(z);
    return out;
}

// An Excel 97 workbook of text cells.
inline bool writeXls(const QString& path, const QString& sheetName, const Rows& rows) {
    XlsWorkbook wb;
    wb.setSheetName(sheetName);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty()) wb.setText(r, c, rows[r][c]);
    return wb.save(path);
}

// An Excel 97 workbook with a sheet per entry, of text cells, as LibreOffice saves a school's lists.
inline bool writeXlsSheets(const QString& path, const QVector<QPair<QString, Rows>>& sheets) {
    XlsWorkbook wb;
    for (int i = 0; i < sheets.size(); ++i) {
        if (i == 0 ? !wb.setSheetName(sheets[i].first) : wb.addSheet(sheets[i].first) < 0) return false;
        const Rows& rows = sheets[i].second;
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].isEmpty()) wb.setText(r, c, rows[r][c]);
    }
    return wb.save(path);
}

// Lines of ';'-separated cells as a spreadsheet on a Turkish Windows saves them: Windows-1254, CRLF.
inline QByteArray windows1254Csv(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines) {
        for (QChar c : line) {
            static const QString turkish = QStringLiteral("ĞİŞğış");
            static const char codes[] = "\xD0\xDD\xDE\xF0\xFD\xFE";
            const qsizetype t = turkish.indexOf(c);
            out += t >= 0 ? codes[t] : c.unicode() < 256 ? char(c.unicode()) : '?';
        }
        out += "\r\n";
    }
    return out;
}

} // namespace torvik::test
