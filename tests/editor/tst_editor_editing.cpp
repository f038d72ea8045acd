// Editing the week with the mouse and taking steps back: drops against the key commands they stand for,
// the feasibility tint of a drag, and undo and redo of every kind of change, compared record by record.
#include "EditHistory.h"
#include "EditorFixture.h"
#include "EditorWidgets.h"
#include "Engine.h"
#include "GridPainting.h"
#include "RunWindow.h"
#include "Rules.h"
#include "SampleSchool.h"
#include "TeacherMaximumWindow.h"
#include "WeekIO.h"

#include <QDrag>
#include <QRadioButton>
#include <QSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>

#include <map>

using namespace torvik;
using namespace torvik::test;

namespace {

const QString kCannotPlace = QStringLiteral("Ders Seçilen Yere Yerleştirilemez.");

// Every record a change in the editor can touch, as it is, but for the figures the teacher page recounts.
struct Week {
    std::vector<Block> blocks;
    std::vector<Teacher> teachers;
    std::vector<SchoolClass> classes;
    RunState run;
};

Week weekOf(const Model& m) {
    Week w;
    w.blocks.assign(m.blocks.begin(), m.blocks.begin() + m.blockCount + 1);
    w.teachers.assign(m.teachers.begin(), m.teachers.begin() + m.teacherCount + 1);
    // A teacher's placed hours and gaps are recounted from the class grid whenever the teacher page shows,
    // after a step back as after any command; the grid itself is compared.
    for (Teacher& t : w.teachers) {
        t.placedHours = {};
        t.gapCount = {};
    }
    w.classes.assign(m.classes.begin(), m.classes.begin() + m.classCount + 1);
    w.run = m.run;
    return w;
}

// The first field in which two weeks differ ("e2.blocked", "t1.openHours", "run"), empty when none does.
QString difference(const Week& a, const Week& b) {
    if (a.blocks.size() != b.blocks.size() || a.teachers.size() != b.teachers.size() ||
        a.classes.size() != b.classes.size())
        return QStringLiteral("counts");
    const auto field = [](const char* prefix, std::size_t i, const char* name) {
        return QStringLiteral("%1%2.%3").arg(QLatin1String(prefix)).arg(i).arg(QLatin1String(name));
    };
    for (std::size_t i = 1; i < a.blocks.size(); ++i) {
        const Block &x = a.blocks[i], &y = b.blocks[i];
        if (x == y) continue;
        if (x.placed != y.placed) return field("e", i, "YERLESTIMI");
        if (x.fixed != y.fixed) return field("e", i, "CAKILDIMI");
        if (x.visited != y.visited) return field("e", i, "visited");
        if (x.day != y.day || x.hour != y.hour) return field("e", i, "GUN_ID/SAAT_ID");
        if (x.blocked != y.blocked) return field("e", i, "blocked");
        if (x.candidateCount != y.candidateCount || x.candidates != y.candidates)
            return field("e", i, "candidates");
        return field("e", i, "other");
    }
    for (std::size_t i = 1; i < a.teachers.size(); ++i) {
        const Teacher &x = a.teachers[i], &y = b.teachers[i];
        if (x == y) continue;
        if (x.classGrid != y.classGrid || x.blockGrid != y.blockGrid) return field("t", i, "grids");
        if (x.freeGrid != y.freeGrid) return field("t", i, "freeGrid");
        if (x.openHours != y.openHours) return field("t", i, "openHours");
        return field("t", i, "other");
    }
    for (std::size_t i = 1; i < a.classes.size(); ++i)
        if (!(a.classes[i] == b.classes[i])) return field("c", i, "grids");
    if (!(a.run == b.run)) return QStringLiteral("run");
    return {};
}

// "d/h" of the cells of the tint that show `target` (the green cells by default).
QStringList greenCells(const DayHour<std::uint8_t>& tint, int target = kDragFits) {
    QStringList out;
    for (int d = 1; d <= kDays; ++d)
        for (int h = 1; h <= kHours; ++h)
            if (tint[d][h] == target) out << QStringLiteral("%1/%2").arg(d).arg(h);
    return out;
}

// "d/h" for h in from..to.
QStringList cells(int day, int from, int to) {
    QStringList out;
    for (int h = from; h <= to; ++h) out << QStringLiteral("%1/%2").arg(day).arg(h);
    return out;
}

// Ctrl+Z and Ctrl+Y, or the two buttons.
void undo(Editor& ed, bool buttons) {
    if (buttons)
        QTest::mouseClick(ed.c().undoButton, Qt::LeftButton);
    else
        press(*ed.form, Qt::Key_Z, Qt::ControlModifier);
}

void redo(Editor& ed, bool buttons) {
    if (buttons)
        QTest::mouseClick(ed.c().redoButton, Qt::LeftButton);
    else
        press(*ed.form, Qt::Key_Y, Qt::ControlModifier);
}

// The commands the history takes back, each as the user gives it on the small week.
const std::map<QString, std::function<void(Editor&)>>& commands() {
    static const std::map<QString, std::function<void(Editor&)>> all = {
        {QStringLiteral("F1"),
         [](Editor& ed) {
             clickRow(*ed.form, rowOf(*ed.form, 4));
             clickCell(*ed.form, EditorPage::Teacher, 1, 1);
             press(*ed.form, Qt::Key_F1);
         }},
        {QStringLiteral("Del"),
         [](Editor& ed) {
             clickCell(*ed.form, EditorPage::Class, 1, 1); // the fixed lesson
             press(*ed.form, Qt::Key_Delete);
         }},
        {QStringLiteral("F5 teacher"),
         [](Editor& ed) {
             QTest::mouseClick(ed.c().teacherUpDown->upButton(), Qt::LeftButton);
             press(*ed.form, Qt::Key_F5);
         }},
        {QStringLiteral("F5 class"),
         [](Editor& ed) {
             ed.c().pageTabs->setCurrentIndex(1);
             press(*ed.form, Qt::Key_F5);
         }},
        {QStringLiteral("F7"),
         [](Editor& ed) {
             clickCell(*ed.form, EditorPage::Teacher, 4, 5);
             press(*ed.form, Qt::Key_F7);
         }},
        {QStringLiteral("F8"),
         [](Editor& ed) {
             clickCell(*ed.form, EditorPage::Teacher, 3, 5); // opens hour 2 again, closes the rest
             press(*ed.form, Qt::Key_F8);
         }},
        {QStringLiteral("Çak"),
         [](Editor& ed) {
             ed.c().pageTabs->setCurrentIndex(1);
             ed.t.prompts().answers << true;
             QTest::mouseClick(ed.c().fixButton, Qt::LeftButton);
         }},
        {QStringLiteral("Çak Aç"),
         [](Editor& ed) {
             ed.c().pageTabs->setCurrentIndex(1);
             QTest::mouseClick(ed.c().unfixButton, Qt::LeftButton);
         }},
        {QStringLiteral("drag from the list"), [](Editor& ed) { ed.form->dropLessonOnGrid(4, 1, 5); }},
        {QStringLiteral("drag within a grid"), [](Editor& ed) { ed.form->dropLessonOnGrid(1, 2, 7); }},
        {QStringLiteral("drag to the list"), [](Editor& ed) { ed.form->dropLessonOnList(2); }},
    };
    return all;
}

// Sends the drag events of a drop at `to` in `target` for the drag session the editor started.
void dropAt(QDrag* drag, QWidget* target, QPoint to) {
    const Qt::DropActions actions = Qt::MoveAction;
    QDragEnterEvent enter(to, actions, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(to, actions, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted()) return;
    QDropEvent drop(QPointF(to), actions, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

} // namespace

class TestEditorEditing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { isolateSettings(); }

    void tintShowsWhereTheBlockCanStart_data();
    void tintShowsWhereTheBlockCanStart();
    void dropOnAFreeCellEqualsF1();
    void refusedDropChangesNothing_data();
    void refusedDropChangesNothing();
    void moveEqualsDelThenF1_data();
    void moveEqualsDelThenF1();
    void dropOnTheListEqualsDel();
    void dropOnALessonSwapsTheTwo_data();
    void dropOnALessonSwapsTheTwo();
    void swapOnlyWhenBothFit_data();
    void swapOnlyWhenBothFit();
    void mouseDragsGoThroughTheDropHandlers();
    void undoRestoresExactlyAndRedoReapplies_data();
    void undoRestoresExactlyAndRedoReapplies();
    void historyOfSeveralSteps();
    void historyIsBoundedByMemory();
    void undoOfARun();
    void weekRulesAskAndOwnMaximumRefuses();
    void movingAJoinedLessonMovesItInEveryClass();
};

void TestEditorEditing::tintShowsWhereTheBlockCanStart_data() {
    QTest::addColumn<int>("block");
    QTest::addColumn<QStringList>("green");
    // 10-B's FİZ (AYŞE, one hour): 10-B attends Monday and Wednesday 1-6; AYŞE teaches 9-A on Monday 3-4
    // and is closed on Wednesday 2; 10-B has MAT on Wednesday 1-2.
    QTest::newRow("listed lesson") << 4 << (cells(1, 1, 2) + cells(1, 5, 6) + cells(3, 3, 6));
    // 9-A's MAT of AYŞE (two hours, Monday 3-4), lifted out: its own hours count as free; 9-A has the fixed
    // MAT on Monday 1-2 and attends Monday to Friday 1-8.
    QTest::newRow("placed lesson") << 2
                                   << (cells(1, 3, 7) + cells(2, 1, 7) + cells(3, 3, 7) + cells(4, 1, 7) +
                                       cells(5, 1, 7));
}

void TestEditorEditing::tintShowsWhereTheBlockCanStart() {
    QFETCH(int, block);
    QFETCH(QStringList, green);
    auto ed = openEditor();
    DrawGrid* grid = ed->c().teacherGrid;
    const Week before = weekOf(ed->m());
    const QColor free = cellColour(grid, 1, 1), lesson = cellColour(grid, 1, 3);
    ed->form->beginLessonDrag(block);
    QCOMPARE(greenCells(ed->form->dragTint()), green);
    // Working the tint out lifts nothing for good.
    QCOMPARE(difference(weekOf(ed->m()), before), QString());
    // Over the cells, under the drag only: greener where the block fits, redder where it does not.
    const QColor tintedFree = cellColour(grid, 1, 1), tintedLesson = cellColour(grid, 1, 3);
    QVERIFY(tintedFree != free && tintedLesson != lesson);
    QVERIFY((tintedFree.green() > tintedFree.red()) == green.contains(QStringLiteral("1/1")));
    QVERIFY((tintedLesson.green() > tintedLesson.red()) == green.contains(QStringLiteral("1/3")));
    ed->form->lessonDragOver(2, 3);
    saveScreenshot(*ed->form, QStringLiteral("editor-drag-tint-%1").arg(block));
    ed->form->endLessonDrag();
    QCOMPARE(cellColour(grid, 1, 1), free);
    QCOMPARE(cellColour(grid, 1, 3), lesson);
    QCOMPARE(ed->form->draggedBlock(), 0);
}

// 10-B's FİZ joined to 9-A's: one block in both classes' grids wherever it goes, refused where 10-B is
// away, and every step taken back in both.
void TestEditorEditing::movingAJoinedLessonMovesItInEveryClass() {
    auto ed = std::make_unique<Editor>();
    writeEditorSchool(ed->t.db());
    ed->t.db().exec(QStringLiteral("DELETE FROM TABLO_ATAMA WHERE SOD_ID = 4"));
    ed->t.db().exec(QStringLiteral("INSERT INTO TABLO_BIRLESIK_DERS VALUES (1, 4, 3)"));
    ed->form = std::make_unique<TimetableEditor>(ed->t.ctx());
    ed->form->show();
    ed->form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ed->form.get()));
    const Model& m = ed->m();
    QCOMPARE(m.blockCount, 4);
    const int e = 3; // 9-A's and 10-B's FİZ, ÇETİN
    const Week before = weekOf(m);
    QCOMPARE(ed->form->dropLessonOnGrid(e, 1, 5), PlaceOutcome::Placed);
    for (int k : {1, 2}) QCOMPARE(m.classes[k].blockGrid[1][5], e);
    const Week placed = weekOf(m);
    // Tuesday: 10-B is not at school.
    QVERIFY(ed->form->dropLessonOnGrid(e, 2, 1) != PlaceOutcome::Placed);
    QCOMPARE(difference(weekOf(m), placed), QString());
    ed->t.prompts().clear();
    QCOMPARE(ed->form->dropLessonOnGrid(e, 3, 3), PlaceOutcome::Placed);
    for (int k : {1, 2}) {
        QCOMPARE(m.classes[k].blockGrid[3][3], e);
        QCOMPARE(m.classes[k].blockGrid[1][5], 0);
    }
    QCOMPARE(m.teachers[2].blockGrid[3][3], e);
    undo(*ed, true);
    QCOMPARE(difference(weekOf(m), placed), QString());
    undo(*ed, false);
    QCOMPARE(difference(weekOf(m), before), QString());
    // The parts' busy hours came back too: the lesson goes where it was, and redo does the same.
    QCOMPARE(rules::classBusyMask(m, 2, 1), rules::HourMask(0));
    QCOMPARE(ed->form->dropLessonOnGrid(e, 1, 5), PlaceOutcome::Placed);
    QCOMPARE(difference(weekOf(m), placed), QString());
    QVERIFY(m.unitBusy[static_cast<std::size_t>(m.classes[2].firstUnit)][1] & rules::hourBit(5));
}

