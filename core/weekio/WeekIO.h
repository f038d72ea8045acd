// Loading one week of the term from the database into the model, and storing its placements and the
// teachers' open hours back. The store reads and writes the rows; this layer maps them to the model.
#pragma once
#include "Model.h"
#include "WeekData.h"
#include "WeekLoad.h"
#include "WeekRows.h"

#include <QByteArray>

#include <string>

namespace torvik {

class SchoolTables;

struct LoadResult {
    bool ok = true;
    std::string message; // Turkish: the bound exceeded and the count found, or why the file could not be read
};

// The rows of one week mapped to the engine's plain rows. A key the model's ids cannot hold (above
// 2^31 - 1) raises a DatabaseError naming it, rather than being cut to another row's key.
WeekData readWeek(SchoolTables& factory, int week);

// Reads the week on the factory's open connection, fills the model and makes `week` its current week,
// then puts the stored placements back into the grids where they still fit (lower slots first). On a
// failure (a bound exceeded, the file unusable) the model is unchanged and the message says why. With
// stamp given, it receives the stamp of the rows as read, for storeWeek's check.
LoadResult loadWeek(SchoolTables& factory, Model& model, int week, bool replacePlacements = true,
                    QByteArray* stamp = nullptr);

// Writes the placements of every block and the open hours of every teacher of the model's current
// week in one transaction; rows that have vanished since loading are skipped. With expectedStamp given
// and the rows changed in the database since they were read, nothing is written and ChangedSinceRead
// comes back. storedStamp receives the stamp of the rows as stored. A DatabaseError rolls it all back.
StoreOutcome storeWeek(SchoolTables& factory, const Model& model, const QByteArray* expectedStamp = nullptr,
                       QByteArray* storedStamp = nullptr);

} // namespace torvik
