// The .xlsx reader: the zip archive through libzip, the workbook, its relations, the shared strings
// and each worksheet through Qt's XML stream reader. Only cell values are read; of the styles only
// which number formats show dates, so a date cell reads as the date it shows and not as a day count.
#include "Spreadsheet.h"

#include <QDate>
#include <QDir>
#include <QHash>
#include <QXmlStreamReader>

#include <zip.h>

#include <cmath>
#include <memory>

namespace torvik {

namespace {

// A part larger than this when unpacked is refused: a tiny archive may expand enormously.
constexpr zip_uint64_t kMaxPartBytes = 256ull * 1024 * 1024;

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};

class Archive {
public:
    bool open(const QByteArray& bytes) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* src =
            zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
        if (!src) {
            zip_error_fini(&error);
            return false;
        }
        zip_t* z = zip_open_from_source(src, ZIP_RDONLY, &error);
        zip_error_fini(&error);
        if (!z) {
            zip_source_free(src);
            return false;
        }
        zip_.reset(z);
        return true;
    }

    // The part's bytes; false when it is missing, too large or unreadable.
    bool read(const QString& name, QByteArray& out, QString& why) const {
        const QByteArray n = name.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(zip_.get(), n.constData(), ZIP_FL_NOCASE, &st) != 0) {
            why = QStringLiteral("%1 bölümü yok").arg(name);
            return false;
        }
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxPartBytes) {
            why = QStringLiteral("%1 bölümü çok büyük").arg(name);
            return false;
        }
        zip_file_t* f = zip_fopen(zip_.get(), n.constData(), ZIP_FL_NOCASE);
        if (!f) {
            why = QStringLiteral("%1 bölümü açılamadı").arg(name);
            return false;
        }
        out.resize(qsizetype(st.size));
        zip_int64_t got = 0;
        while (zip_uint64_t(got) < st.size) {
            const zip_int64_t r = zip_fread(f, out.data() + got, st.size - zip_uint64_t(got));
            if (r <= 0) break;
            got += r;
        }
        zip_fclose(f);
        if (zip_uint64_t(got) != st.size) {
            why = QStringLiteral("%1 bölümü okunamadı").arg(name);
            return false;
        }
        return true;
    }

    bool has(const QString& name) const {
        zip_stat_t st;
        return zip_stat(zip_.get(), name.toUtf8().constData(), ZIP_FL_NOCASE, &st) == 0;
    }

private:
    std::unique_ptr<zip_t, ZipCloser> zip_;
};

// The next token of an Excel XML part. A document type declaration ends the part as broken: no Excel
// part has one, and it is where entity declarations that expand into gigabytes live.
QXmlStreamReader::TokenType nextToken(QXmlStreamReader& xml) {
    const QXmlStreamReader::TokenType t = xml.readNext();
    if (t == QXmlStreamReader::DTD) xml.raiseError(QStringLiteral("DTD"));
    return t;
}

// Why a part's XML could not be read, in Turkish, or empty when it was read to its end.
QString xmlFault(const QXmlStreamReader& xml, const QString& part) {
    if (!xml.hasError()) return QString();
    if (xml.error() == QXmlStreamReader::CustomError)
        return QStringLiteral("%1 bölümünde bir belge türü tanımı (DTD) var; Excel dosyalarında bulunmaz")
            .arg(part);
    if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return QStringLiteral("%1 bölümünün XML'i yarım kalmış").arg(part);
    return QStringLiteral("%1 bölümünün XML'i bozuk ya da çok büyüyen varlıklar içeriyor (satır %2)")
        .arg(part)
        .arg(xml.lineNumber());
}

// The text of an element and everything inside it, phonetic runs (<rPh>) left out.
QString collectText(QXmlStreamReader& xml) {
    QString text;
    int depth = 1;
    int skip = 0;
    while (depth > 0 && !xml.atEnd()) {
        switch (nextToken(xml)) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (xml.name() == QLatin1String("rPh") || skip) ++skip;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (skip) --skip;
            break;
        case QXmlStreamReader::Characters:
            if (!skip) text += xml.text();
            break;
        default:
            break;
        }
    }
    return text;
}

bool readSharedStrings(const QByteArray& xmlBytes, QStringList& strings, QString& why) {
    QXmlStreamReader xml(xmlBytes);
    while (!xml.atEnd()) {
        nextToken(xml);
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) strings << collectText(xml);
    }
    why = xmlFault(xml, QStringLiteral("xl/sharedStrings.xml"));
    return why.isEmpty();
}

// "AB12" -> column 27 (0-based), row 11; false when the text is not a cell reference.
bool parseCellRef(QStringView ref, int& row, int& col) {
    int c = 0, r = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > 16384) return false;
        ++i;
    }
    if (i == 0 || i == ref.size()) return false;
    for (; i < ref.size(); ++i) {
        if (!ref[i].isDigit()) return false;
        r = r * 10 + (ref[i].unicode() - '0');
        if (r > 1048576) return false;
    }
    row = r - 1;
    col = c - 1;
    return row >= 0;
}

