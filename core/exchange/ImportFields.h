// What a spreadsheet can bring in: the kinds of list, their fields with the column headers they are
// recognised by (Turkish or English, with or without Turkish letters), and the column mapping guessed
// from a header row.
#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

namespace torvik {

enum class ImportKind { Courses, Classes, Teachers, Assignments, ClosedHours };
// In the order an import takes them, so each list may name what the lists before it bring.
inline constexpr ImportKind kImportKinds[] = {ImportKind::Courses, ImportKind::Classes, ImportKind::Teachers,
                                              ImportKind::Assignments, ImportKind::ClosedHours};

// Field numbers of each kind, the positions in importFields(kind).
namespace course_field {
enum { Name, ShortName, WeeklyHours, Distribution, MayBeSplit, MayBeJoined, Count };
}
namespace class_field {
// Day d (1..7) has a range column "1 - 8" (DayRange + d - 1) or an entry and an exit column.
// FreeHours: "başta/sonda boş saat", "en çok 2 boş saat (hafta)", ...; empty for a class that fills its hours.
enum {
    Name,
    Field,
    Level,
    DayRange,
    DayEntry = DayRange + 7,
    DayExit = DayEntry + 7,
    FreeHours = DayExit + 7,
    Groups, // the class's groups with their divisions: "ALMANCA (1); FRANSIZCA (1)"
    Count
};
} // namespace class_field
namespace teacher_field {
// The teacher's own limits: empty where none is set. A surname column is joined to the name column
// ("Adı" + "Soyadı").
enum { Name, Subject, Code, Title, DutyDay, DailyMaximum, GapMaximum, DayMaximum, OpenHoursGaps, Surname, Count };
} // namespace teacher_field
namespace assignment_field {
// JoinedWith: for a row joined to another class's lesson, that class; FurtherTeachers: the codes of the
// lesson's further teachers, separated by commas.
enum {
    Class,
    CourseShortName,
    CourseName,
    WeeklyHours,
    Teacher,
    TeacherCode,
    Week,
    TeacherSurname,
    JoinedWith,
    FurtherTeachers,
    Groups, // the groups of its class the row is for, separated by semicolons; empty: the whole class
    Count
};
}
namespace closed_field {
// A teacher's closed hours in one of three forms: rows "teacher; day; hours" (Day and Hours), rows
// "teacher; day" with a mark under each closed hour (Day and Hour + h - 1), or a row per teacher with
// the hours of each day in a column of its own (DayHours + d - 1).
enum {
    Teacher,
    TeacherCode,
    Week,
    Day,
    Hours,
    TeacherSurname,
    DayHours,
    Hour = DayHours + 7,
    Count = Hour + 16
};
} // namespace closed_field

struct ImportFieldSpec {
    ImportFieldSpec() = default;
    ImportFieldSpec(QString c, QStringList a, bool e = true, QString l = {})
        : caption(std::move(c)), aliases(std::move(a)), exported(e), label(std::move(l)) {}

    QString caption;      // the column header the export writes
    QStringList aliases;  // further headers that mean the field, already folded (foldHeader)
    bool exported = true; // written by the export (the entry and exit columns are import-only)
    QString label;        // how the mapping lists name it when the caption alone is unclear

    QString shown() const { return label.isEmpty() ? caption : label; }
};

const QVector<ImportFieldSpec>& importFields(ImportKind kind);
// "Dersler", "Sınıflar", "Öğretmenler", "Atamalar", "Kapalı Saatler": sheet names of the whole-school
// workbook.
QString importKindName(ImportKind kind);
// The kind a sheet name stands for ("Dersler", "courses", "Ogretmenler" ...); false when none.
bool importKindFromSheetName(const QString& name, ImportKind& kind);

// Lower case by Turkish rules, Turkish letters as their plain Latin letters, punctuation other than
// '.' as blanks, blanks collapsed: "Kısa Adı:" and "KISA_ADI" both give "kisa adi".
QString foldHeader(const QString& header);

// The field a header or a field's name stands for (its caption or any of its headers); -1 when none.
int fieldByHeader(ImportKind kind, const QString& header);

// For each column, the field its header names, or -1. A field is given to one column only, the first.
QVector<int> guessMapping(ImportKind kind, const QStringList& header);
// The columns in export order: what a file without a header row is taken to hold.
QVector<int> positionalMapping(ImportKind kind, int columns);
// True when the first row looks like a header: it names at least one field.
bool looksLikeHeader(ImportKind kind, const QStringList& firstRow);
// The kind whose fields the header names most often; false when it names none.
bool guessKindFromHeader(const QStringList& header, ImportKind& kind);

// The fields a sheet cannot be imported without; a missing one is named in the sheet's error.
QVector<int> requiredFields(ImportKind kind);

// "A", "B", ... "Z", "AA": a column as a spreadsheet names it (col from 0); and back, -1 when the text
// is no column name.
QString columnLetters(int col);
int columnFromLetters(const QString& letters);

} // namespace torvik
