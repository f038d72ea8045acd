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

// Rows may differ in length, above all after trimTable has cut their empty ends, so the longest
// one counts. An empty table gives 0.
int SheetTable::columnCount() const {
    qsizetype n = 0;
    for (const QStringList& r : rows) n = std::max(n, r.size());
    return int(n);
}

// A position outside the table reads as an empty cell, so callers can ask for any column of a
// short row without checking its length.
QString SheetTable::cell(int row, int col) const {
    if (row < 0 || row >= rows.size() || col < 0 || col >= rows[row].size()) return {};
    return rows[row][col];
}

QString numberText(double value) {
    // Whole numbers are written without a decimal point or exponent: 4.0 gives "4". The bound of
    // 1e15 keeps the cast to qint64 in range, and the finite test keeps infinity and NaN away from
    // it. Everything else gets 15 significant digits, which hides binary rounding: 0.1 + 0.2 gives
    // "0.3".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

void trimTable(QVector<QStringList>& rows) {
    // Cells are cut before rows, because a row holding only blanks must first become empty to be
    // dropped by the second loop. Only the ends are cut: blank cells and rows in the middle stay,
    // so the positions of the others do not shift. {"a", "", "b", " "} becomes {"a", "", "b"}.
    for (QStringList& r : rows)
        while (!r.isEmpty() && r.last().trimmed().isEmpty()) r.removeLast();
    while (!rows.isEmpty() && rows.last().isEmpty()) rows.removeLast();
}

namespace {

// Windows-1254: Latin-1 apart from 0x80-0x9F and six Turkish letters; the bytes the code page leaves
// undefined become U+FFFD, which the reader reports. Done here so the result never depends on how Qt
// was built.
QString decodeWindows1254(const QByteArray& bytes) {
    static const char16_t high[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0xFFFD, 0xFFFD,
                                      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0xFFFD, 0x0178};
    QString out;
    out.reserve(bytes.size());
    // Each byte gives exactly one character, so a position in the result is also the position in
    // the bytes. decodeText depends on this when it looks up the byte behind a U+FFFD.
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
        // A doubled quote inside a quoted field flips the state twice and leaves it as it was, so
        // escaped quotes need no case of their own.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == delimiter)
            ++n;
    }
    return n;
}

// The line (from 1) of a position in the bytes or the text.
template <typename Text> int lineAt(const Text& text, qsizetype offset) {
    // Only line feeds before the offset are counted, so a line feed at the offset itself still
    // belongs to its line. An offset at the end gives the last line.
    int line = 1;
    for (qsizetype i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// Walks the bytes as UTF-8: how many characters of two or more bytes are well formed, how many
// sequences are not, and where the first bad one begins.
struct Utf8Scan {
    // Stays -1 until a bad sequence is met, and is a valid position whenever invalid is above 0.
    qsizetype firstInvalid = -1;
    int multibyte = 0;
    int invalid = 0;
};

Utf8Scan scanUtf8(const QByteArray& bytes) {
    Utf8Scan s;
    const qsizetype n = bytes.size();
    // True when byte i exists and lies in the given range. A sequence cut off by the end of the
    // data therefore fails like any other bad one.
    auto cont = [&](qsizetype i, unsigned lo = 0x80, unsigned hi = 0xBF) {
        if (i >= n) return false;
        const auto b = static_cast<unsigned char>(bytes[i]);
        return b >= lo && b <= hi;
    };
    for (qsizetype i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // A length of 0 means not well formed. The narrower ranges for the second byte follow the
        // UTF-8 rules: after E0 and F0 they shut out overlong forms, after ED the surrogates, and
        // after F4 values above U+10FFFF. Lead bytes that fit none of the branches, such as C0 or
        // a lone continuation byte, keep the 0.
        int len = 0;
        if (c >= 0xC2 && c <= 0xDF)
            len = cont(i + 1) ? 2 : 0;
        else if (c >= 0xE0 && c <= 0xEF)
            len = cont(i + 1, c == 0xE0 ? 0xA0 : 0x80, c == 0xED ? 0x9F : 0xBF) && cont(i + 2) ? 3 : 0;
        else if (c >= 0xF0 && c <= 0xF4)
            len = cont(i + 1, c == 0xF0 ? 0x90 : 0x80, c == 0xF4 ? 0x8F : 0xBF) && cont(i + 2) && cont(i + 3)
                      ? 4
                      : 0;
        if (len == 0) {
            if (s.firstInvalid < 0) s.firstInvalid = i;
            ++s.invalid;
            // Only one byte is skipped, so the scan finds its place again at the next good
            // character. Each leftover byte counts on its own: E2 82 followed by "A" adds two to
            // invalid.
            ++i;
        } else {
            ++s.multibyte;
            i += len;
        }
    }
    return s;
}

QString byteText(const QByteArray& bytes, qsizetype at) {
    const auto b = static_cast<unsigned char>(bytes.at(at));
    // The number is padded to two digits, so 9 gives "0x09". The position must lie within the
    // bytes.
    return QStringLiteral("0x") + QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

// NUL and the other control characters no list holds (tab and line ends aside).
void findControlCharacters(const QString& text, TextProblem& problem) {
    // Only the first such character is reported, but the loop runs on to the end because the count
    // of NULs is needed for the UTF-16 hint.
    qsizetype nuls = 0, first = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r') continue;
        if (first < 0) first = i;
        if (c == 0) ++nuls;
    }
    if (first < 0) return;
    problem.line = lineAt(text, first);
    const char16_t c = text[first].unicode();
    if (c == 0) {
        problem.what = QStringLiteral("NUL karakteri (sıfır baytı) var");
        // Every other byte zero: UTF-16 saved without its byte-order mark.
        if (nuls * 4 >= text.size())
            problem.what +=
                QStringLiteral("; dosya bayt sırası işareti olmadan kaydedilmiş UTF-16 metni gibi "
                               "görünüyor, UTF-8 olarak yeniden kaydedin");
    } else {
        problem.what = QStringLiteral("metinde yeri olmayan bir denetim karakteri (0x%1) var")
                           .arg(int(c), 2, 16, QLatin1Char('0'));
    }
}

SpreadsheetResult readCsv(const QByteArray& bytes, const QString& path) {
    SpreadsheetResult r;
    r.format = QStringLiteral("CSV");
    const QString shown = QDir::toNativeSeparators(path);
    // The result handed back keeps the format and any encoding already found, but holds no sheet.
    auto refuse = [&](const TextProblem& p) {
        r.error = QStringLiteral("%1 okunamadı: %2. satırda %3. Dosyadan hiçbir şey alınmadı.")
                      .arg(shown)
                      .arg(p.line)
                      .arg(p.what);
        return r;
    };
    TextProblem problem;
    // Decoding problems are checked before the delimiter is guessed, since a guess over wrongly
    // decoded text would mean nothing. The same problem object then serves parseCsv, as it is
    // still empty when that point is reached.
    const QString text = decodeText(bytes, &r.encoding, &problem);
    if (problem.found()) return refuse(problem);
    r.delimiter = guessDelimiter(text);
    SheetTable sheet;
    sheet.name = QFileInfo(path).completeBaseName();
    sheet.rows = parseCsv(text, r.delimiter, &problem);
    if (problem.found()) return refuse(problem);
    // Trimming comes before the row limit, so empty rows at the end of the file do not count
    // towards it.
    trimTable(sheet.rows);
    if (sheet.rows.size() > kMaxSpreadsheetRows) {
        r.error = QStringLiteral("%1 dosyasında %2 satırdan fazlası var; dosya okunmadı.")
                      .arg(shown)
                      .arg(kMaxSpreadsheetRows);
        return r;
    }
    r.sheets << sheet;
    return r;
}

bool isZip(const QByteArray& b) {
    // The second signature is the end record, with which an archive without entries begins.
    return b.startsWith("PK\x03\x04") || b.startsWith("PK\x05\x06");
}
bool isCompoundFile(const QByteArray& b) {
    return b.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}
// The file's opening as lower-case text without a byte-order mark or leading blanks.
QByteArray opening(const QByteArray& b) {
    // The start of the file is enough to recognise markup, so a large file is not copied and
    // lower-cased as a whole. The byte-order mark goes before the trimming, because it is not a
    // blank and would shield the blanks behind it.
    QByteArray head = b.left(2048);
    if (head.startsWith("\xEF\xBB\xBF")) head = head.mid(3);
    return head.trimmed().toLower();
}
bool isMarkup(const QByteArray& b) {
    return opening(b).startsWith('<');
}

} // namespace

// Tries the encodings from the surest sign to the weakest: a byte-order mark, then bytes that are
// valid UTF-8, then mostly valid UTF-8, and last the Turkish code page. Plain ASCII counts as
// UTF-8. Text is returned even when a problem was found, so callers have to look at problem; both
// pointers may be null.
QString decodeText(const QByteArray& bytes, QString* encoding, TextProblem* problem) {
    auto set = [&](const char* name) {
        if (encoding) *encoding = QString::fromLatin1(name);
    };
    auto report = [&](int line, const QString& what) {
        // The first problem is kept; later ones do not overwrite it.
        if (problem && !problem->found()) {
            problem->line = line;
            problem->what = what;
        }
    };
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        set("UTF-8");
        const QByteArray body = bytes.mid(3);
        const Utf8Scan scan = scanUtf8(body);
        if (scan.invalid > 0)
            report(lineAt(body, scan.firstInvalid),
                   QStringLiteral("UTF-8 olarak işaretli dosyada UTF-8 olmayan bir bayt (%1) var")
                       .arg(byteText(body, scan.firstInvalid)));
        text = QString::fromUtf8(body);
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        set("UTF-16");
        QStringDecoder d(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                      : QStringConverter::Utf16BE);
        text = d.decode(bytes.mid(2));
        // The mark takes two bytes, so an odd total means that half a character is left over at
        // the end. That may leave no replacement character in the text, and the last line is then
        // reported.
        if (d.hasError() || bytes.size() % 2 != 0) {
            const qsizetype bad = text.indexOf(QChar(QChar::ReplacementCharacter));
            report(lineAt(text, bad < 0 ? text.size() : bad),
                   QStringLiteral("UTF-16 olarak okunamayan baytlar var"));
        }
    } else {
        const Utf8Scan scan = scanUtf8(bytes);
        if (scan.invalid == 0) {
            set("UTF-8");
            text = QString::fromUtf8(bytes);
        } else if (scan.multibyte > 0 && scan.multibyte >= scan.invalid) {
            // Mostly well-formed UTF-8 with a few bad bytes is UTF-8 damaged in places, not the
            // Turkish code page, which would turn every letter into two wrong ones.
            set("UTF-8");
            report(lineAt(bytes, scan.firstInvalid),
                   QStringLiteral("UTF-8 olmayan bir bayt (%1) var; dosyanın geri kalanı UTF-8")
                       .arg(byteText(bytes, scan.firstInvalid)));
            text = QString::fromUtf8(bytes);
        } else {
            set("Windows-1254");
            text = decodeWindows1254(bytes);
            // The position found in the text can be used on the bytes because decodeWindows1254
            // makes one character of each byte.
            const qsizetype bad = text.indexOf(QChar(QChar::ReplacementCharacter));
            if (bad >= 0)
                report(lineAt(text, bad), QStringLiteral("Windows-1254 kod sayfasında karşılığı olmayan bir "
                                                         "bayt (%1) var")
                                              .arg(byteText(bytes, bad)));
        }
    }
    // A DOS end-of-file mark closes some old files; it is no part of the text.
    if (text.endsWith(QChar(0x1A))) text.chop(1);
    if (problem && !problem->found()) findControlCharacters(text, *problem);
    return text;
}

QChar guessDelimiter(const QString& text) {
    QStringList lines;
    // Up to 20 lines that are not blank are judged, which keeps the guess quick on a long file.
    for (const QString& l : text.split(QLatin1Char('\n'))) {
        if (!l.trimmed().isEmpty()) lines << l;
        if (lines.size() == 20) break;
    }
    QChar best = QLatin1Char(',');
    // Starting below zero lets the first delimiter that occurs win over the default. The
    // comparison is strict, so on equal scores the earlier one in the list stays: tab, then
    // semicolon, then comma.
    int bestScore = -1;
    for (QChar d : {QChar(QLatin1Char('\t')), QChar(QLatin1Char(';')), QChar(QLatin1Char(','))}) {
        // Lines that agree with the first line's count weigh most; a delimiter that never occurs scores 0.
        if (lines.isEmpty()) break;
        const int first = countOutsideQuotes(lines.first(), d);
        // A delimiter missing from the first line is out, however often it occurs later. If none
        // occurs there, the comma stays and the file has one column.
        if (first == 0) continue;
        int agree = 0;
        for (const QString& l : lines)
            if (countOutsideQuotes(l, d) == first) ++agree;
        // For the lines "a;b,c" and "d;e" the semicolon scores 2 * 1000 + 1 = 2001 and the comma 1
        // * 1000 + 1 = 1001, so the semicolon wins. The count in the first line matters only when
        // the same number of lines agree.
        const int score = agree * 1000 + first;
        if (score > bestScore) {
            bestScore = score;
            best = d;
        }
    }
    return best;
}

// Goes through the text once, character by character, with quoted, fieldStarted and afterQuote as
// its state. A problem does not stop it: the rows are still built and returned, and the caller has
// to check problem.
QVector<QStringList> parseCsv(const QString& text, QChar delimiter, TextProblem* problem) {
    QVector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool fieldStarted = false;
    bool afterQuote = false; // a quoted field has just closed: a delimiter or the line's end must follow
    // quoteLine remembers where the current quoted field was opened, so a missing quote is
    // reported there and not where the trouble shows, which can be many lines further down.
    int line = 1, quoteLine = 1;
    const qsizetype n = text.size();
    auto report = [&](int at, const QString& what) {
        if (problem && !problem->found()) {
            problem->line = at;
            problem->what = what;
        }
    };
    // Closes a field for quoted and unquoted text alike and resets the state for the next one. The
    // apostrophe goes only when a formula sign follows: '=A1 becomes =A1, while 'abc is kept.
    auto endField = [&] {
        // The apostrophe that keeps a spreadsheet from reading a text as a formula is not part of it.
        if (field.size() > 1 && field.front() == QLatin1Char('\'') &&
            QStringLiteral("=+-@\t\r").contains(field[1]))
            field.remove(0, 1);
        row << field;
        field.clear();
        fieldStarted = false;
        afterQuote = false;
    };
    // An empty line still gives a row with one empty cell, so the rows after it keep their place.
    // trimTable later drops such rows at the end.
    auto endRow = [&] {
        endField();
        rows << row;
        row.clear();
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        // Between quotes a delimiter or a line end is ordinary text, so this branch comes before
        // all the others and finishes with continue.
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Two quotes in a row stand for one quote in the text, and the second is skipped
                // so that it does not close the field.
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                    afterQuote = true;
                }
            } else {
                // Line ends inside a quoted field still count as lines of the file, which keeps
                // later messages pointing at the right line.
                if (c == QLatin1Char('\n')) ++line;
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only at the very start. Later in a field it is plain text,
        // so 12" stays as typed, and a blank before the quote already counts as a start.
        if (c == QLatin1Char('"') && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
            quoteLine = line;
        } else if (c == delimiter) {
            endField();
        } else if (c == QLatin1Char('\r')) {
            // CR and LF together are one line end. Without skipping the LF, each line of a Windows
            // file would be followed by an empty row.
            if (i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
            ++line;
            endRow();
        } else if (c == QLatin1Char('\n')) {
            ++line;
            endRow();
        } else if (afterQuote) {
            // Blanks after a closing quote are harmless; anything else means the quotes are wrong.
            if (c != QLatin1Char(' ')) {
                report(
                    line,
                    quoteLine == line
                        ? QStringLiteral("tırnak içindeki alandan sonra ayırıcı yerine \"%1\" geliyor").arg(c)
                        : QStringLiteral("%1. satırda açılan tırnak burada kapanıyor ve ardından "
                                         "ayırıcı yerine \"%2\" geliyor; tırnaklar eksik ya da fazla")
                              .arg(quoteLine)
                              .arg(c));
                field += c;
            }
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted)
        report(quoteLine, QStringLiteral("açılan tırnak dosyanın sonuna kadar kapanmıyor; tırnak eksik"));
    // Adds a last line that has no line end. After a final line end all three conditions are false
    // and no extra row appears. "a;" gives two cells, because the row already holds "a", and a
    // closing "" counts through fieldStarted.
    if (fieldStarted || !field.isEmpty() || !row.isEmpty()) endRow();
    return rows;
}

QString describeContent(const QByteArray& bytes) {
    if (bytes.isEmpty()) return QStringLiteral("boş bir dosya");
    // The signatures are tested before the text is examined, since binary formats would otherwise
    // only be described as binary data.
    if (isZip(bytes)) return QStringLiteral("bir zip arşivi");
    if (isCompoundFile(bytes))
        return QStringLiteral("bir OLE bileşik dosyası (Excel 97 .xls ya da başka bir Office belgesi)");
    if (bytes.startsWith("%PDF")) return QStringLiteral("bir PDF belgesi");
    if (isMarkup(bytes)) {
        const QByteArray head = opening(bytes);
        if (head.contains("<!doctype html") || head.contains("<html"))
            return QStringLiteral("bir HTML sayfası");
        if (head.contains("<fet")) return QStringLiteral("bir FET dosyası");
        return QStringLiteral("bir XML belgesi");
    }
    // Only whether a problem turns up matters here; the decoded text is thrown away. The first 64
    // KB stand for the whole file.
    TextProblem p;
    decodeText(bytes.left(65536), nullptr, &p);
    return p.found() ? QStringLiteral("metin olmayan (ikili) veri") : QStringLiteral("düz metin");
}

// The suffix chooses the reader, and the content must then agree with it, so a renamed file is
// refused with a description of what it really holds. Whatever goes wrong, the caller gets a
// result whose error says why.
SpreadsheetResult readSpreadsheet(const QString& path) {
    SpreadsheetResult r;
    const QString shown = QDir::toNativeSeparators(path);
    QFile file;
    // A folder, a pipe or a device is refused before a read could wait on it.
    if (!openInputFile(file, path, &r.error)) return r;
    // The size is checked before readAll, so a file over the limit is never loaded into memory.
    if (file.size() > kMaxSpreadsheetBytes) {
        r.error = QStringLiteral("%1 çok büyük (en fazla %2 MB); dosya okunmadı.")
                      .arg(shown)
                      .arg(kMaxSpreadsheetBytes / (1024 * 1024));
        return r;
    }
    const QByteArray bytes = file.readAll();
    // The bytes are already in memory, and readXls below is given the path instead of them, so our
    // own handle is released first.
    file.close();
    const QString suffix = QFileInfo(path).suffix().toLower();
    auto refuse = [&](const QString& why) {
        r.error = QStringLiteral("%1 okunamadı: %2").arg(shown, why);
        return r;
    };
    auto mismatch = [&](const QString& expected) {
        return refuse(QStringLiteral("uzantısı .%1 ama içeriği %2, %3 değil; dosyadan hiçbir şey alınmadı.")
                          .arg(suffix, describeContent(bytes), expected));
    };
    if (suffix == QLatin1String("xlsx") || suffix == QLatin1String("xlsm")) {
        if (!isZip(bytes)) return mismatch(QStringLiteral("bir Excel çalışma kitabı"));
        return readXlsx(bytes, path);
    }
    if (suffix == QLatin1String("xls")) {
        // A zip under .xls gets its own message in place of the general mismatch, because saving
        // it with the right suffix is all the user has to do.
        if (isZip(bytes))
            return refuse(QStringLiteral("uzantısı .xls ama içeriği bir .xlsx çalışma kitabı (zip arşivi); "
                                         "dosyayı .xlsx uzantısıyla kaydedin."));
        if (!isCompoundFile(bytes)) return mismatch(QStringLiteral("bir Excel 97 çalışma kitabı"));
        return readXls(path);
    }
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt") || suffix == QLatin1String("tsv")) {
        // CSV has no signature of its own, so the known other formats are ruled out first.
        // Otherwise a web page saved as .csv could be split at its commas and pass as a table.
        if (isZip(bytes) || isCompoundFile(bytes) || isMarkup(bytes) || bytes.startsWith("%PDF"))
            return mismatch(QStringLiteral("bir CSV metni"));
        return readCsv(bytes, path);
    }
    if (suffix == QLatin1String("fet"))
        return refuse(QStringLiteral("uzantısı .fet (içeriği %1); FET dosyaları tablo olarak değil, \"FET "
                                     "dosyasından içe aktar\" ile (torvik-cli import-fet) aktarılır.")
                          .arg(describeContent(bytes)));
    if (suffix == QLatin1String("ods"))
        return refuse(QStringLiteral("OpenDocument tabloları (.ods) okunmuyor; dosyayı tablo programında "
                                     ".xlsx olarak kaydedin."));
    return refuse(
        QStringLiteral("dosya türü tanınmadı (%1): .xlsx, .xls ya da .csv uzantılı bir tablo seçin.")
            .arg(suffix.isEmpty() ? QStringLiteral("uzantısı yok, içeriği %1").arg(describeContent(bytes))
                                  : QStringLiteral(".%1, içeriği %2").arg(suffix, describeContent(bytes))));
}

} // namespace torvik
