// Backup and restore through the "Yedekleme" window and torvik-cli: exact round trips, refusal of files
// that would destroy the school's data, the overwrite question, failed copies, the working directory.
#include "Backup.h"
#include "BackupWindow.h"
#include "CliCommands.h"
#include "RecordDeletion.h"
#include "SchoolDatabase.h"
#include "SchoolFixture.h"
#include "TestContext.h"

#include <QDir>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace torvik;
using namespace torvik::test;

namespace {

void click(BackupWindow& w, const char* button) {
    auto* b = w.findChild<QPushButton*>(QLatin1String(button));
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Files in the data folder other than the database itself: safety copies and leftovers.
// A backup as the program reads it back: every table and row, under the default passphrase.
QStringList dumpOfFile(const QString& path) {
    Database db;
    const OpenResult r = db.open(path, PasswordStore::defaultPassword());
    return r.ok() ? dumpTables(db) : QStringList{r.message};
}

QStringList strayFiles(const School& s) {
    QStringList names = QDir(s.dataDir()).entryList(QDir::Files);
    names.removeAll(QStringLiteral("peryod.db"));
    return names;
}

// A file that must never replace the database, made in folder; returns the path and the reason expected.
QString makeUnusableFile(const QString& kind, const QString& folder) {
    const QString path = folder + QStringLiteral("/") + kind + QStringLiteral(".yedek");
    if (kind == QLatin1String("garbage")) {
        QByteArray bytes(8192, Qt::Uninitialized);
        for (char& c : bytes) c = char(QRandomGenerator::global()->bounded(256));
        writeBytes(path, bytes);
    } else if (kind == QLatin1String("empty")) {
        writeBytes(path, QByteArray());
    } else if (kind == QLatin1String("password")) {
        Database other;
        if (!createSchoolDatabase(other, path, QStringLiteral("başka-şifre")).ok()) qFatal("other password");
    } else if (kind == QLatin1String("table")) {
        Database other;
        if (!createSchoolDatabase(other, path, PasswordStore::defaultPassword()).ok())
            qFatal("missing table");
        other.exec(QStringLiteral("DROP TABLE TABLO_SOD"));
    }
    return path;
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { isolateSettings(); }
    void init() { m_startDir = QDir::currentPath(); }
    void cleanup() { QDir::setCurrent(m_startDir); }

    void backupThenRestoreRoundTripsEveryTable();
    void restoreRefusesUnusableFiles_data();
    void restoreRefusesUnusableFiles();
    void backupAsksBeforeOverwriting_data();
    void backupAsksBeforeOverwriting();
    void failedCopiesSayWhyAndReconnect();
    void cancelledDialogsChangeNothing();
    void cliBackupAndRestoreRoundTrip();
    void cliRefusesUnusableFiles();
    void screenshot();

private:
    QString m_startDir;
};

void TestBackup::backupThenRestoreRoundTripsEveryTable() {
    School s;
    fillSchool(s.db());
    // The operators read their constraint lists anew from the filled file.
    QVERIFY(s.ctx().open(s.databasePath()).ok());
    const QStringList before = dumpTables(s.db());
    QTemporaryDir elsewhere;
    s.prompts().wanderTo = elsewhere.path();
    BackupWindow w(s.ctx());

    // Backup without an extension typed: the file gets ".yedek".
    const QString backup = elsewhere.path() + QStringLiteral("/gece");
    s.prompts().files.enqueue(backup);
    click(w, "backupButton");
    QCOMPARE(s.prompts().textsOf("information"), QStringList{"Bilgiler Başarıyla Yedeklenmiştir."});
    QCOMPARE(s.prompts().directory, s.dataDir() + QStringLiteral("/"));
    QCOMPARE(s.prompts().suffix, QStringLiteral("yedek"));
    QCOMPARE(QDir::currentPath(), m_startDir);
    // Every table and row of the database, under its passphrase.
    const QByteArray copy = fileBytes(backup + QStringLiteral(".yedek"));
    QCOMPARE(dumpOfFile(backup + QStringLiteral(".yedek")), before);
    QVERIFY(!copy.isEmpty() && !copy.startsWith("SQLite format 3")); // still encrypted
    QVERIFY(s.ctx().isOpen());

    // The school changes afterwards: data deleted, a constraint added.
    deleteAllRecords(s.ctx().factory());
    s.ctx().factory().coursePairs().addPairConstraint(5, 6, 3);
    QCOMPARE(s.ctx().factory().coursePairs().count(), 2);
    const QStringList changed = dumpTables(s.db());
    QVERIFY(changed != before);

    // Restoring asks first, "Hayır" the default; "Hayır" changes nothing.
    s.prompts().clear();
    s.prompts().files.enqueue(backup + QStringLiteral(".yedek"));
    s.prompts().answers.enqueue(false);
    click(w, "restoreButton");
    const QString question =
        QStringLiteral("Şu anki bütün bilgilerin yerine \"%1\" yedeğindeki bilgiler konacak; "
                       "yedekten sonra girilenler kaybolacak.\nYedekten yüklensin mi?")
            .arg(QDir::toNativeSeparators(backup + QStringLiteral(".yedek")));
    QCOMPARE(s.prompts().texts(), (QStringList{"Yedekten Yükle", question}));
    QVERIFY(s.prompts().shown.last().defaultNo);
    QCOMPARE(dumpTables(s.db()), changed);

    s.prompts().clear();
    s.prompts().files.enqueue(backup + QStringLiteral(".yedek"));
    s.prompts().answers.enqueue(true);
    click(w, "restoreButton");
    QCOMPARE(s.prompts().texts().size(), 3);
    QCOMPARE(s.prompts().texts().first(), QStringLiteral("Yedekten Yükle"));
    QCOMPARE(s.prompts().texts()[1], question);
    // The success message says where the replaced data went.
    QVERIFY2(s.prompts().lastText().startsWith(QStringLiteral("Bilgiler Yedekten Başarıyla Yüklenmiştir.\n"
                                                              "Önceki bilgilerin kopyası: ")),
             qPrintable(s.prompts().lastText()));
    QCOMPARE(s.prompts().filter, QStringLiteral("Torvik Yedek Dosyaları (*.yedek)"));
    QCOMPARE(s.prompts().directory, s.dataDir() + QStringLiteral("/"));
    QCOMPARE(QDir::currentPath(), m_startDir);
    QCOMPARE(dumpTables(s.db()), before);
    // The factory was built anew on the restored file.
    QCOMPARE(s.ctx().factory().coursePairs().count(), 1);
    QCOMPARE(s.ctx().factory().courses().courseName(1, false), QStringLiteral("MATEMATİK"));

    // The replaced data is kept beside the database, where the restore dialog can find it.
    const QStringList kept = strayFiles(s);
    QCOMPARE(kept.size(), 1);
    QVERIFY2(kept.first().startsWith(QStringLiteral("peryod-onceki-")) && kept.first().endsWith(".yedek"),
             qPrintable(kept.first()));
    Database safety;
    QVERIFY(
        safety.open(s.dataDir() + QLatin1Char('/') + kept.first(), PasswordStore::defaultPassword()).ok());
    QCOMPARE(dumpTables(safety), changed);
}

void TestBackup::restoreRefusesUnusableFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("garbage") << "garbage"
                             << "bir Torvik yedeği değil ya da başka bir şifreyle korunuyor";
    QTest::newRow("other password") << "password"
                                    << "bir Torvik yedeği değil ya da başka bir şifreyle korunuyor";
    QTest::newRow("missing core table") << "table"
                                        << "TABLO_SOD tablosu yok";
    QTest::newRow("empty file") << "empty"
                                << "Torvik tabloları yok";
    QTest::newRow("missing file") << "missing"
                                  << "bulunamadı";
}

void TestBackup::restoreRefusesUnusableFiles() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    School s;
    fillSchool(s.db());
    const QStringList before = dumpTables(s.db());
    const QByteArray bytesBefore = fileBytes(s.databasePath());
    QTemporaryDir elsewhere;
    const QString file = makeUnusableFile(kind, elsewhere.path());
    const QByteArray fileBefore = fileBytes(file);

