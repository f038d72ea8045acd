// What each menu label of the main window opens.
#pragma once

namespace torvik {

class TForm1;

void installMenuActions(TForm1& form);

} // namespace torvik
