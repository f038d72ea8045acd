// Rebuilding the model's derived lookups (blocks per class and teacher, pair relations).
#pragma once

#include "Model.h"

#include <span>

namespace torvik {

// Rebuilds model.index from the block slots, course short names and course pairs.
void rebuildIndex(Model& model);

// Sets the busy hours of every part of every class (Model::unitBusy) from the placed blocks: for whoever
// puts blocks, grids and records back by copying them (the editor's history) rather than through
// place and remove.
void rebuildUnitBusy(Model& model);

// Blocks of a class slot / teacher slot / unit (a part of a class), in slot order; empty for slot 0. A
// block is listed under every class, teacher and part its lesson occupies.
std::span<const int> classBlocks(const Model& model, int classSlot);
std::span<const int> teacherBlocks(const Model& model, int teacherSlot);
std::span<const int> unitBlocks(const Model& model, int unit);
// The blocks that share a part of a class or a teacher with block e, e itself included, in slot order:
// the only lessons e's placement can forbid hours, and the only ones that can forbid e hours.
std::span<const int> neighbourBlocks(const Model& model, int e);

} // namespace torvik
