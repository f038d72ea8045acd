// The term calendar window.
#include "TermCalendarWindow.h"

#include "AppContext.h"
#include "ui_TermCalendarWindow.h"

namespace torvik {

namespace {
// Stored as UTF-8 and indexed from 0, hence month - 1 and fromUtf8 in monthName.
const char* const kMonthNames[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                   "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
// The stored year is the list position plus 1, so 2005 is 1 and 2008 is 4. Moving the first year
// would shift the meaning of stored years and break the leap year test in setFebruary.
constexpr int kFirstYear = 2005;
constexpr int kLastYear = 2019;
} // namespace

TermCalendarWindow::TermCalendarWindow(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::TermCalendarWindow>()) {
    ui->setupUi(this);
    FormCreate();
    connect(ui->monthBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_) applyMonth();
    });
    connect(ui->yearBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_) applyYear();
    });
    connect(ui->okButton, &QPushButton::clicked, this, &TermCalendarWindow::confirm);
    ui->okButton->setDefault(true); // Enter confirms the window
}

TermCalendarWindow::~TermCalendarWindow() = default;

QString TermCalendarWindow::monthName(int month) const {
    return month >= 1 && month <= 12 ? QString::fromUtf8(kMonthNames[month - 1]) : QString();
}

// The offset counts from 2004, itself a leap year, so 2008 gives 4 % 4 == 0 and 29 days. The plain
// rule of four is exact for the years offered. With no year chosen the offset is 0, which also
// allows the 29th.
void TermCalendarWindow::setFebruary(int yearOffset) {
    monthLength_[2] = yearOffset % 4 == 0 ? 29 : 28;
}

void TermCalendarWindow::FormCreate() {
    // Element 0 is a filler, so that months 1..12 index the array directly.
    monthLength_ = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    setFebruary(ctx_.model().run.termStartYear);
    loading_ = true;
    for (int d = 1; d <= 31; ++d) ui->dayBox->addItem(QString::number(d));
    for (int m = 1; m <= 12; ++m) ui->monthBox->addItem(monthName(m));
    for (int y = kFirstYear; y <= kLastYear; ++y) ui->yearBox->addItem(QString::number(y));
    for (int w = 1; w <= 6; ++w) ui->weekCountBox->addItem(QString::number(w));
    // Adding the first item to an empty combo box selects it, so the selection is taken back here.
    for (QComboBox* c : {ui->dayBox, ui->monthBox, ui->yearBox, ui->weekCountBox}) c->setCurrentIndex(-1);
    loading_ = false;
}

void TermCalendarWindow::refillDays() {
    const int chosen = ui->dayBox->currentIndex();
    const int month = ui->monthBox->currentIndex() + 1;
    // Until a month is chosen every day of the longest month is offered.
    const int days = month >= 1 ? monthLength_[month] : 31;
    // Restored at the end and not simply set to false, because chooseStored calls this while it is
    // still loading.
    const bool wasLoading = loading_;
    loading_ = true;
    ui->dayBox->clear();
    for (int d = 1; d <= days; ++d) ui->dayBox->addItem(QString::number(d));
    // A day beyond the new month's end becomes its last day rather than no day at all.
    ui->dayBox->setCurrentIndex(chosen < 0 ? -1 : std::min(chosen, days - 1));
    loading_ = wasLoading;
}

// The order matters: month and year set the length of the day list, and only then can the stored
// day be selected. A stored 29 February would be missing from a list built for 28 days. Stored
// dates count from 1, so a stored 0 becomes index -1, no choice.
void TermCalendarWindow::chooseStored() {
    const RunState& run = ctx_.model().run;
    loading_ = true;
    ui->monthBox->setCurrentIndex(run.termStartMonth - 1);
    ui->yearBox->setCurrentIndex(run.termStartYear - 1);
    setFebruary(ui->yearBox->currentIndex() + 1);
    ui->dayBox->setCurrentIndex(-1);
    refillDays();
    ui->dayBox->setCurrentIndex(run.termStartDay - 1);
    ui->weekCountBox->setCurrentIndex(run.termLastWeek);
    loading_ = false;
}

void TermCalendarWindow::showEvent(QShowEvent* event) {
    // Every showing starts from the stored values, so date and week choices left unconfirmed
    // earlier are dropped.
    FormShow();
    QDialog::showEvent(event);
}

void TermCalendarWindow::FormShow() {
    chooseStored();
}

void TermCalendarWindow::applyMonth() {
    refillDays();
}

void TermCalendarWindow::applyYear() {
    setFebruary(ui->yearBox->currentIndex() + 1);
    refillDays();
}

// Makes the week current, empties the blocks, gives each class the course list of week 0 and
// removes the week's old assignments.
void TermCalendarWindow::prepareAddedWeek(int week) {
    Model& m = ctx_.model();
    m.run.currentWeek = week;
    m.blockCount = 0;
    for (int c = 1; c <= m.classCount; ++c) m.classes[c].listedCourses[week] = m.classes[c].listedCourses[0];
    int kept = 0;
    for (int i = 1; i <= m.assignmentCount; ++i)
        if (m.assignments[i].week != week) m.assignments[++kept] = m.assignments[i];
    for (int i = kept + 1; i <= m.assignmentCount; ++i) m.assignments[i] = Assignment();
    m.assignmentCount = kept;
}

void TermCalendarWindow::confirm() {
    RunState& run = ctx_.model().run;
    // The list position is the index of the last week: two weeks is index 1, the same counting as
    // termLastWeek.
    const int weeks = ui->weekCountBox->currentIndex();
    if (weeks < run.termLastWeek &&
        !ctx_.prompts().okCancelDefaultCancel(
            this, QStringLiteral("Hafta sayisini azalttınız. Devam ederseniz azalttığınız "
                                 "haftalarla ilgili bilgiler silinecek. Devam etmek "
                                 "istiyormusunuz?"))) {
        chooseStored();
        return;
    }
    if (weeks > run.termLastWeek)
        for (int w = run.termLastWeek + 1; w <= weeks; ++w) prepareAddedWeek(w);
    run.termLastWeek = std::max(weeks, 0);
    // A list without a choice has index -1 and is stored as 0, which chooseStored turns back into
    // no choice.
    run.termStartDay = ui->dayBox->currentIndex() + 1;
    run.termStartMonth = ui->monthBox->currentIndex() + 1;
    run.termStartYear = ui->yearBox->currentIndex() + 1;
    termName_ = ui->termNameEdit->text();
    // Calling an empty std::function throws, so an owner that set no callback is skipped.
    if (termNameStored) termNameStored(termName_);
    accept();
}

} // namespace torvik

#include "moc_TermCalendarWindow.cpp"
