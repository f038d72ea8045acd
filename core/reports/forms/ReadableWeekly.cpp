// The weekly timetables in the readable layout: the designed heading, grid head and closing, but only the
// school's days as rows and its hours as columns, the grid widened to the page and its rows scaled to the
// page's free height (the lesson texts up to 12 points), a lesson of several hours as one cell, the hours
// the class does not attend (the teacher may not teach) hatched, and below the closing the keys to the
// codes the page prints. The page footer names the school, the week and the print date with "Sayfa n / m".
#include "FormParts.h"
#include "tables/SchoolWeek.h"

#include "render/TextFitting.h"

#include <algorithm>
#include <memory>

namespace torvik {

using namespace forms;

namespace {

constexpr qreal kLegendPoints = 7.5;
// Keeps a week of few days from stretching its rows over the whole page.
constexpr qreal kMostRowScale = 3;
// Beyond this size the rows may go on growing, but their texts stop.
constexpr qreal kLargestCellPoints = 12;

// What differs between the teacher's and the class's timetable.
struct WeeklySpec {
    WeekOwner owner;
    QString title;
    // idColumn is read twice: it links the day rows to the master's INDEX, and dayRow takes the
    // member's id from it. masterBand also decides the name of the members band.
    QString masterBand, idColumn;
    qreal gridTopPx;  // where the grid head starts in the master band
    qreal closingPx;  // the designed closing band's height
    // The hour number is appended to each prefix to name a column of the day row: hour 3 of a
    // teacher reads SINIF_3 above DERS_3.
    QString upperPrefix, lowerPrefix;
    QString hatchLegend;
};

// Every length of the readable grid in points, worked out from the page and the number of days and hours.
struct Geometry {
    qreal left = 0, dayWidth = 0, hourWidth = 0, line = 0;
    qreal cellPoints = 0;
    QVector<int> hours;
    qreal right() const { return left + dayWidth + hours.size() * hourWidth; }
    // k is the position in hours, not the hour number. If the school's hours are 3, 4 and 5, hour
    // 4 stands at x(1).
    qreal x(int k) const { return left + dayWidth + k * hourWidth; }
};

// The 11 passed to cambria does not last: the point size set afterwards replaces it, so only the
// face and weight come from there.
QFont scaled(qreal points, bool bold = false) {
    QFont f = cambria(11, bold);
    f.setPointSizeF(points);
    return f;
}

Element gridCell(const QRectF& r, const QString& text, const QFont& font, const QString& region) {
    return Element::staticText(r, text)
        .withFont(font)
        .withAlignment(Qt::AlignCenter)
        .fittedIn(region, regionFit(region))
        .withFrame(Frame::all(0.5));
}

// Draws six lines from y down, the 6 * g.line that readableWeekly adds to the master band's
// height. The label column splits them 1 + 2 + 2 + 1, and every hour column fills the same six
// with its number, four texts and an empty box. A change to the number of lines must be made in
// both places and in the row scale.
void addGridHead(Band& band, qreal y, const Geometry& g, const HourTexts& hours) {
    const QFont font = scaled(g.cellPoints), bold = scaled(g.cellPoints, true);
    const QString labels = QStringLiteral("etiket"), numbers = QStringLiteral("saatno"),
                  times = QStringLiteral("saatler");
    const qreal l = g.line;
    band.add(gridCell(QRectF(g.left, y, g.dayWidth, l), QStringLiteral("Ders"), bold, labels));
    band.add(gridCell(QRectF(g.left, y + l, g.dayWidth, 2 * l), QStringLiteral("H.İçi"), bold, labels));
    band.add(gridCell(QRectF(g.left, y + 3 * l, g.dayWidth, 2 * l), QStringLiteral("H.Sonu"), bold, labels));
    band.add(gridCell(QRectF(g.left, y + 5 * l, g.dayWidth, l), QStringLiteral("Gün"), bold, labels));
    for (int k = 0; k < g.hours.size(); ++k) {
        const int h = g.hours[k];
        const qreal x = g.x(k);
        band.add(gridCell(QRectF(x, y, g.hourWidth, l), QString::number(h), bold, numbers));
        // The texts are looked up by hour number, not by column position. Rows 1 and 2 stand
        // beside "H.İçi", rows 3 and 4 beside "H.Sonu".
        for (int row = 1; row <= 4; ++row)
            band.add(gridCell(QRectF(x, y + row * l, g.hourWidth, l), hours[h][row], font, times));
        band.add(Element::box(QRectF(x, y + 5 * l, g.hourWidth, l), Frame::all(0.5)));
    }
}

// A day of the member: the day's name on the lower line of the day cell, then one cell per lesson over
// all its hours and one per free hour, hatched where the hour is no lesson time of the member.
Band dayRow(const WeeklySpec& spec, const Geometry& g, std::shared_ptr<const SchoolWeek> week) {
    Band b(QStringLiteral("gun"), 2 * g.line);
    b.add(Element::box(QRectF(g.left, 0, g.dayWidth, 2 * g.line), Frame::all(0.5)));
    b.add(Element::field(QRectF(g.left, g.line, g.dayWidth, g.line), QStringLiteral("GUN_ADI"))
              .withFont(scaled(g.cellPoints, true))
              .withAlignment(Qt::AlignCenter)
              .fittedIn(QStringLiteral("gunler"), regionFit(QStringLiteral("gunler"))));
    const QFont font = scaled(g.cellPoints);
    // The function runs when a row is printed, after dayRow has returned, so it captures copies
    // and shares ownership of the week.
    b.elementsFor = [spec, g, font, week](const ExpressionContext& c, QVector<Element>& out) {
        const int slot = week->slotOf(spec.owner, c.value(spec.idColumn).toInt());
        const int day = c.value(QStringLiteral("GUN_ID")).toInt();
        // Each entry tells how many columns the cell starting there covers, and 0 marks an hour
        // already covered by an earlier cell. Runs of 2, 0, 1 draw a double cell at x(0), nothing
        // at x(1) and a single cell at x(2).
        const QVector<int> runs = week->runsOf(spec.owner, slot, day);
        for (int k = 0; k < g.hours.size(); ++k) {
            if (runs[k] == 0) continue;
            const int h = g.hours[k];
            const QRectF r(g.x(k), 0, runs[k] * g.hourWidth, 2 * g.line);
            const bool free = week->blockAt(spec.owner, slot, day, h) == 0;
            if (free) {
                out << Element::box(r, Frame::all(0.5)).withHatch(!week->available(spec.owner, slot, day, h));
                continue;
            }
            // A merged lesson takes its texts from its first hour only; the columns of the hours
            // it covers are not read.
            const QString text = c.text(spec.upperPrefix + QString::number(h)) + QLatin1Char('\n') +
                                 c.text(spec.lowerPrefix + QString::number(h));
            out << Element::staticText(r, text)
                       .withFont(font)
                       .withAlignment(Qt::AlignCenter)
                       .fittedIn(QStringLiteral("hucre"), regionFit(QStringLiteral("hucre")))
                       .withFrame(Frame::all(0.5));
        }
    };
    return b;
}

// The codes a member's week prints (course short names, and for a class its teachers' codes) with their
// names, and whether any of its school hours is hatched.
struct MemberKeys {
    QString legend;
    // Set by an hour that has no lesson and is not available; an unavailable hour that holds a
    // lesson does not count, since dayRow prints the lesson there instead of hatching.
    bool hatched = false;
};

// Collects from the week's blocks rather than from the day rows, over the same days and hours the
// grid prints. The result is used twice by readableWeekly: first to measure the room below the
// closing, then to fill it.
MemberKeys keysOf(const WeeklySpec& spec, const SchoolWeek& week, int slot) {
    QStringList courses, teachers;
    MemberKeys keys;
    for (int d : week.days())
        for (int h : week.hours()) {
            const QVector<int> lessons = week.blocksAt(spec.owner, slot, d, h);
            if (lessons.isEmpty()) {
                if (!week.available(spec.owner, slot, d, h)) keys.hatched = true;
                continue;
            }
            // A divided class's hour names every group's course and teacher.
            for (int e : lessons) {
                courses << week.courseOf(e);
                if (spec.owner == WeekOwner::Class) teachers << week.teacherCodeOf(e);
            }
        }
    const QString c = codeLegend(courses, [&](const QString& s) { return week.courseName(s); });
    const QString t = codeLegend(teachers, [&](const QString& s) { return week.teacherNameOfCode(s); });
    // Empty parts are left out before joining, so the separator appears only when both courses and
    // teachers have keys.
    QStringList parts;
    if (!c.isEmpty()) parts << QStringLiteral("Dersler: ") + c;
    if (!t.isEmpty()) parts << QStringLiteral("Öğretmenler: ") + t;
    keys.legend = parts.join(QStringLiteral(" · "));
    return keys;
}

// The order matters: the members are chosen first, their keys measured next, and only then is the
// grid sized from the height that remains. The bands come last because they take their lengths
// from that geometry. One geometry serves all members, so every page has the same grid whatever
// the length of its own keys.
Report readableWeekly(const ReportTexts& texts, const SelectionFilter& filter,
                      const SchoolWeek& week, const WeeklySpec& spec, DataRows masters, DataRows dayRows,
                      std::function<void(Band&, const Geometry&)> addClosing, Expression addressee,
                      const QString& letter) {
    // The bands' functions outlive this call and the caller's reference, so they share this copy
    // of the week.
    const auto shared = std::make_shared<const SchoolWeek>(week);
    Report r;
    r.documentTitle = spec.title;
    r.page = onPaper(letterPortrait(), texts.options.paper);
    r.defaultFont = cambria(13);
    r.pageFooter = readableFooter(texts, false);
    const QSizeF content = contentSize(r.page);

    // Must come before the measuring, or the long keys of a member who is not printed would take
    // height from the others.
    masters = chosenRows(std::move(masters), filter);
    // The keys each printed member needs, and the room the longest of them takes.
    QHash<int, MemberKeys> keys;
    // The same font measures and prints the keys; with another one the wrapped line count would no
    // longer match the space reserved.
    QFont legendFont = cambria(11);
    legendFont.setPointSizeF(kLegendPoints);
    int legendLines = 1;
    bool anyHatch = false;
    for (const DataRow& row : masters) {
        const int id = row.value(QStringLiteral("INDEX")).toInt();
        const MemberKeys k = keysOf(spec, week, week.slotOf(spec.owner, id));
        // Stored under INDEX, the value the closing band looks up when it prints.
        keys.insert(id, k);
        anyHatch = anyHatch || k.hatched;
        // The longest legend sets the room for everyone. It starts from one line, so a member
        // without codes still leaves that line blank.
        legendLines = std::max(legendLines, wrappedLineCount(k.legend, legendFont, content.width()));
    }
    const qreal legendLine = lineSpacingPt(legendFont);
    // With two lines of codes and any hatching this is three legend lines plus 8 points; without
    // hatching, two lines plus 4.
    const qreal legendHeight = (anyHatch ? legendLine + 4 : 0) + legendLines * legendLine + 4;

    // The grid: as wide as the page allows, its rows as tall as the page's free height gives.
    Geometry g;
    g.hours = week.hours();
    const int days = std::max<int>(1, int(week.days().size()));
    // Only the grid head and day rows scale. The heading, closing and keys keep their sizes, so
    // their heights are taken off first.
    const qreal free = content.height() - pxToPt(44) - pxToPt(spec.gridTopPx) - pxToPt(spec.closingPx) -
                       legendHeight - 2;
    // Six head lines and two for each day: five school days make 16 lines, seven make 20.
    const int lines = 6 + 2 * days;
    const qreal rowScale = std::clamp(free / (lines * pxToPt(grid::kLine)), 0.6, kMostRowScale);
    // The texts follow the rows until they reach 12 points: at the cap, g.cellPoints comes to
    // exactly kLargestCellPoints. Rows scaled below 1 shrink the texts with them.
    const qreal fontScale = std::min(rowScale, kLargestCellPoints / pxToPt(11));
    g.line = rowScale * pxToPt(grid::kLine);
    g.cellPoints = fontScale * pxToPt(11);
    // Widens with larger texts but does not go below the designed width when the texts shrink.
    g.dayWidth = pxToPt(grid::kDayWidth) * std::max<qreal>(1, fontScale);
    const qreal margin = pxToPt(grid::kLeft);
    // At least one column is assumed, so a week without hours does not divide by zero below.
    const int n = std::max<int>(1, int(g.hours.size()));
    // The hours share the width left beside the day column, up to three times the designed width
    // each. A school with few hours therefore gets a grid narrower than the page, which the next
    // step centres.
    g.hourWidth = std::min((content.width() - 2 * margin - g.dayWidth) / n, 3 * pxToPt(grid::kHourWidth));
    g.left = (content.width() - (g.dayWidth + n * g.hourWidth)) / 2;
    // Back from points to pixels, the unit the heading's positions are given in.
    const qreal rightPx = (g.left + g.dayWidth + n * g.hourWidth) / pxToPt(1);

    Band master(spec.masterBand, pxToPt(spec.gridTopPx) + 6 * g.line);
    master.forceNewPage = true;
    addWeeklyHeading(master, texts, spec.title, rightPx, std::move(addressee));
    // The line ends at 120 pixels, above the teacher's grid at 130. The class sheet passes no
    // letter, and its grid starts at 104.
    if (!letter.isEmpty()) master.add(label(grid::kLeft, 100, 720, 20, letter, cambria(13)));
    addGridHead(master, pxToPt(spec.gridTopPx), g, texts.hours);

    // The keys are added below the designed closing height, so addClosing can place its parts at
    // their designed pixels.
    Band closing(QStringLiteral("kapanis"), pxToPt(spec.closingPx) + legendHeight);
    addClosing(closing, g);
    const qreal legendTop = pxToPt(spec.closingPx) + 2;
    if (anyHatch) {
        const QString hatchText = spec.hatchLegend;
        closing.elementsFor = [keys, hatchText, legendTop, legendLine, legendFont, g](const ExpressionContext& c,
                                                                                     QVector<Element>& out) {
            // Only members with hatched hours print this key, but its line stays reserved on every
            // page once one member needs it, so the codes start at the same height throughout.
            if (!keys.value(c.value(QStringLiteral("INDEX")).toInt()).hatched) return;
            out << Element::box(QRectF(g.left, legendTop + 1, 14, legendLine - 2), Frame::all(0.5)).withHatch();
            out << Element::staticText(QRectF(g.left + 18, legendTop, 500, legendLine), hatchText)
                       .withFont(legendFont);
        };
    }
    const qreal codesTop = legendTop + (anyHatch ? legendLine + 4 : 0);
    // The text is looked up for each member as the closing prints; an INDEX not among the keys
    // yields an empty legend.
    closing.add(Element::computed(QRectF(g.left, codesTop, content.width() - g.left, legendLines * legendLine),
                                  [keys](const ExpressionContext& c) -> QString {
                                      return keys.value(c.value(QStringLiteral("INDEX")).toInt()).legend;
                                  })
                    .withFont(legendFont)
                    .withAlignment(Qt::AlignLeft | Qt::AlignTop)
                    .withWordWrap());

    DataBand daysBand;
    daysBand.name = QStringLiteral("gunler");
    daysBand.source = DataSource::linked(std::move(dayRows), {spec.idColumn}, {QStringLiteral("INDEX")});
    // Must accept the same days that were counted for the row scale. Without it, weekend rows of a
    // five-day school would add lines the page height was not divided for.
    daysBand.filter = [shared](const ExpressionContext& c) {
        return shared->isSchoolDay(c.value(QStringLiteral("GUN_ID")).toInt());
    };
    daysBand.detail = dayRow(spec, g, shared);
    daysBand.footer = closing;
    // A member without any day rows still gets the totals and keys of the closing.
    daysBand.footerIfEmpty = true;

    DataBand members;
    members.name = spec.masterBand == QLatin1String("ogretmen") ? QStringLiteral("ogretmenler")
                                                                 : QStringLiteral("siniflar");
    members.source = DataSource::fromRows(std::move(masters));
    members.detail = master;
    members.keepTogether = true;
    members.children << daysBand;
    r.details << members;
    return r;
}

} // namespace

Report TeacherWeekForm::build(Database& db, const ReportTexts& texts, const SelectionFilter& filter,
                              const SchoolWeek& week) {
    if (!texts.options.readable) return build(db, texts, filter);
    // The grid starts at 130 pixels to clear the letter line, and the closing is 76 high for two
    // lines of text, the lower ending at 60.
    WeeklySpec spec{WeekOwner::Teacher,
                    QString::fromUtf8(kTitle),
                    QStringLiteral("ogretmen"),
                    QStringLiteral("OGRETMEN_ID"),
                    130,
                    76,
                    QStringLiteral("SINIF_"),
                    QStringLiteral("DERS_"),
                    QStringLiteral("Taralı kutular: dershanede ders olmayan ya da öğretmenin ders veremediği (kapalı) saatler")};
    const QString letter =
        texts.startDate.toString(QStringLiteral("dd.MM.yyyy")) +
        QStringLiteral(" tarihinde başlayan ders programınız ve nöbet gününüz aşağıdaki gibidir.");
    const QString principal = texts.principalName;
    return readableWeekly(
        texts, filter, week, spec, recordsOf(reportrows::teachersWithDutyDay(db)),
        recordsOf(reportrows::teacherWeekRows(db)),
        [principal](Band& closing, const Geometry& g) {
            // The grid's edges are in points while the labels are placed in pixels, hence the
            // division by pxToPt(1).
            const qreal rightPx = g.right() / pxToPt(1);
            const qreal leftPx = g.left / pxToPt(1);
            // A box without height and with only its top edge framed prints as a rule across the
            // grid's width.
            closing.add(Element::box(QRectF(g.left, pxToPt(8), g.right() - g.left, 0), Frame::edges(Qt::TopEdge, 0.75)));
            closing.add(computedAt(
                leftPx, 16, 440, 20,
                [](const ExpressionContext& c) -> QString {
                    return QStringLiteral("Öğretmenin Verdiği Toplam Ders Sayısı: ") + weeklyTotal(c);
                },
                cambria(13, true)));
            closing.add(computedAt(
                leftPx, 40, 440, 20,
                [](const ExpressionContext& c) -> QString {
                    return QStringLiteral("Nöbet Günü: ") + c.text(QStringLiteral("NOBET_GUN_ADI"));
                },
                cambria(13)));
            // The signature block hangs from the grid's right edge, so it moves with the width the
            // hours take.
            closing.add(label(rightPx - 240, 16, 240, 20, QStringLiteral("Dershane Müdürü"), cambria(13, true),
                              Qt::AlignCenter));
            closing.add(label(rightPx - 240, 40, 240, 20, principal, cambria(13), Qt::AlignCenter));
        },
        [](const ExpressionContext& c) -> QString { return QStringLiteral("Sayın : ") + c.text(QStringLiteral("ADI")); },
        letter);
}

Report ClassWeekForm::build(Database& db, const ReportTexts& texts, const SelectionFilter& filter,
                            const SchoolWeek& week) {
    if (!texts.options.readable) return build(db, texts, filter);
    // Without a letter line the grid can start at 104 pixels, and a single line of closing text,
    // ending at 36, fits in 40.
    WeeklySpec spec{WeekOwner::Class,
                    QString::fromUtf8(kTitle),
                    QStringLiteral("sinif"),
                    QStringLiteral("SINIF_ID"),
                    104,
                    40,
                    QStringLiteral("OGRETMEN_"),
                    QStringLiteral("DERS_"),
                    QStringLiteral("Taralı kutular: sınıfın dershanede olmadığı saatler")};
    return readableWeekly(
        texts, filter, week, spec, recordsOf(reportrows::classNames(db)),
        recordsOf(reportrows::classWeekRows(db)),
        [](Band& closing, const Geometry& g) {
            closing.add(Element::box(QRectF(g.left, pxToPt(8), g.right() - g.left, 0), Frame::edges(Qt::TopEdge, 0.75)));
            closing.add(computedAt(
                g.left / pxToPt(1), 16, 440, 20,
                [](const ExpressionContext& c) -> QString {
                    return QStringLiteral("Sinifin Aldığı Toplam Ders Sayısı: ") + weeklyTotal(c);
                },
                cambria(13, true)));
        },
        [](const ExpressionContext& c) -> QString {
            return QStringLiteral("Sınıf Adı : ") + c.text(QStringLiteral("SINIF_ADI"));
        },
        QString());
}

} // namespace torvik
