// The editor window's mouse editing and history: drags between the remaining list and the grids, their
// feasibility tint, undo and redo of every change made in the open week, and the why-not hints on hover.
#include "TimetableEditor.h"

#include "AppContext.h"
#include "tables/ClassHourLessons.h"
#include "Diagnostics.h"
#include "DrawGrid.h"
#include "GridPainting.h"
#include "Rules.h"
#include "WindowKit.h"

#include <QApplication>
#include <QDrag>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>
#include <QTreeWidget>

#include <utility>

namespace torvik {

namespace {

// The drag's payload: the block slot as decimal text, read back only by this window.
const char* const kLessonMime = "application/x-torvik-lesson";

// Returns 0 when the payload is missing, is of another kind or is not a decimal number. Block
// slots start at 1, so the event handlers below can take 0 as "not one of our drags" and leave the
// event alone.
int draggedSlot(const QMimeData* mime) {
    if (!mime || !mime->hasFormat(QLatin1String(kLessonMime))) return 0;
    bool ok = false;
    const int e = mime->data(QLatin1String(kLessonMime)).toInt(&ok);
    return ok ? e : 0;
}

// What follows the mouse: the lesson as a grid cell shows it.
QPixmap lessonPixmap(const Model& m, int e, const QFont& font) {
    const Block& el = m.blocks[e];
    QPixmap pm(96, 40);
    pm.fill(gridcolours::kLesson);
    QPainter p(&pm);
    p.setFont(font);
    p.setPen(Qt::black);
    // A one-pixel pen draws the right and bottom edges just outside the rectangle it is given.
    // Shrinking 96 x 40 to 95 x 39 puts those edges on the pixmap's last column and row; with the
    // full size they would be cut off.
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    p.drawText(QRect(3, 2, 92, 18), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QString::fromStdString(m.classes[el.classSlot].name));
    p.drawText(QRect(3, 20, 92, 18), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QString::fromStdString(m.courses[el.courseSlot].shortName));
    return pm;
}

} // namespace

// --- history ---

void TimetableEditor::beginEdit() {
    // Must run before the first change to the model, because the step is opened from the week as
    // it stands. Each edit in this file then ends either in endEdit() or in history_.cancel(), so
    // no step stays open.
    history_.begin(ctx_.model());
}

void TimetableEditor::endEdit() {
    // Needs the model after the change, so endEdit() comes once the edit has succeeded. The
    // buttons follow because a commit can change what may be undone or redone.
    history_.commit(ctx_.model());
    updateHistoryButtons();
}

void TimetableEditor::updateHistoryButtons() {
    c_.undoButton->setEnabled(history_.canUndo());
    c_.redoButton->setEnabled(history_.canRedo());
}

void TimetableEditor::undo() {
    // With nothing to undo the model is untouched, so the refresh is skipped. Otherwise the grids
    // and the remaining list must be rebuilt, since the week has changed beneath them.
    if (!history_.undo(ctx_.model())) return;
    refreshAfterChange();
    updateHistoryButtons();
}

void TimetableEditor::redo() {
    if (!history_.redo(ctx_.model())) return;
    refreshAfterChange();
    updateHistoryButtons();
}

// --- drags ---

void TimetableEditor::beginLessonDrag(int block) {
    Model& m = ctx_.model();
    // A slot outside 1 to blockCount starts no drag: dragBlock_ and the tint stay as they were.
    if (block < 1 || block > m.blockCount) return;
    dragBlock_ = block;
    // Worked out once, for the page and the teacher or class shown when the drag begins. The moves
    // that follow only shift dragOver_, so they stay cheap.
    dragTint_ = dragTargets(m, block, page(), shownSlot());
    // Starts the rules allow but the week rules of the lesson's class or teacher would not: amber.
    const Block& el = m.blocks[block];
    // Only cells already marked kDragFits are looked at again, so swap and refused cells keep
    // their mark. The start h runs only while the lesson's last hour is within the day: a lesson
    // of length 2 is tried up to hour kHours - 1.
    const rules::ExcessProbe probe(m, el, block);
    if (probe.active())
        for (int d = 1; d <= kDays; ++d)
            for (int h = 1; h + el.length - 1 <= kHours; ++h)
                if (dragTint_[d][h] == kDragFits && probe.grows(d, rules::blockHours(h, el.length)))
                    dragTint_[d][h] = kDragBreaksWeekRule;
    dragOver_ = QPoint();
    c_.teacherGrid->update();
    c_.classGrid->update();
}

void TimetableEditor::lessonDragOver(int day, int hour) {
    // Days and hours count from 1, so the null point (0, 0) can stand for "over no cell" without
    // being mistaken for a start.
    const QPoint over =
        day >= 1 && day <= kDays && hour >= 1 && hour <= kHours ? QPoint(hour, day) : QPoint();
    // Move events keep arriving while the mouse stays inside one cell; the grid is repainted only
    // when the start under it changes.
    if (over == dragOver_) return;
    dragOver_ = over;
    (page() == EditorPage::Teacher ? c_.teacherGrid : c_.classGrid)->update();
}

void TimetableEditor::endLessonDrag() {
    // Slot 0 is what turns paintDragOverlay off, so the repaints below draw the plain grids.
    dragBlock_ = 0;
    dragTint_ = {};
    dragOver_ = QPoint();
    c_.teacherGrid->update();
    c_.classGrid->update();
}

void TimetableEditor::paintDragOverlay(QPainter& p, int col, int row, const QRect& rect) const {
    // Column 0 and row 0 are the headers and get no tint. Columns are hours and rows are days,
    // while dragTint_ is indexed by day first.
    if (dragBlock_ == 0 || col < 1 || row < 1 || row > kDays || col > kHours) return;
    const Block& el = ctx_.model().blocks[dragBlock_];
    // The frame covers every hour the lesson would take: with the start at hour 3 and a length of
    // 2, columns 3 and 4 of that day are framed. When the drag is over no cell, dragOver_.y() is 0
    // and matches no row.
    const bool target = dragOver_.y() == row && dragOver_.x() <= col && col < dragOver_.x() + el.length;
    paintDragTint(p, rect, dragTint_[row][col], target);
}

QString TimetableEditor::swapQuestion(int block, int other) const {
    const Model& m = ctx_.model();
    // Reads the day and hour of the block, so both lessons must be placed. A lesson of length 2 at
    // hour 3 is shown as "3-4", a single hour as "3".
    const auto describe = [&m](int e) {
        const Block& el = m.blocks[e];
        const QString hours = el.length > 1
                                  ? QStringLiteral("%1-%2").arg(el.hour).arg(el.hour + el.length - 1)
                                  : QString::number(el.hour);
        // All the texts go into one arg() call, which fills the markers in a single pass. In a
        // chain of calls, a name containing something like "%2" would itself be taken for a
        // marker.
        return QStringLiteral("%1 %2 (%3): %4 %5. saat")
            .arg(QString::fromStdString(m.classes[el.classSlot].name),
                 QString::fromStdString(m.courses[el.courseSlot].shortName),
                 QString::fromStdString(m.teachers[el.teacherSlot].name), dayShortName(el.day), hours);
    };
    return QStringLiteral("İki ders yer değiştirsin mi?\n%1\n%2").arg(describe(block), describe(other));
}

PlaceOutcome TimetableEditor::dropLessonOnGrid(int block, int day, int hour) {
    Model& m = ctx_.model();
    // NotApplicable covers everything that ends without an attempt: a slot out of range, a
    // read-only week, a lesson dropped on its own start and a declined swap. None of these leaves
    // a history step.
    if (block < 1 || block > m.blockCount || readOnly(ctx_)) return PlaceOutcome::NotApplicable;
    const bool placed = m.blocks[block].placed != 0;
    if (placed && m.blocks[block].day == day && m.blocks[block].hour == hour)
        return PlaceOutcome::NotApplicable;
    // Onto another lesson it can exchange places with: in a full week a move is a swap.
    if (const int other = placed ? swapPartner(m, page(), shownSlot(), block, day, hour) : 0; other != 0) {
        // Asked before beginEdit(), so a "no" leaves no open step to cancel.
        if (!ctx_.prompts().yesNo(this, swapQuestion(block, other))) return PlaceOutcome::NotApplicable;
        beginEdit();
        const PlaceOutcome r = swapLessons(m, block, other);
        if (r != PlaceOutcome::Swapped) {
            // Without this the step opened above would stay open although no swap took place.
            history_.cancel();
            return r;
        }
        endEdit();
        DrawGrid* grid = page() == EditorPage::Teacher ? c_.teacherGrid : c_.classGrid;
        // The place is read back from the model, because swapLessons decides where the block now
        // starts and that need not be the cell it was dropped on. The grid takes the column (hour)
        // first.
        grid->setCurrentCell(m.blocks[block].hour, m.blocks[block].day);
        selectedCell_ = QPoint(m.blocks[block].hour, m.blocks[block].day);
        refreshAfterChange();
        return r;
    }
    // Checked before the history step is opened, so a false needs no cancel. It also returns
    // before the message below, which is only for a placement that was tried and refused.
    if (!mayPlace(block, day, hour)) return PlaceOutcome::Refused;
    beginEdit();
    // The flag was read before the edit: a lesson already in the week is moved, one from the
    // remaining list is placed.
    const PlaceOutcome r = placed ? moveLesson(m, block, day, hour) : dropListedLesson(m, block, day, hour);
    if (r != PlaceOutcome::Placed) {
        history_.cancel();
        // The step is cancelled before the message opens, so the history is already settled while
        // the dialog waits. Outcomes other than Refused go back to the caller without a message.
        if (r == PlaceOutcome::Refused) ctx_.prompts().information(this, QString::fromUtf8(kTextCannotPlace));
        return r;
    }
    endEdit();
    // The cell the lesson went to is the chosen one, as if it had been clicked.
    DrawGrid* grid = page() == EditorPage::Teacher ? c_.teacherGrid : c_.classGrid;
    grid->setCurrentCell(hour, day);
    selectedCell_ = QPoint(hour, day);
    refreshAfterChange();
    return r;
}

bool TimetableEditor::dropLessonOnList(int block) {
    Model& m = ctx_.model();
    // The check for a placed block makes dropping a list row back on the list a no-op, with no
    // empty step in the history.
    if (block < 1 || block > m.blockCount || !m.blocks[block].placed || readOnly(ctx_)) return false;
    beginEdit();
    deleteLesson(m, block);
    endEdit();
    refreshAfterChange();
    return true;
}

void TimetableEditor::gridDragStarted(EditorPage gridPage, int col, int row) {
    // shownSlot() belongs to the page on show, so a drag reported by the other grid would be
    // looked up under the wrong teacher or class.
    if (gridPage != page() || readOnly(ctx_)) return;
    // lessonAt takes the day before the hour, hence row before col. It gives 0 for an empty cell,
    // from which no drag starts.
    const int e = lessonAt(ctx_.model(), gridPage, shownSlot(), row, col);
    if (e == 0) return;
    startLessonDrag(e, gridPage == EditorPage::Teacher ? c_.teacherGrid : c_.classGrid);
}

// One drag session. The drop only records where it landed; the change is made once the session is over,
// so that F1's message never opens inside the platform's drag loop.
void TimetableEditor::startLessonDrag(int block, QWidget* source) {
    auto* mime = new QMimeData;
    mime->setData(QLatin1String(kLessonMime), QByteArray::number(block));
    auto* drag = new QDrag(source);
    drag->setMimeData(mime);
    drag->setPixmap(lessonPixmap(ctx_.model(), block, font()));
    drag->setHotSpot(QPoint(12, 12));
    // Cleared before the session, so a drag that is cancelled or let go elsewhere leaves it null
    // and nothing is changed.
    dropTarget_ = nullptr;
    // The tint must be ready before execDrag, because the enter, move and drop events are handled
    // while that call is still running.
    beginLessonDrag(block);
    if (execDrag) execDrag(drag);
    // The drag object owns its mime data, so both go together. Deletion waits for the event loop
    // instead of happening right after the session.
    drag->deleteLater();
    endLessonDrag();
    // Taken out of the member before the change is made, so no old target is left behind while a
    // question or message is open. The tint is already gone by then.
    QWidget* target = std::exchange(dropTarget_, nullptr);
    if (target == c_.unplacedList->viewport())
        dropLessonOnList(block);
    else if (target)
        dropLessonOnGrid(block, dropCell_.y(), dropCell_.x());
}

// The remaining list: a drag of one of its rows starts here, and placed lessons may be dropped on it.
bool TimetableEditor::listDragEvent(QEvent* event) {
    QWidget* viewport = c_.unplacedList->viewport();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        // Every press first forgets the last one; only a left press on a row arms a new drag. The
        // false below lets the list handle the click as usual.
        listPressRow_ = -1;
        if (me->button() != Qt::LeftButton) return false;
        listPressPos_ = me->position().toPoint();
        if (QTreeWidgetItem* item = c_.unplacedList->itemAt(listPressPos_))
            listPressRow_ = c_.unplacedList->indexOfTopLevelItem(item);
        return false;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (listPressRow_ < 0 || !(me->buttons() & Qt::LeftButton) || readOnly(ctx_)) return false;
        // A small shake during a click must not become a drag. The distance is the sum of both
        // directions: 6 pixels right and 5 down count as 11.
        if ((me->position().toPoint() - listPressPos_).manhattanLength() < QApplication::startDragDistance())
            return false;
        // Disarmed before the session starts, so later moves cannot start a second drag from the
        // same press.
        const int row = std::exchange(listPressRow_, -1);
        if (row >= int(remaining_.size())) return false;
        // The dragged row is the chosen one, as after a click: the selectors show its teacher and class.
        QTreeWidgetItem* item = c_.unplacedList->topLevelItem(row);
        c_.unplacedList->setCurrentItem(item);
        item->setSelected(true);
        chooseListedLesson();
        // The list's rows and remaining_ share one order, so the row number gives the block
        // directly.
        startLessonDrag(remaining_[row], viewport);
        return true;
    }
    case QEvent::MouseButtonRelease:
        listPressRow_ = -1;
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so the one cast serves both cases.
        auto* de = static_cast<QDragMoveEvent*>(event);
        const int e = draggedSlot(de->mimeData());
        if (e == 0) return false;
        // Only a lesson from a grid can be given back to the list.
        if (e <= ctx_.model().blockCount && ctx_.model().blocks[e].placed)
            de->acceptProposedAction();
        else
            de->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* de = static_cast<QDropEvent*>(event);
        if (draggedSlot(de->mimeData()) == 0) return false;
        // Only marks the list as the target; startLessonDrag deletes the lesson after the session
        // has ended.
        dropTarget_ = viewport;
        de->acceptProposedAction();
        return true;
    }
    default:
        return false;
    }
}

