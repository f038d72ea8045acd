// Rendering an XlsWorkbook's sheets through libxlsxwriter: one library format per workbook format, then
// per sheet the merges first and every cell, so merged ranges keep the cells the Excel 97 sheet has, and
// the sheet's page setup.
#include "xlsx/XlsxSheetWriter.h"

#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace torvik {

namespace {

lxw_format* makeFormat(lxw_workbook* wb, const XlsWorkbook& book, const XlsFormat& f) {
    lxw_format* out = workbook_add_format(wb);
    const int fontIndex = f.font >= 0 && f.font < book.fontCount() ? f.font : 0;
    const XlsWorkbook::FontView font = book.font(fontIndex);
    format_set_font_name(out, font.name.toUtf8().constData());
    format_set_font_size(out, font.heightTwips / 20.0);
    if (font.bold) format_set_bold(out);
    if (f.wrap) format_set_text_wrap(out);
    if (hasBorder(f.borders, XlsBorder::Left)) format_set_left(out, LXW_BORDER_THIN);
    if (hasBorder(f.borders, XlsBorder::Right)) format_set_right(out, LXW_BORDER_THIN);
    if (hasBorder(f.borders, XlsBorder::Top)) format_set_top(out, LXW_BORDER_THIN);
    if (hasBorder(f.borders, XlsBorder::Bottom)) format_set_bottom(out, LXW_BORDER_THIN);
    switch (f.hAlign) {
    case XlsHAlign::Left:
        format_set_align(out, LXW_ALIGN_LEFT);
        break;
    case XlsHAlign::Center:
        format_set_align(out, LXW_ALIGN_CENTER);
        break;
    case XlsHAlign::Right:
        format_set_align(out, LXW_ALIGN_RIGHT);
        break;
    case XlsHAlign::General:
        break;
    }
    switch (f.vAlign) {
    case XlsVAlign::Top:
        format_set_align(out, LXW_ALIGN_VERTICAL_TOP);
        break;
    case XlsVAlign::Center:
        format_set_align(out, LXW_ALIGN_VERTICAL_CENTER);
        break;
    case XlsVAlign::Bottom:
        break;
    }
    // Excel 97 counts 91..180 as clockwise turns and 255 as stacked letters; the library takes
    // -90..90 and 270 for stacked.
    if (f.rotation > 0 && f.rotation <= 90)
        format_set_rotation(out, int16_t(f.rotation));
    else if (f.rotation > 90 && f.rotation <= 180)
        format_set_rotation(out, int16_t(90 - f.rotation));
    else if (f.rotation == 255)
        format_set_rotation(out, 270);
    return out;
}

// The library takes widths in characters of Calibri 11 and stores them with its padding added
// (7-pixel digits, 5 pixels of padding); the workbook's default font is made the Excel 97 sheet's, so
// the stored width must be the sheet's own width in that font's digits: the value before the padding.
double libraryWidth(int widthUnits) {
    const double stored = widthUnits / 256.0;
    if (stored < 1) return stored;
    return std::max(1.0, (std::round(stored * 7) - 5) / 7.0);
}

void writeSheet(lxw_worksheet* ws, const XlsWorkbook& book, int sheet,
                const std::vector<lxw_format*>& formats) {
    // Columns without a cell of their own show the default font, as in the Excel 97 sheet.
    for (int c = 0; c < XlsWorkbook::kMaxColumns; ++c) {
        const int width = book.columnWidth(sheet, c);
        if (width >= 0)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), libraryWidth(width), formats[0]);
    }
    // Rows as tall as the Excel 97 sheet's: its default for the rest, its own heights where set.
    worksheet_set_default_row(ws, book.defaultRowHeight() / 20.0, LXW_FALSE);
    for (const auto& [row, twips] : book.rowHeights(sheet))
        worksheet_set_row(ws, lxw_row_t(row), twips / 20.0, nullptr);
    const std::vector<XlsWorkbook::CellView> cells = book.cells(sheet);
    QHash<quint32, size_t> cellAt;
    for (size_t i = 0; i < cells.size(); ++i)
        cellAt.insert(quint32(cells[i].row) << 8 | quint32(cells[i].col), i);
    auto textAt = [&](int row, int col) -> const XlsWorkbook::CellView* {
        const auto it = cellAt.constFind(quint32(row) << 8 | quint32(col));
        return it == cellAt.constEnd() ? nullptr : &cells[*it];
    };
    for (const XlsWorkbook::MergeView& m : book.merges(sheet)) {
        const XlsWorkbook::CellView* first = textAt(m.firstRow, m.firstCol);
        worksheet_merge_range(ws, lxw_row_t(m.firstRow), lxw_col_t(m.firstCol), lxw_row_t(m.lastRow),
                              lxw_col_t(m.lastCol), first ? first->text.toUtf8().constData() : "",
                              formats[size_t(first ? first->format : 0)]);
    }
    for (const XlsWorkbook::CellView& c : cells) {
        lxw_format* f = formats[size_t(c.format >= 0 && c.format < book.formatCount() ? c.format : 0)];
        if (c.blank)
            worksheet_write_blank(ws, lxw_row_t(c.row), lxw_col_t(c.col), f);
        else
            worksheet_write_string(ws, lxw_row_t(c.row), lxw_col_t(c.col), c.text.toUtf8().constData(), f);
    }
    // The same page setup as the Excel 97 sheet: orientation, fitting and the print titles.
    const XlsPageSetup& page = book.pageSetup(sheet);
    worksheet_set_paper(ws, 9); // A4
    // The Excel 97 sheet writes no margins and so has Excel's: three quarters of an inch at the sides,
    // an inch above and below, the header and footer half an inch from the edge.
    worksheet_set_margins(ws, 0.75, 0.75, 1.0, 1.0);
    if (page.landscape) worksheet_set_landscape(ws);
    if (page.fitWidth > 0) worksheet_fit_to_pages(ws, uint16_t(page.fitWidth), uint16_t(page.fitHeight));
    if (page.repeatFirstRow >= 0)
        worksheet_repeat_rows(ws, lxw_row_t(page.repeatFirstRow), lxw_row_t(page.repeatLastRow));
    if (page.repeatFirstCol >= 0)
        worksheet_repeat_columns(ws, lxw_col_t(page.repeatFirstCol), lxw_col_t(page.repeatLastCol));
    lxw_header_footer_options edge{};
    edge.margin = 0.5;
    if (!page.header.isEmpty()) worksheet_set_header_opt(ws, page.header.toUtf8().constData(), &edge);
    if (!page.footer.isEmpty()) worksheet_set_footer_opt(ws, page.footer.toUtf8().constData(), &edge);
    if (!page.rowBreaks.empty()) {
        std::vector<lxw_row_t> breaks(page.rowBreaks.begin(), page.rowBreaks.end());
        breaks.push_back(0); // the list's end
        worksheet_set_h_pagebreaks(ws, breaks.data());
    }
}

} // namespace

