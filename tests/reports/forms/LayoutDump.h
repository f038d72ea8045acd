// A laid-out report as plain text: every page's bands with their place and the texts they print, one band
// a line. Kept as golden files beside the tests, so any change to what a layout prints shows as a diff.
#pragma once
#include "render/ReportLayout.h"
#include "render/TextFitting.h"

#include <QFile>
#include <QRegularExpression>

namespace torvik::test {

inline QString bandKindName(BandKind kind) {
    switch (kind) {
    case BandKind::PageHeader:
        return QStringLiteral("page-header");
    case BandKind::Title:
        return QStringLiteral("title");
    case BandKind::ColumnHeader:
        return QStringLiteral("column-header");
    case BandKind::Detail:
        return QStringLiteral("detail");
    case BandKind::SubDetail:
        return QStringLiteral("sub-detail");
    case BandKind::DetailHeader:
        return QStringLiteral("detail-header");
    case BandKind::DetailFooter:
        return QStringLiteral("detail-footer");
    case BandKind::GroupHeader:
        return QStringLiteral("group-header");
    case BandKind::GroupFooter:
        return QStringLiteral("group-footer");
    case BandKind::Summary:
        return QStringLiteral("summary");
    case BandKind::PageFooter:
        return QStringLiteral("page-footer");
    }
    return {};
}

// Texts are folded to single blanks and words broken across lines joined again: how a text is broken
// into lines inside its cell is the fitting's business, not what the layout prints.
inline QString unbroken(QString text) {
    return text.remove(QString(kWordBreakMark) + QLatin1Char('\n'));
}

inline QString layoutDump(const ReportLayout& layout) {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    auto n = [](qreal v) { return QString::number(qRound(v * 100) / 100.0, 'f', 2); };
    QString out = QStringLiteral("%1: %2 pages, paper %3 x %4, content %5 %6 %7 x %8, %9 columns\n")
                      .arg(layout.documentTitle)
                      .arg(layout.pageCount())
                      .arg(n(layout.paperSize.width()), n(layout.paperSize.height()),
                           n(layout.contentRect.x()), n(layout.contentRect.y()),
                           n(layout.contentRect.width()), n(layout.contentRect.height()))
                      .arg(layout.columns);
    for (const LayoutPage& page : layout.pages) {
        out += QStringLiteral("page %1\n").arg(page.number);
        for (const PlacedBand& b : page.bands) {
            QStringList texts;
            for (const QString& t : b.texts()) texts << unbroken(t).replace(space, QStringLiteral(" ")).trimmed();
            out += QStringLiteral("  %1 %2 col %3 at %4,%5 %6x%7: %8\n")
                       .arg(bandKindName(b.kind), b.name)
                       .arg(b.column)
                       .arg(n(b.rect.x()), n(b.rect.y()), n(b.rect.width()), n(b.rect.height()),
                            texts.join(QStringLiteral(" | ")));
        }
    }
    return out;
}

// Compares a dump with the golden file; TORVIK_UPDATE_GOLDEN=1 writes the file instead. On a difference
// `why` names the first line that differs.
inline bool matchesGolden(const QString& dump, const QString& path, QString* why) {
    if (qEnvironmentVariableIsSet("TORVIK_UPDATE_GOLDEN")) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *why = QStringLiteral("cannot write ") + path;
            return false;
        }
        f.write(dump.toUtf8());
        return true;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("no golden file ") + path;
        return false;
    }
    const QStringList want = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QStringList got = dump.split(QLatin1Char('\n'));
    for (int i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QString w = i < want.size() ? want[i] : QStringLiteral("<end>");
        const QString g = i < got.size() ? got[i] : QStringLiteral("<end>");
        if (w != g) {
            *why = QStringLiteral("%1 line %2:\n  want %3\n  got  %4").arg(path).arg(i + 1).arg(w, g);
            return false;
        }
    }
    return true;
}

} // namespace torvik::test
