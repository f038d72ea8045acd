// Speed of the master-data windows on a large school (400 classes, 400 teachers, 800 course variants):
// opening each list window (fill, show, one full paint) and each keystroke in a picker, each list beside
// the record operation that fills it, run alone in the same process.
#include "AppContext.h"
#include "BenchNames.h"
#include "ClassCoursesWindow.h"
#include "ClassList.h"
#include "ClassPicker.h"
#include "CourseList.h"
#include "CoursePicker.h"
#include "Settings.h"
#include "TeacherCoursesWindow.h"
#include "TeacherList.h"
#include "TeacherPicker.h"
#include "ui_ClassPicker.h"
#include "ui_CoursePicker.h"
#include "ui_TeacherPicker.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace torvik;

namespace {

constexpr int kClasses = 400;
constexpr int kTeachers = 400;
constexpr int kSubjects = 400; // each in a 2- and a 4-hour variant: 800 courses

class SilentPrompts : public Prompts {
public:
    void information(QWidget*, const QString&, const QString&) override {}
    void error(QWidget*, const QString& text, const QString&) override { qFatal("%s", qPrintable(text)); }
    bool okCancel(QWidget*, const QString&, const QString&) override { return false; }
    bool yesNo(QWidget*, const QString&, const QString&) override { return false; }
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
};

struct School {
    QTemporaryDir dir;
    SilentPrompts prompts;
    AppContext ctx{prompts};
};

// Built once through the record operations, in one transaction: every class takes eight subjects in
// week 0 with a teacher and two more without one, so the teacher-course window has 800 rows to offer.
School& school() {
    static School* s = [] {
        auto* sc = new School;
        const OpenResult r =
            sc->ctx.create(sc->dir.path() + QStringLiteral("/bench.db"), PasswordStore::defaultPassword());
        if (!r.ok()) qFatal("%s", qPrintable(r.message));
        auto& f = sc->ctx.factory();
        Transaction t(sc->ctx.db());
        QVector<int> courses;
        for (int i = 0; i < kSubjects; ++i) {
            for (int hours : {2, 4}) {
                CourseRecord c;
                c.name = bench::syllableName(i) + QStringLiteral(" DERSİ");
                c.shortName = QStringLiteral("D%1").arg(i);
                c.weeklyHours = hours;
                c.distribution = CourseTable::distributionFromNumber(hours == 2 ? 2 : 22);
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
            w.setDay(1 + i % 5, 1, 14);
            w.setDay(6, 1, 8);
            f.attendance().addClassWithWeeks(w);
            for (int k = 0; k < 10; ++k) {
                AssignmentRecord a;
                a.classes = w.schoolClass.index;
                a.courses = courses[((i + k * 37) % kSubjects) * 2 + k % 2];
                a.teachers = k < 8 ? teachers[(i * 8 + k) % kTeachers] : -1;
                a.week = 0;
                f.assignments().addAssignment(a);
            }
        }
        t.commit();
        return sc;
    }();
    return *s;
}

// What the user waits for when a window opens: its show handler fills it, then it is painted once.
void openAndPaint(QDialog& w) {
    w.show();
    w.repaint();
    w.hide();
}

void key(QWidget* w, int code, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// One iteration types a letter (the whole list narrows) and takes it back (the whole list again): two
// keystrokes.
void typeAndTakeBack(benchmark::State& state, QDialog& picker, QLineEdit* edit, const QString& letter) {
    picker.show();
    for (auto _ : state) {
        key(edit, Qt::Key_unknown, letter);
        key(edit, Qt::Key_Backspace, QString());
    }
    picker.hide();
    // Seconds per keystroke.
    state.counters["per_keystroke"] = benchmark::Counter(
        2.0 * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CourseListWindow(benchmark::State& state) {
    CourseList w(school().ctx);
    for (auto _ : state) openAndPaint(w);
}
BENCHMARK(BM_CourseListWindow)->Unit(benchmark::kMillisecond);

void BM_CourseListOperation(benchmark::State& state) {
    auto& f = school().ctx.factory();
    for (auto _ : state) benchmark::DoNotOptimize(f.courses().fillCourseList(QStringLiteral("DERS_ADI")));
}
BENCHMARK(BM_CourseListOperation)->Unit(benchmark::kMillisecond);

void BM_ClassListWindow(benchmark::State& state) {
    ClassList w(school().ctx);
    for (auto _ : state) openAndPaint(w);
}
BENCHMARK(BM_ClassListWindow)->Unit(benchmark::kMillisecond);

void BM_ClassListOperation(benchmark::State& state) {
    auto& f = school().ctx.factory();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.attendance().fillWeekList(QStringLiteral("SINIF_ADI"), 0));
}
BENCHMARK(BM_ClassListOperation)->Unit(benchmark::kMillisecond);

void BM_TeacherListWindow(benchmark::State& state) {
    TeacherList w(school().ctx);
    for (auto _ : state) openAndPaint(w);
}
BENCHMARK(BM_TeacherListWindow)->Unit(benchmark::kMillisecond);

void BM_TeacherListOperation(benchmark::State& state) {
    auto& f = school().ctx.factory();
    for (auto _ : state) benchmark::DoNotOptimize(f.teachers().fillTeacherList(QStringLiteral("ADI")));
}
BENCHMARK(BM_TeacherListOperation)->Unit(benchmark::kMillisecond);

void BM_ClassCourseWindow(benchmark::State& state) {
    ClassCoursesWindow w(school().ctx);
    for (auto _ : state) {
        w.refreshLists();
        openAndPaint(w);
    }
}
BENCHMARK(BM_ClassCourseWindow)->Unit(benchmark::kMillisecond);

void BM_TeacherCourseWindow(benchmark::State& state) {
    TeacherCoursesWindow w(school().ctx);
    for (auto _ : state) {
        w.refreshLists();
        openAndPaint(w);
    }
}
BENCHMARK(BM_TeacherCourseWindow)->Unit(benchmark::kMillisecond);

// The two lists the teacher-course window fills, alone: the rows without a teacher (800 here) and one
// teacher's rows of the six weeks with the week totals.
void BM_TeacherCourseOperations(benchmark::State& state) {
    auto& f = school().ctx.factory();
    const int teacher = f.teachers().smallestKey();
    for (auto _ : state) {
        if (state.range(0) == 0) {
            benchmark::DoNotOptimize(f.assignments().listWithoutTeacher(QString()));
        } else {
            for (int w = 0; w < 6; ++w)
                benchmark::DoNotOptimize(f.assignments().listForTeacherWeek(teacher, w));
            benchmark::DoNotOptimize(f.teachers().weeklyBookedHours(teacher));
        }
    }
}
BENCHMARK(BM_TeacherCourseOperations)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CoursePickerOpen(benchmark::State& state) {
    CoursePicker w(school().ctx);
    for (auto _ : state) openAndPaint(w);
}
BENCHMARK(BM_CoursePickerOpen)->Unit(benchmark::kMillisecond);

void BM_CoursePickerTyping(benchmark::State& state) {
    CoursePicker w(school().ctx);
    typeAndTakeBack(state, w, w.controls().filterEdit, QStringLiteral("K"));
}
BENCHMARK(BM_CoursePickerTyping)->Unit(benchmark::kMillisecond);

void BM_ClassPickerTyping(benchmark::State& state) {
    ClassPicker w(school().ctx);
    typeAndTakeBack(state, w, w.controls().filterEdit, QStringLiteral("1"));
}
BENCHMARK(BM_ClassPickerTyping)->Unit(benchmark::kMillisecond);

void BM_TeacherPickerTyping(benchmark::State& state) {
    TeacherPicker w(school().ctx);
    typeAndTakeBack(state, w, w.controls().nameFilterEdit, QStringLiteral("K"));
}
BENCHMARK(BM_TeacherPickerTyping)->Unit(benchmark::kMillisecond);

void BM_TeacherPickerBranchTyping(benchmark::State& state) {
    TeacherPicker w(school().ctx);
    typeAndTakeBack(state, w, w.controls().subjectFilterEdit, QStringLiteral("M"));
}
BENCHMARK(BM_TeacherPickerBranchTyping)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PasswordStore::setKeychainEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    school();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
