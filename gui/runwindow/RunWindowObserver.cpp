// The engine reports far more often than a screen can show (every placement, every block of every
// sweep); its figures become texts as they come and are written to the labels only when the message loop
// is turned.
#include "RunWindowObserver.h"

#include "RunTexts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace torvik {

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

RunWindowObserver::RunWindowObserver(const Model& model, RunDisplay display, std::function<int()> elapsed)
    : model_(model), display_(display), elapsed_(std::move(elapsed)) {
    sinceFlush_.start();
}

QLabel* RunWindowObserver::labelOf(Text which) const {
    switch (which) {
    case Text::Percent:
        return display_.percentLabel;
    case Text::BlockCount:
        return display_.blockCountLabel;
    case Text::RemainingCount:
        return display_.remainingCountLabel;
    case Text::AssignedCount:
        return display_.assignedCountLabel;
    case Text::Stage:
        return display_.stageLabel;
    case Text::GapCount:
        return display_.gapCountLabel;
    case Text::StrategyCode:
        return display_.strategyLabel;
    case Text::Hours:
        return display_.hoursLabel;
    default:
        return nullptr;
    }
}

QString RunWindowObserver::elapsedLabelText() const {
    return QStringLiteral("Sure:") + qs(elapsedText(elapsed_()));
}

void RunWindowObserver::setText(Text which, const std::string& text) {
    const int i = static_cast<int>(which);
    if (texts_[i] == text) return;
    texts_[i] = text;
    dirty_[i] = true;
}

void RunWindowObserver::runStarted(int blockCount) {
    if (display_.exitButton) display_.exitButton->setEnabled(false);
    stageBar_ = false;
    if (display_.progressBar) display_.progressBar->setRange(1, std::max(1, blockCount));
    setText(Text::BlockCount, "Toplam Eleman Sayisi:" + std::to_string(blockCount));
}

void RunWindowObserver::figures(const RunFigures& f) {
    figures_ = f;
    if (f.level != 0) stageLine_.setLevel(f.level);
    setText(Text::Percent, std::to_string(f.percent) + "%");
    // While a stage after the driver works, the bar shows its time instead.
    if (!stageBar_ && (f.assignedCount != progress_ || progressDirty_)) {
        progress_ = f.assignedCount;
        progressDirty_ = true;
    }
    setText(Text::RemainingCount, "Kalan Eleman Sayisi:" + std::to_string(f.bestUnplacedCount));
    setText(Text::AssignedCount, "Atanan Eleman Sayisi:" + std::to_string(f.assignedCount));
    setText(Text::GapCount, "Karnıyarık Adedi:" + std::to_string(f.bestGapCount));
    setText(Text::Hours, "Saat: " + std::to_string(f.unplacedHours) + "/" + std::to_string(f.totalHours));
}

void RunWindowObserver::gaps(int total) {
    setText(Text::Caption, std::to_string(total));
}

void RunWindowObserver::greedyPassDone() {
    if (display_.gapCountLabel) display_.gapCountLabel->setVisible(true);
}

void RunWindowObserver::stage(const RunStage& stage) {
    stageLine_.stage(stage);
    setText(Text::Stage, stageLine_.text());
}

void RunWindowObserver::strategy(Strategy strategy) {
    setText(Text::StrategyCode, strategyCode(strategy));
}

void RunWindowObserver::placing(int blockSlot, int candidateCount, int candidateIndex) {
    placingSlot_ = blockSlot;
    placingCount_ = candidateCount;
    // candidateIndexLabel keeps its last text when the position is none of the candidates.
    if (candidateIndex > 0) placingIndex_ = candidateIndex;
    placingDirty_ = true;
}

void RunWindowObserver::showBlock(int blockSlot) {
    shownSlot_ = blockSlot;
    shownDirty_ = true;
}

void RunWindowObserver::stepDone() {
    pump();
}

void RunWindowObserver::letMessagesRun() {
    pump();
}

void RunWindowObserver::stageClock(double spent, double budget) {
    if (!stageBar_ && display_.progressBar) {
        stageBar_ = true;
        display_.progressBar->setRange(0, 1000);
    }
    const int position = budget > 0 ? static_cast<int>(std::min(1.0, spent / budget) * 1000) : 1000;
    if (position != progress_) {
        progress_ = position;
        progressDirty_ = true;
    }
    stageLine_.clock(spent, budget);
    setText(Text::Stage, stageLine_.text());
}

void RunWindowObserver::runEnded(bool stopped) {
    if (stageBar_ && display_.progressBar) {
        // The bar showed the budget's time while the stages after the driver worked; the run's result is
        // the share of lessons placed, as the percentage beside it says.
        stageBar_ = false;
        display_.progressBar->setRange(1, std::max(1, figures_.blockCount));
        progress_ = figures_.assignedCount;
        progressDirty_ = true;
    }
    flush();
    if (display_.elapsedLabel && elapsed_) display_.elapsedLabel->setText(elapsedLabelText());
    if (display_.window) display_.window->repaint();
    // A finished run with lessons left says how many.
    if (messageShown) messageShown(runEndMessage(stopped, figures_.bestUnplacedCount));
    if (display_.exitButton) display_.exitButton->setEnabled(true);
}

void RunWindowObserver::pump() {
    if (sinceFlush_.elapsed() < intervalMs_) return;
    flush();
    QCoreApplication::processEvents();
    sinceFlush_.restart();
}

void RunWindowObserver::reset() {
    texts_ = {};
    dirty_ = {};
    placingSlot_ = placingCount_ = placingIndex_ = 0;
    placingDirty_ = shownDirty_ = progressDirty_ = false;
    shownSlot_ = progress_ = 0;
    figures_ = {};
    stageLine_.reset();
    stageBar_ = false;
}

void RunWindowObserver::flush() {
    for (int i = 0; i < kTextCount; ++i) {
        if (!dirty_[i]) continue;
        dirty_[i] = false;
        const auto which = static_cast<Text>(i);
        if (which == Text::Caption) {
            if (display_.window) display_.window->setWindowTitle(qs(texts_[i]));
        } else if (QLabel* l = labelOf(which)) {
            l->setText(qs(texts_[i]));
        }
    }
    if (placingDirty_) {
        placingDirty_ = false;
        if (display_.candidateCountLabel)
            display_.candidateCountLabel->setText(qs(candidateCountText(placingSlot_, placingCount_)));
        if (display_.candidateIndexLabel && placingIndex_ > 0)
            display_.candidateIndexLabel->setText(qs(candidateIndexText(placingIndex_)));
    }
    if (progressDirty_) {
        progressDirty_ = false;
        if (display_.progressBar) display_.progressBar->setValue(progress_);
    }
    if (shownDirty_) {
        shownDirty_ = false;
        const int e = shownSlot_;
        if (e >= 1 && e <= model_.blockCount) {
            const Block& el = model_.blocks[e];
            if (display_.teacherLabel)
                display_.teacherLabel->setText(qs(model_.teachers[el.teacherSlot].name));
            if (display_.classLabel) display_.classLabel->setText(qs(model_.classes[el.classSlot].name));
            if (display_.courseLabel) display_.courseLabel->setText(qs(model_.courses[el.courseSlot].name));
            if (display_.elapsedLabel && elapsed_) display_.elapsedLabel->setText(elapsedLabelText());
            if (blockShown) blockShown(e);
        }
    }
}

} // namespace torvik
