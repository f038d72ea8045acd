// Restores and backups that once lost data: a backup under an older passphrase, backups lacking tables
// or columns, a database a crash left with a hot journal, a database in use, links at the names a restore
// writes, the file's mode, the pile of safety copies, and the window's backup while another process writes.
#include "Backup.h"
#include "BackupWindow.h"
#include "CliCommands.h"
#include "DatabaseLock.h"
#include "FailingVfs.h"
#include "RecordDeletion.h"
#include "ReliabilityFixture.h"
#include "Schema.h"
#include "SchoolTables.h"
#include "TestContext.h"
#include "WeekIO.h"

#include <QDir>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <iostream>
#include <sstream>

#include <unistd.h>

using namespace torvik;
using namespace torvik::test;

namespace {

// Standard input of an in-process command, for as long as the object lives.
class StdinFrom {
public:
    explicit StdinFrom(const std::string& text) : in_(text), old_(std::cin.rdbuf(in_.rdbuf())) {}
    ~StdinFrom() {
        std::cin.rdbuf(old_);
        std::cin.clear();
    }

private:
    std::istringstream in_;
    std::streambuf* old_;
};

QStringList safetyCopies(const QString& dataDir) {
    return QDir(dataDir).entryList({QStringLiteral("peryod-onceki-*.yedek")}, QDir::Files, QDir::Name);
}

QStringList strayFiles(const QString& dataDir) {
    QStringList names = QDir(dataDir).entryList(QDir::Files | QDir::System | QDir::Hidden);
    names.removeAll(QStringLiteral("peryod.db"));
    for (const QString& s : safetyCopies(dataDir)) names.removeAll(s);
    return names;
}

QStringList dumpOf(const QString& path, const QString& passphrase) {
    Database db;
    const OpenResult r = db.open(path, passphrase);
    if (!r.ok()) return {QStringLiteral("açılamadı: ") + r.message};
    return dumpTables(db);
}

// Gives the open file a new passphrase and keeps it for the file, as torvik-cli password does.
void changePassphrase(Database& db, const QString& passphrase) {
    db.rekey(passphrase);
    QString error;
    QVERIFY(PasswordStore::write(db.path(), passphrase, &error));
}

int restoreWithCli(const QStringList& args, const std::string& input = {}) {
    StdinFrom in(input);
    return cli::runRestore(cli::Args{args});
}

// A backup file beside the school: the small school with every teacher renamed, so it differs.
QString writeChangedBackup(const QString& folder, const QString& name = QStringLiteral("gece.yedek")) {
    const QString backup = folder + u'/' + name;
    writeSchoolFile(backup);
    Database b;
    if (!b.open(backup, PasswordStore::defaultPassword()).ok()) qFatal("backup");
    b.exec(QStringLiteral("UPDATE TABLO_OGRETMEN SET ADI = 'YEDEKTEKİ'"));
    return backup;
}

QString journalMode(const QString& path) {
    Database db;
    if (!db.open(path, PasswordStore::defaultPassword()).ok()) return QStringLiteral("açılamadı");
    return db.scalar(QStringLiteral("PRAGMA journal_mode")).toString();
}

} // namespace

