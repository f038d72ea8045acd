// Concurrent use: eight commands at once on one file, the program's lock file (a second window, a stale
// lock, the commands that write), the editor storing over a week someone else stored, a read-only
// window, and `torvik-cli password` on a terminal and against a lock it cannot get past.
#include "AppContext.h"
#include "Backup.h"
#include "DatabaseLock.h"
#include "RecordDeletion.h"
#include "ReliabilityFixture.h"
#include "SampleSchool.h"
#include "Startup.h"
#include "TestContext.h"
#include "TimetableEditor.h"

#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace torvik;
using namespace torvik::test;

namespace {

// A sample school file, closed.
struct SampleFile {
    QTemporaryDir dir;
    QString path = dir.path() + QStringLiteral("/peryod.db");
    SampleFile() {
        const OpenResult r =
            createSchoolDatabaseFile(path, PasswordStore::defaultPassword(), [](Database& db) {
                SchoolTables f(&db);
                fillSampleSchool(f);
            });
        if (!r.ok()) qFatal("sample: %s", qPrintable(r.message));
    }
};

struct TerminalRun {
    int exitCode = -1;
    QByteArray screen; // everything the terminal showed
};

// torvik-cli on a pseudo terminal, as a user types at it: each answer is sent once the text before it
// has been shown.
TerminalRun runOnTerminal(const QStringList& args, const QList<QPair<QByteArray, QByteArray>>& dialogue) {
    TerminalRun run;
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0) return run;
    if (pid == 0) {
        QVector<QByteArray> bytes{QByteArray(TORVIK_CLI)};
        for (const QString& a : args) bytes << a.toUtf8();
        QVector<char*> argv;
        for (QByteArray& b : bytes) argv << b.data();
        argv << nullptr;
        execv(TORVIK_CLI, argv.data());
        _exit(127);
    }
    qsizetype next = 0;
    char buf[512];
    while (true) {
        if (next < dialogue.size() && run.screen.contains(dialogue[next].first)) {
            const QByteArray& answer = dialogue[next].second;
            if (write(master, answer.constData(), size_t(answer.size())) < 0) break;
            run.screen.clear(); // what comes after the answer is what the terminal shows of it
            ++next;
            continue;
        }
        // A command that waits for an answer the terminal never got would hang the test: give up on it.
        pollfd p{master, POLLIN, 0};
        const int ready = poll(&p, 1, 60000);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
            kill(pid, SIGKILL);
            run.screen.append("\n[no output for 60 s]");
            break;
        }
        const ssize_t n = read(master, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break; // the command has ended and closed the terminal
        run.screen.append(buf, int(n));
    }
    close(master);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

QString placementOf(Database& db, int key) {
    const ResultSet rs = db.select(
        QStringLiteral("SELECT GUN_ID, SAAT_ID, YERLESTIMI FROM TABLO_ATAMA WHERE \"INDEX\" = %1").arg(key));
    if (rs.rows.isEmpty()) return QString();
    const auto& r = rs.rows.first();
    return QStringLiteral("%1 %2 %3").arg(r[0].toInt()).arg(r[1].toInt()).arg(r[2].toInt());
}

} // namespace

class TestConcurrent : public QObject {
    Q_OBJECT