    BackupWindow w(s.ctx());
    s.prompts().files.enqueue(file);
    w.restoreBackup();

    const QStringList errors = s.prompts().textsOf("error");
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QDir::toNativeSeparators(file)), qPrintable(errors.first()));
    QVERIFY2(errors.first().contains(QStringLiteral("bilgileriniz değiştirilmedi")),
             qPrintable(errors.first()));
    QVERIFY2(errors.first().contains(reason), qPrintable(errors.first()));
    QVERIFY(s.prompts().textsOf("information").isEmpty());
    QCOMPARE(fileBytes(s.databasePath()), bytesBefore);
    QCOMPARE(dumpTables(s.db()), before);
    QCOMPARE(strayFiles(s), QStringList());
    QCOMPARE(fileBytes(file), fileBefore); // the chosen file itself is never opened for writing
    QVERIFY(s.ctx().isOpen());
}

void TestBackup::backupAsksBeforeOverwriting_data() {
    QTest::addColumn<bool>("answer");
    QTest::newRow("No keeps the old file") << false;
    QTest::newRow("Yes replaces it") << true;
}

void TestBackup::backupAsksBeforeOverwriting() {
    QFETCH(bool, answer);
    School s;
    fillSchool(s.db());
    QTemporaryDir elsewhere;
    const QString target = elsewhere.path() + QStringLiteral("/dün.yedek");
    writeBytes(target, "eski yedek");
    BackupWindow w(s.ctx());
    s.prompts().files.enqueue(target);
    s.prompts().answers.enqueue(answer);
    w.takeBackup();

    const QStringList questions = s.prompts().textsOf("yesNo");
    QCOMPARE(questions.size(), 1);
    QVERIFY(questions.first().contains(QDir::toNativeSeparators(target)));
    QVERIFY(questions.first().contains(QStringLiteral("Üzerine yazılsın mı?")));
    QVERIFY(s.prompts().shown.last().defaultNo || s.prompts().shown[1].defaultNo); // the old backup would go
    if (answer) {
        QCOMPARE(dumpOfFile(target), dumpTables(s.db()));
        QCOMPARE(s.prompts().textsOf("information"), QStringList{"Bilgiler Başarıyla Yedeklenmiştir."});
    } else {
        QCOMPARE(fileBytes(target), QByteArray("eski yedek"));
        QCOMPARE(s.prompts().shown.size(), 2); // the dialog and the question, nothing more
    }
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{"dün.yedek"});
    QVERIFY(s.ctx().isOpen());
}

