// The overall sheets (TeacherOverallForm by teacher, ClassOverallForm by class): a whole day of every teacher
// or class side by side, 19 columns of 55 pixels on an A4 landscape page, each day starting a new page and
// every page of a day beginning with the day's name and hour column. The cells come from the overall sheet of
// the loaded week, as the workbook's do.
#include "FormParts.h"
#include "render/TextFitting.h"
#include "tables/OverallTimetable.h"
#include "tables/SchoolWeek.h"

#include <QHash>

#include <algorithm>
#include <memory>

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

// The names heading the columns break onto a third line before they shrink; the hour labels and the
// day's name have regions of their own.
Band boxedField(const QString& name, const QString& column, const QFont& font, const QString& region,
                qreal width, int maxLines = 2) {
    Band b(name, pxToPt(kCell));
    b.add(Element::field(QRectF(0, 0, width, pxToPt(kCell)), column)
              .withFont(font)
              .withAlignment(Qt::AlignCenter)
              .fittedIn(region, regionFit(region, maxLines))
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

// A4 landscape with 10 mm margins, or the chosen paper, in 19 columns; a column is 55 pixels wide unless
// the paper is narrower, when they share its width.
PageSetup sheetPage(Paper paper) {
    PageSetup p;
    p.pageSize = QPageSize(QPageSize::A4);
    p.orientation = QPageLayout::Landscape;
    p.marginsMm = QMarginsF(10, 10, 10, 10);
    p.columns = kColumns;
    return onPaper(p, paper);
}

qreal columnWidthOf(const PageSetup& page) {
    return std::min(pxToPt(kColumn), contentSize(page).width() / kColumns);
}

Report overallSheet(Database& db, const OverallTimetable& sheet, const SheetVariant& spec, Paper paper) {
    Report r;
    r.documentTitle = spec.title;
    r.page = sheetPage(paper);
    r.defaultFont = cambria(12);
    const qreal width = columnWidthOf(r.page);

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
    days.detail = boxedField(QStringLiteral("gun"), QStringLiteral("GUN_ADI"), bold, QStringLiteral("gun"), width);
    days.detail.forceNewPage = true;

    // Saturday and Sunday rows show the weekend times, as the weekly timetables do.
    const DataRows weekdayHours = hourLabels(sheet, false);
    const DataRows weekendHours = hourLabels(sheet, true);
    DataBand hours;
    hours.name = QStringLiteral("saatler");
    hours.source = DataSource::fromFunction([weekdayHours, weekendHours](const ExpressionContext& day) {
        return day.value(QStringLiteral("INDEX")).toInt() >= kFirstWeekendDay ? weekendHours : weekdayHours;
    });
    hours.detail = boxedField(QStringLiteral("saat"), QStringLiteral("SAAT_ADI"), font, QStringLiteral("saat"), width);

    DataBand members;
    members.name = spec.memberBand + QStringLiteral("ler");
    members.source = DataSource::linked(memberRows, {QStringLiteral("GUN_ID"), QStringLiteral("SAYFA")},
                                        {QStringLiteral("INDEX"), QStringLiteral("SAYFA")});
    members.detail = boxedField(spec.memberBand, spec.nameColumn, bold, QStringLiteral("baslik"), width, 3);
    members.detail.forceNewColumn = true;

    DataBand cells;
    cells.name = QStringLiteral("hucreler");
    cells.source = DataSource::linked(std::move(cellRows), {QStringLiteral("GUN_ID"), spec.idColumn},
                                      {QStringLiteral("GUN_ID"), spec.idColumn});
    cells.detail = Band(QStringLiteral("hucre"), pxToPt(kCell));
    const QRectF cell(0, 0, width, pxToPt(kCell));
    cells.detail.add(Element::box(cell, Frame::all(0.5)));
    cells.detail.add(twoLines(cell, spec.upperColumn, spec.lowerColumn, font));

    members.children << cells;
    days.children << hours << members;
    r.details << days;
    return r;
}

// The readable overall sheet: the title on every page, only the school's days (a page or more each) and
// hours, the cells as tall as the page allows (the texts up to 12 points), a lesson of several hours as
// one cell, hours that are no lesson time of the member hatched, and at the foot of each day's last page
// the keys to the course codes of that day; the footer names the school, week, print date and page.
Report readableSheet(Database& db, const OverallTimetable& sheet, const SheetVariant& spec, const ReportTexts& texts,
                     const SchoolWeek& schoolWeek) {
    const auto week = std::make_shared<const SchoolWeek>(schoolWeek);
    const bool byTeacher = sheet.by() == OverallBy::Teacher;
    const WeekOwner owner = byTeacher ? WeekOwner::Teacher : WeekOwner::Class;
    Report r;
    r.documentTitle = spec.title;
    r.page = sheetPage(texts.options.paper);
    r.defaultFont = cambria(12);
    const QSizeF content = contentSize(r.page);
    const qreal width = columnWidthOf(r.page);
    const QVector<int> hours = week->hours();
    const int n = int(hours.size());

    Band title(QStringLiteral("baslik"), pxToPt(32));
    title.add(across(0, 30, spec.title, cambria(spec.titlePixels, true)).withColor(kNavy));
    r.pageHeader = title;

    // The days' pages, and for the last page of each day the keys of the course codes printed that day.
    QFont legendFont = cambria(11);
    legendFont.setPointSizeF(7.5);
    DataRows pages;
    QStringList legends; // per page
    bool anyHatch = false;
    for (const DataRow& day : recordsOf(reportrows::days(db))) {
        const int d = day.value(QStringLiteral("INDEX")).toInt();
        if (!week->isSchoolDay(d)) continue;
        QStringList courses;
        bool hatched = false;
        for (int i = 1; i <= sheet.memberCount(); ++i) {
            const int slot = week->slotOf(owner, sheet.memberId(i));
            for (int h : hours) {
                if (sheet.busy(i, d, h))
                    courses << sheet.courseName(i, d, h);
                else if (!week->available(owner, slot, d, h))
                    hatched = true;
            }
        }
        anyHatch = anyHatch || hatched;
        const QString codes = codeLegend(courses, [&](const QString& c) { return week->courseName(c); });
        QString legend = codes.isEmpty() ? QString() : QStringLiteral("Dersler: ") + codes;
        const int count = sheet.memberCount();
        for (int page = 0; page == 0 || page * kMembersPerPage < count; ++page) {
            DataRow row = day;
            row.insert(QStringLiteral("SAYFA"), page);
            pages.append(row);
            const bool last = (page + 1) * kMembersPerPage >= count;
            legends << (last ? legend : QString());
            if (last && hatched) legends.last().prepend(QLatin1Char('\x1f'));
        }
    }
    int legendLines = 0;
    for (const QString& l : legends) {
        QString t = l;
        if (t.startsWith(QLatin1Char('\x1f'))) t.remove(0, 1);
        if (t.isEmpty()) continue;
        legendLines = std::max(legendLines, wrappedLineCount(t, legendFont, content.width()));
    }
    const qreal legendLine = lineSpacingPt(legendFont);
    const qreal legendHeight = (anyHatch ? legendLine + 2 : 0) + legendLines * legendLine + (legendLines || anyHatch ? 4 : 0);

    Band footer = readableFooter(texts, false);
    for (Element& e : footer.elements) e.rect.translate(0, legendHeight);
    footer.height += legendHeight;
    const QString hatchText = byTeacher ? QStringLiteral("Taralı kutular: dershanede ders olmayan ya da öğretmenin ders veremediği (kapalı) saatler")
                                        : QStringLiteral("Taralı kutular: sınıfın dershanede olmadığı saatler");
    const qreal codesHeight = legendLines * legendLine;
    footer.elementsFor = [legends, anyHatch, hatchText, legendFont, legendLine, content,
                          codesHeight](const ExpressionContext& c, QVector<Element>& out) {
        if (c.pageNumber < 1 || c.pageNumber > legends.size()) return;
        QString legend = legends[c.pageNumber - 1];
        qreal y = 0;
        if (anyHatch) {
            if (legend.startsWith(QLatin1Char('\x1f'))) {
                legend.remove(0, 1);
                out << Element::box(QRectF(0, 1, 14, legendLine - 2), Frame::all(0.5)).withHatch();
                out << Element::staticText(QRectF(18, 0, content.width() - 18, legendLine), hatchText)
                           .withFont(legendFont);
            }
            y += legendLine + 2;
        }
        if (!legend.isEmpty())
            out << Element::staticText(QRectF(0, y, content.width(), codesHeight), legend)
                       .withFont(legendFont)
                       .withAlignment(Qt::AlignLeft | Qt::AlignTop)
                       .withWordWrap();
    };
    r.pageFooter = footer;

    // Cells share the column's height between the member's name and its hours: up to half as tall again
    // as designed, the texts growing with them up to 12 points.
    const qreal column = content.height() - pxToPt(32) - footer.height - 1;
    const qreal cell = std::min(1.5 * pxToPt(kCell), column / (1 + std::max(n, 1)));
    const qreal points = std::min(12.0, pxToPt(12) * cell / pxToPt(kCell));
    QFont font = cambria(12), bold = cambria(12, true);
    font.setPointSizeF(points);
    bold.setPointSizeF(points);

    // The day's name and hour labels, the weekend's times on Saturday and Sunday.
    Band dayColumn(QStringLiteral("gun"), cell * (1 + n));
    dayColumn.forceNewPage = true;
    dayColumn.add(Element::field(QRectF(0, 0, width, cell), QStringLiteral("GUN_ADI"))
                      .withFont(bold)
                      .withAlignment(Qt::AlignCenter)
                      .fittedIn(QStringLiteral("gun"), regionFit(QStringLiteral("gun")))
                      .withFrame(Frame::all(0.5)));
    QStringList weekday, weekend;
    for (int h : hours) {
        weekday << sheet.hourLabel(h, false);
        weekend << sheet.hourLabel(h, true);
    }
    dayColumn.elementsFor = [weekday, weekend, width, cell, font](const ExpressionContext& c, QVector<Element>& out) {
        const QStringList& labels = c.value(QStringLiteral("INDEX")).toInt() >= kFirstWeekendDay ? weekend : weekday;
        for (int k = 0; k < labels.size(); ++k)
            out << Element::staticText(QRectF(0, (1 + k) * cell, width, cell), labels[k])
                       .withFont(font)
                       .withAlignment(Qt::AlignCenter)
                       .fittedIn(QStringLiteral("saat"), regionFit(QStringLiteral("saat")))
                       .withFrame(Frame::all(0.5));
    };

    // One band per member and day-page: its name, then its lessons with the texts of their first hour.
    DataRows memberRows;
    for (const DataRow& page : pages) {
        const int d = page.value(QStringLiteral("INDEX")).toInt();
        const int part = page.value(QStringLiteral("SAYFA")).toInt();
        for (int i = part * kMembersPerPage + 1; i <= std::min(sheet.memberCount(), (part + 1) * kMembersPerPage); ++i) {
            DataRow row{{QStringLiteral("GUN_ID"), d},
                        {QStringLiteral("SAYFA"), part},
                        {spec.idColumn, sheet.memberId(i)},
                        {spec.nameColumn, sheet.memberName(i)}};
            for (int h : hours) {
                if (!sheet.busy(i, d, h)) continue;
                const QString hour = QString::number(h);
                row.insert(QStringLiteral("U") + hour, byTeacher ? sheet.className(i, d, h) : sheet.courseName(i, d, h));
                row.insert(QStringLiteral("L") + hour, byTeacher ? sheet.courseName(i, d, h) : sheet.teacherName(i, d, h));
            }
            memberRows.append(std::move(row));
        }
    }
    Band member(spec.memberBand, cell * (1 + n));
    member.forceNewColumn = true;
    member.add(Element::field(QRectF(0, 0, width, cell), spec.nameColumn)
                   .withFont(bold)
                   .withAlignment(Qt::AlignCenter)
                   .fittedIn(QStringLiteral("baslik"), regionFit(QStringLiteral("baslik"), 3))
                   .withFrame(Frame::all(0.5)));
    const QString idColumn = spec.idColumn;
    member.elementsFor = [week, owner, hours, idColumn, width, cell, font](const ExpressionContext& c,
                                                                         QVector<Element>& out) {
        const int slot = week->slotOf(owner, c.value(idColumn).toInt());
        const int d = c.value(QStringLiteral("GUN_ID")).toInt();
        const QVector<int> runs = week->runsOf(owner, slot, d);
        for (int k = 0; k < hours.size(); ++k) {
            if (runs[k] == 0) continue;
            const QRectF r(0, (1 + k) * cell, width, runs[k] * cell);
            const QString hour = QString::number(hours[k]);
            if (week->blockAt(owner, slot, d, hours[k]) == 0) {
                out << Element::box(r, Frame::all(0.5)).withHatch(!week->available(owner, slot, d, hours[k]));
                continue;
            }
            out << Element::staticText(r, c.text(QStringLiteral("U") + hour) + QLatin1Char('\n') +
                                              c.text(QStringLiteral("L") + hour))
                       .withFont(font)
                       .withAlignment(Qt::AlignCenter)
                       .fittedIn(QStringLiteral("hucre"), regionFit(QStringLiteral("hucre")))
                       .withFrame(Frame::all(0.5));
        }
    };

    DataBand members;
    members.name = spec.memberBand + QStringLiteral("ler");
    members.source = DataSource::linked(std::move(memberRows), {QStringLiteral("GUN_ID"), QStringLiteral("SAYFA")},
                                        {QStringLiteral("INDEX"), QStringLiteral("SAYFA")});
    members.detail = member;

    DataBand days;
    days.name = QStringLiteral("gunler");
    days.source = DataSource::fromRows(std::move(pages));
    days.detail = dayColumn;
    days.children << members;
    r.details << days;
    return r;
}

SheetVariant teacherVariant() {
    SheetVariant s;
    s.title = QString::fromUtf8(TeacherOverallForm::kTitle);
    s.titlePixels = 19;
    s.memberBand = QStringLiteral("ogretmen");
    s.nameColumn = QStringLiteral("ADI");
    s.idColumn = QStringLiteral("OGRETMEN_ID");
    s.upperColumn = QStringLiteral("SINIF_ADI");
    s.lowerColumn = QStringLiteral("DERS_ADI");
    return s;
}

SheetVariant classVariant() {
    SheetVariant s;
    s.title = QString::fromUtf8(ClassOverallForm::kTitle);
    s.titlePixels = 21;
    s.memberBand = QStringLiteral("sinif");
    s.nameColumn = QStringLiteral("SINIF_ADI");
    s.idColumn = QStringLiteral("SINIF_ID");
    s.upperColumn = QStringLiteral("DERS_ADI");
    s.lowerColumn = QStringLiteral("OGRETMEN_ADI");
    return s;
}

} // namespace

Report TeacherOverallForm::build(Database& db, const OverallTimetable& sheet) {
    return overallSheet(db, sheet, teacherVariant(), Paper::Designed);
}

Report TeacherOverallForm::build(Database& db, const OverallTimetable& sheet, const ReportTexts& texts,
                                 const SchoolWeek& week) {
    return texts.options.readable ? readableSheet(db, sheet, teacherVariant(), texts, week)
                                  : overallSheet(db, sheet, teacherVariant(), texts.options.paper);
}

Report ClassOverallForm::build(Database& db, const OverallTimetable& sheet) {
    return overallSheet(db, sheet, classVariant(), Paper::Designed);
}

Report ClassOverallForm::build(Database& db, const OverallTimetable& sheet, const ReportTexts& texts,
                               const SchoolWeek& week) {
    return texts.options.readable ? readableSheet(db, sheet, classVariant(), texts, week)
                                  : overallSheet(db, sheet, classVariant(), texts.options.paper);
}

} // namespace torvik
