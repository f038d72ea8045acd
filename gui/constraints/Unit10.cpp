// The constraint hub: opens the constraint windows and copies the option bytes back on its own close
// button only (closing by the title bar leaves them as they were).
#include "Unit10.h"

#include "AppContext.h"
#include "Unit11.h"
#include "Unit12.h"
#include "Unit14.h"
#include "Unit16.h"
#include "Unit18.h"
#include "Unit39.h"
#include "Unit43.h"
#include "WindowKit.h"
#include "ui_Unit10.h"

#include <QCheckBox>

namespace torvik {

namespace {
QCheckBox* optionBox(QWidget* form, int i) {
    return form->findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(i + 1));
}
} // namespace

TForm10::TForm10(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::TForm10>()) {
    ui->setupUi(this);
    for (QWidget* hidden : {static_cast<QWidget*>(ui->Label1), static_cast<QWidget*>(ui->BitBtn6)})
        hidden->hide();
    // Every pair kind the engine applies can be entered: the list of courses that must follow each other
    // stands with the other two pair lists, and the buttons below it move down to make room.
    ui->BitBtn9->setGeometry(30, 192, 380, 44);
    ui->BitBtn9->show();
    ui->BitBtn5->move(30, 248);
    ui->classTeacherCourseButton->move(30, 304);
    ui->BitBtn7->move(130, 370);
    setFixedSize(440, 430);
    for (int i = 0; i < 8; ++i) optionBox(this, i)->hide();
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm10::suitempBitBtn1Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TForm10::suitempBitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TForm10::suitempBitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TForm10::suitempBitBtn5Click);
    connect(ui->BitBtn9, &QPushButton::clicked, this, &TForm10::suitempBitBtn9Click);
    connect(ui->BitBtn6, &QPushButton::clicked, this, &TForm10::suitempBitBtn6Click);
    connect(ui->BitBtn7, &QPushButton::clicked, this, &TForm10::suitempBitBtn7Click);
    connect(ui->classTeacherCourseButton, &QPushButton::clicked, this, &TForm10::classTeacherCourseClick);
}

TForm10::~TForm10() = default;

void TForm10::prepare() {
    const auto& options = ctx_.model().kisitlama.options;
    for (int i = 0; i < 8; ++i) optionBox(this, i)->setChecked(options[i] != 0);
}

void TForm10::suitempBitBtn1Click() {
    childWindow<TForm11>(this, ctx_).exec();
}

void TForm10::suitempBitBtn3Click() {
    auto& w = childWindow<TForm12>(this, ctx_);
    w.refresh();
    w.exec();
}

void TForm10::suitempBitBtn4Click() {
    auto& w = childWindow<TForm14>(this, ctx_);
    w.refresh();
    w.exec();
}

void TForm10::suitempBitBtn5Click() {
    auto& w = childWindow<TForm16>(this, ctx_);
    w.refresh();
    w.exec();
}

void TForm10::suitempBitBtn9Click() {
    childWindow<TForm39>(this, ctx_).exec();
}

void TForm10::suitempBitBtn6Click() {
    childWindow<TForm18>(this, ctx_).exec();
}

void TForm10::suitempBitBtn7Click() {
    auto& options = ctx_.model().kisitlama.options;
    for (int i = 0; i < 8; ++i) options[i] = optionBox(this, i)->isChecked() ? 1 : 0;
    accept();
}

void TForm10::classTeacherCourseClick() {
    auto& w = childWindow<TForm43>(this, ctx_);
    w.prepare();
    w.exec();
}

} // namespace torvik

#include "moc_Unit10.cpp"
