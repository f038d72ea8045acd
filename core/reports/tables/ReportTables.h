// The report working tables: the loaded week copied out of the model into the seven tables the
// printed timetables read, each table emptied and refilled in one transaction.
#pragma once
#include "Model.h"
#include "ReportRows.h"

#include <QString>
#include <QVector>

namespace torvik {

class OverallTimetable;

// Which teachers or classes the weekly timetables print: every one ("Hepsi"), or the checked entries
// of the options window's list, one entry per model slot.
struct ReportSelection {
    bool all = true;
    QVector<bool> checked; // checked[slot - 1]

    bool isChecked(int slot) const { return slot >= 1 && slot <= checked.size() && checked[slot - 1]; }
    static ReportSelection everyone() { return {}; }
};

// The selection a weekly fill hands to its report: the ids of the checked entries in slot order, and
// whether filtering is on. It is applied to the ids of the master table in memory, never as SQL.
struct SelectionFilter {
    bool enabled = false; // off with "Hepsi": every row of the master table prints
    QVector<qint64> ids;

    bool accepts(qint64 id) const { return !enabled || ids.contains(id); }
    // "INDEX = 3 OR INDEX = 7": the filter as the original report engine would have received it.
    QString text() const;
};

// A lesson-hour time as printed: empty unless it holds a digit, so an hour that was never entered
// ("  :  ") prints as nothing.
QString printedTime(const std::string& time);
// "08:30 - 09:10" for an hour's entry and exit; empty when neither was entered.
QString hourLabel(const std::string& entry, const std::string& exit);

// Every fill reads the model as it is loaded and throws DatabaseError when a statement fails; the
// table then keeps what it held before the fill.

// One row per chosen teacher and day with the course short names and class names of hours 1-16 and
// the day's lesson count. Adds TOPLAM_DERS_SAATI and OGRETMEN_GUN_ID to the table when missing.
SelectionFilter fillTeacherWeek(Database& db, const Model& model, const ReportSelection& selection);
// One row per chosen class and day with course short names and teacher codes; adds TOPLAM_DERS_SAATI.
SelectionFilter fillClassWeek(Database& db, const Model& model, const ReportSelection& selection);
// One row per loaded teacher (class) and day.
void fillTeacherDays(Database& db, const Model& model);
void fillClassDays(Database& db, const Model& model);
// One row per loaded teacher (class), day and hour, from the overall sheet of the model.
void fillTeacherSheet(Database& db, const Model& model);
void fillClassSheet(Database& db, const Model& model);
void fillTeacherSheet(Database& db, const OverallTimetable& sheet);
void fillClassSheet(Database& db, const OverallTimetable& sheet);
// Sixteen rows "entry - exit" of the weekday lesson hours (hourLabel).
void fillHourLabels(Database& db, const Model& model);

} // namespace torvik