void TestEditorEditing::dropOnAFreeCellEqualsF1() {
    auto byKey = openEditor();
    clickRow(*byKey->form, rowOf(*byKey->form, 4));
    clickCell(*byKey->form, EditorPage::Teacher, 1, 1);
    press(*byKey->form, Qt::Key_F1);

    auto byDrag = openEditor();
    clickRow(*byDrag->form, rowOf(*byDrag->form, 4)); // a drag from the list chooses its row
    byDrag->form->beginLessonDrag(4);
    byDrag->form->lessonDragOver(1, 1);
    byDrag->form->endLessonDrag();
    QCOMPARE(byDrag->form->dropLessonOnGrid(4, 1, 1), PlaceOutcome::Placed);

    QCOMPARE(difference(weekOf(byDrag->m()), weekOf(byKey->m())), QString());
    QCOMPARE(byDrag->el(4).fixed, 1);
    QCOMPARE(listRows(*byDrag->form), listRows(*byKey->form));
    QCOMPARE(byDrag->c().lessonHoursLabel->text(), byKey->c().lessonHoursLabel->text());
    QCOMPARE(byDrag->form->selectedCell(), QPoint(1, 1));
    QVERIFY(byDrag->t.prompts().shown.isEmpty());
    QCOMPARE(byDrag->form->history().undoSteps(), 1);
}

