// Argument helpers and output for torvik-cli.
#include "CliCommon.h"

#include "Paths.h"

#include <cstdio>

namespace torvik::cli {

QString Args::option(const QString& name, const QString& fallback) const {
    const int i = int(values.indexOf(name));
    return i >= 0 && i + 1 < values.size() ? values[i + 1] : fallback;
}

bool Args::flag(const QString& name) const {
    return values.contains(name);
}

QStringList Args::positional(const QStringList& optionsWithValue) const {
    QStringList out;
    for (int i = 0; i < values.size(); ++i) {
        if (optionsWithValue.contains(values[i])) {
            ++i;
            continue;
        }
        if (!values[i].startsWith(QLatin1String("--"))) out << values[i];
    }
    return out;
}

QString databaseArgument(const Args& args) {
    return args.option(QStringLiteral("--database"), defaultDatabasePath());
}

void printError(const QString& text) {
    std::fputs(text.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

void printLine(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

} // namespace torvik::cli
