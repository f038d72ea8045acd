// The .xls reader: Excel 97 (BIFF8) and older workbooks through libfreexl, which also turns the
// file's code page into UTF-8.
#include "Spreadsheet.h"

#include <QDir>
#include <QFile>

#include <freexl.h>

namespace torvik {

namespace {

// Turns an .xls workbook into one SheetTable per sheet, with every cell as text. readXls opens the
// book into a FreeXlHandle, rules out encrypted and sheetless books, then selects each sheet in
// turn and copies its cells through cellText. The handle stays open for the whole read and closes
// on every return path, early failures included.
class FreeXlHandle {
public:
    ~FreeXlHandle() {
        if (handle_) freexl_close(handle_);
    }
    const void** out() { return &handle_; }
    const void* get() const { return handle_; }

private:
    const void* handle_ = nullptr;
};

// Numbers are formatted here, while dates and times already arrive from libfreexl as text. A null
// text or other cell type gives an empty string, which readXls treats as no cell.
QString cellText(const FreeXL_CellValue& v) {
    switch (v.type) {
    case FREEXL_CELL_INT:
        return QString::number(v.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return numberText(v.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return v.value.text_value ? QString::fromUtf8(v.value.text_value) : QString();
    default:
        return {};
    }
}

} // namespace

SpreadsheetResult readXls(const QString& path) {
    SpreadsheetResult r;
    r.format = QStringLiteral("XLS");
    const QString shown = QDir::toNativeSeparators(path);
    // Clears the sheets already read, so a failure on the third sheet does not return the first
    // two.
    auto fail = [&](const QString& why) {
        r.sheets.clear();
        r.error = QStringLiteral("%1 okunamadı: %2").arg(shown, why);
        return r;
    };
    FreeXlHandle book;
    if (freexl_open(QFile::encodeName(path).constData(), book.out()) != FREEXL_OK)
        return fail(QStringLiteral("dosya bir Excel 97 çalışma kitabı değil ya da bozuk."));
    unsigned int info = 0;
    if (freexl_get_info(book.get(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED)
        return fail(QStringLiteral("çalışma kitabı şifreli; şifresini kaldırıp yeniden deneyin."));
    unsigned int sheets = 0;
    if (freexl_get_info(book.get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        return fail(QStringLiteral("çalışma kitabında sayfa yok."));
    for (unsigned short s = 0; s < sheets; ++s) {
        SheetTable t;
        const char* name = nullptr;
        if (freexl_get_worksheet_name(book.get(), s, &name) == FREEXL_OK && name)
            t.name = QString::fromUtf8(name);
        unsigned int rows = 0;
        unsigned short cols = 0;
        // Selection must come first, because the dimensions and cell values are those of the
        // active worksheet.
        if (freexl_select_active_worksheet(book.get(), s) != FREEXL_OK ||
            freexl_worksheet_dimensions(book.get(), &rows, &cols) != FREEXL_OK)
            return fail(QStringLiteral("%1 sayfası okunamadı.").arg(t.name));
        // Checked before the resize below: 100000 rows pass, 100001 are refused.
        if (rows > unsigned(kMaxSpreadsheetRows))
            return fail(QStringLiteral("%1 sayfasında %2 satırdan fazlası var.")
                            .arg(t.name)
                            .arg(kMaxSpreadsheetRows));
        const int width = std::min<int>(cols, kMaxSpreadsheetColumns);
        // Every row gets its place up front, so blank rows between filled ones keep later row
        // numbers right.
        t.rows.resize(int(rows));
        for (unsigned int row = 0; row < rows; ++row) {
            QStringList& cells = t.rows[int(row)];
            for (int col = 0; col < width; ++col) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(book.get(), row, (unsigned short)col, &v) != FREEXL_OK) continue;
                const QString text = cellText(v);
                // Rows grow only for real text: a first value in column 3 adds four empty cells,
                // then fills the last.
                if (text.isEmpty()) continue;
                while (cells.size() <= col) cells << QString();
                cells[col] = text;
            }
        }
        trimTable(t.rows);
        r.sheets << t;
    }
    return r;
}

} // namespace torvik
