// The import of spreadsheet rows: per kind, the cells read into a record, the entry window's check
// run on it, and the record stored (or, when it is there already, changed) through the same operation
// the window calls.
#include "ImportPlan.h"

#include "ClassLabels.h"
#include "ImportValues.h"
#include "Schema.h"
#include "SchoolTables.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <map>

namespace torvik {

// Builds the sheet a user starts from. The first row decides the mapping: if it names at least one
// field it is the header and the columns are matched by name, otherwise they are taken in export
// order. An empty table is handled by testing an empty first row.
ImportSheet ImportSheet::guessed(ImportKind kind, const SheetTable& table) {
    ImportSheet s;
    s.kind = kind;
    s.table = table;
    const QStringList first = table.rows.isEmpty() ? QStringList() : table.rows.first();
    s.hasHeader = looksLikeHeader(kind, first);
    s.columnField = s.hasHeader ? guessMapping(kind, first) : positionalMapping(kind, table.columnCount());
    // Rows below the header may be wider than the header itself, so the mapping is stretched to
    // the widest row and keeps one entry per table column.
    s.columnField.resize(std::max<qsizetype>(s.columnField.size(), table.columnCount()));
    // Slots added by resize() hold 0, and 0 is a real field number (the first of the kind).
    // Columns beyond the header's end are therefore set to -1, or they would pass for mapped. With
    // a header of 3 cells and a table 5 wide, columns 3 and 4 are reset.
    for (qsizetype c = first.size(); s.hasHeader && c < s.columnField.size(); ++c) s.columnField[c] = -1;
    return s;
}

namespace {

// Names a column the way the messages show it: the spreadsheet letters, followed by the header
// text in quotes when the sheet has a header and the cell is not blank.
QString columnName(const ImportSheet& s, int c) {
    const QString header = s.hasHeader ? s.table.cell(0, c).trimmed() : QString();
    return header.isEmpty() ? columnLetters(c) : QStringLiteral("%1 \"%2\"").arg(columnLetters(c), header);
}

} // namespace

// One line per mapped column, in column order. Field numbers outside the kind's list are passed
// over, since columnField can be changed after guessed() filled it and is used here as an index.
QStringList ImportSheet::mappingLines() const {
    QStringList lines;
    const QVector<ImportFieldSpec>& fields = importFields(kind);
    for (int c = 0; c < columnField.size(); ++c)
        if (columnField[c] >= 0 && columnField[c] < fields.size())
            lines << QStringLiteral("%1 → %2").arg(columnName(*this, c), fields[columnField[c]].shown());
    return lines;
}

// A column counts as unused only if no field is assigned to it and some row, the header included,
// has text in it. Wholly blank columns are left out so that they do not fill the notice.
QStringList ImportSheet::unusedColumns() const {
    QStringList out;
    const int columns = std::max<int>(int(columnField.size()), table.columnCount());
    for (int c = 0; c < columns; ++c) {
        // value() with a default of -1 also covers columns past the end of columnField, which the
        // wider table can bring in.
        if (columnField.value(c, -1) >= 0) continue;
        bool used = false;
        for (int r = 0; r < table.rows.size() && !used; ++r) used = !table.cell(r, c).trimmed().isEmpty();
        if (used) out << columnName(*this, c);
    }
    return out;
}

// The same outcome is worded as done or as still to come, because a preview and a real import
// return the same kind of summary. Existing and refused rows read alike in both.
QString outcomeText(RowOutcome outcome, bool written) {
    switch (outcome) {
    case RowOutcome::Added:
        return written ? QStringLiteral("Eklendi") : QStringLiteral("Eklenecek");
    case RowOutcome::Updated:
        return written ? QStringLiteral("Güncellendi") : QStringLiteral("Güncellenecek");
    case RowOutcome::Exists:
        return QStringLiteral("Zaten var");
    case RowOutcome::Refused:
        break;
    }
    return QStringLiteral("Reddedildi");
}

// Counts what the tables hold by running each operator's full selection through its firstQuery,
// the same query object prepare() walks for the assignments.
SchoolContents schoolContents(SchoolTables& f) {
    SchoolContents c;
    auto count = [](TableOperator& op) {
        op.selectAll();
        return op.firstQuery.recordCount();
    };
    c.courses = count(f.courses());
    c.classes = count(f.classes());
    c.teachers = count(f.teachers());
    c.assignments = count(f.assignments());
    return c;
}

// Returns an empty string for an empty school, so callers can test for it. Zero counts are left
// out: 12 courses, no classes and 3 teachers give "12 ders, 3 öğretmen" inside the brackets.
QString existingDataNotice(const SchoolContents& c) {
    if (c.empty()) return {};
    QStringList parts;
    if (c.courses) parts << QStringLiteral("%1 ders").arg(c.courses);
    if (c.classes) parts << QStringLiteral("%1 sınıf").arg(c.classes);
    if (c.teachers) parts << QStringLiteral("%1 öğretmen").arg(c.teachers);
    if (c.assignments) parts << QStringLiteral("%1 sınıf-öğretmen-ders satırı").arg(c.assignments);
    return QStringLiteral("Veritabanında zaten bilgi var (%1); dosyadakiler bunların yanına eklenir.")
        .arg(parts.join(QStringLiteral(", ")));
}

namespace {

// The cells of one row by field.
class Row {
public:
    // The sheet is held by reference and must outlive the Row. The row number counts from 0 in the
    // table, with the header included.
    Row(const ImportSheet& sheet, int row) : sheet_(sheet), row_(row) {}
    bool mapped(int field) const { return sheet_.columnField.contains(field); }
    // A field without a column reads as an empty string, so an absent column and a blank cell look
    // the same here. Code that has to tell them apart asks mapped() as well. If two columns carry
    // the same field, the first one is read.
    QString text(int field) const {
        const int col = int(sheet_.columnField.indexOf(field));
        return col < 0 ? QString() : sheet_.table.cell(row_, col);
    }
    bool given(int field) const { return !text(field).trimmed().isEmpty(); }
    // The cell of a field as the spreadsheet names it: "D5".
    QString address(int field) const {
        // Turns zero-based positions into the spreadsheet's names: column 3 and row 4 give "D5".
        // An unmapped field would come out as column A, so callers ask for fields whose cell they
        // have just read.
        const int col = int(sheet_.columnField.indexOf(field));
        return columnLetters(std::max(0, col)) + QString::number(row_ + 1);
    }
    // Looks at mapped columns only: a row with text solely in unused columns is blank to the
    // import and gets no verdict.
    bool blank() const {
        for (int c = 0; c < sheet_.columnField.size(); ++c)
            if (sheet_.columnField[c] >= 0 && !sheet_.table.cell(row_, c).trimmed().isEmpty()) return false;
        return true;
    }
    // A name from its column and, when there is one, the surname column after it.
    QString joinedName(int nameField, int surnameField) const {
        // Either part may be missing. Only when both are there are they joined by one blank, so a
        // sheet with the full name in one column works unchanged.
        const QString first = text(nameField).trimmed(), last = text(surnameField).trimmed();
        return importName(last.isEmpty() ? first : first.isEmpty() ? last : first + QLatin1Char(' ') + last);
    }

private:
    const ImportSheet& sheet_;
    int row_;
};

QString quoted(const QString& s) {
    return QStringLiteral("\"") + s.trimmed() + QStringLiteral("\"");
}

// "öğretmen AYŞE → MEHMET": one field of a record there already that the file gives otherwise.
QString change(const QString& what, const QString& before, const QString& after) {
    auto shown = [](const QString& t) { return t.isEmpty() ? QStringLiteral("(boş)") : t; };
    return QStringLiteral("%1 %2 → %3").arg(what, shown(before), shown(after));
}

// Entry and exit both 0 is the form for a day without lessons, shown as "yok".
QString rangeText(int entry, int exit) {
    return entry == 0 && exit == 0 ? QStringLiteral("yok") : QStringLiteral("%1-%2").arg(entry).arg(exit);
}

// A negative code means nothing was chosen and gives an empty text, which change() then shows as
// "(boş)". A code beyond the labels is shown as its number rather than lost.
QString labelOf(const QStringList& labels, int code) {
    return code < 0 ? QString() : labels.value(code, QString::number(code));
}

// A course variant: its weekly hours and key.
struct Variant {
    // Courses that share a short name differ by their weekly hours, so a subject taught 2 and 4
    // hours has two variants, each a stored course with its own key.
    int hours = 0;
    RowKey key = -1;
};

// A course named by a course list without its hours: its variants come from the assignments.
struct PendingCourse {
    QString name, shortName;
    // An index into out_.rows. The row is first reported as added, and finish() comes back through
    // this index to confirm or refuse it.
    int verdict = -1; // its row's verdict
    QStringList made; // the variants the assignments made: "4 saat, 2+2"
};

// Carries one import from start to end. prepare() loads the lookups, run() is called once per
// sheet in the order of kImportKinds, and finish() settles what had to wait for all rows. The row
// methods write to the database as they go and update the lookups at once, so later rows find
// earlier ones. One object serves one import; nothing is reset between runs.
class Importer {
public:
    Importer(SchoolTables& f, const ImportOptions& options, ImportSummary& out)
        : f_(f), options_(options), out_(out) {}

