// Fitting a text into a rectangle by shrinking its font and wrapping its lines (see TextFit). Widths
// are measured at a fixed 1200 dpi without reference to any output device, so the preview, the
// printer and a PDF file all get the same lines.
#pragma once

#include "render/ReportModel.h"

namespace torvik {

// Ends a line where a word too wide for its cell had to be broken (U+2010 HYPHEN, which no typed text
// of the school uses, so a reader of the laid-out text can join the word again).
inline constexpr QChar kWordBreakMark{0x2010};

// One paragraph as it prints: its share of the rectangle, its lines joined by '\n' and its size.
struct FittedParagraph {
    QRectF rect;
    QString text;
    qreal pointSize = 0;
};

// The paragraphs of `text` (split at '\n') laid into `rect` (points) with `font` as the largest size.
QVector<FittedParagraph> fitText(const QString& text, const QFont& font, const QRectF& rect,
                                 const TextFit& fit);

// The size a text of a region needs (see TextFit::region): the largest, from the font's size down to
// fit.minPointSize in steps of a quarter point, at which every paragraph wraps at word boundaries onto
// at most fit.maxLines lines and all the lines fit the rectangle's height; fit.minPointSize when none is.
qreal regionFitSize(const QString& text, const QFont& font, const QRectF& rect, const TextFit& fit);

// The text at exactly `pointSize`: each paragraph on one line where it fits, otherwise wrapped at word
// boundaries (a word wider than the rectangle broken between characters), all the lines centred together
// in the rectangle. Lines that still do not fit the height overflow it evenly, above and below, rather
// than shrink.
QVector<FittedParagraph> layTextAt(const QString& text, const QFont& font, const QRectF& rect,
                                   qreal pointSize, const TextFit& fit);

// Width and line spacing of a text in points at the reference resolution.
qreal textWidthPt(const QString& text, const QFont& font);
qreal lineSpacingPt(const QFont& font);

} // namespace torvik
