// Structural checks of written workbooks, independent of the writer's code: sector chains of the
// compound file, record sizes, the SST split rules, EXTSST offsets, BOUNDSHEET offsets, cell order,
// and the page setup with its print titles (SETUP, WSBOOL, SUPBOOK, EXTERNSHEET, NAME).
#include "XlsStructureCheck.h"

#include <QSet>

#include <algorithm>
#include <functional>

namespace torvik::test {

namespace {

constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kEnd = 0xFFFFFFFE;
constexpr quint32 kFat = 0xFFFFFFFD;
constexpr quint32 kDif = 0xFFFFFFFC;
constexpr int kMaxRecord = 8224;

quint16 u16(const QByteArray& b, qsizetype pos) {
    return quint16(quint8(b[pos]) | quint8(b[pos + 1]) << 8);
}
quint32 u32(const QByteArray& b, qsizetype pos) {
    return u16(b, pos) | quint32(u16(b, pos + 2)) << 16;
}

struct Record {
    qsizetype pos; // of the header
    quint16 id;
    QByteArray data;
};

} // namespace

QString InspectedWorkbook::text(int row, int col, int sheet) const {
    if (sheet < 0 || sheet >= int(sheets.size())) return {};
    const auto& c = sheets[size_t(sheet)].cells;
    const auto it = c.find({row, col});
    if (it == c.end() || it->second.string < 0) return {};
    return strings.value(it->second.string);
}

CompoundInfo readCompoundFile(const QByteArray& file, const QString& streamName) {
    CompoundInfo info;
    auto fail = [&](const QString& e) {
        info.error = e;
        return info;
    };
    if (file.size() < 1024 || file.size() % 512 != 0) return fail("file size is not whole sectors");
    if (file.left(8) != QByteArray::fromHex("D0CF11E0A1B11AE1")) return fail("bad signature");
    if (u16(file, 24) != 0x3E || u16(file, 26) != 3 || u16(file, 28) != 0xFFFE || u16(file, 30) != 9 ||
        u16(file, 32) != 6)
        return fail("bad version, byte order or sector shifts");
    if (u32(file, 40) != 0 || u32(file, 56) != 4096) return fail("bad directory count or mini cutoff");
    if (u32(file, 60) != kEnd || u32(file, 64) != 0) return fail("unexpected mini FAT");

    const quint32 count = quint32(file.size() / 512 - 1);
    info.sectorCount = int(count);
    auto sector = [&](quint32 s) { return file.mid(512 + qsizetype(s) * 512, 512); };
    const quint32 fatCount = u32(file, 44);
    const quint32 difatCount = u32(file, 72);
    info.fatSectors = int(fatCount);
    info.difatSectors = int(difatCount);

    std::vector<quint32> fatIds;
    std::vector<quint32> difatIds;
    for (int i = 0; i < 109; ++i) {
        const quint32 id = u32(file, 76 + i * 4);
        if (quint32(i) < fatCount) {
            fatIds.push_back(id);
        } else if (id != kFree) {
            return fail("used header DIFAT entry past the FAT count");
        }
    }
    quint32 next = u32(file, 68);
    if (difatCount == 0 && next != kEnd) return fail("DIFAT start without DIFAT sectors");
    for (quint32 d = 0; d < difatCount; ++d) {
        if (next >= count) return fail("DIFAT chain leaves the file");
        difatIds.push_back(next);
        const QByteArray s = sector(next);
        for (int j = 0; j < 127; ++j) {
            const quint32 id = u32(s, j * 4);
            if (fatIds.size() < fatCount)
                fatIds.push_back(id);
            else if (id != kFree)
                return fail("used DIFAT entry past the FAT count");
        }
        next = u32(s, 508);
    }
    if (difatCount && next != kEnd) return fail("DIFAT chain does not end");
    if (fatIds.size() != fatCount) return fail("DIFAT lists fewer FAT sectors than the header counts");

    std::vector<quint32> fat;
    for (quint32 id : fatIds) {
        if (id >= count) return fail("FAT sector outside the file");
        const QByteArray s = sector(id);
        for (int j = 0; j < 128; ++j) fat.push_back(u32(s, j * 4));
    }
    if (fat.size() < count) return fail("FAT does not cover every sector");
    for (size_t i = count; i < fat.size(); ++i)
        if (fat[i] != kFree) return fail("FAT entry for a sector past the end of the file");

    std::vector<int> owner(count, 0); // 0 free, 1 FAT, 2 DIFAT, 3 chain
    for (quint32 id : fatIds) {
        if (owner[id] || fat[id] != kFat) return fail("FAT sector not marked FATSECT or used twice");
        owner[id] = 1;
    }
    for (quint32 id : difatIds) {
        if (owner[id] || fat[id] != kDif) return fail("DIFAT sector not marked DIFSECT or used twice");
        owner[id] = 2;
    }
    auto chain = [&](quint32 start, QString* err) {
        std::vector<quint32> sectors;
        for (quint32 s = start; s != kEnd; s = fat[s]) {
            if (s >= count || owner[s]) {
                *err = "chain leaves the file, loops or shares a sector";
                return sectors;
            }
            owner[s] = 3;
            sectors.push_back(s);
        }
        return sectors;
    };

    QString err;
    const std::vector<quint32> dirSectors = chain(u32(file, 48), &err);
    if (!err.isEmpty()) return fail("directory " + err);
    QByteArray dir;
    for (quint32 s : dirSectors) dir += sector(s);
    auto entryName = [&](int e) {
        const int bytes = u16(dir, e * 128 + 64);
        if (bytes < 2 || bytes > 64) return QString();
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(dir.constData() + e * 128),
                                  bytes / 2 - 1);
    };
    const int entries = int(dir.size() / 128);
    if (entries < 2 || entryName(0) != "Root Entry" || quint8(dir[64 + 2]) != 5) return fail("no Root Entry");
    if (u32(dir, 116) != kEnd || u32(dir, 120) != 0) return fail("Root Entry has a mini stream");

