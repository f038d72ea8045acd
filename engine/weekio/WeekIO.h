// Loading one week of the term from the database into the model, and storing the placements and
// the teachers' open hours back. All statements go through the factory's connection.
#pragma once
#include "Model.h"
#include "WeekData.h"
#include "WeekLoad.h"

namespace torvik {

class cTabloOperatorFactory;

// Reads the rows of one week with a handful of statements.
WeekData readWeek(cTabloOperatorFactory& factory, int week);

// Closes and reopens the connection so every committed row is seen, reads the week and fills the
// model, then puts the stored placements back into the grids where they still fit (lower slots first).
// On a failure (a bound exceeded, the file unusable) the model is unchanged and the message says why.
LoadResult loadWeek(cTabloOperatorFactory& factory, Model& model, int week, bool replacePlacements = true);

// Writes the open-hours texts of teacher slots 1..teacherCount, in one transaction. A teacher row
// that has vanished since loading is skipped.
void storeOpenHours(cTabloOperatorFactory& factory, const Model& model, int teacherCount);

// Writes day, hour, placed and fixed of element slots 1..elementCount, in one transaction. A
// placement row that has vanished since loading is skipped.
void storePlacements(cTabloOperatorFactory& factory, const Model& model, int elementCount);

} // namespace torvik
