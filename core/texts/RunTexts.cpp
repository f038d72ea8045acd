// The texts of an automatic run.
#include "RunTexts.h"

#include "exact/ExactStage.h"

namespace torvik {

const char* runResultText(bool stopped) {
    return stopped ? kTextStopped : kTextCompleted;
}

std::string unplacedText(int count) {
    return std::to_string(count) + " ders yerleştirilemedi.";
}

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
    case StageKind::GapReduction:
        return "Karnıyarık azaltılıyor";
    }
    return {};
}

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

std::string elapsedText(int seconds) {
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
}

std::string startRefusalText(const Model& m, const StartCheck& check) {
    switch (check.refusal) {
    case StartRefusal::None:
        break;
    case StartRefusal::ClassHours: {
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

std::string startCheckMessage(const Model& model) {
    return startRefusalText(model, checkStart(model));
}

std::string pinnedRestrictedHint(int count) {
    return std::to_string(count) + " kısıtlı ders sabit; çözülemiyorsa 'Çak Aç' ile açın";
}

} // namespace torvik
