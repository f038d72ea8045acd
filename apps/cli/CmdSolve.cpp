// torvik-cli solve: the run window's road without a window — load the week, the start checks, the driver
// and the completion search, the aftermath, store placements and open hours — with a progress line on
// stderr and Ctrl-C as Esc, and why each lesson left over is left over.
#include "CliCommands.h"

#include "Diagnostics.h"
#include "Engine.h"
#include "RunTexts.h"
#include "SchoolTables.h"
#include "WeekIO.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace torvik::cli {

namespace {

bool stderrIsTerminal() {
#ifdef Q_OS_WIN
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(fileno(stderr)) != 0;
#endif
}

// The only thing the signal handler touches; lock-free, so setting it from a handler is safe.
std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void onInterrupt(int) {
    g_interrupted.store(true);
}

// Ctrl-C sets the flag for as long as the guard lives (the run and the storing after it), so an
// interrupted run still reaches the aftermath and writes its best state; the old handler comes back after.
class InterruptGuard {
public:
    InterruptGuard() {
        g_interrupted.store(false);
        previous_ = std::signal(SIGINT, onInterrupt);
    }
    ~InterruptGuard() { std::signal(SIGINT, previous_ == SIG_ERR ? SIG_DFL : previous_); }
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

private:
    void (*previous_)(int) = SIG_DFL;
};

struct SolveOptions {
    QString database;
    int week = 0; // storage numbering 0..5; the user gives 1..6 as the windows show it
    bool json = false;
    RunOptions run; // --gaps, --no-complete, --budget
};

constexpr double kDefaultBudgetSeconds = 60.0;

// Parses the options, or prints why they are wrong and returns false.
bool parseOptions(const Args& args, SolveOptions& out) {
    static const QStringList known{QStringLiteral("--database"),    QStringLiteral("--week"),
                                   QStringLiteral("--gaps"),        QStringLiteral("--json"),
                                   QStringLiteral("--no-complete"), QStringLiteral("--budget"),
                                   QStringLiteral("--threads"),     QStringLiteral("--force"),
                                   QStringLiteral("--fastest")};
    static const QStringList withValue{QStringLiteral("--database"), QStringLiteral("--week"),
                                       QStringLiteral("--budget"), QStringLiteral("--threads")};
    for (int i = 0; i < args.values.size(); ++i) {
        const QString& v = args.values[i];
        if (!known.contains(v)) {
            printError(QStringLiteral("Bilinmeyen seçenek: %1 (seçenekler için: torvik-cli --help)").arg(v));
            return false;
        }
        if (withValue.contains(v)) {
            if (i + 1 >= args.values.size()) {
                printError(QStringLiteral("%1 seçeneğinin değeri eksik.").arg(v));
                return false;
            }
            ++i;
        }
    }
    out.database = databaseArgument(args);
    if (args.flag(QStringLiteral("--week"))) {
        bool ok = false;
        const int shown = args.option(QStringLiteral("--week")).toInt(&ok);
        if (!ok || shown < 1 || shown > kWeeks) {
            printError(QStringLiteral("Geçersiz hafta: %1 (1 ile %2 arasında olmalı)")
                           .arg(args.option(QStringLiteral("--week")))
                           .arg(kWeeks));
            return false;
        }
        out.week = shown - 1;
    }
    out.run.budgetSeconds = kDefaultBudgetSeconds;
    // The search and the exact copies share every core; the week stored does not depend on how many
    // unless --fastest asks for the first answer in time.
    out.run.threads = std::max(2, static_cast<int>(std::thread::hardware_concurrency()));
    out.run.reproducible = !args.flag(QStringLiteral("--fastest"));
    if (args.flag(QStringLiteral("--threads"))) {
        bool ok = false;
        const QString given = args.option(QStringLiteral("--threads"));
        const int threads = given.toInt(&ok);
        if (!ok || threads < 1 || threads > 256) {
            printError(
                QStringLiteral("Geçersiz iş parçacığı sayısı: %1 (1 ile 256 arasında olmalı)").arg(given));
            return false;
        }
        out.run.threads = threads;
    }
    if (args.flag(QStringLiteral("--budget"))) {
        bool ok = false;
        const QString given = args.option(QStringLiteral("--budget"));
        const double seconds = given.toDouble(&ok);
        if (!ok || !std::isfinite(seconds) || seconds <= 0) {
            printError(QStringLiteral("Geçersiz süre: %1 (0'dan büyük bir saniye sayısı olmalı)").arg(given));
            return false;
        }
        out.run.budgetSeconds = seconds;
    }
    out.json = args.flag(QStringLiteral("--json"));
    out.run.gapImprovement = args.flag(QStringLiteral("--gaps"));
    // The completion search is what makes a tight week complete, so it is on unless turned off.
    out.run.complete = !args.flag(QStringLiteral("--no-complete"));
    return true;
}

// The run's figures on stderr a few times a second: on a terminal one line redrawn in place, otherwise (a
// log file, a pipe) one line per update, and only when it says something new. Ctrl-C becomes the stop
// flag at the engine's message-loop points, exactly where the window's Esc arrives.
class ProgressLine final : public RunObserver {
public:
    explicit ProgressLine(bool terminal) : terminal_(terminal) {}
    void attach(Engine* engine) { engine_ = engine; }

