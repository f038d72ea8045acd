// Shared pieces of the report layouts.
#include "FormParts.h"

#include "Database.h"
#include "ReportFonts.h"
#include "render/TextFitting.h"

namespace torvik::forms {

// Turns query results into records and builds the elements and bands that the report layouts are
// put together from. Positions and font sizes come in as designer pixels and are converted to
// points here, 12 pixels becoming 9 points. The small element builders feed the headings, footers
// and timetable grid. Texts given the same region name are fitted together, so a cell's final size
// can depend on its neighbours.
DataRows recordsOf(const ResultSet& rs) {
    DataRows rows;
    rows.reserve(rs.rows.size());
    for (const auto& values : rs.rows) {
        DataRow row;
        // Stops at the shorter of the two lists: five columns with three values give a record of
        // three entries.
        for (int c = 0; c < rs.columns.size() && c < values.size(); ++c) row.insert(rs.columns[c], values[c]);
        rows.append(std::move(row));
    }
    return rows;
}

QFont cambria(qreal pixels, bool bold) {
    return reportFont(QStringLiteral("Cambria"), pxToPt(pixels), bold);
}

QFont arial(qreal pixels) {
    return reportFont(QStringLiteral("Arial"), pxToPt(pixels));
}

// Takes the font by value, so the caller's own font stays without the underline.
QFont underlined(QFont font) {
    font.setUnderline(true);
    return font;
}

Element label(qreal x, qreal y, qreal w, qreal h, const QString& text, const QFont& font,
              Qt::Alignment align) {
    return Element::staticText(px(x, y, w, h), text).withFont(font).withAlignment(align);
}

// The width passed is 0 because spanningWidth() takes the extent from the band.
Element across(qreal y, qreal h, const QString& text, const QFont& font, Qt::Alignment align) {
    return Element::staticText(px(0, y, 0, h), text).withFont(font).withAlignment(align).spanningWidth();
}

Element computedAt(qreal x, qreal y, qreal w, qreal h, Expression e, const QFont& font, Qt::Alignment align) {
    return Element::computed(px(x, y, w, h), std::move(e)).withFont(font).withAlignment(align);
}

Element twoLines(const QRectF& rect, const QString& upperColumn, const QString& lowerColumn,
                 const QFont& font, const QString& region) {
    // The column names are captured by value, since the expression is evaluated later, row by row,
    // when the arguments are gone.
    return Element::computed(rect,
                             [upperColumn, lowerColumn](const ExpressionContext& c) -> QString {
                                 return c.text(upperColumn) + QLatin1Char('\n') + c.text(lowerColumn);
                             })
        .withFont(font)
        .withAlignment(Qt::AlignCenter)
        .fittedIn(region, regionFit(region));
}

Element listField(const QRectF& rect, const QString& column, const QString& region) {
    return Element::field(rect, column).fittedIn(region, regionFit(region));
}

QString weekAndDate(const ReportTexts& texts) {
    return QStringLiteral("Hafta %1 · Basım tarihi: %2")
        .arg(texts.week)
        .arg(texts.printDate.toString(QStringLiteral("dd.MM.yyyy")));
}

// Both text lines are 16 pixels high, at 8 and 24, so they end at 40 inside the 44-pixel band.
// Left, centre and right texts all span the full width and are kept apart by alignment alone.
Band readableFooter(const ReportTexts& texts, bool maker) {
    Band b(QStringLiteral("altlik"), pxToPt(44));
    const QFont font = cambria(12);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    b.add(Element::rule(pxToPt(4), 0.5));
    b.add(Element::staticText(px(0, 8, 0, 16), texts.schoolName).withFont(cambria(12, true)).withAlignment(left).spanningWidth());
    b.add(Element::staticText(px(0, 24, 0, 16), weekAndDate(texts)).withFont(font).withAlignment(left).spanningWidth());
    if (maker) {
        b.add(across(8, 16, QString::fromUtf8(kMakerName), cambria(12, true)));
        b.add(across(24, 16, QString::fromUtf8(kMakerWeb), font));
    }
    b.add(Element::pageNumber(px(0, 8, 0, 16), QStringLiteral("Sayfa %1 / %2"))
              .withFont(font)
              .withAlignment(Qt::AlignRight | Qt::AlignVCenter)
              .spanningWidth());
    return b;
}

// A disabled filter passes the rows through untouched. Otherwise accepted rows are moved out of
// the local copy in their original order.
DataRows chosenRows(DataRows rows, const SelectionFilter& filter) {
    if (!filter.enabled) return rows;
    DataRows kept;
    for (DataRow& r : rows)
        if (filter.accepts(r.value(QStringLiteral("INDEX")).toLongLong())) kept.append(std::move(r));
    return kept;
}

// The band's height is left to the caller; the lowest text ends at 92 pixels (76 + 16), so the
// band needs at least that much room.
void addWeeklyHeading(Band& b, const ReportTexts& texts, const QString& title, qreal rightPx, Expression addressee) {
    b.add(across(0, 24, texts.schoolName, cambria(16, true)));
    b.add(across(26, 28, title, cambria(19, true)).withColor(kNavy));
    b.add(computedAt(grid::kLeft, 60, 480, 22, std::move(addressee), cambria(15)));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    b.add(label(rightPx - 240, 58, 240, 18, QString::fromUtf8(kProductMark), cambria(12, true), right));
    b.add(label(rightPx - 240, 76, 240, 16, QString::fromUtf8(kMakerWeb), cambria(11), right));
}

QString weeklyTotal(const ExpressionContext& c) {
    // The sum is rounded to the nearest whole number, so 29.6 prints as 30.
    return QString::number(qRound64(c.sum(QStringLiteral("TOPLAM_DERS_SAATI"))));
}

// The font must be sized in points, as cambria() and arial() do, because pointSizeF() gives -1 for
// one sized in pixels.
int wrappedLineCount(const QString& text, const QFont& font, qreal width) {
    if (text.isEmpty()) return 0;
    int lines = 0;
    for (const FittedParagraph& p : layTextAt(text, font, QRectF(0, 0, width, 1), font.pointSizeF(), TextFit{}))
        lines += int(p.text.count(QLatin1Char('\n'))) + 1;
    return lines;
}

QSizeF contentSize(const PageSetup& page) {
    const QPageLayout layout = page.pageLayout();
    QSizeF mm = page.pageSize.size(QPageSize::Millimeter);
    // Swaps the sides only when the paper's shape disagrees with the orientation, so a size
    // already wider than high is not turned back. Landscape Letter goes from 215.9 x 279.4 mm to
    // 279.4 x 215.9.
    if ((page.orientation == QPageLayout::Landscape) != (mm.width() > mm.height())) mm.transpose();
    const QMarginsF m = page.marginsMm;
    return QSizeF(mmToPt(mm.width() - m.left() - m.right()), mmToPt(mm.height() - m.top() - m.bottom()));
}

// Uses the same band height and text positions as readableFooter(), so a change to one layout
// should be matched in the other.
Band makerFooter() {
    Band b(QStringLiteral("altlik"), pxToPt(44));
    const QFont font = cambria(12);
    b.add(Element::rule(pxToPt(4), 0.5));
    b.add(across(8, 16, QString::fromUtf8(kMakerName), cambria(12, true)));
    b.add(across(24, 16, QString::fromUtf8(kMakerWeb), font));
    b.add(Element::pageNumber(px(0, 8, 0, 16))
              .withFont(font)
              .withAlignment(Qt::AlignRight | Qt::AlignVCenter)
              .spanningWidth());
    return b;
}

PageSetup letterPortrait(int zoomPercent) {
    PageSetup p;
    p.pageSize = QPageSize(QPageSize::Letter);
    p.orientation = QPageLayout::Portrait;
    // Leaves 195.9 mm of the 215.9 mm width, about 740 pixels, which is what kLetterContentPx
    // relies on.
    p.marginsMm = QMarginsF(10, 10, 10, 10);
    p.zoomPercent = zoomPercent;
    return p;
}

namespace grid {

namespace {
Element cell(qreal x, qreal y, qreal w, qreal h, const QString& text, const QFont& font, const QString& region) {
    return Element::staticText(px(x, y, w, h), text)
        .withFont(font)
        .withAlignment(Qt::AlignCenter)
        .fittedIn(region, regionFit(region))
        .withFrame(Frame::all(0.5));
}
} // namespace

void addHead(Band& band, qreal y, const HourTexts& hours) {
    const QFont font = cambria(11);
    const QFont bold = cambria(11, true);
    // Separate regions let long entry times shrink without shrinking the labels or hour numbers.
    const QString labels = QStringLiteral("etiket"), numbers = QStringLiteral("saatno"),
                  times = QStringLiteral("saatler");
    band.add(cell(kLeft, y, kDayWidth, kLine, QStringLiteral("Ders"), bold, labels));
    band.add(cell(kLeft, y + kLine, kDayWidth, 2 * kLine, QStringLiteral("H.İçi"), bold, labels));
    band.add(cell(kLeft, y + 3 * kLine, kDayWidth, 2 * kLine, QStringLiteral("H.Sonu"), bold, labels));
    band.add(cell(kLeft, y + 5 * kLine, kDayWidth, kLine, QStringLiteral("Gün"), bold, labels));
    for (int h = 1; h <= kHours; ++h) {
        const qreal x = hourX(h);
        band.add(cell(x, y, kHourWidth, kLine, QString::number(h), bold, numbers));
        // Rows 1 and 2 line up with the "H.İçi" label and rows 3 and 4 with "H.Sonu", so the order
        // of the texts in hours[h] must match.
        for (int row = 1; row <= 4; ++row)
            band.add(cell(x, y + row * kLine, kHourWidth, kLine, hours[h][row], font, times));
        // Empty frame that carries the "Gün" line across the hour columns.
        band.add(Element::box(px(x, y + 5 * kLine, kHourWidth, kLine), Frame::all(0.5)));
    }
}

Element rule(qreal y) {
    // A box of zero height with only its top edge framed draws as a single line.
    return Element::box(px(kLeft, y, kRight - kLeft, 0), Frame::edges(Qt::TopEdge, 0.75));
}

Band dayRow(const QString& name, const QString& upperPrefix, const QString& lowerPrefix) {
    Band b(name, pxToPt(2 * kLine));
    const QFont font = cambria(11);
    // The frame covers both lines while the name field below fills only the lower one, so the
    // frame is a separate element.
    b.add(Element::box(px(kLeft, 0, kDayWidth, 2 * kLine), Frame::all(0.5)));
    b.add(Element::field(px(kLeft, kLine, kDayWidth, kLine), QStringLiteral("GUN_ADI"))
              .withFont(cambria(11, true))
              .withAlignment(Qt::AlignCenter)
              .fittedIn(QStringLiteral("gunler"), regionFit(QStringLiteral("gunler"))));
    for (int h = 1; h <= kHours; ++h) {
        const qreal x = hourX(h);
        b.add(Element::box(px(x, 0, kHourWidth, 2 * kLine), Frame::all(0.5)));
        // The hour number completes the column name: a prefix "X" reads "X3" for hour 3. The
        // records must therefore hold both columns for hours 1 to kHours.
        b.add(twoLines(px(x, 0, kHourWidth, 2 * kLine), upperPrefix + QString::number(h),
                       lowerPrefix + QString::number(h), font));
    }
    return b;
}

} // namespace grid

} // namespace torvik::forms
