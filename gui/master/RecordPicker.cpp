// The picker pattern and the pickers kept per owner window.
#include "RecordPicker.h"

#include "ClassPicker.h"
#include "CoursePicker.h"
#include "ListItems.h"
#include "TeacherPicker.h"
#include "WindowKit.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace torvik {

RecordPicker::RecordPicker(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {}

void RecordPicker::setUp(const PickerSpec& spec, QTreeWidget* list, const QList<QLineEdit*>& filters) {
    spec_ = spec;
    list_ = list;
    filters_ = filters;
    setModal(true);
    for (int i = 0; i < filters_.size(); ++i) {
        if (std::size_t(i) < spec_.upperCase.size() && spec_.upperCase[std::size_t(i)])
            makeUpperCase(filters_[i]);
        connect(filters_[i], &QLineEdit::textChanged, this, [this] { applyFilters(); });
    }
    setupReportView(list_, spec_.headers);
    showGridLines(list_);
    for (std::size_t c = 0; c < spec_.columnWidths.size(); ++c)
        list_->setColumnWidth(int(c), spec_.columnWidths[c]);
    connect(list_, &QTreeWidget::itemActivated, this, [this] { chooseSelected(); });
}

void RecordPicker::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void RecordPicker::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Other windows use the operator's result while this one is hidden; the next showing fetches anew.
    fetched_ = false;
}

void RecordPicker::fill(bool keepResult) {
    QStringList texts;
    for (const QLineEdit* f : filters_) texts << f->text();
    guarded(ctx_, this, [&] { fillListView(list_, spec_.fill(ctx_, texts, keepResult)); });
}

void RecordPicker::FormShow() {
    fill(false);
    fetched_ = true;
    if (!filters_.isEmpty()) filters_.front()->setFocus();
}

void RecordPicker::applyFilters() {
    fill(fetched_);
}

void RecordPicker::chooseSelected() {
    const int key = selectedData(list_);
    if (key == -1) return;
    bool found = false;
    if (!guarded(ctx_, this, [&] { found = choose(key); })) return;
    if (found) accept();
}

int pickCourseKey(AppContext& ctx, QWidget* owner) {
    return childWindow<CoursePicker>(owner, ctx).pickCourseKey();
}

int pickClassKey(AppContext& ctx, QWidget* owner) {
    return childWindow<ClassPicker>(owner, ctx).pickClassKey();
}

int pickTeacherKey(AppContext& ctx, QWidget* owner) {
    return childWindow<TeacherPicker>(owner, ctx).pickTeacherKey();
}

} // namespace torvik

#include "moc_RecordPicker.cpp"
