// Shared pieces of the record operations: sort tables, yes/no texts, row reads, small helpers.
#include "RecordSupport.h"

namespace torvik {

namespace records {

// Turns query rows into plain records and supplies the small rules around them: sort clauses,
// display texts, attendance column names and hour counts. The read functions take values by column
// name from the row the query stands on and do not move it, whereas keysOf walks the whole result.
// Day and distribution arrays are addressed 1 to 7 throughout, so entry 0 is skipped in every
// loop.
QString orderBy(const QString& requested, std::initializer_list<SortColumn> allowed, const char* tieBreaker) {
    for (const SortColumn& c : allowed) {
        // The match ignores case, but the clause is built from the table's own expression. Its
        // leading blank lets it be appended straight to a statement.
        if (requested.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return QStringLiteral(" ORDER BY %1, %2")
                .arg(QLatin1String(c.expression), QLatin1String(tieBreaker));
    }
    throw DatabaseError(-1, QStringLiteral("Geçersiz sıralama sütunu: %1").arg(requested));
}

QString yesNo(bool value) {
    return value ? QStringLiteral("EVET") : QStringLiteral("HAYIR");
}

CourseRecord readCourse(const Query& q) {
    CourseRecord r;
    r.index = q.asKey(QStringLiteral("INDEX"));
    r.name = q.asText(QStringLiteral("DERS_ADI"));
    r.shortName = q.asText(QStringLiteral("DERS_KISA_ADI"));
    r.weeklyHours = q.asInt(QStringLiteral("HDS"));
    // Builds the names DAGILIM_1 to DAGILIM_7; entry 0 keeps the zero it was initialised with.
    for (int k = 1; k <= 7; ++k) r.distribution[k] = q.asInt(QStringLiteral("DAGILIM_%1").arg(k));
    r.mayBeSplit = q.asBool(QStringLiteral("BOLUNEBILIR"));
    r.mayBeJoined = q.asBool(QStringLiteral("BIRLESEBILIR"));
    return r;
}

ClassRecord readClass(const Query& q) {
    ClassRecord r;
    r.index = q.asKey(QStringLiteral("INDEX"));
    r.name = q.asText(QStringLiteral("SINIF_ADI"));
    r.level = q.asInt(QStringLiteral("SUBE_ID"));
    r.field = q.asInt(QStringLiteral("ALAN_ID"));
    r.type = q.asInt(QStringLiteral("SINIF_TIP_ID"));
    return r;
}

TeacherRecord readTeacher(const Query& q) {
    TeacherRecord r;
    r.index = q.asKey(QStringLiteral("INDEX"));
    r.name = q.asText(QStringLiteral("ADI"));
    r.subject = q.asText(QStringLiteral("BRANSI"));
    r.code = q.asText(QStringLiteral("KODU"));
    r.title = q.asInt(QStringLiteral("UNVAN_ID"));
    r.dutyDay = q.asInt(QStringLiteral("NOBET_GUN_ID"));
    return r;
}

AssignmentRecord readAssignment(const Query& q) {
    AssignmentRecord r;
    r.index = q.asKey(QStringLiteral("INDEX"));
    r.classes = q.asKey(QStringLiteral("SINIF_ID"));
    r.teachers = q.asKey(QStringLiteral("OGRETMEN_ID"));
    r.courses = q.asKey(QStringLiteral("DERS_ID"));
    r.week = q.asInt(QStringLiteral("HAFTA_NO"));
    return r;
}

// Collects the keys before the caller acts on them, because an operation that reopens the same
// query would disturb a loop still running over it. The query is left at its end, so a caller must
// reposition it before reading a row.
QVector<RowKey> keysOf(Query& q, const QString& column) {
    QVector<RowKey> keys;
    keys.reserve(q.recordCount());
    for (q.first(); !q.eof(); q.next()) keys << q.asKey(column);
    return keys;
}

} // namespace records

int CourseRecord::distributionSum() const {
    int sum = 0;
    for (int k = 1; k <= 7; ++k) sum += distribution[k];
    return sum;
}

// Entry and exit hours both count, hence the + 1: entry 3 and exit 8 give 6 hours, and entry 3
// with exit 3 gives 1. A day with either value 0 adds nothing.
int AttendanceRecord::presenceHours() const {
    int sum = 0;
    for (int d = 1; d <= 7; ++d)
        if (entryHour[d] != 0 && exitHour[d] != 0) sum += exitHour[d] - entryHour[d] + 1;
    return sum;
}

bool digitsOnly(const QString& text) {
    if (text.isEmpty()) return false;
    // Compares with '0' and '9' directly, since QChar::isDigit would also accept digits of other
    // scripts.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Day 1 with exit false gives PAZARTESI_GIRIS, day 7 with exit true gives PAZAR_CIKIS. A day
// outside 1 to 7 gives a null string, which callers must not put into a statement.
QString attendanceColumn(int day, bool exit) {
    static const char* const days[] = {"PAZARTESI", "SALI",      "CARSAMBA", "PERSEMBE",
                                       "CUMA",      "CUMARTESI", "PAZAR"};
    if (day < 1 || day > 7) return QString();
    return QLatin1String(days[day - 1]) + (exit ? QStringLiteral("_CIKIS") : QStringLiteral("_GIRIS"));
}

QString allOpenHours() {
    return QString(112, QLatin1Char('1'));
}

} // namespace torvik
