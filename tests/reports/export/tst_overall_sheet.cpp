// The overall sheets built from a loaded week, read back by xlrd and by the strict inspector:
// texts and formats of every cell, merges, widths and font, blocks of 21, rows present school-wide.
#include "SheetReader.h"
#include "WeekFixture.h"
#include "XlsStructureCheck.h"
#include "export/OverallSheet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace torvik;
using namespace torvik::fixture;
using torvik::test::ReadSheet;

namespace {

const QString kMark = QStringLiteral("- - - - -");
const QString kSchool = QStringLiteral("Işık Dershanesi");
const QString kTitle = QStringLiteral("     Işık Dershanesi GENEL DERS PROGRAMI");

// What each kind of cell looks like: borders left, right, top, bottom, alignment and rotation.
enum class Role { Title, Header, Day, Hour, Upper, Lower };
struct Look {
    int left, right, top, bottom, hAlign, vAlign, rotation;
};
Look lookOf(Role role) {
    switch (role) {
    case Role::Title:
        return {0, 0, 0, 0, 0, 2, 0};
    case Role::Header:
        return {1, 1, 1, 1, 0, 2, 0};
    case Role::Day:
        return {1, 1, 1, 1, 2, 1, 90};
    case Role::Hour:
        return {1, 1, 1, 1, 2, 1, 0};
    case Role::Upper:
        return {1, 1, 1, 0, 0, 2, 0};
    case Role::Lower:
        return {1, 1, 0, 1, 0, 2, 0};
    }
    return {};
}

// Checks the format of a cell read back: its borders (thin = 1), alignment, rotation, and Arial 8.
QString lookError(const ReadSheet& s, int row, int col, Role role) {
    const test::ReadCell* c = s.cell(row, col);
    if (!c) return QStringLiteral("no cell at %1,%2").arg(row).arg(col);
    if (c->xf < 0 || c->xf >= int(s.xfs.size())) return QStringLiteral("bad xf at %1,%2").arg(row).arg(col);
    const test::ReadXf& x = s.xfs[c->xf];
    const Look want = lookOf(role);
    const Look got{x.left, x.right, x.top, x.bottom, x.hAlign, x.vAlign, x.rotation};
    if (std::tie(got.left, got.right, got.top, got.bottom, got.hAlign, got.vAlign, got.rotation) !=
        std::tie(want.left, want.right, want.top, want.bottom, want.hAlign, want.vAlign, want.rotation))
        return QStringLiteral("format at %1,%2: borders %3%4%5%6 align %7/%8 rotation %9")
            .arg(row)
            .arg(col)
            .arg(got.left)
            .arg(got.right)
            .arg(got.top)
            .arg(got.bottom)
            .arg(got.hAlign)
            .arg(got.vAlign)
            .arg(got.rotation);
    if (x.font < 0 || x.font >= int(s.fonts.size()) || s.fonts[x.font].name != QLatin1String("Arial") ||
        s.fonts[x.font].height != 160)
        return QStringLiteral("font at %1,%2 is not Arial 8").arg(row).arg(col);
    return {};
}

ReadSheet failed(const QString& why) {
    ReadSheet s;
    s.error = why;
    return s;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestOverallSheet : public QObject {
    Q_OBJECT

private:
    QTemporaryDir tmp_;

    QString outputPath(const QString& name) const {
        const QString keep = qEnvironmentVariable("TORVIK_TEST_OUTPUT");
        if (!keep.isEmpty() && QDir().mkpath(keep + "/export")) return keep + "/export/" + name;
        return tmp_.filePath(name);
    }

    // Saves the workbook, checks its structure strictly, reads it back with xlrd, and checks that every
    // sheet prints landscape and one page wide with its title and header rows (3 and 4) and its day and
    // hour columns repeated on every page.
    test::ReadBook written(const Model& model, int kind, const QString& name) {
        test::ReadBook failed;
        const QString path = outputPath(name);
        QString error;
        if (!buildOverallSheet(model, kind, kSchool).save(path, &error)) return failed.error = error, failed;
        const test::InspectedWorkbook inspected = test::inspectWorkbook(readAll(path));
        if (!inspected.error.isEmpty())
            return failed.error = QStringLiteral("structure: ") + inspected.error, failed;
        test::ReadBook book = test::readBook(path);
        if (!book.error.isEmpty()) return book;
        if (book.sheets.size() != inspected.sheets.size())
            return failed.error = "sheet counts differ", failed;
        for (int i = 0; i < int(inspected.sheets.size()); ++i) {
            const test::InspectedPageSetup& p = inspected.sheets[size_t(i)].page;
            const QString sheet = QStringLiteral("Sayfa%1").arg(i + 1);
            if (inspected.sheets[size_t(i)].name != sheet || book.names[i] != sheet)
                return failed.error = "sheet name " + book.names[i], failed;
            if (!p.landscape || !p.fitToPage || p.fitWidth != 1 || p.fitHeight != 0 || p.paperSize != 9 ||
                p.firstRow != 3 || p.lastRow != 4 || p.firstCol != 0 || p.lastCol != 1)
                return failed.error = sheet + ": page setup", failed;
            if (book.printTitles[i] != QStringLiteral("%1!$A$1:$B$65536,%1!$A$4:$IV$5").arg(sheet))
                return failed.error = sheet + ": xlrd reads the print titles as " + book.printTitles[i],
                       failed;
        }
        return book;
    }

    // The one sheet of a workbook that must have one.
    ReadSheet writtenSheet(const Model& model, int kind, const QString& name) {
        test::ReadBook book = written(model, kind, name);
        if (book.error.isEmpty() && book.sheets.size() != 1) book.error = "more than one sheet";
        return book.error.isEmpty() ? book.sheets.front() : failed(book.error);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(tmp_.isValid());
        QVERIFY2(QFile::exists(test::kPython), "Debian's /usr/bin/python3 with python3-xlrd is needed");
    }

    // Every cell of a small week: a two-hour lesson fills two hour pairs, a Saturday lesson shows the
    // weekend entry time, members without a lesson get the mark, and each cell has its format.
    void fullSheet_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<QStringList>>("rows"); // from row 4; "" in column 0 means no cell
        const QString m = kMark;
        QTest::newRow("teachers") << kOverallByTeacher
                                  << QList<QStringList>{
                                         {"Gün", "Saatler", teacherCode(1), teacherCode(2)},
                                         {"PAZARTESI", weekdayEntry(2), className(1), m},
                                         {"", "", "MAT", m},
                                         {"", weekdayEntry(3), className(1), className(2)},
                                         {"", "", "MAT", "TÜRKÇE"},
                                         {"CUMARTESI", weekendEntry(5), m, className(1)},
                                         {"", "", m, "FİZİK"},
                                     };
        QTest::newRow("classes") << kOverallByClass
                                 << QList<QStringList>{
                                        {"Gün", "Saatler", className(1), className(2), className(3)},
                                        {"PAZARTESI", weekdayEntry(2), "MAT", m, m},
                                        {"", "", teacherCode(1), m, m},
                                        {"", weekdayEntry(3), "MAT", "TÜRKÇE", m},
                                        {"", "", teacherCode(1), teacherCode(2), m},
                                        {"CUMARTESI", weekendEntry(5), "FİZİK", m, m},
                                        {"", "", teacherCode(2), m, m},
                                    };
    }
    void fullSheet() {
        QFETCH(int, kind);
        QFETCH(QList<QStringList>, rows);
        Week w;
        w.teachers = 2;
        w.classes = 3;
        w.courses = {"MAT", "TÜRKÇE", "FİZİK"};
        w.lessons = {{1, 1, 1, 1, 2, 2}, {2, 2, 2, 1, 3}, {2, 1, 3, 6, 5}};
        auto model = std::make_unique<Model>();
        QCOMPARE(load(*model, w), 0);

        const ReadSheet s = writtenSheet(*model, kind, overallSheetFileName(kind));
        QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
        QCOMPARE(s.nrows, 4 + int(rows.size()));
        QCOMPARE(s.text(3, 0), kTitle);
        QVERIFY2(lookError(s, 3, 0, Role::Title).isEmpty(), qPrintable(lookError(s, 3, 0, Role::Title)));
        std::size_t expectedCells = 1;
        for (int i = 0; i < rows.size(); ++i) {
            const int row = 4 + i;
            for (int col = 0; col < rows[i].size(); ++col) {
                const QString& want = rows[i][col];
                if (col == 0 && want.isEmpty() && i > 0) {
                    QVERIFY2(!s.cell(row, col),
                             qPrintable(QStringLiteral("unexpected cell at %1,0").arg(row)));
                    continue;
                }
                ++expectedCells;
                const test::ReadCell* c = s.cell(row, col);
                QVERIFY2(c, qPrintable(QStringLiteral("missing cell %1,%2").arg(row).arg(col)));
                QCOMPARE(c->text, want);
                QCOMPARE(c->blank, want.isEmpty());
                const Role role = i == 0     ? Role::Header
                                  : col == 0 ? Role::Day
                                  : col == 1 ? Role::Hour
                                  : i % 2    ? Role::Upper
                                             : Role::Lower;
                const QString e = lookError(s, row, col, role);
                QVERIFY2(e.isEmpty(), qPrintable(e));
            }
        }
        QCOMPARE(s.cells.size(), expectedCells);
        const std::set<std::array<int, 4>> merged{
            {5, 7, 1, 2}, {7, 9, 1, 2}, {5, 9, 0, 1}, {9, 11, 1, 2}, {9, 11, 0, 1}};
        QCOMPARE(s.merged, merged);
        QCOMPARE(int(s.widths.size()), 24);
        for (const auto& [col, width] : s.widths) {
            QVERIFY(col >= 0 && col <= 23);
            QCOMPARE(width, 1800);
        }
    }

    // Blocks of 21 members, each on a sheet of its own with its title and header row; the rows present
    // are decided over the whole school, so a lesson of member 1 gives every block its Wednesday row.
    void blocks_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("members");
        QTest::addColumn<bool>("lesson");
        QTest::newRow("21 teachers: one block") << kOverallByTeacher << 21 << true;
        QTest::newRow("22 teachers: two blocks") << kOverallByTeacher << 22 << true;
        QTest::newRow("22 teachers, no lessons") << kOverallByTeacher << 22 << false;
        QTest::newRow("43 classes: three blocks") << kOverallByClass << 43 << true;
    }
    void blocks() {
        QFETCH(int, kind);
        QFETCH(int, members);
        QFETCH(bool, lesson);
        Week w;
        w.teachers = w.classes = members;
        w.courses = {"GEO"};
        if (lesson) w.lessons = {{1, 1, 1, 3, 4}};
        auto model = std::make_unique<Model>();
        QCOMPARE(load(*model, w), 0);

        const test::ReadBook book =
            written(*model, kind, QStringLiteral("blocks-%1.xls").arg(QTest::currentDataTag()));
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        const int blocks = (members + 20) / 21;
        QCOMPARE(int(book.sheets.size()), blocks);
        for (int b = 0; b < blocks; ++b) {
            const ReadSheet& s = book.sheets[size_t(b)];
            const int title = 3, header = 4;
            const int inBlock = std::min(21, members - 21 * b);
            QCOMPARE(s.nrows, lesson ? 7 : 5);
            QCOMPARE(s.text(title, 0), kTitle);
            QCOMPARE(s.text(header, 1), QStringLiteral("Saatler"));
            for (int i = 1; i <= inBlock; ++i)
                QCOMPARE(s.text(header, i + 1),
                         kind == kOverallByTeacher ? teacherCode(21 * b + i) : className(21 * b + i));
            QVERIFY(!s.cell(header, inBlock + 2));
            std::size_t expectedCells = 3 + inBlock;
            QCOMPARE(int(s.merged.size()), lesson ? 2 : 0);
            QCOMPARE(int(s.widths.size()), 24);
            if (lesson) {
                const int upper = header + 1, lower = header + 2;
                QCOMPARE(s.text(upper, 0), QStringLiteral("CARSAMBA"));
                QCOMPARE(s.text(upper, 1), weekdayEntry(4));
                for (int i = 1; i <= inBlock; ++i) {
                    const bool busy = b == 0 && i == 1;
                    const QString top = kind == kOverallByTeacher ? className(1) : QStringLiteral("GEO");
                    const QString bottom = kind == kOverallByTeacher ? QStringLiteral("GEO") : teacherCode(1);
                    QCOMPARE(s.text(upper, i + 1), busy ? top : kMark);
                    QCOMPARE(s.text(lower, i + 1), busy ? bottom : kMark);
                }
                expectedCells += 3 + 2 * inBlock;
            }
            QCOMPARE(s.cells.size(), expectedCells);
        }
    }

