// The band report model: a report is pages of bands (title, headers, details, sub-details, groups,
// footers) whose elements show static texts, fields of in-memory rows, computed texts and page numbers.
#pragma once

#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace torvik {

// Layout lengths are points (1/72 inch). Layouts given in millimetres or in screen pixels of a 96-dpi
// form designer convert with these; the painter converts points with each device's own resolution.
constexpr qreal mmToPt(qreal mm) {
    return mm * 72.0 / 25.4;
}
constexpr qreal pxToPt(qreal px96) {
    return px96 * 0.75;
}
constexpr qreal ptToMm(qreal pt) {
    return pt * 25.4 / 72.0;
}

// One record of a data set: column name to value.
using DataRow = QVariantMap;
using DataRows = QVector<DataRow>;

// What an expression, a field or a condition sees while a band is laid out.
class ExpressionContext {
public:
    const DataRow* row = nullptr;    // the band's own record; null in headers, footers and page bands
    QVector<const DataRow*> masters; // the enclosing records, outermost first
    std::span<const DataRow> rows;   // records covered by a header or footer (a group, a sub-detail)
    int recordNumber = 0;            // 1-based position of `row` among its data band's records
    int pageNumber = 0;              // page the band lands on; 0 while a block is only measured

    // The value of `column` in the band's record, else in the nearest master record that has it.
    QVariant value(const QString& column) const;
    QString text(const QString& column) const { return value(column).toString(); }
    // Sum of `column` over `rows` (non-numeric values count as 0).
    double sum(const QString& column) const;
    int count() const { return int(rows.size()); }
};

// Give lambdas an explicit "-> QString": with QT_USE_QSTRINGBUILDER a deduced return type would be a
// string builder that refers to temporaries already destroyed when the function returns.
using Expression = std::function<QString(const ExpressionContext&)>;
using Condition = std::function<bool(const ExpressionContext&)>;

// Where the records of a data band come from: a fixed list, the records linked to the master record by
// key columns (indexed once, so large sub-detail tables stay fast), or any function of the master.
class DataSource {
public:
    DataSource();
    static DataSource fromRows(DataRows rows);
    // Records of `rows` whose `childKeys` equal the master context's values of `masterKeys`, in the order
    // of `rows`. Values compare by their text, so an integer key matches the same number held as text.
    static DataSource linked(DataRows rows, const QStringList& childKeys, const QStringList& masterKeys);
    static DataSource fromFunction(std::function<DataRows(const ExpressionContext& master)> fetch);

    DataRows rowsFor(const ExpressionContext& master) const;

private:
    struct Impl;
    std::shared_ptr<const Impl> d;
};

// Lines drawn on chosen sides of an element's rectangle. The width is in points, so a 1-point frame is
// as thick on a 1200-dpi printer as on the screen.
struct Frame {
    Qt::Edges sides;
    qreal width = 1.0;
    QColor color = Qt::black;

    static Frame all(qreal width = 1.0) {
        return {Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge, width, Qt::black};
    }
    static Frame edges(Qt::Edges sides, qreal width = 1.0) { return {sides, width, Qt::black}; }
    bool isVisible() const { return sides != Qt::Edges() && width > 0; }
};

// How a text is made to fit its rectangle instead of being cut. A '\n' starts a paragraph; each
// paragraph has a line of its own. The text either stays on one line per paragraph with the font
// shrunk (each paragraph on its own, down to minPointSize), or wraps at word boundaries onto at most
// maxLines lines per paragraph at one common size (down to minPointSize), whichever keeps the larger
// font. When neither fits above the floor, the font goes below it and over-long words break, so the
// text always shows whole.
//
// With a region, the texts of one page that name the same region print at one size: each first
// breaks onto further lines (up to maxLines) at word boundaries before it shrinks, the size the most
// demanding of them needs is used for all, and none goes below minPointSize: a text that needs less
// wraps onto more lines instead (breaking a word only when it alone is wider than the cell). So the
// names heading a page, or the lessons in its cells, never differ in size from cell to cell.
struct TextFit {
    qreal minPointSize = 7;
    int maxLines = 2;
    qreal padding = 1; // points kept free at the left and the right
    QString region{};  // empty: the text is fitted on its own
};

// One printed item of a band. Coordinates are points relative to the band's top-left corner.
struct Element {
    enum class Kind {
        Text,       // `text` as given
        Field,      // the value of column `text` (see ExpressionContext::value)
        Computed,   // the result of `expression`
        PageNumber, // `text` with %1 replaced by the page number and %2 by the number of pages
        Box         // only the frame and background
    };

