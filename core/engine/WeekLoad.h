// Filling the model from a WeekData and reading back what the database writer stores.
#pragma once

#include "Model.h"
#include "WeekData.h"

#include <string>
#include <vector>

namespace torvik {

struct LoadResult {
    bool ok = true;
    std::string message; // Turkish, names the bound and the count found when ok is false
};

// Replaces teachers, classes, assignments, courses, blocks and constraints of the model with the rows
// of `data` and links them by slot (the last row with a matching id wins), then rebuilds the model's
// lookups. Stored placements are not put into the grids: call Engine::replaceStoredPlacements() next.
// Data that exceeds a bound of the model is refused as a whole and leaves the model unchanged.
// The current week of the run state is not changed; the caller keeps it equal to data.week.
LoadResult fillModel(Model& model, const WeekData& data);

// The message fillModel() gives for `data`, or empty when it fits the model's bounds.
std::string boundsMessage(const WeekData& data);

// Copies TABLO_SAAT rows into the lesson-hour array (from entry 1) and its text table. An empty list
// leaves both as they are; more rows than the array holds are refused.
LoadResult loadLessonHours(Model& model, const std::vector<WeekData::LessonHour>& rows);

// What the writer puts into one TABLO_ATAMA row.
struct PlacementRow {
    int id = 0;
    int day = 0;
    int hour = 0;
    bool placed = false;
    bool fixed = false;
};

// Placement fields of block slots 1 .. count.
std::vector<PlacementRow> placementRows(const Model& model, int count);

// The 112-character KAPALI_SAAT_TABLOSU_(week+1) text of one teacher slot: "1" open, "0" closed.
std::string openHoursText(const Model& model, int teacherSlot, int week);

// What the writer puts into one TABLO_OGRETMEN row: the six open-hours texts.
struct OpenHoursRow {
    int id = 0;
    std::array<std::string, 6> closedHours;
};

// Open-hours texts of teacher slots 1 .. count.
std::vector<OpenHoursRow> openHoursRows(const Model& model, int count);

// Writes the model's placement fields back into the block rows of `data`, matched by id.
void applyPlacements(WeekData& data, const Model& model);

} // namespace torvik