// True when a number format shows a date or a time: one of the built-in date formats, or a format
// code with day, month, year, hour or second letters outside its quoted texts, colours and fills.
bool isDateFormat(int id, const QString& code) {
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return true;
    if (code.isEmpty()) return false;
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            quoted = c != QLatin1Char('"');
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('[')) {
            ++bracket;
        } else if (c == QLatin1Char(']')) {
            bracket = std::max(0, bracket - 1);
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i; // an escaped character, a space as wide as one, a fill character
        } else if (bracket == 0 && QStringLiteral("dDmMyYhHsS").contains(c)) {
            return true;
        }
    }
    return false;
}

// For each cell style (the s attribute of a cell), whether it shows its number as a date; false with
// the reason when the part's XML is broken.
bool readDateStyles(const QByteArray& xmlBytes, QVector<bool>& dates, QString& why) {
    QHash<int, QString> codes;
    QXmlStreamReader xml(xmlBytes);
    bool inCellFormats = false;
    while (!xml.atEnd()) {
        nextToken(xml);
        if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) inCellFormats = false;
        if (!xml.isStartElement()) continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("numFmt")) {
            codes.insert(a.value(QLatin1String("numFmtId")).toInt(),
                         a.value(QLatin1String("formatCode")).toString());
        } else if (xml.name() == QLatin1String("cellXfs")) {
            inCellFormats = true;
        } else if (inCellFormats && xml.name() == QLatin1String("xf")) {
            const int id = a.value(QLatin1String("numFmtId")).toInt();
            dates << isDateFormat(id, codes.value(id));
        }
    }
    why = xmlFault(xml, QStringLiteral("xl/styles.xml"));
    return why.isEmpty();
}

// A spreadsheet's day number as the date (and time) it stands for: 46113 -> "2026-04-01".
QString dateText(double serial) {
    const double days = std::floor(serial);
    const int minutes = int(std::lround((serial - days) * 24 * 60));
    const QString time = QStringLiteral("%1:%2")
                             .arg(minutes / 60 % 24, 2, 10, QLatin1Char('0'))
                             .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    if (days == 0) return time;
    const QString date = QDate(1899, 12, 30).addDays(qint64(days)).toString(QStringLiteral("yyyy-MM-dd"));
    return minutes == 0 ? date : date + QLatin1Char(' ') + time;
}

// A worksheet's cells into rows; false with a reason when the sheet is too large or broken.
bool readWorksheet(const QByteArray& xmlBytes, const QStringList& shared, const QVector<bool>& dateStyles,
                   QVector<QStringList>& rows, QString& why) {
    QXmlStreamReader xml(xmlBytes);
    int currentRow = -1;
    int nextCol = 0;
    while (!xml.atEnd()) {
        nextToken(xml);
        if (!xml.isStartElement()) continue;
        const auto name = xml.name();
        if (name == QLatin1String("row")) {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            currentRow = ok && r > 0 ? r - 1 : currentRow + 1;
            nextCol = 0;
            if (currentRow >= kMaxSpreadsheetRows) {
                why = QStringLiteral("%1 satırdan fazlası var").arg(kMaxSpreadsheetRows);
                return false;
            }
        } else if (name == QLatin1String("c")) {
            const auto attrs = xml.attributes();
            int row = currentRow < 0 ? 0 : currentRow, col = nextCol;
            const auto ref = attrs.value(QLatin1String("r"));
            if (!ref.isEmpty() && !parseCellRef(ref, row, col)) {
                why = QStringLiteral("hatalı hücre adresi %1").arg(ref.toString());
                return false;
            }
            nextCol = col + 1;
            const QString type = attrs.value(QLatin1String("t")).toString();
            bool styleOk = false;
            const int style = attrs.value(QLatin1String("s")).toInt(&styleOk);
            const bool dateStyle = styleOk && style >= 0 && style < dateStyles.size() && dateStyles[style];
            QString value;
            bool haveValue = false;
            // The cell's children: <v> holds the value, <is> an inline string; formulas are skipped.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("v")) {
                    value = xml.readElementText();
                    haveValue = true;
                } else if (xml.name() == QLatin1String("is")) {
                    value = collectText(xml);
                    haveValue = true;
                } else {
                    xml.skipCurrentElement();
                }
            }
            if (!haveValue) continue;
            QString text;
            if (type == QLatin1String("s")) {
                bool ok = false;
                const int i = value.trimmed().toInt(&ok);
                text = ok && i >= 0 && i < shared.size() ? shared[i] : QString();
            } else if (type == QLatin1String("b")) {
                text =
                    value.trimmed() == QLatin1String("1") ? QStringLiteral("EVET") : QStringLiteral("HAYIR");
            } else if (type == QLatin1String("str") || type == QLatin1String("inlineStr") ||
                       type == QLatin1String("e")) {
                text = value;
            } else if (type == QLatin1String("d")) {
                // An ISO 8601 date cell: the date, without a midnight time.
                text = value.trimmed().replace(QLatin1Char('T'), QLatin1Char(' '));
                if (text.endsWith(QLatin1String(" 00:00:00"))) text.chop(9);
            } else {
                bool ok = false;
                const double d = value.trimmed().toDouble(&ok);
                text = !ok ? value : dateStyle && d >= 0 && d < 2958466 ? dateText(d) : numberText(d);
            }
            if (text.isEmpty()) continue;
            if (col >= kMaxSpreadsheetColumns) {
                why = QStringLiteral("%1 sütundan fazlası var").arg(kMaxSpreadsheetColumns);
                return false;
            }
            if (rows.size() <= row) rows.resize(row + 1);
            QStringList& cells = rows[row];
            while (cells.size() <= col) cells << QString();
            cells[col] = text;
        }
    }
    why = xmlFault(xml, QStringLiteral("çalışma sayfası"));
    return why.isEmpty();
}

