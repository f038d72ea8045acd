// The one look of every window: Qt's Fusion style with the program's palette.
#pragma once

class QApplication;

namespace torvik {

// Sets the style and palette on the application; call once before the first window is created.
void applyTorvikStyle(QApplication& app);

} // namespace torvik
