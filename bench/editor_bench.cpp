// The timetable editor on the large planted school: a full repaint of each grid (against a baseline that
// only fills the same cells), the editor's commands with the list and page refresh that follows them,
// the feasibility tint of a drag, and steps of the undo history.
#include "AppContext.h"
#include "BenchSchools.h"
#include "DrawGrid.h"
#include "EditHistory.h"
#include "EditorCommands.h"
#include "EditorWidgets.h"
#include "SchoolBuilder.h"
#include "Settings.h"
#include "TimetableEditor.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

using namespace torvik;
using namespace torvik::bench;

namespace {

// Prompts that answer every question with OK and show nothing.
class QuietPrompts : public Prompts {
public:
    void information(QWidget*, const QString&, const QString&) override {}
    void error(QWidget*, const QString&, const QString&) override {}
    bool okCancel(QWidget*, const QString&, const QString&) override { return true; }
    bool yesNo(QWidget*, const QString&, const QString&) override { return true; }
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
};

// One editor on the planted week (one block in ten taken out again, so the list has rows), showing
// the teacher with the most lessons and that teacher's first class. The window is never shown, so its
// showing does not load the (empty) database over the week.
struct Fixture {
    QTemporaryDir dir;
    QuietPrompts prompts;
    AppContext ctx{prompts};
    std::unique_ptr<TimetableEditor> form;
    int teacher = 0;

