// What a spreadsheet can bring in: the four kinds of list, their fields with the column headers they
// are recognised by (Turkish or English, with or without Turkish letters), and the column mapping
// guessed from a header row.
#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

namespace torvik {

enum class ImportKind { Courses, Classes, Teachers, Assignments };
inline constexpr ImportKind kImportKinds[] = {ImportKind::Courses, ImportKind::Classes, ImportKind::Teachers,
                                              ImportKind::Assignments};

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
    Count
};
} // namespace class_field
namespace teacher_field {
// The teacher's own limits: empty where none is set.
enum { Name, Subject, Code, Title, DutyDay, DailyMaximum, GapMaximum, DayMaximum, OpenHoursGaps, Count };
}
namespace assignment_field {
enum { Class, CourseShortName, CourseName, WeeklyHours, Teacher, TeacherCode, Week, Count };
}

struct ImportFieldSpec {
    QString caption;      // the column header the export writes and the mapping list shows
    QStringList aliases;  // further headers that mean the field, already folded (foldHeader)
    bool exported = true; // written by the export (the entry and exit columns are import-only)
};

const QVector<ImportFieldSpec>& importFields(ImportKind kind);
// "Dersler", "Sınıflar", "Öğretmenler", "Atamalar": sheet names of the whole-school workbook.
QString importKindName(ImportKind kind);
// The kind a sheet name stands for ("Dersler", "courses", "Ogretmenler" ...); false when none.
bool importKindFromSheetName(const QString& name, ImportKind& kind);

// Lower case by Turkish rules, Turkish letters as their plain Latin letters, punctuation other than
// '.' as blanks, blanks collapsed: "Kısa Adı:" and "KISA_ADI" both give "kisa adi".
QString foldHeader(const QString& header);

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

} // namespace torvik