class TestRestore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { isolateSettings(); }
    void cleanup() {
        Database::setBusyTimeout(5000);
        stopFailingSyncs();
    }

    // A backup taken before the passphrase was changed: restore asks for the passphrase it has, and the
    // installed data is protected by the database's current one.
    void restoreAsksForTheBackupsPassphrase_data() {
        QTest::addColumn<bool>("window");
        QTest::newRow("window") << true;
        QTest::newRow("torvik-cli") << false;
    }
    void restoreAsksForTheBackupsPassphrase() {
        QFETCH(bool, window);
        School s;
        fillSchool(s.db());
        changePassphrase(s.db(), QStringLiteral("Birinci-1"));
        QTemporaryDir elsewhere;
        const QString backup = elsewhere.path() + QStringLiteral("/eski.yedek");
        QVERIFY(backupOpenDatabase(s.databasePath(), backup).ok);
        const QStringList backedUp = dumpTables(s.db());
        changePassphrase(s.db(), QStringLiteral("İkinci-2"));
        deleteAllRecords(s.ctx().factory());

        if (window) {
            BackupWindow w(s.ctx());
            s.prompts().files.enqueue(backup);
            s.prompts().passwords << QStringLiteral("yanlış") << QStringLiteral("Birinci-1");
            s.prompts().answers.enqueue(true); // "Yedekten yüklensin mi?"
            w.restoreBackup();
            const QStringList asked = s.prompts().textsOf("password");
            QCOMPARE(asked.size(), 2);
            QVERIFY2(asked[0].contains(QStringLiteral("eski.yedek")), qPrintable(asked[0]));
            QVERIFY2(asked[1].contains(QStringLiteral("Şifre yanlış")), qPrintable(asked[1]));
            QVERIFY2(s.prompts().lastText().startsWith(
                         QStringLiteral("Bilgiler Yedekten Başarıyla Yüklenmiştir.")),
                     qPrintable(s.prompts().lastText()));
            QVERIFY(s.ctx().isOpen());
        } else {
            s.ctx().close();
            QCOMPARE(restoreWithCli({backup, "--database", s.databasePath()}, "yanlış\nBirinci-1\n"),
                     cli::kExitOk);
        }
        s.ctx().close();
        QCOMPARE(PasswordStore::read(s.databasePath()), QStringLiteral("İkinci-2"));
        QCOMPARE(dumpOf(s.databasePath(), QStringLiteral("İkinci-2")), backedUp);
        PasswordStore::reset(s.databasePath());
    }

    // Giving up on the question, or a file that is no backup at all, changes nothing.
    void unknownPassphraseChangesNothing() {
        School s;
        fillSchool(s.db());
        QTemporaryDir elsewhere;
        const QString backup = elsewhere.path() + QStringLiteral("/baska.yedek");
        writeSchoolFile(backup, QStringLiteral("kimse-bilmiyor"));
        s.ctx().close();
        const QByteArray before = fileBytes(s.databasePath());
        QCOMPARE(restoreWithCli({backup, "--database", s.databasePath()}, "yanlış\n\n"), cli::kExitError);
        QCOMPARE(fileBytes(s.databasePath()), before);
        QCOMPARE(strayFiles(s.dataDir()), QStringList());
        QCOMPARE(safetyCopies(s.dataDir()), QStringList());
    }

    // A backup from before the report and lookup tables gains them as a new database has them; one lacking
    // a column the program writes is refused, naming it, and nothing changes.
    void backupsLackingTablesOrColumns_data() {
        QTest::addColumn<QString>("drop");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("report tables") << "report" << QString();
        QTest::newRow("lookup tables") << "lookup" << QString();
        QTest::newRow("a report column") << "reportColumn" << QString();
        QTest::newRow("a placement column") << "coreColumn"
                                            << "TABLO_ATAMA tablosunda CAKILDIMI sütunu yok";
        QTest::newRow("two core tables") << "coreTables"
                                         << "TABLO_SOD, TABLO_SAAT tabloları yok";
    }
    void backupsLackingTablesOrColumns() {
        QFETCH(QString, drop);
        QFETCH(QString, refusal);
        School s;
        QTemporaryDir elsewhere;
        const QString backup = elsewhere.path() + QStringLiteral("/eski.yedek");
        writeSchoolFile(backup);
        {
            Database b;
            QVERIFY(b.open(backup, PasswordStore::defaultPassword()).ok());
            const QStringList tables =
                drop == QLatin1String("report")   ? schema::reportTables()
                : drop == QLatin1String("lookup") ? schema::lookupTables()
                : drop == QLatin1String("coreTables")
                    ? QStringList{QStringLiteral("TABLO_SOD"), QStringLiteral("TABLO_SAAT")}
                    : QStringList();
            for (const QString& t : tables) b.exec(QStringLiteral("DROP TABLE \"%1\"").arg(t));
            if (drop == QLatin1String("reportColumn")) {
                b.exec(QStringLiteral("DROP TABLE CARSAF_SAAT"));
                b.exec(QStringLiteral("CREATE TABLE CARSAF_SAAT (X INTEGER)"));
            }
            if (drop == QLatin1String("coreColumn")) {
                b.exec(QStringLiteral(
                    "CREATE TABLE t AS SELECT \"INDEX\", SOD_ID, HAFTA_NO, SURE, GUN_ID, SAAT_ID, "
                    "YERLESTIMI FROM TABLO_ATAMA"));
                b.exec(QStringLiteral("DROP TABLE TABLO_ATAMA"));
                b.exec(QStringLiteral("ALTER TABLE t RENAME TO TABLO_ATAMA"));
            }
        }
        const QByteArray before = fileBytes(s.databasePath());
        BackupWindow w(s.ctx());
        s.prompts().files.enqueue(backup);
        w.restoreBackup();
        QVERIFY(s.ctx().isOpen());
        if (refusal.isEmpty()) {
            QVERIFY2(s.prompts().textsOf("error").isEmpty(), qPrintable(s.prompts().lastText()));
            QVERIFY(schema::check(s.db()).complete());
            QCOMPARE(s.db().scalar(QStringLiteral("SELECT count(*) FROM TABLO_GUN")).toInt(), 7);
            QCOMPARE(
                s.db()
                    .scalar(QStringLiteral("SELECT UNVAN_ADI FROM TABLO_OGRETMEN_UNVAN WHERE \"INDEX\" = 2"))
                    .toString(),
                QStringLiteral("Müdür"));
            // What the editor's "Kapat" does works on the restored file.
            Model m;
            QVERIFY(loadWeek(s.ctx().factory(), m, 0).ok);
            QCOMPARE(storeWeek(s.ctx().factory(), m), StoreOutcome::Stored);
        } else {
            QCOMPARE(s.prompts().textsOf("error").size(), 1);
            QVERIFY2(s.prompts().lastText().contains(refusal), qPrintable(s.prompts().lastText()));
            QVERIFY(s.prompts().textsOf("information").isEmpty());
            s.ctx().close();
            QCOMPARE(fileBytes(s.databasePath()), before);
            QCOMPARE(strayFiles(s.dataDir()), QStringList());
        }
    }

    // A process killed in a transaction left changed pages in the file and the old ones in its journal.
    // The restore plays the journal back first: the safety copy holds the last committed state, and the
    // installed backup gets nothing of the old journal.
    void restoreOverAHotJournalKeepsTheCommittedState() {
        School s;
        fillSchool(s.db());
        const QStringList committed = dumpTables(s.db());
        s.ctx().close();
        QTemporaryDir elsewhere;
        const QString backup = elsewhere.path() + QStringLiteral("/gece.yedek");
        writeSchoolFile(backup);
        {
            Database b;
            QVERIFY(b.open(backup, PasswordStore::defaultPassword()).ok());
            b.exec(QStringLiteral("UPDATE TABLO_OGRETMEN SET ADI = 'YEDEKTEKİ'"));
        }
        const QStringList backedUp = dumpOf(backup, PasswordStore::defaultPassword());

        const QByteArray clean = fileBytes(s.databasePath());
        Helper dying({"dirty-kill", s.databasePath(), PasswordStore::defaultPassword()});
        QVERIFY(dying.ready());
        QVERIFY(!dying.finished()); // killed
        const QString journal = s.databasePath() + QStringLiteral("-journal");
        QVERIFY(QFileInfo(journal).size() > 0);
        QVERIFY(fileBytes(s.databasePath()) != clean); // half written

        QCOMPARE(restoreWithCli({backup, "--database", s.databasePath()}), cli::kExitOk);
        QVERIFY(!QFileInfo::exists(journal));
        QCOMPARE(dumpOf(s.databasePath(), PasswordStore::defaultPassword()), backedUp);
        const QStringList kept = safetyCopies(s.dataDir());
        QCOMPARE(kept.size(), 1);
        QCOMPARE(dumpOf(s.dataDir() + u'/' + kept.first(), PasswordStore::defaultPassword()), committed);
    }

    // The program holding its lock file, another process reading: the file would be pulled from under them.
    void restoreRefusedWhileTheDatabaseIsInUse_data() {
        QTest::addColumn<QString>("user");
        QTest::newRow("the program's lock file") << "lockfile";
        QTest::newRow("a reader in another process") << "reader";
    }
    void restoreRefusedWhileTheDatabaseIsInUse() {
        QFETCH(QString, user);
        School s;
        fillSchool(s.db());
        s.ctx().close();
        QTemporaryDir elsewhere;
        const QString backup = elsewhere.path() + QStringLiteral("/gece.yedek");
        writeSchoolFile(backup);
        const QByteArray before = fileBytes(s.databasePath());
        std::unique_ptr<Helper> other;
        if (user == QLatin1String("lockfile")) {
            other = std::make_unique<Helper>(QStringList{"lockfile", s.databasePath()});
        } else {
            Database::setBusyTimeout(300);
            other = std::make_unique<Helper>(
                QStringList{"hold", s.databasePath(), PasswordStore::defaultPassword(), "shared"});
        }
        QVERIFY(other->ready());

        QCOMPARE(restoreWithCli({backup, "--database", s.databasePath()}), cli::kExitError);
        QVERIFY(s.ctx().open(s.databasePath()).ok());
        BackupWindow w(s.ctx());
        s.prompts().files.enqueue(backup);
        s.prompts().answers.enqueue(true); // "Yedekten yüklensin mi?"
        w.restoreBackup();
        QCOMPARE(s.prompts().textsOf("error").size(), 1);
        QVERIFY2(s.prompts().lastText().contains(QStringLiteral("kullanılıyor")),
                 qPrintable(s.prompts().lastText()));
        QVERIFY(s.ctx().isOpen());
        s.ctx().close();
        QCOMPARE(fileBytes(s.databasePath()), before);
        QCOMPARE(safetyCopies(s.dataDir()), QStringList());
        if (user == QLatin1String("lockfile")) {
            // The user may insist past the lock file: the restore goes into the same file, journaled.
            QCOMPARE(restoreWithCli({backup, "--force", "--database", s.databasePath()}), cli::kExitOk);
            QCOMPARE(dumpOf(s.databasePath(), PasswordStore::defaultPassword()),
                     dumpOf(backup, PasswordStore::defaultPassword()));
        }
        other->release();
    }

    // A backup with a hot journal beside it (copied while something wrote it, or a run that crashed on
    // it): its last committed state is what comes in, never the half-written pages; the chosen files are
    // not touched.
    void backupWithAHotJournalGivesItsCommittedState() {
        School s;
        fillSchool(s.db());
        s.ctx().close();
        QTemporaryDir elsewhere;
        const QString backup = writeChangedBackup(elsewhere.path());
        const QStringList committed = dumpOf(backup, PasswordStore::defaultPassword());
        Helper dying({"dirty-kill", backup, PasswordStore::defaultPassword()});
        QVERIFY(dying.ready());
        QVERIFY(!dying.finished()); // killed in its transaction
        const QString journal = backup + QStringLiteral("-journal");
        QVERIFY(QFileInfo(journal).size() > 0);
        const QByteArray backupBytes = fileBytes(backup), journalBytes = fileBytes(journal);

        QCOMPARE(restoreWithCli({backup, "--database", s.databasePath()}), cli::kExitOk);
        QCOMPARE(dumpOf(s.databasePath(), PasswordStore::defaultPassword()), committed);
        QCOMPARE(fileBytes(backup), backupBytes);
        QCOMPARE(fileBytes(journal), journalBytes);
        QCOMPARE(strayFiles(s.dataDir()), QStringList());
    }

    // A backup in WAL mode, its last commits still in the WAL beside it: they come in, and the database
    // stays in the program's journal mode, so later backups and copies see everything.
    void walBackupComesInWholeInTheProgramsJournalMode() {
        School s;
        fillSchool(s.db());
        s.ctx().close();
        QTemporaryDir elsewhere;
        const QString backup = writeChangedBackup(elsewhere.path());
        Database writer; // kept open: its commits stay in the WAL
        QVERIFY(writer.open(backup, PasswordStore::defaultPassword()).ok());
        QCOMPARE(writer.scalar(QStringLiteral("PRAGMA journal_mode = WAL")).toString(),
                 QStringLiteral("wal"));
        writer.exec(QStringLiteral("UPDATE TABLO_OGRETMEN SET ADI = 'WAL İÇİNDE'"));
        QVERIFY(QFileInfo(backup + QStringLiteral("-wal")).size() > 0);
        const QStringList committed = dumpTables(writer);

        QCOMPARE(restoreWithCli({backup, "--database", s.databasePath()}), cli::kExitOk);
        QCOMPARE(dumpOf(s.databasePath(), PasswordStore::defaultPassword()), committed);
        QCOMPARE(journalMode(s.databasePath()), QStringLiteral("delete"));
        QVERIFY(!QFileInfo::exists(s.databasePath() + QStringLiteral("-wal")));
        QCOMPARE(strayFiles(s.dataDir()), QStringList());
    }

    // A database someone put in WAL mode, with committed data only in its WAL: a backup holds it.
    void backupOfAWalDatabaseHoldsEveryCommit() {
        School s;
        fillSchool(s.db());
        s.ctx().close();
        Database writer;
        QVERIFY(writer.open(s.databasePath(), PasswordStore::defaultPassword()).ok());
        QCOMPARE(writer.scalar(QStringLiteral("PRAGMA journal_mode = WAL")).toString(),
                 QStringLiteral("wal"));
        writer.exec(QStringLiteral("UPDATE TABLO_OGRETMEN SET ADI = 'WAL İÇİNDE'"));
        const QStringList committed = dumpTables(writer);
        QTemporaryDir elsewhere;
        const QString backup = elsewhere.path() + QStringLiteral("/gece.yedek");
        QCOMPARE(cli::runBackup(cli::Args{{backup, "--database", s.databasePath()}}), cli::kExitOk);
        writer.close();
        QCOMPARE(dumpOf(backup, PasswordStore::defaultPassword()), committed);
        QCOMPARE(journalMode(backup), QStringLiteral("delete"));
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{"gece.yedek"});
    }

    // Schema objects the program does not make would act behind its back (a trigger deleting every
    // course at the next solve) or stand where a table is read: the backup is refused, naming them.
    void backupsWithForeignSchemaObjectsAreRefused_data() {
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<QString>("named");
        QTest::newRow("a trigger") << QStringList{"CREATE TRIGGER SIL AFTER UPDATE ON TABLO_ATAMA BEGIN "
                                                  "DELETE FROM TABLO_DERS; END"}
                                   << "tetikleyici SIL";
        QTest::newRow("a view") << QStringList{"CREATE VIEW DERSLER AS SELECT * FROM TABLO_DERS"}
                                << "görünüm DERSLER";
        QTest::newRow("a view in place of a table")
            << QStringList{"ALTER TABLE TABLO_SOD RENAME TO ESKI_SOD",
                           "CREATE VIEW TABLO_SOD AS SELECT * FROM ESKI_SOD"}
            << "görünüm TABLO_SOD";
        QTest::newRow("an index of its own")
            << QStringList{"CREATE UNIQUE INDEX TEK_BRANS ON TABLO_OGRETMEN (BRANSI)"} << "dizin TEK_BRANS";
        QTest::newRow("another program's table")
            << QStringList{"CREATE TABLE NOTLAR (METIN TEXT)"} << "tablo NOTLAR";
    }
    void backupsWithForeignSchemaObjectsAreRefused() {
        QFETCH(QStringList, sql);
        QFETCH(QString, named);
        School s;
        fillSchool(s.db());
        s.ctx().close();
        QTemporaryDir elsewhere;
        const QString backup = writeChangedBackup(elsewhere.path());
        {
            Database b;
            QVERIFY(b.open(backup, PasswordStore::defaultPassword()).ok());
            for (const QString& statement : sql) b.exec(statement);
        }
        const QByteArray before = fileBytes(s.databasePath());
        QCOMPARE(restoreWithCli({backup, "--database", s.databasePath()}), cli::kExitError);
        QCOMPARE(fileBytes(s.databasePath()), before);
        QCOMPARE(strayFiles(s.dataDir()), QStringList());
        QCOMPARE(safetyCopies(s.dataDir()), QStringList());
        // The window says which objects, in Turkish.
        QVERIFY(s.ctx().open(s.databasePath()).ok());
        BackupWindow w(s.ctx());
        s.prompts().files.enqueue(backup);
        w.restoreBackup();
        QCOMPARE(s.prompts().textsOf("error").size(), 1);
        QVERIFY2(s.prompts().lastText().contains(named), qPrintable(s.prompts().lastText()));
        QVERIFY2(!s.prompts().lastText().contains(QStringLiteral("no such")),
                 qPrintable(s.prompts().lastText()));
    }

    // Whichever flush to disk fails while the backup goes in, the restore says what the database then
    // holds, read afresh: the backup (the data had landed before a journal's flush failed), or the old
    // data (nothing landed, or the journal put it back).
    void failedWriteIsReportedAsItLanded_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("a journal's flush") << int(SyncedFile::Journal);
        QTest::newRow("the database's flush") << int(SyncedFile::Database);
    }
    void failedWriteIsReportedAsItLanded() {
        QFETCH(int, kind);
        installFailingVfs();
        School s;
        fillSchool(s.db());
        s.ctx().close();
        const QStringList old = dumpOf(s.databasePath(), PasswordStore::defaultPassword());
        QTemporaryDir elsewhere;
        const QString backup = writeChangedBackup(elsewhere.path());
        const QStringList backedUp = dumpOf(backup, PasswordStore::defaultPassword());
        const QString pristine = elsewhere.path() + QStringLiteral("/pristine.db");
        QVERIFY(QFile::copy(s.databasePath(), pristine));
        int installedDespiteError = 0, refused = 0;
        for (int allowed = 0;; ++allowed) {
            QVERIFY2(allowed < 40, "the restore never got through");
            QFile::remove(s.databasePath());
            QVERIFY(QFile::copy(pristine, s.databasePath()));
            for (const QString& c : safetyCopies(s.dataDir())) QFile::remove(s.dataDir() + u'/' + c);
            DatabaseRestore restore(backup, s.databasePath());
            QVERIFY(restore.stage().ok);
            failSyncsAfter(SyncedFile(kind), allowed);
            const FileResult r = restore.install();
            const int syncs = syncsSinceArmed();
            stopFailingSyncs();
            const QStringList now = dumpOf(s.databasePath(), PasswordStore::defaultPassword());
            const QString what = QStringLiteral("flush %1: %2").arg(allowed).arg(r.message + r.note);
            if (r.ok) {
                QVERIFY2(now == backedUp, qPrintable(what));
                if (!r.note.isEmpty()) ++installedDespiteError;
            } else {
                QVERIFY2(now == old, qPrintable(what));
                ++refused;
            }
            if (syncs <= allowed) break; // no flush failed: the last run went through
        }
        QVERIFY(refused > 0);
        if (SyncedFile(kind) == SyncedFile::Journal) QVERIFY(installedDespiteError > 0);
    }

    // The program's lock goes by the database's real file: a link to it, or to its folder, is the same
    // database in use; a hard link to it is the database itself.
    void theLockGoesByTheRealFile_data() {
        QTest::addColumn<QString>("spelling");
        QTest::newRow("a link to the file") << "file";
        QTest::newRow("a link to its folder") << "folder";
    }
    void theLockGoesByTheRealFile() {
        QFETCH(QString, spelling);
        School s;
        fillSchool(s.db());
        s.ctx().close();
        QTemporaryDir elsewhere;
        const QString backup = writeChangedBackup(elsewhere.path());
        const QString alias = spelling == QLatin1String("file")
                                  ? elsewhere.path() + QStringLiteral("/takma.db")
                                  : elsewhere.path() + QStringLiteral("/takma/peryod.db");
        QVERIFY(spelling == QLatin1String("file")
                    ? QFile::link(s.databasePath(), alias)
                    : QFile::link(s.dataDir(), elsewhere.path() + QStringLiteral("/takma")));
        Helper program({"lockfile", s.databasePath()});
        QVERIFY(program.ready());
        QVERIFY(!databaseInUseMessage(alias).isEmpty());
        const QByteArray before = fileBytes(s.databasePath());
        QCOMPARE(restoreWithCli({backup, "--database", alias}), cli::kExitError);
        QCOMPARE(fileBytes(s.databasePath()), before);
        program.release();

        // A hard link is the same file under another name: neither a source nor a target.
        const QString hard = elsewhere.path() + QStringLiteral("/sert.yedek");
        QVERIFY(::link(QFile::encodeName(s.databasePath()).constData(),
                       QFile::encodeName(hard).constData()) == 0);
        QCOMPARE(restoreWithCli({hard, "--database", alias}), cli::kExitError);
        QCOMPARE(cli::runBackup(cli::Args{{hard, "--database", alias}}), cli::kExitError);
        QCOMPARE(fileBytes(s.databasePath()), before);
        QCOMPARE(strayFiles(s.dataDir()), QStringList());
    }

    // A lock file whose process has ended stops nothing.
    void staleLockFileIsIgnored() {
        School s;
        s.ctx().close();
        QTemporaryDir elsewhere;
        const QString backup = elsewhere.path() + QStringLiteral("/gece.yedek");
        writeSchoolFile(backup);
        QProcess gone;
        gone.start(QStringLiteral(TORVIK_HELPER), {QStringLiteral("lockfile"), s.databasePath()});
        QVERIFY(gone.waitForReadyRead(20000));
        gone.kill(); // dies holding it: the file stays
        QVERIFY(gone.waitForFinished());
        QVERIFY(QFileInfo::exists(s.databasePath() + QStringLiteral(".kilit")));
        QCOMPARE(restoreWithCli({backup, "--database", s.databasePath()}), cli::kExitOk);
    }

    // Links planted at the names a restore writes are replaced, never followed; the database keeps its
    // mode; what the restore makes is owner-only; leftovers of a restore cut short are cleaned up.
    void restoreFollowsNoLinksAndKeepsTheMode() {
        School s;
        fillSchool(s.db());
        s.ctx().close();
        QTemporaryDir elsewhere;
        const QString backup = elsewhere.path() + QStringLiteral("/gece.yedek");
        writeSchoolFile(backup);
        const QString victim = elsewhere.path() + QStringLiteral("/kurban.txt");
        writeBytes(victim, "dokunulmamalı");
        const QString staging =
            s.databasePath() + QStringLiteral(".yukleniyor-%1").arg(QCoreApplication::applicationPid());
        QVERIFY(QFile::link(victim, staging));
        for (int ahead = 0; ahead <= 2; ++ahead)
            QFile::link(victim, s.dataDir() + QStringLiteral("/peryod-onceki-") +
                                    QDateTime::currentDateTime().addSecs(ahead).toString(
                                        QStringLiteral("yyyyMMdd-HHmmss")) +
                                    QStringLiteral(".yedek"));
        const QString stale = s.databasePath() + QStringLiteral(".yukleniyor-999999999");
        writeBytes(stale, "yarım kalmış");
        QVERIFY(QFile::setPermissions(s.databasePath(), ownerOnly() | QFileDevice::ReadGroup));

        QCOMPARE(restoreWithCli({backup, "--database", s.databasePath()}), cli::kExitOk);
        QCOMPARE(fileBytes(victim), QByteArray("dokunulmamalı"));
        QCOMPARE(othersMay(s.databasePath()), QFileDevice::Permissions(QFileDevice::ReadGroup));
        QVERIFY(!QFileInfo::exists(stale));
        QVERIFY(!QFileInfo::exists(staging) || QFileInfo(staging).isSymLink());
        QString safety;
        for (const QFileInfo& f :
             QDir(s.dataDir()).entryInfoList({QStringLiteral("peryod-onceki-*")}, QDir::Files))
            if (!f.isSymLink()) safety = f.absoluteFilePath();
        QVERIFY(!safety.isEmpty());
        QCOMPARE(othersMay(safety), QFileDevice::Permissions());
        QCOMPARE(dumpOf(s.databasePath(), PasswordStore::defaultPassword()),
                 dumpOf(backup, PasswordStore::defaultPassword()));

        // Backups are owner-only too, also over an existing file that others could read.
        const QString target = elsewhere.path() + QStringLiteral("/yeni.yedek");
        writeBytes(target, "eski");
        QVERIFY(QFile::setPermissions(target, ownerOnly() | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        QCOMPARE(cli::runBackup(cli::Args{{target, "--database", s.databasePath()}}), cli::kExitOk);
        QCOMPARE(othersMay(target), QFileDevice::Permissions());
    }

    void onlyTheLastSafetyCopiesAreKept() {
        School s;
        s.ctx().close();
        QTemporaryDir elsewhere;
        const QString backup = elsewhere.path() + QStringLiteral("/gece.yedek");
        writeSchoolFile(backup);
        QStringList seen;
        for (int i = 0; i < DatabaseRestore::kKeptSafetyCopies + 2; ++i) {
            QCOMPARE(restoreWithCli({backup, "--database", s.databasePath()}), cli::kExitOk);
            for (const QString& c : safetyCopies(s.dataDir()))
                if (!seen.contains(c)) seen << c;
        }
        QCOMPARE(seen.size(), DatabaseRestore::kKeptSafetyCopies + 2);
        const QStringList kept = safetyCopies(s.dataDir());
        QCOMPARE(kept.size(), DatabaseRestore::kKeptSafetyCopies);
        // The newest ones stay.
        for (const QString& c : seen.mid(2)) QVERIFY2(kept.contains(c), qPrintable(c));
    }

    // The window's backup while another process commits week after week: every copy is one committed
    // state, and the window keeps its connection.
    void windowBackupWhileAnotherProcessWrites() {
        School s;
        fillSchool(s.db());
        QTemporaryDir elsewhere;
        BackupWindow w(s.ctx());
        {
            // A lock held for a moment: the backup waits for it, and the window never loses its database.
            Helper holder({"hold", s.databasePath(), PasswordStore::defaultPassword(), "exclusive", "500"});
            QVERIFY(holder.ready());
            s.prompts().files.enqueue(elsewhere.path() + QStringLiteral("/kilitli.yedek"));
            w.takeBackup();
            QCOMPARE(s.prompts().textsOf("information"), QStringList{"Bilgiler Başarıyla Yedeklenmiştir."});
            QVERIFY(s.ctx().isOpen());
            s.prompts().clear();
        }
        // The writer goes on committing numbered states until it is stopped; every state it commits,
        // its first included, sets all the rows below to one number.
        Helper writer({"writer", s.databasePath(), PasswordStore::defaultPassword()});
        QVERIFY(writer.ready());
        int previous = 0;
        for (int i = 0; i < 5; ++i) {
            const QString target = elsewhere.path() + QStringLiteral("/yedek-%1.yedek").arg(i);
            s.prompts().files.enqueue(target);
            w.takeBackup();
            QCOMPARE(s.prompts().textsOf("error"), QStringList());
            QCOMPARE(s.prompts().textsOf("information").size(), i + 1);
            Database b;
            QVERIFY(b.open(target, PasswordStore::defaultPassword()).ok());
            QCOMPARE(b.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            // One commit sets every row to the same number.
            const int hour = b.scalar(QStringLiteral("SELECT min(SAAT_ID) FROM TABLO_ATAMA")).toInt();
            QCOMPARE(b.scalar(QStringLiteral("SELECT max(SAAT_ID) FROM TABLO_ATAMA")).toInt(), hour);
            QCOMPARE(b.scalar(QStringLiteral("SELECT max(MAX_SAAT_ADEDI) FROM TABLO_OGRETMEN")).toInt(),
                     hour);
            QCOMPARE(b.scalar(QStringLiteral("SELECT count(DISTINCT SAAT_ADI) FROM CARSAF_SAAT")).toInt(), 1);
            QVERIFY(b.scalar(QStringLiteral("SELECT SAAT_ADI FROM CARSAF_SAAT"))
                        .toString()
                        .startsWith(QString::number(hour) + u'w'));
            // Each copy is a later state than the one before: the backups were taken while the writes
            // went on, not all before or after them.
            QVERIFY2(hour > previous, qPrintable(QStringLiteral("%1 after %2").arg(hour).arg(previous)));
            previous = hour;
            // The next backup starts only once the writer has committed past this copy's state.
            QVERIFY(writer.waitForNumberAbove("commit", hour) > hour);
        }
        QVERIFY(writer.stop(30000));
        QVERIFY(s.ctx().isOpen());
        QCOMPARE(s.ctx().factory().courses().courseName(1, false), QStringLiteral("MATEMATİK"));
    }
};

QTEST_MAIN(TestRestore)
#include "tst_restore.moc"
