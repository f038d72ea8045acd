// The report options window and the run of "Ön İzleme".
#include "ReportOptionsWindow.h"

#include "AppContext.h"
#include "ExcelExport.h"
#include "LoadTexts.h"
#include "ReportPreview.h"
#include "WeekIO.h"
#include "Settings.h"
#include "export/OverallSheet.h"
#include "forms/ReportRun.h"
#include "publish/Publish.h"

#include "ui_ReportOptionsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>

#include <algorithm>

namespace torvik {

namespace {

// Lesson-hour rows of TABLO_SAAT as the loader takes them: entries 1, 2, ... with an index.
std::vector<WeekData::LessonHour> lessonHourRows(const LessonHourRecords& table) {
    // Entry 0 is skipped, and the first index of 0 ends the table: with the indexes 1, 2, 0, 4 in
    // entries 1 to 4, only the first two become rows.
    std::vector<WeekData::LessonHour> rows;
    for (std::size_t i = 1; i < table.size() && table[i].index != 0; ++i)
        rows.push_back({table[i].index, table[i].name.toStdString(), table[i].weekday});
    return rows;
}

} // namespace

// Adds the controls made in code to those from setupUi and connects them. Nothing is read into the
// model here; FormShow does that once reportKind is set.
ReportOptionsWindow::ReportOptionsWindow(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::ReportOptionsWindow>()) {
    ui->setupUi(this);
    setFixedSize(429, 279);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(silver);
    setAutoFillBackground(true);
    ui->selectionList->setVisible(false);
    ui->allBox->setVisible(false);
    ui->selectionList->setEnabled(false);

    // The default previewer, which setPreviewer can replace. It reads the prompts from ctx_ when
    // it runs, not when it is built.
    previewer_ = [this](const Report& report, QWidget* parent) {
        showReportPreview(report, ctx_.prompts(), parent);
    };
    connect(ui->previewButton, &QPushButton::clicked, this, &ReportOptionsWindow::showPreview);
    connect(ui->excelButton, &QPushButton::clicked, this, &ReportOptionsWindow::exportToExcel);
    xlsxChoice_ = new QCheckBox(QStringLiteral("Excel 2007+ (.xlsx)"), this);
    xlsxChoice_->setObjectName(QStringLiteral("xlsxBox"));
    // Under the buttons, as wide as its text needs and inside the window.
    const QSize fits = xlsxChoice_->sizeHint();
    // Starts at x = 306 unless the text would then come closer than 4 pixels to the right edge. In
    // the 429 pixel window a width of 140 gives x = 285, while a width of 100 leaves it at 306.
    xlsxChoice_->setGeometry(std::min(306, width() - 4 - fits.width()), 136, fits.width(), 22);
    xlsxChoice_->setVisible(false);
    connect(ui->closeButton, &QPushButton::clicked, this, &ReportOptionsWindow::closeWindow);
    connect(ui->allBox, &QCheckBox::clicked, this, &ReportOptionsWindow::chooseAll);
    // The letter starts today; a date kept from the form designer would print a stale term start.
    ui->startDateEdit->setDate(QDate::currentDate());

    // The print options, below the buttons, remembered as soon as they change.
    readableChoice_ = new QCheckBox(QStringLiteral("Okunaklı düzen"), this);
    readableChoice_->setObjectName(QStringLiteral("readableBox"));
    readableChoice_->setToolTip(QStringLiteral(
        "Yalnızca dershanenin gün ve saatleri, birleşik çok saatli dersler, kısaltmaların açıklaması ve her "
        "sayfada dershane, hafta, basım tarihi ile \"Sayfa n / m\""));
    readableChoice_->setGeometry(16, 54, 130, 22);
    auto* paperLabel = new QLabel(QStringLiteral("Kağıt:"), this);
    paperLabel->setGeometry(170, 54, 40, 22);
    paperChoice_ = new QComboBox(this);
    paperChoice_->setObjectName(QStringLiteral("paperBox"));
    // The enum value is stored as item data, so printOptions and the remembered choice do not
    // depend on the order or the wording of the entries.
    paperChoice_->addItem(QStringLiteral("Tasarım"), int(Paper::Designed));
    paperChoice_->addItem(QStringLiteral("A4"), int(Paper::A4));
    paperChoice_->addItem(QStringLiteral("Letter"), int(Paper::Letter));
    paperChoice_->setToolTip(QStringLiteral("Tasarım: öğretmen listeleri ve haftalık programlar Letter, çarşaf "
                                            "listeler A4"));
    paperChoice_->setGeometry(210, 54, 80, 22);
    publishButton_ = new QPushButton(QStringLiteral("Yayınla"), this);
    publishButton_->setObjectName(QStringLiteral("publishButton"));
    publishButton_->setToolTip(QStringLiteral("Haftanın programlarını HTML sitesi ve takvim (.ics) dosyaları olarak yazar"));
    publishButton_->setGeometry(306, 166, 107, 32);
    // The remembered values are set before the change signals are connected, so restoring them
    // does not write them back.
    const PrintOptions remembered = rememberedPrintOptions();
    readableChoice_->setChecked(remembered.readable);
    // findData gives -1 for a value the box does not offer; max turns that into entry 0, the
    // designed paper.
    paperChoice_->setCurrentIndex(std::max(0, paperChoice_->findData(int(remembered.paper))));
    // Either control stores both options together, read afresh from the window.
    auto remember = [this] { rememberPrintOptions(printOptions()); };
    connect(readableChoice_, &QCheckBox::toggled, this, remember);
    connect(paperChoice_, &QComboBox::currentIndexChanged, this, remember);
    connect(publishButton_, &QPushButton::clicked, this, &ReportOptionsWindow::publishWeek);
}

// The cast relies on every entry of the paper box carrying a Paper value as its data.
PrintOptions ReportOptionsWindow::printOptions() const {
    PrintOptions o;
    o.readable = readableChoice_->isChecked();
    o.paper = Paper(paperChoice_->currentData().toInt());
    return o;
}

ReportOptionsWindow::~ReportOptionsWindow() = default;

// An empty function is accepted: showPreview then still prepares the report but shows nothing.
void ReportOptionsWindow::setPreviewer(Previewer previewer) {
    previewer_ = std::move(previewer);
}

// Returns the week counted from 0, as run.currentWeek holds it, and 0 when no button is checked.
int ReportOptionsWindow::selectedWeek() const {
    const QRadioButton* choices[] = {ui->week1Button, ui->week2Button, ui->week3Button,
                                     ui->week4Button, ui->week5Button, ui->week6Button};
    for (int w = 0; w < 6; ++w)
        if (choices[w]->isChecked()) return w;
    return 0;
}

// Loads what the chosen kind needs and sets up the controls for it; reportKind must be set before.
// On false the user has already been told why, and the window should not open. Lesson hours are
// loaded for every kind, the week only for kinds that print the loaded week.
bool ReportOptionsWindow::FormShow() {
    Model& model = ctx_.model();
    try {
        LessonHourRecords hours{};
        ctx_.factory().lessonHours().loadLessonHours(hours);
        const LoadCheck check = loadLessonHours(model, lessonHourRows(hours));
        if (!check.ok) {
            ctx_.prompts().error(this, QString::fromStdString(loadRefusalText(check)));
            return false;
        }
    } catch (const DatabaseError& e) {
        ctx_.prompts().error(this, e.message());
        return false;
    }
    if (printsLoadedWeek(reportKind)) {
        const LoadResult r = loadWeek(ctx_.factory(), model, model.run.currentWeek);
        if (!r.ok) {
            ctx_.prompts().error(this, QString::fromStdString(r.message));
            return false;
        }
    }
    if (reportKind == 3 || reportKind == 4) {
        QListWidget* list = ui->selectionList;
        // The window can be shown more than once, and without this the names would be added again
        // each time.
        list->clear();
        const int count = reportKind == 3 ? model.teacherCount : model.classCount;
        // Model slots count from 1 and list rows from 0, so row i stands for slot i + 1.
        // showPreview depends on this order when it passes on the ticks.
        for (int slot = 1; slot <= count; ++slot) {
            const std::string& name = reportKind == 3 ? model.teachers[slot].name : model.classes[slot].name;
            auto* item = new QListWidgetItem(QString::fromStdString(name), list);
            // Without the selectable flag a row can only be ticked, so a highlighted row cannot be
            // mistaken for a chosen one.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    ui->emptyDaysBox->setVisible(false);
    const bool sheet = reportKind == 5 || reportKind == 6;
    ui->excelButton->setVisible(sheet);
    xlsxChoice_->setVisible(sheet);
    // The overall sheets start with the first week chosen; other kinds keep the button that was
    // checked before.
    if (sheet) ui->week1Button->setChecked(true);
    return true;
}

// A failed load gives the same result as closing the window, so a caller cannot tell the two apart
// by the return value.
int ReportOptionsWindow::showModal() {
    if (!FormShow()) return QDialog::Rejected;
    return exec();
}

// Gathers the whole request while the window is open, then closes it and prepares the report. The
// only message that leaves the window open is the one for an empty selection.
void ReportOptionsWindow::showPreview() {
    if (!isReportKind(reportKind)) return;
    Model& model = ctx_.model();
    // Set before currentReportTexts, which is given the model and may read the week from it.
    model.run.currentWeek = selectedWeek();

    ReportRequest request;
    request.kind = reportKind;
    request.texts = currentReportTexts(model, ui->startDateEdit->date(), printOptions());
    if (reportKind == 3 || reportKind == 4) {
        request.selection.all = ui->allBox->isChecked();
        QListWidget* list = ui->selectionList;
        // One entry per row, ticked or not: with three teachers and only the second ticked, the
        // list is false, true, false.
        for (int i = 0; i < list->count(); ++i)
            request.selection.checked << (list->item(i)->checkState() == Qt::Checked);
        // An empty report helps nobody: the window stays open with the choice as it is.
        if (!request.selection.all && !request.selection.checked.contains(true)) {
            ctx_.prompts().information(
                this, reportKind == 3 ? QStringLiteral("Yazdırılacak öğretmenleri listeden seçiniz "
                                                       "ya da \"Hepsi\" kutusunu işaretleyiniz.")
                                      : QStringLiteral("Yazdırılacak sınıfları listeden seçiniz ya "
                                                       "da \"Hepsi\" kutusunu işaretleyiniz."));
            return;
        }
    }
    // Closes the window before the report is prepared, so messages and preview belong to the
    // parent window from here on. exec returns only after this slot has ended, and its result is
    // accepted even if preparing then fails.
    accept();

    QWidget* owner = parentWidget();
    PreparedReport prepared;
    try {
        prepared = prepareReport(ctx_.db(), model, request);
    } catch (const DatabaseError& e) {
        ctx_.prompts().error(owner, e.message());
        return;
    }
    if (previewer_) previewer_(prepared.report, owner);
}

// Works for the two overall sheets, kinds 5 and 6, only. The window closes first, so
// runExcelExport puts its messages over the parent window; it shows its errors itself, and its
// result is not needed here.
void ReportOptionsWindow::exportToExcel() {
    if (reportKind != 5 && reportKind != 6) return;
    accept();
    OverallSheetOptions options;
    // Only the readable layout is passed on; the paper choice has no part in the workbook.
    options.readable = readableChoice_->isChecked();
    options.week = ctx_.model().run.currentWeek + 1;
    runExcelExport(ctx_, reportKind, parentWidget(), xlsxChoice_->isChecked() ? ExcelFormat::Xlsx : ExcelFormat::Excel97,
                   options);
}

// Unlike preview and export, this leaves the window open: the folder question, errors and the
// final message all appear over it, and a cancelled folder dialog changes nothing.
void ReportOptionsWindow::publishWeek() {
    const QString folder = ctx_.prompts().chooseDirectory(
        this, QStringLiteral("Yayın klasörünü seçin (boş bir klasör ya da önceki yayın)"), QDir::homePath());
    if (folder.isEmpty()) return;
    Model& model = ctx_.model();
    // Every kind publishes the week, whether or not the window loaded it for its report.
    const LoadResult loaded = loadWeek(ctx_.factory(), model, model.run.currentWeek);
    if (!loaded.ok) {
        ctx_.prompts().error(this, QString::fromStdString(loaded.message));
        return;
    }
    PublishOptions options;
    options.schoolName = settings::schoolName();
    // The model counts weeks from 0 and the publication from 1, so currentWeek 0 is published as
    // week 1.
    options.week = model.run.currentWeek + 1;
    options.termStart = ui->startDateEdit->date();
    options.termEnd = termEndOf(model);
    // The qualification is needed: inside this class the plain name finds the member function,
    // which takes no arguments, and the call would not compile.
    const PublishResult r = torvik::publishWeek(model, folder, options);
    if (!r.ok) {
        ctx_.prompts().error(this, r.error);
        return;
    }
    QString text = QStringLiteral("Yayın hazır: %1\n%2 sayfa, %3 takvim dosyası (%4 ders). Siteyi açmak için "
                                  "index.html dosyasını açın; takvim dosyaları telefonun takvimine eklenir.")
                       .arg(QDir::toNativeSeparators(folder))
                       .arg(r.pages)
                       .arg(r.calendars)
                       .arg(r.events);
    // Lesson hours without entered times are left out of the calendars, so they are named here;
    // otherwise the user would not notice the gap.
    if (!r.hoursWithoutTimes.isEmpty())
        text += QStringLiteral("\n\nSaati girilmemiş ders saatleri takvimlere alınmadı: ") +
                r.hoursWithoutTimes.join(QStringLiteral(", "));
    ctx_.prompts().information(this, text);
}

// The print options are stored as soon as they change, so leaving this way does not lose them.
void ReportOptionsWindow::closeWindow() {
    reject();
}

// The list is only disabled, and its ticks stay, so clearing the box brings the earlier choice
// back. The slot hangs on clicked, which setChecked does not send, so checking the box from code
// leaves the list as it is.
void ReportOptionsWindow::chooseAll() {
    ui->selectionList->setEnabled(!ui->allBox->isChecked());
}

} // namespace torvik

#include "moc_ReportOptionsWindow.cpp"
