// Argument helpers, the one open of a command's database, and output for torvik-cli.
#include "CliCommon.h"

#include "Backup.h"
#include "Paths.h"
#include "SchoolDatabase.h"
#include "WeekIO.h"

#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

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

bool openDatabase(const QString& path, Database& db) {
    const OpenResult r = openSchoolDatabase(db, path);
    if (!r.ok()) printError(r.message);
    return r.ok();
}

bool openWithOperators(const QString& path, OpenedSchool& out) {
    if (!openDatabase(path, out.db)) return false;
    try {
        out.factory = std::make_unique<SchoolTables>(&out.db);
    } catch (const DatabaseError& e) {
        printError(e.message());
        return false;
    }
    return true;
}

bool openAndLoadWeek(const QString& path, int week, OpenedSchool& out, bool forStoring) {
    if (!openWithOperators(path, out)) return false;
    const LoadResult loaded =
        loadWeek(*out.factory, *out.model, week, true, forStoring ? &out.stamp : nullptr);
    if (!loaded.ok) printError(QString::fromStdString(loaded.message));
    return loaded.ok;
}

bool mayWriteDatabase(const Args& args, const QString& path) {
    const QString inUse = databaseInUseMessage(path);
    if (inUse.isEmpty() || args.flag(QStringLiteral("--force"))) return true;
    printError(inUse + QStringLiteral("\n(Yine de çalıştırmak için: --force)"));
    return false;
}

QString readSecretLine(const QString& prompt) {
    std::fputs(prompt.toUtf8().constData(), stderr);
    std::fflush(stderr);
    std::string line;
#ifdef Q_OS_WIN
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    const bool console = GetConsoleMode(in, &mode);
    if (console) SetConsoleMode(in, mode & ~ENABLE_ECHO_INPUT);
    std::getline(std::cin, line);
    if (console) SetConsoleMode(in, mode);
#else
    termios saved{};
    const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios silent = saved;
        silent.c_lflag &= ~tcflag_t(ECHO);
        silent.c_lflag |= ECHONL;
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    std::getline(std::cin, line);
    if (terminal) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
#endif
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return QString::fromStdString(line);
}

} // namespace torvik::cli

namespace torvik::cli {

bool parseWeek(const Args& args, int& week) {
    week = 1;
    if (!args.values.contains(QStringLiteral("--week"))) return true;
    bool numeric = false;
    week = args.option(QStringLiteral("--week")).toInt(&numeric);
    if (!numeric || week < 1 || week > kWeeks) {
        printError(QStringLiteral("Hafta 1 ile %1 arasında olmalı.").arg(kWeeks));
        return false;
    }
    return true;
}

bool parsePrintOptions(const Args& args, PrintOptions& options) {
    options = rememberedPrintOptions();
    const bool layoutGiven = args.values.contains(QStringLiteral("--layout"));
    const bool paperGiven = args.values.contains(QStringLiteral("--paper"));
    if (layoutGiven) {
        const QString layout = args.option(QStringLiteral("--layout")).toLower();
        if (layout == QLatin1String("readable"))
            options.readable = true;
        else if (layout == QLatin1String("designed"))
            options.readable = false;
        else {
            printError(QStringLiteral("Düzen readable (okunaklı) ya da designed (tasarımdaki) olmalı."));
            return false;
        }
    }
    if (paperGiven) {
        const QString name = args.option(QStringLiteral("--paper"));
        const std::optional<Paper> paper = name.isEmpty() ? std::nullopt : paperFromName(name);
        if (!paper) {
            printError(QStringLiteral("Kâğıt a4 ya da letter olmalı."));
            return false;
        }
        options.paper = *paper;
    }
    return true;
}

} // namespace torvik::cli
