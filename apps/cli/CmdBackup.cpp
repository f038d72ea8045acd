// torvik-cli backup and restore: the program's backup window for scripts (nightly backups), with the
// same checks: a restore installs only a file that is a whole Torvik database (asking for its passphrase
// when the database's own does not open it), never while the program uses the database, and keeps the
// replaced database as a safety copy beside it.
#include "CliCommands.h"

#include "Backup.h"
#include "Paths.h"
#include "SchoolDatabase.h"
#include "Settings.h"

#include <QDir>
#include <QFileInfo>

namespace torvik::cli {

namespace {

// The one FILE argument of backup and restore, or empty after printing the usage.
QString fileArgument(const Args& args, const char* command) {
    const QStringList files = args.positional({QStringLiteral("--database")});
    if (files.size() == 1) return files.first();
    printError(QStringLiteral("Kullanım: torvik-cli %1 DOSYA [--database YOL]%2")
                   .arg(QLatin1String(command), QLatin1String(command) == QLatin1String("restore")
                                                    ? QStringLiteral(" [--force]")
                                                    : QString()));
    return QString();
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

int runBackup(const Args& args) {
    const QString target = fileArgument(args, "backup");
    if (target.isEmpty()) return kExitError;
    const QString database = databaseArgument(args);
    if (isSameFile(target, database)) {
        printError(QStringLiteral("Yedek, veritabanı dosyasının kendisine alınamaz: %1").arg(shown(target)));
        return kExitError;
    }
    const FileResult r = backupOpenDatabase(database, target);
    if (!r.ok) {
        printError(QStringLiteral("Yedek alınamadı.\n%1").arg(r.message));
        return kExitError;
    }
    printLine(QStringLiteral("Bilgiler Başarıyla Yedeklenmiştir: %1").arg(shown(target)));
    return kExitOk;
}

int runRestore(const Args& args) {
    const QString source = fileArgument(args, "restore");
    if (source.isEmpty()) return kExitError;
    const QString database = databaseArgument(args);
    if (isSameFile(source, database)) {
        printError(
            QStringLiteral("Seçilen dosya veritabanının kendisi; yükleme yapılmadı: %1").arg(shown(source)));
        return kExitError;
    }
    if (!mayWriteDatabase(args, database)) return kExitError;
    DatabaseRestore restore(source, database);
    restore.setIgnoreProgramLock(args.flag(QStringLiteral("--force")));
    FileResult r = restore.stage([](const QString& file, bool again) {
        return readSecretLine(
            (again ? QStringLiteral("Şifre yanlış.\n")
                   : QStringLiteral("\"%1\" yedeği veritabanının şifresiyle açılamadı.\n").arg(shown(file))) +
            QStringLiteral("Yedeğin şifresi (vazgeçmek için boş bırakınız): "));
    });
    if (!r.ok) {
        printError(QStringLiteral("\"%1\" yüklenmedi; veritabanı değiştirilmedi.\n%2")
                       .arg(shown(source), r.message));
        return kExitError;
    }
    r = restore.install();
    if (!r.ok) {
        printError(QStringLiteral("Yedekten yükleme yapılamadı.\n%1").arg(r.message));
        return kExitError;
    }
    Database db;
    const OpenResult opened = openSchoolDatabase(db, database);
    if (!opened.ok()) {
        const FileResult undone = restore.undo();
        printError(QStringLiteral("Yüklenen dosya açılamadı; %1\n%2")
                       .arg(undone.ok ? QStringLiteral("önceki bilgiler geri konuldu.")
                                      : QStringLiteral("önceki bilgiler geri konulamadı: ") + undone.message,
                            opened.message));
        return kExitError;
    }
    printLine(QStringLiteral("Bilgiler Yedekten Başarıyla Yüklenmiştir: %1").arg(shown(source)));
    if (!r.note.isEmpty()) printError(r.note);
    if (!restore.safetyCopyPath().isEmpty())
        printLine(QStringLiteral("Önceki bilgilerin kopyası: %1").arg(shown(restore.safetyCopyPath())));
    return kExitOk;
}

} // namespace torvik::cli