    // The school as it stands: every lookup the rows are resolved against, kept in step as they are
    // added or changed.
    void prepare(const QVector<ImportSheet>& sheets) {
        // Settled before any sheet runs, because courses are imported first and must already know
        // whether a later assignment sheet can give their hours. Such a sheet needs columns for
        // the class, the hours and the course; without one of them its rows could not make a
        // variant.
        for (const ImportSheet& s : sheets)
            if (s.kind == ImportKind::Assignments && s.columnField.contains(assignment_field::Class) &&
                s.columnField.contains(assignment_field::WeeklyHours) &&
                (s.columnField.contains(assignment_field::CourseShortName) ||
                 s.columnField.contains(assignment_field::CourseName)))
                hoursFromAssignments_ = true;
        for (const ListItem& c : f_.classes().fillClassPicker(QStringLiteral("INDEX"), QString(), false)) {
            classByName_.insert(c.caption, c.data);
            className_.insert(c.data, c.caption);
            ++out_.before.classes;
        }
        // Courses must be registered before the assignments below are read: courseShort_
        // translates a row's course key to its subject.
        for (const ListItem& c : f_.courses().fillCourseList(QStringLiteral("INDEX"))) {
            registerCourse(c.data, c.caption, c.subItems.value(0), c.subItems.value(1).toInt());
            ++out_.before.courses;
        }
        for (const ListItem& t : f_.teachers().fillTeacherList(QStringLiteral("INDEX"))) {
            registerTeacher(t.data, t.caption, t.subItems.value(1));
            ++out_.before.teachers;
        }
        // Fills taken_ with the subjects each class already has in each week. Stored weeks count
        // from 0 here, as in weekKey(); the files count from 1.
        auto& rows = f_.assignments();
        rows.selectAll();
        for (rows.firstQuery.first(); !rows.firstQuery.eof(); rows.firstQuery.next()) {
            const RowKey cls = rows.firstQuery.asKey(QStringLiteral("SINIF_ID"));
            const int week = rows.firstQuery.asInt(QStringLiteral("HAFTA_NO"));
            const QString subject = courseShort_.value(rows.firstQuery.asKey(QStringLiteral("DERS_ID")));
            QHash<QString, RowKey>& taken = taken_[weekKey(cls, week)];
            // The first row of a subject is the one the class-course window shows.
            if (!taken.contains(subject))
                taken.insert(subject, rows.firstQuery.asKey(QStringLiteral("INDEX")));
            ++out_.before.assignments;
        }
    }

    // Imports one sheet. The index is kept in each verdict, so a result can be traced back to its
    // sheet. A sheet that lacks a needed column is reported once as a whole and none of its rows
    // is tried.
    void run(int index, const ImportSheet& sheet) {
        sheet_ = index;
        const QString label = sheet.table.name.isEmpty() ? importKindName(sheet.kind) : sheet.table.name;
        const QStringList unused = sheet.unusedColumns();
        if (!unused.isEmpty())
            out_.unusedColumns << QStringLiteral("%1: kullanılmayan sütunlar: %2")
                                      .arg(label, unused.join(QStringLiteral(", ")));
        const QString error = sheetError(sheet, label);
        if (!error.isEmpty()) {
            out_.sheetErrors << error;
            return;
        }
        // Short names are settled for the whole sheet before its first row, since klass() looks up
        // every long name in classNameIndex_ and a proposal has to avoid short names further down.
        if (sheet.kind == ImportKind::Classes) proposeClassNames(sheet);
        for (int r = sheet.hasHeader ? 1 : 0; r < sheet.table.rows.size(); ++r) {
            const Row row(sheet, r);
            if (row.blank()) continue;
            // Row numbers in messages count from 1 and include the header, as the spreadsheet
            // shows them: with a header, the first data row is 2.
            fileRow_ = r + 1;
            switch (sheet.kind) {
            case ImportKind::Courses:
                course(row);
                break;
            case ImportKind::Classes:
                klass(row);
                break;
            case ImportKind::Teachers:
                teacher(row);
                break;
            case ImportKind::Assignments:
                assignment(row);
                break;
            case ImportKind::ClosedHours:
                closedHours(row);
                break;
            }
        }
    }

    // Course names without hours that no assignment gave hours to are refused; the others say which
    // variants they got.
    void finish() {
        // Links first: the joined class or further teacher may stand in any row, so they can be
        // resolved only after the last sheet.
        applyLinks();
        for (const PendingCourse& p : pending_) {
            RowVerdict& v = out_.rows[p.verdict];
            if (p.made.isEmpty()) {
                // The row was counted as added when it was read. Turning it into a refusal moves
                // it from one counter to the other, which keeps the counters in step with the
                // rows.
                v.outcome = RowOutcome::Refused;
                v.reason =
                    QStringLiteral("Haftalık saati yok ve hiçbir atama satırı bu dersi saatiyle anmıyor; "
                                   "ders eklenmedi. Bu satır için \"Haftalık Saat\" gerekli.");
                --out_.added;
                ++out_.refused;
            } else {
                v.reason = QStringLiteral("Haftalık saatleri atamalardan: %1.")
                               .arg(p.made.join(QStringLiteral("; ")));
            }
        }
    }

private:
    // Returns why the sheet cannot be imported at all, or an empty string. requiredFields() covers
    // the single columns that must be there; the switch covers the needs that can be met by one of
    // several columns.
    QString sheetError(const ImportSheet& sheet, const QString& label) const {
        const QVector<ImportFieldSpec>& fields = importFields(sheet.kind);
        auto has = [&](int f) { return sheet.columnField.contains(f); };
        auto missing = [&](const QString& what) {
            return QStringLiteral("%1: %2 için bir sütun seçilmedi; sayfa aktarılmadı.").arg(label, what);
        };
        for (int f : requiredFields(sheet.kind))
            if (!has(f)) return missing(QStringLiteral("\"%1\"").arg(fields[f].caption));
        switch (sheet.kind) {
        case ImportKind::Courses:
            if (!has(course_field::Name) && !has(course_field::ShortName))
                return missing(QStringLiteral("\"Ders Adı\" ya da \"Kısa Adı\""));
            // A course list may do without its hours only when an assignment sheet in the same
            // import supplies them.
            if (!has(course_field::WeeklyHours) && !hoursFromAssignments_)
                return QStringLiteral(
                           "%1: \"Haftalık Saat\" için bir sütun seçilmedi. Bir ders haftalık saatiyle "
                           "kaydedilir: bu sayfaya bir \"Haftalık Saat\" sütunu ekleyin ya da saatleri "
                           "aynı içe aktarmada \"Haftalık Saat\" sütunu olan bir Atamalar sayfasıyla "
                           "verin; sayfa aktarılmadı.")
                    .arg(label);
            break;
        case ImportKind::Assignments:
            if (!has(assignment_field::CourseShortName) && !has(assignment_field::CourseName))
                return missing(QStringLiteral("\"Ders Kısa Adı\" ya da \"Ders Adı\""));
            break;
        case ImportKind::ClosedHours: {
            using namespace closed_field;
            if (!has(Teacher) && !has(TeacherCode))
                return missing(QStringLiteral("\"Öğretmen\" ya da \"Öğretmen Kodu\""));
            // One of the forms has to be complete: a day column together with an hours column or
            // at least one of the 16 mark columns, or at least one of the seven day columns. A day
            // column by itself is not enough.
            bool hours = has(Hours);
            for (int h = 0; h < 16; ++h) hours = hours || has(Hour + h);
            bool days = false;
            for (int d = 0; d < 7; ++d) days = days || has(DayHours + d);
            if (!(has(Day) && hours) && !days)
                return missing(
                    QStringLiteral("\"Gün\" ile \"Kapalı Saatler\" (ya da 1 … 16 saat sütunları) veya "
                                   "gün sütunları (Pazartesi … Pazar)"));
            break;
        }
        default:
            break;
        }
        return {};
    }

    // The one place where rows are reported and counted, so the counters match the list. The row
    // is stamped with the current sheet_ and fileRow_. Displaced lessons are summed for updated
    // rows only.
    void verdict(RowOutcome outcome, const QString& record, const QString& reason = {}, int unplaced = 0) {
        out_.rows.push_back({sheet_, fileRow_, outcome, record, reason, unplaced});
        switch (outcome) {
        case RowOutcome::Added:
            ++out_.added;
            break;
        case RowOutcome::Updated:
            ++out_.updated;
            out_.unplaced += unplaced;
            break;
        case RowOutcome::Exists:
            ++out_.existing;
            break;
        case RowOutcome::Refused:
            ++out_.refused;
            break;
        }
    }
    void refuse(const QString& record, const QString& reason) {
        verdict(RowOutcome::Refused, record, reason);
    }

    // Remembers which row of this import took a record, so a repeat in the file says where.
    void remember(const QString& key) {
        // The first row to take a record is kept; a third repeat is still told about the first
        // row, not the second.
        if (!takenBy_.contains(key)) takenBy_.insert(key, fileRow_);
    }
    // Empty when no row of this import took the record, which means it was stored before the
    // import began.
    QString repeatNote(const QString& key) const {
        const auto it = takenBy_.constFind(key);
        if (it == takenBy_.constEnd()) return {};
        return QStringLiteral(" (Bu dosyanın %1. satırıyla aynı.)").arg(*it);
    }

    // A row whose record is there already: the same, different and left alone (shown as stored), or
    // changed (shown as it becomes). unplaced is asked before the change; apply returns why it could
    // not be made (empty when made).
    void existing(const QString& stored, const QString& record, const QStringList& changes,
                  const QString& key, const std::function<int()>& unplaced,
                  const std::function<QString()>& apply) {
        // With no differences nothing is written, whatever the options say.
        if (changes.isEmpty())
            return verdict(RowOutcome::Exists, record,
                           QStringLiteral("Kayıtlı; dosyadakiyle aynı.") + repeatNote(key));
        // Without the update option the differences are listed and counted, but apply is not
        // called. The stored text is shown as the record, since that is what remains.
        if (!options_.update) {
            ++out_.differing;
            return verdict(
                RowOutcome::Exists, stored,
                QStringLiteral("Kayıtlı; dosyada farklı: %1. Kayıt değiştirilmedi (güncellemek için "
                               "güncelleme seçeneğini kullanın).%2")
                    .arg(changes.join(QStringLiteral("; ")), repeatNote(key)));
        }
        // The order matters: changing the record may take its lessons off the timetable, after
        // which the count would come out too low. An empty function means that this kind of change
        // displaces no lessons.
        const int placed = unplaced ? unplaced() : 0;
        const QString why = apply();
        // A change the window's check turns down becomes a refusal, and the row is neither
        // remembered nor counted as updated.
        if (!why.isEmpty()) return refuse(record, why);
        QString reason = (options_.write ? QStringLiteral("değişti: ") : QStringLiteral("değişecek: ")) +
                         changes.join(QStringLiteral("; "));
        if (placed > 0)
            reason += QStringLiteral("; yerleşmiş %1 ders yerinden %2")
                          .arg(placed)
                          .arg(options_.write ? QStringLiteral("alındı") : QStringLiteral("alınacak"));
        remember(key);
        verdict(RowOutcome::Updated, record, reason, placed);
    }

