// The class picker's descriptor: its columns, filters and fill.
#include "ClassPicker.h"

#include "AppContext.h"
#include "ui_ClassPicker.h"

namespace torvik {

// Lets the user choose one class from a modal list, where choose() loads the class for the chosen
// key into chosen_ and pickClass() returns it once exec() ends.
ClassPicker::ClassPicker(AppContext& ctx, QWidget* parent)
    : RecordPicker(ctx, parent), ui(std::make_unique<Ui::ClassPicker>()) {
    ui->setupUi(this);
    PickerSpec spec;
    spec.headers = {QStringLiteral("Sınıf"), QStringLiteral("Alan"), QStringLiteral("Sinif")};
    spec.columnWidths = {180};
    spec.upperCase = {false};
    spec.fill = [](AppContext& c, const QStringList& filters, bool keepResult) {
        return c.factory().classes().fillClassPicker(QStringLiteral("INDEX"), filters.value(0), keepResult);
    };
    setUp(spec, ui->recordList, {ui->filterEdit});
}

ClassPicker::~ClassPicker() = default;

ClassRecordResult ClassPicker::pickClass() {
    // Emptied first, or closing the window without a choice would return the class of the previous
    // use.
    chosen_ = ClassRecordResult();
    exec();
    return chosen_;
}

int ClassPicker::pickClassKey() {
    const ClassRecordResult r = pickClass();
    return r.found ? r.index : -1;
}

bool ClassPicker::choose(int key) {
    chosen_ = ctx_.factory().classes().loadClass(key);
    // False when no class was found for the key.
    return chosen_.found;
}

} // namespace torvik

#include "moc_ClassPicker.cpp"
