// A small school with a stored timetable for the report tests: three teachers (one without lessons),
// two classes, a three-hour lesson on Monday, and the 64 lesson-hour times, with Turkish letters in
// every name so a lost or mangled character shows.
#pragma once
#include "Database.h"
#include "GeneratedSchool.h"
#include "SchoolTables.h"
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

// 12-Ş divided into ALMANCA and FRANSIZCA (one division), which take ALM (AYŞE ÇELİK) and FRA (İSMAİL
// ÖZTÜRK) at the same hours, Monday 6-7.
inline void addLanguageGroups(Database& db) {
    Transaction t(db);
    db.exec(QStringLiteral("INSERT INTO TABLO_DERS (\"INDEX\", DERS_ADI, DERS_KISA_ADI, HDS, DAGILIM_1) VALUES "
                           "(4, ?, 'ALM', 2, 2), (5, ?, 'FRA', 2, 2)"),
            {QStringLiteral("ALMANCA DİLİ"), QStringLiteral("FRANSIZCA DİLİ")});
    db.exec(QStringLiteral("INSERT INTO TABLO_SINIF_GRUP (\"INDEX\", SINIF_ID, GRUP_ADI, BOLUM) VALUES "
                           "(1, 1, 'ALMANCA', 1), (2, 1, 'FRANSIZCA', 1)"));
    db.exec(QStringLiteral("INSERT INTO TABLO_SOD (\"INDEX\", SINIF_ID, OGRETMEN_ID, DERS_ID, HAFTA_NO) VALUES "
                           "(4, 1, 1, 4, 0), (5, 1, 2, 5, 0)"));
    db.exec(QStringLiteral("INSERT INTO TABLO_SOD_GRUP (\"INDEX\", SOD_ID, GRUP_ID) VALUES (1, 4, 1), (2, 5, 2)"));
    db.exec(QStringLiteral("INSERT INTO TABLO_ATAMA (\"INDEX\", SOD_ID, HAFTA_NO, SURE, GUN_ID, SAAT_ID, "
                           "YERLESTIMI, CAKILDIMI) VALUES (4, 4, 0, 2, 1, 6, 1, 0), (5, 5, 0, 2, 1, 6, 1, 0)"));
    t.commit();
}

// Loads week 0 with its stored placements, failing the test when the loader refuses.
inline void loadReportWeek(SchoolTables& factory, Model& model) {
    const LoadResult r = loadWeek(factory, model, 0);
    QVERIFY2(r.ok, r.message.c_str());
    QCOMPARE(model.teacherCount, 3);
    QCOMPARE(model.classCount, 2);
}

} // namespace torvik::test
