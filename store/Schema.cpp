// Table definitions. INDEX is INTEGER PRIMARY KEY, so a table's own order is key order; yes/no
// columns are integers 0/1; SQL is written for the SQLite 3.15 inside SQLCipher 3.
#include "Schema.h"

#include "Database.h"

namespace torvik::schema {

namespace {

QString numbered(const QString& prefix, int count, const QString& type) {
    QStringList cols;
    for (int i = 1; i <= count; ++i) cols << QStringLiteral("\"%1%2\" %3").arg(prefix).arg(i).arg(type);
    return cols.join(QStringLiteral(", "));
}

QStringList coreStatements() {
    QStringList s;
    s << QStringLiteral("CREATE TABLE \"TABLO_DERS\" (\"INDEX\" INTEGER PRIMARY KEY, \"DERS_ADI\" TEXT, "
                        "\"DERS_KISA_ADI\" TEXT, \"HDS\" INTEGER, %1, \"BOLUNEBILIR\" BOOLEAN DEFAULT 0, "
                        "\"BIRLESEBILIR\" BOOLEAN DEFAULT 0)")
             .arg(numbered(QStringLiteral("DAGILIM_"), 7, QStringLiteral("INTEGER DEFAULT 0")));
    s << QStringLiteral("CREATE TABLE \"TABLO_SINIF\" (\"INDEX\" INTEGER PRIMARY KEY, \"SINIF_ADI\" TEXT, "
                        "\"SUBE_ID\" INTEGER DEFAULT 0, \"ALAN_ID\" INTEGER DEFAULT 0, "
                        "\"SINIF_TIP_ID\" INTEGER DEFAULT 0)");
    QStringList days;
    for (const char* d : {"PAZARTESI", "SALI", "CARSAMBA", "PERSEMBE", "CUMA", "CUMARTESI", "PAZAR"})
        days << QStringLiteral("\"%1_GIRIS\" INTEGER DEFAULT 0, \"%1_CIKIS\" INTEGER DEFAULT 0")
                    .arg(QLatin1String(d));
    s << QStringLiteral("CREATE TABLE \"TABLO_SINIF_GIRIS_CIKIS\" (\"INDEX\" INTEGER PRIMARY KEY, "
                        "\"SINIF_ID\" INTEGER, \"HAFTA_NO\" INTEGER, %1)")
             .arg(days.join(QStringLiteral(", ")));
    s << QStringLiteral("CREATE TABLE \"TABLO_OGRETMEN\" (\"INDEX\" INTEGER PRIMARY KEY, \"ADI\" TEXT, "
                        "\"KODU\" TEXT, \"BRANSI\" TEXT, \"UNVAN_ID\" INTEGER DEFAULT 0, "
                        "\"NOBET_GUN_ID\" INTEGER DEFAULT 0, \"MAX_SAAT_ADEDI\" INTEGER DEFAULT 16, %1)")
             .arg(numbered(QStringLiteral("KAPALI_SAAT_TABLOSU_"), 6, QStringLiteral("TEXT")));
    s << QStringLiteral("CREATE TABLE \"TABLO_SOD\" (\"INDEX\" INTEGER PRIMARY KEY, \"SINIF_ID\" INTEGER, "
                        "\"OGRETMEN_ID\" INTEGER DEFAULT -1, \"DERS_ID\" INTEGER, \"HAFTA_NO\" INTEGER)");
    s << QStringLiteral("CREATE TABLE \"TABLO_ATAMA\" (\"INDEX\" INTEGER PRIMARY KEY, \"SOD_ID\" INTEGER, "
                        "\"HAFTA_NO\" INTEGER, \"SURE\" INTEGER, \"GUN_ID\" INTEGER DEFAULT -1, "
                        "\"SAAT_ID\" INTEGER DEFAULT -1, \"YERLESTIMI\" BOOLEAN DEFAULT 0, "
                        "\"CAKILDIMI\" BOOLEAN DEFAULT 0)");
    s << QStringLiteral("CREATE TABLE \"TABLO_SAAT\" (\"INDEX\" INTEGER PRIMARY KEY, \"SAAT_ADI\" TEXT, "
                        "\"HAFTA_ICI\" BOOLEAN DEFAULT 0)");
    s << QStringLiteral("CREATE TABLE \"TABLO_DERS_VS_DERS_KISITLAMA\" (\"INDEX\" INTEGER PRIMARY KEY, "
                        "\"DERS_ID_1\" INTEGER, \"DERS_ID_2\" INTEGER, \"KISITLAMA_TIPI\" INTEGER)");
    s << QStringLiteral("CREATE TABLE \"TABLO_DERS_SAATI_KISITLAMA\" (\"INDEX\" INTEGER PRIMARY KEY, "
                        "\"DERS_ID\" INTEGER, \"KISITLAMA_GUNU\" INTEGER, "
                        "\"KISITLAMA_SAATI_BASLANGIC\" INTEGER, \"KISITLAMA_SAATI_BITIS\" INTEGER)");
    return s;
}

QStringList reportStatements() {
    QStringList s;
    s << QStringLiteral("CREATE TABLE \"OGRETMEN_HAFTALIK_DERS_PROGRAMI\" (\"OGRETMEN_ID\" INTEGER, "
                        "\"GUN_ID\" INTEGER, %1, %2)")
             .arg(numbered(QStringLiteral("DERS_"), 16, QStringLiteral("TEXT")),
                  numbered(QStringLiteral("SINIF_"), 16, QStringLiteral("TEXT")));
    s << QStringLiteral("CREATE TABLE \"SINIF_HAFTALIK_DERS_PROGRAMI\" (\"SINIF_ID\" INTEGER, "
                        "\"GUN_ID\" INTEGER, %1, %2)")
             .arg(numbered(QStringLiteral("DERS_"), 16, QStringLiteral("TEXT")),
                  numbered(QStringLiteral("OGRETMEN_"), 16, QStringLiteral("TEXT")));
    s << QStringLiteral("CREATE TABLE \"GUN_OGRETMEN\" (\"OGRETMEN_ID\" INTEGER, \"GUN_ID\" INTEGER)");
    s << QStringLiteral("CREATE TABLE \"GUN_SINIF\" (\"SINIF_ID\" INTEGER, \"GUN_ID\" INTEGER)");
    s << QStringLiteral("CREATE TABLE \"OGRETMEN_CARSAF\" (\"OGRETMEN_ID\" INTEGER, \"GUN_ID\" INTEGER, "
                        "\"DERS_ADI\" TEXT, \"SINIF_ADI\" TEXT, \"SAAT_ID\" INTEGER)");
    s << QStringLiteral("CREATE TABLE \"SINIF_CARSAF\" (\"SINIF_ID\" INTEGER, \"GUN_ID\" INTEGER, "
                        "\"DERS_ADI\" TEXT, \"OGRETMEN_ADI\" TEXT, \"SAAT_ID\" INTEGER)");
    s << QStringLiteral("CREATE TABLE \"CARSAF_SAAT\" (\"SAAT_ADI\" TEXT)");
    return s;
}

} // namespace

QStringList coreTables() {
    return {QStringLiteral("TABLO_DERS"),
            QStringLiteral("TABLO_SINIF"),
            QStringLiteral("TABLO_SINIF_GIRIS_CIKIS"),
            QStringLiteral("TABLO_OGRETMEN"),
            QStringLiteral("TABLO_SOD"),
            QStringLiteral("TABLO_ATAMA"),
            QStringLiteral("TABLO_SAAT"),
            QStringLiteral("TABLO_DERS_VS_DERS_KISITLAMA"),
            QStringLiteral("TABLO_DERS_SAATI_KISITLAMA")};
}

QStringList reportTables() {
    return {QStringLiteral("OGRETMEN_HAFTALIK_DERS_PROGRAMI"),
            QStringLiteral("SINIF_HAFTALIK_DERS_PROGRAMI"),
            QStringLiteral("GUN_OGRETMEN"),
            QStringLiteral("GUN_SINIF"),
            QStringLiteral("OGRETMEN_CARSAF"),
            QStringLiteral("SINIF_CARSAF"),
            QStringLiteral("CARSAF_SAAT")};
}

QStringList lookupTables() {
    return {QStringLiteral("TABLO_GUN"), QStringLiteral("TABLO_OGRETMEN_UNVAN")};
}

QString dayName(int day) {
    static const char* const names[] = {"Pazartesi", "Salı",      "Çarşamba", "Perşembe",
                                        "Cuma",      "Cumartesi", "Pazar"};
    return day >= 1 && day <= 7 ? QString::fromUtf8(names[day - 1]) : QString();
}

QString titleName(int title) {
    static const char* const names[] = {"Sınıf", "Branş", "Müdür", "Müdür Baş Yardımcısı",
                                        "Müdür Yardımcısı"};
    return title >= 0 && title <= 4 ? QString::fromUtf8(names[title]) : QString();
}

void create(Database& db) {
    Transaction t(db);
    for (const QString& sql : coreStatements()) db.exec(sql);
    for (const QString& sql : reportStatements()) db.exec(sql);
    db.exec(QStringLiteral("CREATE TABLE \"TABLO_GUN\" (\"INDEX\" INTEGER PRIMARY KEY, \"GUN_ADI\" TEXT)"));
    db.exec(QStringLiteral(
        "CREATE TABLE \"TABLO_OGRETMEN_UNVAN\" (\"INDEX\" INTEGER PRIMARY KEY, \"UNVAN_ADI\" TEXT)"));
    for (int d = 1; d <= 7; ++d)
        db.exec(QStringLiteral("INSERT INTO \"TABLO_GUN\" (\"INDEX\", \"GUN_ADI\") VALUES (%1, ?)").arg(d),
                {dayName(d)});
    for (int u = 0; u <= 4; ++u)
        db.exec(
            QStringLiteral("INSERT INTO \"TABLO_OGRETMEN_UNVAN\" (\"INDEX\", \"UNVAN_ADI\") VALUES (%1, ?)")
                .arg(u),
            {titleName(u)});
    t.commit();
}

} // namespace torvik::schema
