// The fields of the four lists and the guessing of a column mapping from header texts.
#include "ImportFields.h"

#include "Schema.h"
#include "TurkishText.h"

namespace torvik {

namespace {

QStringList folded(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts) out << foldHeader(QString::fromUtf8(t));
    return out;
}

// Header words of the seven days; the list window's caption (schema::dayCaption) comes first.
const std::initializer_list<const char*> kDayWords[7] = {
    {"p.tesi", "pazartesi", "pzts", "pzt", "ptesi", "monday", "mon"},
    {"salı", "sal", "tuesday", "tue"},
    {"çarş", "çarşamba", "çrş", "çrşm.", "çar", "wednesday", "wed"},
    {"perş", "perşembe", "prş", "prşm.", "per", "thursday", "thu"},
    {"cuma", "cum", "friday", "fri"},
    {"c.tesi", "cumartesi", "ctesi", "cts", "saturday", "sat"},
    {"pazar", "paz", "sunday", "sun"}};

QVector<ImportFieldSpec> courseFields() {
    QVector<ImportFieldSpec> f(course_field::Count);
    f[course_field::Name] = {QStringLiteral("Ders Adı"),
                             folded({"dersin adı", "ders", "adı", "ad", "course", "course name", "name",
                                     "subject", "subject name", "long name"})};
    f[course_field::ShortName] = {
        QStringLiteral("Kısa Adı"),
        folded({"kısa ad", "ders kısa adı", "kod", "kodu", "short name", "short", "code", "abbreviation"})};
    f[course_field::WeeklyHours] = {QStringLiteral("Haftalık Saat"),
                                    folded({"haftalık ders saati", "hds", "saat", "ders saati",
                                            "weekly hours", "hours", "hours per week", "periods"})};
    f[course_field::Distribution] = {QStringLiteral("Dağılım"),
                                     folded({"dağılım şekli", "distribution", "split", "blocks"})};
    f[course_field::MayBeSplit] = {QStringLiteral("Bölünebilir"),
                                   folded({"bölünebilir mi", "may be split", "splittable"})};
    f[course_field::MayBeJoined] = {QStringLiteral("Birleşebilir"),
                                    folded({"birleşebilir mi", "may be joined", "joinable"})};
    return f;
}

QVector<ImportFieldSpec> classFields() {
    QVector<ImportFieldSpec> f(class_field::Count);
    f[class_field::Name] = {QStringLiteral("Sınıf Adı"), folded({"sınıfın adı", "şube", "şube adı", "class",
                                                                 "class name", "name", "group"})};
    f[class_field::Field] = {QStringLiteral("Alan"), folded({"alanı", "study field", "field", "track"})};
    // "Sınıf" is the level column of the class list; with no name column it is read as the name.
    f[class_field::Level] = {QStringLiteral("Sınıf"), folded({"seviye", "sınıf seviyesi", "level", "grade"})};
    for (int d = 0; d < 7; ++d) {
        QStringList range, entry, exit;
        for (const char* w : kDayWords[d]) {
            const QString day = foldHeader(QString::fromUtf8(w));
            range << day << day + QStringLiteral(" saatleri");
            for (const char* e : {"giriş", "giris", "entry", "start", "başlangıç", "in", "ilk"})
                entry << foldHeader(day + QLatin1Char(' ') + QString::fromUtf8(e));
            for (const char* x : {"çıkış", "cikis", "exit", "end", "bitiş", "out", "son"})
                exit << foldHeader(day + QLatin1Char(' ') + QString::fromUtf8(x));
        }
        const QString caption = schema::dayCaption(d + 1);
        f[class_field::DayRange + d] = {caption, range};
        f[class_field::DayEntry + d] = {caption + QStringLiteral(" Giriş"), entry, false};
        f[class_field::DayExit + d] = {caption + QStringLiteral(" Çıkış"), exit, false};
    }
    f[class_field::FreeHours] = {QStringLiteral("Boş Saat"),
                                 folded({"boş saatler", "boş saat biçimi", "free hours", "gaps"})};
    return f;
}

QVector<ImportFieldSpec> teacherFields() {
    QVector<ImportFieldSpec> f(teacher_field::Count);
    f[teacher_field::Name] = {QStringLiteral("Adı Soyadı"),
                              folded({"ad soyad", "adı", "ad", "öğretmen", "öğretmen adı", "öğretmenin adı",
                                      "name", "teacher", "teacher name", "full name"})};
    f[teacher_field::Subject] = {QStringLiteral("Branşı"),
                                 folded({"branş", "brans", "bransi", "subject", "department"})};
    f[teacher_field::Code] = {QStringLiteral("Kodu"),
                              folded({"kod", "öğretmen kodu", "kısa adı", "code", "short name"})};
    f[teacher_field::Title] = {QStringLiteral("Ünvanı"), folded({"ünvan", "unvan", "unvanı", "title"})};
    f[teacher_field::DutyDay] = {QStringLiteral("Nöbet Günü"), folded({"nöbet", "duty", "duty day"})};
    f[teacher_field::DailyMaximum] = {QStringLiteral("Günlük En Çok Saat"),
                                      folded({"günlük en fazla saat", "maksimum ders saati", "max hours daily"})};
    f[teacher_field::GapMaximum] = {QStringLiteral("En Çok Karnıyarık"),
                                    folded({"maksimum karnıyarık", "en fazla karnıyarık", "max gaps"})};
    f[teacher_field::DayMaximum] = {QStringLiteral("Haftada En Çok Gün"),
                                    folded({"haftada en fazla gün", "max days", "max days per week"})};
    f[teacher_field::OpenHoursGaps] = {QStringLiteral("Kapalı Saat Karnıyarık Sayılmaz"),
                                       folded({"kapalı saatler karnıyarık sayılmaz"})};
    return f;
}

QVector<ImportFieldSpec> assignmentFields() {
    QVector<ImportFieldSpec> f(assignment_field::Count);
    f[assignment_field::Class] = {QStringLiteral("Sınıf"),
                                  folded({"sınıf adı", "şube", "class", "class name", "students", "group"})};
    f[assignment_field::CourseShortName] = {
        QStringLiteral("Ders Kısa Adı"),
        folded({"kısa adı", "kısa ad", "ders kodu", "short name", "course code", "subject code"})};
    f[assignment_field::CourseName] = {QStringLiteral("Ders Adı"),
                                       folded({"ders", "course", "course name", "subject"})};
    f[assignment_field::WeeklyHours] = {
        QStringLiteral("Haftalık Saat"),
        folded({"haftalık ders saati", "hds", "saat", "hours", "weekly hours"})};
    f[assignment_field::Teacher] = {QStringLiteral("Öğretmen"),
                                    folded({"öğretmen adı", "adı soyadı", "teacher", "teacher name"})};
    f[assignment_field::TeacherCode] = {QStringLiteral("Öğretmen Kodu"),
                                        folded({"öğretmenin kodu", "teacher code"})};
    f[assignment_field::Week] = {QStringLiteral("Hafta"), folded({"dönem", "period", "week"})};
    return f;
}

int matchField(const QVector<ImportFieldSpec>& fields, const QString& foldedHeader) {
    if (foldedHeader.isEmpty()) return -1;
    for (int i = 0; i < fields.size(); ++i)
        if (foldHeader(fields[i].caption) == foldedHeader || fields[i].aliases.contains(foldedHeader))
            return i;
    return -1;
}

} // namespace

