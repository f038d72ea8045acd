// TableOperator: one object per table holding its name and three queries on the one
// connection, with the generic operations every table shares.
#pragma once
#include "Query.h"

namespace torvik {

class SchoolTables;

class TableOperator {
public:
    TableOperator(SchoolTables* owner, const QString& tableName);
    virtual ~TableOperator() = default;
    TableOperator(const TableOperator&) = delete;
    TableOperator& operator=(const TableOperator&) = delete;

    // Binds the three queries to the connection.
    virtual void connect(Database* connection);

    const QString& tableName() const { return tableName_; }
    SchoolTables* owner() const { return owner_; }
    Database* connection() const { return firstQuery.connection(); }

    // The first query holds the whole table in key order, on its first row.
    void selectAll();
    void deleteAll();
    // Largest key plus one; 1 for an empty table.
    RowKey nextFreeKey();
    // Smallest key; 0 for an empty table.
    RowKey smallestKey();
    // The key of the row after (before) the row with the given key in key order; the key itself at
    // the end (start); -1 when no row has the key.
    RowKey keyAfter(RowKey key);
    RowKey keyBefore(RowKey key);
    void deleteByKey(RowKey key);

    // Replaces a query's result by a new statement's rows, without a filter, on the first row.
    static void runStatement(Query& query, const QString& sql, const QVariantList& params = {});
    // Narrows a fetched result in memory; no statement is run.
    static void filterResult(Query& query, const RowFilter& filter);

    Query firstQuery;  // reads: whole tables, row loads, checks, lists, lookups
    Query secondQuery; // a second read result for loops that call operations using the first
    Query thirdQuery;  // writes: append, edit, post, delete statements

protected:
    // One column of the row with the given key; with useOpenResult the first query, filled by
    // selectAll beforehand, is filtered instead of running a statement. An absent row gives an
    // invalid value.
    QVariant lookupColumn(RowKey key, const QString& column, bool useOpenResult);
    // Writes the cursor's row of the third query: an INSERT with the next free key, returning it.
    RowKey appendRow(const QVector<QPair<QString, QVariant>>& values);
    // Changes the row with the given key only if exactly one such row exists; returns whether it did.
    bool changeRow(RowKey key, const QVector<QPair<QString, QVariant>>& values);

private:
    QString tableName_;
    SchoolTables* owner_;
};

} // namespace torvik
