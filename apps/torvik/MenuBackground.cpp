// Painting of the menu picture. Menu texts are drawn as a soft shadow so that the label text over
// them reads as raised lettering.
#include "MenuBackground.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace torvik {

// Draws the menu picture into a pixmap from back to front and holds the positions that picture and
// window share. MainWindow's constructor builds its labels from this table and its link area from
// webLinkRect(), then paints the finished pixmap below the title band. The table and the link area
// are in window coordinates, so the drawing code takes kTitleBandHeight off each y. A position
// changed here therefore moves both the drawn text and the widget over it.
const std::vector<MenuEntry>& menuEntries() {
    // rightAligned also decides the column for the left and right arrow keys: entryBeside picks
    // the entry there with the nearest centre height. From "coursesLabel" (centre y 362) the right
    // arrow reaches "timetableLabel" (also 362), not "constraintsLabel" (312).
    static const std::vector<MenuEntry> entries{
        {"aboutLabel", "HAKKINDA", {48, 149, 113, 20}, false},
        {"helpLabel", "YARDIM", {80, 173, 89, 20}, false},
        {"schoolDetailsLabel", "Dershane Bilgileri", {13, 248, 228, 28}, false},
        {"lessonHoursLabel", "Ders Saatleri", {21, 298, 156, 31}, false},
        {"coursesLabel", "Dersler", {13, 352, 100, 22}, false},
        {"classesLabel", "Sınıflar", {5, 404, 116, 23}, false},
        {"teachersLabel", "Öğretmenler", {21, 457, 156, 23}, false},
        {"classCoursesLabel", "Sınıf Ders", {13, 512, 132, 25}, false},
        {"teacherCoursesLabel", "Öğretmen Ders", {576, 248, 242, 25}, true},
        {"constraintsLabel", "Kısıtlamalar", {600, 304, 186, 17}, true},
        {"timetableLabel", "Atama", {664, 351, 106, 23}, true},
        {"reportsLabel", "Raporlar", {642, 404, 143, 23}, true},
        {"backupLabel", "Yedek", {672, 457, 106, 23}, true},
        {"deleteRecordsLabel", "Kayıt Silme", {624, 512, 161, 25}, true},
        {"exitLabel", "Çıkış", {344, 496, 81, 33}, false},
    };
    return entries;
}

QString makerWebAddress() {
    // Kept without a scheme, as the picture and the tooltip show it; MainWindow puts the scheme in
    // front when it opens the page.
    return QStringLiteral("www.orvanta.com.tr");
}
QRect webLinkRect() {
    return {300, 566, 230, 18};
}

