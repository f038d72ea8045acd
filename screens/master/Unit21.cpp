// The teacher picker: the teacher table is fetched when the window shows, each keystroke in either
// filter narrows that result in memory.
#include "Unit21.h"

#include "AppContext.h"
#include "FormSupport.h"
#include "ListItems.h"
#include "ui_Unit21.h"

namespace torvik {

TForm21::TForm21(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::TForm21>()) {
    ui->setupUi(this);
    setModal(true);
    makeUpperCase(ui->Edit1);
    makeUpperCase(ui->Edit2);
    setupReportView(ui->ListView1,
                    {QStringLiteral("Adı Soyadı"), QStringLiteral("Branşı"), QStringLiteral("Kodu")});
    showGridLines(ui->ListView1);
    ui->ListView1->setColumnWidth(0, 240);
    ui->ListView1->setColumnWidth(1, 150);
    connect(ui->Edit1, &QLineEdit::textChanged, this, [this] { suitempEdit1Change(); });
    connect(ui->Edit2, &QLineEdit::textChanged, this, [this] { suitempEdit2Change(); });
    connect(ui->ListView1, &QTreeWidget::itemActivated, this, [this] { suitempListView1DblClick(); });
}

TForm21::~TForm21() = default;

TOgretmenRecordResult TForm21::pickTeacher() {
    chosen_ = TOgretmenRecordResult();
    exec();
    return chosen_;
}

int TForm21::pickTeacherKey() {
    const TOgretmenRecordResult r = pickTeacher();
    return r.found ? r.index : -1;
}

void TForm21::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TForm21::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    fetched_ = false;
}

void TForm21::fill(bool keepResult) {
    guarded(ctx_, this, [&] {
        fillListView(ui->ListView1,
                     ctx_.factory().ogretmen().fillTeacherPicker(QStringLiteral("INDEX"), ui->Edit1->text(),
                                                                 ui->Edit2->text(), keepResult));
    });
}

void TForm21::FormShow() {
    fill(false);
    fetched_ = true;
    ui->Edit1->setFocus();
}

void TForm21::suitempEdit1Change() {
    fill(fetched_);
}

void TForm21::suitempEdit2Change() {
    fill(fetched_);
}

void TForm21::suitempListView1DblClick() {
    const int key = selectedData(ui->ListView1);
    if (key == -1) return;
    TOgretmenRecordResult r;
    if (!guarded(ctx_, this, [&] { r = ctx_.factory().ogretmen().loadTeacher(key); })) return;
    chosen_ = r;
    if (chosen_.found) accept();
}

} // namespace torvik
