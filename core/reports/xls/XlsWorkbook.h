// An Excel 97 workbook (BIFF8 in a compound file) with sheets of texts: fonts, cell formats with thin
// borders, alignment, wrapping and rotation, merged ranges, column widths, row heights and the page
// setup of printing (orientation, fitting to pages, rows and columns repeated on every page, page
// header and footer, page breaks). Nothing else is supported.
#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <map>
#include <vector>

namespace torvik {

// Sides of a cell that get a thin border; combine with |.
enum class XlsBorder : quint8 { None = 0, Left = 1, Right = 2, Top = 4, Bottom = 8, All = 15 };
constexpr XlsBorder operator|(XlsBorder a, XlsBorder b) {
    return XlsBorder(quint8(a) | quint8(b));
}
constexpr bool hasBorder(XlsBorder set, XlsBorder side) {
    return (quint8(set) & quint8(side)) != 0;
}

enum class XlsHAlign : quint8 { General = 0, Left = 1, Center = 2, Right = 3 };
enum class XlsVAlign : quint8 { Top = 0, Center = 1, Bottom = 2 };

struct XlsFormat {
    int font = 0; // 0 is the default font, others come from addFont()
    XlsBorder borders = XlsBorder::None;
    XlsHAlign hAlign = XlsHAlign::General;
    XlsVAlign vAlign = XlsVAlign::Bottom;
    // Degrees as Excel stores them: 0..90 anticlockwise, 91..180 clockwise by (value - 90),
    // 255 letters stacked vertically.
    int rotation = 0;
    bool wrap = false; // break the text onto lines at its line breaks and to the cell's width
    bool operator==(const XlsFormat&) const = default;
};

// How a sheet prints.
struct XlsPageSetup {
    bool landscape = false;
    int fitWidth = 0;  // pages wide the sheet is scaled to; 0 prints at 100 % without fitting
    int fitHeight = 0; // pages tall while fitting; 0 for as many as needed
    // Rows and columns printed again on every page (Excel's print titles); -1 for none.
    int repeatFirstRow = -1, repeatLastRow = -1;
    int repeatFirstCol = -1, repeatLastCol = -1;
    // Page header and footer in Excel's codes ("&L" left, "&C" centre, "&R" right part, "&P" the page,
    // "&N" the pages; a literal "&" is "&&"), at most 255 characters each; empty for none.
    QString header{}, footer{};
    // Rows that begin a new page, in ascending order (Excel's manual page breaks).
    std::vector<int> rowBreaks{};
    bool operator==(const XlsPageSetup&) const = default;
};

// A text as a part of a page header or footer: every "&" doubled, so a school named "A & B" prints so.
QString xlsHeaderText(const QString& text);

class XlsWorkbook {
public:
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxColumns = 256;
    static constexpr int kMaxTextLength = 32767; // longer texts are cut, as Excel would
    static constexpr int kMaxFonts = 500;
    static constexpr int kMaxFormats = 4000;
    static constexpr int kMaxSheets = 255;

    XlsWorkbook();

    // Back to one empty sheet "Sayfa1" with the default font Arial 10.
    void clear();

    // Sheets: the cells, merges, widths and page setup below belong to the current sheet. A new sheet
    // becomes the current one; its number is returned, or -1 when the name is not valid, is taken
    // (ignoring case, as Excel does) or there are too many sheets.
    int addSheet(const QString& name);
    int sheetCount() const { return int(sheets_.size()); }
    int currentSheet() const { return current_; }
    bool setCurrentSheet(int sheet);

    // The current sheet tab's name: 1 to 31 characters, none of : \ / ? * [ ], not another sheet's.
    bool setSheetName(const QString& name);
    // False for a repeated range that is reversed or out of bounds, or a fit outside 0..32767.
    bool setPageSetup(const XlsPageSetup& setup);
    const XlsPageSetup& pageSetup() const { return sheet().page; }

    // Font 0, used by cells without a format and by formats that name no other font.
    // heightTwips is the size in 1/20 point (8 pt = 160). False if the font is not valid.
    bool setDefaultFont(const QString& name, int heightTwips, bool bold = false);

    // Returns the font's number for XlsFormat::font, or -1 if the name is empty or longer than
    // 31 characters, the height is outside 20..8180 twips, or too many fonts were added.
    // Equal fonts share one number.
    int addFont(const QString& name, int heightTwips, bool bold = false);

    // Returns the format's number for setText/setBlank (0 is the default format), or -1 if the
    // font or rotation is not valid or too many formats were added. Equal formats share one number.
    int addFormat(const XlsFormat& format);

