// The bulk commands: lesson times from a rule into the lesson-hours window and its 64 rows; one
// class's hours given to chosen classes (rows written, lesson blocks rebuilt, others untouched); a
// class's courses with teachers copied over other classes after a question naming the rows; and a
// teacher's closed hours ticked in a grid.
#include "AttendanceCopyWindow.h"
#include "BulkCommands.h"
#include "ClassChecklist.h"
#include "ClosedHoursWindow.h"
#include "CourseCopyWindow.h"
#include "ImportFixture.h"
#include "LessonHoursWindow.h"
#include "LessonTimesWindow.h"
#include "WindowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>

using namespace torvik;
using namespace torvik::test;

namespace {

// 9A comes Monday 1-8 and Tuesday 2-6; 9B, 9C and 9D come Monday 1-8 only. 9B's two lessons are
// placed; 9D keeps its own hours throughout.
struct School {
    TestContext t;
    int a, b, c, d, ali, ayse, mat, fiz, kim;
    School() {
        auto& f = t.factory();
        a = addClass(f, "9A");
        AttendanceRecordResult row = f.attendance().loadWeeklyRow(f.attendance().findWeeklyRow(a, 0));
        row.setDay(2, 2, 6);
        f.attendance().changeWeek(row);
        b = addClass(f, "9B");
        c = addClass(f, "9C");
        d = addClass(f, "9D", 0, 3, 5);
        ali = addTeacher(f, "ALİ KAYA", "AK");
        ayse = addTeacher(f, "AYŞE ÖZ", "AÖ");
        mat = addCourse(f, "MAT", 4, 22);
        fiz = addCourse(f, "FİZ", 3, 21);
        kim = addCourse(f, "KİM", 2, 2);
        addAssignment(f, a, ali, mat, 0);
        addAssignment(f, a, ayse, fiz, 2);
        addAssignment(f, b, ali, kim, 0);
        t.db().exec("UPDATE TABLO_ATAMA SET GUN_ID = 1, SAAT_ID = 1, YERLESTIMI = 1");
    }
    QStringList week1Hours(int cls) {
        return rowsOf(t.db(),
                      QStringLiteral("SELECT PAZARTESI_GIRIS, PAZARTESI_CIKIS, SALI_GIRIS, SALI_CIKIS FROM "
                                     "TABLO_SINIF_GIRIS_CIKIS WHERE SINIF_ID = %1 AND HAFTA_NO = 0")
                          .arg(cls));
    }
    QStringList rowsOfClass(int cls) {
        return rowsOf(t.db(),
                      QStringLiteral("SELECT OGRETMEN_ID, DERS_ID, HAFTA_NO FROM TABLO_SOD WHERE SINIF_ID = "
                                     "%1 ORDER BY \"INDEX\"")
                          .arg(cls));
    }
};

} // namespace

class TestBulk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { isolateSettings(); }
    void lessonTimes_data();
    void lessonTimes();
    void lessonTimesFillTheLessonHoursWindow();
    void attendanceGoesToTheTickedClasses();
    void attendanceAnsweredCancelChangesNothing();
    void coursesCopiedWithTheirTeachers();
    void closedHoursGrid();
};

void TestBulk::lessonTimes_data() {
    QTest::addColumn<QTime>("first");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("breaks");
    QTest::addColumn<int>("hours");
    QTest::addColumn<QStringList>("someTimes"); // start and end of hours 1, 2, 4, 5 and 16
    QTest::addColumn<QString>("error");
    QTest::newRow("one break for all")
        << QTime(8, 30) << 40 << "10" << 16 << QStringList{"08:30", "09:10", "09:20", "10:00", "11:00",
                                                           "11:40", "11:50", "12:30", "21:00", "21:40"}
        << QString();
    QTest::newRow("a list, the last repeating")
        << QTime(9, 0) << 45 << "10, 20; 5" << 16 << QStringList{"09:00", "09:45", "09:55", "10:40", "11:50",
                                                                 "12:35", "12:40", "13:25", "21:50", "22:35"}
        << QString();
    // The hours after the last get the time of an hour never entered, which prints as nothing.
    QTest::newRow("fewer hours leave the rest empty")
        << QTime(8, 0) << 50 << "0" << 4 << QStringList{"08:00", "08:50", "08:50", "09:40", "10:30",
                                                        "11:20", "  :  ", "  :  ", "  :  ", "  :  "}
        << QString();
    QTest::newRow("past midnight") << QTime(22, 0) << 50 << "10" << 16 << QStringList() << "3. ders";
    QTest::newRow("a break that is no number")
        << QTime(8, 0) << 40 << "10, on" << 16 << QStringList() << "\"on\"";
}

