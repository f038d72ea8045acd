// torvik-cli password: changes the database passphrase (re-encrypting the file) and remembers the new
// one for this file. The new passphrase is read from standard input, twice, without echo on a terminal,
// so it never shows on screen, in a process list or in a shell history. It is recorded as pending before
// the re-encryption starts and becomes the file's own only once the file has been opened with it, so
// no failure and no crash at any moment leaves a file that nothing known opens.
#include "CliCommands.h"

#include "SchoolDatabase.h"
#include "Settings.h"

namespace torvik::cli {

int runPassword(const Args& args) {
    const QString path = databaseArgument(args);
    if (!mayWriteDatabase(args, path)) return kExitError;
    Database db;
    if (!openDatabase(path, db)) return kExitError;
    const QString first = readSecretLine(QStringLiteral("Yeni şifre: "));
    const QString second = readSecretLine(QStringLiteral("Yeni şifre (tekrar): "));
    if (first.isEmpty() || first != second) {
        printError(first.isEmpty() ? QStringLiteral("Şifre boş olamaz.")
                                   : QStringLiteral("İki şifre aynı değil."));
        return kExitError;
    }
    const QString old = db.passphrase();
    if (first == old) {
        printError(QStringLiteral("Yeni şifre şu anki şifreyle aynı; değişiklik yapılmadı."));
        return kExitError;
    }
    QString error;
    if (!PasswordStore::writePending(path, first, &error)) {
        printError(error + QStringLiteral("\nVeritabanı şifresi değiştirilmedi."));
        return kExitError;
    }
    try {
        db.rekey(first);
    } catch (const DatabaseError& e) {
        // Still the old passphrase when the file opened with it again; otherwise the pending one stays
        // on record, since the file may carry it.
        if (db.isOpen()) PasswordStore::clearPending(path);
        printError(e.message());
        return kExitError;
    }
    if (!PasswordStore::write(path, first, &error)) {
        try {
            db.rekey(old);
            PasswordStore::clearPending(path);
            printError(error + QStringLiteral(
                                   "\nVeritabanı şifresi değiştirilmedi; dosya eski şifresiyle korunuyor."));
        } catch (const DatabaseError& e) {
            printError(error + u'\n' + e.message());
        }
        return kExitError;
    }
    PasswordStore::clearPending(path);
    printLine(QStringLiteral("Veritabanı şifresi değiştirildi."));
    return kExitOk;
}

} // namespace torvik::cli
