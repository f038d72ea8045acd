// What a reader checks on a printed page: every word of every framed cell printed inside that cell's
// frame, found in the PDF as poppler reads it back.
#pragma once
#include "LayoutDump.h"
#include "PdfText.h"

#include <QRegularExpression>
#include <QSet>

namespace torvik::test {

// Empty when every word of the layout's framed cells is in the PDF inside its frame; otherwise what is
// wrong. `seen` gets the whole words (joined again where the fitting broke one), `checked` the count.
inline QString wordsOutsideTheirCells(const ReportLayout& layout, const QString& pdf, QSet<QString>* seen,
                                      int* checked) {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    const auto pages = pdfWords(pdf);
    if (pages.size() != layout.pageCount()) return QStringLiteral("pdftotext read %1 pages").arg(pages.size());
    for (int p = 0; p < layout.pageCount(); ++p) {
        for (const PlacedBand& band : layout.pages[p].bands) {
            for (const PlacedCell& text : band.cells) {
                if (text.kind == Element::Kind::Box || text.text.trimmed().isEmpty()) continue;
                // The framed cell the text belongs to; texts outside every frame (titles) are left out.
                const PlacedCell* frame = nullptr;
                for (const PlacedCell& c : band.cells)
                    if (c.kind == Element::Kind::Box && c.frame.isVisible() && c.rect.height() > 0 &&
                        c.rect.contains(text.rect.center()))
                        frame = &c;
                if (!frame) continue;
                for (const QString& word : unbroken(text.text).split(space, Qt::SkipEmptyParts)) seen->insert(word);
                const QRectF allowed = frame->rect.adjusted(-0.5, -0.5, 0.5, 0.5);
                for (const QString& word : text.text.split(space, Qt::SkipEmptyParts)) {
                    const auto found = std::find_if(pages[p].begin(), pages[p].end(), [&](const PdfWord& w) {
                        return w.text == word && frame->rect.contains(w.box.center());
                    });
                    if (found == pages[p].end())
                        return QStringLiteral("page %1: \"%2\" not printed in its cell").arg(p + 1).arg(word);
                    if (!allowed.contains(found->box))
                        return QStringLiteral("page %1: \"%2\" leaves its cell").arg(p + 1).arg(word);
                    ++*checked;
                }
            }
        }
    }
    return {};
}

} // namespace torvik::test
