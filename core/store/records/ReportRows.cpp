// The working tables' writer and the report layouts' reads.
#include "ReportRows.h"

#include <algorithm>

namespace torvik {

namespace {

// SQLite 3.15 binds at most 999 values per statement.
constexpr int kMaxBoundValues = 999;

// Refills a report working table in batches inside one transaction, and reads back the rows that
// the report layouts print. The writer prepares the table and the fixed parts of its INSERT in the
// constructor, append collects values and sends each full batch, and commit sends the remainder
// before making the change permanent. The reads are independent single SELECTs, each with an
// explicit order.
QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace

// The transaction opens in the initializer list, so an exception in the body still destroys it and
// rolls back. The batch size is computed from columns_, not from the moved-from parameter, which
// relies on columns_ being declared before it. Ten columns give 999 / 10 = 99 rows, or 990 bound
// values; the inner max avoids division by zero and the outer one keeps at least one row per
// statement.
ReportTableWriter::ReportTableWriter(Database& db, const QString& table, QStringList columns,
                                     const QStringList& integerColumnsToAdd)
    : db_(db), transaction_(db), columns_(std::move(columns)),
      rowsPerStatement_(std::max<int>(1, kMaxBoundValues / int(std::max<qsizetype>(1, columns_.size())))) {
    if (!integerColumnsToAdd.isEmpty()) {
        // The column list read once serves for every test, as the table had it before the fill.
        const QStringList present = db_.columnNames(table);
        // Names are compared without case because SQLite treats column names that way and would
        // refuse to add one differing only in case.
        for (const QString& column : integerColumnsToAdd)
            if (!present.contains(column, Qt::CaseInsensitive))
                db_.exec(QStringLiteral("ALTER TABLE ") + quoted(table) + QStringLiteral(" ADD ") +
                         quoted(column) + QStringLiteral(" INTEGER"));
    }
    db_.exec(QStringLiteral("DELETE FROM ") + quoted(table));
    QStringList names;
    for (const QString& c : columns_) names << quoted(c);
    head_ = QStringLiteral("INSERT INTO ") + quoted(table) + QStringLiteral(" (") +
            names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ");
    QStringList marks;
    for (int i = 0; i < columns_.size(); ++i) marks << QStringLiteral("?");
    // For three columns the tuple is (?, ?, ?), repeated once per row when a batch is sent.
    tuple_ = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void ReportTableWriter::append(const QVariantList& row) {
    Q_ASSERT(row.size() == columns_.size());
    // Appends the row's values one by one to a flat list, matching the order of the question
    // marks; rows_ therefore has to count the rows separately.
    pending_ << row;
    if (++rows_ == rowsPerStatement_) flush();
}

void ReportTableWriter::flush() {
    // An INSERT without any tuple is not valid SQL, so an empty batch sends nothing.
    if (rows_ == 0) return;
    QStringList tuples;
    for (int i = 0; i < rows_; ++i) tuples << tuple_;
    db_.exec(head_ + tuples.join(QStringLiteral(", ")), pending_);
    pending_.clear();
    rows_ = 0;
}

void ReportTableWriter::commit() {
    // Sends the last partial batch: with ten columns and 250 rows, append has sent two batches of
    // 99 and 52 rows are left.
    flush();
    transaction_.commit();
}

namespace reportrows {

namespace {

// The left join keeps rows whose GUN_ID matches no day, with a null GUN_ADI. The rowid comes last
// in the order to keep rows of the same day as they were inserted.
ResultSet weekRows(Database& db, const char* table, const char* idColumn) {
    return db.select(QStringLiteral("SELECT w.*, g.GUN_ADI AS GUN_ADI FROM \"") + QLatin1String(table) +
                     QStringLiteral("\" w LEFT JOIN TABLO_GUN g ON g.\"INDEX\" = w.GUN_ID ORDER BY w.") +
                     QLatin1String(idColumn) + QStringLiteral(", w.GUN_ID, w.rowid"));
}

} // namespace

ResultSet days(Database& db) {
    return db.select(QStringLiteral("SELECT \"INDEX\", GUN_ADI FROM TABLO_GUN ORDER BY \"INDEX\""));
}

// Left joins keep teachers without a matching title or duty day; those names are then null.
ResultSet teachersWithNames(Database& db) {
    return db.select(
        QStringLiteral("SELECT t.\"INDEX\" AS \"INDEX\", t.ADI AS ADI, t.BRANSI AS BRANSI, u.UNVAN_ADI AS "
                       "UNVAN_ADI, t.KODU AS KODU, g.GUN_ADI AS GUN_ADI FROM TABLO_OGRETMEN t "
                       "LEFT JOIN TABLO_OGRETMEN_UNVAN u ON u.\"INDEX\" = t.UNVAN_ID "
                       "LEFT JOIN TABLO_GUN g ON g.\"INDEX\" = t.NOBET_GUN_ID ORDER BY t.\"INDEX\""));
}

// Sorted by the assignment's key, not by teacher, so one teacher's rows need not be adjacent.
ResultSet lessonsOfTeachers(Database& db) {
    return db.select(
        QStringLiteral("SELECT s.OGRETMEN_ID AS OGRETMEN_ID, d.DERS_KISA_ADI AS DERS_KISA_ADI, d.HDS AS HDS, "
                       "c.SINIF_ADI AS SINIF_ADI FROM TABLO_SOD s "
                       "LEFT JOIN TABLO_DERS d ON d.\"INDEX\" = s.DERS_ID "
                       "LEFT JOIN TABLO_SINIF c ON c.\"INDEX\" = s.SINIF_ID ORDER BY s.\"INDEX\""));
}

ResultSet teachersWithDutyDay(Database& db) {
    return db.select(QStringLiteral("SELECT t.\"INDEX\" AS \"INDEX\", t.ADI AS ADI, g.GUN_ADI AS "
                                    "NOBET_GUN_ADI FROM TABLO_OGRETMEN t LEFT JOIN TABLO_GUN g ON "
                                    "g.\"INDEX\" = t.NOBET_GUN_ID ORDER BY t.\"INDEX\""));
}

ResultSet classNames(Database& db) {
    return db.select(QStringLiteral("SELECT \"INDEX\", SINIF_ADI FROM TABLO_SINIF ORDER BY \"INDEX\""));
}

ResultSet teacherWeekRows(Database& db) {
    return weekRows(db, kTeacherWeekTable, "OGRETMEN_ID");
}

ResultSet classWeekRows(Database& db) {
    return weekRows(db, kClassWeekTable, "SINIF_ID");
}

} // namespace reportrows

} // namespace torvik
