// Opening the school's database file, or creating a new one with every table, with Turkish messages
// that name the file and the fault. A failed open never changes or replaces the file.
#pragma once
#include "Database.h"

#include <functional>

namespace torvik {

// Opens path with the first of keys that takes (the file is not checked further); the result of the last
// try when none does. used, when given, gets the key that opened it.
OpenResult openWithAnyKey(Database& db, const QString& path, const QStringList& keys, QString* used = nullptr,
                          Access access = Access::ReadWrite);

// Opens path with the passphrases this machine knows for it (PasswordStore::candidates), the likeliest
// first; used gets the one that opened it.
OpenResult openWithKnownKeys(Database& db, const QString& path, QString* used = nullptr,
                             Access access = Access::ReadWrite);

// Opens an existing file with the given passphrase and checks that every table and column the program
// uses is there.
OpenResult openSchoolDatabase(Database& db, const QString& path, const QString& passphrase,
                              Access access = Access::ReadWrite);
// Opens an existing file with the passphrase kept for it. A change of passphrase that a crash
// interrupted is settled here: the pending passphrase is tried too, the one that opens the file is kept
// as its own, and the pending one is dropped once no change can be running.
OpenResult openSchoolDatabase(Database& db, const QString& path, Access access = Access::ReadWrite);

// Makes a new school file at path, owner-only: the tables (and whatever fill writes, such as the sample
// school) are committed under a temporary name in the same folder, and only then is the file renamed
// into place, so an interrupted creation never leaves a file that looks like a school. An existing file
// is refused unless it holds no table at all. No connection stays open.
OpenResult createSchoolDatabaseFile(const QString& path, const QString& passphrase,
                                    const std::function<void(Database&)>& fill = {});
// The same, then opens the new file.
OpenResult createSchoolDatabase(Database& db, const QString& path, const QString& passphrase,
                                const std::function<void(Database&)>& fill = {});

// True for a file that exists but holds no table at all: an empty file, or one whose creation was cut
// short before its tables were committed. Such a file counts as no database. A file that no known
// passphrase opens is not blank: it may be a school encrypted with a passphrase this machine does not
// know.
bool isBlankDatabaseFile(const QString& path);

} // namespace torvik
