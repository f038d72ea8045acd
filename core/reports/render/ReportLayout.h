// The layout pass: breaks a report into pages of placed bands and cells with their texts resolved.
// Fitted texts are measured at a fixed reference resolution, never on a device, so the same layout
// serves the preview, the printer and a PDF file.
#pragma once

#include "render/ReportModel.h"

namespace torvik {

enum class BandKind {
    PageHeader,
    Title,
    ColumnHeader,
    Detail,       // detail band of a top-level data band
    SubDetail,    // detail band of a nested data band
    DetailHeader, // header of a data band's records
    DetailFooter, // footer of a data band's records
    GroupHeader,
    GroupFooter,
    Summary,
    PageFooter
};

// One element as it prints: page coordinates in points, the text resolved and the font settled.
struct PlacedCell {
    Element::Kind kind = Element::Kind::Text;
    QRectF rect;
    QString text;
    QFont font;
    QColor color;
    QColor background;
    bool hatched = false;
    Qt::Alignment alignment;
    bool wordWrap = false;
    bool clip = false;
    Frame frame;
};

struct PlacedBand {
    BandKind kind = BandKind::Detail;
    QString name;
    int column = -1;        // 0-based column of a flowing band; -1 for a band across the page
    QRectF rect;            // page coordinates in points
    bool overflows = false; // taller than an empty column: printed anyway, past the column's bottom
    QVector<PlacedCell> cells;

    QStringList texts() const;
};

struct LayoutPage {
    int number = 0; // 1-based
    QVector<PlacedBand> bands;

    QStringList texts() const; // every cell text of the page, in printing order
    QVector<const PlacedBand*> bandsNamed(const QString& name) const;
};

struct ReportLayout {
    QString documentTitle;
    QPageLayout pageLayout;
    QSizeF paperSize;   // the whole sheet in the layout's orientation, points
    QRectF contentRect; // inside the margins, points
    int columns = 1;
    qreal columnWidth = 0;
    qreal columnSpacing = 0;
    QVector<LayoutPage> pages;

    int pageCount() const { return int(pages.size()); }
    qreal columnLeft(int column) const { return contentRect.left() + column * (columnWidth + columnSpacing); }
};

// Lays the report out on its own page setup, or on another page (a printer's, chosen in the preview).
ReportLayout layoutReport(const Report& report);
ReportLayout layoutReport(const Report& report, const QPageLayout& page);

} // namespace torvik
