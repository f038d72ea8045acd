// The sample school's data and its entry through the record operations. Each teacher's load stays
// well below the hours their classes are present, so a complete timetable exists with room to spare.
#include "SampleSchool.h"

#include "SchoolTables.h"

#include <QHash>
#include <QTime>

namespace torvik {

namespace {

struct CourseData {
    const char* name;
    const char* shortName;
    int weeklyHours;
    int typedDistribution; // as typed on the course screen: the last digit is the first block
    bool mayBeSplit;
};

// Several subjects come in variants of different weekly hours under one short name.
const CourseData kCourses[] = {
    {"MATEMATİK", "MAT", 4, 22, false},     {"MATEMATİK", "MAT", 6, 222, false},
    {"MATEMATİK", "MAT", 8, 2222, false},   {"GEOMETRİ", "GEO", 2, 2, false},
    {"GEOMETRİ", "GEO", 4, 22, false},      {"FİZİK", "FİZ", 2, 2, false},
    {"FİZİK", "FİZ", 4, 22, false},         {"KİMYA", "KİM", 2, 2, false},
    {"KİMYA", "KİM", 4, 22, false},         {"BİYOLOJİ", "BİY", 2, 2, false},
    {"TÜRKÇE", "TÜR", 4, 22, false},        {"TÜRKÇE", "TÜR", 6, 222, false},
    {"EDEBİYAT", "EDB", 4, 22, false},      {"EDEBİYAT", "EDB", 6, 222, false},
    {"TARİH", "TAR", 2, 2, false},          {"TARİH", "TAR", 4, 22, false},
    {"COĞRAFYA", "COĞ", 2, 2, false},       {"COĞRAFYA", "COĞ", 4, 22, false},
    {"FEN BİLİMLERİ", "FEN", 4, 22, false}, {"SOSYAL BİLGİLER", "SOS", 2, 2, false},
    {"İNGİLİZCE", "İNG", 2, 2, true},       {"İNGİLİZCE", "İNG", 8, 2222, false},
    {"FELSEFE", "FEL", 2, 2, false},        {"PARAGRAF", "PAR", 2, 2, true},
    {"DENEME SINAVI", "DNM", 3, 3, false},
};

struct ClosedHours {
    int day;
    int firstHour;
    int lastHour;
};

struct TeacherData {
    const char* name;
    const char* code;
    const char* subject;
    int title;   // 1 subject teacher unless noted
    int dutyDay; // 0 none
    std::initializer_list<ClosedHours> closed;
};

// Closed hours mostly fall outside the teacher's classes (a morning job, a free day); a few touch
// a window at its edge.
const TeacherData kTeachers[] = {
    {"AHMET YILMAZ", "AYL", "MATEMATİK", 1, 2, {{7, 7, 8}}},
    {"ZEYNEP KAYA", "ZKY", "MATEMATİK", 1, 4, {}},
    {"MEHMET DEMİR", "MDM", "MATEMATİK", 3, 0, {{1, 1, 8}, {2, 1, 8}, {3, 1, 8}, {4, 1, 8}, {5, 1, 8}}},
    {"ELİF ŞAHİN", "EŞH", "MATEMATİK", 1, 0, {}},
    {"MUSTAFA ÇELİK", "MÇL", "GEOMETRİ", 1, 6, {{1, 1, 10}, {2, 1, 10}, {3, 1, 10}, {4, 1, 10}, {5, 1, 10}}},
    {"AYŞE YILDIZ", "AYD", "GEOMETRİ", 1, 0, {}},
    {"HASAN ÖZTÜRK", "HÖZ", "FİZİK", 1, 0, {{7, 1, 2}}},
    {"FATMA AYDIN", "FAY", "FİZİK", 1, 3, {{2, 1, 16}, {4, 1, 16}}},
    {"HÜSEYİN ARSLAN", "HAR", "KİMYA", 1, 0, {}},
    {"EMİNE DOĞAN", "EDĞ", "BİYOLOJİ", 1, 5, {}},
    {"İBRAHİM KILIÇ", "İKL", "TÜRKÇE", 0, 0, {{5, 1, 16}, {7, 1, 16}, {1, 11, 11}}},
    {"HATİCE ASLAN", "HAS", "TÜRKÇE", 1, 0, {}},
    {"ALİ ÇETİN", "AÇT", "EDEBİYAT", 2, 0, {{1, 1, 16}, {3, 1, 16}}},
    {"SEVGİ KARA", "SKR", "EDEBİYAT", 1, 1, {}},
    {"ÖMER KOÇ", "ÖKÇ", "TARİH", 4, 0, {{6, 9, 16}}},
    {"GÜLSÜM KURT", "GKR", "COĞRAFYA", 1, 0, {}},
    {"MURAT ÖZDEMİR", "MÖZ", "FEN BİLİMLERİ", 1, 0, {{1, 1, 16}, {3, 1, 16}, {5, 1, 16}, {6, 7, 8}}},
    {"DERYA ŞİMŞEK", "DŞM", "İNGİLİZCE", 1, 0, {{6, 1, 2}}},
};

// Attendance windows: weekday evenings are lesson hours 11-14 (17:10-20:40), weekend days hours
// 1-8 (09:00-15:30).
struct Window {
    int day;
    int entry;
    int exit;
};
using Pattern = std::initializer_list<Window>;
const Pattern kTueThuSat{{2, 11, 14}, {4, 11, 14}, {6, 1, 8}};
const Pattern kMonWedSun{{1, 11, 14}, {3, 11, 14}, {7, 1, 8}};
const Pattern kMonWedFriSat{{1, 11, 14}, {3, 11, 14}, {5, 11, 14}, {6, 1, 8}};
const Pattern kTueThuFriSun{{2, 11, 14}, {4, 11, 14}, {5, 11, 14}, {7, 1, 8}};
const Pattern kMonToThu{{1, 11, 14}, {2, 11, 14}, {3, 11, 14}, {4, 11, 14}};

struct Lesson {
    const char* shortName;
    int weeklyHours;
    const char* teacher; // code
};

struct ClassData {
    const char* name;
    int level; // SUBE_ID
    int field; // ALAN_ID
    const Pattern* window;
    std::initializer_list<Lesson> lessons;
};

const ClassData kClasses[] = {
    {"7-A",
     9,
     0,
     &kTueThuSat,
     {{"MAT", 4, "AYL"}, {"FEN", 4, "MÖZ"}, {"TÜR", 4, "İKL"}, {"SOS", 2, "GKR"}, {"İNG", 2, "DŞM"}}},
    {"8-A",
     10,
     0,
     &kTueThuSat,
     {{"MAT", 4, "ZKY"}, {"FEN", 4, "MÖZ"}, {"TÜR", 4, "İKL"}, {"SOS", 2, "GKR"}, {"İNG", 2, "DŞM"}}},
    {"9-A",
     1,
     0,
     &kMonWedSun,
     {{"MAT", 4, "AYL"},
      {"GEO", 2, "MÇL"},
      {"FİZ", 2, "HÖZ"},
      {"KİM", 2, "HAR"},
      {"BİY", 2, "EDĞ"},
      {"TÜR", 4, "HAS"}}},
    {"10-A",
     2,
     0,
     &kMonWedSun,
     {{"MAT", 4, "ZKY"},
      {"GEO", 2, "AYD"},
      {"FİZ", 2, "HÖZ"},
      {"KİM", 2, "HAR"},
      {"BİY", 2, "EDĞ"},
      {"TÜR", 4, "HAS"}}},
    {"11-SAY",
     3,
     2,
     &kMonWedFriSat,
     {{"MAT", 6, "AYL"}, {"GEO", 4, "MÇL"}, {"FİZ", 4, "FAY"}, {"KİM", 4, "HAR"}, {"BİY", 2, "EDĞ"}}},
    {"11-EA",
     3,
     1,
     &kTueThuFriSun,
     {{"MAT", 6, "ZKY"},
      {"GEO", 2, "AYD"},
      {"EDB", 4, "AÇT"},
      {"TAR", 4, "ÖKÇ"},
      {"COĞ", 2, "GKR"},
      {"PAR", 2, "SKR"}}},
    {"11-DİL", 3, 4, &kMonToThu, {{"İNG", 8, "DŞM"}, {"TÜR", 4, "İKL"}, {"EDB", 4, "SKR"}}},
    {"12-SAY",
     4,
     2,
     &kTueThuFriSun,
     {{"MAT", 6, "MDM"}, {"GEO", 4, "MÇL"}, {"FİZ", 4, "HÖZ"}, {"KİM", 4, "HAR"}, {"BİY", 2, "EDĞ"}}},
    {"12-EA",
     4,
     1,
     &kMonWedFriSat,
     {{"MAT", 6, "EŞH"},
      {"GEO", 2, "AYD"},
      {"EDB", 4, "SKR"},
      {"TAR", 4, "ÖKÇ"},
      {"COĞ", 2, "GKR"},
      {"PAR", 2, "SKR"}}},
    {"12-SÖZ",
     4,
     3,
     &kTueThuFriSun,
     {{"EDB", 6, "AÇT"},
      {"TAR", 4, "ÖKÇ"},
      {"COĞ", 4, "GKR"},
      {"FEL", 2, "AÇT"},
      {"PAR", 2, "SKR"},
      {"İNG", 2, "DŞM"}}},
    {"MZ-SAY",
     5,
     2,
     &kMonWedFriSat,
     {{"MAT", 8, "MDM"}, {"GEO", 4, "AYD"}, {"FİZ", 4, "FAY"}, {"KİM", 2, "HAR"}, {"BİY", 2, "EDĞ"}}},
    {"MZ-EA",
     5,
     1,
     &kTueThuFriSun,
     {{"MAT", 8, "EŞH"}, {"GEO", 2, "MÇL"}, {"TÜR", 6, "HAS"}, {"TAR", 2, "ÖKÇ"}, {"COĞ", 2, "GKR"}}},
};

[[noreturn]] void refuse(const QString& what, const QString& message) {
    throw DatabaseError(-1, QStringLiteral("Örnek dershane yazılamadı (%1): %2").arg(what, message));
}

QString clock(int minutes) {
    return QTime(0, 0).addSecs(minutes * 60).toString(QStringLiteral("HH:mm"));
}

void storeLessonHours(LessonHourTable& lessonHours) {
    LessonHourRecords hours{};
    for (int h = 1; h <= 16; ++h) {
        // Weekdays: 45-minute lessons from 08:00 with 10-minute breaks; weekends: 40 minutes from 09:00.
        const int weekdayStart = 8 * 60 + (h - 1) * 55;
        const int weekendStart = 9 * 60 + (h - 1) * 50;
        hours[h] = {h, clock(weekdayStart), true};
        hours[16 + h] = {16 + h, clock(weekdayStart + 45), true};
        hours[32 + h] = {32 + h, clock(weekendStart), false};
        hours[48 + h] = {48 + h, clock(weekendStart + 40), false};
    }
    lessonHours.storeLessonHours(hours, 64);
}

QString closedHoursText(std::initializer_list<ClosedHours> closed) {
    QString table = allOpenHours();
    for (const ClosedHours& c : closed)
        for (int h = c.firstHour; h <= c.lastHour; ++h) table[(c.day - 1) * 16 + h - 1] = QLatin1Char('0');
    return table;
}

void enterSchool(SchoolTables& f) {
    storeLessonHours(f.lessonHours());

    auto& courses = f.courses();
    QHash<QString, int> courseKey; // "MAT/4"
    auto variant = [](const QString& shortName, int hours) -> QString {
        return shortName + QLatin1Char('/') + QString::number(hours);
    };
    for (const CourseData& c : kCourses) {
        CourseRecord r;
        r.name = QString::fromUtf8(c.name);
        r.shortName = QString::fromUtf8(c.shortName);
        r.weeklyHours = c.weeklyHours;
        r.distribution = CourseTable::distributionFromNumber(c.typedDistribution);
        r.mayBeSplit = c.mayBeSplit;
        if (const int code = courses.checkNewCourse(r)) refuse(r.name, courses.checkMessage(code));
        RowKey key = -1;
        courses.addCourse(r, &key);
        courseKey.insert(variant(r.shortName, r.weeklyHours), key);
    }

    auto& teachers = f.teachers();
    QHash<QString, int> teacherKey;
    for (const TeacherData& t : kTeachers) {
        TeacherRecord r;
        r.name = QString::fromUtf8(t.name);
        r.code = QString::fromUtf8(t.code);
        r.subject = QString::fromUtf8(t.subject);
        r.title = t.title;
        r.dutyDay = t.dutyDay;
        if (const int code = teachers.checkNewTeacher(r)) refuse(r.name, teachers.teacherMessage(code));
        RowKey key = -1;
        teachers.addTeacher(r, &key);
        const QString closed = closedHoursText(t.closed);
        for (int w = 0; w <= 5; ++w) teachers.setClosedHours(key, w, closed);
        teacherKey.insert(r.code, key);
    }

    auto& weeks = f.attendance();
    for (const ClassData& c : kClasses) {
        AttendanceRecord r;
        r.schoolClass.name = QString::fromUtf8(c.name);
        r.schoolClass.level = c.level;
        r.schoolClass.field = c.field;
        r.schoolClass.type = 0;
        r.week = 0;
        for (const Window& w : *c.window) r.setDay(w.day, w.entry, w.exit);
        const ClassWeekCodes codes = weeks.checkNewClassWithWeek(r);
        if (!codes.ok()) refuse(r.schoolClass.name, weeks.weekMessages(codes).join(QLatin1Char(' ')));
        weeks.addClassWithWeeks(r);
        for (const Lesson& l : c.lessons) {
            AssignmentRecord a;
            a.classes = r.schoolClass.index;
            a.courses = courseKey.value(variant(QString::fromUtf8(l.shortName), l.weeklyHours), -1);
            a.teachers = teacherKey.value(QString::fromUtf8(l.teacher), -1);
            a.week = 0;
            if (a.courses == -1 || a.teachers == -1)
                refuse(r.schoolClass.name, QString::fromUtf8(l.shortName));
            f.assignments().addAssignment(a);
        }
    }

    // Kind 1 and 3 pairs join by short name, so they reach every variant of the two subjects.
    auto& pairs = f.coursePairs();
    pairs.addPairConstraint(courseKey.value(QStringLiteral("KİM/4")),
                            courseKey.value(QStringLiteral("BİY/2")), 1);
    pairs.addPairConstraint(courseKey.value(QStringLiteral("FEL/2")),
                            courseKey.value(QStringLiteral("PAR/2")), 2);
    pairs.addPairConstraint(courseKey.value(QStringLiteral("TÜR/4")),
                            courseKey.value(QStringLiteral("SOS/2")), 3);
    auto& hours = f.courseHours();
    hours.addCourseHourConstraint(courseKey.value(QStringLiteral("SOS/2")), 6, 1, 4);
    hours.addCourseHourConstraint(courseKey.value(QStringLiteral("FEL/2")), 8, 0, 0);
}

} // namespace

void fillSampleSchool(SchoolTables& factory) {
    Database& db = *factory.connection();
    const QVariant existing = db.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM \"TABLO_DERS\") + "
                                                       "(SELECT COUNT(*) FROM \"TABLO_SINIF\") + "
                                                       "(SELECT COUNT(*) FROM \"TABLO_OGRETMEN\")"));
    if (existing.toInt() != 0)
        throw DatabaseError(-1, QStringLiteral("Örnek dershane yalnızca boş bir veritabanına yazılabilir."));
    try {
        Transaction t(db);
        enterSchool(factory);
        t.commit();
    } catch (...) {
        // The rows went with the rollback; the relation lists must not keep objects for them.
        factory.coursePairs().connect(&db);
        factory.courseHours().connect(&db);
        throw;
    }
}

} // namespace torvik
