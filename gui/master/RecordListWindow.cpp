// The list-window pattern: the list view set up from the descriptor, its fill, order, search and buttons.
#include "RecordListWindow.h"

#include "AppContext.h"
#include "ListItems.h"
#include "TransferActions.h"
#include "WindowKit.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace torvik {

namespace {
// Drives a list window whose differences come from a descriptor and virtual methods. setUp() must
// run before the window is shown, since it stores the controls and creates search_, which the
// other methods use unchecked. Showing the window, clicking a sortable header and an add, delete
// or change that returns true go through refreshList(), which refills the list, applies the search
// and rewrites the count. sortIndex_ and total_ carry the order and the last total between fills.
int visibleRows(const QTreeWidget* list) {
    int n = 0;
    // Each bool adds 0 or 1: of 40 rows with 37 hidden, n ends at 3.
    for (int i = 0; i < list->topLevelItemCount(); ++i) n += !list->topLevelItem(i)->isHidden();
    return n;
}
} // namespace

RecordListWindow::RecordListWindow(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {}

void RecordListWindow::setUp(const RecordListSpec& spec, const RecordListControls& controls) {
    spec_ = spec;
    c_ = controls;
    setModal(true);
    setupReportView(c_.list, spec_.headers);
    showGridLines(c_.list);
    c_.list->header()->setSectionsClickable(true);
    for (std::size_t i = 0; i < spec_.columnWidths.size(); ++i)
        c_.list->setColumnWidth(int(i), spec_.columnWidths[i]);
    connect(c_.list->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortByColumn(column); });
    connect(c_.list, &QTreeWidget::itemDoubleClicked, this, [this] { changeSelected(); });
    onEnterKey(c_.list, [this] { changeSelected(); });
    // Between the count and the buttons beside it.
    c_.count->resize(spec_.countWidth, c_.count->height());
    search_ = addListSearch(this, c_.list, spec_.searchArea, [this] { showCount(visibleRows(c_.list)); });
    connect(c_.add, &QPushButton::clicked, this, [this] { addNew(); });
    connect(c_.remove, &QPushButton::clicked, this, [this] { deleteSelected(); });
    connect(c_.change, &QPushButton::clicked, this, [this] { changeSelected(); });
    connect(c_.close, &QPushButton::clicked, this, [this] { closeWindow(); });
    disableWritingWhenReadOnly(this, ctx_, {c_.add, c_.remove, c_.change});
    addListTransferButtons(this, ctx_, spec_.transferKind, spec_.transferAt, [this] { refreshList(); });
}

void RecordListWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each show reads the list anew, so changes made while the window was closed appear.
    FormShow();
}

void RecordListWindow::FormShow() {
    refreshList();
    shown();
}

void RecordListWindow::refreshList() {
    // Taken before the fill replaces the items that hold the selection.
    const int current = selectedData(c_.list);
    guarded(ctx_, this, [&] {
        // value() gives an empty string, not a failure, when the descriptor names no sort columns.
        const RecordListRows rows = spec_.fill(ctx_, spec_.sortColumns.value(sortIndex_));
        const int filled = fillListView(c_.list, rows.items);
        // A fill may bring its own count, 0 included; a negative one takes the number of rows
        // filled.
        total_ = rows.count >= 0 ? rows.count : filled;
    });
    // The new rows have not been searched yet, so the text still in the field is applied to them
    // again.
    showCount(applyListSearch(c_.list, search_->text()));
    // The row worked on stays chosen, so "Düzelt" twice in a row means the same record.
    selectByData(c_.list, current);
    update();
}

// The total, or while the search narrows the list the rows shown and the total ("3 / 40").
void RecordListWindow::showCount(int shown) {
    c_.count->setText(spec_.countCaption + (search_->text().isEmpty()
                                                ? QString::number(total_)
                                                : QStringLiteral("%1 / %2").arg(shown).arg(total_)));
}

void RecordListWindow::sortByColumn(int column) {
    // There may be more headers than sort columns: with three of them, a click on column 3 keeps
    // the present order.
    if (column < 0 || column >= spec_.sortColumns.size()) return;
    sortIndex_ = column;
    refreshList();
}

void RecordListWindow::addNew() {
    // A false return, as after a cancelled entry, saves the refill.
    if (addRecord()) refreshList();
}

void RecordListWindow::deleteSelected() {
    const int key = selectedData(c_.list);
    // -1 stands for no selected row, and then nothing is asked or deleted.
    if (key == -1) return;
    if (deleteRecord(key)) refreshList();
}

void RecordListWindow::changeSelected() {
    const int key = selectedData(c_.list);
    if (key == -1) return;
    if (changeRecord(key)) refreshList();
}

void RecordListWindow::closeWindow() {
    close();
}

} // namespace torvik

#include "moc_RecordListWindow.cpp"
