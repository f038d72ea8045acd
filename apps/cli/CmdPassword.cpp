// torvik-cli password: changes the database passphrase (re-encrypting the file) and remembers the new
// one for this file. The new passphrase is read from standard input, twice, without echo on a terminal,
// so it never shows on screen, in a process list or in a shell history. It is recorded as pending before
// the re-encryption starts and becomes the file's own only once the file has been opened with it, so
// no failure and no crash at any moment leaves a file that nothing known opens.
#include "CliCommands.h"

#include "SchoolDatabase.h"
#include "Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace torvik::cli {

namespace {

// Why a re-encryption of the file at path cannot finish, as far as the folder and the disk tell, or
// empty when neither stands in the way. SQLite writes a journal beside the file and every page anew.
QString rekeyObstacle(const QString& path) {
    const QFileInfo info(path);
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    if (!QFileInfo(info.absolutePath()).isWritable())
        return QStringLiteral("\"%1\" klasörüne yazma izni yok; şifre değişirken veritabanının yanına bir "
                              "günlük dosyası yazılır.")
            .arg(folder);
    if (!info.isWritable())
        return QStringLiteral("\"%1\" dosyasına yazma izni yok.").arg(QDir::toNativeSeparators(path));
    const QStorageInfo disk(info.absolutePath());
    // The journal holds every page once more while the file is rewritten.
    if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < info.size() + (64 << 10))
        return QStringLiteral("Disk dolu: \"%1\" klasörünün bulunduğu diskte veritabanı kadar boş yer yok.")
            .arg(folder);
    return QString();
}

} // namespace

int runPassword(const Args& args) {
    const QString path = databaseArgument(args);
    if (!mayWriteDatabase(args, path)) return kExitError;
    Database db;
    if (!openDatabase(path, db)) return kExitError;
    if (db.isReadOnly()) {
        printError(QStringLiteral("Veritabanı salt okunur; şifresi değiştirilemez."));
        return kExitError;
    }
    const QString obstacle = rekeyObstacle(path);
    if (!obstacle.isEmpty()) {
        printError(obstacle + QStringLiteral("\nVeritabanı şifresi değiştirilmedi."));
        return kExitError;
    }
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
    // From before the pending passphrase is recorded until the re-key has ended, the file is this
    // connection's alone: an open elsewhere meanwhile waits instead of taking the pending passphrase
    // for one a crash left behind.
    if (!db.holdExclusiveLock()) {
        printError(
            QStringLiteral("Veritabanı başka bir işlem tarafından kullanılıyor; şifre değiştirilemedi. "
                           "Diğer işlem bitince yeniden deneyiniz."));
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
        const QString why = rekeyObstacle(path);
        printError(why.isEmpty() ? e.message() : e.message() + u'\n' + why);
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
    if (PasswordStore::keptInFile(path))
        printLine(QStringLiteral("Sistemde çalışan bir anahtarlık hizmeti yok; şifre yalnız sizin "
                                 "okuyabileceğiniz bir dosyada saklanıyor: %1")
                      .arg(QDir::toNativeSeparators(PasswordStore::secretFilePath())));
    return kExitOk;
}

} // namespace torvik::cli