bool saveAsXlsx(const XlsWorkbook& book, const QString& path, QString* errorText) {
    // The library writes the file itself, under a temporary name beside the target.
    auto write = [&](const QString& tempPath) -> QString {
        lxw_workbook* wb = workbook_new(QFile::encodeName(tempPath).constData());
        if (!wb) return QStringLiteral("Çalışma kitabı oluşturulamadı.");
        // The library's first format is the workbook's Normal style, whose font Excel and LibreOffice
        // measure column widths by; it gets the Excel 97 sheet's default font instead of Calibri 11, so
        // both workbooks are as wide and print at the same scale.
        if (lxw_format* normal = STAILQ_FIRST(wb->formats)) {
            const XlsWorkbook::FontView font = book.font(0);
            format_set_font_name(normal, font.name.toUtf8().constData());
            format_set_font_size(normal, font.heightTwips / 20.0);
        }
        std::vector<lxw_format*> formats;
        formats.reserve(size_t(book.formatCount()));
        for (int i = 0; i < book.formatCount(); ++i) formats.push_back(makeFormat(wb, book, book.format(i)));

        for (int sheet = 0; sheet < book.sheetCount(); ++sheet) {
            lxw_worksheet* ws =
                workbook_add_worksheet(wb, book.sheetName(sheet).left(31).toUtf8().constData());
            if (!ws) {
                workbook_close(wb);
                return QStringLiteral("Sayfa eklenemedi.");
            }
            writeSheet(ws, book, sheet, formats);
        }
        if (workbook_close(wb) != LXW_NO_ERROR) return QStringLiteral("Dosyaya yazılamadı.");
        return QString();
    };
    QString why;
    if (writeReplacing(path, QStringLiteral(".xlsx"), write, &why)) return true;
    if (errorText)
        *errorText =
            QStringLiteral("Çalışma kitabı yazılamadı: %1\n%2").arg(QDir::toNativeSeparators(path), why);
    return false;
}

} // namespace torvik
