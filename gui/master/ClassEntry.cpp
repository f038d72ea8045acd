// The class entry window: name, study field and level, fourteen hour fields, the class-with-week checks.
#include "ClassEntry.h"

#include "AppContext.h"
#include "ClassLabels.h"
#include "WindowKit.h"
#include "tables/ReportTables.h"
#include "ui_ClassEntry.h"

namespace torvik {

namespace {
// Fills, reads and checks the dialog for one class. A caller runs prepareNew() or prepareChange(),
// executes the window modally, and reads record() and freeHours() only when confirmed() is set.
// The prepare calls clear confirmed_ and set mode_, which decides the check that confirm() runs.
// confirm() gathers the fields into record_ and freeHours_ and accepts only when that check yields
// no message; storing the class is left to the caller. Days run from 1 to 7 throughout, so the
// name of day d is at d - 1.
const char* const kDayNames[] = {"P.tesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "C.tesi", "Pazar"};
}

ClassEntry::ClassEntry(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::ClassEntry>()) {
    ui->setupUi(this);
    setModal(true);
    makeUpperCase(ui->nameEdit);
    ui->studyFieldBox->addItems(fieldNames());
    ui->levelBox->addItems(levelNames());
    // Filling an empty combo box selects its first item; -1 undoes that, so a field or level
    // nobody chose reaches the check as -1.
    ui->studyFieldBox->setCurrentIndex(-1);
    ui->levelBox->setCurrentIndex(-1);
    ui->nameEdit->clear();
    for (int d = 1; d <= 7; ++d) {
        hourField(d, false)->setText(QStringLiteral("0"));
        hourField(d, true)->setText(QStringLiteral("0"));
    }
    ui->copyHoursButton->setIcon(copyIcon());
    ui->pasteHoursButton->setIcon(pasteIcon());
    ui->copyHoursButton->setIconSize(QSize(24, 24));
    ui->pasteHoursButton->setIconSize(QSize(24, 24));
    record_.schoolClass.type = 0;
    connect(ui->freeHoursBox, &QCheckBox::toggled, this, [this] { enableFreeHourForms(); });
    connect(ui->limitButton, &QRadioButton::toggled, this, [this] { enableFreeHourForms(); });
    // The toggled signals fire only on a change, so the starting state has to be applied once by
    // hand.
    enableFreeHourForms();
    connect(ui->confirmButton, &QPushButton::clicked, this, [this] { confirm(); });
    connect(ui->cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(ui->copyHoursButton, &QPushButton::clicked, this, [this] { copyHours(); });
    connect(ui->pasteHoursButton, &QPushButton::clicked, this, [this] { pasteHours(); });
    ui->confirmButton->setDefault(true);
    disableWritingWhenReadOnly(this, ctx_, {ui->confirmButton});
}

ClassEntry::~ClassEntry() = default;

QLineEdit* ClassEntry::hourField(int day, bool exit) const {
    QLineEdit* const fields[] = {ui->mondayEntryEdit,   ui->mondayExitEdit,     ui->tuesdayEntryEdit,
                                 ui->tuesdayExitEdit,   ui->wednesdayEntryEdit, ui->wednesdayExitEdit,
                                 ui->thursdayEntryEdit, ui->thursdayExitEdit,   ui->fridayEntryEdit,
                                 ui->fridayExitEdit,    ui->saturdayEntryEdit,  ui->saturdayExitEdit,
                                 ui->sundayEntryEdit,   ui->sundayExitEdit};
    // Two slots a day, entry first: the exit of day 3 is (3 - 1) * 2 + 1 = 5, wednesdayExitEdit.
    // The day must be 1 to 7, as nothing here checks it.
    return fields[(day - 1) * 2 + (exit ? 1 : 0)];
}

void ClassEntry::prepareNew(int week) {
    focusFirstField(ui->nameEdit);
    mode_ = Mode::New;
    confirmed_ = false;
    // record_ may still hold the row of an earlier change, and confirm() starts from a copy of it,
    // so the old keys must not survive into a new class.
    record_.index = -1;
    record_.schoolClass.index = 0;
    // No control sets the class type; a new class starts at 0 rather than inheriting the last one's.
    record_.schoolClass.type = 0;
    record_.week = week;
}

// The forms and their options count only with free hours on; the number only for "en çok".
void ClassEntry::enableFreeHourForms() {
    const bool on = ui->freeHoursBox->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(ui->edgesButton), static_cast<QWidget*>(ui->limitButton),
                       static_cast<QWidget*>(ui->anyHolesButton), static_cast<QWidget*>(ui->holeLimitLabel),
                       static_cast<QWidget*>(ui->startsAtEntryBox)})
        w->setEnabled(on);
    // limitButton can stay checked while free hours are off, so both conditions are needed.
    ui->holeLimitSpin->setEnabled(on && ui->limitButton->isChecked());
}

// holeLimit carries the form in its sign: 0 is edgesButton, a positive number is limitButton with
// that number in the spin box, a negative one is anyHolesButton. confirm() makes the reverse
// translation, so the two must change together.
void ClassEntry::showFreeHours(const ClassFreeHours& value) {
    ui->freeHoursBox->setChecked(value.on);
    (value.holeLimit == 0 ? ui->edgesButton : value.holeLimit > 0 ? ui->limitButton : ui->anyHolesButton)
        ->setChecked(true);
    if (value.holeLimit > 0) ui->holeLimitSpin->setValue(value.holeLimit);
    ui->startsAtEntryBox->setChecked(value.startsAtEntry);
    // setChecked() emits nothing when the state stays the same, so the enabling is brought up to
    // date directly.
    enableFreeHourForms();
}

void ClassEntry::prepareChange(const AttendanceRecord& row, const ClassFreeHours& freeHours) {
    showFreeHours(freeHours);
    mode_ = Mode::Change;
    confirmed_ = false;
    // The whole row is kept, keys included; confirm() overwrites only what the controls show, and
    // the rest passes through unchanged.
    record_ = row;
    // A stored number outside the list shows as no choice: with 3 items, 3 or -2 both give -1.
    ui->studyFieldBox->setCurrentIndex(row.schoolClass.field >= 0 &&
                                               row.schoolClass.field < ui->studyFieldBox->count()
                                           ? row.schoolClass.field
                                           : -1);
    ui->levelBox->setCurrentIndex(row.schoolClass.level >= 0 && row.schoolClass.level < ui->levelBox->count()
                                      ? row.schoolClass.level
                                      : -1);
    ui->nameEdit->setText(row.schoolClass.name);
    for (int d = 1; d <= 7; ++d) {
        hourField(d, false)->setText(QString::number(row.entryHour[d]));
        hourField(d, true)->setText(QString::number(row.exitHour[d]));
    }
}

void ClassEntry::confirm() {
    confirmed_ = false;
    // Hours are read into a copy, so a field that cannot be read ends the method with record_ as
    // it was.
    AttendanceRecord r = record_;
    for (int d = 1; d <= 7; ++d) {
        for (bool exit : {false, true}) {
            const QString field = QString::fromUtf8(kDayNames[d - 1]) +
                                  (exit ? QStringLiteral(" çıkış saati") : QStringLiteral(" giriş saati"));
            const std::optional<int> hour = readWholeNumber(ctx_, this, hourField(d, exit), field);
            if (!hour) return;
            (exit ? r.exitHour : r.entryHour)[d] = *hour;
        }
    }
    // The trimmed name goes back into the field, so the user sees exactly the name that is
    // checked.
    ui->nameEdit->setText(ui->nameEdit->text().trimmed());
    r.schoolClass.name = ui->nameEdit->text();
    r.schoolClass.field = ui->studyFieldBox->currentIndex();
    r.schoolClass.level = ui->levelBox->currentIndex();
    // Stored before the check, so after a refusal record_ already holds the typed values; only
    // confirmed() tells whether they count.
    record_ = r;
    ClassFreeHours free;
    free.on = ui->freeHoursBox->isChecked();
    if (free.on) {
        free.holeLimit = ui->edgesButton->isChecked()   ? 0
                         : ui->limitButton->isChecked() ? ui->holeLimitSpin->value()
                                                        : -1;
        free.startsAtEntry = ui->startsAtEntryBox->isChecked();
    }
    freeHours_ = free;

    QStringList messages;
    if (!guarded(ctx_, this, [&] {
            auto& weeks = ctx_.factory().attendance();
            const ClassWeekCodes codes =
                mode_ == Mode::New ? weeks.checkNewClassWithWeek(r) : weeks.checkChangedWeek(r);
            messages = weeks.weekMessages(codes);
        }))
        return;
    // The name message first, then the hours message, each in a box of its own.
    for (const QString& m : messages) ctx_.prompts().information(this, m);
    if (!messages.isEmpty()) return;
    // Hours without a clock time print blank and puzzle everyone later; say so while it is typed.
    const QString untimed = hoursWithoutTimes(r);
    if (!untimed.isEmpty())
        ctx_.prompts().information(
            this, QStringLiteral("Şu ders saatlerinin başlangıç saati \"Ders Saatleri\" penceresinde "
                                 "girilmemiş: %1.\nSınıf kaydedildi; saatleri oradan girebilirsiniz.")
                      .arg(untimed));
    confirmed_ = true;
    accept();
}

// Marks every hour that some day of the group uses, then joins neighbouring hours without a start
// time into runs. If weekdays use hours 1 to 8 and only 1 to 6 have times, the result is "hafta
// içi 7-8".
QString ClassEntry::hoursWithoutTimes(const AttendanceRecord& r) const {
    const Model& m = ctx_.model();
    QStringList parts;
    for (const bool weekend : {false, true}) {
        std::array<bool, kHours + 1> used{};
        // An exit hour of 0 leaves the day out, an entry of 0 counts from hour 1, and the cap at
        // kHours keeps the index inside used. Entry 0 with exit 6 marks hours 1 to 6.
        for (int d = weekend ? 6 : 1; d <= (weekend ? 7 : 5); ++d)
            for (int h = std::max(r.entryHour[d], 1);
                 r.exitHour[d] != 0 && h <= std::min(r.exitHour[d], kHours); ++h)
                used[h] = true;
        QStringList hours;
        for (int h = 1; h <= kHours; ++h) {
            // Column 1 holds the weekday entry times and column 3 the weekend ones, the same
            // columns ClassList shows in its legend.
            if (!used[h] || !printedTime(m.lessonHourTexts[h][weekend ? 3 : 1]).isEmpty()) continue;
            int last = h;
            while (last + 1 <= kHours && used[last + 1] &&
                   printedTime(m.lessonHourTexts[last + 1][weekend ? 3 : 1]).isEmpty())
                ++last;
            hours << (last == h ? QString::number(h) : QStringLiteral("%1-%2").arg(h).arg(last));
            // Continues behind the run, which would otherwise be listed again from its second
            // hour.
            h = last;
        }
        if (!hours.isEmpty())
            parts << (weekend ? QStringLiteral("hafta sonu ") : QStringLiteral("hafta içi ")) +
                         hours.join(QStringLiteral(", "));
    }
    return parts.join(QStringLiteral("; "));
}

// Esc reaches reject() without passing here; confirmed_ is then still false from the prepare call
// or a refused confirm().
void ClassEntry::cancel() {
    confirmed_ = false;
    reject();
}

void ClassEntry::copyHours() {
    // Emptied first so that the list holds just fourteen texts, in the slot order of hourField().
    copiedHours_.clear();
    for (int d = 1; d <= 7; ++d) copiedHours_ << hourField(d, false)->text() << hourField(d, true)->text();
}

void ClassEntry::pasteHours() {
    for (int d = 1; d <= 7; ++d) {
        // value() gives an empty string past the end of the list, so pasting before the first copy
        // blanks the fields instead of failing.
        hourField(d, false)->setText(copiedHours_.value((d - 1) * 2));
        hourField(d, true)->setText(copiedHours_.value((d - 1) * 2 + 1));
    }
}

} // namespace torvik

#include "moc_ClassEntry.cpp"