    QTemporaryDir config_;

private Q_SLOTS:
    // The commands run as child processes with the settings folder of the environment, and so does this
    // process: passphrases kept by one are seen by the other. Outside the test runner, which sets one,
    // it is a folder of the test's own, never the user's.
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"))
            qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    }

    // Another process takes the file for a moment again and again while eight commands run: each one
    // waits for its turn instead of failing with "database is locked".
    void eightCommandsAtOnceAllSucceed() {
        SampleFile f;
        QTemporaryDir out;
        Helper pulse({"pulse", f.path, PasswordStore::defaultPassword(), "60000"});
        QVERIFY(pulse.ready());
        const QList<QStringList> commands{
            {"solve", "--no-complete", "--week", "1", "--database", f.path},
            {"solve", "--no-complete", "--week", "2", "--database", f.path},
            {"backup", out.filePath("a.yedek"), "--database", f.path},
            {"backup", out.filePath("b.yedek"), "--database", f.path},
            {"check", "--database", f.path},
            {"check", "--week", "2", "--database", f.path},
            {"export-xls", "teachers", "--out", out.filePath("t.xls"), "--database", f.path},
            {"export-xls", "classes", "--out", out.filePath("c.xls"), "--database", f.path},
        };
        std::vector<std::unique_ptr<QProcess>> running;
        for (const QStringList& args : commands) {
            running.push_back(std::make_unique<QProcess>());
            running.back()->start(QStringLiteral(TORVIK_CLI), args);
        }
        for (std::size_t i = 0; i < running.size(); ++i) {
            QProcess& p = *running[i];
            QVERIFY(p.waitForFinished(120000));
            const QString err = QString::fromUtf8(p.readAllStandardError());
            // solve ends with 3 when lessons are left over; that is its answer, not a failure.
            const bool ok = p.exitCode() == 0 ||
                            (commands[int(i)].first() == QLatin1String("solve") && p.exitCode() == 3) ||
                            (commands[int(i)].first() == QLatin1String("check") && p.exitCode() == 3);
            QVERIFY2(ok, qPrintable(commands[int(i)].join(u' ') + QStringLiteral(": ") + err));
        }
        pulse.kill();
    }

    // A second window on a database the first one holds: it says so and offers read-only or quitting.
    void secondWindowOffersReadOnlyOrQuit_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-only") << true;
        QTest::newRow("quit") << false;
    }
    void secondWindowOffersReadOnlyOrQuit() {
        QFETCH(bool, readOnly);
        SampleFile f;
        Helper first({"lockfile", f.path});
        QVERIFY(first.ready());
        ScriptedPrompts prompts;
        prompts.answers.enqueue(readOnly);
        AppContext ctx(prompts);
        DatabaseLock lock;
        QCOMPARE(openDatabaseAtStart(ctx, f.path, &lock), readOnly);
        QCOMPARE(prompts.shown.size(), 1);
        QVERIFY2(prompts.lastText().contains(
                     QStringLiteral("başka bir Torvik penceresinde açık (işlem %1)").arg(first.pid())),
                 qPrintable(prompts.lastText()));
        QVERIFY(!lock.held());
        QCOMPARE(DatabaseLock::holder(f.path), first.pid());
        if (!readOnly) {
            QVERIFY(!ctx.isOpen());
            return;
        }
        QVERIFY(ctx.db().isReadOnly());
        QVERIFY(ctx.db().scalar(QStringLiteral("SELECT count(*) FROM TABLO_SINIF")).toInt() > 0);
        try {
            deleteAllRecords(ctx.factory());
            QFAIL("a read-only window wrote");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("salt okunur")), qPrintable(e.message()));
        }
    }

    // The first window takes the lock; a lock file left by a process that died is taken over silently.
    void firstWindowTakesTheLockAndStaleOnesAreTakenOver() {
        SampleFile f;
        {
            QProcess dead;
            dead.start(QStringLiteral(TORVIK_HELPER), {QStringLiteral("lockfile"), f.path});
            QVERIFY(dead.waitForReadyRead(20000));
            dead.kill();
            QVERIFY(dead.waitForFinished());
        }
        QVERIFY(QFileInfo::exists(DatabaseLock::lockFilePath(f.path)));
        ScriptedPrompts prompts;
        AppContext ctx(prompts);
        DatabaseLock lock;
        QVERIFY(openDatabaseAtStart(ctx, f.path, &lock));
        QVERIFY(prompts.shown.isEmpty());
        QVERIFY(lock.held());
        QVERIFY(!ctx.db().isReadOnly());
        // Another process now sees the program holding it.
        const CliRun r = runCli({"solve", "--no-complete", "--database", f.path});
        QCOMPARE(r.exitCode, 2);
        lock.release();
        QVERIFY(!QFileInfo::exists(DatabaseLock::lockFilePath(f.path)));
    }

    // Commands that change the school refuse while the program runs, --force aside; reading ones run.
    void commandsThatWriteRefuseWhileTheProgramRuns_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("solve") << QStringList{"solve", "--no-complete"} << 2;
        QTest::newRow("password") << QStringList{"password"} << 2;
        QTest::newRow("restore") << QStringList{"restore", "BACKUP"} << 2;
        QTest::newRow("solve --force") << QStringList{"solve", "--no-complete", "--force"} << -3;
        QTest::newRow("backup") << QStringList{"backup", "BACKUP"} << 0;
        QTest::newRow("check") << QStringList{"check"} << -3;
    }
    void commandsThatWriteRefuseWhileTheProgramRuns() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        SampleFile f;
        const QString backup = f.dir.path() + QStringLiteral("/gece.yedek");
        QVERIFY(backupOpenDatabase(f.path, backup).ok);
        if (args.first() == QLatin1String("backup")) QFile::remove(backup);
        args.replaceInStrings(QStringLiteral("BACKUP"), backup);
        Helper program({"lockfile", f.path});
        QVERIFY(program.ready());
        const QByteArray before = fileBytes(f.path);
        const CliRun r = runCli(args + QStringList{"--database", f.path}, "Yeni-1\nYeni-1\n");
        // -3: 0, or 3 for a week the command finds incomplete.
        if (exitCode == -3)
            QVERIFY2(r.exitCode == 0 || r.exitCode == 3, qPrintable(r.err));
        else
            QVERIFY2(r.exitCode == exitCode, qPrintable(r.err));
        if (exitCode == 2) {
            QVERIFY2(
                r.err.contains(
                    QStringLiteral("Torvik programı tarafından kullanılıyor (işlem %1)").arg(program.pid())),
                qPrintable(r.err));
            QVERIFY(r.err.contains(QStringLiteral("--force")));
            QCOMPARE(fileBytes(f.path), before);
        }
    }

    // The editor loaded the week; a solve stored another one meanwhile. "Kapat" asks before writing over
    // it: No keeps the other week and the window, Yes stores the editor's.
    void editorAsksBeforeOverwritingAWeekChangedElsewhere() {
        School s;
        fillSchool(s.db());
        QVERIFY(s.ctx().open(s.databasePath()).ok());
        TimetableEditor form(s.ctx());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QString editorsWeek = placementOf(s.db(), 2);
        {
            Database other;
            QVERIFY(other.open(s.databasePath(), PasswordStore::defaultPassword()).ok());
            other.exec(QStringLiteral(
                "UPDATE TABLO_ATAMA SET GUN_ID = 6, SAAT_ID = 3, YERLESTIMI = 1 WHERE \"INDEX\" = 2"));
        }
        s.prompts().answers.enqueue(false);
        form.storeAndClose();
        QCOMPARE(s.prompts().textsOf("yesNo").size(), 1);
        QVERIFY2(s.prompts().lastText().contains(QStringLiteral("başka bir program tarafından değiştirildi")),
                 qPrintable(s.prompts().lastText()));
        QVERIFY(form.isVisible());
        QCOMPARE(placementOf(s.db(), 2), QStringLiteral("6 3 1"));

        s.prompts().clear();
        s.prompts().answers.enqueue(true);
        form.storeAndClose();
        QCOMPARE(s.prompts().textsOf("yesNo").size(), 1);
        QVERIFY(!form.isVisible());
        QCOMPARE(placementOf(s.db(), 2), editorsWeek);

        // Stored once, the editor's own rows are the ones it compares with: no question next time.
        form.show();
        s.prompts().clear();
        form.storeAndClose();
        QCOMPARE(s.prompts().shown.size(), 0);
        QVERIFY(!form.isVisible());
    }

    // A read-only window shows the week; "Kapat" closes it without writing.
    void readOnlyEditorClosesWithoutStoring() {
        School s;
        fillSchool(s.db());
        QVERIFY(s.ctx().open(s.databasePath(), Access::ReadOnly).ok());
        const QByteArray before = fileBytes(s.databasePath());
        TimetableEditor form(s.ctx());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        s.ctx().model().teachers[1].openHours[0][1][1] = 1;
        form.storeAndClose();
        QVERIFY(!form.isVisible());
        QCOMPARE(s.prompts().textsOf("error"), QStringList());
        QCOMPARE(fileBytes(s.databasePath()), before);
    }

    // On a terminal the new passphrase is not shown as it is typed; the file then opens with it.
    void passwordIsReadWithoutEchoOnATerminal() {
        SampleFile f;
        const TerminalRun run = runOnTerminal({"password", "--database", f.path},
                                              {{"Yeni şifre: ", "Gizli-77\n"}, {"(tekrar): ", "Gizli-77\n"}});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(!run.screen.contains("Gizli-77"), run.screen.constData());
        QVERIFY(run.screen.contains("Veritabanı şifresi değiştirildi."));
        QCOMPARE(PasswordStore::read(f.path), QStringLiteral("Gizli-77"));
        QCOMPARE(PasswordStore::pending(f.path), QString());
        Database db;
        QVERIFY(db.open(f.path, QStringLiteral("Gizli-77")).ok());
        PasswordStore::reset(f.path);
    }

    // Another process reading the file keeps the re-key from finishing: the command says so, and the
    // file and the kept passphrase stay as they were.
    void passwordChangeThatCannotFinishSaysSo() {
        SampleFile f;
        Helper reader({"hold", f.path, PasswordStore::defaultPassword(), "shared"});
        QVERIFY(reader.ready());
        const CliRun r = runCli({"password", "--database", f.path}, "Gizli-88\nGizli-88\n");
        reader.release();
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(QStringLiteral("değiştirilemedi")), qPrintable(r.err));
        QVERIFY(!r.out.contains(QStringLiteral("değiştirildi")));
        QCOMPARE(PasswordStore::read(f.path), PasswordStore::defaultPassword());
        QCOMPARE(PasswordStore::pending(f.path), QString());
        Database db;
        QVERIFY(db.open(f.path, PasswordStore::defaultPassword()).ok());
    }
};

QTEST_MAIN(TestConcurrent)
#include "tst_concurrent.moc"
