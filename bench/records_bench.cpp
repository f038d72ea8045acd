// Speed of the record lists the screens fill while the user types: the course, class and teacher
// lists and pickers of a school with 400 classes and 400 teachers, the class screen's week list and
// the grouped class-course list of one class, each beside the plain fetch of the same rows.
#include "BenchNames.h"
#include "SchoolDatabase.h"
#include "SchoolTables.h"
#include "Settings.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace torvik;

namespace {

constexpr int kClasses = 400;
constexpr int kTeachers = 400;
constexpr int kSubjects = 30; // each in a 2-, 4- and 6-hour variant

struct School {
    QTemporaryDir dir;
    Database db;
    std::unique_ptr<SchoolTables> factory;
    int groupedClass = -1;
};

// Built once through the record operations, in one transaction.
School& school() {
    static School* s = [] {
        auto* sc = new School;
        const OpenResult r = createSchoolDatabase(sc->db, sc->dir.path() + QStringLiteral("/bench.db"),
                                                  PasswordStore::defaultPassword());
        if (!r.ok()) qFatal("%s", qPrintable(r.message));
        sc->factory = std::make_unique<SchoolTables>(&sc->db);
        auto& f = *sc->factory;
        Transaction t(sc->db);
        QVector<int> courses;
        for (int s2 = 0; s2 < kSubjects; ++s2) {
            for (int hours : {2, 4, 6}) {
                CourseRecord c;
                c.name = QStringLiteral("DERS ") + bench::syllableName(s2);
                c.shortName = bench::syllableName(s2).left(5);
                c.weeklyHours = hours;
                c.distribution = CourseTable::distributionFromNumber(hours == 2 ? 2 : hours == 4 ? 22 : 222);
                RowKey key = -1;
                f.courses().addCourse(c, &key);
                courses << key;
            }
        }
        QVector<int> teachers;
        for (int i = 0; i < kTeachers; ++i) {
            TeacherRecord o;
            o.name = bench::syllableName(i) + QStringLiteral(" ") + bench::syllableName(i * 7 + 3);
            o.code = QStringLiteral("T%1").arg(i);
            o.subject = i % 3 ? QStringLiteral("MATEMATİK") : QStringLiteral("FİZİK");
            RowKey key = -1;
            f.teachers().addTeacher(o, &key);
            teachers << key;
        }
        for (int i = 0; i < kClasses; ++i) {
            AttendanceRecord w;
            w.schoolClass.name = QStringLiteral("%1-%2").arg(9 + i % 4).arg(i);
            w.schoolClass.level = 1 + i % 4;
            w.schoolClass.field = i % 6;
            w.week = 0;
            w.setDay(1 + i % 5, 11, 14);
            w.setDay(6, 1, 8);
            f.attendance().addClassWithWeeks(w);
            // Eight subjects a class; the grouped list's class has them in every week.
            const int weeks = i == kClasses / 2 ? 6 : 1;
            for (int week = 0; week < weeks; ++week) {
                for (int k = 0; k < 8; ++k) {
                    AssignmentRecord a;
                    a.classes = w.schoolClass.index;
                    a.courses = courses[((i + k) % kSubjects) * 3 + (week + k) % 3];
                    a.teachers = teachers[(i * 8 + k) % kTeachers];
                    a.week = week;
                    f.assignments().addAssignment(a);
                }
            }
            if (weeks == 6) sc->groupedClass = w.schoolClass.index;
        }
        t.commit();
        return sc;
    }();
    return *s;
}

void BM_FetchCourses(benchmark::State& state) {
    Database& db = school().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.select(QStringLiteral("SELECT * FROM TABLO_DERS ORDER BY DERS_ADI")));
}
BENCHMARK(BM_FetchCourses)->Unit(benchmark::kMillisecond);

void BM_CourseList(benchmark::State& state) {
    auto& f = *school().factory;
    for (auto _ : state) benchmark::DoNotOptimize(f.courses().fillCourseList(QStringLiteral("DERS_ADI")));
}
BENCHMARK(BM_CourseList)->Unit(benchmark::kMillisecond);

void BM_CoursePickerKeystroke(benchmark::State& state) {
    auto& f = *school().factory;
    f.courses().fillCoursePicker(QStringLiteral("INDEX"), QString(), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            f.courses().fillCoursePicker(QStringLiteral("INDEX"), QStringLiteral("DERS K"), true));
}
BENCHMARK(BM_CoursePickerKeystroke)->Unit(benchmark::kMillisecond);

void BM_FetchClasses(benchmark::State& state) {
    Database& db = school().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            db.select(QStringLiteral("SELECT * FROM TABLO_SINIF ORDER BY SINIF_ADI COLLATE TR")));
}
BENCHMARK(BM_FetchClasses)->Unit(benchmark::kMillisecond);

void BM_ClassPicker(benchmark::State& state) {
    auto& f = *school().factory;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.classes().fillClassPicker(QStringLiteral("SINIF_ADI"), QString(), false));
}
BENCHMARK(BM_ClassPicker)->Unit(benchmark::kMillisecond);

void BM_ClassPickerKeystroke(benchmark::State& state) {
    auto& f = *school().factory;
    f.classes().fillClassPicker(QStringLiteral("SINIF_ADI"), QString(), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            f.classes().fillClassPicker(QStringLiteral("SINIF_ADI"), QStringLiteral("10"), true));
}
BENCHMARK(BM_ClassPickerKeystroke)->Unit(benchmark::kMillisecond);

void BM_WeekList(benchmark::State& state) {
    auto& f = *school().factory;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.attendance().fillWeekList(QStringLiteral("SINIF_ADI"), 0));
}
BENCHMARK(BM_WeekList)->Unit(benchmark::kMillisecond);

void BM_FetchTeachers(benchmark::State& state) {
    Database& db = school().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            db.select(QStringLiteral("SELECT * FROM TABLO_OGRETMEN ORDER BY ADI COLLATE TR")));
}
BENCHMARK(BM_FetchTeachers)->Unit(benchmark::kMillisecond);

void BM_TeacherList(benchmark::State& state) {
    auto& f = *school().factory;
    for (auto _ : state) benchmark::DoNotOptimize(f.teachers().fillTeacherList(QStringLiteral("ADI")));
}
BENCHMARK(BM_TeacherList)->Unit(benchmark::kMillisecond);

void BM_TeacherPickerKeystroke(benchmark::State& state) {
    auto& f = *school().factory;
    f.teachers().fillTeacherPicker(QStringLiteral("ADI"), QString(), QString(), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(f.teachers().fillTeacherPicker(QStringLiteral("ADI"), QStringLiteral("k"),
                                                                QStringLiteral("MAT"), true));
}
BENCHMARK(BM_TeacherPickerKeystroke)->Unit(benchmark::kMillisecond);

void BM_GroupedClassList(benchmark::State& state) {
    School& s = school();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.factory->assignments().groupedListForClass(s.groupedClass));
}
BENCHMARK(BM_GroupedClassList)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
