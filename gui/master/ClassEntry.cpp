// The class entry window: name, study field and level, fourteen hour fields, the class-with-week checks.
#include "ClassEntry.h"

#include "AppContext.h"
#include "ClassLabels.h"
#include "WindowKit.h"
#include "tables/ReportTables.h"
#include "ui_ClassEntry.h"

namespace torvik {

namespace {
const char* const kDayNames[] = {"P.tesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "C.tesi", "Pazar"};
}

ClassEntry::ClassEntry(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::ClassEntry>()) {
    ui->setupUi(this);
    setModal(true);
    makeUpperCase(ui->Edit1);
    ui->ComboBox2->addItems(fieldNames());
    ui->ComboBox3->addItems(levelNames());
    ui->ComboBox2->setCurrentIndex(-1);
    ui->ComboBox3->setCurrentIndex(-1);
    ui->Edit1->clear();
    for (int d = 1; d <= 7; ++d) {
        hourField(d, false)->setText(QStringLiteral("0"));
        hourField(d, true)->setText(QStringLiteral("0"));
    }
    ui->BitBtn3->setIcon(copyIcon());
    ui->BitBtn4->setIcon(pasteIcon());
    ui->BitBtn3->setIconSize(QSize(24, 24));
    ui->BitBtn4->setIconSize(QSize(24, 24));
    record_.schoolClass.type = 0;
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] { suitempBitBtn1Click(); });
    connect(ui->BitBtn2, &QPushButton::clicked, this, [this] { suitempBitBtn2Click(); });
    connect(ui->BitBtn3, &QPushButton::clicked, this, [this] { suitempBitBtn3Click(); });
    connect(ui->BitBtn4, &QPushButton::clicked, this, [this] { suitempBitBtn4Click(); });
    ui->BitBtn1->setDefault(true);
}

ClassEntry::~ClassEntry() = default;

QLineEdit* ClassEntry::hourField(int day, bool exit) const {
    QLineEdit* const fields[] = {ui->Edit2,  ui->Edit3,  ui->Edit4,  ui->Edit5,  ui->Edit6,
                                 ui->Edit7,  ui->Edit8,  ui->Edit9,  ui->Edit10, ui->Edit11,
                                 ui->Edit12, ui->Edit13, ui->Edit14, ui->Edit15};
    return fields[(day - 1) * 2 + (exit ? 1 : 0)];
}

void ClassEntry::prepareNew(int week) {
    focusFirstField(ui->Edit1);
    mode_ = Mode::New;
    confirmed_ = false;
    record_.index = -1;
    record_.schoolClass.index = 0;
    // No control sets the class type; a new class starts at 0 rather than inheriting the last one's.
    record_.schoolClass.type = 0;
    record_.week = week;
}

void ClassEntry::prepareChange(const AttendanceRecord& row) {
    mode_ = Mode::Change;
    confirmed_ = false;
    record_ = row;
    ui->ComboBox2->setCurrentIndex(
        row.schoolClass.field >= 0 && row.schoolClass.field < ui->ComboBox2->count() ? row.schoolClass.field
                                                                                     : -1);
    ui->ComboBox3->setCurrentIndex(
        row.schoolClass.level >= 0 && row.schoolClass.level < ui->ComboBox3->count() ? row.schoolClass.level
                                                                                     : -1);
    ui->Edit1->setText(row.schoolClass.name);
    for (int d = 1; d <= 7; ++d) {
        hourField(d, false)->setText(QString::number(row.entryHour[d]));
        hourField(d, true)->setText(QString::number(row.exitHour[d]));
    }
}

void ClassEntry::suitempBitBtn1Click() {
    confirmed_ = false;
    AttendanceRecord r = record_;
    for (int d = 1; d <= 7; ++d) {
        for (bool exit : {false, true}) {
            const QString field = QString::fromUtf8(kDayNames[d - 1]) +
                                  (exit ? QStringLiteral(" çıkış saati") : QStringLiteral(" giriş saati"));
            const std::optional<int> hour = readWholeNumber(ctx_, this, hourField(d, exit), field);
            if (!hour) return;
            (exit ? r.exitHour : r.entryHour)[d] = *hour;
        }
    }
    ui->Edit1->setText(ui->Edit1->text().trimmed());
    r.schoolClass.name = ui->Edit1->text();
    r.schoolClass.field = ui->ComboBox2->currentIndex();
    r.schoolClass.level = ui->ComboBox3->currentIndex();
    record_ = r;

    QStringList messages;
    if (!guarded(ctx_, this, [&] {
            auto& weeks = ctx_.factory().attendance();
            const ClassWeekCodes codes =
                mode_ == Mode::New ? weeks.checkNewClassWithWeek(r) : weeks.checkChangedWeek(r);
            messages = weeks.weekMessages(codes);
        }))
        return;
    // The name message first, then the hours message, each in a box of its own.
    for (const QString& m : messages) ctx_.prompts().information(this, m);
    if (!messages.isEmpty()) return;
    // Hours without a clock time print blank and puzzle everyone later; say so while it is typed.
    const QString untimed = hoursWithoutTimes(r);
    if (!untimed.isEmpty())
        ctx_.prompts().information(
            this, QStringLiteral("Şu ders saatlerinin başlangıç saati \"Ders Saatleri\" penceresinde "
                                 "girilmemiş: %1.\nSınıf kaydedildi; saatleri oradan girebilirsiniz.")
                      .arg(untimed));
    confirmed_ = true;
    accept();
}

QString ClassEntry::hoursWithoutTimes(const AttendanceRecord& r) const {
    const Model& m = ctx_.model();
    QStringList parts;
    for (const bool weekend : {false, true}) {
        std::array<bool, kHours + 1> used{};
        for (int d = weekend ? 6 : 1; d <= (weekend ? 7 : 5); ++d)
            for (int h = std::max(r.entryHour[d], 1);
                 r.exitHour[d] != 0 && h <= std::min(r.exitHour[d], kHours); ++h)
                used[h] = true;
        QStringList hours;
        for (int h = 1; h <= kHours; ++h) {
            if (!used[h] || !printedTime(m.lessonHourTexts[h][weekend ? 3 : 1]).isEmpty()) continue;
            int last = h;
            while (last + 1 <= kHours && used[last + 1] &&
                   printedTime(m.lessonHourTexts[last + 1][weekend ? 3 : 1]).isEmpty())
                ++last;
            hours << (last == h ? QString::number(h) : QStringLiteral("%1-%2").arg(h).arg(last));
            h = last;
        }
        if (!hours.isEmpty())
            parts << (weekend ? QStringLiteral("hafta sonu ") : QStringLiteral("hafta içi ")) +
                         hours.join(QStringLiteral(", "));
    }
    return parts.join(QStringLiteral("; "));
}

void ClassEntry::suitempBitBtn2Click() {
    confirmed_ = false;
    reject();
}

void ClassEntry::suitempBitBtn3Click() {
    copiedHours_.clear();
    for (int d = 1; d <= 7; ++d) copiedHours_ << hourField(d, false)->text() << hourField(d, true)->text();
}

void ClassEntry::suitempBitBtn4Click() {
    for (int d = 1; d <= 7; ++d) {
        hourField(d, false)->setText(copiedHours_.value((d - 1) * 2));
        hourField(d, true)->setText(copiedHours_.value((d - 1) * 2 + 1));
    }
}

} // namespace torvik

#include "moc_ClassEntry.cpp"