    // Find the stream in the root's red-black tree.
    int found = -1;
    QSet<int> seen;
    std::function<bool(quint32)> visit = [&](quint32 e) {
        if (e == kFree) return true;
        if (int(e) >= entries || seen.contains(int(e))) return false;
        seen.insert(int(e));
        const int at = int(e) * 128;
        if (quint8(dir[at + 66]) == 2 && entryName(int(e)) == streamName) found = int(e);
        return visit(u32(dir, at + 68)) && visit(u32(dir, at + 72));
    };
    if (!visit(u32(dir, 76))) return fail("broken directory tree");
    if (found < 0) return fail("stream not in the directory");
    for (int e = 0; e < entries; ++e) {
        const quint8 type = quint8(dir[e * 128 + 66]);
        if (type == 0 && (dir.mid(e * 128, 66).count('\0') != 66 || u32(dir, e * 128 + 68) != kFree ||
                          u32(dir, e * 128 + 72) != kFree || u32(dir, e * 128 + 76) != kFree))
            return fail("unused directory entry not cleared");
    }

    const qsizetype size = qsizetype(u32(dir, found * 128 + 120));
    if (u32(dir, found * 128 + 124) != 0) return fail("stream size high half set");
    if (size < 4096) return fail("stream below the mini stream cutoff");
    const std::vector<quint32> streamSectors = chain(u32(dir, found * 128 + 116), &err);
    if (!err.isEmpty()) return fail("stream " + err);
    if (qsizetype(streamSectors.size()) != (size + 511) / 512)
        return fail("stream chain length disagrees with size");
    for (quint32 s : streamSectors) info.stream += sector(s);
    info.stream.truncate(size);

