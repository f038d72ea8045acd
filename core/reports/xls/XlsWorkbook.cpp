// The workbook's cell store and its BIFF8 serialisation: the globals substream with fonts, XFs, print
// titles and shared strings, then one worksheet substream per sheet, wrapped in a compound file on save.
#include "xls/XlsWorkbook.h"

#include "xls/BiffRecords.h"
#include "xls/CompoundFile.h"
#include "xls/LittleEndian.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace torvik {

using namespace xls;

namespace {

// Record ids are fixed by the file format; the framing and shared string ids come from
// BiffRecords.h.
enum : quint16 {
    kCodePage = 0x0042,
    kInterfaceHdr = 0x00E1,
    kMms = 0x00C1,
    kInterfaceEnd = 0x00E2,
    kWriteAccess = 0x005C,
    kDsf = 0x0161,
    kTabId = 0x013D,
    kFnGroupCount = 0x009C,
    kWindowProtect = 0x0019,
    kProtect = 0x0012,
    kPassword = 0x0013,
    kProt4Rev = 0x01AF,
    kProt4RevPass = 0x01BC,
    kWindow1 = 0x003D,
    kBackup = 0x0040,
    kHideObj = 0x008D,
    kDateMode = 0x0022,
    kPrecision = 0x000E,
    kRefreshAll = 0x01B7,
    kBookBool = 0x00DA,
    kFont = 0x0031,
    kXf = 0x00E0,
    kStyle = 0x0293,
    kBoundSheet = 0x0085,
    kCountry = 0x008C,
    kCalcMode = 0x000D,
    kCalcCount = 0x000C,
    kRefMode = 0x000F,
    kIteration = 0x0011,
    kDelta = 0x0010,
    kSaveRecalc = 0x005F,
    kPrintHeaders = 0x002A,
    kPrintGridlines = 0x002B,
    kGridSet = 0x0082,
    kGuts = 0x0080,
    kDefaultRowHeight = 0x0225,
    kWsBool = 0x0081,
    kHeader = 0x0014,
    kFooter = 0x0015,
    kHCenter = 0x0083,
    kVCenter = 0x0084,
    kDefColWidth = 0x0055,
    kColInfo = 0x007D,
    kDimensions = 0x0200,
    kLabelSst = 0x00FD,
    kBlank = 0x0201,
    kWindow2 = 0x023E,
    kMergedCells = 0x00E5,
    kRow = 0x0208,
    kHorizontalPageBreaks = 0x001B,
    kSetup = 0x00A1,
    kSupBook = 0x01AE,
    kExternSheet = 0x0017,
    kName = 0x0018,
};

constexpr int kStyleXfCount = 15; // Normal plus the 14 outline-level styles Excel expects
// Equal to kStyleXfCount because cell XFs follow the style XFs directly, so the two constants must
// change together.
constexpr int kDefaultCellXf = 15;
constexpr int kLeadingFonts = 5; // Excel reserves font numbers 0..3 and skips 4
constexpr quint16 kAutoColor = 0x7FFF;
constexpr quint8 kWindowText = 0x40; // system foreground colour for borders and patterns
constexpr quint8 kWindowBack = 0x41;
constexpr int kMaxMergesPerRecord = 1027; // (8224 - 2) / 8
constexpr quint16 kTurkishCharset = 162;
constexpr quint16 kFitToPage = 0x0100; // WSBOOL: print scaled to the SETUP record's pages
constexpr quint8 kPrintTitles = 0x07;  // built-in name code of the rows and columns repeated on pages
constexpr int kMaxFit = 32767;

QByteArray u16Record(quint16 v) {
    QByteArray d;
    putU16(d, v);
    return d;
}

void putU16Record(QByteArray& out, quint16 id, quint16 v) {
    putRecord(out, id, u16Record(v));
}

// Opens a substream: writeGlobals passes 0x0005 for the workbook globals and writeSheet passes
// 0x0010 for a worksheet. Both close theirs with an EOF record.
void putBof(QByteArray& out, quint16 substreamType) {
    QByteArray d;
    putU16(d, 0x0600); // BIFF8
    putU16(d, substreamType);
    putU16(d, 0x0DBB); // build and year of the Excel 97 release
    putU16(d, 0x07CC);
    putU32(d, 0);
    putU32(d, 6); // lowest BIFF version that can read the file
    putRecord(out, kBof, d);
}

// The height is in twips, 20 to a point, so 200 is 10 pt. The name must have passed validFont,
// because putShortString has only an 8-bit length.
QByteArray fontRecord(const QString& name, int height, bool bold) {
    QByteArray d;
    putU16(d, quint16(height));
    putU16(d, bold ? 1 : 0); // the old bold flag, still read by some readers; not italic, no strike-out
    putU16(d, kAutoColor);
    putU16(d, bold ? 700 : 400);
    putU16(d, 0); // no super- or subscript
    putU8(d, 0);  // no underline
    putU8(d, 0);  // family unknown
    putU8(d, quint8(kTurkishCharset));
    putU8(d, 0);
    putShortString(d, name);
    return d;
}

// Builds both kinds of XF. The caller picks the font number as Excel counts it, not the index into
// fonts_, and usedAttributes tells which attribute groups the XF sets itself instead of taking
// them from its parent.
QByteArray xfRecord(quint16 fontNumber, bool style, quint8 usedAttributes, const XlsFormat& f) {
    QByteArray d;
    putU16(d, fontNumber);
    putU16(d, 0); // number format General
    // Locked; a style XF has no parent (0xFFF), a cell XF inherits from the Normal style XF 0.
    putU16(d, style ? 0xFFF5 : 0x0001);
    // Horizontal alignment sits in the low bits, the wrap flag in bit 3 and vertical alignment
    // from bit 4 up; addFormat has already rejected enum values beyond the known ones.
    putU8(d, quint8(quint8(f.hAlign) | (f.wrap ? 0x08 : 0) | (quint8(f.vAlign) << 4)));
    putU8(d, quint8(f.rotation));
    putU8(d, 0);
    putU8(d, usedAttributes);
    const bool left = hasBorder(f.borders, XlsBorder::Left);
    const bool right = hasBorder(f.borders, XlsBorder::Right);
    const bool top = hasBorder(f.borders, XlsBorder::Top);
    const bool bottom = hasBorder(f.borders, XlsBorder::Bottom);
    constexpr quint32 thin = 1;
    // Four bits of line style per side, then seven bits of colour for left (bit 16) and right (bit
    // 23). With all four borders the value is 0x20401111. The colours of top and bottom go into
    // the next field, which is then 0x2040.
    quint32 lines =
        (left ? thin : 0) | (right ? thin << 4 : 0) | (top ? thin << 8 : 0) | (bottom ? thin << 12 : 0);
    lines |= (left ? quint32(kWindowText) << 16 : 0) | (right ? quint32(kWindowText) << 23 : 0);
    putU32(d, lines);
    putU32(d, (top ? kWindowText : 0) | (bottom ? quint32(kWindowText) << 7 : 0)); // no diagonal, no fill
    putU16(d, quint16(kWindowText | (kWindowBack << 7)));
    return d;
}

// Excel's standard row height for the default font size: 11.25 pt at 8 pt, 12.75 pt at 10 pt.
quint16 standardRowHeight(int fontHeight) {
    // Twips in and out: 160 gives 120 + 105 = 225, and 200 gives 150 + 105 = 255. The largest
    // height validFont accepts, 8180, gives 6240, so the cast cannot overflow.
    return quint16(fontHeight * 3 / 4 + 105);
}

// The limits are 1 to 409 points in twips, and 31 UTF-16 units for the name.
bool validFont(const QString& name, int heightTwips) {
    return !name.isEmpty() && name.size() <= 31 && heightTwips >= 20 && heightTwips <= 8180;
}

// Angles from 0 to 180, or 255 for letters stacked upright. Both fit the single byte that xfRecord
// writes.
bool validRotation(int r) {
    return (r >= 0 && r <= 180) || r == 255;
}

constexpr int kMaxHeaderLength = 255;

// HEADER and FOOTER: an empty record for none, else the text as a 16-bit string.
QByteArray headerFooterRecord(const QString& text) {
    // Characters are always written as UTF-16, hence the flag byte 1. At the 255 units
    // setPageSetup allows, the record takes 2 + 1 + 510 = 513 bytes, well inside one record.
    QByteArray d;
    if (text.isEmpty()) return d;
    putU16(d, quint16(text.size()));
    putU8(d, 1);
    for (QChar c : text) putU16(d, c.unicode());
    return d;
}

} // namespace

