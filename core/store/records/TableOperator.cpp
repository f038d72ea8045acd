// Generic table operations. Keys are written into statements as decimal numbers; the table name is
// the operator's own constant.
#include "TableOperator.h"

namespace torvik {

cBaseDatabaseTableOperator::cBaseDatabaseTableOperator(cTabloOperatorFactory* owner, const QString& tableName)
    : tableName_(tableName), owner_(owner) {}

void cBaseDatabaseTableOperator::connect(Database* connection) {
    firstQuery.setConnection(connection);
    secondQuery.setConnection(connection);
    thirdQuery.setConnection(connection);
}

void cBaseDatabaseTableOperator::runStatement(cQuery& query, const QString& sql, const QVariantList& params) {
    query.open(sql, params);
}

void cBaseDatabaseTableOperator::filterResult(cQuery& query, const cFilter& filter) {
    query.setFilter(filter);
}

void cBaseDatabaseTableOperator::selectAll() {
    runStatement(firstQuery, QStringLiteral("SELECT * FROM \"%1\" ORDER BY \"INDEX\"").arg(tableName_));
}

void cBaseDatabaseTableOperator::deleteAll() {
    thirdQuery.execute(QStringLiteral("DELETE FROM \"%1\"").arg(tableName_));
}

RowKey cBaseDatabaseTableOperator::nextFreeKey() {
    runStatement(firstQuery, QStringLiteral("SELECT MAX(\"INDEX\") AS MAXINDEX FROM \"%1\"").arg(tableName_));
    if (firstQuery.isEmpty()) return 1;
    const QVariant v = firstQuery.value(QStringLiteral("MAXINDEX"));
    return v.isNull() ? 1 : v.toLongLong() + 1;
}

RowKey cBaseDatabaseTableOperator::smallestKey() {
    runStatement(firstQuery, QStringLiteral("SELECT MIN(\"INDEX\") AS MININDEX FROM \"%1\"").arg(tableName_));
    if (firstQuery.isEmpty()) return -1;
    return firstQuery.value(QStringLiteral("MININDEX")).toLongLong();
}

RowKey cBaseDatabaseTableOperator::keyAfter(RowKey key) {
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

RowKey cBaseDatabaseTableOperator::keyBefore(RowKey key) {
    selectAll();
    RowKey previous = -1;
    while (!firstQuery.eof()) {
        const RowKey k = firstQuery.asKey(QStringLiteral("INDEX"));
        if (k == key) return previous == -1 ? key : previous;
        previous = k;
        firstQuery.next();
    }
    return -1;
}

void cBaseDatabaseTableOperator::deleteByKey(RowKey key) {
    thirdQuery.execute(QStringLiteral("DELETE FROM \"%1\" WHERE \"INDEX\" = %2").arg(tableName_).arg(key));
}

QVariant cBaseDatabaseTableOperator::lookupColumn(RowKey key, const QString& column, bool useOpenResult) {
    if (useOpenResult) {
        filterResult(firstQuery, cFilter::equals(QStringLiteral("INDEX"), key));
    } else {
        runStatement(firstQuery, QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"INDEX\" = %3")
                                     .arg(column, tableName_)
                                     .arg(key));
    }
    if (firstQuery.isEmpty() || !firstQuery.hasField(column)) return QVariant();
    return firstQuery.value(column);
}

RowKey cBaseDatabaseTableOperator::appendRow(const QVector<QPair<QString, QVariant>>& values) {
    const RowKey key = nextFreeKey();
    thirdQuery.setTableName(tableName_);
    thirdQuery.append();
    thirdQuery.setValue(QStringLiteral("INDEX"), key);
    for (const auto& v : values) thirdQuery.setValue(v.first, v.second);
    thirdQuery.post();
    return key;
}

bool cBaseDatabaseTableOperator::changeRow(RowKey key, const QVector<QPair<QString, QVariant>>& values) {
    runStatement(thirdQuery,
                 QStringLiteral("SELECT * FROM \"%1\" WHERE \"INDEX\" = %2").arg(tableName_).arg(key));
    if (thirdQuery.recordCount() != 1) return false;
    thirdQuery.edit();
    for (const auto& v : values) thirdQuery.setValue(v.first, v.second);
    thirdQuery.post();
    return true;
}

} // namespace torvik
