// The timetable editor's commands as plain functions on the in-memory week, so the window, the tests
// and a later undo history all run the same code. None of them shows anything or touches the database.
#pragma once

#include "Diagnostics.h"
#include "Model.h"

#include <string>
#include <vector>

namespace torvik {

// The two pages of the editor: one teacher's week or one class's week.
enum class EditorPage { Teacher = 0, Class = 1 };

// The items of "Filitre", in their order: every block, the shown class's, the shown teacher's.
enum class RemainingFilter { None = 0, Class = 1, Teacher = 2 };

// Unplaced blocks in slot order that pass the filter; the rows of "KALAN   DERSLER".
std::vector<int> remainingBlocks(const Model& model, RemainingFilter filter, int teacherSlot, int classSlot);

// The lesson under (day, hour) of the shown teacher or class: the lowest-slot placed block of that
// teacher (with the class held at the cell) or of that class (with the course held at the cell) whose
// block covers the hour. 0 when the cell is empty or out of range.
int lessonAt(const Model& model, EditorPage page, int slot, int day, int hour);

// Cells of the week in which the teacher teaches (class grid non-zero).
int busyCells(const Model& model, int teacherSlot);
// Both figures recounted and stored as the teacher's placed hours and gap count of the current week.
void recountTeacher(Model& model, int teacherSlot);

enum class PlaceOutcome {
    NotApplicable, // no such block, or it is placed already: nothing happens
    Refused,       // the position is infeasible: nothing changed
    Placed,        // placed and fixed
    Swapped,       // two placed lessons exchanged their starts, both fixed there
};

// F1: computes the block's candidates, then places it at (day, hour) and fixes it when the position
// is feasible.
PlaceOutcome placeAndFix(Model& model, int block, int day, int hour);

// A listed lesson dropped on (day, hour) of a grid: the rule and the result of F1 there, except that a
// refused drop changes nothing at all (F1 has recomputed the candidates by then).
PlaceOutcome dropListedLesson(Model& model, int block, int day, int hour);

// A placed lesson dragged to another start: taken out as Del does, then placed and fixed at (day, hour)
// as F1 does. When the new start is refused the lesson goes back where it was, exactly as it was (fixed
// flag, candidates and every grid), and the outcome is Refused. Its own start, or an unplaced block,
// is NotApplicable.
PlaceOutcome moveLesson(Model& model, int block, int day, int hour);

// Starts at which the block can begin by canPlace, the check F1 makes: [day][hour] is 1 where
// it fits. A placed block is lifted out of the grids first, so that its own hours count as free, and
// put back exactly afterwards.
DayHour<std::uint8_t> feasibleStarts(Model& model, int block);

// Two placed lessons exchange their starts: each is taken out as Del does and placed and fixed at the
// other's start as F1 does, in one change. Only lessons of the same length, neither of them pinned, and
// only when each then fits every rule at its new start, the course-hour restriction included; otherwise
// nothing changes (Refused). The same lesson twice, or one that is not placed, is NotApplicable.
PlaceOutcome swapLessons(Model& model, int block, int other);
// Whether swapLessons would exchange them; the model is left exactly as it was.
bool canSwap(Model& model, int block, int other);
// The lesson a placed block dragged onto (day, hour) of the shown teacher or class would swap with:
// the other lesson under that cell when canSwap allows it, 0 otherwise.
int swapPartner(Model& model, EditorPage page, int slot, int block, int day, int hour);

// What a drag of the block over the shown page offers at each start cell [day][hour].
enum DragTarget : std::uint8_t { kDragRefused = 0, kDragFits = 1, kDragSwaps = 2 };
// feasibleStarts, and for a placed block every hour of a lesson of the shown teacher or class it can
// swap with marked kDragSwaps. The model is left exactly as it was.
DayHour<std::uint8_t> dragTargets(Model& model, int block, EditorPage page, int slot);

// Why the block cannot start at (day, hour): the placement rules' reasons and its course-hour
// restriction (Diagnostics' reasonsAt). A placed block is lifted out first, so that its own hours
// count as free, and put back exactly afterwards. Empty when F1 may place it there without a word.
std::vector<Reason> startReasons(Model& model, int block, int day, int hour);
// True when the only reason against the start is the course-hour restriction.
bool onlyOutsideHourRestriction(const std::vector<Reason>& reasons);
// The first reason the placement rules refuse the start for, the restriction left out; empty for none.
std::string firstRefusal(const std::vector<Reason>& reasons);

// What storing the week writes: every block's place and fixing and the teachers' open hours of the
// current week. Two equal states store the same rows.
std::vector<int> storedWeekState(const Model& model);

// The class's weekly lesson hours: the hours of all its lessons of the loaded week.
int classWeeklyHours(const Model& model, int classSlot);

// Del: unfixes the placed block, takes it out of the grids, and leaves it unplaced at day 0 hour 0
// with fresh candidates. False when the block is not placed.
bool deleteLesson(Model& model, int block);

// F5: takes every placed lesson of the shown teacher or class out of the week (day 0, hour 0) and
// clears the visited flag of its unplaced ones. On the teacher page fixed lessons stay as they are;
// on the class page they go too. Returns the number of lessons taken out.
int deleteShownProgram(Model& model, EditorPage page, int slot);

// F7: opens or closes one hour of a teacher where the teacher has no lesson, then refreshes the
// teacher's blocks (each placed one is taken out and put back, each one closed at the hour gets one
// more block there, candidates recomputed). The block is not taken back when the hour opens again.
void toggleTeacherHour(Model& model, int teacherSlot, int day, int hour);
// F8: the same for every hour of the day at which the teacher has no lesson.
void toggleTeacherDay(Model& model, int teacherSlot, int day);

// "Çak": fixes every placed lesson of the shown teacher or class. Returns how many were fixed.
int fixShownProgram(Model& model, EditorPage page, int slot);
// "Çak Aç": clears the fixed flag of every block of the shown teacher or class, placed or not.
int unfixShownProgram(Model& model, EditorPage page, int slot);

// An assignment of the week whose teacher is below 0 (the check of "Atama Baslat").
bool hasAssignmentWithoutTeacher(const Model& model);

} // namespace torvik
