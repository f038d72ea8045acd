// Speed of the spreadsheet import: a whole school of 400 classes with their attendance, 400 teachers,
// 90 course variants and 3,000 class-teacher-course rows with teachers (so every row's lesson
// blocks are built) read from one .xlsx workbook, checked row by row through the record operations
// and written in one transaction; beside it the reading alone and the preview that writes nothing.
// The same school also as an administrator writes it (long class names, grade numbers, first names
// and surnames apart, a course list without hours, the teachers' closed hours): the preview the
// window opens with and the import it then writes, and that file again as an update.
#include "BenchNames.h"
#include "ImportPlan.h"
#include "SchoolDatabase.h"
#include "SchoolTables.h"
#include "Settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <memory>

using namespace torvik;

namespace {

constexpr int kClasses = 400;
constexpr int kTeachers = 400;
constexpr int kSubjects = 30; // each in a 2-, 4- and 6-hour variant
constexpr int kAssignments = 3000;

void put(lxw_worksheet* ws, int r, int c, const QString& text) {
    worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), text.toUtf8().constData(), nullptr);
}
void put(lxw_worksheet* ws, int r, int c, int n) {
    worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), n, nullptr);
}

// The workbook as a school's own spreadsheet would hold it, one sheet per list.
QString writeSchool(const QString& path) {
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* courses = workbook_add_worksheet(wb, "Dersler");
    const char* courseHead[] = {"Ders Adı", "Kısa Adı", "Haftalık Saat", "Dağılım"};
    for (int c = 0; c < 4; ++c) put(courses, 0, c, QString::fromUtf8(courseHead[c]));
    int r = 1;
    for (int s = 0; s < kSubjects; ++s)
        for (int hours : {2, 4, 6}) {
            put(courses, r, 0, QStringLiteral("DERS ") + bench::syllableName(s));
            put(courses, r, 1, bench::syllableName(s).left(5));
            put(courses, r, 2, hours);
            put(courses, r, 3, hours == 2 ? 2 : hours == 4 ? 22 : 222);
            ++r;
        }
    lxw_worksheet* classes = workbook_add_worksheet(wb, "Sınıflar");
    const char* classHead[] = {"Sınıf Adı", "Alan", "Sınıf", "P.tesi", "Salı",
                               "Çarş",      "Perş", "Cuma",  "C.tesi"};
    for (int c = 0; c < 9; ++c) put(classes, 0, c, QString::fromUtf8(classHead[c]));
    for (int i = 0; i < kClasses; ++i) {
        put(classes, i + 1, 0, QStringLiteral("S%1").arg(i));
        put(classes, i + 1, 1, QStringLiteral("SAY"));
        put(classes, i + 1, 2, QStringLiteral("L%1").arg(1 + i % 4));
        for (int d = 0; d < 5; ++d) put(classes, i + 1, 3 + d, QStringLiteral("1 - 6"));
        put(classes, i + 1, 8, QStringLiteral("1 - 8"));
    }
    lxw_worksheet* teachers = workbook_add_worksheet(wb, "Öğretmenler");
    const char* teacherHead[] = {"Adı Soyadı", "Branşı", "Kodu"};
    for (int c = 0; c < 3; ++c) put(teachers, 0, c, QString::fromUtf8(teacherHead[c]));
    for (int i = 0; i < kTeachers; ++i) {
        put(teachers, i + 1, 0,
            bench::syllableName(i) + QStringLiteral(" ") + bench::syllableName(i * 7 + 3));
        put(teachers, i + 1, 1, i % 3 ? QStringLiteral("MATEMATİK") : QStringLiteral("FİZİK"));
        put(teachers, i + 1, 2, QStringLiteral("T%1").arg(i));
    }
    lxw_worksheet* rows = workbook_add_worksheet(wb, "Atamalar");
    const char* rowHead[] = {"Sınıf", "Ders Kısa Adı", "Haftalık Saat", "Öğretmen Kodu", "Hafta"};
    for (int c = 0; c < 5; ++c) put(rows, 0, c, QString::fromUtf8(rowHead[c]));
    // Seven or eight different subjects per class in week 1.
    for (int n = 0; n < kAssignments; ++n) {
        const int cls = n % kClasses, k = n / kClasses;
        put(rows, n + 1, 0, QStringLiteral("S%1").arg(cls));
        put(rows, n + 1, 1, bench::syllableName((cls + k) % kSubjects).left(5));
        put(rows, n + 1, 2, 2 + 2 * ((cls + k) % 3));
        put(rows, n + 1, 3, QStringLiteral("T%1").arg((cls * 8 + k) % kTeachers));
        put(rows, n + 1, 4, 1);
    }
    workbook_close(wb);
    return path;
}

