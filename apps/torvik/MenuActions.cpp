// The menu's actions. Each window is created on first use and kept, so it keeps its state between
// showings; every one is shown modally over the main window.
#include "MenuActions.h"

#include "AppContext.h"
#include "RecordDeletionCommand.h"
#include "Unit1.h"
#include "Unit10.h"
#include "Unit15.h"
#include "Unit2.h"
#include "Unit22.h"
#include "Unit33.h"
#include "Unit37.h"
#include "Unit38.h"
#include "Unit4.h"
#include "Unit41.h"
#include "Unit48.h"
#include "Unit6.h"
#include "Unit8.h"
#include "Unit9.h"
#include "WindowKit.h"

namespace torvik {

namespace {
// The window of type W belonging to the main window, created on first use and kept afterwards.
template <class W, class... Args> W& windowOf(TForm1& form, Args&&... args) {
    if (W* w = form.findChild<W*>(QString(), Qt::FindDirectChildrenOnly)) return *w;
    return *new W(std::forward<Args>(args)..., &form);
}
} // namespace

void installMenuActions(TForm1& form) {
    form.actions[QStringLiteral("Label21")] = [&form] { windowOf<TForm48>(form).exec(); };
    form.actions[QStringLiteral("Label14")] = [&form] {
        QString error;
        if (!windowOf<TForm41>(form).openHelp(QString::fromLatin1(kGeneralHelpFile), &error))
            form.context().prompts().error(&form, error);
    };
    form.actions[QStringLiteral("Label11")] = [&form] { windowOf<TForm37>(form, form.context()).exec(); };
    form.actions[QStringLiteral("Label10")] = [&form] {
        if (!form.context().isOpen()) {
            form.context().prompts().error(&form,
                                           QStringLiteral("Veritabanı açık değil; bu pencere açılamadı."));
            return;
        }
        windowOf<TForm33>(form, form.context()).exec();
    };
    form.actions[QStringLiteral("Label2")] = [&form] {
        if (databaseReady(form.context(), &form)) windowOf<TForm2>(form, form.context()).exec();
    };
    form.actions[QStringLiteral("Label3")] = [&form] {
        if (databaseReady(form.context(), &form)) windowOf<TForm4>(form, form.context()).exec();
    };
    form.actions[QStringLiteral("Label4")] = [&form] {
        if (databaseReady(form.context(), &form)) windowOf<TForm6>(form, form.context()).exec();
    };
    form.actions[QStringLiteral("Label5")] = [&form] {
        if (!databaseReady(form.context(), &form)) return;
        TForm8& w = windowOf<TForm8>(form, form.context());
        w.refreshLists();
        w.exec();
    };
    form.actions[QStringLiteral("Label6")] = [&form] {
        if (!databaseReady(form.context(), &form)) return;
        TForm9& w = windowOf<TForm9>(form, form.context());
        w.refreshLists();
        w.exec();
    };
    form.actions[QStringLiteral("Label7")] = [&form] {
        if (!form.context().isOpen()) {
            form.context().prompts().error(&form,
                                           QStringLiteral("Veritabanı açık değil; bu pencere açılamadı."));
            return;
        }
        TForm10& hub = windowOf<TForm10>(form, form.context());
        hub.prepare();
        hub.exec();
    };
    form.actions[QStringLiteral("Label8")] = [&form] {
        if (!form.context().isOpen()) {
            form.context().prompts().error(&form,
                                           QStringLiteral("Veritabanı açık değil; bu pencere açılamadı."));
            return;
        }
        TForm15& editor = windowOf<TForm15>(form, form.context());
        editor.prepareForShowing();
        editor.exec();
    };
    form.actions[QStringLiteral("Label9")] = [&form] { windowOf<TForm22>(form, form.context()).exec(); };
    form.actions[QStringLiteral("Label16")] = [&form] { windowOf<TForm38>(form, form.context()).exec(); };
    form.actions[QStringLiteral("Label18")] = [&form] { confirmAndDeleteAllRecords(form.context(), &form); };
}

} // namespace torvik
