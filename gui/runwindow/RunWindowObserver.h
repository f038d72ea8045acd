// The run window's side of a run: the figures, stages and slots the engine reports become the labels' texts,
// kept until the message loop is turned, at most a few dozen times a second, so the display never dominates
// the run time.
#pragma once

#include "Model.h"
#include "RunObserver.h"
#include "RunTexts.h"

#include <QElapsedTimer>

#include <array>
#include <functional>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace torvik {

// The controls a run writes to; every pointer must stay valid while the observer is used.
struct RunDisplay {
    QWidget* window = nullptr; // gets the gap count as its caption
    QLabel* percentLabel = nullptr;
    QLabel* blockCountLabel = nullptr;
    QLabel* remainingCountLabel = nullptr; // the best state's unplaced blocks
    QLabel* assignedCountLabel = nullptr;
    QLabel* stageLabel = nullptr;   // the level, then the stages after the driver
    QLabel* teacherLabel = nullptr; // teacher of the block shown last
    QLabel* classLabel = nullptr;   // its class
    QLabel* courseLabel = nullptr;  // its course
    QLabel* elapsedLabel = nullptr;
    QLabel* gapCountLabel = nullptr;       // the best state's gaps, hidden until the greedy pass is over
    QLabel* candidateCountLabel = nullptr; // the block being placed and its candidate count
    QLabel* candidateIndexLabel = nullptr; // the candidate it is being put on
    QLabel* strategyLabel = nullptr;       // hidden: the strategy's code
    QLabel* hoursLabel = nullptr;          // unplaced hours of all
    QProgressBar* progressBar = nullptr;
    QPushButton* exitButton = nullptr;
};

class RunWindowObserver final : public RunObserver {
public:
    // `elapsed` gives the run's elapsed seconds for "Sure:".
    RunWindowObserver(const Model& model, RunDisplay display, std::function<int()> elapsed);

    // Least time between two turns of the message loop; 0 turns it at every chance.
    void setPumpInterval(int milliseconds) { intervalMs_ = milliseconds; }
    // Called with the block shown last whenever the display catches up with it (the editor follows
    // the growing timetable through it).
    std::function<void(int blockSlot)> blockShown;
    // The end message of a run, after the display has caught up.
    std::function<void(const std::string&)> messageShown;

    // Puts every pending text on its control now.
    void flush();
    // Forgets what the controls were last given (a new showing clears them).
    void reset();
    const RunFigures& lastFigures() const { return figures_; }

    // The block count, the bar from 1 to it, "ÇIKIŞ" disabled.
    void runStarted(int blockCount) override;
    // The percentage, the best state's counts and gaps, the unplaced hours.
    void figures(const RunFigures& figures) override;
    // The caption.
    void gaps(int total) override;
    // The gap count shows from here on.
    void greedyPassDone() override;
    // The stage label: "Düzey: n" at a level; after the levels the level reached, the stage and the time left
    // of the budget.
    void stage(const RunStage& stage) override;
    // The bar then shows the share of the budget spent.
    void stageClock(double spentSeconds, double budgetSeconds) override;
    // The hidden strategy label: the strategy's code.
    void strategy(Strategy strategy) override;
    // The candidate texts.
    void placing(int blockSlot, int candidateCount, int candidateIndex) override;
    // Teacher, class, course and "Sure:".
    void showBlock(int blockSlot) override;
    void stepDone() override;
    void letMessagesRun() override;
    // "ATAMA SONUCLANDI" (with the lessons left over) or "ATAMA DURDURULDU", then "ÇIKIŞ" enabled.
    void runEnded(bool stopped) override;

private:
    // The labels whose texts wait for the next flush; Caption is the window's title.
    enum class Text {
        Percent,
        BlockCount,
        RemainingCount,
        AssignedCount,
        Stage,
        GapCount,
        StrategyCode,
        Hours,
        Caption,
        Count
    };
    static constexpr int kTextCount = static_cast<int>(Text::Count);

    void setText(Text which, const std::string& text);
    // Flushes and lets the message loop run when the interval has passed.
    void pump();
    QLabel* labelOf(Text which) const;
    // "Sure:" and the elapsed time.
    QString elapsedLabelText() const;

    const Model& model_;
    RunDisplay display_;
    std::function<int()> elapsed_;
    int intervalMs_ = 30;
    QElapsedTimer sinceFlush_;

    std::array<std::string, kTextCount> texts_{};
    std::array<bool, kTextCount> dirty_{};
    int placingSlot_ = 0, placingCount_ = 0, placingIndex_ = 0;
    bool placingDirty_ = false;
    int shownSlot_ = 0;
    bool shownDirty_ = false;
    int progress_ = 0;
    bool progressDirty_ = false;
    RunFigures figures_;
    StageLine stageLine_;
    bool stageBar_ = false;
};

} // namespace torvik
