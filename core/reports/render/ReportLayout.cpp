// Page and column breaking of a band report. One traversal of the data bands serves both for placing
// bands and for measuring a block that must stay together, so the two can never disagree.
#include "render/ReportLayout.h"

#include "render/TextFitting.h"

#include <QHash>

#include <algorithm>

namespace torvik {

// Boxes are left out because they carry no text. A fitted text gives one entry per paragraph once
// it has been laid out.
QStringList PlacedBand::texts() const {
    QStringList out;
    for (const PlacedCell& c : cells)
        if (c.kind != Element::Kind::Box) out << c.text;
    return out;
}

QStringList LayoutPage::texts() const {
    QStringList out;
    for (const PlacedBand& b : bands) out << b.texts();
    return out;
}

// The pointers refer into this page's own list and hold only until that list changes or the page
// goes away.
QVector<const PlacedBand*> LayoutPage::bandsNamed(const QString& name) const {
    QVector<const PlacedBand*> out;
    for (const PlacedBand& b : bands)
        if (b.name == name) out << &b;
    return out;
}

namespace {

// Positions are sums of fractional heights, so a band that exactly fills a column may end a hair
// below its bottom. This slack keeps such a band from being moved on or marked as overflowing.
constexpr qreal kEpsilon = 1e-6;

// QPageLayout rounds to whole points; bands are placed from the exact definition instead.
qreal pointsPerUnit(QPageLayout::Unit unit) {
    switch (unit) {
    case QPageLayout::Millimeter:
        return 72.0 / 25.4;
    case QPageLayout::Point:
        return 1.0;
    case QPageLayout::Inch:
        return 72.0;
    case QPageLayout::Pica:
        return 12.0;
    case QPageLayout::Didot:
        return 1.07;
    case QPageLayout::Cicero:
        return 12.84;
    }
    return 1.0;
}

// Works in points from the size's own definition: the 210 mm of A4 become about 595.28 points,
// where whole points would give 595. A size without a usable definition falls back to the layout's
// full rectangle.
QSizeF exactPaperSize(const QPageLayout& page) {
    const QPageSize size = page.pageSize();
    QSizeF s = size.definitionSize() * pointsPerUnit(QPageLayout::Unit(size.definitionUnits()));
    if (s.isEmpty()) s = page.fullRect(QPageLayout::Point).size();
    const bool wide = s.width() > s.height();
    // Turns the sheet only when its shape disagrees with the orientation, so a size that is
    // already wide is not turned back to upright for a landscape page.
    if ((page.orientation() == QPageLayout::Landscape) != wide) s.transpose();
    return s;
}

bool prints(const Band& b, const ExpressionContext& ctx) {
    return !b.printIf || b.printIf(ctx);
}

// Prepares the context for the rows below a master record. The master's row joins the end of
// masters, so the nearest master is last; its rows and record number are not carried over, as they
// describe the master's level.
ExpressionContext childContext(const ExpressionContext& master) {
    ExpressionContext ctx;
    ctx.masters = master.masters;
    if (master.row) ctx.masters.append(master.row);
    ctx.pageNumber = master.pageNumber;
    return ctx;
}

// Walks the records of a data band with its groups and sub-details, handing every band to the visitor:
//   band(const Band&, BandKind, const ExpressionContext&)  a band to print (or to measure)
//   requestNewPage()                                      a group asks for a fresh page
//   beginRecord(const DataBand&, const ExpressionContext&, int depth)  before a record's detail band
template <class Visitor>
void traverse(Visitor& v, const DataBand& db, const ExpressionContext& master, int depth) {
    const ExpressionContext base = childContext(master);
    DataRows rows = db.source.rowsFor(master);
    // Filtering comes first, so record numbers, group changes and the spans given to headers and
    // footers count only the rows kept. The filter sees a row and its masters, but gets no record
    // number.
    if (db.filter) {
        DataRows kept;
        kept.reserve(rows.size());
        for (const DataRow& r : rows) {
            ExpressionContext c = base;
            c.row = &r;
            if (db.filter(c)) kept.append(r);
        }
        rows = std::move(kept);
    }
    const int n = int(rows.size());
    const int levels = int(db.groups.size());
    // The spans and row pointers handed out refer into rows, so it must not be resized or
    // reordered from here on.
    auto span = [&rows](int from, int to) {
        return std::span<const DataRow>(rows.constData() + from, to - from);
    };

    ExpressionContext all = base;
    all.rows = span(0, n);
    if (db.header && (n > 0 || db.headerIfEmpty)) v.band(*db.header, BandKind::DetailHeader, all);

    // Group keys once per record; change[i] is the outermost level whose key differs from record i-1.
    QVector<QVector<QVariant>> keys(n);
    // Two levels with the keys (A,1), (A,2), (B,2) give change 0, 1, 0: the third record restarts
    // both levels although its inner key is equal, because a change outside ends the groups
    // within. A record whose keys all match gets change equal to levels and so opens and closes
    // nothing.
    QVector<int> change(n, 0);
    for (int i = 0; i < n && levels > 0; ++i) {
        ExpressionContext c = base;
        c.row = &rows[i];
        c.recordNumber = i + 1;
        keys[i].resize(levels);
        for (int l = 0; l < levels; ++l) {
            const GroupLevel& g = db.groups[l];
            keys[i][l] = g.key ? g.key(c) : rows[i].value(g.keyColumn);
        }
        if (i == 0) continue;
        change[i] = levels;
        for (int l = 0; l < levels; ++l)
            if (keys[i][l] != keys[i - 1][l]) {
                change[i] = l;
                break;
            }
    }
    // Returns the exclusive end of the group that begins at start. With change 0, 1, 0 the level 0
    // group from record 0 ends at 2 and the level 1 group at 1. A group header needs this look
    // ahead, as it prints before its rows are walked.
    auto groupEnd = [&](int start, int level) {
        int j = start + 1;
        while (j < n && change[j] > level) ++j;
        return j;
    };

    QVector<int> groupStart(levels, 0);
    // The footer gets the last row of its group as the current one; end is the exclusive index
    // and, counted from 1, also that row's number. It reads groupStart, so a level must be closed
    // before its next group overwrites the start.
    auto closeGroup = [&](int level, int end) {
        const GroupLevel& g = db.groups[level];
        if (!g.footer) return;
        ExpressionContext c = base;
        c.row = &rows[end - 1];
        c.recordNumber = end;
        c.rows = span(groupStart[level], end);
        v.band(*g.footer, BandKind::GroupFooter, c);
    };

    for (int i = 0; i < n; ++i) {
        // The first record opens all levels. Later ones close from the innermost level outwards
        // and open from the outermost inwards, which keeps the groups nested.
        const int first = i == 0 ? 0 : change[i];
        if (i > 0)
            for (int l = levels - 1; l >= first; --l) closeGroup(l, i);
        for (int l = first; l < levels; ++l) {
            groupStart[l] = i;
            const GroupLevel& g = db.groups[l];
            // Asked for even when the group has no header; the break then falls before the next
            // band that prints.
            if (g.forceNewPage) v.requestNewPage();
            if (!g.header) continue;
            ExpressionContext c = base;
            c.row = &rows[i];
            c.recordNumber = i + 1;
            c.rows = span(i, groupEnd(i, l));
            v.band(*g.header, BandKind::GroupHeader, c);
        }
        ExpressionContext rec = base;
        rec.row = &rows[i];
        rec.recordNumber = i + 1;
        // This record's group headers have already been handed over, so a block kept together
        // starts at the detail band and does not include them.
        v.beginRecord(db, rec, depth);
        v.band(db.detail, depth == 0 ? BandKind::Detail : BandKind::SubDetail, rec);
        // The record becomes the master of its children, and the recursion finishes all their
        // bands before the next record starts.
        for (const DataBand& child : db.children) traverse(v, child, rec, depth + 1);
    }
    if (n > 0)
        for (int l = levels - 1; l >= 0; --l) closeGroup(l, n);

    if (db.footer && (n > 0 || db.footerIfEmpty)) v.band(*db.footer, BandKind::DetailFooter, all);
}

// Adds up the heights of the bands a record would print, ignoring breaks.
struct Measurer {
    qreal total = 0;
    void band(const Band& b, BandKind, const ExpressionContext& ctx) {
        if (prints(b, ctx)) total += b.height;
    }
    void requestNewPage() {}
    void beginRecord(const DataBand&, const ExpressionContext&, int) {}

