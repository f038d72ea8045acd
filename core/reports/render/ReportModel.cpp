// Data access for expressions and data bands, element builders and the page setup of a report.
#include "render/ReportModel.h"

#include "ReportFonts.h"

#include <QHash>

namespace torvik {

// Resolves column values and supplies the records that data bands print. A lookup tries the band's
// own record, then the masters from the innermost outwards; a column that is present wins even
// when its value is null, and one found nowhere gives an invalid QVariant. A DataSource is set up
// once by a factory and then shared as const between copies, while rowsFor picks the records for a
// given master, using that same lookup for linked keys. The element builders only fill in fields.
QVariant ExpressionContext::value(const QString& column) const {
    if (row) {
        const auto it = row->constFind(column);
        if (it != row->cend()) return *it;
    }
    for (auto m = masters.crbegin(); m != masters.crend(); ++m) {
        const auto it = (*m)->constFind(column);
        if (it != (*m)->cend()) return *it;
    }
    return {};
}

// Reads `rows` alone, not `row` or the masters. A missing column fails the conversion and is
// skipped, so values 2.5, "x" and 4 give 6.5.
double ExpressionContext::sum(const QString& column) const {
    double total = 0;
    for (const DataRow& r : rows) {
        bool ok = false;
        const double v = r.value(column).toDouble(&ok);
        if (ok) total += v;
    }
    return total;
}

// `mode` decides which of the other fields have meaning. `index` stores positions, so `rows` must
// keep its order once indexed.
struct DataSource::Impl {
    enum class Mode { Empty, Fixed, Linked, Function } mode = Mode::Empty;
    DataRows rows;
    QStringList masterKeys;
    QHash<QString, QVector<int>> index; // joined key values -> positions in rows
    std::function<DataRows(const ExpressionContext&)> fetch;
};

namespace {
// Keys join with a separator no name or code contains, so ("1","23") and ("12","3") differ.
QString joinKey(const QVector<QString>& parts) {
    return parts.join(QChar(0x1f));
}
} // namespace

// Even a default source owns an Impl, in Empty mode, so rowsFor finds a valid pointer and returns
// no records.
DataSource::DataSource() : d(std::make_shared<Impl>()) {}

DataSource DataSource::fromRows(DataRows rows) {
    auto impl = std::make_shared<Impl>();
    impl->mode = Impl::Mode::Fixed;
    impl->rows = std::move(rows);
    DataSource s;
    s.d = impl;
    return s;
}

// Key columns pair by position: childKeys[0] is matched against masterKeys[0], and so on.
DataSource DataSource::linked(DataRows rows, const QStringList& childKeys, const QStringList& masterKeys) {
    Q_ASSERT(childKeys.size() == masterKeys.size());
    auto impl = std::make_shared<Impl>();
    impl->mode = Impl::Mode::Linked;
    impl->masterKeys = masterKeys;
    impl->index.reserve(rows.size());
    QVector<QString> parts(childKeys.size());
    for (int i = 0; i < rows.size(); ++i) {
        for (int k = 0; k < childKeys.size(); ++k) parts[k] = rows[i].value(childKeys[k]).toString();
        impl->index[joinKey(parts)].append(i);
    }
    // Moved only after the loop, which still reads the rows to build the index; the positions stay
    // valid in the moved list.
    impl->rows = std::move(rows);
    DataSource s;
    s.d = impl;
    return s;
}

DataSource DataSource::fromFunction(std::function<DataRows(const ExpressionContext&)> fetch) {
    auto impl = std::make_shared<Impl>();
    impl->mode = Impl::Mode::Function;
    impl->fetch = std::move(fetch);
    DataSource s;
    s.d = impl;
    return s;
}

DataRows DataSource::rowsFor(const ExpressionContext& master) const {
    switch (d->mode) {
    case Impl::Mode::Empty:
        return {};
    case Impl::Mode::Fixed:
        return d->rows;
    case Impl::Mode::Function:
        return d->fetch ? d->fetch(master) : DataRows{};
    case Impl::Mode::Linked: {
        QVector<QString> parts(d->masterKeys.size());
        // Parts must be joined in the order used for the index. A key the master lacks becomes
        // empty text and so matches records whose key text is empty.
        for (int k = 0; k < d->masterKeys.size(); ++k) parts[k] = master.value(d->masterKeys[k]).toString();
        const auto it = d->index.constFind(joinKey(parts));
        if (it == d->index.cend()) return {};
        DataRows out;
        out.reserve(it->size());
        // Positions were appended in ascending order, which keeps the records in source order.
        for (int i : *it) out.append(d->rows[i]);
        return out;
    }
    }
    return {};
}

Element Element::staticText(const QRectF& rect, const QString& text) {
    Element e;
    e.kind = Kind::Text;
    e.rect = rect;
    e.text = text;
    return e;
}

Element Element::field(const QRectF& rect, const QString& column) {
    Element e;
    e.kind = Kind::Field;
    e.rect = rect;
    e.text = column;
    return e;
}

Element Element::computed(const QRectF& rect, Expression expression) {
    Element e;
    e.kind = Kind::Computed;
    e.rect = rect;
    e.expression = std::move(expression);
    return e;
}

Element Element::pageNumber(const QRectF& rect, const QString& format) {
    Element e;
    e.kind = Kind::PageNumber;
    e.rect = rect;
    e.text = format;
    return e;
}

Element Element::box(const QRectF& rect, const Frame& frame) {
    Element e;
    e.kind = Kind::Box;
    e.rect = rect;
    e.frame = frame;
    return e;
}

// The rectangle has no size of its own: only its top edge is drawn, and spanWidth supplies the
// length.
Element Element::rule(qreal y, qreal width) {
    Element e = box(QRectF(0, y, 0, 0), Frame::edges(Qt::TopEdge, width));
    e.spanWidth = true;
    return e;
}

QPageLayout PageSetup::pageLayout() const {
    return QPageLayout(pageSize, orientation, marginsMm, QPageLayout::Millimeter);
}

Report::Report() : defaultFont(reportFont(QStringLiteral("Cambria"), 10)) {}

} // namespace torvik