    void figures(const RunFigures& f) override {
        last_ = f;
        if (f.level != 0) stages_.setLevel(f.level);
        seen_ = true;
        maybePrint();
    }
    void letMessagesRun() override {
        if (g_interrupted.load(std::memory_order_relaxed) && engine_) {
            engine_->requestStop();
            if (!stopping_) {
                stopping_ = true;
                const std::string line = std::string(seen_ && terminal_ ? "\n" : "") + kTextStopping + "\n";
                std::fputs(line.c_str(), stderr);
                std::fflush(stderr);
            }
        }
        maybePrint();
    }
    void stage(const RunStage& stage) override {
        stages_.stage(stage);
        maybePrint();
    }
    void stageClock(double spent, double budget) override { stages_.clock(spent, budget); }

    // The last figures, and on a terminal a line break so the summary starts on a line of its own.
    void finish() {
        if (!seen_) return;
        print();
        if (terminal_) std::fputc('\n', stderr);
        std::fflush(stderr);
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kInterval = std::chrono::milliseconds(200);

    void maybePrint() {
        if (!seen_) return;
        const auto now = Clock::now();
        if (now - lastPrint_ < kInterval) return;
        lastPrint_ = now;
        print();
    }
    void print() {
        const QString elapsed =
            QString::fromStdString(engine_ ? elapsedText(engine_->elapsedSeconds()) : std::string());
        QString step = QString::fromStdString(stages_.text());
        if (step.isEmpty()) step = QString::fromStdString(stageText({StageKind::Level, last_.level, 0}));
        const QString line = step + QStringLiteral("  Atanan: %") + QString::number(last_.percent) +
                             QStringLiteral("  Kalan saat: ") + QString::number(last_.unplacedHours) + u'/' +
                             QString::number(last_.totalHours) + QStringLiteral("  Karnıyarık: ") +
                             QString::number(last_.bestGapCount) + QStringLiteral("  Süre: ") + elapsed;
        if (!terminal_) {
            if (line == printed_) return;
            printed_ = line;
            const QByteArray bytes = (line + u'\n').toUtf8();
            std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
            std::fflush(stderr);
            return;
        }
        // Trailing blanks wipe what a longer earlier line left behind.
        const QByteArray bytes = ('\r' + line.leftJustified(widest_)).toUtf8();
        widest_ = std::max(widest_, int(line.size()));
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        std::fflush(stderr);
    }

    const bool terminal_;
    Engine* engine_ = nullptr;
    RunFigures last_;
    StageLine stages_;
    bool seen_ = false;
    bool stopping_ = false;
    int widest_ = 0;
    QString printed_;
    Clock::time_point lastPrint_{};
};

const char* stageName(CompletedBy by) {
    switch (by) {
    case CompletedBy::Driver:
        return "driver";
    case CompletedBy::Search:
        return "search";
    case CompletedBy::Exact:
        return "exact";
    case CompletedBy::None:
        break;
    }
    return "none";
}

// The summary in its printed order; later stages append their keys here.
std::vector<std::pair<QString, QJsonValue>> summaryFields(const TimetableCounts& c, const RunSummary& run,
                                                          double seconds) {
    const double stageSeconds = run.completedBy == CompletedBy::Exact    ? run.exactSeconds
                                : run.completedBy == CompletedBy::Search ? run.completeSeconds
                                                                         : 0.0;
    return {
        {QStringLiteral("elements"), c.blocks},
        {QStringLiteral("placed"), c.placed},
        {QStringLiteral("unplaced"), c.unplaced},
        {QStringLiteral("hours"), c.hours},
        {QStringLiteral("unplaced_hours"), c.unplacedHours},
        {QStringLiteral("gaps"), c.gaps},
        {QStringLiteral("levels"), run.levels},
        {QStringLiteral("seconds"), seconds},
        {QStringLiteral("completed"), run.completed},
        {QStringLiteral("complete_seconds"), run.completeSeconds},
        {QStringLiteral("stage"), QString::fromLatin1(stageName(run.completedBy))},
        {QStringLiteral("stage_seconds"), stageSeconds},
        {QStringLiteral("exact_seconds"), run.exactSeconds},
        {QStringLiteral("portfolio_member"), run.portfolioWinner},
        {QStringLiteral("member_work"), static_cast<double>(run.winnerWork)},
        {QStringLiteral("proved_impossible"), run.provedImpossible},
        {QStringLiteral("proof_seconds"), run.proofSeconds},
        {QStringLiteral("gaps_before"), run.gapsBefore},
        {QStringLiteral("gaps_after"), run.gapsAfter},
        {QStringLiteral("result"), run.started ? QString::fromUtf8(runResultText(run.stopped)) : QString()},
    };
}

// The why-not text of every block the run left unplaced, one entry per block in slot order.
QJsonArray whyNotTexts(const Model& m) {
    QJsonArray out;
    for (int e = 1; e <= m.blockCount; ++e)
        if (!m.blocks[e].placed) out.append(QString::fromStdString(whyNot(m, e).text()));
    return out;
}

// `whyNot` and `explanation` go into the JSON object only: the plain summary stays one "key: value" line per
// key, and the texts are on stderr in both forms.
void printSummary(const std::vector<std::pair<QString, QJsonValue>>& fields, bool json,
                  const QJsonArray& whyNot, const std::string& explanation) {
    if (json) {
        QJsonObject o;
        for (const auto& [key, value] : fields) o.insert(key, value);
        o.insert(QStringLiteral("explanation"), QString::fromStdString(explanation));
        o.insert(QStringLiteral("why_not"), whyNot);
        printLine(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
        return;
    }
    for (const auto& [key, value] : fields) {
        QString text;
        if (value.isString())
            text = value.toString();
        else if (value.isBool())
            text = value.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
        else if (key.endsWith(QLatin1String("seconds")))
            text = QString::number(value.toDouble(), 'f', 3);
        else
            text = QString::number(value.toInt());
        printLine(key + QStringLiteral(": ") + text);
    }
}

} // namespace

namespace {

// Why solve refused to start or to store, for --json: a short code and the message printed on stderr.
struct Refusal {
    const char* error = nullptr; // "options", "in_use", "open", "start_check", "changed", "store"
    QString message;
};

int solveWeek(const Args& args, const SolveOptions& options, Refusal& refusal, const QStringList& printed) {
    // What printError printed since the last refusal point, as the refusal's message.
    qsizetype mark = printed.size();
    const auto refuse = [&](const char* error) {
        refusal.error = error;
        refusal.message = printed.mid(mark).join(u'\n');
        return kExitError;
    };
    if (!mayWriteDatabase(args, options.database)) return refuse("in_use");
    mark = printed.size();
    OpenedSchool opened;
    if (!openAndLoadWeek(options.database, options.week, opened, true)) return refuse("open");
    SchoolTables& factory = *opened.factory;
    std::unique_ptr<Model>& model = opened.model;
    mark = printed.size();
    const std::string refused = startCheckMessage(*model);
    if (!refused.empty()) {
        printError(QString::fromStdString(refused));
        return refuse("start_check");
    }

    ProgressLine progress(stderrIsTerminal());
    Engine engine(*model, &progress);
    progress.attach(&engine);
    RunSummary summary;
    QElapsedTimer clock;
    {
        InterruptGuard guard;
        clock.start();
        // The pre-run placements are the fallback, as in the run window.
        engine.saveBestState();
        summary = engine.run(options.run);
        if (summary.started) engine.aftermath();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        progress.finish();
        mark = printed.size();
        try {
            // Another program may have stored this week meanwhile; its work is not overwritten unasked.
            if (storeWeek(factory, *model, args.flag(QStringLiteral("--force")) ? nullptr : &opened.stamp) ==
                StoreOutcome::ChangedSinceRead) {
                printError(
                    QStringLiteral("Hafta, atama sürerken başka bir işlem tarafından değiştirildi; atama "
                                   "sonucu kaydedilmedi. (Üzerine yazmak için: --force)"));
                return refuse("changed");
            }
        } catch (const DatabaseError& e) {
            printError(QStringLiteral("Atama sonucu veritabanına yazılamadı.\n%1").arg(e.message()));
            return refuse("store");
        }
        const TimetableCounts counts = engine.counts();
        if (summary.pinnedRestricted > 0)
            printError(QString::fromStdString(pinnedRestrictedHint(summary.pinnedRestricted)));
        if (summary.provedImpossible) printError(QString::fromStdString(summary.explanation));
        // Why each lesson is left over, from the timetable as stored: which rule and which other lesson
        // or setting stands in the way on each day.
        const std::string why = unplacedWhyNotText(*model);
        if (!why.empty())
            printError(QStringLiteral("Yerleştirilemeyen dersler:\n") + QString::fromStdString(why));
        printSummary(summaryFields(counts, summary, seconds), options.json, whyNotTexts(*model),
                     summary.explanation);
        return counts.unplaced == 0 ? kExitOk : kExitIncomplete;
    }
}

} // namespace

int runSolve(const Args& args) {
    // Every refusal is printed on stderr; with --json it is also the one JSON object on stdout, so that a
    // script reading the summary always gets an object: {"error": "start_check", "message": "..."}.
    QStringList printed;
    const auto previous = setErrorListener([&printed](const QString& text) { printed << text; });
    struct Restore {
        std::function<void(const QString&)> listener;
        ~Restore() { setErrorListener(std::move(listener)); }
    } restore{previous};
    SolveOptions options;
    Refusal refusal;
    int code = kExitError;
    if (parseOptions(args, options)) {
        code = solveWeek(args, options, refusal, printed);
    } else {
        refusal.error = "options";
        refusal.message = printed.join(u'\n');
    }
    if (code == kExitError && args.flag(QStringLiteral("--json")) && refusal.error)
        printSolveRefusal(refusal.error, refusal.message);
    return code;
}

void printSolveRefusal(const char* error, const QString& message) {
    QJsonObject o;
    o.insert(QStringLiteral("error"), QString::fromLatin1(error));
    o.insert(QStringLiteral("message"), message);
    printLine(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
}

} // namespace torvik::cli
