// The course-pair entry window.
#include "CoursePairEntry.h"

#include "AppContext.h"
#include "WindowKit.h"
#include "ui_CoursePairEntry.h"

namespace torvik {

// Adds one course pair of a given kind. The caller runs prepare() and setPrompt() before showing
// the window; addPair() then turns the two chosen rows into course keys, refuses unusable choices
// and stores the rest under kind_. A refusal or a failed write leaves the window open with the
// choice intact, and only a stored pair sets lastAdded_ and accepts.
CoursePairEntry::CoursePairEntry(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::CoursePairEntry>()) {
    ui->setupUi(this);
    QFont bold = ui->promptLabel->font();
    bold.setBold(true);
    ui->promptLabel->setFont(bold);
    connect(ui->addButton, &QPushButton::clicked, this, &CoursePairEntry::addPair);
    disableWritingWhenReadOnly(this, ctx_, {ui->addButton});
    connect(ui->cancelButton, &QPushButton::clicked, this, &CoursePairEntry::cancel);
    // Without this the cancel button would become the one Enter presses as soon as it had the
    // focus.
    ui->cancelButton->setAutoDefault(false);
    ui->addButton->setDefault(true);
}

CoursePairEntry::~CoursePairEntry() = default;

// Must run before each showing, since the window may be reused: it drops the previous kind, result
// and course rows.
void CoursePairEntry::prepare(int kind) {
    kind_ = kind;
    lastAdded_ = nullptr;
    ui->firstCourseBox->clear();
    ui->secondCourseBox->clear();
    const ListItems courses =
        ctx_.factory().courses().fillCoursePicker(QStringLiteral("INDEX"), QString(), false);
    // Variants of one course share their names; the weekly hours tell them apart.
    for (const ListItem& course : courses) {
        const QString text = QStringLiteral("%1 (%2 saat)").arg(course.caption, course.subItems.value(1));
        ui->firstCourseBox->addItem(text, course.data);
        ui->secondCourseBox->addItem(text, course.data);
    }
    // With no courses the index is -1, which addPair() answers with "Hata".
    ui->firstCourseBox->setCurrentIndex(courses.isEmpty() ? -1 : 0);
    ui->secondCourseBox->setCurrentIndex(courses.isEmpty() ? -1 : 0);
    ui->firstCourseBox->setFocus();
}

void CoursePairEntry::setPrompt(const QString& prompt) {
    ui->promptLabel->setText(prompt);
}

QString CoursePairEntry::prompt() const {
    return ui->promptLabel->text();
}

void CoursePairEntry::addPair() {
    // The index is tested first because currentData() of an empty box converts to 0, which would
    // pass the -1 check below as a key.
    const int first = ui->firstCourseBox->currentIndex() < 0 ? -1 : ui->firstCourseBox->currentData().toInt();
    const int second =
        ui->secondCourseBox->currentIndex() < 0 ? -1 : ui->secondCourseBox->currentData().toInt();
    if (first == -1 || second == -1) {
        ctx_.prompts().information(this, QStringLiteral("Hata"));
        return;
    }
    if (first == second) {
        ctx_.prompts().information(
            this, QStringLiteral("Bir ders kendisiyle eşleştirilemez; iki ayrı ders seçiniz."));
        return;
    }
    auto& pairs = ctx_.factory().coursePairs();
    if (pairs.findPairConstraint(kind_, first, second)) {
        ctx_.prompts().information(this, QStringLiteral("Mevcut"));
        return;
    }
    CoursePairRelation* added = nullptr;
    if (!guardedWrite(ctx_, this, [&] { added = pairs.addPairConstraint(first, second, kind_); })) return;
    // Set only after the write succeeded, so a failed one leaves the null from prepare().
    lastAdded_ = added;
    accept();
}

void CoursePairEntry::cancel() {
    lastAdded_ = nullptr;
    reject();
}

} // namespace torvik

#include "moc_CoursePairEntry.cpp"
