// torvik-cli killed at random moments: solve, backup, restore and password in turn, a bounded number of
// times. After every kill the database opens, with the passphrase it had or the new one, and holds the old
// week or the new one, never a mixture; a backup is whole or absent. A killed `sample` leaves no file that
// looks like a school.
#include "ReliabilityFixture.h"
#include "SampleSchool.h"
#include "Schema.h"
#include "TestContext.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>

using namespace torvik;
using namespace torvik::test;

namespace {

struct Killed {
    bool finished = false; // it ended by itself before the kill came
    qint64 afterMs = 0;
};

// Starts torvik-cli, kills it (SIGKILL) after delayMs unless it has ended by then.
Killed runAndKill(const QStringList& args, const QByteArray& input, qint64 delayMs) {
    QProcess p;
    p.start(QStringLiteral(TORVIK_CLI), args);
    if (!input.isEmpty()) p.write(input);
    p.closeWriteChannel();
    Killed k;
    k.afterMs = delayMs;
    k.finished = p.waitForFinished(int(delayMs));
    if (!k.finished) {
        ::kill(pid_t(p.processId()), SIGKILL);
        p.waitForFinished(20000);
    }
    return k;
}

qint64 timed(const QStringList& args, const QByteArray& input, int* exitCode) {
    QElapsedTimer clock;
    clock.start();
    const CliRun r = runCli(args, input);
    if (exitCode) *exitCode = r.exitCode;
    return clock.elapsed();
}

// The file as a user meets it next: opened with the passphrase kept for it (a pending one included).
QStringList openAndDump(const QString& path, QString* passphrase) {
    Database db;
    const OpenResult r = openSchoolDatabase(db, path);
    if (!r.ok()) return {QStringLiteral("açılamadı: ") + r.message};
    if (passphrase) *passphrase = db.passphrase();
    return dumpTables(db);
}

} // namespace

class TestCrash : public QObject {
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
    void killedCommandsLeaveAWholeDatabase() {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/peryod.db");
        QVERIFY(runCli({"sample", "--database", path}).exitCode == 0);
        const QString backup = dir.path() + QStringLiteral("/ilk.yedek");
        QCOMPARE(runCli({"backup", backup, "--database", path}).exitCode, 0);
        QString key;
        QStringList current = openAndDump(path, &key);
        const QStringList backedUp = current;

        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);
        QMap<QString, qint64> duration; // of an uninterrupted run, measured on first use
        const QStringList order{"solve", "backup", "restore", "password"};
        constexpr int kRounds = 3;
        for (int i = 0; i < kRounds * int(order.size()); ++i) {
            const QString command = order[i % order.size()];
            QStringList args;
            QByteArray input;
            QList<QStringList> allowed{current};
            QString newKey;
            QString target;
            if (command == QLatin1String("solve")) {
                // The week a whole run stores, from a copy of the same file.
                const QString copy = dir.path() + QStringLiteral("/kopya-%1.db").arg(i);
                QVERIFY(QFile::copy(path, copy));
                QString error;
                QVERIFY(PasswordStore::write(copy, key, &error));
                int code = -1;
                duration[command] = timed({"solve", "--no-complete", "--database", copy}, {}, &code);
                QVERIFY(code == 0 || code == 3);
                QStringList solved = openAndDump(copy, nullptr);
                allowed << solved;
                args = {"solve", "--no-complete", "--database", path};
            } else if (command == QLatin1String("backup")) {
                target = dir.path() + QStringLiteral("/yedek-%1.yedek").arg(i);
                args = {"backup", target, "--database", path};
            } else if (command == QLatin1String("restore")) {
                allowed << backedUp;
                args = {"restore", backup, "--database", path};
            } else {
                newKey = QStringLiteral("Anahtar-%1-ğ'").arg(i);
                input = (newKey + u'\n' + newKey + u'\n').toUtf8();
                args = {"password", "--database", path};
            }
            if (!duration.contains(command)) {
                // Measured on a scratch copy, so the real file sees only the killed run.
                const QString scratch = dir.path() + QStringLiteral("/olcum.db");
                QFile::remove(scratch);
                QVERIFY(QFile::copy(path, scratch));
                QString error;
                QVERIFY(PasswordStore::write(scratch, key, &error));
                QStringList measured = args;
                measured.replaceInStrings(path, scratch);
                if (!target.isEmpty()) measured.replaceInStrings(target, target + QStringLiteral(".olcum"));
                duration[command] = timed(measured, input, nullptr);
            }
            const qint64 delay = qint64(random.bounded(double(duration[command]) * 1.1));
            const Killed k = runAndKill(args, input, delay);

            QString opensWith;
            const QStringList after = openAndDump(path, &opensWith);
            const QString what = QStringLiteral("%1 killed after %2 ms (%3), seed %4")
                                     .arg(command)
                                     .arg(k.afterMs)
                                     .arg(k.finished ? QStringLiteral("had ended") : QStringLiteral("killed"))
                                     .arg(seed);
            QVERIFY2(!after.isEmpty() && !after.first().startsWith(QStringLiteral("açılamadı")),
                     qPrintable(what + u'\n' + after.value(0)));
            QVERIFY2(allowed.contains(after),
                     qPrintable(what + QStringLiteral(": the week is neither old nor new")));
            if (newKey.isEmpty())
                QVERIFY2(opensWith == key, qPrintable(what));
            else
                QVERIFY2(opensWith == key || opensWith == newKey, qPrintable(what));
            // Whatever key the file carries is the one kept for it from now on.
            QCOMPARE(PasswordStore::read(path), opensWith);
            if (!target.isEmpty() && QFileInfo::exists(target)) {
                Database b;
                QVERIFY2(b.open(target, key).ok(), qPrintable(what));
                QCOMPARE(b.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
                QCOMPARE(dumpTables(b), current);
            }
            current = after;
            key = opensWith;
        }
        // Nothing is left in a state the next command trips over.
        QCOMPARE(runCli({"restore", backup, "--database", path}).exitCode, 0);
        QCOMPARE(openAndDump(path, nullptr), backedUp);
    }

