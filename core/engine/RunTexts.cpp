// Start checks, progress texts and the elapsed-time text of an automatic run.
#include "RunTexts.h"

#include "exact/ExactStage.h"

#include <chrono>
#include <ctime>
#include <unordered_map>

namespace torvik {

// Builds the texts a run shows and the figures behind them, from its arguments alone and without
// stored state. startCheckMessage compares, class by class, the hours from classAttendanceHours
// with the sum from courseHoursOf, which finds courses through the id-to-slot map of courseSlots.
// The other functions format stages, labels and hints, or work with ClockTime values, which
// systemClockTime reads and elapsedTime subtracts.
std::string stageText(const RunStage& stage) {
    const std::string left = std::to_string(stage.lessonsLeft) + " ders kaldı";
    switch (stage.kind) {
    case StageKind::Level:
        return "Düzey: " + std::to_string(stage.level);
    case StageKind::Completion:
        return "Tamamlama: " + left;
    case StageKind::ExactSearch:
        return "Tam çözüm aranıyor";
    case StageKind::ExactSolution:
        return "Tam çözüm: " + left;
    case StageKind::Impossible:
        return exact::kTextCannotComplete;
    case StageKind::GapReduction:
        return "Karnıyarık azaltılıyor";
    }
    // A kind without a case above, such as ExactStopped, gives an empty text.
    return {};
}

std::string label13Text(int blockSlot, int candidateCount) {
    return std::to_string(blockSlot) + " nolu elemanın " + std::to_string(candidateCount) +
           " potansiyeli var.";
}

std::string label16Text(int candidateIndex) {
    return std::to_string(candidateIndex) + " nolu potansiyeline yerlestiriliyor.";
}

int classAttendanceHours(const Model& m, int classSlot, int week) {
    // Class slots count from 1 but weeks from 0; anything outside gives 0 hours instead of an
    // out-of-range read.
    if (classSlot < 1 || classSlot > kMaxClasses || week < 0 || week >= kWeeks) return 0;
    int hours = 0;
    for (int d = 1; d <= kDays; ++d) {
        const auto& w = m.classes[classSlot].attendance[week][d];
        // Both end hours count: entry 2 and exit 8 give 7 hours.
        if (w[1] != 0) hours += w[1] - w[0] + 1;
    }
    return hours;
}

namespace {

// Each matching assignment row adds its course's hours, so a course listed twice counts twice; a
// row whose course id is not in the map adds nothing.
int courseHoursOf(const Model& m, const std::unordered_map<int, int>& courseSlot, int classId) {
    int hours = 0;
    for (int s = 1; s <= m.assignmentCount; ++s) {
        if (m.assignments[s].classId != classId) continue;
        auto it = courseSlot.find(m.assignments[s].courseId);
        if (it != courseSlot.end()) hours += m.courses[it->second].weeklyHours;
    }
    return hours;
}

std::unordered_map<int, int> courseSlots(const Model& m) {
    std::unordered_map<int, int> map;
    // With duplicate course ids the later slot wins.
    for (int c = 1; c <= m.courseCount; ++c) map[m.courses[c].id] = c;
    return map;
}

} // namespace

std::string startCheckMessage(const Model& m) {
    const auto courses = courseSlots(m);
    const int week = m.run.currentWeek;
    // The sentence names the first class; the lines after it give every class whose figures differ.
    std::string first, lines;
    for (int c = 1; c <= m.classCount; ++c) {
        const int present = classAttendanceHours(m, c, week);
        const int taught = courseHoursOf(m, courses, m.classes[c].id);
        // Only equality passes: a class with spare hours is reported just like one with too many
        // lessons.
        if (present == taught) continue;
        if (first.empty()) first = m.classes[c].name;
        lines += "\n" + m.classes[c].name + ": okulda " + std::to_string(present) + " saat, dersleri " +
                 std::to_string(taught) + " saat";
    }
    if (!first.empty()) return "Lütfen '" + first + "' Sinifinin aldiğı dersleri kontrol edin." + lines;
    for (int s = 1; s <= m.assignmentCount; ++s)
        if (m.assignments[s].teacherId < 1) return kTextNoTeacher;
    if (m.blockCount > kMaxShuffle)
        return "Eleman sayısı otomatik atama sınırını aşıyor: en fazla " + std::to_string(kMaxShuffle) +
               " eleman atanabilir, bulunan " + std::to_string(m.blockCount) + ".";
    return {};
}

std::string elapsedTime(const ClockTime& start, const ClockTime& now) {
    int h = now.hour - start.hour;
    int min = now.minute - start.minute;
    int s = now.second - start.second;
    // Seconds borrow before minutes, as a borrow can itself make the minutes negative. From
    // 23:59:50 to 00:00:05 the differences are -23, -59, -45; they become -23, -60, 15, then -24,
    // 0, 15, and the day wrap gives 0, 0, 15.
    if (s < 0) {
        s += 60;
        --min;
    }
    if (min < 0) {
        min += 60;
        --h;
    }
    // Only one midnight can be recovered, so a span of 24 hours or more starts again from 00.
    if (h < 0) h += 24;
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(h) + ":" + two(min) + ":" + two(s);
}

ClockTime systemClockTime() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    // The remainder is the milliseconds within the second, cut to hundredths: 987 gives 98.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms / 10)};
}

std::string pinnedRestrictedHint(int count) {
    return std::to_string(count) + " kısıtlı ders sabit; çözülemiyorsa 'Çak Aç' ile açın";
}

} // namespace torvik
