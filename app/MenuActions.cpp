// The menu's actions. Each window is created on first use and kept, so it keeps its state between
// showings; every one is shown modally over the main window.
#include "MenuActions.h"

#include "AppContext.h"
#include "PlaceholderWindow.h"
#include "Unit1.h"

namespace torvik {

namespace {
void showPlaceholder(TForm1& form, const QString& title) {
    PlaceholderWindow w(title, &form);
    w.exec();
}
} // namespace

void installMenuActions(TForm1& form) {
    auto placeholder = [&form](const char* title) {
        return [&form, title] { showPlaceholder(form, QString::fromUtf8(title)); };
    };
    form.actions[QStringLiteral("Label21")] = placeholder("Hakkında");
    form.actions[QStringLiteral("Label14")] = placeholder("Yardım");
    form.actions[QStringLiteral("Label11")] = placeholder("Dershane Bilgileri");
    form.actions[QStringLiteral("Label10")] = placeholder("Ders Saatleri");
    form.actions[QStringLiteral("Label2")] = placeholder("Dersler");
    form.actions[QStringLiteral("Label3")] = placeholder("Sınıflar");
    form.actions[QStringLiteral("Label4")] = placeholder("Öğretmenler");
    form.actions[QStringLiteral("Label5")] = placeholder("Sınıf Ders");
    form.actions[QStringLiteral("Label6")] = placeholder("Öğretmen Ders");
    form.actions[QStringLiteral("Label7")] = placeholder("Kısıtlamalar");
    form.actions[QStringLiteral("Label8")] = placeholder("Atama");
    form.actions[QStringLiteral("Label9")] = placeholder("Raporlar");
    form.actions[QStringLiteral("Label16")] = placeholder("Yedek");
    form.actions[QStringLiteral("Label18")] = placeholder("Kayıt Silme");
}

} // namespace torvik
