// The course entry window: upper-case names, digit-only number fields, the course checks.
#include "CourseEntry.h"

#include "AppContext.h"
#include "WindowKit.h"
#include "ui_CourseEntry.h"

#include <algorithm>

namespace torvik {

namespace {
constexpr int kYes = 0; // radio item "EVET"; "HAYIR" is 1

void keepDigitsOnly(QLineEdit* edit) {
    const QString text = edit->text();
    if (text.isEmpty() || text.back() < QLatin1Char('0') || text.back() > QLatin1Char('9')) edit->clear();
}

// Digits or nothing yet.
bool onlyDigits(const QString& text) {
    return text.isEmpty() || digitsOnly(text);
}
} // namespace

CourseEntry::CourseEntry(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::CourseEntry>()) {
    ui->setupUi(this);
    setModal(true);
    makeUpperCase(ui->nameEdit);
    makeUpperCase(ui->shortNameEdit);
    splitChoice_ = makeRadioGroup(this, {ui->splitYesButton, ui->splitNoButton});
    joinChoice_ = makeRadioGroup(this, {ui->joinYesButton, ui->joinNoButton});
    // textEdited: only the user's changes are checked, never the program's filling of the fields.
    connect(ui->weeklyHoursEdit, &QLineEdit::textEdited, this, [this] { checkWeeklyHours(); });
    connect(ui->distributionEdit, &QLineEdit::textEdited, this, [this] { checkDistribution(); });
    // The digits typed so far, which a refused keystroke puts back.
    connect(ui->distributionEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (onlyDigits(text)) distributionText_ = text;
    });
    connect(ui->confirmButton, &QPushButton::clicked, this, [this] { confirm(); });
    connect(ui->cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    ui->confirmButton->setDefault(true);
    disableWritingWhenReadOnly(this, ctx_, {ui->confirmButton});
}

CourseEntry::~CourseEntry() = default;

void CourseEntry::prepareNew() {
    confirmed_ = false;
    mode_ = Mode::New;
    ui->confirmButton->setText(QStringLiteral("Ekle"));
    focusFirstField(ui->nameEdit);
}

void CourseEntry::prepareChange(const CourseRecord& course) {
    confirmed_ = false;
    mode_ = Mode::Change;
    ui->confirmButton->setText(QStringLiteral("Tamam"));
    record_ = course;
    ui->nameEdit->setText(course.name);
    ui->shortNameEdit->setText(course.shortName);
    ui->weeklyHoursEdit->setText(QString::number(course.weeklyHours));
    ui->distributionEdit->setText(QString::number(CourseTable::distributionToNumber(course.distribution)));
    setRadioIndex(splitChoice_, course.mayBeSplit ? kYes : 1);
    setRadioIndex(joinChoice_, course.mayBeJoined ? kYes : 1);
}

void CourseEntry::checkWeeklyHours() {
    keepDigitsOnly(ui->weeklyHoursEdit);
}

void CourseEntry::checkDistribution() {
    // A "+" or a blank between the blocks would silently lose the blocks typed after it; say how a
    // distribution is written instead, and keep the digits typed so far.
    const QString text = ui->distributionEdit->text();
    if (onlyDigits(text)) return;
    const int caret = ui->distributionEdit->cursorPosition() - int(text.size() - distributionText_.size());
    ui->distributionEdit->setText(distributionText_);
    ui->distributionEdit->setCursorPosition(std::clamp(caret, 0, int(distributionText_.size())));
    ctx_.prompts().information(this, QString::fromUtf8(kDistributionForm));
}

void CourseEntry::confirm() {
    confirmed_ = false;
    const std::optional<int> hours =
        readWholeNumber(ctx_, this, ui->weeklyHoursEdit, QStringLiteral("Haftalık Ders Saati"));
    if (!hours) return;
    const std::optional<int> distribution =
        readWholeNumber(ctx_, this, ui->distributionEdit, QStringLiteral("Dağılım Şekli"));
    if (!distribution) return;

    CourseRecord r = record_;
    // Blanks around a name would make a second "MATEMATİK " beside "MATEMATİK".
    ui->nameEdit->setText(ui->nameEdit->text().trimmed());
    ui->shortNameEdit->setText(ui->shortNameEdit->text().trimmed());
    r.name = ui->nameEdit->text();
    r.shortName = ui->shortNameEdit->text();
    r.weeklyHours = *hours;
    r.distribution = CourseTable::distributionFromNumber(*distribution);
    r.mayBeSplit = radioIndex(splitChoice_) == kYes;
    r.mayBeJoined = radioIndex(joinChoice_) == kYes;
    record_ = r;

    int code = 0;
    if (!guarded(ctx_, this, [&] {
            auto& courses = ctx_.factory().courses();
            code = mode_ == Mode::New ? courses.checkNewCourse(r) : courses.checkChangedCourse(r);
        }))
        return;
    const QString message = ctx_.factory().courses().checkMessage(code);
    if (!message.isEmpty()) {
        ctx_.prompts().information(this, message);
        return;
    }
    confirmed_ = true;
    accept();
}

void CourseEntry::cancel() {
    confirmed_ = false;
    reject();
}

} // namespace torvik

#include "moc_CourseEntry.cpp"
