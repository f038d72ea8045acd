// The timetable editor on a small week: opening, the remaining list and its filter, the drawing rules,
// the key commands with their messages, storing on "Kapat", the run, and the windows it opens.
#include "ClassPicker.h"
#include "EditorFixture.h"
#include "EditorWidgets.h"
#include "Engine.h"
#include "GridPainting.h"
#include "MainWindow.h"
#include "MenuActions.h"
#include "RunWindow.h"
#include "SampleSchool.h"
#include "Settings.h"
#include "TeacherMaximumWindow.h"
#include "TeacherPicker.h"
#include "TestContext.h"
#include "WeekDeletionWindow.h"
#include "WeekIO.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <functional>
#include <memory>

using namespace torvik;
using namespace torvik::test;

namespace {

const QString kCannotPlace = QStringLiteral("Ders Seçilen Yere Yerleştirilemez.");
const QString kChooseLesson = QStringLiteral("Silmek İçin Bir Ders Seçiniz");

// Placement state of the week without the candidate lists (which F1 recomputes even when refused).
QStringList weekState(const Model& m) {
    QStringList out;
    for (int e = 1; e <= m.blockCount; ++e) {
        Block el = m.blocks[e];
        el.candidateCount = 0;
        el.candidates = {};
        QStringList blocked;
        for (int d = 1; d <= kDays; ++d)
            for (int h = 1; h <= kHours; ++h)
                if (el.blocked[d][h])
                    blocked << QStringLiteral("%1/%2=%3").arg(d).arg(h).arg(el.blocked[d][h]);
        out << QStringLiteral("e%1 p%2 f%3 v%4 %5/%6 [%7]")
                   .arg(e)
                   .arg(el.placed)
                   .arg(el.fixed)
                   .arg(el.visited)
                   .arg(el.day)
                   .arg(el.hour)
                   .arg(blocked.join(QLatin1Char(' ')));
    }
    for (int t = 1; t <= m.teacherCount; ++t) {
        const Teacher& o = m.teachers[t];
        QString s = QStringLiteral("t%1 ").arg(t);
        for (int d = 1; d <= kDays; ++d)
            for (int h = 1; h <= kHours; ++h)
                s += QStringLiteral("%1%2%3,")
                         .arg(o.classGrid[d][h])
                         .arg(o.freeGrid[d][h])
                         .arg(o.openHours[0][d][h]);
        out << s;
    }
    for (int c = 1; c <= m.classCount; ++c) {
        QString s = QStringLiteral("c%1 ").arg(c);
        for (int d = 1; d <= kDays; ++d)
            for (int h = 1; h <= kHours; ++h)
                s += QStringLiteral("%1%2,")
                         .arg(m.classes[c].courseGrid[d][h])
                         .arg(m.classes[c].freeGrid[d][h]);
        out << s;
    }
    return out;
}

} // namespace

class TestEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { isolateSettings(); }

    void openingShowsFirstTeacherClassAndUnplacedLessons();
    void filterFollowsTheSelectors();
    void drawingRules();
    void groupsLessonsShareAClassCell();
    void currentCellIsFramedWhileTheGridHasTheFocus();
    void windowGrowsAndFitsASmallScreen();
    void f1RefusedOnInfeasibleCell_data();
    void f1RefusedOnInfeasibleCell();
    void f1PlacesFixesAndDropsFromTheList();
    void delTakesTheLessonCoveringTheCell_data();
    void delTakesTheLessonCoveringTheCell();
    void f3GoesToTheOtherPage();
    void f5OnEachPage();
    void f7AndF8OnlyWithTheTeacherGridFocused();
    void cakAskAndCakAcClearsUnplacedToo();
    void kapatStoresAndOtherClosingDoesNot();
    void weekChangeStoresTheLoadedWeekFirst();
    void titleBarCloseAsksAboutChanges_data();
    void titleBarCloseAsksAboutChanges();
    void deleteAssignmentsAsksAndIsOneUndoableStep_data();
    void deleteAssignmentsAsksAndIsOneUndoableStep();
    void hourRestrictionAsksBeforePlacing_data();
    void hourRestrictionAsksBeforePlacing();
    void startRunChecksAndRuns();
    void runBlockMovesTheSelectorsOnly();
    void completionOptionGoesToTheRun();
    void hintsOnHover();
    void pickersChooseTeacherAndClass();
    void prAndTuslar();
    void mainWindowPreparesAndOpensTheEditor();
};

void TestEditor::openingShowsFirstTeacherClassAndUnplacedLessons() {
    auto ed = openEditor();
    const auto& c = ed->c();
    QCOMPARE(ed->form->windowTitle(), QStringLiteral("  Ders Programınızı Hazırlayabilirsiniz..."));
    QVERIFY(!c.weekGroup->isVisible());
    QVERIFY(!c.gapImprovementBox->isChecked());
    QVERIFY(!c.intersectionBox->isChecked());
    QCOMPARE(c.completeMissingBox->text(), QStringLiteral("Eksik Dersleri Tamamla"));
    QVERIFY(c.completeMissingBox->isChecked());
    QCOMPARE(ed->form->page(), EditorPage::Teacher);
    QCOMPARE(c.teacherNameEdit->text(), QStringLiteral("AYŞE YILMAZ"));
    QCOMPARE(c.teacherCodeEdit->text(), QStringLiteral("AY"));
    QCOMPARE(c.teacherBranchEdit->text(), QStringLiteral("MATEMATİK"));
    QCOMPARE(c.classNameEdit->text(), QStringLiteral("9-A"));
    QCOMPARE(c.teacherUpDown->max(), 2);
    QCOMPARE(c.classUpDown->max(), 2);
    QCOMPARE(ed->form->remainingList(), (std::vector<int>{3, 4}));
    QCOMPARE(listRows(*ed->form), (QStringList{QStringLiteral("ÇETİN ŞAHİN|9-A|FİZ|1"),
                                               QStringLiteral("AYŞE YILMAZ|10-B|FİZ|1")}));
    QCOMPARE(c.unplacedList->topLevelItem(1)->text(5), QStringLiteral("4"));
    QCOMPARE(c.lessonHoursLabel->text(), QStringLiteral("Ders Saati = 2/3"));
    QCOMPARE(c.hoursLeftLabel->text(), QStringLiteral("Kalan:1"));
    QCOMPARE(c.gapsLabel->text(), QStringLiteral("KY:0"));
    QVERIFY(c.incompleteImage->isVisible() && !c.completeImage->isVisible());
    QVERIFY(c.dailyMaximumButton->isVisible() && c.gapsLabel->isVisible());

    // The class page hides the teacher's figures and shows the class's.
    c.pageTabs->setCurrentIndex(1);
    QCOMPARE(c.lessonHoursLabel->text(), QStringLiteral("Ders Saati = 5")); // 9-A's 2 + 2 + 1 hours
    for (QWidget* w : {static_cast<QWidget*>(c.dailyMaximumButton), static_cast<QWidget*>(c.hoursLeftLabel),
                       static_cast<QWidget*>(c.gapsLabel), static_cast<QWidget*>(c.completeImage),
                       static_cast<QWidget*>(c.incompleteImage)})
        QVERIFY(!w->isVisible());
    QVERIFY(ed->t.prompts().shown.isEmpty());
}

