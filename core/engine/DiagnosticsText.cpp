// Hour masks, names and restriction texts shared by the feasibility report and the why-not.
#include "DiagnosticsText.h"

#include "Diagnostics.h"

#include <algorithm>
#include <bit>

namespace torvik {

const char* dayName(int day) {
    static const char* const names[] = {"",         "Pazartesi", "Salı",      "Çarşamba",
                                        "Perşembe", "Cuma",      "Cumartesi", "Pazar"};
    return day >= 1 && day <= kDays ? names[day] : "";
}

} // namespace torvik

namespace torvik::diag {

int hourCount(HourMask mask) {
    return std::popcount(mask & kAllHours);
}

int longestRun(HourMask mask) {
    int best = 0, run = 0;
    for (int t = 1; t <= kHours; ++t) {
        run = (mask >> t & 1u) ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

bool holdsRun(HourMask mask, int length) {
    return length >= 1 && length <= kHours && longestRun(mask) >= length;
}

std::string hoursText(HourMask mask) {
    std::string out;
    for (int t = 1; t <= kHours; ++t) {
        if (!(mask >> t & 1u)) continue;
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
    const int day = course.restrictedDay;
    std::string text = day == 8 ? std::string("her gün")
                       : (day >= 1 && day <= kDays)
                           ? std::string("yalnızca ") + dayName(day)
                           : "hiçbir gün (kısıtlama günü " + std::to_string(day) + ")";
    const int start = course.restrictedFrom, end = course.restrictedTo;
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

std::string lessonText(const Model& m, int e) {
    const Block& el = m.blocks[e];
    return className(m, el.classSlot) + " sınıfının " + courseName(m, el.courseSlot) + " dersi";
}

std::string lessonOwnerText(const Model& m, int e) {
    const Block& el = m.blocks[e];
    return className(m, el.classSlot) + " sınıfının " + courseName(m, el.courseSlot) + " dersinin (" +
           teacherName(m, el.teacherSlot) + ")";
}

} // namespace torvik::diag