// A grid under a drag: the start under the mouse is framed, and a drop is taken on any day-hour cell.
bool TimetableEditor::gridDragEvent(DrawGrid* grid, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        // The enter and move events derive from QDropEvent, so position and payload are read the
        // same way in all three cases.
        auto* de = static_cast<QDropEvent*>(event);
        if (draggedSlot(de->mimeData()) == 0) return false;
        int col = 0, row = 0;
        const bool onCell = grid->cellAt(de->position().toPoint(), &col, &row) && col >= 1 && row >= 1;
        if (event->type() == QEvent::DragEnter) {
            // Accepted wherever it enters, so that the moves over headers and lines keep coming.
            de->acceptProposedAction();
        } else if (event->type() == QEvent::DragMove) {
            if (onCell)
                de->acceptProposedAction();
            else
                de->ignore();
        }
        // Over a header or outside the cells this passes 0, 0, which removes the frame. The row is
        // the day and the column the hour.
        lessonDragOver(onCell ? row : 0, onCell ? col : 0);
        // A drop off the cells leaves dropTarget_ null, so the session ends without a change.
        if (event->type() == QEvent::Drop && onCell) {
            dropTarget_ = grid;
            dropCell_ = QPoint(col, row);
            de->acceptProposedAction();
        }
        return true;
    }
    case QEvent::DragLeave:
        // Only the frame goes. The tint stays, since the drag may come back to the grid before it
        // ends.
        lessonDragOver(0, 0);
        return true;
    default:
        return false;
    }
}