    // A restore killed at writes spread over its install: the database holds the old data or the
    // backup, every safety copy beside it is a whole copy of the old data (one cut short never gets its
    // name), and the next command that writes sweeps what the killed one left.
    void killedRestoresLeaveOnlyWholeSafetyCopies() {
        QTemporaryDir dir;
        const QString data = dir.path() + QStringLiteral("/data");
        const QString path = data + QStringLiteral("/peryod.db");
        QVERIFY(runCli({"sample", "--database", path}).exitCode == 0); // a school solve takes
        const QStringList old = openAndDump(path, nullptr);
        const QString backup = dir.path() + QStringLiteral("/gece.yedek");
        writeSchoolFile(backup);
        const QStringList backedUp = openAndDump(backup, nullptr);
        const QString pristine = dir.path() + QStringLiteral("/pristine.db");
        QVERIFY(QFile::copy(path, pristine));

        auto reset = [&] {
            for (const QFileInfo& f : QDir(data).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                               QDir::Hidden | QDir::System))
                f.isDir() && !f.isSymLink() ? QDir(f.absoluteFilePath()).removeRecursively()
                                            : QFile::remove(f.absoluteFilePath());
            return QFile::copy(pristine, path);
        };
        QVERIFY(reset());
        QProcess count;
        count.start(QStringLiteral(TORVIK_HELPER), {"restore-die", path, backup, "0"});
        QVERIFY(count.waitForFinished(60000));
        const QByteArray said = count.readAllStandardOutput();
        QVERIFY2(said.startsWith("writes "), count.readAllStandardError().constData());
        const int writes = said.mid(7).trimmed().toInt();
        QVERIFY(writes > 20);

        constexpr int kKills = 7;
        for (int k = 1; k <= kKills; ++k) {
            QVERIFY(reset());
            const int at = writes * k / (kKills + 1);
            QProcess victim;
            victim.start(QStringLiteral(TORVIK_HELPER), {"restore-die", path, backup, QString::number(at)});
            QVERIFY(victim.waitForFinished(60000));
            const QString what = QStringLiteral("killed at write %1 of %2").arg(at).arg(writes);
            QVERIFY2(victim.exitStatus() == QProcess::CrashExit, qPrintable(what));

            const QStringList now = openAndDump(path, nullptr);
            QVERIFY2(now == old || now == backedUp, qPrintable(what));
            for (const QString& c : QDir(data).entryList({QStringLiteral("peryod-onceki-*")}, QDir::Files)) {
                QVERIFY2(c.endsWith(QLatin1String(".yedek")), qPrintable(what + u' ' + c));
                QCOMPARE(openAndDump(data + u'/' + c, nullptr), old);
            }
            // A command that writes sweeps the killed restore's private folder.
            const CliRun r = runCli({"solve", "--no-complete", "--database", path});
            QVERIFY2(r.exitCode == 0 || r.exitCode == 3, qPrintable(r.err));
            QCOMPARE(
                QDir(data).entryList({QStringLiteral("*.yukleniyor-*")}, QDir::AllEntries | QDir::Hidden),
                QStringList());
        }
    }

    // `sample` killed at random: there is then no school file, or a whole one; never a half one that
    // blocks the next run with "Dosya zaten var" or the program with a missing table.
    void killedSampleLeavesNoHalfSchool() {
        QTemporaryDir dir;
        const QString full = dir.path() + QStringLiteral("/tam.db");
        int code = -1;
        const qint64 duration = timed({"sample", "--database", full}, {}, &code);
        QCOMPARE(code, 0);
        QStringList whole = openAndDump(full, nullptr);
        QRandomGenerator random(QRandomGenerator::global()->generate());
        for (int i = 0; i < 4; ++i) {
            const QString path = dir.path() + QStringLiteral("/okul-%1/peryod.db").arg(i);
            const Killed k =
                runAndKill({"sample", "--database", path}, {}, qint64(random.bounded(double(duration))));
            if (QFileInfo::exists(path)) {
                QCOMPARE(openAndDump(path, nullptr), whole);
                QCOMPARE(runCli({"sample", "--database", path}).exitCode, 2);
            } else {
                QVERIFY2(!k.finished, "sample ended well without a file");
                QCOMPARE(runCli({"sample", "--database", path}).exitCode, 0);
                QCOMPARE(openAndDump(path, nullptr), whole);
            }
            QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{"peryod.db"});
        }
    }
};

QTEST_GUILESS_MAIN(TestCrash)
#include "tst_crash.moc"