    // Gives the height of the detail band and of everything traverse() yields below it, sub-detail
    // headers, footers and groups included. A band whose condition fails adds nothing.
    static qreal record(const DataBand& db, const ExpressionContext& rec) {
        Measurer m;
        m.band(db.detail, BandKind::Detail, rec);
        for (const DataBand& child : db.children) traverse(m, child, rec, 1);
        return m.total;
    }
};

// Places the bands that traverse() yields, moving y down the current column. Headers and the title
// do not set the content flags, only flowing bands do; this stops a band too tall for a column
// from causing break after break. An object serves one run, since run() moves the result out.
class Paginator {
public:
    Paginator(const Report& report, const QPageLayout& page) : rep(report) {
        out.documentTitle = report.documentTitle;
        out.pageLayout = page;
        out.paperSize = exactPaperSize(page);
        const QMarginsF m = page.margins() * pointsPerUnit(page.units());
        out.contentRect = QRectF(QPointF(0, 0), out.paperSize).marginsRemoved(m);
        out.columns = std::max(1, report.page.columns);
        out.columnSpacing = std::max<qreal>(0, report.page.columnSpacing);
        // Without a given width the columns share what the gaps leave: 500 points with two columns
        // and a spacing of 20 make 240 each.
        out.columnWidth =
            report.page.columnWidth > 0
                ? report.page.columnWidth
                : (out.contentRect.width() - (out.columns - 1) * out.columnSpacing) / out.columns;
    }

