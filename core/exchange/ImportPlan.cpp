// The import of spreadsheet rows: per kind, the cells read into a record, the entry window's check
// run on it, and the record stored through the same operation the window calls.
#include "ImportPlan.h"

#include "ClassLabels.h"
#include "ImportValues.h"
#include "Schema.h"
#include "SchoolTables.h"

#include <QHash>
#include <QSet>

namespace torvik {

ImportSheet ImportSheet::guessed(ImportKind kind, const SheetTable& table) {
    ImportSheet s;
    s.kind = kind;
    s.table = table;
    const QStringList first = table.rows.isEmpty() ? QStringList() : table.rows.first();
    s.hasHeader = looksLikeHeader(kind, first);
    s.columnField = s.hasHeader ? guessMapping(kind, first) : positionalMapping(kind, table.columnCount());
    s.columnField.resize(std::max<qsizetype>(s.columnField.size(), table.columnCount()));
    for (qsizetype c = first.size(); s.hasHeader && c < s.columnField.size(); ++c) s.columnField[c] = -1;
    return s;
}

QString outcomeText(RowOutcome outcome, bool written) {
    switch (outcome) {
    case RowOutcome::Added:
        return written ? QStringLiteral("Eklendi") : QStringLiteral("Eklenecek");
    case RowOutcome::Exists:
        return QStringLiteral("Zaten var");
    case RowOutcome::Refused:
        break;
    }
    return QStringLiteral("Reddedildi");
}

namespace {

// The cells of one row by field.
class Row {
public:
    Row(const ImportSheet& sheet, int row) : sheet_(sheet), row_(row) {}
    bool mapped(int field) const { return sheet_.columnField.contains(field); }
    QString text(int field) const {
        const int col = int(sheet_.columnField.indexOf(field));
        return col < 0 ? QString() : sheet_.table.cell(row_, col);
    }
    bool blank() const {
        for (int c = 0; c < sheet_.columnField.size(); ++c)
            if (sheet_.columnField[c] >= 0 && !sheet_.table.cell(row_, c).trimmed().isEmpty()) return false;
        return true;
    }

private:
    const ImportSheet& sheet_;
    int row_;
};

QString quoted(const QString& s) {
    return QStringLiteral("\"") + s.trimmed() + QStringLiteral("\"");
}

class Importer {
public:
    Importer(SchoolTables& f, ImportSummary& out) : f_(f), out_(out) {}

