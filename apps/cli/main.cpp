// torvik-cli: the store, the engine and the reports without windows, for scripts, batch runs and
// machines without a display.
#include "CliCommands.h"

#include <QCoreApplication>

namespace torvik::cli {

// The one table behind both dispatch and help: main matches the first word against the entry's
// name, hands its rules to checkArguments and then calls its handler, while printHelp prints the
// usage texts in this order. In the rules the two numbers bound the plain arguments, then come the
// options that take a value, then the bare flags; import needs exactly two plain arguments, the
// kind of list and the file, so it has 2, 2. An option added to solve must also go into the lists
// in parseOptions, which refuses what it doesn't know.
const std::vector<Command>& commands() {
    static const std::vector<Command> list{
        {"init",
         "init --database PATH          yeni, boş bir veritabanı oluşturur",
         runInit,
         {0, 0, {"--database"}, {}}},
        {"sample",
         "sample --database PATH        örnek bir dershanenin bilgileriyle yeni bir veritabanı oluşturur",
         runSample,
         {0, 0, {"--database"}, {}}},
        {"password",
         "password --database PATH [--force]  veritabanı şifresini değiştirir (yeni şifre standart girdiden)",
         runPassword,
         {0, 0, {"--database"}, {"--force"}}},
        {"backup",
         "backup DOSYA [--database PATH]  veritabanının yedeğini DOSYA'ya alır",
         runBackup,
         {1, 1, {"--database"}, {}}},
        {"restore",
         "restore DOSYA [--database PATH] [--force] DOSYA'daki yedeği yükler (program kapalıyken; önceki "
         "bilgiler kopyalanır)",
         runRestore,
         {1, 1, {"--database"}, {"--force"}}},
        {"export-xls",
         "export-xls teachers|classes --out DOSYA.xls|DOSYA.xlsx [--database PATH] [--week N] "
         "[--layout readable|designed]  çarşaf listeyi Excel çalışma kitabı olarak yazar (uzantı biçimi "
         "seçer; hafta 1-6, varsayılan 1)",
         runExportXls,
         {1, 1, {"--out", "--database", "--week", "--layout"}, {}}},
        {"solve",
         "solve --database PATH [--week N (1-6)] [--gaps] [--no-complete] [--budget SANİYE (60)] "
         "[--threads N] [--fastest] [--json] [--force]  haftanın otomatik atamasını yapar, eksik dersleri "
         "tamamlar ya da neden tamamlanamadığını söyler ve sonucu kaydeder (Ctrl-C: durdur; sonuç iş "
         "parçacığı sayısına bağlı değildir, --fastest ile ilk bulunan sonuç alınır, tekrarlanamaz)",
         runSolve,
         {0,
          0,
          {"--database", "--week", "--budget", "--threads"},
          {"--gaps", "--no-complete", "--fastest", "--json", "--force"}}},
        {"check",
         "check --database PATH [--week N (1-6)] [--budget SANİYE (60)]  haftanın tamamlanıp "
         "tamamlanamayacağını atamadan önce kanıtlar (0: tamamlanabilir, 3: tamamlanamaz, 4: süre içinde "
         "karar verilemedi)",
         runCheck,
         {0, 0, {"--database", "--week", "--budget"}, {}}},
        {"report",
         "report TÜR --out DOSYA.pdf [--teachers NO,...] [--classes NO,...] [--date YYYY-AA-GG] [--week N] "
         "[--layout readable|designed] [--paper a4|letter] [--database PATH]  basılı raporlardan birini PDF "
         "olarak yazar; TÜR numarası ya da adıyla: 1 ogretmen-listesi, 2 ogretmen-dersleri, 3 "
         "ogretmen-programi, 4 sinif-programi, 5 ogretmen-carsaf, 6 sinif-carsaf (düzen ve kâğıt verilmezse "
         "rapor penceresinde son seçilenler)",
         runReport,
         {1, 1, {"--out", "--teachers", "--classes", "--date", "--database", "--week", "--layout", "--paper"}, {}}},
        {"publish",
         "publish --out KLASÖR [--week N] [--date YYYY-AA-GG] [--weeks N] [--no-colors] [--database PATH]  "
         "haftanın programlarını telefonda da okunan bir HTML sitesi ve her öğretmen ile sınıf için bir "
         "takvim (.ics) dosyası olarak yazar",
         runPublish,
         {0, 0, {"--out", "--week", "--date", "--weeks", "--database"}, {"--no-colors"}}},
        {"school",
         "school [--name AD] [--principal AD]  raporlara basılan dershane ve müdür adını gösterir ya da "
         "değiştirir",
         runSchool,
         {0, 0, {"--name", "--principal"}, {}}},
        {"import",
         "import teachers|courses|classes|assignments|closed-hours|school DOSYA [--sheet N] [--header "
         "evet|hayır] "
         "[--map [LİSTE:]ALAN=SÜTUN]... [--update] [--dry-run] [--database PATH]  listeyi CSV, .xlsx ya da "
         ".xls dosyasından giriş pencerelerinin denetimleriyle aktarır; kullandığı sütunları yazar, --map "
         "bir alanın sütununu seçer, --update var olan kayıtları dosyadakine göre değiştirir (3: reddedilen "
         "ya da değiştirilmeyen satır var)",
         runImport,
         {2,
          2,
          {"--sheet", "--header", "--map", "--database"},
          {"--dry-run", "--update", "--force"},
          {"--map"}}},
        {"import-fet",
         "import-fet DOSYA.fet [--dry-run] [--database PATH]  FET dosyasındaki okulu 1. haftaya aktarır (3: "
         "aktarılamayan bölüm var)",
         runImportFet,
         {1, 1, {"--database"}, {"--dry-run", "--force"}}},
        {"export",
         "export teachers|courses|classes|assignments|closed-hours|school --out DOSYA.xlsx|DOSYA.csv "
         "[--database PATH]  listeleri içe aktarmanın okuduğu sütunlarla yazar (boş bir okul doldurulacak "
         "şablonu verir)",
         runExportData,
         {1, 1, {"--out", "--database"}, {}}},
    };
    // The list is a function-local static, built on the first call and kept until the program
    // ends, so the reference returned here and the entries main loops over stay valid while a
    // command runs.
    return list;
}

} // namespace torvik::cli

