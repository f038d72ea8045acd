// Draws laid-out report pages with QPainter. Lengths are converted from points with the device's own
// resolution, so one code path prints at 1200 dpi, previews on screen and writes PDF.
#include "render/ReportPainter.h"

#include <QDir>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include "render/TextFitting.h"

#include <QFontMetricsF>
#include <QHash>

#include <cmath>

namespace torvik {

namespace {

void setError(QString* error, const QString& message) {
    if (error) *error = message;
}

// Where the device puts its origin, in device pixels from the paper's corner.
QPointF deviceOrigin(QPaintDevice* device) {
    auto* paged = dynamic_cast<QPagedPaintDevice*>(device);
    if (!paged) return {};
    if (auto* printer = dynamic_cast<QPrinter*>(device); printer && printer->fullPage()) return {};
    return paged->pageLayout().paintRectPixels(device->logicalDpiX()).topLeft();
}

void drawFrame(QPainter& painter, const QRectF& r, const Frame& frame, qreal dpi) {
    QPen pen(frame.color);
    pen.setWidthF(pointsToDevice(frame.width, dpi));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    if (frame.sides == (Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge)) {
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r); // one path instead of four lines: smaller PDF, closed corners
        return;
    }
    if (frame.sides & Qt::TopEdge) painter.drawLine(QLineF(r.topLeft(), r.topRight()));
    if (frame.sides & Qt::BottomEdge) painter.drawLine(QLineF(r.bottomLeft(), r.bottomRight()));
    if (frame.sides & Qt::LeftEdge) painter.drawLine(QLineF(r.topLeft(), r.bottomLeft()));
    if (frame.sides & Qt::RightEdge) painter.drawLine(QLineF(r.topRight(), r.bottomRight()));
}

// Light grey lines rising to the right every 3 points, as thin as a frame of a quarter point; they mark
// hours that are no lesson time of a class or teacher without hiding a text printed over them.
void drawHatch(QPainter& painter, const QRectF& r, qreal dpi) {
    const qreal step = pointsToDevice(3, dpi);
    QPen pen(QColor(0xB0, 0xB0, 0xB0));
    pen.setWidthF(pointsToDevice(0.25, dpi));
    painter.save();
    painter.setClipRect(r, Qt::IntersectClip);
    painter.setPen(pen);
    for (qreal x = r.left() - r.height(); x < r.right(); x += step)
        painter.drawLine(QLineF(x, r.bottom(), x + r.height(), r.top()));
    painter.restore();
}

// The fonts' metrics on one device, looked up once per font and page instead of once per cell.
class DeviceMetrics {
public:
    explicit DeviceMetrics(QPaintDevice* device) : device_(device) {}
    const QFontMetricsF& of(const QFont& font) {
        auto it = metrics_.constFind(font);
        if (it == metrics_.constEnd()) it = metrics_.insert(font, QFontMetricsF(font, device_));
        return *it;
    }
    qreal dpi() const { return device_->logicalDpiX(); }

private:
    QPaintDevice* device_;
    QHash<QFont, QFontMetricsF> metrics_;
};

// The lines of a laid-out text (nothing left to wrap or cut) placed by their alignment and drawn at
// their baselines, as Qt's own text layout places them, without laying each cell's text out anew:
// the widths are the fitting's, measured once per text.
void drawLines(QPainter& painter, const QRectF& r, const PlacedCell& cell, DeviceMetrics& metrics) {
    const QFontMetricsF& fm = metrics.of(cell.font);
    const qreal toDevice = metrics.dpi() / 72.0;
    const qreal spacing = fm.lineSpacing();
    const qsizetype lineCount = cell.text.count(QLatin1Char('\n')) + 1;
    const qreal height = lineCount * spacing - fm.leading();
    qreal y = r.top();
    if (cell.alignment & Qt::AlignBottom)
        y = r.bottom() - height;
    else if (cell.alignment & Qt::AlignVCenter)
        y = r.top() + (r.height() - height) / 2;
    for (qsizetype start = 0; start <= cell.text.size();) {
        qsizetype end = cell.text.indexOf(QLatin1Char('\n'), start);
        if (end < 0) end = cell.text.size();
        const QString line = cell.text.mid(start, end - start);
        if (!line.isEmpty()) {
            qreal x = r.left();
            if (cell.alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
                const qreal advance = textWidthPt(line, cell.font) * toDevice;
                x = cell.alignment & Qt::AlignRight ? r.right() - advance : r.left() + (r.width() - advance) / 2;
            }
            painter.drawText(QPointF(x, y + fm.ascent()), line);
        }
        y += spacing;
        start = end + 1;
    }
}

} // namespace

void applyPageSetup(const PageSetup& setup, QPagedPaintDevice& device) {
    device.setPageLayout(setup.pageLayout());
}

