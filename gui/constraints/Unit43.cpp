// The class-teacher-course window.
#include "Unit43.h"

#include "AppContext.h"
#include "ListItems.h"
#include "RecordPicker.h"
#include "Unit44.h"
#include "Unit8.h"
#include "WindowKit.h"
#include "ui_Unit43.h"

#include <QHeaderView>

namespace torvik {

namespace {
// Shows the lessons of one class in a grouped list, with two lines of six weekly figures whose
// panel turns green when they agree and red when they differ. showClass() sets class_, the key of
// the shown class or -1 for none, and fillList() rebuilds list and figures from it. Adding and
// changing go through TForm44, deleting and pasting through the factory's sod(), and these paths
// end in fillList(). prepare() picks the first class and belongs before exec(); remembered_ holds
// the source class for a paste.
const QColor kEqual(0x00, 0x80, 0x00);
const QColor kDifferent(0xFF, 0x00, 0x00);

// Six figures in one line, such as "30 - 30 - 28 - 0 - 0 - 0". fillList() both shows and compares
// this text.
QString joined(const std::array<int, 6>& figures) {
    QStringList parts;
    for (int v : figures) parts << QString::number(v);
    return parts.join(QStringLiteral(" - "));
}
} // namespace

TForm43::TForm43(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::TForm43>()) {
    ui->setupUi(this);
    setupReportView(ui->ListView1, {QStringLiteral("Ders Adı"), QStringLiteral("Öğretmen"),
                                    QStringLiteral("Toplam Ders Saati"), QStringLiteral("Per. Dağılım")});
    ui->ListView1->setColumnWidth(0, 110);
    ui->ListView1->setColumnWidth(2, 130);
    ui->ListView1->setColumnWidth(3, 110);
    ui->ListView1->header()->setStretchLastSection(false);
    ui->ListView1->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    ui->Button6->hide();
    ui->Panel2->setAutoFillBackground(true);
    QPalette white = ui->Label2->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    ui->Label2->setPalette(white);
    QPalette warning = ui->Label5->palette();
    warning.setColor(QPalette::WindowText, kDifferent);
    ui->Label5->setPalette(warning);
    connect(ui->UpDown1, &RecordStepper::clicked, this, &TForm43::UpDown1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm43::suitempBitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TForm43::suitempBitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TForm43::suitempBitBtn3Click);
    // The selection signal, unlike a click, also covers moves by keyboard, so Button6 follows the
    // row either way.
    connect(ui->ListView1, &QTreeWidget::itemSelectionChanged, this, &TForm43::suitempListView1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm43::suitempButton2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm43::suitempButton3Click);
    onEnterKey(ui->ListView1, [this] { suitempButton3Click(); });
    connect(ui->Button4, &QPushButton::clicked, this, &TForm43::suitempButton4Click);
    connect(ui->Button5, &QPushButton::clicked, this, &TForm43::suitempButton5Click);
}

TForm43::~TForm43() = default;

QTreeWidget* TForm43::list() const {
    return ui->ListView1;
}

TForm44& TForm43::entryWindow() {
    return childWindow<TForm44>(this, ctx_);
}

// Starts from the class with the smallest key. remembered_ is left alone, so preparing the window
// does not drop a class marked for pasting.
void TForm43::prepare() {
    class_ = -1;
    showClass(ctx_.factory().sinif().smallestKey());
}

// A key that finds no class leaves the window empty: class_ becomes -1, the name is cleared and
// fillList() gets an empty list and default figures.
void TForm43::showClass(int key) {
    const TSinifRecordResult c = ctx_.factory().sinif().loadClass(key);
    class_ = c.found ? c.index : -1;
    ui->Edit1->setText(c.found ? c.name : QString());
    fillList();
}

void TForm43::fillList() {
    auto& f = ctx_.factory();
    fillListView(ui->ListView1, class_ == -1 ? ListItems() : f.sod().groupedListForClass(class_));
    // Called directly so that Button6 matches the refilled list even if no selection signal
    // arrives.
    suitempListView1Click();
    const WeekFigures figures = class_ == -1 ? WeekFigures() : f.sinif().weekFigures(class_);
    ui->Label1->setText(joined(figures.presence));
    ui->Label2->setText(joined(figures.booked));
    QPalette p = ui->Panel2->palette();
    // Equal texts mean that the six figures agree one by one, not just in sum: 30 against 28 in a
    // single position is enough for red.
    p.setColor(QPalette::Window, ui->Label1->text() == ui->Label2->text() ? kEqual : kDifferent);
    ui->Panel2->setPalette(p);
}

void TForm43::UpDown1Click(bool up) {
    auto& sinif = ctx_.factory().sinif();
    // With no class shown, either direction starts at the smallest key.
    const int key =
        class_ == -1 ? sinif.smallestKey() : (up ? sinif.keyAfter(class_) : sinif.keyBefore(class_));
    // A key of 0 or less means there is no neighbour on that side, and the shown class stays.
    if (key > 0) showClass(key);
}

void TForm43::suitempBitBtn1Click() {
    showClass(pickClassKey(ctx_, this));
}

void TForm43::suitempBitBtn2Click() {
    // Only the key is kept. The lessons are copied when pasting, so changes made to this class in
    // between are included.
    remembered_ = class_;
}

void TForm43::suitempBitBtn3Click() {
    // Nothing to paste without a source or a target, and a class is not pasted onto itself.
    if (remembered_ == -1 || remembered_ == class_ || class_ == -1) return;
    const QString question = pasteQuestion(ctx_, remembered_, class_);
    if (question.isEmpty()) {
        remembered_ = -1; // the remembered class is gone: pasting it would only wipe the shown class
        return;
    }
    if (!ctx_.prompts().yesNoDefaultNo(this, question)) return;
    // The source comes first, the target second; swapping them would change the remembered class
    // instead of the shown one.
    guardedWrite(ctx_, this, [this] { ctx_.factory().sod().copyAssignments(remembered_, class_); });
    fillList();
}

void TForm43::suitempListView1Click() {
    QTreeWidgetItem* item = ui->ListView1->currentItem();
    // An item can be current without being selected, so both are tested, here and in the change
    // and delete handlers.
    if (!item || !item->isSelected()) {
        ui->Button6->hide();
        return;
    }
    // Beside the selected line, whatever the row height of the list.
    const QRect row = ui->ListView1->visualItemRect(item);
    // visualItemRect() counts from the list's viewport, which starts below the header, while the
    // button is placed in window coordinates; without the mapping it would sit too high.
    const QPoint top = ui->ListView1->viewport()->mapTo(this, row.topLeft());
    // The button starts 4 pixels right of the list's last pixel column: a list ending at 409 puts
    // it at 413. Its height follows the row but does not drop below 18.
    ui->Button6->setGeometry(ui->ListView1->geometry().right() + 4, top.y(), ui->Button6->width(),
                             std::max(row.height(), 18));
    ui->Button6->show();
}

void TForm43::suitempButton2Click() {
    if (class_ == -1) {
        ctx_.prompts().information(this, QStringLiteral("Lütfen Sinif Seçiniz."));
    } else {
        TForm44& entry = entryWindow();
        entry.prepareNew(class_);
        entry.exec();
    }
    fillList();
}

void TForm43::suitempButton3Click() {
    QTreeWidgetItem* item = ui->ListView1->currentItem();
    if (!item || !item->isSelected()) return;
    TForm44& entry = entryWindow();
    // One row stands for a group of assignments, so the entry window gets the keys of the whole
    // group and replaces them together.
    entry.prepareChange(class_, itemKeys(item));
    entry.exec();
    fillList();
}

void TForm43::suitempButton4Click() {
    QTreeWidgetItem* item = ui->ListView1->currentItem();
    if (!item || !item->isSelected()) return;
    // The keys are copied out before the question is asked, so the deletion works on the rows that
    // were selected at that moment.
    const QVector<int> rows = itemKeys(item);
    if (!ctx_.prompts().yesNoDefaultNo(
            this, QStringLiteral("\"%1\" dersinin bu sınıftaki bütün periodlardaki kayıtları "
                                 "ve yerleşimleri silinecek. Onaylıyor musunuz?")
                      .arg(item->text(0))))
        return;
    // The whole group is deleted inside one guarded write, not one write per key.
    guardedWrite(ctx_, this, [&] {
        for (int key : rows) ctx_.factory().sod().deleteAssignment(key);
    });
    fillList();
}

void TForm43::suitempButton5Click() {
    accept();
}

} // namespace torvik

#include "moc_Unit43.cpp"
