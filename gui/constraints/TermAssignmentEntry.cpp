// The class-teacher-course entry window.
#include "TermAssignmentEntry.h"

#include "AppContext.h"
#include "RecordPicker.h"
#include "WindowKit.h"
#include "ui_TermAssignmentEntry.h"

#include <QComboBox>
#include <QLabel>

namespace torvik {

namespace {
// Background colours for a period field; setState puts them into the Base role of the field's
// palette.
const QColor kMatched(0x00, 0xFF, 0x00);
const QColor kUnmatched(0xFF, 0x99, 0x99);
} // namespace

TermAssignmentEntry::TermAssignmentEntry(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::TermAssignmentEntry>()) {
    ui->setupUi(this);
    periods_ = {ui->period1Edit, ui->period2Edit, ui->period3Edit,
                ui->period4Edit, ui->period5Edit, ui->period6Edit};
    // Taken before any field has been coloured. setState starts from this palette every time, so a
    // mark can always be undone.
    normal_ = ui->period1Edit->palette();
    periodTag_.fill(-1);
    state_.fill(PeriodState::Normal);
    // textChanged also fires for text set by code, not only for typing. prepareChange relies on
    // this: it only writes the hours, and periodCheck then fills the tags and colours. Each lambda
    // holds its own copy of p.
    for (int p = 0; p < 6; ++p)
        connect(periods_[p], &QLineEdit::textChanged, this, [this, p] { periodCheck(p); });
    connect(ui->pickTeacherButton, &QPushButton::clicked, this, &TermAssignmentEntry::pickTeacher);
    connect(ui->pickCourseButton, &QPushButton::clicked, this, &TermAssignmentEntry::pickCourse);
    // Whether the lesson's blocks may share a day, below the periods; the buttons move down for it.
    auto* sameDayLabel = new QLabel(QStringLiteral("Bloklar"), this);
    sameDayLabel->setGeometry(20, 252, 120, 26);
    sameDay_ = new QComboBox(this);
    sameDay_->setObjectName(QStringLiteral("sameDayBox"));
    // The position in this list is the stored value: confirm passes currentIndex() to setSameDay,
    // and prepareChange selects by what sameDay() returns. Reordering the items would change the
    // meaning of rows already stored.
    sameDay_->addItems({QStringLiteral("ayrı günlerde"), QStringLiteral("aynı günde yan yana olabilir"),
                        QStringLiteral("aynı günde olabilir")});
    sameDay_->setGeometry(150, 250, 240, 28);
    // The box added above ends at 250 + 28 = 278, so the buttons start below it at 296 and the
    // fixed height has to hold them.
    ui->okButton->move(ui->okButton->x(), 296);
    ui->cancelButton->move(ui->cancelButton->x(), 296);
    setFixedSize(500, 352);
    connect(ui->okButton, &QPushButton::clicked, this, &TermAssignmentEntry::confirm);
    disableWritingWhenReadOnly(this, ctx_, {ui->okButton});
    connect(ui->cancelButton, &QPushButton::clicked, this, &TermAssignmentEntry::cancel);
    // Enter confirms the entry; the picker buttons open their pickers only when pressed.
    for (QPushButton* picker : {ui->pickTeacherButton, ui->pickCourseButton, ui->cancelButton})
        picker->setAutoDefault(false);
    ui->okButton->setDefault(true);
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
TermAssignmentEntry::~TermAssignmentEntry() = default;

// The texts for the codes set in confirm. Code 0 falls to the default and gives an empty string,
// but confirm asks for a text only when the code is not 0.
QString TermAssignmentEntry::codeMessage(int code) {
    switch (code) {
    case 1:
        return QStringLiteral("Tanımlanmamış Ders Saati.");
    case 2:
        return QStringLiteral("Seçilen Sınıf tanımsız.");
    case 3:
        return QStringLiteral("'Toplam Ders Saati' 'Haftalara Dagilim' ile uyuşmuyor.");
    case 4:
        return QStringLiteral("Bu ders zaten tanimli");
    default:
        return QString();
    }
}

// Rebuilds the palette from normal_ instead of altering the current one, so Normal needs no colour
// of its own and an earlier mark does not linger.
void TermAssignmentEntry::setState(int period, PeriodState state) {
    state_[period] = state;
    QPalette p = normal_;
    if (state == PeriodState::Matched) p.setColor(QPalette::Base, kMatched);
    if (state == PeriodState::Unmatched) p.setColor(QPalette::Base, kUnmatched);
    periods_[period]->setPalette(p);
}

void TermAssignmentEntry::prepareNew(int classKey) {
    changeMode_ = false;
    class_ = classKey;
    rows_.clear();
    teacher_ = -1;
    // Must be reset before the period fields are cleared: clear() can fire textChanged, and
    // periodCheck returns at once while no course is chosen.
    course_ = -1;
    code_ = 0;
    ui->teacherEdit->clear();
    ui->courseEdit->clear();
    ui->totalEdit->setText(QStringLiteral("0"));
    sameDay_->setCurrentIndex(0);
    for (int p = 0; p < 6; ++p) {
        periods_[p]->clear();
        periodTag_[p] = -1;
        setState(p, PeriodState::Normal);
    }
    // The teacher and the course come from their pickers; the first field to type in is the total.
    focusFirstField(ui->totalEdit);
}

// Takes the teacher, course and same-day choice from the first row alone, then the hours from
// every row. With no rows, or a first row that is not found, the window starts with no teacher and
// no course.
void TermAssignmentEntry::prepareChange(int classKey, const QVector<int>& rows) {
    auto& f = ctx_.factory();
    changeMode_ = true;
    class_ = classKey;
    rows_ = rows;
    code_ = 0;
    const AssignmentRecordResult first =
        rows.isEmpty() ? AssignmentRecordResult() : f.assignments().loadAssignment(rows.first());
    teacher_ = first.found ? first.teachers : -1;
    ui->teacherEdit->setText(teacher_ == -1 ? QString() : f.teachers().teacherName(teacher_, false));
    const CourseRecordResult course =
        first.found ? f.courses().loadCourse(first.courses) : CourseRecordResult();
    // Has to be set before the hours are written below. Each setText runs periodCheck, which looks
    // for variants of this course; with -1 it would return early and leave the tags at -1, and
    // confirm would then refuse the hours.
    course_ = course.found ? course.index : -1;
    ui->courseEdit->setText(course.found ? course.name : QString());
    sameDay_->setCurrentIndex(first.found ? f.assignments().sameDay(first.index) : 0);
    for (int p = 0; p < 6; ++p) {
        periods_[p]->clear();
        periodTag_[p] = -1;
        setState(p, PeriodState::Normal);
    }
    int total = 0;
    for (int key : rows) {
        const AssignmentRecordResult row = f.assignments().loadAssignment(key);
        // week indexes the six-element field array, so a row outside 0..5 is skipped, as is one
        // that is no longer found.
        if (!row.found || row.week < 0 || row.week > 5) continue;
        const int hours = f.courses().courseWeeklyHours(row.courses, false);
        periods_[row.week]->setText(QString::number(hours));
        total += hours;
    }
    // The total is the sum of the loaded hours, so an unchanged entry passes the comparison in
    // confirm. Rows of 4 hours in periods 1 and 2 give 8.
    ui->totalEdit->setText(QString::number(total));
}

void TermAssignmentEntry::chooseTeacher(int key) {
    const TeacherRecordResult t =
        key == -1 ? TeacherRecordResult() : ctx_.factory().teachers().loadTeacher(key);
    if (t.found) {
        ui->teacherEdit->setText(t.name);
        teacher_ = t.index;
    } else {
        teacher_ = -1;
    }
}

void TermAssignmentEntry::chooseCourse(int key) {
    const CourseRecordResult c = key == -1 ? CourseRecordResult() : ctx_.factory().courses().loadCourse(key);
    if (c.found) {
        ui->courseEdit->setText(c.shortName);
        course_ = c.index;
    } else {
        course_ = -1;
        ui->courseEdit->clear();
    }
    // The typed hours stay when another course is chosen, but the variants differ from course to
    // course, so each field is matched again.
    for (int p = 0; p < 6; ++p) periodCheck(p);
}

// Turns the hours in one field into the key of a course record. If the chosen course's short name
// has a variant of 4 hours, typing 4 puts that variant's key in periodTag_ and marks the field
// green; if it has none of 7, typing 7 gives tag -1 and pink. confirm writes rows from these tags,
// not from the texts.
void TermAssignmentEntry::periodCheck(int period) {
    if (course_ == -1) return;
    QLineEdit* f = periods_[period];
    const QString text = f->text();
    const std::optional<int> hours = digitsOnly(text) ? typedWholeNumber(text) : std::nullopt;
    if (hours) {
        auto& courses = ctx_.factory().courses();
        const CourseRecordResult chosen = courses.loadCourse(course_);
        const CourseRecordResult variant =
            chosen.found ? courses.findCourseVariant(chosen.shortName, *hours) : CourseRecordResult();
        periodTag_[period] = variant.found ? variant.index : -1;
        setState(period, variant.found ? PeriodState::Matched : PeriodState::Unmatched);
    } else {
        periodTag_[period] = -1;
        setState(period, PeriodState::Normal);
        // clear() fires textChanged and so enters this method again with an empty field. It ends
        // there, because clearing an empty field sends no further signal.
        f->clear();
    }
}

void TermAssignmentEntry::pickTeacher() {
    chooseTeacher(pickTeacherKey(ctx_, this));
}

void TermAssignmentEntry::pickCourse() {
    chooseCourse(pickCourseKey(ctx_, this));
}

// Runs the checks in ascending order of code without stopping at a failure, so the highest code
// that applies is the one shown. An undefined period (1) together with a wrong total (3) reports
// only the total.
void TermAssignmentEntry::confirm() {
    code_ = 0;
    const QString typedTotal = ui->totalEdit->text();
    int total = 0;
    // A new entry refuses a total that is not a whole number at once. In change mode such a total
    // counts as 0 and is left to the comparison with the sum.
    if (!changeMode_) {
        const std::optional<int> t = typedWholeNumber(typedTotal);
        if (!t) {
            ctx_.prompts().error(this, notWholeNumberMessage(typedTotal));
            return;
        }
        total = *t;
    } else {
        total = digitsOnly(typedTotal) ? typedWholeNumber(typedTotal).value_or(0) : 0;
    }
    int sum = 0;
    for (QLineEdit* f : periods_)
        if (digitsOnly(f->text())) sum += typedWholeNumber(f->text()).value_or(0);

    auto& f = ctx_.factory();
    // Hours typed before any course was chosen match no variant either, so they count as undefined
    // rather than being dropped without a word.
    for (int p = 0; p < 6; ++p)
        if (digitsOnly(periods_[p]->text()) && periodTag_[p] == -1) code_ = 1;
    if (class_ == -1) code_ = 2;
    if (sum != total) code_ = 3;
    // Asked only for a new entry: in change mode the line being edited is still stored and would
    // be found as its own duplicate.
    if (!changeMode_ && f.assignments().findAssignmentForSubject(class_, ui->courseEdit->text(), false).found)
        code_ = 4;
    if (code_ != 0) {
        ctx_.prompts().information(this, codeMessage(code_));
        return;
    }
    // The old rows go and the new ones come inside one guardedWrite call. The window closes only
    // if that reports success; otherwise it stays open with the input intact.
    const bool written = guardedWrite(ctx_, this, [&] {
        if (changeMode_)
            for (int key : rows_) f.assignments().deleteAssignment(key);
        for (int p = 0; p < 6; ++p) {
            // A period without a matched variant gets no row. After the checks above, that is a
            // period whose field holds no number.
            if (periodTag_[p] == -1) continue;
            AssignmentRecord row;
            row.classes = class_;
            row.teachers = teacher_;
            row.courses = periodTag_[p];
            row.week = p;
            f.assignments().addAssignment(row);
            // Follows addAssignment because it needs the new row's index. The first choice, index
            // 0, is not written separately.
            if (sameDay_->currentIndex() > 0) f.assignments().setSameDay(row.index, sameDay_->currentIndex());
        }
    });
    if (written) accept();
}

void TermAssignmentEntry::cancel() {
    reject();
}

// accept() and reject() both end here, so confirming and cancelling leave the same empty fields.
// The teacher, course and total stay until the next prepare call.
void TermAssignmentEntry::done(int result) {
    for (int p = 0; p < 6; ++p) {
        // Keeps clear() from running periodCheck for a window that is closing; the tag and the
        // mark are reset by hand below.
        const QSignalBlocker quiet(periods_[p]);
        periods_[p]->clear();
        periodTag_[p] = -1;
        setState(p, PeriodState::Normal);
    }
    QDialog::done(result);
}

} // namespace torvik

#include "moc_TermAssignmentEntry.cpp"
