// The type of every row key and reference: SQLite stores INTEGER PRIMARY KEY values as 64-bit, and
// a key read into anything narrower would name another row.
#pragma once
#include <QtGlobal>

namespace torvik {

using RowKey = qint64;

} // namespace torvik