    for (quint32 s = 0; s < count; ++s)
        if (!owner[s] && fat[s] != kFree) return fail(QString("sector %1 allocated but in no chain").arg(s));
    return info;
}

namespace {

// Reassembles the SST from its record bodies, following the split rules strictly.
QString parseSst(const std::vector<Record>& parts, QStringList* strings, quint32* total,
                 std::vector<qsizetype>* stringPos, std::vector<int>* stringPart) {
    const QByteArray& first = parts.front().data;
    if (first.size() < 8) return "SST too short";
    *total = u32(first, 0);
    const quint32 unique = u32(first, 4);
    size_t part = 0;
    qsizetype off = 8;
    for (quint32 i = 0; i < unique; ++i) {
        if (off == parts[part].data.size()) {
            if (++part == parts.size()) return "SST ends early";
            off = 0;
        }
        const QByteArray& d = parts[part].data;
        if (off + 3 > d.size()) return "string header split across records";
        stringPos->push_back(parts[part].pos + 4 + off);
        stringPart->push_back(int(part));
        const int cch = u16(d, off);
        quint8 flags = quint8(d[off + 2]);
        if (flags > 1) return "unexpected string option flags";
        off += 3;
        QString s;
        for (;;) {
            const QByteArray& cur = parts[part].data;
            const int unit = (flags & 1) ? 2 : 1;
            const qsizetype avail = (cur.size() - off) / unit;
            const qsizetype n = std::min<qsizetype>(avail, cch - s.size());
            for (qsizetype k = 0; k < n; ++k)
                s += QChar(unit == 2 ? u16(cur, off + k * 2) : quint8(cur[off + k]));
            off += n * unit;
            if (s.size() == cch) break;
            if (off != cur.size()) return "character split across records";
            if (++part == parts.size()) return "SST ends inside a string";
            off = 0;
            if (parts[part].data.isEmpty()) return "empty CONTINUE";
            flags = quint8(parts[part].data[0]);
            if (flags > 1) return "continued string lacks its option flags byte";
            off = 1;
        }
        strings->append(s);
    }
    if (part != parts.size() - 1 || off != parts.back().data.size())
        return "bytes left after the last string";
    return {};
}

bool overlaps(const std::array<int, 4>& a, const std::array<int, 4>& b) {
    return a[0] <= b[1] && b[0] <= a[1] && a[2] <= b[3] && b[2] <= a[3];
}

} // namespace

