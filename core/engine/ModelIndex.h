// Rebuilding the model's derived lookups (blocks per class and teacher, pair relations).
#pragma once

#include "Model.h"

#include <span>

namespace torvik {

// Rebuilds model.index from the block slots, course short names and course pairs.
void rebuildIndex(Model& model);

// Blocks of a class slot / teacher slot, in slot order; empty for slot 0.
std::span<const int> classBlocks(const Model& model, int classSlot);
std::span<const int> teacherBlocks(const Model& model, int teacherSlot);

} // namespace torvik
