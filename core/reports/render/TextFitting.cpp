// Shrinking and wrapping texts into their rectangles. Every text is measured once per string at a
// reference size and scaled, which holds for unhinted outlines at a high resolution.
#include "render/TextFitting.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace torvik {

namespace {

constexpr qreal kReferenceDpi = 1200;
constexpr qreal kReferencePt = 12;
constexpr qreal kStep = 0.25;
constexpr qreal kHardMinimum = 3; // below the floor, the last size tried before giving up on fitting
constexpr qreal kEpsilon = 1e-6;
const QString kBreakMark = QString(kWordBreakMark);

const QImage& referenceDevice() {
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(kReferenceDpi / 0.0254);
        i.setDotsPerMeterX(dotsPerMeter);
        i.setDotsPerMeterY(dotsPerMeter);
        return i;
    }();
    return image;
}

// Metrics of the font at the reference size; sizes scale linearly from there. A report measures the
// same few texts ("MAT", "12-Ş") in thousands of cells, so each font's metrics and the width of every
// text measured with it are kept for the thread's lifetime.
class Measure {
public:
    explicit Measure(const QFont& font) {
        QFont f = font;
        f.setPointSizeF(kReferencePt);
        // QFont hashes and compares its description directly; QFont::key() would format a text each time.
        thread_local QHash<QFont, std::shared_ptr<Cached>> cache;
        auto it = cache.constFind(f);
        if (it == cache.constEnd()) it = cache.insert(f, std::make_shared<Cached>(f));
        cached_ = it->get();
    }
    qreal width(const QString& text, qreal pt) const {
        auto it = cached_->widths.constFind(text);
        if (it == cached_->widths.constEnd()) {
            // A bounded cache: a school's texts are few, but nothing should grow without end.
            if (cached_->widths.size() > 200000) cached_->widths.clear();
            it = cached_->widths.insert(text, cached_->metrics.horizontalAdvance(text));
        }
        return *it * (72 / kReferenceDpi) * (pt / kReferencePt);
    }
    qreal spacing(qreal pt) const { return cached_->lineSpacing * (72 / kReferenceDpi) * (pt / kReferencePt); }

private:
    struct Cached {
        explicit Cached(const QFont& f) : metrics(f, &referenceDevice()), lineSpacing(metrics.lineSpacing()) {}
        QFontMetricsF metrics;
        qreal lineSpacing;
        QHash<QString, qreal> widths;
    };
    Cached* cached_ = nullptr;
};

// Greedy lines of at most `avail` points; a word wider than that fails, or with `anywhere` is broken
// between characters. An empty paragraph is one empty line.
bool wrap(const Measure& m, const QString& paragraph, qreal pt, qreal avail, bool anywhere,
          QStringList* lines) {
    lines->clear();
    QString line;
    auto fits = [&](const QString& t) { return m.width(t, pt) <= avail + kEpsilon; };
    for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString rest = word;
        if (!fits(rest)) {
            if (!anywhere) return false;
            if (!line.isEmpty()) *lines << std::exchange(line, QString());
            // A broken word ends its line with a hyphen where one fits, so the reader sees it goes on.
            while (!fits(rest)) {
                int n = 1;
                while (n < rest.size() && fits(rest.left(n + 1) + kBreakMark)) ++n;
                if (fits(rest.left(n) + kBreakMark) && n < rest.size()) {
                    *lines << rest.left(n) + kBreakMark;
                } else {
                    n = 1;
                    while (n < rest.size() && fits(rest.left(n + 1))) ++n;
                    if (!fits(rest.left(n))) return false; // not even one character fits
                    *lines << rest.left(n);
                }
                rest = rest.mid(n);
            }
        }
        const QString joined = line.isEmpty() ? rest : line + QLatin1Char(' ') + rest;
        if (fits(joined)) {
            line = joined;
        } else {
            *lines << line;
            line = rest;
        }
    }
    *lines << line;
    return true;
}

struct Wrapped {
    qreal pt = 0;
    std::vector<QStringList> lines; // per paragraph
};

} // namespace

qreal textWidthPt(const QString& text, const QFont& font) {
    return Measure(font).width(text, font.pointSizeF() > 0 ? font.pointSizeF() : kReferencePt);
}

qreal lineSpacingPt(const QFont& font) {
    return Measure(font).spacing(font.pointSizeF() > 0 ? font.pointSizeF() : kReferencePt);
}

