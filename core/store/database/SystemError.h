// The Turkish words for the operating system's error numbers, for messages that say why a file could not
// be read or written (a full disk, a missing permission) instead of the system's English text.
#pragma once
#include <QString>

namespace torvik {

// "disk dolu" for ENOSPC, "erişim izni yok" for EACCES, ...; the number itself for a rare one.
QString systemErrorText(int error);

} // namespace torvik
