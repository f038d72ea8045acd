// Start-up of the program: the Turkish translation of Qt's own texts, and opening (or, on the first
// start, creating) the school's database with a clear message when it cannot be used.
#pragma once
#include <QString>

class QApplication;

namespace torvik {

class AppContext;
class DatabaseLock;

// Loads qtbase_tr so standard buttons read Evet, Hayır, Tamam, İptal.
void installTurkishTranslation(QApplication& app);

// Opens the database at path. When it does not exist yet (the first start), or holds no table at all (a
// first start cut short), it asks once whether to begin with a sample school, and creates the file,
// empty or filled. With lock given, the database's lock file is taken first; when another running
// instance holds it, the user chooses between opening read-only and quitting. On failure the message
// has been shown through the context's prompts, the lock is let go and false is returned; an existing
// file is left as it was.
bool openDatabaseAtStart(AppContext& ctx, const QString& path, DatabaseLock* lock = nullptr);

} // namespace torvik
