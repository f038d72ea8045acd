// The run window on a real context, offscreen: a complete run and its labels, Esc keeping the best state,
// the start checks, the question before a week proved impossible, the completion stage and Esc during it,
// "Kesişim hesapla", one run per showing, the throttled message loop and "Sure:"; the texts the window's
// observer makes of each report of the engine.
// Every timetable a run leaves is checked against the hard rules by the independent checker.
#include "Diagnostics.h"
#include "RuleChecker.h"
#include "RunTexts.h"
#include "RunWindow.h"
#include "RunWindowObserver.h"
#include "SchoolWriter.h"
#include "TestContext.h"
#include "TestSchools.h"
#include "WeekIO.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <vector>

using namespace torvik;
using namespace torvik::test;

namespace {

void loadSchool(TestContext& t, const WeekData& school) {
    writeSchool(t.db(), school);
    Model& m = t.ctx().model();
    m.run.currentWeek = 0;
    const LoadResult r = loadWeek(t.factory(), m, 0);
    if (!r.ok) qFatal("load: %s", r.message.c_str());
}

QString text(RunWindow& w, const char* label) {
    return w.findChild<QLabel*>(QLatin1String(label))->text();
}

// Shown as far as the window is concerned; the window itself is hidden once it has closed.
bool visible(RunWindow& w, const char* label) {
    return !w.findChild<QLabel*>(QLatin1String(label))->isHidden();
}

QPushButton* exitButton(RunWindow& w) {
    return w.findChild<QPushButton*>(QStringLiteral("exitButton"));
}

// Shows the window modally, as the editor does, and presses "ÇIKIŞ" once the showing is over. `turn` is
// called at every turn of the message loop meanwhile, also from inside the run.
int execAndClose(RunWindow& w, const RunWindowOptions& options, const std::function<void()>& turn = {}) {
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, &w, [&] {
        if (turn) turn();
        if (w.isVisible() && w.finished() && !w.running() && exitButton(w)->isEnabled())
            QTest::mouseClick(exitButton(w), Qt::LeftButton);
    });
    poll.start();
    return w.execRun(options);
}

std::vector<std::string> violations(TestContext& t) {
    const Model& m = t.ctx().model();
    WeekData data = readWeek(t.factory(), 0);
    applyPlacements(data, m);
    auto out = checkTimetable(data);
    for (auto& v : checkInvariants(m)) out.push_back(v);
    return out;
}

int unplaced(const Model& m) {
    int n = 0;
    for (int e = 1; e <= m.blockCount; ++e) n += m.blocks[e].placed == 0;
    return n;
}

int count(const QStringList& list, const char* text) {
    return int(list.count(QString::fromUtf8(text)));
}

} // namespace

class TestRunWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { isolateSettings(); }

    // What the engine reports, typed, becomes the labels' texts as the window has always shown them.
    void observerTexts_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* name, const char* label, const char* expected) {
            QTest::newRow(name) << QString::fromLatin1(label) << QString::fromUtf8(expected);
        };
        row("start", "blockCountLabel", "Toplam Eleman Sayisi:40");
        row("percent", "percentLabel", "87%");
        row("remaining", "remainingCountLabel", "Kalan Eleman Sayisi:5");
        row("assigned", "assignedCountLabel", "Atanan Eleman Sayisi:35");
        row("best gaps", "gapCountLabel", "Karnıyarık Adedi:9");
        row("hours", "hoursLabel", "Saat: 7/52");
        row("strategy", "strategyLabel", "e9");
        row("caption", "caption", "11");
        row("level", "level", "Düzey: 4");
        row("completion", "completion", "Düzey: 4 · Tamamlama: 3 ders kaldı · kalan süre 48 / 60 sn");
        row("exact search", "exact search", "Düzey: 4 · Tam çözüm aranıyor · kalan süre 48 / 60 sn");
        row("exact search beside the search", "exact beside search",
            "Düzey: 4 · Tamamlama: 3 ders kaldı · Tam çözüm aranıyor · kalan süre 48 / 60 sn");
        row("exact stage stopped", "exact stopped", "Düzey: 4 · Tamamlama: 0 ders kaldı · kalan süre 48 / 60 sn");
        row("exact solution", "exact solution", "Düzey: 4 · Tam çözüm: 0 ders kaldı · kalan süre 48 / 60 sn");
        row("impossible", "impossible",
            "Düzey: 4 · Bu hafta bu kurallarla tamamlanamaz · kalan süre 48 / 60 sn");
        row("gap stage", "gap stage", "Düzey: 4 · Karnıyarık azaltılıyor · kalan süre 48 / 60 sn");
        row("stage before any level", "no level", "Tamamlama: 2 ders kaldı");
        row("completed with lessons left", "message", "ATAMA SONUCLANDI\n5 ders yerleştirilemedi.");
        row("stopped", "stopped", "ATAMA DURDURULDU");
    }
    void observerTexts() {
        QFETCH(QString, label);
        QFETCH(QString, expected);
        Model model;
        QWidget window;
        RunDisplay d;
        d.window = &window;
        QLabel* const labels[] = {
            d.percentLabel = new QLabel(&window),        d.blockCountLabel = new QLabel(&window),
            d.remainingCountLabel = new QLabel(&window), d.assignedCountLabel = new QLabel(&window),
            d.stageLabel = new QLabel(&window),          d.gapCountLabel = new QLabel(&window),
            d.strategyLabel = new QLabel(&window),       d.hoursLabel = new QLabel(&window)};
        const char* const names[] = {"percentLabel",       "blockCountLabel", "remainingCountLabel",
                                     "assignedCountLabel", "stageLabel",      "gapCountLabel",
                                     "strategyLabel",      "hoursLabel"};
        RunWindowObserver o(model, d, {});
        QString message;
        o.messageShown = [&](const std::string& text) { message = QString::fromStdString(text); };
        o.setPumpInterval(0);

        RunFigures f;
        f.blockCount = 40;
        f.bestUnplacedCount = 5;
        f.assignedCount = 35;
        f.percent = 87;
        f.unplacedHours = 7;
        f.totalHours = 52;
        f.bestGapCount = 9;
        f.level = 4;
        o.runStarted(40);
        o.strategy(Strategy::MakeRoomForLongLesson);
        o.gaps(11);
        const std::map<QString, std::vector<RunStage>> stages{
            {QStringLiteral("completion"), {{StageKind::Completion, 4, 3}}},
            {QStringLiteral("exact search"), {{StageKind::ExactSearch, 4, 3}}},
            {QStringLiteral("exact beside search"),
             {{StageKind::Completion, 4, 5}, {StageKind::ExactSearch, 4, 5}, {StageKind::Completion, 4, 3}}},
            {QStringLiteral("exact stopped"),
             {{StageKind::ExactSearch, 4, 5}, {StageKind::Completion, 4, 0}, {StageKind::ExactStopped, 4, 0}}},
            {QStringLiteral("exact solution"), {{StageKind::Completion, 4, 3}, {StageKind::ExactSolution, 4, 0}}},
            {QStringLiteral("impossible"), {{StageKind::Impossible, 4, 3}}},
            {QStringLiteral("gap stage"), {{StageKind::GapReduction, 4, 0}}}};
        if (label == QLatin1String("no level")) {
            f.level = 0;
            o.figures(f);
            o.stage({StageKind::Completion, 0, 2});
        } else {
            o.figures(f);
            o.stage({StageKind::Level, 4, 0});
            if (const auto it = stages.find(label); it != stages.end()) {
                for (const RunStage& stage : it->second) o.stage(stage);
                o.stageClock(12.4, 60);
            }
        }
        if (label == QLatin1String("message")) o.runEnded(false);
        if (label == QLatin1String("stopped")) o.runEnded(true);
        o.flush();

        QString shown;
        if (label == QLatin1String("caption"))
            shown = window.windowTitle();
        else if (label == QLatin1String("message") || label == QLatin1String("stopped"))
            shown = message;
        else {
            shown = d.stageLabel->text(); // the rows that name a stage read the stage label
            for (std::size_t i = 0; i < std::size(names); ++i)
                if (label == QLatin1String(names[i])) shown = labels[i]->text();
        }
        QCOMPARE(shown, expected);
    }

    void greedyRunCompletesAndShowsFigures() {
        TestContext t;
        loadSchool(t, easySchool().build());
        RunWindow w(t.ctx());
        QCOMPARE(w.windowTitle(),
                 QStringLiteral(" Atama Yapılıyor... Esc tuşu ile atamayı durdurabilirsiniz."));
        QCOMPARE(exitButton(w)->text(), QStringLiteral("&ÇIKIŞ"));
        QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
        int shownSlot = 0;
        bool exitDisabledDuringRun = false;
        w.setBlockShown([&](int e) {
            shownSlot = e;
            exitDisabledDuringRun = !exitButton(w)->isEnabled();
        });

        QCOMPARE(execAndClose(w, {}), int(QDialog::Accepted));

        const Model& m = t.ctx().model();
        QCOMPARE(t.prompts().texts(), QStringList{QStringLiteral("ATAMA SONUCLANDI")});
        QCOMPARE(text(w, "percentLabel"), QStringLiteral("100%"));
        QCOMPARE(text(w, "blockCountLabel"), QStringLiteral("Toplam Eleman Sayisi:%1").arg(m.blockCount));
        QCOMPARE(text(w, "remainingCountLabel"), QStringLiteral("Kalan Eleman Sayisi:0"));
        QCOMPARE(text(w, "assignedCountLabel"), QStringLiteral("Atanan Eleman Sayisi:%1").arg(m.blockCount));
        QCOMPARE(text(w, "stageLabel"), QStringLiteral("Düzey: 1"));
        QVERIFY(text(w, "hoursLabel").startsWith(QStringLiteral("Saat: 0/")));
        QVERIFY(text(w, "gapCountLabel").startsWith(QStringLiteral("Karnıyarık Adedi:")));
        QVERIFY(visible(w, "gapCountLabel"));
        QVERIFY(!visible(w, "statusLabel"));
        QVERIFY(!visible(w, "strategyLabel"));
        QVERIFY(text(w, "elapsedLabel").startsWith(QStringLiteral("Sure:")));
        QVERIFY(!text(w, "teacherLabel").isEmpty());
        QVERIFY(shownSlot >= 1 && shownSlot <= m.blockCount);
        QCOMPARE(w.findChild<QProgressBar*>(QStringLiteral("progressBar"))->value(), m.blockCount);
        // The gap count becomes the caption.
        bool number = false;
        w.windowTitle().toInt(&number);
        QVERIFY(number);
        QVERIFY(exitDisabledDuringRun);
        QVERIFY(exitButton(w)->isEnabled());

        QCOMPARE(unplaced(m), 0);
        QCOMPARE(m.run.automaticRun, 0);
        for (int e = 1; e <= m.blockCount; ++e) QCOMPARE(m.blocks[e].bestPlaced, 0);
        const auto bad = violations(t);
        QVERIFY2(bad.empty(), describe(bad).c_str());
    }

    void escStopsTheRunAndKeepsTheBestState() {
        TestContext t;
        SchoolBuilder b = crowdedSchool(7, 8, 9);
        addUnplaceableLesson(b);
        loadSchool(t, b.build());
        t.prompts().answers.enqueue(true); // start although the report proves a lesson cannot be placed
        RunWindow w(t.ctx());
        w.setPumpInterval(0); // every turn of the loop reaches the test, so Esc comes in level 1
        bool pressed = false;
        QString statusAfterEsc;
        bool escClosedWindow = false;
        bool enterClosedWindow = true;
        const int result = execAndClose(w, {}, [&] {
            if (pressed || !w.running() || !text(w, "stageLabel").startsWith(QStringLiteral("Düzey:")))
                return;
            pressed = true;
            // Enter during a run presses nothing.
            QTest::keyClick(&w, Qt::Key_Return);
            enterClosedWindow = !w.isVisible() || !w.running();
            QTest::keyClick(&w, Qt::Key_Escape);
            statusAfterEsc = visible(w, "statusLabel") ? text(w, "statusLabel") : QString();
            escClosedWindow = !w.isVisible();
            // A picture of the window in the middle of a run, for a person to look at.
            const QString out = qEnvironmentVariable("TORVIK_TEST_OUTPUT");
            if (!out.isEmpty() && QDir().mkpath(out)) w.grab().save(out + QStringLiteral("/run-window.png"));
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(pressed);
        QVERIFY(!escClosedWindow);
        QVERIFY(!enterClosedWindow);
        QCOMPARE(statusAfterEsc, QStringLiteral("Atama Durduruluyor..."));
        QCOMPARE(t.prompts().texts().size(), 2);
        QCOMPARE(t.prompts().lastText(), QStringLiteral("ATAMA DURDURULDU"));
        QVERIFY(w.lastSummary().stopped);
        QCOMPARE(w.lastSummary().levels, 1);

        // The aftermath put back the best state the labels reported.
        const Model& m = t.ctx().model();
        const QString remaining = text(w, "remainingCountLabel");
        QVERIFY(remaining.startsWith(QStringLiteral("Kalan Eleman Sayisi:")));
        const int best = remaining.mid(int(qstrlen("Kalan Eleman Sayisi:"))).toInt();
        QVERIFY(best >= 1); // the unplaceable lesson at least
        QCOMPARE(unplaced(m), best);
        QVERIFY(!visible(w, "statusLabel"));
        const auto bad = violations(t);
        QVERIFY2(bad.empty(), describe(bad).c_str());
    }

    void startChecksRefuseTheRun_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("class hours") << 0
                                     << QStringLiteral(
                                            "Lütfen '10-Ş' Sinifinin aldiğı dersleri kontrol edin.\n"
                                            "10-Ş: okulda 7 saat, dersleri 6 saat");
        QTest::newRow("no teacher") << 1 << QStringLiteral("Öğretmeni tanımlanmamış ders var.");
        QTest::newRow("both: class first")
            << 2
            << QStringLiteral("Lütfen '10-Ş' Sinifinin aldiğı dersleri kontrol edin.\n"
                              "10-Ş: okulda 7 saat, dersleri 6 saat");
    }
    void startChecksRefuseTheRun() {
        QFETCH(int, fault);
        QFETCH(QString, message);
        SchoolBuilder b = easySchool();
        WeekData& d = b.data();
        if (fault == 0 || fault == 2) d.classes[1].attendance[3] = {1, 3}; // one hour too many on Wednesday
        if (fault == 1 || fault == 2) d.assignments[0].teacherId = 0;
        TestContext t;
        loadSchool(t, d);
        RunWindow w(t.ctx());
        QCOMPARE(execAndClose(w, {}), int(QDialog::Accepted));
        QCOMPARE(t.prompts().texts(), QStringList{message});
        // No run took place, and the caption no longer says one is going on.
        QCOMPARE(w.windowTitle(), QStringLiteral("Atama Başlatılamadı"));
        const Model& m = t.ctx().model();
        QCOMPARE(unplaced(m), m.blockCount);
        QCOMPARE(m.run.automaticRun, 0);
        QVERIFY(text(w, "percentLabel").isEmpty());
        QVERIFY(!visible(w, "statusLabel"));
    }

    // A week the feasibility report proves impossible: the report and a question come before the run,
    // and only Yes starts it. The greedy test above shows a feasible week gets no question.
    void provedInfeasibleWeekAsksFirst_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes runs") << true;
        QTest::newRow("no closes without a run") << false;
    }
    void provedInfeasibleWeekAsksFirst() {
        QFETCH(bool, answer);
        TestContext t;
        SchoolBuilder b = easySchool();
        addUnplaceableLesson(b);
        loadSchool(t, b.build());
        const Model& m = t.ctx().model();
        const std::string report = feasibilityReport(m).text();
        t.prompts().answers.enqueue(answer);
        RunWindow w(t.ctx());

        const int result = execAndClose(w, {});

        QVERIFY(!w.isVisible());
        const auto& shown = t.prompts().shown;
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown[0].kind, QStringLiteral("yesNo"));
        QCOMPARE(shown[0].text, QString::fromStdString(report) +
                                    QStringLiteral("\n\nAtamayı yine de başlatmak istiyor musunuz?"));
        QVERIFY(shown[0].text.contains(QStringLiteral("KAPALI ÖĞRETMEN")));
        if (answer) {
            QCOMPARE(result, int(QDialog::Accepted));
            // The end message says how many lessons are left.
            QCOMPARE(t.prompts().texts().mid(1),
                     QStringList{QStringLiteral("ATAMA SONUCLANDI\n1 ders yerleştirilemedi.")});
            QCOMPARE(unplaced(m), 1); // the run placed everything the rules allow
            const auto bad = violations(t);
            QVERIFY2(bad.empty(), describe(bad).c_str());
        } else {
            QCOMPARE(result, int(QDialog::Rejected));
            QCOMPARE(shown.size(), 1);
            QCOMPARE(unplaced(m), m.blockCount);
            QCOMPARE(m.run.automaticRun, 0);
            QVERIFY(text(w, "percentLabel").isEmpty());
            QVERIFY(!visible(w, "statusLabel"));
        }
    }

    // A planted school (a complete timetable exists) the driver's 100 levels leave short: with the switch
    // the search completes it as one more stage; without it the run is the driver's.
    void completionStageCompletesTheWeek_data() {
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("exact"); // the search bounded to one step, so the exact stage completes it
        QTest::newRow("switch on") << true << false;
        QTest::newRow("switch on, the exact stage completes") << true << true;
        QTest::newRow("switch off") << false << false;
    }
    void completionStageCompletesTheWeek() {
        QFETCH(bool, complete);
        QFETCH(bool, exact);
        TestContext t;
        const WeekData school = plantedSchool(1, 4, 60).build();
        loadSchool(t, school);
        RunWindow w(t.ctx());
        w.setPumpInterval(0); // the stage takes a few milliseconds; every turn of the loop must show it
        RunWindowOptions o;
        o.engine.complete = complete;
        if (exact) {
            o.engine.completionStepLimit = 1;
            o.engine.searchRaces = false;
        }
        QStringList stages, exactShown;
        execAndClose(w, o, [&] {
            const QString stage = text(w, "stageLabel");
            if (w.running() && stage.startsWith(QStringLiteral("Tamamlama:")) &&
                (stages.isEmpty() || stages.last() != stage))
                stages << stage;
            if (w.running() && stage.contains(QStringLiteral("Tam çözüm aranıyor"))) exactShown << stage;
        });

        const Model& m = t.ctx().model();
        const QProgressBar* bar = w.findChild<QProgressBar*>(QStringLiteral("progressBar"));
        QCOMPARE(t.prompts().texts().first().split(u'\n').first(), QStringLiteral("ATAMA SONUCLANDI"));
        QCOMPARE(w.lastSummary().completionRan, complete);
        if (complete) {
            QCOMPARE(unplaced(m), 0);
            QVERIFY(!stages.isEmpty());
            // The figures went on during the stage as in the levels, and the bar, which showed the time
            // of the budget meanwhile, is full beside "100%".
            QCOMPARE(text(w, "remainingCountLabel"), QStringLiteral("Kalan Eleman Sayisi:0"));
            QCOMPARE(text(w, "percentLabel"), QStringLiteral("100%"));
            QCOMPARE(bar->value(), bar->maximum());
            QCOMPARE(bar->maximum(), m.blockCount);
        }
        if (complete && !exact) {
            QVERIFY(w.lastSummary().completed > 0);
            QVERIFY(exactShown.isEmpty());
            // The stage and the time left of the budget.
            QVERIFY2(
                text(w, "stageLabel").startsWith(QStringLiteral("Tamamlama: 0 ders kaldı · kalan süre ")),
                qPrintable(text(w, "stageLabel")));
        } else if (complete) {
            QCOMPARE(w.lastSummary().completedBy, CompletedBy::Exact);
            // While the copies worked the label said so beside the search's state.
            QVERIFY(!exactShown.isEmpty());
            QVERIFY2(exactShown.first().startsWith(QStringLiteral("Tamamlama: ")), qPrintable(exactShown.first()));
            QVERIFY2(text(w, "stageLabel").startsWith(QStringLiteral("Tam çözüm: 0 ders kaldı · kalan süre ")),
                     qPrintable(text(w, "stageLabel")));
        } else {
            QVERIFY2(unplaced(m) > 0, "the fixture must be one the driver leaves unfinished");
            QVERIFY(stages.isEmpty());
            QCOMPARE(text(w, "stageLabel"), QStringLiteral("Düzey: 100"));
        }
        const auto bad = violations(t);
        QVERIFY2(bad.empty(), describe(bad).c_str());
    }

    // A week where one lesson can never be placed though the search always finds a move, so only its
    // budget (a minute) or Esc ends the stage: Esc ends it at once and the best state it reached stays.
    void escDuringCompletionKeepsTheBestState() {
        TestContext t;
        SchoolBuilder b = plantedSchool(1, 4, 60);
        addOverbookedTeacher(b);
        loadSchool(t, b.build());
        t.prompts().answers.enqueue(true); // the report proves the overbooked teacher; start anyway
        RunWindow w(t.ctx());
        w.setPumpInterval(0);
        RunWindowOptions o;
        o.engine.complete = true;
        int firstCount = -1;
        bool pressed = false;
        QString statusAfterEsc;
        QElapsedTimer clock;
        clock.start();
        const auto countIn = [](const QString& stage) { return stage.section(u' ', 1, 1).toInt(); };
        execAndClose(w, o, [&] {
            const QString stage = text(w, "stageLabel");
            if (pressed || !w.running() || !stage.startsWith(QStringLiteral("Tamamlama:"))) return;
            if (firstCount < 0) firstCount = countIn(stage);
            // Once the search has bettered the driver's state, so there is something to keep.
            if (countIn(stage) >= firstCount) return;
            pressed = true;
            QTest::keyClick(&w, Qt::Key_Escape);
            statusAfterEsc = visible(w, "statusLabel") ? text(w, "statusLabel") : QString();
        });
        QVERIFY(pressed);
        QVERIFY2(clock.elapsed() < 30000, "Esc must end the search long before its budget");
        QCOMPARE(statusAfterEsc, QStringLiteral("Atama Durduruluyor..."));
        QCOMPARE(t.prompts().lastText(), QStringLiteral("ATAMA DURDURULDU"));
        const RunSummary& s = w.lastSummary();
        QVERIFY(s.stopped);
        QVERIFY(s.completion.stopped);
        QVERIFY(s.completed > 0);

        // The timetable is the best state the window last reported, which is better than the driver's.
        const Model& m = t.ctx().model();
        const int best = countIn(text(w, "stageLabel"));
        QCOMPARE(text(w, "remainingCountLabel"), QStringLiteral("Kalan Eleman Sayisi:%1").arg(best));
        QCOMPARE(unplaced(m), best);
        QVERIFY(best >= 1 && best < firstCount);
        QVERIFY(!visible(w, "statusLabel"));
        const auto bad = violations(t);
        QVERIFY2(bad.empty(), describe(bad).c_str());
    }

    void intersectionOptionRunsNothing() {
        TestContext t;
        loadSchool(t, easySchool().build());
        RunWindow w(t.ctx());
        RunWindowOptions o;
        o.intersection = true;
        QCOMPARE(execAndClose(w, o), int(QDialog::Accepted));
        QVERIFY(t.prompts().texts().isEmpty());
        QVERIFY(visible(w, "statusLabel"));
        QCOMPARE(text(w, "statusLabel"), QStringLiteral("Öğretmen Sınıf kesişimi hesaplanıyor..."));
        QCOMPARE(w.windowTitle(), QStringLiteral("Öğretmen Sınıf Kesişimi"));
        QCOMPARE(unplaced(t.ctx().model()), t.ctx().model().blockCount);
    }

    void oneRunPerShowing() {
        TestContext t;
        loadSchool(t, easySchool().build());
        RunWindow w(t.ctx());
        bool again = false;
        // Once the run is over, the window becomes active again (as after its message box closes).
        const auto reactivate = [&] {
            if (again || !w.finished()) return;
            again = true;
            QEvent activate(QEvent::ActivationChange);
            QCoreApplication::sendEvent(&w, &activate);
            w.FormActivate();
            QCoreApplication::processEvents();
        };
        execAndClose(w, {}, reactivate);
        QVERIFY(again);
        QCOMPARE(count(t.prompts().texts(), "ATAMA SONUCLANDI"), 1);
        // A new showing is a new run.
        execAndClose(w, {});
        QCOMPARE(count(t.prompts().texts(), "ATAMA SONUCLANDI"), 2);
        // The showing cleared the labels; the same figures as before must come back.
        QCOMPARE(text(w, "percentLabel"), QStringLiteral("100%"));
        QVERIFY(!text(w, "elapsedLabel").isEmpty());
        // Once a showing is over, Esc and Enter close the window as "ÇIKIŞ" does, and Esc claims to stop
        // nothing.
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
            w.show();
            QTRY_VERIFY(w.finished());
            QVERIFY(w.isVisible());
            QTest::keyClick(&w, key);
            QVERIFY(!w.isVisible());
            QCOMPARE(w.result(), int(QDialog::Accepted));
            QVERIFY(!visible(w, "statusLabel"));
            QCOMPARE(t.ctx().model().run.stop, 0);
        }
    }

    void messageLoopIsThrottled() {
        TestContext t;
        SchoolBuilder b = crowdedSchool(3, 12, 13);
        addUnplaceableLesson(b);
        loadSchool(t, b.build());
        t.prompts().answers.enqueue(true);
        RunWindow w(t.ctx());
        int turnsInRun = 0;
        QElapsedTimer clock;
        qint64 runMs = 0;
        bool stopped = false;
        execAndClose(w, {}, [&] {
            if (!w.running()) return;
            if (turnsInRun++ == 0) clock.start();
            runMs = clock.elapsed();
            // Long enough to judge; the rest of the levels would only cost test time.
            if (runMs > 600 && !stopped) {
                stopped = true;
                QTest::keyClick(&w, Qt::Key_Escape);
            }
        });
        QVERIFY2(turnsInRun >= 5, qPrintable(QString::number(turnsInRun)));
        // At most one turn per 30 ms, plus the first one.
        QVERIFY2(turnsInRun <= runMs / 30 + 2,
                 qPrintable(QStringLiteral("%1 turns in %2 ms").arg(turnsInRun).arg(runMs)));
        const auto bad = violations(t);
        QVERIFY2(bad.empty(), describe(bad).c_str());
    }

    void elapsedTimeAcrossMidnight_data() {
        QTest::addColumn<int>("startSecondOfDay");
        QTest::addColumn<int>("nowSecondOfDay");
        QTest::addColumn<QString>("shown");
        QTest::newRow("midnight") << (23 * 3600 + 59 * 60 + 50) << 5 << QStringLiteral("Sure:00:00:15");
        QTest::newRow("minutes") << (10 * 3600) << (10 * 3600 + 3 * 60 + 7)
                                 << QStringLiteral("Sure:00:03:07");
    }
    void elapsedTimeAcrossMidnight() {
        QFETCH(int, startSecondOfDay);
        QFETCH(int, nowSecondOfDay);
        QFETCH(QString, shown);
        TestContext t;
        loadSchool(t, easySchool().build());
        RunWindow w(t.ctx());
        const auto at = [](int s) { return ClockTime{s / 3600, s / 60 % 60, s % 60, 0}; };
        // The run reads its start first; every later reading is "now".
        int readings = 0;
        w.setClock([&] { return at(readings++ == 0 ? startSecondOfDay : nowSecondOfDay); });
        execAndClose(w, {});
        QCOMPARE(text(w, "elapsedLabel"), shown);
    }
};

QTEST_MAIN(TestRunWindow)
#include "tst_runwindow.moc"
