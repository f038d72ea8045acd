// Fitting a text into a rectangle by shrinking its font and wrapping its lines (see TextFit). Widths
// are measured at a fixed 1200 dpi without reference to any output device, so the preview, the
// printer and a PDF file all get the same lines.
#pragma once

#include "render/ReportModel.h"

namespace torvik {

// One paragraph as it prints: its share of the rectangle, its lines joined by '\n' and its size.
struct FittedParagraph {
    QRectF rect;
    QString text;
    qreal pointSize = 0;
};

// The paragraphs of `text` (split at '\n') laid into `rect` (points) with `font` as the largest size.
QVector<FittedParagraph> fitText(const QString& text, const QFont& font, const QRectF& rect,
                                 const TextFit& fit);

// Width and line spacing of a text in points at the reference resolution.
qreal textWidthPt(const QString& text, const QFont& font);
qreal lineSpacingPt(const QFont& font);

} // namespace torvik
