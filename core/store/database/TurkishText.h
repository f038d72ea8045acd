// Turkish text rules shared by the store and the windows: upper and lower case with the dotted and
// dotless i, and the collation that sorts Ç after C, İ after I, Ş after S.
#pragma once
#include <QString>

namespace torvik {

QString trUpper(const QString& s);
QString trLower(const QString& s);
// Negative, zero or positive like strcmp, in Turkish alphabetical order.
int trCompare(const QString& a, const QString& b);
// The same with runs of digits compared by their value, as people order class names: "8-A" before
// "10-A" before "12-G". Equal values with other leading zeros ("08", "8") fall back to trCompare.
int trNaturalCompare(const QString& a, const QString& b);
// True when text begins with prefix, ignoring case by Turkish rules.
bool trStartsWith(const QString& text, const QString& prefix);

} // namespace torvik
