// The class picker: the class table is fetched when the window shows, each keystroke narrows that
// result in memory.
#include "Unit20.h"

#include "AppContext.h"
#include "FormSupport.h"
#include "ListItems.h"
#include "ui_Unit20.h"

namespace torvik {

TForm20::TForm20(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::TForm20>()) {
    ui->setupUi(this);
    setModal(true);
    setupReportView(ui->ListView1,
                    {QStringLiteral("Sınıf"), QStringLiteral("Alan"), QStringLiteral("Sinif")});
    showGridLines(ui->ListView1);
    ui->ListView1->setColumnWidth(0, 180);
    connect(ui->Edit1, &QLineEdit::textChanged, this, [this] { suitempEdit1Change(); });
    connect(ui->ListView1, &QTreeWidget::itemActivated, this, [this] { suitempListView1DblClick(); });
}

TForm20::~TForm20() = default;

TSinifRecordResult TForm20::pickClass() {
    chosen_ = TSinifRecordResult();
    exec();
    return chosen_;
}

int TForm20::pickClassKey() {
    const TSinifRecordResult r = pickClass();
    return r.found ? r.index : -1;
}

void TForm20::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TForm20::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    fetched_ = false;
}

void TForm20::fill(bool keepResult) {
    guarded(ctx_, this, [&] {
        fillListView(ui->ListView1, ctx_.factory().sinif().fillClassPicker(QStringLiteral("INDEX"),
                                                                           ui->Edit1->text(), keepResult));
    });
}

void TForm20::FormShow() {
    fill(false);
    fetched_ = true;
    ui->Edit1->setFocus();
}

void TForm20::suitempEdit1Change() {
    fill(fetched_);
}

void TForm20::suitempListView1DblClick() {
    const int key = selectedData(ui->ListView1);
    if (key == -1) return;
    TSinifRecordResult r;
    if (!guarded(ctx_, this, [&] { r = ctx_.factory().sinif().loadClass(key); })) return;
    chosen_ = r;
    if (chosen_.found) accept();
}

} // namespace torvik
