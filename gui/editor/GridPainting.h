// How the editor's two grids draw a cell of a teacher's or a class's week: fill colours, texts and
// their pixel offsets. Kept apart from the window so the colours can be checked on a plain image.
#pragma once

#include "Model.h"

#include <QColor>
#include <QString>

class QPainter;
class QRect;

namespace torvik {

namespace gridcolours {
inline const QColor kLesson(213, 219, 215);
inline const QColor kFixedHourRestricted(255, 255, 63);
inline const QColor kFixed(0, 219, 215);
inline const QColor kHighlight(136, 136, 204);
inline const QColor kTeacherFree(255, 221, 221);
inline const QColor kTeacherUnavailable(0, 128, 0);
inline const QColor kClosedHour(255, 0, 0);
inline const QColor kClassFree(150, 200, 254);
inline const QColor kClassAbsent(145, 171, 242);
inline const QColor kSelectedClassText(255, 0, 0);
// The gradient colour of an active window caption on a standard Windows desktop, behind the headers.
inline const QColor kHeader(185, 209, 234);
// The tint of a drag over a start cell: half see-through, so the cell's own colour and texts still show.
inline const QColor kDragFits(0, 200, 0, 130);
inline const QColor kDragRefused(230, 0, 0, 130);
// Over a lesson the dragged one can exchange places with.
inline const QColor kDragSwaps(0, 90, 255, 130);
// A start the placement rules allow but where the class's free hours or the teacher's gaps would break
// their limit: the drop asks first.
inline const QColor kDragBreaksWeekRule(255, 170, 0, 150);
// The frame around the hours the dragged block would take from the start under the mouse.
inline const QColor kDragTarget(0, 0, 0);
} // namespace gridcolours

// "Pzts" ... "Pazar" for days 1 to 7.
QString dayShortName(int day);
// "1.Saat" ... "16.Saat".
QString hourHeader(int hour);

// What the teacher grid needs besides the model: who is shown and the state of the remaining list.
struct TeacherGridState {
    int teacherSlot = 0;
    int classSlot = 0; // the class selector's slot
    bool listFocused = false;
    bool rowSelected = false;
};

// A cell (col = hour, row = day) of the teacher grid.
void paintTeacherCell(QPainter& p, const Model& model, const TeacherGridState& s, int col, int row,
                      const QRect& rect);
// The drag's tint over a cell (the block can start there, cannot, or can swap with the lesson there:
// a DragTarget), with the target frame when the block would cover the cell from the start under the
// mouse.
// The drag's tint values beyond the editing commands' DragTarget: a start that breaks a week rule.
inline constexpr int kDragBreaksWeekRule = 3;
void paintDragTint(QPainter& p, const QRect& rect, int dragTarget, bool target);

// A cell (col = hour, row = day) of the class grid.
void paintClassCell(QPainter& p, const Model& model, int classSlot, int col, int row, const QRect& rect);

} // namespace torvik
