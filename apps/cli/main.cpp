// torvik-cli: the store, the engine and the reports without windows, for scripts, batch runs and
// machines without a display.
#include "CliCommands.h"

#include <QCoreApplication>

namespace torvik::cli {

const std::vector<Command>& commands() {
    static const std::vector<Command> list{
        {"init", "init --database PATH          yeni, boş bir veritabanı oluşturur", runInit},
        {"sample",
         "sample --database PATH        örnek bir dershanenin bilgileriyle yeni bir veritabanı oluşturur",
         runSample},
        {"password",
         "password --database PATH [--force]  veritabanı şifresini değiştirir (yeni şifre standart girdiden)",
         runPassword},
        {"backup", "backup DOSYA [--database PATH]  veritabanının yedeğini DOSYA'ya alır", runBackup},
        {"restore",
         "restore DOSYA [--database PATH] [--force] DOSYA'daki yedeği yükler (program kapalıyken; önceki "
         "bilgiler kopyalanır)",
         runRestore},
        {"export-xls",
         "export-xls teachers|classes --out DOSYA.xls|DOSYA.xlsx [--database PATH] [--week N]  "
         "çarşaf listeyi Excel çalışma kitabı olarak yazar (uzantı biçimi seçer; hafta 1-6, varsayılan 1)",
         runExportXls},
        {"solve",
         "solve --database PATH [--week N (1-6)] [--gaps] [--no-complete] [--budget SANİYE (60)] "
         "[--threads N] [--fastest] [--json] [--force]  haftanın otomatik atamasını yapar, eksik dersleri "
         "tamamlar ya da neden tamamlanamadığını söyler ve sonucu kaydeder (Ctrl-C: durdur; sonuç iş "
         "parçacığı sayısına bağlı değildir, --fastest ile ilk bulunan sonuç alınır, tekrarlanamaz)",
         runSolve},
        {"check",
         "check --database PATH [--week N (1-6)] [--budget SANİYE (60)]  haftanın tamamlanıp "
         "tamamlanamayacağını atamadan önce kanıtlar (0: tamamlanabilir, 3: tamamlanamaz, 4: süre içinde "
         "karar verilemedi)",
         runCheck},
        {"report",
         "report TÜR --out DOSYA.pdf [--teachers NO,...] [--classes NO,...] [--date YYYY-AA-GG] "
         "[--database PATH]  basılı raporlardan birini (1-6) PDF olarak yazar",
         runReport},
        {"import",
         "import teachers|courses|classes|assignments|school DOSYA [--sheet N] [--dry-run] "
         "[--database PATH]  listeyi CSV, .xlsx ya da .xls dosyasından giriş pencerelerinin "
         "denetimleriyle aktarır (3: reddedilen satır var)",
         runImport},
        {"import-fet",
         "import-fet DOSYA.fet [--dry-run] [--database PATH]  FET dosyasındaki okulu 1. haftaya aktarır (3: "
         "aktarılamayan bölüm var)",
         runImportFet},
        {"export",
         "export teachers|courses|classes|assignments|school --out DOSYA.xlsx|DOSYA.csv [--database PATH]  "
         "listeleri içe aktarmanın okuduğu sütunlarla yazar",
         runExportData},
    };
    return list;
}

} // namespace torvik::cli

namespace {
void printHelp() {
    using namespace torvik::cli;
    printLine(QStringLiteral("Kullanım: torvik-cli KOMUT [SEÇENEKLER]\n\nKomutlar:"));
    for (const auto& c : commands()) printLine(QStringLiteral("  ") + QString::fromUtf8(c.usage));
    printLine(QStringLiteral("\nVeritabanı verilmezse programın kendi data/peryod.db dosyası kullanılır.\n"
                             "Veriyi değiştiren komutlar program açıkken çalışmaz (--force ile çalışır)."));
}
} // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<QCoreApplication> app = torvik::cli::makeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("torvik-cli"));
    using namespace torvik::cli;
    QStringList rest = app->arguments().mid(1);
    if (rest.isEmpty() || rest.first() == QLatin1String("--help") || rest.first() == QLatin1String("-h")) {
        printHelp();
        return rest.isEmpty() ? kExitError : kExitOk;
    }
    const QString name = rest.takeFirst();
    for (const auto& c : commands()) {
        if (name == QLatin1String(c.name)) {
            try {
                return c.run(Args{rest});
            } catch (const std::exception& e) {
                printError(QString::fromUtf8(e.what()));
                return kExitError;
            }
        }
    }
    printError(QStringLiteral("Bilinmeyen komut: %1 (komutlar için: torvik-cli --help)").arg(name));
    return kExitError;
}
