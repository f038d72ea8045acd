// Table definitions, kept as data so the same list creates a new file and checks an old one. INDEX is
// INTEGER PRIMARY KEY, so a table's own order is key order; yes/no columns are integers 0/1; SQL is
// written for the SQLite 3.15 inside SQLCipher 3.
#include "Schema.h"

#include "Database.h"

#include <QVector>

namespace torvik::schema {

namespace {

// Added: core data that later versions keep in tables of their own; a file without them is usable (it
// has none of that data), and they are created when the file is opened for writing.
enum class Kind { Core, Report, Lookup, Added };

struct Column {
    QString name;
    QString type; // the declaration after the name
    // A column later versions added to a core table: a file without it is still usable, and the column is
    // added with its default when the file is opened for writing.
    bool added = false;
};

struct Table {
    QString name;
    Kind kind;
    QVector<Column> columns;
};

void addNumbered(QVector<Column>& cols, const QString& prefix, int count, const QString& type) {
    for (int i = 1; i <= count; ++i) cols.push_back({prefix + QString::number(i), type});
}

QVector<Table> buildTables() {
    const QString key = QStringLiteral("INTEGER PRIMARY KEY");
    const QString integer = QStringLiteral("INTEGER");
    const QString text = QStringLiteral("TEXT");
    const QString zero = QStringLiteral("INTEGER DEFAULT 0");
    const QString no = QStringLiteral("BOOLEAN DEFAULT 0");
    QVector<Table> t;

    Table courses{QStringLiteral("TABLO_DERS"),
                  Kind::Core,
                  {{QStringLiteral("INDEX"), key},
                   {QStringLiteral("DERS_ADI"), text},
                   {QStringLiteral("DERS_KISA_ADI"), text},
                   {QStringLiteral("HDS"), integer}}};
    addNumbered(courses.columns, QStringLiteral("DAGILIM_"), 7, zero);
    courses.columns.push_back({QStringLiteral("BOLUNEBILIR"), no});
    courses.columns.push_back({QStringLiteral("BIRLESEBILIR"), no});
    t.push_back(courses);

    const QString none = QStringLiteral("INTEGER DEFAULT -1");
    // The class's free hours: on (1) or off, the most holes a week (-1 any), the day from the entry hour.
    t.push_back({QStringLiteral("TABLO_SINIF"),
                 Kind::Core,
                 {{QStringLiteral("INDEX"), key},
                  {QStringLiteral("SINIF_ADI"), text},
                  {QStringLiteral("SUBE_ID"), zero},
                  {QStringLiteral("ALAN_ID"), zero},
                  {QStringLiteral("SINIF_TIP_ID"), zero},
                  {QStringLiteral("BOS_SAAT"), zero, true},
                  {QStringLiteral("BOS_SAAT_SINIRI"), zero, true},
                  {QStringLiteral("GIRISTE_BASLAR"), zero, true}}});

    Table attendance{QStringLiteral("TABLO_SINIF_GIRIS_CIKIS"),
                     Kind::Core,
                     {{QStringLiteral("INDEX"), key},
                      {QStringLiteral("SINIF_ID"), integer},
                      {QStringLiteral("HAFTA_NO"), integer}}};
    for (const char* d : {"PAZARTESI", "SALI", "CARSAMBA", "PERSEMBE", "CUMA", "CUMARTESI", "PAZAR"}) {
        attendance.columns.push_back({QLatin1String(d) + QStringLiteral("_GIRIS"), zero});
        attendance.columns.push_back({QLatin1String(d) + QStringLiteral("_CIKIS"), zero});
    }
    t.push_back(attendance);

    Table teacher{QStringLiteral("TABLO_OGRETMEN"),
                  Kind::Core,
                  {{QStringLiteral("INDEX"), key},
                   {QStringLiteral("ADI"), text},
                   {QStringLiteral("KODU"), text},
                   {QStringLiteral("BRANSI"), text},
                   {QStringLiteral("UNVAN_ID"), zero},
                   {QStringLiteral("NOBET_GUN_ID"), zero},
                   {QStringLiteral("MAX_SAAT_ADEDI"), QStringLiteral("INTEGER DEFAULT 16")}}};
    addNumbered(teacher.columns, QStringLiteral("KAPALI_SAAT_TABLOSU_"), 6, text);
    // The teacher's own limits, -1 where none is set: hours a day, gap hours a week, days a week; and
    // whether the gap limit counts only open hours.
    teacher.columns.push_back({QStringLiteral("OZEL_MAX_SAAT"), none, true});
    teacher.columns.push_back({QStringLiteral("MAX_KARNIYARIK"), none, true});
    teacher.columns.push_back({QStringLiteral("MAX_GUN"), none, true});
    teacher.columns.push_back({QStringLiteral("KARNIYARIK_ACIK_SAAT"), zero, true});
    t.push_back(teacher);

    t.push_back({QStringLiteral("TABLO_SOD"),
                 Kind::Core,
                 {{QStringLiteral("INDEX"), key},
                  {QStringLiteral("SINIF_ID"), integer},
                  {QStringLiteral("OGRETMEN_ID"), QStringLiteral("INTEGER DEFAULT -1")},
                  {QStringLiteral("DERS_ID"), integer},
                  {QStringLiteral("HAFTA_NO"), integer},
                  // Whether the lesson's blocks may share a day: 0 no, 1 side by side, 2 anywhere.
                  {QStringLiteral("AYNI_GUN"), zero, true}}});
    // A class-course row joined to another class's row of the same course and week: its class takes the
    // lesson of the lead row (ANA_SOD_ID) at the same hours, and the row holds no placement rows itself.
    t.push_back({QStringLiteral("TABLO_BIRLESIK_DERS"),
                 Kind::Added,
                 {{QStringLiteral("INDEX"), key},
                  {QStringLiteral("SOD_ID"), integer},
                  {QStringLiteral("ANA_SOD_ID"), integer}}});
    // A group of a class (a language half, an exam track): the groups of one division (BOLUM) share the
    // class's students among them; lessons of groups of different parts may share an hour.
    t.push_back({QStringLiteral("TABLO_SINIF_GRUP"),
                 Kind::Added,
                 {{QStringLiteral("INDEX"), key},
                  {QStringLiteral("SINIF_ID"), integer},
                  {QStringLiteral("GRUP_ADI"), text},
                  {QStringLiteral("BOLUM"), QStringLiteral("INTEGER DEFAULT 1")}}});
    // The groups of its class a class-course row is for; a row without any is for the whole class.
    t.push_back({QStringLiteral("TABLO_SOD_GRUP"),
                 Kind::Added,
                 {{QStringLiteral("INDEX"), key},
                  {QStringLiteral("SOD_ID"), integer},
                  {QStringLiteral("GRUP_ID"), integer}}});
    // A further teacher of a class-course row, who teaches its lesson at the same hours (team teaching).
    t.push_back({QStringLiteral("TABLO_SOD_OGRETMEN"),
                 Kind::Added,
                 {{QStringLiteral("INDEX"), key},
                  {QStringLiteral("SOD_ID"), integer},
                  {QStringLiteral("OGRETMEN_ID"), integer}}});
    t.push_back({QStringLiteral("TABLO_ATAMA"),
                 Kind::Core,
                 {{QStringLiteral("INDEX"), key},
                  {QStringLiteral("SOD_ID"), integer},
                  {QStringLiteral("HAFTA_NO"), integer},
                  {QStringLiteral("SURE"), integer},
                  {QStringLiteral("GUN_ID"), QStringLiteral("INTEGER DEFAULT -1")},
                  {QStringLiteral("SAAT_ID"), QStringLiteral("INTEGER DEFAULT -1")},
                  {QStringLiteral("YERLESTIMI"), no},
                  {QStringLiteral("CAKILDIMI"), no}}});
    t.push_back({QStringLiteral("TABLO_SAAT"),
                 Kind::Core,
                 {{QStringLiteral("INDEX"), key},
                  {QStringLiteral("SAAT_ADI"), text},
                  {QStringLiteral("HAFTA_ICI"), no}}});
    t.push_back({QStringLiteral("TABLO_DERS_VS_DERS_KISITLAMA"),
                 Kind::Core,
                 {{QStringLiteral("INDEX"), key},
                  {QStringLiteral("DERS_ID_1"), integer},
                  {QStringLiteral("DERS_ID_2"), integer},
                  {QStringLiteral("KISITLAMA_TIPI"), integer}}});
    t.push_back({QStringLiteral("TABLO_DERS_SAATI_KISITLAMA"),
                 Kind::Core,
                 {{QStringLiteral("INDEX"), key},
                  {QStringLiteral("DERS_ID"), integer},
                  {QStringLiteral("KISITLAMA_GUNU"), integer},
                  {QStringLiteral("KISITLAMA_SAATI_BASLANGIC"), integer},
                  {QStringLiteral("KISITLAMA_SAATI_BITIS"), integer}}});

    Table weeklyTeacher{QStringLiteral("OGRETMEN_HAFTALIK_DERS_PROGRAMI"),
                        Kind::Report,
                        {{QStringLiteral("OGRETMEN_ID"), integer}, {QStringLiteral("GUN_ID"), integer}}};
    addNumbered(weeklyTeacher.columns, QStringLiteral("DERS_"), 16, text);
    addNumbered(weeklyTeacher.columns, QStringLiteral("SINIF_"), 16, text);
    t.push_back(weeklyTeacher);
    Table weeklyClass{QStringLiteral("SINIF_HAFTALIK_DERS_PROGRAMI"),
                      Kind::Report,
                      {{QStringLiteral("SINIF_ID"), integer}, {QStringLiteral("GUN_ID"), integer}}};
    addNumbered(weeklyClass.columns, QStringLiteral("DERS_"), 16, text);
    addNumbered(weeklyClass.columns, QStringLiteral("OGRETMEN_"), 16, text);
    t.push_back(weeklyClass);
    t.push_back({QStringLiteral("GUN_OGRETMEN"),
                 Kind::Report,
                 {{QStringLiteral("OGRETMEN_ID"), integer}, {QStringLiteral("GUN_ID"), integer}}});
    t.push_back({QStringLiteral("GUN_SINIF"),
                 Kind::Report,
                 {{QStringLiteral("SINIF_ID"), integer}, {QStringLiteral("GUN_ID"), integer}}});
    t.push_back({QStringLiteral("OGRETMEN_CARSAF"),
                 Kind::Report,
                 {{QStringLiteral("OGRETMEN_ID"), integer},
                  {QStringLiteral("GUN_ID"), integer},
                  {QStringLiteral("DERS_ADI"), text},
                  {QStringLiteral("SINIF_ADI"), text},
                  {QStringLiteral("SAAT_ID"), integer}}});
    t.push_back({QStringLiteral("SINIF_CARSAF"),
                 Kind::Report,
                 {{QStringLiteral("SINIF_ID"), integer},
                  {QStringLiteral("GUN_ID"), integer},
                  {QStringLiteral("DERS_ADI"), text},
                  {QStringLiteral("OGRETMEN_ADI"), text},
                  {QStringLiteral("SAAT_ID"), integer}}});
    t.push_back({QStringLiteral("CARSAF_SAAT"), Kind::Report, {{QStringLiteral("SAAT_ADI"), text}}});

    t.push_back({QStringLiteral("TABLO_GUN"),
                 Kind::Lookup,
                 {{QStringLiteral("INDEX"), key}, {QStringLiteral("GUN_ADI"), text}}});
    t.push_back({QStringLiteral("TABLO_OGRETMEN_UNVAN"),
                 Kind::Lookup,
                 {{QStringLiteral("INDEX"), key}, {QStringLiteral("UNVAN_ADI"), text}}});
    return t;
}

const QVector<Table>& tables() {
    static const QVector<Table> all = buildTables();
    return all;
}

QStringList namesOf(Kind kind) {
    QStringList out;
    for (const Table& t : tables())
        if (t.kind == kind) out << t.name;
    return out;
}

QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString createStatement(const Table& t) {
    QStringList cols;
    for (const Column& c : t.columns) cols << quoted(c.name) + QLatin1Char(' ') + c.type;
    return QStringLiteral("CREATE TABLE ") + quoted(t.name) + QStringLiteral(" (") +
           cols.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The lookup rows a new file holds; a lookup table is only ever made together with them.
void fillLookup(Database& db, const Table& t) {
    if (t.name == QLatin1String("TABLO_GUN")) {
        for (int d = 1; d <= 7; ++d)
            db.exec(
                QStringLiteral("INSERT INTO \"TABLO_GUN\" (\"INDEX\", \"GUN_ADI\") VALUES (%1, ?)").arg(d),
                {dayName(d)});
    } else if (t.name == QLatin1String("TABLO_OGRETMEN_UNVAN")) {
        for (int u = 0; u <= 4; ++u)
            db.exec(QStringLiteral(
                        "INSERT INTO \"TABLO_OGRETMEN_UNVAN\" (\"INDEX\", \"UNVAN_ADI\") VALUES (%1, ?)")
                        .arg(u),
                    {titleName(u)});
    }
}

} // namespace

QStringList coreTables() {
    return namesOf(Kind::Core);
}

QStringList reportTables() {
    return namesOf(Kind::Report);
}

QStringList lookupTables() {
    return namesOf(Kind::Lookup);
}

QStringList addedTables() {
    return namesOf(Kind::Added);
}

QString dayName(int day) {
    static const char* const names[] = {"Pazartesi", "Salı",      "Çarşamba", "Perşembe",
                                        "Cuma",      "Cumartesi", "Pazar"};
    return day >= 1 && day <= 7 ? QString::fromUtf8(names[day - 1]) : QString();
}

QString dayCaption(int day) {
    static const char* const names[] = {"P.tesi", "Salı", "Çarş", "Perş", "Cuma", "C.tesi", "Pazar"};
    return day >= 1 && day <= 7 ? QString::fromUtf8(names[day - 1]) : QString();
}

QString titleName(int title) {
    static const char* const names[] = {"Sınıf", "Branş", "Müdür", "Müdür Baş Yardımcısı",
                                        "Müdür Yardımcısı"};
    return title >= 0 && title <= 4 ? QString::fromUtf8(names[title]) : QString();
}

namespace {
// The one index the program makes, and its statement.
const char kPlacementIndex[] = "TABLO_ATAMA_SOD_ID";
QString placementIndexStatement() {
    return QStringLiteral("CREATE INDEX \"TABLO_ATAMA_SOD_ID\" ON \"TABLO_ATAMA\" (\"SOD_ID\")");
}
} // namespace

void create(Database& db) {
    Transaction tr(db);
    for (const Table& t : tables()) {
        db.exec(createStatement(t));
        fillLookup(db, t);
    }
    // A lesson's placement rows are rebuilt and deleted by its SOD_ID: an index keeps imports and
    // rebuilds from scanning every row.
    db.exec(placementIndexStatement());
    tr.commit();
}

QStringList foreignObjects(Database& db) {
    QStringList known;
    for (const Table& t : tables()) known << t.name;
    QStringList out;
    const ResultSet objects =
        db.select(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"));
    for (const auto& row : objects.rows) {
        const QString type = row.value(0).toString();
        const QString name = row.value(1).toString();
        const QString table = row.value(2).toString().toUpper();
        const QString sql = row.value(3).toString();
        if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)) {
            // SQLite's own tables, and the indexes it makes for UNIQUE and PRIMARY KEY columns, which
            // have no statement of their own.
            if (type == QLatin1String("table") || (type == QLatin1String("index") && sql.isEmpty())) continue;
        }
        if (type == QLatin1String("table") && known.contains(name.toUpper()) &&
            sql.startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive))
            continue;
        if (type == QLatin1String("index") &&
            name.compare(QLatin1String(kPlacementIndex), Qt::CaseInsensitive) == 0 &&
            table == QLatin1String("TABLO_ATAMA") && sql == placementIndexStatement())
            continue;
        const QString kind = type == QLatin1String("trigger") ? QStringLiteral("tetikleyici")
                             : type == QLatin1String("view")  ? QStringLiteral("görünüm")
                             : type == QLatin1String("index") ? QStringLiteral("dizin")
                             : sql.startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive)
                                 ? QStringLiteral("sanal tablo")
                                 : QStringLiteral("tablo");
        out << kind + u' ' + name;
    }
    return out;
}

