// The class list window: the week-0 list joined with the classes, the class entry window for add and
// change, deletion with its cascade, and the 64 read-only lesson-hour fields.
#include "ClassList.h"

#include "AppContext.h"
#include "BulkActions.h"
#include "ClassGroupsWindow.h"
#include "ListItems.h"
#include "ClassEntry.h"
#include "WeekLoad.h"
#include "WindowKit.h"
#include "ui_ClassList.h"

#include <QLabel>
#include <QPushButton>
#include <QLineEdit>

namespace torvik {

namespace {
// Lists the classes with their hours of week 0 and supplies the add, change and delete steps of
// the RecordListWindow it derives from. Adding and changing share one ClassEntry: it is prepared,
// executed, and its record used only if confirmed() is set. Their database writes then run in one
// Transaction, so a class and its free hours are stored together. Beside the list stands a legend
// of lesson-hour times, read from the database into the model and from there into disabled fields.
constexpr int kWeek = 0;
} // namespace

// entry_ is a plain pointer because the window is its Qt parent and deletes it. setupUi() has to
// run before createTimeFields(), which puts its labels and fields into the panels made there.
ClassList::ClassList(AppContext& ctx, QWidget* parent)
    : RecordListWindow(ctx, parent), ui(std::make_unique<Ui::ClassList>()),
      entry_(new ClassEntry(ctx, this)) {
    ui->setupUi(this);
    createTimeFields();
    RecordListSpec spec;
    spec.headers = {QStringLiteral("Sınıf Adı"), QStringLiteral("Alan"), QStringLiteral("Sınıf"),
                    QStringLiteral("P.tesi"),    QStringLiteral("Salı"), QStringLiteral("Çarş"),
                    QStringLiteral("Perş"),      QStringLiteral("Cuma"), QStringLiteral("C.tesi"),
                    QStringLiteral("Pazar"),     QStringLiteral("ID")};
    // One width for each of the eleven headers, in the same order; a new column needs an entry in
    // both lists.
    spec.columnWidths = {110, 56, 56, 70, 70, 70, 70, 70, 70, 70, 40};
    spec.sortColumns = {QStringLiteral("SINIF_ADI"), QStringLiteral("ALAN_ID")};
    spec.countCaption = QStringLiteral("Kayıtlı Sinif Sayısı :");
    spec.countWidth = 180;
    spec.searchArea = QRect(196, 506, 300, 24);
    spec.transferKind = ImportKind::Classes;
    spec.transferAt = {622, 503};
    spec.fill = [](AppContext& c, const QString& sortColumn) {
        const WeekList list = c.factory().attendance().fillWeekList(sortColumn, kWeek);
        return RecordListRows{list.items, list.classCount};
    };
    // Takes the finished spec, so everything in it must be set before this call.
    setUp(spec, {ui->recordList, ui->countLabel, ui->addButton, ui->deleteButton, ui->changeButton,
                 ui->closeButton});
    addAttendanceCopyButton(this, ctx_, {506, 503, 110, 30}, ui->recordList, [this] { refreshList(); });
    groupsButton_ = new QPushButton(QStringLiteral("Gruplar..."), this);
    groupsButton_->setObjectName(QStringLiteral("GroupsButton"));
    groupsButton_->setToolTip(QStringLiteral("Seçili sınıfın gruplarını ve her grubun aldığı dersleri gösterir"));
    groupsButton_->setGeometry(258, 536, 104, 34);
    connect(groupsButton_, &QPushButton::clicked, this, [this] { showGroups(); });
}

void ClassList::showGroups() {
    const int key = selectedData(ui->recordList);
    if (key == -1) {
        ctx_.prompts().information(this, QStringLiteral("Önce listeden bir sınıf seçiniz."));
        return;
    }
    ClassGroupsWindow w(ctx_, key, this);
    w.exec();
}

ClassList::~ClassList() = default;

void ClassList::createTimeFields() {
    QFrame* const panels[] = {ui->weekdayTimesBox, ui->weekendTimesBox};
    for (QFrame* panel : panels) {
        for (int column = 0; column < 2; ++column) {
            auto* heading =
                new QLabel(column == 0 ? QStringLiteral("Giriş") : QStringLiteral("Çıkış"), panel);
            heading->setGeometry(28 + column * 52, 26, 50, 20);
            heading->setAlignment(Qt::AlignCenter);
        }
        for (int h = 1; h <= 16; ++h) {
            auto* label = new QLabel(QString::number(h), panel);
            // Uses the same top as the fields below, 48 + (h - 1) * 27, which puts hour 16 at 453;
            // change both together or the numbers no longer stand beside their times.
            label->setGeometry(4, 48 + (h - 1) * 27, 22, 24);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    // Named for their group and hour: weekdayEntryTime1Edit ... weekendExitTime16Edit.
    const char* const groups[] = {"weekdayEntryTime", "weekdayExitTime", "weekendEntryTime",
                                  "weekendExitTime"};
    // i runs on through all three loops, so i / 16 names the group: field 37 has 37 / 16 = 2 and
    // is weekendEntryTime6Edit. showLessonHours() counts on this order.
    int i = 0;
    for (QFrame* panel : panels) {
        for (int column = 0; column < 2; ++column) {
            for (int h = 1; h <= 16; ++h, ++i) {
                auto* field = new QLineEdit(panel);
                field->setObjectName(QLatin1String(groups[i / 16]) + QString::number(h) +
                                     QLatin1String("Edit"));
                field->setInputMask(QStringLiteral("90:00;_"));
                field->setEnabled(false);
                field->setAlignment(Qt::AlignCenter);
                field->setGeometry(28 + column * 52, 48 + (h - 1) * 27, 50, 24);
                timeFields_[i] = field;
            }
        }
    }
}

void ClassList::showLessonHours() {
    guarded(ctx_, this, [&] {
        // The braces zero every entry, and the loop below needs that to find the end of the loaded
        // rows.
        LessonHourRecords hours{};
        ctx_.factory().lessonHours().loadLessonHours(hours);
        std::vector<WeekData::LessonHour> rows;
        // Keys start at 1, so an entry the load left untouched (index 0) ends the table.
        for (std::size_t i = 1; i < hours.size() && hours[i].index > 0; ++i)
            rows.push_back({hours[i].index, hours[i].name.toStdString(), hours[i].weekday});
        loadLessonHours(ctx_.model(), rows);
    });
    // Outside the guarded block on purpose of order: if the load fails, the legend still shows the
    // times the model already holds.
    const Model& model = ctx_.model();
    for (int group = 0; group < 4; ++group)
        for (int h = 1; h <= 16; ++h)
            timeFields_[group * 16 + h - 1]->setText(
                QString::fromStdString(model.lessonHourTexts[h][group + 1]));
}

bool ClassList::addRecord() {
    entry_->prepareNew(kWeek);
    entry_->exec();
    if (!entry_->confirmed()) return false;
    // A copy of its own, because r is handed to addClassWithWeeks() and its class key is read
    // again afterwards for the free hours; prepareNew() had left that key at 0.
    AttendanceRecord r = entry_->record();
    guarded(ctx_, this, [&] {
        Transaction t(*ctx_.factory().connection());
        if (ctx_.factory().attendance().addClassWithWeeks(r))
            ctx_.factory().classes().setFreeHours(r.schoolClass.index, entry_->freeHours());
        // An exception in either write leaves the block before this line, so neither is committed
        // alone.
        t.commit();
    });
    return true;
}

bool ClassList::deleteRecord(int key) {
    if (!ctx_.prompts().okCancelDefaultCancel(
            this, QStringLiteral("Sınıf Silinecek. Sınıfın Silinmesini Onaylayın.")))
        return false;
    guarded(ctx_, this, [&] {
        // The key names a weekly row, not a class, so the row is loaded first to learn which class
        // to delete. If it is gone, nothing is deleted.
        const AttendanceRecordResult row = ctx_.factory().attendance().loadWeeklyRow(key);
        if (row.found) ctx_.factory().classes().deleteClass(row.schoolClass.index);
    });
    return true;
}

// Loads the row and its free hours, lets the user edit, and asks once more if placed lessons would
// be lost. Each early return comes before the first write, so declining or a failed read leaves
// the database untouched.
bool ClassList::changeRecord(int key) {
    AttendanceRecordResult row;
    if (!guarded(ctx_, this, [&] { row = ctx_.factory().attendance().loadWeeklyRow(key); }) || !row.found)
        return false;
    ClassFreeHours freeHours;
    if (!guarded(ctx_, this, [&] { freeHours = ctx_.factory().classes().freeHours(row.schoolClass.index); }))
        return false;
    entry_->prepareChange(row, freeHours);
    entry_->exec();
    if (!entry_->confirmed()) return false;
    const AttendanceRecord& changed = entry_->record();
    // A new name, study field or level keeps the placements; only new attendance hours rebuild them.
    const bool hoursChange = changed.entryHour != row.entryHour || changed.exitHour != row.exitHour;
    // Stays 0 when the hours are the same, and then no question is asked.
    int placed = 0;
    if (hoursChange && !guarded(ctx_, this, [&] {
            placed = ctx_.factory().assignments().placedLessonsOfClass(row.schoolClass.index);
        }))
        return false;
    if (placed > 0 &&
        !ctx_.prompts().yesNoDefaultNo(
            this, QStringLiteral("Sınıfın ders saatleri değişti: yerleşmiş %1 ders yerinden alınacak.\n"
                                 "Değişiklik kaydedilsin mi?")
                      .arg(placed)))
        return false;
    guarded(ctx_, this, [&] {
        Transaction t(*ctx_.factory().connection());
        // hoursChange goes along so that a mere renaming does not disturb the placements.
        if (ctx_.factory().attendance().changeWeek(changed, hoursChange))
            ctx_.factory().classes().setFreeHours(changed.schoolClass.index, entry_->freeHours());
        t.commit();
    });
    return true;
}

} // namespace torvik

#include "moc_ClassList.cpp"