    // ---- courses ----

    void registerCourse(RowKey key, const QString& name, const QString& shortName, int hours) {
        // Adds the variant under its subject. Name and short name point to each other by first
        // come: later variants of a subject do not change the name it is known by, nor does a
        // second subject of the same name take the name over.
        courseByShort_[shortName].push_back({hours, key});
        if (!courseNameOfShort_.contains(shortName)) courseNameOfShort_.insert(shortName, name);
        if (!shortOfName_.contains(name)) shortOfName_.insert(name, shortName);
        courseShort_.insert(key, shortName);
    }

    // Returns the course with this short name and exactly these hours, or -1. Zero hours is a
    // value like any other here.
    RowKey variantKey(const QString& shortName, int hours) const {
        for (const Variant& v : courseByShort_.value(shortName))
            if (v.hours == hours) return v.key;
        return -1;
    }

    // A short name for a course named without one: the stored course's of that name, else one made
    // from the name that no other subject holds.
    QString shortNameFor(const QString& name) const {
        // A name already stored keeps its short name, so a new set of hours becomes another
        // variant of the same subject instead of a second subject.
        if (const auto it = shortOfName_.constFind(name); it != shortOfName_.constEnd()) return *it;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString candidate = teacherCodeCandidate(name, attempt);
            // Short names promised to courses still waiting for their hours count as taken too,
            // although no such course is stored yet.
            if (!courseByShort_.contains(candidate) && !pendingByShort_.contains(candidate)) return candidate;
        }
        return teacherCodeCandidate(name, 0);
    }

    // Reads one course row. All cells are checked before anything is stored, so a row is refused
    // whole. Short name and hours together identify the course: the same pair updates the stored
    // one, while the same short name with other hours adds a variant.
    void course(const Row& row) {
        using namespace course_field;
        CourseRecord r;
        r.name = importName(row.text(Name));
        r.shortName = importName(row.text(ShortName));
        const QString hoursText = row.text(WeeklyHours).trimmed();
        QString record = r.name.isEmpty() ? r.shortName : r.name;
        if (r.name.isEmpty() && r.shortName.isEmpty())
            return refuse(record, QStringLiteral("Dersin adı ve kısa adı boş."));
        if (r.shortName.size() > 5)
            return refuse(record,
                          QStringLiteral("Kısa ad en fazla 5 karakter olabilir: %1.").arg(r.shortName));
        if (r.name.isEmpty()) r.name = r.shortName;
        if (hoursText.isEmpty()) {
            // Handled apart, because a course is stored with its hours: the row is set aside until
            // an assignment supplies them.
            if (hoursFromAssignments_) return courseWithoutHours(r.name, r.shortName);
            return refuse(record, QStringLiteral("Haftalık saat boş."));
        }
        // Spreadsheets like to turn entries with a hyphen or slash into dates. Such a cell gets
        // its own message with its address, since the number the user typed can no longer be told
        // from it.
        if (looksLikeDate(hoursText))
            return refuse(record, dateCellMessage(QStringLiteral("Haftalık saat"), row.address(WeeklyHours),
                                                  hoursText));
        const std::optional<int> hours = parseWholeNumber(hoursText);
        if (!hours || *hours < 0)
            return refuse(record,
                          QStringLiteral("Haftalık saat bir tam sayı olmalı: %1.").arg(quoted(hoursText)));
        r.weeklyHours = *hours;
        QStringList notes;
        // Settled before the key is built, because the short name is part of it and of the lookup
        // for a stored variant.
        if (r.shortName.isEmpty()) {
            r.shortName = shortNameFor(r.name);
            notes << QStringLiteral("Kısa ad verilmedi; %1 kullanıldı.").arg(r.shortName);
        }
        const QString distributionText = row.text(course_field::Distribution).trimmed();
        QString why;
        if (looksLikeDate(distributionText))
            return refuse(record, dateCellMessage(QStringLiteral("Dağılım"),
                                                  row.address(course_field::Distribution), distributionText));
        // An empty cell leaves the distribution open: a new course gets the default for its hours
        // further down, a stored one keeps its own.
        if (!distributionText.isEmpty() && !parseDistribution(distributionText, r.distribution, why))
            return refuse(record, why);
        // Each field is paired with the flag it fills, so both columns share one check and one
        // message, which takes the column's name from the field list.
        for (auto [field, flag] :
             {std::pair{MayBeSplit, &r.mayBeSplit}, std::pair{MayBeJoined, &r.mayBeJoined}})
            if (!parseYesNo(row.text(field), *flag))
                return refuse(record, QStringLiteral("%1 EVET ya da HAYIR olmalı: %2.")
                                          .arg(importFields(ImportKind::Courses)[field].caption,
                                               quoted(row.text(field))));
        const QString key = QStringLiteral("ders|%1|%2").arg(r.shortName).arg(r.weeklyHours);
        auto& courses = f_.courses();
        const RowKey stored = variantKey(r.shortName, r.weeklyHours);
        // No course has this short name with these hours, so the row adds one. The window's check
        // runs on the finished record, with defaults filled in.
        if (stored < 0) {
            if (distributionText.isEmpty()) {
                r.distribution = defaultDistribution(r.weeklyHours);
                notes << QStringLiteral("Dağılım verilmedi; %1 kullanıldı.").arg(blocksText(r.distribution));
            }
            record = courseRecordText(r);
            const int code = courses.checkNewCourse(r);
            if (code != 0) return refuse(record, courses.checkMessage(code));
            RowKey added = -1;
            courses.addCourse(r, &added);
            // Registered at once, so that a repeat of the row, or an assignment in the same
            // import, finds the new course.
            registerCourse(added, r.name, r.shortName, r.weeklyHours);
            remember(key);
            return verdict(RowOutcome::Added, record, notes.join(QLatin1Char(' ')));
        }
        const CourseRecordResult old = courses.loadCourse(stored);
        // The change starts from the stored record and takes over only cells that were filled in.
        // A blank cell or an absent column leaves the stored value as it is.
        CourseRecord changed = old;
        QStringList changes;
        if (row.given(Name) && r.name != old.name) {
            changes << change(QStringLiteral("ad"), old.name, r.name);
            changed.name = r.name;
        }
        if (!distributionText.isEmpty() && r.distribution != old.distribution) {
            changes << change(QStringLiteral("dağılım"), blocksText(old.distribution),
                              blocksText(r.distribution));
            changed.distribution = r.distribution;
        }
        if (row.given(MayBeSplit) && r.mayBeSplit != old.mayBeSplit) {
            changes << change(QStringLiteral("bölünebilir"), yesNo(old.mayBeSplit), yesNo(r.mayBeSplit));
            changed.mayBeSplit = r.mayBeSplit;
        }
        if (row.given(MayBeJoined) && r.mayBeJoined != old.mayBeJoined) {
            changes << change(QStringLiteral("birleşebilir"), yesNo(old.mayBeJoined), yesNo(r.mayBeJoined));
            changed.mayBeJoined = r.mayBeJoined;
        }
        // Only a change to the blocks touches lessons already placed. A new name alone displaces
        // none, so its count is 0 and changeCourse() is told the same through this flag.
        const bool blocks = changed.distribution != old.distribution ||
                            changed.mayBeSplit != old.mayBeSplit || changed.mayBeJoined != old.mayBeJoined;
        existing(
            courseRecordText(old), courseRecordText(changed), changes, key,
            [&] { return blocks ? f_.assignments().placedLessonsOfCourse(stored) : 0; },
            [&] {
                const int code = courses.checkChangedCourse(changed);
                if (code != 0) return courses.checkMessage(code);
                courses.changeCourse(changed, blocks);
                return QString();
            });
    }

    static QString yesNo(bool v) { return v ? QStringLiteral("EVET") : QStringLiteral("HAYIR"); }

    static QString courseRecordText(const CourseRecord& r) {
        return QStringLiteral("%1 (%2, %3 saat, %4)")
            .arg(r.name, r.shortName)
            .arg(r.weeklyHours)
            .arg(blocksText(r.distribution));
    }

    // A course list's row without hours: the course is made when an assignment gives its hours.
    void courseWithoutHours(const QString& name, const QString& shortGiven) {
        // Keyed by name, unlike the key with short name and hours in course(), because a row
        // without hours does not stand for one variant.
        const QString key = QStringLiteral("adı|") + name;
        // A short name given in the row is tried first and counts only if a course holds it;
        // otherwise the name is looked up. A row with an unknown short name but a known name is
        // thus taken as the stored course.
        const QString known = !shortGiven.isEmpty() && courseByShort_.contains(shortGiven)
                                  ? shortGiven
                                  : shortOfName_.value(name);
        if (!known.isEmpty()) {
            QStringList hours;
            for (const Variant& v : courseByShort_.value(known)) hours << QString::number(v.hours);
            return verdict(
                RowOutcome::Exists, QStringLiteral("%1 (%2)").arg(name, known),
                QStringLiteral("Kayıtlı; haftalık saatleri: %1.").arg(hours.join(QStringLiteral(", "))) +
                    repeatNote(key));
        }
        // The same name stood in an earlier row without hours. It must not wait twice, or finish()
        // would report both.
        if (const auto it = pendingByName_.constFind(name); it != pendingByName_.constEnd())
            return verdict(RowOutcome::Exists, QStringLiteral("%1 (%2)").arg(name, pending_[*it].shortName),
                           QStringLiteral("Kayıtlı; dosyadakiyle aynı.") + repeatNote(key));
        PendingCourse p;
        p.name = name;
        p.shortName = shortGiven.isEmpty() ? shortNameFor(name) : shortGiven;
        // Taken before verdict() is called below, so it is the position the new verdict is about
        // to get.
        p.verdict = int(out_.rows.size());
        pendingByName_.insert(name, int(pending_.size()));
        pendingByShort_.insert(p.shortName, int(pending_.size()));
        pending_.push_back(p);
        remember(key);
        // Provisional: finish() refuses the row if no assignment has given the course any hours by
        // then.
        verdict(RowOutcome::Added, QStringLiteral("%1 (%2)").arg(name, p.shortName));
    }