    ReportLayout run() {
        // A page must exist before the first band arrives, because band() writes to the last page.
        // finish() has to wait for the end, when the number of pages is known.
        startPage();
        const ExpressionContext root;
        for (const DataBand& db : rep.details) traverse(*this, db, root, 0);
        if (rep.summary) band(*rep.summary, BandKind::Summary, root);
        finish();
        return std::move(out);
    }

    // Visitor interface of traverse().
    void band(const Band& b, BandKind kind, const ExpressionContext& context) {
        ExpressionContext ctx = context;
        ctx.pageNumber = pageNumber();
        // Tested before any break, so a band that does not print moves nothing and leaves a
        // pending page request for the next one. The page number is set again after the breaks, as
        // the band's texts may show it.
        if (!prints(b, ctx)) return;
        applyBreaks(b);
        if (y + b.height > colBottom + kEpsilon && columnHasContent) newColumn();
        ctx.pageNumber = pageNumber();
        const QRectF rect(out.columnLeft(column), y, out.columnWidth, b.height);
        PlacedBand placed = build(b, kind, rect, column, ctx);
        // A band still too low here does not fit even in a column without flowing content. It is
        // placed all the same and marked.
        placed.overflows = y + b.height > colBottom + kEpsilon;
        append(currentPage(), std::move(placed));
        y += b.height;
        columnHasContent = pageHasContent = true;
    }

    // Only sets a flag, so several group levels asking at the same record cause a single break.
    void requestNewPage() { pendingNewPage = true; }

