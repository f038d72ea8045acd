// The teacher picker's descriptor: its columns, filters and fill.
#include "TeacherPicker.h"

#include "AppContext.h"
#include "ui_TeacherPicker.h"

namespace torvik {

TeacherPicker::TeacherPicker(AppContext& ctx, QWidget* parent)
    : RecordPicker(ctx, parent), ui(std::make_unique<Ui::TeacherPicker>()) {
    ui->setupUi(this);
    PickerSpec spec;
    spec.headers = {QStringLiteral("Adı Soyadı"), QStringLiteral("Branşı"), QStringLiteral("Kodu")};
    spec.columnWidths = {240, 150};
    spec.upperCase = {true, true};
    spec.fill = [](AppContext& c, const QStringList& filters, bool keepResult) {
        return c.factory().teachers().fillTeacherPicker(QStringLiteral("INDEX"), filters.value(0),
                                                        filters.value(1), keepResult);
    };
    setUp(spec, ui->recordList, {ui->nameFilterEdit, ui->subjectFilterEdit});
}

TeacherPicker::~TeacherPicker() = default;

TeacherRecordResult TeacherPicker::pickTeacher() {
    chosen_ = TeacherRecordResult();
    exec();
    return chosen_;
}

int TeacherPicker::pickTeacherKey() {
    const TeacherRecordResult r = pickTeacher();
    return r.found ? r.index : -1;
}

bool TeacherPicker::choose(int key) {
    chosen_ = ctx_.factory().teachers().loadTeacher(key);
    return chosen_.found;
}

} // namespace torvik

#include "moc_TeacherPicker.cpp"
