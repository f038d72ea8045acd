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

bool trStartsWith(const QString& text, const QString& prefix) {
    if (prefix.isEmpty()) return true;
    return trUpper(text).startsWith(trUpper(prefix));
}

} // namespace torvik
