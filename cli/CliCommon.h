// Shared pieces of torvik-cli's commands: argument lookup, opening the database, output.
#pragma once
#include "Database.h"

#include <QStringList>

#include <functional>

namespace torvik::cli {

// Exit codes: 0 done, 2 an error (bad arguments, a file that cannot be used); commands may add their own.
constexpr int kExitOk = 0;
constexpr int kExitError = 2;

struct Args {
    QStringList values;
    // The value after --name, or fallback when absent.
    QString option(const QString& name, const QString& fallback = {}) const;
    bool flag(const QString& name) const;
    // Positional arguments (those not starting with -- and not an option's value).
    QStringList positional(const QStringList& optionsWithValue) const;
};

// The database the command works on: --database PATH, else the program's own data/peryod.db.
QString databaseArgument(const Args& args);

void printError(const QString& text);
void printLine(const QString& text);

struct Command {
    const char* name;
    const char* usage; // one line for --help
    std::function<int(const Args&)> run;
};

// Every command, in the order --help lists them.
const std::vector<Command>& commands();

} // namespace torvik::cli
