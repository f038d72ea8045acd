// torvik-cli solve as a user runs it, in a child process: exit codes 0, 3 and 2, the summary and --json,
// the completion search with --no-complete and --budget, Ctrl-C keeping and storing the best state in the
// levels and in the search, the why-not of every lesson left over, and two fresh processes giving the
// same placements. The stored timetable is read back from the file and checked
// against the hard rules.
#include "ChildProcess.h"
#include "DatabaseLock.h"
#include "Diagnostics.h"
#include "RuleChecker.h"
#include "SchoolDatabase.h"
#include "Settings.h"
#include "TestContext.h"
#include "TestSchools.h"
#include "WeekIO.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <pty.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

using namespace torvik;
using namespace torvik::test;

namespace {

const QStringList kSummaryKeys{"elements",       "placed",
                               "unplaced",       "hours",
                               "unplaced_hours", "gaps",
                               "levels",         "seconds",
                               "completed",      "complete_seconds",
                               "stage",          "stage_seconds",
                               "exact_seconds",  "portfolio_member",
                               "member_work",    "proved_impossible",
                               "proof_seconds",  "gaps_before",
                               "gaps_after",     "result"};
const QString kNoComplete = QStringLiteral("--no-complete");

// One finished run together with its parsed stdout. The Ctrl-C tests drive their own QProcess and
// fill in exitCode and out by hand, so that parseSummary works for them too.
struct Solved : ProcessRun {
    QStringList keys; // in printed order
    // Reading a key that was not printed gives an empty string, and toInt() on that is 0. The
    // tests that compare keys with kSummaryKeys notice a missing line.
    QMap<QString, QString> values;
};

// Cuts each line at its first ": ", so a value may itself contain one. For "elements: 12" the
// colon is at 8, the key is the first 8 characters and the value starts at 10. Lines without the
// separator are skipped. Results are appended to s, which must therefore arrive with empty keys.
void parseSummary(Solved& s) {
    for (const QString& line : s.out.split(u'\n', Qt::SkipEmptyParts)) {
        const int colon = int(line.indexOf(QStringLiteral(": ")));
        if (colon < 0) continue;
        s.keys << line.left(colon);
        s.values[line.left(colon)] = line.mid(colon + 2);
    }
}

// Runs the solve subcommand to its end and parses what it printed. With --json the parsed keys
// mean nothing, and the tests read s.out instead.
Solved solve(const QStringList& args) {
    Solved s;
    // Only the ProcessRun part is assigned, through a reference to the base; keys and values stay
    // empty until parseSummary fills them.
    static_cast<ProcessRun&>(s) = runCli(QStringList{QStringLiteral("solve")} + args, {}, 60000);
    parseSummary(s);
    return s;
}

// Every TABLO_ATAMA row, for exact comparison.
QStringList placementRows(const QString& path) {
    Database db;
    const OpenResult r = openSchoolDatabase(db, path, PasswordStore::defaultPassword());
    // qFatal ends the whole test program. QVERIFY cannot be used here, because on failure it
    // returns without a value and this function has to return one.
    if (!r.ok()) qFatal("open: %s", qPrintable(r.message));
    QStringList rows;
    // The fixed order by INDEX lets two files be compared as plain lists. The column order matters
    // as well: storedPlaced picks YERLESTIMI out as the fourth field.
    for (const auto& row : db.select(QStringLiteral("SELECT \"INDEX\", GUN_ID, SAAT_ID, YERLESTIMI, "
                                                    "CAKILDIMI FROM TABLO_ATAMA ORDER BY \"INDEX\""))
                               .rows) {
        // A null cell becomes an empty string but still gets its separator, so the later columns
        // keep their positions when the row is split again.
        QStringList cells;
        for (const QVariant& v : row) cells << v.toString();
        rows << cells.join(u' ');
    }
    return rows;
}

// Sums the YERLESTIMI flags, which counts the placed lessons as long as the flag is 0 or 1. The
// row "5 2 3 1 0" splits into five fields and adds field 3, that is 1.
int storedPlaced(const QString& path) {
    int n = 0;
    for (const QString& row : placementRows(path)) n += row.split(u' ')[3].toInt();
    return n;
}

// The hard rules on what the file now holds.
std::vector<std::string> storedViolations(const QString& path) {
    Database db;
    const OpenResult r = openSchoolDatabase(db, path, PasswordStore::defaultPassword());
    if (!r.ok()) qFatal("open: %s", qPrintable(r.message));
    SchoolTables factory(&db);
    return checkTimetable(readWeek(factory, 0));
}

// torvik-cli with its stderr on a terminal (a pseudo-terminal without output processing, so every byte
// arrives as written): what it wrote there, and its exit code.
ProcessRun solveOnTerminal(const QStringList& args) {
    ProcessRun r;
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) qFatal("openpty failed");
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    QProcess p;
    p.setChildProcessModifier([slave] { ::dup2(slave, STDERR_FILENO); });
    p.start(QStringLiteral(TORVIK_CLI), QStringList{QStringLiteral("solve")} + args);
    if (!p.waitForStarted()) qFatal("torvik-cli did not start");
    ::close(slave);
    QByteArray err;
    char buffer[4096];
    for (;;) {
        // The pty's reading end reports an error once the child, its last writer, has closed it.
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        err.append(buffer, qsizetype(n));
    }
    ::close(master);
    p.waitForFinished(120000);
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(err);
    return r;
}

