// Paper names, the remembered options and the fitting of a designed page to another paper.
#include "PrintOptions.h"

#include "Settings.h"

#include <algorithm>

namespace torvik {

// Keeps two failures of the lookup apart: a blank name means the designed paper, while an unknown
// one such as "a5" gives nullopt, so the caller can refuse it or choose a fallback.
std::optional<Paper> paperFromName(const QString& name) {
    const QString n = name.trimmed().toLower();
    if (n.isEmpty()) return Paper::Designed;
    if (n == QLatin1String("a4")) return Paper::A4;
    if (n == QLatin1String("letter")) return Paper::Letter;
    return std::nullopt;
}

// Designed leaves the switch and becomes the empty string, which paperFromName reads back as
// Designed, so a stored choice survives the round trip.
QString paperName(Paper paper) {
    switch (paper) {
    case Paper::A4:
        return QStringLiteral("a4");
    case Paper::Letter:
        return QStringLiteral("letter");
    case Paper::Designed:
        break;
    }
    return {};
}

PrintOptions rememberedPrintOptions() {
    PrintOptions o;
    o.readable = settings::readableLayout();
    // An unknown name in the settings falls back to the designed paper.
    o.paper = paperFromName(settings::paper()).value_or(Paper::Designed);
    return o;
}

void rememberPrintOptions(const PrintOptions& options) {
    settings::setReadableLayout(options.readable);
    settings::setPaper(paperName(options.paper));
}

PageSetup onPaper(const PageSetup& designed, Paper paper) {
    if (paper == Paper::Designed) return designed;
    const QPageSize size(paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter);
    if (size.isEquivalentTo(designed.pageSize)) return designed;
    PageSetup p = designed;
    p.pageSize = size;
    // The width as the sheet lies: the longer side in landscape, the shorter in portrait.
    auto widthMm = [&](const QPageSize& s) {
        const QSizeF mm = s.size(QPageSize::Millimeter);
        return designed.orientation == QPageLayout::Landscape ? std::max(mm.width(), mm.height())
                                                              : std::min(mm.width(), mm.height());
    };
    const qreal content = widthMm(designed.pageSize) - designed.marginsMm.left() - designed.marginsMm.right();
    // Designed A4 landscape with 10 mm margins has 277 mm of content; Letter is 279.4 mm wide, so
    // 1.2 mm a side is raised to 6.
    const qreal side = std::clamp((widthMm(size) - content) / 2, 6.0, 10.0);
    p.marginsMm.setLeft(side);
    p.marginsMm.setRight(side);
    return p;
}

} // namespace torvik
