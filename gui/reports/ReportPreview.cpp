// Print preview with printing and PDF saving, all three drawn by the same report painter.
#include "ReportPreview.h"

#include "Prompts.h"
#include "render/ReportPainter.h"

#include <QAction>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

namespace torvik {

namespace {

// An empty name from the prompt ends the save without a message, while a failed write is reported
// over the window passed as parent, here the open preview.
void savePdf(const Report& report, Prompts& prompts, QWidget* parent) {
    const QString file =
        prompts.saveFile(parent, QStringLiteral("PDF olarak kaydet"),
                         QDir::homePath() + QLatin1Char('/') + report.documentTitle + QStringLiteral(".pdf"),
                         QStringLiteral("PDF dosyaları (*.pdf)"), QStringLiteral("pdf"));
    if (file.isEmpty()) return;
    QString error;
    if (!writeReportPdf(report, file, &error)) prompts.error(parent, error);
}

} // namespace

// Blocks in exec() until the preview closes. The paint handler and the PDF action work on the
// caller's report, and the action captures report, prompts and dialog by reference, which holds
// because the dialog is a local that ends with this call.
void showReportPreview(const Report& report, Prompts& prompts, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.documentTitle);
    applyPageSetup(report.page, printer);

    // The dialog keeps a pointer to the printer, so the printer is declared first and destroyed
    // last.
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(report.documentTitle);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, printRequestHandler(report));
    // The toolbar is looked up among the dialog's children; if none is found, the preview still
    // opens, just without the PDF action.
    if (auto* toolbar = dialog.findChild<QToolBar*>()) {
        toolbar->addSeparator();
        QAction* pdf = toolbar->addAction(QStringLiteral("PDF olarak kaydet"));
        QObject::connect(pdf, &QAction::triggered, &dialog,
                         [&report, &prompts, &dialog] { savePdf(report, prompts, &dialog); });
    }
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>())
        view->setZoomFactor(previewZoomFactor(report.page));
    dialog.exec();
}

} // namespace torvik
