// The fields of the four lists and the guessing of a column mapping from header texts.
#include "ImportFields.h"

#include "Schema.h"
#include "TurkishText.h"

namespace torvik {

namespace {

// Decides which field of a list each column of a sheet holds, and which list a sheet is, from
// header texts, sheet names or plain column order. Each kind has a table of fields whose position
// in the vector is the field number, with captions for display and aliases stored already folded.
// Incoming headers go through the same foldHeader before matchField compares them, so case,
// Turkish letters and punctuation don't stand in the way. guessMapping builds on that to fill a
// column-to-field vector with -1 for unknown columns, and the header and kind guesses count its
// hits.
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

// The headers of a teacher's name, a full name or the first name that a surname column completes.
const std::initializer_list<const char*> kTeacherNameWords = {"ad soyad",
                                                              "ad soyadı",
                                                              "adı ve soyadı",
                                                              "ad ve soyad",
                                                              "adı",
                                                              "ad",
                                                              "isim",
                                                              "ismi",
                                                              "isim soyisim",
                                                              "isim soyad",
                                                              "öğretmen",
                                                              "öğretmen adı",
                                                              "öğretmenin adı",
                                                              "öğretmen adı soyadı",
                                                              "öğretmenin adı soyadı",
                                                              "öğretmenin adı ve soyadı",
                                                              "öğretmen adı ve soyadı",
                                                              "ders öğretmeni",
                                                              "öğretmeni",
                                                              "name",
                                                              "teacher",
                                                              "teacher name",
                                                              "teacher's name",
                                                              "full name",
                                                              "first name",
                                                              "given name"};
// Shared by the teacher, assignment and closed hour tables. Matching is on the whole header, so
// "soyad" here doesn't collide with "ad soyad" among the name words.
const std::initializer_list<const char*> kSurnameWords = {
    "soyadı",      "soyad",           "soyisim",           "soyismi",         "surname",          "last name",
    "family name", "öğretmen soyadı", "öğretmenin soyadı", "teacher surname", "teacher last name"};

// The vector is sized first and filled by field number, not appended to, because matchField
// returns the position as the field. A new field therefore needs its entry here, or it stays with
// an empty caption and no aliases.
QVector<ImportFieldSpec> courseFields() {
    QVector<ImportFieldSpec> f(course_field::Count);
    f[course_field::Name] = {QStringLiteral("Ders Adı"),
                             folded({"dersin adı", "ders", "adı", "ad", "course", "course name", "name",
                                     "subject", "subject name", "long name"})};
    f[course_field::ShortName] = {
        QStringLiteral("Kısa Adı"),
        folded({"kısa ad", "ders kısa adı", "kod", "kodu", "short name", "short", "code", "abbreviation"})};
    f[course_field::WeeklyHours] = {
        QStringLiteral("Haftalık Saat"),
        folded({"haftalık ders saati", "haftalık saati", "hds", "saat", "ders saati", "weekly hours", "hours",
                "hours per week", "periods"})};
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
    f[class_field::Level] = {QStringLiteral("Sınıf"),
                             folded({"seviye", "seviyesi", "sınıf seviyesi", "sınıf düzeyi", "düzey",
                                     "düzeyi", "kademe", "level", "grade", "grade level", "year"}),
                             true, QStringLiteral("Sınıf (seviye)")};
    // Each day gets three fields: one column with the whole range, or separate entry and exit
    // columns. They lie in three blocks, so day d is found at the block's start plus d, with d = 0
    // for Monday, whereas the schema functions count days from 1.
    for (int d = 0; d < 7; ++d) {
        QStringList range, entry, exit;
        for (const char* w : kDayWords[d]) {
            // The day word is folded before it is joined, and " saatleri" is plain ASCII, so both
            // range aliases are already in folded form: "salı" gives "sali" and "sali saatleri".
            const QString day = foldHeader(QString::fromUtf8(w));
            range << day << day + QStringLiteral(" saatleri");
            // The entry and exit words carry Turkish letters of their own, so the joined text is
            // folded again: "pzt" with "giriş" becomes "pzt giris". Spellings that fold alike
            // merely repeat an alias.
            for (const char* e : {"giriş", "giris", "entry", "start", "başlangıç", "in", "ilk"})
                entry << foldHeader(day + QLatin1Char(' ') + QString::fromUtf8(e));
            for (const char* x : {"çıkış", "cikis", "exit", "end", "bitiş", "out", "son"})
                exit << foldHeader(day + QLatin1Char(' ') + QString::fromUtf8(x));
        }
        const QString caption = schema::dayCaption(d + 1);
        f[class_field::DayRange + d] = {caption, range};
        // The false keeps the entry and exit columns out of positionalMapping, so a sheet without
        // headers is read with one range column per day. By header they are still recognised.
        f[class_field::DayEntry + d] = {caption + QStringLiteral(" Giriş"), entry, false};
        f[class_field::DayExit + d] = {caption + QStringLiteral(" Çıkış"), exit, false};
    }
    f[class_field::FreeHours] = {QStringLiteral("Boş Saat"),
                                 folded({"boş saatler", "boş saat biçimi", "free hours", "gaps"})};
    f[class_field::Groups] = {QStringLiteral("Gruplar"), folded({"grup", "sınıf grupları", "groups"})};
    return f;
}

// The surname is a field of its own for sheets that split the name over two columns. It isn't part
// of the positional order, since a name column may already hold the full name.
QVector<ImportFieldSpec> teacherFields() {
    QVector<ImportFieldSpec> f(teacher_field::Count);
    f[teacher_field::Name] = {QStringLiteral("Adı Soyadı"), folded(kTeacherNameWords)};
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
    // The caption alone would look like any surname column, so the label tells the user that its
    // text is added to the name. matchField accepts the label as a header too.
    f[teacher_field::Surname] = {QStringLiteral("Soyadı"), folded(kSurnameWords), false,
                                 QStringLiteral("Soyadı (ada eklenir)")};
    return f;
}

// Some words mean something else here than in the other tables. A bare "kodu" is the teacher's
// code and a bare "name" the teacher's name, while a course code needs "ders kodu" or one of the
// short name words. Check the other entries of the same table before adding an alias.
QVector<ImportFieldSpec> assignmentFields() {
    QVector<ImportFieldSpec> f(assignment_field::Count);
    f[assignment_field::Class] = {
        QStringLiteral("Sınıf"),
        folded({"sınıf adı", "sınıfı", "şube", "şubesi", "class", "class name", "students", "group"})};
    f[assignment_field::CourseShortName] = {
        QStringLiteral("Ders Kısa Adı"),
        folded({"kısa adı", "kısa ad", "ders kodu", "short name", "course code", "subject code"})};
    f[assignment_field::CourseName] = {QStringLiteral("Ders Adı"),
                                       folded({"ders", "course", "course name", "subject"})};
    f[assignment_field::WeeklyHours] = {QStringLiteral("Haftalık Saat"),
                                        folded({"haftalık ders saati", "haftalık saati", "hds", "saat",
                                                "ders saati", "hours", "weekly hours", "hours per week"})};
    f[assignment_field::Teacher] = {QStringLiteral("Öğretmen"), folded(kTeacherNameWords)};
    f[assignment_field::TeacherCode] = {QStringLiteral("Öğretmen Kodu"),
                                        folded({"öğretmenin kodu", "kodu", "teacher code"})};
    f[assignment_field::Week] = {QStringLiteral("Hafta"), folded({"dönem", "period", "week"})};
    f[assignment_field::TeacherSurname] = {QStringLiteral("Öğretmen Soyadı"), folded(kSurnameWords), false,
                                           QStringLiteral("Öğretmen Soyadı (ada eklenir)")};
    f[assignment_field::JoinedWith] = {QStringLiteral("Birlikte Verildiği Sınıf"),
                                       folded({"birleşik", "birleşik sınıf", "birlikte", "joined with"})};
    f[assignment_field::FurtherTeachers] = {QStringLiteral("Ek Öğretmen Kodları"),
                                            folded({"ek öğretmenler", "ek öğretmen", "further teachers"})};
    f[assignment_field::Groups] = {QStringLiteral("Grup"), folded({"gruplar", "grubu", "group of class"})};
    return f;
}

// Covers several sheet layouts in one table: a day column beside an hours column, one column per
// weekday, or one column per lesson hour. The weekday and hour columns are recognised by header
// but left out of the positional order.
QVector<ImportFieldSpec> closedHourFields() {
    using namespace closed_field;
    QVector<ImportFieldSpec> f(Count);
    f[Teacher] = {QStringLiteral("Öğretmen"), folded(kTeacherNameWords)};
    f[TeacherCode] = {QStringLiteral("Öğretmen Kodu"),
                      folded({"öğretmenin kodu", "kodu", "kod", "teacher code", "code"})};
    f[Week] = {QStringLiteral("Hafta"), folded({"haftalar", "dönem", "period", "week", "weeks"})};
    f[Day] = {QStringLiteral("Gün"), folded({"günü", "günler", "day"})};
    f[Hours] = {QStringLiteral("Kapalı Saatler"),
                folded({"kapalı saat", "kapalı ders saatleri", "saatler", "saat", "ders saatleri",
                        "closed hours", "unavailable", "unavailable hours", "hours"})};
    f[TeacherSurname] = {QStringLiteral("Soyadı"), folded(kSurnameWords), false,
                         QStringLiteral("Soyadı (ada eklenir)")};
    for (int d = 0; d < 7; ++d) {
        // Only the bare day words are aliases here, in contrast to the class table, which also
        // takes them with "saatleri", "giriş" or "çıkış" behind them.
        QStringList words;
        for (const char* w : kDayWords[d]) words << foldHeader(QString::fromUtf8(w));
        f[DayHours + d] = {schema::dayName(d + 1), words, false,
                           schema::dayName(d + 1) + QStringLiteral(" kapalı saatleri")};
    }
    // Hours count from 1 while their fields start at Hour, hence the - 1: hour 3 is stored at Hour
    // + 2. The loop fills sixteen such fields, so the field numbers must leave room for all of
    // them.
    for (int h = 1; h <= 16; ++h) {
        const QString n = QString::number(h);
        // Spellings with and without a space after the dot are listed separately, because
        // foldHeader keeps dots and adds no space: "3.Saat" folds to "3.saat", which is not "3.
        // saat".
        f[Hour + h - 1] = {
            QStringLiteral("%1. Saat").arg(h),
            {n, n + QStringLiteral(". saat"), n + QStringLiteral(".saat"), n + QStringLiteral(" saat"),
             QStringLiteral("saat ") + n, n + QStringLiteral(". ders"), n + QStringLiteral(".ders"),
             QStringLiteral("ders ") + n, n + QStringLiteral("."), QStringLiteral("hour ") + n},
            false};
        // These aliases were built without folded(), so they are folded in place to keep the rule
        // that matchField relies on.
        for (QString& a : f[Hour + h - 1].aliases) a = foldHeader(a);
    }
    return f;
}

// Expects a header that foldHeader has already treated; a raw one would miss the folded aliases.
// The whole text must be equal, not just a part of it, and if two fields share a word the lower
// field number wins. An empty header is refused at once, since a column without a title says
// nothing about its content.
int matchField(const QVector<ImportFieldSpec>& fields, const QString& foldedHeader) {
    if (foldedHeader.isEmpty()) return -1;
    for (int i = 0; i < fields.size(); ++i)
        if (foldHeader(fields[i].caption) == foldedHeader || fields[i].aliases.contains(foldedHeader) ||
            (!fields[i].label.isEmpty() && foldHeader(fields[i].label) == foldedHeader))
            return i;
    return -1;
}

} // namespace

// The first call builds all five tables, whichever kind is asked for, and later calls hand out the
// same ones. The returned reference stays valid for the rest of the run, so callers may hold on to
// it.
const QVector<ImportFieldSpec>& importFields(ImportKind kind) {
    static const QVector<ImportFieldSpec> courses = courseFields();
    static const QVector<ImportFieldSpec> classes = classFields();
    static const QVector<ImportFieldSpec> teachers = teacherFields();
    static const QVector<ImportFieldSpec> assignments = assignmentFields();
    static const QVector<ImportFieldSpec> closed = closedHourFields();
    switch (kind) {
    case ImportKind::Courses:
        return courses;
    case ImportKind::Classes:
        return classes;
    case ImportKind::Teachers:
        return teachers;
    case ImportKind::Assignments:
        return assignments;
    // The last kind leaves the switch and is answered below it, so every path returns a value, and
    // without a default a compiler can warn about a kind that was added but not handled.
    case ImportKind::ClosedHours:
        break;
    }
    return closed;
}

// Each of these names is also in the table of importKindFromSheetName, so a sheet titled with one
// is recognised as the same kind. Change the two together.
QString importKindName(ImportKind kind) {
    switch (kind) {
    case ImportKind::Courses:
        return QStringLiteral("Dersler");
    case ImportKind::Classes:
        return QStringLiteral("Sınıflar");
    case ImportKind::Teachers:
        return QStringLiteral("Öğretmenler");
    case ImportKind::Assignments:
        return QStringLiteral("Atamalar");
    case ImportKind::ClosedHours:
        break;
    }
    return QStringLiteral("Kapalı Saatler");
}

// The folded sheet name must equal a folded candidate in full: "Sınıf-Öğretmen-Ders" matches,
// "Dersler 2" doesn't. On false, kind keeps the value the caller gave it.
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
        {ImportKind::ClosedHours,
         {"kapalı saatler", "kapalı saat", "öğretmen kapalı saatleri", "closed hours", "unavailable"}},
    };
    for (const auto& t : table)
        for (const char* candidate : t.names)
            if (n == foldHeader(QString::fromUtf8(candidate))) {
                kind = t.kind;
                return true;
            }
    return false;
}

