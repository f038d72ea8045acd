// torvik-cli school: the school's name and its principal's, which the reports print, shown and set
// without the "Dershane Bilgileriniz" window.
#include "CliCommands.h"

#include "Settings.h"

namespace torvik::cli {

int runSchool(const Args& args) {
    const QStringList rest =
        args.positional({QStringLiteral("--name"), QStringLiteral("--principal"), QStringLiteral("--database")});
    if (!rest.isEmpty()) {
        printError(QStringLiteral("Kullanım: torvik-cli school [--name AD] [--principal AD]"));
        return kExitError;
    }
    for (const QString& option : {QStringLiteral("--name"), QStringLiteral("--principal")}) {
        const int at = int(args.values.indexOf(option));
        if (at >= 0 && at + 1 >= args.values.size()) {
            printError(QStringLiteral("%1 için bir ad verilmeli (boş bırakmak için \"\").").arg(option));
            return kExitError;
        }
    }
    if (args.values.contains(QStringLiteral("--name")))
        settings::setSchoolName(args.option(QStringLiteral("--name")).trimmed());
    if (args.values.contains(QStringLiteral("--principal")))
        settings::setPrincipalName(args.option(QStringLiteral("--principal")).trimmed());
    printLine(QStringLiteral("Dershane: %1").arg(settings::schoolName()));
    printLine(QStringLiteral("Müdür: %1").arg(settings::principalName()));
    return kExitOk;
}

} // namespace torvik::cli
