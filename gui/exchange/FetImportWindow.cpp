// The FET import window: a trial run's report, then the import on confirmation.
#include "FetImportWindow.h"

#include "AppContext.h"
#include "ImportPlan.h"
#include "WindowKit.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvik {

// Turns an import report into text, and drives a window that runs the same import twice. The
// constructor calls runFetImport without writing, keeps the result in preview_ and shows it;
// confirm() calls it again with writing on. Both runs use the window's own copy of the school, so
// they work from the same input. Only a run that reports itself as written closes the window.
QString fetReportText(const FetImportReport& r, bool written) {
    QStringList lines;
    // An error stands alone: the lists of imported, adjusted and dropped items are left out, so a
    // failed run never reads like a partial success.
    if (!r.error.isEmpty()) return r.error;
    lines << (written ? QStringLiteral("Aktarılanlar:") : QStringLiteral("Aktarılacaklar:"));
    for (const QString& l : r.imported) lines << QStringLiteral("  • ") + l;
    if (!r.notes.isEmpty()) lines << QString() << QStringLiteral("Notlar:");
    for (const QString& l : r.notes) lines << QStringLiteral("  • ") + l;
    if (!r.dropped.isEmpty()) lines << QString() << QStringLiteral("Aktarılamayanlar:");
    for (const QString& l : r.dropped) lines << QStringLiteral("  • ") + l;
    return lines.join(QLatin1Char('\n'));
}

FetImportWindow::FetImportWindow(AppContext& ctx, const FetSchool& school, const QString& fileName,
                                 QWidget* parent)
    : QDialog(parent), ctx_(ctx), school_(school) {
    setModal(true);
    setWindowTitle(QStringLiteral("FET Dosyasından Aktar"));
    resize(760, 560);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Dosya: %1%2")
                                     .arg(fileName, school.institution.isEmpty()
                                                        ? QString()
                                                        : QStringLiteral(" (%1)").arg(school.institution)),
                                 this));
    layout->addWidget(new QLabel(QStringLiteral("Okul 1. haftaya aktarılır. Aşağıdakiler denenerek bulundu; "
                                                "\"İçe Aktar\" demeden hiçbir şey yazılmaz."),
                                 this));
    // Said before anything is written: the file's school goes beside what this one holds.
    notice_ = new QLabel(existingDataNotice(schoolContents(ctx_.factory())), this);
    notice_->setWordWrap(true);
    notice_->setStyleSheet(QStringLiteral("color: #A05000; font-weight: bold;"));
    // An empty notice is hidden, so it takes no space in the layout when there is nothing to warn
    // about.
    notice_->setVisible(!notice_->text().isEmpty());
    layout->addWidget(notice_);
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    layout->addWidget(text_, 1);
    auto* buttons = new QDialogButtonBox(this);
    importButton_ = buttons->addButton(QStringLiteral("İçe Aktar"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    connect(importButton_, &QPushButton::clicked, this, &FetImportWindow::confirm);
    disableWritingWhenReadOnly(this, ctx_, {importButton_});
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The last argument is the write flag. The trial has to come before the two lines below, which
    // show its report and allow the import only if it ended without an error.
    preview_ = runFetImport(ctx_.factory(), school_, false);
    text_->setPlainText(fetReportText(preview_, false));
    importButton_->setEnabled(preview_.error.isEmpty());
}

FetImportWindow::~FetImportWindow() = default;

QString FetImportWindow::reportText() const {
    return text_->toPlainText();
}

void FetImportWindow::confirm() {
    // The import is worked out afresh, not replayed from preview_, so it goes by what the database
    // holds now. The result can therefore differ from the report on show.
    const FetImportReport done = runFetImport(ctx_.factory(), school_, true);
    // On failure the window stays open with the trial's report still in it, so the user can try
    // again or cancel.
    if (!done.written) {
        ctx_.prompts().error(this,
                             QStringLiteral("İçe aktarılamadı; hiçbir kayıt yazılmadı.\n") + done.error);
        return;
    }
    ctx_.prompts().information(this, QStringLiteral("FET dosyasından %1 ders, %2 sınıf, %3 öğretmen ve %4 "
                                                    "sınıf-öğretmen-ders satırı aktarıldı.")
                                         .arg(done.courses)
                                         .arg(done.classes)
                                         .arg(done.teachers)
                                         .arg(done.assignments));
    accept();
}

} // namespace torvik

#include "moc_FetImportWindow.cpp"
