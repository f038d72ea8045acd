// The six printed reports as band layouts read from the working and lookup tables: the teacher list,
// the courses of each teacher, the weekly timetables of teachers and classes, and the overall sheets.
#pragma once
#include "render/ReportModel.h"
#include "tables/ReportTables.h"

#include <QDate>

#include <array>

namespace torvik {

class Database;
class OverallTimetable;

// The maker's name, web address and product mark printed in headers and footers.
inline constexpr auto kMakerName = "ORVANTA";
inline constexpr auto kMakerWeb = "www.orvanta.com.tr";
inline constexpr auto kProductMark = "Torvik ders programı";

// [h][1..4]: weekday entry, weekday exit, weekend entry and weekend exit time of lesson hour h.
using HourTexts = std::array<std::array<QString, 5>, 17>;
HourTexts hourTextsOf(const Model& model);

// What the options window hands to the reports besides the tables.
struct ReportTexts {
    QString schoolName;    // "Dershane"
    QString principalName; // "Mudur"
    QDate startDate{2008, 9, 28};
    HourTexts hours;
};

// Each build reads what it prints through the store (DatabaseError when a table is missing) and returns
// the report, ready to be laid out for a preview, a printer or a PDF file.

// Teacher list: Letter, portrait, zoom 80; one line per teacher.
struct TeacherListForm {
    static Report build(Database& db, const ReportTexts& texts);
};

// Courses of each teacher, every week's class-teacher-course rows; a page per teacher.
struct TeacherCoursesForm {
    static Report build(Database& db, const ReportTexts& texts);
};

// Weekly timetable of each chosen teacher from OGRETMEN_HAFTALIK_DERS_PROGRAMI, a page per teacher.
struct TeacherWeekForm {
    static constexpr auto kTitle = "Öğretmenin Ders Programı";
    static Report build(Database& db, const ReportTexts& texts, const SelectionFilter& filter);
};

// Weekly timetable of each chosen class from SINIF_HAFTALIK_DERS_PROGRAMI, a page per class.
struct ClassWeekForm {
    static constexpr auto kTitle = "Sınıfın Ders Programı";
    static Report build(Database& db, const ReportTexts& texts, const SelectionFilter& filter);
};

// Overall sheet by teacher, from the overall sheet of the loaded week and the day names of the database:
// A4 landscape, 19 columns, each day from a new page; the first column of every page holds the day name
// and the 16 hour labels (weekend times on Saturday and Sunday), then one column per teacher, 18 to a page.
struct TeacherOverallForm {
    static constexpr auto kTitle = "Öğretmene Göre Çarşaf Liste";
    static Report build(Database& db, const OverallTimetable& sheet);
};

// Overall sheet by class, as TeacherOverallForm with one column per class.
struct ClassOverallForm {
    static constexpr auto kTitle = "Sınıfa Göre Çarşaf Liste";
    static Report build(Database& db, const OverallTimetable& sheet);
};

} // namespace torvik
