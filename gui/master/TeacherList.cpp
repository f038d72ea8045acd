// The teacher list window: fills through the teacher operator, opens the entry window for new and
// changed teachers, asks before deleting.
#include "TeacherList.h"

#include "AppContext.h"
#include "BulkActions.h"
#include "TeacherEntry.h"
#include "WindowKit.h"
#include "ui_TeacherList.h"

namespace torvik {

TeacherList::TeacherList(AppContext& ctx, QWidget* parent)
    : RecordListWindow(ctx, parent), ui(std::make_unique<Ui::TeacherList>()),
      entry_(new TeacherEntry(ctx, this)) {
    ui->setupUi(this);
    RecordListSpec spec;
    spec.headers = {QStringLiteral("Adı Soyadı"), QStringLiteral("Branşı"), QStringLiteral("Kodu")};
    spec.columnWidths = {280, 180};
    spec.sortColumns = {QStringLiteral("ADI"), QStringLiteral("BRANSI"), QStringLiteral("KODU")};
    spec.countCaption = QStringLiteral("Kayıtlı Ogretmen Sayısı :");
    spec.countWidth = 184;
    spec.searchArea = QRect(200, 388, 196, 24);
    spec.transferKind = ImportKind::Teachers;
    spec.transferAt = {402, 384};
    spec.fill = [](AppContext& c, const QString& sortColumn) {
        return RecordListRows{c.factory().teachers().fillTeacherList(sortColumn)};
    };
    setUp(spec, {ui->recordList, ui->countLabel, ui->addButton, ui->deleteButton, ui->changeButton,
                 ui->closeButton});
    addClosedHoursButton(this, ctx_, {10, 424, 130, 34}, ui->recordList);
}

TeacherList::~TeacherList() = default;

bool TeacherList::addRecord() {
    entry_->prepareNew();
    entry_->exec();
    if (!entry_->confirmed()) return false;
    guarded(ctx_, this, [&] { ctx_.factory().teachers().addTeacher(entry_->record()); });
    return true;
}

bool TeacherList::deleteRecord(int key) {
    if (!ctx_.prompts().okCancelDefaultCancel(
            this, QStringLiteral("Öğretmen Silinecek. Öğretmenin Silinmesini Onaylayın.")))
        return false;
    guarded(ctx_, this, [&] { ctx_.factory().teachers().deleteTeacher(key); });
    return true;
}

bool TeacherList::changeRecord(int key) {
    TeacherRecordResult teacher;
    if (!guarded(ctx_, this, [&] { teacher = ctx_.factory().teachers().loadTeacher(key); }) || !teacher.found)
        return false;
    entry_->prepareChange(teacher);
    entry_->exec();
    if (!entry_->confirmed()) return false;
    guarded(ctx_, this, [&] { ctx_.factory().teachers().changeTeacher(entry_->record()); });
    return true;
}

} // namespace torvik

#include "moc_TeacherList.cpp"
