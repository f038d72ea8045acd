// Cell value parsing and formatting for the spreadsheet import and export.
#include "ImportValues.h"

#include "ClassLabels.h"
#include "ImportFields.h"
#include "Schema.h"
#include "TurkishText.h"

#include <QDate>
#include <QRegularExpression>

namespace torvik {

// Class and group names pass through here, so two cells that differ only in case or outer spaces
// give the same name. Spaces inside the name are kept. A blank cell gives an empty name, which the
// group parsers test for.
QString importName(const QString& cell) {
    return trUpper(cell.trimmed());
}

// Empty, fractional, non-numeric and overflowing cells all give nullopt, so a caller that treats
// an empty cell differently has to test for it first, as parseLimit and parseLabel do.
std::optional<int> parseWholeNumber(const QString& cell) {
    QString t = cell.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // A whole number stored as a decimal ("4.0", or "4,0" with a Turkish decimal comma).
    static const QRegularExpression zeroFraction(QStringLiteral("^([+-]?\\d+)[.,]0+$"));
    // Only a fraction of zeros is cut off: "4,0" becomes "4", while "4.5" stays as it is and then
    // fails in toInt.
    if (const auto m = zeroFraction.match(t); m.hasMatch()) t = m.captured(1);
    bool ok = false;
    const int v = t.toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return v;
}

// An empty cell counts as no. When the result is false, value is left untouched.
bool parseYesNo(const QString& cell, bool& value) {
    const QString t = foldHeader(cell);
    if (t.isEmpty()) {
        value = false;
        return true;
    }
    // The words are compared with the folded cell, so they must be listed in folded spelling
    // ("dogru", "hayir"); a word with Turkish letters would not match.
    for (const char* yes : {"evet", "e", "yes", "y", "true", "dogru", "1", "x", "var"})
        if (t == QLatin1String(yes)) {
            value = true;
            return true;
        }
    for (const char* no : {"hayir", "h", "no", "n", "false", "yanlis", "0", "yok"})
        if (t == QLatin1String(no)) {
            value = false;
            return true;
        }
    return false;
}

// The code is the label's position in the list, or -1 for an empty cell. Label text is tried
// before numbers, and both sides are folded so case and Turkish letters do not matter. On false,
// code is unchanged.
bool parseLabel(const QString& cell, const QStringList& labels, int& code) {
    const QString t = cell.trimmed();
    if (t.isEmpty()) {
        code = -1;
        return true;
    }
    const QString f = foldHeader(t);
    for (int i = 0; i < labels.size(); ++i)
        if (foldHeader(labels[i]) == f) {
            code = i;
            return true;
        }
    // A number is taken as the code itself if it is a valid position: with five labels "4" is
    // accepted and "5" refused.
    const std::optional<int> n = parseWholeNumber(t);
    if (n && *n >= 0 && *n < labels.size()) {
        code = *n;
        return true;
    }
    return false;
}

// Position equals title code, 0 to 4, so the index parseLabel finds can be used as the code
// directly.
const QStringList& titleLabels() {
    static const QStringList labels = [] {
        QStringList l;
        for (int t = 0; t <= 4; ++t) l << schema::titleName(t);
        return l;
    }();
    return labels;
}

// "Yok" takes position 0, which keeps the days at their own numbers 1 to 7 when parseLabel returns
// an index.
const QStringList& dutyDayLabels() {
    static const QStringList labels = [] {
        QStringList l{QStringLiteral("Yok")};
        for (int d = 1; d <= 7; ++d) l << schema::dayName(d);
        return l;
    }();
    return labels;
}

// Reads the blocks left to right and stores them from the right: "221" gives d[1]=1, d[2]=2,
// d[3]=2. d is cleared first and filled only after the checks pass, so a refused cell leaves it
// all zero; why is set only on refusal.
bool parseDistribution(const QString& cell, Distribution& d, QString& why) {
    const QString t = cell.trimmed();
    d = Distribution{};
    if (t.isEmpty()) {
        why = QStringLiteral("Dağılım boş.");
        return false;
    }
    QStringList blocks;
    static const QRegularExpression digitsOnly(QStringLiteral("^\\d+$"));
    static const QRegularExpression separated(QStringLiteral("^\\d+(\\s*[-+,/ ]\\s*\\d+)*$"));
    // Without separators each digit is a block of its own, so "10" means 1 and 0. A block above
    // nine has to be written beside another with a separator, as in "10+2".
    if (digitsOnly.match(t).hasMatch()) {
        for (QChar c : t) blocks << QString(c);
    } else if (separated.match(t).hasMatch()) {
        static const QRegularExpression sep(QStringLiteral("\\s*[-+,/ ]\\s*"));
        blocks = t.split(sep, Qt::SkipEmptyParts);
    } else {
        why = QStringLiteral("Dağılım okunamadı: \"%1\" (örneğin 5 saat için 221 ya da 2+2+1 yazın).").arg(t);
        return false;
    }
    // Leading zeros carry nothing, as in a typed number.
    while (blocks.size() > 1 && blocks.first().toInt() == 0) blocks.removeFirst();
    // Counted after the leading zeros are gone, so "00000221" passes with three blocks. The limit
    // also keeps the loop below within entries 1 to 7.
    if (blocks.size() > 7) {
        why = QStringLiteral("Dağılım en fazla 7 parça olabilir: \"%1\".").arg(t);
        return false;
    }
    // The last block goes to entry 1, as the last digit of a typed distribution does.
    for (int k = 1; k <= int(blocks.size()); ++k) d[k] = blocks[blocks.size() - k].toInt();
    return true;
}

// Writes from the highest used entry down to entry 1, the order parseDistribution reads. Zeros
// between used entries are kept because they hold a position: d[1]=1, d[3]=2 gives "201".
QString distributionText(const Distribution& d) {
    int last = 0;
    bool wide = false;
    for (int k = 1; k <= 7; ++k) {
        if (d[k] != 0) last = k;
        // A block that is not a single digit would run into its neighbours, so the blocks are then
        // joined with "+": d[1]=2, d[2]=10 gives "10+2".
        if (d[k] > 9 || d[k] < 0) wide = true;
    }
    if (last == 0) return QStringLiteral("0");
    QStringList parts;
    for (int k = last; k >= 1; --k) parts << QString::number(d[k]);
    return parts.join(wide ? QStringLiteral("+") : QString());
}

// Fills entries from 1 upwards with blocks of two and a last block of one for an odd total: 5
// hours give d[1]=2, d[2]=2, d[3]=1. Zero or negative hours give an all-zero distribution.
Distribution defaultDistribution(int weeklyHours) {
    Distribution d{};
    int k = 1;
    int left = std::max(0, weeklyHours);
    while (left > 0 && k <= 7) {
        // Entry 7 is the last, so it takes whatever is left and the total still matches: for 15
        // hours six blocks of 2 are followed by one of 3.
        const int block = k == 7 ? left : std::min(2, left);
        d[k++] = block;
        left -= block;
    }
    return d;
}

// Goes from entry 1 up and skips zeros, the opposite direction to distributionText: the default
// for 5 hours reads "2+2+1" here and "122" there.
QString blocksText(const Distribution& d) {
    QStringList parts;
    for (int k = 1; k <= 7; ++k)
        if (d[k] != 0) parts << QString::number(d[k]);
    return parts.isEmpty() ? QStringLiteral("0") : parts.join(QLatin1Char('+'));
}

// Two or more words give their initials, a single word its first three letters, cut to five
// characters. Attempt 0 is the plain base; later attempts add a number starting at 2, so "AY" is
// followed by "AY2" and "AY3".
QString teacherCodeCandidate(const QString& name, int attempt) {
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString base;
    if (words.size() >= 2)
        for (const QString& w : words) base += w.left(1);
    else
        base = name.left(3);
    base = base.left(5);
    if (attempt == 0) return base;
    const QString n = QString::number(attempt + 1);
    // The base gives up characters to make room for the number, keeping the code within five:
    // "ABCDE" becomes "ABCD2", and at attempt 9 "ABC10".
    return base.left(5 - int(n.size())) + n;
}

// Puts each candidate into r.code and asks checkNewTeacher about the whole record. Results 0 and 2
// end the search; any other result tries the next candidate. r.code keeps the last candidate
// tried, and the returned code belongs to it, also when all 100 attempts are used up.
int chooseTeacherCode(TeacherTable& teachers, TeacherRecord& r) {
    int code = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        r.code = teacherCodeCandidate(r.name, attempt);
        code = teachers.checkNewTeacher(r);
        if (code == 0 || code == 2) break;
    }
    return code;
}

