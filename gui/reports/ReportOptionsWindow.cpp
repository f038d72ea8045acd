// The report options window and the run of "Ön İzleme".
#include "ReportOptionsWindow.h"

#include "AppContext.h"
#include "ExcelExport.h"
#include "ReportPreview.h"
#include "WeekIO.h"
#include "forms/ReportRun.h"

#include "ui_ReportOptionsWindow.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPalette>

namespace torvik {

namespace {

// Lesson-hour rows of TABLO_SAAT as the loader takes them: entries 1, 2, ... with an index.
std::vector<WeekData::LessonHour> lessonHourRows(const LessonHourRecords& table) {
    std::vector<WeekData::LessonHour> rows;
    for (std::size_t i = 1; i < table.size() && table[i].index != 0; ++i)
        rows.push_back({table[i].index, table[i].name.toStdString(), table[i].weekday});
    return rows;
}

} // namespace

ReportOptionsWindow::ReportOptionsWindow(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::ReportOptionsWindow>()) {
    ui->setupUi(this);
    setFixedSize(429, 279);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(silver);
    setAutoFillBackground(true);
    ui->CheckListBox1->setVisible(false);
    ui->CheckBox1->setVisible(false);
    ui->CheckListBox1->setEnabled(false);

    previewer_ = [this](const Report& report, QWidget* parent) {
        showReportPreview(report, ctx_.prompts(), parent);
    };
    connect(ui->BitBtn1, &QPushButton::clicked, this, &ReportOptionsWindow::suitempBitBtn1Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &ReportOptionsWindow::suitempBitBtn3Click);
    xlsxChoice_ = new QCheckBox(QStringLiteral("Excel 2007+ (.xlsx)"), this);
    xlsxChoice_->setObjectName(QStringLiteral("CheckBoxXlsx"));
    xlsxChoice_->setGeometry(306, 136, 120, 22);
    xlsxChoice_->setVisible(false);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &ReportOptionsWindow::suitempBitBtn2Click);
    connect(ui->CheckBox1, &QCheckBox::clicked, this, &ReportOptionsWindow::suitempCheckBox1Click);
}

ReportOptionsWindow::~ReportOptionsWindow() = default;

void ReportOptionsWindow::setPreviewer(Previewer previewer) {
    previewer_ = std::move(previewer);
}

int ReportOptionsWindow::selectedWeek() const {
    const QRadioButton* choices[] = {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3,
                                     ui->RadioButton4, ui->RadioButton5, ui->RadioButton6};
    for (int w = 0; w < 6; ++w)
        if (choices[w]->isChecked()) return w;
    return 0;
}

bool ReportOptionsWindow::FormShow() {
    Model& model = ctx_.model();
    try {
        LessonHourRecords hours{};
        ctx_.factory().lessonHours().loadLessonHours(hours);
        const LoadResult r = loadLessonHours(model, lessonHourRows(hours));
        if (!r.ok) {
            ctx_.prompts().error(this, QString::fromStdString(r.message));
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
        QListWidget* list = ui->CheckListBox1;
        list->clear();
        const int count = reportKind == 3 ? model.teacherCount : model.classCount;
        for (int slot = 1; slot <= count; ++slot) {
            const std::string& name = reportKind == 3 ? model.teachers[slot].name : model.classes[slot].name;
            auto* item = new QListWidgetItem(QString::fromStdString(name), list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    ui->CheckBox2->setVisible(false);
    const bool sheet = reportKind == 5 || reportKind == 6;
    ui->BitBtn3->setVisible(sheet);
    xlsxChoice_->setVisible(sheet);
    if (sheet) ui->RadioButton1->setChecked(true);
    return true;
}

int ReportOptionsWindow::showModal() {
    if (!FormShow()) return QDialog::Rejected;
    return exec();
}

void ReportOptionsWindow::suitempBitBtn1Click() {
    if (!isReportKind(reportKind)) return;
    Model& model = ctx_.model();
    model.run.currentWeek = selectedWeek();

    ReportRequest request;
    request.kind = reportKind;
    request.texts = currentReportTexts(model, ui->DateTimePicker1->date());
    if (reportKind == 3 || reportKind == 4) {
        request.selection.all = ui->CheckBox1->isChecked();
        QListWidget* list = ui->CheckListBox1;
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

void ReportOptionsWindow::suitempBitBtn3Click() {
    if (reportKind != 5 && reportKind != 6) return;
    accept();
    runExcelExport(ctx_, reportKind, parentWidget(),
                   xlsxChoice_->isChecked() ? ExcelFormat::Xlsx : ExcelFormat::Excel97);
}

void ReportOptionsWindow::suitempBitBtn2Click() {
    reject();
}

void ReportOptionsWindow::suitempCheckBox1Click() {
    ui->CheckListBox1->setEnabled(!ui->CheckBox1->isChecked());
}

} // namespace torvik

#include "moc_ReportOptionsWindow.cpp"
