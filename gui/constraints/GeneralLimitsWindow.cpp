// The general daily maximum window.
#include "GeneralLimitsWindow.h"

#include "AppContext.h"
#include "WindowKit.h"
#include "ui_GeneralLimitsWindow.h"

namespace torvik {

GeneralLimitsWindow::GeneralLimitsWindow(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::GeneralLimitsWindow>()) {
    ui->setupUi(this);
    // Only the user's own typing is checked, as the field is filled by the program on showing.
    connect(ui->dailyMaximumEdit, &QLineEdit::textEdited, this, &GeneralLimitsWindow::clearOnNonDigit);
    connect(ui->saveButton, &QPushButton::clicked, this, &GeneralLimitsWindow::save);
    disableWritingWhenReadOnly(this, ctx_, {ui->saveButton});
    connect(ui->cancelButton, &QPushButton::clicked, this, &GeneralLimitsWindow::cancel);
    ui->cancelButton->setAutoDefault(false);
    ui->saveButton->setDefault(true);
}

GeneralLimitsWindow::~GeneralLimitsWindow() = default;

void GeneralLimitsWindow::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void GeneralLimitsWindow::FormShow() {
    ui->dailyMaximumEdit->setText(QString::number(ctx_.factory().teachers().dailyMaximum()));
}

void GeneralLimitsWindow::clearOnNonDigit(const QString& text) {
    if (text.isEmpty()) return;
    const QChar last = text.back();
    if (last < QLatin1Char('0') || last > QLatin1Char('9')) ui->dailyMaximumEdit->clear();
}

void GeneralLimitsWindow::save() {
    const QString typed = ui->dailyMaximumEdit->text();
    const std::optional<int> value = typedWholeNumber(typed);
    if (!value) {
        ctx_.prompts().error(this, notWholeNumberMessage(typed));
        return;
    }
    // A limit below one hour would leave no lesson placeable at all.
    if (*value < 1) {
        ctx_.prompts().information(
            this,
            QStringLiteral("Günlük en fazla ders saati en az 1 olmalı; 0 ile hiçbir ders yerleştirilemez."));
        focusFirstField(ui->dailyMaximumEdit);
        return;
    }
    if (ctx_.factory().teachers().smallestKey() == 0) {
        // The value lives only in the teacher rows, so with none it cannot be kept; say so rather
        // than close as if it had been saved.
        ctx_.prompts().information(this, QStringLiteral("Kayıtlı öğretmen olmadığı için günlük maksimum ders "
                                                        "saati saklanamadı. Önce öğretmenleri giriniz."));
        accept();
        return;
    }
    if (guardedWrite(ctx_, this, [&] { ctx_.factory().teachers().setDailyMaximum(*value); })) accept();
}

void GeneralLimitsWindow::cancel() {
    reject();
}

} // namespace torvik

#include "moc_GeneralLimitsWindow.cpp"
