// Field and level labels.
#include "ClassLabels.h"

namespace torvik {

// Turns the stored field and level codes of a class into display labels, with each code used
// directly as a position in a fixed list, so entries may be appended but not reordered.
const QStringList& fieldNames() {
    static const QStringList names{QStringLiteral("Yok"), QStringLiteral("EA"),  QStringLiteral("SAY"),
                                   QStringLiteral("SÖZ"), QStringLiteral("DİL"), QStringLiteral("ML")};
    return names;
}

const QStringList& levelNames() {
    static const QStringList names{QStringLiteral("Yok"),  QStringLiteral("L1"),   QStringLiteral("L2"),
                                   QStringLiteral("L3"),   QStringLiteral("L4"),   QStringLiteral("MZ"),
                                   QStringLiteral("SBS4"), QStringLiteral("SBS5"), QStringLiteral("SBS6"),
                                   QStringLiteral("SBS7"), QStringLiteral("SBS8")};
    return names;
}

QString fieldName(int code) {
    // value() gives an empty string for a negative or too large code, where at() would assert.
    return fieldNames().value(code);
}
QString levelName(int code) {
    return levelNames().value(code);
}

} // namespace torvik
