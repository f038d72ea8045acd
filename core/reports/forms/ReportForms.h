// The six printed reports as band layouts read from the working and lookup tables: the teacher list,
// the courses of each teacher, the weekly timetables of teachers and classes, and the overall sheets.
#pragma once
#include "PrintOptions.h"
#include "render/ReportModel.h"
#include "tables/ReportTables.h"

#include <QDate>

#include <array>

namespace torvik {

class Database;
class OverallTimetable;
class SchoolWeek;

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
    int week = 1; // the week printed, 1-6 as the windows number them
    QDate printDate = QDate::currentDate();
    PrintOptions options;
};

// Each build reads what it prints through the store (DatabaseError when a table is missing) and returns
// the report, ready to be laid out for a preview, a printer or a PDF file. The chosen paper always
// applies; with the readable layout the weekly timetables and overall sheets are built from `week` too
// (only the school's days and hours, lessons merged, hours nobody attends hatched, keys to the codes)
// and every page carries the school, the week, the print date and "Sayfa n / m".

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
    static Report build(Database& db, const ReportTexts& texts, const SelectionFilter& filter,
                        const SchoolWeek& week);
};

// Weekly timetable of each chosen class from SINIF_HAFTALIK_DERS_PROGRAMI, a page per class.
struct ClassWeekForm {
    static constexpr auto kTitle = "Sınıfın Ders Programı";
    static Report build(Database& db, const ReportTexts& texts, const SelectionFilter& filter);
    static Report build(Database& db, const ReportTexts& texts, const SelectionFilter& filter,
                        const SchoolWeek& week);
};

// Overall sheet by teacher, from the overall sheet of the loaded week and the day names of the database:
// A4 landscape, 19 columns, each day from a new page; the first column of every page holds the day name
// and the 16 hour labels (weekend times on Saturday and Sunday), then one column per teacher, 18 to a page.
struct TeacherOverallForm {
    static constexpr auto kTitle = "Öğretmene Göre Çarşaf Liste";
    static Report build(Database& db, const OverallTimetable& sheet);
    static Report build(Database& db, const OverallTimetable& sheet, const ReportTexts& texts,
                        const SchoolWeek& week);
};

// Overall sheet by class, as TeacherOverallForm with one column per class.
struct ClassOverallForm {
    static constexpr auto kTitle = "Sınıfa Göre Çarşaf Liste";
    static Report build(Database& db, const OverallTimetable& sheet);
    static Report build(Database& db, const OverallTimetable& sheet, const ReportTexts& texts,
                        const SchoolWeek& week);
};

} // namespace torvik
