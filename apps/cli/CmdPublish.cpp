// torvik-cli publish: the stored week as a static HTML site and one iCalendar file per teacher and class,
// the same the report window's "Yayınla" writes, for a web folder or a shared drive.
#include "CliCommands.h"

#include "Settings.h"
#include "WeekIO.h"
#include "publish/Publish.h"

#include <QDir>

namespace torvik::cli {

namespace {

// Writes a stored week as web pages and calendars into the --out folder. The options are gathered
// into one PublishOptions value and checked first; then the week is loaded into a model, which
// supplies the end of the term, and publishWeek gets model, folder and options. Its result carries
// the counts and the hours that were left out.
void printUsage() {
    printError(QStringLiteral(
        "Kullanım: torvik-cli publish --out KLASÖR [--week N] [--date YYYY-AA-GG] [--weeks N] [--no-colors] "
        "[--database YOL]\nTarih, takvimlerdeki derslerin başladığı gündür (verilmezse bugün); dersler "
        "--weeks kadar hafta (varsayılan 16) yinelenir."));
}

} // namespace

int runPublish(const Args& args) {
    const QStringList rest =
        args.positional({QStringLiteral("--out"), QStringLiteral("--week"), QStringLiteral("--date"),
                         QStringLiteral("--weeks"), QStringLiteral("--database")});
    const QString out = args.option(QStringLiteral("--out"));
    // The command takes no positional word, so a stray one brings up the usage text, as does a
    // missing folder.
    if (!rest.isEmpty() || out.isEmpty() || out.startsWith(QLatin1String("--"))) {
        printUsage();
        return kExitError;
    }
    int week = 1;
    if (!parseWeek(args, week)) return kExitError;
    PublishOptions options;
    options.week = week;
    options.termStart = QDate::currentDate();
    // Testing for presence separates an omitted date, which keeps today, from an unreadable one
    // such as 2024-02-30, which is refused.
    if (args.values.contains(QStringLiteral("--date"))) {
        options.termStart = QDate::fromString(args.option(QStringLiteral("--date")), Qt::ISODate);
        if (!options.termStart.isValid()) {
            printError(QStringLiteral("Tarih YYYY-AA-GG biçiminde olmalı (örnek: 2024-09-16)."));
            return kExitError;
        }
    }
    // When the option is absent, the default held by PublishOptions stands.
    if (args.values.contains(QStringLiteral("--weeks"))) {
        bool numeric = false;
        options.weeks = args.option(QStringLiteral("--weeks")).toInt(&numeric);
        if (!numeric || options.weeks < 1 || options.weeks > 520) {
            printError(QStringLiteral("--weeks 1 ile 520 arasında bir sayı olmalı."));
            return kExitError;
        }
    }
    options.colors = !args.flag(QStringLiteral("--no-colors"));
    options.schoolName = settings::schoolName();

    OpenedSchool opened;
    // The user's week counts from 1 and the loader's from 0, so week 1 loads index 0.
    if (!openAndLoadWeek(databaseArgument(args), week - 1, opened)) return kExitError;
    // Needs the loaded model, so it cannot be set with the other options above.
    options.termEnd = termEndOf(*opened.model);
    const PublishResult r = publishWeek(*opened.model, out, options);
    if (!r.ok) {
        printError(r.error);
        return kExitError;
    }
    printLine(QStringLiteral("Yayın yazıldı: %1 (%2 sayfa, %3 takvim, %4 ders)")
                  .arg(QDir::toNativeSeparators(QDir(out).absolutePath()))
                  .arg(r.pages)
                  .arg(r.calendars)
                  .arg(r.events));
    // Lesson hours without times are reported, but the command still succeeds.
    if (!r.hoursWithoutTimes.isEmpty())
        printLine(QStringLiteral("Saati girilmemiş ders saatleri takvimlere alınmadı: ") +
                  r.hoursWithoutTimes.join(QStringLiteral(", ")));
    return kExitOk;
}

} // namespace torvik::cli