namespace {
void printHelp() {
    using namespace torvik::cli;
    printLine(QStringLiteral("Kullanım: torvik-cli KOMUT [SEÇENEKLER]\n\nKomutlar:"));
    // Usage texts hold Turkish letters, so they are decoded as UTF-8; the names are plain ASCII,
    // and main can compare them as Latin-1.
    for (const auto& c : commands()) printLine(QStringLiteral("  ") + QString::fromUtf8(c.usage));
    printLine(QStringLiteral("\nVeritabanı verilmezse programın kendi data/peryod.db dosyası kullanılır.\n"
                             "Veriyi değiştiren komutlar program açıkken çalışmaz (--force ile çalışır)."));
}
} // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<QCoreApplication> app = torvik::cli::makeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("torvik-cli"));
    using namespace torvik::cli;
    // Drops the program's own name, leaving the command followed by its arguments.
    QStringList rest = app->arguments().mid(1);
    // The empty test has to come first, since first() may not be called on an empty list.
    if (rest.isEmpty() || rest.first() == QLatin1String("--help") || rest.first() == QLatin1String("-h")) {
        printHelp();
        // A bare call shows the same help but counts as an error, so a script that forgot its
        // command doesn't see success; asking for help returns kExitOk.
        return rest.isEmpty() ? kExitError : kExitOk;
    }
    // Taking the name out leaves only the command's own arguments: "solve --week 2" gives the name
    // "solve" and a rest of "--week", "2", which is why the handlers read their arguments from
    // index 0.
    const QString name = rest.takeFirst();
    for (const auto& c : commands()) {
        if (name == QLatin1String(c.name)) {
            const QString usage = QString::fromUtf8(c.usage);
            // Help for one command is given only when --help is its sole argument; "solve --json
            // --help" goes on to the argument check instead.
            if (rest == QStringList{QStringLiteral("--help")}) {
                printLine(QStringLiteral("Kullanım: torvik-cli ") + usage);
                return kExitOk;
            }
            QStringList refused;
            // Collects the text of each refusal during the check, for the JSON object below. The
            // listener holds a reference to a local list, so the previous one is put back as soon
            // as the check is over and before the handler runs; runSolve then installs a listener
            // of its own in the same way.
            const auto listener = setErrorListener([&refused](const QString& text) { refused << text; });
            const bool accepted = checkArguments(Args{rest}, c.rules, usage);
            setErrorListener(listener);
            // The handler hasn't run at this point, so runSolve can't have printed a refusal
            // object as well, and stdout gets just one.
            if (!accepted) {
                // solve --json answers every refusal with its JSON object, this first one too.
                if (name == QLatin1String("solve") && rest.contains(QStringLiteral("--json")))
                    printSolveRefusal("options", refused.join(u'\n'));
                return kExitError;
            }
            try {
                // The handler's result becomes the exit code unchanged, so kExitIncomplete from
                // solve reaches the calling script. An exception derived from std::exception has
                // already unwound the handler when it is caught below, so runSolve's listener and
                // signal guards have been undone before the message is printed.
                return c.run(Args{rest});
            } catch (const std::exception& e) {
                printError(QString::fromUtf8(e.what()));
                return kExitError;
            }
        }
    }
    // Reached only when no name matched, because a matching entry returns on every path; the
    // comparison is exact and case-sensitive, so "Solve" ends here too.
    printError(QStringLiteral("Bilinmeyen komut: %1 (komutlar için: torvik-cli --help)").arg(name));
    return kExitError;
}
