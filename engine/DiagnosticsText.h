// Pieces the feasibility report and the why-not share: hour sets as bit masks, names for Turkish texts,
// and the hours a course-hour restriction allows. Internal to the engine's diagnostics.
#pragma once

#include "Model.h"

#include <cstdint>
#include <string>
#include <vector>

namespace torvik::diag {

using HourMask = std::uint32_t; // bit t = hour t of a day, t = 1 .. 16

inline constexpr HourMask kAllHours = 0x1FFFEu;

// Hours from..to of one day, clipped to 1 .. 16.
HourMask hourRange(int from, int to);
int hourCount(HourMask mask);
// The longest run of consecutive hours in `mask`.
int longestRun(HourMask mask);
// Whether `mask` holds `length` consecutive hours.
bool holdsRun(HourMask mask, int length);

// "3", "3-4", "1, 3-5".
std::string hoursText(HourMask mask);
// "Pazartesi, Salı".
std::string daysText(const std::vector<int>& days);

// The current week of the run state, as the primitives use it.
int weekOf(const Model& model);

// Hours of day d at which the class is present (entry <= t <= exit), as canPlace tests them.
HourMask presentHours(const Model& model, int classSlot, int d);
// Hours of day d at which the teacher may teach in the current week.
HourMask openHours(const Model& model, int teacherSlot, int d);
// Hours the course-hour restriction of element e allows on day d; every hour when the course has none.
HourMask courseHourMask(const Model& model, int e, int d);
// "her gün, günün ilk saatlerinde" and the like: the restriction of a course as the user set it.
std::string restrictionText(const Ders& course);

std::string teacherName(const Model& model, int teacherSlot);
std::string className(const Model& model, int classSlot);
std::string courseName(const Model& model, int courseSlot);
// "9A sınıfının MATEMATİK dersi"
std::string lessonText(const Model& model, int e);
// "9A sınıfının MATEMATİK dersinin (ALİ)"
std::string lessonOwnerText(const Model& model, int e);

} // namespace torvik::diag