// Only reads the two numbers; their order and bounds are not checked, so "8-1" comes back as entry
// 8 and exit 1. Empty, "-" and "0" all give 0 for both.
bool parseHourRange(const QString& cell, int& entry, int& exit) {
    const QString t = cell.trimmed();
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("0")) {
        entry = exit = 0;
        return true;
    }
    static const QRegularExpression range(
        QStringLiteral("^(\\d{1,2})\\s*(?:-|–|—|\\.\\.|/|:)\\s*(\\d{1,2})$"));
    if (const auto m = range.match(t); m.hasMatch()) {
        entry = m.captured(1).toInt();
        exit = m.captured(2).toInt();
        return true;
    }
    // A lone number is a range of one hour: "5" gives entry 5 and exit 5.
    if (const std::optional<int> single = parseWholeNumber(t)) {
        entry = exit = *single;
        return true;
    }
    return false;
}

// The phrases are the ones parseFreeHours looks for in folded form, so a change of wording here
// needs the same change there. A value that is off gives empty text, which reads back as off.
QString freeHoursText(const ClassFreeHours& value) {
    if (!value.on) return {};
    QString text = value.holeLimit == 0  ? QStringLiteral("başta/sonda boş saat")
                   : value.holeLimit > 0 ? QStringLiteral("en çok %1 boş saat (hafta)").arg(value.holeLimit)
                                         : QStringLiteral("boş saat sınırı yok");
    if (value.startsAtEntry) text += QStringLiteral("; gün giriş saatinde başlar");
    return text;
}

