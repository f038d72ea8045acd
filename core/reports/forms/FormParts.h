// Pieces the report layouts share: the store's rows as records, lengths in form-designer pixels, the report
// fonts, the maker's page footer and the timetable grid of the weekly reports.
#pragma once
#include "ReportForms.h"
#include "render/ReportModel.h"

namespace torvik::forms {

// Rows the store read as report records, keyed by their column names.
DataRows recordsOf(const ResultSet& rows);

// A rectangle given in 96-dpi pixels of the form designer, in points.
inline QRectF px(qreal x, qreal y, qreal w, qreal h) {
    return QRectF(pxToPt(x), pxToPt(y), pxToPt(w), pxToPt(h));
}

// Fonts sized in pixels as the layouts give them; Cambria and Arial resolve to their metric twins.
QFont cambria(qreal pixels, bool bold = false);
QFont arial(qreal pixels);
QFont underlined(QFont font);

inline const QColor kNavy{0, 0, 128};

// Content width of a Letter portrait page with the reports' margins, in pixels.
inline constexpr qreal kLetterContentPx = 740;

// A text element in pixels.
Element label(qreal x, qreal y, qreal w, qreal h, const QString& text, const QFont& font,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// A text across the band's width from x (centred titles and footers).
Element across(qreal y, qreal h, const QString& text, const QFont& font,
               Qt::Alignment align = Qt::AlignCenter);
Element computedAt(qreal x, qreal y, qreal w, qreal h, Expression e, const QFont& font,
                   Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

// Texts fitted with the others of their region on the page: one size for all, no smaller than 6 points,
// each line of a cell breaking onto a second before it shrinks (a third for the names heading a column).
inline constexpr qreal kSmallestPoints = 6;
inline TextFit regionFit(const QString& region, int maxLines = 2) {
    return TextFit{kSmallestPoints, maxLines, 1, region};
}

// A cell of two lines, the value of upperColumn above the value of lowerColumn, both fitted into rect
// with the other cells of `region`.
Element twoLines(const QRectF& rect, const QString& upperColumn, const QString& lowerColumn,
                 const QFont& font, const QString& region = QStringLiteral("hucre"));

// A field of the lists, fitted with the rest of its column on the page instead of being cut.
Element listField(const QRectF& rect, const QString& column, const QString& region);

// The readable layout's page footer: the school's name and the week with the print date at the left,
// "Sayfa n / m" at the right, and with `maker` the maker's name and web address in the middle as the
// designed footer has them.
Band readableFooter(const ReportTexts& texts, bool maker);
// "Hafta 1 · Basım tarihi: 16.09.2024".
QString weekAndDate(const ReportTexts& texts);

// Master rows the filter accepts, by their INDEX.
DataRows chosenRows(DataRows rows, const SelectionFilter& filter);

// The heading of a weekly timetable: the school's name, the title, the addressee line at the grid's left
// and the product mark with the maker's web address ending at `rightPx`.
void addWeeklyHeading(Band& b, const ReportTexts& texts, const QString& title, qreal rightPx, Expression addressee);

// The sum of TOPLAM_DERS_SAATI over the rows of a footer.
QString weeklyTotal(const ExpressionContext& c);

// How many lines a text (a legend) takes at its font's size, wrapped to `width` points.
int wrappedLineCount(const QString& text, const QFont& font, qreal width);

// The page of the content: its size in points inside the margins.
QSizeF contentSize(const PageSetup& page);

// The page footer of the lists: the maker's name centred, its web address below, "Sayfa n" at the right.
Band makerFooter();

// Letter portrait with the margins of the printed lists.
PageSetup letterPortrait(int zoomPercent = 100);

// The weekly timetable grid: a 57-pixel day column and sixteen 40-pixel hour columns.
namespace grid {
inline constexpr qreal kLeft = 21; // centres the 697-pixel grid on the Letter content width
inline constexpr qreal kDayWidth = 57;
inline constexpr qreal kHourWidth = 40;
inline constexpr qreal kLine = 14;
inline constexpr qreal kHeadHeight = 6 * kLine;
inline constexpr qreal hourX(int h) {
    return kLeft + kDayWidth + (h - 1) * kHourWidth;
}
inline constexpr qreal kRight = hourX(kHours + 1);
// A rule as wide as the grid at height y.
Element rule(qreal y);
// Adds the head at height y: "Ders" with the hour numbers, "H.İçi" and "H.Sonu" with the entry and exit
// times, and "Gün" over the day column.
void addHead(Band& band, qreal y, const HourTexts& hours);
// One day of a timetable, two lines high: the day name on the lower line of the day cell, and in hour
// cell h the column upperPrefix+h above lowerPrefix+h.
Band dayRow(const QString& name, const QString& upperPrefix, const QString& lowerPrefix);
} // namespace grid

} // namespace torvik::forms