    void run(int index, const ImportSheet& sheet) {
        const QVector<ImportFieldSpec>& fields = importFields(sheet.kind);
        const QString label = sheet.table.name.isEmpty() ? importKindName(sheet.kind) : sheet.table.name;
        for (int f : requiredFields(sheet.kind))
            if (!sheet.columnField.contains(f)) {
                out_.sheetErrors << QStringLiteral("%1: \"%2\" için bir sütun seçilmedi; sayfa aktarılmadı.")
                                        .arg(label, fields[f].caption);
                return;
            }
        if (sheet.kind == ImportKind::Assignments &&
            !sheet.columnField.contains(assignment_field::CourseShortName) &&
            !sheet.columnField.contains(assignment_field::CourseName)) {
            out_.sheetErrors << QStringLiteral("%1: \"Ders Kısa Adı\" ya da \"Ders Adı\" için bir sütun "
                                               "seçilmedi; sayfa aktarılmadı.")
                                    .arg(label);
            return;
        }
        if (sheet.kind == ImportKind::Assignments) prepareAssignments();
        for (int r = sheet.hasHeader ? 1 : 0; r < sheet.table.rows.size(); ++r) {
            const Row row(sheet, r);
            if (row.blank()) continue;
            sheet_ = index;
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
            }
        }
    }

private:
    void verdict(RowOutcome outcome, const QString& record, const QString& reason = {}) {
        out_.rows.push_back({sheet_, fileRow_, outcome, record, reason});
        switch (outcome) {
        case RowOutcome::Added:
            ++out_.added;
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

    // Remembers which row of this import added a key, so a repeat in the file says where.
    void remember(const QString& key) { addedBy_.insert(key, fileRow_); }
    QString repeatNote(const QString& key) const {
        const auto it = addedBy_.constFind(key);
        if (it == addedBy_.constEnd()) return {};
        return QStringLiteral(" (Bu dosyanın %1. satırıyla aynı.)").arg(*it);
    }

    void course(const Row& row) {
        using namespace course_field;
        CourseRecord r;
        r.name = importName(row.text(Name));
        r.shortName = importName(row.text(ShortName));
        const QString hoursText = row.text(WeeklyHours);
        QString record = r.name.isEmpty() ? r.shortName : r.name;
        if (r.shortName.isEmpty()) return refuse(record, QStringLiteral("Kısa adı boş."));
        if (r.shortName.size() > 5)
            return refuse(record,
                          QStringLiteral("Kısa ad en fazla 5 karakter olabilir: %1.").arg(r.shortName));
        const std::optional<int> hours = parseWholeNumber(hoursText);
        if (!hours || *hours < 0)
            return refuse(record,
                          QStringLiteral("Haftalık saat bir tam sayı olmalı: %1.").arg(quoted(hoursText)));
        r.weeklyHours = *hours;
        QString note, why;
        if (row.text(course_field::Distribution).trimmed().isEmpty()) {
            r.distribution = defaultDistribution(r.weeklyHours);
            note = QStringLiteral("Dağılım verilmedi; %1 kullanıldı.").arg(blocksText(r.distribution));
        } else if (!parseDistribution(row.text(course_field::Distribution), r.distribution, why)) {
            return refuse(record, why);
        }
        for (auto [field, flag] :
             {std::pair{MayBeSplit, &r.mayBeSplit}, std::pair{MayBeJoined, &r.mayBeJoined}})
            if (!parseYesNo(row.text(field), *flag))
                return refuse(record, QStringLiteral("%1 EVET ya da HAYIR olmalı: %2.")
                                          .arg(importFields(ImportKind::Courses)[field].caption,
                                               quoted(row.text(field))));
        record = QStringLiteral("%1 (%2, %3 saat, %4)")
                     .arg(r.name, r.shortName)
                     .arg(r.weeklyHours)
                     .arg(blocksText(r.distribution));
        auto& courses = f_.courses();
        const int code = courses.checkNewCourse(r);
        const QString key = QStringLiteral("%1|%2").arg(r.shortName).arg(r.weeklyHours);
        if (code == 2)
            return verdict(RowOutcome::Exists, record, courses.checkMessage(code) + repeatNote(key));
        if (code != 0) return refuse(record, courses.checkMessage(code));
        courses.addCourse(r);
        remember(key);
        verdict(RowOutcome::Added, record, note);
    }

    void klass(const Row& row) {
        using namespace class_field;
        AttendanceRecord r;
        r.week = 0;
        r.schoolClass.index = 0;
        r.schoolClass.type = 0;
        r.schoolClass.name = importName(row.text(Name));
        QString record = r.schoolClass.name;
        if (r.schoolClass.name.size() > 6)
            return refuse(
                record,
                QStringLiteral("Sınıf adı en fazla 6 karakter olabilir: %1.").arg(r.schoolClass.name));
        if (!parseLabel(row.text(Field), fieldNames(), r.schoolClass.field))
            return refuse(record, QStringLiteral("Alan bilinmiyor: %1 (%2).")
                                      .arg(quoted(row.text(Field)), fieldNames().join(QStringLiteral(", "))));
        if (!parseLabel(row.text(Level), levelNames(), r.schoolClass.level))
            return refuse(record, QStringLiteral("Sınıf seviyesi bilinmiyor: %1 (%2).")
                                      .arg(quoted(row.text(Level)), levelNames().join(QStringLiteral(", "))));
        QStringList days;
        for (int d = 1; d <= 7; ++d) {
            int entry = 0, exit = 0;
            if (row.mapped(DayEntry + d - 1) || row.mapped(DayExit + d - 1)) {
                const std::optional<int> e = row.text(DayEntry + d - 1).trimmed().isEmpty()
                                                 ? std::optional<int>(0)
                                                 : parseWholeNumber(row.text(DayEntry + d - 1));
                const std::optional<int> x = row.text(DayExit + d - 1).trimmed().isEmpty()
                                                 ? std::optional<int>(0)
                                                 : parseWholeNumber(row.text(DayExit + d - 1));
                if (!e || !x)
                    return refuse(record, QStringLiteral("%1 saatleri okunamadı: %2 - %3.")
                                              .arg(schema::dayName(d), quoted(row.text(DayEntry + d - 1)),
                                                   quoted(row.text(DayExit + d - 1))));
                entry = *e;
                exit = *x;
            } else if (!parseHourRange(row.text(DayRange + d - 1), entry, exit)) {
                return refuse(record, QStringLiteral("%1 saatleri okunamadı: %2 (örneğin 1 - 8 yazın).")
                                          .arg(schema::dayName(d), quoted(row.text(DayRange + d - 1))));
            }
            r.setDay(d, entry, exit);
            if (entry != 0 || exit != 0)
                days << QStringLiteral("%1 %2-%3").arg(schema::dayName(d).left(3)).arg(entry).arg(exit);
        }
        record = QStringLiteral("%1 (%2)").arg(r.schoolClass.name, days.isEmpty()
                                                                       ? QStringLiteral("ders saati yok")
                                                                       : days.join(QStringLiteral(", ")));
        ClassFreeHours freeHours;
        if (!parseFreeHours(row.text(FreeHours), freeHours))
            return refuse(record, QStringLiteral("Boş saat okunamadı: %1 (örneğin \"başta/sonda boş saat\", \"en çok "
                                                 "2 boş saat (hafta)\", \"boş saat sınırı yok\").")
                                      .arg(quoted(row.text(FreeHours))));
        auto& week = f_.attendance();
        const ClassWeekCodes codes = week.checkNewClassWithWeek(r);
        const QString reason = week.weekMessages(codes).join(QLatin1Char(' '));
        if (codes.nameCode == 1)
            return verdict(RowOutcome::Exists, record, reason + repeatNote(r.schoolClass.name));
        if (!codes.ok()) return refuse(record, reason);
        if (!week.addClassWithWeeks(r)) return refuse(record, f_.classes().classNameMessage(1));
        if (freeHours.on) f_.classes().setFreeHours(r.schoolClass.index, freeHours);
        remember(r.schoolClass.name);
        verdict(RowOutcome::Added, record);
    }

    void teacher(const Row& row) {
        using namespace teacher_field;
        TeacherRecord r;
        r.name = importName(row.text(Name));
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
        if (limits.gapMaximum < 0) limits.gapsBetweenOpenHours = false;
        auto& teachers = f_.teachers();
        QString note;
        int code = 0;
        if (r.code.isEmpty()) {
            // A code is made from the name; one another teacher holds is passed over.
            code = chooseTeacherCode(teachers, r);
            note = QStringLiteral("Kod verilmedi; %1 kullanıldı.").arg(r.code);
        } else {
            code = teachers.checkNewTeacher(r);
        }
        record = QStringLiteral("%1 (%2%3)")
                     .arg(r.name, r.code, r.subject.isEmpty() ? QString() : QStringLiteral(", ") + r.subject);
        if (code == 1 || code == 2) {
            const QString detail = code == 2 ? QStringLiteral(": bu adla kayıtlı bir öğretmen var.")
                                             : QStringLiteral(": bu kodla kayıtlı bir öğretmen var.");
            const QString key = code == 2 ? QStringLiteral("ad|") + r.name : QStringLiteral("kod|") + r.code;
            return verdict(RowOutcome::Exists, record,
                           teachers.teacherMessage(code) + detail + repeatNote(key));
        }
        if (code != 0) return refuse(record, teachers.teacherMessage(code));
        RowKey key = -1;
        teachers.addTeacher(r, &key);
        if (limits != TeacherLimits{}) teachers.setLimits(key, limits);
        remember(QStringLiteral("ad|") + r.name);
        remember(QStringLiteral("kod|") + r.code);
        verdict(RowOutcome::Added, record, note);
    }

    // What assignments are resolved against: the school as it stands after the earlier sheets.
    void prepareAssignments() {
        classByName_.clear();
        for (const ListItem& c : f_.classes().fillClassPicker(QStringLiteral("INDEX"), QString(), false))
            classByName_.insert(c.caption, c.data);
        courseByShort_.clear();
        courseByName_.clear();
        for (const ListItem& c : f_.courses().fillCourseList(QStringLiteral("INDEX"))) {
            const int hours = c.subItems.value(1).toInt();
            courseByShort_[c.subItems.value(0)].push_back({hours, c.data});
            courseByName_[c.caption].push_back({hours, c.data});
            courseShort_.insert(c.data, c.subItems.value(0));
        }
        teacherByName_.clear();
        teacherByCode_.clear();
        for (const ListItem& t : f_.teachers().fillTeacherList(QStringLiteral("INDEX"))) {
            if (!teacherByName_.contains(t.caption)) teacherByName_.insert(t.caption, t.data);
            if (!teacherByCode_.contains(t.subItems.value(1)))
                teacherByCode_.insert(t.subItems.value(1), t.data);
        }
        takenInWeek_.clear();
    }

    void assignment(const Row& row) {
        using namespace assignment_field;
        const QString className = importName(row.text(Class));
        const QString shortName = importName(row.text(CourseShortName));
        const QString courseName = importName(row.text(CourseName));
        const QString teacherName = importName(row.text(Teacher));
        const QString teacherCode = importName(row.text(TeacherCode));
        const QString hoursText = row.text(WeeklyHours).trimmed();
        const QString weekText = row.text(Week).trimmed();
        const QString courseLabel = shortName.isEmpty() ? courseName : shortName;
        QString record = QStringLiteral("%1 · %2").arg(className, courseLabel);

        if (className.isEmpty()) return refuse(record, QStringLiteral("Sınıf boş."));
        const auto cls = classByName_.constFind(className);
        if (cls == classByName_.constEnd())
            return refuse(record, QStringLiteral("Sınıf bulunamadı: %1.").arg(className));
        if (courseLabel.isEmpty()) return refuse(record, QStringLiteral("Ders boş."));

        std::optional<int> hours;
        if (!hoursText.isEmpty()) {
            hours = parseWholeNumber(hoursText);
            if (!hours || *hours < 0)
                return refuse(
                    record, QStringLiteral("Haftalık saat bir tam sayı olmalı: %1.").arg(quoted(hoursText)));
        }
        const QVector<QPair<int, int>> variants =
            shortName.isEmpty() ? courseByName_.value(courseName) : courseByShort_.value(shortName);
        if (variants.isEmpty())
            return refuse(record, QStringLiteral("Ders bulunamadı: %1.").arg(courseLabel));
        int course = -1, courseHours = 0;
        if (!hours) {
            if (variants.size() != 1)
                return refuse(record, QStringLiteral("Haftalık saat gerekli: %1 dersinin %2 türü var.")
                                          .arg(courseLabel)
                                          .arg(variants.size()));
            course = variants.first().second;
            courseHours = variants.first().first;
        } else {
            for (const auto& v : variants)
                if (v.first == *hours) {
                    course = v.second;
                    courseHours = v.first;
                    break;
                }
            if (course < 0)
                return refuse(
                    record,
                    QStringLiteral("Tanımlanmamış Ders Saati. (%1, %2 saat)").arg(courseLabel).arg(*hours));
        }

        int teacher = -1;
        if (!teacherCode.isEmpty()) {
            teacher = teacherByCode_.value(teacherCode, -1);
            if (teacher < 0)
                return refuse(record, QStringLiteral("Öğretmen bulunamadı: kod %1.").arg(teacherCode));
        }
        if (!teacherName.isEmpty()) {
            const int byName = teacherByName_.value(teacherName, -1);
            if (byName < 0)
                return refuse(record, QStringLiteral("Öğretmen bulunamadı: %1.").arg(teacherName));
            if (teacher >= 0 && teacher != byName)
                return refuse(
                    record,
                    QStringLiteral("%1 adı ile %2 kodu başka öğretmenlerin.").arg(teacherName, teacherCode));
            teacher = byName;
        }

        int week = 1;
        if (!weekText.isEmpty()) {
            const std::optional<int> w = parseWholeNumber(weekText);
            if (!w || *w < 1 || *w > 6)
                return refuse(record,
                              QStringLiteral("Hafta 1 ile 6 arasında olmalı: %1.").arg(quoted(weekText)));
            week = *w;
        }
        record = QStringLiteral("%1 · %2 (%3 saat) · %4 · %5. hafta")
                     .arg(className, courseShort_.value(course), QString::number(courseHours),
                          teacher < 0 ? QStringLiteral("öğretmensiz")
                                      : (teacherName.isEmpty() ? teacherCode : teacherName))
                     .arg(week);

        // The class-course window offers a subject once per class and week.
        QStringList& taken = takenShortNames(*cls, week - 1);
        const QString subject = courseShort_.value(course);
        const QString key = QStringLiteral("%1|%2|%3").arg(*cls).arg(week).arg(subject);
        if (taken.contains(subject))
            return verdict(RowOutcome::Exists, record,
                           QStringLiteral("Bu ders zaten tanimli") + repeatNote(key));
        AssignmentRecord r;
        r.classes = *cls;
        r.teachers = teacher;
        r.courses = course;
        r.week = week - 1;
        f_.assignments().addAssignment(r);
        taken << subject;
        remember(key);
        verdict(RowOutcome::Added, record);
    }

    QStringList& takenShortNames(int classKey, int week) {
        const quint64 key = (quint64(quint32(classKey)) << 3) | quint64(week);
        auto it = takenInWeek_.find(key);
        if (it == takenInWeek_.end()) {
            QStringList names;
            f_.assignments().listForClassWeek(classKey, week, names);
            it = takenInWeek_.insert(key, names);
        }
        return *it;
    }

    SchoolTables& f_;
    ImportSummary& out_;
    int sheet_ = 0;
    int fileRow_ = 0;
    QHash<QString, int> addedBy_;
    QHash<QString, int> classByName_;
    QHash<QString, QVector<QPair<int, int>>> courseByShort_, courseByName_; // hours, key
    QHash<int, QString> courseShort_;
    QHash<QString, int> teacherByName_, teacherByCode_;
    QHash<quint64, QStringList> takenInWeek_;
};

} // namespace

ImportSummary runImport(SchoolTables& factory, const QVector<ImportSheet>& sheets, bool write) {
    ImportSummary out;
    Database& db = *factory.connection();
    // A preview inside someone else's transaction could not be taken back on its own.
    if (db.inTransaction()) {
        out.error = QStringLiteral("Başka bir kayıt işlemi sürerken içe aktarma yapılamaz.");
        return out;
    }
    try {
        Transaction t(db);
        Importer importer(factory, out);
        for (ImportKind kind : kImportKinds)
            for (int i = 0; i < sheets.size(); ++i)
                if (sheets[i].kind == kind) importer.run(i, sheets[i]);
        if (write && out.added > 0) {
            t.commit();
            out.written = true;
        }
    } catch (const DatabaseError& e) {
        out.written = false;
        out.error = e.message();
    }
    return out;
}

} // namespace torvik
