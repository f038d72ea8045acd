// The main window's menu entries open the master-data windows, filled: the lists on showing, the
// class-course and teacher-course windows refreshed before they show.
#include "ClassCoursesWindow.h"
#include "CourseList.h"
#include "MainWindow.h"
#include "MenuActions.h"
#include "SampleSchool.h"
#include "Style.h"
#include "TeacherCoursesWindow.h"
#include "WindowFixture.h"

using namespace torvik;
using namespace torvik::test;

// Drives a real main window by label name and inspects the dialog that comes up. The data-driven
// test runs one entry per data row in a fresh TestContext holding the sample school. A whenModal
// handler, set before the entry is opened, reads the dialog while it is up and rejects it so that
// the call can return. The other test uses an entry after the database was closed and expects a
// message in place of a window.
class TestMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        isolateSettings();
        applyTorvikStyle(*qApp);
    }

    void menuOpensTheFilledWindow_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("list"); // the list that must hold rows when the window shows
        QTest::newRow("Dersler") << "coursesLabel"
                                 << "torvik::CourseList"
                                 << "recordList";
        QTest::newRow("Sınıflar") << "classesLabel"
                                  << "torvik::ClassList"
                                  << "recordList";
        QTest::newRow("Öğretmenler") << "teachersLabel"
                                     << "torvik::TeacherList"
                                     << "recordList";
        QTest::newRow("Sınıf Ders") << "classCoursesLabel"
                                    << "torvik::ClassCoursesWindow"
                                    << "week1List";
        QTest::newRow("Öğretmen Ders") << "teacherCoursesLabel"
                                       << "torvik::TeacherCoursesWindow"
                                       << "week1List";
    }
    void menuOpensTheFilledWindow() {
        QFETCH(QString, label);
        QFETCH(QString, window);
        QFETCH(QString, list);
        TestContext t;
        fillSampleSchool(t.factory());
        MainWindow form(t.ctx());
        installMenuActions(form);
        // The second round checks that a window shown again still has its rows. Both results start
        // afresh in the loop, so a handler that did not run leaves an empty name and fails the
        // comparison.
        for (int showing = 0; showing < 2; ++showing) {
            // -1 means the list was not found in the window, 0 that it was found empty; the
            // failure text shows which.
            int rows = -1;
            QString opened;
            whenModal<QDialog>([&](QDialog& d) {
                // className() includes the namespace, so the expected names in the data spell out
                // torvik::.
                opened = QString::fromLatin1(d.metaObject()->className());
                if (auto* view = d.findChild<QTreeWidget*>(list)) rows = view->topLevelItemCount();
                d.reject();
            });
            form.openMenuEntry(label);
            QCOMPARE(opened, window);
            QVERIFY2(rows > 0, qPrintable(QStringLiteral("%1 rows").arg(rows)));
        }
        // The window is made once and kept, so it keeps its state between showings.
        QCOMPARE(form.findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
        QVERIFY(t.prompts().shown.isEmpty());
    }

    void closedDatabaseOpensNothing() {
        TestContext t;
        MainWindow form(t.ctx());
        installMenuActions(form);
        // Closed after the window and its actions exist, so the refusal has to come when the entry
        // is used.
        t.ctx().close();
        form.openMenuEntry(QStringLiteral("classCoursesLabel"));
        QCOMPARE(t.prompts().texts(), QStringList{"Veritabanı açık değil; bu pencere açılamadı."});
        // Looks at child objects, not visible windows, so a dialog made but left hidden would fail
        // here too.
        QVERIFY(form.findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
    }
};

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
