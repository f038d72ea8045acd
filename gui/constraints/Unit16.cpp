// The course-hour constraint list.
#include "Unit16.h"

#include "AppContext.h"
#include "ListItems.h"
#include "Unit17.h"
#include "WindowKit.h"
#include "ui_Unit16.h"

#include <QHeaderView>

namespace torvik {

// Shows the course-hour constraints as a two-column list and lets the user add, change and delete
// them. refresh() builds the rows from the factory's relations and stores the relation's key in
// the row; change and delete read that key back from the selected row and look the relation up
// again. Adding and changing go through the TForm17 entry window. The constructor leaves the list
// empty, so refresh() has to run before the window is shown.
TForm16::TForm16(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::TForm16>()) {
    ui->setupUi(this);
    setupReportView(ui->ListView1, {QStringLiteral("Ders Kısaadı"), QStringLiteral("Yerleşebileceği Saat")});
    ui->ListView1->header()->setSectionResizeMode(QHeaderView::Stretch);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm16::suitempBitBtn1Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TForm16::suitempBitBtn4Click);
    onEnterKey(ui->ListView1, [this] { suitempBitBtn4Click(); });
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TForm16::suitempBitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TForm16::suitempBitBtn3Click);
}

TForm16::~TForm16() = default;

QTreeWidget* TForm16::list() const {
    return ui->ListView1;
}

TForm17& TForm16::entryWindow() {
    return childWindow<TForm17>(this, ctx_);
}

// Day name followed by the hour range: hours 2 and 4 give the name and " 2 4". The pairs 0/0 and
// 20/20 are markers for the first and last hours and get words instead; both values must match, so
// 0 and 3 is still printed as numbers.
QString TForm16::placementText(int day, int firstHour, int lastHour) {
    const QString name = constraintDayName(day);
    if (firstHour == 0 && lastHour == 0) return name + QStringLiteral(" ilk saatler");
    if (firstHour == 20 && lastHour == 20) return name + QStringLiteral(" son saatler");
    return name + QLatin1Char(' ') + QString::number(firstHour) + QLatin1Char(' ') +
           QString::number(lastHour);
}

void TForm16::refresh() {
    auto& ders = ctx_.factory().ders();
    ders.selectAll();
    const auto& hours = ctx_.factory().dersSaatiKisitlama();
    ListItems items;
    items.reserve(hours.count());
    for (int i = 0; i < hours.count(); ++i) {
        const cBaseDersSaatRelation* r = hours.relation(i);
        // The row carries the relation's key rather than its index, because an index would point
        // at another relation once one has been deleted.
        items.push_back({ders.courseShortName(r->course(), true),
                         {placementText(r->day(), r->firstHour(), r->lastHour())},
                         r->key(),
                         {}});
    }
    fillListView(ui->ListView1, items);
}

void TForm16::suitempBitBtn1Click() {
    TForm17& entry = entryWindow();
    entry.prepareNew();
    entry.exec();
    // The list is refilled whatever exec() returned, so a cancelled entry just shows the same rows
    // again.
    refresh();
}

// Also reached by Enter in the list. A key of -1 means no row is selected, and a key without a
// relation ends the call quietly.
void TForm16::suitempBitBtn4Click() {
    const int key = selectedData(ui->ListView1);
    if (key == -1) return;
    cBaseDersSaatRelation* r = ctx_.factory().dersSaatiKisitlama().relationByKey(key);
    if (!r) return;
    TForm17& entry = entryWindow();
    entry.prepareChange(r);
    entry.exec();
    refresh();
}

void TForm16::suitempBitBtn2Click() {
    const int key = selectedData(ui->ListView1);
    if (key == -1) return;
    auto& hours = ctx_.factory().dersSaatiKisitlama();
    cBaseDersSaatRelation* r = hours.relationByKey(key);
    if (!r) return;
    const QTreeWidgetItem* row = ui->ListView1->currentItem();
    if (!ctx_.prompts().yesNoDefaultNo(
            this, QStringLiteral("%1 dersinin saat kısıtlaması (%2) silinecek. "
                                 "Onaylıyor musunuz?")
                      .arg(row ? row->text(0) : QString(), row ? row->text(1) : QString())))
        return;
    // The relation pointer is used before refresh() and not after it. The list is refilled even if
    // the write did not go through, so it shows what is stored.
    guardedWrite(ctx_, this, [&] { hours.deleteConstraint(r); });
    refresh();
}

void TForm16::suitempBitBtn3Click() {
    accept();
}

} // namespace torvik

#include "moc_Unit16.cpp"