void TestEditorEditing::refusedDropChangesNothing_data() {
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::newRow("listed: teacher busy") << 4 << 1 << 3;
    QTest::newRow("listed: class absent") << 4 << 2 << 1;
    QTest::newRow("listed: teacher closed") << 4 << 3 << 2;
    QTest::newRow("move: class busy") << 2 << 1 << 2;
    QTest::newRow("move: teacher closed") << 2 << 3 << 1;
    QTest::newRow("move: past the exit hour") << 2 << 1 << 8;
    QTest::newRow("move of a fixed lesson") << 1 << 1 << 3;
}

void TestEditorEditing::refusedDropChangesNothing() {
    QFETCH(int, block);
    QFETCH(int, day);
    QFETCH(int, hour);
    auto ed = openEditor();
    const Week before = weekOf(ed->m());
    const QStringList rows = listRows(*ed->form);
    QCOMPARE(ed->form->dropLessonOnGrid(block, day, hour), PlaceOutcome::Refused);
    // F1's message with the first reason on its second line (tst_editor checks the reasons' texts).
    QCOMPARE(ed->t.prompts().texts().size(), 1);
    QVERIFY(ed->t.prompts().lastText().startsWith(kCannotPlace + QLatin1Char('\n')));
    // Candidates included: a moved lesson goes back exactly as it was, fixed flag and all.
    QCOMPARE(difference(weekOf(ed->m()), before), QString());
    QCOMPARE(listRows(*ed->form), rows);
    QVERIFY(!ed->form->history().canUndo());
}