// Class i as a school names it: "12-A SAYISAL", "4-C EŞİT AĞIRLIK", ... (short names 12ASAY, 4CEŞİ).
QString longClassName(int i) {
    return QStringLiteral("%1-%2 %3")
        .arg(4 + i % 9)
        .arg(QChar(u'A' + (i / 9) % 26))
        .arg(i / 234 ? QStringLiteral("EŞİT AĞIRLIK") : QStringLiteral("SAYISAL"));
}

// The workbook as an administrator writes it, the columns as the import now has to map them.
QString writeAdminSchool(const QString& path, bool corrected) {
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* courses = workbook_add_worksheet(wb, "Dersler");
    put(courses, 0, 0, QStringLiteral("Ders Adı"));
    put(courses, 0, 1, QStringLiteral("Kısa Adı"));
    for (int s = 0; s < kSubjects; ++s) {
        put(courses, s + 1, 0, QStringLiteral("DERS ") + bench::syllableName(s));
        put(courses, s + 1, 1, bench::syllableName(s).left(5));
    }
    lxw_worksheet* classes = workbook_add_worksheet(wb, "Sınıflar");
    const char* classHead[] = {"Sınıf",    "Sınıf Düzeyi", "Alan", "Pazartesi", "Salı",
                               "Çarşamba", "Perşembe",     "Cuma", "Cumartesi"};
    for (int c = 0; c < 9; ++c) put(classes, 0, c, QString::fromUtf8(classHead[c]));
    for (int i = 0; i < kClasses; ++i) {
        put(classes, i + 1, 0, longClassName(i));
        put(classes, i + 1, 1, 4 + i % 9);
        put(classes, i + 1, 2, QStringLiteral("SAY"));
        for (int d = 0; d < 5; ++d) put(classes, i + 1, 3 + d, QStringLiteral("1-6"));
        put(classes, i + 1, 8, QStringLiteral("1-8"));
    }
    lxw_worksheet* teachers = workbook_add_worksheet(wb, "Öğretmenler");
    const char* teacherHead[] = {"Sıra", "Adı", "Soyadı", "Branşı", "Kodu"};
    for (int c = 0; c < 5; ++c) put(teachers, 0, c, QString::fromUtf8(teacherHead[c]));
    for (int i = 0; i < kTeachers; ++i) {
        put(teachers, i + 1, 0, i + 1);
        put(teachers, i + 1, 1, bench::syllableName(i));
        put(teachers, i + 1, 2, bench::syllableName(i * 7 + 3));
        put(teachers, i + 1, 3, i % 3 ? QStringLiteral("MATEMATİK") : QStringLiteral("FİZİK"));
        put(teachers, i + 1, 4, QStringLiteral("T%1").arg(i));
    }
    lxw_worksheet* rows = workbook_add_worksheet(wb, "Atamalar");
    const char* rowHead[] = {"Sınıf", "Ders", "Ders Saati", "Ders Öğretmeni", "Hafta"};
    for (int c = 0; c < 5; ++c) put(rows, 0, c, QString::fromUtf8(rowHead[c]));
    for (int n = 0; n < kAssignments; ++n) {
        const int cls = n % kClasses, k = n / kClasses;
        // The corrected file gives every tenth row another teacher.
        const int teacher = (cls * 8 + k + (corrected && n % 10 == 0 ? 1 : 0)) % kTeachers;
        put(rows, n + 1, 0, longClassName(cls));
        put(rows, n + 1, 1, QStringLiteral("DERS ") + bench::syllableName((cls + k) % kSubjects));
        // Every subject in its 2-, 4- and 6-hour variant, which the assignments bring.
        put(rows, n + 1, 2, 2 + 2 * ((cls / 30) % 3));
        put(rows, n + 1, 3,
            bench::syllableName(teacher) + QStringLiteral(" ") + bench::syllableName(teacher * 7 + 3));
        put(rows, n + 1, 4, 1);
    }
    lxw_worksheet* closed = workbook_add_worksheet(wb, "Kapalı Saatler");
    const char* closedHead[] = {"Öğretmen Kodu", "Gün", "Saatler"};
    for (int c = 0; c < 3; ++c) put(closed, 0, c, QString::fromUtf8(closedHead[c]));
    for (int i = 0; i < kTeachers; ++i) {
        put(closed, i + 1, 0, QStringLiteral("T%1").arg(i));
        put(closed, i + 1, 1, QString::fromUtf8(i % 2 ? "Salı" : "Cuma"));
        put(closed, i + 1, 2, QStringLiteral("1-2"));
    }
    workbook_close(wb);
    return path;
}

