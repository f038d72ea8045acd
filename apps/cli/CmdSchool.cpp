// torvik-cli school: the school's name and its principal's, which the reports print, shown and set
// without the "Dershane Bilgileriniz" window.
#include "CliCommands.h"

#include "Settings.h"

namespace torvik::cli {

int runSchool(const Args& args) {
    // The arguments were checked against the command's rules: at most a name for each, never empty.
    if (args.values.contains(QStringLiteral("--name")))
        settings::setSchoolName(args.option(QStringLiteral("--name")).trimmed());
    if (args.values.contains(QStringLiteral("--principal")))
        settings::setPrincipalName(args.option(QStringLiteral("--principal")).trimmed());
    printLine(QStringLiteral("Dershane: %1").arg(settings::schoolName()));
    printLine(QStringLiteral("Müdür: %1").arg(settings::principalName()));
    return kExitOk;
}

} // namespace torvik::cli
