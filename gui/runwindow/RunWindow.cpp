// The run window: start checks, "Kesişim hesapla", the run with its throttled display, Esc, and the
// aftermath that puts the best state of the run into the timetable.
#include "RunWindow.h"

#include "Diagnostics.h"
#include "RunTexts.h"
#include "RunWindowObserver.h"

#include "ui_RunWindow.h"

#include <QKeyEvent>
#include <QTimer>

namespace torvik {

namespace {

constexpr int kEscape = 27;
constexpr const char* kStartAnyway = "\n\nAtamayı yine de başlatmak istiyor musunuz?";

} // namespace

RunWindow::RunWindow(AppContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ctx_(ctx),
      ui(std::make_unique<Ui::RunWindow>()) {
    ui->setupUi(this);
    setWindowTitle(QString::fromUtf8(kRunWindowCaption));

    RunDisplay d;
    d.window = this;
    d.percentLabel = ui->percentLabel;
    d.blockCountLabel = ui->blockCountLabel;
    d.remainingCountLabel = ui->remainingCountLabel;
    d.assignedCountLabel = ui->assignedCountLabel;
    d.stageLabel = ui->stageLabel;
    d.teacherLabel = ui->teacherLabel;
    d.classLabel = ui->classLabel;
    d.courseLabel = ui->courseLabel;
    d.elapsedLabel = ui->elapsedLabel;
    d.gapCountLabel = ui->gapCountLabel;
    d.candidateCountLabel = ui->candidateCountLabel;
    d.strategyLabel = ui->strategyLabel;
    d.hoursLabel = ui->hoursLabel;
    d.candidateIndexLabel = ui->candidateIndexLabel;
    d.progressBar = ui->progressBar;
    d.exitButton = ui->exitButton;
    Model& model = ctx_.model();
    observer_ = std::make_unique<RunWindowObserver>(model, d, [this] { return engine_->elapsedSeconds(); });
    observer_->messageShown = [this](const std::string& text) {
        ctx_.prompts().information(this, QString::fromStdString(text));
    };
    engine_ = std::make_unique<Engine>(model, observer_.get());

    connect(ui->exitButton, &QPushButton::clicked, this, &RunWindow::closeWindow);
}

RunWindow::~RunWindow() = default;

int RunWindow::execRun(const RunWindowOptions& options) {
    options_ = options;
    return exec();
}

void RunWindow::showAssignmentCounts(int assignmentCount) {
    assignmentCount_ = assignmentCount;
    // Before a run the first of the two count labels shows the assigned lessons and the second the
    // remaining ones, as the window always has; a run's figures then put its remaining blocks in the first
    // and its assigned ones in the second.
    ui->blockCountLabel->setText(QStringLiteral("Toplam Ders Sayisi: ") + QString::number(assignmentCount));
    ui->remainingCountLabel->setText(QStringLiteral("Atanmiş Ders Sayisi:0"));
    ui->assignedCountLabel->setText(QStringLiteral("Kalan Ders Sayisi:  ") +
                                    QString::number(assignmentCount));
}

void RunWindow::setBlockShown(std::function<void(int)> hook) {
    observer_->blockShown = std::move(hook);
}

void RunWindow::setStageText(const QString& text) {
    ui->stageLabel->setText(text);
}

void RunWindow::setClock(Engine::Clock clock) {
    engine_->setClock(std::move(clock));
}

void RunWindow::setPumpInterval(int milliseconds) {
    observer_->setPumpInterval(milliseconds);
}

void RunWindow::setStatus(const QString& text) {
    ui->statusLabel->setText(text);
    ui->statusLabel->setVisible(true);
}

void RunWindow::hideStatus() {
    ui->statusLabel->setVisible(false);
}

void RunWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return; // the window manager showing it again is not a new showing
    FormShow();
    runPending_ = true;
    finished_ = false;
    // Leave the show first: the run turns the message loop, which must not happen inside show().
    QTimer::singleShot(0, this, &RunWindow::FormActivate);
}

void RunWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && runPending_)
        QTimer::singleShot(0, this, &RunWindow::FormActivate);
}