void TestBulk::lessonTimes() {
    QFETCH(QTime, first);
    QFETCH(int, length);
    QFETCH(QString, breaks);
    QFETCH(int, hours);
    QFETCH(QStringList, someTimes);
    QFETCH(QString, error);
    LessonTimeRule rule{first, length, {}, hours};
    QString why;
    if (!parseBreaks(breaks, rule.breaks, why)) {
        QVERIFY2(why.contains(error) && !error.isEmpty(), qPrintable(why));
        return;
    }
    const LessonTimes t = generateLessonTimes(rule);
    if (!error.isEmpty()) {
        QVERIFY2(t.error.contains(error), qPrintable(t.error));
        return;
    }
    QVERIFY2(t.ok(), qPrintable(t.error));
    QStringList got;
    for (int h : {0, 1, 3, 4, 15}) got << t.starts[h] << t.ends[h];
    QCOMPARE(got, someTimes);
}

void TestBulk::lessonTimesFillTheLessonHoursWindow() {
    TestContext t;
    LessonHoursWindow hours(t.ctx());
    hours.FormShow();
    auto* open = hours.findChild<QPushButton*>("LessonTimesButton");
    QVERIFY(open);
    bool seen = false;
    whenModal<LessonTimesWindow>([&](LessonTimesWindow& w) {
        seen = true;
        w.weekday().first->setTime(QTime(8, 0));
        w.weekday().length->setValue(40);
        w.weekday().breaks->setText("10, 20");
        w.sameWeekend()->setChecked(false);
        w.weekend().first->setTime(QTime(10, 0));
        w.weekend().length->setValue(60);
        w.weekend().breaks->setText("15");
        w.weekend().hours->setValue(8);
        saveScreenshot(w, "ders_saatlerini_olustur");
        w.apply();
    });
    QTest::mouseClick(open, Qt::LeftButton);
    QVERIFY(seen);
    QCOMPARE(hours.field(0, 2)->text(), QStringLiteral("09:50"));
    hours.confirm(); // "Tamam"
    QCOMPARE(count(t.db(), "TABLO_SAAT"), 64);
    // Weekday hour 1 and 3 begin, hour 1 ends; weekend hour 2 begins, hour 8 ends, hours 9 and 16 have
    // no time, as fields never typed into store it.
    QCOMPARE(rowsOf(t.db(), "SELECT SAAT_ADI FROM TABLO_SAAT WHERE \"INDEX\" IN (1, 3, 17, 34, 56, 41, 64) "
                            "ORDER BY \"INDEX\""),
             (QStringList{"08:00", "09:50", "08:40", "11:15", "  :  ", "19:45", "  :  "}));
    QCOMPARE(hours.field(2, 8)->displayText(), QStringLiteral("__:__"));
    QCOMPARE(t.ctx().model().lessonHourTexts[9][3], std::string("  :  "));
}

void TestBulk::attendanceGoesToTheTickedClasses() {
    School s;
    const QStringList beforeOtherWeeks =
        rowsOf(s.t.db(), "SELECT * FROM TABLO_SINIF_GIRIS_CIKIS WHERE HAFTA_NO > 0");
    const QStringList d = s.week1Hours(s.d);
    AttendanceCopyWindow w(s.t.ctx(), s.a);
    QCOMPARE(w.sourceHours()->text(), QStringLiteral("P.tesi 1-8, Salı 2-6"));
    QCOMPARE(w.targets()->list()->count(), 3); // every class but the source
    w.targets()->setChecked(s.b, true);
    w.targets()->setChecked(s.c, true);
    s.t.prompts().answers.enqueue(true);
    w.apply();
    QVERIFY2(s.t.prompts().shown.first().text.startsWith(QStringLiteral("2 sınıfın")),
             qPrintable(s.t.prompts().shown.first().text));
    QCOMPARE(s.t.prompts().lastText(), QStringLiteral("2 sınıfın saatleri değiştirildi."));
    QCOMPARE(s.week1Hours(s.b), QStringList{"1|8|2|6"});
    QCOMPARE(s.week1Hours(s.c), QStringList{"1|8|2|6"});
    QCOMPARE(s.week1Hours(s.d), d);
    QCOMPARE(rowsOf(s.t.db(), "SELECT * FROM TABLO_SINIF_GIRIS_CIKIS WHERE HAFTA_NO > 0"), beforeOtherWeeks);
    // 9B's lesson blocks were rebuilt as the class window's change rebuilds them; 9A's stay placed.
    QCOMPARE(count(s.t.db(), "TABLO_ATAMA",
                   QStringLiteral("YERLESTIMI = 1 AND SOD_ID IN (SELECT \"INDEX\" FROM "
                                  "TABLO_SOD WHERE SINIF_ID = %1)")
                       .arg(s.b)),
             0);
    QCOMPARE(count(s.t.db(), "TABLO_ATAMA",
                   QStringLiteral("YERLESTIMI = 1 AND SOD_ID IN (SELECT \"INDEX\" FROM "
                                  "TABLO_SOD WHERE SINIF_ID = %1)")
                       .arg(s.a)),
             4);
    QCOMPARE(w.result(), int(QDialog::Accepted));
}

