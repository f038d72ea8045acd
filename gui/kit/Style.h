// The one look of every window: Qt's Fusion style with the program's palette, and room above every first
// line of text for the marks of Turkish capitals.
#pragma once

class QApplication;
class QFont;

namespace torvik {

// Sets the style and palette on the application; call once before the first window is created.
void applyTorvikStyle(QApplication& app);

// How many pixels the marks of Turkish capitals (the dots of İ, Ö, Ü, the breve of Ğ, the circumflex of
// Â) reach above the font's ascent. The fonts' ascent covers the plain capitals only, so a first line of
// text that begins at the top of its box loses that many rows of its marks; 0 when the ascent covers them.
int capitalMarksAboveAscent(const QFont& font);

// The property a label sets (to true) when it places its text itself, so the style leaves its margins.
inline constexpr char kOwnTextPlacement[] = "torvikOwnTextPlacement";

} // namespace torvik