void TestEditorEditing::moveEqualsDelThenF1_data() {
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::newRow("another day") << 2 << 5;
    QTest::newRow("one hour later, over its own second hour") << 1 << 4;
}

void TestEditorEditing::moveEqualsDelThenF1() {
    QFETCH(int, day);
    QFETCH(int, hour);
    auto byKeys = openEditor();
    clickCell(*byKeys->form, EditorPage::Class, 1, 3);
    press(*byKeys->form, Qt::Key_Delete);
    clickRow(*byKeys->form, rowOf(*byKeys->form, 2));
    clickCell(*byKeys->form, EditorPage::Teacher, day, hour);
    press(*byKeys->form, Qt::Key_F1);
    QCOMPARE(byKeys->el(2).day, day);

    auto byDrag = openEditor();
    QCOMPARE(byDrag->form->dropLessonOnGrid(2, day, hour), PlaceOutcome::Placed);
    QCOMPARE(difference(weekOf(byDrag->m()), weekOf(byKeys->m())), QString());
    QCOMPARE(byDrag->el(2).hour, hour);
    QCOMPARE(byDrag->el(2).fixed, 1);
    QVERIFY(byDrag->t.prompts().shown.isEmpty());
    // Dropped where it already starts: nothing happens, not even fixing.
    QCOMPARE(byDrag->form->dropLessonOnGrid(5, 3, 1), PlaceOutcome::NotApplicable);
    QCOMPARE(byDrag->el(5).fixed, 0);
    QCOMPARE(byDrag->form->history().undoSteps(), 1);
}

void TestEditorEditing::dropOnTheListEqualsDel() {
    auto byKey = openEditor();
    clickCell(*byKey->form, EditorPage::Class, 1, 4);
    press(*byKey->form, Qt::Key_Delete);

    auto byDrag = openEditor();
    QVERIFY(byDrag->form->dropLessonOnList(2));
    QCOMPARE(difference(weekOf(byDrag->m()), weekOf(byKey->m())), QString());
    QCOMPARE(listRows(*byDrag->form), listRows(*byKey->form));
    // A listed lesson dropped back on the list changes nothing.
    const Week now = weekOf(byDrag->m());
    QVERIFY(!byDrag->form->dropLessonOnList(4));
    QCOMPARE(difference(weekOf(byDrag->m()), now), QString());
    QVERIFY(byDrag->t.prompts().shown.isEmpty());
    QCOMPARE(byDrag->form->history().undoSteps(), 1);
}

// In a full week a move is a swap: a placed lesson dropped on another lesson of the same length, neither
// pinned, offers to exchange them; Evet makes the exchange Del and F1 would make for both, in one step,
// and the tint shows the lessons it can swap with in their own colour.
void TestEditorEditing::dropOnALessonSwapsTheTwo_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("other");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<bool>("byMouse");
    QTest::addColumn<QString>("question");
    // 9-A's page: AYŞE's MAT (Monday 3-4) onto ÇETİN's MAT (Monday 1-2), unpinned first.
    QTest::newRow("class page") << int(EditorPage::Class) << 2 << 1 << 1 << 1 << false
                                << "İki ders yer değiştirsin mi?\n9-A MAT (AYŞE YILMAZ): Pzts 3-4. saat\n"
                                   "9-A MAT (ÇETİN ŞAHİN): Pzts 1-2. saat";
    // ÇETİN's page: 10-B's MAT (Wednesday 1-2) onto the second hour of 9-A's MAT (Monday 1-2).
    const QString cetin = "İki ders yer değiştirsin mi?\n10-B MAT (ÇETİN ŞAHİN): Çrş 1-2. saat\n"
                          "9-A MAT (ÇETİN ŞAHİN): Pzts 1-2. saat";
    QTest::newRow("teacher page, its second hour")
        << int(EditorPage::Teacher) << 5 << 1 << 1 << 2 << false << cetin;
    QTest::newRow("teacher page, with the mouse")
        << int(EditorPage::Teacher) << 5 << 1 << 1 << 2 << true << cetin;
}