void TestBulk::attendanceAnsweredCancelChangesNothing() {
    School s;
    const QString before = dumpCoreTables(s.t.db());
    AttendanceCopyWindow w(s.t.ctx(), s.a);
    w.apply(); // nothing ticked
    QCOMPARE(s.t.prompts().lastText(), QStringLiteral("Saatlerin uygulanacağı sınıfları listeden seçiniz."));
    w.targets()->setAllChecked(true);
    w.apply(); // the question answered with Cancel
    QCOMPARE(s.t.prompts().shown.last().kind, QStringLiteral("okCancel"));
    QCOMPARE(dumpCoreTables(s.t.db()), before);
}

void TestBulk::coursesCopiedWithTheirTeachers() {
    School s;
    const QStringList d = s.rowsOfClass(s.d);
    CourseCopyWindow w(s.t.ctx(), s.a);
    w.targets()->setChecked(s.b, true);
    w.targets()->setChecked(s.c, true);
    s.t.prompts().answers.enqueue(true);
    w.copy();
    QCOMPARE(s.t.prompts().shown.first().kind, QStringLiteral("yesNo"));
    QCOMPARE(s.t.prompts().shown.first().text,
             QStringLiteral(
                 "Seçilen 2 sınıfın 1 satırı (yerleştirmeleriyle) silinecek ve yerine 9A sınıfının 2 satırı "
                 "öğretmenleriyle yazılacak. Onaylıyor musunuz?"));
    const QStringList copied{QStringLiteral("%1|%2|0").arg(s.ali).arg(s.mat),
                             QStringLiteral("%1|%2|2").arg(s.ayse).arg(s.fiz)};
    QCOMPARE(s.rowsOfClass(s.b), copied);
    QCOMPARE(s.rowsOfClass(s.c), copied);
    QCOMPARE(s.rowsOfClass(s.d), d);
    // The copies have their own fresh lesson blocks; 9B's old row took its blocks with it.
    QCOMPARE(count(s.t.db(), "TABLO_ATAMA", "SOD_ID NOT IN (SELECT \"INDEX\" FROM TABLO_SOD)"), 0);
    for (int cls : {s.b, s.c})
        QCOMPARE(rowsOf(s.t.db(),
                        QStringLiteral("SELECT SURE, YERLESTIMI FROM TABLO_ATAMA WHERE SOD_ID IN (SELECT "
                                       "\"INDEX\" FROM TABLO_SOD WHERE SINIF_ID = %1) ORDER BY \"INDEX\"")
                            .arg(cls)),
                 (QStringList{"2|0", "2|0", "1|0", "2|0"}));
}

void TestBulk::closedHoursGrid() {
    School s;
    QString table = allOpenHours();
    table[0] = QLatin1Char('0'); // Monday hour 1
    QVERIFY(s.t.factory().teachers().setClosedHours(s.ali, 0, table));
    ClosedHoursWindow w(s.t.ctx(), s.ali);
    QCOMPARE(w.grid()->item(0, 0)->checkState(), Qt::Checked);
    QCOMPARE(w.grid()->item(0, 1)->checkState(), Qt::Unchecked);
    w.toggleDay(2);  // all of Tuesday closed
    w.toggleHour(1); // hour 1 closed on every day (Monday's was already)
    w.toggleHour(1); // and open again everywhere, Monday's and Tuesday's too
    w.grid()->item(6, 15)->setCheckState(Qt::Checked); // Sunday hour 16 ticked by hand
    saveScreenshot(w, "kapali_saatler");
    w.save();
    QString expected = allOpenHours();
    for (int h = 1; h < 16; ++h) expected[16 + h] = QLatin1Char('0');
    expected[111] = QLatin1Char('0');
    QCOMPARE(s.t.factory().teachers().closedHours(s.ali, 0), expected);
    QCOMPARE(s.t.factory().teachers().closedHours(s.ali, 1), allOpenHours());
}

QTEST_MAIN(TestBulk)
#include "tst_bulk.moc"
