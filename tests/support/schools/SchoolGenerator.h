// Planted schools for benchmarks: a complete timetable is built first and the week's rows are derived
// from it, so every generated school is feasible by construction.
#pragma once

#include "WeekData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace torvik::bench {

struct SchoolOptions {
    int classes = 24;
    std::uint64_t seed = 1;
    // Fewer spare teachers: each lesson goes to the busiest teacher of its subject that is free then,
    // instead of to a random one with room left.
    bool tight = false;
    // Six days of six hours (36 hours, 25 lessons a class) instead of five days (30 hours, 20 lessons).
    bool longWeek = false;
};

struct PlantedSchool {
    WeekData data;                            // blocks unplaced, as a run starts
    std::vector<std::pair<int, int>> planted; // per block row: day and first hour of the planted timetable
    int teachers = 0;
    std::string name;
};

PlantedSchool generateSchool(const SchoolOptions& options);

// The rows with the planted timetable stored in them.
WeekData withPlantedTimetable(const PlantedSchool& school);

// The schools of the benchmark table: 6, 24, 80 and 200 classes, and tight variants of 80 and 200.
std::vector<SchoolOptions> benchmarkSchools(std::uint64_t seed);
std::string schoolName(const SchoolOptions& options);

} // namespace torvik::bench
