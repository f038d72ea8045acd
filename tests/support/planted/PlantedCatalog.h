// What a planted school is made of: the subjects a tutoring school teaches with their course variants
// (weekly hours and block distribution), the teachers' branches, and the pools the school's pair rules
// and course-hour restrictions are drawn from.
#pragma once

#include <string>
#include <vector>

namespace torvik::plant {

enum class Flex { None, Divisible, Joinable };

struct Subject {
    const char* name;
    const char* shortName;
    int branch;           // index into kBranches
    Flex flex;            // flexible subjects give one-hour blocks
    int weight;           // how often classes take it
    const char* variants; // distributions separated by blanks, one per weekly-hour figure
};

extern const std::vector<Subject> kSubjects;
extern const std::vector<const char*> kBranches;

// One course variant of a subject: its weekly hours and its blocks.
struct CourseVariant {
    int subject = 0;
    int hours = 0;
    std::vector<int> blocks; // lengths; one-hour blocks for a flexible subject
    bool flexible = false;
};

// Every variant of every subject, in catalog order; a variant's position + 1 is its course id.
const std::vector<CourseVariant>& variants();

// The position in variants() of subject `shortName` with `hours`, or -1.
int variantOf(const std::string& shortName, int hours);

// Index of the subject with `shortName`, or -1.
int subjectOf(const std::string& shortName);

// Rule pools. Pairs of subjects for different-day and not-consecutive rules (matched by short name, as
// the engine does), pairs of course variants for consecutive rules (matched by course).
struct NamePair {
    const char* a;
    const char* b;
};
struct CoursePairDef {
    const char* a;
    int hoursA;
    const char* b;
    int hoursB;
};
struct RestrictionDef {
    const char* course;
    int hours;
    int day; // 1..7, or 8 for every day; 6 falls back to 5 in a five-day school
    int from;
    int to; // 0/0 first hours of the class's day, 20/20 its last hours, else a window
};
extern const std::vector<NamePair> kDifferentDayPool;
extern const std::vector<NamePair> kNotConsecutivePool;
extern const std::vector<CoursePairDef> kConsecutivePool;
extern const std::vector<RestrictionDef> kRestrictionPool;

// Teachers' names.
extern const std::vector<const char*> kFirstNames;
extern const std::vector<const char*> kLastNames;

} // namespace torvik::plant