QString groupListText(const QVector<GroupText>& groups) {
    QStringList parts;
    for (const GroupText& g : groups) parts << QStringLiteral("%1 (%2)").arg(g.name).arg(g.division);
    return parts.join(QStringLiteral("; "));
}

// Empty parts between semicolons are skipped, so an empty cell succeeds with no groups. A part
// without a number in parentheses keeps GroupText's default division. On false, groups may already
// hold the parts read before the bad one.
bool parseGroupList(const QString& cell, QVector<GroupText>& groups) {
    groups.clear();
    // The number must be in the closing parentheses at the end, so "A (B) (2)" is the name "A (B)"
    // with division 2, and "A (B)" alone is wholly a name.
    static const QRegularExpression withDivision(QStringLiteral("^(.*?)\\s*\\(\\s*(\\d+)\\s*\\)$"));
    for (const QString& part : cell.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = part.simplified();
        if (t.isEmpty()) continue;
        GroupText g;
        if (const auto m = withDivision.match(t); m.hasMatch()) {
            g.name = importName(m.captured(1));
            bool ok = false;
            g.division = m.captured(2).toInt(&ok);
            // toInt also fails on a number too large for an int, so such a division is refused
            // rather than read as 0.
            if (!ok || g.division < 1) return false;
        } else {
            g.name = importName(t);
        }
        if (g.name.isEmpty()) return false;
        groups << g;
    }
    return true;
}

