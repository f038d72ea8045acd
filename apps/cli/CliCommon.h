// Shared pieces of torvik-cli's commands: argument lookup, opening the database, output.
#pragma once
#include "Database.h"
#include "Model.h"
#include "forms/PrintOptions.h"
#include "SchoolTables.h"

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <memory>

namespace torvik::cli {

// Exit codes of every command.
constexpr int kExitOk = 0;
// Bad arguments, a file that cannot be used, a database that cannot be opened or written.
constexpr int kExitError = 2;
// The command did its work but the result is not whole: an import refused rows or left parts of the file
// out, a solve left lessons unplaced, a check proved that the week cannot be completed.
constexpr int kExitIncomplete = 3;
// A check whose budget ran out before it could tell whether the week can be completed.
constexpr int kExitUndecided = 4;

struct Args {
    QStringList values;
    // The value after --name, or fallback when absent.
    QString option(const QString& name, const QString& fallback = {}) const;
    bool flag(const QString& name) const;
    // Positional arguments (those not starting with -- and not an option's value).
    QStringList positional(const QStringList& optionsWithValue) const;
};

// What a command accepts besides its name: how many positional arguments (a file, a list's kind), the
// options that take a value and the flags. Every option a command reads is listed here, so nothing a
// user types is silently ignored.
struct ArgumentRules {
    int minPositional = 0;
    int maxPositional = 0;
    QStringList valued;          // --database, --out, ...
    QStringList flags;           // --force, --dry-run, ...
    QStringList repeatable = {}; // valued options that may be given more than once (import's --map)
};

// Checks the arguments against the command's rules before it runs: an unknown option, an option
// without its value, one given twice, and too few or too many positional arguments are refused with
// the reason and the command's usage on stderr; false then (exit 2).
bool checkArguments(const Args& args, const ArgumentRules& rules, const QString& usage);

// The database the command works on: --database PATH, else the program's own data/peryod.db.
QString databaseArgument(const Args& args);

void printError(const QString& text);
void printLine(const QString& text);
// While set, every text printError prints is also handed to `listener` (solve --json repeats why it
// refused on standard output). Returns the listener it replaces.
std::function<void(const QString&)> setErrorListener(std::function<void(const QString&)> listener);

// Opens the database once, with the passphrase kept for it; prints why and returns false when it
// cannot be used.
bool openDatabase(const QString& path, Database& db);

// A command's database with its operators and, once loaded, one week in the model.
struct OpenedSchool {
    Database db;
    std::unique_ptr<SchoolTables> factory;
    std::unique_ptr<Model> model = std::make_unique<Model>();
    // The rows as loaded (openAndLoadWeek forStoring), so a store can tell whether someone changed them.
    QByteArray stamp;
};
// Opens the database once and makes the operators; prints why and returns false on any failure.
bool openWithOperators(const QString& path, OpenedSchool& out);
// The same, then loads week (0..5) as the current week of the model; forStoring also takes the stamp.
bool openAndLoadWeek(const QString& path, int week, OpenedSchool& out, bool forStoring = false);

// --week N, the week as the windows number it (1-6, 1 when absent); prints why and returns false when
// it is no such week.
bool parseWeek(const Args& args, int& week);

// --layout readable|designed and --paper a4|letter; either left out takes what the report window last
// chose and remembered. A given one holds for this run only. Prints why and returns false for an
// unknown value.
bool parsePrintOptions(const Args& args, PrintOptions& options);

// Commands that change the school's data do not run while the program has the database open (it would
// write its own copy of the week over theirs, or lose the file under it): prints why and returns false
// then, unless --force was given. First sweeps what ended processes left beside the database.
bool mayWriteDatabase(const Args& args, const QString& path);

// Reads one line from standard input; on a terminal the typed characters are not shown. The prompt goes
// to standard error.
QString readSecretLine(const QString& prompt);

struct Command {
    const char* name;
    const char* usage; // one line for --help
    std::function<int(const Args&)> run;
    ArgumentRules rules; // checked before run is called
};

// Every command, in the order --help lists them.
const std::vector<Command>& commands();

} // namespace torvik::cli
