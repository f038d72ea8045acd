// The labels of a class's study field (ALAN_ID) and level (SUBE_ID) codes, as the screens show them.
#pragma once
#include <QStringList>

namespace torvik {

// Index = code: 0 "Yok", 1 "EA", 2 "SAY", 3 "SÖZ", 4 "DİL", 5 "ML".
const QStringList& fieldNames();
// Index = code: 0 "Yok", 1 "L1" ... 10 "SBS8".
const QStringList& levelNames();
// The label of a code, or empty for a code outside the list.
QString fieldName(int code);
QString levelName(int code);

} // namespace torvik
