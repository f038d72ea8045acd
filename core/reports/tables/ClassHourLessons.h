// What a class has at one hour of its week. A class without groups has at most one lesson there; a class
// divided into groups may have one lesson per group at the same hour, each with its own teacher, and every
// timetable of the class shows them all, each with the groups it is for.
#pragma once
#include "Model.h"

#include <QString>

#include <functional>
#include <vector>

namespace torvik {

struct ClassHourLesson {
    int block = 0;
    QString groups; // the groups of the class it is for, "ALMANCA+SAY"; empty for the whole class
};

// The placed lessons of the class at hour h of day d, in block order; none for a free hour.
std::vector<ClassHourLesson> classLessonsAt(const Model& model, int classSlot, int d, int h);

// Whether the hour needs the divided form: some lesson there is for groups only.
bool ofGroups(const std::vector<ClassHourLesson>& lessons);

// The cell text of the divided form: each lesson's text, after its groups, "ALMANCA: ALM / FRANSIZCA: FRA";
// a whole-class lesson's text stands alone.
QString groupCellText(const std::vector<ClassHourLesson>& lessons, const std::function<QString(int block)>& text);
// The lessons' texts only, "AY / CE": the teachers of the groups, in the order of groupCellText.
QString groupCellParts(const std::vector<ClassHourLesson>& lessons, const std::function<QString(int block)>& text);

} // namespace torvik
