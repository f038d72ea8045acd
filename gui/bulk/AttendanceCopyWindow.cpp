// The window that gives several classes one class's attendance hours.
#include "AttendanceCopyWindow.h"

#include "AppContext.h"
#include "BulkCommands.h"
#include "ClassChecklist.h"
#include "Schema.h"
#include "WindowKit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvik {

AttendanceCopyWindow::AttendanceCopyWindow(AppContext& ctx, int sourceClass, QWidget* parent)
    : QDialog(parent), ctx_(ctx), source_(new QComboBox(this)), hours_(new QLabel(this)),
      targets_(new ClassChecklist(this)) {
    setModal(true);
    setWindowTitle(QStringLiteral("Saatleri Diğer Sınıflara Uygula"));
    resize(420, 520);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Saatleri alınacak sınıf:"), this));
    layout->addWidget(source_);
    hours_->setWordWrap(true);
    layout->addWidget(hours_);
    layout->addWidget(new QLabel(QStringLiteral("Bu saatleri alacak sınıflar (1. hafta):"), this));
    layout->addWidget(targets_, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("Uygula"), QDialogButtonBox::AcceptRole);
    QPushButton* close = buttons->addButton(QStringLiteral("Kapat"), QDialogButtonBox::RejectRole);
    connect(ok, &QPushButton::clicked, this, &AttendanceCopyWindow::apply);
    disableWritingWhenReadOnly(this, ctx_, {ok});
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
    guarded(ctx_, this, [&] {
        for (const ListItem& c :
             ctx_.factory().classes().fillClassPicker(QStringLiteral("SINIF_ADI"), QString(), false))
            source_->addItem(c.caption, c.data);
    });
    source_->setCurrentIndex(std::max(0, source_->findData(sourceClass)));
    connect(source_, &QComboBox::currentIndexChanged, this, [this] { showSource(); });
    showSource();
}

AttendanceCopyWindow::~AttendanceCopyWindow() = default;

int AttendanceCopyWindow::sourceClass() const {
    return source_->currentIndex() < 0 ? -1 : source_->currentData().toInt();
}

void AttendanceCopyWindow::showSource() {
    guarded(ctx_, this, [&] {
        targets_->fill(ctx_, sourceClass());
        auto& week = ctx_.factory().attendance();
        const AttendanceRecordResult row = week.loadWeeklyRow(week.findWeeklyRow(sourceClass(), 0));
        QStringList days;
        for (int d = 1; d <= 7 && row.found; ++d)
            if (row.entryHour[d] != 0 || row.exitHour[d] != 0)
                days << QStringLiteral("%1 %2-%3")
                            .arg(schema::dayCaption(d))
                            .arg(row.entryHour[d])
                            .arg(row.exitHour[d]);
        hours_->setText(days.isEmpty() ? QStringLiteral("Bu sınıfın 1. haftada dersi yok.")
                                       : days.join(QStringLiteral(", ")));
    });
}

void AttendanceCopyWindow::apply() {
    const QVector<int> targets = targets_->checked();
    if (sourceClass() < 0 || targets.isEmpty()) {
        ctx_.prompts().information(this,
                                   QStringLiteral("Saatlerin uygulanacağı sınıfları listeden seçiniz."));
        return;
    }
    if (!ctx_.prompts().okCancel(
            this, QStringLiteral(
                      "%1 sınıfın 1. hafta geliş-gidiş saatleri %2 sınıfının saatleriyle değiştirilecek. "
                      "Bu sınıfların yerleştirilmiş dersleri yeniden yerleştirilmek üzere kaldırılır. "
                      "Onaylıyor musunuz?")
                      .arg(targets.size())
                      .arg(source_->currentText())))
        return;
    const BulkResult r = applyAttendance(ctx_.factory(), sourceClass(), targets);
    if (!r.error.isEmpty()) {
        ctx_.prompts().error(this,
                             QStringLiteral("Saatler değiştirilemedi; hiçbir şey yazılmadı.\n") + r.error);
        return;
    }
    QString text = QStringLiteral("%1 sınıfın saatleri değiştirildi.").arg(r.changed);
    if (!r.failed.isEmpty())
        text += QStringLiteral("\nDeğiştirilemeyenler:\n") + r.failed.join(QLatin1Char('\n'));
    ctx_.prompts().information(this, text);
    if (r.changed > 0) accept();
}

} // namespace torvik

#include "moc_AttendanceCopyWindow.cpp"
