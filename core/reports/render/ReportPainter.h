// The painting pass: draws laid-out pages on any paint device with the device's own resolution, and
// the ready-made targets built on it: PDF file, page image, printer and print preview.
#pragma once

#include "render/ReportLayout.h"

#include <QImage>

#include <functional>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace torvik {

// Device pixels for a length in points on a device of `dpi` dots per inch; frames and rules use it so a
// line keeps its thickness on every device instead of shrinking to a hairline at printer resolutions.
constexpr qreal pointsToDevice(qreal points, qreal dpi) {
    return points * dpi / 72.0;
}

// Gives the device the report's paper, orientation and margins (before painting or opening a preview).
void applyPageSetup(const PageSetup& setup, QPagedPaintDevice& device);

// Draws one page on a painter that is already active. On a paged device (printer, PDF) the origin is
// that device's paint-rect corner; on any other device (an image) it is the paper's corner.
void paintPage(QPainter& painter, const ReportLayout& layout, int pageIndex);

// Paints every page, one device page each. The device's page layout is set to the layout's first.
// On failure returns false and, if `error` is given, a Turkish message.
bool paintReport(const ReportLayout& layout, QPagedPaintDevice& device, QString* error = nullptr);

// Lays the report out on the device's current page (paper and margins the user may have changed in a
// print dialog or preview) and paints it. This is what a print preview's paint request calls.
bool paintReport(const Report& report, QPagedPaintDevice& device, QString* error = nullptr);

// A handler for QPrintPreviewDialog::paintRequested and for printing: keeps its own copy of the report.
//   applyPageSetup(report.page, printer);
//   QPrintPreviewDialog dialog(&printer);
//   connect(&dialog, &QPrintPreviewDialog::paintRequested, printRequestHandler(report));
//   dialog.findChild<QPrintPreviewWidget*>()->setZoomFactor(previewZoomFactor(report.page));
std::function<void(QPrinter*)> printRequestHandler(Report report);

// Initial zoom factor of a preview (1.0 = 100 %).
inline qreal previewZoomFactor(const PageSetup& setup) {
    return setup.zoomPercent > 0 ? setup.zoomPercent / 100.0 : 1.0;
}

// Writes the report to a PDF file at `dpi` (vector output; the resolution only rounds coordinates). The
// file is replaced only when the whole document has been written.
bool writeReportPdf(const Report& report, const QString& fileName, QString* error = nullptr, int dpi = 1200);
bool writeReportPdf(const ReportLayout& layout, const QString& fileName, QString* error = nullptr,
                    int dpi = 1200);

// Page `pageIndex` (0-based) as a white image of the whole paper at `dpi`; 96 × zoom / 100 gives the
// screen size at a zoom. A null image when the page does not exist.
QImage renderPageImage(const ReportLayout& layout, int pageIndex, qreal dpi = 96);

} // namespace torvik