void TestEditor::filterFollowsTheSelectors() {
    auto ed = openEditor();
    const auto& c = ed->c();
    QAbstractButton* teacherItem = c.filterGroup->item(2);
    QCOMPARE(teacherItem->text(), QStringLiteral("Öğretmen"));
    QTest::mouseClick(teacherItem, Qt::LeftButton, {}, QPoint(8, teacherItem->height() / 2));
    QCOMPARE(ed->form->remainingList(), std::vector<int>{4});
    // The next teacher's unplaced lessons replace the list.
    QTest::mouseClick(c.teacherUpDown->upButton(), Qt::LeftButton);
    QCOMPARE(ed->form->teacherSlot(), 2);
    QCOMPARE(c.teacherNameEdit->text(), QStringLiteral("ÇETİN ŞAHİN"));
    QCOMPARE(ed->form->remainingList(), std::vector<int>{3});
    QCOMPARE(c.lessonHoursLabel->text(), QStringLiteral("Ders Saati = 4/5"));
    QAbstractButton* classItem = c.filterGroup->item(1);
    QCOMPARE(classItem->text(), QStringLiteral("Sınıf "));
    QTest::mouseClick(classItem, Qt::LeftButton, {}, QPoint(8, classItem->height() / 2));
    QTest::mouseClick(c.classUpDown->upButton(), Qt::LeftButton);
    QCOMPARE(ed->form->page(), EditorPage::Class);
    QCOMPARE(ed->form->remainingList(), std::vector<int>{4});
}

void TestEditor::drawingRules() {
    auto ed = openEditor();
    const auto& c = ed->c();
    DrawGrid* tg = c.teacherGrid;
    QCOMPARE(cellColour(tg, 1, 3), gridcolours::kLesson);      // AYŞE's lesson, not fixed
    QCOMPARE(cellColour(tg, 3, 2), gridcolours::kClosedHour);  // closed hour
    QCOMPARE(cellColour(tg, 1, 1), gridcolours::kTeacherFree); // free
    QCOMPARE(cellColour(tg, 0, 1), gridcolours::kHeader);
    QCOMPARE(cellColour(tg, 1, 0), gridcolours::kHeader);
    QVERIFY(!hasRedText(tg, 1, 3)); // no list row chosen

    c.pageTabs->setCurrentIndex(1);
    DrawGrid* cg = c.classGrid;
    // Both pages show a lesson's state alike: 9-A's pinned MAT is turquoise here too, AYŞE's MAT plain.
    QCOMPARE(cellColour(cg, 1, 1), gridcolours::kFixed);
    QCOMPARE(cellColour(cg, 1, 3), gridcolours::kLesson);
    QCOMPARE(cellColour(cg, 1, 5), gridcolours::kClassFree);
    QCOMPARE(cellColour(cg, 6, 1), gridcolours::kClassAbsent);
    QCOMPARE(cellColour(cg, 1, 9), gridcolours::kClassAbsent); // after the exit hour

    // Choosing 9-A's FİZ (ÇETİN) shows ÇETİN, highlights the hours 9-A attends, and writes 9-A's
    // lessons in red.
    c.pageTabs->setCurrentIndex(0);
    clickRow(*ed->form, rowOf(*ed->form, 3));
    QCOMPARE(ed->form->teacherSlot(), 2);
    QVERIFY(c.unplacedList->hasFocus());
    QCOMPARE(cellColour(tg, 2, 1), gridcolours::kHighlight);   // 9-A present, ÇETİN free
    QCOMPARE(cellColour(tg, 1, 1), gridcolours::kHighlight);   // a lesson under the highlight
    QCOMPARE(cellColour(tg, 6, 1), gridcolours::kTeacherFree); // 9-A absent on Saturday
    QCOMPARE(cellColour(tg, 3, 1), gridcolours::kHighlight);   // 10-B's lesson at an hour 9-A attends
    QVERIFY(hasRedText(tg, 1, 1));                             // 9-A's lesson
    QVERIFY(!hasRedText(tg, 3, 1));                            // 10-B's lesson
    // Without the list's focus the fixed colours come back; a course with hours of its own has its own.
    c.teacherGrid->setFocus();
    QCOMPARE(cellColour(tg, 1, 1), gridcolours::kFixed);
    ed->m().courses[ed->el(1).courseSlot].hourRestricted = 1;
    tg->repaint();
    QCOMPARE(cellColour(tg, 1, 1), gridcolours::kFixedHourRestricted);
    c.pageTabs->setCurrentIndex(1);
    QCOMPARE(cellColour(cg, 1, 1), gridcolours::kFixedHourRestricted);
    c.pageTabs->setCurrentIndex(0);
    saveScreenshot(*ed->form, QStringLiteral("editor-small-highlight"));
}

// 9-A divided into ALMANCA and FRANSIZCA, whose MAT lessons (ÇETİN's pinned one, AYŞE's) share Monday
// 1-2: the class page shows both in the cell, a strip each in its own colour, and the hint names them
// with their groups; a class without groups keeps its one lesson a cell.
void TestEditor::groupsLessonsShareAClassCell() {
    auto ed = std::make_unique<Editor>();
    Database& db = ed->t.db();
    writeEditorSchool(db);
    db.exec(QStringLiteral("INSERT INTO TABLO_SINIF_GRUP (\"INDEX\", SINIF_ID, GRUP_ADI, BOLUM) VALUES "
                           "(1, 1, 'ALMANCA', 1), (2, 1, 'FRANSIZCA', 1)"));
    db.exec(QStringLiteral("INSERT INTO TABLO_SOD_GRUP (\"INDEX\", SOD_ID, GRUP_ID) VALUES (1, 1, 1), (2, 2, 2)"));
    db.exec(QStringLiteral("UPDATE TABLO_ATAMA SET SAAT_ID = 1 WHERE \"INDEX\" = 2"));
    ed->form = std::make_unique<TimetableEditor>(ed->t.ctx());
    ed->form->show();
    QVERIFY(QTest::qWaitForWindowExposed(ed->form.get()));
    QVERIFY(ed->el(2).placed && ed->el(2).day == 1 && ed->el(2).hour == 1);
    ed->c().pageTabs->setCurrentIndex(1);
    DrawGrid* cg = ed->c().classGrid;
    const QImage img = cg->grab().toImage();
    for (int hour : {1, 2}) {
        const QRect r = cg->cellRect(hour, 1);
        QCOMPARE(img.pixelColor(r.left() + 3, r.bottom() - 2), gridcolours::kFixed);
        QCOMPARE(img.pixelColor(r.right() - 2, r.bottom() - 2), gridcolours::kLesson);
        QCOMPARE(ed->form->classCellHint(1, hour),
                 QStringLiteral("ALMANCA: MAT (ÇŞ)\nFRANSIZCA: MAT (AY)"));
    }
    QVERIFY(ed->form->classCellHint(1, 3).isEmpty()); // a free hour
    QTest::mouseClick(ed->c().classUpDown->upButton(), Qt::LeftButton); // 10-B, without groups
    QVERIFY(ed->form->classCellHint(3, 1).isEmpty());
}

