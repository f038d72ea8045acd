// The one place where the list items of the record operations become rows of a window's list view
// (a QTreeWidget with root items standing in for a report-style list view).
#pragma once
#include "Records.h"

#include <QFont>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

namespace torvik {

// Sets a list up as a report view: the given column headers, whole-row single selection, no
// editing, no tree decoration, no sorting of its own (the operations order the rows), and rows tall
// enough for the dots and breves of Turkish capitals (İ, Ö, Ü, Ğ) above and the cedillas below.
void setupReportView(QTreeWidget* view, const QStringList& headers);
// Thin lines between the cells, as a grid-lined list view shows them, drawn under the style's own
// painting so the chosen row keeps the palette's selection colours (a style sheet on the items would
// take over their painting and lose them).
void showGridLines(QTreeWidget* view);
// The least row height for the view's font: Turkish capitals with their marks, a descender, padding.
int reportRowHeight(const QFont& font);

// Clears the list and adds one row per item, in order: the caption in column 0, the sub-items in
// the following columns, the item's data and attached keys kept with the row. Returns the row count.
int fillListView(QTreeWidget* view, const ListItems& items);

// The data of a row, -1 for none.
int itemData(const QTreeWidgetItem* item);
// The keys attached to a row (the grouped class list's rows).
QVector<int> itemKeys(const QTreeWidgetItem* item);
// The data of the current row, -1 when no row is selected.
int selectedData(const QTreeWidget* view);
// Makes the row whose data is `data` current again after a refill; -1 selects nothing.
void selectByData(QTreeWidget* view, int data);

} // namespace torvik
