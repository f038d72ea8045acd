// Filling report-style lists from list items; the data and key list ride on the row's user roles.
#include "ListItems.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>

namespace torvik {

namespace {
constexpr int kDataRole = Qt::UserRole;
constexpr int kKeysRole = Qt::UserRole + 1;
} // namespace

int reportRowHeight(const QFont& font) {
    const QFontMetrics fm(font);
    // The marks of İ, Ö, Ü and the breve of Ğ reach above the font's cap height, Ç and Ş below the
    // baseline; their tight box with the descender of g and a few pixels each side is one row.
    const QRect marks = fm.tightBoundingRect(QStringLiteral("İÖÜĞÇŞÂg"));
    const int top = std::min(-fm.ascent(), marks.top());
    const int bottom = std::max(fm.descent(), marks.bottom() + 1);
    return bottom - top + 6;
}

namespace {
// The rows' look: the style paints each cell as usual (selection colours included), then the grid
// lines go on top at the cell's right and bottom edges; the size hint leaves room for accented capitals.
class ReportRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool gridLines = false;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (!gridLines) return;
        painter->save();
        painter->setPen(QColor(0xD5, 0xDB, 0xE3));
        const QRect r = option.rect;
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(std::max(s.height(), reportRowHeight(option.font)));
        return s;
    }
};

} // namespace

void showGridLines(QTreeWidget* view) {
    if (auto* d = dynamic_cast<ReportRowDelegate*>(view->itemDelegate())) {
        d->gridLines = true;
        view->viewport()->update();
    }
}

void setupReportView(QTreeWidget* view, const QStringList& headers) {
    view->setColumnCount(int(headers.size()));
    view->setHeaderLabels(headers);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSortingEnabled(false);
    view->header()->setSectionsMovable(false);
    if (!dynamic_cast<ReportRowDelegate*>(view->itemDelegate()))
        view->setItemDelegate(new ReportRowDelegate(view));
}

int fillListView(QTreeWidget* view, const ListItems& items) {
    // One repaint for the whole list, however long it is.
    const bool updates = view->updatesEnabled();
    view->setUpdatesEnabled(false);
    view->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(items.size());
    for (const ListItem& item : items) {
        QStringList texts;
        texts.reserve(item.subItems.size() + 1);
        texts << item.caption << item.subItems;
        auto* row = new QTreeWidgetItem(texts);
        row->setData(0, kDataRole, item.data);
        if (!item.keys.isEmpty()) {
            QVariantList keys;
            keys.reserve(item.keys.size());
            for (int k : item.keys) keys << k;
            row->setData(0, kKeysRole, keys);
        }
        rows << row;
    }
    view->addTopLevelItems(rows);
    view->setUpdatesEnabled(updates);
    return int(rows.size());
}

int itemData(const QTreeWidgetItem* item) {
    if (!item) return -1;
    const QVariant v = item->data(0, kDataRole);
    return v.isValid() ? v.toInt() : -1;
}

QVector<int> itemKeys(const QTreeWidgetItem* item) {
    QVector<int> keys;
    if (!item) return keys;
    for (const QVariant& v : item->data(0, kKeysRole).toList()) keys << v.toInt();
    return keys;
}

int selectedData(const QTreeWidget* view) {
    const QList<QTreeWidgetItem*> selected = view->selectedItems();
    return selected.isEmpty() ? -1 : itemData(selected.first());
}

void selectByData(QTreeWidget* view, int data) {
    if (data == -1) return;
    for (int i = 0; i < view->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = view->topLevelItem(i);
        if (itemData(row) == data) view->setCurrentItem(row);
    }
}

} // namespace torvik