void paintPage(QPainter& painter, const ReportLayout& layout, int pageIndex) {
    if (pageIndex < 0 || pageIndex >= layout.pageCount() || !painter.device()) return;
    QPaintDevice* device = painter.device();
    const qreal dpiX = device->logicalDpiX();
    const qreal dpiY = device->logicalDpiY();
    const qreal sx = dpiX / 72.0;
    const qreal sy = dpiY / 72.0;
    auto toDevice = [sx, sy](const QRectF& r) {
        return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy);
    };

    painter.save();
    painter.translate(-deviceOrigin(device));
    DeviceMetrics metrics(device);
    QFont font;
    bool hasFont = false;
    QColor penColor;
    auto setPenColor = [&](const QColor& c) {
        if (penColor.isValid() && penColor == c) return;
        painter.setPen(c);
        penColor = c;
    };
    for (const PlacedBand& band : layout.pages[pageIndex].bands) {
        for (const PlacedCell& cell : band.cells) {
            const QRectF r = toDevice(cell.rect);
            if (cell.background.isValid()) painter.fillRect(r, cell.background);
            if (cell.hatched) drawHatch(painter, r, std::min(dpiX, dpiY));
            if (cell.kind != Element::Kind::Box && !cell.text.isEmpty()) {
                // Font and pen change only between cells that differ: each change is a state change of
                // the PDF engine, and most cells of a page share both.
                if (!hasFont || cell.font != font) {
                    font = cell.font;
                    painter.setFont(font);
                    hasFont = true;
                }
                setPenColor(cell.color);
                if (!cell.wordWrap && !cell.clip) {
                    drawLines(painter, r, cell, metrics);
                } else {
                    int flags = int(cell.alignment);
                    if (cell.wordWrap) flags |= Qt::TextWordWrap;
                    if (!cell.clip) flags |= Qt::TextDontClip;
                    painter.drawText(r, flags, cell.text);
                }
            }
            if (cell.frame.isVisible()) {
                drawFrame(painter, r, cell.frame, std::min(dpiX, dpiY));
                penColor = QColor(); // the frame's pen replaced the text's
            }
        }
    }
    painter.restore();
}

bool paintReport(const ReportLayout& layout, QPagedPaintDevice& device, QString* error) {
    device.setPageLayout(layout.pageLayout);
    QPainter painter;
    if (!painter.begin(&device)) {
        setError(error, QStringLiteral("Rapor sayfalarının çizimi başlatılamadı."));
        return false;
    }
    for (int i = 0; i < layout.pageCount(); ++i) {
        if (i > 0 && !device.newPage()) {
            painter.end();
            setError(error, QStringLiteral("Raporun %1. sayfası başlatılamadı.").arg(i + 1));
            return false;
        }
        paintPage(painter, layout, i);
    }
    if (!painter.end()) {
        setError(error, QStringLiteral("Rapor sayfaları tamamlanamadı."));
        return false;
    }
    return true;
}

bool paintReport(const Report& report, QPagedPaintDevice& device, QString* error) {
    return paintReport(layoutReport(report, device.pageLayout()), device, error);
}

std::function<void(QPrinter*)> printRequestHandler(Report report) {
    return [report = std::move(report)](QPrinter* printer) {
        if (printer) paintReport(report, *printer);
    };
}

bool writeReportPdf(const ReportLayout& layout, const QString& fileName, QString* error, int dpi) {
    const QString shown = QDir::toNativeSeparators(fileName);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("PDF dosyası oluşturulamadı: %1").arg(shown));
        return false;
    }
    bool painted = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(dpi > 0 ? dpi : 1200);
        writer.setTitle(layout.documentTitle);
        writer.setCreator(QStringLiteral("Torvik"));
        painted = paintReport(layout, writer, error);
    }
    if (!painted) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        setError(error, QStringLiteral("PDF dosyası yazılamadı: %1").arg(shown));
        return false;
    }
    return true;
}

bool writeReportPdf(const Report& report, const QString& fileName, QString* error, int dpi) {
    return writeReportPdf(layoutReport(report), fileName, error, dpi);
}

QImage renderPageImage(const ReportLayout& layout, int pageIndex, qreal dpi) {
    if (pageIndex < 0 || pageIndex >= layout.pageCount()) return {};
    // Images keep their resolution in whole dots per metre, and fonts follow it; a whole dpi keeps the
    // text and the lines on the same scale.
    const int wholeDpi = std::max(1, int(std::lround(dpi)));
    const QSizeF paper = layout.paperSize;
    QImage image(int(std::ceil(pointsToDevice(paper.width(), wholeDpi))),
                 int(std::ceil(pointsToDevice(paper.height(), wholeDpi))), QImage::Format_RGB32);
    const int dotsPerMeter = int(std::lround(wholeDpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(painter, layout, pageIndex);
    painter.end();
    return image;
}

} // namespace torvik
