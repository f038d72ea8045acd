// Choosing the level of a FET students tree that becomes the classes.
#include "FetClasses.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace torvik {

QVector<ClassSet> classSets(const FetSchool& school, int* overlappingYears) {
    if (overlappingYears) *overlappingYears = 0;
    QHash<QString, const FetSchool::StudentsSet*> setOf;
    for (const FetSchool::StudentsSet& set : school.students) setOf.insert(set.name, &set);
    QHash<QString, int> activitiesOf; // naming the students set
    for (const FetSchool::Activity& a : school.activities)
        if (a.active)
            for (const QString& set : a.students) ++activitiesOf[set];
    QHash<QString, QStringList> groupsOf, subgroupsOf;
    QSet<QString> overlapping;
    for (const FetSchool::StudentsSet& set : school.students) {
        if (set.kind == FetSchool::SetKind::Group) groupsOf[set.year] << set.name;
        if (set.kind == FetSchool::SetKind::Subgroup) {
            for (const QString& g : set.parents) subgroupsOf[g] << set.name;
            if (set.parents.size() > 1) overlapping.insert(set.year);
        }
    }
    // An activity of a set above the classes comes in as one lesson joined across the classes under it,
    // one of a set below a class does not: the classes are the coarsest level below which no activity
    // lies, a year or a group left whole where nothing below it has lessons of its own.
    const auto sum = [&](const QStringList& sets) {
        int n = 0;
        for (const QString& set : sets) n += activitiesOf.value(set);
        return n;
    };
    QVector<ClassSet> chosen;
    for (const FetSchool::StudentsSet& year : school.students) {
        if (year.kind != FetSchool::SetKind::Year) continue;
        const QStringList groups = groupsOf.value(year.name);
        if (groups.isEmpty()) {
            chosen.push_back({&year, {}});
            continue;
        }
        if (overlapping.contains(year.name)) {
            // Subgroups never share students, groups do: when anything below the year has lessons, the
            // subgroups are the classes and a group's lessons are joined across its subgroups.
            QStringList subs;
            for (const FetSchool::StudentsSet& set : school.students)
                if (set.kind == FetSchool::SetKind::Subgroup && set.year == year.name) subs << set.name;
            if (sum(subs) + sum(groups) == 0) {
                chosen.push_back({&year, {}});
                if (overlappingYears && year.divided) ++*overlappingYears;
                continue;
            }
            for (const QString& sub : subs) {
                const FetSchool::StudentsSet* set = setOf.value(sub);
                chosen.push_back({set, set->parents + QStringList{year.name}});
            }
            continue;
        }
        int below = 0;
        for (const QString& g : groups) below += activitiesOf.value(g) + sum(subgroupsOf.value(g));
        if (below == 0) {
            chosen.push_back({&year, {}});
            continue;
        }
        for (const QString& g : groups) {
            const FetSchool::StudentsSet* group = setOf.value(g);
            if (!group || group->year != year.name) continue;
            const QStringList subs = subgroupsOf.value(g);
            if (subs.isEmpty() || sum(subs) == 0) {
                chosen.push_back({group, {year.name}});
                continue;
            }
            for (const QString& sub : subs)
                if (const FetSchool::StudentsSet* set = setOf.value(sub))
                    chosen.push_back({set, {g, year.name}});
        }
    }
    return chosen;
}

} // namespace torvik
