// One week of the term as the database delivers it: plain rows, no Qt, no slots.
// The database layer reads these rows with a few statements; fillModel() turns them into the model.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace torvik {

struct WeekData {
    // Keys are the database's 64-bit keys (Model.h's RowId).
    using Id = long long;

    // TABLO_OGRETMEN, ORDER BY INDEX.
    struct Teacher {
        Id id = 0;
        std::string name;
        std::string code;
        std::string subject;
        int dutyDay = 0;
        int title = 0;
        // KAPALI_SAAT_TABLOSU_1 .. _6, for weeks 0 .. 5.
        std::array<std::string, 6> closedHours;
        // Sum of the course hours (HDS) of the teacher's TABLO_SOD rows of each week.
        std::array<int, 6> bookedHours{};
        // OZEL_MAX_SAAT, MAX_KARNIYARIK, MAX_GUN (-1: none set) and KARNIYARIK_ACIK_SAAT.
        int dailyMaximum = -1;
        int gapMaximum = -1;
        int dayMaximum = -1;
        bool gapsBetweenOpenHours = false;
    };

    // TABLO_SINIF, ORDER BY INDEX, with the TABLO_SINIF_GIRIS_CIKIS row of the loaded week.
    struct Class {
        Id id = 0;
        std::string name;
        std::string fieldName; // the label of ALAN_ID
        std::string levelName; // the label of SUBE_ID
        bool attendanceFound = false;
        // [day][0] = _GIRIS, [day][1] = _CIKIS for days 1 .. 7 (Monday .. Sunday); row 0 unused.
        std::array<std::array<int, 2>, 8> attendance{};
        // BOS_SAAT, BOS_SAAT_SINIRI, GIRISTE_BASLAR of TABLO_SINIF.
        bool freeHours = false;
        int holeLimit = 0;
        bool startsAtEntry = false;
    };

    // TABLO_SINIF_GRUP, ORDER BY INDEX: a group of a class. The groups of one division (BOLUM) share the
    // class's students among them.
    struct Group {
        Id id = 0;
        Id classId = 0;
        std::string name;
        int division = 1;
    };

    // TABLO_SOD WHERE HAFTA_NO = week, ORDER BY INDEX.
    struct Assignment {
        Id id = 0;
        Id courseId = 0;
        Id classId = 0;
        Id teacherId = 0;
        int week = 0;
        int sameDay = 0; // AYNI_GUN: 0 different days, 1 side by side, 2 anywhere on one day
        // TABLO_BIRLESIK_DERS: the row whose lesson this row's class joins (its blocks hold both), 0 none.
        Id leadId = 0;
        // TABLO_SOD_GRUP: the groups of its class the row is for; empty for the whole class.
        std::vector<Id> groupIds = {};
        // TABLO_SOD_OGRETMEN: the lesson's further teachers, who teach it at the same hours.
        std::vector<Id> teacherIds = {};
    };

    // TABLO_DERS, ORDER BY INDEX.
    struct Course {
        Id id = 0;
        std::string name;
        std::string shortName;
        bool maySplit = false;
        bool mayJoin = false;
        int weeklyHours = 0;
    };

    // TABLO_ATAMA WHERE HAFTA_NO = week, ORDER BY INDEX, with the ids of its TABLO_SOD row.
    struct Block {
        Id id = 0;
        Id assignmentId = 0;
        int length = 0;
        bool placed = false;
        bool fixed = false;
        int day = -1;
        int hour = -1;
        bool assignmentFound =
            true; // false when no TABLO_SOD row has INDEX = SOD_ID; the ids are then ignored
        Id courseId = -1;
        Id teacherId = -1;
        Id classId = -1;
    };

    // TABLO_DERS_VS_DERS_KISITLAMA, ORDER BY INDEX, with the short names of both courses
    // (empty when the course row is missing).
    struct CoursePair {
        Id firstCourseId = 0;
        Id secondCourseId = 0;
        int kind = 0;
        std::string shortName1;
        std::string shortName2;
    };

    // TABLO_DERS_SAATI_KISITLAMA, ORDER BY INDEX.
    struct CourseHour {
        Id courseId = 0;
        int restrictedDay = 0;
        int restrictedFrom = 0;
        int restrictedTo = 0;
    };

    // TABLO_SAAT in the table's own order; empty leaves the model's lesson hours as they are.
    struct LessonHour {
        Id id = 0;
        std::string label;
        bool weekday = false;
    };

    int week = 0;
    std::vector<Teacher> teachers;
    std::vector<Class> classes;
    std::vector<Group> groups;
    std::vector<Assignment> assignments;
    std::vector<Course> courses;
    std::vector<Block> blocks;
    std::vector<CoursePair> coursePairs;
    std::vector<CourseHour> courseHours;
    // MAX_SAAT_ADEDI of the first TABLO_OGRETMEN row in the table's own order; 0 without teachers.
    int dailyMaximum = 0;
    std::vector<LessonHour> lessonHours;
};

} // namespace torvik
