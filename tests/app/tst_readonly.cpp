// The read-only mode of a second program window: the main window and every window that writes say "Salt
// okunur" in their titles and keep their writing controls disabled, the editor only shows the week, and
// what still reaches the database is refused with a Turkish reason: the prompts never record SQL or
// English text.
#include "AttendanceCopyWindow.h"
#include "BackupWindow.h"
#include "ClassCoursesWindow.h"
#include "ClassEntry.h"
#include "ClassList.h"
#include "ClosedHoursWindow.h"
#include "CourseCopyWindow.h"
#include "CourseEntry.h"
#include "CourseHourEntry.h"
#include "CourseHourList.h"
#include "CourseList.h"
#include "CoursePairEntry.h"
#include "DifferentDayList.h"
#include "DrawGrid.h"
#include "GeneralLimitsWindow.h"
#include "ImportWindow.h"
#include "LessonHoursWindow.h"
#include "MainWindow.h"
#include "MenuBackground.h"
#include "RecordDeletionCommand.h"
#include "SampleSchool.h"
#include "Spreadsheet.h"
#include "Style.h"
#include "TeacherCoursesWindow.h"
#include "TeacherEntry.h"
#include "TeacherList.h"
#include "TermAssignmentEntry.h"
#include "TermAssignmentsWindow.h"
#include "TestContext.h"
#include "TimetableEditor.h"
#include "WindowKit.h"
#include "WindowTesting.h"

#include <QAction>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace torvik;
using namespace torvik::test;

