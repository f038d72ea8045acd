// The window of a class's groups and the lessons each group takes; every action writes at once and the
// lists are filled again from the database.
#include "ClassGroupsWindow.h"

#include "AppContext.h"
#include "ListItems.h"
#include "WindowKit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "GroupEntryWindow.h"

namespace torvik {

namespace {

// Shows the groups of one class beside its lessons and lets the user add or delete groups and hand
// lessons to them. Each row of both lists carries its database key in the Qt::UserRole data of
// column 0, and selectedKey() reads it back for the actions. An action first asks whether writing
// is allowed, then takes the keys it needs, writes through the factory and calls refresh().
// Nothing is edited in the lists themselves, so refresh() is the one place that decides what they
// show.
QTreeWidget* listWith(QWidget* parent, const QStringList& headers) {
    auto* list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setHeaderLabels(headers);
    list->header()->setStretchLastSection(true);
    return list;
}

// Answers -1 when the list has no current row; the callers take any negative key as nothing
// selected.
int selectedKey(QTreeWidget* list) {
    const QTreeWidgetItem* item = list->currentItem();
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

} // namespace

ClassGroupsWindow::ClassGroupsWindow(AppContext& ctx, int classKey, QWidget* parent)
    : QDialog(parent), ctx_(ctx), class_(classKey), caption_(new QLabel(this)),
      groups_(listWith(this, {QStringLiteral("Grup Adı"), QStringLiteral("Bölüm")})),
      lessons_(listWith(this, {QStringLiteral("Ders"), QStringLiteral("Hafta"), QStringLiteral("Grup")})) {
    setModal(true);
    setWindowTitle(QStringLiteral("Eş zamanlı ders planı gören sınıflarınızdan gruplarınızı belirleyiniz"));
    resize(720, 440);
    auto* layout = new QVBoxLayout(this);
    caption_->setWordWrap(true);
    layout->addWidget(caption_);
    auto* grid = new QGridLayout;
    grid->addWidget(groups_, 0, 0);
    grid->addWidget(lessons_, 0, 1);
    grid->setColumnStretch(1, 2);
    auto* groupButtons = new QHBoxLayout;
    auto* lessonButtons = new QHBoxLayout;
    // Builds one action button and returns it, so that the writing buttons can be passed on
    // together below. The slot captures act by value, because the parameters of make are gone by
    // the time of a click.
    const auto make = [&](QHBoxLayout* row, const QString& name, const QString& text, void (ClassGroupsWindow::*act)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, [this, act] { (this->*act)(); });
        row->addWidget(b);
        return b;
    };
    QPushButton* add = make(groupButtons, QStringLiteral("AddGroupButton"), QStringLiteral("Grup Ekle..."),
                            &ClassGroupsWindow::addGroup);
    QPushButton* del = make(groupButtons, QStringLiteral("DeleteGroupButton"), QStringLiteral("Grubu Sil"),
                            &ClassGroupsWindow::deleteGroup);
    QPushButton* give = make(lessonButtons, QStringLiteral("GiveToGroupButton"), QStringLiteral("Gruba Ver"),
                             &ClassGroupsWindow::giveToGroup);
    QPushButton* whole = make(lessonButtons, QStringLiteral("GiveToClassButton"), QStringLiteral("Bütün Sınıfa"),
                              &ClassGroupsWindow::giveToClass);
    grid->addLayout(groupButtons, 1, 0);
    grid->addLayout(lessonButtons, 1, 1);
    layout->addLayout(grid, 1);
    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    // Closing has nothing left to save, since each action has already written its change.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    disableWritingWhenReadOnly(this, ctx_, {add, del, give, whole});
    // Comes last because it fills the caption and both lists, which must exist by then.
    refresh();
}

void ClassGroupsWindow::refresh() {
    guarded(ctx_, this, [&] {
        auto& f = ctx_.factory();
        const QString name = f.classes().className(class_, false);
        caption_->setText(QStringLiteral("%1 sınıfının grupları. Aynı bölümün grupları sınıfın öğrencilerini "
                                         "paylaşır; ortak öğrencisi olmayan grupların dersleri aynı saate "
                                         "konabilir. Bir gruba verilmemiş ders bütün sınıfındır.")
                              .arg(name));
        groups_->clear();
        // Filled while the groups are listed and used for the lessons below, so the groups have to
        // be read first.
        QHash<RowKey, QString> groupName;
        for (const ClassTable::Group& g : f.classes().groups(class_)) {
            auto* item = new QTreeWidgetItem(groups_, {g.name, QString::number(g.division)});
            item->setData(0, Qt::UserRole, int(g.index));
            groupName.insert(g.index, g.name);
        }
        lessons_->clear();
        // Weeks count from 0 in the tables and from 1 on screen: week 0 is shown as 1, week 5 as
        // 6.
        for (int week = 0; week < 6; ++week) {
            QStringList shortNames;
            for (const ListItem& row : f.assignments().listForClassWeek(class_, week, shortNames)) {
                QStringList names;
                for (RowKey g : f.assignments().groupsOf(row.data)) names << groupName.value(g);
                // An empty name list means that groupsOf() returned no group, and the lesson is
                // then shown as the whole class's.
                auto* item = new QTreeWidgetItem(
                    lessons_, {row.caption, QString::number(week + 1),
                               names.isEmpty() ? QStringLiteral("Bütün sınıf") : names.join(QStringLiteral(", "))});
                item->setData(0, Qt::UserRole, int(row.data));
            }
        }
    });
}

void ClassGroupsWindow::addGroup() {
    // The action is a public method and can be called without its button, so it asks for itself
    // whether writing is allowed.
    if (readOnly(ctx_)) return;
    GroupEntryWindow w(ctx_, class_, this);
    // Only an accepted entry can have added a group; after a cancelled one the lists are still
    // right.
    if (w.exec() == QDialog::Accepted) refresh();
}

void ClassGroupsWindow::deleteGroup() {
    if (readOnly(ctx_)) return;
    const int group = selectedKey(groups_);
    if (group < 0) {
        ctx_.prompts().information(this, QStringLiteral("Önce listeden bir grup seçiniz."));
        return;
    }
    guarded(ctx_, this, [&] { ctx_.factory().classes().deleteGroup(group); });
    // Runs whether or not the deletion succeeded, so the lists show what the database really
    // holds.
    refresh();
}

void ClassGroupsWindow::giveToGroup() {
    if (readOnly(ctx_)) return;
    const int group = selectedKey(groups_), row = selectedKey(lessons_);
    // Both selections are needed, one from each list; with either missing nothing is written.
    if (group < 0 || row < 0) {
        ctx_.prompts().information(this, QStringLiteral("Önce bir grup ve o gruba verilecek dersi seçiniz."));
        return;
    }
    guarded(ctx_, this, [&] { ctx_.factory().assignments().setGroups(row, {group}); });
    refresh();
}

void ClassGroupsWindow::giveToClass() {
    if (readOnly(ctx_)) return;
    const int row = selectedKey(lessons_);
    if (row < 0) return;
    // The empty list is the stored form of "no group", which refresh() shows as "Bütün sınıf";
    // giveToGroup() passes a list of one instead.
    guarded(ctx_, this, [&] { ctx_.factory().assignments().setGroups(row, {}); });
    refresh();
}

} // namespace torvik

#include "moc_ClassGroupsWindow.cpp"