    void beginRecord(const DataBand& db, const ExpressionContext& rec, int) {
        if (!db.keepTogether) return;
        ExpressionContext ctx = rec;
        ctx.pageNumber = pageNumber();
        if (!prints(db.detail, ctx)) return;
        // Forced breaks go first, so the room is judged from where the record will really start.
        // band() calls applyBreaks() again for the same detail, which then does nothing, as the
        // new page or column has no content yet.
        applyBreaks(db.detail);
        const qreal needed = Measurer::record(db, rec);
        // In a column from 100 to 700 with y at 650, a record of 80 would end at 730 and moves on.
        // One of 800 is taller than the whole column, so moving it would not keep it together; it
        // starts at 650 and breaks where its bands do.
        if (y + needed > colBottom + kEpsilon && columnHasContent && needed <= colBottom - colTop + kEpsilon)
            newColumn();
    }

private:
    const Report& rep;
    ReportLayout out;
    int column = 0;
    qreal y = 0;
    qreal colTop = 0;
    qreal colBottom = 0;
    bool columnHasContent = false;
    bool pageHasContent = false;
    bool pendingNewPage = false;

    // A text of a region waits, whole and unfitted, in its band until the page is complete; then every
    // text of the region on that page gets the one size they need (settleRegions).
    struct RegionText {
        int cell;
        TextFit fit;
    };
    // Filled by build() and taken over by append(), so the two must follow each other directly:
    // another build() in between would clear these texts and they would stay unfitted.
    QVector<RegionText> built; // of the band being built
    struct PendingBand {
        int band;
        QVector<RegionText> texts;
    };
    QVector<QVector<PendingBand>> pending; // per page

    void append(LayoutPage& page, PlacedBand&& band) {
        // The band is noted by its index, which is the list's size before the append below; a
        // pointer would break when the list grows.
        if (!built.isEmpty()) {
            const int index = page.number - 1;
            if (pending.size() <= index) pending.resize(index + 1);
            pending[index].append({int(page.bands.size()), std::move(built)});
            built.clear();
        }
        page.bands.append(std::move(band));
    }

    // Works on a complete page, so a region can take in texts from several bands, the header and
    // footer among them. The sizes are not carried to the next page, where the same region may
    // come out larger or smaller.
    void settleRegions(LayoutPage& page) {
        const int index = page.number - 1;
        if (index >= pending.size() || pending[index].isEmpty()) return;
        // The size each region needs: the smallest any of its texts needs. Equal texts in equal cells
        // (the same lesson in many cells) are measured once.
        QHash<QString, qreal> sizes;
        QHash<std::pair<QFont, QString>, qreal> measured;
        for (const PendingBand& pb : pending[index])
            for (const RegionText& t : pb.texts) {
                const PlacedCell& c = page.bands[pb.band].cells[t.cell];
                const std::pair<QFont, QString> key{c.font, c.text + QLatin1Char('\x1f') +
                                                                QString::number(c.rect.width()) + QLatin1Char('x') +
                                                                QString::number(c.rect.height())};
                auto m = measured.constFind(key);
                if (m == measured.constEnd()) m = measured.insert(key, regionFitSize(c.text, c.font, c.rect, t.fit));
                // Keeps the minimum: texts that need 9, 7.5 and 8 all get 7.5.
                auto s = sizes.find(t.fit.region);
                if (s == sizes.end())
                    sizes.insert(t.fit.region, *m);
                else
                    *s = std::min(*s, *m);
            }
        for (const PendingBand& pb : pending[index]) {
            QVector<PlacedCell>& cells = page.bands[pb.band].cells;
            // One text may become several cells, which would shift the recorded indexes, so the
            // result goes into a new list. Three cells with a region text of two paragraphs at
            // index 1 become four. Walking with next relies on build() having recorded the texts
            // in cell order.
            QVector<PlacedCell> settled;
            settled.reserve(cells.size() + pb.texts.size());
            int next = 0;
            for (int i = 0; i < cells.size(); ++i) {
                if (next >= pb.texts.size() || pb.texts[next].cell != i) {
                    settled.append(std::move(cells[i]));
                    continue;
                }
                const RegionText& t = pb.texts[next++];
                const PlacedCell c = std::move(cells[i]);
                for (const FittedParagraph& line : layTextAt(c.text, c.font, c.rect, sizes.value(t.fit.region), t.fit)) {
                    PlacedCell part = c;
                    part.rect = line.rect;
                    part.text = line.text;
                    part.font.setPointSizeF(line.pointSize);
                    settled.append(std::move(part));
                }
            }
            cells = std::move(settled);
        }
        pending[index].clear();
    }

