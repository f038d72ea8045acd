// torvik-cli report: the real program, started with no display and no platform variable, writes the
// chosen teachers' timetables and an overall sheet as PDF; bad arguments are refused before any file.
#include "ChildProcess.h"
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
};

QTEST_MAIN(TestCliReport)
#include "tst_cli_report.moc"
