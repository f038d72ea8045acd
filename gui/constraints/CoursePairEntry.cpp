// The course-pair entry window.
#include "CoursePairEntry.h"

#include "AppContext.h"
#include "WindowKit.h"
#include "ui_CoursePairEntry.h"

namespace torvik {

CoursePairEntry::CoursePairEntry(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::CoursePairEntry>()) {
    ui->setupUi(this);
    QFont bold = ui->Label1->font();
    bold.setBold(true);
    ui->Label1->setFont(bold);
    connect(ui->Button1, &QPushButton::clicked, this, &CoursePairEntry::suitempButton1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &CoursePairEntry::suitempButton2Click);
    ui->Button2->setAutoDefault(false);
    ui->Button1->setDefault(true);
}

CoursePairEntry::~CoursePairEntry() = default;

void CoursePairEntry::prepare(int kind) {
    kind_ = kind;
    lastAdded_ = nullptr;
    ui->ComboBox1->clear();
    ui->ComboBox2->clear();
    const ListItems courses =
        ctx_.factory().courses().fillCoursePicker(QStringLiteral("INDEX"), QString(), false);
    // Variants of one course share their names; the weekly hours tell them apart.
    for (const ListItem& course : courses) {
        const QString text = QStringLiteral("%1 (%2 saat)").arg(course.caption, course.subItems.value(1));
        ui->ComboBox1->addItem(text, course.data);
        ui->ComboBox2->addItem(text, course.data);
    }
    ui->ComboBox1->setCurrentIndex(courses.isEmpty() ? -1 : 0);
    ui->ComboBox2->setCurrentIndex(courses.isEmpty() ? -1 : 0);
    ui->ComboBox1->setFocus();
}

void CoursePairEntry::setPrompt(const QString& prompt) {
    ui->Label1->setText(prompt);
}

QString CoursePairEntry::prompt() const {
    return ui->Label1->text();
}

void CoursePairEntry::suitempButton1Click() {
    const int first = ui->ComboBox1->currentIndex() < 0 ? -1 : ui->ComboBox1->currentData().toInt();
    const int second = ui->ComboBox2->currentIndex() < 0 ? -1 : ui->ComboBox2->currentData().toInt();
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
    lastAdded_ = added;
    accept();
}

void CoursePairEntry::suitempButton2Click() {
    lastAdded_ = nullptr;
    reject();
}

} // namespace torvik

#include "moc_CoursePairEntry.cpp"
