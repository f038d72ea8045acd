// The run window's side of a run: the figures, stages and slots the engine reports become the labels' texts,
// kept until the message loop is turned, at most a few dozen times a second, so the display never dominates
// the run time.
#pragma once

#include "Model.h"
#include "RunObserver.h"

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
    QLabel* Label2 = nullptr;  // percentage
    QLabel* Label3 = nullptr;  // block count
    QLabel* Label4 = nullptr;  // remaining
    QLabel* Label5 = nullptr;  // assigned
    QLabel* Label6 = nullptr;  // level
    QLabel* Label7 = nullptr;  // teacher of the block shown last
    QLabel* Label8 = nullptr;  // its class
    QLabel* Label9 = nullptr;  // its course
    QLabel* Label10 = nullptr; // elapsed time
    QLabel* Label11 = nullptr; // gap count, hidden until the greedy pass is over
    QLabel* Label13 = nullptr; // candidate texts of the block being placed
    QLabel* Label14 = nullptr; // hidden strategy code
    QLabel* Label15 = nullptr; // unplaced hours
    QLabel* Label16 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
};

class RunWindowObserver final : public RunObserver {
public:
    // `elapsed` gives the run's elapsed-time text for "Sure:".
    RunWindowObserver(const Model& model, RunDisplay display, std::function<std::string()> elapsed);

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

    // Label3 the block count, the bar from 1 to it, "ÇIKIŞ" disabled.
    void runStarted(int blockCount) override;
    // Label2 the percentage, Label4 and Label5 the best state's counts, Label11 its gaps, Label15 the hours.
    void figures(const RunFigures& figures) override;
    // The caption.
    void gaps(int total) override;
    // Label11 shows from here on.
    void greedyPassDone() override;
    // Label6: "Düzey: n" at a level; after the levels the level reached, the stage and the time left of
    // the budget.
    void stage(const RunStage& stage) override;
    // The bar then shows the share of the budget spent.
    void stageClock(double spentSeconds, double budgetSeconds) override;
    // Label14, hidden: the strategy's code.
    void strategy(Strategy strategy) override;
    // Label13 and Label16.
    void placing(int blockSlot, int candidateCount, int candidateIndex) override;
    // Label7 to Label10: teacher, class, course and "Sure:".
    void showBlock(int blockSlot) override;
    void stepDone() override;
    void letMessagesRun() override;
    // "ATAMA SONUCLANDI" (with the lessons left over) or "ATAMA DURDURULDU", then "ÇIKIŞ" enabled.
    void runEnded(bool stopped) override;

private:
    // The labels whose texts wait for the next flush; Caption is the window's title.
    enum class Text { Label2, Label3, Label4, Label5, Label6, Label11, Label14, Label15, Caption, Count };
    static constexpr int kTextCount = static_cast<int>(Text::Count);

    void setText(Text which, const std::string& text);
    void composeStage();
    // Flushes and lets the message loop run when the interval has passed.
    void pump();
    QLabel* labelOf(Text which) const;

    const Model& model_;
    RunDisplay display_;
    std::function<std::string()> elapsed_;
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
    std::string stage_;
    std::string clock_;
    bool stageBar_ = false;
};

} // namespace torvik
