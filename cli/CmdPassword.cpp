// torvik-cli password: changes the database passphrase (re-encrypting the file) and remembers the
// new one where the program looks for it. The new passphrase is read from standard input, twice,
// so it never shows in a process list or a shell history.
#include "CliCommands.h"

#include "SchoolDatabase.h"
#include "Settings.h"

#include <QTextStream>

#include <cstdio>

namespace torvik::cli {

int runPassword(const Args& args) {
    const QString path = databaseArgument(args);
    Database db;
    const OpenResult r = openSchoolDatabase(db, path, PasswordStore::read());
    if (!r.ok()) {
        printError(r.message);
        return kExitError;
    }
    QTextStream in(stdin);
    std::fputs("Yeni şifre: ", stderr);
    const QString first = in.readLine();
    std::fputs("Yeni şifre (tekrar): ", stderr);
    const QString second = in.readLine();
    if (first.isEmpty() || first != second) {
        printError(first.isEmpty() ? QStringLiteral("Şifre boş olamaz.")
                                   : QStringLiteral("İki şifre aynı değil."));
        return kExitError;
    }
    const QString old = PasswordStore::read();
    db.rekey(first);
    QString error;
    if (!PasswordStore::write(first, &error)) {
        // Keep the file openable with the passphrase the program still knows.
        db.rekey(old);
        printError(error);
        return kExitError;
    }
    printLine(QStringLiteral("Veritabanı şifresi değiştirildi."));
    return kExitOk;
}

} // namespace torvik::cli