QVector<FittedParagraph> fitText(const QString& text, const QFont& font, const QRectF& rect,
                                 const TextFit& fit) {
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    const int n = int(paragraphs.size());
    const qreal base = font.pointSizeF() > 0 ? font.pointSizeF() : kReferencePt;
    const qreal floor = std::min(fit.minPointSize, base);
    const qreal avail = std::max<qreal>(0, rect.width() - 2 * fit.padding);
    const qreal share = rect.height() / n;
    const Measure m(font);

    auto singleFits = [&](int i, qreal pt) {
        return paragraphs[i].isEmpty() ||
               (m.width(paragraphs[i], pt) <= avail + kEpsilon && m.spacing(pt) <= share + kEpsilon);
    };
    auto wrappedAt = [&](qreal pt, bool anywhere, int maxLines) -> std::optional<Wrapped> {
        Wrapped w{pt, std::vector<QStringList>(paragraphs.size())};
        int total = 0;
        for (int i = 0; i < n; ++i) {
            if (!wrap(m, paragraphs[i], pt, avail, anywhere, &w.lines[i])) return std::nullopt;
            if (maxLines > 0 && w.lines[i].size() > maxLines) return std::nullopt;
            total += int(w.lines[i].size());
        }
        if (total * m.spacing(pt) > rect.height() + kEpsilon) return std::nullopt;
        return w;
    };
    auto single = [&](const std::vector<qreal>& sizes) {
        QVector<FittedParagraph> out;
        for (int i = 0; i < n; ++i)
            out.push_back(
                {QRectF(rect.left(), rect.top() + i * share, rect.width(), share), paragraphs[i], sizes[i]});
        return out;
    };
    auto wrapped = [&](const Wrapped& w) {
        const qreal spacing = m.spacing(w.pt);
        int total = 0;
        for (const QStringList& l : w.lines) total += int(l.size());
        qreal y = rect.top() + (rect.height() - total * spacing) / 2;
        QVector<FittedParagraph> out;
        for (const QStringList& l : w.lines) {
            const qreal h = l.size() * spacing;
            out.push_back({QRectF(rect.left(), y, rect.width(), h), l.join(QLatin1Char('\n')), w.pt});
            y += h;
        }
        return out;
    };

    // Each paragraph on one line at the largest size down to the floor; the smallest of them scores.
    std::vector<qreal> sizes(paragraphs.size(), base);
    bool singleOk = true;
    qreal singleScore = base;
    for (int i = 0; i < n && singleOk; ++i) {
        if (paragraphs[i].isEmpty()) continue;
        singleOk = false;
        for (qreal pt = base; pt >= floor - kEpsilon; pt -= kStep)
            if (singleFits(i, pt)) {
                sizes[i] = pt;
                singleScore = std::min(singleScore, pt);
                singleOk = true;
                break;
            }
    }
    std::optional<Wrapped> bestWrap;
    for (qreal pt = base; pt >= floor - kEpsilon && !bestWrap; pt -= kStep)
        bestWrap = wrappedAt(pt, false, fit.maxLines);
    if (singleOk && (!bestWrap || bestWrap->pt <= singleScore + kEpsilon)) return single(sizes);
    if (bestWrap) return wrapped(*bestWrap);

    // Nothing fits above the floor: smaller still with whole words, and only then with words broken,
    // but never cut.
    for (qreal pt = floor - kStep; pt >= kHardMinimum - kEpsilon; pt -= kStep) {
        bool all = true;
        for (int i = 0; i < n && all; ++i) all = singleFits(i, pt);
        if (all) return single(std::vector<qreal>(paragraphs.size(), pt));
        if (auto w = wrappedAt(pt, false, fit.maxLines)) return wrapped(*w);
    }
    for (qreal pt = floor; pt >= kHardMinimum - kEpsilon; pt -= kStep)
        if (auto w = wrappedAt(pt, true, 0)) return wrapped(*w);
    return single(std::vector<qreal>(paragraphs.size(), kHardMinimum));
}

qreal regionFitSize(const QString& text, const QFont& font, const QRectF& rect, const TextFit& fit) {
    const qreal base = font.pointSizeF() > 0 ? font.pointSizeF() : kReferencePt;
    const qreal floor = std::min(fit.minPointSize, base);
    if (text.trimmed().isEmpty()) return base;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    const qreal avail = std::max<qreal>(0, rect.width() - 2 * fit.padding);
    const Measure m(font);
    QStringList lines;
    auto fitsAt = [&](qreal pt) {
        int total = 0;
        for (const QString& p : paragraphs) {
            if (!wrap(m, p, pt, avail, false, &lines)) return false;
            if (fit.maxLines > 0 && lines.size() > fit.maxLines) return false;
            total += int(lines.size());
        }
        return total * m.spacing(pt) <= rect.height() + kEpsilon;
    };
    // Fewer lines and narrower words as the size goes down, so what fits at one size fits at every
    // smaller one: a search over the quarter-point steps between the floor and the font's size.
    // Step k is the size base - k quarter points; the step past the last whole one is the floor itself.
    const int last = int(std::floor((base - floor) / kStep + kEpsilon)) + 1;
    auto sizeAt = [&](int k) { return k >= last ? floor : base - k * kStep; };
    if (fitsAt(base)) return base;
    if (!fitsAt(floor)) return floor;
    int failing = 0, fitting = last; // sizeAt(failing) does not fit, sizeAt(fitting) does
    while (fitting - failing > 1) {
        const int mid = (fitting + failing) / 2;
        if (fitsAt(sizeAt(mid)))
            fitting = mid;
        else
            failing = mid;
    }
    return sizeAt(fitting);
}

QVector<FittedParagraph> layTextAt(const QString& text, const QFont& font, const QRectF& rect,
                                   qreal pointSize, const TextFit& fit) {
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    const int n = int(paragraphs.size());
    const qreal avail = std::max<qreal>(0, rect.width() - 2 * fit.padding);
    const Measure m(font);
    const qreal spacing = m.spacing(pointSize);

    std::vector<QStringList> lines(paragraphs.size());
    int total = 0;
    for (int i = 0; i < n; ++i) {
        if (!wrap(m, paragraphs[i], pointSize, avail, false, &lines[i]))
            wrap(m, paragraphs[i], pointSize, avail, true, &lines[i]);
        total += int(lines[i].size());
    }
    QVector<FittedParagraph> out;
    qreal y = rect.top() + (rect.height() - total * spacing) / 2;
    for (const QStringList& l : lines) {
        const qreal h = l.size() * spacing;
        out.push_back({QRectF(rect.left(), y, rect.width(), h), l.join(QLatin1Char('\n')), pointSize});
        y += h;
    }
    return out;
}

} // namespace torvik
