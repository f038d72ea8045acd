// Reads RTF into a QTextDocument in one pass over the bytes, with a stack of group states: each '{'
// copies the formatting in force and each '}' restores the one outside it.
#include "RtfReader.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <string_view>
#include <vector>

namespace torvik {
namespace {

// Turns RTF bytes into the text, character formats and paragraph formats of a QTextDocument.
// readRtf checks the signature, empties the document and gives a cursor to RtfParser, whose run
// loop splits the input into braces, control words and text bytes. Control words change the top
// group state or fill the font and colour tables, while characters meet in character(), which
// gathers stretches of one format until flush() inserts them. Fonts, colours and code pages are
// looked up as each piece of text arrives, so a table entry affects only text that comes after it.
constexpr char16_t kUndefined = 0xFFFD;

// Bytes 0x80 to 0xFF of Windows-1254; the rest of the code page is ASCII.
constexpr std::array<char16_t, 128> kCp1254High = {
    0x20AC,     kUndefined, 0x201A, 0x0192, 0x201E, 0x2026,     0x2020,     0x2021,     // 0x80
    0x02C6,     0x2030,     0x0160, 0x2039, 0x0152, kUndefined, kUndefined, kUndefined, // 0x88
    kUndefined, 0x2018,     0x2019, 0x201C, 0x201D, 0x2022,     0x2013,     0x2014,     // 0x90
    0x02DC,     0x2122,     0x0161, 0x203A, 0x0153, kUndefined, kUndefined, 0x0178,     // 0x98
    0x00A0,     0x00A1,     0x00A2, 0x00A3, 0x00A4, 0x00A5,     0x00A6,     0x00A7,     // 0xA0
    0x00A8,     0x00A9,     0x00AA, 0x00AB, 0x00AC, 0x00AD,     0x00AE,     0x00AF,     // 0xA8
    0x00B0,     0x00B1,     0x00B2, 0x00B3, 0x00B4, 0x00B5,     0x00B6,     0x00B7,     // 0xB0
    0x00B8,     0x00B9,     0x00BA, 0x00BB, 0x00BC, 0x00BD,     0x00BE,     0x00BF,     // 0xB8
    0x00C0,     0x00C1,     0x00C2, 0x00C3, 0x00C4, 0x00C5,     0x00C6,     0x00C7,     // 0xC0
    0x00C8,     0x00C9,     0x00CA, 0x00CB, 0x00CC, 0x00CD,     0x00CE,     0x00CF,     // 0xC8
    0x011E,     0x00D1,     0x00D2, 0x00D3, 0x00D4, 0x00D5,     0x00D6,     0x00D7,     // 0xD0
    0x00D8,     0x00D9,     0x00DA, 0x00DB, 0x00DC, 0x0130,     0x015E,     0x00DF,     // 0xD8
    0x00E0,     0x00E1,     0x00E2, 0x00E3, 0x00E4, 0x00E5,     0x00E6,     0x00E7,     // 0xE0
    0x00E8,     0x00E9,     0x00EA, 0x00EB, 0x00EC, 0x00ED,     0x00EE,     0x00EF,     // 0xE8
    0x011F,     0x00F1,     0x00F2, 0x00F3, 0x00F4, 0x00F5,     0x00F6,     0x00F7,     // 0xF0
    0x00F8,     0x00F9,     0x00FA, 0x00FB, 0x00FC, 0x0131,     0x015F,     0x00FF,     // 0xF8
};

// Destinations whose text is never shown even without the \* mark: document properties, styles,
// pictures, headers and footers, and the tables newer editors add.
constexpr std::string_view kIgnoredDestinations[] = {
    "info",         "stylesheet", "pict",       "object",
    "header",       "headerl",    "headerr",    "headerf",
    "footer",       "footerl",    "footerr",    "footerf",
    "footnote",     "annotation", "atnid",      "atnauthor",
    "atndate",      "atnref",     "listtable",  "listoverridetable",
    "rsidtbl",      "xmlnstbl",   "themedata",  "colorschememapping",
    "latentstyles", "datastore",  "revtbl",     "filetbl",
    "generator",    "fldinst",    "bkmkstart",  "bkmkend",
    "pn",           "pnseclvl",   "pntxta",     "pntxtb",
    "template",     "docvar",     "ftnsep",     "ftnsepc",
    "ftncn",        "aftnsep",    "aftnsepc",   "aftncn",
    "xe",           "tc",         "txe",        "userprops",
    "author",       "operator",   "title",      "subject",
    "keywords",     "comment",    "doccomm",    "company",
    "category",     "creatim",    "revtim",     "printim",
    "buptim",       "shp",        "shpinst",    "objdata",
    "falt",         "panose",     "nonshppict", "pgdsctbl",
};

// Decides where a group's characters go: into the document, nowhere, into a font name, or to the
// colour table, which heeds only ';'. Nested groups inherit the value by copy, so everything
// inside a skipped group is skipped too until its brace closes.
enum class Destination { Text, Skip, FontTable, ColorTable };

// Everything a group can change; a nested group starts with a copy of its parent's.
struct GroupState {
    Destination destination = Destination::Text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int font = -1; // -1: the document's default font (\deff)
    // Font size in half points, so 24 is 12 pt.
    int halfPoints = 24;
    int color = 0; // index into the colour table, 0 = automatic
    int background = 0;
    int vertical = 0; // 1 superscript, -1 subscript
    int unicodeSkip = 1;
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0; // paragraph measures in twips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    QList<QTextOption::Tab> tabStops;