    // A school that never entered its lesson hours gets blank hour cells instead of the bare colon.
    void hoursNeverEntered() {
        Week w;
        w.teachers = w.classes = 2;
        w.courses = {"GEO"};
        w.lessons = {{1, 1, 1, 6, 4}};
        auto model = std::make_unique<Model>();
        QCOMPARE(load(*model, w), 0);
        for (auto& hour : model->lessonHourTexts) hour.fill("  :  ");
        const ReadSheet s = writtenSheet(*model, kOverallByClass, QStringLiteral("saatsiz.xls"));
        QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
        QCOMPARE(s.text(5, 0), QStringLiteral("CUMARTESI"));
        QVERIFY(s.cell(5, 1) && s.cell(5, 1)->blank);
    }

    // The largest sheets a school of 400 makes (every hour of every day present) are sound files.
    void largeSchool_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("teachers") << kOverallByTeacher;
        QTest::newRow("classes") << kOverallByClass;
    }
    void largeSchool() {
        QFETCH(int, kind);
        auto model = std::make_unique<Model>();
        QCOMPARE(load(*model, diagonal(400, 7)), 0);
        const QString path = outputPath(QStringLiteral("400-") + overallSheetFileName(kind));
        QString error;
        QVERIFY2(buildOverallSheet(*model, kind, kSchool).save(path, &error), qPrintable(error));
        const test::InspectedWorkbook inspected = test::inspectWorkbook(readAll(path));
        QVERIFY2(inspected.error.isEmpty(), qPrintable(inspected.error));
        QVERIFY(inspected.sstContinues > 0);

        // 20 sheets (the last holds member 400 alone) of title, header and 7 x 16 pairs of rows.
        QCOMPARE(int(inspected.sheets.size()), 20);
        QCOMPARE(inspected.text(3, 0, 19), kTitle);
        QCOMPARE(inspected.text(4, 2, 19), kind == kOverallByTeacher ? teacherCode(400) : className(400));
        QVERIFY(!inspected.sheets[19].cells.count({4, 3}));
        // Per sheet a title, "Gün", "Saatler", 7 day names and 2 hour cells per pair; per member a
        // header and 2 cells per pair.
        int cells = 0;
        for (const auto& sheet : inspected.sheets) cells += int(sheet.cells.size());
        QCOMPARE(cells, 20 * (3 + 7 + 7 * 16 * 2) + 400 * (1 + 7 * 16 * 2));
        QCOMPARE(int(inspected.sheets[19].cells.size()), 3 + 7 + 7 * 16 * 2 + 1 + 7 * 16 * 2);
        // Member 400 has course 4 on Sunday at hour 8 ((400 + 7) % 16 + 1): the last day, 8th pair.
        const int sundayFirst = 5 + 6 * 16 * 2;
        const int row = sundayFirst + 7 * 2;
        QCOMPARE(inspected.text(sundayFirst, 0, 19), QStringLiteral("PAZAR"));
        QCOMPARE(inspected.text(row, 1, 19), weekendEntry(8));
        QCOMPARE(inspected.text(row + 1, 2, 19),
                 kind == kOverallByTeacher ? QStringLiteral("KİMYA") : teacherCode(400));

        if (kind == kOverallByTeacher) {
            const test::ReadBook b = test::readBook(path);
            QVERIFY2(b.error.isEmpty(), qPrintable(b.error));
            QCOMPARE(int(b.sheets.size()), 20);
            QCOMPARE(b.sheets[19].nrows, 5 + 7 * 16 * 2);
            QCOMPARE(b.sheets[19].text(row, 2), className(400));
        }
    }
};

QTEST_GUILESS_MAIN(TestOverallSheet)
#include "tst_overall_sheet.moc"