// --- hints ---

QString TimetableEditor::remainingRowHint(int row) const {
    if (row < 0 || row >= int(remaining_.size())) return {};
    return QString::fromStdString(whyNot(ctx_.model(), remaining_[row]).text());
}

QString TimetableEditor::cellHint(int day, int hour) const {
    const int e = selectedBlock();
    if (e == 0 || day < 1 || day > kDays || hour < 1 || hour > kHours) return {};
    const QString cell = QString::fromUtf8(dayName(day)) + QLatin1Char(' ') + QString::number(hour) +
                         QStringLiteral(". saat:");
    const std::vector<Reason> reasons = reasonsAt(ctx_.model(), e, day, hour);
    // No reasons means that no rule stands against this start.
    if (reasons.empty()) return cell + QStringLiteral(" ders burada başlayabilir.");
    return cell + QLatin1Char('\n') + QString::fromStdString(reasonsText(reasons));
}

QString TimetableEditor::classCellHint(int day, int hour) const {
    const Model& m = ctx_.model();
    const int c = classSlot();
    if (c < 1 || c > m.classCount || m.classes[c].groups.empty()) return {};
    const std::vector<ClassHourLesson> lessons = classLessonsAt(m, c, day, hour);
    if (!ofGroups(lessons)) return {};
    QStringList lines;
    for (const ClassHourLesson& l : lessons) {
        const Block& el = m.blocks[l.block];
        // A lesson without group names gets no prefix: "MAT (AY)" instead of "ALMANCA: MAT (AY)".
        lines << (l.groups.isEmpty() ? QString() : l.groups + QStringLiteral(": ")) +
                     QString::fromStdString(m.courses[el.courseSlot].shortName) + QStringLiteral(" (") +
                     QString::fromStdString(m.teachers[el.teacherSlot].code) + QLatin1Char(')');
    }
    return lines.join(QLatin1Char('\n'));
}