    // Makes the variant of a subject with these hours (the default distribution), for an assignment
    // row; the note says so. False with the course check's message when it cannot be stored.
    bool makeVariant(const QString& subject, int hours, RowKey& key, QString& note) {
        CourseRecord r;
        const int pending = pendingByShort_.value(subject, -1);
        r.shortName = subject;
        r.name = pending >= 0 ? pending_[pending].name : courseNameOfShort_.value(subject, subject);
        r.weeklyHours = hours;
        r.distribution = defaultDistribution(hours);
        auto& courses = f_.courses();
        const int code = courses.checkNewCourse(r);
        if (code != 0) {
            note = courses.checkMessage(code);
            return false;
        }
        courses.addCourse(r, &key);
        registerCourse(key, r.name, r.shortName, r.weeklyHours);
        ++out_.variantsAdded;
        // The waiting entry stays in the list after its first variant, so a course used with 4
        // hours in one row and 2 in another ends up with both in its verdict.
        if (pending >= 0)
            pending_[pending].made
                << QStringLiteral("%1 saat, %2").arg(hours).arg(blocksText(r.distribution));
        note = QStringLiteral("Yeni ders türü: %1.").arg(courseRecordText(r));
        return true;
    }

    // ---- classes ----

    // The short names of the sheet's long class names, unique among the names the sheet holds.
    void proposeClassNames(const ImportSheet& sheet) {
        QSet<QString> taken;
        QVector<QPair<int, QString>> longNames;
        for (int r = sheet.hasHeader ? 1 : 0; r < sheet.table.rows.size(); ++r) {
            const QString name = importName(Row(sheet, r).text(class_field::Name));
            // Names of up to 6 characters are stored as they are and are reserved first, wherever
            // they stand in the sheet. A shortened name therefore gives way to a class that really
            // bears it.
            if (name.size() > 6)
                longNames.push_back({r + 1, name});
            else if (!name.isEmpty())
                taken.insert(name);
        }
        // Names given out for earlier class sheets of this import are reserved as well.
        for (const ClassNameChange& c : out_.classNames) taken.insert(c.used);
        for (const auto& [row, name] : longNames) {
            // The same long name in a second row, or in another sheet, keeps the short name it was
            // first given, so all its rows mean one class.
            if (classNameIndex_.contains(name)) continue;
            const QString base = shortClassName(name);
            QString proposed = base;
            // While the name is taken, numbered forms of it are tried, with 6 passed as the length
            // limit. If base is taken and the form for attempt 1 is free, that one is used.
            for (int attempt = 1; taken.contains(proposed) && attempt < 100; ++attempt)
                proposed = numberedName(base, 6, attempt);
            // A name chosen by the user wins over the proposal. Both are kept, so that the
            // proposal can still be shown beside the choice.
            const QString chosen = importName(options_.classNames.value(name));
            ClassNameChange c{name, proposed, chosen.isEmpty() ? proposed : chosen, sheet_, row};
            taken.insert(c.used);
            classNameIndex_.insert(name, int(out_.classNames.size()));
            out_.classNames.push_back(c);
        }
    }

    // Reads one class row. The class is stored with its first week's hours, its free hours and its
    // groups. An existing class is compared field by field, and only what the file states is
    // changed.
    void klass(const Row& row) {
        using namespace class_field;
        AttendanceRecord r;
        r.week = 0;
        r.schoolClass.index = 0;
        r.schoolClass.type = 0;
        const QString original = importName(row.text(Name));
        r.schoolClass.name = original;
        QStringList notes;
        if (original.size() > 6) {
            // The lookup cannot miss: proposeClassNames() went over the same rows with the same
            // length test before the first call.
            const ClassNameChange& c = out_.classNames[classNameIndex_.value(original)];
            // A name chosen by the user has to meet the limit too; it is not shortened again.
            if (c.used.size() > 6 || c.used.isEmpty())
                return refuse(original,
                              QStringLiteral("Sınıf adı en fazla 6 karakter olabilir; %1 için seçilen kısa "
                                             "ad uygun değil: %2.")
                                  .arg(original, quoted(c.used)));
            r.schoolClass.name = c.used;
            notes << QStringLiteral("Sınıf adı 6 karakterden uzun: \"%1\" %2 olarak kaydedilir.")
                         .arg(original, c.used);
        }
        const QString name = r.schoolClass.name;
        if (!parseLabel(row.text(Field), fieldNames(), r.schoolClass.field))
            return refuse(name, QStringLiteral("Alan bilinmiyor: %1 (%2).")
                                    .arg(quoted(row.text(Field)), fieldNames().join(QStringLiteral(", "))));
        if (!parseLevel(row.text(Level), r.schoolClass.level))
            return refuse(name, QStringLiteral("Sınıf seviyesi bilinmiyor: %1 (%2).")
                                    .arg(quoted(row.text(Level)), levelForms()));
        // Indexed by day 1 to 7, with slot 0 unused. It tells a day the sheet has a column for
        // from one it is silent about, which keeps its stored hours on an update.
        std::array<bool, 8> dayGiven{};
        for (int d = 1; d <= 7; ++d) {
            int entry = 0, exit = 0;
            const int rangeField = DayRange + d - 1, entryField = DayEntry + d - 1,
                      exitField = DayExit + d - 1;
            // All three possible cells are tested before any is parsed, as a range such as 1-8 is
            // easily turned into a date by a spreadsheet.
            for (int f : {rangeField, entryField, exitField})
                if (looksLikeDate(row.text(f)))
                    return refuse(name, dateCellMessage(shortDayName(d) + QStringLiteral(" saatleri"),
                                                        row.address(f), row.text(f)));
            // Entry and exit columns go before a range column for the same day. A blank one of
            // them reads as 0, so both blank give 0-0, a day without lessons, and an update then
            // clears that day's stored hours.
            if (row.mapped(entryField) || row.mapped(exitField)) {
                dayGiven[d] = true;
                const std::optional<int> e =
                    row.given(entryField) ? parseWholeNumber(row.text(entryField)) : std::optional<int>(0);
                const std::optional<int> x =
                    row.given(exitField) ? parseWholeNumber(row.text(exitField)) : std::optional<int>(0);
                if (!e || !x)
                    return refuse(name, QStringLiteral("%1 saatleri okunamadı: %2 - %3.")
                                            .arg(shortDayName(d), quoted(row.text(entryField)),
                                                 quoted(row.text(exitField))));
                entry = *e;
                exit = *x;
            } else if (row.mapped(rangeField)) {
                dayGiven[d] = true;
                if (!parseHourRange(row.text(rangeField), entry, exit))
                    return refuse(name, QStringLiteral("%1 saatleri okunamadı: %2 (örneğin 1 - 8 yazın).")
                                            .arg(shortDayName(d), quoted(row.text(rangeField))));
            }
            // Days without columns are set to 0-0 here, which is what a new class needs. For a
            // stored class dayGiven keeps these zeros from being compared.
            r.setDay(d, entry, exit);
        }
        ClassFreeHours freeHours;
        if (!parseFreeHours(row.text(FreeHours), freeHours))
            return refuse(classRecordText(r),
                          QStringLiteral("Boş saat okunamadı: %1 (örneğin \"başta/sonda boş saat\", \"en çok "
                                         "2 boş saat (hafta)\", \"boş saat sınırı yok\").")
                              .arg(quoted(row.text(FreeHours))));
        QVector<GroupText> groups;
        if (!parseGroupList(row.text(Groups), groups))
            return refuse(classRecordText(r),
                          QStringLiteral("Gruplar okunamadı: %1 (örneğin \"ALMANCA (1); FRANSIZCA (1)\"; "
                                         "parantez içinde grubun bölümü, 1 ya da daha büyük).")
                              .arg(quoted(row.text(Groups))));
        const QString key = QStringLiteral("sınıf|") + name;
        auto& week = f_.attendance();
        const RowKey stored = classByName_.value(name, -1);
        if (stored < 0) {
            const QString record = classRecordText(r);
            // The check covers the class and its week together. Free hours and groups come after
            // the class is added, since they are stored under r.schoolClass.index.
            const ClassWeekCodes codes = week.checkNewClassWithWeek(r);
            if (!codes.ok()) return refuse(record, week.weekMessages(codes).join(QLatin1Char(' ')));
            if (!week.addClassWithWeeks(r)) return refuse(record, f_.classes().classNameMessage(1));
            if (freeHours.on) f_.classes().setFreeHours(r.schoolClass.index, freeHours);
            // A refused group does not undo the class: the class counts as added and the group is
            // named in the note.
            if (const QString refused = addGroups(r.schoolClass.index, groups); !refused.isEmpty())
                notes << refused;
            classByName_.insert(name, r.schoolClass.index);
            className_.insert(r.schoolClass.index, name);
            remember(key);
            return verdict(RowOutcome::Added, record, notes.join(QLatin1Char(' ')));
        }
        // Only the first week, number 0, is compared and changed, as the sheet has a single set of
        // hours.
        const RowKey weekly = week.findWeeklyRow(stored, 0);
        const AttendanceRecordResult old =
            weekly >= 0 ? week.loadWeeklyRow(weekly) : AttendanceRecordResult{};
        if (!old.found)
            return refuse(classRecordText(r),
                          QStringLiteral("Sınıfın 1. hafta saatleri okunamadı: ") + week.weeklyMessage(3));
        // As with courses, the stored record is the base, so that everything the row leaves unsaid
        // passes through unchanged.
        AttendanceRecord changed = old;
        QStringList changes;
        if (row.given(Level) && r.schoolClass.level != old.schoolClass.level) {
            changes << change(QStringLiteral("seviye"), labelOf(levelNames(), old.schoolClass.level),
                              labelOf(levelNames(), r.schoolClass.level));
            changed.schoolClass.level = r.schoolClass.level;
        }
        if (row.given(Field) && r.schoolClass.field != old.schoolClass.field) {
            changes << change(QStringLiteral("alan"), labelOf(fieldNames(), old.schoolClass.field),
                              labelOf(fieldNames(), r.schoolClass.field));
            changed.schoolClass.field = r.schoolClass.field;
        }
        for (int d = 1; d <= 7; ++d)
            if (dayGiven[d] && (r.entryHour[d] != old.entryHour[d] || r.exitHour[d] != old.exitHour[d])) {
                changes << change(shortDayName(d), rangeText(old.entryHour[d], old.exitHour[d]),
                                  rangeText(r.entryHour[d], r.exitHour[d]));
                changed.setDay(d, r.entryHour[d], r.exitHour[d]);
            }
        const ClassFreeHours oldFree = f_.classes().freeHours(stored);
        const bool free = row.given(FreeHours) && freeHours != oldFree;
        if (free)
            changes << change(QStringLiteral("boş saat"), freeHoursText(oldFree), freeHoursText(freeHours));
        // Groups are only added: a group the list leaves out keeps its lessons.
        QVector<GroupText> oldGroups;
        for (const ClassTable::Group& g : f_.classes().groups(stored)) oldGroups.push_back({g.name, g.division});
        // New groups are appended behind the stored ones, so mid(oldGroups.size()) later yields
        // just the additions. With ALMANCA stored and "ALMANCA; FRANSIZCA" in the file, FRANSIZCA
        // alone is added. The division given for a group already stored is not compared.
        QVector<GroupText> newGroups = oldGroups;
        for (const GroupText& g : groups)
            if (!hasGroupNamed(oldGroups, g.name)) newGroups << g;
        const bool moreGroups = newGroups.size() != oldGroups.size();
        if (moreGroups)
            changes << change(QStringLiteral("gruplar"), groupListText(oldGroups), groupListText(newGroups));
        // A class's placed lessons are affected by its hours, not by its level, field, free hours
        // or groups, so those changes report no displaced lessons.
        const bool hours = changed.entryHour != old.entryHour || changed.exitHour != old.exitHour;
        existing(
            classRecordText(old), classRecordText(changed), changes, key,
            [&] { return hours ? f_.assignments().placedLessonsOfClass(stored) : 0; },
            [&] {
                const ClassWeekCodes codes = week.checkChangedWeek(changed);
                if (!codes.ok()) return week.weekMessages(codes).join(QLatin1Char(' '));
                week.changeWeek(changed, hours);
                if (free) f_.classes().setFreeHours(stored, freeHours);
                if (moreGroups) return addGroups(stored, newGroups.mid(oldGroups.size()));
                return QString();
            });
    }

