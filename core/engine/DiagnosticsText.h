// Pieces the feasibility report and the why-not share: hour sets as bit masks, names for Turkish texts,
// and the hours a course-hour restriction allows. Internal to the engine's diagnostics.
#pragma once

#include "Model.h"
#include "Rules.h"

#include <cstdint>
#include <string>
#include <vector>

namespace torvik::diag {

using rules::HourMask;
using rules::hourRange;
using rules::kAllHours;
using rules::openHours;
using rules::presentHours;
using rules::weekOf;

int hourCount(HourMask mask);
// The longest run of consecutive hours in `mask`.
int longestRun(HourMask mask);
// Whether `mask` holds `length` consecutive hours.
bool holdsRun(HourMask mask, int length);

// "3", "3-4", "1, 3-5".
std::string hoursText(HourMask mask);
// "Pazartesi, Salı".
std::string daysText(const std::vector<int>& days);

// Hours the course-hour restriction of block e allows on day d; every hour when the course has none.
HourMask courseHourMask(const Model& model, int e, int d);
// "her gün, günün ilk saatlerinde" and the like: the restriction of a course as the user set it.
std::string restrictionText(const Course& course);

std::string teacherName(const Model& model, int teacherSlot);
std::string className(const Model& model, int classSlot);
std::string courseName(const Model& model, int courseSlot);
// "9A sınıfının MATEMATİK dersi"; a joined lesson "9A, 9B sınıflarının MATEMATİK birleşik dersi"
std::string lessonText(const Model& model, int e);
// The names of the classes a lesson occupies ("9-A, 9-B"), each with the groups it is for in brackets;
// and of its teachers ("AYŞE, MEHMET").
std::string classesText(const Model& model, const Block& e);
std::string teachersText(const Model& model, const Block& e);
// "9A sınıfının MATEMATİK dersinin (ALİ)"
std::string lessonOwnerText(const Model& model, int e);

} // namespace torvik::diag
