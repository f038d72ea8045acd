// torvik-cli check: the run's start checks, the feasibility report of a stored week and, when that finds
// nothing, the exact stage's proof within a budget, so a script can tell before a run whether the week can
// be completed at all. Nothing is written.
#include "CliCommands.h"

#include "Diagnostics.h"
#include "RunTexts.h"
#include "SchoolTables.h"
#include "WeekIO.h"
#include "exact/ExactStage.h"

#include <chrono>
#include <cmath>
#include <memory>

namespace torvik::cli {

namespace {

constexpr double kDefaultBudgetSeconds = 60.0;

// The budget in seconds, or a negative number after printing why it is wrong.
double parseBudget(const Args& args) {
    if (!args.flag(QStringLiteral("--budget"))) return kDefaultBudgetSeconds;
    bool ok = false;
    const QString given = args.option(QStringLiteral("--budget"));
    const double seconds = given.toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds <= 0) {
        printError(QStringLiteral("Geçersiz süre: %1 (0'dan büyük bir saniye sayısı olmalı)").arg(given));
        return -1;
    }
    return seconds;
}

// The week in storage numbering (0..5), or -1 after printing why the options are wrong.
int parseWeek(const Args& args) {
    static const QStringList known{QStringLiteral("--database"), QStringLiteral("--week"),
                                   QStringLiteral("--budget")};
    for (int i = 0; i < args.values.size(); ++i) {
        const QString& v = args.values[i];
        if (!known.contains(v)) {
            printError(QStringLiteral("Bilinmeyen seçenek: %1 (seçenekler için: torvik-cli --help)").arg(v));
            return -1;
        }
        if (i + 1 >= args.values.size()) {
            printError(QStringLiteral("%1 seçeneğinin değeri eksik.").arg(v));
            return -1;
        }
        ++i;
    }
    if (!args.flag(QStringLiteral("--week"))) return 0;
    bool ok = false;
    const int shown = args.option(QStringLiteral("--week")).toInt(&ok);
    if (!ok || shown < 1 || shown > kWeeks) {
        printError(QStringLiteral("Geçersiz hafta: %1 (1 ile %2 arasında olmalı)")
                       .arg(args.option(QStringLiteral("--week")))
                       .arg(kWeeks));
        return -1;
    }
    return shown - 1;
}

} // namespace

int runCheck(const Args& args) {
    const int week = parseWeek(args);
    if (week < 0) return kExitError;
    const double budget = parseBudget(args);
    if (budget < 0) return kExitError;

    OpenedSchool opened;
    if (!openAndLoadWeek(databaseArgument(args), week, opened)) return kExitError;
    const std::unique_ptr<Model>& model = opened.model;

    // A week the run refuses to start cannot be completed by it either.
    const std::string refused = startCheckMessage(*model);
    if (!refused.empty()) printLine(QStringLiteral("Atama başlatılamaz: ") + QString::fromStdString(refused));
    const FeasibilityReport report = feasibilityReport(*model);
    if (!refused.empty() || report.infeasible()) {
        printLine(QString::fromStdString(report.text()));
        return kExitIncomplete;
    }
    // Nothing cheap proves the week impossible: the exact stage decides, within the budget.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(std::min(budget, 1e6)));
    const RunControl control(deadline);
    const exact::SatSolver::Poll poll = [&] { return control.shouldEnd(); };
    exact::EncodingOptions options;
    options.control = &control;
    exact::ExactStage stage(*model, options);
    const exact::ExactResult result = stage.solve(poll);
    for (const Finding& f : report.findings)
        if (!f.proof) printLine(QStringLiteral("Uyarı: ") + QString::fromStdString(f.text));
    if (result.outcome == exact::Outcome::Satisfiable) {
        printLine(QStringLiteral("Bu hafta tamamlanabilir: bütün dersler kurallara uyarak yerleşebilir."));
        return kExitOk;
    }
    if (result.outcome == exact::Outcome::Unsatisfiable) {
        const exact::Explanation why = exact::explainImpossible(*model, &control);
        printLine(
            QString::fromStdString(why.found ? why.text : std::string(exact::kTextCannotComplete) + "."));
        return kExitIncomplete;
    }
    printLine(QStringLiteral("Süre içinde karar verilemedi: haftanın tamamlanıp tamamlanamayacağı henüz "
                             "belli değil (daha uzun bir süre için --budget)."));
    return kExitUndecided;
}

} // namespace torvik::cli
