// Maps the store's week rows (Qt texts, 64-bit keys) to the engine's plain rows and back.
#include "WeekIO.h"

#include "ClassLabels.h"
#include "Engine.h"
#include "LoadTexts.h"
#include "SchoolTables.h"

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
        x.id = id(r.id, "TABLO_OGRETMEN");
        x.name = utf8(r.name);
        x.code = utf8(r.code);
        x.subject = utf8(r.subject);
        x.dutyDay = r.dutyDay;
        x.title = r.title;
        for (int k = 0; k < 6; ++k) x.closedHours[k] = utf8(r.closedHours[k]);
        x.bookedHours = r.bookedHours;
        x.dailyMaximum = r.dailyMaximum;
        x.gapMaximum = r.gapMaximum;
        x.dayMaximum = r.dayMaximum;
        x.gapsBetweenOpenHours = r.gapsBetweenOpenHours;
        data.teachers.push_back(std::move(x));
    }
    data.classes.reserve(size_t(rows.classes.size()));
    for (const auto& r : rows.classes) {
        WeekData::Class x;
        x.id = id(r.id, "TABLO_SINIF");
        x.name = utf8(r.name);
        x.fieldName = utf8(fieldName(r.ALAN_ID));
        x.levelName = utf8(levelName(r.SUBE_ID));
        x.attendanceFound = r.attendanceFound;
        x.attendance = r.attendance;
        x.freeHours = r.freeHours;
        x.holeLimit = r.holeLimit;
        x.startsAtEntry = r.startsAtEntry;
        data.classes.push_back(std::move(x));
    }
    data.assignments.reserve(size_t(rows.assignments.size()));
    for (const auto& r : rows.assignments) {
        data.assignments.push_back({id(r.id, "TABLO_SOD"), id(r.courseId, "TABLO_SOD"),
                                    id(r.classId, "TABLO_SOD"), id(r.teacherId, "TABLO_SOD"), r.week,
                                    r.sameDay});
        auto& x = data.assignments.back();
        x.leadId = id(r.leadId, "TABLO_BIRLESIK_DERS");
        for (RowKey t : r.teacherIds) x.teacherIds.push_back(id(t, "TABLO_SOD_OGRETMEN"));
    }
    data.courses.reserve(size_t(rows.courses.size()));
    for (const auto& r : rows.courses)
        data.courses.push_back(
            {id(r.id, "TABLO_DERS"), utf8(r.name), utf8(r.shortName), r.maySplit, r.mayJoin, r.weeklyHours});
    data.blocks.reserve(size_t(rows.blocks.size()));
    for (const auto& r : rows.blocks) {
        WeekData::Block x;
        x.id = id(r.id, "TABLO_ATAMA");
        x.assignmentId = id(r.assignmentId, "TABLO_ATAMA");
        x.length = r.length;
        x.placed = r.placed;
        x.fixed = r.fixed;
        x.day = r.day;
        x.hour = r.hour;
        x.assignmentFound = r.assignmentFound;
        if (r.assignmentFound) {
            x.courseId = id(r.courseId, "TABLO_SOD");
            x.teacherId = id(r.teacherId, "TABLO_SOD");
            x.classId = id(r.classId, "TABLO_SOD");
        }
        data.blocks.push_back(x);
    }
    for (const auto& r : rows.coursePairs)
        data.coursePairs.push_back({id(r.firstCourseId, "TABLO_DERS_VS_DERS_KISITLAMA"),
                                    id(r.secondCourseId, "TABLO_DERS_VS_DERS_KISITLAMA"), r.kind,
                                    utf8(r.shortName1), utf8(r.shortName2)});
    for (const auto& r : rows.courseHours)
        data.courseHours.push_back({id(r.courseId, "TABLO_DERS_SAATI_KISITLAMA"), r.restrictedDay,
                                    r.restrictedFrom, r.restrictedTo});
    for (const auto& r : rows.lessonHours)
        data.lessonHours.push_back({id(r.id, "TABLO_SAAT"), utf8(r.label), r.weekday});
    return data;
}

} // namespace

WeekData readWeek(SchoolTables& factory, int week) {
    return toWeekData(readWeekRows(*factory.connection(), week, false));
}

LoadResult loadWeek(SchoolTables& factory, Model& model, int week, bool replacePlacements,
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
    const LoadCheck check = fillModel(model, data);
    if (!check.ok) return {false, loadRefusalText(check)};
    // Re-placing works in the current week, so the loaded week becomes it first.
    model.run.currentWeek = week;
    if (replacePlacements) Engine(model).replaceStoredPlacements();
    if (stamp) *stamp = readStamp;
    return {};
}

StoreOutcome storeWeek(SchoolTables& factory, const Model& model, const QByteArray* expectedStamp,
                       QByteArray* storedStamp) {
    WeekWrite rows;
    rows.week = model.run.currentWeek;
    for (const PlacementRow& p : placementRows(model, model.blockCount))
        rows.placements.push_back({p.id, p.day, p.hour, p.placed, p.fixed});
    for (const OpenHoursRow& o : openHoursRows(model, model.teacherCount)) {
        WeekWrite::OpenHours x;
        x.id = o.id;
        for (int k = 0; k < 6; ++k) x.closedHours[k] = QString::fromStdString(o.closedHours[k]);
        rows.openHours.push_back(x);
    }
    return storeWeek(*factory.connection(), rows, expectedStamp, storedStamp);
}

} // namespace torvik
