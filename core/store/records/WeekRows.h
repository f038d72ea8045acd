// The rows of one week as the database holds them, read for the week loader, and the rows the week
// writer stores back: placements and teachers' open hours, written together in one transaction. Keys
// are 64-bit throughout, as SQLite stores them.
#pragma once
#include "RowKey.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <array>

namespace torvik {

class Database;

struct WeekRows {
    // TABLO_OGRETMEN, ORDER BY INDEX.
    struct Teacher {
        RowKey id = 0;
        QString name, code, subject;
        int dutyDay = 0;
        int title = 0;
        std::array<QString, 6> closedHours; // weeks 0 .. 5
        std::array<int, 6> bookedHours{};   // HDS summed over the teacher's TABLO_SOD rows per week
        // OZEL_MAX_SAAT, MAX_KARNIYARIK, MAX_GUN (-1: none) and KARNIYARIK_ACIK_SAAT.
        int dailyMaximum = -1, gapMaximum = -1, dayMaximum = -1;
        bool gapsBetweenOpenHours = false;
    };
    // TABLO_SINIF, ORDER BY INDEX, with the first attendance row of the week in key order.
    struct Class {
        RowKey id = 0;
        QString name;
        int ALAN_ID = 0;
        int SUBE_ID = 0;
        bool attendanceFound = false;
        std::array<std::array<int, 2>, 8> attendance{}; // [day 1..7][0 entry, 1 exit]
        // BOS_SAAT, BOS_SAAT_SINIRI, GIRISTE_BASLAR.
        bool freeHours = false;
        int holeLimit = 0;
        bool startsAtEntry = false;
    };
    // TABLO_SOD WHERE HAFTA_NO = week, ORDER BY INDEX.
    struct Assignment {
        RowKey id = 0, courseId = 0, classId = 0, teacherId = 0;
        int week = 0;
        int sameDay = 0; // AYNI_GUN
        RowKey leadId = 0;            // TABLO_BIRLESIK_DERS.ANA_SOD_ID: the row whose lesson it joins, 0 none
        QVector<RowKey> teacherIds{}; // TABLO_SOD_OGRETMEN: further teachers, in row order
        QVector<RowKey> groupIds{};   // TABLO_SOD_GRUP: the groups of its class it is for; none: the whole class
    };
    // TABLO_SINIF_GRUP, ORDER BY INDEX.
    struct Group {
        RowKey id = 0, classId = 0;
        QString name;
        int division = 1; // BOLUM
    };
    // TABLO_DERS, ORDER BY INDEX.
    struct Course {
        RowKey id = 0;
        QString name, shortName;
        bool maySplit = false, mayJoin = false;
        int weeklyHours = 0;
    };
    // TABLO_ATAMA WHERE HAFTA_NO = week, ORDER BY INDEX, with the ids of its TABLO_SOD row.
    struct Block {
        RowKey id = 0, assignmentId = 0;
        int length = 0;
        bool placed = false, fixed = false;
        int day = -1, hour = -1;
        bool assignmentFound = false;
        RowKey courseId = -1, teacherId = -1, classId = -1;
    };
    // TABLO_DERS_VS_DERS_KISITLAMA, ORDER BY INDEX, with both courses' short names.
    struct CoursePair {
        RowKey firstCourseId = 0, secondCourseId = 0;
        int kind = 0;
        QString shortName1, shortName2;
    };
    // TABLO_DERS_SAATI_KISITLAMA, ORDER BY INDEX.
    struct CourseHour {
        RowKey courseId = 0;
        int restrictedDay = 0, restrictedFrom = 0, restrictedTo = 0;
    };
    // TABLO_SAAT in key order.
    struct LessonHour {
        RowKey id = 0;
        QString label;
        bool weekday = false;
    };

    int week = 0;
    QVector<Teacher> teachers;
    QVector<Class> classes;
    QVector<Assignment> assignments;
    QVector<Group> groups;
    QVector<Course> courses;
    QVector<Block> blocks;
    QVector<CoursePair> coursePairs;
    QVector<CourseHour> courseHours;
    QVector<LessonHour> lessonHours;
    int dailyMaximum = 0; // MAX_SAAT_ADEDI of the first teacher in key order, 0 without teachers
    // weekStamp() of the rows as read, taken in the same read transaction; empty unless asked for.
    QByteArray stamp;
};

// Reads the week with a handful of statements inside one read transaction, so every row comes from one
// committed state. withStamp takes the stamp too, for a caller that will store the week again.
WeekRows readWeekRows(Database& db, int week, bool withStamp = true);

// What the week writer stores.
struct WeekWrite {
    struct Placement {
        RowKey id = 0;
        int day = -1, hour = -1;
        bool placed = false, fixed = false;
    };
    struct OpenHours {
        RowKey id = 0;
        std::array<QString, 6> closedHours;
    };
    int week = 0;
    QVector<Placement> placements;
    QVector<OpenHours> openHours;
};

// A digest of the rows the week writer overwrites: the placement rows of the week and every teacher's
// open hours. Equal digests mean no one changed those rows in between.
QByteArray weekStamp(Database& db, int week);

enum class StoreOutcome { Stored, ChangedSinceRead };

// Writes the placements and the open hours in one transaction; a row that has vanished is skipped. With
// expectedStamp given and the rows no longer matching it, nothing is written. The stamp of the rows as
// stored comes back in storedStamp. A DatabaseError (a full disk, a lock held too long) rolls everything
// back and is passed on.
StoreOutcome storeWeek(Database& db, const WeekWrite& rows, const QByteArray* expectedStamp = nullptr,
                       QByteArray* storedStamp = nullptr);

} // namespace torvik
