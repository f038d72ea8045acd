// A small school with a stored timetable for the report tests: three teachers (one without lessons),
// two classes, a three-hour lesson on Monday, and the 64 lesson-hour times, with Turkish letters in
// every name so a lost or mangled character shows.
#pragma once
#include "Database.h"
#include "OperatorFactory.h"
#include "WeekIO.h"

#include <QTest>

namespace torvik::test {

// Known lessons of the school, for the assertions.
struct KnownLesson {
    int teacher; // OGRETMEN_ID
    int cls;     // SINIF_ID
    int day;     // 1 = Monday
    int firstHour;
    int length;
    const char* course;      // DERS_KISA_ADI
    const char* className;   // SINIF_ADI
    const char* teacherCode; // KODU
    const char* teacherName; // ADI
};

inline const KnownLesson kMathLesson{1, 1, 1, 2, 3, "MAT", "12-Ş", "AÇ", "AYŞE ÇELİK"};
inline const KnownLesson kTurkishLesson{2, 2, 2, 5, 2, "TÜR", "11-Ç", "İÖ", "İSMAİL ÖZTÜRK"};
inline const KnownLesson kGeometryLesson{2, 1, 6, 1, 1, "GEO", "12-Ş", "İÖ", "İSMAİL ÖZTÜRK"};
inline constexpr int kIdleTeacher = 3; // ŞULE GÜNEŞ: no lessons

// Weekday entry time of hour h: 08:30, 09:20, ... (50-minute steps); exits 40 minutes later.
inline QString entryTime(int h, bool weekend = false) {
    const int minutes = (weekend ? 9 * 60 : 8 * 60 + 30) + (h - 1) * 50;
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}
inline QString exitTime(int h, bool weekend = false) {
    const int minutes = (weekend ? 9 * 60 : 8 * 60 + 30) + (h - 1) * 50 + 40;
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// The 64 rows of TABLO_SAAT: weekday and weekend entry and exit times of hours 1-16.
inline void fillLessonHours(Database& db) {
    for (int g = 0; g < 4; ++g)
        for (int h = 1; h <= 16; ++h) {
            const bool weekend = g >= 2;
            const QString time = g % 2 == 0 ? entryTime(h, weekend) : exitTime(h, weekend);
            db.exec(
                QStringLiteral("INSERT INTO TABLO_SAAT (\"INDEX\", SAAT_ADI, HAFTA_ICI) VALUES (%1, ?, %2)")
                    .arg(g * 16 + h)
                    .arg(weekend ? 0 : 1),
                {time});
        }
}

inline void fillReportSchool(Database& db) {
    Transaction t(db);
    db.exec(
        QStringLiteral("INSERT INTO TABLO_DERS (\"INDEX\", DERS_ADI, DERS_KISA_ADI, HDS, DAGILIM_1) VALUES "
                       "(1, ?, 'MAT', 3, 3), (2, ?, ?, 2, 2), (3, ?, 'GEO', 1, 1)"),
        {QStringLiteral("MATEMATİK"), QStringLiteral("TÜRKÇE"), QStringLiteral("TÜR"),
         QStringLiteral("GEOMETRİ")});
    db.exec(QStringLiteral("INSERT INTO TABLO_SINIF (\"INDEX\", SINIF_ADI) VALUES (1, ?), (2, ?)"),
            {QStringLiteral("12-Ş"), QStringLiteral("11-Ç")});
    db.exec(
        QStringLiteral("INSERT INTO TABLO_SINIF_GIRIS_CIKIS (SINIF_ID, HAFTA_NO, PAZARTESI_GIRIS, "
                       "PAZARTESI_CIKIS, SALI_GIRIS, SALI_CIKIS, CUMARTESI_GIRIS, CUMARTESI_CIKIS) VALUES "
                       "(1, 0, 1, 8, 0, 0, 1, 6), (2, 0, 1, 8, 1, 8, 0, 0)"));
    const QString open(112, QLatin1Char('1'));
    db.exec(
        QStringLiteral("INSERT INTO TABLO_OGRETMEN (\"INDEX\", ADI, KODU, BRANSI, UNVAN_ID, NOBET_GUN_ID, "
                       "KAPALI_SAAT_TABLOSU_1) VALUES (1, ?, ?, ?, 1, 3, ?), (2, ?, ?, ?, 0, 5, ?), "
                       "(3, ?, ?, ?, 4, 0, ?)"),
        {QStringLiteral("AYŞE ÇELİK"), QStringLiteral("AÇ"), QStringLiteral("MATEMATİK"), open,
         QStringLiteral("İSMAİL ÖZTÜRK"), QStringLiteral("İÖ"), QStringLiteral("TÜRKÇE"), open,
         QStringLiteral("ŞULE GÜNEŞ"), QStringLiteral("ŞG"), QStringLiteral("FİZİK"), open});
    db.exec(
        QStringLiteral("INSERT INTO TABLO_SOD (\"INDEX\", SINIF_ID, OGRETMEN_ID, DERS_ID, HAFTA_NO) VALUES "
                       "(1, 1, 1, 1, 0), (2, 2, 2, 2, 0), (3, 1, 2, 3, 0)"));
    db.exec(
        QStringLiteral("INSERT INTO TABLO_ATAMA (\"INDEX\", SOD_ID, HAFTA_NO, SURE, GUN_ID, SAAT_ID, "
                       "YERLESTIMI, CAKILDIMI) VALUES (1, 1, 0, 3, 1, 2, 1, 0), (2, 2, 0, 2, 2, 5, 1, 0), "
                       "(3, 3, 0, 1, 6, 1, 1, 0)"));
    fillLessonHours(db);
    t.commit();
}

// A generated school for page breaking and benchmarks: `classes` classes present on all seven days for
// `hoursPerDay` hours, each hour a one-hour lesson of its own assignment with teacher
// (class + 7 day + 13 hour) mod `teachers`, so no teacher has two classes at once while classes <=
// teachers. Teacher i is "ÖĞRETMEN i" with code "Ö<i>", class c is "Ş-c", ten courses "DERS<k>".
inline void fillGeneratedSchool(Database& db, int teachers, int classes, int hoursPerDay) {
    Transaction t(db);
    for (int k = 0; k < 10; ++k)
        db.exec(QStringLiteral("INSERT INTO TABLO_DERS (\"INDEX\", DERS_ADI, DERS_KISA_ADI, HDS, DAGILIM_1) "
                               "VALUES (%1, ?, ?, 1, 1)")
                    .arg(k + 1),
                {QStringLiteral("GÜNCEL DERS %1").arg(k), QStringLiteral("DRS%1").arg(k)});
    const QString open(112, QLatin1Char('1'));
    for (int i = 1; i <= teachers; ++i)
        db.exec(
            QStringLiteral("INSERT INTO TABLO_OGRETMEN (\"INDEX\", ADI, KODU, BRANSI, KAPALI_SAAT_TABLOSU_1) "
                           "VALUES (%1, ?, ?, 'GENEL', ?)")
                .arg(i),
            {QStringLiteral("ÖĞRETMEN %1").arg(i), QStringLiteral("Ö%1").arg(i), open});
    int sod = 0;
    for (int c = 1; c <= classes; ++c) {
        db.exec(QStringLiteral("INSERT INTO TABLO_SINIF (\"INDEX\", SINIF_ADI) VALUES (%1, ?)").arg(c),
                {QStringLiteral("Ş-%1").arg(c)});
        QStringList days;
        for (int d = 0; d < 7; ++d) days << QStringLiteral("1, %1").arg(hoursPerDay);
        db.exec(QStringLiteral("INSERT INTO TABLO_SINIF_GIRIS_CIKIS (SINIF_ID, HAFTA_NO, PAZARTESI_GIRIS, "
                               "PAZARTESI_CIKIS, SALI_GIRIS, SALI_CIKIS, CARSAMBA_GIRIS, CARSAMBA_CIKIS, "
                               "PERSEMBE_GIRIS, PERSEMBE_CIKIS, CUMA_GIRIS, CUMA_CIKIS, CUMARTESI_GIRIS, "
                               "CUMARTESI_CIKIS, PAZAR_GIRIS, PAZAR_CIKIS) VALUES (%1, 0, %2)")
                    .arg(c)
                    .arg(days.join(QStringLiteral(", "))));
        for (int d = 1; d <= 7; ++d)
            for (int h = 1; h <= hoursPerDay; ++h) {
                ++sod;
                const int teacher = (c + 7 * d + 13 * h) % teachers + 1;
                db.exec(QStringLiteral("INSERT INTO TABLO_SOD VALUES (%1, %2, %3, %4, 0)")
                            .arg(sod)
                            .arg(c)
                            .arg(teacher)
                            .arg((c + h) % 10 + 1));
                db.exec(QStringLiteral("INSERT INTO TABLO_ATAMA VALUES (%1, %1, 0, 1, %2, %3, 1, 0)")
                            .arg(sod)
                            .arg(d)
                            .arg(h));
            }
    }
    fillLessonHours(db);
    t.commit();
}

// Loads week 0 with its stored placements, failing the test when the loader refuses.
inline void loadReportWeek(cTabloOperatorFactory& factory, Model& model) {
    const LoadResult r = loadWeek(factory, model, 0);
    QVERIFY2(r.ok, r.message.c_str());
    QCOMPARE(model.teacherCount, 3);
    QCOMPARE(model.classCount, 2);
}

} // namespace torvik::test