    static bool hasGroupNamed(const QVector<GroupText>& groups, const QString& name) {
        // Upper and lower case are treated as equal, the same comparison applyLinks() uses when a
        // lesson names its groups.
        return std::any_of(groups.begin(), groups.end(), [&](const GroupText& g) {
            return g.name.compare(name, Qt::CaseInsensitive) == 0;
        });
    }

    // Adds the class's groups; says which were refused (a name given twice).
    QString addGroups(RowKey cls, const QVector<GroupText>& groups) {
        QStringList refused;
        for (const GroupText& g : groups)
            if (f_.classes().addGroup(cls, g.name, g.division) < 0) refused << g.name;
        if (refused.isEmpty()) return {};
        return QStringLiteral("Şu gruplar eklenemedi (aynı isimli grup var): %1.")
            .arg(refused.join(QStringLiteral(", ")));
    }

    // The text of a class in verdicts. Level and field are left out when unset (negative), and so
    // are days with 0-0; with no day left it says that there are no lesson hours.
    static QString classRecordText(const AttendanceRecord& r) {
        QStringList about;
        if (r.schoolClass.level >= 0) about << labelOf(levelNames(), r.schoolClass.level);
        if (r.schoolClass.field >= 0) about << labelOf(fieldNames(), r.schoolClass.field);
        QStringList days;
        for (int d = 1; d <= 7; ++d)
            if (r.entryHour[d] != 0 || r.exitHour[d] != 0)
                days
                    << QStringLiteral("%1 %2-%3").arg(shortDayName(d)).arg(r.entryHour[d]).arg(r.exitHour[d]);
        QString inside = about.join(QStringLiteral(", "));
        if (!inside.isEmpty()) inside += QStringLiteral("; ");
        inside += days.isEmpty() ? QStringLiteral("ders saati yok") : days.join(QStringLiteral(", "));
        return QStringLiteral("%1 (%2)").arg(r.schoolClass.name, inside);
    }

    // A class an assignment or another list names: by its stored name, by the short name this import
    // gives a long name, or by the short name the rule makes of it (a class imported before).
    RowKey findClass(const QString& name, QString& note) const {
        // An exact stored name wins. A long name is tried next, since the class is stored under
        // its short one.
        if (const auto it = classByName_.constFind(name); it != classByName_.constEnd()) return *it;
        QString shortName;
        if (const auto c = classNameIndex_.constFind(name); c != classNameIndex_.constEnd())
            shortName = out_.classNames[*c].used;
        else if (name.size() > 6)
            shortName = shortClassName(name);
        if (shortName.isEmpty()) return -1;
        // The note is set only when a short name led to a stored class, so the verdict shows which
        // class the long name was taken for. Otherwise the result is -1.
        const RowKey key = classByName_.value(shortName, -1);
        if (key >= 0) note = QStringLiteral("Sınıf \"%1\": %2.").arg(name, shortName);
        return key;
    }

    // ---- teachers ----

    void registerTeacher(RowKey key, const QString& name, const QString& code) {
        if (!teacherByName_.contains(name)) teacherByName_.insert(name, key);
        if (!teacherByCode_.contains(code)) teacherByCode_.insert(code, key);
        teacherName_.insert(key, name);
    }

