// Class and weekly attendance record operations: the checks with their two codes, adding a class
// with its six weeks, changing a week (with the placement rebuild), copying a week, and the lists.
#include "ClassLabels.h"
#include "RecordSupport.h"
#include "SchoolTables.h"

#include <algorithm>

namespace torvik {

using namespace records;

namespace {

// Stores classes with their groups, free-hour settings and weekly attendance windows, and builds
// the lists that show them. The class operator and the attendance operator reach each other
// through owner(): a weekly change checks and writes the class first, then its own row, and then
// has the assignment operator rebuild the placements. Checks return small codes that separate
// methods turn into texts, 0 giving no text. Each operator's firstQuery is shared state: a lookup
// leaves its result there and the next lookup replaces it, so a result has to be read before
// another method of the same operator runs. Changes that touch several tables run inside one
// Transaction and commit at the end.
const std::initializer_list<SortColumn> kClassSort{
    {"SINIF_ADI", "\"SINIF_ADI\" COLLATE TR_NATURAL"},
    {"ALAN_ID", "\"ALAN_ID\""},
    {"SUBE_ID", "\"SUBE_ID\""},
    {"SINIF_TIP_ID", "\"SINIF_TIP_ID\""},
    {"INDEX", "\"INDEX\""},
};

// The columns carry their table name because the week list selects from two joined tables.
// TR_NATURAL is not a built-in collation, so the connection must have it registered before such a
// statement runs.
const std::initializer_list<SortColumn> kWeekListSort{
    {"SINIF_ADI", "\"TABLO_SINIF\".\"SINIF_ADI\" COLLATE TR_NATURAL"},
    {"ALAN_ID", "\"TABLO_SINIF\".\"ALAN_ID\""},
    {"SUBE_ID", "\"TABLO_SINIF\".\"SUBE_ID\""},
};

QVector<QPair<QString, QVariant>> classColumns(const ClassRecord& r) {
    return {{QStringLiteral("SINIF_ADI"), r.name},
            {QStringLiteral("SUBE_ID"), r.level},
            {QStringLiteral("ALAN_ID"), r.field},
            {QStringLiteral("SINIF_TIP_ID"), r.type}};
}

// Used for new rows and for changes alike, so a change also rewrites the row's class and week. A
// null hours pointer gives a row with 0 for all fourteen hour columns. Days count from 1 to 7, and
// element 0 of the hour arrays is not used.
QVector<QPair<QString, QVariant>> weeklyColumns(RowKey classKey, int week, const AttendanceRecord* hours) {
    QVector<QPair<QString, QVariant>> v{{QStringLiteral("SINIF_ID"), classKey},
                                        {QStringLiteral("HAFTA_NO"), week}};
    for (int d = 1; d <= 7; ++d) {
        v.push_back({attendanceColumn(d, false), hours ? hours->entryHour[d] : 0});
        v.push_back({attendanceColumn(d, true), hours ? hours->exitHour[d] : 0});
    }
    return v;
}

// The query must stand on a row that has the fourteen hour columns; class and week are left for
// the caller to fill in.
void readHours(const Query& q, AttendanceRecord& r) {
    for (int d = 1; d <= 7; ++d) {
        r.entryHour[d] = q.asInt(attendanceColumn(d, false));
        r.exitHour[d] = q.asInt(attendanceColumn(d, true));
    }
}

// The name is typed text, so it is bound as a parameter; an apostrophe in it would otherwise end
// the SQL literal.
void selectSameName(Query& q, const ClassRecord& r) {
    TableOperator::runStatement(q, QStringLiteral("SELECT * FROM \"TABLO_SINIF\" WHERE \"SINIF_ADI\" = ?"),
                                {r.name});
}

} // namespace

// ---- classes ----

ClassRecordResult ClassTable::loadClass(RowKey key) {
    runStatement(firstQuery, QStringLiteral("SELECT * FROM \"TABLO_SINIF\" WHERE \"INDEX\" = %1").arg(key));
    ClassRecordResult r;
    // Set before the lookup, so a result that was not found still carries the key that was asked
    // for.
    r.index = key;
    if (firstQuery.recordCount() != 1) return r;
    // The cast assigns only the ClassRecord part of the result, which is why found is set
    // separately afterwards.
    static_cast<ClassRecord&>(r) = readClass(firstQuery);
    r.found = true;
    return r;
}

int ClassTable::checkNewClassName(const ClassRecord& r) {
    selectSameName(firstQuery, r);
    int code = r.name.isEmpty() ? 2 : 0;
    // A stored row with the same name overrides the empty-name code, so an empty name gives 1
    // rather than 2 if such a row already exists.
    if (!firstQuery.isEmpty()) code = 1;
    return code;
}

// A single match is fine when it is the record itself. With class 5 named "9A" and class 7 named
// "9B", saving class 5 as "9A" finds key 5 and gives 0, while saving it as "9B" finds key 7 and
// gives 1. Two or more matches mean the table already holds duplicates, code 3.
int ClassTable::checkChangedClassName(const ClassRecord& r) {
    selectSameName(firstQuery, r);
    const int n = firstQuery.recordCount();
    if (n == 1) return firstQuery.asKey(QStringLiteral("INDEX")) == r.index ? 0 : 1;
    return n > 1 ? 3 : 0;
}

QString ClassTable::classNameMessage(int code) const {
    switch (code) {
    case 1:
        return QStringLiteral("Aynı isimli birden fazla sınıf kaydedemezsiniz.");
    case 2:
        return QStringLiteral("'Sınıf Adı' kısmı boş bırakılamaz.");
    case 3:
        return QStringLiteral("Bozuk Kayit, TabloAdi: ") + tableName();
    default:
        return QString();
    }
}

RowKey ClassTable::addClass(const ClassRecord& r) {
    return appendRow(classColumns(r));
}

bool ClassTable::changeClass(const ClassRecord& r) {
    return changeRow(r.index, classColumns(r));
}

// The class goes together with its weekly rows, its assignments and its groups, all in one
// transaction, so that no row stays behind pointing to a missing class. Each group is removed
// through deleteGroup, which also clears the group's links to assignments.
void ClassTable::deleteClass(RowKey key) {
    Transaction t(*connection());
    deleteByKey(key);
    owner()->attendance().thirdQuery.execute(
        QStringLiteral("DELETE FROM \"TABLO_SINIF_GIRIS_CIKIS\" WHERE \"SINIF_ID\" = %1").arg(key));
    owner()->assignments().deleteForClass(key);
    // groups() returns a copy of the list, so deleting rows inside the loop does not disturb the
    // iteration.
    for (const Group& g : groups(key)) deleteGroup(g.index);
    t.commit();
}

// Returns the new key, or -1 with nothing written for a blank name, a division below 1, an unknown
// class or a name the class already uses. Names are compared trimmed and without regard to case,
// across all divisions: with "A" in division 1, " a " is refused in division 2 as well.
RowKey ClassTable::addGroup(RowKey classKey, const QString& name, int division) {
    const QString trimmed = name.trimmed();
    Database& db = *connection();
    if (trimmed.isEmpty() || division < 1 ||
        db.scalar(QStringLiteral("SELECT count(*) FROM \"TABLO_SINIF\" WHERE \"INDEX\" = ?"), {QVariant::fromValue(classKey)})
                .toInt() != 1)
        return -1;
    for (const Group& g : groups(classKey))
        if (g.name.compare(trimmed, Qt::CaseInsensitive) == 0) return -1;
    // An empty table gives key 1. The key of a deleted group can come back: if 7 was the highest
    // and is deleted, the next group is 7 again, so no links to the old group may remain.
    const RowKey next =
        db.scalar(QStringLiteral("SELECT COALESCE(MAX(\"INDEX\"), 0) + 1 FROM \"TABLO_SINIF_GRUP\"")).toLongLong();
    db.exec(QStringLiteral("INSERT INTO \"TABLO_SINIF_GRUP\" (\"INDEX\", \"SINIF_ID\", \"GRUP_ADI\", \"BOLUM\") "
                           "VALUES (?, ?, ?, ?)"),
            {QVariant::fromValue(next), QVariant::fromValue(classKey), trimmed, division});
    return next;
}

QVector<ClassTable::Group> ClassTable::groups(RowKey classKey) {
    QVector<Group> out;
    // A file opened read-only before groups were added has none.
    const QStringList tables = connection()->tableNames();
    if (!std::any_of(tables.begin(), tables.end(),
                     [](const QString& t) { return t.compare(QLatin1String("TABLO_SINIF_GRUP"), Qt::CaseInsensitive) == 0; }))
        return out;
    for (const auto& r : connection()
                             ->select(QStringLiteral("SELECT \"INDEX\", \"GRUP_ADI\", \"BOLUM\" FROM \"TABLO_SINIF_GRUP\" "
                                                     "WHERE \"SINIF_ID\" = ? ORDER BY \"INDEX\""),
                                      {QVariant::fromValue(classKey)})
                             .rows)
        out.push_back({r[0].toLongLong(), r[1].toString(), r[2].toInt()});
    return out;
}

void ClassTable::deleteGroup(RowKey groupKey) {
    Transaction t(*connection());
    // The links go as well as the group, because addGroup may hand out the same key again and a
    // leftover link would then tie an assignment to the new group.
    connection()->exec(QStringLiteral("DELETE FROM \"TABLO_SOD_GRUP\" WHERE \"GRUP_ID\" = ?"),
                       {QVariant::fromValue(groupKey)});
    connection()->exec(QStringLiteral("DELETE FROM \"TABLO_SINIF_GRUP\" WHERE \"INDEX\" = ?"),
                       {QVariant::fromValue(groupKey)});
    t.commit();
}

// With keepResult the rows already in firstQuery are only filtered again by the typed text, and
// sortColumn has no effect. The field checks force a new query when another method, such as
// weekFigures, has since put different rows there.
ListItems ClassTable::fillClassPicker(const QString& sortColumn, const QString& typedText, bool keepResult) {
    if (!keepResult || !firstQuery.active() || !firstQuery.hasField(QStringLiteral("SINIF_ADI")) ||
        !firstQuery.hasField(QStringLiteral("SINIF_TIP_ID")))
        runStatement(firstQuery,
                     QStringLiteral("SELECT * FROM \"TABLO_SINIF\"") + orderBy(sortColumn, kClassSort));
    filterResult(firstQuery, RowFilter::beginsWith(QStringLiteral("SINIF_ADI"), typedText));
    ListItems items;
    items.reserve(firstQuery.recordCount());
    // The sub-items are the raw field and type codes as numbers, not their labels.
    for (firstQuery.first(); !firstQuery.eof(); firstQuery.next())
        items.push_back({firstQuery.asText(QStringLiteral("SINIF_ADI")),
                         {QString::number(firstQuery.asInt(QStringLiteral("ALAN_ID"))),
                          QString::number(firstQuery.asInt(QStringLiteral("SINIF_TIP_ID")))},
                         firstQuery.asKey(QStringLiteral("INDEX")),
                         {}});
    return items;
}

QString ClassTable::fieldLabel(int code) {
    return fieldName(code);
}

QString ClassTable::levelLabel(int code) {
    return levelName(code);
}

// Collects, for weeks 0 to 5, the presence hours from the attendance row and the sum of the course
// hours of the class's assignments. A week without an attendance row is skipped whole, so its
// booked hours are not counted even if it has assignments.
WeekFigures ClassTable::weekFigures(RowKey classKey) {
    WeekFigures f;
    for (int w = 0; w <= 5; ++w) {
        runStatement(firstQuery,
                     QStringLiteral("SELECT * FROM \"TABLO_SINIF_GIRIS_CIKIS\" WHERE \"SINIF_ID\" = %1 "
                                    "AND \"HAFTA_NO\" = %2")
                         .arg(classKey)
                         .arg(w));
        if (firstQuery.isEmpty()) continue;
        AttendanceRecord row;
        readHours(firstQuery, row);
        f.presence[w] = row.presenceHours();
        // Rows whose course has gone count nothing, as a lookup of a missing course gives 0.
        f.booked[w] =
            connection()
                ->scalar(
                    QStringLiteral("SELECT TOTAL(\"TABLO_DERS\".\"HDS\") FROM \"TABLO_SOD\", \"TABLO_DERS\" "
                                   "WHERE \"TABLO_SOD\".\"DERS_ID\" = \"TABLO_DERS\".\"INDEX\" AND "
                                   "\"TABLO_SOD\".\"SINIF_ID\" = %1 AND \"TABLO_SOD\".\"HAFTA_NO\" = %2")
                        .arg(classKey)
                        .arg(w))
                .toInt();
    }
    return f;
}

// ---- weekly attendance rows ----

AttendanceRecordResult AttendanceTable::loadWeeklyRow(RowKey key) {
    runStatement(firstQuery,
                 QStringLiteral("SELECT * FROM \"TABLO_SINIF_GIRIS_CIKIS\" WHERE \"INDEX\" = %1").arg(key));
    AttendanceRecordResult r;
    if (firstQuery.recordCount() != 1) return r;
    r.found = true;
    r.index = firstQuery.asKey(QStringLiteral("INDEX"));
    r.schoolClass.index = firstQuery.asKey(QStringLiteral("SINIF_ID"));
    r.week = firstQuery.asInt(QStringLiteral("HAFTA_NO"));
    readHours(firstQuery, r);
    // The class is loaded by the class operator, and its record replaces the bare key only when it
    // was found; otherwise the result is still found but its class holds nothing beyond the key.
    const ClassRecordResult c = owner()->classes().loadClass(r.schoolClass.index);
    if (c.found) r.schoolClass = c;
    return r;
}

// The -1 does not tell a missing row from duplicates. The checks below therefore ignore the return
// value and read the record count that this call leaves in firstQuery.
RowKey AttendanceTable::findWeeklyRow(RowKey classKey, int week) {
    runStatement(firstQuery,
                 QStringLiteral("SELECT * FROM \"TABLO_SINIF_GIRIS_CIKIS\" WHERE (\"SINIF_ID\" = %1) "
                                "AND (\"HAFTA_NO\" = %2)")
                     .arg(classKey)
                     .arg(week));
    return firstQuery.recordCount() == 1 ? firstQuery.asKey(QStringLiteral("INDEX")) : -1;
}

// Equal hours are valid, so 0 and 0 passes, as do 0 and 16. The pair 5 and 4 fails on order and 3
// and 17 on the upper limit; entry needs no upper test of its own because it cannot exceed exit.
bool AttendanceTable::hourPairValid(int entry, int exit) {
    return entry >= 0 && exit >= entry && exit < 17;
}

bool AttendanceTable::hoursValid(const AttendanceRecord& r) {
    for (int d = 1; d <= 7; ++d)
        if (!hourPairValid(r.entryHour[d], r.exitHour[d])) return false;
    return true;
}

ClassWeekCodes AttendanceTable::checkNewClassWithWeek(const AttendanceRecord& r) {
    ClassWeekCodes c;
    c.nameCode = owner()->classes().checkNewClassName(r.schoolClass);
    findWeeklyRow(r.schoolClass.index, r.week);
    // Wrong hours take precedence over the row count: entry 5 with exit 4 gives 2 even when the
    // week's row already exists.
    if (!hoursValid(r))
        c.weekCode = 2;
    else if (firstQuery.recordCount() == 1)
        c.weekCode = 1;
    else if (firstQuery.recordCount() > 1)
        c.weekCode = 3;
    return c;
}

// As with the name check, the single row found for the class and week is accepted when its key is
// the record's own. It counts as a conflict only when the record would take over a week held by
// another row.
ClassWeekCodes AttendanceTable::checkChangedWeek(const AttendanceRecord& r) {
    ClassWeekCodes c;
    c.nameCode = owner()->classes().checkChangedClassName(r.schoolClass);
    findWeeklyRow(r.schoolClass.index, r.week);
    const int n = firstQuery.recordCount();
    if (!hoursValid(r))
        c.weekCode = 2;
    else if (n == 1 && firstQuery.asKey(QStringLiteral("INDEX")) != r.index)
        c.weekCode = 1;
    else if (n > 1)
        c.weekCode = 3;
    return c;
}

QString AttendanceTable::weeklyMessage(int code) const {
    switch (code) {
    case 1:
        return QStringLiteral("Aynı İsimli Sınıftan birden fazla kaydedemezsiniz.");
    case 2:
        return QStringLiteral("Ders Saatleri Yanliş Girilmiş");
    case 3:
        return QStringLiteral("Bozuk Kayit, TabloAdi: ") + tableName();
    default:
        return QString();
    }
}

QStringList AttendanceTable::weekMessages(const ClassWeekCodes& codes) {
    QStringList texts;
    const QString name = owner()->classes().classNameMessage(codes.nameCode);
    if (!name.isEmpty()) texts << name;
    const QString week = weeklyMessage(codes.weekCode);
    if (!week.isEmpty()) texts << week;
    return texts;
}

// The name is checked before anything is written, so the early return leaves the tables as they
// were. The record's week should be 0 to 5, since only those rows are made and the entered hours
// need one of them to go into.
bool AttendanceTable::addClassWithWeeks(AttendanceRecord& r) {
    Transaction t(*connection());
    auto& classes = owner()->classes();
    if (classes.checkNewClassName(r.schoolClass) != 0) return false;
    // The new key must be in the record before changeWeek runs: its name check then finds the
    // class just added and recognises it as the record's own instead of reporting a duplicate.
    r.schoolClass.index = classes.addClass(r.schoolClass);
    // The rows start with zero hours; changeWeek below fills the one for the record's week.
    for (int w = 0; w <= 5; ++w) appendRow(weeklyColumns(r.schoolClass.index, w, nullptr));
    r.index = findWeeklyRow(r.schoolClass.index, r.week);
    changeWeek(r);
    t.commit();
    return true;
}

bool AttendanceTable::changeWeek(const AttendanceRecord& r, bool rebuildPlacements) {
    Transaction t(*connection());
    auto& classes = owner()->classes();
    runStatement(
        thirdQuery,
        QStringLiteral("SELECT * FROM \"TABLO_SINIF_GIRIS_CIKIS\" WHERE \"INDEX\" = %1").arg(r.index));
    bool written = false;
    if (thirdQuery.recordCount() == 1 && classes.checkChangedClassName(r.schoolClass) == 0) {
        classes.changeClass(r.schoolClass);
        written = changeRow(r.index, weeklyColumns(r.schoolClass.index, r.week, &r));
    }
    // Runs after the write and inside the same transaction, so the placements are rebuilt from the
    // new hours and are committed together with them.
    if (rebuildPlacements) owner()->assignments().rebuildForClass(r.schoolClass.index);
    t.commit();
    return written;
}

// The target week ends up with rows for exactly the classes that have one in the source week; a
// class with a row only in the target loses it. The copies are new rows, so keys of the old target
// rows must not be kept. Unlike changeWeek, this asks for no placement rebuild.
void AttendanceTable::copyWeek(int sourceWeek, int targetWeek) {
    // Onto itself the copy would first delete the very rows it is about to copy.
    if (sourceWeek == targetWeek) return;
    Transaction t(*connection());
    thirdQuery.execute(
        QStringLiteral("DELETE FROM \"TABLO_SINIF_GIRIS_CIKIS\" WHERE \"HAFTA_NO\" = %1").arg(targetWeek));
    runStatement(
        thirdQuery,
        QStringLiteral("SELECT * FROM \"TABLO_SINIF_GIRIS_CIKIS\" WHERE \"HAFTA_NO\" = %1 ORDER BY \"INDEX\"")
            .arg(sourceWeek));
    // All source rows are read into memory before the first insert, so the result is not being
    // walked while its table grows.
    QVector<AttendanceRecord> buffer;
    buffer.reserve(thirdQuery.recordCount());
    for (thirdQuery.first(); !thirdQuery.eof(); thirdQuery.next()) {
        AttendanceRecord row;
        row.schoolClass.index = thirdQuery.asKey(QStringLiteral("SINIF_ID"));
        row.week = targetWeek;
        readHours(thirdQuery, row);
        buffer.push_back(row);
    }
    for (const auto& row : buffer) appendRow(weeklyColumns(row.schoolClass.index, targetWeek, &row));
    t.commit();
}

// Lists the week's attendance rows joined to their classes, so a row whose class is gone does not
// appear. A local query is used, which leaves firstQuery as it was.
WeekList AttendanceTable::fillWeekList(const QString& sortColumn, int week) {
    const QString w = QStringLiteral("\"TABLO_SINIF_GIRIS_CIKIS\"");
    const QString s = QStringLiteral("\"TABLO_SINIF\"");
    // Both tables have an INDEX column, so each gets an alias to be read by.
    QString sql = QStringLiteral("SELECT ") + w + QStringLiteral(".\"INDEX\" AS SGC_INDEX,");
    QStringList cols{QStringLiteral("SINIF_ID"), QStringLiteral("HAFTA_NO")};
    for (int d = 1; d <= 7; ++d) cols << attendanceColumn(d, false) << attendanceColumn(d, true);
    // Each column ends with a comma, which is correct only because the class columns always
    // follow.
    for (const QString& c : cols) sql += w + QStringLiteral(".\"") + c + QStringLiteral("\" ,");
    sql += s + QStringLiteral(".\"INDEX\" AS SINIF_INDEX,") + s + QStringLiteral(".\"SINIF_ADI\", ") + s +
           QStringLiteral(".\"ALAN_ID\", ") + s + QStringLiteral(".\"SUBE_ID\" ");
    sql += QStringLiteral(" FROM ") + w + QStringLiteral(" , ") + s;
    sql +=
        QStringLiteral(" WHERE ") + w + QStringLiteral(".\"SINIF_ID\" = ") + s + QStringLiteral(".\"INDEX\"");
    sql += QStringLiteral(" AND ") + w + QStringLiteral(".\"HAFTA_NO\" = ") + QString::number(week);
    sql += orderBy(sortColumn, kWeekListSort, "\"TABLO_SINIF\".\"INDEX\"");

    Query q(connection());
    q.open(sql);
    WeekList list;
    list.items.reserve(q.recordCount());
    for (q.first(); !q.eof(); q.next()) {
        ListItem item;
        item.caption = q.asText(QStringLiteral("SINIF_ADI"));
        // The item carries the key of the weekly row, as loadWeeklyRow expects, not the key of the
        // class.
        item.data = q.asInt(QStringLiteral("SGC_INDEX"));
        item.subItems << ClassTable::fieldLabel(q.asInt(QStringLiteral("ALAN_ID")))
                      << ClassTable::levelLabel(q.asInt(QStringLiteral("SUBE_ID")));
        for (int d = 1; d <= 7; ++d)
            item.subItems << hourRangeText(q.asText(attendanceColumn(d, false)),
                                           q.asText(attendanceColumn(d, true)));
        list.items.push_back(item);
    }
    // Counts every class in the table, so it can be larger than the number of items when some
    // class has no row for this week.
    list.classCount = connection()->scalar(QStringLiteral("SELECT COUNT(*) FROM \"TABLO_SINIF\"")).toInt();
    return list;
}

QString AttendanceTable::hourRangeText(const QString& entry, const QString& exit) {
    // Only a pair of zeros counts as no hours: "0" and "4" gives "0 - 4".
    if (entry == QLatin1String("0") && exit == QLatin1String("0")) return QString();
    return entry + QStringLiteral(" - ") + exit;
}

// ---- free hours ----

ClassFreeHours ClassTable::freeHours(RowKey classKey) {
    runStatement(firstQuery, QStringLiteral("SELECT * FROM \"TABLO_SINIF\" WHERE \"INDEX\" = %1").arg(classKey));
    ClassFreeHours f;
    // A file without the BOS_SAAT column gives the default settings, as an unknown class does. The
    // other two columns are not tested and are expected to exist wherever this one does.
    if (firstQuery.recordCount() != 1 || !firstQuery.hasField(QStringLiteral("BOS_SAAT"))) return f;
    f.on = firstQuery.asInt(QStringLiteral("BOS_SAAT")) != 0;
    // Reading and writing both raise anything lower to -1, so a stored -5 comes back as -1 and
    // callers have just one negative value to handle.
    f.holeLimit = std::max(-1, firstQuery.asInt(QStringLiteral("BOS_SAAT_SINIRI")));
    f.startsAtEntry = firstQuery.asInt(QStringLiteral("GIRISTE_BASLAR")) != 0;
    return f;
}

bool ClassTable::setFreeHours(RowKey classKey, const ClassFreeHours& value) {
    return changeRow(classKey, {{QStringLiteral("BOS_SAAT"), value.on ? 1 : 0},
                                {QStringLiteral("BOS_SAAT_SINIRI"), std::max(-1, value.holeLimit)},
                                {QStringLiteral("GIRISTE_BASLAR"), value.startsAtEntry ? 1 : 0}});
}

} // namespace torvik
