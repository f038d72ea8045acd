// The class-teacher-course entry window.
#include "Unit44.h"

#include "AppContext.h"
#include "RecordPicker.h"
#include "WindowKit.h"
#include "ui_Unit44.h"

namespace torvik {

namespace {
// Takes a teacher, a course and the hours for six periods, and writes one assignment per period
// that has a matching course variant. Picking a course or typing hours runs periodCheck(), which
// puts the variant's key into periodTag_, or -1, and colours the field. Button1 checks total and
// tags, then writes; in change mode the old rows are deleted first. prepareNew() or
// prepareChange() has to run before each exec(), and done() empties the period fields afterwards.
const QColor kMatched(0x00, 0xFF, 0x00);
const QColor kUnmatched(0xFF, 0x99, 0x99);
} // namespace

TForm44::TForm44(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::TForm44>()) {
    ui->setupUi(this);
    periods_ = {ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6, ui->Edit7, ui->Edit8};
    // Saved before a field is coloured; setState() starts from this copy, so a colour does not
    // linger after the state changes.
    normal_ = ui->Edit3->palette();
    periodTag_.fill(-1);
    state_.fill(PeriodState::Normal);
    for (int p = 0; p < 6; ++p)
        connect(periods_[p], &QLineEdit::textChanged, this, [this, p] { periodCheck(p); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm44::suitempBitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TForm44::suitempBitBtn2Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm44::suitempButton1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm44::suitempButton2Click);
    // Enter confirms the entry; the picker buttons open their pickers only when pressed.
    for (QPushButton* picker : {ui->BitBtn1, ui->BitBtn2, ui->Button2}) picker->setAutoDefault(false);
    ui->Button1->setDefault(true);
}

TForm44::~TForm44() = default;

// Text for the code set by suitempButton1Click(). Code 0 means nothing is wrong and, like an
// unknown code, gives an empty text.
QString TForm44::codeMessage(int code) {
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

void TForm44::setState(int period, PeriodState state) {
    state_[period] = state;
    QPalette p = normal_;
    if (state == PeriodState::Matched) p.setColor(QPalette::Base, kMatched);
    if (state == PeriodState::Unmatched) p.setColor(QPalette::Base, kUnmatched);
    periods_[period]->setPalette(p);
}

void TForm44::prepareNew(int classKey) {
    changeMode_ = false;
    class_ = classKey;
    rows_.clear();
    // Reset before the fields are cleared: with course_ at -1 the periodCheck() calls set off by
    // clear() return at once, and the loop below resets tags and colours itself.
    teacher_ = -1;
    course_ = -1;
    code_ = 0;
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->MaskEdit3->setText(QStringLiteral("0"));
    for (int p = 0; p < 6; ++p) {
        periods_[p]->clear();
        periodTag_[p] = -1;
        setState(p, PeriodState::Normal);
    }
    // The teacher and the course come from their pickers; the first field to type in is the total.
    focusFirstField(ui->MaskEdit3);
}

// Fills the window from a group of existing assignments. Teacher and course are taken from the
// first row and stand for the whole group; with no rows, or a first row that is not found, both
// stay at -1.
void TForm44::prepareChange(int classKey, const QVector<int>& rows) {
    auto& f = ctx_.factory();
    changeMode_ = true;
    class_ = classKey;
    rows_ = rows;
    code_ = 0;
    const TSODRecordResult first = rows.isEmpty() ? TSODRecordResult() : f.sod().loadAssignment(rows.first());
    teacher_ = first.found ? first.ogretmen : -1;
    ui->Edit1->setText(teacher_ == -1 ? QString() : f.ogretmen().teacherName(teacher_, false));
    const TDersRecordResult course = first.found ? f.ders().loadCourse(first.ders) : TDersRecordResult();
    course_ = course.found ? course.index : -1;
    ui->Edit2->setText(course.found ? course.name : QString());
    for (int p = 0; p < 6; ++p) {
        // Clearing first also makes sure that the setText() below changes the text and so sets off
        // periodCheck().
        periods_[p]->clear();
        periodTag_[p] = -1;
        setState(p, PeriodState::Normal);
    }
    int total = 0;
    for (int key : rows) {
        const TSODRecordResult row = f.sod().loadAssignment(key);
        // There are fields for weeks 0 to 5 only; a row outside that range is neither shown nor
        // counted in the total.
        if (!row.found || row.week < 0 || row.week > 5) continue;
        const int hours = f.ders().courseWeeklyHours(row.ders, false);
        // course_ is already set here, so this text runs periodCheck(), which finds the variant
        // and fills periodTag_ for the week.
        periods_[row.week]->setText(QString::number(hours));
        // The total is the sum of the shown hours, 4 + 4 + 2 giving 10, so an unchanged entry
        // agrees with the total check on confirming.
        total += hours;
    }
    ui->MaskEdit3->setText(QString::number(total));
}

void TForm44::chooseTeacher(int key) {
    const TOgretmenRecordResult t =
        key == -1 ? TOgretmenRecordResult() : ctx_.factory().ogretmen().loadTeacher(key);
    if (t.found) {
        ui->Edit1->setText(t.name);
        teacher_ = t.index;
    } else {
        teacher_ = -1;
    }
}

void TForm44::chooseCourse(int key) {
    const TDersRecordResult c = key == -1 ? TDersRecordResult() : ctx_.factory().ders().loadCourse(key);
    if (c.found) {
        ui->Edit2->setText(c.shortName);
        course_ = c.index;
    } else {
        course_ = -1;
        ui->Edit2->clear();
    }
    // Whether hours match depends on the course: 4 may exist as a variant of one course and not of
    // another. After a new choice the hours already typed are therefore looked up again.
    for (int p = 0; p < 6; ++p) periodCheck(p);
}

void TForm44::periodCheck(int period) {
    // Without a course there is no short name to search by, so tag and colour stay as they are.
    if (course_ == -1) return;
    QLineEdit* f = periods_[period];
    const QString text = f->text();
    const std::optional<int> hours = digitsOnly(text) ? typedWholeNumber(text) : std::nullopt;
    if (hours) {
        auto& ders = ctx_.factory().ders();
        const TDersRecordResult chosen = ders.loadCourse(course_);
        // A course exists as several records with the same short name and different weekly hours.
        // Typing 4 looks for the 4-hour record, whose key, not course_, is what gets written.
        const TDersRecordResult variant =
            chosen.found ? ders.findCourseVariant(chosen.shortName, *hours) : TDersRecordResult();
        periodTag_[period] = variant.found ? variant.index : -1;
        setState(period, variant.found ? PeriodState::Matched : PeriodState::Unmatched);
    } else {
        periodTag_[period] = -1;
        setState(period, PeriodState::Normal);
        // Clearing a non-empty field calls this method once more; on the second pass the field is
        // already empty, no signal follows and the calls end.
        f->clear();
    }
}

void TForm44::suitempBitBtn1Click() {
    chooseTeacher(pickTeacherKey(ctx_, this));
}

void TForm44::suitempBitBtn2Click() {
    chooseCourse(pickCourseKey(ctx_, this));
}

void TForm44::suitempButton1Click() {
    code_ = 0;
    const QString typedTotal = ui->MaskEdit3->text();
    int total = 0;
    if (!changeMode_) {
        // A new entry stops at a total that is not a whole number. Change mode reads such a total
        // as 0 and leaves it to the comparison with the sum.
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
    // The checks run in order and a later one overwrites the code, so one message appears:
    // undefined hours together with a wrong total report the total.
    if (sum != total) code_ = 3;
    // Tested for new entries only, since a changed entry would find its own rows still stored.
    if (!changeMode_ && f.sod().findAssignmentForSubject(class_, ui->Edit2->text(), false).found) code_ = 4;
    if (code_ != 0) {
        ctx_.prompts().information(this, codeMessage(code_));
        return;
    }
    const bool written = guardedWrite(ctx_, this, [&] {
        // The old group goes first and the filled periods are added anew, so a period emptied by
        // the user disappears. Both steps share one guarded write.
        if (changeMode_)
            for (int key : rows_) f.sod().deleteAssignment(key);
        for (int p = 0; p < 6; ++p) {
            if (periodTag_[p] == -1) continue;
            TSODRecord row;
            row.sinif = class_;
            row.ogretmen = teacher_;
            row.ders = periodTag_[p];
            row.week = p;
            f.sod().addAssignment(row);
        }
    });
    // If the write fails the window stays open with the input still in it.
    if (written) accept();
}

void TForm44::suitempButton2Click() {
    reject();
}

// Accepting, rejecting and closing the window all pass through here. The signals are blocked while
// clearing, so periodCheck() does not run and tag and colour are reset by hand.
void TForm44::done(int result) {
    for (int p = 0; p < 6; ++p) {
        const QSignalBlocker quiet(periods_[p]);
        periods_[p]->clear();
        periodTag_[p] = -1;
        setState(p, PeriodState::Normal);
    }
    QDialog::done(result);
}

} // namespace torvik

#include "moc_Unit44.cpp"
