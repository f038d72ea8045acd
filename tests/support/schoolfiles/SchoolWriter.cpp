// Row-by-row inserts of a WeekData; keys are the rows' own INDEX values so block ids survive.
#include "SchoolWriter.h"

namespace torvik::test {

namespace {

// Turns the rows of a WeekData into INSERT statements for the school tables. Numbers are formatted
// into the SQL text, while names and closed-hours texts travel as bound parameters and pass
// through this conversion first. Parents are written before the rows that refer to them: courses,
// classes and teachers, then assignments, then blocks. The whole run shares one Transaction,
// committed after the last table.
QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// Stems of the day columns, Monday first, so entry 0 belongs to day 1 of a class's attendance.
// They must stay Latin-1, as they are read through QLatin1String.
const char* const kDayColumns[7] = {"PAZARTESI", "SALI",      "CARSAMBA", "PERSEMBE",
                                    "CUMA",      "CUMARTESI", "PAZAR"};

} // namespace

// An exec that throws leaves before the commit at the end, which is what keeps half a school from
// being stored.
void writeSchool(Database& db, const WeekData& data) {
    Transaction t(db);
    // QString::arg fills every copy of the lowest marker, so %2 puts weeklyHours into both HDS and
    // DAGILIM_1: a six-hour course gets 6 twice.
    for (const auto& c : data.courses)
        db.exec(QStringLiteral("INSERT INTO TABLO_DERS (\"INDEX\", DERS_ADI, DERS_KISA_ADI, HDS, DAGILIM_1, "
                               "BOLUNEBILIR, BIRLESEBILIR) VALUES (%1, ?, ?, %2, %2, %3, %4)")
                    .arg(c.id)
                    .arg(c.weeklyHours)
                    .arg(c.maySplit ? 1 : 0)
                    .arg(c.mayJoin ? 1 : 0),
                {text(c.name), text(c.shortName)});

    // Expands to fourteen names, entry then exit for each day; the values built for a class must
    // follow the same order.
    QStringList dayColumns;
    for (const char* d : kDayColumns)
        dayColumns << QStringLiteral("%1_GIRIS, %1_CIKIS").arg(QLatin1String(d));
    for (const auto& c : data.classes) {
        db.exec(QStringLiteral("INSERT INTO TABLO_SINIF (\"INDEX\", SINIF_ADI, BOS_SAAT, BOS_SAAT_SINIRI, "
                               "GIRISTE_BASLAR) VALUES (%1, ?, %2, %3, %4)")
                    .arg(c.id)
                    .arg(c.freeHours ? 1 : 0)
                    .arg(c.holeLimit)
                    .arg(c.startsAtEntry ? 1 : 0),
                {text(c.name)});
        // Such a class keeps its TABLO_SINIF row but gets no attendance row at all.
        if (!c.attendanceFound) continue;
        QStringList values;
        // Days count from 1 in attendance; a day from hour 1 to 6 adds "1, 6" to the values.
        for (int d = 1; d <= 7; ++d)
            values << QString::number(c.attendance[d][0]) << QString::number(c.attendance[d][1]);
        db.exec(
            QStringLiteral("INSERT INTO TABLO_SINIF_GIRIS_CIKIS (SINIF_ID, HAFTA_NO, %1) VALUES (%2, %3, %4)")
                .arg(dayColumns.join(QStringLiteral(", ")))
                .arg(c.id)
                .arg(data.week)
                .arg(values.join(QStringLiteral(", "))));
    }

    for (const auto& x : data.teachers) {
        // Name, code and subject, then the closed-hours texts: nine values in the order of the
        // question marks, so closedHours must hold six.
        QVariantList params{text(x.name), text(x.code), text(x.subject)};
        for (const auto& closed : x.closedHours) params << text(closed);
        // The school-wide maximum is repeated in each teacher's row as MAX_SAAT_ADEDI; the
        // teacher's own limit goes to OZEL_MAX_SAAT.
        db.exec(QStringLiteral("INSERT INTO TABLO_OGRETMEN (\"INDEX\", ADI, KODU, BRANSI, UNVAN_ID, "
                               "NOBET_GUN_ID, MAX_SAAT_ADEDI, KAPALI_SAAT_TABLOSU_1, KAPALI_SAAT_TABLOSU_2, "
                               "KAPALI_SAAT_TABLOSU_3, KAPALI_SAAT_TABLOSU_4, KAPALI_SAAT_TABLOSU_5, "
                               "KAPALI_SAAT_TABLOSU_6, OZEL_MAX_SAAT, MAX_KARNIYARIK, MAX_GUN, "
                               "KARNIYARIK_ACIK_SAAT) VALUES (%1, ?, ?, ?, %2, %3, %4, ?, ?, ?, ?, ?, ?, %5, %6, "
                               "%7, %8)")
                    .arg(x.id)
                    .arg(x.title)
                    .arg(x.dutyDay)
                    .arg(data.dailyMaximum)
                    .arg(x.dailyMaximum)
                    .arg(x.gapMaximum)
                    .arg(x.dayMaximum)
                    .arg(x.gapsBetweenOpenHours ? 1 : 0),
                params);
    }

    // The week is the assignment's own, whereas attendance and blocks take data.week.
    for (const auto& a : data.assignments)
        db.exec(QStringLiteral("INSERT INTO TABLO_SOD (\"INDEX\", SINIF_ID, OGRETMEN_ID, DERS_ID, HAFTA_NO, "
                               "AYNI_GUN) VALUES (%1, %2, %3, %4, %5, %6)")
                    .arg(a.id)
                    .arg(a.classId)
                    .arg(a.teacherId)
                    .arg(a.courseId)
                    .arg(a.week)
                    .arg(a.sameDay));

    // Course, class and teacher ids of a block are not written; they are reached through its
    // assignment in SOD_ID.
    for (const auto& e : data.blocks)
        db.exec(QStringLiteral("INSERT INTO TABLO_ATAMA (\"INDEX\", SOD_ID, HAFTA_NO, SURE, GUN_ID, SAAT_ID, "
                               "YERLESTIMI, CAKILDIMI) VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
                    .arg(e.id)
                    .arg(e.assignmentId)
                    .arg(data.week)
                    .arg(e.length)
                    .arg(e.day)
                    .arg(e.hour)
                    .arg(e.placed ? 1 : 0)
                    .arg(e.fixed ? 1 : 0));

    for (const auto& p : data.coursePairs)
        db.exec(
            QStringLiteral("INSERT INTO TABLO_DERS_VS_DERS_KISITLAMA (DERS_ID_1, DERS_ID_2, KISITLAMA_TIPI) "
                           "VALUES (%1, %2, %3)")
                .arg(p.firstCourseId)
                .arg(p.secondCourseId)
                .arg(p.kind));

    for (const auto& r : data.courseHours)
        db.exec(QStringLiteral("INSERT INTO TABLO_DERS_SAATI_KISITLAMA (DERS_ID, KISITLAMA_GUNU, "
                               "KISITLAMA_SAATI_BASLANGIC, KISITLAMA_SAATI_BITIS) VALUES (%1, %2, %3, %4)")
                    .arg(r.courseId)
                    .arg(r.restrictedDay)
                    .arg(r.restrictedFrom)
                    .arg(r.restrictedTo));

    for (const auto& h : data.lessonHours)
        db.exec(QStringLiteral("INSERT INTO TABLO_SAAT (\"INDEX\", SAAT_ADI, HAFTA_ICI) VALUES (%1, ?, %2)")
                    .arg(h.id)
                    .arg(h.weekday ? 1 : 0),
                {text(h.label)});
    t.commit();
}

} // namespace torvik::test
