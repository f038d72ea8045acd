// Fusion style with a calm blue-grey palette shared by all windows, and the room Turkish capitals need.
#include "Style.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace torvik {

int capitalMarksAboveAscent(const QFont& font) {
    const QFontMetrics fm(font);
    return std::max(0, -fm.tightBoundingRect(QStringLiteral("ÖÜİĞÂ")).top() - fm.ascent());
}

namespace {

// Every window's text is laid out from the font's ascent, which the installed fonts (DejaVu Sans at the
// default size, the menu's book face) make smaller than the height of an accented capital. A first line
// that begins at the top of its box then loses the dots of Ö, Ü, İ and the breve of Ğ: a label in a
// layout, the first line of a message box, a row of a list. The style gives that room once for all of them:
// labels get it as a top margin (so their size hints grow by it), list rows as height.
class TorvikStyle : public QProxyStyle {
public:
    TorvikStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void polish(QWidget* widget) override {
        QProxyStyle::polish(widget);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            roomForMarks(label);
            // A font set after the label was first shown needs its own room.
            label->installEventFilter(this);
        }
    }
    using QProxyStyle::polish;

    void unpolish(QWidget* widget) override {
        if (qobject_cast<QLabel*>(widget)) widget->removeEventFilter(this);
        QProxyStyle::unpolish(widget);
    }
    using QProxyStyle::unpolish;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FontChange)
            if (auto* label = qobject_cast<QLabel*>(watched)) roomForMarks(label);
        return QProxyStyle::eventFilter(watched, event);
    }

    // Text is clipped to its rectangle, which begins at the first line's ascent: the marks above it may
    // reach into the room a label's top margin or a taller box leaves, and are drawn there.
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole) const override {
        const int room = capitalMarksAboveAscent(painter->font());
        if (room == 0 || (flags & Qt::TextDontClip))
            return QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        painter->save();
        painter->setClipRect(rect.adjusted(0, -room, 0, 0),
                             painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        QProxyStyle::drawItemText(painter, rect, flags | Qt::TextDontClip, palette, enabled, text, textRole);
        painter->restore();
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            type == CT_ItemViewItem && item) {
            // A row's text is centred in it: the marks need their room above, the same below.
            const QFontMetrics fm(item->font);
            s.setHeight(std::max(s.height(), fm.height() + 2 * capitalMarksAboveAscent(item->font) + 2));
        }
        return s;
    }

private:
    static void roomForMarks(QLabel* label) {
        if (label->property(kOwnTextPlacement).toBool()) return;
        if (!label->pixmap().isNull()) return; // a picture has no marks
        const int room = capitalMarksAboveAscent(label->font());
        QMargins m = label->contentsMargins();
        if (m.top() >= room) return;
        m.setTop(room);
        label->setContentsMargins(m);
    }
};

} // namespace

void applyTorvikStyle(QApplication& app) {
    app.setStyle(new TorvikStyle);
    QPalette p;
    p.setColor(QPalette::Window, QColor(0xE9, 0xEE, 0xF4));
    p.setColor(QPalette::WindowText, QColor(0x1B, 0x26, 0x33));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xF3, 0xF6, 0xFA));
    p.setColor(QPalette::Text, QColor(0x1B, 0x26, 0x33));
    p.setColor(QPalette::Button, QColor(0xD9, 0xE2, 0xEC));
    p.setColor(QPalette::ButtonText, QColor(0x1B, 0x26, 0x33));
    p.setColor(QPalette::Highlight, QColor(0x3D, 0x8B, 0xE0));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFB, 0xE6));
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x8A, 0x94, 0xA0));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x8A, 0x94, 0xA0));
    app.setPalette(p);
}

} // namespace torvik
