// The menu's actions. Each window is created on first use and kept, so it keeps its state between
// showings; every one is shown modally over the main window.
#include "MenuActions.h"

#include "AboutWindow.h"
#include "AppContext.h"
#include "BackupWindow.h"
#include "ClassCoursesWindow.h"
#include "ClassList.h"
#include "ConstraintHub.h"
#include "CourseList.h"
#include "HelpWindow.h"
#include "LessonHoursWindow.h"
#include "MainWindow.h"
#include "RecordDeletionCommand.h"
#include "ReportsMenu.h"
#include "SchoolDetailsWindow.h"
#include "TeacherCoursesWindow.h"
#include "TeacherList.h"
#include "TimetableEditor.h"
#include "WindowKit.h"

namespace torvik {

namespace {
// The window of type W belonging to the main window, created on first use and kept afterwards.
template <class W, class... Args> W& windowOf(MainWindow& form, Args&&... args) {
    // The lookup goes by type alone, since the empty name matches any object name, and looks only
    // at the form's direct children, so a W nested inside another window is not picked up. When
    // one is found, args are ignored: they count only on the first call.
    if (W* w = form.findChild<W*>(QString(), Qt::FindDirectChildrenOnly)) return *w;
    // The form goes in as the last constructor argument. W has to hand it on as its parent,
    // because that makes the window a child the next lookup finds and lets the form delete it.
    return *new W(std::forward<Args>(args)..., &form);
}
} // namespace

// Fills the map that MainWindow::openMenuEntry searches by label name, so a key must equal the
// name in menuEntries(); a misspelt one makes the label do nothing. "exitLabel" has no action
// because openMenuEntry handles it before the lookup. The lambdas hold the form by reference, so a
// copy of one must not outlive the form.
void installMenuActions(MainWindow& form) {
    form.actions[QStringLiteral("aboutLabel")] = [&form] { windowOf<AboutWindow>(form).exec(); };
    form.actions[QStringLiteral("helpLabel")] = [&form] {
        // openHelp reports failure by its result and fills error; the text goes through the
        // context's prompts, so a replaced Prompts receives it as well.
        QString error;
        if (!windowOf<HelpWindow>(form).openHelp(QString::fromLatin1(kGeneralHelpFile), &error))
            form.context().prompts().error(&form, error);
    };
    form.actions[QStringLiteral("schoolDetailsLabel")] = [&form] {
        windowOf<SchoolDetailsWindow>(form, form.context()).exec();
    };
    form.actions[QStringLiteral("lessonHoursLabel")] = [&form] {
        // Tested before windowOf, so with the database closed the window is not even constructed.
        if (!form.context().isOpen()) {
            form.context().prompts().error(&form,
                                           QStringLiteral("Veritabanı açık değil; bu pencere açılamadı."));
            return;
        }
        windowOf<LessonHoursWindow>(form, form.context()).exec();
    };
    form.actions[QStringLiteral("coursesLabel")] = [&form] {
        if (databaseReady(form.context(), &form)) windowOf<CourseList>(form, form.context()).exec();
    };
    form.actions[QStringLiteral("classesLabel")] = [&form] {
        if (databaseReady(form.context(), &form)) windowOf<ClassList>(form, form.context()).exec();
    };
    form.actions[QStringLiteral("teachersLabel")] = [&form] {
        if (databaseReady(form.context(), &form)) windowOf<TeacherList>(form, form.context()).exec();
    };
    form.actions[QStringLiteral("classCoursesLabel")] = [&form] {
        if (!databaseReady(form.context(), &form)) return;
        ClassCoursesWindow& w = windowOf<ClassCoursesWindow>(form, form.context());
        // The window may be left from an earlier showing, with records changed in other windows
        // since. The refresh has to come before exec, which returns only when the window is
        // closed.
        w.refreshLists();
        w.exec();
    };
    form.actions[QStringLiteral("teacherCoursesLabel")] = [&form] {
        if (!databaseReady(form.context(), &form)) return;
        TeacherCoursesWindow& w = windowOf<TeacherCoursesWindow>(form, form.context());
        w.refreshLists();
        w.exec();
    };
    form.actions[QStringLiteral("constraintsLabel")] = [&form] {
        if (!form.context().isOpen()) {
            form.context().prompts().error(&form,
                                           QStringLiteral("Veritabanı açık değil; bu pencere açılamadı."));
            return;
        }
        ConstraintHub& hub = windowOf<ConstraintHub>(form, form.context());
        hub.prepare();
        hub.exec();
    };
    form.actions[QStringLiteral("timetableLabel")] = [&form] {
        if (!form.context().isOpen()) {
            form.context().prompts().error(&form,
                                           QStringLiteral("Veritabanı açık değil; bu pencere açılamadı."));
            return;
        }
        TimetableEditor& editor = windowOf<TimetableEditor>(form, form.context());
        editor.prepareForShowing();
        editor.exec();
    };
    form.actions[QStringLiteral("reportsLabel")] = [&form] {
        windowOf<ReportsMenu>(form, form.context()).exec();
    };
    form.actions[QStringLiteral("backupLabel")] = [&form] {
        windowOf<BackupWindow>(form, form.context()).exec();
    };
    form.actions[QStringLiteral("deleteRecordsLabel")] = [&form] {
        // The one entry without a kept window: each choice runs the command afresh.
        confirmAndDeleteAllRecords(form.context(), &form);
    };
}

} // namespace torvik
