// Bringing spreadsheet rows into the school through the record operations the entry windows use, so
// every check, message and cascade holds. A preview runs the same steps inside a transaction that is
// rolled back; the import commits it, so every row is written or, on a failure, none. Rows whose record
// is there already are compared with it: left as they are, or with the update choice changed in the
// fields the file gives (nothing is ever deleted).
#pragma once
#include "ImportFields.h"
#include "Spreadsheet.h"

#include <QHash>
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

    // Each column a field is taken from: A "Adı" → Adı Soyadı.
    QStringList mappingLines() const;
    // The columns that hold a header or a value but no field is taken from: C "Telefon".
    QStringList unusedColumns() const;
};

enum class RowOutcome { Added, Updated, Exists, Refused };

struct RowVerdict {
    int sheet = 0; // position in the sheets given to runImport
    int row = 0;   // the row's number in the file, from 1
    RowOutcome outcome = RowOutcome::Refused;
    QString record;   // what the row describes, as it would be stored
    QString reason;   // why it is refused; what changes; how it stands beside the stored record; a note
    int unplaced = 0; // placed lessons a change takes off their places
};

// A class name longer than a class name may be, and the name the class is stored under.
struct ClassNameChange {
    QString original; // as the file has it, upper-cased as names are stored
    QString proposed; // by the shortening rule, unique within the import
    QString used;     // what is stored: the proposal, or the name chosen for it
    int sheet = 0, row = 0;
};

struct ImportOptions {
    bool write = false;  // commit; otherwise everything is rolled back (the preview)
    bool update = false; // change records that are there already in the fields the file gives
    // Short class names chosen in place of the proposals, by original name.
    QHash<QString, QString> classNames;
};

// How much the school holds: an import into a school with data says so before it writes.
struct SchoolContents {
    int courses = 0, classes = 0, teachers = 0, assignments = 0;
    bool empty() const { return courses + classes + teachers + assignments == 0; }
};

struct ImportSummary {
    QVector<RowVerdict> rows;  // in the order the rows were taken (kImportKinds order)
    QStringList sheetErrors;   // sheets that could not be taken at all (a required column not chosen)
    QStringList unusedColumns; // per sheet, the columns nothing was taken from
    QVector<ClassNameChange> classNames;
    SchoolContents before; // what the school held when the import began
    int added = 0, updated = 0, existing = 0, refused = 0;
    int differing = 0;     // rows there already whose file values differ, left as they are (no update)
    int unplaced = 0;      // placed lessons the updates take off their places
    int variantsAdded = 0; // course variants made for assignment rows whose hours had none
    bool written = false;  // the rows to add and change are in the database
    QString error;         // a database failure: nothing was written
};

// "Eklenecek"/"Eklendi", "Güncellenecek"/"Güncellendi", "Zaten var", "Reddedildi".
QString outcomeText(RowOutcome outcome, bool written);

SchoolContents schoolContents(SchoolTables& factory);
// "Veritabanında zaten 12 ders, 30 sınıf ... var; ..." for a school with data, empty otherwise.
QString existingDataNotice(const SchoolContents& contents);

// Takes the sheets in the order of kImportKinds (so assignments may name what the same import adds),
// each row through the entry windows' checks. Without write nothing stays in the database; with write
// everything added or changed is committed in one transaction. Classes get their attendance hours in
// week 1; assignments and closed hours name their week (1 to 6, 1 when empty).
ImportSummary runImport(SchoolTables& factory, const QVector<ImportSheet>& sheets,
                        const ImportOptions& options);
ImportSummary runImport(SchoolTables& factory, const QVector<ImportSheet>& sheets, bool write);

} // namespace torvik
