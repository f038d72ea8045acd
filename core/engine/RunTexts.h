// Texts of an automatic run and the pure computations the run window and the command-line tool share:
// start checks, progress texts and the elapsed time.
#pragma once

#include "Model.h"
#include "RunObserver.h"

#include <string>

namespace torvik {

inline constexpr const char* kTextCompleted = "ATAMA SONUCLANDI";
inline constexpr const char* kTextStopped = "ATAMA DURDURULDU";
inline constexpr const char* kTextStopping = "Atama Durduruluyor...";
inline constexpr const char* kTextPleaseWait = "Lütfen Bekleyiniz...";
inline constexpr const char* kTextIntersection = "Öğretmen Sınıf kesişimi hesaplanıyor...";
inline constexpr const char* kTextNoTeacher = "Öğretmeni tanımlanmamış ders var.";
inline constexpr const char* kRunWindowCaption =
    " Atama Yapılıyor... Esc tuşu ile atamayı durdurabilirsiniz.";

// The stage as the run window (Label6) and the command-line tool's progress line show it: "Düzey: 3",
// "Tamamlama: 2 ders kaldı", "Tam çözüm aranıyor", "Tam çözüm: 0 ders kaldı",
// "Bu hafta bu kurallarla tamamlanamaz", "Karnıyarık azaltılıyor".
std::string stageText(const RunStage& stage);

// Label13 / Label16 of the run window while a block is placed.
std::string label13Text(int blockSlot, int candidateCount);
std::string label16Text(int candidateIndex);

// Hours a class attends in `week`: over the days whose exit hour is not 0, exit - entry + 1.
int classAttendanceHours(const Model& model, int classSlot, int week);

// The start checks of a run, in order; the first failing one's message, or empty when a run may start.
// The class-hours message names the first class and then, one line each, every class whose attended
// hours differ from its course hours, with both figures ("12-A: okulda 14 saat, dersleri 13 saat").
// Beyond the two checks of the run window, a week with more blocks than a run can order is refused.
std::string startCheckMessage(const Model& model);

// The hint when a run finds hour-restricted lessons fixed: they may be the user's pins of an older week,
// which no stage moves. "3 kısıtlı ders sabit; çözülemiyorsa 'Çak Aç' ile açın"
std::string pinnedRestrictedHint(int count);

// "hh:mm:ss" from start to now, hundredths ignored, across midnight (23:59:50 to 00:00:05 is 00:00:15).
std::string elapsedTime(const ClockTime& start, const ClockTime& now);

// The local time of day.
ClockTime systemClockTime();

} // namespace torvik