    // Serves \plain. Destination, unicodeSkip and the paragraph fields stay as they are, because
    // \plain may stand in the middle of a paragraph.
    void resetCharacter() {
        bold = italic = underline = strike = hidden = false;
        font = -1;
        halfPoints = 24;
        color = background = vertical = 0;
    }
    // Serves \pard. Without it tab stops would pile up from one paragraph to the next, since \tx
    // only appends.
    void resetParagraph() {
        alignment = Qt::AlignLeft;
        leftIndent = rightIndent = firstIndent = spaceBefore = spaceAfter = 0;
        tabStops.clear();
    }
};

struct FontEntry {
    QString name;
    // Also 0 when the font's charset is one that codePageOfCharset does not map.
    int codePage = 0; // 0: the document's code page
};

// Compares ASCII ranges instead of using the locale, because control words consist of ASCII
// letters only.
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns -1 for anything but a hex digit, which control() uses to detect a broken \'xx.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Font charsets that name a code page we can decode; others fall back to the document's.
int codePageOfCharset(int charset) {
    switch (charset) {
    case 0:
        return 1252;
    case 162:
        return 1254;
    default:
        return 0;
    }
}

// One twip is 1/1440 inch; documents lay out at 96 dots per inch.
qreal twipsToPixels(int twips) {
    // 1440 / 96 = 15 twips to a pixel, so an indent of 720 twips becomes 48 pixels.
    return twips / 15.0;
}

// Keeps references to the bytes and the cursor, so both must outlive the parser. Meant for one
// run: tables, stack and pending text are not reset between runs.
class RtfParser {
public:
    RtfParser(const QByteArray& data, QTextCursor& cursor) : m_data(data), m_cursor(cursor) {
        // A base state lies under the document's own group, so m_stack.back() is valid from the
        // start.
        m_stack.emplace_back();
    }

