// Cell value parsing and formatting for the spreadsheet import and export.
#include "ImportValues.h"

#include "ImportFields.h"
#include "Schema.h"
#include "TurkishText.h"

#include <QRegularExpression>

namespace torvik {

QString importName(const QString& cell) {
    return trUpper(cell.trimmed());
}

std::optional<int> parseWholeNumber(const QString& cell) {
    QString t = cell.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // A whole number stored as a decimal ("4.0", or "4,0" with a Turkish decimal comma).
    static const QRegularExpression zeroFraction(QStringLiteral("^([+-]?\\d+)[.,]0+$"));
    if (const auto m = zeroFraction.match(t); m.hasMatch()) t = m.captured(1);
    bool ok = false;
    const int v = t.toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return v;
}

bool parseYesNo(const QString& cell, bool& value) {
    const QString t = foldHeader(cell);
    if (t.isEmpty()) {
        value = false;
        return true;
    }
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
    const std::optional<int> n = parseWholeNumber(t);
    if (n && *n >= 0 && *n < labels.size()) {
        code = *n;
        return true;
    }
    return false;
}

const QStringList& titleLabels() {
    static const QStringList labels = [] {
        QStringList l;
        for (int t = 0; t <= 4; ++t) l << schema::titleName(t);
        return l;
    }();
    return labels;
}

const QStringList& dutyDayLabels() {
    static const QStringList labels = [] {
        QStringList l{QStringLiteral("Yok")};
        for (int d = 1; d <= 7; ++d) l << schema::dayName(d);
        return l;
    }();
    return labels;
}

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
    if (blocks.size() > 7) {
        why = QStringLiteral("Dağılım en fazla 7 parça olabilir: \"%1\".").arg(t);
        return false;
    }
    // The last block goes to entry 1, as the last digit of a typed distribution does.
    for (int k = 1; k <= int(blocks.size()); ++k) d[k] = blocks[blocks.size() - k].toInt();
    return true;
}

QString distributionText(const Distribution& d) {
    int last = 0;
    bool wide = false;
    for (int k = 1; k <= 7; ++k) {
        if (d[k] != 0) last = k;
        if (d[k] > 9 || d[k] < 0) wide = true;
    }
    if (last == 0) return QStringLiteral("0");
    QStringList parts;
    for (int k = last; k >= 1; --k) parts << QString::number(d[k]);
    return parts.join(wide ? QStringLiteral("+") : QString());
}

Distribution defaultDistribution(int weeklyHours) {
    Distribution d{};
    int k = 1;
    int left = std::max(0, weeklyHours);
    while (left > 0 && k <= 7) {
        const int block = k == 7 ? left : std::min(2, left);
        d[k++] = block;
        left -= block;
    }
    return d;
}

QString blocksText(const Distribution& d) {
    QStringList parts;
    for (int k = 1; k <= 7; ++k)
        if (d[k] != 0) parts << QString::number(d[k]);
    return parts.isEmpty() ? QStringLiteral("0") : parts.join(QLatin1Char('+'));
}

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
    return base.left(5 - int(n.size())) + n;
}

int chooseTeacherCode(TeacherTable& teachers, TeacherRecord& r) {
    int code = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        r.code = teacherCodeCandidate(r.name, attempt);
        code = teachers.checkNewTeacher(r);
        if (code == 0 || code == 2) break;
    }
    return code;
}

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
    if (const std::optional<int> single = parseWholeNumber(t)) {
        entry = exit = *single;
        return true;
    }
    return false;
}

QString freeHoursText(const ClassFreeHours& value) {
    if (!value.on) return {};
    QString text = value.holeLimit == 0  ? QStringLiteral("başta/sonda boş saat")
                   : value.holeLimit > 0 ? QStringLiteral("en çok %1 boş saat (hafta)").arg(value.holeLimit)
                                         : QStringLiteral("boş saat sınırı yok");
    if (value.startsAtEntry) text += QStringLiteral("; gün giriş saatinde başlar");
    return text;
}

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
    value.startsAtEntry = form.contains(QLatin1String("giris saatinde baslar"));
    return true;
}

QString limitText(int value) {
    return value < 0 ? QString() : QString::number(value);
}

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

} // namespace torvik
