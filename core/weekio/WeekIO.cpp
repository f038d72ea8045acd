// Maps the store's week rows (Qt texts, 64-bit keys) to the engine's plain rows and back.
#include "WeekIO.h"

#include "ClassLabels.h"
#include "Engine.h"
#include "OperatorFactory.h"

#include <limits>

namespace torvik {

namespace {

std::string utf8(const QString& s) {
    return s.toStdString();
}

// The engine keeps ids as int. A key outside that range would turn into another row's key, and the
// writer would then store a placement onto that row, so such a week is refused instead.
int id(RowKey key, const char* table) {
    if (key < std::numeric_limits<int>::min() || key > std::numeric_limits<int>::max())
        throw DatabaseError(
            -1, QStringLiteral("%1 tablosunda çok büyük bir anahtar var (%2); bu hafta yüklenemez.")
                    .arg(QLatin1String(table))
                    .arg(key));
    return int(key);
}

WeekData toWeekData(const WeekRows& rows) {
    WeekData data;
    data.week = rows.week;
    data.dailyMaximum = rows.dailyMaximum;
    data.teachers.reserve(size_t(rows.teachers.size()));
    for (const auto& r : rows.teachers) {
        WeekData::Teacher x;
        x.INDEX = id(r.INDEX, "TABLO_OGRETMEN");
        x.ADI = utf8(r.ADI);
        x.KODU = utf8(r.KODU);
        x.BRANSI = utf8(r.BRANSI);
        x.NOBET_GUN_ID = r.NOBET_GUN_ID;
        x.UNVAN_ID = r.UNVAN_ID;
        for (int k = 0; k < 6; ++k) x.KAPALI_SAAT_TABLOSU[k] = utf8(r.KAPALI_SAAT_TABLOSU[k]);
        x.bookedHours = r.bookedHours;
        data.teachers.push_back(std::move(x));
    }
    data.classes.reserve(size_t(rows.classes.size()));
    for (const auto& r : rows.classes) {
        WeekData::Class x;
        x.INDEX = id(r.INDEX, "TABLO_SINIF");
        x.SINIF_ADI = utf8(r.SINIF_ADI);
        x.fieldName = utf8(fieldName(r.ALAN_ID));
        x.levelName = utf8(levelName(r.SUBE_ID));
        x.attendanceFound = r.attendanceFound;
        x.attendance = r.attendance;
        data.classes.push_back(std::move(x));
    }
    data.assignments.reserve(size_t(rows.assignments.size()));
    for (const auto& r : rows.assignments)
        data.assignments.push_back({id(r.INDEX, "TABLO_SOD"), id(r.DERS_ID, "TABLO_SOD"),
                                    id(r.SINIF_ID, "TABLO_SOD"), id(r.OGRETMEN_ID, "TABLO_SOD"), r.HAFTA_NO});
    data.courses.reserve(size_t(rows.courses.size()));
    for (const auto& r : rows.courses)
        data.courses.push_back({id(r.INDEX, "TABLO_DERS"), utf8(r.DERS_ADI), utf8(r.DERS_KISA_ADI),
                                r.BOLUNEBILIR, r.BIRLESEBILIR, r.HDS});
    data.elements.reserve(size_t(rows.elements.size()));
    for (const auto& r : rows.elements) {
        WeekData::Element x;
        x.INDEX = id(r.INDEX, "TABLO_ATAMA");
        x.SOD_ID = id(r.SOD_ID, "TABLO_ATAMA");
        x.SURE = r.SURE;
        x.YERLESTIMI = r.YERLESTIMI;
        x.CAKILDIMI = r.CAKILDIMI;
        x.GUN_ID = r.GUN_ID;
        x.SAAT_ID = r.SAAT_ID;
        x.sodFound = r.sodFound;
        if (r.sodFound) {
            x.DERS_ID = id(r.DERS_ID, "TABLO_SOD");
            x.OGRETMEN_ID = id(r.OGRETMEN_ID, "TABLO_SOD");
            x.SINIF_ID = id(r.SINIF_ID, "TABLO_SOD");
        }
        data.elements.push_back(x);
    }
    for (const auto& r : rows.coursePairs)
        data.coursePairs.push_back({id(r.DERS_ID_1, "TABLO_DERS_VS_DERS_KISITLAMA"),
                                    id(r.DERS_ID_2, "TABLO_DERS_VS_DERS_KISITLAMA"), r.KISITLAMA_TIPI,
                                    utf8(r.shortName1), utf8(r.shortName2)});
    for (const auto& r : rows.courseHours)
        data.courseHours.push_back({id(r.DERS_ID, "TABLO_DERS_SAATI_KISITLAMA"), r.KISITLAMA_GUNU,
                                    r.KISITLAMA_SAATI_BASLANGIC, r.KISITLAMA_SAATI_BITIS});
    for (const auto& r : rows.lessonHours)
        data.lessonHours.push_back({id(r.INDEX, "TABLO_SAAT"), utf8(r.SAAT_ADI), r.HAFTA_ICI});
    return data;
}

} // namespace

WeekData readWeek(cTabloOperatorFactory& factory, int week) {
    return toWeekData(readWeekRows(*factory.connection(), week, false));
}

LoadResult loadWeek(cTabloOperatorFactory& factory, Model& model, int week, bool replacePlacements,
                    QByteArray* stamp) {
    WeekData data;
    QByteArray readStamp;
    try {
        WeekRows rows = readWeekRows(*factory.connection(), week, stamp != nullptr);
        readStamp = rows.stamp;
        data = toWeekData(rows);
    } catch (const DatabaseError& e) {
        return {false, e.message().toStdString()};
    }
    LoadResult r = fillModel(model, data);
    if (!r.ok) return r;
    // Re-placing works in the current week, so the loaded week becomes it first.
    model.run.currentWeek = week;
    if (replacePlacements) Engine(model).replaceStoredPlacements();
    if (stamp) *stamp = readStamp;
    return r;
}

StoreOutcome storeWeek(cTabloOperatorFactory& factory, const Model& model, const QByteArray* expectedStamp,
                       QByteArray* storedStamp) {
    WeekWrite rows;
    rows.week = model.run.currentWeek;
    for (const PlacementRow& p : placementRows(model, model.elementCount))
        rows.placements.push_back({p.INDEX, p.GUN_ID, p.SAAT_ID, p.YERLESTIMI, p.CAKILDIMI});
    for (const OpenHoursRow& o : openHoursRows(model, model.teacherCount)) {
        WeekWrite::OpenHours x;
        x.INDEX = o.INDEX;
        for (int k = 0; k < 6; ++k)
            x.KAPALI_SAAT_TABLOSU[k] = QString::fromStdString(o.KAPALI_SAAT_TABLOSU[k]);
        rows.openHours.push_back(x);
    }
    return storeWeek(*factory.connection(), rows, expectedStamp, storedStamp);
}

} // namespace torvik
