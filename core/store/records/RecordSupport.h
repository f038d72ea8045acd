// Helpers the record operations share: the fixed tables of sortable columns, the yes/no display
// texts and the plain record reads. Internal to the store.
#pragma once
#include "Database.h"
#include "Query.h"
#include "Records.h"

#include <initializer_list>

namespace torvik::records {

// One column a list may be ordered by: the name callers pass, and the expression written after
// ORDER BY (text columns sort by the Turkish collation).
struct SortColumn {
    const char* name;
    const char* expression;
};

// The ORDER BY expression for a requested column, with the key as tie-breaker so equal values keep
// a stable order. Only names from the fixed table reach the statement; any other name is refused.
QString orderBy(const QString& requested, std::initializer_list<SortColumn> allowed,
                const char* tieBreaker = "\"INDEX\"");

QString yesNo(bool value);

// Turns a query's current row into a record.
CourseRecord readCourse(const Query& q);
ClassRecord readClass(const Query& q);
TeacherRecord readTeacher(const Query& q);
AssignmentRecord readAssignment(const Query& q);

// Every key of the query's visible rows, in order, so a loop can call operations that reuse it.
QVector<RowKey> keysOf(Query& q, const QString& column = QStringLiteral("INDEX"));

} // namespace torvik::records
