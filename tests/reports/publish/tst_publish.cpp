// The published week of the small school, read with real parsers (site_check.py: Python's html.parser
// for the pages, the icalendar library for the calendars): the pages a phone shows, the calendars a
// phone subscribes to, the term's end, hours without clock times, and a folder that is not ours.
#include "ReportSchool.h"
#include "TestContext.h"
#include "publish/Publish.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <sys/stat.h>

using namespace torvik;
using namespace torvik::test;

namespace {

QJsonObject checkSite(const QString& folder, QString* error) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(TORVIK_SOURCE_DIR "/tests/reports/publish/site_check.py"), folder});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        *error = QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

QStringList eventLines(const QJsonObject& site, const QString& calendar) {
    QStringList out;
    for (const QJsonValue& v : site[QStringLiteral("calendars")].toObject()[calendar].toArray()) {
        const QJsonObject e = v.toObject();
        out << e[QStringLiteral("summary")].toString() + QStringLiteral(" | ") + e[QStringLiteral("start")].toString() +
                   QStringLiteral(" | ") + e[QStringLiteral("end")].toString() + QStringLiteral(" | ") +
                   e[QStringLiteral("rrule")].toString();
    }
    out.sort();
    return out;
}

} // namespace

class TestPublish : public QObject {
    Q_OBJECT

    std::unique_ptr<TestContext> school;
    QTemporaryDir out;
    Model& model() { return school->ctx().model(); }

    PublishOptions options() const {
        PublishOptions o;
        o.schoolName = QStringLiteral("Işık & Çınar Dershanesi");
        o.termStart = QDate(2024, 9, 16); // a Monday
        o.printDate = QDate(2024, 9, 10);
        return o;
    }

private Q_SLOTS:
    void initTestCase() {
        isolateSettings();
        ::umask(022);
    }
    void init() {
        school = std::make_unique<TestContext>();
        fillReportSchool(school->db());
        loadReportWeek(school->factory(), model());
    }

    void siteAndCalendarsPassRealParsers() {
        const QString folder = out.filePath(QStringLiteral("yayin"));
        const PublishResult r = publishWeek(model(), folder, options());
        QVERIFY2(r.ok, qPrintable(r.error));
        // An index, the two overall tables, three teachers and two classes; a calendar for each of the five.
        QCOMPARE(r.pages, 8);
        QCOMPARE(r.calendars, 5);
        QVERIFY(r.hoursWithoutTimes.isEmpty());
        QString error;
        const QJsonObject site = checkSite(folder, &error);
        QVERIFY2(!site.isEmpty(), qPrintable(error));
        QCOMPARE(site[QStringLiteral("pages")].toInt(), 8);
        QVERIFY2(site[QStringLiteral("problems")].toArray().isEmpty(),
                 qPrintable(QJsonDocument(site[QStringLiteral("problems")].toArray()).toJson()));

        // The lessons on their first days from the term's start, in Istanbul's time, every week for 16.
        QCOMPARE(eventLines(site, QStringLiteral("takvim/ogretmen-1-ayse-celik.ics")),
                 QStringList{"MAT · 12-Ş | 2024-09-16 09:20 +0300 | 2024-09-16 11:40 +0300 | FREQ=WEEKLY;COUNT=16"});
        QCOMPARE(eventLines(site, QStringLiteral("takvim/sinif-1-12-s.ics")),
                 (QStringList{"GEO · İSMAİL ÖZTÜRK | 2024-09-21 09:00 +0300 | 2024-09-21 09:40 +0300 | FREQ=WEEKLY;COUNT=16",
                              "MAT · AYŞE ÇELİK | 2024-09-16 09:20 +0300 | 2024-09-16 11:40 +0300 | FREQ=WEEKLY;COUNT=16"}));
        QCOMPARE(eventLines(site, QStringLiteral("takvim/ogretmen-3-sule-gunes.ics")), QStringList{});

        // A teacher's page: the school, week and date, the weekly hours and gaps, the lesson over its three
        // hours, the key to the course code.
        const QString ayse = site[QStringLiteral("texts")].toObject()[QStringLiteral("ogretmen/1-ayse-celik.html")].toString();
        for (const QString& expected :
             {QStringLiteral("Işık & Çınar Dershanesi"), QStringLiteral("AYŞE ÇELİK"), QStringLiteral("Hafta 1 · Yayın tarihi: 10.09.2024"),
              QStringLiteral("Haftalık ders saati: 3 · Karnıyarık (boş) saat: 0"), QStringLiteral("MAT MATEMATİK"),
              QStringLiteral("2.–4. saat 09:20–11:40 MAT · 12-Ş")})
            QVERIFY2(ayse.contains(expected), qPrintable(expected + QStringLiteral(" in ") + ayse));
        QFile page(folder + QStringLiteral("/ogretmen/1-ayse-celik.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        QVERIFY(html.contains(QStringLiteral("<td class=\"ders\" colspan=\"3\"")));
        // The school's days and hours only: no Sunday, no hour 9.
        QVERIFY(!html.contains(QStringLiteral(">Pazar<")));
        QVERIFY(!html.contains(QStringLiteral("<th scope=\"col\">9</th>")));
        const QString sheet = site[QStringLiteral("texts")].toObject()[QStringLiteral("carsaf-sinif.html")].toString();
        QVERIFY(sheet.contains(QStringLiteral("Taralı kutular: sınıfın dershanede olmadığı saatler")));

