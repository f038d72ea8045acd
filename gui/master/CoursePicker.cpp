// The course picker's descriptor: its columns, filters and fill.
#include "CoursePicker.h"

#include "AppContext.h"
#include "ui_CoursePicker.h"

namespace torvik {

// Offers a modal choice of one course. The constructor hands the base window a descriptor,
// pickCourse() empties chosen_ and blocks in exec(), and choose() loads a key into chosen_, which
// pickCourse() then returns.
CoursePicker::CoursePicker(AppContext& ctx, QWidget* parent)
    : RecordPicker(ctx, parent), ui(std::make_unique<Ui::CoursePicker>()) {
    ui->setupUi(this);
    PickerSpec spec;
    spec.headers = {QStringLiteral("Ders Adi"), QStringLiteral("Kisa Adi"), QStringLiteral("HDS")};
    spec.columnWidths = {260, 90};
    spec.upperCase = {true};
    spec.fill = [](AppContext& c, const QStringList& filters, bool keepResult) {
        return c.factory().courses().fillCoursePicker(QStringLiteral("INDEX"), filters.value(0), keepResult);
    };
    setUp(spec, ui->recordList, {ui->filterEdit});
}

CoursePicker::~CoursePicker() = default;

CourseRecordResult CoursePicker::pickCourse() {
    // Without this reset a picker closed with no choice would return the course of the previous
    // use.
    chosen_ = CourseRecordResult();
    exec();
    return chosen_;
}

int CoursePicker::pickCourseKey() {
    const CourseRecordResult r = pickCourse();
    // The index counts only when found is set.
    return r.found ? r.index : -1;
}

bool CoursePicker::choose(int key) {
    chosen_ = ctx_.factory().courses().loadCourse(key);
    return chosen_.found;
}

} // namespace torvik

#include "moc_CoursePicker.cpp"