void TestEditorEditing::dropOnALessonSwapsTheTwo() {
    QFETCH(int, page);
    QFETCH(int, block);
    QFETCH(int, other);
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(bool, byMouse);
    QFETCH(QString, question);
    const auto shown = EditorPage(page);
    // Both weeks start with 9-A's MAT unpinned, as "Çak Aç" on ÇETİN's page leaves it.
    const auto open = [] {
        auto ed = openEditor();
        QTest::mouseClick(ed->c().teacherUpDown->upButton(), Qt::LeftButton); // ÇETİN
        QTest::mouseClick(ed->c().unfixButton, Qt::LeftButton);
        return ed;
    };
    auto byKeys = open();
    const Block a = byKeys->el(block), b = byKeys->el(other);
    clickCell(*byKeys->form, shown, a.day, a.hour);
    press(*byKeys->form, Qt::Key_Delete);
    clickCell(*byKeys->form, shown, b.day, b.hour);
    press(*byKeys->form, Qt::Key_Delete);
    clickRow(*byKeys->form, rowOf(*byKeys->form, block));
    clickCell(*byKeys->form, EditorPage::Teacher, b.day, b.hour);
    press(*byKeys->form, Qt::Key_F1);
    clickRow(*byKeys->form, rowOf(*byKeys->form, other));
    clickCell(*byKeys->form, EditorPage::Teacher, a.day, a.hour);
    press(*byKeys->form, Qt::Key_F1);
    QCOMPARE(byKeys->el(block).day, b.day);
    QCOMPARE(byKeys->el(other).day, a.day);

    auto ed = open();
    ed->c().pageTabs->setCurrentIndex(page);
    const int steps = ed->form->history().undoSteps(); // "Çak Aç"
    const Week before = weekOf(ed->m());
    const QStringList rowsBefore = listRows(*ed->form);
    ed->form->beginLessonDrag(block);
    QCOMPARE(greenCells(ed->form->dragTint(), kDragSwaps), cells(b.day, b.hour, b.hour + b.length - 1));
    QCOMPARE(difference(weekOf(ed->m()), before), QString()); // trying the swap changed nothing
    // Blue over the lesson it can swap with, unlike a green start and a red cell.
    DrawGrid* grid = shown == EditorPage::Class ? ed->c().classGrid : ed->c().teacherGrid;
    const QColor swap = cellColour(grid, b.day, b.hour);
    QVERIFY2(swap.blue() > swap.red() + 60 && swap.blue() > swap.green() + 40, qPrintable(swap.name()));
    saveScreenshot(*ed->form, QStringLiteral("editor-drag-swap-%1").arg(block));
    ed->form->endLessonDrag();

    // "Hayır" keeps both where they are.
    QCOMPARE(ed->form->dropLessonOnGrid(block, day, hour), PlaceOutcome::NotApplicable);
    QCOMPARE(ed->t.prompts().texts().size(), 1);
    QCOMPARE(ed->t.prompts().shown.first().kind, QStringLiteral("yesNo"));
    QCOMPARE(difference(weekOf(ed->m()), before), QString());
    QCOMPARE(ed->form->history().undoSteps(), steps);

    ed->t.prompts().clear();
    ed->t.prompts().answers << true;
    if (byMouse) {
        ed->form->execDrag = [&](QDrag* drag) {
            dropAt(drag, grid, grid->cellRect(hour, day).center());
            return Qt::MoveAction;
        };
        const QPoint from = grid->cellRect(a.hour, a.day).center();
        QTest::mousePress(grid, Qt::LeftButton, {}, from);
        QTest::mouseMove(grid, from + QPoint(QApplication::startDragDistance() + 4, 2));
        QTest::mouseRelease(grid, Qt::LeftButton, {},
                            from + QPoint(QApplication::startDragDistance() + 4, 2));
    } else {
        QCOMPARE(ed->form->dropLessonOnGrid(block, day, hour), PlaceOutcome::Swapped);
    }
    QCOMPARE(ed->t.prompts().texts(), QStringList{question});
    QCOMPARE(difference(weekOf(ed->m()), weekOf(byKeys->m())), QString());
    QCOMPARE(ed->el(block).fixed, 1);
    QCOMPARE(ed->el(other).fixed, 1);
    QCOMPARE(listRows(*ed->form), rowsBefore);
    QCOMPARE(ed->form->selectedCell(), QPoint(b.hour, b.day));
    // One step: taken back exactly, and done again.
    QCOMPARE(ed->form->history().undoSteps(), steps + 1);
    const Week after = weekOf(ed->m());
    undo(*ed, false);
    QCOMPARE(difference(weekOf(ed->m()), before), QString());
    redo(*ed, true);
    QCOMPARE(difference(weekOf(ed->m()), after), QString());
}

void TestEditorEditing::swapOnlyWhenBothFit_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    // 9-A's page: AYŞE's MAT onto ÇETİN's pinned MAT.
    QTest::newRow("the other is pinned") << "" << 2 << 1 << 1;
    // After "Çak Aç", but AYŞE cannot teach on Monday 1.
    QTest::newRow("no room at the other's place") << "closed" << 2 << 1 << 1;
    // 9-A's FİZ (one hour) placed on Tuesday 1 and unpinned: MAT (two hours) onto it.
    QTest::newRow("another length") << "FİZ" << 2 << 2 << 1;
}