QPixmap drawMenuBackground() {
    QPixmap pm(930, 580);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, 580);
    sky.setColorAt(0.0, QColor(0x0B, 0x1D, 0x33));
    sky.setColorAt(0.55, QColor(0x12, 0x33, 0x57));
    sky.setColorAt(1.0, QColor(0x06, 0x10, 0x1E));
    // A new QPixmap has undefined pixels, so this opaque fill of the whole area must come before
    // the translucent layers.
    p.fillRect(pm.rect(), sky);
    // Darker columns behind the two menu lists keep the highlight-coloured texts readable.
    for (const QRect side : {QRect(0, 0, 260, 580), QRect(560, 0, 370, 580)}) {
        QLinearGradient shade(side.left(), 0, side.right(), 0);
        const bool left = side.left() == 0;
        // Each shade is densest at the picture's outer edge and fades to nothing towards the
        // middle, so the two columns need their stops mirrored.
        shade.setColorAt(left ? 0.0 : 1.0, QColor(0x02, 0x07, 0x10, 200));
        shade.setColorAt(left ? 1.0 : 0.0, QColor(0x02, 0x07, 0x10, 0));
        p.fillRect(side, shade);
    }

    // A faint timetable grid in the middle: the product's subject, seven days by eight hours.
    const QRect grid(300, 130, 230, 250);
    QRadialGradient glow(grid.center(), 220);
    glow.setColorAt(0, QColor(0x3C, 0x7D, 0xC8, 90));
    glow.setColorAt(1, QColor(0x3C, 0x7D, 0xC8, 0));
    p.fillRect(QRect(180, 60, 470, 420), glow);
    p.setPen(QPen(QColor(0x8F, 0xB8, 0xE6, 70), 1));
    // Multiplying before dividing keeps the rounding from adding up: the last line falls at 7 *
    // 230 / 7 = 230, where 7 * (230 / 7) would give 224. Seven columns need eight lines, hence <=.
    for (int c = 0; c <= 7; ++c)
        p.drawLine(grid.left() + c * grid.width() / 7, grid.top(), grid.left() + c * grid.width() / 7,
                   grid.bottom());
    for (int r = 0; r <= 8; ++r)
        p.drawLine(grid.left(), grid.top() + r * grid.height() / 8, grid.right(),
                   grid.top() + r * grid.height() / 8);
    const QColor cells[] = {QColor(0xE8, 0xB3, 0x4A, 120), QColor(0x5F, 0xC4, 0x9A, 120),
                            QColor(0xD9, 0x6B, 0x6B, 120)};
    for (int i = 0; i < 17; ++i) {
        // Scatters the cells without chance, so the picture is the same on every run: i = 0, 1, 2
        // give (column, row) (1, 2), (6, 5), (4, 0). As 7 and 8 share no factor, a pair would
        // repeat only after 56 steps, so the 17 cells never overlap.
        const int c = (i * 5 + 1) % 7, r = (i * 3 + 2) % 8;
        // The offset of 2 and the reduction by 3 keep the fill off the grid lines. For i = 0 the
        // cell starts at (334, 194) and is 29 x 28.
        p.fillRect(QRect(grid.left() + c * grid.width() / 7 + 2, grid.top() + r * grid.height() / 8 + 2,
                         grid.width() / 7 - 3, grid.height() / 8 - 3),
                   cells[i % 3]);
    }

    QFont title(QStringLiteral("Book Antiqua"));
    title.setFamilies(
        {QStringLiteral("Book Antiqua"), QStringLiteral("TeX Gyre Pagella"), QStringLiteral("DejaVu Serif")});
    title.setPixelSize(64);
    title.setBold(true);
    p.setFont(title);
    // The dark copy, 3 pixels right and down, has to be drawn first so that the light title lies
    // over it.
    p.setPen(QColor(0x00, 0x00, 0x00, 120));
    p.drawText(QRect(3, 23, 930, 80), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Torvik"));
    p.setPen(QColor(0xF4, 0xE7, 0xC5));
    p.drawText(QRect(0, 20, 930, 80), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Torvik"));

    QFont edition = title;
    edition.setPixelSize(17);
    edition.setBold(false);
    edition.setItalic(true);
    p.setFont(edition);
    p.setPen(QColor(0xC9, 0xD8, 0xEA));
    p.drawText(QRect(0, 96, 930, 24), Qt::AlignHCenter,
               QStringLiteral("Dershane Ders Programı Hazırlama Sistemi · Sürüm 1.0"));

    QFont mark(QStringLiteral("DejaVu Sans"));
    mark.setPixelSize(15);
    mark.setBold(true);
    mark.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setFont(mark);
    p.setPen(QColor(0xE8, 0xB3, 0x4A));
    p.drawText(QRect(0, 520, 930, 22), Qt::AlignHCenter, QStringLiteral("ORVANTA"));
    QFont web(QStringLiteral("DejaVu Sans"));
    web.setPixelSize(12);
    web.setUnderline(true);
    p.setFont(web);
    p.setPen(QColor(0x9F, 0xC5, 0xF0));
    // From window to picture coordinates: y 566 becomes 545, and painting the picture 21 pixels
    // down brings the text back under the click area.
    const QRect link = webLinkRect().translated(0, -kTitleBandHeight);
    p.drawText(link, Qt::AlignCenter, makerWebAddress());

    // Menu texts, as shadows beneath the labels (positions are window coordinates).
    QFont menu(QStringLiteral("Book Antiqua"));
    menu.setFamilies(
        {QStringLiteral("Book Antiqua"), QStringLiteral("TeX Gyre Pagella"), QStringLiteral("DejaVu Serif")});
    menu.setPixelSize(20);
    menu.setBold(true);
    p.setFont(menu);
    p.setPen(QColor(0, 0, 0, 150));
    for (const MenuEntry& e : menuEntries()) {
        QFont fitted = menu;
        // The same narrowing as in MainWindow's constructor; the two must stay alike, or shadow
        // and label text differ in width. It goes down in steps of 2 from 100 and stops at 80 even
        // if the text is still too wide. Each entry starts again from the unstretched font.
        for (int stretch = 100; stretch > 80 && QFontMetrics(fitted).horizontalAdvance(
                                                    QString::fromUtf8(e.text)) > e.rect.width();
             stretch -= 2)
            fitted.setStretch(stretch - 2);
        p.setFont(fitted);
        // Two pixels right and down of the label, less the title band: "aboutLabel" at (48, 149)
        // gets its shadow at (50, 130) in the picture, which is (50, 151) in the window.
        const QRect r = e.rect.translated(2, 2 - kTitleBandHeight);
        p.drawText(r, (e.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop,
                   QString::fromUtf8(e.text));
    }
    return pm;
}

} // namespace torvik
