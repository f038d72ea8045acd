// Start-up steps shared by the program and its tests.
#include "Startup.h"

#include "AppContext.h"
#include "DatabaseLock.h"
#include "SampleSchool.h"
#include "SchoolDatabase.h"
#include "Settings.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace torvik {

void installTurkishTranslation(QApplication& app) {
    auto* tr = new QTranslator(&app);
    if (tr->load(QLocale(QLocale::Turkish), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(tr);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

namespace {

// Takes the database's lock file. When another running instance holds it the user chooses between
// opening read-only and quitting (false). A folder where no lock file can be made (read-only media, or
// no folder yet) still lets the program start.
bool takeLock(AppContext& ctx, const QString& path, DatabaseLock& lock, Access& access) {
    if (lock.acquire(path) != DatabaseLock::Result::HeldByOther) return true;
    const bool readOnly = ctx.prompts().yesNo(
        nullptr,
        QStringLiteral("Veritabanı şu anda başka bir Torvik penceresinde açık (işlem %1).\n"
                       "Salt okunur olarak açılsın mı? (Hayır: programdan çıkılır)")
            .arg(lock.otherPid()),
        QStringLiteral("Torvik"));
    if (readOnly) access = Access::ReadOnly;
    return readOnly;
}

} // namespace

bool openDatabaseAtStart(AppContext& ctx, const QString& path, DatabaseLock* lock) {
    Access access = Access::ReadWrite;
    if (lock && !takeLock(ctx, path, *lock, access)) return false;
    // What killed runs left beside the database (staging folders of restores, files being created or
    // written) goes before anything else looks at the folder.
    sweepLeftovers(path);
    OpenResult r;
    bool firstStart = !QFileInfo::exists(path);
    if (!firstStart) {
        r = ctx.open(path, access);
        // A file without a single table is what a first start cut short leaves; it is no school.
        firstStart = !r.ok() && r.status == OpenStatus::MissingTable && access == Access::ReadWrite &&
                     isBlankDatabaseFile(path);
    }
    if (firstStart) {
        const bool sample = ctx.prompts().yesNo(
            nullptr,
            QStringLiteral(
                "Veritabanı bulunamadı. Örnek bir dershanenin bilgileriyle başlamak ister misiniz?"),
            QStringLiteral("Torvik"));
        std::function<void(Database&)> fill;
        if (sample)
            fill = [](Database& db) {
                SchoolTables factory(&db);
                fillSampleSchool(factory);
            };
        r = createSchoolDatabaseFile(path, PasswordStore::read(path), fill);
        // On a first start the database's folder may only now exist: the lock is taken as soon as the
        // database does, so a second window and torvik-cli see it in use from the first start on.
        if (r.ok() && lock && !lock->held() && !takeLock(ctx, path, *lock, access)) return false;
        if (r.ok()) r = ctx.open(path, access);
    }
    if (!r.ok()) {
        ctx.prompts().error(nullptr, r.message, QStringLiteral("Torvik"));
        if (lock) lock->release();
        return false;
    }
    return true;
}

} // namespace torvik