    Fixture() {
        ctx.create(dir.path() + QStringLiteral("/data/peryod.db"), PasswordStore::defaultPassword());
        ctx.model() = *test::loadSchool(withPlantedTimetable(largeSchool()));
        Model& m = ctx.model();
        for (int e = 1; e <= m.blockCount; e += 10) deleteLesson(m, e);
        int most = -1;
        for (int t = 1; t <= m.teacherCount; ++t)
            if (busyCells(m, t) > most) {
                most = busyCells(m, t);
                teacher = t;
            }
        form = std::make_unique<TimetableEditor>(ctx);
        const auto& c = form->controls();
        c.teacherUpDown->setRange(1, m.teacherCount);
        c.classUpDown->setRange(1, m.classCount);
        c.teacherUpDown->setPosition(teacher);
        c.classUpDown->setPosition(m.blocks[firstPlacedOf(teacher)].classSlot);
        form->fillRemainingList();
        form->showClassPage();
        form->showTeacherPage();
    }
    // The teacher's first lesson still in the grids.
    int firstPlacedOf(int t) {
        const Model& m = ctx.model();
        for (int e = 1; e <= m.blockCount; ++e)
            if (m.blocks[e].teacherSlot == t && m.blocks[e].placed) return e;
        return 0;
    }
    // What each command does after changing the week.
    void refresh() {
        form->fillRemainingList();
        form->showClassPage();
        form->showTeacherPage();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void repaint(benchmark::State& state, DrawGrid* grid) {
    QImage image(grid->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        grid->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}

void RepaintTeacherGrid(benchmark::State& state) {
    Fixture& f = fixture();
    repaint(state, f.form->controls().teacherGrid);
    state.counters["lesson_cells"] = busyCells(f.ctx.model(), f.teacher);
    state.counters["elements"] = f.ctx.model().blockCount;
    state.counters["classes"] = f.ctx.model().classCount;
}
BENCHMARK(RepaintTeacherGrid)->Unit(benchmark::kMillisecond);

void RepaintClassGrid(benchmark::State& state) {
    repaint(state, fixture().form->controls().classGrid);
}
BENCHMARK(RepaintClassGrid)->Unit(benchmark::kMillisecond);

// Baseline: the same 136 cells and the background filled with plain colours, no model and no texts.
void FillCellsOnly(benchmark::State& state) {
    DrawGrid* grid = fixture().form->controls().teacherGrid;
    QImage image(grid->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->colCount(); ++c)
                p.fillRect(grid->cellRect(c, r), QColor(213, 219, 215));
        p.end();
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(FillCellsOnly)->Unit(benchmark::kMillisecond);

// F1 on the planted position of a lesson taken out before (untimed), with the list and both pages
// refreshed and the teacher grid repainted, as the key does.
void PlaceAndFixCommand(benchmark::State& state) {
    Fixture& f = fixture();
    Model& m = f.ctx.model();
    const int e = f.firstPlacedOf(f.teacher);
    const int d = m.blocks[e].day, h = m.blocks[e].hour;
    QImage image(f.form->controls().teacherGrid->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        state.PauseTiming();
        deleteLesson(m, e);
        f.refresh();
        state.ResumeTiming();
        if (placeAndFix(m, e, d, h) != PlaceOutcome::Placed) state.SkipWithError("refused");
        f.refresh();
        f.form->controls().teacherGrid->render(&image);
    }
    state.counters["list_rows"] = f.form->controls().unplacedList->topLevelItemCount();
}
BENCHMARK(PlaceAndFixCommand)->Unit(benchmark::kMillisecond);

// Del of the same lesson with its refresh (it is placed again, untimed, before each round).
void DeleteCommand(benchmark::State& state) {
    Fixture& f = fixture();
    Model& m = f.ctx.model();
    const int e = f.firstPlacedOf(f.teacher);
    const int d = m.blocks[e].day, h = m.blocks[e].hour;
    for (auto _ : state) {
        state.PauseTiming();
        if (!m.blocks[e].placed) placeAndFix(m, e, d, h);
        f.refresh();
        state.ResumeTiming();
        deleteLesson(m, lessonAt(m, EditorPage::Teacher, f.teacher, d, h));
        f.refresh();
    }
}
BENCHMARK(DeleteCommand)->Unit(benchmark::kMillisecond);

// F7 on a free hour of the busiest teacher: every one of the teacher's lessons is taken out and put back.
void ToggleHourCommand(benchmark::State& state) {
    Fixture& f = fixture();
    Model& m = f.ctx.model();
    int d = 0, h = 0;
    for (int day = kDays; day >= 1; --day)
        for (int x = kHours; x >= 1; --x)
            if (m.teachers[f.teacher].classGrid[day][x] == 0) d = day, h = x;
    for (auto _ : state) {
        toggleTeacherHour(m, f.teacher, d, h);
        f.form->showTeacherPage();
    }
}
BENCHMARK(ToggleHourCommand)->Unit(benchmark::kMillisecond);

// F5 on the busiest teacher's page, the lessons put back untimed.
void DeleteShownProgramCommand(benchmark::State& state) {
    Fixture& f = fixture();
    Model& m = f.ctx.model();
    // Collected once: the benchmark runs this function several times on the same week.
    static const std::vector<std::array<int, 3>> placed = [&] {
        std::vector<std::array<int, 3>> v;
        for (int e = 1; e <= m.blockCount; ++e)
            if (m.blocks[e].teacherSlot == f.teacher && m.blocks[e].placed && !m.blocks[e].fixed)
                v.push_back({e, m.blocks[e].day, m.blocks[e].hour});
        return v;
    }();
    const auto putBack = [&] {
        Engine engine(m);
        for (const auto& [e, d, h] : placed)
            if (!m.blocks[e].placed) engine.place(e, d, h);
        f.refresh();
    };
    for (auto _ : state) {
        state.PauseTiming();
        putBack();
        state.ResumeTiming();
        if (deleteShownProgram(m, EditorPage::Teacher, f.teacher) != int(placed.size()))
            state.SkipWithError("lessons not put back");
        f.form->showTeacherPage();
        f.form->fillRemainingList();
    }
    putBack();
    state.counters["lessons"] = static_cast<double>(placed.size());
}
BENCHMARK(DeleteShownProgramCommand)->Unit(benchmark::kMillisecond);

// The heaviest refresh: the list filled with every lesson of the week (after "Atama Sil", say).
void FillRemainingListWholeWeek(benchmark::State& state) {
    Fixture& f = fixture();
    Model& m = f.ctx.model();
    const Model saved = m;
    for (int e = 1; e <= m.blockCount; ++e) deleteLesson(m, e);
    for (auto _ : state) f.form->fillRemainingList();
    state.counters["list_rows"] = f.form->controls().unplacedList->topLevelItemCount();
    m = saved;
    f.refresh();
}
BENCHMARK(FillRemainingListWholeWeek)->Unit(benchmark::kMillisecond);

// A drag of the busiest teacher's first placed lesson begins: the lesson is lifted out, canPlace is asked
// for all 112 starts, it is put back, and the tinted teacher grid is painted.
void DragBeginTint(benchmark::State& state) {
    Fixture& f = fixture();
    const int e = f.firstPlacedOf(f.teacher);
    DrawGrid* grid = f.form->controls().teacherGrid;
    QImage image(grid->size(), QImage::Format_RGB32);
    int green = 0;
    for (auto _ : state) {
        f.form->beginLessonDrag(e);
        grid->render(&image);
        state.PauseTiming();
        green = 0;
        for (int d = 1; d <= kDays; ++d)
            for (int h = 1; h <= kHours; ++h) green += f.form->dragTint()[d][h] == kDragFits;
        f.form->endLessonDrag();
        state.ResumeTiming();
    }
    state.counters["green_cells"] = green;
}
BENCHMARK(DragBeginTint)->Unit(benchmark::kMillisecond);

// The tint alone: canPlace on every start of the lifted lesson.
void FeasibleStartsOfAPlacedLesson(benchmark::State& state) {
    Fixture& f = fixture();
    const int e = f.firstPlacedOf(f.teacher);
    for (auto _ : state) benchmark::DoNotOptimize(feasibleStarts(f.ctx.model(), e));
}
BENCHMARK(FeasibleStartsOfAPlacedLesson)->Unit(benchmark::kMicrosecond);

// The whole tint of that drag: the starts as above, and for every other lesson of the teacher the swap
// tried (both taken out, both placed at the other's start, both put back).
void DragTargetsOfAPlacedLesson(benchmark::State& state) {
    Fixture& f = fixture();
    const int e = f.firstPlacedOf(f.teacher);
    int swaps = 0;
    for (auto _ : state) {
        const DayHour<std::uint8_t> tint = dragTargets(f.ctx.model(), e, EditorPage::Teacher, f.teacher);
        state.PauseTiming();
        swaps = 0;
        for (int d = 1; d <= kDays; ++d)
            for (int h = 1; h <= kHours; ++h) swaps += tint[d][h] == kDragSwaps;
        state.ResumeTiming();
    }
    state.counters["swap_cells"] = swaps;
}
BENCHMARK(DragTargetsOfAPlacedLesson)->Unit(benchmark::kMicrosecond);

// One move of the mouse during that drag: the target frame goes to the next start and the tinted grid
// is painted again.
void DragMoveRepaint(benchmark::State& state) {
    Fixture& f = fixture();
    const int e = f.firstPlacedOf(f.teacher);
    DrawGrid* grid = f.form->controls().teacherGrid;
    QImage image(grid->size(), QImage::Format_RGB32);
    f.form->beginLessonDrag(e);
    int cell = 0;
    for (auto _ : state) {
        f.form->lessonDragOver(1 + cell / kHours % kDays, 1 + cell % kHours);
        ++cell;
        grid->render(&image);
    }
    f.form->endLessonDrag();
}
BENCHMARK(DragMoveRepaint)->Unit(benchmark::kMillisecond);

// F1 as one step of the history (the week remembered before, the changed records kept after), then taken
// back and applied again.
void HistoryStepUndoRedo(benchmark::State& state) {
    Fixture& f = fixture();
    Model& m = f.ctx.model();
    const int e = f.firstPlacedOf(f.teacher);
    const int d = m.blocks[e].day, h = m.blocks[e].hour;
    deleteLesson(m, e);
    EditHistory history;
    for (auto _ : state) {
        history.begin(m);
        if (placeAndFix(m, e, d, h) != PlaceOutcome::Placed) state.SkipWithError("refused");
        history.commit(m);
        history.undo(m);
        history.redo(m);
        state.PauseTiming();
        deleteLesson(m, e);
        history.clear();
        state.ResumeTiming();
    }
    placeAndFix(m, e, d, h);
    f.refresh();
}
BENCHMARK(HistoryStepUndoRedo)->Unit(benchmark::kMillisecond);

// A step that touched every lesson of the week (a whole run, or "Çak Aç" on everything) taken back and
// applied again.
void UndoRedoWholeWeek(benchmark::State& state) {
    Fixture& f = fixture();
    Model& m = f.ctx.model();
    EditHistory history;
    history.begin(m);
    for (int e = 1; e <= m.blockCount; ++e) m.blocks[e].fixed ^= 1;
    history.commit(m);
    for (auto _ : state) {
        history.undo(m);
        history.redo(m);
    }
    history.undo(m);
    state.counters["elements"] = m.blockCount;
}
BENCHMARK(UndoRedoWholeWeek)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
