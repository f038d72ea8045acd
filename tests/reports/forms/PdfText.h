// Reading a written PDF back as text with poppler's pdftotext, whitespace folded to single blanks, and
// saving page images where people can look at them.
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

inline int pdfPageCount(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(30000)) return -1;
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Saves the first page as <TORVIK_TEST_OUTPUT>/<name>.png for a person to look at; asserts nothing.
inline void savePreview(const ReportLayout& layout, const QString& name) {
    const QString dir = qEnvironmentVariable("TORVIK_TEST_OUTPUT");
    if (dir.isEmpty() || layout.pageCount() == 0) return;
    QDir().mkpath(dir);
    renderPageImage(layout, 0, 110).save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace torvik::test
