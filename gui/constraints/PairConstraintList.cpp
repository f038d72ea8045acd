// The course-pair list window.
#include "PairConstraintList.h"

#include "AppContext.h"
#include "CoursePairEntry.h"
#include "ListItems.h"
#include "WindowKit.h"
#include "ui_PairConstraintList.h"

#include <QHeaderView>

namespace torvik {

// Lists the course pairs of one kind and lets the user add or delete them. The kind and prompt
// given here stay fixed and are handed to the entry window on each addition. Rows are never edited
// in place: refresh() rebuilds them from the shared relation list after an addition or a confirmed
// deletion, and each row carries the key by which deleteSelected() finds its relation again.
PairConstraintListWindow::PairConstraintListWindow(AppContext& ctx, int kind, const QString& caption,
                                                   const QString& prompt, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::PairConstraintList>()), kind_(kind),
      prompt_(prompt) {
    ui->setupUi(this);
    setWindowTitle(caption);
    setupReportView(ui->constraintList, {QStringLiteral("1. Ders"), QStringLiteral("2. Ders")});
    // Header clicks are off, so they cannot sort the rows out of relation order.
    ui->constraintList->header()->setSectionsClickable(false);
    ui->constraintList->header()->setSectionResizeMode(QHeaderView::Stretch);
    connect(ui->newButton, &QPushButton::clicked, this, &PairConstraintListWindow::addConstraint);
    connect(ui->deleteButton, &QPushButton::clicked, this, &PairConstraintListWindow::deleteSelected);
    disableWritingWhenReadOnly(this, ctx_, {ui->newButton, ui->deleteButton});
    connect(ui->closeButton, &QPushButton::clicked, this, &PairConstraintListWindow::closeWindow);
}

PairConstraintListWindow::~PairConstraintListWindow() = default;

QTreeWidget* PairConstraintListWindow::list() const {
    return ui->constraintList;
}

CoursePairEntry& PairConstraintListWindow::entryWindow() {
    return childWindow<CoursePairEntry>(this, ctx_);
}

void PairConstraintListWindow::refresh() {
    auto& courses = ctx_.factory().courses();
    courses.selectAll();
    const auto& pairs = ctx_.factory().coursePairs();
    ListItems items;
    for (int i = 0; i < pairs.count(); ++i) {
        const CoursePairRelation* r = pairs.relation(i);
        // All kinds share one relation list; a window of kind 1 skips a relation of kind 3 here.
        if (r->kind() != kind_) continue;
        items.push_back({courses.courseShortName(r->firstCourse(), true),
                         {courses.courseShortName(r->secondCourse(), true)},
                         r->key(),
                         {}});
    }
    fillListView(ui->constraintList, items);
}

void PairConstraintListWindow::addConstraint() {
    CoursePairEntry& entry = entryWindow();
    entry.prepare(kind_);
    entry.setPrompt(prompt_);
    // The result of exec() is not needed: after a cancel the refresh simply shows the same pairs
    // again.
    entry.exec();
    refresh();
}

void PairConstraintListWindow::deleteSelected() {
    const int key = selectedData(ui->constraintList);
    // -1 stands for no selected row, so nothing is asked or deleted.
    if (key == -1) return;
    auto& pairs = ctx_.factory().coursePairs();
    CoursePairRelation* r = pairs.relationByKey(key);
    if (!r) return;
    const QTreeWidgetItem* row = ui->constraintList->currentItem();
    // Both names go into one arg() call, which fills the places in a single pass; with chained
    // calls a first name containing "%2" would be filled with the second.
    if (!ctx_.prompts().yesNoDefaultNo(
            this, QStringLiteral("%1 - %2 kısıtlaması silinecek. Onaylıyor musunuz?")
                      .arg(row ? row->text(0) : QString(), row ? row->text(1) : QString())))
        return;
    guardedWrite(ctx_, this, [&] { pairs.deleteConstraint(r); });
    // Runs whether or not the deletion succeeded, so the rows follow the relation list and not the
    // user's answer.
    refresh();
}

void PairConstraintListWindow::closeWindow() {
    accept();
}

} // namespace torvik

#include "moc_PairConstraintList.cpp"
