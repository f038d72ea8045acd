// Where the program finds its files (the database below the program's own directory), and putting a
// finished file in place.
#pragma once
#include "SystemError.h"

#include <QFileDevice>
#include <QString>

#include <functional>

class QFile;

namespace torvik {

// The directory of the running executable, without a trailing separator.
QString programDirectory();
// <program directory>/data/peryod.db
QString defaultDatabasePath();

// The file's own path with every symbolic link resolved (of the file and of its folders), so two
// spellings of one file give one text; for a file that does not exist yet, its folder's real path and
// its name. The lock file and the passphrase kept for a database go by it.
QString realFilePath(const QString& path);

// True when both paths name the same existing file (the same device and inode: a symbolic or a hard
// link counts as the file itself), or, where one does not exist, the same real path.
bool isSameFile(const QString& a, const QString& b);

// Why path cannot be read as an input file, in Turkish and naming it, or empty when it can: it must
// exist and be a regular file (a link to one counts). A folder, a named pipe, a device or a socket is
// refused without being opened, so no read waits for a writer that never comes.
QString inputFileProblem(const QString& path);
// Opens path for reading as file when it is a regular file; the check is made on the opened file, so a
// name swapped for a pipe between a check and the open cannot block. why gets the reason otherwise.
bool openInputFile(QFile& file, const QString& path, QString* why);

// Makes folder and the missing folders above it with exactly the given mode, whatever the process's
// umask (0700 for the settings, 0755 for the data folder); existing folders are left as they are.
bool makeFolder(const QString& folder, int mode);

// Renames from over to in one step, replacing a file there (a symbolic link at `to` is replaced, not
// followed), so readers see the old file or the new one, never neither.
bool renameReplacing(const QString& from, const QString& to);

// The mode a new file to share gets: read and write for everyone, less the user's umask (0644 under the
// usual 022), as a file written the ordinary way.
QFileDevice::Permissions sharedFileMode();

// Renames from to `to` only when no file (nor a link) is there yet; false otherwise.
bool renameNoReplace(const QString& from, const QString& to);

// Flushes a folder's entries to disk, so a rename into it survives a power cut.
void syncFolder(const QString& folder);

// Makes a new folder "<base>XXXXXX" readable by its owner only and returns its path; empty with the
// Turkish reason in why when it cannot be made.
QString makePrivateFolder(const QString& base, QString* why);

// Writes path through a library that creates its file by name: write(temporary) fills a new file beside
// path (named ".torvik-XXXXXX" + suffix) and returns an empty text, or why it failed; then the new file
// replaces path in one step, with the replaced file's mode or else sharedFileMode(). On a failure nothing
// is left behind, path is untouched and why (Turkish) says what went wrong.
bool writeReplacing(const QString& path, const QString& suffix,
                    const std::function<QString(const QString& temporary)>& write, QString* why);

} // namespace torvik
