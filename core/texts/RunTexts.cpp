// The texts of an automatic run.
#include "RunTexts.h"

#include "exact/ExactStage.h"

#include <algorithm>

namespace torvik {

// Both results are string constants, so the pointer stays valid and the caller frees nothing.
const char* runResultText(bool stopped) {
    return stopped ? kTextStopped : kTextCompleted;
}

std::string unplacedText(int count) {
    return std::to_string(count) + " ders yerleştirilemedi.";
}

// A stopped run shows its result alone, whatever the count: true with 5 gives just "ATAMA
// DURDURULDU".
std::string runEndMessage(bool stopped, int unplacedCount) {
    std::string text = runResultText(stopped);
    if (!stopped && unplacedCount > 0) text += "\n" + unplacedText(unplacedCount);
    return text;
}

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
        // The heading of the exact stage's explanation, which the engine builds.
        return exact::kTextCannotComplete;
    // StageLine::stage stores this empty text as the exact part, which is how that part leaves the
    // line.
    case StageKind::ExactStopped:
        return {};
    case StageKind::GapReduction:
        return "Karnıyarık azaltılıyor";
    }
    return {};
}

// Adding 0.5 before the cast rounds to the nearest second: 12.4 spent of 60 leaves 47.6, shown as
// 48. A run past its budget shows 0, not a negative number.
std::string timeLeftText(double spent, double budget) {
    const int left = static_cast<int>(std::max(0.0, budget - spent) + 0.5);
    return "kalan süre " + std::to_string(left) + " / " + std::to_string(static_cast<int>(budget + 0.5)) + " sn";
}

// Each report replaces only its own part, so the parts can arrive in any order; text() fixes the
// order they are shown in. The level is kept as a number because setLevel changes it too.
void StageLine::stage(const RunStage& stage) {
    switch (stage.kind) {
    case StageKind::Level:
        level_ = stage.level;
        break;
    case StageKind::Completion:
        search_ = stageText(stage);
        break;
    case StageKind::ExactSolution:
        // The week is now the exact stage's; the search's figures no longer describe it.
        search_.clear();
        exact_ = stageText(stage);
        break;
    case StageKind::ExactSearch:
    case StageKind::Impossible:
    case StageKind::ExactStopped:
        exact_ = stageText(stage);
        break;
    case StageKind::GapReduction:
        gaps_ = stageText(stage);
        break;
    }
}

void StageLine::clock(double spent, double budget) {
    clock_ = timeLeftText(spent, budget);
}

// Level 0 and empty parts are left out, and the separator is added only once something stands
// before it, so the line never starts with " · " or doubles it.
std::string StageLine::text() const {
    std::string out = level_ > 0 ? stageText({StageKind::Level, level_, 0}) : std::string();
    for (const std::string* part : {&search_, &exact_, &gaps_, &clock_})
        if (!part->empty()) out += (out.empty() ? "" : " · ") + *part;
    return out;
}

// The slot is printed as it comes, with no 1 added.
std::string candidateCountText(int blockSlot, int candidateCount) {
    return std::to_string(blockSlot) + " nolu elemanın " + std::to_string(candidateCount) +
           " potansiyeli var.";
}

std::string candidateIndexText(int candidateIndex) {
    return std::to_string(candidateIndex) + " nolu potansiyeline yerlestiriliyor.";
}

const char* strategyCode(Strategy strategy) {
    switch (strategy) {
    case Strategy::ExchangeWithTeacher:
        return "e3";
    case Strategy::ExchangeWithClass:
        return "e2";
    case Strategy::DisplaceClassLesson:
        return "e7";
    case Strategy::FreeClassHours:
        return "e8";
    case Strategy::MakeRoomForLongLesson:
        return "e9";
    }
    return "";
}

// Minutes wrap at 60 but hours do not: 3725 gives "01:02:05" and 90000 gives "25:00:00".
std::string elapsedText(int seconds) {
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
}

// The class slots in check index m.classes, so check must come from this same model with its
// classes unchanged since.
std::string startRefusalText(const Model& m, const StartCheck& check) {
    switch (check.refusal) {
    case StartRefusal::None:
        break;
    case StartRefusal::ClassHours: {
        // front() below needs at least one entry; with none the text is empty.
        if (check.classes.empty()) break;
        // The sentence names the first class; the lines after it give every class whose figures differ.
        std::string text = "Lütfen '" + m.classes[check.classes.front().classSlot].name +
                           "' Sinifinin aldiğı dersleri kontrol edin.";
        for (const ClassHoursMismatch& c : check.classes)
            text += "\n" + m.classes[c.classSlot].name + ": okulda " + std::to_string(c.attended) +
                    " saat, dersleri " + std::to_string(c.taught) + " saat";
        return text;
    }
    case StartRefusal::NoTeacher:
        return kTextNoTeacher;
    case StartRefusal::TooManyBlocks:
        return "Eleman sayısı otomatik atama sınırını aşıyor: en fazla " + std::to_string(check.blockLimit) +
               " eleman atanabilir, bulunan " + std::to_string(check.blockCount) + ".";
    }
    return {};
}

// The check runs anew on every call, so the text follows edits to the model and its slots match.
std::string startCheckMessage(const Model& model) {
    return startRefusalText(model, checkStart(model));
}

// The count is not tested here: 0 would still give a full sentence, so the caller decides whether
// to show the hint.
std::string pinnedRestrictedHint(int count) {
    return std::to_string(count) + " kısıtlı ders sabit; çözülemiyorsa 'Çak Aç' ile açın";
}

} // namespace torvik