// Brings a text to the form in which headers are compared: lower case, Turkish and circumflexed
// letters reduced to plain ones, and punctuation turned into single spaces. "Öğretmen_Adı" becomes
// "ogretmen adi". Aliases and headers both pass through here, so a change to the rules applies to
// both sides at once, except for literals written in folded form such as "sinif" in guessMapping.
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
        // Dropped rather than left to the default branch, which would put a space in its place and
        // break the word in two, "i sim" instead of "isim".
        case 0x0307:
            break; // the combining dot a lowered capital İ may leave behind
        default:
            // The dot survives because day captions such as "p.tesi" and hour headers such as "1.
            // saat" are written with it.
            if (c.isLetterOrNumber() || c == QLatin1Char('.'))
                out += c;
            else
                out += QLatin1Char(' ');
        }
    }
    return out.simplified();
}

// Looks at one header alone, so for classes a bare "Sınıf" gives the level here, even where
// guessMapping, which sees the whole row, would make it the name.
int fieldByHeader(ImportKind kind, const QString& header) {
    return matchField(importFields(kind), foldHeader(header));
}

// Returns one entry per column, the field number or -1. A field is given to one column at most and
// the leftmost match keeps it: the teacher headers "Ad", "Soyad", "Ad" give the name, the surname
// and -1.
QVector<int> guessMapping(ImportKind kind, const QStringList& header) {
    const QVector<ImportFieldSpec>& fields = importFields(kind);
    QVector<int> mapping(header.size(), -1);
    QVector<bool> taken(fields.size(), false);
    // A class sheet's "Sınıf" is the level beside a name column and the name without one; it is
    // placed once the other columns have taken their fields.
    int lonelyClassColumn = -1;
    for (int c = 0; c < header.size(); ++c) {
        const QString h = foldHeader(header[c]);
        // Caught before matchField, which would take the word as the level at once. Only the first
        // such column is remembered; further ones stay at -1.
        if (kind == ImportKind::Classes && h == QLatin1String("sinif")) {
            if (lonelyClassColumn < 0) lonelyClassColumn = c;
            continue;
        }
        const int field = matchField(fields, h);
        if (field < 0 || taken[field]) continue;
        mapping[c] = field;
        taken[field] = true;
    }
    if (lonelyClassColumn >= 0) {
        // With "Sınıf" and "Şube" the second column has taken the name, so "Sınıf" becomes the
        // level; with "Sınıf" and "Alan" the name is still free and goes to it. If a name and a
        // level column are both present, it stays unmapped.
        const int field = !taken[class_field::Name]    ? class_field::Name
                          : !taken[class_field::Level] ? class_field::Level
                                                       : -1;
        mapping[lonelyClassColumn] = field;
    }
    return mapping;
}