    // Parses from the document's opening brace at start.
    void run(qsizetype start) {
        // Expects start to be at the opening brace. That brace makes the stack two deep, which is
        // what the test for the closing brace relies on.
        const qsizetype n = m_data.size();
        qsizetype i = start;
        while (i < n) {
            const char c = m_data[i];
            if (c == '{') {
                m_skip = 0;
                m_stack.push_back(m_stack.back());
                ++i;
                continue;
            }
            if (c == '}') {
                m_skip = 0;
                // Leaves without popping, so finish() still sees the outermost group's paragraph
                // properties for the last block. If the closing brace is missing, the loop simply
                // runs to the end of the data and the text read so far is kept.
                if (m_stack.size() == 2) break; // the document's own group closes: trailing bytes are not RTF
                endGroup();
                ++i;
                continue;
            }
            if (c == '\\') {
                i = control(i + 1);
                continue;
            }
            ++i;
            // Raw line breaks only wrap the RTF source. They are dropped before the skip count is
            // looked at, so they do not use up a fallback character.
            if (c == '\r' || c == '\n') continue;
            if (m_skip > 0) {
                --m_skip;
                continue;
            }
            if (c == '\t') {
                character(u'\t');
                continue;
            }
            if (static_cast<unsigned char>(c) < 0x20) continue;
            literal(static_cast<unsigned char>(c));
        }
        finish();
    }

private:
    // Reads the control word or symbol that follows a backslash at j; returns the position after it.
    qsizetype control(qsizetype j) {
        // Each path returns a position beyond the backslash, and a backslash at the very end
        // returns n, so run() always advances.
        const qsizetype n = m_data.size();
        if (j >= n) return n;
        const char c = m_data[j];
        if (isLetter(c)) {
            qsizetype k = j;
            while (k < n && isLetter(m_data[k]) && k - j < 32) ++k;
            const std::string_view word(m_data.constData() + j, static_cast<size_t>(k - j));
            bool negative = false;
            // A minus sign belongs to the word only when a digit follows; otherwise it is left to
            // be read as text.
            if (k + 1 < n && m_data[k] == '-' && isDigit(m_data[k + 1])) {
                negative = true;
                ++k;
            }
            bool hasParam = false;
            long long value = 0;
            while (k < n && isDigit(m_data[k])) {
                // Stops growing once INT_MAX is reached but still consumes the digits, so an
                // overlong number neither overflows nor leaks into the text. The clamp below then
                // makes both signs fit an int.
                if (value < INT_MAX) value = value * 10 + (m_data[k] - '0');
                hasParam = true;
                ++k;
            }
            value = std::min<long long>(value, INT_MAX);
            const int param = static_cast<int>(negative ? -value : value);
            // One space ends the control word and is part of it; a second space is text. "\b  x"
            // therefore yields " x" in bold.
            if (k < n && m_data[k] == ' ') ++k;
            if (word == "bin") {
                // Raw binary data may hold any byte, braces included; it is never text.
                if (m_skip > 0) --m_skip;
                // Jumps over the announced number of bytes. A negative count is taken as 0 and one
                // beyond the data ends at n.
                return std::min<qsizetype>(n, k + std::max(0, param));
            }
            if (m_skip > 0) {
                --m_skip;
                return k;
            }
            controlWord(word, hasParam, param);
            return k;
        }
        if (c == '\'') {
            const int hi = j + 1 < n ? hexValue(m_data[j + 1]) : -1;
            const int lo = j + 2 < n ? hexValue(m_data[j + 2]) : -1;
            // Without two hex digits only the backslash and apostrophe are dropped, and what
            // follows is read as ordinary text.
            if (hi < 0 || lo < 0) return std::min<qsizetype>(n, j + 1);
            if (m_skip > 0)
                --m_skip;
            else
                escapedByte(static_cast<unsigned char>(hi * 16 + lo));
            // Steps over the apostrophe and both digits. For \'fe the value is 15 * 16 + 14 = 254,
            // which Windows-1254 decodes to U+015F.
            return j + 3;
        }
        if (m_skip > 0) {
            --m_skip;
            return j + 1;
        }
        switch (c) {
        case '\\':
        case '{':
        case '}':
            character(c);
            break;
        case '~':
            character(u'\u00A0');
            break;
        case '_':
            character(u'\u2011');
            break;
        case '*':
            // Skips the group whatever destination word follows, since controlWord() returns at
            // once in a skipped group.
            m_stack.back().destination = Destination::Skip;
            break;
        case '\r':
        case '\n':
            // A backslash before a line break means the same as \par. With CR LF the CR makes the
            // paragraph and run() drops the LF, so only one results. In the tables it must not
            // touch the document.
            if (m_stack.back().destination == Destination::Text) paragraph();
            break;
        default:
            break; // optional hyphen, index and formula marks
        }
        return j + 1;
    }

