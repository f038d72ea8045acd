// torvik-cli check in a child process, as a script runs it: 0 when nothing proves the week cannot be
// completed, 3 with the reasons when something does or the run could not start, 2 on an error; the file
// is only read.
#include "ChildProcess.h"
#include "SchoolBuilder.h"
#include "TestContext.h"
#include "TestSchools.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace torvik;
using namespace torvik::test;

namespace {

using Checked = ProcessRun;

Checked check(const QStringList& args) {
    return runCli(QStringList{QStringLiteral("check")} + args, {}, 60000);
}

QByteArray digest(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// 9A on Monday and Tuesday, hours 1-3: a lesson of three one-hour blocks cannot go on three days.
WeekData threeBlocksTwoDays() {
    SchoolBuilder b;
    const int ali = b.teacher("ALİ"), veli = b.teacher("VELİ"), c = b.klass("9A");
    b.attendDays(c, {1, 2}, 1, 3);
    b.assign(c, ali, b.course("MAT", {1, 1, 1}));
    b.assign(c, veli, b.course("FİZ", {2, 1}));
    return b.build();
}

} // namespace

class TestCliCheck : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    int files_ = 0;

    QString schoolFile(const WeekData& school) {
        const QString path = dir_.filePath(QStringLiteral("okul-%1.db").arg(++files_));
        writeSchoolFile(path, school);
        return path;
    }

private Q_SLOTS:
    void initTestCase() {
        isolateSettings();
        QVERIFY(dir_.isValid());
    }

    void feasibleWeek() {
        const QString path = schoolFile(easySchool().build());
        const QByteArray before = digest(path);
        const Checked c = check({QStringLiteral("--database"), path});
        QVERIFY2(c.exitCode == 0, qPrintable(c.err));
        QCOMPARE(c.out,
                 QStringLiteral("Bu hafta tamamlanabilir: bütün dersler kurallara uyarak yerleşebilir.\n"));
        QCOMPARE(digest(path), before);
    }

    void provedInfeasible() {
        const QString path = schoolFile(threeBlocksTwoDays());
        const Checked c =
            check({QStringLiteral("--database"), path, QStringLiteral("--week"), QStringLiteral("1")});
        QVERIFY2(c.exitCode == 3, qPrintable(c.err));
        QCOMPARE(c.out,
                 QStringLiteral("Bu haftanın ataması tamamlanamaz:\n- 9A sınıfının MAT DERSİ dersinin (ALİ) "
                                "1+1+1 saatlik blokları ayrı günlere konmalı, ama sığabildikleri yalnızca 2 "
                                "gün var: Pazartesi, Salı.\n"));
    }

    void runCouldNotStart() {
        WeekData w = threeBlocksTwoDays();
        w.classes[0].attendance[2] = {1, 4}; // one hour more than its courses
        const Checked c = check({QStringLiteral("--database"), schoolFile(w)});
        QVERIFY2(c.exitCode == 3, qPrintable(c.err));
        QVERIFY2(c.out.startsWith(
                     QStringLiteral("Atama başlatılamaz: Lütfen '9A' Sinifinin aldiğı dersleri kontrol "
                                    "edin.\n")),
                 qPrintable(c.out));
    }

    // The week's rows are the first week's only, so another week is empty and has nothing to prove.
    void otherWeek() {
        const Checked c = check({QStringLiteral("--database"), schoolFile(threeBlocksTwoDays()),
                                 QStringLiteral("--week"), QStringLiteral("2")});
        QVERIFY2(c.exitCode == 0, qPrintable(c.err));
    }

    void errors_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        const QString missing = dir_.filePath(QStringLiteral("yok/okul.db"));
        QTest::newRow("missing file") << QStringList{QStringLiteral("--database"), missing}
                                      << QStringLiteral("Veritabanı dosyası bulunamadı");
        QTest::newRow("week out of range") << QStringList{QStringLiteral("--database"), missing,
                                                          QStringLiteral("--week"), QStringLiteral("7")}
                                           << QStringLiteral("Geçersiz hafta: 7 (1 ile 6 arasında olmalı)");
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("--gaps")} << QStringLiteral("Bilinmeyen seçenek: --gaps");
        QTest::newRow("value missing") << QStringList{QStringLiteral("--database")}
                                       << QStringLiteral("--database seçeneğinin değeri eksik.");
    }
    void errors() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Checked c = check(args);
        QCOMPARE(c.exitCode, 2);
        QVERIFY2(c.err.contains(message), qPrintable(c.err));
        QVERIFY(c.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCliCheck)
#include "tst_cli_check.moc"