QString foreignObjectsRefusal(const QStringList& objects) {
    if (objects.isEmpty()) return QString();
    return QStringLiteral("Dosyada Torvik'in oluşturmadığı şema nesneleri var: %1. Bunlar programın "
                          "yazdığı bilgileri değiştirebileceği için dosya kullanılmadı.")
        .arg(objects.join(QStringLiteral(", ")));
}

QString Check::refusal() const {
    if (usable()) return QString();
    if (missingCoreTables.size() == coreTables().size())
        return QStringLiteral("Dosyada Torvik tabloları yok; bir Torvik veritabanı değil.");
    QStringList parts;
    if (!missingCoreTables.isEmpty())
        parts << missingCoreTables.join(QStringLiteral(", ")) + (missingCoreTables.size() == 1
                                                                     ? QStringLiteral(" tablosu yok")
                                                                     : QStringLiteral(" tabloları yok"));
    // Columns grouped by their table, in the order they were found.
    QStringList tablesSeen;
    for (const QString& c : missingCoreColumns) {
        const QString table = c.section(u'.', 0, 0);
        if (!tablesSeen.contains(table)) tablesSeen << table;
    }
    for (const QString& table : tablesSeen) {
        QStringList cols;
        for (const QString& c : missingCoreColumns)
            if (c.section(u'.', 0, 0) == table) cols << c.section(u'.', 1);
        parts << table + QStringLiteral(" tablosunda ") + cols.join(QStringLiteral(", ")) +
                     (cols.size() == 1 ? QStringLiteral(" sütunu yok") : QStringLiteral(" sütunları yok"));
    }
    return QStringLiteral("Dosyada %1.").arg(parts.join(QStringLiteral("; ")));
}