        // Files to put on a web server or a shared drive: the ordinary modes.
        QCOMPARE(QFile::permissions(folder) & (QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::WriteOther),
                 QFileDevice::ReadOther | QFileDevice::ExeOther);
        QCOMPARE(QFile::permissions(folder + QStringLiteral("/index.html")) & (QFileDevice::ReadOther | QFileDevice::WriteOther),
                 QFileDevice::ReadOther);
    }

    // With the term calendar set, the lessons recur up to its last day; the model tells that day.
    void termEndBoundsTheCalendars() {
        model().run.termStartDay = 16;
        model().run.termStartMonth = 9;
        model().run.termStartYear = 20; // 2024
        model().run.termLastWeek = 1;   // two weeks
        const std::optional<QDate> end = termEndOf(model());
        QCOMPARE(end, std::optional<QDate>(QDate(2024, 9, 29)));
        PublishOptions o = options();
        o.termEnd = end;
        const QString folder = out.filePath(QStringLiteral("donem"));
        QVERIFY(publishWeek(model(), folder, o).ok);
        QString error;
        const QJsonObject site = checkSite(folder, &error);
        QVERIFY2(site[QStringLiteral("problems")].toArray().isEmpty(), qPrintable(error));
        QCOMPARE(eventLines(site, QStringLiteral("takvim/ogretmen-1-ayse-celik.ics")),
                 QStringList{"MAT · 12-Ş | 2024-09-16 09:20 +0300 | 2024-09-16 11:40 +0300 | FREQ=WEEKLY;UNTIL=20240929T205959Z"});
        model().run.termStartYear = 0;
        QCOMPARE(termEndOf(model()), std::nullopt);
    }

    // A lesson whose hours have no clock times is left out of the calendars and named, once.
    void hoursWithoutTimesAreLeftOutAndListed() {
        model().lessonHourTexts[1][3].clear(); // Saturday's first hour has no entry time
        const QString folder = out.filePath(QStringLiteral("saatsiz"));
        const PublishResult r = publishWeek(model(), folder, options());
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.hoursWithoutTimes, QStringList{"Cumartesi 1. saat (1 ders)"});
        QString error;
        const QJsonObject site = checkSite(folder, &error);
        QVERIFY2(site[QStringLiteral("problems")].toArray().isEmpty(), qPrintable(error));
        QCOMPARE(eventLines(site, QStringLiteral("takvim/sinif-1-12-s.ics")).size(), 1);
        // The pages still show the lesson.
        QVERIFY(site[QStringLiteral("texts")].toObject()[QStringLiteral("sinif/1-12-s.html")].toString().contains(QStringLiteral("GEO")));
    }

    // Names are the school's data: escaped in the pages, never in a file name; in the calendars a long
    // text is folded and comes back whole.
    void namesAreEscaped() {
        school->db().exec(QStringLiteral("UPDATE TABLO_SINIF SET SINIF_ADI = ? WHERE \"INDEX\" = 1"),
                          {QStringLiteral("<b>12/Ş</b> & \"A\"")});
        loadReportWeek(school->factory(), model());
        const QString folder = out.filePath(QStringLiteral("kacis"));
        PublishOptions o = options();
        o.schoolName = QStringLiteral("Işık; Çınar, Fen Bilimleri ve Yabancı Dil Kursları Dershanesi Anadolu Şubesi");
        QVERIFY(publishWeek(model(), folder, o).ok);
        QString error;
        const QJsonObject site = checkSite(folder, &error);
        QVERIFY2(site[QStringLiteral("problems")].toArray().isEmpty(),
                 qPrintable(error + QJsonDocument(site[QStringLiteral("problems")].toArray()).toJson()));
        const QJsonObject texts = site[QStringLiteral("texts")].toObject();
        QVERIFY(texts.contains(QStringLiteral("sinif/1-b-12-s-b-a.html")));
        QVERIFY(texts[QStringLiteral("sinif/1-b-12-s-b-a.html")].toString().contains(QStringLiteral("<b>12/Ş</b> & \"A\"")));
        QCOMPARE(eventLines(site, QStringLiteral("takvim/ogretmen-1-ayse-celik.ics")).first().section(QStringLiteral(" | "), 0, 0),
                 QStringLiteral("MAT · <b>12/Ş</b> & \"A\""));
        const QJsonObject event =
            site[QStringLiteral("calendars")].toObject()[QStringLiteral("takvim/ogretmen-1-ayse-celik.ics")].toArray()[0].toObject();
        QCOMPARE(event[QStringLiteral("description")].toString(), QStringLiteral("MATEMATİK · <b>12/Ş</b> & \"A\" · ") + o.schoolName);
    }

    // A folder holding anything but an earlier publication is refused and left as it was; an earlier
    // publication is replaced whole, so a page of a teacher since deleted does not linger.
    void replacesOnlyItsOwnPublication() {
        const QDir base(out.filePath(QStringLiteral("yer")));
        QVERIFY(QDir().mkpath(base.path()));
        const QString foreign = base.filePath(QStringLiteral("belgeler"));
        QVERIFY(QDir().mkpath(foreign));
        QFile mine(foreign + QStringLiteral("/odev.txt"));
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write("önemli");
        mine.close();
        PublishResult r = publishWeek(model(), foreign, options());
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(QStringLiteral("boş değil")), qPrintable(r.error));
        QCOMPARE(QDir(foreign).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"odev.txt"});

        const QString folder = base.filePath(QStringLiteral("site"));
        QVERIFY(QDir().mkpath(folder)); // empty: fine
        QVERIFY(publishWeek(model(), folder, options()).ok);
        QFile stale(folder + QStringLiteral("/ogretmen/9-eski.html"));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        r = publishWeek(model(), folder, options());
        QVERIFY2(r.ok, qPrintable(r.error));
        QVERIFY(!QFile::exists(stale.fileName()));
        QVERIFY(QFile::exists(folder + QStringLiteral("/index.html")));
        // Nothing of the work is left beside it.
        QCOMPARE(base.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"belgeler", "site"}));
    }
};

QTEST_MAIN(TestPublish)
#include "tst_publish.moc"