void RunWindow::FormShow() {
    for (QLabel* l : {ui->percentLabel, ui->teacherLabel, ui->classLabel, ui->courseLabel, ui->elapsedLabel,
                      ui->candidateCountLabel, ui->candidateIndexLabel})
        l->clear();
    // Nothing of the previous run may stand while this one has not begun.
    for (QLabel* l : {ui->stageLabel, ui->gapCountLabel, ui->hoursLabel}) l->clear();
    ui->gapCountLabel->setVisible(false);
    ui->progressBar->setValue(ui->progressBar->minimum());
    if (assignmentCount_ >= 0) showAssignmentCounts(assignmentCount_);
    ui->pinnedHintLabel->setVisible(false);
    observer_->reset();
    setWindowTitle(QString::fromUtf8(kRunWindowCaption));
}

void RunWindow::FormActivate() {
    // One run per showing: activation comes again after every message box the run shows.
    if (!runPending_) return;
    runPending_ = false;

    Model& m = ctx_.model();
    m.run.stop = 0;
    ui->strategyLabel->clear();
    repaint();

    const std::string refused = startCheckMessage(m);
    if (!refused.empty()) {
        // The caption no longer says a run is going on that Esc could stop.
        setWindowTitle(QString::fromUtf8(kRunNotStartedCaption));
        ctx_.prompts().information(this, QString::fromStdString(refused));
        finished_ = true;
        return;
    }
    if (options_.intersection) {
        setWindowTitle(QString::fromUtf8(kIntersectionCaption));
        setStatus(QString::fromUtf8(kTextIntersection));
        repaint();
        finished_ = true;
        return;
    }
    if (!startDespiteReport()) {
        finished_ = true;
        done(QDialog::Rejected);
        return;
    }
    runAndAftermath();
    finished_ = true;
}

bool RunWindow::startDespiteReport() {
    // A run on a week proved impossible only ends with lessons left over; the user is told why before
    // waiting for it, and may still start it to get as far as the rules allow.
    const FeasibilityReport report = feasibilityReport(ctx_.model());
    if (!report.infeasible()) return true;
    return ctx_.prompts().yesNo(this,
                                QString::fromStdString(report.text()) + QString::fromUtf8(kStartAnyway));
}

void RunWindow::runAndAftermath() {
    hideStatus();
    repaint();
    running_ = true;
    // The placements present before the run are the fallback.
    engine_->saveBestState();
    summary_ = engine_->run(options_.engine);
    if (afterDriver_ && summary_.started) afterDriver_(*engine_, summary_);
    showPinnedHint(summary_.pinnedRestricted);
    // A proof the report gave was shown before the run; one of the exact stage is news.
    if (summary_.provedImpossible && summary_.exactRan && !summary_.explanation.empty())
        ctx_.prompts().information(this, QString::fromStdString(summary_.explanation));

    setStatus(QString::fromUtf8(kTextPleaseWait));
    observer_->flush();
    repaint();
    ui->exitButton->setEnabled(true);
    if (summary_.started) engine_->aftermath();
    running_ = false;
    ui->exitButton->setEnabled(true);
    hideStatus();
}

void RunWindow::showPinnedHint(int count) {
    Model& m = ctx_.model();
    if (count <= 0 || m.run.pinnedHintShown == count) return;
    m.run.pinnedHintShown = count;
    ui->pinnedHintLabel->setText(QString::fromStdString(pinnedRestrictedHint(count)));
    ui->pinnedHintLabel->setVisible(true);
}

void RunWindow::FormKeyPress(int key) {
    // Only a run can be stopped; outside one the status line would tell something untrue.
    if (key != kEscape || !running_) return;
    engine_->requestStop();
    setStatus(QString::fromUtf8(kTextStopping));
}

void RunWindow::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool closing = key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (closing && finished_ && !running_) {
        // Once the showing is over Esc and Enter close the window, as "ÇIKIŞ" does.
        event->accept();
        closeWindow();
        return;
    }
    if (key == Qt::Key_Escape) {
        // During a run Esc stops it; it never closes the window then.
        FormKeyPress(kEscape);
        event->accept();
        return;
    }
    // Enter before the showing is over does nothing: no button is pressed by it during a run.
    if (closing) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void RunWindow::closeWindow() {
    if (running_) return;
    accept();
}

void RunWindow::reject() {
    if (running_) return;
    QDialog::reject();
}

} // namespace torvik

#include "moc_RunWindow.cpp"