    // Reads one teacher row. The teacher is looked for by name, then by code; a code found under
    // another name is taken as a renamed teacher, not a new one. Limits are kept apart from the
    // record and stored with a call of their own.
    void teacher(const Row& row) {
        using namespace teacher_field;
        TeacherRecord r;
        r.name = row.joinedName(Name, Surname);
        r.subject = importName(row.text(Subject));
        r.code = importName(row.text(Code));
        QString record = r.name;
        if (r.name.isEmpty()) return refuse(record, QStringLiteral("Öğretmenin adı boş."));
        if (r.code.size() > 5)
            return refuse(record, QStringLiteral("Kod en fazla 5 karakter olabilir: %1.").arg(r.code));
        if (!parseLabel(row.text(Title), titleLabels(), r.title))
            return refuse(record,
                          QStringLiteral("Ünvan bilinmiyor: %1 (%2).")
                              .arg(quoted(row.text(Title)), titleLabels().join(QStringLiteral(", "))));
        if (!parseLabel(row.text(DutyDay), dutyDayLabels(), r.dutyDay))
            return refuse(record,
                          QStringLiteral("Nöbet günü bilinmiyor: %1 (%2).")
                              .arg(quoted(row.text(DutyDay)), dutyDayLabels().join(QStringLiteral(", "))));
        r.dailyMaximum = 16;
        r.spare = -1;
        TeacherLimits limits;
        // The three limits share one check. They differ in the least value allowed: a gap maximum
        // of 0 makes sense, a daily or weekly maximum below 1 does not.
        const struct {
            int field;
            int least;
            int* value;
        } numbers[] = {{DailyMaximum, 1, &limits.dailyMaximum},
                       {GapMaximum, 0, &limits.gapMaximum},
                       {DayMaximum, 1, &limits.dayMaximum}};
        for (const auto& n : numbers)
            if (!parseLimit(row.text(n.field), n.least, *n.value))
                return refuse(record, QStringLiteral("%1 boş ya da en az %2 bir sayı olmalı: %3.")
                                          .arg(importFields(ImportKind::Teachers)[n.field].caption)
                                          .arg(n.least)
                                          .arg(quoted(row.text(n.field))));
        if (!parseYesNo(row.text(OpenHoursGaps), limits.gapsBetweenOpenHours))
            return refuse(record, QStringLiteral("%1 EVET ya da HAYIR olmalı: %2.")
                                      .arg(importFields(ImportKind::Teachers)[OpenHoursGaps].caption,
                                           quoted(row.text(OpenHoursGaps))));
        // A negative gap maximum clears the flag, so a new teacher is stored with it only beside a
        // gap maximum of 0 or more.
        if (limits.gapMaximum < 0) limits.gapsBetweenOpenHours = false;
        auto& teachers = f_.teachers();
        // The key of the duplicate check: a teacher by name, else by code.
        bool byCode = false;
        RowKey stored = teacherByName_.value(r.name, -1);
        // The code is tried only when the name is unknown. byCode records that path, because a
        // different name is then a change to make.
        if (stored < 0 && !r.code.isEmpty()) {
            stored = teacherByCode_.value(r.code, -1);
            byCode = stored >= 0;
        }
        auto text = [](const TeacherRecord& t) {
            return QStringLiteral("%1 (%2%3)")
                .arg(t.name, t.code, t.subject.isEmpty() ? QString() : QStringLiteral(", ") + t.subject);
        };
        if (stored < 0) {
            QString note;
            int code = 0;
            if (r.code.isEmpty()) {
                // A code is made from the name; one another teacher holds is passed over.
                code = chooseTeacherCode(teachers, r);
                note = QStringLiteral("Kod verilmedi; %1 kullanıldı.").arg(r.code);
            } else {
                code = teachers.checkNewTeacher(r);
            }
            record = text(r);
            if (code != 0) return refuse(record, teachers.teacherMessage(code));
            RowKey added = -1;
            teachers.addTeacher(r, &added);
            // Default limits are not written; they mean that none is set.
            if (limits != TeacherLimits{}) teachers.setLimits(added, limits);
            registerTeacher(added, r.name, r.code);
            remember(QStringLiteral("öğretmen|") + r.name);
            return verdict(RowOutcome::Added, record, note);
        }
        const TeacherRecordResult old = teachers.loadTeacher(stored);
        TeacherRecord changed = old;
        QStringList changes;
        // A teacher found by name cannot differ in it, so a rename is considered only on the code
        // path.
        if (byCode && r.name != old.name) {
            changes << change(QStringLiteral("ad"), old.name, r.name);
            changed.name = r.name;
        }
        if (!r.code.isEmpty() && r.code != old.code) {
            changes << change(QStringLiteral("kod"), old.code, r.code);
            changed.code = r.code;
        }
        if (!r.subject.isEmpty() && r.subject != old.subject) {
            changes << change(QStringLiteral("branş"), old.subject, r.subject);
            changed.subject = r.subject;
        }
        if (row.given(Title) && r.title != old.title) {
            changes << change(QStringLiteral("ünvan"), labelOf(titleLabels(), old.title),
                              labelOf(titleLabels(), r.title));
            changed.title = r.title;
        }
        if (row.given(DutyDay) && r.dutyDay != old.dutyDay) {
            changes << change(QStringLiteral("nöbet günü"), labelOf(dutyDayLabels(), old.dutyDay),
                              labelOf(dutyDayLabels(), r.dutyDay));
            changed.dutyDay = r.dutyDay;
        }
        const TeacherLimits oldLimits = teachers.limits(stored);
        TeacherLimits changedLimits = oldLimits;
        // Pairs each limit's column with its wording and its member, so all three are compared and
        // taken over alike. A pointer to member lets the same entry address the old, the read and
        // the changed limits.
        const struct {
            int field;
            const char* what;
            int TeacherLimits::*value;
        } limitFields[] = {{DailyMaximum, "günlük en çok saat", &TeacherLimits::dailyMaximum},
                           {GapMaximum, "en çok karnıyarık", &TeacherLimits::gapMaximum},
                           {DayMaximum, "haftada en çok gün", &TeacherLimits::dayMaximum}};
        for (const auto& l : limitFields)
            if (row.given(l.field) && limits.*l.value != oldLimits.*l.value) {
                changes << change(QString::fromUtf8(l.what), limitText(oldLimits.*l.value),
                                  limitText(limits.*l.value));
                changedLimits.*l.value = limits.*l.value;
            }
        if (row.given(OpenHoursGaps) && limits.gapsBetweenOpenHours != oldLimits.gapsBetweenOpenHours) {
            changes << change(QStringLiteral("kapalı saat karnıyarık sayılmaz"),
                              oldLimits.gapsBetweenOpenHours ? QStringLiteral("EVET") : QStringLiteral("HAYIR"),
                              limits.gapsBetweenOpenHours ? QStringLiteral("EVET") : QStringLiteral("HAYIR"));
            changedLimits.gapsBetweenOpenHours = limits.gapsBetweenOpenHours;
        }
        if (changedLimits.gapMaximum < 0) changedLimits.gapsBetweenOpenHours = false;
        // Found by its code under another name, the row speaks of the teacher stored with that code.
        const QString key = QStringLiteral("öğretmen|") + old.name;
        // No count of displaced lessons is passed: changing a teacher's record or limits leaves
        // placed lessons where they are as far as the verdict tells.
        existing(text(old), text(changed), changes, key, {}, [&] {
            const int code = teachers.checkChangedTeacher(changed);
            // The two clashes are worded here so that they name the code or the name in question;
            // other codes use the table's own message.
            if (code == 1) return QStringLiteral("Kod %1 başka bir öğretmenin.").arg(changed.code);
            if (code == 2) return QStringLiteral("Ad %1 başka bir öğretmenin.").arg(changed.name);
            if (code != 0) return teachers.teacherMessage(code);
            teachers.changeTeacher(changed);
            if (changedLimits != oldLimits) teachers.setLimits(stored, changedLimits);
            // Old name and code go out of the lookups before the teacher is registered again.
            // Otherwise later rows would still find the teacher under them, and a code given up
            // could not be found for its new holder.
            teacherByName_.remove(old.name);
            teacherByCode_.remove(old.code);
            registerTeacher(stored, changed.name, changed.code);
            return QString();
        });
    }

    // A teacher a row names by name (with its surname column) and, or, code.
    bool findTeacher(const QString& name, const QString& code, const QString& record, RowKey& teacher) {
        teacher = -1;
        if (!code.isEmpty()) {
            teacher = teacherByCode_.value(code, -1);
            if (teacher < 0) {
                refuse(record, QStringLiteral("Öğretmen bulunamadı: kod %1.").arg(code));
                return false;
            }
        }
        if (!name.isEmpty()) {
            const RowKey byName = teacherByName_.value(name, -1);
            if (byName < 0) {
                refuse(record, QStringLiteral("Öğretmen bulunamadı: %1.").arg(name));
                return false;
            }
            // When both are given they have to point to the same teacher; a mismatch is refused
            // rather than settled in favour of one.
            if (teacher >= 0 && teacher != byName) {
                refuse(record, QStringLiteral("%1 adı ile %2 kodu başka öğretmenlerin.").arg(name, code));
                return false;
            }
            teacher = byName;
        }
        return true;
    }

    // ---- assignments ----

    static quint64 weekKey(RowKey cls, int week) { return (quint64(cls) << 3) | quint64(week & 7); }

    // The subject (short name) a row's course names: its short name, or its name (stored, or named by
    // this import's course list without hours), either one in either column.
    QString findSubject(const QString& shortName, const QString& name) const {
        // The short name column goes through all four lookups before the name column is tried. A
        // full name written in the short name column is found too. The result is always a short
        // name, the key of courseByShort_, and it may belong to a course that has no variant yet.
        for (const QString& s : {shortName, name}) {
            if (s.isEmpty()) continue;
            if (courseByShort_.contains(s) || pendingByShort_.contains(s)) return s;
            if (const auto it = shortOfName_.constFind(s); it != shortOfName_.constEnd()) return *it;
            if (const auto p = pendingByName_.constFind(s); p != pendingByName_.constEnd())
                return pending_[*p].shortName;
        }
        return {};
    }

    // Reads one assignment row: class, course, teacher and week are resolved in turn, and the
    // first failure refuses the row. Class, week and subject identify it, so a row with another
    // teacher or other hours for the same three is a change to the stored one.
    void assignment(const Row& row) {
        using namespace assignment_field;
        const QString className = importName(row.text(Class));
        const QString shortName = importName(row.text(CourseShortName));
        const QString courseName = importName(row.text(CourseName));
        const QString teacherName = row.joinedName(Teacher, TeacherSurname);
        const QString teacherCode = importName(row.text(TeacherCode));
        const QString hoursText = row.text(WeeklyHours).trimmed();
        const QString weekText = row.text(Week).trimmed();
        const QString courseLabel = shortName.isEmpty() ? courseName : shortName;
        QString record = QStringLiteral("%1 · %2").arg(className, courseLabel);
        QStringList notes;

        if (className.isEmpty()) return refuse(record, QStringLiteral("Sınıf boş."));
        QString classNote;
        const RowKey cls = findClass(className, classNote);
        if (cls < 0) return refuse(record, QStringLiteral("Sınıf bulunamadı: %1.").arg(className));
        if (!classNote.isEmpty()) notes << classNote;
        if (courseLabel.isEmpty()) return refuse(record, QStringLiteral("Ders boş."));

        // Left empty when the cell is blank, which is not the same as 0: blank means that the
        // hours are to be found from the course.
        std::optional<int> hours;
        if (!hoursText.isEmpty()) {
            if (looksLikeDate(hoursText))
                return refuse(record, dateCellMessage(QStringLiteral("Haftalık saat"),
                                                      row.address(WeeklyHours), hoursText));
            hours = parseWholeNumber(hoursText);
            if (!hours || *hours < 0)
                return refuse(
                    record, QStringLiteral("Haftalık saat bir tam sayı olmalı: %1.").arg(quoted(hoursText)));
        }
        const QString subject = findSubject(shortName, courseName);
        if (subject.isEmpty()) return refuse(record, QStringLiteral("Ders bulunamadı: %1.").arg(courseLabel));
        const QVector<Variant> variants = courseByShort_.value(subject);
        RowKey course = -1;
        int courseHours = 0;
        // Without hours the subject must have exactly one variant. With none there is nothing to
        // take, and with two, say 2 and 4 hours, the choice would be a guess.
        if (!hours) {
            if (variants.isEmpty())
                return refuse(record,
                              QStringLiteral("Haftalık saat gerekli: %1 dersinin henüz haftalık saati yok.")
                                  .arg(subject));
            if (variants.size() != 1)
                return refuse(record, QStringLiteral("Haftalık saat gerekli: %1 dersinin %2 türü var.")
                                          .arg(subject)
                                          .arg(variants.size()));
            course = variants.first().key;
            courseHours = variants.first().hours;
        } else {
            // May be -1 when the subject has no variant with these hours. It is made further down,
            // after teacher and week have been checked, so that a refused row leaves no unused
            // course behind.
            course = variantKey(subject, *hours);
            courseHours = *hours;
        }

        RowKey teacher = -1;
        if (!findTeacher(teacherName, teacherCode, record, teacher)) return;

        // A blank week means the first. Files count weeks from 1 to 6, while records and weekKey()
        // count from 0, hence the "week - 1" below.
        int week = 1;
        if (!weekText.isEmpty()) {
            const std::optional<int> w = parseWholeNumber(weekText);
            if (!w || *w < 1 || *w > 6)
                return refuse(record,
                              QStringLiteral("Hafta 1 ile 6 arasında olmalı: %1.").arg(quoted(weekText)));
            week = *w;
        }
        // Builds the record text for a given teacher and hours, so the stored and the changed
        // state of a row can be shown in the same form.
        auto text = [&](RowKey t, int h) {
            return QStringLiteral("%1 · %2 (%3 saat) · %4 · %5. hafta")
                .arg(classNameOf(cls), subject, QString::number(h),
                     t < 0 ? QStringLiteral("öğretmensiz") : teacherName_.value(t))
                .arg(week);
        };
        record = text(teacher, courseHours);

        // The class-course window offers a subject once per class and week.
        QHash<QString, RowKey>& taken = taken_[weekKey(cls, week - 1)];
        const QString key = QStringLiteral("atama|%1|%2|%3").arg(cls).arg(week).arg(subject);
        const RowKey stored = taken.value(subject, -1);
        if (stored < 0) {
            if (course < 0) {
                QString note;
                if (!makeVariant(subject, courseHours, course, note)) return refuse(record, note);
                notes << note;
            }
            AssignmentRecord r;
            r.classes = cls;
            r.teachers = teacher;
            r.courses = course;
            r.week = week - 1;
            f_.assignments().addAssignment(r);
            // Marks the subject as held by this class and week, so a repeat later in the file
            // meets the stored row instead of adding a second one.
            taken.insert(subject, r.index);
            remember(key);
            verdict(RowOutcome::Added, record, notes.join(QLatin1Char(' ')));
            // Has to follow verdict(): keepLinks() takes the last verdict as the one its later
            // problems belong to.
            keepLinks(row, r.index, subject, week);
            return;
        }
        auto& assignments = f_.assignments();
        const AssignmentRecordResult old = assignments.loadAssignment(stored);
        const int oldHours = f_.courses().courseWeeklyHours(old.courses, false);
        QStringList changes;
        // With both teacher cells blank the stored teacher stays. The import can change a row's
        // teacher but not take the teacher away.
        const RowKey newTeacher = teacherName.isEmpty() && teacherCode.isEmpty() ? old.teachers : teacher;
        if (newTeacher != old.teachers)
            changes << change(QStringLiteral("öğretmen"),
                              old.teachers < 0 ? QStringLiteral("öğretmensiz")
                                               : teacherName_.value(old.teachers),
                              teacherName_.value(newTeacher));
        // Blank hours leave the variant alone; the stored row's own hours are the measure.
        const bool otherVariant = hours && *hours != oldHours;
        if (otherVariant)
            changes << change(QStringLiteral("haftalık saat"), QString::number(oldHours),
                              QString::number(*hours)) +
                           (course < 0 ? QStringLiteral(" (yeni tür, dağılım %1)")
                                             .arg(blocksText(defaultDistribution(*hours)))
                                       : QString());
        existing(
            text(old.teachers, oldHours), text(newTeacher, otherVariant ? *hours : oldHours), changes, key,
            [&] { return assignments.placedLessonsOfRow(stored); },
            [&] {
                AssignmentRecord r = old;
                r.teachers = newTeacher;
                if (otherVariant) {
                    QString note;
                    // makeVariant() sets course on success. On failure its note is returned as the
                    // reason for the refusal, and the row is not changed.
                    if (course < 0 && !makeVariant(subject, *hours, course, note)) return note;
                    r.courses = course;
                }
                assignments.changeAssignment(r);
                return QString();
            });
        // A stored row's lesson is joined or given teachers only when the import may change stored rows.
        if (options_.update) keepLinks(row, stored, subject, week);
    }

