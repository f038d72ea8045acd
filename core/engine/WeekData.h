// One week of the term as the database delivers it: plain rows, no Qt, no slots.
// The database layer reads these rows with a few statements; fillModel() turns them into the model.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace torvik {

struct WeekData {
    // TABLO_OGRETMEN, ORDER BY INDEX.
    struct Teacher {
        int INDEX = 0;
        std::string ADI;
        std::string KODU;
        std::string BRANSI;
        int NOBET_GUN_ID = 0;
        int UNVAN_ID = 0;
        // KAPALI_SAAT_TABLOSU_1 .. _6, for weeks 0 .. 5.
        std::array<std::string, 6> KAPALI_SAAT_TABLOSU;
        // Sum of the course hours (HDS) of the teacher's TABLO_SOD rows of each week.
        std::array<int, 6> bookedHours{};
    };

    // TABLO_SINIF, ORDER BY INDEX, with the TABLO_SINIF_GIRIS_CIKIS row of the loaded week.
    struct Class {
        int INDEX = 0;
        std::string SINIF_ADI;
        std::string fieldName; // the label of ALAN_ID
        std::string levelName; // the label of SUBE_ID
        bool attendanceFound = false;
        // [day][0] = _GIRIS, [day][1] = _CIKIS for days 1 .. 7 (Monday .. Sunday); row 0 unused.
        std::array<std::array<int, 2>, 8> attendance{};
    };

    // TABLO_SOD WHERE HAFTA_NO = week, ORDER BY INDEX.
    struct Assignment {
        int INDEX = 0;
        int DERS_ID = 0;
        int SINIF_ID = 0;
        int OGRETMEN_ID = 0;
        int HAFTA_NO = 0;
    };

    // TABLO_DERS, ORDER BY INDEX.
    struct Course {
        int INDEX = 0;
        std::string DERS_ADI;
        std::string DERS_KISA_ADI;
        bool BOLUNEBILIR = false;
        bool BIRLESEBILIR = false;
        int HDS = 0;
    };

    // TABLO_ATAMA WHERE HAFTA_NO = week, ORDER BY INDEX, with the ids of its TABLO_SOD row.
    struct Element {
        int INDEX = 0;
        int SOD_ID = 0;
        int SURE = 0;
        bool YERLESTIMI = false;
        bool CAKILDIMI = false;
        int GUN_ID = -1;
        int SAAT_ID = -1;
        bool sodFound = true; // false when no TABLO_SOD row has INDEX = SOD_ID; the ids are then ignored
        int DERS_ID = -1;
        int OGRETMEN_ID = -1;
        int SINIF_ID = -1;
    };

    // TABLO_DERS_VS_DERS_KISITLAMA, ORDER BY INDEX, with the short names of both courses
    // (empty when the course row is missing).
    struct CoursePair {
        int DERS_ID_1 = 0;
        int DERS_ID_2 = 0;
        int KISITLAMA_TIPI = 0;
        std::string shortName1;
        std::string shortName2;
    };

    // TABLO_DERS_SAATI_KISITLAMA, ORDER BY INDEX.
    struct CourseHour {
        int DERS_ID = 0;
        int KISITLAMA_GUNU = 0;
        int KISITLAMA_SAATI_BASLANGIC = 0;
        int KISITLAMA_SAATI_BITIS = 0;
    };

    // TABLO_SAAT in the table's own order; empty leaves the model's lesson hours as they are.
    struct LessonHour {
        int INDEX = 0;
        std::string SAAT_ADI;
        bool HAFTA_ICI = false;
    };

    int week = 0;
    std::vector<Teacher> teachers;
    std::vector<Class> classes;
    std::vector<Assignment> assignments;
    std::vector<Course> courses;
    std::vector<Element> elements;
    std::vector<CoursePair> coursePairs;
    std::vector<CourseHour> courseHours;
    // MAX_SAAT_ADEDI of the first TABLO_OGRETMEN row in the table's own order; 0 without teachers.
    int dailyMaximum = 0;
    std::vector<LessonHour> lessonHours;
};

} // namespace torvik
