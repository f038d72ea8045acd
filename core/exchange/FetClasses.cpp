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
    QHash<QString, int> activitiesOf; // of one students set alone
    for (const FetSchool::Activity& a : school.activities)
        if (a.active && a.students.size() == 1) ++activitiesOf[a.students.first()];
    QHash<QString, QStringList> groupsOf, subgroupsOf;
    QSet<QString> overlapping;
    for (const FetSchool::StudentsSet& set : school.students) {
        if (set.kind == FetSchool::SetKind::Group) groupsOf[set.year] << set.name;
        if (set.kind == FetSchool::SetKind::Subgroup) {
            for (const QString& g : set.parents) subgroupsOf[g] << set.name;
            if (set.parents.size() > 1) overlapping.insert(set.year);
        }
    }
    QVector<ClassSet> chosen;
    for (const FetSchool::StudentsSet& year : school.students) {
        if (year.kind != FetSchool::SetKind::Year) continue;
        const QStringList groups = groupsOf.value(year.name);
        if (groups.isEmpty()) {
            chosen.push_back({&year, {}});
            continue;
        }
        if (overlapping.contains(year.name)) {
            // Subgroups never share students: with more of the activities they are the classes.
            QStringList subs;
            int atoms = 0;
            for (const FetSchool::StudentsSet& set : school.students)
                if (set.kind == FetSchool::SetKind::Subgroup && set.year == year.name) {
                    subs << set.name;
                    atoms += activitiesOf.value(set.name);
                }
            if (atoms <= activitiesOf.value(year.name)) {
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
        int finer = 0;
        for (const QString& g : groups) {
            int below = 0;
            for (const QString& sub : subgroupsOf.value(g)) below += activitiesOf.value(sub);
            finer += std::max(activitiesOf.value(g), below);
        }
        if (activitiesOf.value(year.name) > finer) {
            chosen.push_back({&year, {}});
            continue;
        }
        for (const QString& g : groups) {
            const FetSchool::StudentsSet* group = setOf.value(g);
            if (!group || group->year != year.name) continue;
            const QStringList subs = subgroupsOf.value(g);
            int below = 0;
            for (const QString& sub : subs) below += activitiesOf.value(sub);
            if (subs.isEmpty() || activitiesOf.value(g) >= below) {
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