void TestBackup::failedCopiesSayWhyAndReconnect() {
    School s;
    fillSchool(s.db());
    const QStringList before = dumpTables(s.db());
    BackupWindow w(s.ctx());
    s.prompts().files.enqueue(s.dir() + QStringLiteral("/yok/klasör/yedek.yedek"));
    w.takeBackup();
    QVERIFY(s.prompts().textsOf("information").isEmpty());
    QCOMPARE(s.prompts().textsOf("error").size(), 1);
    QVERIFY2(s.prompts().lastText().contains(QStringLiteral("klasörü bulunamadı")),
             qPrintable(s.prompts().lastText()));
    QVERIFY(s.ctx().isOpen());
    QCOMPARE(dumpTables(s.db()), before);

    // The database itself is not a backup target: nothing is copied onto it.
    s.prompts().clear();
    s.prompts().files.enqueue(s.databasePath());
    w.takeBackup();
    QVERIFY(s.prompts().textsOf("information").isEmpty());
    QCOMPARE(s.prompts().textsOf("error").size(), 1);
    QCOMPARE(dumpTables(s.db()), before);
}

void TestBackup::cancelledDialogsChangeNothing() {
    School s;
    fillSchool(s.db());
    const QByteArray bytesBefore = fileBytes(s.databasePath());
    BackupWindow w(s.ctx());
    w.takeBackup();
    w.restoreBackup();
    QCOMPARE(s.prompts().texts(), (QStringList{"Yedekle", "Yedekten Yükle"}));
    QCOMPARE(fileBytes(s.databasePath()), bytesBefore);
    QCOMPARE(strayFiles(s), QStringList());
    QVERIFY(s.ctx().isOpen());
}

void TestBackup::cliBackupAndRestoreRoundTrip() {
    School s;
    fillSchool(s.db());
    const QStringList before = dumpTables(s.db());
    QTemporaryDir elsewhere;
    const QString backup = elsewhere.path() + QStringLiteral("/gece.yedek");

    // Taken while the program holds the database open.
    QCOMPARE(cli::runBackup(cli::Args{{backup, "--database", s.databasePath()}}), cli::kExitOk);
    QCOMPARE(dumpOfFile(backup), before);

    deleteAllRecords(s.ctx().factory());
    s.ctx().close();
    QCOMPARE(cli::runRestore(cli::Args{{"--database", s.databasePath(), backup}}), cli::kExitOk);
    QVERIFY(s.ctx().open(s.databasePath(), PasswordStore::defaultPassword()).ok());
    QCOMPARE(dumpTables(s.db()), before);
    QCOMPARE(strayFiles(s).size(), 1); // the safety copy
}

void TestBackup::cliRefusesUnusableFiles() {
    School s;
    fillSchool(s.db());
    s.ctx().close();
    const QByteArray bytesBefore = fileBytes(s.databasePath());
    QTemporaryDir elsewhere;
    for (const QString kind : {"garbage", "password", "table"}) {
        const QString file = makeUnusableFile(kind, elsewhere.path());
        QCOMPARE(cli::runRestore(cli::Args{{file, "--database", s.databasePath()}}), cli::kExitError);
        QCOMPARE(fileBytes(s.databasePath()), bytesBefore);
        // Nor is a database that does not open backed up: a nightly script sees the failure.
        const QString target = elsewhere.path() + QStringLiteral("/from-") + kind;
        QCOMPARE(cli::runBackup(cli::Args{{target, "--database", file}}), cli::kExitError);
        QVERIFY(!QFileInfo::exists(target));
    }
    QCOMPARE(strayFiles(s), QStringList());
    QCOMPARE(cli::runBackup(cli::Args{{"--database", s.databasePath()}}), cli::kExitError); // no FILE
    QCOMPARE(cli::runRestore(cli::Args{{"a", "b"}}), cli::kExitError);
}

void TestBackup::screenshot() {
    School s;
    BackupWindow w(s.ctx());
    QCOMPARE(w.size(), QSize(382, 207));
    QCOMPARE(w.windowTitle(), QStringLiteral("Yedekleme"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    saveScreenshot(w, QStringLiteral("BackupWindow"));
}

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