    // A row's joined class and further teachers, put in once every row is in (the lead row may come later).
    struct PendingLinks {
        // The key of the assignment itself; joinedWith, further and groups hold the texts from the
        // file until applyLinks() resolves them.
        RowKey row = -1;
        QString subject, joinedWith;
        QStringList further, groups;
        // Week counts from 1 as in the file. The verdict is the position in out_.rows that
        // receives any problem.
        int week = 1, verdict = -1;
    };
    QVector<PendingLinks> links_;

    // Stores the row's links for applyLinks(). Codes are separated by commas, and empty parts are
    // dropped, so "A, ,B" gives two.
    void keepLinks(const Row& row, RowKey key, const QString& subject, int week) {
        using namespace assignment_field;
        PendingLinks p;
        p.row = key;
        p.subject = subject;
        p.week = week;
        p.joinedWith = importName(row.text(JoinedWith));
        for (const QString& code : row.text(FurtherTeachers).split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (const QString c = importName(code); !c.isEmpty()) p.further << c;
        p.groups = groupNames(row.text(Groups));
        p.verdict = int(out_.rows.size()) - 1;
        // A row that names no link is not kept, so blank cells leave the joins, further teachers
        // and groups of a stored row as they are.
        if (!p.joinedWith.isEmpty() || !p.further.isEmpty() || !p.groups.isEmpty()) links_.push_back(p);
    }

    // Resolves the kept links once all sheets are in. A link that cannot be made does not refuse
    // its row: the assignment stands, and the problem is added to its reason.
    void applyLinks() {
        auto& assignments = f_.assignments();
        for (const PendingLinks& p : links_) {
            QStringList problems;
            if (!p.joinedWith.isEmpty()) {
                QString note;
                const RowKey cls = findClass(p.joinedWith, note);
                // The lead is the other class's row for the same subject in the same week. If the
                // class is unknown, or lacks the subject in that week, there is no lead.
                const RowKey lead = cls < 0 ? -1 : taken_.value(weekKey(cls, p.week - 1)).value(p.subject, -1);
                if (lead < 0)
                    problems << QStringLiteral("birlikte verildiği %1 sınıfının bu dersi yok; birleştirilmedi.")
                                    .arg(p.joinedWith);
                else if (assignments.leadOf(p.row) != lead && !assignments.joinAssignment(p.row, lead))
                    problems << QStringLiteral("%1 sınıfının dersiyle birleştirilemedi.").arg(p.joinedWith);
            }
            QVector<RowKey> further;
            // Unknown codes are reported one by one, and the teachers that were found are still
            // written. Groups, further down, are handled as all or nothing.
            for (const QString& code : p.further) {
                const RowKey t = teacherByCode_.value(code, -1);
                if (t < 0)
                    problems << QStringLiteral("ek öğretmen bulunamadı: kod %1.").arg(code);
                else
                    further << t;
            }
            if (!further.isEmpty() && !assignments.setFurtherTeachers(p.row, further))
                problems << QStringLiteral("ek öğretmenler yazılamadı (dersin kendi öğretmeni ya da iki kez).");
            if (!p.groups.isEmpty()) {
                // The row is loaded again to learn its class, as the groups are those of the class
                // the assignment belongs to.
                const AssignmentRecordResult r = assignments.loadAssignment(p.row);
                const QVector<ClassTable::Group> own =
                    r.found ? f_.classes().groups(r.classes) : QVector<ClassTable::Group>{};
                QVector<RowKey> groups;
                QStringList missing;
                for (const QString& name : p.groups) {
                    const auto g = std::find_if(own.begin(), own.end(), [&](const ClassTable::Group& x) {
                        return x.name.compare(name, Qt::CaseInsensitive) == 0;
                    });
                    if (g == own.end())
                        missing << name;
                    else
                        groups << g->index;
                }
                // A lesson given to only some of the groups it names would leave students free at its hours.
                if (!missing.isEmpty())
                    problems << QStringLiteral("sınıfın şu grupları yok: %1; ders gruplara verilmedi.")
                                    .arg(missing.join(QStringLiteral(", ")));
                else if (!assignments.setGroups(p.row, groups))
                    problems << QStringLiteral("ders gruplara verilemedi.");
            }
            if (problems.isEmpty() || p.verdict < 0 || p.verdict >= out_.rows.size()) continue;
            RowVerdict& v = out_.rows[p.verdict];
            // Appended, not assigned: the reason may already hold notes on a shortened class name
            // or a new variant.
            v.reason += (v.reason.isEmpty() ? QString() : QStringLiteral(" ")) + problems.join(QLatin1Char(' '));
        }
        links_.clear();
    }

    QString classNameOf(RowKey cls) const { return className_.value(cls); }

    // ---- closed hours ----

    struct DayState {
        bool set = false; // stated by an earlier row of this import
        HourSet hours{};
    };

    // Reads one day out of a week's table, a string of 7 times 16 characters in which '0' is
    // closed. Hour 3 of day 2 is at 16 + 2 = 18. Positions past the end count as open.
    static HourSet daySet(const QString& table, int day) {
        HourSet s{};
        for (int h = 1; h <= 16; ++h) {
            const int i = (day - 1) * 16 + (h - 1);
            s[h] = i < table.size() && table[i] == QLatin1Char('0');
        }
        return s;
    }

    // Reads one row of closed hours. The forms a sheet can use are first brought to one shape, a
    // set of hours per day, and then compared with the stored table of each week named. A day the
    // row states is stated in full: hours it does not name become open.
    void closedHours(const Row& row) {
        using namespace closed_field;
        const QString name = row.joinedName(Teacher, TeacherSurname);
        const QString code = importName(row.text(TeacherCode));
        QString record = name.isEmpty() ? code : name;
        if (name.isEmpty() && code.isEmpty()) return refuse(record, QStringLiteral("Öğretmen boş."));
        RowKey teacher = -1;
        if (!findTeacher(name, code, record, teacher)) return;
        QVector<int> weeks;
        if (!parseWeekList(row.text(Week), weeks))
            return refuse(record,
                          QStringLiteral("Hafta 1 ile 6 arasında olmalı: %1.").arg(quoted(row.text(Week))));

        // The days the row speaks of, each with its closed hours (the day's other hours open).
        std::map<int, HourSet> days;
        QString why;
        // Reads a cell that lists hours. Both failures leave their message in why, a date cell
        // with its address, so callers need one test.
        auto hoursOf = [&](int field, HourSet& set) {
            const QString cell = row.text(field);
            if (looksLikeDate(cell)) {
                why = dateCellMessage(importFields(ImportKind::ClosedHours)[field].caption,
                                      row.address(field), cell);
                return false;
            }
            return parseHourList(cell, set, why);
        };
        if (row.mapped(Day)) {
            bool marks = row.given(Hours);
            for (int h = 0; h < 16; ++h) marks = marks || row.given(Hour + h);
            // With no day and no mark in the row this form is passed over, which lets a sheet with
            // both forms use the day columns alone. Marks without a day go on to parseDay(), which
            // has an empty text to judge.
            if (row.given(Day) || marks) {
                int day = 0;
                if (!parseDay(row.text(Day), day, why)) return refuse(record, why);
                HourSet set{};
                if (row.mapped(Hours) && !hoursOf(Hours, set)) return refuse(record, why);
                for (int h = 1; h <= 16; ++h) {
                    if (!row.mapped(Hour + h - 1)) continue;
                    bool closed = false;
                    if (!parseClosedMark(row.text(Hour + h - 1), closed))
                        return refuse(record,
                                      QStringLiteral("%1. saat (%2 hücresi) okunamadı: %3; kapalı saati X, "
                                                     "açık saati boş bırakın.")
                                          .arg(h)
                                          .arg(row.address(Hour + h - 1), quoted(row.text(Hour + h - 1))));
                    // The hours column and the mark columns add up: "1, 2" in the list and a mark
                    // under 5 close 1, 2 and 5.
                    set[h] = set[h] || closed;
                }
                days[day] = set;
            }
        }
        for (int d = 1; d <= 7; ++d) {
            if (!row.mapped(DayHours + d - 1)) continue;
            HourSet set{};
            if (!hoursOf(DayHours + d - 1, set))
                return refuse(record, shortDayName(d) + QStringLiteral(": ") + why);
            // Creates the day even when its set is empty, so the day counts as stated and open. If
            // the day column form has already given hours for it, the two sets are joined.
            HourSet& day = days[d];
            for (int h = 1; h <= 16; ++h) day[h] = day[h] || set[h];
        }
        if (days.empty()) return refuse(record, QStringLiteral("Gün verilmedi."));

        QStringList stated;
        for (const auto& [d, set] : days) {
            const QString hours = hourListText(set);
            stated << QStringLiteral("%1 %2").arg(shortDayName(d),
                                                  hours.isEmpty() ? QStringLiteral("açık") : hours);
        }
        record =
            QStringLiteral("%1 · %2. hafta · kapalı: %3")
                .arg(teacherName_.value(teacher), weekListText(weeks), stated.join(QStringLiteral(", ")));

        // Per week and day: what the row makes of it (added to what this import stated before).
        bool adds = false, differs = false;
        QStringList changes;
        QHash<int, QString> tables;
        for (int w : weeks) {
            QString& table = tables[w];
            // Starts from the week's present table, so the days the row does not mention keep
            // their hours.
            table = closedTable(teacher, w);
            for (const auto& [d, set] : days) {
                const DayState& before = stated_.value(stateKey(teacher, w, d));
                HourSet target = set;
                // A day may be spread over several rows. Hours an applied row of this import
                // closed are kept, so "Monday 1" and then "Monday 2" leave both closed; without
                // this the second row would open hour 1 again.
                if (before.set)
                    for (int h = 1; h <= 16; ++h) target[h] = target[h] || before.hours[h];
                const HourSet old = daySet(table, d);
                if (target == old) continue;
                // Sorts the change into an addition or a difference. Closing hours on a day that
                // was fully open, or that this import has already stated, adds. With {1, 2} stored
                // from before, a first row giving {1, 2, 3} counts as a difference, since it
                // replaces what somebody else entered.
                bool onlyCloses = before.set || old == HourSet{};
                for (int h = 1; h <= 16; ++h) onlyCloses = onlyCloses && (!old[h] || target[h]);
                (onlyCloses ? adds : differs) = true;
                const QString was = hourListText(old), now = hourListText(target);
                changes << QStringLiteral("%1. hafta %2")
                               .arg(w + 1)
                               .arg(change(shortDayName(d), was.isEmpty() ? QStringLiteral("açık") : was,
                                           now.isEmpty() ? QStringLiteral("açık") : now));
                // Writes the whole day back in the table's form, '0' for closed and '1' for open.
                for (int h = 1; h <= 16; ++h)
                    table[(d - 1) * 16 + (h - 1)] = target[h] ? QLatin1Char('0') : QLatin1Char('1');
            }
        }
        const QString key = QStringLiteral("kapalı|%1|%2|%3")
                                .arg(teacher)
                                .arg(weekListText(weeks))
                                .arg(stated.join(QLatin1Char(',')));
        // Writes every week the row names and brings the cache and the stated days in line. Both
        // ways below share it, the plain addition and the change through existing().
        auto apply = [&] {
            for (auto it = tables.constBegin(); it != tables.constEnd(); ++it) {
                if (!f_.teachers().setClosedHours(teacher, it.key(), *it))
                    return QStringLiteral("Kapalı saatler yazılamadı.");
                closed_.insert(closedKey(teacher, it.key()), *it);
                for (const auto& [d, set] : days) {
                    DayState& s = stated_[stateKey(teacher, it.key(), d)];
                    s.set = true;
                    s.hours = daySet(*it, d);
                }
            }
            return QString();
        };
        // A single differing day sends the row through existing(), where the update option
        // decides. So does a row that changes nothing, which is then reported as already there.
        // Pure additions are written even without that option.
        if (differs || !adds) return existing(record, record, changes, key, {}, apply);
        const QString why2 = apply();
        if (!why2.isEmpty()) return refuse(record, why2);
        remember(key);
        verdict(RowOutcome::Added, record);
    }

    // The lower 3 bits hold the week from 0 to 5; stateKey() shifts once more for the day from 1
    // to 7. Teacher 5, week 2 give 5 * 8 + 2 = 42, and with day 3 it is 42 * 8 + 3 = 339.
    static quint64 closedKey(RowKey teacher, int week) { return (quint64(teacher) << 3) | quint64(week); }
    static quint64 stateKey(RowKey teacher, int week, int day) {
        return (closedKey(teacher, week) << 3) | quint64(day);
    }

    // Loads a week's table on first use and keeps it, so later rows see what earlier ones wrote.
    QString closedTable(RowKey teacher, int week) {
        const quint64 k = closedKey(teacher, week);
        if (const auto it = closed_.constFind(k); it != closed_.constEnd()) return *it;
        QString table = f_.teachers().closedHours(teacher, week);
        // A full table has 7 * 16 = 112 characters. One of another length, such as an empty one,
        // is taken as all open, which also makes the indexed writes in closedHours() stay within
        // it.
        if (table.size() != 112) table = allOpenHours();
        closed_.insert(k, table);
        return table;
    }

    SchoolTables& f_;
    const ImportOptions& options_;
    ImportSummary& out_;
    int sheet_ = 0;
    int fileRow_ = 0;
    bool hoursFromAssignments_ = false;
    // Record key to file row. The keys begin with the kind ("ders|", "sınıf|", "atama|"), so one
    // table serves all kinds without clashes.
    QHash<QString, int> takenBy_;
    QHash<QString, RowKey> classByName_;
    QHash<RowKey, QString> className_;
    QHash<QString, int> classNameIndex_; // original long name -> out_.classNames
    // Each subject with its variants, by short name. A course waiting for its hours is not in here
    // until makeVariant() stores its first variant.
    QHash<QString, QVector<Variant>> courseByShort_;
    QHash<QString, QString> courseNameOfShort_, shortOfName_;
    QHash<RowKey, QString> courseShort_;
    QVector<PendingCourse> pending_;
    // Both give the position in pending_. Entries are added but not removed, so these positions
    // stay valid to the end.
    QHash<QString, int> pendingByName_, pendingByShort_;
    QHash<QString, RowKey> teacherByName_, teacherByCode_;
    QHash<RowKey, QString> teacherName_;
    // By class and week (weekKey), the subjects held there with the key of their assignment row.
    // It finds repeats and, in applyLinks(), the lead of a joined lesson.
    QHash<quint64, QHash<QString, RowKey>> taken_;
    QHash<quint64, QString> closed_;
    // What applied rows of this import have stated for a teacher, week and day. It tells hours
    // this import closed from those that were stored before it.
    QHash<quint64, DayState> stated_;
};

} // namespace

// A preview and a real import take the same path and run the same writes inside one transaction;
// they part only at the commit. The preview's verdicts therefore come from the real checks,
// including the effect of earlier rows on later ones.
ImportSummary runImport(SchoolTables& factory, const QVector<ImportSheet>& sheets,
                        const ImportOptions& options) {
    ImportSummary out;
    Database& db = *factory.connection();
    // A preview inside someone else's transaction could not be taken back on its own.
    if (db.inTransaction()) {
        out.error = QStringLiteral("Başka bir kayıt işlemi sürerken içe aktarma yapılamaz.");
        return out;
    }
    try {
        Transaction t(db);
        Importer importer(factory, options, out);
        importer.prepare(sheets);
        // The kinds are the outer loop, so the order of the sheets in the file does not matter
        // between kinds: classes, courses and teachers are in before the assignments that name
        // them. Sheets of one kind run in their given order.
        for (ImportKind kind : kImportKinds)
            for (int i = 0; i < sheets.size(); ++i)
                if (sheets[i].kind == kind) importer.run(i, sheets[i]);
        // Must come before the commit, as it still writes joins, further teachers and groups, and
        // corrects the counters the next test reads.
        importer.finish();
        // Without a commit the transaction's writes are taken back when t goes out of scope. That
        // is how a preview ends, and also an import that added and updated nothing.
        if (options.write && out.added + out.updated > 0) {
            t.commit();
            out.written = true;
        }
    } catch (const DatabaseError& e) {
        // A database error ends the whole import, not just the row. The verdicts collected up to
        // then stay in the summary, so callers look at error before they rely on them.
        out.written = false;
        out.error = e.message();
    }
    return out;
}

// Shorthand that sets the write flag and leaves the other options at their defaults.
ImportSummary runImport(SchoolTables& factory, const QVector<ImportSheet>& sheets, bool write) {
    ImportOptions options;
    options.write = write;
    return runImport(factory, sheets, options);
}

} // namespace torvik
