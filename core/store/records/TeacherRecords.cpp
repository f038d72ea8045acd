// Teacher record operations: load, the checks, add/change/delete (freeing the teacher's
// assignments), the list and the picker, the booked hours per week, the daily maximum and the
// closed-hours texts.
#include "RecordSupport.h"
#include "SchoolTables.h"

#include <algorithm>

namespace torvik {

using namespace records;

namespace {

// Stores teachers and answers questions about their hours and limits. The add and change methods
// write whatever they are given, so a caller has to run the matching check first and can turn its
// code into a text with teacherMessage. Checks, lists and single loads share firstQuery, and each
// statement replaces the rows of the one before. Deleting reaches into the assignment and
// placement tables through owner(). Closed hours are kept as one text column for each of six weeks
// and are changed apart from the teacher's other data.
const std::initializer_list<SortColumn> kTeacherSort{
    {"ADI", "\"ADI\" COLLATE TR"},
    {"BRANSI", "\"BRANSI\" COLLATE TR"},
    {"KODU", "\"KODU\" COLLATE TR"},
    {"INDEX", "\"INDEX\""},
};

QVector<QPair<QString, QVariant>> teacherColumns(const TeacherRecord& r) {
    return {{QStringLiteral("ADI"), r.name},
            {QStringLiteral("BRANSI"), r.subject},
            {QStringLiteral("KODU"), r.code},
            {QStringLiteral("UNVAN_ID"), r.title},
            {QStringLiteral("NOBET_GUN_ID"), r.dutyDay}};
}

// Weeks count from 0 and columns from 1, so week 0 is KAPALI_SAAT_TABLOSU_1 and week 5 is
// KAPALI_SAAT_TABLOSU_6.
QString closedHoursColumn(int week) {
    return QStringLiteral("KAPALI_SAAT_TABLOSU_%1").arg(week + 1);
}

ListItems teacherItems(Query& q) {
    ListItems items;
    items.reserve(q.recordCount());
    for (q.first(); !q.eof(); q.next())
        items.push_back({q.asText(QStringLiteral("ADI")),
                         {q.asText(QStringLiteral("BRANSI")), q.asText(QStringLiteral("KODU"))},
                         q.asKey(QStringLiteral("INDEX")),
                         {}});
    return items;
}

// The code of one of the two steps of a check: rows whose column equals the text.
int clashCode(Query& q, const QString& column, const QString& text, RowKey ownIndex, bool changed,
              int clash) {
    TableOperator::runStatement(
        q, QStringLiteral("SELECT * FROM \"TABLO_OGRETMEN\" WHERE \"%1\" = ?").arg(column), {text});
    const int n = q.recordCount();
    if (n > 1) return 3;
    // For a new teacher any single match is a clash. For a changed one the match may be the
    // teacher itself: with ownIndex 7, finding row 7 gives 0 and finding row 9 gives the clash
    // code.
    if (n == 1 && (!changed || q.asKey(QStringLiteral("INDEX")) != ownIndex)) return clash;
    return 0;
}

} // namespace

TeacherRecordResult TeacherTable::loadTeacher(RowKey key) {
    runStatement(firstQuery,
                 QStringLiteral("SELECT * FROM \"TABLO_OGRETMEN\" WHERE \"INDEX\" = %1").arg(key));
    TeacherRecordResult r;
    if (firstQuery.recordCount() != 1) return r;
    static_cast<TeacherRecord&>(r) = readTeacher(firstQuery);
    r.found = true;
    return r;
}

int TeacherTable::checkNewTeacher(const TeacherRecord& r) {
    int code = 0;
    // The two steps run in this order because the later one wins: a nonzero result for KODU
    // replaces the one for ADI, while 0 leaves it. With both taken, 2 is set first and then 1.
    if (int c = clashCode(firstQuery, QStringLiteral("ADI"), r.name, r.index, false, 2)) code = c;
    if (int c = clashCode(firstQuery, QStringLiteral("KODU"), r.code, r.index, false, 1)) code = c;
    return code;
}

int TeacherTable::checkChangedTeacher(const TeacherRecord& r) {
    int code = 0;
    if (int c = clashCode(firstQuery, QStringLiteral("ADI"), r.name, r.index, true, 2)) code = c;
    if (int c = clashCode(firstQuery, QStringLiteral("KODU"), r.code, r.index, true, 1)) code = c;
    return code;
}

QString TeacherTable::teacherMessage(int code) const {
    switch (code) {
    case 1:
        return QStringLiteral("Kod");
    case 2:
        return QStringLiteral("Ad");
    case 3:
        return QStringLiteral("Fatal");
    default:
        return QString();
    }
}

bool TeacherTable::addTeacher(const TeacherRecord& r, RowKey* newKey) {
    auto values = teacherColumns(r);
    values.push_back({QStringLiteral("MAX_SAAT_ADEDI"), 16});
    for (int w = 0; w <= 5; ++w) values.push_back({closedHoursColumn(w), allOpenHours()});
    // The key is chosen by appendRow, so r.index is not used. A caller that needs the new key
    // passes newKey; a null pointer is allowed.
    const RowKey key = appendRow(values);
    if (newKey) *newKey = key;
    return true;
}

bool TeacherTable::changeTeacher(const TeacherRecord& r) {
    changeRow(r.index, teacherColumns(r));
    return true;
}

void TeacherTable::deleteTeacher(RowKey key) {
    Transaction t(*connection());
    deleteByKey(key);
    auto& assignments = owner()->assignments();
    runStatement(assignments.thirdQuery,
                 QStringLiteral("SELECT * FROM \"TABLO_SOD\" WHERE \"OGRETMEN_ID\" = %1").arg(key));
    // The keys are collected before the update, because afterwards no row carries this teacher any
    // more. If teacher 4 has the rows 10 and 12, both are set to -1 and then the placements of 10
    // and 12 are deleted.
    const QVector<RowKey> rows = keysOf(assignments.thirdQuery);
    assignments.thirdQuery.execute(
        QStringLiteral("UPDATE \"TABLO_SOD\" SET \"OGRETMEN_ID\" = -1 WHERE \"OGRETMEN_ID\" = %1").arg(key));
    for (RowKey row : rows) owner()->placements().deletePlacements(row);
    // Nor does it teach a lesson beside another teacher any more.
    connection()->exec(QStringLiteral("DELETE FROM \"TABLO_SOD_OGRETMEN\" WHERE \"OGRETMEN_ID\" = ?"),
                       {QVariant::fromValue(key)});
    t.commit();
}

ListItems TeacherTable::fillTeacherList(const QString& sortColumn) {
    runStatement(firstQuery,
                 QStringLiteral("SELECT * FROM \"TABLO_OGRETMEN\"") + orderBy(sortColumn, kTeacherSort));
    return teacherItems(firstQuery);
}

ListItems TeacherTable::fillTeacherPicker(const QString& sortColumn, const QString& typedName,
                                          const QString& typedSubject, bool keepResult) {
    // Reuse of the open result needs both columns the filter below works on. Reused rows keep
    // their old order, whatever sortColumn says.
    if (!keepResult || !firstQuery.active() || !firstQuery.hasField(QStringLiteral("ADI")) ||
        !firstQuery.hasField(QStringLiteral("BRANSI")))
        runStatement(firstQuery,
                     QStringLiteral("SELECT * FROM \"TABLO_OGRETMEN\"") + orderBy(sortColumn, kTeacherSort));
    RowFilter filter;
    filter.andBeginsWith(QStringLiteral("ADI"), typedName)
        .andBeginsWith(QStringLiteral("BRANSI"), typedSubject);
    filterResult(firstQuery, filter);
    return teacherItems(firstQuery);
}

std::array<int, 6> TeacherTable::weeklyBookedHours(RowKey key) {
    std::array<int, 6> hours{};
    const ResultSet rs = connection()->select(
        QStringLiteral("SELECT \"TABLO_SOD\".\"HAFTA_NO\", TOTAL(\"TABLO_DERS\".\"HDS\") FROM \"TABLO_SOD\", "
                       "\"TABLO_DERS\" WHERE \"TABLO_SOD\".\"DERS_ID\" = \"TABLO_DERS\".\"INDEX\" AND "
                       "\"TABLO_SOD\".\"OGRETMEN_ID\" = %1 GROUP BY \"TABLO_SOD\".\"HAFTA_NO\"")
            .arg(key));
    for (const auto& row : rs.rows) {
        const int w = row.value(0).toInt();
        // Weeks without assignments are missing from the grouped result and stay 0. The range test
        // keeps a stored week outside 0 to 5 from writing past the array.
        if (w >= 0 && w <= 5) hours[w] = row.value(1).toInt();
    }
    return hours;
}

void TeacherTable::setDailyMaximum(int value) {
    thirdQuery.execute(QStringLiteral("UPDATE \"TABLO_OGRETMEN\" SET \"MAX_SAAT_ADEDI\" = %1").arg(value));
}

int TeacherTable::dailyMaximum() {
    // Key order makes the first row the teacher with the smallest key, so the answer does not vary
    // between calls.
    selectAll();
    return firstQuery.isEmpty() ? 0 : firstQuery.asInt(QStringLiteral("MAX_SAAT_ADEDI"));
}

bool TeacherTable::setClosedHours(RowKey key, int week, const QString& table) {
    // Everything is tested before the write, so a refused text leaves the stored one as it was. A
    // text of 111 characters, or one with a "2" in it, is refused.
    if (week < 0 || week > 5 || table.size() != 112) return false;
    for (QChar c : table)
        if (c != QLatin1Char('0') && c != QLatin1Char('1')) return false;
    return changeRow(key, {{closedHoursColumn(week), table}});
}

QString TeacherTable::closedHours(RowKey key, int week) {
    if (week < 0 || week > 5) return QString();
    return lookupColumn(key, closedHoursColumn(week), false).toString();
}

TeacherLimits TeacherTable::limits(RowKey key) {
    runStatement(firstQuery, QStringLiteral("SELECT * FROM \"TABLO_OGRETMEN\" WHERE \"INDEX\" = %1").arg(key));
    TeacherLimits l;
    // The presence of OZEL_MAX_SAAT stands for all four limit columns. Without it, or without
    // exactly one matching row, the initial values of TeacherLimits are returned.
    if (firstQuery.recordCount() != 1 || !firstQuery.hasField(QStringLiteral("OZEL_MAX_SAAT"))) return l;
    // Anything below -1 is read as -1, so -5 gives -1 while 0 stays 0. setLimits applies the same
    // bound when writing.
    l.dailyMaximum = std::max(-1, firstQuery.asInt(QStringLiteral("OZEL_MAX_SAAT")));
    l.gapMaximum = std::max(-1, firstQuery.asInt(QStringLiteral("MAX_KARNIYARIK")));
    l.dayMaximum = std::max(-1, firstQuery.asInt(QStringLiteral("MAX_GUN")));
    l.gapsBetweenOpenHours = firstQuery.asInt(QStringLiteral("KARNIYARIK_ACIK_SAAT")) != 0;
    return l;
}

bool TeacherTable::setLimits(RowKey key, const TeacherLimits& value) {
    return changeRow(key, {{QStringLiteral("OZEL_MAX_SAAT"), std::max(-1, value.dailyMaximum)},
                           {QStringLiteral("MAX_KARNIYARIK"), std::max(-1, value.gapMaximum)},
                           {QStringLiteral("MAX_GUN"), std::max(-1, value.dayMaximum)},
                           {QStringLiteral("KARNIYARIK_ACIK_SAAT"), value.gapsBetweenOpenHours ? 1 : 0}});
}

} // namespace torvik
