// The class picker's descriptor: its columns, filters and fill.
#include "Unit20.h"

#include "AppContext.h"
#include "ui_Unit20.h"

namespace torvik {

TForm20::TForm20(AppContext& ctx, QWidget* parent)
    : RecordPicker(ctx, parent), ui(std::make_unique<Ui::TForm20>()) {
    ui->setupUi(this);
    PickerSpec spec;
    spec.headers = {QStringLiteral("Sınıf"), QStringLiteral("Alan"), QStringLiteral("Sinif")};
    spec.columnWidths = {180};
    spec.upperCase = {false};
    spec.fill = [](AppContext& c, const QStringList& filters, bool keepResult) {
        return c.factory().sinif().fillClassPicker(QStringLiteral("INDEX"), filters.value(0), keepResult);
    };
    setUp(spec, ui->ListView1, {ui->Edit1});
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

bool TForm20::choose(int key) {
    chosen_ = ctx_.factory().sinif().loadClass(key);
    return chosen_.found;
}

} // namespace torvik

#include "moc_Unit20.cpp"