void TestEditorEditing::swapOnlyWhenBothFit() {
    QFETCH(QString, setup);
    QFETCH(int, block);
    QFETCH(int, day);
    QFETCH(int, hour);
    auto ed = openEditor();
    Model& m = ed->m();
    if (setup == "closed") toggleTeacherHour(m, 1, 1, 1);
    if (setup == "FİZ") {
        m.blocks[3].fixed = 0;
        QCOMPARE(placeAndFix(m, 3, 2, 1), PlaceOutcome::Placed);
    }
    if (!setup.isEmpty()) unfixShownProgram(m, EditorPage::Class, 1);
    ed->c().pageTabs->setCurrentIndex(1);
    ed->form->fillRemainingList();
    ed->form->showClassPage();
    const Week before = weekOf(m);
    const int other = lessonAt(m, EditorPage::Class, 1, day, hour);
    QVERIFY(other != 0 && other != block);

    // The other lesson is no swap target: red under the drag, like any cell the lesson cannot take.
    ed->form->beginLessonDrag(block);
    const Block& o = m.blocks[other];
    for (int h = o.hour; h < o.hour + o.length; ++h)
        QCOMPARE(int(ed->form->dragTint()[o.day][h]), int(kDragRefused));
    ed->form->endLessonDrag();
    // Dropped there: no question, F1's refusal with its reason, nothing changed and no step.
    QCOMPARE(ed->form->dropLessonOnGrid(block, day, hour), PlaceOutcome::Refused);
    QCOMPARE(ed->t.prompts().texts().size(), 1);
    QVERIFY(ed->t.prompts().lastText().startsWith(kCannotPlace + QLatin1Char('\n')));
    QCOMPARE(difference(weekOf(m), before), QString());
    QVERIFY(!ed->form->history().canUndo());
    // The command itself refuses as well and leaves every record as it was.
    QCOMPARE(swapLessons(m, block, other), PlaceOutcome::Refused);
    QCOMPARE(difference(weekOf(m), before), QString());
}

// Real presses and moves start the drags; the drag session itself is replaced by events sent to the target,
// as the platform would deliver them.
void TestEditorEditing::mouseDragsGoThroughTheDropHandlers() {
    auto ed = openEditor();
    DrawGrid* grid = ed->c().teacherGrid;
    QWidget* list = ed->c().unplacedList->viewport();
    int sessions = 0;
    QPoint target;
    QWidget* targetWidget = nullptr;
    QString tintDuringDrag;
    ed->form->execDrag = [&](QDrag* drag) {
        ++sessions;
        tintDuringDrag = greenCells(ed->form->dragTint()).join(QLatin1Char(' '));
        dropAt(drag, targetWidget, target);
        return Qt::MoveAction;
    };
    const auto dragFrom = [](QWidget* w, QPoint from) {
        QTest::mousePress(w, Qt::LeftButton, {}, from);
        QTest::mouseMove(w, from + QPoint(QApplication::startDragDistance() + 4, 2));
        QTest::mouseRelease(w, Qt::LeftButton, {}, from + QPoint(QApplication::startDragDistance() + 4, 2));
    };

    // The listed FİZ of 10-B onto Monday 2 of AYŞE's grid.
    const QRect row =
        ed->c().unplacedList->visualItemRect(ed->c().unplacedList->topLevelItem(rowOf(*ed->form, 4)));
    targetWidget = grid;
    target = grid->cellRect(2, 1).center();
    dragFrom(list, row.center());
    QCOMPARE(sessions, 1);
    QCOMPARE(tintDuringDrag, (cells(1, 1, 2) + cells(1, 5, 6) + cells(3, 3, 6)).join(QLatin1Char(' ')));
    QCOMPARE(ed->el(4).day, 1);
    QCOMPARE(ed->el(4).hour, 2);
    QCOMPARE(ed->el(4).fixed, 1);
    QCOMPARE(ed->form->draggedBlock(), 0);

    // AYŞE's MAT moved from Monday 3 to Tuesday 1 within the grid.
    target = grid->cellRect(1, 2).center();
    dragFrom(grid, grid->cellRect(4, 1).center()); // its second hour
    QCOMPARE(sessions, 2);
    QCOMPARE(ed->el(2).day, 2);
    QCOMPARE(ed->el(2).hour, 1);

    // Onto a header nothing is dropped; onto a lesson the move is refused with F1's message.
    target = grid->cellRect(3, 0).center();
    dragFrom(grid, grid->cellRect(1, 2).center());
    QCOMPARE(ed->el(2).day, 2);
    QVERIFY(ed->t.prompts().shown.isEmpty());
    target = grid->cellRect(2, 1).center();
    dragFrom(grid, grid->cellRect(1, 2).center());
    QCOMPARE(ed->t.prompts().texts(),
             QStringList{kCannotPlace + QStringLiteral("\n9-A sınıfının MATEMATİK dersi var (saat 1-2).")});
    QCOMPARE(ed->el(2).day, 2);

    // Back to the list: deleted.
    targetWidget = list;
    target = QPoint(20, 20);
    dragFrom(grid, grid->cellRect(1, 2).center());
    QCOMPARE(ed->el(2).placed, 0);
    QVERIFY(rowOf(*ed->form, 2) >= 0);
    // A listed lesson dropped on the list is not taken.
    dragFrom(list, row.center());
    QCOMPARE(ed->form->history().undoSteps(), 3);
    QCOMPARE(sessions, 6);
}

