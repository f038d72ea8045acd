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
    d.Label2 = ui->Label2;
    d.Label3 = ui->Label3;
    d.Label4 = ui->Label4;
    d.Label5 = ui->Label5;
    d.Label6 = ui->Label6;
    d.Label7 = ui->Label7;
    d.Label8 = ui->Label8;
    d.Label9 = ui->Label9;
    d.Label10 = ui->Label10;
    d.Label11 = ui->Label11;
    d.Label13 = ui->Label13;
    d.Label14 = ui->Label14;
    d.Label15 = ui->Label15;
    d.Label16 = ui->Label16;
    d.ProgressBar1 = ui->ProgressBar1;
    d.BitBtn1 = ui->BitBtn1;
    Model& model = ctx_.model();
    observer_ = std::make_unique<RunWindowObserver>(model, d, [this] { return engine_->elapsedText(); });
    observer_->messageShown = [this](const std::string& text) {
        ctx_.prompts().information(this, QString::fromStdString(text));
    };
    engine_ = std::make_unique<Engine>(model, observer_.get());

    connect(ui->BitBtn1, &QPushButton::clicked, this, &RunWindow::BitBtn1Click);
}

RunWindow::~RunWindow() = default;

int RunWindow::execRun(const RunWindowOptions& options) {
    options_ = options;
    return exec();
}

void RunWindow::showAssignmentCounts(int assignmentCount) {
    assignmentCount_ = assignmentCount;
    ui->Label3->setText(QStringLiteral("Toplam Ders Sayisi: ") + QString::number(assignmentCount));
    ui->Label4->setText(QStringLiteral("Atanmiş Ders Sayisi:0"));
    ui->Label5->setText(QStringLiteral("Kalan Ders Sayisi:  ") + QString::number(assignmentCount));
}

void RunWindow::setBlockShown(std::function<void(int)> hook) {
    observer_->blockShown = std::move(hook);
}

void RunWindow::setStageText(const QString& text) {
    ui->Label6->setText(text);
}

void RunWindow::setClock(Engine::Clock clock) {
    engine_->setClock(std::move(clock));
}

void RunWindow::setPumpInterval(int milliseconds) {
    observer_->setPumpInterval(milliseconds);
}

void RunWindow::setStatus(const QString& text) {
    ui->Label12->setText(text);
    ui->Label12->setVisible(true);
}

void RunWindow::hideStatus() {
    ui->Label12->setVisible(false);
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
    for (QLabel* l : {ui->Label2, ui->Label7, ui->Label8, ui->Label9, ui->Label10, ui->Label13, ui->Label16})
        l->clear();
    // Nothing of the previous run may stand while this one has not begun.
    for (QLabel* l : {ui->Label6, ui->Label11, ui->Label15}) l->clear();
    ui->Label11->setVisible(false);
    ui->ProgressBar1->setValue(ui->ProgressBar1->minimum());
    if (assignmentCount_ >= 0) showAssignmentCounts(assignmentCount_);
    ui->HintLabel->setVisible(false);
    observer_->reset();
    setWindowTitle(QString::fromUtf8(kRunWindowCaption));
}

void RunWindow::FormActivate() {
    // One run per showing: activation comes again after every message box the run shows.
    if (!runPending_) return;
    runPending_ = false;

    Model& m = ctx_.model();
    m.run.stop = 0;
    ui->Label14->clear();
    repaint();

    const std::string refused = startCheckMessage(m);
    if (!refused.empty()) {
        ctx_.prompts().information(this, QString::fromStdString(refused));
        finished_ = true;
        return;
    }
    if (options_.intersection) {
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
    ui->BitBtn1->setEnabled(true);
    if (summary_.started) engine_->aftermath();
    running_ = false;
    ui->BitBtn1->setEnabled(true);
    hideStatus();
}

void RunWindow::showPinnedHint(int count) {
    Model& m = ctx_.model();
    if (count <= 0 || m.run.pinnedHintShown == count) return;
    m.run.pinnedHintShown = count;
    ui->HintLabel->setText(QString::fromStdString(pinnedRestrictedHint(count)));
    ui->HintLabel->setVisible(true);
}

void RunWindow::FormKeyPress(int key) {
    // Only a run can be stopped; outside one the status line would tell something untrue.
    if (key != kEscape || !running_) return;
    engine_->requestStop();
    setStatus(QString::fromUtf8(kTextStopping));
}

void RunWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Esc stops a run; it never closes the window, which only "ÇIKIŞ" does.
        FormKeyPress(kEscape);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void RunWindow::BitBtn1Click() {
    if (running_) return;
    accept();
}

void RunWindow::reject() {
    if (running_) return;
    QDialog::reject();
}

} // namespace torvik

#include "moc_RunWindow.cpp"