Check check(Database& db) {
    Check out;
    QStringList present;
    for (const QString& name : db.tableNames()) present << name.toUpper();
    for (const Table& t : tables()) {
        const bool core = t.kind == Kind::Core;
        if (!present.contains(t.name)) {
            (core ? out.missingCoreTables : t.kind == Kind::Added ? out.missingAddedTables : out.missingOtherTables)
                << t.name;
            continue;
        }
        QStringList have;
        for (const QString& c : db.columnNames(t.name)) have << c.toUpper();
        QStringList lacking;
        for (const Column& c : t.columns) {
            if (have.contains(c.name)) continue;
            if (c.added)
                out.missingAddedColumns << t.name + u'.' + c.name;
            else
                lacking << t.name + u'.' + c.name;
        }
        if (lacking.isEmpty()) continue;
        if (core || t.kind == Kind::Added)
            out.missingCoreColumns << lacking;
        else if (t.kind == Kind::Lookup)
            out.missingOtherTables << t.name; // its fixed rows are made anew
        else
            out.missingOtherColumns << lacking;
    }
    return out;
}

namespace {

void alterAdded(Database& db, const Check& found) {
    for (const Table& t : tables())
        if (t.kind == Kind::Added && found.missingAddedTables.contains(t.name)) db.exec(createStatement(t));
    for (const Table& t : tables())
        for (const Column& c : t.columns)
            if (c.added && found.missingAddedColumns.contains(t.name + u'.' + c.name))
                db.exec(QStringLiteral("ALTER TABLE ") + quoted(t.name) + QStringLiteral(" ADD ") + quoted(c.name) +
                        QLatin1Char(' ') + c.type);
}

} // namespace

void addMissingColumns(Database& db, const Check& found) {
    if (found.missingAddedColumns.isEmpty() && found.missingAddedTables.isEmpty()) return;
    Transaction tr(db);
    alterAdded(db, found);
    tr.commit();
}

void completeWorkingTables(Database& db, const Check& found) {
    Transaction tr(db);
    alterAdded(db, found);
    for (const Table& t : tables()) {
        if (t.kind == Kind::Core || t.kind == Kind::Added) continue;
        if (found.missingOtherTables.contains(t.name)) {
            db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + quoted(t.name));
            db.exec(createStatement(t));
            fillLookup(db, t);
            continue;
        }
        // Report tables are emptied and refilled at every print; a missing column is added as the
        // report fill itself would add it.
        for (const Column& c : t.columns)
            if (found.missingOtherColumns.contains(t.name + u'.' + c.name))
                db.exec(QStringLiteral("ALTER TABLE ") + quoted(t.name) + QStringLiteral(" ADD ") +
                        quoted(c.name) + QLatin1Char(' ') + c.type);
    }
    tr.commit();
}

} // namespace torvik::schema