void TestEditorEditing::undoRestoresExactlyAndRedoReapplies_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("buttons");
    for (const auto& [name, run] : commands()) {
        QTest::newRow(qPrintable(name)) << name << false;
        QTest::newRow(qPrintable(name + QStringLiteral(", buttons"))) << name << true;
    }
}

void TestEditorEditing::undoRestoresExactlyAndRedoReapplies() {
    QFETCH(QString, command);
    QFETCH(bool, buttons);
    auto ed = openEditor();
    QVERIFY(!ed->c().undoButton->isEnabled() && !ed->c().redoButton->isEnabled());
    QCOMPARE(ed->c().undoButton->text(), QStringLiteral("Geri Al"));
    QCOMPARE(ed->c().redoButton->text(), QStringLiteral("Yinele"));
    const Week before = weekOf(ed->m());
    const QStringList rowsBefore = listRows(*ed->form);
    commands().at(command)(*ed);
    const Week after = weekOf(ed->m());
    QVERIFY(!difference(after, before).isEmpty());
    QCOMPARE(ed->form->history().undoSteps(), 1);
    QVERIFY(ed->c().undoButton->isEnabled() && !ed->c().redoButton->isEnabled());
    const QStringList rowsAfter = listRows(*ed->form);

    undo(*ed, buttons);
    QCOMPARE(difference(weekOf(ed->m()), before), QString());
    QCOMPARE(listRows(*ed->form), rowsBefore);
    QVERIFY(!ed->c().undoButton->isEnabled() && ed->c().redoButton->isEnabled());
    redo(*ed, buttons);
    QCOMPARE(difference(weekOf(ed->m()), after), QString());
    QCOMPARE(listRows(*ed->form), rowsAfter);
    QVERIFY(ed->t.prompts().texts().filter(QStringLiteral("Onaylayın")).size() ==
            ed->t.prompts().shown.size());
}

void TestEditorEditing::historyOfSeveralSteps() {
    auto ed = openEditor();
    const Week start = weekOf(ed->m());
    commands().at(QStringLiteral("F7"))(*ed);
    commands().at(QStringLiteral("drag within a grid"))(*ed);
    commands().at(QStringLiteral("F1"))(*ed);
    const Week end = weekOf(ed->m());
    // A refused key or drop is no step.
    press(*ed->form, Qt::Key_F1);
    ed->form->dropLessonOnGrid(3, 6, 1);
    QCOMPARE(ed->form->history().undoSteps(), 3);
    // The keys work wherever the focus is, a read-only name field included.
    ed->c().teacherNameEdit->setFocus();
    undo(*ed, false);
    ed->c().unplacedList->setFocus();
    for (int i = 0; i < 2; ++i) undo(*ed, false);
    QCOMPARE(difference(weekOf(ed->m()), start), QString());
    undo(*ed, false); // nothing left to take back
    QCOMPARE(difference(weekOf(ed->m()), start), QString());
    for (int i = 0; i < 3; ++i) redo(*ed, false);
    QCOMPARE(difference(weekOf(ed->m()), end), QString());

    // A new change after a step back leaves nothing to redo.
    undo(*ed, false);
    commands().at(QStringLiteral("drag to the list"))(*ed);
    QVERIFY(!ed->form->history().canRedo());
    QCOMPARE(ed->form->history().undoSteps(), 3);

    // "Kapat" stores the week as the steps left it, and the next showing starts without history.
    undo(*ed, false);
    const Week stored = weekOf(ed->m());
    QTest::mouseClick(ed->c().closeButton, Qt::LeftButton);
    ed->form->show();
    QVERIFY(!ed->form->history().canUndo() && !ed->c().undoButton->isEnabled());
    for (int e = 1; e <= 5; ++e) {
        QCOMPARE(ed->el(e).placed, stored.blocks[e].placed);
        QCOMPARE(ed->el(e).day, stored.blocks[e].day);
        QCOMPARE(ed->el(e).fixed, stored.blocks[e].fixed);
    }
    QCOMPARE(ed->m().teachers[1].openHours, stored.teachers[1].openHours);
}

void TestEditorEditing::historyIsBoundedByMemory() {
    // Plain history on a model: each step moves one lesson, about the size of one block record.
    Model m;
    m.blockCount = 10;
    EditHistory h;
    auto step = [&](int e) {
        h.begin(m);
        m.blocks[e].day += 1;
        QVERIFY(h.commit(m));
    };
    step(1);
    const std::size_t one = h.memoryUsed();
    QVERIFY(one >= sizeof(Block));
    h.setMemoryBudget(3 * one + one / 2);
    for (int e = 2; e <= 6; ++e) step(e);
    // The three newest steps stay; taking them back leaves the older moves in place.
    QCOMPARE(h.undoSteps(), 3);
    QVERIFY(h.memoryUsed() <= h.memoryBudget());
    while (h.undo(m)) {
    }
    for (int e = 1; e <= 6; ++e) QCOMPARE(m.blocks[e].day, e <= 3 ? 1 : 0);
    // Redo steps count too, and a budget below one step still keeps the newest.
    QCOMPARE(h.redoSteps(), 3);
    h.setMemoryBudget(0);
    QCOMPARE(h.redoSteps(), 3);
    QVERIFY(h.redo(m));
    step(7);
    QCOMPARE(h.undoSteps(), 1);
    QCOMPARE(h.redoSteps(), 0);
    QCOMPARE(h.memoryUsed(), one);
    QCOMPARE(EditHistory().memoryBudget(), EditHistory::kDefaultBudget);
}

