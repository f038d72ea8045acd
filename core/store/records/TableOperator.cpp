// Generic table operations. Keys are written into statements as decimal numbers; the table name is
// the operator's own constant.
#include "TableOperator.h"

namespace torvik {

// Carries the row operations that the table classes build on, working on the table named at
// construction. connect has to run before anything else, since it gives the three queries their
// connection. Reads land in firstQuery and replace what it held, while writes go through
// thirdQuery. Appending also reads, because it asks nextFreeKey for a key, so a result open in
// firstQuery does not survive appendRow.
TableOperator::TableOperator(SchoolTables* owner, const QString& tableName)
    : tableName_(tableName), owner_(owner) {}

void TableOperator::connect(Database* connection) {
    firstQuery.setConnection(connection);
    secondQuery.setConnection(connection);
    thirdQuery.setConnection(connection);
}

void TableOperator::runStatement(Query& query, const QString& sql, const QVariantList& params) {
    query.open(sql, params);
}

void TableOperator::filterResult(Query& query, const RowFilter& filter) {
    query.setFilter(filter);
}

void TableOperator::selectAll() {
    runStatement(firstQuery, QStringLiteral("SELECT * FROM \"%1\" ORDER BY \"INDEX\"").arg(tableName_));
}

void TableOperator::deleteAll() {
    thirdQuery.execute(QStringLiteral("DELETE FROM \"%1\"").arg(tableName_));
}

RowKey TableOperator::nextFreeKey() {
    runStatement(firstQuery, QStringLiteral("SELECT MAX(\"INDEX\") AS MAXINDEX FROM \"%1\"").arg(tableName_));
    if (firstQuery.isEmpty()) return 1;
    const QVariant v = firstQuery.value(QStringLiteral("MAXINDEX"));
    // MAX over an empty table yields one row holding NULL, hence this second test. Keys 1, 2 and 5
    // give 6; once row 5 is deleted the next key is 3, so keys at the top are used again.
    return v.isNull() ? 1 : v.toLongLong() + 1;
}

RowKey TableOperator::smallestKey() {
    runStatement(firstQuery, QStringLiteral("SELECT MIN(\"INDEX\") AS MININDEX FROM \"%1\"").arg(tableName_));
    if (firstQuery.isEmpty()) return -1;
    return firstQuery.value(QStringLiteral("MININDEX")).toLongLong();
}

RowKey TableOperator::keyAfter(RowKey key) {
    selectAll();
    while (!firstQuery.eof()) {
        if (firstQuery.asKey(QStringLiteral("INDEX")) == key) {
            firstQuery.next();
            return firstQuery.eof() ? key : firstQuery.asKey(QStringLiteral("INDEX"));
        }
        firstQuery.next();
    }
    return -1;
}

RowKey TableOperator::keyBefore(RowKey key) {
    selectAll();
    RowKey previous = -1;
    while (!firstQuery.eof()) {
        const RowKey k = firstQuery.asKey(QStringLiteral("INDEX"));
        // With keys 2, 5 and 9, asking for 5 gives 2, and asking for 2 gives 2 itself, as previous
        // is still -1 there.
        if (k == key) return previous == -1 ? key : previous;
        previous = k;
        firstQuery.next();
    }
    return -1;
}

void TableOperator::deleteByKey(RowKey key) {
    thirdQuery.execute(QStringLiteral("DELETE FROM \"%1\" WHERE \"INDEX\" = %2").arg(tableName_).arg(key));
}

QVariant TableOperator::lookupColumn(RowKey key, const QString& column, bool useOpenResult) {
    if (useOpenResult) {
        // The filter stays set on firstQuery afterwards, so later readers of that result see this
        // one row until it is replaced.
        filterResult(firstQuery, RowFilter::equals(QStringLiteral("INDEX"), key));
    } else {
        runStatement(firstQuery, QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"INDEX\" = %3")
                                     .arg(column, tableName_)
                                     .arg(key));
    }
    if (firstQuery.isEmpty() || !firstQuery.hasField(column)) return QVariant();
    return firstQuery.value(column);
}

RowKey TableOperator::appendRow(const QVector<QPair<QString, QVariant>>& values) {
    const RowKey key = nextFreeKey();
    thirdQuery.setTableName(tableName_);
    thirdQuery.append();
    thirdQuery.setValue(QStringLiteral("INDEX"), key);
    for (const auto& v : values) thirdQuery.setValue(v.first, v.second);
    thirdQuery.post();
    return key;
}

bool TableOperator::changeRow(RowKey key, const QVector<QPair<QString, QVariant>>& values) {
    runStatement(thirdQuery,
                 QStringLiteral("SELECT * FROM \"%1\" WHERE \"INDEX\" = %2").arg(tableName_).arg(key));
    if (thirdQuery.recordCount() != 1) return false;
    thirdQuery.edit();
    for (const auto& v : values) thirdQuery.setValue(v.first, v.second);
    thirdQuery.post();
    return true;
}

} // namespace torvik