void TestEditor::currentCellIsFramedWhileTheGridHasTheFocus() {
    auto ed = openEditor();
    DrawGrid* g = ed->c().teacherGrid;
    // The outer pixels of the cell's left and top edges, away from its texts.
    auto framed = [g](int day, int hour) {
        const QImage img = g->grab().toImage();
        const QRect r = g->cellRect(hour, day);
        const QColor frame = DrawGrid::currentFrameColour();
        for (const QPoint p : {QPoint(r.left(), r.center().y()), QPoint(r.left() + 1, r.center().y()),
                               QPoint(r.center().x(), r.top()), QPoint(r.right(), r.bottom() - 8)})
            if (img.pixelColor(p) != frame) return false;
        return true;
    };
    clickCell(*ed->form, EditorPage::Teacher, 1, 5); // a free cell
    QVERIFY(framed(1, 5));
    press(*ed->form, Qt::Key_Right);
    QVERIFY(framed(1, 6) && !framed(1, 5));
    press(*ed->form, Qt::Key_Down);
    QVERIFY(framed(2, 6) && !framed(1, 6));
    ed->c().unplacedList->setFocus();
    QVERIFY(!framed(2, 6));
    saveScreenshot(*ed->form, QStringLiteral("editor-current-cell"));
}

void TestEditor::windowGrowsAndFitsASmallScreen() {
    auto ed = openEditor();
    TimetableEditor& f = *ed->form;
    const auto& c = ed->c();
    // 1366 x 768 less a taskbar (40) and a title bar (30).
    const QSize smallest = f.minimumSizeHint();
    QVERIFY2(smallest.width() <= 1366 && smallest.height() <= 698,
             qPrintable(QStringLiteral("%1 x %2").arg(smallest.width()).arg(smallest.height())));
    QVERIFY(f.width() <= 1366 && f.height() <= 698);
    auto wholeGridShows = [](DrawGrid* g) {
        const QRect last = g->cellRect(16, 7);
        return g->rect().contains(last) && g->visibleRegion().boundingRect().contains(last);
    };
    auto inside = [&f](QWidget* w) {
        return w->isVisible() && f.rect().contains(QRect(w->mapTo(&f, QPoint(0, 0)), w->size()));
    };
    f.resize(smallest);
    QApplication::processEvents();
    QVERIFY(wholeGridShows(c.teacherGrid));
    for (QWidget* w : std::initializer_list<QWidget*>{c.unplacedList, c.startRunButton, c.closeButton,
                                                      c.redoButton, c.completeMissingBox, c.teacherBox,
                                                      c.classBox, c.filterGroup, c.lessonHoursLabel})
        QVERIFY2(inside(w), qPrintable(w->objectName()));
    const QSize listAtSmallest = c.unplacedList->size();
    const int cellAtSmallest = c.teacherGrid->colWidth(5), rowAtSmallest = c.teacherGrid->rowHeight(4);

    f.resize(1366, 698);
    QApplication::processEvents();
    QVERIFY(c.teacherGrid->colWidth(5) > cellAtSmallest && c.teacherGrid->rowHeight(4) > rowAtSmallest);
    QVERIFY(c.teacherGrid->colWidth(0) == 60);
    QVERIFY(c.unplacedList->width() > listAtSmallest.width() &&
            c.unplacedList->height() > listAtSmallest.height());
    // The cells fill the grid: its last cell ends at the grid's right and bottom edge.
    const QRect last = c.teacherGrid->cellRect(16, 7);
    QVERIFY(c.teacherGrid->width() - last.right() <= 2 && c.teacherGrid->height() - last.bottom() <= 2);
    QVERIFY(wholeGridShows(c.teacherGrid) && inside(c.closeButton));
    saveScreenshot(f, QStringLiteral("editor-1366"));
}

void TestEditor::f1RefusedOnInfeasibleCell_data() {
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<QString>("because"); // the second line of the message
    QTest::newRow("class absent") << 4 << 2 << 1 << "10-B sınıfı bu gün okulda değil.";
    QTest::newRow("teacher closed") << 4 << 3 << 2 << "AYŞE YILMAZ öğretmenin kapalı saati (saat 2).";
    QTest::newRow("teacher busy") << 4 << 1 << 3
                                  << "AYŞE YILMAZ öğretmenin 9-A sınıfında MATEMATİK dersi var (saat 3-4).";
    QTest::newRow("class busy") << 3 << 1 << 4 << "9-A sınıfının MATEMATİK dersi var (saat 3-4).";
    QTest::newRow("header cell") << 4 << 0 << 1 << "Gün 1 ile 7 arasında olmalı.";
}

void TestEditor::f1RefusedOnInfeasibleCell() {
    QFETCH(int, block);
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(QString, because);
    auto ed = openEditor();
    clickRow(*ed->form, rowOf(*ed->form, block));
    QCOMPARE(ed->form->selectedBlock(), block);
    clickCell(*ed->form, EditorPage::Teacher, day, hour);
    const QStringList before = weekState(ed->m());
    press(*ed->form, Qt::Key_F1);
    QCOMPARE(ed->t.prompts().texts(), QStringList{kCannotPlace + QLatin1Char('\n') + because});
    QCOMPARE(weekState(ed->m()), before);
    QCOMPARE(ed->form->remainingList(), (std::vector<int>{3, 4}));
}

