// torvik-cli report: one of the six printed reports of the stored week written as a PDF file, the
// same layout the print preview shows, for batch printing and machines without a display.
#include "CliCommands.h"

#include "SchoolDatabase.h"
#include "SchoolTables.h"
#include "Settings.h"
#include "WeekIO.h"
#include "forms/ReportRun.h"
#include "render/ReportPainter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace torvik::cli {

namespace {

struct KindName {
    const char* name;
    int kind;
};
const KindName kKindNames[] = {{"ogretmen-listesi", 1}, {"ogretmen-dersleri", 2}, {"ogretmen-programi", 3},
                               {"sinif-programi", 4},   {"ogretmen-carsaf", 5},   {"sinif-carsaf", 6}};

void printUsage() {
    printError(QStringLiteral(
        "Kullanım: torvik-cli report TÜR --out DOSYA.pdf [--teachers NO,...] [--classes NO,...] "
        "[--date YYYY-AA-GG] [--week N] [--layout readable|designed] [--paper a4|letter] [--database YOL]\n"
        "TÜR: 1 ogretmen-listesi, 2 ogretmen-dersleri, 3 ogretmen-programi, "
        "4 sinif-programi, 5 ogretmen-carsaf, 6 sinif-carsaf\nTarih verilmezse bugünün tarihi basılır; hafta "
        "1-6 (varsayılan 1). --layout readable \"Okunaklı düzen\"i açar; düzen ve kâğıt verilmezse son "
        "seçilenler kullanılır."));
}

int kindOf(const QString& text) {
    bool numeric = false;
    const int n = text.toInt(&numeric);
    if (numeric) return isReportKind(n) ? n : 0;
    for (const KindName& k : kKindNames)
        if (text == QLatin1String(k.name)) return k.kind;
    return 0;
}

// Ids of a comma-separated list; false when an entry is not a whole number.
bool parseIds(const QString& text, QVector<int>& ids) {
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (!ok) return false;
        ids << id;
    }
    return !ids.isEmpty();
}

// Checks the slots whose id is listed; false (naming the id) when one is not loaded.
template <class Entity>
bool selectByIds(const QVector<int>& ids, const std::vector<Entity>& slots, int count, const QString& what,
                 ReportSelection& selection) {
    selection.all = false;
    selection.checked = QVector<bool>(count, false);
    for (int id : ids) {
        bool found = false;
        for (int slot = 1; slot <= count; ++slot)
            if (slots[slot].id == id) {
                selection.checked[slot - 1] = true;
                found = true;
            }
        if (!found) {
            printError(QStringLiteral("%1 bulunamadı: %2").arg(what).arg(id));
            return false;
        }
    }
    return true;
}

} // namespace

namespace {
// Qt wants a private runtime folder for a GUI application and warns on stderr without one; a command
// that only writes a PDF gets one of its own, owner-only, as a desktop session would give it.
void provideRuntimeDirectory() {
#ifdef Q_OS_UNIX
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const QString dir = QDir::tempPath() + QStringLiteral("/torvik-cli-runtime-") + QString::number(getuid());
    if (!QDir().mkpath(dir)) return;
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QFileInfo info(dir);
    // Someone else's folder, or one others may enter, is no private folder: then Qt's own fallback.
    if (info.ownerId() != getuid() ||
        (info.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                               QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther)))
        return;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
#endif
}
} // namespace

std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) {
    if (argc < 2 || qstrcmp(argv[1], "report") != 0) return std::make_unique<QCoreApplication>(argc, argv);
    provideRuntimeDirectory();
    // Report layouts need fonts, so a QGuiApplication; the offscreen platform needs no display and no
    // environment variable. Qt keeps the argument array, so it must outlive the application.
    static std::vector<char*> withPlatform;
    static char platformOption[] = "-platform";
    static char platformName[] = "offscreen";
    withPlatform.assign(argv, argv + argc);
    withPlatform.insert(withPlatform.begin() + 1, {platformOption, platformName});
    withPlatform.push_back(nullptr);
    static int count;
    count = argc + 2;
    return std::make_unique<QGuiApplication>(count, withPlatform.data());
}