InspectedWorkbook inspectWorkbook(const QByteArray& file) {
    InspectedWorkbook wb;
    wb.container = readCompoundFile(file, "Workbook");
    auto fail = [&](const QString& e) {
        wb.error = e;
        return wb;
    };
    if (!wb.container.error.isEmpty()) return fail("compound file: " + wb.container.error);
    const QByteArray& s = wb.container.stream;

    auto readRecords = [&](qsizetype pos, std::vector<Record>* out, QString* err) {
        for (;;) {
            if (pos + 4 > s.size()) {
                *err = "substream without EOF";
                return pos;
            }
            const quint16 id = u16(s, pos);
            const int len = u16(s, pos + 2);
            if (len > kMaxRecord) {
                *err = QString("record 0x%1 of %2 bytes").arg(id, 4, 16, QChar('0')).arg(len);
                return pos;
            }
            if (pos + 4 + len > s.size()) {
                *err = "record runs past the stream";
                return pos;
            }
            out->push_back({pos, id, s.mid(pos + 4, len)});
            pos += 4 + len;
            if (id == 0x000A) return pos;
        }
    };

    std::vector<Record> globals;
    QString err;
    const qsizetype globalsEnd = readRecords(0, &globals, &err);
    if (!err.isEmpty()) return fail("globals: " + err);
    const Record& bof = globals.front();
    if (bof.id != 0x0809 || bof.data.size() != 16 || u16(bof.data, 0) != 0x0600 || u16(bof.data, 2) != 5)
        return fail("globals do not start with a BIFF8 workbook BOF");

    int windows = 0, styles = 0, codepage = -1, supbooks = 0;
    std::vector<quint32> sheetOffsets;
    QStringList sheetNames;
    std::vector<std::array<int, 2>> xti; // itabFirst, itabLast of each EXTERNSHEET entry
    std::vector<QByteArray> names;
    bool namesBeforeLinks = false;
    std::vector<Record> sst;
    QByteArray extSst;
    std::vector<QByteArray> xfs;
    for (size_t i = 1; i < globals.size(); ++i) {
        const Record& r = globals[i];
        switch (r.id) {
        case 0x0042:
            codepage = u16(r.data, 0);
            break;
        case 0x003D:
            ++windows;
            break;
        case 0x0031:
            ++wb.fonts;
            break;
        case 0x00E0:
            if (r.data.size() != 20) return fail("XF of wrong size");
            xfs.push_back(r.data);
            break;
        case 0x0293:
            ++styles;
            break;
        case 0x0085: {
            if (r.data.size() < 8 || r.data.size() != 8 + quint8(r.data[6]) * (quint8(r.data[7]) & 1 ? 2 : 1))
                return fail("BOUNDSHEET of wrong size");
            sheetOffsets.push_back(u32(r.data, 0));
            const int cch = quint8(r.data[6]);
            QString name;
            for (int k = 0; k < cch; ++k)
                name += QChar(quint8(r.data[7]) & 1 ? u16(r.data, 8 + 2 * k) : quint8(r.data[8 + k]));
            sheetNames << name;
            break;
        }
        case 0x01AE:
            if (r.data.size() != 4 || u16(r.data, 2) != 0x0401)
                return fail("SUPBOOK is not the internal one");
            if (!names.empty()) namesBeforeLinks = true;
            ++supbooks;
            break;
        case 0x0017: {
            if (supbooks != 1 || !xti.empty())
                return fail("EXTERNSHEET without one SUPBOOK before it, or twice");
            const int n = u16(r.data, 0);
            if (r.data.size() != 2 + 6 * n) return fail("EXTERNSHEET size");
            for (int k = 0; k < n; ++k) {
                if (u16(r.data, 2 + 6 * k) != 0) return fail("EXTERNSHEET entry names another SUPBOOK");
                xti.push_back({u16(r.data, 4 + 6 * k), u16(r.data, 6 + 6 * k)});
            }
            break;
        }
        case 0x0018:
            if (xti.empty()) return fail("NAME before the link table");
            names.push_back(r.data);
            break;
        case 0x00FC:
            sst.push_back(r);
            break;
        case 0x003C:
            if (sst.empty() || (globals[i - 1].id != 0x00FC && globals[i - 1].id != 0x003C))
                return fail("CONTINUE outside the SST");
            sst.push_back(r);
            ++wb.sstContinues;
            break;
        case 0x00FF:
            if (globals[i - 1].id != 0x00FC && globals[i - 1].id != 0x003C)
                return fail("EXTSST not after SST");
            extSst = r.data;
            break;
        default:
            break;
        }
    }
    wb.xfs = int(xfs.size());
    if (codepage != 1200) return fail("CODEPAGE is not 1200");
    if (windows != 1 || styles < 1) return fail("WINDOW1 or STYLE missing");
    if (wb.fonts < 5 || wb.xfs < 16) return fail("fewer than 5 FONT or 16 XF records");
    for (int i = 0; i < wb.xfs; ++i) {
        const int font = u16(xfs[i], 0);
        const bool style = u16(xfs[i], 4) & 0x4;
        if (font == 4 || (font > 4 ? font - 1 : font) >= wb.fonts) return fail("XF names a missing font");
        if (style != (i < 15)) return fail("XFs 0-14 must be style XFs and the rest cell XFs");
        if (!style && (u16(xfs[i], 4) >> 4) >= 15) return fail("cell XF with a parent that is no style XF");
    }
    if (sheetOffsets.empty()) return fail("no BOUNDSHEET");
    if (namesBeforeLinks) return fail("NAME records before the SUPBOOK");
    for (int i = 0; i < sheetNames.size(); ++i)
        for (int j = i + 1; j < sheetNames.size(); ++j)
            if (sheetNames[i].compare(sheetNames[j], Qt::CaseInsensitive) == 0)
                return fail("sheet names repeat");
    for (const auto& x : xti)
        if (x[0] != x[1] || x[0] >= int(sheetOffsets.size()))
            return fail("EXTERNSHEET entry outside the sheets");

    // Print titles: built-in name 7, local to one sheet, referring to that sheet only.
    std::vector<InspectedPageSetup> titles(sheetOffsets.size());
    std::vector<bool> titled(sheetOffsets.size(), false);
    for (const QByteArray& n : names) {
        if (n.size() < 16) return fail("NAME too short");
        const int grbit = u16(n, 0), cch = quint8(n[3]), cce = u16(n, 4), itab = u16(n, 8);
        if (!(grbit & 0x20) || cch != 1 || quint8(n[14]) != 0 || quint8(n[15]) != 0x07)
            return fail("NAME is not the built-in Print_Titles");
        if (n.size() != 16 + cce) return fail("NAME formula size");
        if (itab < 1 || itab > int(sheetOffsets.size()) || titled[itab - 1])
            return fail("Print_Titles on no sheet or twice on one");
        titled[itab - 1] = true;
        QByteArray f = n.mid(16);
        if (quint8(f[0]) == 0x29) {
            if (f.size() < 3 || u16(f, 1) != f.size() - 3 || quint8(f[f.size() - 1]) != 0x10)
                return fail("tMemFunc does not hold the areas and their union");
            f = f.mid(3, f.size() - 4);
        }
        if (f.size() % 11 != 0 || f.isEmpty() || f.size() > 22)
            return fail("Print_Titles is not one or two areas");
        InspectedPageSetup& t = titles[itab - 1];
        for (qsizetype at = 0; at < f.size(); at += 11) {
            if (quint8(f[at]) != 0x3B) return fail("Print_Titles area is not tArea3d");
            const int ixti = u16(f, at + 1);
            if (ixti >= int(xti.size()) || xti[ixti][0] != itab - 1)
                return fail("Print_Titles names another sheet");
            const int r1 = u16(f, at + 3), r2 = u16(f, at + 5), c1 = u16(f, at + 7), c2 = u16(f, at + 9);
            if ((c1 | c2) & 0xC000) return fail("Print_Titles with relative references");
            if (r1 > r2 || c1 > c2 || c2 > 255) return fail("Print_Titles area reversed");
            if (r1 == 0 && r2 == 65535 && t.firstCol < 0)
                t.firstCol = c1, t.lastCol = c2;
            else if (c1 == 0 && c2 == 255 && t.firstRow < 0)
                t.firstRow = r1, t.lastRow = r2;
            else
                return fail("Print_Titles area is neither whole columns nor whole rows");
        }
    }
    if (sst.empty() || extSst.isEmpty()) return fail("SST or EXTSST missing");

    quint32 sstTotal = 0;
    std::vector<qsizetype> stringPos;
    std::vector<int> stringPart;
    err = parseSst(sst, &wb.strings, &sstTotal, &stringPos, &stringPart);
    if (!err.isEmpty()) return fail("SST: " + err);
    const int perBucket = u16(extSst, 0);
    const int buckets = int((extSst.size() - 2) / 8);
    if (perBucket < 8 || buckets != (wb.strings.size() + perBucket - 1) / perBucket || buckets > 128)
        return fail("EXTSST bucket count");
    for (int b = 0; b < buckets; ++b) {
        const int first = b * perBucket;
        if (u32(extSst, 2 + b * 8) != quint32(stringPos[first]) ||
            u16(extSst, 6 + b * 8) != stringPos[first] - sst[stringPart[first]].pos)
            return fail(QString("EXTSST bucket %1 does not point at its first string").arg(b));
    }

    int labels = 0;
    qsizetype expectedPos = globalsEnd;
    for (size_t sheetNo = 0; sheetNo < sheetOffsets.size(); ++sheetNo) {
        InspectedSheet sheetInfo;
        sheetInfo.name = sheetNames[int(sheetNo)];
        const qsizetype sheetPos = sheetOffsets[sheetNo];
        if (sheetPos != expectedPos) return fail("BOUNDSHEET offset is not the sheet's BOF");
        std::vector<Record> sheet;
        const qsizetype sheetEnd = readRecords(sheetPos, &sheet, &err);
        if (!err.isEmpty()) return fail("sheet: " + err);
        if (sheet.front().id != 0x0809 || u16(sheet.front().data, 2) != 0x10)
            return fail("sheet BOF missing");
        expectedPos = sheetEnd;

        int dimensions = 0, window2 = 0, setups = 0;
        std::array<quint32, 4> dim{};
        qint64 lastKey = -1;
        int minRow = INT_MAX, maxRow = -1, minCol = INT_MAX, maxCol = -1;
        auto& cells = sheetInfo.cells;
        InspectedPageSetup& page = sheetInfo.page;
        page = titles[sheetNo];
        for (const Record& r : sheet) {
            switch (r.id) {
            case 0x0081:
                page.fitToPage = u16(r.data, 0) & 0x0100;
                break;
            case 0x0014:
            case 0x0015: {
                QString text;
                if (!r.data.isEmpty()) {
                    if (r.data.size() < 3) return fail("HEADER or FOOTER too short");
                    const int cch = u16(r.data, 0);
                    const bool wide = quint8(r.data[2]) & 1;
                    if (r.data.size() != 3 + cch * (wide ? 2 : 1) || cch > 255)
                        return fail("HEADER or FOOTER of wrong size");
                    for (int k = 0; k < cch; ++k) text += QChar(wide ? u16(r.data, 3 + 2 * k) : quint8(r.data[3 + k]));
                }
                (r.id == 0x0014 ? page.header : page.footer) = text;
                break;
            }
            case 0x001B: {
                if (dimensions) return fail("HORIZONTALPAGEBREAKS after the cells");
                const int n = u16(r.data, 0);
                if (r.data.size() != 2 + 6 * n) return fail("HORIZONTALPAGEBREAKS size");
                for (int k = 0; k < n; ++k) {
                    const int row = u16(r.data, 2 + 6 * k);
                    if (row == 0 || (!page.rowBreaks.empty() && row <= page.rowBreaks.back()))
                        return fail("page breaks not ascending");
                    if (u16(r.data, 4 + 6 * k) != 0 || u16(r.data, 6 + 6 * k) != 255)
                        return fail("a page break not across every column");
                    page.rowBreaks.push_back(row);
                }
                break;
            }
            case 0x0208: {
                if (!dimensions || window2) return fail("ROW outside the cell table");
                if (r.data.size() != 16) return fail("ROW of wrong size");
                const int row = u16(r.data, 0), height = u16(r.data, 6) & 0x7FFF;
                // A row's record comes before any of its cells, within its block of 32 rows.
                if (lastKey >= 0 && (lastKey >> 8) >= row) return fail("ROW after its row's cells");
                if (lastKey >= 0 && (lastKey >> 8) / 32 > row / 32) return fail("ROW outside its block");
                if (!(u16(r.data, 12) & 0x0040) || !(u16(r.data, 12) & 0x0100))
                    return fail("ROW without its set-height and always-set flags");
                if (height < 1) return fail("ROW without a height");
                sheetInfo.rowHeights[row] = height;
                break;
            }
            case 0x00A1:
                if (r.data.size() != 34 || dimensions) return fail("SETUP of wrong size or after the cells");
                ++setups;
                page.paperSize = u16(r.data, 0);
                page.fitWidth = u16(r.data, 6);
                page.fitHeight = u16(r.data, 8);
                if (u16(r.data, 10) & 0x44) return fail("SETUP marks its orientation or paper as not valid");
                page.landscape = !(u16(r.data, 10) & 0x02);
                break;
            case 0x0200:
                if (++dimensions > 1 || !cells.empty()) return fail("DIMENSIONS repeated or after cells");
                dim = {u32(r.data, 0), u32(r.data, 4), u16(r.data, 8), u16(r.data, 10)};
                break;
            case 0x00FD:
            case 0x0201: {
                if (!dimensions || window2) return fail("cell outside the cell table");
                const int row = u16(r.data, 0), col = u16(r.data, 2), xf = u16(r.data, 4);
                if (col > 255 || xf < 15 || xf >= wb.xfs) return fail("cell column or XF out of range");
                const qint64 key = qint64(row) << 8 | col;
                if (key <= lastKey) return fail("cells not in row-major order");
                lastKey = key;
                InspectedCell cell{xf, -1};
                if (r.id == 0x00FD) {
                    cell.string = int(u32(r.data, 6));
                    if (cell.string >= wb.strings.size()) return fail("LABELSST index past the SST");
                    ++labels;
                }
                cells[{row, col}] = cell;
                minRow = std::min(minRow, row), maxRow = std::max(maxRow, row);
                minCol = std::min(minCol, col), maxCol = std::max(maxCol, col);
                break;
            }
            case 0x023E:
                ++window2;
                break;
            case 0x00E5: {
                ++sheetInfo.mergedCellsRecords;
                const int n = u16(r.data, 0);
                if (n > 1027 || r.data.size() != 2 + 8 * n) return fail("MERGEDCELLS size");
                for (int i = 0; i < n; ++i) {
                    const std::array<int, 4> m{u16(r.data, 2 + i * 8), u16(r.data, 4 + i * 8),
                                               u16(r.data, 6 + i * 8), u16(r.data, 8 + i * 8)};
                    if (m[0] > m[1] || m[2] > m[3] || m[3] > 255 || (m[0] == m[1] && m[2] == m[3]))
                        return fail("bad merged range");
                    sheetInfo.merges.push_back(m);
                }
                break;
            }
            default:
                break;
            }
        }
        if (dimensions != 1 || window2 != 1) return fail("DIMENSIONS or WINDOW2 missing");
        if (setups > 1) return fail("SETUP repeated");
        if (page.fitToPage != (page.fitWidth > 0 || page.fitHeight > 0) && setups)
            return fail("WSBOOL's fit to page disagrees with SETUP");
        const std::array<quint32, 4> expect =
            cells.empty() ? std::array<quint32, 4>{}
                          : std::array<quint32, 4>{quint32(minRow), quint32(maxRow + 1), quint32(minCol),
                                                   quint32(maxCol + 1)};
        if (dim != expect) return fail("DIMENSIONS do not match the cells");
        const auto& merges = sheetInfo.merges;
        for (size_t i = 0; i < merges.size(); ++i)
            for (size_t j = i + 1; j < merges.size(); ++j)
                if (overlaps(merges[i], merges[j])) return fail("merged ranges overlap");
        wb.sheets.push_back(std::move(sheetInfo));
    }
    for (qsizetype p = expectedPos; p < s.size(); ++p)
        if (s[p] != '\0') return fail("data after the last sheet's EOF");
    if (quint32(labels) != sstTotal) return fail("SST total differs from the number of LABELSST cells");
    wb.cells = wb.sheets.front().cells;
    wb.merges = wb.sheets.front().merges;
    wb.mergedCellsRecords = wb.sheets.front().mergedCellsRecords;
    return wb;
}

} // namespace torvik::test
