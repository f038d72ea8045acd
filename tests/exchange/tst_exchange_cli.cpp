// torvik-cli import, import-fet, export and export-xls in child processes, as scripts run them: the
// mapping and the verdicts printed, --map and --update, --dry-run writing nothing, the warning before
// writing into a school with data, the exit codes (0 all taken, 3 something refused or left out, 2 an
// error), files refused by their content, and the workbook form chosen by the output's extension.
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
    void mapAndUpdate();
    void importFet();
    void exportAndExportXls();
    void badArguments_data();
    void badArguments();
    void helpNamesTheReportKinds();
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

    QVERIFY2(trial.out.startsWith(
                 QStringLiteral("dersler (Dersler) sütunları: A \"Ders Adı\" → Ders Adı, B \"Kısa "
                                "Adı\" → Kısa Adı, C \"HDS\" → Haftalık Saat, D \"Dağılım\" → Dağılım\n")),
             qPrintable(trial.out));
    const Run real = cli(withDb({"import", "courses", file}));
    QCOMPARE(real.exitCode, 3);
    QVERIFY(real.out.contains(QStringLiteral("Eklenen: 1, güncellenen: 0, zaten var: 0, reddedilen: 1.")));
    QCOMPARE(courses(), 1);
    // Again: the course is there already, nothing is refused but the bad row.
    const QString good = dir_.filePath("bir-ders.csv");
    QVERIFY(writeBytes(good, "Ders Adı;Kısa Adı;HDS;Dağılım\nmatematik;mat;4;22\n"));
    const Run again = cli(withDb({"import", "courses", good}));
    QCOMPARE(again.exitCode, 0);
    QVERIFY2(again.out.contains(QStringLiteral("Zaten var")), qPrintable(again.out));
    QCOMPARE(courses(), 1);
}

void TestExchangeCli::mapAndUpdate() {
    const QString db = dir_.filePath("guncelle.db");
    QCOMPARE(cli({"init", "--database", db}).exitCode, 0);
    // Headers the guess does not know: --map says which column is which, by letter, number or header.
    const QString teachers = dir_.filePath("ogretmen.csv");
    QVERIFY(writeBytes(teachers, windows1254Csv({"İsmi;Soy;Ders;Tel", "Ayşegül;Öztürk;Matematik;555"})));
    const Run mapped = cli({"import", "teachers", teachers, "--map", "Adı Soyadı=A", "--map", "Soyadı=2",
                            "--map", "branşı=Ders", "--database", db});
    QCOMPARE(mapped.exitCode, 0);
    QVERIFY2(mapped.out.contains(
                 QStringLiteral("sütunları: A \"İsmi\" → Adı Soyadı, B \"Soy\" → Soyadı (ada eklenir), "
                                "C \"Ders\" → Branşı")),
             qPrintable(mapped.out));
    QVERIFY(mapped.out.contains(QStringLiteral("kullanılmayan sütunlar: D \"Tel\"")));
    QVERIFY(mapped.out.contains(QStringLiteral("Eklendi: AYŞEGÜL ÖZTÜRK (AÖ, MATEMATİK)")));
    for (const QStringList& bad :
         {QStringList{"--map", "Renk=A"}, QStringList{"--map", "Kodu=Q"}, QStringList{"--map", "Kodu"}})
        QCOMPARE(cli(QStringList{"import", "teachers", teachers, "--database", db} + bad).exitCode, 2);

    // Again with another subject: said before writing, kept without --update, changed with it.
    QVERIFY(writeBytes(teachers, windows1254Csv({"Adı;Soyadı;Branşı", "Ayşegül;Öztürk;Fizik"})));
    const Run kept = cli({"import", "teachers", teachers, "--dry-run", "--database", db});
    QCOMPARE(kept.exitCode, 3);
    QVERIFY2(kept.out.contains(QStringLiteral("Uyarı: Veritabanında zaten bilgi var (1 öğretmen)")),
             qPrintable(kept.out));
    QVERIFY(kept.out.contains(
        QStringLiteral("Zaten var: AYŞEGÜL ÖZTÜRK (AÖ, MATEMATİK) — Kayıtlı; dosyada farklı: "
                       "branş MATEMATİK → FİZİK.")));
    QVERIFY(kept.out.contains(
        QStringLiteral("1 kayıt dosyada farklı; değiştirilmedi (güncellemek için --update).")));
    const Run updated = cli({"import", "teachers", teachers, "--update", "--database", db});
    QCOMPARE(updated.exitCode, 0);
    QVERIFY2(updated.out.contains(QStringLiteral(
                 "Güncellendi: AYŞEGÜL ÖZTÜRK (AÖ, FİZİK) — değişti: branş MATEMATİK → FİZİK")),
             qPrintable(updated.out));
    Database opened;
    QVERIFY(openSchoolDatabase(opened, db, PasswordStore::defaultPassword()).ok());
    QCOMPARE(opened.scalar("SELECT BRANSI FROM TABLO_OGRETMEN").toString(), QStringLiteral("FİZİK"));
    opened.close();

    // A FET file into a school with data says so too, also on a trial run.
    const QString fet = dir_.filePath("ek.fet");
    QVERIFY(writeBytes(fet, smallFetSchool()));
    const Run fetRun = cli({"import-fet", fet, "--dry-run", "--database", db});
    QVERIFY2(fetRun.out.startsWith(QStringLiteral("Uyarı: Veritabanında zaten bilgi var (1 öğretmen)")),
             qPrintable(fetRun.out));
}

