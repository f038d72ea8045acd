// torvik-cli report: the real program, started with no display and no platform variable, writes the
// chosen teachers' timetables and an overall sheet as PDF; bad arguments are refused before any file.
#include "ChildProcess.h"
#include "XlsStructureCheck.h"
#include "CliCommands.h"
#include "PdfText.h"
#include "ReportSchool.h"
#include "TestContext.h"

#include <QSettings>
#include <QTest>

using namespace torvik;
using namespace torvik::test;

class TestCliReport : public QObject {
    Q_OBJECT

    std::unique_ptr<TestContext> school;
    QTemporaryDir work;

    // Runs the built torvik-cli in an environment without any display or Qt platform setting.
    int runTool(const QStringList& arguments, QString* output = nullptr, QString* errors = nullptr) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), work.filePath(QStringLiteral("config")));
        const ProcessRun r = runProcess(QStringLiteral(TORVIK_CLI_PATH), arguments, {}, 60000, &env);
        if (output) *output = r.out + r.err;
        if (errors) *errors = r.err;
        return r.exitCode;
    }

private Q_SLOTS:
    void initTestCase() {
        isolateSettings();
        school = std::make_unique<TestContext>();
        fillReportSchool(school->db());
        // The school name as the program's settings hold it, in the tool's own settings folder.
        QDir().mkpath(work.filePath(QStringLiteral("config")));
        QSettings tool(work.filePath(QStringLiteral("config/Q7731.conf")), QSettings::IniFormat);
        tool.setValue(QStringLiteral("Dershane"), QStringLiteral("Çağlayan Dershanesi"));
        tool.sync();
    }

    void writesChosenTeachersWithoutDisplay() {
        const QString pdf = work.filePath(QStringLiteral("öğretmenler.pdf"));
        QString output;
        QCOMPARE(runTool({QStringLiteral("report"), QStringLiteral("3"), QStringLiteral("--out"), pdf,
                          QStringLiteral("--teachers"), QStringLiteral("1,3"), QStringLiteral("--date"),
                          QStringLiteral("2024-09-16"), QStringLiteral("--database"), school->databasePath()},
                         &output),
                 0);
        QVERIFY2(output.contains(QStringLiteral("Rapor yazıldı")), qPrintable(output));
        QCOMPARE(pdfPageCount(pdf), 2);
        const QString text = pdfText(pdf);
        for (const QString& expected :
             {QStringLiteral("Çağlayan Dershanesi"), QStringLiteral("Sayın : AYŞE ÇELİK"),
              QStringLiteral("Sayın : ŞULE GÜNEŞ"), QStringLiteral("16.09.2024 tarihinde başlayan"),
              QStringLiteral("12-Ş"), QStringLiteral("MAT")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
        QVERIFY(!text.contains(QStringLiteral("İSMAİL ÖZTÜRK")));
    }

    // A clean run says nothing on stderr, even without a runtime folder in the environment; without
    // --date the letter carries today's date.
    void cleanRunsByNameAndForToday_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("expected");
        QTest::newRow("overall sheet") << "ogretmen-carsaf" << 7 << "Öğretmene Göre Çarşaf Liste";
        QTest::newRow("teacher timetable")
            << "ogretmen-programi" << 3
            << QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + " tarihinde başlayan";
    }
    void cleanRunsByNameAndForToday() {
        QFETCH(QString, kind);
        QFETCH(int, pages);
        QFETCH(QString, expected);
        const QString pdf = work.filePath(kind + QStringLiteral(".pdf"));
        QString errors;
        QCOMPARE(runTool({QStringLiteral("report"), kind, QStringLiteral("--out"), pdf,
                          QStringLiteral("--database"), school->databasePath()},
                         nullptr, &errors),
                 0);
        QCOMPARE(errors, QString());
        QCOMPARE(pdfPageCount(pdf), pages);
        QVERIFY2(pdfText(pdf).contains(expected), qPrintable(expected));
    }

    void refusesBadArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no kind") << QStringList{"--out", "x.pdf"};
        QTest::newRow("unknown kind") << QStringList{"7", "--out", "x.pdf"};
        QTest::newRow("no file") << QStringList{"1"};
        QTest::newRow("teachers for a sheet") << QStringList{"5", "--out", "x.pdf", "--teachers", "1"};
        QTest::newRow("classes for teachers") << QStringList{"3", "--out", "x.pdf", "--classes", "1"};
        QTest::newRow("not a number") << QStringList{"3", "--out", "x.pdf", "--teachers", "1,iki"};
        QTest::newRow("unknown teacher") << QStringList{"3", "--out", "x.pdf", "--teachers", "1,99"};
        QTest::newRow("unknown class") << QStringList{"4", "--out", "x.pdf", "--classes", "0"};
        QTest::newRow("bad date") << QStringList{"3", "--out", "x.pdf", "--date", "28.09.2008"};
        QTest::newRow("week 0") << QStringList{"3", "--out", "x.pdf", "--week", "0"};
        QTest::newRow("week 7") << QStringList{"5", "--out", "x.pdf", "--week", "7"};
        QTest::newRow("unknown layout") << QStringList{"5", "--out", "x.pdf", "--layout", "fancy"};
        QTest::newRow("unknown paper") << QStringList{"1", "--out", "x.pdf", "--paper", "a3"};
    }

    void refusesBadArguments() {
        QFETCH(QStringList, arguments);
        const QString pdf = work.filePath(QStringLiteral("x.pdf"));
        QFile::remove(pdf);
        arguments.replaceInStrings(QStringLiteral("x.pdf"), pdf);
        arguments << QStringLiteral("--database") << school->databasePath();
        QCOMPARE(cli::runReport(cli::Args{arguments}), cli::kExitError);
        QVERIFY(!QFile::exists(pdf));
    }

    // --week prints another week; --layout readable the readable layout, whose pages say their week and
    // "Sayfa n / m"; --paper the chosen paper. Without them the report window's remembered choice holds,
    // and a choice given on the command line is not remembered.
    void weekLayoutAndPaper() {
        const QString pdf = work.filePath(QStringLiteral("secim.pdf"));
        const QString db = school->databasePath();
        QCOMPARE(runTool({"report", "3", "--out", pdf, "--week", "2", "--layout", "readable", "--database", db}), 0);
        QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Hafta 2")) && text.contains(QStringLiteral("Sayfa 1 / 3")), qPrintable(text.left(300)));
        QVERIFY(!text.contains(QStringLiteral("12-Ş"))); // the second week holds no lesson
        QCOMPARE(runTool({"report", "1", "--out", pdf, "--paper", "a4", "--database", db}), 0);
        QCOMPARE(pdfPageSize(pdf), QStringLiteral("595 x 842"));

        QSettings tool(work.filePath(QStringLiteral("config/Q7731.conf")), QSettings::IniFormat);
        tool.setValue(QStringLiteral("OkunakliDuzen"), QStringLiteral("1"));
        tool.setValue(QStringLiteral("Kagit"), QStringLiteral("letter"));
        tool.sync();
        QCOMPARE(runTool({"report", "5", "--out", pdf, "--database", db}), 0);
        QCOMPARE(pdfPageCount(pdf), 3); // the school's three days
        QCOMPARE(pdfPageSize(pdf), QStringLiteral("792 x 612"));
        QCOMPARE(runTool({"report", "5", "--out", pdf, "--layout", "designed", "--paper", "a4", "--database", db}), 0);
        QCOMPARE(pdfPageCount(pdf), 7);
        tool.sync();
        QCOMPARE(tool.value(QStringLiteral("OkunakliDuzen")).toString(), QStringLiteral("1"));
        QCOMPARE(tool.value(QStringLiteral("Kagit")).toString(), QStringLiteral("letter"));
        tool.remove(QStringLiteral("OkunakliDuzen"));
        tool.remove(QStringLiteral("Kagit"));
        tool.sync();

        // The readable workbook by its sheet names.
        const QString xls = work.filePath(QStringLiteral("okunakli.xls"));
        QCOMPARE(runTool({"export-xls", "teachers", "--out", xls, "--layout", "readable", "--database", db}), 0);
        QFile f(xls);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const InspectedWorkbook book = inspectWorkbook(f.readAll());
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        QCOMPARE(book.sheets.size(), size_t(2));
        QCOMPARE(book.sheets[0].name, QStringLiteral("Öğretmenler 1-3"));
        QCOMPARE(runTool({"export-xls", "teachers", "--out", xls, "--layout", "okunakli", "--database", db}), 2);
    }

    // torvik-cli school shows the names the reports print and sets them.
    void schoolDetails() {
        QString output;
        QCOMPARE(runTool({"school"}, &output), 0);
        QVERIFY2(output.contains(QStringLiteral("Dershane: Çağlayan Dershanesi")), qPrintable(output));
        QCOMPARE(runTool({"school", "--name", "Yıldız Dershanesi", "--principal", "Ömer Şahin"}, &output), 0);
        QVERIFY2(output.contains(QStringLiteral("Dershane: Yıldız Dershanesi")) && output.contains(QStringLiteral("Müdür: Ömer Şahin")),
                 qPrintable(output));
        const QString pdf = work.filePath(QStringLiteral("mudur.pdf"));
        QCOMPARE(runTool({"report", "3", "--out", pdf, "--database", school->databasePath()}), 0);
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(QStringLiteral("Yıldız Dershanesi")) && text.contains(QStringLiteral("Ömer Şahin")));
        QCOMPARE(runTool({"school", "--name"}, &output), 2);
        QCOMPARE(runTool({"school", "--principal", "", "--name", "Çağlayan Dershanesi"}, &output), 2);
        QCOMPARE(runTool({"school", "--name", "Çağlayan Dershanesi"}, &output), 0);
        QVERIFY2(output.contains(QStringLiteral("Dershane: Çağlayan Dershanesi")) && output.contains(QStringLiteral("Müdür: Ömer Şahin")),
                 qPrintable(output));
    }

    // torvik-cli publish writes the site and calendars and names the hours it had to leave out.
    void publish() {
        const QString folder = work.filePath(QStringLiteral("yayin"));
        QString output;
        QCOMPARE(runTool({"publish", "--out", folder, "--date", "2024-09-16", "--database", school->databasePath()}, &output), 0);
        QVERIFY2(output.contains(QStringLiteral("(8 sayfa, 5 takvim, 6 ders)")), qPrintable(output));
        QVERIFY(!output.contains(QStringLiteral("Saati girilmemiş")));
        QVERIFY(QFile::exists(folder + QStringLiteral("/takvim/sinif-2-11-c.ics")));
        // Without Saturday's first entry time, the geometry lesson is left out of the calendars and said.
        school->db().exec(QStringLiteral("UPDATE TABLO_SAAT SET SAAT_ADI = '  :  ' WHERE \"INDEX\" = 33"));
        QCOMPARE(runTool({"publish", "--out", folder, "--weeks", "10", "--database", school->databasePath()}, &output), 0);
        QVERIFY2(output.contains(QStringLiteral("Saati girilmemiş ders saatleri takvimlere alınmadı: Cumartesi 1. saat (1 ders)")),
                 qPrintable(output));
        school->db().exec(QStringLiteral("UPDATE TABLO_SAAT SET SAAT_ADI = ? WHERE \"INDEX\" = 33"), {entryTime(1, true)});
        QCOMPARE(runTool({"publish", "--database", school->databasePath()}, &output), 2);
        QCOMPARE(runTool({"publish", "--out", folder, "--weeks", "0", "--database", school->databasePath()}, &output), 2);
    }
};

QTEST_MAIN(TestCliReport)
#include "tst_cli_report.moc"