    void controlWord(std::string_view word, bool hasParam, int param) {
        GroupState& s = m_stack.back();
        if (s.destination == Destination::Skip) return;
        if (word == "fonttbl") {
            s.destination = Destination::FontTable;
            return;
        }
        if (word == "colortbl") {
            s.destination = Destination::ColorTable;
            return;
        }
        if (std::find(std::begin(kIgnoredDestinations), std::end(kIgnoredDestinations), word) !=
            std::end(kIgnoredDestinations)) {
            s.destination = Destination::Skip;
            return;
        }
        if (word == "u") {
            // A signed 16-bit value; anything outside that range is not a character.
            const bool valid = param >= -32768 && param <= 65535;
            character(valid ? static_cast<char16_t>(param < 0 ? param + 65536 : param) : kUndefined);
            // Set only after the character is stored; the count is then used up by bytes, \'xx,
            // symbols or control words, one each.
            m_skip = s.unicodeSkip;
            return;
        }
        if (word == "uc") {
            s.unicodeSkip = std::clamp(param, 0, 10);
            return;
        }
        if (s.destination == Destination::FontTable) {
            fontTableWord(word, param);
            return;
        }
        if (s.destination == Destination::ColorTable) {
            colorTableWord(word, param);
            return;
        }
        textWord(s, word, hasParam, param);
    }

    // \f opens an entry and clears the name and code page of the one before, so \fcharset has an
    // effect only after it. It must also precede the name, whose bytes are decoded as they arrive.
    void fontTableWord(std::string_view word, int param) {
        if (word == "f") {
            m_fontNumber = param;
            m_fontName.clear();
            m_fontCodePage = 0;
        } else if (word == "fcharset") {
            m_fontCodePage = codePageOfCharset(param);
        }
    }

    void colorTableWord(std::string_view word, int param) {
        const int v = std::clamp(param, 0, 255);
        if (word == "red")
            m_red = v;
        else if (word == "green")
            m_green = v;
        else if (word == "blue")
            m_blue = v;
        else
            return;
        // Tells an entry with components from an empty one. Black written as \red0\green0\blue0 is
        // a real colour, whereas a bare ';' means automatic.
        m_colorGiven = true;
    }

