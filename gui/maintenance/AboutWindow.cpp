// The about window and the product's drawn mark.
#include "AboutWindow.h"

#include "ui_AboutWindow.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

namespace torvik {

// Shows an about dialog whose logo is painted by code, so it can be drawn at any size without an
// image file. The constructor builds the form first, because the title font, the logo's width and
// the button connection all need its widgets. torvikLogo stands apart from the dialog and returns
// a new square pixmap on each call.
AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::AboutWindow>()) {
    ui->setupUi(this);
    QFont title;
    title.setFamilies(QStringList{QStringLiteral("Cambria"), QStringLiteral("Caladea")});
    title.setPixelSize(32);
    title.setBold(true);
    ui->titleLabel->setFont(title);
    ui->logoLabel->setPixmap(torvik::torvikLogo(ui->logoLabel->width()));
    connect(ui->okButton, &QPushButton::clicked, this, &AboutWindow::closeWindow);
}

AboutWindow::~AboutWindow() = default;

void AboutWindow::closeWindow() {
    close();
}

QPixmap torvikLogo(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QPainterPath frame;
    frame.addRoundedRect(QRectF(0, 0, s, s), s * 0.16, s * 0.16);
    p.fillPath(frame, QColor(0x2F, 0x6D, 0xB5));

    // A week of four days by four hours, a few lessons placed in the accent colour.
    const qreal margin = s * 0.14;
    const qreal gap = s * 0.04;
    // Four cells, three gaps and two margins fill the side exactly. At size 100 the margin is 14,
    // the gap 4 and the cell 15; the last cell runs from 71 to 86, leaving 14 again.
    const qreal cell = (s - 2 * margin - 3 * gap) / 4;
    const bool placed[4][4] = {{1, 0, 1, 0}, {0, 1, 0, 0}, {1, 0, 0, 1}, {0, 0, 1, 0}};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const QRectF r(margin + col * (cell + gap), margin + row * (cell + gap), cell, cell);
            p.setPen(Qt::NoPen);
            p.setBrush(placed[row][col] ? QColor(0xF2, 0xA5, 0x3A) : QColor(0xE9, 0xEE, 0xF4));
            p.drawRoundedRect(r, cell * 0.2, cell * 0.2);
        }
    }
    return pixmap;
}

} // namespace torvik

#include "moc_AboutWindow.cpp"
