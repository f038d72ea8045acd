// The deletion steps of the loaded week, over the used slots of the model only.
#include "ModelDeletion.h"

#include "Model.h"
#include "ModelIndex.h"

namespace torvik {

namespace {
// Changes the block's record only and leaves the grids alone. The start becomes -1, unlike the 0
// that Del leaves, so test `placed` and not the day to see whether a block is placed.
void unplace(Block& e) {
    e.visited = 0;
    e.placed = 0;
    e.day = -1;
    e.hour = -1;
}
} // namespace

void deleteFixedLessons(Model& model) {
    for (int i = 1; i <= model.blockCount; ++i) {
        Block& e = model.blocks[i];
        if (e.fixed != 1) continue;
        unplace(e);
        e.fixed = 0;
    }
}

// The complement of deleteFixedLessons: any flag other than 1 counts as unfixed, and the flag
// itself is not changed.
void deleteUnfixedLessons(Model& model) {
    for (int i = 1; i <= model.blockCount; ++i)
        if (model.blocks[i].fixed != 1) unplace(model.blocks[i]);
}

// Leaves the fixed flags set, so a caller that wants them gone must also run deleteFixedLessons.
void deleteAllPlacements(Model& model) {
    model.run.firstPhasePosition = 0;
    model.run.runResult = 0;
    for (int i = 1; i <= model.blockCount; ++i) unplace(model.blocks[i]);
}

void openClosedHours(Model& model) {
    const int week = model.run.currentWeek;
    // The week indexes `openHours` below, so a week out of range changes nothing.
    if (week < 0 || week >= kWeeks) return;
    for (int t = 1; t <= model.teacherCount; ++t) {
        Teacher& o = model.teachers[t];
        for (int d = 1; d <= kDays; ++d) {
            for (int h = 1; h <= kHours; ++h) {
                // Hours already open are skipped, which keeps the classes held in their cells.
                if (o.openHours[week][d][h] != 0) continue;
                o.classGrid[d][h] = 0;
                o.openHours[week][d][h] = 1;
                o.freeGrid[d][h] = 1;
            }
        }
    }
}

void runModelDeletion(Model& model, ModelDeletionChoice choice) {
    switch (choice) {
    case ModelDeletionChoice::All:
        deleteFixedLessons(model);
        // Both steps are needed: the first clears the fixed flags, the second also takes the
        // unfixed lessons and resets the run's figures.
        deleteAllPlacements(model);
        openClosedHours(model);
        break;
    case ModelDeletionChoice::AllButClosedHours:
        deleteFixedLessons(model);
        deleteAllPlacements(model);
        break;
    case ModelDeletionChoice::ClosedHours:
        openClosedHours(model);
        break;
    case ModelDeletionChoice::FixedLessons:
        deleteFixedLessons(model);
        break;
    case ModelDeletionChoice::UnfixedLessons:
        deleteUnfixedLessons(model);
        break;
    case ModelDeletionChoice::None:
        break;
    }
    // The steps above edit block records directly, so the busy hours derived from them are rebuilt
    // once at the end, whatever the choice.
    rebuildUnitBusy(model);
}

} // namespace torvik