    void textWord(GroupState& s, std::string_view word, bool hasParam, int param) {
        // A toggle without a number switches on and a 0 switches it off: \b is bold, \b0 is not.
        const bool on = !hasParam || param != 0;
        if (word == "par" || word == "sect" || word == "page" || word == "row") {
            paragraph();
        } else if (word == "line") {
            character(QChar::LineSeparator);
        } else if (word == "tab" || word == "cell") {
            // Tables are flattened: each cell ends in a tab and \row ends the paragraph, so a row
            // becomes one line of tabbed text.
            character(u'\t');
        } else if (word == "pard") {
            s.resetParagraph();
        } else if (word == "plain") {
            s.resetCharacter();
        } else if (word == "b") {
            s.bold = on;
        } else if (word == "i") {
            s.italic = on;
        } else if (word == "ulnone") {
            // Must be tested before the "ul" prefix below, which would match this word and switch
            // underlining on.
            s.underline = false;
        } else if (word.substr(0, 2) == "ul" && word != "ulc") {
            s.underline = on; // \ul and its dotted, double, wave ... kinds
        } else if (word == "strike" || word == "striked") {
            s.strike = on;
        } else if (word == "v") {
            s.hidden = on;
        } else if (word == "f") {
            s.font = param;
        } else if (word == "fs") {
            // Keeps the size between 1 and 1638 pt; \fs without a number gives 12 pt.
            s.halfPoints = std::clamp(hasParam ? param : 24, 2, 3276);
        } else if (word == "cf") {
            s.color = param;
        } else if (word == "cb" || word == "highlight") {
            s.background = param;
        } else if (word == "super") {
            s.vertical = 1;
        } else if (word == "sub") {
            s.vertical = -1;
        } else if (word == "nosupersub") {
            s.vertical = 0;
        } else if (word == "ql") {
            s.alignment = Qt::AlignLeft;
        } else if (word == "qc") {
            s.alignment = Qt::AlignHCenter;
        } else if (word == "qr") {
            s.alignment = Qt::AlignRight;
        } else if (word == "qj") {
            s.alignment = Qt::AlignJustify;
        } else if (word == "li") {
            // 31680 twips are 22 inches. Negative indents are allowed, unlike the spacings and tab
            // positions below.
            s.leftIndent = std::clamp(param, -31680, 31680);
        } else if (word == "ri") {
            s.rightIndent = std::clamp(param, -31680, 31680);
        } else if (word == "fi") {
            s.firstIndent = std::clamp(param, -31680, 31680);
        } else if (word == "sb") {
            s.spaceBefore = std::clamp(param, 0, 31680);
        } else if (word == "sa") {
            s.spaceAfter = std::clamp(param, 0, 31680);
        } else if (word == "tx") {
            // Further stops are ignored, which bounds a list that is copied with every nested
            // group.
            if (s.tabStops.size() < 64)
                s.tabStops.append(
                    QTextOption::Tab(twipsToPixels(std::clamp(param, 0, 31680)), QTextOption::LeftTab));
        } else if (word == "ansicpg") {
            // Only the two Latin code pages of this school's texts are known; others read as Turkish.
            m_codePage = param == 1252 ? 1252 : 1254;
        } else if (word == "deff") {
            m_defaultFont = param;
        } else if (const char16_t special = specialCharacter(word)) {
            character(special);
            // Returns before the flag below, since a special character changes no formatting.
            return;
        } else {
            return; // a word this reader does not need
        }
        // Set for paragraph words too, which costs one comparison in character() but splits no run
        // when the character format turns out equal.
        m_formatDirty = true;
    }

