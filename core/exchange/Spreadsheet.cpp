// Reading spreadsheet files: the format by the file's first bytes, and the CSV reader with its
// encoding and delimiter detection.
#include "Spreadsheet.h"

#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cmath>

namespace torvik {

int SheetTable::columnCount() const {
    qsizetype n = 0;
    for (const QStringList& r : rows) n = std::max(n, r.size());
    return int(n);
}

QString SheetTable::cell(int row, int col) const {
    if (row < 0 || row >= rows.size() || col < 0 || col >= rows[row].size()) return {};
    return rows[row][col];
}

QString numberText(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

void trimTable(QVector<QStringList>& rows) {
    for (QStringList& r : rows)
        while (!r.isEmpty() && r.last().trimmed().isEmpty()) r.removeLast();
    while (!rows.isEmpty() && rows.last().isEmpty()) rows.removeLast();
}

namespace {

// Windows-1254 for a Qt built without ICU: Latin-1 apart from 0x80-0x9F and six Turkish letters.
QString decodeWindows1254(const QByteArray& bytes) {
    static const char16_t high[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0xFFFD, 0xFFFD,
                                      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0xFFFD, 0x0178};
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        char16_t u = b;
        if (b >= 0x80 && b <= 0x9F) u = high[b - 0x80];
        switch (b) {
        case 0xD0:
            u = 0x011E;
            break; // Ğ
        case 0xDD:
            u = 0x0130;
            break; // İ
        case 0xDE:
            u = 0x015E;
            break; // Ş
        case 0xF0:
            u = 0x011F;
            break; // ğ
        case 0xFD:
            u = 0x0131;
            break; // ı
        case 0xFE:
            u = 0x015F;
            break; // ş
        default:
            break;
        }
        out += QChar(u);
    }
    return out;
}

int countOutsideQuotes(const QString& line, QChar delimiter) {
    int n = 0;
    bool quoted = false;
    for (QChar c : line) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == delimiter)
            ++n;
    }
    return n;
}

SpreadsheetResult readCsv(const QByteArray& bytes, const QString& path) {
    SpreadsheetResult r;
    r.format = QStringLiteral("CSV");
    const QString text = decodeText(bytes, &r.encoding);
    r.delimiter = guessDelimiter(text);
    SheetTable sheet;
    sheet.name = QFileInfo(path).completeBaseName();
    sheet.rows = parseCsv(text, r.delimiter);
    trimTable(sheet.rows);
    if (sheet.rows.size() > kMaxSpreadsheetRows) {
        r.error = QStringLiteral("%1 dosyasında %2 satırdan fazlası var; dosya okunmadı.")
                      .arg(QDir::toNativeSeparators(path))
                      .arg(kMaxSpreadsheetRows);
        return r;
    }
    r.sheets << sheet;
    return r;
}

} // namespace

QString decodeText(const QByteArray& bytes, QString* encoding) {
    auto set = [&](const char* name) {
        if (encoding) *encoding = QString::fromLatin1(name);
    };
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        set("UTF-8");
        return QString::fromUtf8(bytes.mid(3));
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        set("UTF-16");
        QStringDecoder d(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                      : QStringConverter::Utf16BE);
        return d.decode(bytes.mid(2));
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        set("UTF-8");
        return text;
    }
    set("Windows-1254");
    QStringDecoder turkish("windows-1254");
    if (turkish.isValid()) return turkish.decode(bytes);
    return decodeWindows1254(bytes);
}

QChar guessDelimiter(const QString& text) {
    QStringList lines;
    for (const QString& l : text.split(QLatin1Char('\n'))) {
        if (!l.trimmed().isEmpty()) lines << l;
        if (lines.size() == 20) break;
    }
    QChar best = QLatin1Char(',');
    int bestScore = -1;
    for (QChar d : {QChar(QLatin1Char('\t')), QChar(QLatin1Char(';')), QChar(QLatin1Char(','))}) {
        // Lines that agree with the first line's count weigh most; a delimiter that never occurs scores 0.
        if (lines.isEmpty()) break;
        const int first = countOutsideQuotes(lines.first(), d);
        if (first == 0) continue;
        int agree = 0;
        for (const QString& l : lines)
            if (countOutsideQuotes(l, d) == first) ++agree;
        const int score = agree * 1000 + first;
        if (score > bestScore) {
            bestScore = score;
            best = d;
        }
    }
    return best;
}

QVector<QStringList> parseCsv(const QString& text, QChar delimiter) {
    QVector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool fieldStarted = false;
    const qsizetype n = text.size();
    auto endField = [&] {
        // The apostrophe that keeps a spreadsheet from reading a text as a formula is not part of it.
        if (field.size() > 1 && field.front() == QLatin1Char('\'') &&
            QStringLiteral("=+-@\t\r").contains(field[1]))
            field.remove(0, 1);
        row << field;
        field.clear();
        fieldStarted = false;
    };
    auto endRow = [&] {
        endField();
        rows << row;
        row.clear();
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == delimiter) {
            endField();
        } else if (c == QLatin1Char('\r')) {
            if (i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
            endRow();
        } else if (c == QLatin1Char('\n')) {
            endRow();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (fieldStarted || !field.isEmpty() || !row.isEmpty()) endRow();
    return rows;
}

SpreadsheetResult readSpreadsheet(const QString& path) {
    SpreadsheetResult r;
    const QString shown = QDir::toNativeSeparators(path);
    QFile file;
    // A folder, a pipe or a device is refused before a read could wait on it.
    if (!openInputFile(file, path, &r.error)) return r;
    if (file.size() > kMaxSpreadsheetBytes) {
        r.error = QStringLiteral("%1 çok büyük (en fazla %2 MB); dosya okunmadı.")
                      .arg(shown)
                      .arg(kMaxSpreadsheetBytes / (1024 * 1024));
        return r;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.startsWith("PK\x03\x04")) return readXlsx(bytes, path);
    if (bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return readXls(path);
    return readCsv(bytes, path);
}

} // namespace torvik
