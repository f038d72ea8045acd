// Where the program finds its files (the database below the program's own directory), and putting a
// finished file in place.
#pragma once
#include <QString>

namespace torvik {

// The directory of the running executable, without a trailing separator.
QString programDirectory();
// <program directory>/data/peryod.db
QString defaultDatabasePath();

// Renames from over to in one step, replacing a file there (a symbolic link at `to` is replaced, not
// followed), so readers see the old file or the new one, never neither.
bool renameReplacing(const QString& from, const QString& to);

} // namespace torvik
