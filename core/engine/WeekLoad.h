// Filling the model from a WeekData and reading back what the database writer stores.
#pragma once

#include "Model.h"
#include "WeekData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace torvik {

// The bound of the model that rows exceed.
enum class LoadBound {
    None,
    Week, // the week number is none of 0 .. kWeeks - 1
    Teachers,
    Classes,
    Courses,
    Assignments,
    Blocks,
    LessonHours,
    DifferentDayPairs,
    ConsecutivePairs,
    NotConsecutivePairs,
    BlocksOfAssignment, // the blocks of one assignment
    ClassParts,         // the parts one class's groups divide it into
};

// A load's verdict: ok, or the bound exceeded with its limit and what was found (for Week the highest
// week number and the week given). The windows and the tool say it in their words (LoadTexts.h).
struct LoadCheck {
    bool ok = true;
    LoadBound bound = LoadBound::None;
    std::int64_t limit = 0;
    std::int64_t found = 0;
    RowId assignmentId = 0; // with BlocksOfAssignment: the assignment's id
    RowId classId = 0;      // with ClassParts: the class's id

    bool operator==(const LoadCheck&) const = default;
};

// Replaces teachers, classes, assignments, courses, blocks and constraints of the model with the rows
// of `data` and links them by slot (the last row with a matching id wins), then rebuilds the model's
// lookups. Stored placements are not put into the grids: call Engine::replaceStoredPlacements() next.
// Data that exceeds a bound of the model is refused as a whole and leaves the model unchanged.
// The current week of the run state is not changed; the caller keeps it equal to data.week.
LoadCheck fillModel(Model& model, const WeekData& data);

// The verdict fillModel() gives for `data` without touching a model.
LoadCheck checkBounds(const WeekData& data);

// Copies TABLO_SAAT rows into the lesson-hour array (from entry 1) and its text table. An empty list
// leaves both as they are; more rows than the array holds are refused.
LoadCheck loadLessonHours(Model& model, const std::vector<WeekData::LessonHour>& rows);

// What the writer puts into one TABLO_ATAMA row.
struct PlacementRow {
    RowId id = 0;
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
    RowId id = 0;
    std::array<std::string, 6> closedHours;
};

// Open-hours texts of teacher slots 1 .. count.
std::vector<OpenHoursRow> openHoursRows(const Model& model, int count);

// Writes the model's placement fields back into the block rows of `data`, matched by id.
void applyPlacements(WeekData& data, const Model& model);

} // namespace torvik
