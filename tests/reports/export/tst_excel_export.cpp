// The options window's "EXCEL" export on a scripted context, with a recording launcher so no
// program is ever started, and torvik-cli export-xls run in-process on a stored week.
#include "CliCommands.h"
#include "Engine.h"
#include "ExcelExport.h"
#include "SampleSchool.h"
#include "SchoolTables.h"
#include "Settings.h"
#include "TestContext.h"
#include "WeekFixture.h"
#include "WeekIO.h"
#include "XlsStructureCheck.h"
#include "export/OverallSheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace torvik;
using torvik::test::TestContext;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Records every attempt to open the workbook; only the listed programs "start".
struct Recorder {
    bool defaultOpens = false;
    QStringList startable;
    QStringList defaultCalls;
    QStringList starts; // programs tried
    QStringList files;  // the file each start was given

    ExcelLauncher launcher() {
        ExcelLauncher l;
        l.openWithDefault = [this](const QString& file) {
            defaultCalls << file;
            return defaultOpens;
        };
        l.startProgram = [this](const QString& program, const QString& file) {
            starts << program;
            files << file;
            return startable.contains(program);
        };
        return l;
    }
};

QStringList kinds(const test::ScriptedPrompts& p) {
    QStringList k;
    for (const auto& s : p.shown) k << s.kind;
    return k;
}

fixture::Week smallWeek() {
    fixture::Week w;
    w.teachers = 2;
    w.classes = 2;
    w.courses = {"MAT", "TÜRKÇE"};
    w.lessons = {{1, 1, 1, 2, 3, 2}, {2, 2, 2, 7, 1}};
    return w;
}

} // namespace

class TestExcelExport : public QObject {
    Q_OBJECT

private:
    QString previousDir_;
    std::unique_ptr<QTemporaryDir> work_;

private Q_SLOTS:
    void initTestCase() { test::isolateSettings(); }