struct SheetEntry {
    QString name;
    QString relation;
};

QVector<SheetEntry> readWorkbookSheets(const QByteArray& xmlBytes, QString& why) {
    QVector<SheetEntry> sheets;
    QXmlStreamReader xml(xmlBytes);
    while (!xml.atEnd()) {
        nextToken(xml);
        if (!xml.isStartElement() || xml.name() != QLatin1String("sheet")) continue;
        SheetEntry e;
        for (const QXmlStreamAttribute& a : xml.attributes()) {
            if (a.name() == QLatin1String("name") && a.namespaceUri().isEmpty())
                e.name = a.value().toString();
            // The relation id lives in the relationships namespace, whatever its prefix.
            if (a.name() == QLatin1String("id") && a.namespaceUri().contains(QLatin1String("relationships")))
                e.relation = a.value().toString();
        }
        sheets << e;
    }
    why = xmlFault(xml, QStringLiteral("xl/workbook.xml"));
    return sheets;
}

QHash<QString, QString> readRelations(const QByteArray& xmlBytes, QString& why) {
    QHash<QString, QString> targets;
    QXmlStreamReader xml(xmlBytes);
    while (!xml.atEnd()) {
        nextToken(xml);
        if (!xml.isStartElement() || xml.name() != QLatin1String("Relationship")) continue;
        const auto a = xml.attributes();
        targets.insert(a.value(QLatin1String("Id")).toString(), a.value(QLatin1String("Target")).toString());
    }
    why = xmlFault(xml, QStringLiteral("xl/_rels/workbook.xml.rels"));
    return targets;
}

// A relation's target as a part name: relative to xl/, or absolute from the archive's root.
QString partName(const QString& target) {
    if (target.startsWith(QLatin1Char('/'))) return target.mid(1);
    QString t = target;
    QString base = QStringLiteral("xl");
    while (t.startsWith(QLatin1String("../"))) {
        t = t.mid(3);
        base.clear();
    }
    return base.isEmpty() ? t : base + QLatin1Char('/') + t;
}

} // namespace

SpreadsheetResult readXlsx(const QByteArray& bytes, const QString& path) {
    SpreadsheetResult r;
    r.format = QStringLiteral("XLSX");
    const QString shown = QDir::toNativeSeparators(path);
    auto fail = [&](const QString& why) {
        r.sheets.clear();
        r.error = QStringLiteral("%1 okunamadı: dosya bir Excel çalışma kitabı değil ya da bozuk (%2).")
                      .arg(shown, why);
        return r;
    };
    Archive zip;
    if (!zip.open(bytes)) return fail(QStringLiteral("zip arşivi açılamadı"));
    QByteArray workbook, rels;
    QString why;
    if (!zip.read(QStringLiteral("xl/workbook.xml"), workbook, why)) return fail(why);
    if (!zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"), rels, why)) return fail(why);
    QStringList shared;
    if (zip.has(QStringLiteral("xl/sharedStrings.xml"))) {
        QByteArray s;
        if (!zip.read(QStringLiteral("xl/sharedStrings.xml"), s, why)) return fail(why);
        if (!readSharedStrings(s, shared, why)) return fail(why);
    }
    QVector<bool> dateStyles;
    if (zip.has(QStringLiteral("xl/styles.xml"))) {
        QByteArray styles;
        if (!zip.read(QStringLiteral("xl/styles.xml"), styles, why)) return fail(why);
        if (!readDateStyles(styles, dateStyles, why)) return fail(why);
    }
    const QHash<QString, QString> targets = readRelations(rels, why);
    if (!why.isEmpty()) return fail(why);
    const QVector<SheetEntry> entries = readWorkbookSheets(workbook, why);
    if (!why.isEmpty()) return fail(why);
    if (entries.isEmpty()) return fail(QStringLiteral("sayfa yok"));
    for (const SheetEntry& e : entries) {
        const QString target = targets.value(e.relation);
        if (target.isEmpty()) return fail(QStringLiteral("%1 sayfasının yeri yok").arg(e.name));
        QByteArray sheetXml;
        if (!zip.read(partName(target), sheetXml, why)) return fail(why);
        SheetTable t;
        t.name = e.name;
        if (!readWorksheet(sheetXml, shared, dateStyles, t.rows, why))
            return fail(e.name + QStringLiteral(": ") + why);
        trimTable(t.rows);
        r.sheets << t;
    }
    return r;
}

} // namespace torvik
