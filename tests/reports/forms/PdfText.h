// Reading a written PDF back with poppler's pdftotext, as text with whitespace folded to single blanks
// or as words with their boxes, and saving page images where people can look at them.
#pragma once
#include "render/ReportPainter.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

namespace torvik::test {

inline QString folded(QString text) {
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

// The text of the PDF (all pages), or empty when pdftotext failed.
inline QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return folded(QString::fromUtf8(p.readAllStandardOutput()));
}

// One word of a PDF page as pdftotext -bbox finds it; the box is in points from the page's top-left.
struct PdfWord {
    QString text;
    QRectF box;
};

// The words of every page, in page order; empty when pdftotext failed.
inline QVector<QVector<PdfWord>> pdfWords(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QVector<QVector<PdfWord>> pages;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            pages.append(QVector<PdfWord>());
            continue;
        }
        if (pages.isEmpty()) continue;
        const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
        QString text = m.captured(5);
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        pages.last().append({text, QRectF(from, to)});
    }
    return pages;
}

inline int pdfPageCount(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(30000)) return -1;
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// "595 x 842": the first page's size in points as pdfinfo gives it.
inline QString pdfPageSize(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(30000)) return {};
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+) pts"))
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1) : QString();
}

// Saves the first page as <TORVIK_TEST_OUTPUT>/<name>.png for a person to look at; asserts nothing.
inline void savePreview(const ReportLayout& layout, const QString& name) {
    const QString dir = qEnvironmentVariable("TORVIK_TEST_OUTPUT");
    if (dir.isEmpty() || layout.pageCount() == 0) return;
    QDir().mkpath(dir);
    renderPageImage(layout, 0, 110).save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace torvik::test