// A tooltip over a list row or a grid cell; false leaves the event to the widget.
bool TimetableEditor::showHint(QWidget* widget, QEvent* event) {
    // The casts are unchecked, so this may only be called with a help event.
    const QPoint pos = static_cast<QHelpEvent*>(event)->pos();
    const QPoint global = static_cast<QHelpEvent*>(event)->globalPos();
    QString text;
    QRect area;
    if (widget == c_.unplacedList->viewport()) {
        if (QTreeWidgetItem* item = c_.unplacedList->itemAt(pos)) {
            text = remainingRowHint(c_.unplacedList->indexOfTopLevelItem(item));
            area = c_.unplacedList->visualItemRect(item);
        }
    } else if (widget == c_.teacherGrid || widget == c_.classGrid) {
        auto* grid = static_cast<DrawGrid*>(widget);
        int col = 0, row = 0;
        if (grid->cellAt(pos, &col, &row)) {
            // The hint for the chosen lesson comes first. The class's group lessons are listed
            // only when that is empty, as when no lesson is chosen.
            text = cellHint(row, col);
            if (text.isEmpty() && widget == c_.classGrid) text = classCellHint(row, col);
            area = grid->cellRect(col, row);
        }
    } else {
        return false;
    }
    if (text.isEmpty()) {
        // Takes away a tip still showing from another row or cell, which would otherwise seem to
        // belong to this one.
        QToolTip::hideText();
        event->ignore();
    } else {
        // The area ties the tip to its row or cell: it disappears as soon as the mouse leaves that
        // rectangle.
        QToolTip::showText(global, text, widget, area);
    }
    return true;
}

} // namespace torvik