    static char16_t specialCharacter(std::string_view word) {
        static constexpr std::pair<std::string_view, char16_t> table[] = {
            {"emdash", 0x2014},  {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},
            {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
            {"enspace", 0x2002}, {"qmspace", 0x2005},   {"zwj", 0x200D},       {"zwnj", 0x200C},
            {"ltrmark", 0x200E}, {"rtlmark", 0x200F},
        };
        for (const auto& [name, ch] : table)
            if (name == word) return ch;
        // 0 means no match; no entry in the table has that value, so the caller can use the result
        // as a condition.
        return 0;
    }

    // A byte written as itself: in the tables ';' ends an entry.
    void literal(unsigned char c) {
        // The colour table takes its numbers from control words, so here only the separator
        // counts.
        switch (m_stack.back().destination) {
        case Destination::FontTable:
            if (c == ';')
                finishFont();
            else
                m_fontName += decode(c, m_fontCodePage ? m_fontCodePage : m_codePage);
            break;
        case Destination::ColorTable:
            if (c == ';') finishColor();
            break;
        case Destination::Text:
            character(decode(c, currentCodePage()));
            break;
        case Destination::Skip:
            break;
        }
    }

    // A \'xx byte: always a character, never a separator.
    void escapedByte(unsigned char c) {
        // Kept apart from literal() so that \'3b puts a ';' into a font name instead of ending the
        // entry. In the colour table and skipped groups the byte is dropped.
        const Destination d = m_stack.back().destination;
        if (d == Destination::FontTable)
            m_fontName += decode(c, m_fontCodePage ? m_fontCodePage : m_codePage);
        else if (d == Destination::Text)
            character(decode(c, currentCodePage()));
    }

    // The format is compared only when a visible character arrives, so changes that cancel out, as
    // in "\b\b0", do not split the run. Hidden text is dropped here and never reaches the
    // document.
    void character(QChar ch) {
        const GroupState& s = m_stack.back();
        if (s.destination == Destination::FontTable) {
            m_fontName += ch;
            return;
        }
        if (s.destination != Destination::Text || s.hidden) return;
        if (m_formatDirty) {
            const QTextCharFormat format = charFormat(s);
            if (format != m_pendingFormat) {
                // The gathered text must go out before the pending format is replaced, or it would
                // be inserted with the new format.
                flush();
                m_pendingFormat = format;
            }
            m_formatDirty = false;
        }
        m_pendingText += ch;
    }

    static QChar decode(unsigned char c, int codePage) {
        return codePage == 1252 ? cp1252ToUnicode(c) : cp1254ToUnicode(c);
    }

    // Looks for the group's font, then the default font, then the document's code page. The
    // default font is tried only if the group's font is not in the table; a listed font without a
    // known code page goes straight to the document's. An unset font, -1, is never a key, because
    // finishFont() stores no negative numbers.
    int currentCodePage() const {
        auto it = m_fonts.find(m_stack.back().font);
        if (it == m_fonts.end()) it = m_fonts.find(m_defaultFont);
        if (it != m_fonts.end() && it->second.codePage != 0) return it->second.codePage;
        return m_codePage;
    }

    QTextCharFormat charFormat(const GroupState& s) const {
        QTextCharFormat f;
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        f.setFontUnderline(s.underline);
        f.setFontStrikeOut(s.strike);
        f.setFontPointSize(s.halfPoints / 2.0);
        auto font = m_fonts.find(s.font);
        if (font == m_fonts.end()) font = m_fonts.find(m_defaultFont); // unset or not in the table
        if (font != m_fonts.end() && !font->second.name.isEmpty())
            f.setFontFamilies(QStringList{font->second.name});
        // Entry 0, an index beyond the table and an automatic entry leave the text colour unset.
        // With the table ";\red255\green0\blue0;" entry 0 is invalid and \cf1 picks red. The range
        // is tested before the element is read.
        if (s.color > 0 && s.color < static_cast<int>(m_colors.size()) && m_colors[s.color].isValid())
            f.setForeground(m_colors[s.color]);
        if (s.background > 0 && s.background < static_cast<int>(m_colors.size()) &&
            m_colors[s.background].isValid())
            f.setBackground(m_colors[s.background]);
        if (s.vertical != 0)
            f.setVerticalAlignment(s.vertical > 0 ? QTextCharFormat::AlignSuperScript
                                                  : QTextCharFormat::AlignSubScript);
        return f;
    }

    static QTextBlockFormat blockFormat(const GroupState& s) {
        QTextBlockFormat f;
        f.setAlignment(s.alignment);
        f.setLeftMargin(twipsToPixels(s.leftIndent));
        f.setRightMargin(twipsToPixels(s.rightIndent));
        f.setTextIndent(twipsToPixels(s.firstIndent));
        f.setTopMargin(twipsToPixels(s.spaceBefore));
        f.setBottomMargin(twipsToPixels(s.spaceAfter));
        if (!s.tabStops.isEmpty()) f.setTabPositions(s.tabStops);
        return f;
    }

    void flush() {
        if (m_pendingText.isEmpty()) return;
        m_cursor.insertText(m_pendingText, m_pendingFormat);
        m_pendingText.clear();
    }

    // A paragraph takes the paragraph properties in force at its end, as RTF defines.
    void paragraph() {
        // The text has to be in the block before the block is closed, and the format is set before
        // insertBlock() moves the cursor to the next one.
        flush();
        m_cursor.setBlockFormat(blockFormat(m_stack.back()));
        m_cursor.insertBlock();
    }

    // The font entry is finished before the pop, while the destination can still be seen. An entry
    // already ended by ';' has left an empty name, so it is not stored twice.
    void endGroup() {
        if (m_stack.back().destination == Destination::FontTable && !m_fontName.trimmed().isEmpty())
            finishFont(); // the last entry may lack its ';'
        m_stack.pop_back();
        // The outer group's formatting is in force again, so the next character must compare
        // formats.
        m_formatDirty = true;
    }

    void finishFont() {
        // A name without a preceding \f is discarded, and a number listed twice keeps the later
        // entry.
        if (m_fontNumber >= 0) m_fonts[m_fontNumber] = FontEntry{m_fontName.trimmed(), m_fontCodePage};
        m_fontName.clear();
        m_fontNumber = -1;
        m_fontCodePage = 0;
    }

    void finishColor() {
        // An entry's place in the list is its \cf number, so empty entries must be stored as well,
        // as invalid colours.
        m_colors.push_back(m_colorGiven ? QColor(m_red, m_green, m_blue) : QColor());
        m_red = m_green = m_blue = 0;
        m_colorGiven = false;
    }

    void finish() {
        flush();
        // The last paragraph often has no \par, so its block gets its format here, without a new
        // block after it.
        m_cursor.setBlockFormat(blockFormat(m_stack.back()));
    }

    const QByteArray& m_data;
    QTextCursor& m_cursor;
    std::vector<GroupState> m_stack;
    int m_skip = 0; // fallback characters still to skip after \uN
    int m_codePage = 1254;
    int m_defaultFont = 0;
    std::map<int, FontEntry> m_fonts;
    // -1 while no entry is open.
    int m_fontNumber = -1;
    QString m_fontName;
    int m_fontCodePage = 0;
    std::vector<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorGiven = false;
    // Text not yet in the document, all of it in m_pendingFormat.
    QString m_pendingText;
    QTextCharFormat m_pendingFormat;
    // Starts true so that the first character works out its format.
    bool m_formatDirty = true;
};

// Where the document's opening "{\rtf" lies, after a byte-order mark and blanks; -1 when it is not RTF.
qsizetype rtfStart(const QByteArray& data) {
    qsizetype i = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n')) ++i;
    // Compares just the five bytes, so a version digit may follow. Data that is too short gives a
    // shorter piece and thus -1.
    return data.mid(i, 5) == "{\\rtf" ? i : -1;
}

} // namespace

// The table starts at 0x80, so 0x80 reads entry 0 (U+20AC) and 0xFE entry 126 (U+015F).
QChar cp1254ToUnicode(unsigned char byte) {
    return byte < 0x80 ? QChar(byte) : QChar(kCp1254High[byte - 0x80]);
}

// Lists only the bytes where the two code pages differ and leaves the rest to the 1254 table. 0x8E
// and 0x9E are undefined there but letters here.
QChar cp1252ToUnicode(unsigned char byte) {
    switch (byte) {
    case 0x8E:
        return QChar(0x017D);
    case 0x9E:
        return QChar(0x017E);
    case 0xD0:
    case 0xDD:
    case 0xDE:
    case 0xF0:
    case 0xFD:
    case 0xFE:
        return QChar(byte); // Latin-1 letters where 1254 has its Turkish ones
    default:
        return cp1254ToUnicode(byte);
    }
}

// Fails only when the signature is not found, and then leaves the document untouched. Once parsing
// starts the result is true, even for truncated or unbalanced input, with whatever text could be
// read.
bool readRtf(const QByteArray& rtf, QTextDocument& document, QString* error) {
    const qsizetype start = rtfStart(rtf);
    if (start < 0) {
        if (error) *error = QStringLiteral("Dosya zengin metin (RTF) biçiminde değil.");
        return false;
    }
    // The caller's setting is put back after loading. Switching undo off also empties the
    // document's undo history.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false); // loading is not a step the user can undo
    document.clear();
    QTextCursor cursor(&document);
    RtfParser(rtf, cursor).run(start);
    document.setUndoRedoEnabled(undo);
    if (error) error->clear();
    return true;
}

} // namespace torvik
