// Helpers of the import tests: sheets written as short semicolon texts, the verdicts as compact
// lines, and the stored rows the tests compare with.
#pragma once
#include "ImportPlan.h"
#include "RecordFixture.h"

namespace torvik::test {

// A sheet from lines of ';'-separated cells.
inline SheetTable sheetOf(const QString& name, const QStringList& lines) {
    SheetTable t;
    t.name = name;
    t.rows = parseCsv(lines.join(QLatin1Char('\n')), QLatin1Char(';'));
    trimTable(t.rows);
    return t;
}

inline ImportSheet guessedSheet(ImportKind kind, const QStringList& lines) {
    return ImportSheet::guessed(kind, sheetOf(importKindName(kind), lines));
}

// "row: outcome" for every verdict, to compare whole tables at once.
inline QStringList outcomes(const ImportSummary& s) {
    QStringList out;
    for (const RowVerdict& v : s.rows) {
        const char* o = v.outcome == RowOutcome::Added     ? "added"
                        : v.outcome == RowOutcome::Updated ? "updated"
                        : v.outcome == RowOutcome::Exists  ? "exists"
                                                           : "refused";
        out << QStringLiteral("%1: %2").arg(v.row).arg(QLatin1String(o));
    }
    return out;
}

inline const RowVerdict* verdictOf(const ImportSummary& s, int row, int sheet = -1) {
    for (const RowVerdict& v : s.rows)
        if (v.row == row && (sheet < 0 || v.sheet == sheet)) return &v;
    return nullptr;
}

// The rows of a statement as text, cells joined by '|'.
inline QStringList rowsOf(Database& db, const QString& sql) {
    QStringList out;
    for (const auto& row : db.select(sql).rows) {
        QStringList cells;
        for (const QVariant& v : row) cells << v.toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Every row of a table as text, in key order.
inline QStringList tableRows(Database& db, const QString& table,
                             const QString& columns = QStringLiteral("*")) {
    return rowsOf(db, QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY \"INDEX\"").arg(columns, table));
}

} // namespace torvik::test
