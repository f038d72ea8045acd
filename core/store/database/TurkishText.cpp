// Turkish casing and collation, built on Qt's ICU-backed locale and collator.
#include "TurkishText.h"

#include <QCollator>
#include <QLocale>

namespace torvik {

namespace {
const QLocale& turkish() {
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}
// QCollator is not safe to share between threads; the store is used from one thread, but the
// SQLite collation callback may run on any, so each thread gets its own.
QCollator& collator() {
    thread_local QCollator c = [] {
        QCollator k(QLocale(QLocale::Turkish, QLocale::Turkey));
        k.setCaseSensitivity(Qt::CaseSensitive);
        return k;
    }();
    return c;
}
} // namespace

QString trUpper(const QString& s) {
    return turkish().toUpper(s);
}
QString trLower(const QString& s) {
    return turkish().toLower(s);
}

int trCompare(const QString& a, const QString& b) {
    return collator().compare(a, b);
}

namespace {
bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
// The run of digits, or of anything else, that starts at i.
QStringView runAt(const QString& s, qsizetype i) {
    const bool digits = isAsciiDigit(s[i]);
    qsizetype j = i;
    while (j < s.size() && isAsciiDigit(s[j]) == digits) ++j;
    return QStringView(s).mid(i, j - i);
}
} // namespace

int trNaturalCompare(const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const QStringView ra = runAt(a, i), rb = runAt(b, j);
        i += ra.size();
        j += rb.size();
        if (isAsciiDigit(ra.front()) && isAsciiDigit(rb.front())) {
            // By value: without leading zeros the longer number is the larger.
            QStringView va = ra, vb = rb;
            while (va.size() > 1 && va.front() == QLatin1Char('0')) va = va.mid(1);
            while (vb.size() > 1 && vb.front() == QLatin1Char('0')) vb = vb.mid(1);
            if (va.size() != vb.size()) return va.size() < vb.size() ? -1 : 1;
            if (const int c = va.compare(vb); c != 0) return c < 0 ? -1 : 1;
            continue;
        }
        if (const int c = trCompare(ra.toString(), rb.toString()); c != 0) return c;
    }
    if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
    return trCompare(a, b);
}

bool trStartsWith(const QString& text, const QString& prefix) {
    if (prefix.isEmpty()) return true;
    return trUpper(text).startsWith(trUpper(prefix));
}

} // namespace torvik
