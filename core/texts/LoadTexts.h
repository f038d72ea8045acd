// What the windows and torvik-cli say when the engine refuses to load a week's rows.
#pragma once

#include "WeekLoad.h"

#include <string>

namespace torvik {

// The bound and the count found ("Öğretmen sayısı sınırı aşıyor: en fazla 500 öğretmen yüklenebilir,
// bulunan 501."); empty when the check passed.
std::string loadRefusalText(const LoadCheck& check);

} // namespace torvik