XlsWorkbook::XlsWorkbook() {
    clear();
}

// Restores the state the other methods rely on: index 0 of fonts_ and formats_ is the default,
// there is at least one sheet, and current_ points at it. Font, format and sheet numbers handed
// out earlier no longer hold afterwards.
void XlsWorkbook::clear() {
    fonts_.assign(1, Font{QStringLiteral("Arial"), 200, false});
    formats_.assign(1, XlsFormat{});
    // A column width of -1 means not set, and writeSheet then writes no COLINFO for the column.
    // Zero could not serve as the mark because it is a valid width.
    sheets_.assign(1, Sheet{QStringLiteral("Sayfa1"), std::vector<int>(kMaxColumns, -1), {}, {}, {}, {}});
    current_ = 0;
    // The list and its index are emptied together, since the index holds positions in the list.
    strings_.clear();
    stringIndex_.clear();
}

namespace {
bool validSheetName(const QString& name) {
    static const QString forbidden = QStringLiteral(":\\/?*[]");
    return !name.isEmpty() && name.size() <= 31 &&
           std::none_of(name.cbegin(), name.cend(), [](QChar ch) { return forbidden.contains(ch); });
}
} // namespace

// Ignores case, so "Rapor" and "RAPOR" clash. The sheet numbered except is passed over, which lets
// setSheetName change just the case of its own name; addSheet passes -1 to compare with every
// sheet.
bool XlsWorkbook::nameFree(const QString& name, int except) const {
    for (int i = 0; i < sheetCount(); ++i)
        if (i != except && sheets_[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0) return false;
    return true;
}

// The new sheet becomes the current one, so the setters that follow write to it. On failure the
// result is -1 and the current sheet stays as it was.
int XlsWorkbook::addSheet(const QString& name) {
    if (!validSheetName(name) || !nameFree(name, -1) || sheetCount() >= kMaxSheets) return -1;
    sheets_.push_back(Sheet{name, std::vector<int>(kMaxColumns, -1), {}, {}, {}, {}});
    current_ = sheetCount() - 1;
    return current_;
}

bool XlsWorkbook::setCurrentSheet(int index) {
    if (index < 0 || index >= sheetCount()) return false;
    current_ = index;
    return true;
}

bool XlsWorkbook::setSheetName(const QString& name) {
    if (!validSheetName(name) || !nameFree(name, current_)) return false;
    sheet().name = name;
    return true;
}

// Checks the whole setup before storing it, so a rejected one leaves the sheet's old setup in
// place. The writers cast these numbers to 16 bits without checking them again.
bool XlsWorkbook::setPageSetup(const XlsPageSetup& p) {
    // A repeated range is either absent, with both ends -1, or complete and in order. A half-set
    // range such as 3 to -1 is refused, so writePrintTitles needs to test only the first index.
    auto range = [](int first, int last, int limit) {
        return (first == -1 && last == -1) || (first >= 0 && first <= last && last < limit);
    };
    if (!range(p.repeatFirstRow, p.repeatLastRow, kMaxRows) ||
        !range(p.repeatFirstCol, p.repeatLastCol, kMaxColumns) || p.fitWidth < 0 || p.fitWidth > kMaxFit ||
        p.fitHeight < 0 || p.fitHeight > kMaxFit || p.header.size() > kMaxHeaderLength ||
        p.footer.size() > kMaxHeaderLength)
        return false;
    // A break is named by the row below it, so row 0 cannot have one. The rows must rise strictly,
    // which also rules out duplicates: 10, 20 passes, 10, 10 does not.
    for (size_t i = 0; i < p.rowBreaks.size(); ++i)
        if (p.rowBreaks[i] < 1 || p.rowBreaks[i] >= kMaxRows || (i > 0 && p.rowBreaks[i] <= p.rowBreaks[i - 1]))
            return false;
    sheet().page = p;
    return true;
}

bool XlsWorkbook::setDefaultFont(const QString& name, int heightTwips, bool bold) {
    if (!validFont(name, heightTwips)) return false;
    // Slot 0 is replaced in place, so formats with font 0 change with it, as does the standard row
    // height from defaultRowHeight. Call order does not matter, because fonts are written only on
    // serialisation.
    fonts_[0] = Font{name, heightTwips, bold};
    return true;
}

int XlsWorkbook::addFont(const QString& name, int heightTwips, bool bold) {
    if (!validFont(name, heightTwips)) return -1;
    const Font font{name, heightTwips, bold};
    // The search starts at 1, so a font equal to the default still gets its own number and keeps
    // its look if setDefaultFont later changes slot 0.
    for (size_t i = 1; i < fonts_.size(); ++i)
        if (fonts_[i] == font) return int(i);
    if (int(fonts_.size()) >= kMaxFonts) return -1;
    fonts_.push_back(font);
    return int(fonts_.size()) - 1;
}

// Returns the existing number for an equal format, 0 for one equal to the default. The font must
// already have been added, as its number is checked against fonts_.
int XlsWorkbook::addFormat(const XlsFormat& format) {
    if (format.font < 0 || format.font >= int(fonts_.size()) || !validRotation(format.rotation)) return -1;
    if (quint8(format.borders) > quint8(XlsBorder::All) || quint8(format.hAlign) > quint8(XlsHAlign::Right) ||
        quint8(format.vAlign) > quint8(XlsVAlign::Bottom))
        return -1;
    // Searching before the limit check means a known format is still found when the table is full.
    const auto found = std::find(formats_.begin(), formats_.end(), format);
    if (found != formats_.end()) return int(found - formats_.begin());
    if (int(formats_.size()) >= kMaxFormats) return -1;
    formats_.push_back(format);
    return int(formats_.size()) - 1;
}

// Width is in 1/256 of a character, the unit COLINFO stores, so 2560 is ten characters.
bool XlsWorkbook::setColumnWidth(int col, int width) {
    if (col < 0 || col >= kMaxColumns || width < 0 || width > 0xFFFF) return false;
    sheet().columnWidths[size_t(col)] = width;
    return true;
}

// Heights are in twips; the upper limit of 8192 is 409.6 points. Only rows entered here get a ROW
// record.
bool XlsWorkbook::setRowHeight(int row, int heightTwips) {
    if (row < 0 || row >= kMaxRows || heightTwips < 1 || heightTwips > 8192) return false;
    sheet().rowHeights[row] = heightTwips;
    return true;
}

int XlsWorkbook::defaultRowHeight() const {
    return standardRowHeight(fonts_.front().height);
}

// An ampersand starts a formatting code in header and footer text, so a literal one is doubled:
// "R&D" becomes "R&&D". The added characters count towards the length limit in setPageSetup.
QString xlsHeaderText(const QString& text) {
    return QString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

bool XlsWorkbook::validCell(int row, int col, int format) const {
    return row >= 0 && row < kMaxRows && col >= 0 && col < kMaxColumns && format >= 0 &&
           format < int(formats_.size());
}

// Returns the text's position in strings_, which is the index LABELSST records use. Adding "A",
// "B", "A" yields 0, 1, 0. Entries must not be removed or reordered while cells refer to them;
// overwriting a cell leaves its old text in the table.
int XlsWorkbook::internString(const QString& text) {
    const auto it = stringIndex_.constFind(text);
    if (it != stringIndex_.constEnd()) return it.value();
    strings_.append(text);
    stringIndex_.insert(text, int(strings_.size()) - 1);
    return int(strings_.size()) - 1;
}

bool XlsWorkbook::setText(int row, int col, const QString& text, int format) {
    if (!validCell(row, col, format)) return false;
    // Excel never stores empty shared strings; a blank cell shows the same.
    if (text.isEmpty()) return setBlank(row, col, format);
    // Longer text is cut without an error. If the cut falls inside a surrogate pair, the leading
    // half is dropped too, so the cell ends on a whole character.
    QString cut = text.left(kMaxTextLength);
    if (cut.size() == kMaxTextLength && cut.back().isHighSurrogate()) cut.chop(1);
    // The key holds the row above the low 8 bits and the column in them: row 2, column 3 is
    // 0x0203. Sorted keys therefore run row by row, then by column, which writeSheet depends on.
    // Writing to the same cell again replaces it.
    sheet().cells[quint32(row) << 8 | quint32(col)] = Cell{internString(cut), format};
    return true;
}

bool XlsWorkbook::setBlank(int row, int col, int format) {
    if (!validCell(row, col, format)) return false;
    // String index -1 marks a cell with a format but no text; any text set there before is
    // replaced.
    sheet().cells[quint32(row) << 8 | quint32(col)] = Cell{-1, format};
    return true;
}

// Bounds are inclusive and counted from 0. The cells are not touched, so text or borders for the
// merged area are set separately.
bool XlsWorkbook::merge(int firstRow, int firstCol, int lastRow, int lastCol) {
    if (firstRow < 0 || firstCol < 0 || lastRow >= kMaxRows || lastCol >= kMaxColumns || firstRow > lastRow ||
        firstCol > lastCol)
        return false;
    std::vector<Range>& merges = sheet().merges;
    // Two ranges overlap when each starts no later than the other ends, in rows and in columns.
    // Rows 0 to 1, columns 0 to 1 and rows 1 to 3, columns 1 to 3 share one cell, so the second is
    // refused.
    for (const Range& m : merges)
        if (firstRow <= m.lastRow && m.firstRow <= lastRow && firstCol <= m.lastCol && m.firstCol <= lastCol)
            return false;
    // A single cell needs no merge entry and counts as success, but only after the overlap check,
    // so a cell inside an existing merge still fails.
    if (firstRow == lastRow && firstCol == lastCol) return true;
    merges.push_back(Range{firstRow, firstCol, lastRow, lastCol});
    return true;
}

// Writes the workbook-wide tables that the sheets refer to by number, so the order of fonts, XFs
// and strings is part of the contract with writeSheet. Sheet positions are not known yet;
// sheetOffsetPos returns where each one has to be filled in.
void XlsWorkbook::writeGlobals(QByteArray& out, std::vector<qsizetype>& sheetOffsetPos) const {
    putBof(out, 0x0005);
    putU16Record(out, kInterfaceHdr, 1200);
    putU16Record(out, kMms, 0);
    putRecord(out, kInterfaceEnd, {});
    {
        QByteArray d;
        putLongString(d, QStringLiteral("Torvik"));
        // WRITEACCESS has a fixed length of 112 bytes, so the rest is filled with spaces.
        d.append(112 - d.size(), ' ');
        putRecord(out, kWriteAccess, d);
    }
    putU16Record(out, kCodePage, 1200); // UTF-16
    putU16Record(out, kDsf, 0);
    putU16Record(out, kTabId, 1);
    putU16Record(out, kFnGroupCount, 14);
    putU16Record(out, kWindowProtect, 0);
    putU16Record(out, kProtect, 0);
    putU16Record(out, kPassword, 0);
    putU16Record(out, kProt4Rev, 0);
    putU16Record(out, kProt4RevPass, 0);
    {
        QByteArray d;
        for (quint16 v : {quint16(360), quint16(270), quint16(14940), quint16(9150)}) putU16(d, v);
        putU16(d, 0x0038); // scroll bars and sheet tabs shown
        putU16(d, 0);      // active sheet
        putU16(d, 0);      // first visible tab
        putU16(d, 1);      // selected tabs
        putU16(d, 600);    // tab bar width ratio
        putRecord(out, kWindow1, d);
    }
    putU16Record(out, kBackup, 0);
    putU16Record(out, kHideObj, 0);
    putU16Record(out, kDateMode, 0);
    putU16Record(out, kPrecision, 1);
    putU16Record(out, kRefreshAll, 0);
    putU16Record(out, kBookBool, 0);

    const Font& base = fonts_.front();
    const QByteArray baseFont = fontRecord(base.name, base.height, base.bold);
    // The default font fills the first five records. Added font 1 is then the sixth record, and
    // with number 4 skipped its number is 6.
    for (int i = 0; i < kLeadingFonts; ++i) putRecord(out, kFont, baseFont);
    for (size_t i = 1; i < fonts_.size(); ++i)
        putRecord(out, kFont, fontRecord(fonts_[i].name, fonts_[i].height, fonts_[i].bold));

    const XlsFormat plain;
    // XF 0 is Normal, 1 to 14 are the outline styles and 15 is the default cell format. Added
    // format i follows as XF 15 + i, so format 2 is XF 17, the number writeSheet computes for its
    // cells.
    putRecord(out, kXf, xfRecord(0, true, 0x00, plain));
    for (int i = 1; i < kStyleXfCount; ++i) putRecord(out, kXf, xfRecord(0, true, 0xF4, plain));
    putRecord(out, kXf, xfRecord(0, false, 0x00, plain));
    for (size_t i = 1; i < formats_.size(); ++i) {
        const XlsFormat& f = formats_[i];
        // Font numbers skip 4, so added font k (record kLeadingFonts + k - 1) is number k + 5.
        const quint16 fontNumber = quint16(f.font == 0 ? 0 : f.font + kLeadingFonts);
        putRecord(out, kXf, xfRecord(fontNumber, false, 0xFC, f));
    }

    {
        QByteArray d;
        putU16(d, 0x8000); // built-in style on XF 0
        putU8(d, 0);       // Normal
        putU8(d, 0xFF);
        putRecord(out, kStyle, d);
    }
    sheetOffsetPos.clear();
    for (const Sheet& sh : sheets_) {
        QByteArray d;
        // Taken before the record is appended: the body starts after 4 bytes of id and length, and
        // the sheet offset is its first field.
        sheetOffsetPos.push_back(out.size() + 4);
        putU32(d, 0); // patched once the sheet's position is known
        putU16(d, 0); // visible worksheet
        putShortString(d, sh.name);
        putRecord(out, kBoundSheet, d);
    }
    {
        QByteArray d;
        putU16(d, 90); // Turkey
        putU16(d, 90);
        putRecord(out, kCountry, d);
    }
    writePrintTitles(out);
    // Counts text cells, not distinct texts: cells "A", "B", "A" make three references to two
    // strings. It is counted from the cells here because internString does not track overwritten
    // ones.
    quint32 references = 0;
    for (const Sheet& sh : sheets_)
        for (const auto& [key, cell] : sh.cells)
            if (cell.string >= 0) ++references;
    putSharedStrings(out, strings_, references);
    putRecord(out, kEof, {});
}

// The print titles of each sheet are its built-in name Print_Titles, a formula of 3D references through
// the workbook's own link table: one SUPBOOK for this workbook and one EXTERNSHEET entry per sheet.
void XlsWorkbook::writePrintTitles(QByteArray& out) const {
    auto repeats = [](const XlsPageSetup& p) { return p.repeatFirstRow >= 0 || p.repeatFirstCol >= 0; };
    if (std::none_of(sheets_.begin(), sheets_.end(), [&](const Sheet& sh) { return repeats(sh.page); }))
        return;
    {
        QByteArray d;
        putU16(d, quint16(sheets_.size()));
        putU16(d, 0x0401); // references inside this workbook
        putRecord(out, kSupBook, d);
    }
    {
        QByteArray d;
        putU16(d, quint16(sheets_.size()));
        // Sheets without print titles get an entry too, so the entry number equals the sheet
        // number and the formulas below can use i directly.
        for (int i = 0; i < sheetCount(); ++i) {
            putU16(d, 0); // the SUPBOOK above
            putU16(d, quint16(i));
            putU16(d, quint16(i));
        }
        putRecord(out, kExternSheet, d);
    }
    for (int i = 0; i < sheetCount(); ++i) {
        const XlsPageSetup& p = sheets_[size_t(i)].page;
        if (!repeats(p)) continue;
        auto area = [i](QByteArray& f, int firstRow, int lastRow, int firstCol, int lastCol) {
            putU8(f, 0x3B); // tArea3d, absolute references
            putU16(f, quint16(i));
            putU16(f, quint16(firstRow));
            putU16(f, quint16(lastRow));
            putU16(f, quint16(firstCol));
            putU16(f, quint16(lastCol));
        };
        QByteArray ranges;
        // Repeated columns span every row and repeated rows span every column. Each area takes 11
        // bytes: the token and five 16-bit fields.
        if (p.repeatFirstCol >= 0) area(ranges, 0, kMaxRows - 1, p.repeatFirstCol, p.repeatLastCol);
        if (p.repeatFirstRow >= 0) area(ranges, p.repeatFirstRow, p.repeatLastRow, 0, kMaxColumns - 1);
        QByteArray formula;
        if (p.repeatFirstCol >= 0 && p.repeatFirstRow >= 0) {
            putU8(formula, 0x29); // tMemFunc over the two areas and their union
            // The length covers the two areas and the union token after them: 22 + 1 = 23. With
            // the token and length in front, the whole formula is 26 bytes.
            putU16(formula, quint16(ranges.size() + 1));
            formula += ranges;
            putU8(formula, 0x10); // tList
        } else {
            formula = ranges;
        }
        QByteArray d;
        putU16(d, 0x0020); // built-in name
        putU8(d, 0);       // no keyboard shortcut
        putU8(d, 1);       // a built-in name is one code
        putU16(d, quint16(formula.size()));
        putU16(d, 0);
        putU16(d, quint16(i + 1)); // local to sheet i, counted from 1
        putU8(d, 0);               // no menu, description, help or status texts
        putU8(d, 0);
        putU8(d, 0);
        putU8(d, 0);
        putU8(d, 0); // the name's characters are 8-bit
        putU8(d, kPrintTitles);
        d += formula;
        putRecord(out, kName, d);
    }
}

void XlsWorkbook::writeSheet(QByteArray& out, const Sheet& sh) const {
    putBof(out, 0x0010);
    putU16Record(out, kCalcMode, 1);
    putU16Record(out, kCalcCount, 100);
    putU16Record(out, kRefMode, 1);
    putU16Record(out, kIteration, 0);
    {
        const double delta = 0.001;
        quint64 bits;
        // The IEEE 754 bits are written through an integer, low half first, so the byte order does
        // not depend on the host. The margins in SETUP go the same way.
        std::memcpy(&bits, &delta, sizeof bits);
        QByteArray d;
        putU32(d, quint32(bits));
        putU32(d, quint32(bits >> 32));
        putRecord(out, kDelta, d);
    }
    putU16Record(out, kSaveRecalc, 1);
    putU16Record(out, kPrintHeaders, 0);
    putU16Record(out, kPrintGridlines, 0);
    putU16Record(out, kGridSet, 1);
    putRecord(out, kGuts, QByteArray(8, '\0'));
    {
        QByteArray d;
        putU16(d, 0);
        putU16(d, standardRowHeight(fonts_.front().height));
        putRecord(out, kDefaultRowHeight, d);
    }
    // Fitting is switched on by fitWidth; with it the value is 0x05C1. Without the flag the page
    // counts in SETUP have no effect and its scale applies.
    putU16Record(out, kWsBool, quint16(0x04C1 | (sh.page.fitWidth > 0 ? kFitToPage : 0)));
    if (!sh.page.rowBreaks.empty()) {
        QByteArray d;
        putU16(d, quint16(sh.page.rowBreaks.size()));
        for (int row : sh.page.rowBreaks) {
            putU16(d, quint16(row));
            putU16(d, 0);   // across every column
            putU16(d, 255);
        }
        putRecord(out, kHorizontalPageBreaks, d);
    }
    putRecord(out, kHeader, headerFooterRecord(sh.page.header));
    putRecord(out, kFooter, headerFooterRecord(sh.page.footer));
    putU16Record(out, kHCenter, 0);
    putU16Record(out, kVCenter, 0);
    {
        QByteArray d;
        putU16(d, 9);   // A4
        putU16(d, 100); // scale when not fitting
        putU16(d, 1);   // first page number
        putU16(d, quint16(sh.page.fitWidth));
        putU16(d, quint16(sh.page.fitHeight));
        putU16(d, sh.page.landscape ? 0x0000 : 0x0002); // portrait flag; paper and orientation valid
        putU16(d, 600);                                 // print resolution
        putU16(d, 600);
        for (const double margin : {0.5, 0.5}) { // header and footer margins in inches
            quint64 bits;
            std::memcpy(&bits, &margin, sizeof bits);
            putU32(d, quint32(bits));
            putU32(d, quint32(bits >> 32));
        }
        putU16(d, 1); // copies
        putRecord(out, kSetup, d);
    }
    putU16Record(out, kDefColWidth, 8);

    // One COLINFO per run of columns with the same width.
    for (int col = 0; col < kMaxColumns;) {
        const int width = sh.columnWidths[size_t(col)];
        int last = col;
        while (last + 1 < kMaxColumns && sh.columnWidths[size_t(last + 1)] == width) ++last;
        if (width >= 0) {
            QByteArray d;
            putU16(d, quint16(col));
            putU16(d, quint16(last));
            putU16(d, quint16(width));
            putU16(d, kDefaultCellXf);
            putU16(d, 0);
            putU16(d, 0);
            putRecord(out, kColInfo, d);
        }
        col = last + 1;
    }

    {
        quint32 firstRow = 0, lastRow = 0;
        quint16 firstCol = 0, lastCol = 0;
        // The end row and column are one past the last used, and an empty sheet has four zeros.
        // Rows come from the first and last key, but columns need a full scan because keys sort by
        // row. Cells (2, 3) and (5, 1) give rows 2 to 6 and columns 1 to 4.
        if (!sh.cells.empty()) {
            firstRow = sh.cells.begin()->first >> 8;
            lastRow = (sh.cells.rbegin()->first >> 8) + 1;
            firstCol = quint16(kMaxColumns);
            for (const auto& [key, cell] : sh.cells) {
                firstCol = std::min(firstCol, quint16(key & 0xFF));
                lastCol = std::max(lastCol, quint16((key & 0xFF) + 1));
            }
        }
        QByteArray d;
        putU32(d, firstRow);
        putU32(d, lastRow);
        putU16(d, firstCol);
        putU16(d, lastCol);
        putU16(d, 0);
        putRecord(out, kDimensions, d);
    }

    // Rows in blocks of 32, as Excel writes them: the block's ROW records (for rows given a height),
    // then its cells.
    QByteArray cell;
    auto cellIt = sh.cells.begin();
    auto heightIt = sh.rowHeights.begin();
    while (cellIt != sh.cells.end() || heightIt != sh.rowHeights.end()) {
        // An exhausted iterator reports kMaxRows, so the other one decides the block. With a cell
        // in row 40 and a height for row 70, the blocks start at 32 and 64; empty blocks are
        // skipped. The lower row always lies in the block, so each pass moves at least one
        // iterator.
        const int nextCellRow = cellIt != sh.cells.end() ? int(cellIt->first >> 8) : kMaxRows;
        const int nextHeightRow = heightIt != sh.rowHeights.end() ? heightIt->first : kMaxRows;
        const int blockFirst = std::min(nextCellRow, nextHeightRow) / 32 * 32;
        const int blockEnd = blockFirst + 32;
        for (; heightIt != sh.rowHeights.end() && heightIt->first < blockEnd; ++heightIt) {
            const int row = heightIt->first;
            int firstCol = 0, lastCol = 0;
            // Finds the first cell at or after column 0 of this row. A row with a height but no
            // cells keeps 0 for both columns.
            auto c = sh.cells.lower_bound(quint32(row) << 8);
            if (c != sh.cells.end() && int(c->first >> 8) == row) {
                firstCol = int(c->first & 0xFF);
                auto last = sh.cells.lower_bound(quint32(row + 1) << 8);
                // The step back cannot leave the map, since c already showed that this row has a
                // cell. It lands on the row's last cell, and the stored end column is one past it.
                --last;
                lastCol = int(last->first & 0xFF) + 1;
            }
            QByteArray d;
            putU16(d, quint16(row));
            putU16(d, quint16(firstCol));
            putU16(d, quint16(lastCol));
            putU16(d, quint16(heightIt->second));
            putU16(d, 0);
            putU16(d, 0);
            putU16(d, 0x0140); // the height was set for this row; bit 8 is always set
            putU16(d, kDefaultCellXf);
            putRecord(out, kRow, d);
        }
        for (; cellIt != sh.cells.end() && int(cellIt->first >> 8) < blockEnd; ++cellIt) {
            const auto& [key, c] = *cellIt;
            cell.clear();
            putU16(cell, quint16(key >> 8));
            putU16(cell, quint16(key & 0xFF));
            putU16(cell, quint16(kDefaultCellXf + c.format));
            // A text cell carries its shared string index after the common six bytes; a blank cell
            // ends there and uses another record id.
            if (c.string >= 0) putU32(cell, quint32(c.string));
            putRecord(out, c.string >= 0 ? kLabelSst : kBlank, cell);
        }
    }

    {
        QByteArray d;
        putU16(d, 0x06B6); // grid, headers, zeros, outline symbols; selected and shown
        putU16(d, 0);      // top row
        putU16(d, 0);      // left column
        putU16(d, kWindowText);
        putU16(d, 0);
        putU16(d, 0); // zoom of the page-break preview and of the normal view: default
        putU16(d, 0);
        putU16(d, 0);
        putU16(d, 0);
        putRecord(out, kWindow2, d);
    }

    const std::vector<Range>& merges = sh.merges;
    // Splits the list so each record stays within the size limit: 2000 merges become records of
    // 1027 and 973. No merges means no record.
    for (size_t first = 0; first < merges.size(); first += kMaxMergesPerRecord) {
        const size_t n = std::min(merges.size() - first, size_t(kMaxMergesPerRecord));
        QByteArray d;
        putU16(d, quint16(n));
        for (size_t i = first; i < first + n; ++i) {
            putU16(d, quint16(merges[i].firstRow));
            putU16(d, quint16(merges[i].lastRow));
            putU16(d, quint16(merges[i].firstCol));
            putU16(d, quint16(merges[i].lastCol));
        }
        putRecord(out, kMergedCells, d);
    }
    putRecord(out, kEof, {});
}

QByteArray XlsWorkbook::workbookStream() const {
    QByteArray out;
    qsizetype cells = 0;
    for (const Sheet& sh : sheets_) cells += qsizetype(sh.cells.size());
    // An estimate to avoid regrowing: a text cell takes 4 bytes of header and 10 of body. A low
    // guess costs only time.
    out.reserve(cells * 14 + strings_.size() * 16 + 8192);
    std::vector<qsizetype> sheetOffsetPos;
    writeGlobals(out, sheetOffsetPos);
    for (size_t i = 0; i < sheets_.size(); ++i) {
        // The sheet starts at the current end of out, so its offset is patched in just before its
        // BOF is written. Positions are kept as offsets because out may reallocate as it grows.
        setU32At(out, sheetOffsetPos[i], quint32(out.size()));
        writeSheet(out, sheets_[i]);
    }
    // Readers stop at the sheet's EOF, so zero bytes after it only keep the stream out of the
    // compound file's mini stream.
    if (out.size() < kCompoundMinStreamSize) putZeros(out, kCompoundMinStreamSize - out.size());
    return out;
}

// The stream is padded to the minimum size and the name is short, so an empty result can only mean
// the stream is too large, which is how save reports it.
QByteArray XlsWorkbook::toBytes() const {
    return buildCompoundFile(QStringLiteral("Workbook"), workbookStream());
}

// Tests the likely obstacles first to give a specific message for each, then writes. errorText may
// be null and is left alone on success.
bool XlsWorkbook::save(const QString& path, QString* errorText) const {
    const QFileInfo target(path);
    const QString shown = QDir::toNativeSeparators(target.absoluteFilePath());
    const QString folder = QDir::toNativeSeparators(target.absolutePath());
    auto fail = [&](const QString& why) {
        if (errorText) *errorText = QStringLiteral("\"%1\" dosyası yazılamadı: %2").arg(shown, why);
        return false;
    };

    const QFileInfo dir(target.absolutePath());
    if (!dir.isDir()) return fail(QStringLiteral("\"%1\" klasörü bulunamadı.").arg(folder));
    if (target.isDir()) return fail(QStringLiteral("bu adda bir klasör var."));
    if (target.exists() && !target.isWritable())
        return fail(QStringLiteral("dosya salt okunur ya da başka bir programda (örneğin Excel'de) açık."));

    // The workbook is built before any file is opened, so one that is too large leaves the disk
    // untouched.
    const QByteArray bytes = toBytes();
    if (bytes.isEmpty())
        return fail(QStringLiteral("çalışma kitabı Excel 97 biçimine sığmayacak kadar büyük."));

    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // save keeps the previous workbook.
    QSaveFile file(target.absoluteFilePath());
    if (!file.open(QIODevice::WriteOnly))
        return fail(
            QStringLiteral("\"%1\" klasörüne yazılamıyor; klasör salt okunur ya da yazma izniniz yok.")
                .arg(folder));
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return fail(QStringLiteral("diske yazılamadı; diskte yer kalmamış olabilir."));
    }
    if (!file.commit()) {
        // A rename error means the data was written but could not take the target's place, so it
        // gets its own message rather than the one about disk space.
        if (file.error() == QFileDevice::RenameError)
            return fail(QStringLiteral(
                "eski dosyanın yerine konamadı; dosya başka bir programda (örneğin Excel'de) açık olabilir. "
                "Dosyayı kapatıp yeniden deneyin."));
        return fail(QStringLiteral("diske yazılamadı; diskte yer kalmamış olabilir."));
    }
    return true;
}

// Lists cells by row, then column, with empty text for blanks. The sheet number is not checked and
// must be from 0 to sheetCount() - 1.
std::vector<XlsWorkbook::CellView> XlsWorkbook::cells(int sheet) const {
    std::vector<CellView> out;
    const auto& cells = sheets_[size_t(sheet)].cells;
    out.reserve(cells.size());
    for (const auto& [key, cell] : cells)
        out.push_back({int(key >> 8), int(key & 0xFF), cell.string < 0,
                       cell.string < 0 ? QString() : strings_[cell.string], cell.format});
    return out;
}

// Ranges come in the order they were merged, with inclusive bounds. The sheet number is unchecked
// here as well.
std::vector<XlsWorkbook::MergeView> XlsWorkbook::merges(int sheet) const {
    std::vector<MergeView> out;
    const auto& merges = sheets_[size_t(sheet)].merges;
    out.reserve(merges.size());
    for (const Range& m : merges) out.push_back({m.firstRow, m.firstCol, m.lastRow, m.lastCol});
    return out;
}

} // namespace torvik
