// Planted schools: generated weeks that come with one complete timetable (the witness), built the way
// real tutoring schools differ — 5 to 7 school days, classes on 4 days or with their own hours each day,
// blocks of 1 to 3 hours, flexible courses, hour-restricted courses, pair rules, closed hours, a daily
// maximum that binds, and teachers near their capacity when `tight`.
#pragma once

#include "WeekData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace torvik::plant {

struct Options {
    int classes = 24;
    std::uint64_t seed = 1;
    // Few teachers, each booked close to the hours left open to them.
    bool tight = false;
    // School days (5, 6 or 7); 0 draws them from the seed.
    int days = 0;
    // The general daily maximum; 0 means 8.
    int dailyMaximum = 0;
    // Only rules that FET states exactly: the witness keeps the blocks of a flexible lesson on different
    // days, so the stricter FET rule (one block a day) holds for it too.
    bool fetExact = false;
    // Divisible and joinable courses in the curricula.
    bool flexible = true;
    // Classes with free hours (their days run on past their lessons, in every form) and teachers with
    // their own limits (daily maximum, days a week, gap hours), each as tight as the witness allows.
    bool limits = false;
};

// Where the witness puts one block row: day 1..7 and the first hour of its block.
struct Position {
    int day = 0;
    int hour = 0;
    bool operator==(const Position&) const = default;
};

struct School {
    std::string name; // e.g. "p80-tight-s2", for file names and tables
    Options options;
    WeekData data;                 // no placements: every block row unplaced
    std::vector<Position> witness; // one per row of data.blocks, in the same order
    int schoolDays = 0;
};

// The school of `options`; the same options always give the same school.
School generate(const Options& options);

// The school's rows with the witness stored as placements (pinned when `pinned`).
WeekData withWitness(const School& school, bool pinned = false);

// How close the teachers are to their capacity. A teacher's usable hours are, per day, its open hours at
// which one of its classes is present, at most the daily maximum; no timetable can book more.
struct Capacity {
    double meanShare = 0; // mean over teachers of booked / usable hours
    int nearFull = 0;     // teachers with at most 3 usable hours to spare
    int overBooked = 0;   // teachers booked beyond their usable hours (the week cannot be completed)
};
Capacity capacity(const WeekData& data);

// The teachers' idle hours ("Karnıyarık") of the witness: per teacher and day, the free hours between
// the first and the last lesson.
int witnessGaps(const School& school);

// The file-name stem of a school: p<classes>[-tight][-d<days>][-m<max>][-fet][-noflex][-lim]-s<seed>.
std::string schoolName(const Options& options);

// Options back from schoolName(); false when the text is not such a name.
bool parseSchoolName(const std::string& name, Options& out);

} // namespace torvik::plant
