// The overall sheets (TeacherOverallForm by teacher, ClassOverallForm by class): a whole day of every teacher
// or class side by side, 19 columns of 55 pixels on an A4 landscape page, each day starting a new page and
// every page of a day beginning with the day's name and hour column. The cells come from the overall sheet of
// the loaded week, as the workbook's do.
#include "FormParts.h"
#include "tables/OverallTimetable.h"

#include <QHash>

namespace torvik {

using namespace forms;

namespace {

constexpr qreal kLine = 16;
constexpr qreal kCell = 2 * kLine;
constexpr qreal kColumn = 55;
constexpr int kColumns = 19;
// The first column of every page holds the day and its hours; the members fill the rest.
constexpr int kMembersPerPage = kColumns - 1;
constexpr int kFirstWeekendDay = 6;

// What differs between the sheet by teacher and the sheet by class.
struct SheetVariant {
    QString title;
    qreal titlePixels;
    QString memberBand;
    QString nameColumn;
    QString idColumn;
    QString upperColumn;
    QString lowerColumn;
};

Band boxedField(const QString& name, const QString& column, const QFont& font) {
    Band b(name, pxToPt(kCell));
    b.add(Element::field(px(0, 0, kColumn, kCell), column)
              .withFont(font)
              .withAlignment(Qt::AlignCenter)
              .fitted(kCellFit)
              .withFrame(Frame::all(0.5)));
    return b;
}

// The sixteen hour labels of the weekday or the weekend days.
DataRows hourLabels(const OverallTimetable& sheet, bool weekend) {
    DataRows rows;
    for (int h = 1; h <= kHours; ++h)
        rows.append({{QStringLiteral("SAAT_ADI"), sheet.hourLabel(h, weekend)}});
    return rows;
}

Report overallSheet(Database& db, const OverallTimetable& sheet, const SheetVariant& spec) {
    Report r;
    r.documentTitle = spec.title;
    r.page.pageSize = QPageSize(QPageSize::A4);
    r.page.orientation = QPageLayout::Landscape;
    r.page.marginsMm = QMarginsF(10, 10, 10, 10);
    r.page.columns = kColumns;
    r.defaultFont = cambria(12);

    Band title(QStringLiteral("baslik"), pxToPt(32));
    title.add(across(0, 30, spec.title, cambria(spec.titlePixels, true)).withColor(kNavy));
    r.title = title;

    const QFont font = cambria(12);
    const QFont bold = cambria(12, true);

    // Each day's members are cut into pages (SAYFA 0, 1, ...) of one page's worth; every page of a day
    // starts with the day's name and its hour column again.
    const bool byTeacher = sheet.by() == OverallBy::Teacher;
    DataRows memberRows, cellRows;
    for (int d = 1; d <= kDays; ++d)
        for (int i = 1; i <= sheet.memberCount(); ++i)
            memberRows.append({{QStringLiteral("GUN_ID"), d},
                               {spec.idColumn, sheet.memberId(i)},
                               {spec.nameColumn, sheet.memberName(i)},
                               {QStringLiteral("SAYFA"), (i - 1) / kMembersPerPage}});
    for (int h = 1; h <= kHours; ++h)
        for (int i = 1; i <= sheet.memberCount(); ++i)
            for (int d = 1; d <= kDays; ++d)
                cellRows.append(
                    {{QStringLiteral("GUN_ID"), d},
                     {spec.idColumn, sheet.memberId(i)},
                     {QStringLiteral("SAAT_ID"), h},
                     {spec.upperColumn, byTeacher ? sheet.className(i, d, h) : sheet.courseName(i, d, h)},
                     {spec.lowerColumn, byTeacher ? sheet.courseName(i, d, h) : sheet.teacherName(i, d, h)}});
    DataRows pages;
    for (const DataRow& day : recordsOf(reportrows::days(db))) {
        const int dayId = day.value(QStringLiteral("INDEX")).toInt();
        const int count = dayId >= 1 && dayId <= kDays ? sheet.memberCount() : 0;
        for (int page = 0; page == 0 || page * kMembersPerPage < count; ++page) {
            DataRow row = day;
            row.insert(QStringLiteral("SAYFA"), page);
            pages.append(row);
        }
    }

    DataBand days;
    days.name = QStringLiteral("gunler");
    days.source = DataSource::fromRows(pages);
    days.detail = boxedField(QStringLiteral("gun"), QStringLiteral("GUN_ADI"), bold);
    days.detail.forceNewPage = true;

    // Saturday and Sunday rows show the weekend times, as the weekly timetables do.
    const DataRows weekdayHours = hourLabels(sheet, false);
    const DataRows weekendHours = hourLabels(sheet, true);
    DataBand hours;
    hours.name = QStringLiteral("saatler");
    hours.source = DataSource::fromFunction([weekdayHours, weekendHours](const ExpressionContext& day) {
        return day.value(QStringLiteral("INDEX")).toInt() >= kFirstWeekendDay ? weekendHours : weekdayHours;
    });
    hours.detail = boxedField(QStringLiteral("saat"), QStringLiteral("SAAT_ADI"), font);

    DataBand members;
    members.name = spec.memberBand + QStringLiteral("ler");
    members.source = DataSource::linked(memberRows, {QStringLiteral("GUN_ID"), QStringLiteral("SAYFA")},
                                        {QStringLiteral("INDEX"), QStringLiteral("SAYFA")});
    members.detail = boxedField(spec.memberBand, spec.nameColumn, bold);
    members.detail.forceNewColumn = true;

    DataBand cells;
    cells.name = QStringLiteral("hucreler");
    cells.source = DataSource::linked(std::move(cellRows), {QStringLiteral("GUN_ID"), spec.idColumn},
                                      {QStringLiteral("GUN_ID"), spec.idColumn});
    cells.detail = Band(QStringLiteral("hucre"), pxToPt(kCell));
    cells.detail.add(Element::box(px(0, 0, kColumn, kCell), Frame::all(0.5)));
    cells.detail.add(twoLines(px(0, 0, kColumn, kCell), spec.upperColumn, spec.lowerColumn, font));

    members.children << cells;
    days.children << hours << members;
    r.details << days;
    return r;
}

} // namespace

Report TeacherOverallForm::build(Database& db, const OverallTimetable& sheet) {
    SheetVariant s;
    s.title = QString::fromUtf8(kTitle);
    s.titlePixels = 19;
    s.memberBand = QStringLiteral("ogretmen");
    s.nameColumn = QStringLiteral("ADI");
    s.idColumn = QStringLiteral("OGRETMEN_ID");
    s.upperColumn = QStringLiteral("SINIF_ADI");
    s.lowerColumn = QStringLiteral("DERS_ADI");
    return overallSheet(db, sheet, s);
}

Report ClassOverallForm::build(Database& db, const OverallTimetable& sheet) {
    SheetVariant s;
    s.title = QString::fromUtf8(kTitle);
    s.titlePixels = 21;
    s.memberBand = QStringLiteral("sinif");
    s.nameColumn = QStringLiteral("SINIF_ADI");
    s.idColumn = QStringLiteral("SINIF_ID");
    s.upperColumn = QStringLiteral("DERS_ADI");
    s.lowerColumn = QStringLiteral("OGRETMEN_ADI");
    return overallSheet(db, sheet, s);
}

} // namespace torvik
