// A generated school of any size with a stored timetable, for page-breaking tests and benchmarks, and
// the 64 lesson-hour times both fixtures use.
#pragma once
#include "Database.h"

#include <QString>
#include <QStringList>

namespace torvik::test {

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
    int assignments = 0;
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
                ++assignments;
                const int teacher = (c + 7 * d + 13 * h) % teachers + 1;
                db.exec(QStringLiteral("INSERT INTO TABLO_SOD (\"INDEX\", SINIF_ID, OGRETMEN_ID, DERS_ID, HAFTA_NO) VALUES (%1, %2, %3, %4, 0)")
                            .arg(assignments)
                            .arg(c)
                            .arg(teacher)
                            .arg((c + h) % 10 + 1));
                db.exec(QStringLiteral("INSERT INTO TABLO_ATAMA VALUES (%1, %1, 0, 1, %2, %3, 1, 0)")
                            .arg(assignments)
                            .arg(d)
                            .arg(h));
            }
    }
    fillLessonHours(db);
    t.commit();
}

} // namespace torvik::test
