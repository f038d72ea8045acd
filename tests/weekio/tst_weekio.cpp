// Loading a week from the database and storing it back: closed-hours texts, attendance windows,
// clashing stored placements, vanished rows, and a store-then-load round trip.
#include "Engine.h"
#include "TestContext.h"
#include "WeekIO.h"

#include <QTest>

using namespace torvik;
using torvik::test::TestContext;

namespace {

// A small school written with plain statements: teachers T1, T2; classes C1 (present 1-8 every
// weekday) and C2 (Monday 3-5 only); one course of 2 hours; assignments in week 0.
struct School {
    explicit School(Database& db) : db(db) {
        const QString open(112, QLatin1Char('1'));
        QString closedWed5 = open;
        closedWed5[2 * 16 + 5 - 1] = QLatin1Char('0');
        addTeacher(1, QStringLiteral("AYŞE YILMAZ"), open, closedWed5);
        addTeacher(2, QStringLiteral("ÇETİN ŞAHİN"), QString(), open);
        db.exec(QStringLiteral("INSERT INTO TABLO_SINIF (\"INDEX\", SINIF_ADI, SUBE_ID, ALAN_ID) VALUES (1, "
                               "'C1', 1, 2), (2, 'C2', 0, 0)"));
        addAttendance(1, 1, {{1, 8}, {1, 8}, {1, 8}, {1, 8}, {1, 8}, {0, 0}, {0, 0}});
        addAttendance(2, 2, {{3, 5}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
        db.exec(QStringLiteral("INSERT INTO TABLO_DERS (\"INDEX\", DERS_ADI, DERS_KISA_ADI, HDS, DAGILIM_1) "
                               "VALUES (1, 'MATEMATİK', 'MAT', 2, 2)"));
    }
    void addTeacher(int key, const QString& name, const QString& week0, const QString& week2) {
        db.exec(QStringLiteral("INSERT INTO TABLO_OGRETMEN (\"INDEX\", ADI, KODU, BRANSI, MAX_SAAT_ADEDI, "
                               "KAPALI_SAAT_TABLOSU_1, KAPALI_SAAT_TABLOSU_2, KAPALI_SAAT_TABLOSU_3, "
                               "KAPALI_SAAT_TABLOSU_4, KAPALI_SAAT_TABLOSU_5, KAPALI_SAAT_TABLOSU_6) "
                               "VALUES (%1, ?, ?, 'MAT', 8, ?, ?, ?, ?, ?, ?)")
                    .arg(key),
                {name, name.left(3), week0, QString(112, QLatin1Char('1')), week2,
                 QString(112, QLatin1Char('1')), QString(112, QLatin1Char('1')),
                 QString(112, QLatin1Char('1'))});
    }
    void addAttendance(int key, int cls, std::vector<std::pair<int, int>> days) {
        QStringList v;
        for (auto [in, out] : days) v << QString::number(in) << QString::number(out);
        db.exec(QStringLiteral("INSERT INTO TABLO_SINIF_GIRIS_CIKIS VALUES (%1, %2, 0, %3)")
                    .arg(key)
                    .arg(cls)
                    .arg(v.join(',')));
    }
    // An assignment with one placement row; returns the placement's key.
    int addLesson(int assignments, int cls, int teacher, int placements, int day, int hour, bool placed) {
        db.exec(QStringLiteral("INSERT OR IGNORE INTO TABLO_SOD (\"INDEX\", SINIF_ID, OGRETMEN_ID, DERS_ID, HAFTA_NO) VALUES (%1, %2, %3, 1, 0)")
                    .arg(assignments)
                    .arg(cls)
                    .arg(teacher));
        db.exec(QStringLiteral("INSERT INTO TABLO_ATAMA VALUES (%1, %2, 0, 2, %3, %4, %5, 0)")
                    .arg(placements)
                    .arg(assignments)
                    .arg(day)
                    .arg(hour)
                    .arg(placed ? 1 : 0));
        return placements;
    }
    Database& db;
};

int slotOf(const Model& m, int id) {
    for (int e = 1; e <= m.blockCount; ++e)
        if (m.blocks[e].id == id) return e;
    return 0;
}

} // namespace

class TestWeekIO : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { torvik::test::isolateSettings(); }

    void loadsTeachersClassesAndWindows() {
        TestContext t;
        School s(t.db());
        Model m;
        QVERIFY(loadWeek(t.factory(), m, 0).ok);
        QCOMPARE(m.teacherCount, 2);
        QCOMPARE(m.classCount, 2);
        QCOMPARE(m.teachers[1].name, std::string("AYŞE YILMAZ"));
        // An empty closed-hours text closes every hour of that week.
        for (int d = 1; d <= 7; ++d)
            for (int h = 1; h <= 16; ++h) {
                QCOMPARE(int(m.teachers[2].openHours[0][d][h]), 0);
                QCOMPARE(int(m.teachers[1].openHours[0][d][h]), 1);
            }
        QCOMPARE(int(m.teachers[1].openHours[2][3][5]), 0);
        QCOMPARE(m.classes[1].streamName, std::string("SAY"));
        QCOMPARE(m.classes[1].levelName, std::string("L1"));
        QCOMPARE(int(m.classes[2].freeGrid[1][2]), 0);
        for (int h = 3; h <= 5; ++h) QCOMPARE(int(m.classes[2].freeGrid[1][h]), 1);
        QCOMPARE(int(m.classes[2].freeGrid[1][6]), 0);
        QCOMPARE(m.constraints.dailyMaximum, 8);
    }