void TestExchangeCli::importFet() {
    const QString db = dir_.filePath("fet.db");
    QCOMPARE(cli({"init", "--database", db}).exitCode, 0);
    const QString file = dir_.filePath("okul.fet");
    QVERIFY(writeBytes(file, smallFetSchool()));
    const Run r = cli({"import-fet", file, "--database", db});
    QCOMPARE(r.exitCode, 3); // parts of the file could not come in
    QVERIFY2(r.out.contains(QStringLiteral("Sınıf-öğretmen-ders satırları: 15")), qPrintable(r.out));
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
    QCOMPARE(read.sheets.size(), 5);
    QCOMPARE(read.sheets[3].rows.size(), 16); // header and 15 assignments, the rows of joined lessons each
    // An empty school gives the workbook to fill in: the headers alone.
    const QString empty = dir_.filePath("bos.db"), blank = dir_.filePath("sablon.xlsx");
    QCOMPARE(cli({"init", "--database", empty}).exitCode, 0);
    QCOMPARE(cli({"export", "school", "--out", blank, "--database", empty}).exitCode, 0);
    const SpreadsheetResult form = readSpreadsheet(blank);
    QCOMPARE(form.sheets.size(), 5);
    for (const SheetTable& sheet : form.sheets) QCOMPARE(sheet.rows.size(), 1);
    QCOMPARE(form.sheets[4].rows[0],
             (QStringList{"Öğretmen", "Öğretmen Kodu", "Hafta", "Gün", "Kapalı Saatler"}));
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
    QTest::newRow("an HTML page saved as .xlsx")
        << QStringList{"import", "teachers", "HTML"} << "HTML sayfası";
    QTest::newRow("a FET file as a list") << QStringList{"import", "teachers", "FET"} << "FET dosyası";
    QTest::newRow("a quote left open") << QStringList{"import", "teachers", "QUOTE"} << "3. satırda";
    QTest::newRow("a workbook for import-fet") << QStringList{"import-fet", "SELF"} << ".fet uzantılıdır";
    QTest::newRow("an HTML page named .fet") << QStringList{"import-fet", "HTMLFET"} << "HTML sayfası";
}

void TestExchangeCli::badArguments() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const QString csv = dir_.filePath("tek-ders.csv");
    QVERIFY(writeBytes(csv, "Ders Adı;Kısa Adı;HDS;Dağılım\nmatematik;mat;4;22\n"));
    const QString html = dir_.filePath("liste.xlsx"), fet = dir_.filePath("school.fet"),
                  quote = dir_.filePath("tirnak.csv");
    QVERIFY(writeBytes(html, "<!DOCTYPE html><html><body>Adı Soyadı<br>AYŞE</body></html>"));
    QVERIFY(writeBytes(fet, smallFetSchool()));
    QVERIFY(writeBytes(quote, "Adı Soyadı;Kodu\nAHMET;AY\n\"AYŞE;AK\nMEHMET;MÖ\n"));
    for (QString& a : args) {
        if (a == QLatin1String("SELF")) a = csv;
        if (a == QLatin1String("okul.csv")) a = dir_.filePath(a);
        if (a == QLatin1String("HTML")) a = html;
        if (a == QLatin1String("FET")) a = fet;
        if (a == QLatin1String("QUOTE")) a = quote;
        if (a == QLatin1String("HTMLFET")) {
            a = dir_.filePath("sayfa.fet");
            QVERIFY(writeBytes(a, "<!DOCTYPE html><html><body>404</body></html>"));
        }
    }
    const int teachersBefore = [&] {
        Database db;
        return openSchoolDatabase(db, database_, PasswordStore::defaultPassword()).ok()
                   ? count(db, "TABLO_OGRETMEN")
                   : -1;
    }();
    const Run r = cli(withDb(args));
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    Database db;
    QVERIFY(openSchoolDatabase(db, database_, PasswordStore::defaultPassword()).ok());
    QCOMPARE(count(db, "TABLO_OGRETMEN"), teachersBefore); // nothing written
}

void TestExchangeCli::helpNamesTheReportKinds() {
    const Run r = cli({"--help"});
    QCOMPARE(r.exitCode, 0);
    for (const char* kind :
         {"1 ogretmen-listesi", "2 ogretmen-dersleri", "3 ogretmen-programi", "4 sinif-programi",
          "5 ogretmen-carsaf", "6 sinif-carsaf", "--update", "--map", "closed-hours"})
        QVERIFY2(r.out.contains(QLatin1String(kind)), kind);
}

QTEST_GUILESS_MAIN(TestExchangeCli)
#include "tst_exchange_cli.moc"
