// Where the program finds its files: the database below the program's own directory.
#pragma once
#include <QString>

namespace torvik {

// The directory of the running executable, without a trailing separator.
QString programDirectory();
// <program directory>/data/peryod.db
QString defaultDatabasePath();

} // namespace torvik
