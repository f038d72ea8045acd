// The texts of an automatic run, made of what the engine reports: the run window and torvik-cli show
// these, the engine itself only sends figures, stages and codes.
#pragma once

#include "Model.h"
#include "RunObserver.h"
#include "StartCheck.h"

#include <string>

namespace torvik {

inline constexpr const char* kRunWindowCaption =
    " Atama Yapılıyor... Esc tuşu ile atamayı durdurabilirsiniz.";
// The caption when no run takes place: a start check refused it, or "Kesişim hesapla" was asked.
inline constexpr const char* kRunNotStartedCaption = "Atama Başlatılamadı";
inline constexpr const char* kIntersectionCaption = "Öğretmen Sınıf Kesişimi";
// The status line of the run window (and the tool's line after Ctrl-C).
inline constexpr const char* kTextStopping = "Atama Durduruluyor...";
inline constexpr const char* kTextPleaseWait = "Lütfen Bekleyiniz...";
inline constexpr const char* kTextIntersection = "Öğretmen Sınıf kesişimi hesaplanıyor...";
// The end of a run.
inline constexpr const char* kTextCompleted = "ATAMA SONUCLANDI";
inline constexpr const char* kTextStopped = "ATAMA DURDURULDU";
inline constexpr const char* kTextNoTeacher = "Öğretmeni tanımlanmamış ders var.";

// The result of a run that started: kTextStopped when the user stopped it, else kTextCompleted.
const char* runResultText(bool stopped);

// "5 ders yerleştirilemedi."
std::string unplacedText(int count);

// The run window's message at the end of a run: the result, and for a run that was not stopped but left
// lessons over, the unplaced text on a line of its own ("ATAMA SONUCLANDI\n5 ders yerleştirilemedi.").
std::string runEndMessage(bool stopped, int unplacedCount);

// The stage as the run window and the tool's progress line show it: "Düzey: 3",
// "Tamamlama: 2 ders kaldı", "Tam çözüm aranıyor", "Tam çözüm: 0 ders kaldı",
// "Bu hafta bu kurallarla tamamlanamaz", "Karnıyarık azaltılıyor"; nothing for ExactStopped.
std::string stageText(const RunStage& stage);

// "kalan süre 48 / 60 sn": the seconds left of a run's budget and the budget, rounded.
std::string timeLeftText(double spentSeconds, double budgetSeconds);

// What the run window's stage label and the tool's progress line show, made of the stage reports as they
// come: the level reached, then the completion search's state and the exact stage's (the two work side
// by side, so each keeps its part until it ends), the gap stage and the time left of the budget, joined
// by " · " ("Düzey: 4 · Tamamlama: 3 ders kaldı · Tam çözüm aranıyor · kalan süre 48 / 60 sn").
class StageLine {
public:
    void stage(const RunStage& stage);
    // The level of the latest figures (0 before the level loop).
    void setLevel(int level) { level_ = level; }
    void clock(double spentSeconds, double budgetSeconds);
    std::string text() const;
    void reset() { *this = StageLine(); }

private:
    int level_ = 0;
    std::string search_, exact_, gaps_, clock_;
};

// While a block is placed: "12 nolu elemanın 40 potansiyeli var." and "3 nolu potansiyeline
// yerlestiriliyor.".
std::string candidateCountText(int blockSlot, int candidateCount);
std::string candidateIndexText(int candidateIndex);

// The short code of a repair strategy ("e3", "e2", "e7", "e8", "e9").
const char* strategyCode(Strategy strategy);

// "hh:mm:ss" of a number of seconds below a day.
std::string elapsedText(int seconds);

// What refuses a run, empty when the check passed. The class-hours message names the first class and
// then, one line each, every class whose attended hours differ from its course hours, with both figures
// ("Lütfen '12-A' Sinifinin aldiğı dersleri kontrol edin.\n12-A: okulda 14 saat, dersleri 13 saat").
std::string startRefusalText(const Model& model, const StartCheck& check);
// The same for the model's current week as it is now.
std::string startCheckMessage(const Model& model);

// The hint when a run finds hour-restricted lessons fixed: they may be the user's pins of an older week,
// which no stage moves. "3 kısıtlı ders sabit; çözülemiyorsa 'Çak Aç' ile açın"
std::string pinnedRestrictedHint(int count);

} // namespace torvik
