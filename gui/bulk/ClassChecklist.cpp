// The class tick list.
#include "ClassChecklist.h"

#include "AppContext.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvik {

ClassChecklist::ClassChecklist(QWidget* parent) : QWidget(parent), list_(new QListWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_, 1);
    auto* row = new QHBoxLayout;
    auto* all = new QPushButton(QStringLiteral("Tümünü Seç"), this);
    auto* none = new QPushButton(QStringLiteral("Hiçbirini Seçme"), this);
    connect(all, &QPushButton::clicked, this, [this] { setAllChecked(true); });
    connect(none, &QPushButton::clicked, this, [this] { setAllChecked(false); });
    row->addWidget(all);
    row->addWidget(none);
    row->addStretch(1);
    layout->addLayout(row);
}

void ClassChecklist::fill(AppContext& ctx, int leaveOut) {
    list_->clear();
    for (const ListItem& c :
         ctx.factory().classes().fillClassPicker(QStringLiteral("SINIF_ADI"), QString(), false)) {
        if (c.data == leaveOut) continue;
        auto* item = new QListWidgetItem(c.caption, list_);
        item->setData(Qt::UserRole, c.data);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

QVector<int> ClassChecklist::checked() const {
    QVector<int> keys;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked) keys << list_->item(i)->data(Qt::UserRole).toInt();
    return keys;
}

void ClassChecklist::setChecked(int classKey, bool on) {
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->data(Qt::UserRole).toInt() == classKey)
            list_->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void ClassChecklist::setAllChecked(bool on) {
    for (int i = 0; i < list_->count(); ++i) list_->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

} // namespace torvik

#include "moc_ClassChecklist.cpp"