    Kind kind = Kind::Text;
    QRectF rect;
    QString text;
    Expression expression;
    std::optional<QFont> font; // unset: the report's default font
    QColor color = Qt::black;
    QColor background; // invalid: transparent
    bool hatched = false; // light diagonal lines over the background: an hour that is not the school's
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    bool clip = false;      // cut the text at the rectangle, as a fixed-size cell does
    bool spanWidth = false; // the width reaches from rect.x() to the band's right edge
    Frame frame;
    std::optional<TextFit> fit; // set: the text is fitted (see TextFit) and never clipped

    static Element staticText(const QRectF& rect, const QString& text);
    static Element field(const QRectF& rect, const QString& column);
    static Element computed(const QRectF& rect, Expression expression);
    static Element pageNumber(const QRectF& rect, const QString& format = QStringLiteral("Sayfa %1"));
    static Element box(const QRectF& rect, const Frame& frame = Frame::all());
    // A horizontal rule across the band at height y.
    static Element rule(qreal y, qreal width = 1.0);

    Element& withFont(const QFont& f) {
        font = f;
        return *this;
    }
    Element& withColor(const QColor& c) {
        color = c;
        return *this;
    }
    Element& withBackground(const QColor& c) {
        background = c;
        return *this;
    }
    Element& withHatch(bool on = true) {
        hatched = on;
        return *this;
    }
    Element& withAlignment(Qt::Alignment a) {
        alignment = a;
        return *this;
    }
    Element& withFrame(const Frame& f) {
        frame = f;
        return *this;
    }
    Element& withWordWrap(bool on = true) {
        wordWrap = on;
        return *this;
    }
    Element& withClip(bool on = true) {
        clip = on;
        return *this;
    }
    Element& fitted(const TextFit& f = {}) {
        fit = f;
        clip = false;
        wordWrap = false;
        return *this;
    }
    // Fitted with the texts of the same region on the page (see TextFit::region).
    Element& fittedIn(const QString& region, TextFit f) {
        f.region = region;
        return fitted(f);
    }
    Element& spanningWidth(bool on = true) {
        spanWidth = on;
        return *this;
    }
};

// A horizontal strip of fixed height. Forced breaks apply only when the page or column already holds
// flowing bands, so the first band of a report never leaves an empty page behind.
struct Band {
    QString name;
    qreal height = 0;
    QVector<Element> elements;
    // Elements that depend on the record, added after `elements` each time the band prints: cells that
    // span several hours, or that only some records have.
    std::function<void(const ExpressionContext&, QVector<Element>&)> elementsFor;
    bool forceNewPage = false;
    bool forceNewColumn = false;
    Condition printIf; // unset: always printed

    Band() = default;
    Band(const QString& bandName, qreal bandHeight) : name(bandName), height(bandHeight) {}
    Band& add(const Element& e) {
        elements.append(e);
        return *this;
    }
};

// A group break inside a data band: when the key changes between consecutive records, the footer of the
// old group and the header of the new one print. Levels of one data band nest, outermost first.
struct GroupLevel {
    QString name;
    QString keyColumn; // used when `key` is unset
    std::function<QVariant(const ExpressionContext&)> key;
    std::optional<Band> header; // context: the group's first record and all its rows
    std::optional<Band> footer; // context: the group's last record and all its rows
    bool forceNewPage = false;  // every group after the first starts a new page
};

// Records of a source, each printed as the detail band followed by its sub-details (children), which
// see the record as their master. Top-level data bands print as details, nested ones as sub-details.
struct DataBand {
    QString name;
    DataSource source;
    Condition filter; // unset: every record
    Band detail;
    std::optional<Band> header; // before the records; context: the master record and all rows
    std::optional<Band> footer; // after the records; context as the header
    bool headerIfEmpty = true;  // print header and footer also when the source yields no record
    bool footerIfEmpty = true;
    QVector<GroupLevel> groups;
    QVector<DataBand> children;
    // Move a record's detail band with all its sub-details to the next column or page when the whole
    // block does not fit in the space left but would fit in an empty column.
    bool keepTogether = false;
};

struct PageSetup {
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};
    int columns = 1;
    qreal columnSpacing = 0; // points between columns
    qreal columnWidth = 0;   // points; 0 = the content width shared equally
    int zoomPercent = 100;   // initial zoom of the preview

    QPageLayout pageLayout() const;
};

// A whole report. Bands print in this order on a page: page header (every page), title (first page
// only), column header (top of every column), then the data bands and the summary in flow, and the page
// footer at the bottom of every page. Page bands span the content width; flowing bands one column.
struct Report {
    QString documentTitle;
    PageSetup page;
    QFont defaultFont;
    std::optional<Band> pageHeader;
    std::optional<Band> title;
    std::optional<Band> columnHeader;
    QVector<DataBand> details;
    std::optional<Band> summary;
    std::optional<Band> pageFooter;
    bool pageFooterOnLastPage = true;

    Report();
};

} // namespace torvik
