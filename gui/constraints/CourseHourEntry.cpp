// The course-hour constraint entry window.
#include "CourseHourEntry.h"

#include "AppContext.h"
#include "RecordPicker.h"
#include "WindowKit.h"
#include "ui_CourseHourEntry.h"

namespace torvik {

CourseHourEntry::CourseHourEntry(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::CourseHourEntry>()) {
    ui->setupUi(this);
    ui->BitBtn3->setToolTip(QStringLiteral("Ders Seç"));
    connect(ui->UpDown1, &RecordStepper::clicked, this, &CourseHourEntry::UpDown1Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &CourseHourEntry::suitempBitBtn3Click);
    connect(ui->RadioButton1, &QRadioButton::clicked, this, &CourseHourEntry::suitempRadioButton1Click);
    connect(ui->RadioButton2, &QRadioButton::clicked, this, &CourseHourEntry::suitempRadioButton2Click);
    connect(ui->RadioButton3, &QRadioButton::clicked, this, &CourseHourEntry::suitempRadioButton3Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &CourseHourEntry::suitempBitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &CourseHourEntry::suitempBitBtn2Click);
    // Enter confirms the entry; the picker opens only when its button is pressed.
    for (QPushButton* b : {ui->BitBtn3, ui->BitBtn2}) b->setAutoDefault(false);
    ui->BitBtn1->setDefault(true);
}

CourseHourEntry::~CourseHourEntry() = default;

void CourseHourEntry::prepareNew() {
    ui->UpDown1->show();
    ui->BitBtn3->show();
    ui->Edit1->setEnabled(true);
    ui->RadioButton1->setChecked(true);
    ui->RadioButton4->setChecked(true);
    ui->GroupBox3->show();
    changeMode_ = false;
    relationKey_ = -1;
    auto& courses = ctx_.factory().courses();
    const int first = courses.smallestKey();
    const CourseRecordResult c = courses.loadCourse(first);
    course_ = c.found ? c.index : -1;
    ui->Edit1->setText(c.found ? courseText(c.index) : QString());
}

void CourseHourEntry::prepareChange(CourseHourRelation* relation) {
    ui->UpDown1->hide();
    ui->BitBtn3->hide();
    ui->Edit1->setEnabled(false);
    changeMode_ = true;
    relationKey_ = relation ? relation->key() : -1;
    course_ = relation ? relation->course() : -1;
    ui->Edit1->setText(relation ? courseText(course_) : QString());
    // The stored day and hours are shown, so "Tamam" at once keeps the constraint as it is.
    const int day = relation ? relation->day() : 8;
    const int first = relation ? relation->firstHour() : 0, last = relation ? relation->lastHour() : 0;
    QRadioButton* const days[] = {ui->RadioButton5, ui->RadioButton6,  ui->RadioButton7, ui->RadioButton8,
                                  ui->RadioButton9, ui->RadioButton10, ui->RadioButton11};
    (day >= 1 && day <= 7 ? days[day - 1] : ui->RadioButton4)->setChecked(true);
    const bool firstHours = first == 0 && last == 0, lastHours = first == 20 && last == 20;
    (firstHours ? ui->RadioButton1 : lastHours ? ui->RadioButton2 : ui->RadioButton3)->setChecked(true);
    ui->MaskEdit1->setText(firstHours || lastHours ? QString() : QString::number(first));
    ui->MaskEdit2->setText(firstHours || lastHours ? QString() : QString::number(last));
    ui->GroupBox3->setVisible(!firstHours && !lastHours);
}

QString CourseHourEntry::courseText(int key) {
    // Variants of one course share their names; the weekly hours tell them apart.
    const CourseRecordResult c = ctx_.factory().courses().loadCourse(key);
    return c.found ? QStringLiteral("%1 (%2 saat)").arg(c.name).arg(c.weeklyHours) : QString();
}

void CourseHourEntry::chooseCourse(int key) {
    const CourseRecordResult c = ctx_.factory().courses().loadCourse(key);
    if (c.found) {
        ui->Edit1->setText(courseText(c.index));
        course_ = c.index;
    } else {
        // The field never names a course the tag does not hold.
        course_ = -1;
        ui->Edit1->clear();
    }
}

void CourseHourEntry::UpDown1Click(bool up) {
    auto& courses = ctx_.factory().courses();
    // With no course chosen yet the steps start from the first course.
    const int key =
        course_ == -1 ? courses.smallestKey() : (up ? courses.keyAfter(course_) : courses.keyBefore(course_));
    chooseCourse(key);
}

void CourseHourEntry::suitempBitBtn3Click() {
    chooseCourse(pickCourseKey(ctx_, this));
}

void CourseHourEntry::suitempRadioButton1Click() {
    ui->GroupBox3->hide();
}

void CourseHourEntry::suitempRadioButton2Click() {
    ui->GroupBox3->hide();
}

void CourseHourEntry::suitempRadioButton3Click() {
    ui->GroupBox3->show();
}

bool CourseHourEntry::readEntry(Entry& e) {
    e = Entry();
    if (course_ == -1) return true;
    const QRadioButton* days[] = {ui->RadioButton5, ui->RadioButton6,  ui->RadioButton7, ui->RadioButton8,
                                  ui->RadioButton9, ui->RadioButton10, ui->RadioButton11};
    if (ui->RadioButton4->isChecked()) e.day = 8;
    for (int d = 0; d < 7; ++d)
        if (days[d]->isChecked()) e.day = d + 1;
    if (e.day == 0) return true;

    if (ui->RadioButton1->isChecked()) {
        e.firstHour = e.lastHour = 0;
    } else if (ui->RadioButton2->isChecked()) {
        e.firstHour = e.lastHour = 20;
    } else if (ui->RadioButton3->isChecked()) {
        const QString a = ui->MaskEdit1->text();
        const QString b = ui->MaskEdit2->text();
        if (a.isEmpty() || b.isEmpty()) return true;
        for (const QString& t : {a, b}) {
            if (!typedWholeNumber(t)) {
                ctx_.prompts().error(this, notWholeNumberMessage(t));
                return false;
            }
        }
        e.firstHour = *typedWholeNumber(a);
        e.lastHour = *typedWholeNumber(b);
        if (e.firstHour < 1 || e.lastHour > 16) return true;
    } else {
        return true;
    }
    e.valid = true;
    return true;
}

void CourseHourEntry::suitempBitBtn1Click() {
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
    if (hours.findCourseHourConstraint(course_)) {
        ctx_.prompts().information(this, QStringLiteral("Mevcut"));
        return;
    }
    if (guardedWrite(ctx_, this,
                     [&] { hours.addCourseHourConstraint(course_, e.day, e.firstHour, e.lastHour); }))
        accept();
}

void CourseHourEntry::suitempBitBtn2Click() {
    reject();
}

} // namespace torvik

#include "moc_CourseHourEntry.cpp"
