// Hour masks, names and restriction texts shared by the feasibility report and the why-not.
#include "DiagnosticsText.h"

#include "Diagnostics.h"
#include "Rules.h"

#include <algorithm>
#include <bit>

namespace torvik {

// Turns hour masks, day numbers and model records into the Turkish phrases of the diagnostics,
// without changing the model. Bit t of a mask stands for hour t, counted from 1, so the loops
// start there. Day and slot lookups answer an out-of-range number with an empty string or "?",
// whereas block numbers index the model unchecked and must be valid. The lesson sentences are put
// together from the class, course and teacher helpers.
const char* dayName(int day) {
    static const char* const names[] = {"",         "Pazartesi", "Salı",      "Çarşamba",
                                        "Perşembe", "Cuma",      "Cumartesi", "Pazar"};
    return day >= 1 && day <= kDays ? names[day] : "";
}

} // namespace torvik

namespace torvik::diag {

// Bits outside kAllHours are masked off first, so they cannot raise the count.
int hourCount(HourMask mask) {
    return std::popcount(mask & kAllHours);
}

// A closed hour sets the run back to 0: with hours 1, 2 and 4 set, run goes 1, 2, 0, 1 and the
// result is 2.
int longestRun(HourMask mask) {
    int best = 0, run = 0;
    for (int t = 1; t <= kHours; ++t) {
        run = (mask >> t & 1u) ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// Without the lower bound a length of 0 would fit even an empty mask.
bool holdsRun(HourMask mask, int length) {
    return length >= 1 && length <= kHours && longestRun(mask) >= length;
}

std::string hoursText(HourMask mask) {
    std::string out;
    for (int t = 1; t <= kHours; ++t) {
        if (!(mask >> t & 1u)) continue;
        // With hours 1, 3, 4 and 5 set, t = 3 stretches last to 5 and writes "3-5"; moving t to
        // last stops 4 and 5 from being written again.
        int last = t;
        while (last < kHours && (mask >> (last + 1) & 1u)) ++last;
        if (!out.empty()) out += ", ";
        out += std::to_string(t);
        if (last > t) out += "-" + std::to_string(last);
        t = last;
    }
    return out;
}

std::string daysText(const std::vector<int>& days) {
    std::string out;
    for (int d : days) {
        if (!out.empty()) out += ", ";
        out += dayName(d);
    }
    return out;
}

HourMask courseHourMask(const Model& m, int e, int d) {
    return rules::courseHourMask(m, m.blocks[e], d);
}

std::string restrictionText(const Course& course) {
    // Day 8 means the whole week; a number that is neither 8 nor a weekday is printed as it
    // stands.
    const int day = course.restrictedDay;
    std::string text = day == 8 ? std::string("her gün")
                       : (day >= 1 && day <= kDays)
                           ? std::string("yalnızca ") + dayName(day)
                           : "hiçbir gün (kısıtlama günü " + std::to_string(day) + ")";
    const int start = course.restrictedFrom, end = course.restrictedTo;
    // The pairs 0-0 and 20-20 are markers for the first and last hours of the day, so they must be
    // tested before start == end, which would print them as plain hours.
    if (start == 0 && end == 0)
        text += ", günün ilk saatlerinde";
    else if (start == 20 && end == 20)
        text += ", günün son saatlerinde";
    else if (start == end)
        text += ", saat " + std::to_string(start);
    else
        text += ", saat " + std::to_string(start) + "-" + std::to_string(end) + " arasında";
    return text;
}

std::string teacherName(const Model& m, int slot) {
    return slot >= 1 && slot <= kMaxTeachers ? m.teachers[slot].name : std::string("?");
}

std::string className(const Model& m, int slot) {
    return slot >= 1 && slot <= kMaxClasses ? m.classes[slot].name : std::string("?");
}

std::string courseName(const Model& m, int slot) {
    return slot >= 1 && slot <= kMaxCourses ? m.courses[slot].name : std::string("?");
}

std::string classesText(const Model& m, const Block& e) {
    if (!e.shared) return className(m, e.classSlot);
    std::string out;
    const auto classes = rules::classesOf(m, e);
    for (std::size_t k = 0; k < classes.size(); ++k) {
        if (k) out += ", ";
        out += className(m, classes[k]);
        // Position k links a class to its group label, so the order of classesOf() matters here.
        const std::string& label = rules::groupLabelOf(m, e, static_cast<int>(k));
        if (!label.empty()) out += " (" + label + ")";
    }
    return out;
}

std::string teachersText(const Model& m, const Block& e) {
    if (!e.shared) return teacherName(m, e.teacherSlot);
    std::string out;
    for (int t : rules::teachersOf(m, e)) out += (out.empty() ? "" : ", ") + teacherName(m, t);
    return out;
}

std::string lessonText(const Model& m, int e) {
    const Block& el = m.blocks[e];
    // The plural wording follows the number of classes, not the shared flag: a shared block with
    // one class reads as an ordinary lesson.
    const bool joined = rules::classesOf(m, el).size() > 1;
    return classesText(m, el) + (joined ? " sınıflarının " : " sınıfının ") + courseName(m, el.courseSlot) +
           (joined ? " birleşik dersi" : " dersi");
}

std::string lessonOwnerText(const Model& m, int e) {
    const Block& el = m.blocks[e];
    const bool joined = rules::classesOf(m, el).size() > 1;
    return classesText(m, el) + (joined ? " sınıflarının " : " sınıfının ") + courseName(m, el.courseSlot) +
           (joined ? " birleşik dersinin (" : " dersinin (") + teachersText(m, el) + ")";
}

} // namespace torvik::diag
