// Bringing spreadsheet rows into the school through the record operations the entry windows use, so
// every check, message and cascade holds. A preview runs the same steps inside a transaction that is
// rolled back; the import commits it, so every row is written or, on a failure, none.
#pragma once
#include "ImportFields.h"
#include "Spreadsheet.h"

#include <QString>
#include <QVector>

namespace torvik {

class SchoolTables;

// One sheet as the user set it up: what it holds, whether its first row is a header, and the field
// of each column (-1 for a column left out).
struct ImportSheet {
    ImportKind kind = ImportKind::Courses;
    SheetTable table;
    bool hasHeader = true;
    QVector<int> columnField;

    // The kind's header guess (or the export order when the first row is no header).
    static ImportSheet guessed(ImportKind kind, const SheetTable& table);
};

enum class RowOutcome { Added, Exists, Refused };

struct RowVerdict {
    int sheet = 0; // position in the sheets given to runImport
    int row = 0;   // the row's number in the file, from 1
    RowOutcome outcome = RowOutcome::Refused;
    QString record; // what the row describes, as it would be stored
    QString reason; // why it exists or is refused, or a note on an added row (empty if none)
};

struct ImportSummary {
    QVector<RowVerdict> rows; // in the order the rows were taken: courses, classes, teachers, assignments
    QStringList sheetErrors;  // sheets that could not be taken at all (a required column not chosen)
    int added = 0, existing = 0, refused = 0;
    bool written = false; // the rows to add are in the database
    QString error;        // a database failure: nothing was written
};

// "Eklenecek"/"Eklendi", "Zaten var", "Reddedildi".
QString outcomeText(RowOutcome outcome, bool written);

// Takes the sheets in the order courses, classes, teachers, assignments (so assignments may name
// what the same import adds), each row through the entry windows' checks. With write false nothing
// stays in the database; with write true everything added is committed in one transaction. Classes
// get their attendance hours in week 1; assignments name their week (1 to 6, 1 when empty).
ImportSummary runImport(SchoolTables& factory, const QVector<ImportSheet>& sheets, bool write);

} // namespace torvik
