// An overall sheet by teacher in its printed shape, built from generated rows: A4 landscape, 19 columns,
// each day on a new page, the hour column first and then one column of 16 boxed cells per teacher.
#pragma once

#include "ReportFonts.h"
#include "render/ReportModel.h"

namespace torvik::fixture {

struct SheetData {
    DataRows days;        // INDEX, GUN_ADI
    DataRows hours;       // SAAT_ADI
    DataRows dayTeachers; // GUN_ID, OGRETMEN_ID, ADI
    DataRows cells;       // GUN_ID, OGRETMEN_ID, SAAT_ID, SINIF_ADI, DERS_ADI
};

// Cell texts encode day, teacher and hour ("S2-7-16") so a test can tell where each cell went.
inline SheetData sheetData(int teacherCount, int dayCount) {
    static const QStringList dayNames{"Pzts", "Salı", "Çrş", "Prş", "Cuma", "Ctesi", "Pazar"};
    SheetData s;
    for (int d = 1; d <= dayCount; ++d) s.days.append({{"INDEX", d}, {"GUN_ADI", dayNames[(d - 1) % 7]}});
    for (int h = 1; h <= 16; ++h)
        s.hours.append({{"SAAT_ADI", QStringLiteral("%1:30 - %2:10")
                                         .arg(7 + h, 2, 10, QLatin1Char('0'))
                                         .arg(8 + h, 2, 10, QLatin1Char('0'))}});
    s.dayTeachers.reserve(dayCount * teacherCount);
    s.cells.reserve(dayCount * teacherCount * 16);
    for (int d = 1; d <= dayCount; ++d)
        for (int t = 1; t <= teacherCount; ++t) {
            s.dayTeachers.append(
                {{"GUN_ID", d}, {"OGRETMEN_ID", t}, {"ADI", QStringLiteral("Öğretmen %1").arg(t)}});
            for (int h = 1; h <= 16; ++h)
                s.cells.append(
                    {{"GUN_ID", d},
                     {"OGRETMEN_ID", t},
                     {"SAAT_ID", h},
                     {"SINIF_ADI", QStringLiteral("S%1-%2-%3").arg(d).arg(t).arg(h)},
                     {"DERS_ADI", (t + h) % 3 ? QStringLiteral("Türkçe") : QStringLiteral("Geometri")}});
        }
    return s;
}

inline Report overallSheet(const SheetData& s) {
    const qreal width = pxToPt(55), line = pxToPt(16);
    const QFont font = reportFont(QStringLiteral("Cambria"), pxToPt(12));
    auto oneLine = [&](const QString& name, const QString& column) {
        Band b(name, 2 * line);
        b.add(Element::field(QRectF(0, 0, width, 2 * line), column)
                  .withFont(font)
                  .withAlignment(Qt::AlignCenter)
                  .withClip()
                  .withFrame(Frame::all(0.75)));
        return b;
    };

    Report r;
    r.documentTitle = QStringLiteral("Öğretmene Göre Çarşaf Liste");
    r.page.pageSize = QPageSize(QPageSize::A4);
    r.page.orientation = QPageLayout::Landscape;
    r.page.columns = 19;
    Band title(QStringLiteral("baslik"), pxToPt(30));
    title.add(Element::staticText(QRectF(0, 0, 0, pxToPt(30)), QStringLiteral("Öğretmene Göre Çarşaf Liste"))
                  .withFont(reportFont(QStringLiteral("Cambria"), pxToPt(19), true))
                  .withColor(QColor(0, 0, 128))
                  .withAlignment(Qt::AlignCenter)
                  .spanningWidth());
    r.title = title;

    DataBand day;
    day.name = QStringLiteral("gunler");
    day.source = DataSource::fromRows(s.days);
    day.detail = oneLine(QStringLiteral("gun"), QStringLiteral("GUN_ADI"));
    day.detail.forceNewPage = true;

    DataBand hours;
    hours.source = DataSource::fromRows(s.hours);
    hours.detail = oneLine(QStringLiteral("saat"), QStringLiteral("SAAT_ADI"));

    DataBand teacher;
    teacher.source = DataSource::linked(s.dayTeachers, {QStringLiteral("GUN_ID")}, {QStringLiteral("INDEX")});
    teacher.detail = oneLine(QStringLiteral("ogretmen"), QStringLiteral("ADI"));
    teacher.detail.forceNewColumn = true;

    DataBand cells;
    cells.source = DataSource::linked(s.cells, {QStringLiteral("GUN_ID"), QStringLiteral("OGRETMEN_ID")},
                                      {QStringLiteral("GUN_ID"), QStringLiteral("OGRETMEN_ID")});
    cells.detail = Band(QStringLiteral("hucre"), 2 * line);
    cells.detail.add(Element::box(QRectF(0, 0, width, 2 * line), Frame::all(0.75)));
    cells.detail.add(Element::field(QRectF(0, 0, width, line), QStringLiteral("SINIF_ADI"))
                         .withFont(font)
                         .withAlignment(Qt::AlignCenter)
                         .withClip());
    cells.detail.add(Element::field(QRectF(0, line, width, line), QStringLiteral("DERS_ADI"))
                         .withFont(font)
                         .withAlignment(Qt::AlignCenter)
                         .withClip());
    teacher.children << cells;
    day.children << hours << teacher;
    r.details << day;
    return r;
}

} // namespace torvik::fixture
