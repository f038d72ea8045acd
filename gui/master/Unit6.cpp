// The teacher list window: fills through the teacher operator, opens the entry window for new and
// changed teachers, asks before deleting.
#include "Unit6.h"

#include "AppContext.h"
#include "BulkActions.h"
#include "Unit7.h"
#include "WindowKit.h"
#include "ui_Unit6.h"

namespace torvik {

// The entry window is a child of this window, so Qt deletes it. setupUi has to run before setUp,
// which is handed the finished controls by position.
TForm6::TForm6(AppContext& ctx, QWidget* parent)
    : RecordListWindow(ctx, parent), ui(std::make_unique<Ui::TForm6>()), entry_(new TForm7(ctx, this)) {
    ui->setupUi(this);
    RecordListSpec spec;
    spec.headers = {QStringLiteral("Adı Soyadı"), QStringLiteral("Branşı"), QStringLiteral("Kodu")};
    spec.columnWidths = {280, 180};
    // Matched to the headers by position, so a moved header needs its sort column moved with it.
    spec.sortColumns = {QStringLiteral("ADI"), QStringLiteral("BRANSI"), QStringLiteral("KODU")};
    spec.countCaption = QStringLiteral("Kayıtlı Ogretmen Sayısı :");
    spec.countWidth = 184;
    spec.searchArea = QRect(200, 388, 196, 24);
    spec.transferKind = ImportKind::Teachers;
    spec.transferAt = {402, 384};
    spec.fill = [](AppContext& c, const QString& sortColumn) {
        return RecordListRows{c.factory().ogretmen().fillTeacherList(sortColumn)};
    };
    setUp(spec, {ui->ListView1, ui->Label1, ui->BitBtn1, ui->BitBtn3, ui->BitBtn4, ui->BitBtn2});
    addClosedHoursButton(this, ctx_, {10, 424, 130, 34}, ui->ListView1);
}

// Defined here, where ui_Unit6.h makes Ui::TForm6 complete; the header only declares it, and
// unique_ptr cannot delete an incomplete type.
TForm6::~TForm6() = default;

// False means the entry was not confirmed and nothing was written; after a confirmed entry the
// result is true, whatever guarded returns.
bool TForm6::addRecord() {
    entry_->prepareNew();
    entry_->exec();
    if (!entry_->confirmed()) return false;
    guarded(ctx_, this, [&] { ctx_.factory().ogretmen().addTeacher(entry_->record()); });
    return true;
}

bool TForm6::deleteRecord(int key) {
    if (!ctx_.prompts().okCancelDefaultCancel(
            this, QStringLiteral("Öğretmen Silinecek. Öğretmenin Silinmesini Onaylayın.")))
        return false;
    guarded(ctx_, this, [&] { ctx_.factory().ogretmen().deleteTeacher(key); });
    return true;
}

// The teacher is read again by key before editing, so the entry window starts from the stored
// record. A failed read or a teacher no longer found ends here, before that window opens.
bool TForm6::changeRecord(int key) {
    TOgretmenRecordResult teacher;
    if (!guarded(ctx_, this, [&] { teacher = ctx_.factory().ogretmen().loadTeacher(key); }) || !teacher.found)
        return false;
    entry_->prepareChange(teacher);
    entry_->exec();
    if (!entry_->confirmed()) return false;
    guarded(ctx_, this, [&] { ctx_.factory().ogretmen().changeTeacher(entry_->record()); });
    return true;
}

} // namespace torvik

#include "moc_Unit6.cpp"