// Takes each part as a bare name; a division in parentheses is not split off as parseGroupList
// does.
QStringList groupNames(const QString& cell) {
    QStringList names;
    for (const QString& part : cell.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (const QString n = importName(part); !n.isEmpty()) names << n;
    return names;
}

// Empty, "yok" and "hayir" mean off. Otherwise one of the limit phrases must occur somewhere in
// the cell: a count, 0 for free hours only at the start or end, or -1 for no limit. On false,
// value.on is already true, so the value must not be used.
bool parseFreeHours(const QString& cell, ClassFreeHours& value) {
    const QString t = foldHeader(cell);
    value = {};
    if (t.isEmpty() || t == QLatin1String("yok") || t == QLatin1String("hayir")) return true;
    value.on = true;
    const QString& form = t;
    static const QRegularExpression most(QStringLiteral("en (?:cok|fazla) (\\d+) bos saat"));
    if (const auto m = most.match(form); m.hasMatch())
        value.holeLimit = m.captured(1).toInt();
    else if (form.contains(QLatin1String("basta sonda bos saat")))
        value.holeLimit = 0;
    else if (form.contains(QLatin1String("bos saat siniri yok")) || form.contains(QLatin1String("sinirsiz")))
        value.holeLimit = -1;
    else
        return false;
    // Read independently of which limit was found, but only beside one: a cell with this phrase
    // alone has been refused above.
    value.startsAtEntry = form.contains(QLatin1String("giris saatinde baslar"));
    return true;
}

// Negative means no limit and is written as an empty cell, which parseLimit turns back into -1; 0
// is a real limit and is written out.
QString limitText(int value) {
    return value < 0 ? QString() : QString::number(value);
}

// least applies only to a number that is written: with least 1, "0" is refused, yet an empty cell
// still gives -1. There is no upper bound here, and value is unchanged on false.
bool parseLimit(const QString& cell, int least, int& value) {
    if (cell.trimmed().isEmpty()) {
        value = -1;
        return true;
    }
    const std::optional<int> n = parseWholeNumber(cell);
    if (!n || *n < least) return false;
    value = *n;
    return true;
}

// Tries the level names, then the words for graduates, then LGS, then grades. Unlike parseLabel, a
// bare number is a grade and not a code: "5" gives code 7. The fixed codes below depend on the
// order of levelNames(), so the two must change together.
bool parseLevel(const QString& cell, int& code) {
    const QString t = cell.trimmed();
    if (t.isEmpty()) {
        code = -1;
        return true;
    }
    const QString f = foldHeader(t);
    const QStringList& labels = levelNames();
    for (int i = 0; i < labels.size(); ++i)
        if (foldHeader(labels[i]) == f) {
            code = i;
            return true;
        }
    static const QStringList graduates{QStringLiteral("mezun"), QStringLiteral("mzn"),
                                       QStringLiteral("mezunlar"), QStringLiteral("mezun grubu")};
    if (graduates.contains(f)) {
        code = 5;
        return true;
    }
    if (f == QLatin1String("lgs")) {
        code = 10;
        return true;
    }
    // A grade: "9", "9.", "9. sınıf", "lise 1" ... "lise 4".
    static const QRegularExpression grade(QStringLiteral("^(\\d{1,2})\\s*\\.?\\s*(sinif|sinifi)?$"));
    static const QRegularExpression highSchool(QStringLiteral("^lise\\s*([1-4])$"));
    // Stays 0 when neither pattern matches, which falls outside both ranges below and so ends in
    // refusal. "lise 2" becomes grade 10 and then code 2.
    int n = 0;
    if (const auto m = grade.match(f); m.hasMatch())
        n = m.captured(1).toInt();
    else if (const auto h = highSchool.match(f); h.hasMatch())
        n = 8 + h.captured(1).toInt();
    // Grades 4 to 8 map to codes 6 to 10, so "8" gives the same code as "LGS".
    if (n >= 4 && n <= 8) {
        code = 6 + (n - 4); // SBS4 ... SBS8
        return true;
    }
    if (n >= 9 && n <= 12) {
        code = n - 8; // L1 ... L4
        return true;
    }
    return false;
}

// Describes to the user what parseLevel accepts, so keep it in step with that function.
QString levelForms() {
    return QStringLiteral("L1…L4, MZ, SBS4…SBS8, Yok; sınıf numarası 4–12 (4–8 SBS4…SBS8, 9–12 L1…L4); "
                          "Mezun ya da MZN; LGS");
}

// Each of these forms, once folded, is in parseDay's word table, so a written day can be read
// back. A number outside 1 to 7 gives an empty string.
QString shortDayName(int day) {
    static const char* const names[] = {"Pzts", "Salı", "Çrş", "Prş", "Cuma", "Ctesi", "Pazar"};
    return day >= 1 && day <= 7 ? QString::fromUtf8(names[day - 1]) : QString();
}

bool parseDay(const QString& cell, int& day, QString& why) {
    const QString f = foldHeader(cell);
    // Each of these short forms could begin two day names. They are absent from the table below,
    // so they would be refused anyway; testing them first lets the message name the two
    // candidates.
    if (f == QLatin1String("paz") || f == QLatin1String("cum")) {
        why = QStringLiteral("Gün belirsiz: \"%1\" (%2); gün adını tam ya da Pzts, Salı, Çrş, Prş, Cuma, "
                             "Ctesi, Pazar biçiminde yazın.")
                  .arg(cell.trimmed(), f == QLatin1String("paz") ? QStringLiteral("Pazartesi mi, Pazar mı?")
                                                                 : QStringLiteral("Cuma mı, Cumartesi mi?"));
        return false;
    }
    static const char* const words[7][8] = {
        {"pazartesi", "pzts", "pzt", "ptesi", "p.tesi", "monday", "mon", nullptr},
        {"sali", "sal", "tuesday", "tue", nullptr},
        {"carsamba", "crs", "car", "cars", "crsm.", "wednesday", "wed", nullptr},
        {"persembe", "prs", "per", "pers", "prsm.", "thursday", "thu", nullptr},
        {"cuma", "friday", "fri", nullptr},
        {"cumartesi", "ctesi", "c.tesi", "cts", "saturday", "sat", nullptr},
        {"pazar", "sunday", "sun", nullptr}};
    for (int d = 0; d < 7; ++d)
        for (const char* w : words[d]) {
            // Rows have different numbers of words and the rest of each row is null. Stopping here
            // keeps a null entry from being compared as an empty string, which an empty cell would
            // match.
            if (!w) break;
            if (f == QLatin1String(w)) {
                day = d + 1;
                return true;
            }
        }
    const std::optional<int> n = parseWholeNumber(cell);
    if (n && *n >= 1 && *n <= 7) {
        day = *n;
        return true;
    }
    why = cell.trimmed().isEmpty()
              ? QStringLiteral("Gün boş.")
              : QStringLiteral("Gün bilinmiyor: \"%1\" (Pazartesi … Pazar, Pzts … Pazar ya da 1–7).")
                    .arg(cell.trimmed());
    return false;
}

// Same numbering as teacherCodeCandidate with a free length: "12ASAY" at length 6 gives "12ASA2"
// for attempt 1. length must be at least the number's digit count, because left() with a negative
// count returns the whole string.
QString numberedName(const QString& base, int length, int attempt) {
    if (attempt == 0) return base.left(length);
    const QString n = QString::number(attempt + 1);
    return base.left(length - int(n.size())) + n;
}

// Names of up to six characters stay as they are. Longer ones first lose their punctuation, then
// letters, while digits and the section are kept: "12-A SAYISAL" gives "12ASAY". Different names
// can come out the same; nothing here makes them unique.
QString shortClassName(const QString& name) {
    const QString upper = importName(name);
    if (upper.size() <= 6) return upper;
    // The name's runs of letters and of digits, in order.
    QStringList runs;
    for (QChar c : upper) {
        if (!c.isLetterOrNumber()) {
            // A separator opens an empty run, so the next character starts afresh even if it is of
            // the same kind: "SAY EA" gives two runs. Repeated separators add no more.
            if (!runs.isEmpty() && !runs.last().isEmpty()) runs << QString();
            continue;
        }
        if (runs.isEmpty() || runs.last().isEmpty() || runs.last().back().isDigit() != c.isDigit()) {
            if (runs.isEmpty() || !runs.last().isEmpty()) runs << QString();
        }
        runs.last() += c;
    }
    // A trailing separator leaves an empty run behind, and front() below needs every run to have a
    // character.
    runs.removeAll(QString());
    const QString compact = runs.join(QString());
    if (compact.size() <= 6) return compact;
    // The section is the first run of a single letter ("A" of "12-A SAY").
    int section = -1;
    int keep = 0;
    for (int i = 0; i < runs.size(); ++i) {
        if (runs[i].front().isDigit())
            keep += int(runs[i].size());
        else if (section < 0 && runs[i].size() == 1)
            section = i;
    }
    if (section >= 0) ++keep;
    // Digits and section alone are already too long, as in "2024-2025 A", so the compact form is
    // simply cut, here to "202420".
    if (keep > 6) return compact.left(6);
    // The room left for the other letter runs, spent from left to right: in "MEZUN 12 B EA" three
    // letters remain, MEZUN takes them all and EA gets none, giving "MEZ12B".
    int letters = 6 - keep;
    QString out;
    for (int i = 0; i < runs.size(); ++i) {
        if (runs[i].front().isDigit() || i == section) {
            out += runs[i];
        } else {
            out += runs[i].left(letters);
            // Subtracting no more than is left keeps letters from going negative, where left()
            // would return a whole run.
            letters -= int(std::min<qsizetype>(letters, runs[i].size()));
        }
    }
    return out;
}

// Empty and "-" are valid and mean no hours. Overlapping parts are harmless since hours are only
// switched on. On false, hours may hold the parts before the bad one: "1-4, 20" leaves 1 to 4 set.
bool parseHourList(const QString& cell, HourSet& hours, QString& why) {
    hours = HourSet{};
    const QString t = cell.trimmed();
    if (t.isEmpty() || t == QLatin1String("-")) return true;
    const QString f = foldHeader(t);
    static const QStringList every{QStringLiteral("tumu"),        QStringLiteral("hepsi"),
                                   QStringLiteral("butun gun"),   QStringLiteral("tum gun"),
                                   QStringLiteral("tum saatler"), QStringLiteral("all"),
                                   QStringLiteral("all day")};
    if (every.contains(f)) {
        for (int h = 1; h <= 16; ++h) hours[h] = true;
        return true;
    }
    static const QRegularExpression item(
        QStringLiteral("^(\\d{1,2})(?:\\s*(?:-|–|—|\\.\\.)\\s*(\\d{1,2}))?$"));
    QString normal = t;
    // Spaces also separate items, so those around a dash are removed first; otherwise "1 - 4"
    // would split into three parts and the lone dash would be refused. A slash separates too:
    // "1/4" is hours 1 and 4 here, but a range in parseHourRange.
    normal.replace(QRegularExpression(QStringLiteral("\\s*(-|–|—|\\.\\.)\\s*")), QStringLiteral("-"));
    for (const QString& part :
         normal.split(QRegularExpression(QStringLiteral("[,;/\\s]+")), Qt::SkipEmptyParts)) {
        const auto m = item.match(part);
        if (!m.hasMatch()) {
            why = QStringLiteral("Saatler okunamadı: \"%1\" (örneğin 1-4 ya da 1, 3, 5-6 yazın).").arg(t);
            return false;
        }
        const int from = m.captured(1).toInt();
        const int to = m.captured(2).isEmpty() ? from : m.captured(2).toInt();
        if (from < 1 || to > 16 || from > to) {
            why = QStringLiteral("Saatler 1 ile 16 arasında olmalı: \"%1\".").arg(t);
            return false;
        }
        for (int h = from; h <= to; ++h) hours[h] = true;
    }
    return true;
}

// Joins neighbouring hours into ranges, in the form parseHourList reads: hours 1, 2, 3, 4 and 6
// give "1-4, 6".
QString hourListText(const HourSet& hours) {
    QStringList parts;
    for (int h = 1; h <= 16; ++h) {
        if (!hours[h]) continue;
        int end = h;
        while (end < 16 && hours[end + 1]) ++end;
        parts << (end == h ? QString::number(h) : QStringLiteral("%1-%2").arg(h).arg(end));
        // Continues after the range just written; without this its remaining hours would be listed
        // again.
        h = end;
    }
    return parts.join(QStringLiteral(", "));
}

// Tries symbols, then the words and letters for closed and open, then yes or no. "+" means closed
// and "-" open.
bool parseClosedMark(const QString& cell, bool& closed) {
    const QString t = cell.trimmed();
    static const QStringList closedMarks{QStringLiteral("✓"), QStringLiteral("✔"), QStringLiteral("✗"),
                                         QStringLiteral("✘"), QStringLiteral("*"), QStringLiteral("+"),
                                         QStringLiteral("■")};
    static const QStringList openMarks{QStringLiteral("-"), QStringLiteral("–"), QStringLiteral("○")};
    if (closedMarks.contains(t)) {
        closed = true;
        return true;
    }
    if (openMarks.contains(t)) {
        closed = false;
        return true;
    }
    const QString f = foldHeader(t);
    if (f == QLatin1String("k") || f == QLatin1String("kapali")) {
        closed = true;
        return true;
    }
    if (f == QLatin1String("a") || f == QLatin1String("acik")) {
        closed = false;
        return true;
    }
    // Here yes means closed, so "x" and "1" close the hour, and an empty cell leaves it open.
    return parseYesNo(t, closed);
}

// The cell counts weeks from 1, the result from 0: "1-3, 5" gives 0, 1, 2, 4. Going through an
// HourSet sorts the weeks and drops duplicates. An empty cell means the first week.
bool parseWeekList(const QString& cell, QVector<int>& weeks) {
    weeks.clear();
    const QString t = cell.trimmed();
    if (t.isEmpty()) {
        weeks << 0;
        return true;
    }
    const QString f = foldHeader(t);
    if (f == QLatin1String("tumu") || f == QLatin1String("hepsi") || f == QLatin1String("tum haftalar") ||
        f == QLatin1String("all")) {
        for (int w = 0; w <= 5; ++w) weeks << w;
        return true;
    }
    HourSet set;
    QString why;
    if (!parseHourList(t, set, why)) return false;
    for (int w = 1; w <= 16; ++w) {
        if (!set[w]) continue;
        // parseHourList accepts numbers up to 16, so weeks above 6 have to be refused here.
        if (w > 6) return false;
        weeks << w - 1;
    }
    // parseHourList accepts "-" as an empty list, but a row must name a week, so that is refused.
    return !weeks.isEmpty();
}

// Takes weeks counted from 0 and skips those outside 0 to 5; the shift by one gives back the
// numbers parseWeekList reads.
QString weekListText(const QVector<int>& weeks) {
    HourSet set{};
    for (int w : weeks)
        if (w >= 0 && w <= 5) set[w + 1] = true;
    return hourListText(set);
}

// Finds cells such as "1-4" that a spreadsheet has turned into a date, whether they arrive as ISO
// text, a numeric date, a day with a month name, or a bare day count.
bool looksLikeDate(const QString& cell) {
    const QString t = cell.trimmed();
    if (t.isEmpty()) return false;
    static const QRegularExpression iso(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T]\\d{2}:\\d{2}(:\\d{2})?)?$"));
    // All three parts are required, so a plain "1.4" is not taken for a date.
    static const QRegularExpression numeric(QStringLiteral("^\\d{1,2}[./]\\d{1,2}[./]\\d{2,4}$"));
    static const QString months = QStringLiteral(
        "(oca|sub|mar|nis|may|haz|tem|agu|eyl|eki|kas|ara|jan|feb|apr|jun|jul|aug|sep|oct|nov|dec)[a-z]*");
    static const QRegularExpression dayMonth(QStringLiteral("^\\d{1,2}[ .]*") + months +
                                             QStringLiteral("[ .]*(\\d{2,4})?$"));
    static const QRegularExpression monthDay(QStringLiteral("^") + months + QStringLiteral("[ .]*\\d{1,4}$"));
    if (iso.match(t).hasMatch() || numeric.match(t).hasMatch()) return true;
    // Month names as the folded header form gives them: "1.Nis" -> "1.nis", "Mar 12" -> "mar 12".
    const QString f = foldHeader(t);
    if (dayMonth.match(f).hasMatch() || monthDay.match(f).hasMatch()) return true;
    bool ok = false;
    const int n = t.toInt(&ok);
    // Day counts in this range fall between 1954 and 2119, well above hours, weeks or grades: 1
    // April 2024 is 45383.
    return ok && n >= 20000 && n <= 80000;
}

// Expects a cell that looksLikeDate accepted, since any whole number is shown as a day count.
// Counting from 30.12.1899, "45383" is shown with 01.04.2024 so the user can recognise what was
// typed.
QString dateCellMessage(const QString& what, const QString& address, const QString& cell) {
    const QString t = cell.trimmed();
    bool serial = false;
    const int n = t.toInt(&serial);
    const QString shown =
        serial ? QStringLiteral("\"%1\" (tablo programının %2 tarihi için tuttuğu gün sayısı)")
                     .arg(t, QDate(1899, 12, 30).addDays(n).toString(QStringLiteral("dd.MM.yyyy")))
               : QStringLiteral("\"%1\"").arg(t);
    // All three texts go into one arg call, so a percent sign and digit inside the cell's text are
    // not taken for a placeholder.
    return QStringLiteral("%1: %2 hücresi tarih gibi görünüyor: %3. Tablo programı \"1-4\" gibi yazılanları "
                          "tarihe çevirir; hücreyi Metin biçimine alıp değeri yeniden yazın.")
        .arg(what, address, shown);
}

} // namespace torvik
