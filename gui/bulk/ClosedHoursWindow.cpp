// The closed-hours grid of one teacher.
#include "ClosedHoursWindow.h"

#include "AppContext.h"
#include "Schema.h"
#include "WindowKit.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace torvik {

namespace {
const QColor kClosedColour(0xE0, 0x60, 0x60);
}

ClosedHoursWindow::ClosedHoursWindow(AppContext& ctx, int teacher, QWidget* parent)
    : QDialog(parent), ctx_(ctx), teacher_(teacher), grid_(new QTableWidget(7, 16, this)) {
    setModal(true);
    setWindowTitle(QStringLiteral("Kapalı Saatler"));
    resize(860, 330);
    QString name, table;
    guarded(ctx_, this, [&] {
        name = ctx_.factory().teachers().loadTeacher(teacher_).name;
        table = ctx_.factory().teachers().closedHours(teacher_, 0);
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("%1: işaretli saatlerde ders verilemez (1. hafta). Bir günün ya da "
                                  "saatin başlığına tıklamak bütün satırı ya da sütunu işaretler.")
                       .arg(name),
                   this));
    QStringList days, hours;
    for (int d = 1; d <= 7; ++d) days << schema::dayName(d);
    for (int h = 1; h <= 16; ++h) hours << QString::number(h);
    grid_->setVerticalHeaderLabels(days);
    grid_->setHorizontalHeaderLabels(hours);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setDefaultSectionSize(44);
    const ClosedGrid closed = closedGridFromText(table);
    for (int d = 1; d <= 7; ++d)
        for (int h = 1; h <= 16; ++h) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            grid_->setItem(d - 1, h - 1, item);
            setClosed(d, h, closed[d][h]);
        }
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        item->setBackground(item->checkState() == Qt::Checked ? QBrush(kClosedColour) : QBrush());
    });
    connect(grid_->verticalHeader(), &QHeaderView::sectionClicked, this,
            [this](int row) { toggleDay(row + 1); });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int col) { toggleHour(col + 1); });
    layout->addWidget(grid_, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* open = buttons->addButton(QStringLiteral("Hepsini Aç"), QDialogButtonBox::ResetRole);
    QPushButton* ok = buttons->addButton(QStringLiteral("Kaydet"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    connect(open, &QPushButton::clicked, this, [this] {
        for (int d = 1; d <= 7; ++d)
            for (int h = 1; h <= 16; ++h) setClosed(d, h, false);
    });
    connect(ok, &QPushButton::clicked, this, &ClosedHoursWindow::save);
    disableWritingWhenReadOnly(this, ctx_, {ok, open});
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
}

ClosedHoursWindow::~ClosedHoursWindow() = default;

ClosedGrid ClosedHoursWindow::closed() const {
    ClosedGrid g{};
    for (int d = 1; d <= 7; ++d)
        for (int h = 1; h <= 16; ++h) g[d][h] = grid_->item(d - 1, h - 1)->checkState() == Qt::Checked;
    return g;
}

void ClosedHoursWindow::setClosed(int day, int hour, bool closed) {
    QTableWidgetItem* item = grid_->item(day - 1, hour - 1);
    item->setCheckState(closed ? Qt::Checked : Qt::Unchecked);
    item->setBackground(closed ? QBrush(kClosedColour) : QBrush());
}

void ClosedHoursWindow::toggleDay(int day) {
    const ClosedGrid g = closed();
    bool all = true;
    for (int h = 1; h <= 16; ++h) all = all && g[day][h];
    for (int h = 1; h <= 16; ++h) setClosed(day, h, !all);
}

void ClosedHoursWindow::toggleHour(int hour) {
    const ClosedGrid g = closed();
    bool all = true;
    for (int d = 1; d <= 7; ++d) all = all && g[d][hour];
    for (int d = 1; d <= 7; ++d) setClosed(d, hour, !all);
}

void ClosedHoursWindow::save() {
    bool stored = false;
    if (!guarded(ctx_, this, [&] {
            stored = ctx_.factory().teachers().setClosedHours(teacher_, 0, closedTextFromGrid(closed()));
        }))
        return;
    if (!stored) {
        ctx_.prompts().error(this, QStringLiteral("Öğretmen bulunamadı; kapalı saatler kaydedilmedi."));
        return;
    }
    accept();
}

} // namespace torvik

#include "moc_ClosedHoursWindow.cpp"
