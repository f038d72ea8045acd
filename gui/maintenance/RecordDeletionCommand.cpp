// Deleting all records from the menu: the store deletes, the prompts ask and tell.
#include "RecordDeletionCommand.h"

#include "AppContext.h"
#include "RecordDeletion.h"

namespace torvik {

bool confirmAndDeleteAllRecords(AppContext& ctx, QWidget* parent) {
    Prompts& prompts = ctx.prompts();
    // Another program window has the database: say so before asking anything.
    if (ctx.isOpen() && ctx.db().isReadOnly()) {
        prompts.information(parent, QStringLiteral("Veritabanı salt okunur açık (başka bir Torvik penceresi "
                                                   "kullanıyor); kayıtlar silinemez."));
        return false;
    }
    // Enter must never wipe every record: "Hayır" is the default.
    if (!prompts.yesNoDefaultNo(
            parent, QStringLiteral("Silme isleminden sonra bilgiler kaybolacaktır. Silmeyi onaylıyor "
                                   "musunuz?")))
        return false;
    if (!ctx.isOpen()) {
        prompts.error(parent, QStringLiteral("Veritabanı açık değil; hiçbir kayıt silinmedi."));
        return false;
    }
    try {
        deleteAllRecords(ctx.factory());
    } catch (const DatabaseError& e) {
        prompts.error(parent,
                      QStringLiteral("Bilgiler silinemedi; hiçbir kayıt silinmedi.\n%1").arg(e.message()));
        return false;
    }
    prompts.information(parent, QStringLiteral("Bütün bilgiler silindi."));
    return true;
}

} // namespace torvik
