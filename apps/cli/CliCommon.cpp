// Argument helpers, the one open of a command's database, and output for torvik-cli.
#include "CliCommon.h"

#include "Backup.h"
#include "DatabaseLock.h"
#include "Paths.h"
#include "SchoolDatabase.h"
#include "WeekIO.h"

#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>
#include <utility>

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

bool checkArguments(const Args& args, const ArgumentRules& rules, const QString& usage) {
    auto refuse = [&](const QString& why) {
        printError(why + QStringLiteral("\nKullanım: torvik-cli ") + usage);
        return false;
    };
    QStringList seen;
    int positional = 0;
    for (int i = 0; i < args.values.size(); ++i) {
        const QString& a = args.values[i];
        // A lone "-" is a name like any other; "-x" and "--x" are options.
        const bool option = a.size() > 1 && a.startsWith(u'-');
        if (!option) {
            if (++positional > rules.maxPositional)
                return refuse(QStringLiteral("Beklenmeyen bağımsız değişken: %1").arg(a));
            continue;
        }
        const bool valued = rules.valued.contains(a);
        if (!valued && !rules.flags.contains(a))
            return refuse(QStringLiteral("Bilinmeyen seçenek: %1").arg(a));
        if (seen.contains(a) && !rules.repeatable.contains(a))
            return refuse(QStringLiteral("%1 seçeneği birden çok kez verildi.").arg(a));
        seen << a;
        if (!valued) continue;
        // The next argument is the value; another option there means the value was left out.
        if (i + 1 >= args.values.size() || args.values[i + 1].startsWith(QLatin1String("--")))
            return refuse(QStringLiteral("%1 seçeneğinin değeri eksik.").arg(a));
        if (args.values[++i].isEmpty()) return refuse(QStringLiteral("%1 seçeneğinin değeri boş.").arg(a));
    }
    if (positional < rules.minPositional)
        return refuse(
            rules.minPositional - positional == 1
                ? QStringLiteral("Bir bağımsız değişken eksik.")
                : QStringLiteral("%1 bağımsız değişken eksik.").arg(rules.minPositional - positional));
    return true;
}

QString databaseArgument(const Args& args) {
    return args.option(QStringLiteral("--database"), defaultDatabasePath());
}

namespace {
std::function<void(const QString&)>& errorListener() {
    static std::function<void(const QString&)> listener;
    return listener;
}
} // namespace

std::function<void(const QString&)> setErrorListener(std::function<void(const QString&)> listener) {
    return std::exchange(errorListener(), std::move(listener));
}

void printError(const QString& text) {
    std::fputs(text.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
    if (errorListener()) errorListener()(text);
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
    // What killed runs left beside the database goes before this one writes.
    sweepLeftovers(path);
    const QString inUse = databaseInUseMessage(path);
    if (inUse.isEmpty() || args.flag(QStringLiteral("--force"))) return true;
    printError(inUse + QStringLiteral("\n(Yine de çalıştırmak için: --force)"));
    return false;
}

QString readSecretLine(const QString& prompt) {
    // Echo goes off before the prompt is shown: switching it off flushes what was typed so far, and an
    // answer typed (or pasted) as soon as the prompt appears must not be flushed with it.
    std::string line;
#ifdef Q_OS_WIN
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    const bool console = GetConsoleMode(in, &mode);
    if (console) SetConsoleMode(in, mode & ~ENABLE_ECHO_INPUT);
    std::fputs(prompt.toUtf8().constData(), stderr);
    std::fflush(stderr);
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
    std::fputs(prompt.toUtf8().constData(), stderr);
    std::fflush(stderr);
    std::getline(std::cin, line);
    // Back to echo without discarding input: the next answer may already be waiting.
    if (terminal) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &saved);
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