// For sheets without headers: column c gets the c-th exported field in field order. Reordering the
// fields or changing an exported flag therefore changes how such sheets are read. Columns beyond
// the exported fields stay at -1, and fields beyond the last column are simply not mapped.
QVector<int> positionalMapping(ImportKind kind, int columns) {
    QVector<int> exported;
    const QVector<ImportFieldSpec>& fields = importFields(kind);
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].exported) exported << i;
    QVector<int> mapping(columns, -1);
    for (int c = 0; c < columns && c < exported.size(); ++c) mapping[c] = exported[c];
    return mapping;
}

// One recognised cell is enough, so a header row with mostly unknown titles still counts as one.
bool looksLikeHeader(ImportKind kind, const QStringList& firstRow) {
    for (int f : guessMapping(kind, firstRow))
        if (f >= 0) return true;
    return false;
}

// Tries the row against each kind and keeps the one that maps the most columns. "Öğretmen", "Gün",
// "Kapalı Saatler" maps three columns as closed hours but only the first as assignments. The
// comparison is strict, so on a tie the kind that comes earlier in kImportKinds wins. With no hit
// at all, kind is left untouched and false is returned.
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

// Lists just the fields that must be mapped on their own account. An empty list doesn't mean that
// an empty mapping makes sense, as the note on courses shows: a choice between fields can't be
// expressed here.
QVector<int> requiredFields(ImportKind kind) {
    switch (kind) {
    case ImportKind::Courses:
        return {}; // a name or a short name, and the hours here or in the assignments: see the import
    case ImportKind::Classes:
        return {class_field::Name};
    case ImportKind::Teachers:
        return {teacher_field::Name};
    case ImportKind::Assignments:
        return {assignment_field::Class};
    case ImportKind::ClosedHours:
        break;
    }
    return {};
}

// Column letters have no zero digit, so each step takes 1 off before dividing. Column 25 is "Z";
// for column 26, n is 27, which gives "A", then n becomes 1 and gives another, "AA". A column of
// -1 yields an empty text.
QString columnLetters(int col) {
    QString s;
    for (int n = col + 1; n > 0; n = (n - 1) / 26) s.prepend(QChar(u'A' + (n - 1) % 26));
    return s;
}

// The inverse of columnLetters, ignoring case and outer spaces: "aa" runs through 1 to 27 and
// returns 26. Empty text or any character outside A to Z gives -1. The limit of three letters, at
// most "ZZZ" or 18277, also keeps the sum far from overflowing.
int columnFromLetters(const QString& letters) {
    const QString t = letters.trimmed().toUpper();
    if (t.isEmpty() || t.size() > 3) return -1;
    int n = 0;
    for (QChar c : t) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z')) return -1;
        n = n * 26 + (c.unicode() - u'A' + 1);
    }
    return n - 1;
}

} // namespace torvik
