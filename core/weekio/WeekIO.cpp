// Maps the store's week rows (Qt texts, 64-bit keys) to the engine's plain rows and back.
#include "WeekIO.h"

#include "ClassLabels.h"
#include "Engine.h"
#include "LoadTexts.h"
#include "SchoolTables.h"

namespace torvik {

namespace {

std::string utf8(const QString& s) {
    return s.toStdString();
}

// Keys go into the model as they are: the engine's ids are 64-bit, as SQLite's keys are.
WeekData toWeekData(const WeekRows& rows) {
    WeekData data;
    data.week = rows.week;
    data.dailyMaximum = rows.dailyMaximum;
    data.teachers.reserve(size_t(rows.teachers.size()));
    for (const auto& r : rows.teachers) {
        WeekData::Teacher x;
        x.id = r.id;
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
        x.id = r.id;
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
        data.assignments.push_back({r.id, r.courseId, r.classId, r.teacherId, r.week, r.sameDay});
        auto& x = data.assignments.back();
        x.leadId = r.leadId;
        for (RowKey t : r.teacherIds) x.teacherIds.push_back(t);
        for (RowKey g : r.groupIds) x.groupIds.push_back(g);
    }
    for (const auto& g : rows.groups) data.groups.push_back({g.id, g.classId, utf8(g.name), g.division});
    data.courses.reserve(size_t(rows.courses.size()));
    for (const auto& r : rows.courses)
        data.courses.push_back({r.id, utf8(r.name), utf8(r.shortName), r.maySplit, r.mayJoin, r.weeklyHours});
    data.blocks.reserve(size_t(rows.blocks.size()));
    for (const auto& r : rows.blocks) {
        WeekData::Block x;
        x.id = r.id;
        x.assignmentId = r.assignmentId;
        x.length = r.length;
        x.placed = r.placed;
        x.fixed = r.fixed;
        x.day = r.day;
        x.hour = r.hour;
        x.assignmentFound = r.assignmentFound;
        if (r.assignmentFound) {
            x.courseId = r.courseId;
            x.teacherId = r.teacherId;
            x.classId = r.classId;
        }
        data.blocks.push_back(x);
    }
    for (const auto& r : rows.coursePairs)
        data.coursePairs.push_back(
            {r.firstCourseId, r.secondCourseId, r.kind, utf8(r.shortName1), utf8(r.shortName2)});
    for (const auto& r : rows.courseHours)
        data.courseHours.push_back({r.courseId, r.restrictedDay, r.restrictedFrom, r.restrictedTo});
    for (const auto& r : rows.lessonHours) data.lessonHours.push_back({r.id, utf8(r.label), r.weekday});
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