void TestEditor::f1PlacesFixesAndDropsFromTheList() {
    auto ed = openEditor();
    clickRow(*ed->form, rowOf(*ed->form, 4));
    clickCell(*ed->form, EditorPage::Teacher, 1, 1);
    press(*ed->form, Qt::Key_F1);
    QVERIFY(ed->t.prompts().shown.isEmpty());
    QCOMPARE(ed->el(4).placed, 1);
    QCOMPARE(ed->el(4).fixed, 1);
    QCOMPARE(ed->el(4).day, 1);
    QCOMPARE(ed->el(4).hour, 1);
    QCOMPARE(ed->m().classes[2].courseGrid[1][1], 2);
    QCOMPARE(ed->form->remainingList(), std::vector<int>{3});
    QCOMPARE(ed->c().lessonHoursLabel->text(), QStringLiteral("Ders Saati = 3/3"));
    QCOMPARE(ed->c().hoursLeftLabel->text(), QStringLiteral("Kalan:0"));
    QVERIFY(ed->c().completeImage->isVisible() && !ed->c().incompleteImage->isVisible());
    QCOMPARE(cellColour(ed->c().teacherGrid, 1, 1), gridcolours::kFixed);
    // The placed lesson left the list, so a second F1 has no row to act on.
    QCOMPARE(ed->form->selectedRow(), -1);
    const QStringList after = weekState(ed->m());
    press(*ed->form, Qt::Key_F1);
    QVERIFY(ed->t.prompts().shown.isEmpty());
    QCOMPARE(weekState(ed->m()), after);
}

void TestEditor::delTakesTheLessonCoveringTheCell_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("teacher");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("deleted");
    // Block 1 (MAT, Monday 1-2) has a lower slot than block 2 (MAT, Monday 3-4) of the same class.
    QTest::newRow("class page, second hour") << 1 << 1 << 1 << 4 << 2;
    QTest::newRow("teacher page, second hour, fixed") << 0 << 2 << 1 << 2 << 1;
}

void TestEditor::delTakesTheLessonCoveringTheCell() {
    QFETCH(int, page);
    QFETCH(int, teacher);
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(int, deleted);
    auto ed = openEditor();
    if (teacher == 2) QTest::mouseClick(ed->c().teacherUpDown->upButton(), Qt::LeftButton);
    clickCell(*ed->form, EditorPage(page), day, hour);
    press(*ed->form, Qt::Key_Delete);
    QVERIFY(ed->t.prompts().shown.isEmpty());
    const Block& gone = ed->el(deleted);
    QCOMPARE(gone.placed, 0);
    QCOMPARE(gone.fixed, 0);
    QCOMPARE(gone.visited, 0);
    QCOMPARE(gone.day, 0);
    QCOMPARE(gone.hour, 0);
    QVERIFY(gone.candidateCount > 0);
    const int other = deleted == 1 ? 2 : 1;
    QCOMPARE(ed->el(other).placed, 1);
    QCOMPARE(ed->m().classes[1].courseGrid[1][hour], 0);
    QCOMPARE(ed->m().classes[1].courseGrid[1][hour - 1], 0);
    QCOMPARE(rowOf(*ed->form, deleted) >= 0, true);
    // The emptied cell holds nothing to delete any more.
    press(*ed->form, Qt::Key_Delete);
    QCOMPARE(ed->t.prompts().texts(), QStringList{kChooseLesson});
}

void TestEditor::f3GoesToTheOtherPage() {
    auto ed = openEditor();
    const auto& c = ed->c();
    QTest::mouseClick(c.teacherUpDown->upButton(), Qt::LeftButton); // ÇETİN
    clickCell(*ed->form, EditorPage::Teacher, 3, 2);                // 10-B's MAT, second hour
    press(*ed->form, Qt::Key_F3);
    QCOMPARE(ed->form->page(), EditorPage::Class);
    QCOMPARE(ed->form->classSlot(), 2);
    QCOMPARE(c.classNameEdit->text(), QStringLiteral("10-B"));
    QTest::mouseClick(c.teacherUpDown->downButton(), Qt::LeftButton); // AYŞE, teacher page again
    clickCell(*ed->form, EditorPage::Class, 3, 1);
    press(*ed->form, Qt::Key_F3);
    QCOMPARE(ed->form->page(), EditorPage::Teacher);
    QCOMPARE(ed->form->teacherSlot(), 2);
    QCOMPARE(c.teacherNameEdit->text(), QStringLiteral("ÇETİN ŞAHİN"));
    QCOMPARE(c.lessonHoursLabel->text(), QStringLiteral("Ders Saati = 4/5"));
    // No lesson under the cell: the teacher selector goes to its lowest value.
    clickCell(*ed->form, EditorPage::Class, 3, 5);
    press(*ed->form, Qt::Key_F3);
    QCOMPARE(ed->form->teacherSlot(), 1);
    QVERIFY(ed->t.prompts().shown.isEmpty());
}

void TestEditor::f5OnEachPage() {
    auto ed = openEditor();
    // ÇETİN's page: his unfixed lesson goes, his fixed one stays.
    QTest::mouseClick(ed->c().teacherUpDown->upButton(), Qt::LeftButton);
    press(*ed->form, Qt::Key_F5);
    QCOMPARE(ed->el(5).placed, 0);
    QCOMPARE(ed->el(5).day, 0);
    QCOMPARE(ed->el(1).placed, 1);
    QCOMPARE(ed->el(1).fixed, 1);
    QCOMPARE(ed->el(2).placed, 1); // AYŞE's lesson is not his
    QCOMPARE(ed->form->remainingList(), (std::vector<int>{3, 4, 5}));
    QCOMPARE(ed->c().lessonHoursLabel->text(), QStringLiteral("Ders Saati = 2/5"));
    // 9-A's page: the fixed lesson goes too.
    ed->c().pageTabs->setCurrentIndex(1);
    press(*ed->form, Qt::Key_F5);
    QCOMPARE(ed->el(1).placed, 0);
    QCOMPARE(ed->el(2).placed, 0);
    for (int h = 1; h <= 4; ++h) QCOMPARE(ed->m().classes[1].courseGrid[1][h], 0);
    QCOMPARE(ed->m().teachers[2].classGrid[1][1], 0);
    QCOMPARE(ed->form->remainingList(), (std::vector<int>{1, 2, 3, 4, 5}));
    QVERIFY(ed->t.prompts().shown.isEmpty());
}

