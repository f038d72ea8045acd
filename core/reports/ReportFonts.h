// Fonts of the printed layouts. Layouts name Windows fonts (Cambria, Arial, Book Antiqua); on a
// machine without them fontconfig substitutes the installed metric twins, which keep line breaks.
#pragma once
#include <QFont>
#include <QString>
#include <QStringList>

namespace torvik {

// A font of the given family and size in points, with a substitute family that has the same metrics.
QFont reportFont(const QString& family, qreal pointSize, bool bold = false, bool italic = false);

} // namespace torvik