    LayoutPage& currentPage() { return out.pages.last(); }
    int pageNumber() const { return int(out.pages.size()); }

    // Forced breaks only act on a page or column that already holds flowing bands.
    void applyBreaks(const Band& b) {
        // The page break is tried first, since a new page starts a new column anyway. The request
        // is cleared even when nothing happens, because a page without flowing content already is
        // the fresh page asked for.
        if ((b.forceNewPage || pendingNewPage) && pageHasContent)
            newPage();
        else if (b.forceNewColumn && columnHasContent)
            newColumn();
        pendingNewPage = false;
    }

    // Serves bands over the full content width, marked by column -1. It moves neither y nor the
    // content flags, so the caller adds the height itself.
    void placeAcross(const Band& b, BandKind kind, qreal top) {
        ExpressionContext ctx;
        ctx.pageNumber = pageNumber();
        if (!prints(b, ctx)) return;
        const QRectF rect(out.contentRect.left(), top, out.contentRect.width(), b.height);
        append(currentPage(), build(b, kind, rect, -1, ctx));
    }

    void startPage() {
        LayoutPage page;
        page.number = int(out.pages.size()) + 1;
        out.pages.append(page);
        y = out.contentRect.top();
        if (rep.pageHeader) {
            placeAcross(*rep.pageHeader, BandKind::PageHeader, y);
            // The height is added even if the header's condition kept it from printing, so the
            // columns begin at the same place. The title's height is treated alike, while a column
            // header takes room only when it prints.
            y += rep.pageHeader->height;
        }
        if (rep.title && page.number == 1) {
            placeAcross(*rep.title, BandKind::Title, y);
            y += rep.title->height;
        }
        colTop = y;
        // The footer's room is kept free on each page, even where it will not print, because only
        // finish() knows which page is the last.
        colBottom = out.contentRect.bottom() - (rep.pageFooter ? rep.pageFooter->height : 0);
        column = 0;
        pageHasContent = false;
        startColumn();
    }

    void startColumn() {
        y = colTop;
        columnHasContent = false;
        if (!rep.columnHeader) return;
        ExpressionContext ctx;
        ctx.pageNumber = pageNumber();
        if (!prints(*rep.columnHeader, ctx)) return;
        const QRectF rect(out.columnLeft(column), y, out.columnWidth, rep.columnHeader->height);
        append(currentPage(), build(*rep.columnHeader, BandKind::ColumnHeader, rect, column, ctx));
        y += rep.columnHeader->height;
    }

    void newPage() { startPage(); }

    // Both ways end in startColumn(), which puts y back to the top, clears columnHasContent and
    // prints the column header again.
    void newColumn() {
        if (column + 1 < out.columns) {
            ++column;
            startColumn();
        } else {
            newPage();
        }
    }

    void finish() {
        const int count = int(out.pages.size());
        for (int i = 0; i < count; ++i) {
            LayoutPage& page = out.pages[i];
            if (rep.pageFooter && (rep.pageFooterOnLastPage || i + 1 < count)) {
                ExpressionContext ctx;
                ctx.pageNumber = page.number;
                if (prints(*rep.pageFooter, ctx)) {
                    const QRectF rect(out.contentRect.left(),
                                      out.contentRect.bottom() - rep.pageFooter->height,
                                      out.contentRect.width(), rep.pageFooter->height);
                    // The footer is added before settleRegions() runs, so its region texts count
                    // towards the page's sizes and get settled too.
                    append(page, build(*rep.pageFooter, BandKind::PageFooter, rect, -1, ctx));
                }
            }
            settleRegions(page);
            // Page numbers wait until here so that a format may show the number of pages.
            for (PlacedBand& b : page.bands)
                for (PlacedCell& c : b.cells)
                    if (c.kind == Element::Kind::PageNumber)
                        c.text = QString(c.text)
                                     .replace(QLatin1String("%1"), QString::number(page.number))
                                     .replace(QLatin1String("%2"), QString::number(count));
        }
    }