void TestEditor::f7AndF8OnlyWithTheTeacherGridFocused() {
    auto ed = openEditor();
    Model& m = ed->m();
    const auto& open = m.teachers[1].openHours[0];
    const int block2 = ed->el(2).blocked[4][5], block4 = ed->el(4).blocked[4][5];
    clickCell(*ed->form, EditorPage::Teacher, 4, 5);
    press(*ed->form, Qt::Key_F7);
    QCOMPARE(int(open[4][5]), 0);
    QCOMPARE(int(m.teachers[1].freeGrid[4][5]), 0);
    QCOMPARE(ed->el(2).blocked[4][5], block2 + 1);
    QCOMPARE(ed->el(4).blocked[4][5], block4 + 1);
    QCOMPARE(ed->el(5).blocked[4][5], 0); // not her block
    QCOMPARE(cellColour(ed->c().teacherGrid, 4, 5), gridcolours::kClosedHour);
    // Opened again; the block stays until the next load or run.
    press(*ed->form, Qt::Key_F7);
    QCOMPARE(int(open[4][5]), 1);
    QCOMPARE(int(m.teachers[1].freeGrid[4][5]), 1);
    QCOMPARE(ed->el(2).blocked[4][5], block2 + 1);
    QCOMPARE(ed->el(4).blocked[4][5], block4 + 1);
    QCOMPARE(ed->el(2).placed, 1); // taken out and put back where it was
    QCOMPARE(m.teachers[1].classGrid[1][3], 1);
    QCOMPARE(cellColour(ed->c().teacherGrid, 4, 5), gridcolours::kTeacherFree);

    // A cell with a lesson keeps its hour open.
    clickCell(*ed->form, EditorPage::Teacher, 1, 3);
    press(*ed->form, Qt::Key_F7);
    QCOMPARE(int(open[1][3]), 1);

    // F8 closes every free hour of the day, not the ones with a lesson.
    press(*ed->form, Qt::Key_F8);
    QCOMPARE(int(open[1][1]), 0);
    QCOMPARE(int(open[1][16]), 0);
    QCOMPARE(int(open[1][3]), 1);
    QCOMPARE(int(open[1][4]), 1);
    QCOMPARE(ed->el(4).blocked[1][1], 1);

    // With the focus elsewhere neither key does anything.
    const QStringList before = weekState(m);
    ed->c().unplacedList->setFocus();
    press(*ed->form, Qt::Key_F8);
    press(*ed->form, Qt::Key_F7);
    QCOMPARE(weekState(m), before);
}

void TestEditor::cakAskAndCakAcClearsUnplacedToo() {
    auto ed = openEditor();
    ed->c().pageTabs->setCurrentIndex(1); // 9-A
    ed->t.prompts().answers << false << true;
    QTest::mouseClick(ed->c().fixButton, Qt::LeftButton);
    QCOMPARE(ed->el(2).fixed, 0);
    QTest::mouseClick(ed->c().fixButton, Qt::LeftButton);
    QCOMPARE(ed->el(2).fixed, 1);
    QCOMPARE(ed->el(5).fixed, 0); // 10-B's
    QCOMPARE(ed->t.prompts().texts(),
             (QStringList{QStringLiteral("Sınıf Programının Sabitlenmesini Onaylayın."),
                          QStringLiteral("Sınıf Programının Sabitlenmesini Onaylayın.")}));
    QCOMPARE(ed->t.prompts().shown.first().kind, QStringLiteral("okCancel"));
    QTest::mouseClick(ed->c().unfixButton, Qt::LeftButton);
    for (int e : {1, 2, 3}) QCOMPARE(ed->el(e).fixed, 0); // 3 is unplaced
    QCOMPARE(ed->el(1).placed, 1);
    QCOMPARE(ed->t.prompts().shown.size(), 2);

    ed->c().pageTabs->setCurrentIndex(0); // AYŞE
    ed->t.prompts().answers << true;
    QTest::mouseClick(ed->c().fixButton, Qt::LeftButton);
    QCOMPARE(ed->t.prompts().lastText(), QStringLiteral("Öğretmen Programının Sabitlenmesini Onaylayın."));
    QCOMPARE(ed->el(2).fixed, 1);
    QCOMPARE(ed->el(4).fixed, 0); // unplaced: "Çak" fixes placed lessons only
}

void TestEditor::kapatStoresAndOtherClosingDoesNot() {
    auto ed = openEditor();
    // Changes thrown away by closing with the title bar and answering "Hayır".
    clickCell(*ed->form, EditorPage::Class, 1, 4);
    press(*ed->form, Qt::Key_Delete);
    QCOMPARE(ed->el(2).placed, 0);
    ed->t.prompts().choices << Prompts::Answer::No;
    ed->form->close();
    QVERIFY(!ed->form->isVisible());
    ed->form->show();
    QCOMPARE(ed->el(2).placed, 1);
    ed->t.prompts().clear();

    // F1, F7 and Del, then "Kapat".
    ed->form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ed->form.get()));
    ed->c().pageTabs->setCurrentIndex(0);
    clickRow(*ed->form, rowOf(*ed->form, 4));
    clickCell(*ed->form, EditorPage::Teacher, 1, 1);
    press(*ed->form, Qt::Key_F1);
    clickCell(*ed->form, EditorPage::Teacher, 4, 5);
    press(*ed->form, Qt::Key_F7);
    QTest::mouseClick(ed->c().classUpDown->downButton(), Qt::LeftButton); // back to 9-A
    clickCell(*ed->form, EditorPage::Class, 1, 1);
    press(*ed->form, Qt::Key_Delete);
    QVERIFY(ed->t.prompts().shown.isEmpty());
    const QStringList rows = listRows(*ed->form);
    QTest::mouseClick(ed->c().closeButton, Qt::LeftButton);
    QVERIFY(!ed->form->isVisible());
    QCOMPARE(ed->form->result(), int(QDialog::Accepted));

    // A fresh window on the same database shows the same week.
    TimetableEditor again(ed->t.ctx());
    again.show();
    QCOMPARE(listRows(again), rows);
    QCOMPARE(ed->el(4).placed, 1);
    QCOMPARE(ed->el(4).fixed, 1);
    QCOMPARE(ed->el(4).day, 1);
    QCOMPARE(ed->el(1).placed, 0);
    QCOMPARE(int(ed->m().teachers[1].openHours[0][4][5]), 0);
    QCOMPARE(again.remainingList(), (std::vector<int>{1, 3}));
}

void TestEditor::weekChangeStoresTheLoadedWeekFirst() {
    auto ed = openEditor();
    clickCell(*ed->form, EditorPage::Class, 1, 4);
    press(*ed->form, Qt::Key_Delete);
    RadioGroup* weeks = ed->c().weekGroup;
    weeks->show();
    QTest::mouseClick(weeks->item(2), Qt::LeftButton, {}, QPoint(8, weeks->item(2)->height() / 2));
    QCOMPARE(ed->m().run.currentWeek, 2);
    QCOMPARE(ed->m().blockCount, 0); // the small school has nothing in week 3
    QVERIFY(ed->form->remainingList().empty());
    QTest::mouseClick(weeks->item(0), Qt::LeftButton, {}, QPoint(8, weeks->item(0)->height() / 2));
    QCOMPARE(ed->m().run.currentWeek, 0);
    QCOMPARE(ed->el(2).placed, 0); // the deletion was stored before the week changed
    QCOMPARE(ed->el(1).placed, 1);
    QVERIFY(ed->t.prompts().shown.isEmpty());
}

void TestEditor::titleBarCloseAsksAboutChanges_data() {
    QTest::addColumn<int>("answer"); // Prompts::Answer
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("storedPlacements");
    QTest::newRow("Evet stores as Kapat") << int(Prompts::Answer::Yes) << true << 2;
    QTest::newRow("Hayır drops the change") << int(Prompts::Answer::No) << true << 3;
    QTest::newRow("İptal stays open") << int(Prompts::Answer::Cancel) << false << 3;
}