    // The workbooks go into the current working directory.
    void init() {
        previousDir_ = QDir::currentPath();
        work_ = std::make_unique<QTemporaryDir>();
        QVERIFY(work_->isValid());
        QVERIFY(QDir::setCurrent(work_->path()));
        settings::setExcelPath(QString());
        settings::setSchoolName(QStringLiteral("Çağ Dershanesi"));
    }
    void cleanup() {
        QDir::setCurrent(previousDir_);
        QFile::setPermissions(work_->filePath("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        work_.reset();
    }

    // The default program first, then the "excel" setting, then the question and the file dialog,
    // whose choice is stored; every start gets the written file's full path.
    void opening_data() {
        QTest::addColumn<bool>("defaultOpens");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("startable");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("starts");
        QTest::addColumn<QStringList>("prompts");
        QTest::addColumn<QString>("storedAfter");
        const QString old = QStringLiteral("/opt/eski/excel"), chosen = QStringLiteral("/opt/yeni/calc");
        QTest::newRow("default program") << true << old << QStringList{} << QList<bool>{} << QStringList{}
                                         << QStringList{} << QStringList{} << old;
        QTest::newRow("stored program") << false << old << QStringList{old} << QList<bool>{} << QStringList{}
                                        << QStringList{old} << QStringList{} << old;
        QTest::newRow("nothing stored: ask and choose")
            << false << QString() << QStringList{chosen} << QList<bool>{true} << QStringList{chosen}
            << QStringList{chosen} << QStringList{"okCancel", "openFile"} << chosen;
        QTest::newRow("stored program fails: ask and choose")
            << false << old << QStringList{chosen} << QList<bool>{true} << QStringList{chosen}
            << QStringList{old, chosen} << QStringList{"okCancel", "openFile"} << chosen;
        QTest::newRow("cancel gives up")
            << false << QString() << QStringList{} << QList<bool>{false} << QStringList{} << QStringList{}
            << QStringList{"okCancel"} << QString();
        QTest::newRow("dialog cancelled keeps the previous choice")
            << false << old << QStringList{} << QList<bool>{true, false} << QStringList{}
            << QStringList{old, old} << QStringList{"okCancel", "openFile", "okCancel"} << old;
    }
    void opening() {
        QFETCH(bool, defaultOpens);
        QFETCH(QString, stored);
        QFETCH(QStringList, startable);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, starts);
        QFETCH(QStringList, prompts);
        QFETCH(QString, storedAfter);
        TestContext t;
        QCOMPARE(fixture::load(t.ctx().model(), smallWeek()), 0);
        settings::setExcelPath(stored);
        for (bool a : answers) t.prompts().answers.enqueue(a);
        for (const QString& f : chosen) t.prompts().files.enqueue(f);
        Recorder rec;
        rec.defaultOpens = defaultOpens;
        rec.startable = startable;

        QVERIFY(runExcelExport(t.ctx(), kOverallByTeacher, nullptr, rec.launcher()));
        const QString file = QDir(work_->path()).absoluteFilePath(QStringLiteral("Ogrcarsaf.xls"));
        QVERIFY(QFileInfo(file).isFile());
        QCOMPARE(rec.defaultCalls, QStringList{file});
        QCOMPARE(rec.starts, starts);
        QCOMPARE(rec.files, QStringList(QList<QString>(starts.size(), file)));
        QCOMPARE(kinds(t.prompts()), prompts);
        if (prompts.contains("okCancel"))
            QCOMPARE(
                t.prompts().shown.first().text,
                QStringLiteral("MS Excel bulunamadi. Excel.exe dosyasini kendiniz bulmak istiyormusunuz?"));
        QCOMPARE(settings::excelPath(), storedAfter);
    }

    // Each kind writes its own file, from the model as loaded, with the school name from the settings;
    // the current week is set to 0 as the preview does.
    void writesTheKindsFile_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("header");
        QTest::newRow("teachers") << kOverallByTeacher << "Ogrcarsaf.xls" << fixture::teacherCode(2);
        QTest::newRow("classes") << kOverallByClass << "Sincarsaf.xls" << fixture::className(2);
    }
    void writesTheKindsFile() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, header);
        TestContext t;
        QCOMPARE(fixture::load(t.ctx().model(), smallWeek()), 0);
        t.ctx().model().run.currentWeek = 3;
        Recorder rec;
        rec.defaultOpens = true;
        QVERIFY(runExcelExport(t.ctx(), kind, nullptr, rec.launcher()));
        QCOMPARE(t.ctx().model().run.currentWeek, 0);
        const QByteArray bytes = readAll(QDir(work_->path()).filePath(name));
        QCOMPARE(bytes, buildOverallSheet(t.ctx().model(), kind, QStringLiteral("Çağ Dershanesi")).toBytes());
        const test::InspectedWorkbook wb = test::inspectWorkbook(bytes);
        QVERIFY2(wb.error.isEmpty(), qPrintable(wb.error));
        QCOMPARE(wb.text(3, 0), QStringLiteral("     Çağ Dershanesi GENEL DERS PROGRAMI"));
        QCOMPARE(wb.text(4, 3), header);
        QCOMPARE(QDir(work_->path()).entryList(QDir::Files), QStringList{name});
    }

    // A workbook that cannot be written is explained in Turkish and no program is started.
    void unwritableTarget_data() {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder holds the file's name") << QString() << "bu adda bir klasör var";
        if (QFileInfo(QStringLiteral("/sys")).isDir())
            QTest::newRow("read-only folder") << QStringLiteral("/sys") << "yazılamıyor";
        if (geteuid() != 0)
            QTest::newRow("folder without write permission") << QStringLiteral("ro") << "yazılamıyor";
    }
    void unwritableTarget() {
        QFETCH(QString, dir);
        QFETCH(QString, reason);
        QVERIFY(QDir(work_->path()).mkpath(QStringLiteral("Ogrcarsaf.xls")));
        if (dir == QLatin1String("ro")) {
            QVERIFY(QDir(work_->path()).mkpath(dir));
            dir = QDir(work_->path()).absoluteFilePath(dir);
            QVERIFY(QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner));
        }
        if (!dir.isEmpty()) QVERIFY(QDir::setCurrent(dir));
        TestContext t;
        QCOMPARE(fixture::load(t.ctx().model(), smallWeek()), 0);
        settings::setExcelPath(QStringLiteral("/opt/excel"));
        Recorder rec;
        rec.defaultOpens = true;
        rec.startable = {QStringLiteral("/opt/excel")};

        QVERIFY(!runExcelExport(t.ctx(), kOverallByTeacher, nullptr, rec.launcher()));
        QCOMPARE(kinds(t.prompts()), QStringList{"error"});
        const QString message = t.prompts().lastText();
        QVERIFY2(message.contains(reason) && message.contains("Ogrcarsaf.xls") &&
                     message.contains("yazılamadı"),
                 qPrintable(message));
        QVERIFY(rec.defaultCalls.isEmpty() && rec.starts.isEmpty());
        QVERIFY(!QFileInfo(QDir::current().filePath("Ogrcarsaf.xls")).isFile());
    }

    // The three-argument entry point goes through the installed launcher; the real one refuses a
    // program that does not exist (nothing is started either way).
    void installedLauncher() {
        TestContext t;
        QCOMPARE(fixture::load(t.ctx().model(), smallWeek()), 0);
        Recorder rec;
        rec.defaultOpens = true;
        const ExcelLauncher previous = setExcelLauncher(rec.launcher());
        QVERIFY(runExcelExport(t.ctx(), kOverallByClass, nullptr));
        setExcelLauncher(previous);
        QCOMPARE(rec.defaultCalls, QStringList{QDir(work_->path()).absoluteFilePath("Sincarsaf.xls")});

        const ExcelLauncher real = systemExcelLauncher();
        QVERIFY(!real.startProgram(QString(), rec.defaultCalls.first()));
        QVERIFY(!real.startProgram(work_->filePath("yok/excel"), rec.defaultCalls.first()));

        QVERIFY(!runExcelExport(t.ctx(), 3, nullptr, rec.launcher()));
        QCOMPARE(t.prompts().shown.size(), 1);
    }

    // export-xls writes, from the stored week, exactly the workbook the window writes after loading it.
    void cliWritesTheStoredWeek_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("kind");
        QTest::newRow("teachers") << "teachers" << kOverallByTeacher;
        QTest::newRow("classes") << "classes" << kOverallByClass;
    }
    void cliWritesTheStoredWeek() {
        QFETCH(QString, list);
        QFETCH(int, kind);
        TestContext t;
        fillSampleSchool(t.factory());
        Model& model = t.ctx().model();
        QVERIFY(loadWeek(t.factory(), model, 0).ok);
        Engine(model).solve();
        QVERIFY(Engine(model).counts().placed > 0);
        storeWeek(t.factory(), model);

        auto reloaded = std::make_unique<Model>();
        QVERIFY(loadWeek(t.factory(), *reloaded, 0).ok);
        const QString out = work_->filePath(list + ".xls");
        QCOMPARE(cli::runExportXls(cli::Args{{list, "--out", out, "--database", t.databasePath()}}),
                 cli::kExitOk);
        const QByteArray bytes = readAll(out);
        QCOMPARE(bytes, buildOverallSheet(*reloaded, kind, QStringLiteral("Çağ Dershanesi")).toBytes());
        const test::InspectedWorkbook wb = test::inspectWorkbook(bytes);
        QVERIFY2(wb.error.isEmpty(), qPrintable(wb.error));
        QVERIFY(wb.strings.contains(QStringLiteral("PAZARTESI")));
    }

    void cliRefusesBadArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no list") << QStringList{"--out", "x.xls"};
        QTest::newRow("unknown list") << QStringList{"rooms", "--out", "x.xls"};
        QTest::newRow("no --out") << QStringList{"teachers"};
        QTest::newRow("week 0") << QStringList{"teachers", "--out", "x.xls", "--week", "0"};
        QTest::newRow("week 7") << QStringList{"teachers", "--out", "x.xls", "--week", "7"};
        QTest::newRow("week not a number") << QStringList{"teachers", "--out", "x.xls", "--week", "bir"};
        QTest::newRow("missing database")
            << QStringList{"teachers", "--out", "x.xls", "--database", "yok.db"};
    }
    void cliRefusesBadArguments() {
        QFETCH(QStringList, args);
        QCOMPARE(cli::runExportXls(cli::Args{args}), cli::kExitError);
        QVERIFY(!QFileInfo::exists(QStringLiteral("x.xls")));
        QVERIFY(!QFileInfo::exists(QStringLiteral("yok.db")));
    }
};

QTEST_MAIN(TestExcelExport)
#include "tst_excel_export.moc"
