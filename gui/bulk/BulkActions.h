// The buttons that open the bulk commands from the entry windows: each is placed on the window it
// belongs to and needs only what that window already shows.
#pragma once
#include "LessonTimesWindow.h"

#include <QRect>

#include <functional>

class QDialog;
class QPushButton;
class QTreeWidget;

namespace torvik {

class AppContext;

// The lesson-hours window: "Oluştur..." fills its 64 fields through setField.
QPushButton* addLessonTimesButton(QDialog* window, AppContext& ctx, const QRect& at,
                                  LessonTimesWindow::FieldSetter setField);
// The class list (rows carry the week-1 attendance row's key): the selected class's hours to others.
QPushButton* addAttendanceCopyButton(QDialog* window, AppContext& ctx, const QRect& at,
                                     QTreeWidget* classList, std::function<void()> changed);
// The class-course window: the shown class's courses with their teachers to other classes.
QPushButton* addCourseCopyButton(QDialog* window, AppContext& ctx, const QRect& at,
                                 std::function<int()> shownClass, std::function<void()> changed);
// The teacher list (rows carry the teacher's key): the selected teacher's closed-hours grid.
QPushButton* addClosedHoursButton(QDialog* window, AppContext& ctx, const QRect& at,
                                  QTreeWidget* teacherList);

} // namespace torvik
