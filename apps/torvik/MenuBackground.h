// The main window's background picture, drawn by the program: product title, edition, maker's mark,
// web address and the fifteen menu texts under the labels that lie over them.
#pragma once
#include <QPixmap>
#include <QRect>
#include <QString>

namespace torvik {

struct MenuEntry {
    const char* name; // control name, e.g. "aboutLabel"
    const char* text; // the menu text, UTF-8
    QRect rect;       // in window coordinates, title band included
    bool rightAligned;
};

// The fifteen entries at their positions.
const std::vector<MenuEntry>& menuEntries();

// Height of the title band above the picture; the picture begins this far down.
constexpr int kTitleBandHeight = 21;
// The web address line and the area that opens it, in window coordinates.
QString makerWebAddress();
QRect webLinkRect();

// The 930 x 580 picture, placed at (0, kTitleBandHeight).
QPixmap drawMenuBackground();

} // namespace torvik
