// The report working tables and the lookup rows the printed reports read: the tables emptied and refilled
// with rows in one transaction each, and the reads of the report layouts, rows out.
#pragma once
#include "Database.h"

#include <QStringList>
#include <QVariantList>

namespace torvik {

// The working tables' names.
inline constexpr auto kTeacherWeekTable = "OGRETMEN_HAFTALIK_DERS_PROGRAMI";
inline constexpr auto kClassWeekTable = "SINIF_HAFTALIK_DERS_PROGRAMI";
inline constexpr auto kTeacherDaysTable = "GUN_OGRETMEN";
inline constexpr auto kClassDaysTable = "GUN_SINIF";
inline constexpr auto kTeacherSheetTable = "OGRETMEN_CARSAF";
inline constexpr auto kClassSheetTable = "SINIF_CARSAF";
inline constexpr auto kHourLabelsTable = "CARSAF_SAAT";

// Refills one working table: the constructor starts a transaction, adds the named integer columns where
// the table lacks them and empties it; rows go in with multi-row INSERTs of bound values, so a sheet of a
// few hundred teachers takes a few dozen statements. Without commit() the destructor rolls everything back
// (the added columns too) and the table keeps what it held. Throws DatabaseError when a statement fails.
class ReportTableWriter {
public:
    ReportTableWriter(Database& db, const QString& table, QStringList columns,
                      const QStringList& integerColumnsToAdd = {});
    ReportTableWriter(const ReportTableWriter&) = delete;
    ReportTableWriter& operator=(const ReportTableWriter&) = delete;

    // One value per column, in the columns' order.
    void append(const QVariantList& row);
    void commit();

private:
    void flush();

    Database& db_;
    Transaction transaction_;
    QStringList columns_;
    int rowsPerStatement_;
    QString head_;
    QString tuple_;
    QVariantList pending_;
    int rows_ = 0;
};

// What the report layouts read; each result keeps the statement's column names.
namespace reportrows {

// TABLO_GUN: "INDEX", GUN_ADI by key.
ResultSet days(Database& db);
// The teachers with their title and duty day by name: "INDEX", ADI, BRANSI, UNVAN_ADI, KODU, GUN_ADI.
ResultSet teachersWithNames(Database& db);
// Every class-teacher-course row of every week with its course and class: OGRETMEN_ID, DERS_KISA_ADI, HDS,
// SINIF_ADI, by key.
ResultSet lessonsOfTeachers(Database& db);
// The teachers with their duty day's name: "INDEX", ADI, NOBET_GUN_ADI, by key.
ResultSet teachersWithDutyDay(Database& db);
// The classes: "INDEX", SINIF_ADI, by key.
ResultSet classNames(Database& db);
// The weekly working table's rows with their day's name (every column of the table, then GUN_ADI), per
// teacher (class) and day in the order they were written.
ResultSet teacherWeekRows(Database& db);
ResultSet classWeekRows(Database& db);

} // namespace reportrows

} // namespace torvik
