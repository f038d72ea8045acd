// Reading the master data through the record operations and writing it as CSV or as a workbook
// through libxlsxwriter.
#include "MasterExport.h"

#include "ClassLabels.h"
#include "ImportValues.h"
#include "Paths.h"
#include "Schema.h"
#include "SchoolTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <xlsxwriter.h>

#include <algorithm>

namespace torvik {

namespace {

// An unset code (-1) gives an empty cell, and a code outside the list is written as its number, so
// the stored value still shows. With five labels, 2 gives the third label and 9 gives "9".
QString label(const QStringList& labels, int code) {
    if (code == -1) return {};
    return code >= 0 && code < labels.size() ? labels[code] : QString::number(code);
}

// The captions follow the order of importFields, leaving out the fields not marked as exported.
// The row builders below list their cells by position, so a change to the exported fields needs
// the same change in the matching builder, or values land under the wrong caption.
QStringList header(ImportKind kind) {
    QStringList h;
    for (const ImportFieldSpec& f : importFields(kind))
        if (f.exported) h << f.caption;
    return h;
}

ExportSheet courses(SchoolTables& f) {
    ExportSheet s;
    s.numericColumns = {course_field::WeeklyHours};
    auto& courses = f.courses();
    for (const ListItem& item : courses.fillCourseList(QStringLiteral("INDEX"))) {
        const CourseRecordResult c = courses.loadCourse(item.data);
        // A list entry whose record cannot be loaded is left out instead of producing a half-empty
        // row.
        if (!c.found) continue;
        s.table.rows << QStringList{c.name,
                                    c.shortName,
                                    QString::number(c.weeklyHours),
                                    distributionText(c.distribution),
                                    c.mayBeSplit ? QStringLiteral("EVET") : QStringLiteral("HAYIR"),
                                    c.mayBeJoined ? QStringLiteral("EVET") : QStringLiteral("HAYIR")};
    }
    return s;
}

// One row per class, joined from three sources: the class record, its attendance row for week 0,
// and its free hours and groups. The cells are appended in column order, so a part without data
// still has to add its empty cells.
ExportSheet classes(SchoolTables& f) {
    ExportSheet s;
    auto& week = f.attendance();
    for (const ListItem& item : f.classes().fillClassPicker(QStringLiteral("INDEX"), QString(), false)) {
        const ClassRecordResult c = f.classes().loadClass(item.data);
        if (!c.found) continue;
        QStringList row{c.name, label(fieldNames(), c.field), label(levelNames(), c.level)};
        // Weeks are stored from 0, so this asks for the first week. A negative result means the
        // class has no attendance row, and loading is then skipped.
        const int weekly = week.findWeeklyRow(c.index, 0);
        const AttendanceRecordResult hours =
            weekly >= 0 ? week.loadWeeklyRow(weekly) : AttendanceRecordResult{};
        // Seven cells are added even when no hours were found, because the free hours and groups
        // that follow would otherwise slide into the day columns.
        for (int d = 1; d <= 7; ++d)
            row << (hours.found ? AttendanceTable::hourRangeText(QString::number(hours.entryHour[d]),
                                                                 QString::number(hours.exitHour[d]))
                                : QString());
        row << freeHoursText(f.classes().freeHours(c.index));
        QVector<GroupText> groups;
        for (const ClassTable::Group& g : f.classes().groups(c.index)) groups.push_back({g.name, g.division});
        row << groupListText(groups);
        s.table.rows << row;
    }
    return s;
}

// The limits come from a separate call with the same key as the record. A negative gap maximum
// means no gap limit, and the last column then stays empty, since yes or no about how gaps are
// counted says nothing without a limit.
ExportSheet teachers(SchoolTables& f) {
    ExportSheet s;
    auto& teachers = f.teachers();
    for (const ListItem& item : teachers.fillTeacherList(QStringLiteral("INDEX"))) {
        const TeacherRecordResult t = teachers.loadTeacher(item.data);
        if (!t.found) continue;
        const TeacherLimits l = teachers.limits(item.data);
        s.table.rows << QStringList{t.name,
                                    t.subject,
                                    t.code,
                                    label(titleLabels(), t.title),
                                    label(dutyDayLabels(), t.dutyDay),
                                    limitText(l.dailyMaximum),
                                    limitText(l.gapMaximum),
                                    limitText(l.dayMaximum),
                                    l.gapMaximum < 0             ? QString()
                                    : l.gapsBetweenOpenHours ? QStringLiteral("EVET")
                                                             : QStringLiteral("HAYIR")};
    }
    return s;
}

ExportSheet assignments(SchoolTables& f) {
    ExportSheet s;
    // These are positions in the row built below: 3 is the course's second sub-item and 6 the
    // week. Adding or moving a cell there means changing these numbers too.
    s.numericColumns = {3, 6};
    // Captions are gathered into maps by key first, so each assignment row finds its class, course
    // and teacher without another list being filled.
    QHash<int, QString> classNames;
    for (const ListItem& c : f.classes().fillClassPicker(QStringLiteral("INDEX"), QString(), false))
        classNames.insert(c.data, c.caption);
    QHash<int, ListItem> courses;
    for (const ListItem& c : f.courses().fillCourseList(QStringLiteral("INDEX"))) courses.insert(c.data, c);
    QHash<int, ListItem> teachers;
    for (const ListItem& t : f.teachers().fillTeacherList(QStringLiteral("INDEX")))
        teachers.insert(t.data, t);
    auto& assignments = f.assignments();
    assignments.selectAll();
    // The keys are collected before any record is loaded, so the further calls on the same table
    // inside the loop do not run while firstQuery is still being stepped through.
    QVector<int> keys;
    for (assignments.firstQuery.first(); !assignments.firstQuery.eof(); assignments.firstQuery.next())
        keys << assignments.firstQuery.asInt(QStringLiteral("INDEX"));
    for (int key : keys) {
        const AssignmentRecordResult r = assignments.loadAssignment(key);
        if (!r.found) continue;
        // A key that is not in the map gives an empty ListItem, and subItems.value past the end
        // gives an empty string, so a missing course or teacher leaves blank cells.
        const ListItem course = courses.value(r.courses);
        const ListItem teacher = teachers.value(r.teachers);
        // A joined row names the class of the lesson it joins; a lesson's further teachers go by their codes.
        const RowKey lead = assignments.leadOf(key);
        const AssignmentRecordResult leadRow = lead ? assignments.loadAssignment(lead) : AssignmentRecordResult{};
        QStringList further;
        for (RowKey t : assignments.furtherTeachers(key)) further << teachers.value(int(t)).subItems.value(1);
        // The names follow the order of the class's own group list, not the order in which
        // groupsOf returns the keys. A key that is no group of the row's class adds no name.
        const QVector<RowKey> rowGroups = assignments.groupsOf(key);
        QStringList groups;
        if (!rowGroups.isEmpty())
            for (const ClassTable::Group& g : f.classes().groups(r.classes))
                if (rowGroups.contains(g.index)) groups << g.name;
        // The week is stored from 0 and written from 1, so stored week 0 appears as "1". A teacher
        // of -1 means none is set, and both teacher cells stay empty.
        s.table.rows << QStringList{classNames.value(r.classes),
                                    course.subItems.value(0),
                                    course.caption,
                                    course.subItems.value(1),
                                    r.teachers == -1 ? QString() : teacher.caption,
                                    r.teachers == -1 ? QString() : teacher.subItems.value(1),
                                    QString::number(r.week + 1),
                                    leadRow.found ? classNames.value(int(leadRow.classes)) : QString(),
                                    further.join(QStringLiteral(", ")),
                                    groups.join(QStringLiteral("; "))};
    }
    return s;
}

// A teacher's closed hours, a row per day with closed hours and per group of weeks that close the same
// hours of it, so a school whose six weeks agree writes one row a day ("1-6").
ExportSheet closedHours(SchoolTables& f) {
    ExportSheet s;
    auto& teachers = f.teachers();
    for (const ListItem& item : teachers.fillTeacherList(QStringLiteral("INDEX"))) {
        QStringList tables;
        // One text per stored week, so tables[w] below belongs to week w. They are fetched once
        // per teacher and reused for all seven days.
        for (int w = 0; w <= 5; ++w) tables << teachers.closedHours(item.data, w);
        for (int d = 1; d <= 7; ++d) {
            QVector<QPair<QString, QVector<int>>> groups; // hours text, weeks
            for (int w = 0; w <= 5; ++w) {
                HourSet set{};
                for (int h = 1; h <= 16; ++h) {
                    // The text holds 16 characters per day, days one after another. Day 2, hour 3
                    // is at (2 - 1) * 16 + (3 - 1) = 18.
                    const int i = (d - 1) * 16 + (h - 1);
                    // '0' marks a closed hour. A text too short to reach this position counts as
                    // open, and the size test also keeps the index within the text.
                    set[h] = i < tables[w].size() && tables[w][i] == QLatin1Char('0');
                }
                const QString hours = hourListText(set);
                if (hours.isEmpty()) continue;
                // Equal hour sets give equal texts, so comparing the text is enough to group
                // weeks. If weeks 0, 1 and 3 close "1-4" and week 2 closes "1-2", the day gets two
                // groups, {0, 1, 3} and {2}, ordered by the first week of each.
                auto it = std::find_if(groups.begin(), groups.end(),
                                       [&](const auto& g) { return g.first == hours; });
                if (it == groups.end())
                    groups.push_back({hours, {w}});
                else
                    it->second << w;
            }
            for (const auto& [hours, weeks] : groups)
                s.table.rows << QStringList{item.caption, item.subItems.value(1), weekListText(weeks),
                                            schema::dayName(d), hours};
        }
    }
    return s;
}

// A spreadsheet program takes a cell beginning with = + - @ (or a tab or carriage return) for a formula;
// such a text gets an apostrophe in front, which the spreadsheet shows as text and our reader takes off.
QString guarded(const QString& text) {
    static const QString starts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && starts.contains(text.front()) ? QLatin1Char('\'') + text : text;
}

QString csvField(const QString& plain) {
    // The apostrophe is added before the quoting is decided, so it ends up inside the quotes and
    // belongs to the field when the file is read back.
    const QString text = guarded(plain);
    // Commas are quoted although ';' separates the fields: guessDelimiter counts only delimiters
    // outside quotes, so commas in names cannot sway it. Blanks at either end are quoted to mark
    // them as part of the value.
    const bool quote = text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) ||
                       text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
                       text.contains(QLatin1Char(',')) || text != text.trimmed();
    if (!quote) return text;
    QString q = text;
    // Quotes inside the field are doubled before the outer pair is added. The text a;"b" becomes
    // "a;""b""" and parseCsv turns it back.
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Excel refuses sheet names with these characters or longer than 31 characters.
QByteArray sheetName(const QString& name) {
    QString n = name;
    for (QChar c : QStringLiteral(":\\/?*[]")) n.replace(c, QLatin1Char(' '));
    // The cut is made on the QString, before the conversion to UTF-8, so a Turkish letter counts
    // as one character and is never split between its bytes.
    return n.left(31).toUtf8();
}

} // namespace

ExportSheet exportSheet(SchoolTables& factory, ImportKind kind) {
    ExportSheet s;
    switch (kind) {
    case ImportKind::Courses:
        s = courses(factory);
        break;
    case ImportKind::Classes:
        s = classes(factory);
        break;
    case ImportKind::Teachers:
        s = teachers(factory);
        break;
    case ImportKind::Assignments:
        s = assignments(factory);
        break;
    case ImportKind::ClosedHours:
        s = closedHours(factory);
        break;
    }
    s.table.name = importKindName(kind);
    // The header goes in last, as row 0, after the builder has filled the data rows. writeXlsxFile
    // relies on this: row 0 is written bold and as text, and numbers start at row 1.
    s.table.rows.prepend(header(kind));
    return s;
}

QByteArray csvBytes(const SheetTable& table) {
    QString text;
    for (const QStringList& row : table.rows) {
        QStringList cells;
        for (const QString& c : row) cells << csvField(c);
        text += cells.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    // The byte-order mark also serves our own reader: decodeText sees it and takes the rest as
    // UTF-8 without guessing.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

bool writeCsvFile(const QString& path, const SheetTable& table, QString* error) {
    QSaveFile file(path);
    // The three steps run in order and stop at the first failure. Without a successful commit
    // QSaveFile drops its temporary file, so the target keeps its old content.
    if (!file.open(QIODevice::WriteOnly) || file.write(csvBytes(table)) < 0 || !file.commit()) {
        if (error) *error = QStringLiteral("%1 yazılamadı.\n%2").arg(shown(path), file.errorString());
        return false;
    }
    return true;
}

bool writeXlsxFile(const QString& path, const QVector<ExportSheet>& sheets, QString* error) {
    // The library writes the file itself, under a temporary name beside the target.
    auto write = [&](const QString& tempPath) -> QString {
        lxw_workbook* wb = workbook_new(QFile::encodeName(tempPath).constData());
        if (!wb) return QStringLiteral("Çalışma kitabı oluşturulamadı.");
        lxw_format* bold = workbook_add_format(wb);
        format_set_bold(bold);
        for (const ExportSheet& s : sheets) {
            lxw_worksheet* ws = workbook_add_worksheet(wb, sheetName(s.table.name).constData());
            if (!ws) {
                // workbook_close also frees the workbook, so it has to be called on this early way
                // out as well.
                workbook_close(wb);
                return QStringLiteral("%1 sayfası eklenemedi.").arg(s.table.name);
            }
            for (int r = 0; r < s.table.rows.size(); ++r) {
                const QStringList& row = s.table.rows[r];
                for (int c = 0; c < row.size(); ++c) {
                    if (row[c].isEmpty()) continue;
                    // Only data rows of numeric columns are tried as numbers. A value that is no
                    // whole number gives none and is written as text, so nothing is lost. No
                    // apostrophe is needed here, unlike in CSV, because worksheet_write_string
                    // stores a string cell and not a formula.
                    const std::optional<int> n =
                        r > 0 && s.numericColumns.contains(c) ? parseWholeNumber(row[c]) : std::nullopt;
                    if (n)
                        worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), *n, nullptr);
                    else
                        worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), row[c].toUtf8().constData(),
                                               r == 0 ? bold : nullptr);
                }
            }
            const int columns = s.table.columnCount();
            // The last column is inclusive, hence columns - 1. Without the test a table with no
            // columns would give -1, which wraps to a huge value in the unsigned column type.
            if (columns > 0) worksheet_set_column(ws, 0, lxw_col_t(columns - 1), 16, nullptr);
        }
        // The library assembles and writes the file at this point, so a full disk or a path that
        // cannot be written shows up here and not in the calls above.
        if (workbook_close(wb) != LXW_NO_ERROR) return QStringLiteral("Çalışma kitabı yazılamadı.");
        return QString();
    };
    QString why;
    if (writeReplacing(path, QStringLiteral(".xlsx"), write, &why)) return true;
    if (error) *error = QStringLiteral("%1 yazılamadı.\n%2").arg(shown(path), why);
    return false;
}

// The suffix alone chooses the format, compared in lower case so "OKUL.XLSX" works too. It is
// checked before any record is read, and another suffix or none is refused.
bool exportMasterData(SchoolTables& factory, const QVector<ImportKind>& kinds, const QString& path,
                      QString* error) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv")) {
        // A CSV file holds a single table, so an empty list of kinds is refused here just like
        // several, and kinds.first() below always has an element.
        if (kinds.size() != 1) {
            if (error)
                *error = QStringLiteral(
                    "CSV dosyasına tek bir liste yazılabilir; okulun tamamı için .xlsx seçin.");
            return false;
        }
        return writeCsvFile(path, exportSheet(factory, kinds.first()).table, error);
    }
    if (suffix != QLatin1String("xlsx")) {
        if (error) *error = QStringLiteral("Dosya adı .xlsx ya da .csv ile bitmeli: %1").arg(shown(path));
        return false;
    }
    QVector<ExportSheet> sheets;
    // The sheets stand in the workbook in the order of kinds.
    for (ImportKind k : kinds) sheets << exportSheet(factory, k);
    return writeXlsxFile(path, sheets, error);
}

} // namespace torvik