const QVector<ImportFieldSpec>& importFields(ImportKind kind) {
    static const QVector<ImportFieldSpec> courses = courseFields();
    static const QVector<ImportFieldSpec> classes = classFields();
    static const QVector<ImportFieldSpec> teachers = teacherFields();
    static const QVector<ImportFieldSpec> assignments = assignmentFields();
    switch (kind) {
    case ImportKind::Courses:
        return courses;
    case ImportKind::Classes:
        return classes;
    case ImportKind::Teachers:
        return teachers;
    case ImportKind::Assignments:
        break;
    }
    return assignments;
}

QString importKindName(ImportKind kind) {
    switch (kind) {
    case ImportKind::Courses:
        return QStringLiteral("Dersler");
    case ImportKind::Classes:
        return QStringLiteral("Sınıflar");
    case ImportKind::Teachers:
        return QStringLiteral("Öğretmenler");
    case ImportKind::Assignments:
        break;
    }
    return QStringLiteral("Atamalar");
}

bool importKindFromSheetName(const QString& name, ImportKind& kind) {
    const QString n = foldHeader(name);
    const struct {
        ImportKind kind;
        std::initializer_list<const char*> names;
    } table[] = {
        {ImportKind::Courses, {"dersler", "ders", "courses", "subjects"}},
        {ImportKind::Classes, {"sınıflar", "sınıf", "şubeler", "classes", "groups"}},
        {ImportKind::Teachers, {"öğretmenler", "öğretmen", "teachers"}},
        {ImportKind::Assignments,
         {"atamalar", "sınıf öğretmen ders", "sınıf-öğretmen-ders", "dersler ve öğretmenler", "assignments",
          "activities"}},
    };
    for (const auto& t : table)
        for (const char* candidate : t.names)
            if (n == foldHeader(QString::fromUtf8(candidate))) {
                kind = t.kind;
                return true;
            }
    return false;
}

