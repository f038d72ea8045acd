// The report run: the fills of each kind in their order, then the layout.
#include "ReportRun.h"

#include "Database.h"
#include "Settings.h"
#include "tables/OverallTimetable.h"
#include "tables/SchoolWeek.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace torvik {

// Fills the heading texts from settings and model, then switches on the request's kind to run the
// matching fills and form. The database carries the data between the two steps: a fill writes the
// working rows and the form, called after it, reads them back. The weekly fills also return the
// filter of chosen teachers or classes, which goes to the form and back to the caller. The model
// is only read.
HourTexts hourTextsOf(const Model& model) {
    HourTexts out;
    // Hours and columns count from 1, so row 0 and column 0 stay empty strings and callers can
    // index by lesson hour directly.
    for (int h = 1; h <= kHours; ++h)
        for (int c = 1; c <= 4; ++c) out[h][c] = printedTime(model.lessonHourTexts[h][c]);
    return out;
}

ReportTexts currentReportTexts(const Model& model, const QDate& startDate, const PrintOptions& options) {
    ReportTexts t;
    t.schoolName = settings::schoolName();
    t.principalName = settings::principalName();
    t.startDate = startDate;
    t.hours = hourTextsOf(model);
    // The model counts weeks from 0 and the printout from 1: a stored 2 prints as week 3. Clamping
    // comes first, so -1 prints as week 1 and a value past the end as the last week.
    t.week = std::clamp(model.run.currentWeek, 0, kWeeks - 1) + 1;
    t.options = options;
    return t;
}

PreparedReport prepareReport(Database& db, const Model& model, const ReportRequest& request) {
    PreparedReport out;
    const ReportTexts& texts = request.texts;
    // The readable layouts look past the working tables into the week: its days, hours and lessons.
    std::optional<SchoolWeek> week;
    if (texts.options.readable && printsLoadedWeek(request.kind)) week.emplace(model);
    switch (ReportKind(request.kind)) {
    case ReportKind::TeacherList:
        out.report = TeacherListForm::build(db, texts);
        break;
    case ReportKind::TeacherCourses:
        out.report = TeacherCoursesForm::build(db, texts);
        break;
    case ReportKind::TeacherWeek:
        // The fill has to come before the build: the form reads the rows it writes, and the filter
        // it returns picks the teachers printed.
        out.filter = fillTeacherWeek(db, model, request.selection);
        out.report = week ? TeacherWeekForm::build(db, texts, out.filter, *week)
                          : TeacherWeekForm::build(db, texts, out.filter);
        break;
    case ReportKind::ClassWeek:
        out.filter = fillClassWeek(db, model, request.selection);
        out.report = week ? ClassWeekForm::build(db, texts, out.filter, *week)
                          : ClassWeekForm::build(db, texts, out.filter);
        break;
    case ReportKind::TeacherSheet: {
        const OverallTimetable sheet(model, OverallBy::Teacher);
        fillHourLabels(db, model);
        fillTeacherDays(db, model);
        fillTeacherSheet(db, sheet);
        // Unlike the weekly kinds, the sheets take a SchoolWeek with either layout, so one is
        // built here when `week` is empty. The argument is a temporary that ends with this
        // statement; nothing in the report may keep a reference to it.
        out.report = TeacherOverallForm::build(db, sheet, texts, week ? *week : SchoolWeek(model));
        break;
    }
    case ReportKind::ClassSheet: {
        const OverallTimetable sheet(model, OverallBy::Class);
        fillHourLabels(db, model);
        fillClassDays(db, model);
        fillClassSheet(db, sheet);
        out.report = ClassOverallForm::build(db, sheet, texts, week ? *week : SchoolWeek(model));
        break;
    }
    default:
        throw std::invalid_argument("unknown report kind");
    }
    return out;
}

} // namespace torvik
