// Font lookup for reports with metric-compatible substitutes.
#include "ReportFonts.h"

namespace torvik {

namespace {
// Builds a font whose family list starts with the requested name, continues with a substitute if
// the table here has one, and ends with DejaVu Sans. The table ignores case and yields an empty
// string for a name it lacks, which the caller then leaves out of the list.
QString metricTwin(const QString& family) {
    if (family.compare(QLatin1String("Cambria"), Qt::CaseInsensitive) == 0) return QStringLiteral("Caladea");
    if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (family.compare(QLatin1String("Book Antiqua"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("TeX Gyre Pagella");
    if (family.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    return QString();
}
} // namespace

QFont reportFont(const QString& family, qreal pointSize, bool bold, bool italic) {
    QFont f;
    QStringList families{family};
    const QString twin = metricTwin(family);
    if (!twin.isEmpty()) families << twin;
    // Order matters: Qt tries the families from first to last.
    families << QStringLiteral("DejaVu Sans");
    f.setFamilies(families);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

} // namespace torvik
