// The database file under faults: locks held by another process, a re-key that cannot finish, a change of
// passphrase cut short, new files and blank ones, files lacking columns, a week stored on a full disk and
// keys beyond 32 bits.
#include "FailingVfs.h"
#include "Paths.h"
#include "ReliabilityFixture.h"
#include "Schema.h"
#include "SchoolTables.h"
#include "Startup.h"
#include "TestContext.h"
#include "WeekIO.h"
#include "WeekRows.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace torvik;
using namespace torvik::test;

namespace {

const QString kNew = QStringLiteral("Yeni-Şifre'9");

// A school file closed again, in a folder of its own.
struct SchoolFile {
    QTemporaryDir dir;
    QString path = dir.path() + QStringLiteral("/peryod.db");
    SchoolFile() { writeSchoolFile(path); }
};

int teacherCount(Database& db) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM TABLO_OGRETMEN")).toInt();
}

// The same table without one column, made the only way SQLite 3.15 allows: a new table, the rows copied.
void dropColumn(Database& db, const QString& table, const QString& column) {
    QStringList keep = db.columnNames(table);
    keep.removeAll(column);
    QStringList quoted;
    for (const QString& c : keep) quoted << u'"' + c + u'"';
    const QString cols = quoted.join(QStringLiteral(", "));
    Transaction t(db);
    db.exec(QStringLiteral("CREATE TABLE tmp AS SELECT %1 FROM \"%2\"").arg(cols, table));
    db.exec(QStringLiteral("DROP TABLE \"%1\"").arg(table));
    db.exec(QStringLiteral("ALTER TABLE tmp RENAME TO \"%1\"").arg(table));
    t.commit();
}

} // namespace

class TestDbFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        isolateSettings();
        installFailingVfs();
    }
    void cleanup() {
        stopFailingWrites();
        Database::setBusyTimeout(5000);
    }

    // Another process holding the file for a moment: the open waits for it instead of failing.
    void openWaitsForALockHeldForAMoment() {
        SchoolFile f;
        Helper writer({"hold", f.path, PasswordStore::defaultPassword(), "exclusive", "400"});
        QVERIFY(writer.ready());
        Database db;
        const OpenResult r = db.open(f.path, PasswordStore::defaultPassword());
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(teacherCount(db), 1);
    }

    // A lock held past the timeout: a Turkish message that says so, not "database is locked".
    void openGivesUpOnALockHeldTooLong() {
        SchoolFile f;
        Helper writer({"hold", f.path, PasswordStore::defaultPassword(), "exclusive"});
        QVERIFY(writer.ready());
        Database::setBusyTimeout(300);
        Database db;
        const OpenResult r = db.open(f.path, PasswordStore::defaultPassword());
        QCOMPARE(r.status, OpenStatus::Busy);
        QVERIFY2(r.message.contains(QStringLiteral("kilitli")) && r.message.contains(f.path),
                 qPrintable(r.message));
        QVERIFY(!db.isOpen());
    }

    // What a restore holds between keeping the safety copy and writing the backup in: no other connection
    // gets in, so no commit can land in between and be lost. Closing lets go and leaves no journal.
    void exclusiveLockKeepsEveryoneOutUntilClosed() {
        SchoolFile f;
        Database::setBusyTimeout(200);
        Database holder;
        QVERIFY(holder.open(f.path, PasswordStore::defaultPassword()).ok());
        QVERIFY(holder.holdExclusiveLock());
        QCOMPARE(teacherCount(holder), 1);
        Database other;
        QCOMPARE(other.open(f.path, PasswordStore::defaultPassword()).status, OpenStatus::Busy);
        Database target;
        QVERIFY(
            target.create(f.dir.path() + QStringLiteral("/kopya.db"), PasswordStore::defaultPassword()).ok());
        holder.backupInto(target);
        QCOMPARE(other.open(f.path, PasswordStore::defaultPassword()).status, OpenStatus::Busy);
        holder.close();
        QVERIFY(!QFileInfo::exists(f.path + QStringLiteral("-journal")));
        QVERIFY(other.open(f.path, PasswordStore::defaultPassword()).ok());
        QCOMPARE(teacherCount(target), 1);
        // The one holding the lock cannot hold it against a reader that is already in.
        Database reader, late;
        QVERIFY(reader.open(f.path, PasswordStore::defaultPassword()).ok());
        reader.exec(QStringLiteral("BEGIN"));
        reader.scalar(QStringLiteral("SELECT count(*) FROM TABLO_SOD"));
        QVERIFY(late.open(f.path, PasswordStore::defaultPassword()).ok());
        QVERIFY(!late.holdExclusiveLock());
    }

    // SQLCipher reports success for a re-key it rolled back; the reopen with the new key tells.
    void rekeyThatCannotFinishKeepsTheOldPassphrase_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("reader holds the file") << "reader";
        QTest::newRow("disk full at once") << "full";
        QTest::newRow("disk full half way") << "half";
    }
    void rekeyThatCannotFinishKeepsTheOldPassphrase() {
        QFETCH(QString, fault);
        SchoolFile f;
        Database::setBusyTimeout(200);
        Database db;
        QVERIFY(db.open(f.path, PasswordStore::defaultPassword()).ok());
        Database reader;
        if (fault == QLatin1String("reader")) {
            QVERIFY(reader.open(f.path, PasswordStore::defaultPassword()).ok());
            reader.exec(QStringLiteral("BEGIN"));
            reader.scalar(QStringLiteral("SELECT count(*) FROM TABLO_SOD"));
        } else {
            failWritesAfter(fault == QLatin1String("full") ? 0 : 3);
        }
        bool refused = false;
        try {
            db.rekey(kNew);
        } catch (const DatabaseError& e) {
            refused = true;
            QVERIFY2(e.message().contains(QStringLiteral("değiştirilemedi")), qPrintable(e.message()));
        }
        stopFailingWrites();
        reader.close();
        QVERIFY(refused);
        QVERIFY(db.isOpen());
        QCOMPARE(db.passphrase(), PasswordStore::defaultPassword());
        db.close();
        Database again;
        QCOMPARE(again.open(f.path, kNew).status, OpenStatus::WrongKeyOrNotDatabase);
        QVERIFY(again.open(f.path, PasswordStore::defaultPassword()).ok());
        QCOMPARE(teacherCount(again), 1);
    }

    void rekeyThatFinishesIsProvedByTheReopen() {
        SchoolFile f;
        Database db;
        QVERIFY(db.open(f.path, PasswordStore::defaultPassword()).ok());
        db.rekey(kNew);
        QCOMPARE(db.passphrase(), kNew);
        QCOMPARE(teacherCount(db), 1);
        Database other;
        QVERIFY(other.open(f.path, kNew).ok());
    }

    // The pending passphrase is recorded before the re-key and the current one stored after it; a crash in
    // between leaves one of them fitting the file, and the open settles on it.
    void interruptedPasswordChangeOpensWithEitherKey_data() {
        QTest::addColumn<bool>("rekeyed");
        QTest::newRow("crash before the re-key") << false;
        QTest::newRow("crash after the re-key") << true;
    }
    void interruptedPasswordChangeOpensWithEitherKey() {
        QFETCH(bool, rekeyed);
        SchoolFile f;
        QString error;
        QVERIFY(PasswordStore::writePending(f.path, kNew, &error));
        if (rekeyed) {
            Database db;
            QVERIFY(db.open(f.path, PasswordStore::defaultPassword()).ok());
            db.rekey(kNew);
        }
        Database db;
        const OpenResult r = openSchoolDatabase(db, f.path);
        QVERIFY2(r.ok(), qPrintable(r.message));
        const QString fits = rekeyed ? kNew : PasswordStore::defaultPassword();
        QCOMPARE(db.passphrase(), fits);
        QCOMPARE(PasswordStore::read(f.path), fits);
        // Once the file has shown under a shared lock which passphrase it carries, no change is running
        // (a change holds the exclusive lock from before it records the pending one): it goes, whichever
        // passphrase took, and the next change or open does not trip over it.
        QCOMPARE(PasswordStore::pending(f.path), QString());
        PasswordStore::reset(f.path);
    }

    // While a change holds the file (it took the exclusive lock, then recorded the pending passphrase,
    // and is re-keying), an open cannot tell which passphrase the file will carry: the pending one stays.
    void pendingPassphraseStaysWhileAChangeRuns() {
        SchoolFile f;
        Database::setBusyTimeout(300);
        QString error;
        QVERIFY(PasswordStore::writePending(f.path, kNew, &error));
        Helper change({"hold", f.path, PasswordStore::defaultPassword(), "exclusive"});
        QVERIFY(change.ready());
        Database db;
        QCOMPARE(openSchoolDatabase(db, f.path).status, OpenStatus::Busy);
        QCOMPARE(PasswordStore::pending(f.path), kNew);
        change.release();
        QVERIFY(openSchoolDatabase(db, f.path).ok());
        QCOMPARE(PasswordStore::pending(f.path), QString());
        PasswordStore::reset(f.path);
    }

    // The key derived for a file is kept, so the next open derives nothing; the file stays readable by
    // its passphrase alone, and a kept key that no longer fits (the file re-keyed or replaced, the
    // entry damaged) is dropped and derived again.
    void derivedKeysAreKeptAndCheckedAtEveryOpen() {
        SchoolFile f;
        auto openAndCount = [&](const QString& expectedKey) {
            const int before = Database::keyDerivations();
            Database db;
            const OpenResult r = openSchoolDatabase(db, f.path);
            if (!r.ok()) qWarning("%s", qPrintable(r.message));
            if (db.passphrase() != expectedKey) qWarning("opened with %s", qPrintable(db.passphrase()));
            return r.ok() && db.passphrase() == expectedKey ? Database::keyDerivations() - before : -1;
        };
        QCOMPARE(openAndCount(PasswordStore::defaultPassword()), 1); // derived once
        QCOMPARE(openAndCount(PasswordStore::defaultPassword()), 0); // then kept
        {
            Database plain; // SQLCipher's own derivation from the passphrase opens it as before
            QVERIFY(plain.open(f.path, PasswordStore::defaultPassword()).ok());
            QCOMPARE(teacherCount(plain), 1);
        }
        // A damaged entry: a wrong key under the right salt and passphrase.
        const QByteArray salt = Database::fileSalt(f.path);
        PasswordStore::keepDerivedKey(f.path, salt, QByteArray(32, 'k'), PasswordStore::defaultPassword());
        QCOMPARE(openAndCount(PasswordStore::defaultPassword()), 1);
        QCOMPARE(openAndCount(PasswordStore::defaultPassword()), 0);
        // Re-keyed: the kept key belongs to the old passphrase.
        {
            Database db;
            QVERIFY(db.open(f.path, PasswordStore::defaultPassword()).ok());
            db.rekey(kNew);
            QString error;
            QVERIFY(PasswordStore::write(f.path, kNew, &error));
        }
        QCOMPARE(openAndCount(kNew), 1);
        QCOMPARE(openAndCount(kNew), 0);
        // Replaced by another file (another salt) under the same name and passphrase.
        const QString other = f.dir.path() + QStringLiteral("/baska.db");
        writeSchoolFile(other, kNew);
        QVERIFY(Database::fileSalt(other) != salt);
        QVERIFY(renameReplacing(other, f.path));
        QCOMPARE(openAndCount(kNew), 1);
        QCOMPARE(openAndCount(kNew), 0);
        PasswordStore::reset(f.path);
    }

    // Earlier versions named a database reached through a link to the file by the link's own name; its
    // passphrase kept so (an entry written here as they wrote it) still opens the file, and is kept
    // under the file's real name from then on.
    void passphraseKeptUnderALinksNameStillOpens() {
        SchoolFile f;
        {
            Database db;
            QVERIFY(db.open(f.path, PasswordStore::defaultPassword()).ok());
            db.rekey(kNew);
        }
        const QString link = f.dir.path() + QStringLiteral("/takma.db");
        QVERIFY(QFile::link(f.path, link));
        const QString old = QString::fromLatin1(
            QCryptographicHash::hash(
                (QDir(f.dir.path()).canonicalPath() + QStringLiteral("/takma.db")).toUtf8(),
                QCryptographicHash::Sha1)
                .toHex()
                .left(20));
        {
            QSettings plain(QStringLiteral("ORVANTA"), QStringLiteral("Q7731"));
            plain.setValue(QStringLiteral("Veritabanlari/%1/SifreYeri").arg(old), QStringLiteral("file"));
            QSettings secret(QFileInfo(plain.fileName()).absolutePath() + QStringLiteral("/Q7731-sifre.conf"),
                             QSettings::IniFormat);
            secret.setValue(old + QStringLiteral("/Sifre"), kNew);
        }
        Database db;
        const OpenResult r = openSchoolDatabase(db, link);
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(db.passphrase(), kNew);
        QCOMPARE(PasswordStore::read(f.path), kNew);
        PasswordStore::reset(f.path);
    }

    void newFilesAreOwnerOnlyAndNeverFollowALink() {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/data/peryod.db");
        Database db;
        QVERIFY(createSchoolDatabase(db, path, PasswordStore::defaultPassword()).ok());
        db.exec(QStringLiteral("INSERT INTO TABLO_SINIF (\"INDEX\", SINIF_ADI) VALUES (1, 'A')"));
        QCOMPARE(othersMay(path), QFileDevice::Permissions());
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
        QCOMPARE(QDir(dir.path() + QStringLiteral("/data")).entryList(QDir::Files), QStringList{"peryod.db"});

        // A link at the name: neither the link nor what it points to is written.
        const QString victim = dir.path() + QStringLiteral("/baska.txt");
        writeBytes(victim, "dokunulmamalı");
        const QString link = dir.path() + QStringLiteral("/data/bag.db");
        QVERIFY(QFile::link(victim, link));
        Database other;
        QVERIFY(!createSchoolDatabase(other, link, PasswordStore::defaultPassword()).ok());
        QCOMPARE(fileBytes(victim), QByteArray("dokunulmamalı"));
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // A creation cut short leaves an empty or tableless file; it counts as no database and is made anew.
    // A file that may be a school under an unknown passphrase is never taken for one.
    void blankFilesCountAsNoDatabase_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("blank");
        QTest::newRow("empty file") << "empty" << true;
        QTest::newRow("encrypted, no table yet") << "tableless" << true;
        QTest::newRow("another passphrase") << "password" << false;
        QTest::newRow("not a database") << "garbage" << false;
        QTest::newRow("a school") << "school" << false;
    }
    void blankFilesCountAsNoDatabase() {
        QFETCH(QString, kind);
        QFETCH(bool, blank);
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/peryod.db");
        if (kind == QLatin1String("empty")) {
            writeBytes(path, QByteArray());
        } else if (kind == QLatin1String("tableless")) {
            Database db;
            QVERIFY(db.create(path, PasswordStore::defaultPassword()).ok());
            db.exec(QStringLiteral("PRAGMA user_version = 1")); // a first page, no table
        } else if (kind == QLatin1String("password")) {
            writeSchoolFile(path, QStringLiteral("bilinmeyen"));
        } else if (kind == QLatin1String("garbage")) {
            writeBytes(path, QByteArray(4096, 'q'));
        } else {
            writeSchoolFile(path);
        }
        // A temporary file of an earlier creation whose process has ended.
        const QString stale = path + QStringLiteral(".yeni-999999999");
        writeBytes(stale, "yarım");
        const QByteArray before = fileBytes(path);
        QCOMPARE(isBlankDatabaseFile(path), blank);
        const OpenResult r = createSchoolDatabaseFile(path, PasswordStore::defaultPassword());
        QCOMPARE(r.ok(), blank);
        if (blank) {
            Database db;
            QVERIFY(openSchoolDatabase(db, path).ok());
            QVERIFY(schema::check(db).complete());
            QVERIFY(!QFileInfo::exists(stale));
        } else {
            QVERIFY(r.message.contains(QStringLiteral("zaten var")));
            QCOMPARE(fileBytes(path), before);
        }
    }

    // The first start cut short leaves a blank file: the next start asks the first-start question again
    // and makes the school, instead of refusing the file for lacking TABLO_DERS.
    void firstStartOverABlankFileAsksAgain_data() {
        QTest::addColumn<bool>("empty");
        QTest::newRow("empty file") << true;
        QTest::newRow("no table yet") << false;
    }
    void firstStartOverABlankFileAsksAgain() {
        QFETCH(bool, empty);
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/data/peryod.db");
        QDir().mkpath(dir.path() + QStringLiteral("/data"));
        if (empty) {
            writeBytes(path, QByteArray());
        } else {
            Database db;
            QVERIFY(db.create(path, PasswordStore::defaultPassword()).ok());
            db.exec(QStringLiteral("PRAGMA user_version = 3"));
        }
        DialogPrompts prompts;
        prompts.answers.enqueue(true);
        AppContext ctx(prompts);
        QVERIFY(openDatabaseAtStart(ctx, path));
        QCOMPARE(prompts.textsOf("yesNo").size(), 1);
        QVERIFY(prompts.textsOf("error").isEmpty());
        QVERIFY(ctx.db().scalar(QStringLiteral("SELECT count(*) FROM TABLO_SINIF")).toInt() > 0);
    }

    // What killed processes left beside the database (a restore's private folder, a file being created,
    // a backup being written, a link planted at such a name) goes at the program's start and before a
    // command writes; what a running process is writing stays.
    void leftoversOfEndedProcessesAreSwept_data() {
        QTest::addColumn<bool>("atStart");
        QTest::newRow("the program's start") << true;
        QTest::newRow("a command that writes") << false;
    }
    void leftoversOfEndedProcessesAreSwept() {
        QFETCH(bool, atStart);
        QTemporaryDir dir;
        const QString data = dir.path() + QStringLiteral("/data");
        const QString path = data + QStringLiteral("/peryod.db");
        QCOMPARE(runCli({"sample", "--database", path}).exitCode, 0); // a school solve takes
        const QString ended = QStringLiteral("999999999");
        const QString running = QString::number(QCoreApplication::applicationPid());
        const QString victim = dir.path() + QStringLiteral("/kurban");
        QVERIFY(QDir().mkpath(victim));
        writeBytes(victim + QStringLiteral("/dokunma"), "kalmalı");
        QVERIFY(
            QDir().mkpath(data + QStringLiteral("/peryod.db.yukleniyor-") + ended + QStringLiteral("-aB3")));
        writeBytes(data + QStringLiteral("/peryod.db.yukleniyor-") + ended + QStringLiteral("-aB3/yedek.db"),
                   "yarım");
        QVERIFY(QFile::link(victim, data + QStringLiteral("/peryod.db.yukleniyor-") + ended +
                                        QStringLiteral("-bag")));
        writeBytes(data + QStringLiteral("/peryod.db.yeni-") + ended, "yarım");
        writeBytes(data + QStringLiteral("/peryod.db.yeni-") + ended + QStringLiteral("-journal"), "yarım");
        writeBytes(data + QStringLiteral("/gece.yedek.yaziliyor-") + ended, "yarım");
        writeBytes(data + QStringLiteral("/gece.yedek.yaziliyor-") + ended + QStringLiteral("-journal"),
                   "yarım");
        const QString mine =
            data + QStringLiteral("/peryod.db.yukleniyor-") + running + QStringLiteral("-cD4");
        QVERIFY(QDir().mkpath(mine));

        if (atStart) {
            DialogPrompts prompts;
            AppContext ctx(prompts);
            QVERIFY(openDatabaseAtStart(ctx, path));
        } else {
            const CliRun r = runCli({"solve", "--no-complete", "--database", path});
            QVERIFY2(r.exitCode == 0 || r.exitCode == 3, qPrintable(r.err));
        }
        QStringList left =
            QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        left.removeAll(QStringLiteral("peryod.db.kilit"));
        QCOMPARE(left, (QStringList{"peryod.db", QFileInfo(mine).fileName()}));
        QCOMPARE(fileBytes(victim + QStringLiteral("/dokunma")), QByteArray("kalmalı"));
    }

    // The stamp taken when the week was read tells whether someone stored it since; then nothing is
    // written unless the caller insists.
    void storeRefusesRowsChangedSinceTheyWereRead() {
        SchoolFile f;
        Database db;
        QVERIFY(db.open(f.path, PasswordStore::defaultPassword()).ok());
        const WeekRows read = readWeekRows(db, 0);
        WeekWrite mine;
        mine.placements.push_back({2, 5, 1, true, false});
        {
            Database other;
            QVERIFY(other.open(f.path, PasswordStore::defaultPassword()).ok());
            // Another week's rows and a teacher's name are no concern of this week's store.
            other.exec(QStringLiteral("UPDATE TABLO_OGRETMEN SET ADI = 'BAŞKA'"));
            QCOMPARE(weekStamp(other, 0), read.stamp);
            other.exec(QStringLiteral("UPDATE TABLO_ATAMA SET GUN_ID = 6 WHERE \"INDEX\" = 2"));
        }
        QCOMPARE(storeWeek(db, mine, &read.stamp), StoreOutcome::ChangedSinceRead);
        QCOMPARE(db.scalar(QStringLiteral("SELECT GUN_ID FROM TABLO_ATAMA WHERE \"INDEX\" = 2")).toInt(), 6);
        QByteArray stored;
        QCOMPARE(storeWeek(db, mine, nullptr, &stored), StoreOutcome::Stored);
        QCOMPARE(db.scalar(QStringLiteral("SELECT GUN_ID FROM TABLO_ATAMA WHERE \"INDEX\" = 2")).toInt(), 5);
        QCOMPARE(stored, weekStamp(db, 0));
        QCOMPARE(storeWeek(db, mine, &stored), StoreOutcome::Stored);
    }

    // A file lacking a column the program writes would fail at the first store; it is refused at the open,
    // with what is missing named.
    void fileLackingColumnsIsRefusedNamingThem_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("placement fixed flag") << "TABLO_ATAMA"
                                              << "CAKILDIMI";
        QTest::newRow("closed hours of week 6") << "TABLO_OGRETMEN"
                                                << "KAPALI_SAAT_TABLOSU_6";
        QTest::newRow("course distribution") << "TABLO_DERS"
                                             << "DAGILIM_7";
    }
    void fileLackingColumnsIsRefusedNamingThem() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        SchoolFile f;
        {
            Database db;
            QVERIFY(db.open(f.path, PasswordStore::defaultPassword()).ok());
            dropColumn(db, table, column);
        }
        Database db;
        const OpenResult r = openSchoolDatabase(db, f.path);
        QCOMPARE(r.status, OpenStatus::MissingTable);
        QVERIFY2(r.message.contains(table + QStringLiteral(" tablosunda ") + column +
                                    QStringLiteral(" sütunu yok")),
                 qPrintable(r.message));
        QVERIFY(!db.isOpen());
    }

    // Whatever write the full disk stops, the stored week is the old one or the new one, never placements
    // of the new week beside open hours of the old.
    void weekStoredOnAFullDiskIsAllOrNothing() {
        SchoolFile f;
        const QString pristine = f.dir.path() + QStringLiteral("/pristine.db");
        QVERIFY(QFile::copy(f.path, pristine));
        QStringList oldWeek, newWeek;
        int failures = 0;
        for (int allowed = 0;; ++allowed) {
            QVERIFY2(allowed < 300, "the store never succeeded");
            QFile::remove(f.path);
            QVERIFY(QFile::copy(pristine, f.path));
            Database db;
            QVERIFY(db.open(f.path, PasswordStore::defaultPassword()).ok());
            if (oldWeek.isEmpty()) oldWeek = weekRows(db);
            SchoolTables factory(&db);
            Model m;
            QVERIFY(loadWeek(factory, m, 0).ok);
            // Teacher 1's closed first hour opens; the unplaced block moves to Saturday 3.
            m.teachers[1].openHours[0][1][1] = 1;
            for (int e = 1; e <= m.blockCount; ++e)
                if (!m.blocks[e].placed) {
                    m.blocks[e].day = 6;
                    m.blocks[e].hour = 3;
                    m.blocks[e].placed = 1;
                }
            failWritesAfter(allowed);
            bool stored = true;
            try {
                storeWeek(factory, m);
            } catch (const DatabaseError& e) {
                stored = false;
                QVERIFY2(e.message().contains(QStringLiteral("disk dolu")), qPrintable(e.message()));
            }
            stopFailingWrites();
            db.close();
            Database after;
            QVERIFY(after.open(f.path, PasswordStore::defaultPassword()).ok());
            const QStringList now = weekRows(after);
            if (stored) {
                QVERIFY(now != oldWeek);
                newWeek = now;
                break;
            }
            ++failures;
            QCOMPARE(now, oldWeek);
        }
        QVERIFY(failures > 2);
        QVERIFY(newWeek.join(u'\n').contains(QStringLiteral("|6|3|1|")));
    }

    // A whole school whose keys are all beyond 32 bits is solved, checked and exported as the same school
    // with small keys is, and every placement lands on its own row.
    void schoolWithKeysBeyond32Bits() {
        QTemporaryDir dir;
        const QString small = dir.path() + QStringLiteral("/kucuk.db"),
                      large = dir.path() + QStringLiteral("/buyuk.db");
        QCOMPARE(runCli({"sample", "--database", small}).exitCode, 0);
        QVERIFY(QFile::copy(small, large));
        const qint64 shift = qint64(1) << 32;
        {
            Database db;
            QVERIFY(db.open(large, PasswordStore::defaultPassword()).ok());
            Transaction t(db);
            for (const char* sql :
                 {"UPDATE TABLO_DERS SET \"INDEX\" = \"INDEX\" + ?1",
                  "UPDATE TABLO_SINIF SET \"INDEX\" = \"INDEX\" + ?1",
                  "UPDATE TABLO_SINIF_GIRIS_CIKIS SET \"INDEX\" = \"INDEX\" + ?1, SINIF_ID = SINIF_ID + ?1",
                  "UPDATE TABLO_OGRETMEN SET \"INDEX\" = \"INDEX\" + ?1",
                  "UPDATE TABLO_SOD SET \"INDEX\" = \"INDEX\" + ?1, SINIF_ID = SINIF_ID + ?1, DERS_ID = "
                  "DERS_ID + ?1, "
                  "OGRETMEN_ID = CASE WHEN OGRETMEN_ID > 0 THEN OGRETMEN_ID + ?1 ELSE OGRETMEN_ID END",
                  "UPDATE TABLO_ATAMA SET \"INDEX\" = \"INDEX\" + ?1, SOD_ID = SOD_ID + ?1",
                  "UPDATE TABLO_DERS_VS_DERS_KISITLAMA SET DERS_ID_1 = DERS_ID_1 + ?1, DERS_ID_2 = DERS_ID_2 "
                  "+ ?1",
                  "UPDATE TABLO_DERS_SAATI_KISITLAMA SET DERS_ID = DERS_ID + ?1"})
                db.exec(QString::fromLatin1(sql), {shift});
            t.commit();
        }
        for (const QString& path : {small, large}) {
            const CliRun solved = runCli({"solve", "--no-complete", "--threads", "1", "--database", path});
            QVERIFY2(solved.exitCode == 0 || solved.exitCode == 3, qPrintable(solved.err));
            const CliRun checked = runCli({"check", "--budget", "20", "--database", path});
            QVERIFY2(checked.exitCode == 0 || checked.exitCode == 3, qPrintable(checked.out + checked.err));
            const CliRun exported = runCli(
                {"export-xls", "teachers", "--out", path + QStringLiteral(".xls"), "--database", path});
            QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
        }
        auto placements = [](const QString& path, qint64 minus) {
            Database db;
            if (!db.open(path, PasswordStore::defaultPassword()).ok()) return QStringList{"açılamadı"};
            QStringList out;
            for (const auto& row :
                 db.select(QStringLiteral("SELECT \"INDEX\" - ?, SOD_ID - ?, GUN_ID, SAAT_ID, YERLESTIMI "
                                          "FROM TABLO_ATAMA ORDER BY \"INDEX\""),
                           {minus, minus})
                     .rows) {
                QStringList cells;
                for (const QVariant& v : row) cells << v.toString();
                out << cells.join(u'|');
            }
            return out;
        };
        const QStringList expected = placements(small, 0);
        QVERIFY(expected.join(u'\n').contains(QStringLiteral("|1")));
        QCOMPARE(placements(large, shift), expected);
        QCOMPARE(fileBytes(large + QStringLiteral(".xls")).size() > 0, true);
    }

    // Keys are 64-bit in SQLite. Read as 32 bits, 2^32 + 5 becomes 5 and a write meant for one row lands
    // on the other.
    void keysBeyond32BitsNameTheirOwnRow() {
        TestContext t;
        const qint64 big = (qint64(1) << 32) + 5;
        Database& db = t.db();
        db.exec(QStringLiteral(
            "INSERT INTO TABLO_DERS (\"INDEX\", DERS_ADI, DERS_KISA_ADI, HDS, DAGILIM_1) VALUES "
            "(1, 'MATEMATİK', 'MAT', 2, 2)"));
        db.exec(QStringLiteral("INSERT INTO TABLO_SOD (\"INDEX\", SINIF_ID, OGRETMEN_ID, DERS_ID, HAFTA_NO) VALUES (5, 1, 1, 1, 0), (%1, 1, 1, 1, 0)").arg(big));
        db.exec(QStringLiteral("INSERT INTO TABLO_ATAMA VALUES (5, 5, 0, 2, -1, -1, 0, 0), "
                               "(%1, %1, 0, 2, -1, -1, 0, 0)")
                    .arg(big));

        // Rows in and out of the store keep every bit.
        WeekRows rows = readWeekRows(db, 0);
        QCOMPARE(rows.blocks.size(), 2);
        QCOMPARE(rows.blocks[1].id, big);
        QCOMPARE(rows.blocks[1].assignmentId, big);
        WeekWrite w;
        w.placements.push_back({big, 2, 4, true, false});
        storeWeek(db, w);
        QCOMPARE(db.scalar(QStringLiteral("SELECT GUN_ID FROM TABLO_ATAMA WHERE \"INDEX\" = 5")).toInt(), -1);
        QCOMPARE(
            db.scalar(QStringLiteral("SELECT GUN_ID FROM TABLO_ATAMA WHERE \"INDEX\" = %1").arg(big)).toInt(),
            2);

        // The model keeps every bit too: the week loads, each row under its own key.
        Model m;
        const LoadResult r = loadWeek(t.factory(), m, 0);
        QVERIFY2(r.ok, r.message.c_str());
        QCOMPARE(m.blockCount, 2);
        QCOMPARE(m.blocks[2].id, big);
        QCOMPARE(m.blocks[2].assignmentSlot, 2);
        QCOMPARE(m.blocks[1].assignmentSlot, 1);

        // The record operations: deleting the big row leaves row 5 and its placement alone.
        QCOMPARE(t.factory().assignments().nextFreeKey(), big + 1);
        QCOMPARE(t.factory().assignments().loadAssignment(big).index, big);
        t.factory().assignments().deleteAssignment(big);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM TABLO_SOD WHERE \"INDEX\" = 5")).toInt(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM TABLO_ATAMA")).toInt(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT \"INDEX\" FROM TABLO_ATAMA")).toLongLong(), qint64(5));
    }
};

QTEST_GUILESS_MAIN(TestDbFile)
#include "tst_dbfile.moc"