int runReport(const Args& args) {
    const QStringList optionsWithValue{QStringLiteral("--out"),    QStringLiteral("--teachers"),
                                       QStringLiteral("--classes"), QStringLiteral("--date"),
                                       QStringLiteral("--database"), QStringLiteral("--week"),
                                       QStringLiteral("--layout"), QStringLiteral("--paper")};
    const QStringList rest = args.positional(optionsWithValue);
    const QString out = args.option(QStringLiteral("--out"));
    if (rest.size() != 1 || out.isEmpty() || out.startsWith(QLatin1String("--"))) {
        printUsage();
        return kExitError;
    }
    const int kind = kindOf(rest.first());
    if (kind == 0) {
        printError(QStringLiteral("Bilinmeyen rapor türü: %1").arg(rest.first()));
        printUsage();
        return kExitError;
    }
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        printError(QStringLiteral("Rapor yazmak için grafik uygulama başlatılamadı."));
        return kExitError;
    }

    // A batch run prints for today unless told otherwise; the window keeps a date of its own.
    QDate start = QDate::currentDate();
    if (args.values.contains(QStringLiteral("--date"))) {
        start = QDate::fromString(args.option(QStringLiteral("--date")), Qt::ISODate);
        if (!start.isValid()) {
            printError(QStringLiteral("Tarih YYYY-AA-GG biçiminde olmalı (örnek: 2008-09-28)."));
            return kExitError;
        }
    }
    int week = 1;
    if (!parseWeek(args, week)) return kExitError;
    PrintOptions print;
    if (!parsePrintOptions(args, print)) return kExitError;
    QVector<int> teacherIds, classIds;
    for (const auto& [option, ids, forKind] : {std::tuple{QStringLiteral("--teachers"), &teacherIds, 3},
                                               std::tuple{QStringLiteral("--classes"), &classIds, 4}}) {
        if (!args.values.contains(option)) continue;
        if (kind != forKind) {
            printError(QStringLiteral("%1 yalnız %2. rapor için kullanılır.").arg(option).arg(forKind));
            return kExitError;
        }
        if (!parseIds(args.option(option), *ids)) {
            printError(
                QStringLiteral("%1 için virgülle ayrılmış numaralar verilmeli (örnek: 1,4,7).").arg(option));
            return kExitError;
        }
    }

    // The windows print the first week (their selector stays hidden); --week picks another.
    OpenedSchool opened;
    if (printsLoadedWeek(kind) ? !openAndLoadWeek(databaseArgument(args), week - 1, opened)
                               : !openWithOperators(databaseArgument(args), opened))
        return kExitError;
    Database& db = opened.db;
    std::unique_ptr<Model>& model = opened.model;

    ReportRequest request;
    request.kind = kind;
    request.texts = currentReportTexts(*model, start, print);
    request.texts.week = week;
    if (!teacherIds.isEmpty() && !selectByIds(teacherIds, model->teachers, model->teacherCount,
                                              QStringLiteral("Öğretmen"), request.selection))
        return kExitError;
    if (!classIds.isEmpty() &&
        !selectByIds(classIds, model->classes, model->classCount, QStringLiteral("Sınıf"), request.selection))
        return kExitError;

    PreparedReport prepared;
    try {
        prepared = prepareReport(db, *model, request);
    } catch (const DatabaseError& e) {
        printError(e.message());
        return kExitError;
    }
    const ReportLayout layout = layoutReport(prepared.report);
    QString error;
    if (!writeReportPdf(layout, out, &error)) {
        printError(error);
        return kExitError;
    }
    printLine(QStringLiteral("Rapor yazıldı: %1 (%2 sayfa)")
                  .arg(QDir::toNativeSeparators(out))
                  .arg(layout.pageCount()));
    return kExitOk;
}

} // namespace torvik::cli
