// The course-hour constraint list.
#include "CourseHourList.h"

#include "AppContext.h"
#include "CourseHourEntry.h"
#include "ListItems.h"
#include "WindowKit.h"
#include "ui_CourseHourList.h"

#include <QHeaderView>

namespace torvik {

// Shows the course-hour constraints as rows of course and placement, and lets the user add, change
// or delete them. refresh() stores each relation's key in its row; changing and deleting read that
// key from the selection and look the relation up again. Adding and changing go through the entry
// window, and the list is rebuilt afterwards.
CourseHourList::CourseHourList(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::CourseHourList>()) {
    ui->setupUi(this);
    setupReportView(ui->constraintList,
                    {QStringLiteral("Ders Kısaadı"), QStringLiteral("Yerleşebileceği Saat")});
    ui->constraintList->header()->setSectionResizeMode(QHeaderView::Stretch);
    connect(ui->newButton, &QPushButton::clicked, this, &CourseHourList::addConstraint);
    connect(ui->changeButton, &QPushButton::clicked, this, &CourseHourList::changeSelected);
    onEnterKey(ui->constraintList, [this] { changeSelected(); });
    connect(ui->deleteButton, &QPushButton::clicked, this, &CourseHourList::deleteSelected);
    disableWritingWhenReadOnly(this, ctx_, {ui->newButton, ui->changeButton, ui->deleteButton});
    connect(ui->closeButton, &QPushButton::clicked, this, &CourseHourList::closeWindow);
}

CourseHourList::~CourseHourList() = default;

QTreeWidget* CourseHourList::list() const {
    return ui->constraintList;
}

// Serves both adding and changing, so the caller must run prepareNew or prepareChange before
// exec().
CourseHourEntry& CourseHourList::entryWindow() {
    return childWindow<CourseHourEntry>(this, ctx_);
}

// Reads the same codes that the entry window writes: 0-0 gives the day name with "ilk saatler",
// 20-20 with "son saatler". Other hours are appended as numbers, so 3 and 5 give the day name
// followed by "3 5".
QString CourseHourList::placementText(int day, int firstHour, int lastHour) {
    const QString name = constraintDayName(day);
    if (firstHour == 0 && lastHour == 0) return name + QStringLiteral(" ilk saatler");
    if (firstHour == 20 && lastHour == 20) return name + QStringLiteral(" son saatler");
    return name + QLatin1Char(' ') + QString::number(firstHour) + QLatin1Char(' ') +
           QString::number(lastHour);
}

void CourseHourList::refresh() {
    auto& courses = ctx_.factory().courses();
    courses.selectAll();
    const auto& hours = ctx_.factory().courseHours();
    ListItems items;
    items.reserve(hours.count());
    for (int i = 0; i < hours.count(); ++i) {
        const CourseHourRelation* r = hours.relation(i);
        // The key travels with the row because the visible texts need not be unique.
        items.push_back({courses.courseShortName(r->course(), true),
                         {placementText(r->day(), r->firstHour(), r->lastHour())},
                         r->key(),
                         {}});
    }
    fillListView(ui->constraintList, items);
}

// The outcome of exec() is not examined; the list is rebuilt after a cancel too, which costs only
// a redraw.
void CourseHourList::addConstraint() {
    CourseHourEntry& entry = entryWindow();
    entry.prepareNew();
    entry.exec();
    refresh();
}

// A key of -1 means there is no row to act on. The relation may also be missing for a key, so it
// is tested before the entry window receives it.
void CourseHourList::changeSelected() {
    const int key = selectedData(ui->constraintList);
    if (key == -1) return;
    CourseHourRelation* r = ctx_.factory().courseHours().relationByKey(key);
    if (!r) return;
    CourseHourEntry& entry = entryWindow();
    entry.prepareChange(r);
    entry.exec();
    refresh();
}

void CourseHourList::deleteSelected() {
    const int key = selectedData(ui->constraintList);
    if (key == -1) return;
    auto& hours = ctx_.factory().courseHours();
    CourseHourRelation* r = hours.relationByKey(key);
    if (!r) return;
    // The question quotes the row as displayed, with empty texts if there is no current item. The
    // pointer is used only before refresh() rebuilds the rows.
    const QTreeWidgetItem* row = ui->constraintList->currentItem();
    if (!ctx_.prompts().yesNoDefaultNo(
            this, QStringLiteral("%1 dersinin saat kısıtlaması (%2) silinecek. "
                                 "Onaylıyor musunuz?")
                      .arg(row ? row->text(0) : QString(), row ? row->text(1) : QString())))
        return;
    // The list is rebuilt whether or not the write went through, so it shows what the collection
    // now holds. r must not be used after this call.
    guardedWrite(ctx_, this, [&] { hours.deleteConstraint(r); });
    refresh();
}

void CourseHourList::closeWindow() {
    accept();
}

} // namespace torvik

#include "moc_CourseHourList.cpp"
