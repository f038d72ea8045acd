// RunWindow, the run window: the editor's "Atama Baslat" shows it modally; once shown it checks the loaded
// week, runs the driver while showing its progress, stops on Esc and puts the best state into the week.
#pragma once

#include "AppContext.h"
#include "Engine.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class RunWindow;
}

namespace torvik {

class RunWindowObserver;

// The editor's run options.
struct RunWindowOptions {
    // "Karnıyarık Hesapla" as gapImprovement, "Eksik Dersleri Tamamla" as complete:
    // the completion search then shows as one more stage ("Tamamlama: n ders kaldı") and Esc stops it too.
    RunOptions engine;
    bool intersection = false; // "Kesişim hesapla": the status line only, no run
};

class RunWindow : public QDialog {
    Q_OBJECT

public:
    explicit RunWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~RunWindow() override;

    // Takes the options and shows the window modally; one run starts once it is shown. Returns when the
    // user closes it with "ÇIKIŞ" (Accepted), or Rejected when the user chose not to run a week the
    // feasibility report proved impossible; the caller then refreshes its view of the week.
    int execRun(const RunWindowOptions& options);
    void setOptions(const RunWindowOptions& options) { options_ = options; }
    const RunWindowOptions& options() const { return options_; }

    // The texts the editor puts on the count labels before a showing; a run replaces them.
    void showAssignmentCounts(int assignmentCount);

    // Called with the block shown last while a run goes on (at most a few dozen times a second), so
    // the editor can move its selectors and repaint its grid.
    void setBlockShown(std::function<void(int blockSlot)> hook);
    // A further stage of the run between the driver and the aftermath; it may use setStageText() and the
    // engine's observer, and may change the summary (its message is shown before the hook runs).
    void setAfterDriver(std::function<void(Engine&, RunSummary&)> hook) { afterDriver_ = std::move(hook); }
    // Shows the current stage where the level is shown ("Düzey: n").
    void setStageText(const QString& text);

    // The handlers of the window's events.
    void FormShow();
    void FormActivate();
    void FormKeyPress(int key);
    void closeWindow();
    // Refused while a run goes on (Alt+F4 and the like must not leave a run without its window).
    void reject() override;

    bool running() const { return running_; }
    // True once the checks, and the run if there was one, of this showing are over.
    bool finished() const { return finished_; }
    const RunSummary& lastSummary() const { return summary_; }
    Engine& engine() { return *engine_; }

    // Where "Sure:" reads the time; the system clock unless a test gives another.
    void setClock(Engine::Clock clock);
    // Least milliseconds between two turns of the message loop during a run (30 unless changed).
    void setPumpInterval(int milliseconds);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setStatus(const QString& text);
    void hideStatus();
    // Asks whether to run when the feasibility report proves the week cannot be completed; true when
    // nothing is proved or the user says Yes.
    bool startDespiteReport();
    void runAndAftermath();
    // Tells once per count that hour-restricted lessons are fixed (the user's pins, which no stage moves).
    void showPinnedHint(int count);

    AppContext& ctx_;
    std::unique_ptr<Ui::RunWindow> ui;
    std::unique_ptr<RunWindowObserver> observer_;
    std::unique_ptr<Engine> engine_;
    RunWindowOptions options_;
    std::function<void(Engine&, RunSummary&)> afterDriver_;
    RunSummary summary_;
    int assignmentCount_ = -1; // what showAssignmentCounts() was last given
    bool runPending_ = false;
    bool running_ = false;
    bool finished_ = false;
};

} // namespace torvik
