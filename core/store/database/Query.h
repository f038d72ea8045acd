// Query: a fetched result with a cursor, an in-memory filter and append/edit/post, the shape the
// table operators work with. Rows are read once; filtering never runs a statement, so typed quotes,
// % and _ are plain characters.
#pragma once
#include "Database.h"
#include "RowKey.h"

#include <QSharedPointer>

namespace torvik {

// A conjunction of simple conditions over a fetched row: column equals value, or column begins with
// typed text (ignoring case by Turkish rules). No terms means every row matches.
class RowFilter {
public:
    enum class Kind { Equals, BeginsWith };
    struct Term {
        QString column;
        Kind kind;
        QVariant value;
    };

    static RowFilter equals(const QString& column, const QVariant& value);
    static RowFilter beginsWith(const QString& column, const QString& text);
    // Adds a condition joined by AND; an empty typed text adds nothing.
    RowFilter& andEquals(const QString& column, const QVariant& value);
    RowFilter& andBeginsWith(const QString& column, const QString& text);
    bool isEmpty() const { return terms_.isEmpty(); }
    const QVector<Term>& terms() const { return terms_; }

private:
    QVector<Term> terms_;
};

class Query {
public:
    explicit Query(Database* db = nullptr) : db_(db) {}
    void setConnection(Database* db) { db_ = db; }
    Database* connection() const { return db_; }

    // Replaces the result by the rows of a statement, clears the filter, goes to the first row.
    // A simple "SELECT ... FROM table" also names the table that append/edit write to.
    void open(const QString& sql, const QVariantList& params = {});
    // Runs a statement that returns no rows; the held result stays as it was.
    void execute(const QString& sql, const QVariantList& params = {});
    void close();
    bool active() const { return active_; }

    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return visible_.isEmpty(); }
    int recordCount() const { return int(visible_.size()); }
    // Position of the current row among the visible rows, from 0.
    int recNo() const { return pos_; }

    const QStringList& columns() const { return result_.columns; }
    bool hasField(const QString& column) const { return columnIndex(column) >= 0; }
    QVariant value(const QString& column) const;
    int asInt(const QString& column) const;
    // A key or reference column, all 64 bits of it.
    RowKey asKey(const QString& column) const;
    QString asText(const QString& column) const;
    bool asBool(const QString& column) const;

    void setFilter(const RowFilter& filter);
    void clearFilter();
    bool filtered() const { return !filter_.isEmpty(); }

    // Row writes: append() or edit() start a row buffer, setValue() fills it, post() writes it with
    // one parameterised INSERT or UPDATE (keyed by "INDEX") and keeps the fetched rows in step.
    void setTableName(const QString& table) { table_ = table; }
    QString tableName() const { return table_; }
    void append();
    void edit();
    void setValue(const QString& column, const QVariant& value);
    void post();
    void cancel();

private:
    int columnIndex(const QString& column) const;
    bool matches(const QVector<QVariant>& row) const;
    void applyFilter();
    void settle();
    const QVector<QVariant>* currentRow() const;

    Database* db_ = nullptr;
    ResultSet result_;
    QVector<int> visible_;
    RowFilter filter_;
    int pos_ = 0;
    bool eof_ = true;
    bool bof_ = true;
    bool active_ = false;
    QString table_;
    enum class Mode { Browse, Insert, Edit } mode_ = Mode::Browse;
    QVector<QPair<QString, QVariant>> pending_;
};

} // namespace torvik
