// Opening the school's database file, or creating a new one with every table, with Turkish messages
// that name the file and the fault. A failed open never changes or replaces the file.
#pragma once
#include "Database.h"

namespace torvik {

// Opens an existing file and checks that the core tables are there.
OpenResult openSchoolDatabase(Database& db, const QString& path, const QString& passphrase);
// Creates the file (and its folder) with every table; a failure removes what it created.
OpenResult createSchoolDatabase(Database& db, const QString& path, const QString& passphrase);

} // namespace torvik
