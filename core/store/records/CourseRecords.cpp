// Course record operations: load, find a variant, the two checks, add/change/delete with their
// cascades, the three lists and the distribution conversions.
#include "RecordSupport.h"
#include "SchoolTables.h"

namespace torvik {

using namespace records;

namespace {

// Maps each accepted sort name to the text used for ordering. The two name columns carry the TR
// collation so that Turkish letters sort in their own order.
const std::initializer_list<SortColumn> kCourseSort{
    {"DERS_ADI", "\"DERS_ADI\" COLLATE TR"},
    {"DERS_KISA_ADI", "\"DERS_KISA_ADI\" COLLATE TR"},
    {"HDS", "\"HDS\""},
    {"INDEX", "\"INDEX\""},
};

// Columns shared by add and change. INDEX is left out on purpose: appendRow supplies the key of a
// new row, and changeRow receives it separately.
QVector<QPair<QString, QVariant>> courseColumns(const CourseRecord& r) {
    QVector<QPair<QString, QVariant>> v{{QStringLiteral("DERS_ADI"), r.name},
                                        {QStringLiteral("DERS_KISA_ADI"), r.shortName},
                                        {QStringLiteral("HDS"), r.weeklyHours}};
    // Entries 1 to 7 go to DAGILIM_1 to DAGILIM_7; slot 0 of the distribution is not stored.
    for (int k = 1; k <= 7; ++k) v.push_back({QStringLiteral("DAGILIM_%1").arg(k), r.distribution[k]});
    v.push_back({QStringLiteral("BOLUNEBILIR"), r.mayBeSplit ? 1 : 0});
    v.push_back({QStringLiteral("BIRLESEBILIR"), r.mayBeJoined ? 1 : 0});
    return v;
}

} // namespace

CourseRecordResult CourseTable::loadCourse(RowKey key) {
    runStatement(firstQuery, QStringLiteral("SELECT * FROM \"TABLO_DERS\" WHERE \"INDEX\"=%1").arg(key));
    CourseRecordResult r;
    // A missing key and a key held by several rows end the same way: the result goes back without
    // found being set.
    if (firstQuery.recordCount() != 1) return r;
    // The cast assigns only the CourseRecord part of the result, which is why found is set
    // separately below.
    static_cast<CourseRecord&>(r) = readCourse(firstQuery);
    r.index = key;
    r.found = true;
    return r;
}

CourseRecordResult CourseTable::findCourseVariant(const QString& shortName, int weeklyHours) {
    selectAll();
    filterResult(firstQuery, RowFilter::equals(QStringLiteral("DERS_KISA_ADI"), shortName)
                                 .andEquals(QStringLiteral("HDS"), weeklyHours));
    if (firstQuery.isEmpty()) return {};
    // loadCourse runs its own statement on firstQuery and so replaces the filtered result. The key
    // is read from the current row before that happens.
    return loadCourse(firstQuery.asKey(QStringLiteral("INDEX")));
}

namespace {
// The rows sharing the record's short name and weekly hours, on the given query.
void selectSameVariant(Query& q, const CourseRecord& r) {
    // The short name is bound as a parameter, so a quote in it cannot break the statement; the
    // hours are a plain integer and go in as text.
    TableOperator::runStatement(
        q,
        QStringLiteral("SELECT * FROM \"TABLO_DERS\" WHERE \"DERS_KISA_ADI\" = ? AND \"HDS\" = %1")
            .arg(r.weeklyHours),
        {r.shortName});
}
} // namespace

int CourseTable::checkNewCourse(const CourseRecord& r) {
    selectSameVariant(firstQuery, r);
    // A wrong sum wins over a duplicate: 6 weekly hours with entries 2, 2, 1 add up to 5 and give
    // 1 even if the variant exists.
    if (r.distributionSum() != r.weeklyHours) return 1;
    return firstQuery.isEmpty() ? 0 : 2;
}

int CourseTable::checkChangedCourse(const CourseRecord& r) {
    selectSameVariant(firstQuery, r);
    if (r.distributionSum() != r.weeklyHours) return 1;
    const int n = firstQuery.recordCount();
    // A single match is fine when it is the record's own row, as when only the name changed. No
    // match means the new short name and hours are free; several mean the table held duplicates
    // before this change.
    if (n == 1) return firstQuery.asKey(QStringLiteral("INDEX")) == r.index ? 0 : 2;
    return n > 1 ? 3 : 0;
}

QString CourseTable::checkMessage(int code) const {
    switch (code) {
    case 1:
        return QStringLiteral("Hatalı dagilim. Dağılımı kontrol edin");
    case 2:
        return QStringLiteral("Aynı Dersten birden fazla kaydedemezsiniz.");
    case 3:
        return QStringLiteral("Bozuk Kayit, TabloAdi: ") + tableName();
    default:
        return QString();
    }
}

// Does not run checkNewCourse itself; the caller must do so first, or a second row of the same
// variant can be stored.
bool CourseTable::addCourse(const CourseRecord& r, RowKey* newKey) {
    const RowKey key = appendRow(courseColumns(r));
    if (newKey) *newKey = key;
    return true;
}

bool CourseTable::changeCourse(const CourseRecord& r, bool rebuildPlacements) {
    // The course row and its rebuilt placements belong to one transaction, so neither is committed
    // without the other. The early return leaves before the commit.
    Transaction t(*connection());
    if (!changeRow(r.index, courseColumns(r))) return false;
    if (rebuildPlacements) owner()->assignments().rebuildForCourse(r.index);
    t.commit();
    return true;
}

void CourseTable::deleteCourse(RowKey key) {
    // One transaction covers the course and everything deleteForCourse removes, so no assignment
    // is left naming a deleted course.
    Transaction t(*connection());
    deleteByKey(key);
    owner()->assignments().deleteForCourse(key);
    t.commit();
}

ListItems CourseTable::fillCourseList(const QString& sortColumn) {
    runStatement(firstQuery,
                 QStringLiteral("SELECT * FROM \"TABLO_DERS\"") + orderBy(sortColumn, kCourseSort));
    ListItems items;
    items.reserve(firstQuery.recordCount());
    for (firstQuery.first(); !firstQuery.eof(); firstQuery.next()) {
        const CourseRecord c = readCourse(firstQuery);
        // The distribution is shown as one number: entries 2, 2, 1 grow through 2 and 22 to 221.
        // The order of these texts is the order of the list's columns.
        items.push_back({c.name,
                         {c.shortName, QString::number(c.weeklyHours),
                          QString::number(distributionToNumber(c.distribution)), yesNo(c.mayBeSplit),
                          yesNo(c.mayBeJoined)},
                         c.index,
                         {}});
    }
    return items;
}

ListItems CourseTable::fillCoursePicker(const QString& sortColumn, const QString& typedText,
                                        bool keepResult) {
    // A kept result must still be the course table; anything else is fetched again.
    if (!keepResult || !firstQuery.active() || !firstQuery.hasField(QStringLiteral("DERS_ADI")) ||
        !firstQuery.hasField(QStringLiteral("HDS")))
        runStatement(firstQuery,
                     QStringLiteral("SELECT * FROM \"TABLO_DERS\"") + orderBy(sortColumn, kCourseSort));
    // Applied to a kept result as well as a fresh one, so typing on needs no new fetch. With a
    // kept result sortColumn has no effect, and the rows stay in their earlier order.
    filterResult(firstQuery, RowFilter::beginsWith(QStringLiteral("DERS_ADI"), typedText));
    ListItems items;
    items.reserve(firstQuery.recordCount());
    for (firstQuery.first(); !firstQuery.eof(); firstQuery.next())
        items.push_back({firstQuery.asText(QStringLiteral("DERS_ADI")),
                         {firstQuery.asText(QStringLiteral("DERS_KISA_ADI")),
                          QString::number(firstQuery.asInt(QStringLiteral("HDS")))},
                         firstQuery.asKey(QStringLiteral("INDEX")),
                         {}});
    return items;
}

ListItems CourseTable::fillCoursesNotChosen(const QStringList& leaveOut, const QString& sortColumn) {
    runStatement(firstQuery,
                 QStringLiteral("SELECT * FROM \"TABLO_DERS\"") + orderBy(sortColumn, kCourseSort));
    ListItems items;
    for (firstQuery.first(); !firstQuery.eof(); firstQuery.next()) {
        const QString shortName = firstQuery.asText(QStringLiteral("DERS_KISA_ADI"));
        // One short name leaves out all its variants, whatever their weekly hours. Case counts:
        // leaving out MAT still lists mat.
        if (leaveOut.contains(shortName, Qt::CaseSensitive)) continue;
        items.push_back({shortName,
                         {QString::number(firstQuery.asInt(QStringLiteral("HDS")))},
                         firstQuery.asKey(QStringLiteral("INDEX")),
                         {}});
    }
    return items;
}

Distribution CourseTable::distributionFromNumber(qint64 n) {
    Distribution d{};
    if (n < 0) return d; // typed numbers are never negative; nothing sensible to store
    // Takes digits from the right: 305 gives entry 1 = 5, entry 2 = 0 and entry 3 = 3, then n is 0
    // and the remaining entries become 0.
    for (int k = 1; k <= 7; ++k) {
        d[k] = int(n % 10);
        n = (n - d[k]) / 10;
    }
    return d;
}

qint64 CourseTable::distributionToNumber(const Distribution& d) {
    qint64 n = 0;
    // Skipped zeros leave no gap, so entries 5, 0, 3 give 53 and the positions cannot be read back
    // from the number. An all-zero distribution gives 0.
    for (int k = 1; k <= 7; ++k)
        if (d[k] != 0) n = n * 10 + d[k];
    return n;
}

} // namespace torvik
