// torvik-cli import, import-fet, export and export-xls in child processes, as scripts run them: the
// verdicts printed, --dry-run writing nothing, the exit codes (0 all taken, 3 something refused or
// left out, 2 an error), and the workbook form chosen by the output's extension.
#include "ChildProcess.h"
#include "FetSamples.h"
#include "ImportFixture.h"
#include "SchoolDatabase.h"
#include "Settings.h"
#include "TestFiles.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace torvik;
using namespace torvik::test;

namespace {

using Run = ProcessRun;

Run cli(const QStringList& args) {
    return runCli(args, {}, 60000);
}

QByteArray head(const QString& path, int n) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

} // namespace

class TestExchangeCli : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString database_;

    QStringList withDb(QStringList args) const { return args << QStringLiteral("--database") << database_; }
    int courses() const {
        Database db;
        if (!openSchoolDatabase(db, database_, PasswordStore::defaultPassword()).ok()) return -1;
        return count(db, "TABLO_DERS");
    }

private Q_SLOTS:
    void initTestCase() {
        database_ = dir_.filePath("okul.db");
        QCOMPARE(cli({"init", "--database", database_}).exitCode, 0);
    }
    void importCourses();
    void importFet();
    void exportAndExportXls();
    void badArguments_data();
    void badArguments();
};

void TestExchangeCli::importCourses() {
    const QString file = dir_.filePath("dersler.csv");
    QVERIFY(writeBytes(file, "Ders Adı;Kısa Adı;HDS;Dağılım\nmatematik;mat;4;22\nkimya;kim;5;31\n"));
    const Run trial = cli(withDb({"import", "courses", file, "--dry-run"}));
    QCOMPARE(trial.exitCode, 3);
    QVERIFY2(trial.out.contains(QStringLiteral("satır 2: Eklenecek: MATEMATİK (MAT, 4 saat, 2+2)")),
             qPrintable(trial.out));
    QVERIFY(
        trial.out.contains(QStringLiteral("satır 3: Reddedildi: KİMYA (KİM, 5 saat, 1+3) — Hatalı dagilim")));
    QVERIFY(trial.out.contains(QStringLiteral("Deneme: veritabanına bir şey yazılmadı.")));
    QCOMPARE(courses(), 0);

    const Run real = cli(withDb({"import", "courses", file}));
    QCOMPARE(real.exitCode, 3);
    QVERIFY(real.out.contains(QStringLiteral("Eklenen: 1, zaten var: 0, reddedilen: 1.")));
    QCOMPARE(courses(), 1);
    // Again: the course is there already, nothing is refused but the bad row.
    const QString good = dir_.filePath("bir-ders.csv");
    QVERIFY(writeBytes(good, "Ders Adı;Kısa Adı;HDS;Dağılım\nmatematik;mat;4;22\n"));
    const Run again = cli(withDb({"import", "courses", good}));
    QCOMPARE(again.exitCode, 0);
    QVERIFY2(again.out.contains(QStringLiteral("Zaten var")), qPrintable(again.out));
    QCOMPARE(courses(), 1);
}

void TestExchangeCli::importFet() {
    const QString db = dir_.filePath("fet.db");
    QCOMPARE(cli({"init", "--database", db}).exitCode, 0);
    const QString file = dir_.filePath("okul.fet");
    QVERIFY(writeBytes(file, smallFetSchool()));
    const Run r = cli({"import-fet", file, "--database", db});
    QCOMPARE(r.exitCode, 3); // parts of the file could not come in
    QVERIFY2(r.out.contains(QStringLiteral("Sınıf-öğretmen-ders satırları: 6")), qPrintable(r.out));
    QVERIFY(r.out.contains(QStringLiteral("Aktarılamayanlar:")));
    const QString broken = dir_.filePath("bozuk.fet");
    QVERIFY(writeBytes(broken, "<fet><Days_List>"));
    const Run bad = cli({"import-fet", broken, "--database", db});
    QCOMPARE(bad.exitCode, 2);
    QVERIFY(bad.err.contains(QStringLiteral("XML hatası")));
}

void TestExchangeCli::exportAndExportXls() {
    const QString db = dir_.filePath("fet.db"); // filled by importFet
    const QString school = dir_.filePath("okul.xlsx");
    QCOMPARE(cli({"export", "school", "--out", school, "--database", db}).exitCode, 0);
    const SpreadsheetResult read = readSpreadsheet(school);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.sheets.size(), 4);
    QCOMPARE(read.sheets[3].rows.size(), 7); // header and six assignments
    const QString sheetX = dir_.filePath("carsaf.xlsx"), sheetS = dir_.filePath("carsaf.xls");
    QCOMPARE(cli({"export-xls", "teachers", "--out", sheetX, "--database", db}).exitCode, 0);
    QCOMPARE(cli({"export-xls", "teachers", "--out", sheetS, "--database", db}).exitCode, 0);
    QCOMPARE(head(sheetX, 4), QByteArray("PK\x03\x04"));
    QCOMPARE(head(sheetS, 4), QByteArray("\xD0\xCF\x11\xE0"));
    // Same cells either way.
    QCOMPARE(readSpreadsheet(sheetX).sheets.value(0).rows, readSpreadsheet(sheetS).sheets.value(0).rows);
}

void TestExchangeCli::badArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown list") << QStringList{"import", "rooms", "x.csv"} << "Bilinmeyen liste";
    QTest::newRow("missing file") << QStringList{"import", "teachers", "/yok/x.csv"} << "bulunamadı";
    QTest::newRow("sheet out of range")
        << QStringList{"import", "courses", "SELF", "--sheet", "2"} << "Sayfa 1 ile 1";
    QTest::newRow("CSV for the whole school")
        << QStringList{"export", "school", "--out", "okul.csv"} << "CSV";
}

void TestExchangeCli::badArguments() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const QString csv = dir_.filePath("tek-ders.csv");
    QVERIFY(writeBytes(csv, "Ders Adı;Kısa Adı;HDS;Dağılım\nmatematik;mat;4;22\n"));
    for (QString& a : args) {
        if (a == QLatin1String("SELF")) a = csv;
        if (a == QLatin1String("okul.csv")) a = dir_.filePath(a);
    }
    const Run r = cli(withDb(args));
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
}

QTEST_GUILESS_MAIN(TestExchangeCli)
#include "tst_exchange_cli.moc"
