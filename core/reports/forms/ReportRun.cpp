// The report run: the fills of each kind in their order, then the layout.
#include "ReportRun.h"

#include "Database.h"
#include "Settings.h"
#include "tables/OverallTimetable.h"

#include <stdexcept>

namespace torvik {

HourTexts hourTextsOf(const Model& model) {
    HourTexts out;
    for (int h = 1; h <= kHours; ++h)
        for (int c = 1; c <= 4; ++c) out[h][c] = printedTime(model.lessonHourTexts[h][c]);
    return out;
}

ReportTexts currentReportTexts(const Model& model, const QDate& startDate) {
    ReportTexts t;
    t.schoolName = settings::schoolName();
    t.principalName = settings::principalName();
    t.startDate = startDate;
    t.hours = hourTextsOf(model);
    return t;
}

PreparedReport prepareReport(Database& db, const Model& model, const ReportRequest& request) {
    PreparedReport out;
    const ReportTexts& texts = request.texts;
    switch (ReportKind(request.kind)) {
    case ReportKind::TeacherList:
        out.report = TeacherListForm::build(db, texts);
        break;
    case ReportKind::TeacherCourses:
        out.report = TeacherCoursesForm::build(db, texts);
        break;
    case ReportKind::TeacherWeek:
        out.filter = fillTeacherWeek(db, model, request.selection);
        out.report = TeacherWeekForm::build(db, texts, out.filter);
        break;
    case ReportKind::ClassWeek:
        out.filter = fillClassWeek(db, model, request.selection);
        out.report = ClassWeekForm::build(db, texts, out.filter);
        break;
    case ReportKind::TeacherSheet: {
        const OverallTimetable sheet(model, OverallBy::Teacher);
        fillHourLabels(db, model);
        fillTeacherDays(db, model);
        fillTeacherSheet(db, sheet);
        out.report = TeacherOverallForm::build(db, sheet);
        break;
    }
    case ReportKind::ClassSheet: {
        const OverallTimetable sheet(model, OverallBy::Class);
        fillHourLabels(db, model);
        fillClassDays(db, model);
        fillClassSheet(db, sheet);
        out.report = ClassOverallForm::build(db, sheet);
        break;
    }
    default:
        throw std::invalid_argument("unknown report kind");
    }
    return out;
}

} // namespace torvik
