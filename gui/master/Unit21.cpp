// The teacher picker's descriptor: its columns, filters and fill.
#include "Unit21.h"

#include "AppContext.h"
#include "ui_Unit21.h"

namespace torvik {

TForm21::TForm21(AppContext& ctx, QWidget* parent)
    : RecordPicker(ctx, parent), ui(std::make_unique<Ui::TForm21>()) {
    ui->setupUi(this);
    PickerSpec spec;
    spec.headers = {QStringLiteral("Adı Soyadı"), QStringLiteral("Branşı"), QStringLiteral("Kodu")};
    spec.columnWidths = {240, 150};
    spec.upperCase = {true, true};
    spec.fill = [](AppContext& c, const QStringList& filters, bool keepResult) {
        return c.factory().ogretmen().fillTeacherPicker(QStringLiteral("INDEX"), filters.value(0),
                                                        filters.value(1), keepResult);
    };
    setUp(spec, ui->ListView1, {ui->Edit1, ui->Edit2});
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

bool TForm21::choose(int key) {
    chosen_ = ctx_.factory().ogretmen().loadTeacher(key);
    return chosen_.found;
}

} // namespace torvik

#include "moc_Unit21.cpp"
