// Filling report-style lists from list items; the data and key list ride on the row's user roles.
#include "ListItems.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace torvik {

namespace {
constexpr int kDataRole = Qt::UserRole;
constexpr int kKeysRole = Qt::UserRole + 1;
} // namespace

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