void TestEditor::titleBarCloseAsksAboutChanges() {
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(int, storedPlacements);
    auto ed = openEditor();
    auto placedRows = [&] {
        return ed->t.db()
            .scalar(QStringLiteral("SELECT count(*) FROM TABLO_ATAMA WHERE YERLESTIMI <> 0"))
            .toInt();
    };
    // Without a change the window closes without a question, and so does a change taken back.
    ed->form->close();
    QVERIFY(!ed->form->isVisible());
    QVERIFY(ed->t.prompts().shown.isEmpty());
    auto reopen = [&] {
        ed->form->show();
        ed->form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ed->form.get()));
    };
    reopen();
    clickCell(*ed->form, EditorPage::Class, 1, 4);
    press(*ed->form, Qt::Key_Delete);
    QCOMPARE(ed->el(2).placed, 0);
    ed->form->undo();
    ed->form->close();
    QVERIFY(ed->t.prompts().shown.isEmpty());

    reopen();
    clickCell(*ed->form, EditorPage::Class, 1, 4);
    press(*ed->form, Qt::Key_Delete);
    ed->t.prompts().choices << Prompts::Answer(answer);
    ed->form->close();
    QCOMPARE(ed->t.prompts().texts(), QStringList{QStringLiteral("Değişiklikler kaydedilsin mi?")});
    QCOMPARE(ed->t.prompts().shown.first().kind, QStringLiteral("yesNoCancel"));
    QCOMPARE(ed->form->isVisible(), !closed);
    QCOMPARE(placedRows(), storedPlacements);
    QCOMPARE(ed->el(2).placed, 0); // the week in memory keeps the change until the next load
}

void TestEditor::deleteAssignmentsAsksAndIsOneUndoableStep_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("Evet") << true;
    QTest::newRow("Hayır") << false;
}

void TestEditor::deleteAssignmentsAsksAndIsOneUndoableStep() {
    QFETCH(bool, confirmed);
    auto ed = openEditor();
    ed->m().run.firstPhase = 0;
    const QStringList before = weekState(ed->m());
    whenModal<WeekDeletionWindow>([](WeekDeletionWindow& w) {
        auto* all = w.findChild<QRadioButton*>(QStringLiteral("allButton"));
        all->setChecked(true);
        w.deleteChosenPart();
    });
    ed->t.prompts().answers << confirmed;
    QTest::mouseClick(ed->c().deleteAssignmentsButton, Qt::LeftButton);
    QCOMPARE(ed->t.prompts().shown.size(), 1);
    QCOMPARE(ed->t.prompts().shown.first().kind, QStringLiteral("yesNo"));
    QVERIFY(ed->t.prompts().shown.first().defaultNo);
    QVERIFY(ed->t.prompts().lastText().startsWith(
        QStringLiteral("Bütün yerleşimler, çakılı dersler ve kapalı saatler silinecek.")));
    // Nothing is written until "Kapat".
    QCOMPARE(
        ed->t.db().scalar(QStringLiteral("SELECT count(*) FROM TABLO_ATAMA WHERE YERLESTIMI <> 0")).toInt(),
        3);
    if (!confirmed) {
        QCOMPARE(weekState(ed->m()), before);
        QCOMPARE(ed->m().run.firstPhase, 0);
        QVERIFY(!ed->form->history().canUndo());
        return;
    }
    for (int e = 1; e <= 5; ++e) QCOMPARE(ed->el(e).placed, 0);
    QCOMPARE(ed->form->remainingList(), (std::vector<int>{1, 2, 3, 4, 5}));
    QCOMPARE(ed->m().teachers[2].classGrid[1][1], 0);
    QCOMPARE(ed->m().teachers[1].openHours[0][3][2], 1); // the closed hour is open
    QCOMPARE(ed->m().run.firstPhase, 1);
    QCOMPARE(ed->form->history().undoSteps(), 1);
    ed->form->undo();
    QCOMPARE(weekState(ed->m()), before);
    QCOMPARE(ed->m().run.firstPhase, 0);
    QCOMPARE(ed->m().teachers[1].openHours[0][3][2], 0);
    ed->form->redo();
    QTest::mouseClick(ed->c().closeButton, Qt::LeftButton);
    QCOMPARE(
        ed->t.db().scalar(QStringLiteral("SELECT count(*) FROM TABLO_ATAMA WHERE YERLESTIMI <> 0")).toInt(),
        0);
}

void TestEditor::hourRestrictionAsksBeforePlacing_data() {
    QTest::addColumn<bool>("byDrop");
    QTest::addColumn<bool>("answer");
    QTest::newRow("F1, Hayır") << false << false;
    QTest::newRow("F1, Evet") << false << true;
    QTest::newRow("drop, Hayır") << true << false;
    QTest::newRow("drop, Evet") << true << true;
}

void TestEditor::hourRestrictionAsksBeforePlacing() {
    QFETCH(bool, byDrop);
    QFETCH(bool, answer);
    auto ed = openEditor();
    // 10-B's FİZ may only go to Monday's first hour; Monday's second is free for the class and AYŞE.
    Course& fiz = ed->m().courses[ed->el(4).courseSlot];
    fiz.hourRestricted = 1;
    fiz.restrictedDay = 1;
    fiz.restrictedFrom = 1;
    fiz.restrictedTo = 1;
    ed->t.prompts().answers << answer;
    if (byDrop) {
        ed->form->dropLessonOnGrid(4, 1, 2);
    } else {
        clickRow(*ed->form, rowOf(*ed->form, 4));
        clickCell(*ed->form, EditorPage::Teacher, 1, 2);
        press(*ed->form, Qt::Key_F1);
    }
    QCOMPARE(ed->t.prompts().texts(),
             QStringList{
                 QStringLiteral("Bu ders, saat kısıtlamasının dışına konuyor. Yine de yerleştirilsin mi?")});
    QVERIFY(ed->t.prompts().shown.first().defaultNo);
    QCOMPARE(ed->el(4).placed, answer ? 1 : 0);
    if (answer) QCOMPARE(std::pair(ed->el(4).day, ed->el(4).hour), std::pair(1, 2));
    QCOMPARE(ed->form->history().undoSteps(), answer ? 1 : 0);

    // Inside the restriction nothing is asked.
    ed->form->undo();
    ed->t.prompts().clear();
    QCOMPARE(ed->form->dropLessonOnGrid(4, 1, 1), PlaceOutcome::Placed);
    QVERIFY(ed->t.prompts().shown.isEmpty());
}

