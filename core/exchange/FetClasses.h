// Which students sets of a FET school become classes: per year the coarsest level of its students tree
// below which no activity lies, so that every activity comes in (those of sets above the classes as
// lessons joined across them) and no two classes share students.
#pragma once
#include "FetFile.h"

namespace torvik {

struct ClassSet {
    const FetSchool::StudentsSet* set = nullptr;
    QStringList above; // the sets above it (its groups, its year), whose rules apply to it too
};

// A year is one class, or its groups are, each group in turn either a class or, when its subgroups have
// activities, its subgroups are. A year whose groups overlap (a subgroup under two of them: one
// year divided in two ways at once) is one class or its subgroups are, never its groups, for lessons of
// two of its groups may not share an hour while two classes may. `overlappingYears` receives how many
// years overlap that way and stay one class.
QVector<ClassSet> classSets(const FetSchool& school, int* overlappingYears = nullptr);

} // namespace torvik
