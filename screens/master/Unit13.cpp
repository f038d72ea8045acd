// The course picker: the whole table is fetched when the window shows, each keystroke narrows that
// result in memory.
#include "Unit13.h"

#include "AppContext.h"
#include "FormSupport.h"
#include "ListItems.h"
#include "ui_Unit13.h"

namespace torvik {

TForm13::TForm13(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::TForm13>()) {
    ui->setupUi(this);
    setModal(true);
    makeUpperCase(ui->Edit1);
    setupReportView(ui->ListView1,
                    {QStringLiteral("Ders Adi"), QStringLiteral("Kisa Adi"), QStringLiteral("HDS")});
    showGridLines(ui->ListView1);
    ui->ListView1->setColumnWidth(0, 260);
    ui->ListView1->setColumnWidth(1, 90);
    connect(ui->Edit1, &QLineEdit::textChanged, this, [this] { suitempEdit1Change(); });
    connect(ui->ListView1, &QTreeWidget::itemActivated, this, [this] { suitempListView1DblClick(); });
}

TForm13::~TForm13() = default;

TDersRecordResult TForm13::pickCourse() {
    chosen_ = TDersRecordResult();
    exec();
    return chosen_;
}

int TForm13::pickCourseKey() {
    const TDersRecordResult r = pickCourse();
    return r.found ? r.index : -1;
}

void TForm13::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TForm13::fill(bool keepResult) {
    guarded(ctx_, this, [&] {
        fillListView(ui->ListView1, ctx_.factory().ders().fillCoursePicker(QStringLiteral("INDEX"),
                                                                           ui->Edit1->text(), keepResult));
    });
}

void TForm13::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Other windows use the course operator's result while this one is hidden; the next showing
    // fetches anew.
    fetched_ = false;
}

void TForm13::FormShow() {
    fill(false);
    fetched_ = true;
    ui->Edit1->setFocus();
}

void TForm13::suitempEdit1Change() {
    fill(fetched_);
}

void TForm13::suitempListView1DblClick() {
    const int key = selectedData(ui->ListView1);
    if (key == -1) return;
    TDersRecordResult r;
    if (!guarded(ctx_, this, [&] { r = ctx_.factory().ders().loadCourse(key); })) return;
    chosen_ = r;
    if (chosen_.found) accept();
}

} // namespace torvik
