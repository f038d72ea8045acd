// The week loader reads each table once (joins stand in for the per-row look-ups) and hands plain
// rows to the engine; the writers update row by row inside one transaction.
#include "WeekIO.h"

#include "ClassLabels.h"
#include "Engine.h"
#include "OperatorFactory.h"

#include <map>

namespace torvik {

namespace {

std::string utf8(const QVariant& v) {
    return v.toString().toStdString();
}

int column(const ResultSet& rs, const char* name) {
    for (int i = 0; i < rs.columns.size(); ++i)
        if (rs.columns[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return i;
    throw DatabaseError(-1, QStringLiteral("Sütun bulunamadı: %1").arg(QLatin1String(name)));
}

const char* const kDayColumns[7] = {"PAZARTESI", "SALI",      "CARSAMBA", "PERSEMBE",
                                    "CUMA",      "CUMARTESI", "PAZAR"};

} // namespace

WeekData readWeek(cTabloOperatorFactory& factory, int week) {
    Database& db = *factory.connection();
    WeekData data;
    data.week = week;

    // Teachers, with the booked hours of each week summed over their assignments.
    {
        std::map<std::pair<int, int>, int> booked;
        const ResultSet b = db.select(QStringLiteral(
            "SELECT s.OGRETMEN_ID, s.HAFTA_NO, SUM(COALESCE(d.HDS, 0)) FROM TABLO_SOD s "
            "LEFT JOIN TABLO_DERS d ON d.\"INDEX\" = s.DERS_ID GROUP BY s.OGRETMEN_ID, s.HAFTA_NO"));
        for (const auto& r : b.rows) booked[{r[0].toInt(), r[1].toInt()}] = r[2].toInt();

        const ResultSet t = db.select(QStringLiteral("SELECT * FROM TABLO_OGRETMEN ORDER BY \"INDEX\""));
        const int cIndex = column(t, "INDEX"), cName = column(t, "ADI"), cCode = column(t, "KODU"),
                  cBranch = column(t, "BRANSI"), cDuty = column(t, "NOBET_GUN_ID"),
                  cTitle = column(t, "UNVAN_ID");
        int cClosed[6];
        for (int k = 0; k < 6; ++k)
            cClosed[k] =
                column(t, QStringLiteral("KAPALI_SAAT_TABLOSU_%1").arg(k + 1).toLatin1().constData());
        data.teachers.reserve(t.rows.size());
        for (const auto& r : t.rows) {
            WeekData::Teacher x;
            x.INDEX = r[cIndex].toInt();
            x.ADI = utf8(r[cName]);
            x.KODU = utf8(r[cCode]);
            x.BRANSI = utf8(r[cBranch]);
            x.NOBET_GUN_ID = r[cDuty].toInt();
            x.UNVAN_ID = r[cTitle].toInt();
            for (int k = 0; k < 6; ++k) {
                x.KAPALI_SAAT_TABLOSU[k] = utf8(r[cClosed[k]]);
                const auto it = booked.find({x.INDEX, k});
                x.bookedHours[k] = it == booked.end() ? 0 : it->second;
            }
            data.teachers.push_back(std::move(x));
        }
        const int cMax = column(t, "MAX_SAAT_ADEDI");
        data.dailyMaximum = t.rows.isEmpty() ? 0 : t.rows.first()[cMax].toInt();
    }

    // Classes, each with the first attendance row of the week in key order.
    {
        const ResultSet a = db.select(
            QStringLiteral("SELECT * FROM TABLO_SINIF_GIRIS_CIKIS WHERE HAFTA_NO = %1 ORDER BY \"INDEX\"")
                .arg(week));
        const int cClass = column(a, "SINIF_ID");
        int cDay[7][2];
        for (int d = 0; d < 7; ++d) {
            cDay[d][0] =
                column(a, (QLatin1String(kDayColumns[d]) + QLatin1String("_GIRIS")).toLatin1().constData());
            cDay[d][1] =
                column(a, (QLatin1String(kDayColumns[d]) + QLatin1String("_CIKIS")).toLatin1().constData());
        }
        std::map<int, int> firstRow;
        for (int i = 0; i < a.rows.size(); ++i) firstRow.emplace(a.rows[i][cClass].toInt(), i);

        const ResultSet c = db.select(QStringLiteral("SELECT * FROM TABLO_SINIF ORDER BY \"INDEX\""));
        const int cIndex = column(c, "INDEX"), cName = column(c, "SINIF_ADI"), cField = column(c, "ALAN_ID"),
                  cLevel = column(c, "SUBE_ID");
        data.classes.reserve(c.rows.size());
        for (const auto& r : c.rows) {
            WeekData::Class x;
            x.INDEX = r[cIndex].toInt();
            x.SINIF_ADI = utf8(r[cName]);
            x.fieldName = fieldName(r[cField].toInt()).toStdString();
            x.levelName = levelName(r[cLevel].toInt()).toStdString();
            const auto it = firstRow.find(x.INDEX);
            if (it != firstRow.end()) {
                x.attendanceFound = true;
                const auto& row = a.rows[it->second];
                for (int d = 0; d < 7; ++d) {
                    x.attendance[d + 1][0] = row[cDay[d][0]].toInt();
                    x.attendance[d + 1][1] = row[cDay[d][1]].toInt();
                }
            }
            data.classes.push_back(std::move(x));
        }
    }

    {
        const ResultSet s = db.select(
            QStringLiteral("SELECT * FROM TABLO_SOD WHERE HAFTA_NO = %1 ORDER BY \"INDEX\" ").arg(week));
        const int cIndex = column(s, "INDEX"), cCourse = column(s, "DERS_ID"), cClass = column(s, "SINIF_ID"),
                  cTeacher = column(s, "OGRETMEN_ID"), cWeek = column(s, "HAFTA_NO");
        data.assignments.reserve(s.rows.size());
        for (const auto& r : s.rows)
            data.assignments.push_back({r[cIndex].toInt(), r[cCourse].toInt(), r[cClass].toInt(),
                                        r[cTeacher].toInt(), r[cWeek].toInt()});
    }

    {
        const ResultSet d = db.select(QStringLiteral("SELECT * FROM TABLO_DERS ORDER BY \"INDEX\""));
        const int cIndex = column(d, "INDEX"), cName = column(d, "DERS_ADI"),
                  cShort = column(d, "DERS_KISA_ADI"), cDiv = column(d, "BOLUNEBILIR"),
                  cJoin = column(d, "BIRLESEBILIR"), cHours = column(d, "HDS");
        data.courses.reserve(d.rows.size());
        for (const auto& r : d.rows) {
            WeekData::Course x;
            x.INDEX = r[cIndex].toInt();
            x.DERS_ADI = utf8(r[cName]);
            x.DERS_KISA_ADI = utf8(r[cShort]);
            x.BOLUNEBILIR = r[cDiv].toLongLong() != 0;
            x.BIRLESEBILIR = r[cJoin].toLongLong() != 0;
            x.HDS = r[cHours].toInt();
            data.courses.push_back(std::move(x));
        }
    }

    {
        const ResultSet e = db.select(
            QStringLiteral(
                "SELECT a.\"INDEX\", a.SOD_ID, a.SURE, a.YERLESTIMI, a.CAKILDIMI, a.GUN_ID, a.SAAT_ID, "
                "s.\"INDEX\" IS NOT NULL, s.DERS_ID, s.OGRETMEN_ID, s.SINIF_ID FROM TABLO_ATAMA a "
                "LEFT JOIN TABLO_SOD s ON s.\"INDEX\" = a.SOD_ID WHERE a.HAFTA_NO = %1 "
                "ORDER BY a.\"INDEX\"")
                .arg(week));
        data.elements.reserve(e.rows.size());
        for (const auto& r : e.rows) {
            WeekData::Element x;
            x.INDEX = r[0].toInt();
            x.SOD_ID = r[1].toInt();
            x.SURE = r[2].toInt();
            x.YERLESTIMI = r[3].toLongLong() != 0;
            x.CAKILDIMI = r[4].toLongLong() != 0;
            x.GUN_ID = r[5].isNull() ? -1 : r[5].toInt();
            x.SAAT_ID = r[6].isNull() ? -1 : r[6].toInt();
            x.sodFound = r[7].toLongLong() != 0;
            if (x.sodFound) {
                x.DERS_ID = r[8].toInt();
                x.OGRETMEN_ID = r[9].toInt();
                x.SINIF_ID = r[10].toInt();
            }
            data.elements.push_back(x);
        }
    }

    {
        const ResultSet p = db.select(QStringLiteral(
            "SELECT k.DERS_ID_1, k.DERS_ID_2, k.KISITLAMA_TIPI, d1.DERS_KISA_ADI, d2.DERS_KISA_ADI "
            "FROM TABLO_DERS_VS_DERS_KISITLAMA k LEFT JOIN TABLO_DERS d1 ON d1.\"INDEX\" = k.DERS_ID_1 "
            "LEFT JOIN TABLO_DERS d2 ON d2.\"INDEX\" = k.DERS_ID_2 ORDER BY k.\"INDEX\""));
        for (const auto& r : p.rows)
            data.coursePairs.push_back({r[0].toInt(), r[1].toInt(), r[2].toInt(), utf8(r[3]), utf8(r[4])});

        const ResultSet h = db.select(
            QStringLiteral("SELECT DERS_ID, KISITLAMA_GUNU, KISITLAMA_SAATI_BASLANGIC, KISITLAMA_SAATI_BITIS "
                           "FROM TABLO_DERS_SAATI_KISITLAMA ORDER BY \"INDEX\""));
        for (const auto& r : h.rows)
            data.courseHours.push_back({r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt()});
    }

    {
        const ResultSet s = db.select(
            QStringLiteral("SELECT \"INDEX\", SAAT_ADI, HAFTA_ICI FROM TABLO_SAAT ORDER BY \"INDEX\""));
        for (const auto& r : s.rows)
            data.lessonHours.push_back({r[0].toInt(), utf8(r[1]), r[2].toLongLong() != 0});
    }
    return data;
}

LoadResult loadWeek(cTabloOperatorFactory& factory, Model& model, int week, bool replacePlacements) {
    Database& db = *factory.connection();
    const OpenResult reopened = db.reopen();
    if (!reopened.ok()) return {false, reopened.message.toStdString()};
    WeekData data;
    try {
        data = readWeek(factory, week);
    } catch (const DatabaseError& e) {
        return {false, e.message().toStdString()};
    }
    LoadResult r = fillModel(model, data);
    if (r.ok && replacePlacements) Engine(model).replaceStoredPlacements();
    return r;
}

void storeOpenHours(cTabloOperatorFactory& factory, const Model& model, int teacherCount) {
    Database& db = *factory.connection();
    Transaction t(db);
    for (const OpenHoursRow& row : openHoursRows(model, teacherCount)) {
        QVariantList texts;
        for (const auto& s : row.KAPALI_SAAT_TABLOSU) texts << QString::fromStdString(s);
        db.exec(
            QStringLiteral("UPDATE TABLO_OGRETMEN SET KAPALI_SAAT_TABLOSU_1 = ?, KAPALI_SAAT_TABLOSU_2 = ?, "
                           "KAPALI_SAAT_TABLOSU_3 = ?, KAPALI_SAAT_TABLOSU_4 = ?, KAPALI_SAAT_TABLOSU_5 = ?, "
                           "KAPALI_SAAT_TABLOSU_6 = ? WHERE \"INDEX\" = %1")
                .arg(row.INDEX),
            texts);
    }
    t.commit();
}

void storePlacements(cTabloOperatorFactory& factory, const Model& model, int elementCount) {
    Database& db = *factory.connection();
    Transaction t(db);
    for (const PlacementRow& row : placementRows(model, elementCount))
        db.exec(QStringLiteral(
                    "UPDATE TABLO_ATAMA SET GUN_ID = %1, SAAT_ID = %2, YERLESTIMI = %3, CAKILDIMI = %4 "
                    "WHERE \"INDEX\" = %5")
                    .arg(row.GUN_ID)
                    .arg(row.SAAT_ID)
                    .arg(row.YERLESTIMI ? 1 : 0)
                    .arg(row.CAKILDIMI ? 1 : 0)
                    .arg(row.INDEX));
    t.commit();
}

} // namespace torvik
