// Where the program finds its files (the database below the program's own directory), and putting a
// finished file in place.
#pragma once
#include <QFileDevice>
#include <QString>

#include <functional>

namespace torvik {

// The directory of the running executable, without a trailing separator.
QString programDirectory();
// <program directory>/data/peryod.db
QString defaultDatabasePath();

// Renames from over to in one step, replacing a file there (a symbolic link at `to` is replaced, not
// followed), so readers see the old file or the new one, never neither.
bool renameReplacing(const QString& from, const QString& to);

// The mode a new file to share gets: read and write for everyone, less the user's umask (0644 under the
// usual 022), as a file written the ordinary way.
QFileDevice::Permissions sharedFileMode();

// Writes path through a library that creates its file by name: write(temporary) fills a new file beside
// path (named ".torvik-XXXXXX" + suffix) and returns an empty text, or why it failed; then the new file
// replaces path in one step, with the replaced file's mode or else sharedFileMode(). On a failure nothing
// is left behind, path is untouched and why (Turkish) says what went wrong.
bool writeReplacing(const QString& path, const QString& suffix,
                    const std::function<QString(const QString& temporary)>& write, QString* why);

} // namespace torvik