// Takes the builder by value, so the added lesson goes into a copy and a caller can pass a
// temporary. The result has one lesson that no run can place, which is what makes exit code 3
// certain.
WeekData withUnplaceable(SchoolBuilder b) {
    addUnplaceableLesson(b);
    return b.build();
}

} // namespace

class TestSolve : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Numbers the files of all slots, the copies included, so no name is used twice in the
    // directory: okul-1.db, okul-2.db and so on.
    int files_ = 0;

    // Every call writes a new file, even for the same data. That matters because solve stores its
    // result in the file: a second run on the same path would start from a week that is already
    // solved.
    QString schoolFile(const WeekData& school) {
        const QString path = dir_.filePath(QStringLiteral("okul-%1.db").arg(++files_));
        writeSchoolFile(path, school);
        return path;
    }

private Q_SLOTS:
    // Qt Test runs this before all other slots and skips them if it fails, so the settings are
    // isolated before the first child process starts.
    void initTestCase() {
        isolateSettings();
        QVERIFY(dir_.isValid());
    }

    void exitCodesAndSummary_data() {
        QTest::addColumn<int>("school");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("unplaced");
        QTest::addColumn<int>("levels"); // -1: the completion search decides when the levels end
        QTest::newRow("complete") << 0 << QStringList{} << 0 << 0 << -1;
        QTest::newRow("one lesson cannot be placed") << 1 << QStringList{} << 3 << 1 << -1;
        QTest::newRow("driver alone, complete") << 0 << QStringList{kNoComplete} << 0 << 0 << 1;
        QTest::newRow("driver alone, one left") << 1 << QStringList{kNoComplete} << 3 << 1 << 100;
    }
    void exitCodesAndSummary() {
        QFETCH(int, school);
        QFETCH(QStringList, extra);
        QFETCH(int, exitCode);
        QFETCH(int, unplaced);
        QFETCH(int, levels);
        const WeekData data = school == 0 ? easySchool().build() : withUnplaceable(easySchool());
        const QString path = schoolFile(data);
        const Solved s = solve(QStringList{QStringLiteral("--database"), path} + extra);
        QVERIFY2(s.exitCode == exitCode, qPrintable(s.err));
        QCOMPARE(s.keys, kSummaryKeys);
        const int blocks = int(data.blocks.size());
        QCOMPARE(s.values["elements"].toInt(), blocks);
        QCOMPARE(s.values["unplaced"].toInt(), unplaced);
        QCOMPARE(s.values["placed"].toInt(), blocks - unplaced);
        QCOMPARE(s.values["unplaced_hours"].toInt(), unplaced); // the unplaceable lesson is one hour
        QCOMPARE(s.values["result"], QStringLiteral("ATAMA SONUCLANDI"));
        if (levels >= 0) QCOMPARE(s.values["levels"].toInt(), levels);
        // Nothing the greedy pass left could be placed by the search either.
        QCOMPARE(s.values["completed"].toInt(), 0);
        if (extra.contains(kNoComplete)) {
            QCOMPARE(s.values["complete_seconds"], QStringLiteral("0.000"));
            QVERIFY(s.err.contains(QStringLiteral("Düzey: ")));
            QVERIFY(!s.err.contains(QStringLiteral("Tamamlama: ")));
        }

        QCOMPARE(storedPlaced(path), blocks - unplaced);
        const auto bad = storedViolations(path);
        QVERIFY2(bad.empty(), describe(bad).c_str());
    }

    void jsonCarriesTheSameSummary() {
        const WeekData data = withUnplaceable(easySchool());
        // Two files with the same content, so that both runs start from the same unsolved week and
        // their values can be compared.
        const Solved plain = solve({QStringLiteral("--database"), schoolFile(data)});
        const Solved json = solve({QStringLiteral("--database"), schoolFile(data), QStringLiteral("--json")});
        QCOMPARE(json.exitCode, 3);
        QJsonParseError error;
        const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // Together with the contains() check in the loop below this leaves no room for a further
        // key: every summary key is there, and only two others are.
        QCOMPARE(o.size(), kSummaryKeys.size() + 2); // and why_not, explanation
        // The lesson cannot be placed anywhere: the week is proved impossible, and said why.
        QVERIFY(o[QStringLiteral("proved_impossible")].toBool());
        QVERIFY(o[QStringLiteral("explanation")].toString().startsWith(
            QStringLiteral("Bu hafta bu kurallarla tamamlanamaz")));
        QVERIFY(json.err.contains(QStringLiteral("Bu hafta bu kurallarla tamamlanamaz")));
        for (const QString& key : kSummaryKeys) {
            QVERIFY2(o.contains(key), qPrintable(key));
            // The JSON type decides the comparison. Strings must match exactly, booleans are
            // printed as yes or no in the plain summary, and times differ between two processes,
            // so they only have to be numbers. What remains is compared as whole numbers.
            if (o[key].isString())
                QCOMPARE(o[key].toString(), plain.values[key]);
            else if (o[key].isBool())
                QCOMPARE(o[key].toBool() ? QStringLiteral("yes") : QStringLiteral("no"), plain.values[key]);
            else if (key.endsWith(QLatin1String("seconds")))
                QVERIFY(o[key].isDouble());
            else
                QCOMPARE(o[key].toInt(), plain.values[key].toInt());
        }
    }

    // Every lesson left over is explained on stderr, and in --json as one text per lesson; the texts are
    // those of the timetable as stored, read back by a fresh load.
    void unplacedLessonsAreExplained_data() {
        QTest::addColumn<int>("school");
        QTest::addColumn<int>("unplaced");
        QTest::newRow("complete") << 0 << 0;
        QTest::newRow("one closed lesson") << 1 << 1;
    }
    void unplacedLessonsAreExplained() {
        QFETCH(int, school);
        QFETCH(int, unplaced);
        const WeekData data = school == 0 ? easySchool().build() : withUnplaceable(easySchool());
        const QString path = schoolFile(data);
        const Solved plain = solve({QStringLiteral("--database"), path});
        const Solved json = solve({QStringLiteral("--database"), schoolFile(data), QStringLiteral("--json")});
        QCOMPARE(plain.values["unplaced"].toInt(), unplaced);
        QCOMPARE(plain.keys, kSummaryKeys); // stdout keeps the summary alone

        const QJsonArray whyNot = QJsonDocument::fromJson(json.out.toUtf8()).object()["why_not"].toArray();
        QCOMPARE(whyNot.size(), unplaced);
        const QString heading = QStringLiteral("Yerleştirilemeyen dersler:\n");
        if (unplaced == 0) {
            QVERIFY(!plain.err.contains(heading));
            return;
        }
        Database db;
        QVERIFY(openSchoolDatabase(db, path, PasswordStore::defaultPassword()).ok());
        SchoolTables factory(&db);
        auto model = std::make_unique<Model>();
        QVERIFY(loadWeek(factory, *model, 0).ok);
        const QString expected = QString::fromStdString(unplacedWhyNotText(*model));
        // The rule that stands in the way: the teacher's closed hour at the class's only hour.
        QVERIFY2(expected.startsWith(QStringLiteral("KAPALI sınıfının ETÜ DERSİ dersi")),
                 qPrintable(expected));
        QVERIFY2(
            expected.contains(QStringLiteral("Pazartesi: KAPALI ÖĞRETMEN öğretmenin kapalı saati (saat 1).")),
            qPrintable(expected));
        QVERIFY2(plain.err.contains(heading + expected), qPrintable(plain.err));
        QCOMPARE(whyNot[0].toString(), expected); // one lesson, so its text is the whole of it
        QVERIFY(json.err.contains(expected));
    }

    void errorsExitWithTwoAndWriteNothing_data() {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("error"); // the JSON object's code
        const QString options = QStringLiteral("options");
        QTest::newRow("class hours") << QStringList{} << 1
                                     << QStringLiteral("Lütfen '10-Ş' Sinifinin aldiğı dersleri kontrol edin.")
                                     << QStringLiteral("start_check");
        QTest::newRow("no teacher") << QStringList{} << 2 << QStringLiteral("Öğretmeni tanımlanmamış ders var.")
                                    << QStringLiteral("start_check");
        QTest::newRow("week 7") << QStringList{"--week", "7"} << 0 << QStringLiteral("Geçersiz hafta: 7")
                                << options;
        QTest::newRow("week text") << QStringList{"--week", "bir"} << 0
                                   << QStringLiteral("Geçersiz hafta: bir") << options;
        QTest::newRow("unknown option")
            << QStringList{"--fast"} << 0 << QStringLiteral("Bilinmeyen seçenek: --fast") << options;
        QTest::newRow("missing file") << QStringList{} << 3 << QStringLiteral("yok.db") << QStringLiteral("open");
        QTest::newRow("open in the program") << QStringList{} << 4 << QStringLiteral("--force")
                                             << QStringLiteral("in_use");
        QTest::newRow("budget text") << QStringList{"--budget", "bir"} << 0
                                     << QStringLiteral("Geçersiz süre: bir") << options;
        QTest::newRow("budget zero") << QStringList{"--budget", "0"} << 0
                                     << QStringLiteral("Geçersiz süre: 0") << options;
        QTest::newRow("budget negative")
            << QStringList{"--budget", "-5"} << 0 << QStringLiteral("Geçersiz süre: -5") << options;
        QTest::newRow("budget infinite")
            << QStringList{"--budget", "inf"} << 0 << QStringLiteral("Geçersiz süre: inf") << options;
        QTest::newRow("budget without value")
            << QStringList{"--budget"} << 0 << QStringLiteral("--budget seçeneğinin değeri eksik.") << options;
        QTest::newRow("threads zero")
            << QStringList{"--threads", "0"} << 0 << QStringLiteral("Geçersiz iş parçacığı sayısı: 0") << options;
    }
    void errorsExitWithTwoAndWriteNothing() {
        QFETCH(QStringList, extra);
        QFETCH(int, fault);
        QFETCH(QString, message);
        QFETCH(QString, error);
        SchoolBuilder b = easySchool();
        if (fault == 1) b.data().classes[1].attendance[3] = {1, 3};
        if (fault == 2) b.data().assignments[0].teacherId = 0;
        const QString path = fault == 3 ? dir_.filePath(QStringLiteral("yok.db")) : schoolFile(b.build());
        const QStringList before = fault == 3 ? QStringList() : placementRows(path);
        DatabaseLock lock; // the program's lock file, held by this process
        if (fault == 4) QCOMPARE(lock.acquire(path), DatabaseLock::Result::Acquired);
        for (const bool json : {false, true}) {
            const QStringList form = json ? QStringList{QStringLiteral("--json")} : QStringList{};
            const Solved s = solve(QStringList{QStringLiteral("--database"), path} + form + extra);
            QCOMPARE(s.exitCode, 2);
            QVERIFY2(s.err.contains(message), qPrintable(s.err));
            if (json) {
                // One JSON object on stdout, which names the refusal and says it as stderr did.
                QJsonParseError parsed;
                const QJsonDocument doc = QJsonDocument::fromJson(s.out.toUtf8(), &parsed);
                QVERIFY2(parsed.error == QJsonParseError::NoError && doc.isObject(), qPrintable(s.out));
                QCOMPARE(doc.object().keys(), (QStringList{QStringLiteral("error"), QStringLiteral("message")}));
                QCOMPARE(doc.object()[QStringLiteral("error")].toString(), error);
                QVERIFY2(doc.object()[QStringLiteral("message")].toString().contains(message), qPrintable(s.out));
                QVERIFY(s.err.contains(doc.object()[QStringLiteral("message")].toString()));
            } else {
                QVERIFY(s.out.isEmpty());
            }
            if (fault == 3)
                QVERIFY(!QFile::exists(path));
            else
                QCOMPARE(placementRows(path), before);
        }
    }

    void ctrlCKeepsAndStoresTheBestState() {
        // The driver's own levels; the completion stage has a test of its own below.
        const QString path = schoolFile(withUnplaceable(crowdedSchool(11, 40, 42)));
        // solve() returns only when the child has ended, but the signal has to be sent while it
        // runs, so the process is driven here directly.
        QProcess p;
        QString err;
        bool interrupted = false;
        // Interrupt once the level loop has shown itself on the progress line.
        connect(&p, &QProcess::readyReadStandardError, this, [&] {
            // Output arrives in chunks that may split a line, so the search runs over everything
            // received so far. The flag keeps it to one SIGINT, since the text stays in err and
            // would match again with each later chunk.
            err += QString::fromUtf8(p.readAllStandardError());
            if (!interrupted && err.contains(QStringLiteral("Düzey: 1"))) {
                interrupted = true;
                ::kill(pid_t(p.processId()), SIGINT);
            }
        });
        p.start(QStringLiteral(TORVIK_CLI),
                {QStringLiteral("solve"), QStringLiteral("--database"), path, kNoComplete});
        // A child that could not be started is in the state NotRunning too, so this has to be
        // settled before waiting for the end.
        QVERIFY(p.waitForStarted());
        // The waiting macro keeps the event loop running, which delivers the stderr signal and
        // with it the interrupt.
        QTRY_VERIFY_WITH_TIMEOUT(p.state() == QProcess::NotRunning, 60000);
        QVERIFY(interrupted);
        // A process killed by the signal would report CrashExit. NormalExit shows that the program
        // caught SIGINT and left by itself.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        Solved s;
        s.exitCode = p.exitCode();
        s.out = QString::fromUtf8(p.readAllStandardOutput());
        parseSummary(s);
        // Stopping has no exit code of its own: 3 stands for lessons left over, and the
        // unplaceable lesson guarantees at least one. Only the result text tells a stopped run
        // from a finished one.
        QCOMPARE(s.exitCode, 3);
        QCOMPARE(s.values["result"], QStringLiteral("ATAMA DURDURULDU"));
        // Fetches what is still buffered after the last signal, so the message about stopping is
        // not missed.
        err += QString::fromUtf8(p.readAllStandardError());
        QVERIFY(err.contains(QStringLiteral("Atama Durduruluyor...")));
        // An uninterrupted driver would use all 100 levels on this school, so a smaller number
        // shows that the signal cut the loop short.
        QVERIFY(s.values["levels"].toInt() < 100);
        // What was reported is what was stored, and it keeps every rule.
        QCOMPARE(storedPlaced(path), s.values["placed"].toInt());
        // Without this, a run that stored nothing and reported 0 would pass the comparison above.
        QVERIFY(s.values["placed"].toInt() > 0);
        const auto bad = storedViolations(path);
        QVERIFY2(bad.empty(), describe(bad).c_str());
    }

    // The search is deterministic as long as it ends before its budget; the driver always is.
    void freshProcessesGiveTheSamePlacements_data() {
        QTest::addColumn<bool>("driverAlone");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("threads"); // --threads of the first and the second process
        QTest::newRow("driver") << true << 3 << QStringList();
        QTest::newRow("with the completion search") << false << 0 << QStringList();
        QTest::newRow("one thread, then two") << false << 0 << QStringList{"1", "2"};
    }
    void freshProcessesGiveTheSamePlacements() {
        QFETCH(bool, driverAlone);
        QFETCH(int, exitCode);
        QFETCH(QStringList, threads);
        // The school has to fit the exitCode column: the unplaceable lesson makes the driver end
        // with 3, while the planted school can be completed and gives 0.
        const QString first = schoolFile(driverAlone ? withUnplaceable(crowdedSchool(5, 6, 7))
                                                     : plantedSchool(1, 4, 60).build());
        // Copied before either run, so both processes start from the same bytes.
        const QString second = dir_.filePath(QStringLiteral("kopya-%1.db").arg(++files_));
        QVERIFY(QFile::copy(first, second));
        const QStringList extra = driverAlone ? QStringList{kNoComplete} : QStringList{};
        // Index 0 belongs to the first process and 1 to the second, so a row gives either no
        // thread counts or two. With "1", "2" the placements must not depend on the number of
        // threads.
        const auto threadOption = [&](int i) {
            return threads.isEmpty() ? QStringList{} : QStringList{QStringLiteral("--threads"), threads[i]};
        };
        const Solved a = solve(QStringList{QStringLiteral("--database"), first} + extra + threadOption(0));
        const Solved b = solve(QStringList{QStringLiteral("--database"), second} + extra + threadOption(1));
        QCOMPARE(a.exitCode, exitCode);
        QCOMPARE(b.exitCode, a.exitCode);
        const QStringList rows = placementRows(first);
        QVERIFY(storedPlaced(first) > 0);
        QCOMPARE(placementRows(second), rows);
        for (const QString& key : kSummaryKeys)
            if (!key.endsWith(QLatin1String("seconds"))) QCOMPARE(b.values[key], a.values[key]);
    }

    // A planted school (a complete timetable exists) that the driver's 100 levels leave short: the
    // search completes it, and --no-complete gives exactly the driver's timetable.
    void completionFinishesWhatTheDriverLeaves() {
        const WeekData data = plantedSchool(1, 4, 60).build();
        const int blocks = int(data.blocks.size());

        const QString alonePath = schoolFile(data);
        const Solved alone = solve({QStringLiteral("--database"), alonePath, kNoComplete});
        QCOMPARE(alone.exitCode, 3);
        QVERIFY2(alone.values["unplaced"].toInt() > 0,
                 "the fixture must be one the driver leaves unfinished");
        QCOMPARE(alone.values["levels"].toInt(), 100);
        QCOMPARE(alone.values["completed"].toInt(), 0);
        // The same week and generator in this process, with the driver alone.
        auto driven = loadSchool(data);
        Engine driver(*driven);
        driver.solve();
        const auto stored = [](const QString& path) {
            Database db;
            if (!openSchoolDatabase(db, path, PasswordStore::defaultPassword()).ok()) qFatal("open");
            SchoolTables factory(&db);
            auto m = std::make_unique<Model>();
            if (!loadWeek(factory, *m, 0).ok) qFatal("load");
            return m;
        };
        const auto fromFile = stored(alonePath);
        QCOMPARE(fromFile->blockCount, driven->blockCount);
        for (int e = 1; e <= driven->blockCount; ++e) {
            const Block &x = fromFile->blocks[e], &y = driven->blocks[e];
            QCOMPARE(x.id, y.id);
            const auto where = [](const Block& el) {
                return QStringLiteral("%1 %2 %3").arg(el.placed).arg(el.day).arg(el.hour);
            };
            QCOMPARE(where(x), where(y));
        }

        const QString path = schoolFile(data);
        const Solved s = solve({QStringLiteral("--database"), path, QStringLiteral("--json")});
        QCOMPARE(s.exitCode, 0);
        const QJsonObject o = QJsonDocument::fromJson(s.out.toUtf8()).object();
        QCOMPARE(o["unplaced"].toInt(), 0);
        QVERIFY(o["completed"].toInt() > 0);
        QVERIFY(o["complete_seconds"].toDouble() > 0);
        QVERIFY(o["complete_seconds"].toDouble() <= o["seconds"].toDouble());
        QCOMPARE(o["why_not"].toArray().size(), 0);
        QVERIFY(s.err.contains(QStringLiteral("Tamamlama: 0 ders kaldı")));
        QCOMPARE(storedPlaced(path), blocks);
        const auto bad = storedViolations(path);
        QVERIFY2(bad.empty(), describe(bad).c_str());
    }

    // A week one lesson of which can never be placed, though the search always finds a move: proved
    // impossible at once, the search for its best state ends within --budget once it stops improving (a
    // tenth of the budget), and what it reached is stored.
    void budgetBoundsTheSearch() {
        SchoolBuilder b = plantedSchool(1, 4, 60);
        addOverbookedTeacher(b);
        const QString path = schoolFile(b.build());
        QElapsedTimer clock;
        clock.start();
        // The summary should show a run that ended by itself, so the result is SONUCLANDI even
        // though the search gave up on a lesson.
        const Solved s =
            solve({QStringLiteral("--database"), path, QStringLiteral("--budget"), QStringLiteral("1.5")});
        // Time for the whole process, with start, driver and storing included. Its limit further
        // down is therefore far looser than the one on the search itself.
        const double wall = double(clock.elapsed()) / 1000;
        QCOMPARE(s.exitCode, 3);
        QCOMPARE(s.values["result"], QStringLiteral("ATAMA SONUCLANDI"));
        QCOMPARE(s.values["unplaced"].toInt(), 1);
        const double searched = s.values["complete_seconds"].toDouble();
        // The lower bound is a tenth of the 1.5 second budget, 0.15, the time without improvement
        // after which the search gives up. The upper bound is the budget plus 0.1 for the last
        // step to finish.
        QVERIFY2(searched >= 0.15 && searched < 1.6, qPrintable(s.values["complete_seconds"]));
        QCOMPARE(s.values["proved_impossible"], QStringLiteral("yes"));
        QVERIFY2(wall < 30, qPrintable(QString::number(wall)));
        // Being proved impossible does not stop the search from placing other lessons that the
        // driver left.
        QVERIFY(s.values["completed"].toInt() > 0);
        QVERIFY(s.err.contains(QStringLiteral("ÇİFT")));
        QCOMPARE(storedPlaced(path), s.values["placed"].toInt());
        const auto bad = storedViolations(path);
        QVERIFY2(bad.empty(), describe(bad).c_str());
    }

    // The progress on stderr: in a log or a pipe one line per update, each a whole line of its own; on a
    // terminal one line redrawn in place, ended once before the summary. The week (a lesson can never be
    // placed, so the search works until --budget) gives several updates.
    void progressIsALinePerUpdateOffATerminal() {
        SchoolBuilder b = plantedSchool(1, 4, 60);
        addOverbookedTeacher(b);
        const WeekData data = b.build();
        const QStringList budget{QStringLiteral("--budget"), QStringLiteral("1.2")};
        const Solved piped = solve(QStringList{QStringLiteral("--database"), schoolFile(data)} + budget);
        QCOMPARE(piped.exitCode, 3);
        QVERIFY(!piped.err.contains(u'\r'));
        const QStringList lines = piped.err.split(u'\n');
        int progress = 0;
        for (const QString& line : lines) {
            if (!line.contains(QStringLiteral("Atanan: %"))) continue;
            ++progress;
            QCOMPARE(line.count(QStringLiteral("Atanan: %")), 1);
            QVERIFY2(line.size() < 200, qPrintable(line));
        }
        QVERIFY2(progress >= 2, qPrintable(piped.err));
        // No two lines alike: a line is printed only when it says something new.
        QStringList progressLines = lines.filter(QStringLiteral("Atanan: %"));
        progressLines.removeDuplicates();
        QCOMPARE(progressLines.size(), progress);

        const ProcessRun tty =
            solveOnTerminal(QStringList{QStringLiteral("--database"), schoolFile(data)} + budget);
        QCOMPARE(tty.exitCode, 3);
        const QString firstLine = tty.err.left(tty.err.indexOf(u'\n'));
        QVERIFY2(firstLine.count(u'\r') >= 2, qPrintable(tty.err));
        QCOMPARE(firstLine.count(QStringLiteral("Atanan: %")), firstLine.count(u'\r'));
        QVERIFY(!tty.err.mid(firstLine.size()).contains(QStringLiteral("Atanan: %")));
    }

    // Ctrl-C while the search runs (its budget would last a minute) ends it at once in its best state,
    // which is what the progress line last reported, and that is stored.
    void ctrlCDuringTheSearchKeepsTheBestState() {
        SchoolBuilder b = plantedSchool(1, 4, 60);
        addOverbookedTeacher(b);
        const QString path = schoolFile(b.build());
        QProcess p;
        QString err;
        bool interrupted = false;
        connect(&p, &QProcess::readyReadStandardError, this, [&] {
            err += QString::fromUtf8(p.readAllStandardError());
            // The first completion line shows that the driver is done and the search has begun, so
            // the signal lands in the search and not in the levels.
            if (!interrupted && err.contains(QStringLiteral("Tamamlama: "))) {
                interrupted = true;
                ::kill(pid_t(p.processId()), SIGINT);
            }
        });
        QElapsedTimer clock;
        clock.start();
        p.start(QStringLiteral(TORVIK_CLI), {QStringLiteral("solve"), QStringLiteral("--database"), path});
        QVERIFY(p.waitForStarted());
        // Longer than the minute the search could take, so a stop that is ignored is reported by
        // the clock check below and not by this timeout.
        QTRY_VERIFY_WITH_TIMEOUT(p.state() == QProcess::NotRunning, 90000);
        QVERIFY(interrupted);
        QVERIFY2(clock.elapsed() < 30000, "the stop must end the search long before its budget");
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        Solved s;
        s.exitCode = p.exitCode();
        s.out = QString::fromUtf8(p.readAllStandardOutput());
        parseSummary(s);
        // Has to come before the progress lines are read below, because the last of them may still
        // be in the buffer.
        err += QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(s.exitCode, 3);
        QCOMPARE(s.values["result"], QStringLiteral("ATAMA DURDURULDU"));
        QVERIFY(err.contains(QStringLiteral("Atama Durduruluyor...")));
        QVERIFY(s.values["completed"].toInt() > 0);
        const QRegularExpression stage(QStringLiteral("Tamamlama: (\\d+) ders kaldı"));
        // Stays -1 if no line matches, which no count of unplaced lessons can equal, so the
        // comparison then fails.
        int lastReported = -1;
        // Each match overwrites the one before. After lines with 4 and then 2 lessons left, 2
        // remains, and the summary must report the same number.
        for (const auto& match : stage.globalMatch(err)) lastReported = match.captured(1).toInt();
        QCOMPARE(s.values["unplaced"].toInt(), lastReported);
        QCOMPARE(storedPlaced(path), s.values["placed"].toInt());
        const auto bad = storedViolations(path);
        QVERIFY2(bad.empty(), describe(bad).c_str());
    }
};

// Supplies main() with an application object, which the event loop behind QTRY_VERIFY and the
// process signals needs. The class is defined in a .cpp file, so its moc output is included below.
QTEST_MAIN(TestSolve)
#include "tst_solve.moc"
