// What torvik-cli is given, as a script or a typing user gives it: arguments it does not know, options
// without their value, too many or too few names, files that are no regular files (a folder, a named
// pipe, a device) or that are built to blow up (an XML bomb), and the surroundings it meets (a folder it
// may not write, a full disk, umask 000, no keychain). Each is refused with exit 2 and its own Turkish
// reason before anything is half written; nothing waits for a pipe's writer.
#include "ReliabilityFixture.h"
#include "ZipFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace torvik;
using namespace torvik::test;

namespace {

// torvik-cli run with a process setting of its own (a umask, another user) and the given environment.
// `program` is torvik-cli itself unless given (a copy another user can reach).
CliRun runCliAs(const QStringList& args, const QByteArray& input, const QProcessEnvironment& env,
                const std::function<void()>& inChild, const QString& program = QStringLiteral(TORVIK_CLI)) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setChildProcessModifier(inChild);
    p.start(program, args);
    p.write(input);
    p.closeWriteChannel();
    CliRun r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

int modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

class TestCliInput : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QTemporaryDir config_;
    QString database_;

    QString at(const QString& name) const { return dir_.filePath(name); }

private Q_SLOTS:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"))
            qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        database_ = at(QStringLiteral("okul.db"));
        writeSchoolFile(database_);
        writeSchoolFile(at(QStringLiteral("gece.yedek")));
        QVERIFY(QDir().mkdir(at(QStringLiteral("klasor.yedek"))));
        QVERIFY(::mkfifo(QFile::encodeName(at(QStringLiteral("boru.yedek"))).constData(), 0600) == 0);
        QVERIFY(::mkfifo(QFile::encodeName(at(QStringLiteral("boru.csv"))).constData(), 0600) == 0);
        QVERIFY(::mkfifo(QFile::encodeName(at(QStringLiteral("boru.fet"))).constData(), 0600) == 0);
    }

    // Every command refuses what it does not take; the database is not touched and no file is made,
    // in particular not the program's own database in place of a --database left without its value.
    void badArgumentsAreRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
        QTest::newRow("init, --database without a value")
            << QStringList{"init", "--database"} << "--database seçeneğinin değeri eksik";
        QTest::newRow("sample, a value that is an option")
            << QStringList{"sample", "--database", "--force"} << "--database seçeneğinin değeri eksik";
        QTest::newRow("init, an empty value") << QStringList{"init", "--database", ""} << "değeri boş";
        QTest::newRow("solve, an unknown option")
            << QStringList{"solve", "--database", "DB", "--gapz"} << "Bilinmeyen seçenek: --gapz";
        QTest::newRow("solve, a short option")
            << QStringList{"solve", "-f", "--database", "DB"} << "Bilinmeyen seçenek: -f";
        QTest::newRow("check, an extra name")
            << QStringList{"check", "fazla", "--database", "DB"} << "Beklenmeyen bağımsız değişken: fazla";
        QTest::newRow("backup, no file") << QStringList{"backup", "--database", "DB"} << "eksik";
        QTest::newRow("backup, two files")
            << QStringList{"backup", "a.yedek", "b.yedek", "--database", "DB"} << "Beklenmeyen";
        QTest::newRow("restore, a misspelt option")
            << QStringList{"restore", "BACKUP", "--databse", "DB"} << "Bilinmeyen seçenek: --databse";
        QTest::newRow("password, an extra name")
            << QStringList{"password", "yeni", "--database", "DB"} << "Beklenmeyen bağımsız değişken: yeni";
        QTest::newRow("export-xls, an option twice")
            << QStringList{"export-xls", "teachers", "--out", "a.xls", "--out", "b.xls", "--database", "DB"}
            << "--out seçeneği birden çok kez verildi";
        QTest::newRow("import, a third name")
            << QStringList{"import", "teachers", "a.csv", "b.csv", "--database", "DB"} << "Beklenmeyen";
        QTest::newRow("import-fet, a flag of another command")
            << QStringList{"import-fet", "a.fet", "--gaps", "--database", "DB"}
            << "Bilinmeyen seçenek: --gaps";
        QTest::newRow("report, --date without a value")
            << QStringList{"report", "1", "--out", "r.pdf", "--database", "DB", "--date"}
            << "--date seçeneğinin değeri eksik";
    }
    void badArgumentsAreRefused() {
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        args.replaceInStrings(QStringLiteral("DB"), database_);
        args.replaceInStrings(QStringLiteral("BACKUP"), at(QStringLiteral("gece.yedek")));
        const QByteArray before = fileBytes(database_);
        const QStringList files = QDir(dir_.path()).entryList(QDir::Files | QDir::System);
        const QString own = QFileInfo(QStringLiteral(TORVIK_CLI)).absolutePath() + QStringLiteral("/data");
        const bool ownExisted = QFileInfo::exists(own);
        QDir::setCurrent(dir_.path()); // relative names land here, where they can be seen
        const CliRun r = runCli(args, {}, 20000);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(reason), qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("Kullanım: torvik-cli ") + args.first()), qPrintable(r.err));
        QCOMPARE(fileBytes(database_), before);
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::System), files);
        if (!ownExisted) QVERIFY2(!QFileInfo::exists(own), "the program's own database was made");
    }

    // A command's --help prints its usage and does nothing else.
    void helpOfACommand() {
        const CliRun r = runCli({"restore", "--help"}, {}, 20000);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.startsWith(QStringLiteral("Kullanım: torvik-cli restore DOSYA")), qPrintable(r.out));
    }

    // Names that are no regular file: refused at once with what they are, in Turkish, never read (a
    // pipe would make the read wait forever) and never passed to Qt's English texts.
    void inputsThatAreNoRegularFiles_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
        QTest::newRow("restore from a pipe")
            << QStringList{"restore", "boru.yedek"} << "adlandırılmış bir boru";
        QTest::newRow("restore from a folder") << QStringList{"restore", "klasor.yedek"} << "bir klasör";
        QTest::newRow("restore from a device") << QStringList{"restore", "/dev/zero"} << "bir aygıt";
        QTest::newRow("import from a pipe")
            << QStringList{"import", "teachers", "boru.csv"} << "adlandırılmış bir boru";
        QTest::newRow("import from a folder")
            << QStringList{"import", "teachers", "klasor.yedek"} << "bir klasör";
        QTest::newRow("import-fet from a pipe")
            << QStringList{"import-fet", "boru.fet"} << "adlandırılmış bir boru";
        QTest::newRow("import-fet from a folder")
            << QStringList{"import-fet", "klasor.yedek"} << "bir klasör";
    }
    void inputsThatAreNoRegularFiles() {
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        args << QStringLiteral("--database") << database_;
        QDir::setCurrent(dir_.path());
        const QByteArray before = fileBytes(database_);
        const CliRun r = runCli(args, {}, 10000);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(reason), qPrintable(r.err));
        QVERIFY2(!r.err.contains(QStringLiteral("directory")), qPrintable(r.err));
        QCOMPARE(fileBytes(database_), before);
    }

    // A workbook whose shared strings declare entities that expand into gigabytes: refused as what it
    // is, not read as an empty sheet ("bir sütun seçilmedi").
    void xmlBombIsRefusedAsSuch() {
        QByteArray dtd = "<!DOCTYPE sst [<!ENTITY a0 \"hahahahahahahahahaha\">";
        for (int i = 1; i <= 9; ++i) {
            dtd += "<!ENTITY a" + QByteArray::number(i) + " \"";
            for (int k = 0; k < 10; ++k) dtd += "&a" + QByteArray::number(i - 1) + ";";
            dtd += "\">";
        }
        dtd += "]>";
        const QByteArray shared = "<?xml version=\"1.0\"?>" + dtd +
                                  "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                  "<si><t>&a9;</t></si></sst>";
        const QByteArray workbook =
            "<?xml version=\"1.0\"?><workbook "
            "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
            "<sheet name=\"Liste\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
        const QByteArray rels =
            "<?xml version=\"1.0\"?><Relationships "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>";
        const QByteArray sheet =
            "<?xml version=\"1.0\"?><worksheet "
            "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
            "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row></sheetData></worksheet>";
        const QString file = at(QStringLiteral("bomba.xlsx"));
        QVERIFY(writeZip(file, {{"xl/workbook.xml", workbook},
                                {"xl/_rels/workbook.xml.rels", rels},
                                {"xl/sharedStrings.xml", shared},
                                {"xl/worksheets/sheet1.xml", sheet}}));
        const QByteArray before = fileBytes(database_);
        const CliRun r = runCli({"import", "teachers", file, "--database", database_}, {}, 30000);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(QStringLiteral("xl/sharedStrings.xml")) &&
                     r.err.contains(QStringLiteral("DTD")),
                 qPrintable(r.err));
        QVERIFY2(!r.err.contains(QStringLiteral("sütun seçilmedi")), qPrintable(r.err));
        QCOMPARE(fileBytes(database_), before);
    }

    // `password` where the database's folder may not be written (SQLite writes a journal beside the
    // file while it re-encrypts it): the reason is the folder, not "in use or disk full".
    void passwordInAFolderItMayNotWrite() {
        QTemporaryDir dir;
        QTemporaryDir config;
        const QString folder = dir.filePath(QStringLiteral("salt"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/okul.db");
        writeSchoolFile(path);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        std::function<void()> asUser = [] {};
        QString program = QStringLiteral(TORVIK_CLI);
        if (::geteuid() == 0) {
            // "nobody" may not reach the build tree (a checkout in a private folder): it runs a copy of
            // the command placed in the open temporary folder.
            program = dir.filePath(QStringLiteral("torvik-cli"));
            QVERIFY(QFile::copy(QStringLiteral(TORVIK_CLI), program));
            // root writes anywhere: the command runs as "nobody", who owns the file but not its folder.
            const uid_t nobody = 65534;
            QVERIFY(::chown(QFile::encodeName(path).constData(), nobody, nobody) == 0);
            QVERIFY(::chown(QFile::encodeName(config.path()).constData(), nobody, nobody) == 0);
            QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
            asUser = [] {
                if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(126);
            };
        }
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        const QByteArray before = fileBytes(path);
        const CliRun r =
            runCliAs({"password", "--database", path}, "Yeni-Sifre-1\nYeni-Sifre-1\n", env, asUser, program);
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(QStringLiteral("klasörüne yazma izni yok")), qPrintable(r.err));
        QVERIFY2(!r.err.contains(QStringLiteral("disk dolu")), qPrintable(r.err));
        QCOMPARE(fileBytes(path), before);
    }

    // A user whose umask is 000 and who has no keychain service: the folders the program makes are not
    // left open to everyone, the settings files are the owner's, and `password` says in one line where
    // the passphrase is kept.
    void umaskZeroAndNoKeychain() {
        QTemporaryDir dir;
        const QString config = dir.filePath(QStringLiteral("ayarlar"));
        const QString school = dir.filePath(QStringLiteral("okul"));
        const QString path = school + QStringLiteral("/data/peryod.db");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")); // no keychain service to reach
        const auto openUmask = [] { ::umask(0); };
        QCOMPARE(runCliAs({"init", "--database", path}, {}, env, openUmask).exitCode, 0);
        const CliRun r =
            runCliAs({"password", "--database", path}, "Zincir-148\nZincir-148\n", env, openUmask);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(modeOf(school), 0755);
        QCOMPARE(modeOf(school + QStringLiteral("/data")), 0755);
        QCOMPARE(modeOf(path), 0600);
        QCOMPARE(modeOf(config), 0700);
        QCOMPARE(modeOf(config + QStringLiteral("/ORVANTA")), 0700);
        for (const QFileInfo& f : QDir(config + QStringLiteral("/ORVANTA")).entryInfoList(QDir::Files))
            QVERIFY2(modeOf(f.absoluteFilePath()) == 0600, qPrintable(f.fileName()));
        const QString notice = QStringLiteral("anahtarlık hizmeti yok");
        QCOMPARE(r.out.count(notice) + r.err.count(notice), 1);
        QVERIFY2(r.out.contains(config + QStringLiteral("/ORVANTA/Q7731-sifre.conf")), qPrintable(r.out));
    }

    // A disk that is full, for real where this machine lets a test mount a small one: out of room for
    // data, or for one more file. The reason says the disk is full, and nothing half written is left.
    void fullDiskIsNamed_data() {
        QTest::addColumn<QString>("limit");
        QTest::newRow("no room for data") << "size=64k";
        QTest::newRow("no room for a new file") << "size=256k,nr_inodes=3";
    }
    void fullDiskIsNamed() {
        QFETCH(QString, limit);
        QTemporaryDir dir;
        const QString disk = dir.filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(disk));
        if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, limit.toLatin1().constData()) !=
            0)
            QSKIP("no permission to mount a small file system here");
        struct Unmount {
            QString at;
            ~Unmount() { ::umount2(QFile::encodeName(at).constData(), MNT_DETACH); }
        } unmount{disk};
        // A database on it, and the rest of the disk filled.
        const QString small = disk + QStringLiteral("/okul.db");
        QVERIFY(QFile::copy(database_, small));
        QFile filler(disk + QStringLiteral("/dolgu"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        while (filler.write(QByteArray(1024, 'x')) == 1024 && filler.flush()) {
        }
        filler.close();
        const QStringList files{"dolgu", "okul.db"};
        const QByteArray before = fileBytes(small);
        const CliRun backup =
            runCli({"backup", disk + QStringLiteral("/gece.yedek"), "--database", database_});
        QCOMPARE(backup.exitCode, 2);
        QVERIFY2(backup.err.contains(QStringLiteral("disk dolu")), qPrintable(backup.err));
        QVERIFY2(!backup.err.contains(QStringLiteral("olabilir")), qPrintable(backup.err));
        QCOMPARE(QDir(disk).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), files);
        // A restore into the database on it: the private copy of the backup does not fit.
        const CliRun restore = runCli({"restore", at(QStringLiteral("gece.yedek")), "--database", small});
        QCOMPARE(restore.exitCode, 2);
        QVERIFY2(restore.err.contains(QStringLiteral("disk dolu")), qPrintable(restore.err));
        QVERIFY2(!restore.err.contains(QStringLiteral("olabilir")), qPrintable(restore.err));
        QCOMPARE(fileBytes(small), before);
        QCOMPARE(QDir(disk).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), files);
    }
};

QTEST_GUILESS_MAIN(TestCliInput)
#include "tst_cli_input.moc"
