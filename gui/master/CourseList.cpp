// The course list window: fills through the course operator, opens the entry window for new and
// changed courses, asks before deleting.
#include "CourseList.h"

#include "AppContext.h"
#include "CourseEntry.h"
#include "WindowKit.h"
#include "ui_CourseList.h"

namespace torvik {

CourseList::CourseList(AppContext& ctx, QWidget* parent)
    : RecordListWindow(ctx, parent), ui(std::make_unique<Ui::CourseList>()),
      entry_(new CourseEntry(ctx, this)) {
    ui->setupUi(this);
    RecordListSpec spec;
    spec.headers = {QStringLiteral("Ders Adı"),    QStringLiteral("Kısa Adı"),
                    QStringLiteral("HDS"),         QStringLiteral("Dağılım"),
                    QStringLiteral("Bölünebilir"), QStringLiteral("Birleşebilir")};
    spec.columnWidths = {220, 80, 50, 70, 90, 90};
    spec.sortColumns = {QStringLiteral("DERS_ADI"), QStringLiteral("DERS_KISA_ADI"), QStringLiteral("HDS")};
    spec.countCaption = QStringLiteral("Kayıtlı Ders Sayısı :");
    spec.countWidth = 184;
    spec.searchArea = QRect(200, 388, 232, 24);
    spec.transferKind = ImportKind::Courses;
    spec.transferAt = {440, 384};
    spec.fill = [](AppContext& c, const QString& sortColumn) {
        return RecordListRows{c.factory().courses().fillCourseList(sortColumn)};
    };
    setUp(spec, {ui->recordList, ui->countLabel, ui->addButton, ui->deleteButton, ui->changeButton,
                 ui->closeButton});
}

CourseList::~CourseList() = default;

bool CourseList::addRecord() {
    entry_->prepareNew();
    entry_->exec();
    if (!entry_->confirmed()) return false;
    guarded(ctx_, this, [&] { ctx_.factory().courses().addCourse(entry_->record()); });
    return true;
}

bool CourseList::deleteRecord(int key) {
    auto& f = ctx_.factory();
    // The course's constraints go with it; a constraint naming a course that no longer exists would
    // stay in the lists with a blank course and still bind the engine.
    QVector<int> pairKeys, hourKeys;
    for (int i = 0; i < f.coursePairs().count(); ++i) {
        const CoursePairRelation* r = f.coursePairs().relation(i);
        if (r->firstCourse() == key || r->secondCourse() == key) pairKeys << r->key();
    }
    for (int i = 0; i < f.courseHours().count(); ++i)
        if (f.courseHours().relation(i)->course() == key) hourKeys << f.courseHours().relation(i)->key();
    // Its class-course rows of every week go too, with their lessons, placed ones included.
    int rows = 0, placed = 0;
    if (!guarded(ctx_, this, [&] {
            rows = f.assignments().rowsOfCourse(key);
            placed = f.assignments().placedLessonsOfCourse(key);
        }))
        return false;
    QString question = QStringLiteral("Ders Silinecek. Dersin Silinmesini Onaylayın.");
    if (rows > 0)
        question += placed > 0 ? QStringLiteral("\n%1 sınıf ders kaydı ve %2 yerleşmiş ders de silinecek.")
                                     .arg(rows)
                                     .arg(placed)
                               : QStringLiteral("\n%1 sınıf ders kaydı da silinecek.").arg(rows);
    if (const int n = int(pairKeys.size() + hourKeys.size()); n > 0)
        question += QStringLiteral("\nDersin %1 kısıtlaması da silinecek.").arg(n);
    if (!ctx_.prompts().okCancelDefaultCancel(this, question)) return false;
    const bool done = guarded(ctx_, this, [&] {
        Transaction t(ctx_.db());
        f.courses().deleteCourse(key);
        for (int k : pairKeys) f.coursePairs().deleteConstraint(f.coursePairs().relationByKey(k));
        for (int k : hourKeys) f.courseHours().deleteConstraint(f.courseHours().relationByKey(k));
        t.commit();
    });
    if (!done) {
        // The rows are back as they were; the constraint lists are read again to match them.
        guarded(ctx_, this, [&] {
            f.coursePairs().connect(&ctx_.db());
            f.courseHours().connect(&ctx_.db());
        });
    }
    return true;
}

bool CourseList::changeRecord(int key) {
    CourseRecordResult course;
    if (!guarded(ctx_, this, [&] { course = ctx_.factory().courses().loadCourse(key); }) || !course.found)
        return false;
    entry_->prepareChange(course);
    entry_->exec();
    if (!entry_->confirmed()) return false;
    const CourseRecord& changed = entry_->record();
    // Only the hours and the blocks make the placement rows; a new name or short name keeps them.
    const bool blocksChange =
        changed.weeklyHours != course.weeklyHours || changed.distribution != course.distribution ||
        changed.mayBeSplit != course.mayBeSplit || changed.mayBeJoined != course.mayBeJoined;
    int placed = 0;
    if (blocksChange &&
        !guarded(ctx_, this, [&] { placed = ctx_.factory().assignments().placedLessonsOfCourse(key); }))
        return false;
    if (placed > 0 &&
        !ctx_.prompts().yesNoDefaultNo(
            this, QStringLiteral("Dersin haftalık saati ya da dağılımı değişti: yerleşmiş %1 ders yerinden "
                                 "alınacak.\nDeğişiklik kaydedilsin mi?")
                      .arg(placed)))
        return false;
    guarded(ctx_, this, [&] { ctx_.factory().courses().changeCourse(changed, blocksChange); });
    return true;
}

} // namespace torvik

#include "moc_CourseList.cpp"