void TestEditor::startRunChecksAndRuns() {
    {
        // An empty week: nothing happens.
        auto ed = openEditor(false);
        QTest::mouseClick(ed->c().startRunButton, Qt::LeftButton);
        QVERIFY(!ed->form->runWindow().finished());
        QVERIFY(ed->t.prompts().shown.isEmpty());
    }
    {
        auto ed = openEditor();
        ed->t.db().exec(QStringLiteral("INSERT INTO TABLO_SOD (\"INDEX\", SINIF_ID, OGRETMEN_ID, DERS_ID, HAFTA_NO) VALUES (6, 2, -1, 1, 0)"));
        ed->form->reload();
        QTest::mouseClick(ed->c().startRunButton, Qt::LeftButton);
        QCOMPARE(
            ed->t.prompts().texts(),
            QStringList{QStringLiteral("Öğretmeni belli olmayan ders varken atama yapilamaz. Öğretmen-Ders "
                                       "Menüsüne giderek bilgileri tamamlayınız.")});
        QVERIFY(!ed->form->runWindow().finished());
    }
    // The sample school: a run fills the grids, the list shows what is left.
    auto ed = openEditor(false);
    fillSampleSchool(ed->t.factory());
    ed->form->reload();
    const int blocks = ed->m().blockCount;
    QVERIFY(blocks > 0);
    QCOMPARE(int(ed->form->remainingList().size()), blocks);
    ed->form->runWindow().setPumpInterval(200);
    bool ran = false;
    whenModal<RunWindow>([&ran](RunWindow& w) {
        auto* poll = new QTimer(&w);
        QObject::connect(poll, &QTimer::timeout, &w, [&w, &ran, poll] {
            if (!w.finished()) return;
            poll->stop();
            ran = true;
            w.closeWindow();
        });
        poll->start(20);
    });
    QTest::mouseClick(ed->c().startRunButton, Qt::LeftButton);
    QVERIFY(ran);
    const TimetableCounts counts = Engine(ed->m()).counts();
    QVERIFY(counts.placed > blocks / 2);
    QCOMPARE(int(ed->form->remainingList().size()), counts.unplaced);
    QVERIFY(ed->t.prompts().texts().contains(QStringLiteral("ATAMA SONUCLANDI")));
    QTest::mouseClick(ed->c().teacherUpDown->upButton(), Qt::LeftButton);
    saveScreenshot(*ed->form, QStringLiteral("editor-teacher-page"));
    QTest::mouseClick(ed->c().classUpDown->upButton(), Qt::LeftButton);
    saveScreenshot(*ed->form, QStringLiteral("editor-class-page"));
}

// Closes the run window once its run is over.
void closeRunWindowWhenDone() {
    whenModal<RunWindow>([](RunWindow& w) {
        auto* poll = new QTimer(&w);
        QObject::connect(poll, &QTimer::timeout, &w, [&w, poll] {
            if (!w.finished()) return;
            poll->stop();
            w.closeWindow();
        });
        poll->start(20);
    });
}

void TestEditor::completionOptionGoesToTheRun() {
    auto ed = openEditor(false);
    fillSampleSchool(ed->t.factory());
    ed->form->reload();
    ed->form->runWindow().setPumpInterval(200);
    ed->c().budgetSpin->setValue(settings::kRunBudgetDefault); // whatever an earlier run of the test left
    const Model loaded = ed->m();

    // Unchecked: the run is the driver's alone, the same week a run without the option gives.
    ed->c().completeMissingBox->setChecked(false);
    closeRunWindowWhenDone();
    QTest::mouseClick(ed->c().startRunButton, Qt::LeftButton);
    QVERIFY(!ed->form->runWindow().options().engine.complete);
    QVERIFY(!ed->form->runWindow().lastSummary().completionRan);
    Model driverOnly = loaded;
    Engine(driverOnly).solve(RunOptions{});
    QVERIFY(ed->m().blocks == driverOnly.blocks);

    // Checked (as it starts): the search finishes what the driver leaves.
    ed->form->undo();
    ed->c().completeMissingBox->setChecked(true);
    closeRunWindowWhenDone();
    QTest::mouseClick(ed->c().startRunButton, Qt::LeftButton);
    QVERIFY(ed->form->runWindow().options().engine.complete);
    QVERIFY(ed->form->runWindow().lastSummary().completionRan);
    QCOMPARE(Engine(ed->m()).counts().unplaced, 0);
    QVERIFY(ed->form->remainingList().empty());
    QCOMPARE(ed->form->runWindow().options().engine.budgetSeconds, double(settings::kRunBudgetDefault));

    // The budget field goes to the run and stays for the next editor.
    ed->form->undo();
    ed->c().budgetSpin->setValue(150);
    closeRunWindowWhenDone();
    QTest::mouseClick(ed->c().startRunButton, Qt::LeftButton);
    QCOMPARE(ed->form->runWindow().options().engine.budgetSeconds, 150.0);
    QCOMPARE(settings::runBudgetSeconds(), 150);
    auto again = openEditor(false);
    QCOMPARE(again->c().budgetSpin->value(), 150);
    again->c().budgetSpin->setValue(settings::kRunBudgetDefault);
}

void TestEditor::hintsOnHover() {
    auto ed = openEditor();
    DrawGrid* grid = ed->c().teacherGrid;
    // Without a chosen lesson a cell has nothing to explain.
    QCOMPARE(ed->form->cellHint(1, 1), QString());
    const int row = rowOf(*ed->form, 4);
    const QString why = ed->form->remainingRowHint(row);
    // The listed lesson's why-not: the free starts of each day, or what stands in the way.
    QVERIFY(why.startsWith(QStringLiteral("10-B sınıfının FİZİK dersi (AYŞE YILMAZ, 1 saat):")));
    QVERIFY(why.contains(QStringLiteral("\n  Pazartesi: başlayabileceği saatler 1-2, 5-6.\n")));
    QVERIFY(why.contains(QStringLiteral("\n  Salı: 10-B sınıfı bu gün okulda değil.\n")));
    QVERIFY(why.contains(QStringLiteral("\n  Çarşamba: başlayabileceği saatler 3-6.\n")));
    QCOMPARE(ed->form->remainingRowHint(5), QString());

    clickRow(*ed->form, row);
    QCOMPARE(ed->form->cellHint(1, 1), QStringLiteral("Pazartesi 1. saat: ders burada başlayabilir."));
    QCOMPARE(ed->form->cellHint(1, 3),
             QStringLiteral(
                 "Pazartesi 3. saat:\nAYŞE YILMAZ öğretmenin 9-A sınıfında MATEMATİK dersi var (saat 3-4)."));
    QCOMPARE(ed->form->cellHint(3, 2),
             QStringLiteral("Çarşamba 2. saat:\nAYŞE YILMAZ öğretmenin kapalı saati (saat 2).\n"
                            "10-B sınıfının MATEMATİK dersi var (saat 1-2)."));
    QCOMPARE(ed->form->cellHint(0, 2), QString());

    // The same texts come up as tooltips, and the cells keep their colours.
    const QColor before = cellColour(grid, 1, 3);
    QHelpEvent overCell(QEvent::ToolTip, grid->cellRect(3, 1).center(),
                        grid->mapToGlobal(grid->cellRect(3, 1).center()));
    QApplication::sendEvent(grid, &overCell);
    QCOMPARE(QToolTip::text(), ed->form->cellHint(1, 3));
    QWidget* list = ed->c().unplacedList->viewport();
    const QPoint overRow =
        ed->c().unplacedList->visualItemRect(ed->c().unplacedList->topLevelItem(row)).center();
    QHelpEvent overListRow(QEvent::ToolTip, overRow, list->mapToGlobal(overRow));
    QApplication::sendEvent(list, &overListRow);
    QCOMPARE(QToolTip::text(), why);
    QCOMPARE(cellColour(grid, 1, 3), before);
}

