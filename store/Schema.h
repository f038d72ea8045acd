// The tables of a Torvik database: the nine core tables, the report working tables and the two
// lookup tables, created together for a new installation.
#pragma once
#include <QStringList>

namespace torvik {

class Database;

namespace schema {

// The nine tables every screen and the engine need; a file without one of them is refused.
QStringList coreTables();
QStringList reportTables();
QStringList lookupTables();

// Creates every table and the lookup rows in one transaction.
void create(Database& db);

// Day names 1..7 and title names 0..4 as the lookup tables hold them.
QString dayName(int day);
QString titleName(int title);

} // namespace schema
} // namespace torvik
