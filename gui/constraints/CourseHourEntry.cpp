// The course-hour constraint entry window.
#include "CourseHourEntry.h"

#include "AppContext.h"
#include "RecordPicker.h"
#include "WindowKit.h"
#include "ui_CourseHourEntry.h"

namespace torvik {

// Edits one constraint that ties a course to a day and a span of hours. prepareNew or
// prepareChange must run before the window is shown, since they set changeMode_, relationKey_ and
// course_, on which confirm depends. The stepper and the picker both end in chooseCourse, which
// keeps course_ and the visible text in step. On confirm, readEntry turns the widgets into an
// Entry, which then updates the stored relation or becomes a new one. Day 8 stands for any day,
// hours 0-0 for the first hours and 20-20 for the last.
CourseHourEntry::CourseHourEntry(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::CourseHourEntry>()) {
    ui->setupUi(this);
    ui->pickCourseButton->setToolTip(QStringLiteral("Ders Seç"));
    connect(ui->courseStepper, &RecordStepper::clicked, this, &CourseHourEntry::stepCourse);
    connect(ui->pickCourseButton, &QPushButton::clicked, this, &CourseHourEntry::pickCourse);
    connect(ui->firstHoursButton, &QRadioButton::clicked, this, &CourseHourEntry::chooseFirstHours);
    connect(ui->lastHoursButton, &QRadioButton::clicked, this, &CourseHourEntry::chooseLastHours);
    connect(ui->hourRangeButton, &QRadioButton::clicked, this, &CourseHourEntry::chooseHourRange);
    connect(ui->okButton, &QPushButton::clicked, this, &CourseHourEntry::confirm);
    disableWritingWhenReadOnly(this, ctx_, {ui->okButton});
    connect(ui->cancelButton, &QPushButton::clicked, this, &CourseHourEntry::cancel);
    // Enter confirms the entry; the picker opens only when its button is pressed.
    for (QPushButton* b : {ui->pickCourseButton, ui->cancelButton}) b->setAutoDefault(false);
    ui->okButton->setDefault(true);
}

CourseHourEntry::~CourseHourEntry() = default;

// Shows and enables again what prepareChange hides or disables, so the window can go from one mode
// to the other.
void CourseHourEntry::prepareNew() {
    ui->courseStepper->show();
    ui->pickCourseButton->show();
    ui->courseEdit->setEnabled(true);
    ui->firstHoursButton->setChecked(true);
    ui->anyDayButton->setChecked(true);
    ui->hourRangeGroup->show();
    changeMode_ = false;
    relationKey_ = -1;
    auto& courses = ctx_.factory().courses();
    const int first = courses.smallestKey();
    const CourseRecordResult c = courses.loadCourse(first);
    // When no course is found the tag stays -1 and the field is empty; confirm then answers "Hata"
    // until a course is chosen.
    course_ = c.found ? c.index : -1;
    ui->courseEdit->setText(c.found ? courseText(c.index) : QString());
}

// Keeps the relation's key, not the pointer, and confirm looks the relation up again. A null
// relation gives key -1, no course, any day and the first hours.
void CourseHourEntry::prepareChange(CourseHourRelation* relation) {
    ui->courseStepper->hide();
    ui->pickCourseButton->hide();
    ui->courseEdit->setEnabled(false);
    changeMode_ = true;
    relationKey_ = relation ? relation->key() : -1;
    course_ = relation ? relation->course() : -1;
    ui->courseEdit->setText(relation ? courseText(course_) : QString());
    // The stored day and hours are shown, so "Tamam" at once keeps the constraint as it is.
    const int day = relation ? relation->day() : 8;
    const int first = relation ? relation->firstHour() : 0, last = relation ? relation->lastHour() : 0;
    // Ordered from Monday, so day 3 picks days[2], Wednesday. A day outside 1 to 7, such as 8,
    // falls to the any-day button.
    QRadioButton* const days[] = {ui->mondayButton,   ui->tuesdayButton, ui->wednesdayButton,
                                  ui->thursdayButton, ui->fridayButton,  ui->saturdayButton,
                                  ui->sundayButton};
    (day >= 1 && day <= 7 ? days[day - 1] : ui->anyDayButton)->setChecked(true);
    // Both hours must carry the code for it to count. Stored hours 3 and 5 match neither pair, so
    // the range button is chosen and the fields show "3" and "5".
    const bool firstHours = first == 0 && last == 0, lastHours = first == 20 && last == 20;
    (firstHours  ? ui->firstHoursButton
     : lastHours ? ui->lastHoursButton
                 : ui->hourRangeButton)
        ->setChecked(true);
    ui->rangeStartEdit->setText(firstHours || lastHours ? QString() : QString::number(first));
    ui->rangeEndEdit->setText(firstHours || lastHours ? QString() : QString::number(last));
    // setChecked does not emit clicked, so the choose... handlers have not run and the visibility
    // is set here.
    ui->hourRangeGroup->setVisible(!firstHours && !lastHours);
}

QString CourseHourEntry::courseText(int key) {
    // Variants of one course share their names; the weekly hours tell them apart.
    const CourseRecordResult c = ctx_.factory().courses().loadCourse(key);
    return c.found ? QStringLiteral("%1 (%2 saat)").arg(c.name).arg(c.weeklyHours) : QString();
}

void CourseHourEntry::chooseCourse(int key) {
    const CourseRecordResult c = ctx_.factory().courses().loadCourse(key);
    if (c.found) {
        ui->courseEdit->setText(courseText(c.index));
        course_ = c.index;
    } else {
        // The field never names a course the tag does not hold.
        course_ = -1;
        ui->courseEdit->clear();
    }
}

// If the neighbouring key has no course, chooseCourse resets the tag to -1, and the next step in
// either direction starts again from the smallest key.
void CourseHourEntry::stepCourse(bool up) {
    auto& courses = ctx_.factory().courses();
    // With no course chosen yet the steps start from the first course.
    const int key =
        course_ == -1 ? courses.smallestKey() : (up ? courses.keyAfter(course_) : courses.keyBefore(course_));
    chooseCourse(key);
}

// A key that names no course empties the current choice, as chooseCourse does for any such key.
void CourseHourEntry::pickCourse() {
    chooseCourse(pickCourseKey(ctx_, this));
}

// Hides the range fields without clearing them, so typed numbers come back when the range is
// chosen again. readEntry ignores them meanwhile.
void CourseHourEntry::chooseFirstHours() {
    ui->hourRangeGroup->hide();
}

void CourseHourEntry::chooseLastHours() {
    ui->hourRangeGroup->hide();
}

void CourseHourEntry::chooseHourRange() {
    ui->hourRangeGroup->show();
}

// Has three outcomes: false when a message was already shown, true with valid unset when something
// is missing or out of range, and true with valid set for usable values. confirm must therefore
// test both the result and e.valid.
bool CourseHourEntry::readEntry(Entry& e) {
    e = Entry();
    if (course_ == -1) return true;
    const QRadioButton* days[] = {ui->mondayButton,   ui->tuesdayButton, ui->wednesdayButton,
                                  ui->thursdayButton, ui->fridayButton,  ui->saturdayButton,
                                  ui->sundayButton};
    if (ui->anyDayButton->isChecked()) e.day = 8;
    for (int d = 0; d < 7; ++d)
        if (days[d]->isChecked()) e.day = d + 1;
    // Day 0 survives only when none of the eight day buttons is checked.
    if (e.day == 0) return true;

    if (ui->firstHoursButton->isChecked()) {
        e.firstHour = e.lastHour = 0;
    } else if (ui->lastHoursButton->isChecked()) {
        e.firstHour = e.lastHour = 20;
    } else if (ui->hourRangeButton->isChecked()) {
        const QString a = ui->rangeStartEdit->text();
        const QString b = ui->rangeEndEdit->text();
        if (a.isEmpty() || b.isEmpty()) return true;
        // Both texts are tested before the results are dereferenced below. The loop stops at the
        // first bad one, so a single message appears.
        for (const QString& t : {a, b}) {
            if (!typedWholeNumber(t)) {
                ctx_.prompts().error(this, notWholeNumberMessage(t));
                return false;
            }
        }
        e.firstHour = *typedWholeNumber(a);
        e.lastHour = *typedWholeNumber(b);
        // Only the outer bounds are tested here. A range of 20 to 5 passes and is stopped in
        // confirm, because its end comes before its start; the two tests together keep both hours
        // within 1 to 16. Typed ranges can therefore never equal the codes 0-0 or 20-20.
        if (e.firstHour < 1 || e.lastHour > 16) return true;
    } else {
        return true;
    }
    e.valid = true;
    return true;
}

void CourseHourEntry::confirm() {
    Entry e;
    if (!readEntry(e)) return;
    if (!e.valid) {
        ctx_.prompts().information(this, QStringLiteral("Hata"));
        return;
    }
    if (e.lastHour < e.firstHour) {
        ctx_.prompts().information(this, QStringLiteral("Saat Aralığını Kontrol Edin"));
        return;
    }
    auto& hours = ctx_.factory().courseHours();
    if (changeMode_) {
        CourseHourRelation* r = hours.relationByKey(relationKey_);
        if (r) {
            // The setters change the relation in memory before store() writes it, so the old
            // values are saved first and put back if the write fails.
            const int oldDay = r->day(), oldFirst = r->firstHour(), oldLast = r->lastHour();
            r->setDay(e.day);
            r->setFirstHour(e.firstHour);
            r->setLastHour(e.lastHour);
            if (!guardedWrite(ctx_, this, [r] { r->store(); })) {
                // The list keeps what the table still holds.
                r->setDay(oldDay);
                r->setFirstHour(oldFirst);
                r->setLastHour(oldLast);
                return;
            }
        }
        accept();
        return;
    }
    // Tested for new entries only: in change mode the course is fixed and already has its
    // constraint. The window stays open so that another course can be chosen.
    if (hours.findCourseHourConstraint(course_)) {
        ctx_.prompts().information(this, QStringLiteral("Mevcut"));
        return;
    }
    if (guardedWrite(ctx_, this,
                     [&] { hours.addCourseHourConstraint(course_, e.day, e.firstHour, e.lastHour); }))
        accept();
}

void CourseHourEntry::cancel() {
    reject();
}

} // namespace torvik

#include "moc_CourseHourEntry.cpp"