namespace {

const QString kMark = QStringLiteral(" — Salt okunur");

// A second window's view of a sample school that the first window (the fixture's context) has open:
// the same file, read-only, with its own prompts.
struct SecondWindow {
    TestContext first;
    ScriptedPrompts prompts;
    AppContext ctx{prompts};
    SecondWindow() {
        fillSampleSchool(first.factory());
        const OpenResult r = ctx.open(first.databasePath(), Access::ReadOnly);
        if (!r.ok()) qFatal("read-only open: %s", qPrintable(r.message));
    }
};

// Texts that must never reach a message box: statements, table names and SQLite's English.
QString rawText(const QStringList& texts) {
    static const QRegularExpression sql(
        QStringLiteral("\\b(INSERT|UPDATE|DELETE|SELECT|FROM|INTO|VALUES|WHERE)\\b"
                       "|TABLO_|\"INDEX\""));
    static const QRegularExpression english(
        QStringLiteral("\\b(attempt|database|readonly|read-only|write|error|failed|unable|constraint|"
                       "such|table|column|disk I/O|locked|busy|file|not)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& t : texts)
        if (sql.match(t).hasMatch() || english.match(t).hasMatch()) return t;
    return {};
}

using Maker = std::function<QWidget*(AppContext&)>;
struct WritingWindow {
    Maker make;
    QStringList writers; // object names, or the texts of unnamed buttons
    QStringList others;  // controls that only read or close, which stay usable
};

SpreadsheetResult courseFile() {
    SpreadsheetResult file;
    file.format = QStringLiteral("CSV");
    file.sheets = {
        SheetTable{QStringLiteral("dersler"),
                   {{"Ders Adı", "Kısa Adı", "Haftalık Saat", "Dağılım"}, {"ASTRONOMİ", "AST", "2", "2"}}}};
    return file;
}

const std::map<QString, WritingWindow>& writingWindows() {
    static const std::map<QString, WritingWindow> all = {
        {"CourseList",
         {[](AppContext& c) -> QWidget* { return new CourseList(c); },
          {"addButton", "deleteButton", "changeButton", "ImportButton"},
          {"ExportButton", "closeButton"}}},
        {"ClassList",
         {[](AppContext& c) -> QWidget* { return new ClassList(c); },
          {"addButton", "deleteButton", "changeButton", "ImportButton", "AttendanceCopyButton"},
          {"ExportButton", "closeButton"}}},
        {"TeacherList",
         {[](AppContext& c) -> QWidget* { return new TeacherList(c); },
          {"addButton", "deleteButton", "changeButton", "ImportButton", "ClosedHoursButton"},
          {"ExportButton", "closeButton"}}},
        {"CourseEntry",
         {[](AppContext& c) -> QWidget* { return new CourseEntry(c); }, {"confirmButton"}, {"cancelButton"}}},
        {"ClassEntry",
         {[](AppContext& c) -> QWidget* { return new ClassEntry(c); }, {"confirmButton"}, {"cancelButton"}}},
        {"TeacherEntry",
         {[](AppContext& c) -> QWidget* { return new TeacherEntry(c); },
          {"confirmButton"},
          {"cancelButton"}}},
        {"ClassCoursesWindow",
         {[](AppContext& c) -> QWidget* { return new ClassCoursesWindow(c); },
          {"addCourseButton", "removeCourseButton", "pasteButton", "CourseCopyButton", "ImportButton"},
          {"copyButton", "ExportButton", "closeButton"}}},
        {"TeacherCoursesWindow",
         {[](AppContext& c) -> QWidget* { return new TeacherCoursesWindow(c); },
          {"giveRowButton", "takeBackRowButton"},
          {"closeButton"}}},
        {"GeneralLimitsWindow",
         {[](AppContext& c) -> QWidget* { return new GeneralLimitsWindow(c); },
          {"saveButton"},
          {"cancelButton"}}},
        {"DifferentDayList",
         {[](AppContext& c) -> QWidget* { return new DifferentDayList(c); },
          {"newButton", "deleteButton"},
          {"closeButton"}}},
        {"CoursePairEntry",
         {[](AppContext& c) -> QWidget* { return new CoursePairEntry(c); }, {"addButton"}, {"cancelButton"}}},
        {"CourseHourList",
         {[](AppContext& c) -> QWidget* { return new CourseHourList(c); },
          {"newButton", "changeButton", "deleteButton"},
          {"closeButton"}}},
        {"CourseHourEntry",
         {[](AppContext& c) -> QWidget* { return new CourseHourEntry(c); }, {"okButton"}, {"cancelButton"}}},
        {"TermAssignmentsWindow",
         {[](AppContext& c) -> QWidget* { return new TermAssignmentsWindow(c); },
          {"pasteButton", "newButton", "changeButton", "deleteButton"},
          {"copyButton", "closeButton"}}},
        {"TermAssignmentEntry",
         {[](AppContext& c) -> QWidget* { return new TermAssignmentEntry(c); },
          {"okButton"},
          {"cancelButton"}}},
        {"LessonHoursWindow",
         {[](AppContext& c) -> QWidget* { return new LessonHoursWindow(c); },
          {"okButton", "LessonTimesButton"},
          {"cancelButton"}}},
        {"BackupWindow",
         {[](AppContext& c) -> QWidget* { return new BackupWindow(c); },
          {"restoreButton"},
          {"backupButton", "closeButton", "TransferButton"}}},
        {"AttendanceCopyWindow",
         {[](AppContext& c) -> QWidget* { return new AttendanceCopyWindow(c, 1); }, {"Uygula"}, {"Kapat"}}},
        {"CourseCopyWindow",
         {[](AppContext& c) -> QWidget* { return new CourseCopyWindow(c, 1); }, {"Kopyala"}, {"Kapat"}}},
        {"ClosedHoursWindow",
         {[](AppContext& c) -> QWidget* { return new ClosedHoursWindow(c, 1); },
          {"Kaydet", "Hepsini Aç"},
          {"Vazgeç"}}},
        {"ImportWindow",
         {[](AppContext& c) -> QWidget* {
              return new ImportWindow(c, courseFile(), QStringLiteral("dersler.csv"), ImportKind::Courses);
          },
          {"İçe Aktar"},
          {"Vazgeç"}}},
        {"TimetableEditor",
         {[](AppContext& c) -> QWidget* { return new TimetableEditor(c); },
          {"startRunButton", "deleteAssignmentsButton", "fixButton", "unfixButton", "undoButton",
           "redoButton", "placeAndFixAction", "deleteLessonAction", "clearShownAction", "toggleHourAction",
           "toggleDayAction", "undoAction", "redoAction"},
          {"closeButton", "keyListButton", "otherPageAction", "pickTeacherButton"}}},
    };
    return all;
}

// A control of the window by object name, or a button by its text.
QObject* control(QWidget* w, const QString& name) {
    if (QObject* o = w->findChild<QObject*>(name)) return o;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == name) return b;
    return nullptr;
}

bool enabled(QObject* o) {
    if (auto* w = qobject_cast<QWidget*>(o)) return w->isEnabled();
    if (auto* a = qobject_cast<QAction*>(o)) return a->isEnabled();
    return false;
}

void setEnabled(QObject* o, bool on) {
    if (auto* w = qobject_cast<QWidget*>(o)) w->setEnabled(on);
    if (auto* a = qobject_cast<QAction*>(o)) a->setEnabled(on);
}

} // namespace

class TestReadOnly : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        isolateSettings();
        applyTorvikStyle(*qApp);
    }

    // Every window that writes: read-only, its title says so and its writing controls are disabled, and
    // stay so when the window's own code enables them again; the controls that only read or close stay
    // usable. Opened writable, the same window has neither.
    void writingWindowsSaySoAndDisableTheirWriters_data() {
        QTest::addColumn<QString>("window");
        for (const auto& [name, w] : writingWindows()) QTest::newRow(qPrintable(name)) << name;
    }
    void writingWindowsSaySoAndDisableTheirWriters() {
        QFETCH(QString, window);
        const WritingWindow& spec = writingWindows().at(window);
        SecondWindow s;
        for (const bool ro : {true, false}) {
            AppContext& ctx = ro ? s.ctx : s.first.ctx();
            std::unique_ptr<QWidget> w(spec.make(ctx));
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            QCOMPARE(w->windowTitle().endsWith(kMark), ro);
            QVERIFY(!w->windowTitle().isEmpty());
            for (const QString& name : spec.writers) {
                QObject* o = control(w.get(), name);
                QVERIFY2(o, qPrintable(name));
                if (!ro) continue;
                QVERIFY2(!enabled(o), qPrintable(name));
                setEnabled(o, true);
                QVERIFY2(!enabled(o), qPrintable(name + QStringLiteral(" enabled again")));
            }
            for (const QString& name : spec.others) {
                QObject* o = control(w.get(), name);
                QVERIFY2(o && enabled(o), qPrintable(name));
            }
            // A second showing keeps the mark once.
            w->hide();
            w->show();
            QCOMPARE(w->windowTitle().count(QStringLiteral("Salt okunur")), ro ? 1 : 0);
        }
        QVERIFY(s.prompts.shown.isEmpty());
    }

    // The main window's title and its drawn title band say so.
    void mainWindowSaysSo() {
        SecondWindow s;
        MainWindow second(s.ctx);
        second.show();
        QCOMPARE(second.windowTitle(), QStringLiteral("Torvik — Salt okunur"));
        MainWindow first(s.first.ctx());
        first.show();
        QCOMPARE(first.windowTitle(), QStringLiteral("Torvik"));
        // The band differs only by the mark: its pixels where the mark is written.
        const QImage a = second.grab(QRect(0, 0, second.width(), kTitleBandHeight)).toImage();
        const QImage b = first.grab(QRect(0, 0, first.width(), kTitleBandHeight)).toImage();
        QVERIFY(a != b);
    }

    // The editor only shows the week: the keys, drags and drops change nothing, and "Kapat" closes
    // without a word.
    void editorOnlyShowsTheWeek() {
        SecondWindow s;
        TimetableEditor ed(s.ctx);
        ed.show();
        ed.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ed));
        const std::vector<int> before = storedWeekState(s.ctx.model());
        QVERIFY(!ed.remainingList().empty());
        const int listed = ed.remainingList().front();
        QTreeWidget* list = ed.controls().unplacedList;
        list->setCurrentItem(list->topLevelItem(0));
        ed.chooseListedLesson();
        DrawGrid* grid = ed.controls().teacherGrid;
        const auto& candidates = feasibleStarts(s.ctx.model(), listed);
        QPoint free;
        for (int d = 1; d <= kDays && free.isNull(); ++d)
            for (int h = 1; h <= kHours && free.isNull(); ++h)
                if (candidates[d][h]) free = QPoint(h, d);
        QVERIFY(!free.isNull());
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(free.x(), free.y()).center());
        for (Qt::Key key : {Qt::Key_F1, Qt::Key_Delete, Qt::Key_F5, Qt::Key_F7, Qt::Key_F8})
            QTest::keyClick(grid, key);
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(ed.dropLessonOnGrid(listed, free.y(), free.x()), PlaceOutcome::NotApplicable);
        int placed = 0;
        for (int e = 1; e <= s.ctx.model().blockCount && placed == 0; ++e)
            if (s.ctx.model().blocks[e].placed) placed = e;
        if (placed) QVERIFY(!ed.dropLessonOnList(placed));
        // A drag never starts.
        int sessions = 0;
        ed.execDrag = [&](QDrag*) {
            ++sessions;
            return Qt::IgnoreAction;
        };
        const QPoint from = list->visualItemRect(list->topLevelItem(0)).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(list->viewport(), from + QPoint(QApplication::startDragDistance() + 4, 2));
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, from + QPoint(20, 2));
        QCOMPARE(sessions, 0);
        QCOMPARE(storedWeekState(s.ctx.model()), before);
        QVERIFY(!ed.history().canUndo());
        QTest::mouseClick(ed.controls().closeButton, Qt::LeftButton);
        QVERIFY(!ed.isVisible());
        QVERIFY(s.prompts.shown.isEmpty());
    }

    // What still reaches the database read-only is refused with a Turkish reason: the store's error, the
    // windows' writes and "Kayıt Silme". No prompt records a statement or SQLite's English.
    void refusalsAreTurkish() {
        SecondWindow s;
        // The store: the reason in Turkish, the statement and SQLite's text kept apart.
        try {
            s.ctx.db().exec(QStringLiteral("INSERT INTO TABLO_DERS (\"INDEX\", DERS_ADI) VALUES (99, 'X')"));
            QFAIL("a read-only connection wrote");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.message(), QStringLiteral("Veritabanı hatası: veritabanı salt okunur açık, değişiklik "
                                                 "yazılamaz."));
            QVERIFY(e.detail().contains(QStringLiteral("INSERT INTO TABLO_DERS")));
        }
        // A write a window makes anyway, as "Tamam" of an entry would.
        CourseRecord course;
        course.name = QStringLiteral("ASTRONOMİ");
        course.shortName = QStringLiteral("AST");
        course.weeklyHours = 2;
        course.distribution[1] = 2;
        QVERIFY(!guardedWrite(s.ctx, nullptr, [&] { s.ctx.factory().courses().addCourse(course); }));
        QVERIFY(!guarded(s.ctx, nullptr, [&] { s.ctx.factory().courses().deleteCourse(1); }));
        // The import's "İçe Aktar", called past its disabled button.
        ImportWindow import(s.ctx, courseFile(), QStringLiteral("dersler.csv"), ImportKind::Courses);
        import.confirm();
        // "Kayıt Silme" from the menu.
        QVERIFY(!confirmAndDeleteAllRecords(s.ctx, nullptr));
        // The editor's store, with a change made past its disabled commands.
        TimetableEditor ed(s.ctx);
        ed.show();
        Model& m = s.ctx.model();
        for (int e = 1; e <= m.blockCount; ++e)
            if (!m.blocks[e].placed) {
                m.blocks[e].fixed = 1 - m.blocks[e].fixed;
                break;
            }
        QTest::mouseClick(ed.controls().closeButton, Qt::LeftButton);

        const QStringList texts = s.prompts.texts();
        QVERIFY(texts.size() >= 4);
        QVERIFY2(rawText(texts).isEmpty(), qPrintable(rawText(texts)));
        for (const QString& t : texts) QVERIFY2(t.contains(QStringLiteral("salt okunur")), qPrintable(t));
        // Nothing was written.
        QCOMPARE(s.first.db()
                     .scalar(QStringLiteral("SELECT count(*) FROM TABLO_DERS WHERE DERS_KISA_ADI = 'AST'"))
                     .toInt(),
                 0);
    }
};

QTEST_MAIN(TestReadOnly)
#include "tst_readonly.moc"
