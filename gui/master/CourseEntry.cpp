// The course entry window: upper-case names, digit-only number fields, the course checks.
#include "CourseEntry.h"

#include "AppContext.h"
#include "WindowKit.h"
#include "ui_CourseEntry.h"

#include <algorithm>

namespace torvik {

namespace {
constexpr int kEvet = 0; // radio item "EVET"; "HAYIR" is 1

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
    makeUpperCase(ui->Edit1);
    makeUpperCase(ui->Edit2);
    bolunebilir_ = makeRadioGroup(this, {ui->RadioGroupBolunebilirEVET, ui->RadioGroupBolunebilirHAYIR});
    birlesebilir_ = makeRadioGroup(this, {ui->RadioGroupBirlesebilirEVET, ui->RadioGroupBirlesebilirHAYIR});
    // textEdited: only the user's changes are checked, never the program's filling of the fields.
    connect(ui->Edit3, &QLineEdit::textEdited, this, [this] { suitempEdit3Change(); });
    connect(ui->Edit4, &QLineEdit::textEdited, this, [this] { suitempEdit4Change(); });
    // The digits typed so far, which a refused keystroke puts back.
    connect(ui->Edit4, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (onlyDigits(text)) distributionText_ = text;
    });
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] { suitempBitBtn1Click(); });
    connect(ui->BitBtn2, &QPushButton::clicked, this, [this] { suitempBitBtn2Click(); });
    ui->BitBtn1->setDefault(true);
}

CourseEntry::~CourseEntry() = default;

void CourseEntry::prepareNew() {
    confirmed_ = false;
    mode_ = Mode::New;
    ui->BitBtn1->setText(QStringLiteral("Ekle"));
    focusFirstField(ui->Edit1);
}

void CourseEntry::prepareChange(const CourseRecord& course) {
    confirmed_ = false;
    mode_ = Mode::Change;
    ui->BitBtn1->setText(QStringLiteral("Tamam"));
    record_ = course;
    ui->Edit1->setText(course.name);
    ui->Edit2->setText(course.shortName);
    ui->Edit3->setText(QString::number(course.weeklyHours));
    ui->Edit4->setText(QString::number(CourseTable::distributionToNumber(course.distribution)));
    setRadioIndex(bolunebilir_, course.mayBeSplit ? kEvet : 1);
    setRadioIndex(birlesebilir_, course.mayBeJoined ? kEvet : 1);
}

void CourseEntry::suitempEdit3Change() {
    keepDigitsOnly(ui->Edit3);
}

void CourseEntry::suitempEdit4Change() {
    // A "+" or a blank between the blocks would silently lose the blocks typed after it; say how a
    // distribution is written instead, and keep the digits typed so far.
    const QString text = ui->Edit4->text();
    if (onlyDigits(text)) return;
    const int caret = ui->Edit4->cursorPosition() - int(text.size() - distributionText_.size());
    ui->Edit4->setText(distributionText_);
    ui->Edit4->setCursorPosition(std::clamp(caret, 0, int(distributionText_.size())));
    ctx_.prompts().information(this, QString::fromUtf8(kDistributionForm));
}

void CourseEntry::suitempBitBtn1Click() {
    confirmed_ = false;
    const std::optional<int> hours =
        readWholeNumber(ctx_, this, ui->Edit3, QStringLiteral("Haftalık Ders Saati"));
    if (!hours) return;
    const std::optional<int> distribution =
        readWholeNumber(ctx_, this, ui->Edit4, QStringLiteral("Dağılım Şekli"));
    if (!distribution) return;

    CourseRecord r = record_;
    // Blanks around a name would make a second "MATEMATİK " beside "MATEMATİK".
    ui->Edit1->setText(ui->Edit1->text().trimmed());
    ui->Edit2->setText(ui->Edit2->text().trimmed());
    r.name = ui->Edit1->text();
    r.shortName = ui->Edit2->text();
    r.weeklyHours = *hours;
    r.distribution = CourseTable::distributionFromNumber(*distribution);
    r.mayBeSplit = radioIndex(bolunebilir_) == kEvet;
    r.mayBeJoined = radioIndex(birlesebilir_) == kEvet;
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

void CourseEntry::suitempBitBtn2Click() {
    confirmed_ = false;
    reject();
}

} // namespace torvik

#include "moc_CourseEntry.cpp"
