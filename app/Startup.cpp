// Start-up steps shared by the program and its tests.
#include "Startup.h"

#include "AppContext.h"
#include "SampleSchool.h"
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

bool openDatabaseAtStart(AppContext& ctx, const QString& path) {
    const QString key = PasswordStore::read();
    OpenResult r;
    if (!QFileInfo::exists(path)) {
        const bool sample = ctx.prompts().yesNo(
            nullptr,
            QStringLiteral(
                "Veritabanı bulunamadı. Örnek bir dershanenin bilgileriyle başlamak ister misiniz?"),
            QStringLiteral("Torvik"));
        r = ctx.create(path, key);
        if (r.ok() && sample) {
            try {
                fillSampleSchool(ctx.factory());
                // The constraint operators read their lists when the factory is made; make it anew.
                r = ctx.open(path, key);
            } catch (const DatabaseError& e) {
                r = {OpenStatus::CannotOpen,
                     QStringLiteral("Örnek dershane oluşturulamadı:\n%1").arg(e.message())};
            }
        }
    } else {
        r = ctx.open(path, key);
    }
    if (!r.ok()) {
        ctx.prompts().error(nullptr, r.message, QStringLiteral("Torvik"));
        return false;
    }
    return true;
}

} // namespace torvik