    void clashingAndInfeasibleStoredPlacements() {
        TestContext t;
        School s(t.db());
        s.addLesson(1, 1, 1, 10, 1, 3, true); // C1 Monday 3-4 with T1
        s.addLesson(2, 2, 1, 11, 1, 3, true); // C2 Monday 3-4 with T1 too: clashes, higher slot
        s.addLesson(3, 2, 2, 12, 2, 1, true); // C2 is absent on Tuesday
        Model m;
        QVERIFY(loadWeek(t.factory(), m, 0).ok);
        const int a = slotOf(m, 10), b = slotOf(m, 11), c = slotOf(m, 12);
        QCOMPARE(m.blocks[a].placed, 1);
        QCOMPARE(m.blocks[b].placed, 0);
        QCOMPARE(m.blocks[b].day, 1); // keeps its stored day and hour
        QCOMPARE(m.blocks[b].hour, 3);
        QCOMPARE(m.blocks[c].placed, 0);
        QCOMPARE(m.teachers[1].blockGrid[1][3], a);
        QCOMPARE(m.teachers[1].blockGrid[1][4], a);
    }

    void storeThenLoadRoundTrips() {
        TestContext t;
        School s(t.db());
        s.addLesson(1, 1, 1, 10, -1, -1, false);
        s.addLesson(2, 2, 2, 11, -1, -1, false);
        Model m;
        QVERIFY(loadWeek(t.factory(), m, 0).ok);
        Engine e(m);
        const int a = slotOf(m, 10), b = slotOf(m, 11);
        QCOMPARE(e.place(a, 2, 5), 1);
        m.blocks[a].fixed = 1;
        // T2's hours are all closed in week 0; open Monday 3-4 so C2's lesson fits there.
        m.teachers[2].openHours[0][1][3] = m.teachers[2].openHours[0][1][4] = 1;
        m.teachers[1].openHours[2][3][5] = 1;
        m.teachers[1].openHours[2][4][7] = 0;
        storeWeek(t.factory(), m);
        Model reloaded;
        QVERIFY(loadWeek(t.factory(), reloaded, 0).ok);
        QCOMPARE(Engine(reloaded).place(b, 1, 3), 1);
        // Placements of the first model went back with the open hours.
        Model third;
        QVERIFY(loadWeek(t.factory(), third, 0).ok);
        QCOMPARE(third.blocks[a].placed, 1);
        QCOMPARE(third.blocks[a].fixed, 1);
        QCOMPARE(third.blocks[a].day, 2);
        QCOMPARE(third.blocks[a].hour, 5);
        QCOMPARE(third.classes[1].blockGrid[2][6], a);
        QCOMPARE(third.blocks[b].placed, 0);
        const QString week2 = t.db()
                                  .scalar(QStringLiteral(
                                      "SELECT KAPALI_SAAT_TABLOSU_3 FROM TABLO_OGRETMEN WHERE \"INDEX\" = 1"))
                                  .toString();
        QCOMPARE(week2.size(), 112);
        QCOMPARE(week2[2 * 16 + 5 - 1], QLatin1Char('1'));
        QCOMPARE(week2[3 * 16 + 7 - 1], QLatin1Char('0'));
        QCOMPARE(week2.count(QLatin1Char('0')), 1);
    }

    void vanishedRowsAreSkippedOnStore() {
        TestContext t;
        School s(t.db());
        s.addLesson(1, 1, 1, 10, -1, -1, false);
        Model m;
        QVERIFY(loadWeek(t.factory(), m, 0).ok);
        QCOMPARE(Engine(m).place(1, 1, 1), 1);
        t.db().exec(QStringLiteral("DELETE FROM TABLO_ATAMA"));
        t.db().exec(QStringLiteral("DELETE FROM TABLO_OGRETMEN WHERE \"INDEX\" = 2"));
        storeWeek(t.factory(), m);
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT count(*) FROM TABLO_ATAMA")).toInt(), 0);
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT count(*) FROM TABLO_OGRETMEN")).toInt(), 1);
    }

    void boundExceededLeavesTheModelAsItWas() {
        TestContext t;
        School s(t.db());
        Model m;
        QVERIFY(loadWeek(t.factory(), m, 0).ok);
        const int teachers = m.teacherCount;
        Transaction tx(t.db());
        for (int k = 3; k <= kMaxTeachers + 1; ++k)
            t.db().exec(
                QStringLiteral("INSERT INTO TABLO_OGRETMEN (\"INDEX\", ADI) VALUES (%1, 'X')").arg(k));
        tx.commit();
        const LoadResult r = loadWeek(t.factory(), m, 0);
        QVERIFY(!r.ok);
        QVERIFY(QString::fromStdString(r.message).contains(QString::number(kMaxTeachers + 1)));
        QCOMPARE(m.teacherCount, teachers);
    }
};

QTEST_GUILESS_MAIN(TestWeekIO)
#include "tst_weekio.moc"
