// What each menu label of the main window opens.
#pragma once

namespace torvik {

class MainWindow;

void installMenuActions(MainWindow& form);

} // namespace torvik
