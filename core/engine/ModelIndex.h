// Rebuilding the model's derived lookups (elements per class and teacher, pair relations).
#pragma once

#include "Model.h"

#include <span>

namespace torvik {

// Rebuilds model.index from the element slots, course short names and course pairs.
void rebuildIndex(Model& model);

// Elements of a class slot / teacher slot, in slot order; empty for slot 0.
std::span<const int> classElements(const Model& model, int classSlot);
std::span<const int> teacherElements(const Model& model, int teacherSlot);

} // namespace torvik
