// A FET school brought into week 1 of an empty or existing database through the record operations:
// days and hours, subjects as courses, teachers with their unavailable hours closed and the daily
// maximum, undivided students sets as classes whose attendance follows their available hours, and
// activities with one teacher and one such class as class-teacher-course rows split as in FET.
// Whatever this program cannot hold is listed in the report, never dropped silently.
#pragma once
#include "FetFile.h"

namespace torvik {

class SchoolTables;

struct FetImportReport {
    QStringList imported; // what comes in, a line per part
    QStringList notes;    // what was adjusted on the way (names shortened, records already there)
    QStringList dropped;  // what cannot be expressed here, and why
    int courses = 0, classes = 0, teachers = 0, assignments = 0; // records added
    bool written = false;
    QString error; // the file cannot be taken at all, or the database failed: nothing was written
};

// With write false the import runs in a transaction that is rolled back, so the report tells
// exactly what confirming would do; with write true it is committed as one.
FetImportReport runFetImport(SchoolTables& factory, const FetSchool& school, bool write);

} // namespace torvik
