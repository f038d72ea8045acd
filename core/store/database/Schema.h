// The tables of a Torvik database: the nine core tables, the report working tables and the two
// lookup tables, created together for a new installation, and the check that a file has them all.
#pragma once
#include <QStringList>

namespace torvik {

class Database;

namespace schema {

// The nine tables every screen and the engine need; a file without one of them is refused.
QStringList coreTables();
QStringList reportTables();
QStringList lookupTables();
// Tables of core data later versions added (joined lessons, further teachers): a file without them has
// none of that data; they are created when it is opened for writing.
QStringList addedTables();

// Creates every table and the lookup rows in one transaction.
void create(Database& db);

// What a file lacks of the tables and columns the program uses. Core tables and their columns cannot
// be made up: without them the file is not usable. Report and lookup tables are the program's own
// working tables and lists, made as a new database has them.
struct Check {
    QStringList missingCoreTables;
    QStringList missingCoreColumns;  // "TABLE.COLUMN"
    QStringList missingOtherTables;  // report and lookup tables that can be created
    QStringList missingOtherColumns; // "TABLE.COLUMN" of report and lookup tables
    // "TABLE.COLUMN" of core columns later versions added (the class's free hours, the teacher's own
    // limits, a lesson's blocks on one day): the file is usable without them, the readers take their defaults.
    QStringList missingAddedColumns;
    // The added tables it lacks (addedTables()).
    QStringList missingAddedTables;
    bool usable() const { return missingCoreTables.isEmpty() && missingCoreColumns.isEmpty(); }
    bool complete() const {
        return usable() && missingOtherTables.isEmpty() && missingOtherColumns.isEmpty() &&
               missingAddedColumns.isEmpty() && missingAddedTables.isEmpty();
    }
    // A Turkish sentence naming what is missing, for a refusal; empty when usable.
    QString refusal() const;
};
Check check(Database& db);

// The schema objects of a file that the program does not make, each named with its kind in Turkish
// ("tetikleyici SIL", "görünüm TABLO_DERS"): triggers, views, indexes other than its own, tables it does
// not know, and a known table defined otherwise than as a plain table (a virtual one). A trigger would
// run at the program's next write and a view would stand where a table is read, so a file holding any
// is not taken in. SQLite's own objects (sqlite_*) and the indexes of UNIQUE columns do not count.
QStringList foreignObjects(Database& db);
// "Dosyada Torvik'in oluşturmadığı şema nesneleri var: ..." for a refusal.
QString foreignObjectsRefusal(const QStringList& objects);

// Creates the missing added tables and adds the missing added columns of the core tables with their
// defaults, in one transaction.
void addMissingColumns(Database& db, const Check& found);
// Adds the missing added columns, then creates the missing report and lookup tables (with their rows)
// and adds the missing columns of present ones, in one transaction. Only for a usable file.
void completeWorkingTables(Database& db, const Check& found);

// Day names 1..7 and title names 0..4 as the lookup tables hold them.
QString dayName(int day);
// The short day names 1..7 that head the attendance columns of the class list ("P.tesi", ..., "Pazar").
QString dayCaption(int day);
QString titleName(int title);

} // namespace schema
} // namespace torvik