void TestEditor::runBlockMovesTheSelectorsOnly() {
    auto ed = openEditor();
    const Model before = ed->m();
    ed->form->showRunBlock(5);
    QCOMPARE(ed->form->teacherSlot(), 2);
    QCOMPARE(ed->form->classSlot(), 2);
    QCOMPARE(ed->c().teacherNameEdit->text(), QStringLiteral("ÇETİN ŞAHİN"));
    QCOMPARE(ed->form->page(), EditorPage::Teacher);
    // The run's model is only read.
    QVERIFY(ed->m().teachers == before.teachers);
    QVERIFY(ed->m().blocks == before.blocks);
}

// Chooses the picker's row whose first column reads `text`; an empty text closes it without a choice.
template <class Picker> void pickRow(const QString& text) {
    whenModal<Picker>([text](Picker& w) {
        auto* list = w.template findChild<QTreeWidget*>(QStringLiteral("recordList"));
        const auto found = list->findItems(text, Qt::MatchExactly, 0);
        if (text.isEmpty() || found.isEmpty()) return w.reject();
        list->setCurrentItem(found.first());
        w.chooseSelected();
    });
}

void TestEditor::pickersChooseTeacherAndClass() {
    auto ed = openEditor();
    ed->c().pageTabs->setCurrentIndex(1);
    pickRow<TeacherPicker>(QStringLiteral("ÇETİN ŞAHİN"));
    QTest::mouseClick(ed->c().pickTeacherButton, Qt::LeftButton);
    QCOMPARE(ed->form->teacherSlot(), 2);
    QCOMPARE(ed->form->page(), EditorPage::Teacher);
    QCOMPARE(ed->c().teacherNameEdit->text(), QStringLiteral("ÇETİN ŞAHİN"));
    // Closed without a choice: the selector goes to its lowest value.
    pickRow<TeacherPicker>(QString());
    QTest::mouseClick(ed->c().pickTeacherButton, Qt::LeftButton);
    QCOMPARE(ed->form->teacherSlot(), 1);
    pickRow<ClassPicker>(QStringLiteral("10-B"));
    QTest::mouseClick(ed->c().pickClassButton, Qt::LeftButton);
    QCOMPARE(ed->form->classSlot(), 2);
    QCOMPARE(ed->form->page(), EditorPage::Class);
    QCOMPARE(ed->c().classNameEdit->text(), QStringLiteral("10-B"));
}

void TestEditor::prAndTuslar() {
    auto ed = openEditor();
    QTest::mouseClick(ed->c().teacherUpDown->upButton(), Qt::LeftButton);
    int slot = 0;
    QString caption;
    whenModal<TeacherMaximumWindow>([&](TeacherMaximumWindow& w) {
        slot = w.teacherSlot();
        caption = w.windowTitle();
        QVERIFY(w.generalMaximumButton->text() == QStringLiteral("Genel Parametrelerdeki Gibi"));
        QVERIFY(w.ownMaximumButton->text() == QStringLiteral("Bu Öğretmene Özel Saat Adedi"));
        QTest::mouseClick(w.closeButton, Qt::LeftButton);
    });
    QTest::mouseClick(ed->c().dailyMaximumButton, Qt::LeftButton);
    QCOMPARE(slot, 2);
    QCOMPARE(caption, QStringLiteral("  Maksimum Saat"));

    // Without "tuslar.rtf" in the working folder the help window says why instead of opening.
    QTemporaryDir empty;
    const QString was = QDir::currentPath();
    QDir::setCurrent(empty.path());
    QTest::mouseClick(ed->c().keyListButton, Qt::LeftButton);
    QDir::setCurrent(was);
    QCOMPARE(ed->t.prompts().shown.size(), 1);
    QCOMPARE(ed->t.prompts().shown.first().kind, QStringLiteral("error"));
    QVERIFY(ed->t.prompts().lastText().contains(QStringLiteral("tuslar.rtf")));
}

void TestEditor::mainWindowPreparesAndOpensTheEditor() {
    TestContext t;
    writeEditorSchool(t.db());
    MainWindow main(t.ctx());
    installMenuActions(main);
    int openings = 0;
    std::function<void(TimetableEditor&)> check;
    check = [&](TimetableEditor& ed) {
        ++openings;
        const auto& c = ed.controls();
        // The designed sizes are the cells' least sizes, set again at every showing.
        for (DrawGrid* g : {c.teacherGrid, c.classGrid}) {
            QCOMPARE(g->baseColWidth(0), 60);
            QCOMPARE(g->baseColWidth(3), 56);
            QCOMPARE(g->baseColWidth(16), 56);
            QCOMPARE(g->baseRowHeight(7), 40);
            QVERIFY(g->colWidth(3) >= 56 && g->rowHeight(7) >= 40);
        }
        // The counts come from the week loaded before this showing.
        auto* blockCount = ed.runWindow().findChild<QLabel*>(QStringLiteral("blockCountLabel"));
        QCOMPARE(blockCount->text(), QStringLiteral("Toplam Ders Sayisi: %1").arg(openings == 1 ? 0 : 5));
        QCOMPARE(c.teacherNameEdit->text(), QStringLiteral("AYŞE YILMAZ"));
        c.teacherGrid->setColWidth(3, 200); // a column the user widened
        QTest::mouseClick(c.closeButton, Qt::LeftButton);
    };
    whenModal<TimetableEditor>(check);
    main.openMenuEntry(QStringLiteral("timetableLabel"));
    whenModal<TimetableEditor>(check);
    main.openMenuEntry(QStringLiteral("timetableLabel"));
    QCOMPARE(openings, 2);
    QCOMPARE(main.findChildren<TimetableEditor*>().size(), 1);
}

QTEST_MAIN(TestEditor)
#include "tst_editor.moc"