    // Element rectangles are relative to the band and are shifted to its corner. The page is not
    // touched here; apart from the returned band, the only result is the list of region texts in
    // built.
    PlacedBand build(const Band& b, BandKind kind, const QRectF& rect, int col,
                     const ExpressionContext& ctx) {
        PlacedBand placed;
        placed.kind = kind;
        placed.name = b.name;
        placed.column = col;
        placed.rect = rect;
        placed.cells.reserve(b.elements.size());
        built.clear();
        QVector<Element> generated;
        if (b.elementsFor) b.elementsFor(ctx, generated);
        // Fixed and generated elements share one numbering: with 3 fixed ones, index 3 is
        // generated[0].
        for (int ei = 0; ei < b.elements.size() + generated.size(); ++ei) {
            const Element& e = ei < b.elements.size() ? b.elements[ei] : generated[ei - b.elements.size()];
            PlacedCell c;
            c.kind = e.kind;
            c.rect = e.rect.translated(rect.topLeft());
            // Stretches the cell to the band's right edge: in a band 240 wide, an element at x 30
            // becomes 210 wide. An element that starts beyond the edge gets width 0, not a
            // negative one.
            if (e.spanWidth) c.rect.setWidth(std::max<qreal>(0, rect.width() - e.rect.x()));
            switch (e.kind) {
            case Element::Kind::Text:
            case Element::Kind::PageNumber:
                c.text = e.text;
                break;
            case Element::Kind::Field:
                c.text = ctx.value(e.text).toString();
                break;
            case Element::Kind::Computed:
                c.text = e.expression ? e.expression(ctx) : QString();
                break;
            case Element::Kind::Box:
                break;
            }
            c.font = e.font.value_or(rep.defaultFont);
            c.color = e.color;
            c.background = e.background;
            c.hatched = e.hatched;
            c.alignment = e.alignment;
            c.wordWrap = e.wordWrap;
            c.clip = e.clip;
            c.frame = e.frame;
            // Page numbers are not fitted, because finish() still replaces their placeholders and
            // a size measured now would be for another text.
            if (e.fit && c.kind != Element::Kind::Box && c.kind != Element::Kind::PageNumber) {
                // A fitted text prints as one cell per paragraph, each with its settled size, over one box
                // that carries the element's background and frame.
                if (c.background.isValid() || c.hatched || c.frame.isVisible()) {
                    PlacedCell box = c;
                    box.kind = Element::Kind::Box;
                    box.text.clear();
                    placed.cells.append(std::move(box));
                }
                // The box has taken these over; left in place, they would be repeated with each
                // paragraph's cell.
                c.background = QColor();
                c.hatched = false;
                c.frame = Frame();
                if (!e.fit->region.isEmpty()) {
                    // The size is read before the append, so it is the index of this text's own
                    // cell, behind its box if it has one.
                    built.append({int(placed.cells.size()), *e.fit});
                    placed.cells.append(std::move(c));
                    continue;
                }
                // A text without a region depends on no other, so it is split and sized at once
                // and needs no settling later.
                for (const FittedParagraph& line : fitText(c.text, c.font, c.rect, *e.fit)) {
                    PlacedCell part = c;
                    part.rect = line.rect;
                    part.text = line.text;
                    part.font.setPointSizeF(line.pointSize);
                    placed.cells.append(std::move(part));
                }
                continue;
            }
            placed.cells.append(std::move(c));
        }
        return placed;
    }
};

} // namespace

// Each call gets its own Paginator, as its position, flags and pending texts belong to a single
// run.
ReportLayout layoutReport(const Report& report, const QPageLayout& page) {
    return Paginator(report, page).run();
}

ReportLayout layoutReport(const Report& report) {
    return layoutReport(report, report.page.pageLayout());
}

} // namespace torvik