void TestEditorEditing::undoOfARun() {
    auto ed = openEditor(false);
    fillSampleSchool(ed->t.factory());
    ed->form->reload();
    ed->form->runWindow().setPumpInterval(200);
    const Week before = weekOf(ed->m());
    whenModal<RunWindow>([](RunWindow& w) {
        auto* poll = new QTimer(&w);
        QObject::connect(poll, &QTimer::timeout, &w, [&w, poll] {
            if (!w.finished()) return;
            poll->stop();
            w.closeWindow();
        });
        poll->start(20);
    });
    QTest::mouseClick(ed->c().startRunButton, Qt::LeftButton);
    // The keys go to the editor again once the run window has closed.
    ed->form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ed->form.get()));
    const Week after = weekOf(ed->m());
    QVERIFY(Engine(ed->m()).counts().placed > 0);
    QCOMPARE(ed->form->history().undoSteps(), 1);
    undo(*ed, false);
    QCOMPARE(ed->form->history().undoSteps(), 0);
    QCOMPARE(difference(weekOf(ed->m()), before), QString());
    QCOMPARE(int(ed->form->remainingList().size()), ed->m().blockCount);
    redo(*ed, true);
    QCOMPARE(difference(weekOf(ed->m()), after), QString());
    QCOMPARE(int(ed->form->remainingList().size()), Engine(ed->m()).counts().unplaced);
}

// A class without holes: starts that leave one are amber and a drop there asks first; the "PR" window's
// own maximum of a teacher refuses what the general one allowed, in the database and the editor at once.
void TestEditorEditing::weekRulesAskAndOwnMaximumRefuses() {
    auto ed = std::make_unique<Editor>();
    writeEditorSchool(ed->t.db());
    QVERIFY(ed->t.factory().classes().setFreeHours(2, {true, 0, false}));
    ed->form = std::make_unique<TimetableEditor>(ed->t.ctx());
    ed->form->show();
    // 10-B's FİZ of AYŞE: 10-B has MAT on Wednesday 1-2, so Wednesday 4-6 would leave a hole.
    ed->form->beginLessonDrag(4);
    QCOMPARE(greenCells(ed->form->dragTint()), cells(1, 1, 2) + cells(1, 5, 6) + cells(3, 3, 3));
    QCOMPARE(greenCells(ed->form->dragTint(), kDragBreaksWeekRule), cells(3, 4, 6));
    ed->form->endLessonDrag();
    const Week before = weekOf(ed->m());
    ed->t.prompts().answers << false;
    QCOMPARE(ed->form->dropLessonOnGrid(4, 3, 5), PlaceOutcome::Refused);
    QVERIFY(ed->t.prompts().lastText().startsWith(QStringLiteral("Ders buraya konursa şu kural bozulur:\n10-B")));
    QVERIFY(ed->t.prompts().shown.last().defaultNo);
    QCOMPARE(difference(weekOf(ed->m()), before), QString());
    ed->t.prompts().answers << true;
    QCOMPARE(ed->form->dropLessonOnGrid(4, 3, 5), PlaceOutcome::Placed);
    QCOMPARE(ed->el(4).day, 3);

    // ÇETİN teaches MAT on Monday 1-2; with his own maximum of 2 his FİZ no longer fits on Monday.
    QVERIFY(Engine(ed->m()).canPlace(3, 1, 5));
    QTest::mouseClick(ed->c().teacherUpDown->upButton(), Qt::LeftButton);
    whenModal<TeacherMaximumWindow>([&](TeacherMaximumWindow& w) {
        QVERIFY(w.generalMaximumButton->isChecked());
        QVERIFY(!w.ownMaximumSpin->isEnabled());
        w.ownMaximumButton->click();
        w.ownMaximumSpin->setValue(2);
        QTest::mouseClick(w.closeButton, Qt::LeftButton);
    });
    QTest::mouseClick(ed->c().dailyMaximumButton, Qt::LeftButton);
    QCOMPARE(ed->t.factory().teachers().limits(2).dailyMaximum, 2);
    QCOMPARE(ed->m().teachers[2].dailyMaximum, 2);
    QVERIFY(!Engine(ed->m()).canPlace(3, 1, 5));
    ed->t.prompts().clear();
    QCOMPARE(ed->form->dropLessonOnGrid(3, 1, 5), PlaceOutcome::Refused);
    QVERIFY2(ed->t.prompts().lastText().contains(QStringLiteral("öğretmene özel günlük en fazla 2 saat")),
             qPrintable(ed->t.prompts().lastText()));
}

QTEST_MAIN(TestEditorEditing)
#include "tst_editor_editing.moc"