QString foldHeader(const QString& header) {
    const QString lower = trLower(header.trimmed());
    QString out;
    out.reserve(lower.size());
    for (QChar c : lower) {
        switch (c.unicode()) {
        case u'ı':
            out += QLatin1Char('i');
            break;
        case u'ş':
            out += QLatin1Char('s');
            break;
        case u'ğ':
            out += QLatin1Char('g');
            break;
        case u'ü':
            out += QLatin1Char('u');
            break;
        case u'ö':
            out += QLatin1Char('o');
            break;
        case u'ç':
            out += QLatin1Char('c');
            break;
        case u'â':
            out += QLatin1Char('a');
            break;
        case u'î':
            out += QLatin1Char('i');
            break;
        case u'û':
            out += QLatin1Char('u');
            break;
        case 0x0307:
            break; // the combining dot a lowered capital İ may leave behind
        default:
            if (c.isLetterOrNumber() || c == QLatin1Char('.'))
                out += c;
            else
                out += QLatin1Char(' ');
        }
    }
    return out.simplified();
}

QVector<int> guessMapping(ImportKind kind, const QStringList& header) {
    const QVector<ImportFieldSpec>& fields = importFields(kind);
    QVector<int> mapping(header.size(), -1);
    QVector<bool> taken(fields.size(), false);
    int levelColumn = -1;
    for (int c = 0; c < header.size(); ++c) {
        const QString h = foldHeader(header[c]);
        int field = matchField(fields, h);
        if (kind == ImportKind::Classes && h == QLatin1String("sinif")) levelColumn = c;
        if (field < 0 || taken[field]) continue;
        mapping[c] = field;
        taken[field] = true;
    }
    // A class sheet whose only class column is headed "Sınıf" means the classes' names by it.
    if (kind == ImportKind::Classes && !taken[class_field::Name] && levelColumn >= 0 &&
        mapping[levelColumn] == class_field::Level)
        mapping[levelColumn] = class_field::Name;
    return mapping;
}

QVector<int> positionalMapping(ImportKind kind, int columns) {
    QVector<int> exported;
    const QVector<ImportFieldSpec>& fields = importFields(kind);
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].exported) exported << i;
    QVector<int> mapping(columns, -1);
    for (int c = 0; c < columns && c < exported.size(); ++c) mapping[c] = exported[c];
    return mapping;
}

bool looksLikeHeader(ImportKind kind, const QStringList& firstRow) {
    for (int f : guessMapping(kind, firstRow))
        if (f >= 0) return true;
    return false;
}

bool guessKindFromHeader(const QStringList& header, ImportKind& kind) {
    int best = 0;
    for (ImportKind k : kImportKinds) {
        int n = 0;
        for (int f : guessMapping(k, header)) n += f >= 0 ? 1 : 0;
        if (n > best) {
            best = n;
            kind = k;
        }
    }
    return best > 0;
}

QVector<int> requiredFields(ImportKind kind) {
    switch (kind) {
    case ImportKind::Courses:
        return {course_field::Name, course_field::ShortName, course_field::WeeklyHours};
    case ImportKind::Classes:
        return {class_field::Name};
    case ImportKind::Teachers:
        return {teacher_field::Name};
    case ImportKind::Assignments:
        break;
    }
    return {assignment_field::Class};
}

} // namespace torvik
