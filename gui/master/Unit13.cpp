// The course picker's descriptor: its columns, filters and fill.
#include "Unit13.h"

#include "AppContext.h"
#include "ui_Unit13.h"

namespace torvik {

TForm13::TForm13(AppContext& ctx, QWidget* parent)
    : RecordPicker(ctx, parent), ui(std::make_unique<Ui::TForm13>()) {
    ui->setupUi(this);
    PickerSpec spec;
    spec.headers = {QStringLiteral("Ders Adi"), QStringLiteral("Kisa Adi"), QStringLiteral("HDS")};
    spec.columnWidths = {260, 90};
    spec.upperCase = {true};
    spec.fill = [](AppContext& c, const QStringList& filters, bool keepResult) {
        return c.factory().ders().fillCoursePicker(QStringLiteral("INDEX"), filters.value(0), keepResult);
    };
    setUp(spec, ui->ListView1, {ui->Edit1});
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

bool TForm13::choose(int key) {
    chosen_ = ctx_.factory().ders().loadCourse(key);
    return chosen_.found;
}

} // namespace torvik

#include "moc_Unit13.cpp"