    // Width in 1/256 of the width of the default font's zero digit (Excel's COLINFO unit).
    bool setColumnWidth(int col, int width);
    // A row's height in twips (1/20 point), 1 to 8192; rows without one take the default font's
    // standard height. False for a row or height out of range.
    bool setRowHeight(int row, int heightTwips);

    // A text cell; an empty text becomes a blank cell with the format. Writing a cell again
    // replaces it. False if the cell or the format is out of range.
    bool setText(int row, int col, const QString& text, int format = 0);
    bool setBlank(int row, int col, int format = 0);

    // Merges the inclusive range. A single cell is accepted and changes nothing. False if the range
    // is out of bounds, reversed, or overlaps a range merged before (Excel rejects overlaps).
    bool merge(int firstRow, int firstCol, int lastRow, int lastCol);

    // Read access for writers of other file formats, which render the same sheet.
    struct FontView {
        QString name;
        int heightTwips = 200;
        bool bold = false;
    };
    struct CellView {
        int row = 0, col = 0;
        bool blank = true; // a blank cell with a format; text is empty
        QString text;
        int format = 0;
    };
    struct MergeView {
        int firstRow = 0, firstCol = 0, lastRow = 0, lastCol = 0;
    };
    // The sheet's name, widths, cells, merges and page setup; the current sheet without an argument.
    const QString& sheetName() const { return sheet().name; }
    const QString& sheetName(int sheet) const { return sheets_[size_t(sheet)].name; }
    const XlsPageSetup& pageSetup(int sheet) const { return sheets_[size_t(sheet)].page; }
    int fontCount() const { return int(fonts_.size()); }
    FontView font(int i) const {
        return {fonts_[size_t(i)].name, fonts_[size_t(i)].height, fonts_[size_t(i)].bold};
    }
    int formatCount() const { return int(formats_.size()); }
    const XlsFormat& format(int i) const { return formats_[size_t(i)]; }
    // -1 where no width was set.
    int columnWidth(int col) const { return columnWidth(current_, col); }
    int columnWidth(int sheet, int col) const { return sheets_[size_t(sheet)].columnWidths[size_t(col)]; }
    // The rows given a height, with it in twips.
    const std::map<int, int>& rowHeights(int sheet) const { return sheets_[size_t(sheet)].rowHeights; }
    // The standard row height of the default font in twips: 225 (11.25 pt) at 8 pt.
    int defaultRowHeight() const;
    // Every cell in row-major order.
    std::vector<CellView> cells() const { return cells(current_); }
    std::vector<CellView> cells(int sheet) const;
    std::vector<MergeView> merges() const { return merges(current_); }
    std::vector<MergeView> merges(int sheet) const;

    // The BIFF8 Workbook stream alone, at least 4096 bytes long.
    QByteArray workbookStream() const;
    // The complete .xls file.
    QByteArray toBytes() const;

    // Writes the file through a temporary file that replaces path only when complete, so a failure
    // never leaves a half-written or damaged workbook. On failure errorText gets a Turkish message.
    bool save(const QString& path, QString* errorText = nullptr) const;

private:
    struct Font {
        QString name;
        int height = 200;
        bool bold = false;
        bool operator==(const Font&) const = default;
    };
    struct Cell {
        int string = -1; // index into strings_, -1 for a blank cell
        int format = 0;
    };
    struct Range {
        int firstRow, firstCol, lastRow, lastCol;
    };

    struct Sheet {
        QString name;
        std::vector<int> columnWidths; // -1 where not set
        std::map<int, int> rowHeights; // row to twips
        std::map<quint32, Cell> cells; // key row << 8 | col, so iteration is in row-major order
        std::vector<Range> merges;
        XlsPageSetup page;
    };

    Sheet& sheet() { return sheets_[size_t(current_)]; }
    const Sheet& sheet() const { return sheets_[size_t(current_)]; }
    bool validCell(int row, int col, int format) const;
    bool nameFree(const QString& name, int except) const;
    void writeGlobals(QByteArray& out, std::vector<qsizetype>& sheetOffsetPos) const;
    void writePrintTitles(QByteArray& out) const;
    void writeSheet(QByteArray& out, const Sheet& s) const;
    int internString(const QString& text);

    std::vector<Font> fonts_;        // [0] is the default font
    std::vector<XlsFormat> formats_; // [0] is the default format
    std::vector<Sheet> sheets_;
    int current_ = 0;
    QStringList strings_;
    QHash<QString, int> stringIndex_;
};

} // namespace torvik
