// One report run as the options window and torvik-cli perform it: the working tables the report kind
// prints are filled from the loaded week, then its layout is built from them.
#pragma once
#include "ReportForms.h"

namespace torvik {

// The report kinds of the reports menu.
enum class ReportKind {
    TeacherList = 1,    // TeacherListForm
    TeacherCourses = 2, // TeacherCoursesForm
    TeacherWeek = 3,    // TeacherWeekForm
    ClassWeek = 4,      // ClassWeekForm
    TeacherSheet = 5,   // TeacherOverallForm
    ClassSheet = 6      // ClassOverallForm
};

inline bool isReportKind(int kind) {
    return kind >= 1 && kind <= 6;
}
// Kinds 3-6 print the week loaded into the model.
inline bool printsLoadedWeek(int kind) {
    return kind >= 3 && kind <= 6;
}

struct ReportRequest {
    int kind = 1;
    ReportTexts texts;
    ReportSelection selection; // kinds 3 (teacher slots) and 4 (class slots)
};

struct PreparedReport {
    Report report;
    SelectionFilter filter; // what the weekly fill built; empty for the other kinds
};

// The school's name and principal as the settings hold them now, the lesson-hour texts and the current
// week of the model, the given start date and print options; printed today.
ReportTexts currentReportTexts(const Model& model, const QDate& startDate, const PrintOptions& options = {});

// Fills the kind's working tables from the model (kinds 3-6; the model must hold the loaded week) and
// builds the report. Throws DatabaseError when a table is missing or a statement fails; a fill that
// failed leaves its table as it was. An unknown kind throws std::invalid_argument.
PreparedReport prepareReport(Database& db, const Model& model, const ReportRequest& request);

} // namespace torvik
