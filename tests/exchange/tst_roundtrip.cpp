// Export and import are inverses: a school's master data exported as CSV files, as one workbook per
// list or as the whole-school workbook, imported into an empty database, gives the same rows, keys
// included, and exporting that school again gives the same files. An exported workbook edited and
// imported again as an update gives a school whose export is the edited workbook.
#include "ImportFixture.h"
#include "MasterExport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace torvik;
using namespace torvik::test;

namespace {

// Odd corners on purpose: a distribution with a zero slot and one with a two-digit block, nothing
// chosen for a class's field and level, a title and duty day left empty, a teacher without a subject,
// an assignment without a teacher and one in week 3, closed hours alike in every week and in one;
// classes with free hours of two forms, a teacher with every limit of their own, a joined lesson and a
// lesson with a further teacher; a class divided two ways (a group name with a bracket of its own), a
// lesson for one group and one for a group of each division.
void buildSchool(SchoolTables& f) {
    addCourse(f, "MAT", 4, 22, false, false, "MATEMATİK");
    addCourse(f, "MAT", 6, 222, true, false, "MATEMATİK");
    addCourse(f, "FİZ", 5, 302, false, true, "FİZİK; \"DENEYLİ\"");
    // A spreadsheet would take this name for a formula.
    addCourse(f, "FEL", 2, 2, false, false, "=1+1 FELSEFE");
    CourseRecord longBlock;
    longBlock.name = "PROJE";
    longBlock.shortName = "PRJ";
    longBlock.weeklyHours = 12;
    longBlock.distribution[1] = 2;
    longBlock.distribution[2] = 10;
    f.courses().addCourse(longBlock);

    AttendanceRecord a;
    a.schoolClass = {-1, "9A", 1, 2, 0};
    a.week = 0;
    a.setDay(1, 1, 8);
    a.setDay(6, 3, 5);
    QVERIFY(f.attendance().addClassWithWeeks(a));
    AttendanceRecord b;
    b.schoolClass = {-1, "ÇİĞ-1", -1, -1, 0};
    b.week = 0;
    QVERIFY(f.attendance().addClassWithWeeks(b));
    QVERIFY(f.classes().setFreeHours(a.schoolClass.index, {true, 2, true}));
    QVERIFY(f.classes().setFreeHours(b.schoolClass.index, {true, -1, false}));

    TeacherRecord t1;
    t1.name = "ŞULE IĞDIR";
    t1.code = "Şİ";
    t1.subject = "MATEMATİK";
    t1.title = 4;
    t1.dutyDay = 7;
    RowKey first = -1;
    f.teachers().addTeacher(t1, &first);
    QVERIFY(f.teachers().setLimits(first, {5, 0, 3, true}));
    TeacherRecord t2;
    t2.name = "İSMAİL ÖZ";
    t2.code = "İÖ";
    t2.title = -1;
    t2.dutyDay = -1;
    f.teachers().addTeacher(t2);

    QString closed = allOpenHours();
    for (int h = 1; h <= 4; ++h) closed[16 + h - 1] = QLatin1Char('0'); // Tuesday 1-4
    for (int w = 0; w <= 5; ++w) f.teachers().setClosedHours(1, w, closed);
    closed[4 * 16 + 5] = QLatin1Char('0'); // and Friday 6 in week 1
    f.teachers().setClosedHours(1, 0, closed);

    addAssignment(f, a.schoolClass.index, 1, 1, 0);
    addAssignment(f, a.schoolClass.index, 2, 3, 0);
    addAssignment(f, b.schoolClass.index, -1, 2, 2);
    addAssignment(f, b.schoolClass.index, 1, 4, 0);
    // Before the joined row: joining drops its placement rows, whose keys a later row would take.
    const RowKey german = f.classes().addGroup(a.schoolClass.index, "ALMANCA", 1);
    f.classes().addGroup(a.schoolClass.index, "FRANSIZCA (İLERİ)", 1);
    const RowKey track = f.classes().addGroup(a.schoolClass.index, "SAY", 2);
    f.classes().addGroup(a.schoolClass.index, "EA", 2);
    QVERIFY(german > 0 && track > 0);
    const int language = addAssignment(f, a.schoolClass.index, 2, 5, 0);
    QVERIFY(f.assignments().setGroups(language, {german}));
    const int both = addAssignment(f, a.schoolClass.index, -1, 4, 0);
    QVERIFY(f.assignments().setGroups(both, {german, track}));
    // ÇİĞ-1 takes 9A's MAT with it, and 9A's FİZ has ŞULE IĞDIR as a further teacher.
    const int joined = addAssignment(f, b.schoolClass.index, 1, 1, 0);
    QVERIFY(f.assignments().joinAssignment(joined, 1));
    QVERIFY(f.assignments().setFurtherTeachers(2, {first}));
}

QString masterData(Database& db) {
    QString out;
    for (const char* table : {"TABLO_DERS", "TABLO_SINIF", "TABLO_SINIF_GIRIS_CIKIS", "TABLO_OGRETMEN",
                              "TABLO_SOD", "TABLO_ATAMA", "TABLO_BIRLESIK_DERS", "TABLO_SOD_OGRETMEN",
                              "TABLO_SINIF_GRUP", "TABLO_SOD_GRUP"})
        out +=
            QLatin1String(table) + QLatin1Char('\n') + tableRows(db, QLatin1String(table)).join('\n') + '\n';
    return out;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestRoundTrip : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { isolateSettings(); }
    void exportThenImport_data();
    void exportThenImport();
    void editedExportGoesBackAsUpdate();
};

void TestRoundTrip::exportThenImport_data() {
    QTest::addColumn<QString>("form");
    QTest::newRow("a CSV file per list") << "csv";
    QTest::newRow("a workbook per list") << "xlsx";
    QTest::newRow("the whole-school workbook") << "school";
}

void TestRoundTrip::exportThenImport() {
    QFETCH(QString, form);
    QTemporaryDir dir;
    TestContext original;
    buildSchool(original.factory());
    QStringList files;
    QString error;
    if (form == QLatin1String("school")) {
        files << dir.filePath("okul.xlsx");
        QVERIFY2(exportMasterData(original.factory(),
                                  QVector<ImportKind>(std::begin(kImportKinds), std::end(kImportKinds)),
                                  files.first(), &error),
                 qPrintable(error));
    } else {
        for (ImportKind k : kImportKinds) {
            files << dir.filePath(importKindName(k) + QLatin1Char('.') + form);
            QVERIFY2(exportMasterData(original.factory(), {k}, files.last(), &error), qPrintable(error));
        }
    }

    QVector<ImportSheet> sheets;
    for (const QString& file : files) {
        const SpreadsheetResult read = readSpreadsheet(file);
        QVERIFY2(read.ok(), qPrintable(read.error));
        for (const SheetTable& table : read.sheets) {
            ImportKind kind;
            QVERIFY2(importKindFromSheetName(table.name, kind), qPrintable(table.name));
            sheets << ImportSheet::guessed(kind, table);
        }
    }
    QCOMPARE(sheets.size(), 5);
    TestContext copy;
    const ImportSummary s = runImport(copy.factory(), sheets, true);
    QVERIFY2(s.error.isEmpty() && s.sheetErrors.isEmpty(), qPrintable(s.error + s.sheetErrors.join('\n')));
    QCOMPARE(s.refused, 0);
    QCOMPARE(s.existing, 0);
    QCOMPARE(masterData(copy.db()), masterData(original.db()));

    if (form == QLatin1String("csv")) {
        // Written as text for a spreadsheet, read back without the apostrophe.
        const QByteArray courses =
            fileBytes(dir.filePath(importKindName(kImportKinds[0]) + QStringLiteral(".csv")));
        QVERIFY(courses.contains("'=1+1 FELSEFE"));
    }
    if (form == QLatin1String("csv"))
        for (ImportKind k : kImportKinds) {
            const QString again = dir.filePath(QStringLiteral("yeniden.csv"));
            QVERIFY(exportMasterData(copy.factory(), {k}, again, &error));
            QCOMPARE(fileBytes(again), fileBytes(dir.filePath(importKindName(k) + QStringLiteral(".csv"))));
        }
}

void TestRoundTrip::editedExportGoesBackAsUpdate() {
    QTemporaryDir dir;
    TestContext school;
    buildSchool(school.factory());
    QVector<ExportSheet> edited;
    for (ImportKind k : kImportKinds) edited << exportSheet(school.factory(), k);
    auto cell = [&](ImportKind kind, int row, int col) -> QString& {
        return edited[int(kind)].table.rows[row][col];
    };
    QCOMPARE(cell(ImportKind::Courses, 1, 0), QStringLiteral("MATEMATİK"));
    cell(ImportKind::Courses, 1, 0) = QStringLiteral("MATEMATİK I"); // a course's name
    cell(ImportKind::Courses, 1, 3) = QStringLiteral("211");         // and distribution
    // The assignments name the course too.
    for (QStringList& row : edited[int(ImportKind::Assignments)].table.rows)
        if (row[1] == QLatin1String("MAT") && row[3] == QLatin1String("4"))
            row[2] = QStringLiteral("MATEMATİK I");
    cell(ImportKind::Classes, 1, 2) = QStringLiteral("L3");     // a class's level
    cell(ImportKind::Classes, 1, 3) = QStringLiteral("2 - 8");  // and Monday
    QCOMPARE(cell(ImportKind::Classes, 1, 11), QStringLiteral("ALMANCA (1); FRANSIZCA (İLERİ) (1); SAY (2); EA (2)"));
    cell(ImportKind::Classes, 1, 11) += QStringLiteral("; SÖZ (2)"); // and a group more
    cell(ImportKind::Teachers, 2, 1) = QStringLiteral("FİZİK"); // a teacher's subject
    cell(ImportKind::Teachers, 2, 4) = QStringLiteral("Cuma");  // and duty day
    QCOMPARE(cell(ImportKind::Assignments, 3, 0), QStringLiteral("ÇİĞ-1"));
    cell(ImportKind::Assignments, 3, 4) = QStringLiteral("İSMAİL ÖZ"); // another teacher
    cell(ImportKind::Assignments, 3, 5) = QStringLiteral("İÖ");
    // The weeks that close the same hours of a day share a row.
    QCOMPARE(edited[int(ImportKind::ClosedHours)].table.rows.mid(1),
             (QVector<QStringList>{{"ŞULE IĞDIR", "Şİ", "1-6", "Salı", "1-4"},
                                   {"ŞULE IĞDIR", "Şİ", "1", "Cuma", "6"}}));
    cell(ImportKind::ClosedHours, 1, 4) = QStringLiteral("1-5"); // one closed hour more in every week
    const QString file = dir.filePath("duzeltilmis.xlsx");
    QString error;
    QVERIFY2(writeXlsxFile(file, edited, &error), qPrintable(error));

    const SpreadsheetResult read = readSpreadsheet(file);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QVector<ImportSheet> sheets;
    for (const SheetTable& t : read.sheets) {
        ImportKind kind;
        QVERIFY(importKindFromSheetName(t.name, kind));
        sheets << ImportSheet::guessed(kind, t);
    }
    ImportOptions update;
    update.update = true;
    update.write = true;
    const ImportSummary s = runImport(school.factory(), sheets, update);
    QVERIFY2(s.refused == 0 && s.sheetErrors.isEmpty(), qPrintable(s.sheetErrors.join('\n')));
    QCOMPARE(s.added, 0);
    QCOMPARE(s.updated, 5); // a course, a class, a teacher, an assignment and a row of closed hours
    for (ImportKind k : kImportKinds)
        QCOMPARE(exportSheet(school.factory(), k).table.rows, edited[int(k)].table.rows);
}

QTEST_GUILESS_MAIN(TestRoundTrip)
#include "tst_roundtrip.moc"
