// Shared fixtures of the engine benchmarks: the large planted school, loaded once per program.
#pragma once

#include "Engine.h"
#include "Model.h"
#include "SchoolGenerator.h"

#include <memory>

namespace torvik::bench {

// About 200 classes and 5000 blocks: 200 six-day classes with few spare teachers.
const PlantedSchool& largeSchool();

// Bytes the model's arrays take (records and grids; texts by their size).
std::size_t modelBytes(const Model& model);

} // namespace torvik::bench
