// Class and weekly attendance record operations: the checks with their two codes, adding a class
// with its six weeks, changing a week (with the placement rebuild), copying a week, and the lists.
#include "ClassLabels.h"
#include "OperatorFactory.h"
#include "RecordSupport.h"

namespace torvik {

using namespace records;

namespace {

// Keeps the classes and their weekly attendance hours in two tables, with one hours row for a
// class and a week from 0 to 5. The check methods return codes, and the message methods turn these
// into texts. The writing methods build column lists with the helpers below and pass them to
// appendRow or changeRow. The weekly operator reaches the class operator through owner(), because
// saving a week also saves the class it belongs to. Several methods read firstQuery after a helper
// has filled it, so no other read may come between the two.
const std::initializer_list<SortColumn> kClassSort{
    {"SINIF_ADI", "\"SINIF_ADI\" COLLATE TR"}, {"ALAN_ID", "\"ALAN_ID\""}, {"SUBE_ID", "\"SUBE_ID\""},
    {"SINIF_TIP_ID", "\"SINIF_TIP_ID\""},      {"INDEX", "\"INDEX\""},
};

const std::initializer_list<SortColumn> kWeekListSort{
    {"SINIF_ADI", "\"TABLO_SINIF\".\"SINIF_ADI\" COLLATE TR"},
    {"ALAN_ID", "\"TABLO_SINIF\".\"ALAN_ID\""},
    {"SUBE_ID", "\"TABLO_SINIF\".\"SUBE_ID\""},
};

QVector<QPair<QString, QVariant>> classColumns(const TSinifRecord& r) {
    return {{QStringLiteral("SINIF_ADI"), r.name},
            {QStringLiteral("SUBE_ID"), r.level},
            {QStringLiteral("ALAN_ID"), r.field},
            {QStringLiteral("SINIF_TIP_ID"), r.type}};
}

// Builds a full row of 16 columns: class key, week, then entry and exit for each of 7 days. A null
// hours pointer gives 0 for each hour, which is how addClassWithWeeks creates its blank weeks.
QVector<QPair<QString, QVariant>> weeklyColumns(RowKey classKey, int week,
                                                const TSinifGirisCikisRecord* hours) {
    QVector<QPair<QString, QVariant>> v{{QStringLiteral("SINIF_ID"), classKey},
                                        {QStringLiteral("HAFTA_NO"), week}};
    for (int d = 1; d <= 7; ++d) {
        v.push_back({attendanceColumn(d, false), hours ? hours->entryHour[d] : 0});
        v.push_back({attendanceColumn(d, true), hours ? hours->exitHour[d] : 0});
    }
    return v;
}

void readHours(const cQuery& q, TSinifGirisCikisRecord& r) {
    for (int d = 1; d <= 7; ++d) {
        r.entryHour[d] = q.asInt(attendanceColumn(d, false));
        r.exitHour[d] = q.asInt(attendanceColumn(d, true));
    }
}

void selectSameName(cQuery& q, const TSinifRecord& r) {
    cBaseDatabaseTableOperator::runStatement(
        q, QStringLiteral("SELECT * FROM \"TABLO_SINIF\" WHERE \"SINIF_ADI\" = ?"), {r.name});
}

} // namespace

// ---- classes ----

TSinifRecordResult cTabloSinifOperator::loadClass(RowKey key) {
    runStatement(firstQuery, QStringLiteral("SELECT * FROM \"TABLO_SINIF\" WHERE \"INDEX\" = %1").arg(key));
    TSinifRecordResult r;
    r.index = key;
    if (firstQuery.recordCount() != 1) return r;
    static_cast<TSinifRecord&>(r) = readClass(firstQuery);
    r.found = true;
    return r;
}

int cTabloSinifOperator::checkNewClassName(const TSinifRecord& r) {
    selectSameName(firstQuery, r);
    // An empty name gives 2, but a stored row with the same text overrides it with 1. An empty
    // name therefore gives 1 once a class with an empty name exists.
    int code = r.name.isEmpty() ? 2 : 0;
    if (!firstQuery.isEmpty()) code = 1;
    return code;
}

int cTabloSinifOperator::checkChangedClassName(const TSinifRecord& r) {
    selectSameName(firstQuery, r);
    const int n = firstQuery.recordCount();
    // A single match is fine when it is the class itself. Saving class 5 under its old name finds
    // row 5 and gives 0; taking the name of class 8 finds row 8 and gives 1.
    if (n == 1) return firstQuery.asKey(QStringLiteral("INDEX")) == r.index ? 0 : 1;
    return n > 1 ? 3 : 0;
}

QString cTabloSinifOperator::classNameMessage(int code) const {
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

RowKey cTabloSinifOperator::addClass(const TSinifRecord& r) {
    return appendRow(classColumns(r));
}

bool cTabloSinifOperator::changeClass(const TSinifRecord& r) {
    return changeRow(r.index, classColumns(r));
}

void cTabloSinifOperator::deleteClass(RowKey key) {
    // The class row, its week rows and its entries in sod() go in one transaction, so a failing
    // step cannot leave week rows of a deleted class.
    Transaction t(*connection());
    deleteByKey(key);
    owner()->sinifGirisCikis().thirdQuery.execute(
        QStringLiteral("DELETE FROM \"TABLO_SINIF_GIRIS_CIKIS\" WHERE \"SINIF_ID\" = %1").arg(key));
    owner()->sod().deleteForClass(key);
    t.commit();
}

ListItems cTabloSinifOperator::fillClassPicker(const QString& sortColumn, const QString& typedText,
                                               bool keepResult) {
    // With keepResult the rows already fetched are reused and just the filter changes, so
    // sortColumn has no effect then. The statement still runs when no result is open or the open
    // one lacks a tested column.
    if (!keepResult || !firstQuery.active() || !firstQuery.hasField(QStringLiteral("SINIF_ADI")) ||
        !firstQuery.hasField(QStringLiteral("SINIF_TIP_ID")))
        runStatement(firstQuery,
                     QStringLiteral("SELECT * FROM \"TABLO_SINIF\"") + orderBy(sortColumn, kClassSort));
    filterResult(firstQuery, cFilter::beginsWith(QStringLiteral("SINIF_ADI"), typedText));
    ListItems items;
    items.reserve(firstQuery.recordCount());
    for (firstQuery.first(); !firstQuery.eof(); firstQuery.next())
        items.push_back({firstQuery.asText(QStringLiteral("SINIF_ADI")),
                         {QString::number(firstQuery.asInt(QStringLiteral("ALAN_ID"))),
                          QString::number(firstQuery.asInt(QStringLiteral("SINIF_TIP_ID")))},
                         firstQuery.asKey(QStringLiteral("INDEX")),
                         {}});
    return items;
}

QString cTabloSinifOperator::fieldLabel(int code) {
    return fieldName(code);
}

QString cTabloSinifOperator::levelLabel(int code) {
    return levelName(code);
}

WeekFigures cTabloSinifOperator::weekFigures(RowKey classKey) {
    WeekFigures f;
    for (int w = 0; w <= 5; ++w) {
        runStatement(firstQuery,
                     QStringLiteral("SELECT * FROM \"TABLO_SINIF_GIRIS_CIKIS\" WHERE \"SINIF_ID\" = %1 "
                                    "AND \"HAFTA_NO\" = %2")
                         .arg(classKey)
                         .arg(w));
        // A week without an hours row is skipped whole: its booked figure keeps its initial value
        // too, even if assignments exist for it.
        if (firstQuery.isEmpty()) continue;
        TSinifGirisCikisRecord row;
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

TSinifGirisCikisRecordResult cTabloSinifGirisCikisOperator::loadWeeklyRow(RowKey key) {
    runStatement(firstQuery,
                 QStringLiteral("SELECT * FROM \"TABLO_SINIF_GIRIS_CIKIS\" WHERE \"INDEX\" = %1").arg(key));
    TSinifGirisCikisRecordResult r;
    if (firstQuery.recordCount() != 1) return r;
    r.found = true;
    r.index = firstQuery.asKey(QStringLiteral("INDEX"));
    r.sinif.index = firstQuery.asKey(QStringLiteral("SINIF_ID"));
    r.week = firstQuery.asInt(QStringLiteral("HAFTA_NO"));
    readHours(firstQuery, r);
    // The class is loaded after the week's own fields have been copied out. If it is gone, r.sinif
    // holds the index alone and found stays true, as it speaks of the week row.
    const TSinifRecordResult c = owner()->sinif().loadClass(r.sinif.index);
    if (c.found) r.sinif = c;
    return r;
}

// Returns -1 both when no row matches and when several do. The check methods tell these apart by
// reading recordCount from firstQuery right after the call, so the result must stay open.
RowKey cTabloSinifGirisCikisOperator::findWeeklyRow(RowKey classKey, int week) {
    runStatement(firstQuery,
                 QStringLiteral("SELECT * FROM \"TABLO_SINIF_GIRIS_CIKIS\" WHERE (\"SINIF_ID\" = %1) "
                                "AND (\"HAFTA_NO\" = %2)")
                     .arg(classKey)
                     .arg(week));
    return firstQuery.recordCount() == 1 ? firstQuery.asKey(QStringLiteral("INDEX")) : -1;
}

bool cTabloSinifGirisCikisOperator::hourPairValid(int entry, int exit) {
    // Hours run from 0 to 16 and exit may equal entry, so 0 and 0 passes. 1 and 8 passes as well;
    // 5 and 4 fails on the order, 1 and 17 on the upper bound.
    return entry >= 0 && exit >= entry && exit < 17;
}

bool cTabloSinifGirisCikisOperator::hoursValid(const TSinifGirisCikisRecord& r) {
    for (int d = 1; d <= 7; ++d)
        if (!hourPairValid(r.entryHour[d], r.exitHour[d])) return false;
    return true;
}

ClassWeekCodes cTabloSinifGirisCikisOperator::checkNewClassWithWeek(const TSinifGirisCikisRecord& r) {
    ClassWeekCodes c;
    c.nameCode = owner()->sinif().checkNewClassName(r.sinif);
    findWeeklyRow(r.sinif.index, r.week);
    if (!hoursValid(r))
        c.weekCode = 2;
    else if (firstQuery.recordCount() == 1)
        c.weekCode = 1;
    else if (firstQuery.recordCount() > 1)
        c.weekCode = 3;
    return c;
}

ClassWeekCodes cTabloSinifGirisCikisOperator::checkChangedWeek(const TSinifGirisCikisRecord& r) {
    ClassWeekCodes c;
    c.nameCode = owner()->sinif().checkChangedClassName(r.sinif);
    findWeeklyRow(r.sinif.index, r.week);
    const int n = firstQuery.recordCount();
    // Wrong hours are reported before any clash of rows. A single row counts as a clash when its
    // key differs from r.index; finding the edited row itself is no clash.
    if (!hoursValid(r))
        c.weekCode = 2;
    else if (n == 1 && firstQuery.asKey(QStringLiteral("INDEX")) != r.index)
        c.weekCode = 1;
    else if (n > 1)
        c.weekCode = 3;
    return c;
}

QString cTabloSinifGirisCikisOperator::weeklyMessage(int code) const {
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

QStringList cTabloSinifGirisCikisOperator::weekMessages(const ClassWeekCodes& codes) {
    QStringList texts;
    const QString name = owner()->sinif().classNameMessage(codes.nameCode);
    if (!name.isEmpty()) texts << name;
    const QString week = weeklyMessage(codes.weekCode);
    if (!week.isEmpty()) texts << week;
    return texts;
}

bool cTabloSinifGirisCikisOperator::addClassWithWeeks(TSinifGirisCikisRecord& r) {
    Transaction t(*connection());
    auto& sinif = owner()->sinif();
    if (sinif.checkNewClassName(r.sinif) != 0) return false;
    // The new key goes into r.sinif.index at once, because the week rows refer to it and
    // changeWeek finds the class by it. The caller's record keeps it.
    r.sinif.index = sinif.addClass(r.sinif);
    // Each week gets a row with zero hours, so that a later change finds one to edit. changeWeek
    // below then fills r.week alone: with r.week 2, the weeks 0, 1, 3, 4 and 5 stay at 0.
    for (int w = 0; w <= 5; ++w) appendRow(weeklyColumns(r.sinif.index, w, nullptr));
    r.index = findWeeklyRow(r.sinif.index, r.week);
    changeWeek(r);
    t.commit();
    return true;
}

bool cTabloSinifGirisCikisOperator::changeWeek(const TSinifGirisCikisRecord& r, bool rebuildPlacements) {
    Transaction t(*connection());
    auto& sinif = owner()->sinif();
    runStatement(
        thirdQuery,
        QStringLiteral("SELECT * FROM \"TABLO_SINIF_GIRIS_CIKIS\" WHERE \"INDEX\" = %1").arg(r.index));
    bool written = false;
    // Both conditions are tested before any write: exactly one row must have r.index, and the
    // class name must be unused or its own. If either fails, neither the class nor the week row is
    // changed.
    if (thirdQuery.recordCount() == 1 && sinif.checkChangedClassName(r.sinif) == 0) {
        sinif.changeClass(r.sinif);
        // Class key and week are written again along with the hours, so r must hold the right
        // ones; other values would move the row to another class or week.
        written = changeRow(r.index, weeklyColumns(r.sinif.index, r.week, &r));
    }
    if (rebuildPlacements) owner()->sod().rebuildForClass(r.sinif.index);
    t.commit();
    return written;
}

void cTabloSinifGirisCikisOperator::copyWeek(int sourceWeek, int targetWeek) {
    // Onto itself the copy would first delete the very rows it is about to copy.
    if (sourceWeek == targetWeek) return;
    Transaction t(*connection());
    // The target rows go first, so a class without a row in sourceWeek ends up without one in
    // targetWeek too.
    thirdQuery.execute(
        QStringLiteral("DELETE FROM \"TABLO_SINIF_GIRIS_CIKIS\" WHERE \"HAFTA_NO\" = %1").arg(targetWeek));
    runStatement(
        thirdQuery,
        QStringLiteral("SELECT * FROM \"TABLO_SINIF_GIRIS_CIKIS\" WHERE \"HAFTA_NO\" = %1 ORDER BY \"INDEX\"")
            .arg(sourceWeek));
    // The source rows are collected before the first append, so the loop does not walk a result
    // while rows are added to the same table.
    QVector<TSinifGirisCikisRecord> buffer;
    buffer.reserve(thirdQuery.recordCount());
    for (thirdQuery.first(); !thirdQuery.eof(); thirdQuery.next()) {
        TSinifGirisCikisRecord row;
        row.sinif.index = thirdQuery.asKey(QStringLiteral("SINIF_ID"));
        row.week = targetWeek;
        readHours(thirdQuery, row);
        buffer.push_back(row);
    }
    for (const auto& row : buffer) appendRow(weeklyColumns(row.sinif.index, targetWeek, &row));
    t.commit();
}

WeekList cTabloSinifGirisCikisOperator::fillWeekList(const QString& sortColumn, int week) {
    const QString w = QStringLiteral("\"TABLO_SINIF_GIRIS_CIKIS\"");
    const QString s = QStringLiteral("\"TABLO_SINIF\"");
    // Both tables have an INDEX column, so each gets an alias. SGC_INDEX becomes the item's data,
    // which makes a list entry stand for the week row and not the class.
    QString sql = QStringLiteral("SELECT ") + w + QStringLiteral(".\"INDEX\" AS SGC_INDEX,");
    QStringList cols{QStringLiteral("SINIF_ID"), QStringLiteral("HAFTA_NO")};
    for (int d = 1; d <= 7; ++d) cols << attendanceColumn(d, false) << attendanceColumn(d, true);
    for (const QString& c : cols) sql += w + QStringLiteral(".\"") + c + QStringLiteral("\" ,");
    sql += s + QStringLiteral(".\"INDEX\" AS SINIF_INDEX,") + s + QStringLiteral(".\"SINIF_ADI\", ") + s +
           QStringLiteral(".\"ALAN_ID\", ") + s + QStringLiteral(".\"SUBE_ID\" ");
    sql += QStringLiteral(" FROM ") + w + QStringLiteral(" , ") + s;
    // The join leaves out week rows whose class is gone, and classes without a row for this week.
    sql +=
        QStringLiteral(" WHERE ") + w + QStringLiteral(".\"SINIF_ID\" = ") + s + QStringLiteral(".\"INDEX\"");
    sql += QStringLiteral(" AND ") + w + QStringLiteral(".\"HAFTA_NO\" = ") + QString::number(week);
    sql += orderBy(sortColumn, kWeekListSort, "\"TABLO_SINIF\".\"INDEX\"");

    cQuery q(connection());
    q.open(sql);
    WeekList list;
    list.items.reserve(q.recordCount());
    for (q.first(); !q.eof(); q.next()) {
        ListItem item;
        item.caption = q.asText(QStringLiteral("SINIF_ADI"));
        item.data = q.asInt(QStringLiteral("SGC_INDEX"));
        item.subItems << cTabloSinifOperator::fieldLabel(q.asInt(QStringLiteral("ALAN_ID")))
                      << cTabloSinifOperator::levelLabel(q.asInt(QStringLiteral("SUBE_ID")));
        for (int d = 1; d <= 7; ++d)
            item.subItems << hourRangeText(q.asText(attendanceColumn(d, false)),
                                           q.asText(attendanceColumn(d, true)));
        list.items.push_back(item);
    }
    // Counts classes without a row in this week too, so it can be larger than the number of items.
    list.classCount = connection()->scalar(QStringLiteral("SELECT COUNT(*) FROM \"TABLO_SINIF\"")).toInt();
    return list;
}

QString cTabloSinifGirisCikisOperator::hourRangeText(const QString& entry, const QString& exit) {
    // Just a pair of zeros gives an empty cell: "1" and "8" give "1 - 8", and "0" and "3" give "0
    // - 3".
    if (entry == QLatin1String("0") && exit == QLatin1String("0")) return QString();
    return entry + QStringLiteral(" - ") + exit;
}

} // namespace torvik
