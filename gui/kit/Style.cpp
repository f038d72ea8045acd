// Fusion style with a calm blue-grey palette shared by all windows.
#include "Style.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace torvik {

void applyTorvikStyle(QApplication& app) {
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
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
