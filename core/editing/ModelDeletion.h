// Deleting parts of the loaded week in the in-memory model: fixed lessons, unfixed lessons, all
// placements, or the teachers' closed hours. The grids are left alone; the editor stores the week and
// loads it again afterwards, which rebuilds them from the block flags and the open-hours tables.
#pragma once

namespace torvik {

struct Model;

// Every fixed block loses its fixing and its place: visited, fixed and placed 0, day and hour -1.
void deleteFixedLessons(Model& model);
// Every block that is not fixed loses its place: visited and placed 0, day and hour -1.
void deleteUnfixedLessons(Model& model);
// Every block loses its place, fixed or not (its fixed flag stays); the first phase starts afresh.
void deleteAllPlacements(Model& model);
// Every closed hour of every teacher in the current week becomes open; other weeks keep theirs.
void openClosedHours(Model& model);

// The five choices of WeekDeletionWindow, in the order of its radio buttons.
enum class ModelDeletionChoice { None, All, AllButClosedHours, ClosedHours, FixedLessons, UnfixedLessons };

// Runs the steps of one choice in their order; None changes nothing.
void runModelDeletion(Model& model, ModelDeletionChoice choice);

} // namespace torvik