struct Fixture {
    QTemporaryDir dir;
    QString workbook, adminWorkbook, correctedWorkbook;
    Fixture()
        : workbook(writeSchool(dir.filePath(QStringLiteral("okul.xlsx")))),
          adminWorkbook(writeAdminSchool(dir.filePath(QStringLiteral("idare.xlsx")), false)),
          correctedWorkbook(writeAdminSchool(dir.filePath(QStringLiteral("duzeltilmis.xlsx")), true)) {}
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

QVector<ImportSheet> sheetsOf(const SpreadsheetResult& read) {
    QVector<ImportSheet> sheets;
    for (const SheetTable& t : read.sheets) {
        ImportKind kind;
        if (importKindFromSheetName(t.name, kind)) sheets << ImportSheet::guessed(kind, t);
    }
    return sheets;
}

struct EmptySchool {
    QTemporaryDir dir;
    Database db;
    std::unique_ptr<SchoolTables> factory;
    EmptySchool() {
        const OpenResult r = createSchoolDatabase(db, dir.filePath(QStringLiteral("okul.db")),
                                                  PasswordStore::defaultPassword());
        if (!r.ok()) qFatal("%s", qPrintable(r.message));
        factory = std::make_unique<SchoolTables>(&db);
    }
};

void BM_ReadWorkbook(benchmark::State& state) {
    const QString path = fixture().workbook;
    for (auto _ : state) benchmark::DoNotOptimize(readSpreadsheet(path));
}
BENCHMARK(BM_ReadWorkbook)->Unit(benchmark::kMillisecond);

constexpr int kAdminRows = kSubjects + kClasses + kTeachers + kAssignments + kTeachers;

bool adminSchoolTaken(const ImportSummary& s) {
    return s.refused == 0 && s.sheetErrors.isEmpty() && s.added == kAdminRows &&
           s.variantsAdded == kSubjects * 3;
}

// What the window does for the administrator's file: read it, map the columns, show the preview (a
// run rolled back), then write it on "İçe Aktar".
void BM_PreviewThenImportAdminSchool(benchmark::State& state) {
    const QString path = fixture().adminWorkbook;
    for (auto _ : state) {
        state.PauseTiming();
        auto school = std::make_unique<EmptySchool>();
        state.ResumeTiming();
        const QVector<ImportSheet> sheets = sheetsOf(readSpreadsheet(path));
        const ImportSummary preview = runImport(*school->factory, sheets, false);
        const ImportSummary s = runImport(*school->factory, sheets, true);
        state.PauseTiming();
        if (!adminSchoolTaken(preview) || !adminSchoolTaken(s) || !s.written)
            state.SkipWithError("the administrator's school did not go in whole");
        school.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreviewThenImportAdminSchool)->Unit(benchmark::kMillisecond)->Iterations(3);

// The corrected file into the school that holds the first: every row compared with its record and
// every tenth assignment given its new teacher, preview and write.
void BM_PreviewThenUpdateAdminSchool(benchmark::State& state) {
    const QString first = fixture().adminWorkbook, corrected = fixture().correctedWorkbook;
    for (auto _ : state) {
        state.PauseTiming();
        auto school = std::make_unique<EmptySchool>();
        runImport(*school->factory, sheetsOf(readSpreadsheet(first)), true);
        state.ResumeTiming();
        const QVector<ImportSheet> sheets = sheetsOf(readSpreadsheet(corrected));
        ImportOptions options;
        options.update = true;
        runImport(*school->factory, sheets, options);
        options.write = true;
        const ImportSummary s = runImport(*school->factory, sheets, options);
        state.PauseTiming();
        if (!s.written || s.updated != kAssignments / 10 || s.refused)
            state.SkipWithError("the corrected file did not update every changed row");
        school.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreviewThenUpdateAdminSchool)->Unit(benchmark::kMillisecond)->Iterations(3);

// Read, map, check and write every row; the empty database is made outside the timing.
void BM_ImportSchool(benchmark::State& state) {
    const QString path = fixture().workbook;
    for (auto _ : state) {
        state.PauseTiming();
        auto school = std::make_unique<EmptySchool>();
        state.ResumeTiming();
        const ImportSummary s = runImport(*school->factory, sheetsOf(readSpreadsheet(path)), true);
        state.PauseTiming();
        if (!s.written || s.added != kSubjects * 3 + kClasses + kTeachers + kAssignments || s.refused ||
            s.existing)
            state.SkipWithError("the import did not add every row");
        school.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportSchool)->Unit(benchmark::kMillisecond)->Iterations(5);

// The preview the window shows: the same checks and writes, rolled back.
void BM_PreviewSchool(benchmark::State& state) {
    EmptySchool school;
    const QVector<ImportSheet> sheets = sheetsOf(readSpreadsheet(fixture().workbook));
    for (auto _ : state) benchmark::DoNotOptimize(runImport(*school.factory, sheets, false));
}
BENCHMARK(BM_PreviewSchool)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
