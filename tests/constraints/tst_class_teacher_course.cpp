// The class-teacher-course windows: the period check's colours, the four refusals of "Tamam", the rows
// written per period, the class's lines and totals, changing a line, copy and paste, the marker.
#include "ScreenFixture.h"
#include "TermAssignmentEntry.h"

#include <QComboBox>
#include "TermAssignmentsWindow.h"

#include <QLabel>

using namespace torvik;
using namespace torvik::test;

namespace {

// Base colours the period check paints into a field: green when a variant of the chosen course has
// the typed hours, pink when none has. An unchecked field keeps the palette's own colour, which
// the tests read from a fresh window instead of fixing it here.
const QColor kGreen(0x00, 0xFF, 0x00);
const QColor kPink(0xFF, 0x99, 0x99);

// One class present 8 hours in period 1, courses MAT in 4- and 2-hour variants and FİZ in 3 hours,
// two teachers.
struct School {
    // Must stay the first member. Members are initialised in declaration order, and each id below
    // is obtained through t.factory().
    TestContext t;
    // Ids handed back by the insert helpers. mat4 and mat2 are separate course rows that share the
    // name MAT, so the typed hours decide which of the two a period refers to.
    int classes, mat4, mat2, fiz3, ayse, ismail;
    School()
        : classes(addClass(t.factory(), QStringLiteral("9-A"))),
          mat4(addCourse(t.factory(), QStringLiteral("MAT"), 4, 22)),
          mat2(addCourse(t.factory(), QStringLiteral("MAT"), 2, 2)),
          fiz3(addCourse(t.factory(), QStringLiteral("FİZ"), 3, 3)),
          ayse(addTeacher(t.factory(), QStringLiteral("AYŞE ŞAHİN"), QStringLiteral("AŞ"))),
          ismail(addTeacher(t.factory(), QStringLiteral("İSMAİL ÇELİK"), QStringLiteral("İÇ"))) {}
    AppContext& ctx() { return t.ctx(); }
};

// Rows of the class as "week:course:teacher", in key order.
QStringList assignmentRows(Database& db, int classes) {
    // The table holds one row per period with hours, so a line of 4 hours in the first period and
    // 2 in the second reads as two entries, with weeks 0 and 1. A row without a teacher shows -1
    // as its last part.
    QStringList out;
    for (const auto& r :
         db.select(QStringLiteral("SELECT HAFTA_NO, DERS_ID, OGRETMEN_ID FROM TABLO_SOD WHERE "
                                  "SINIF_ID = %1 ORDER BY \"INDEX\"")
                       .arg(classes))
             .rows)
        out << QStringLiteral("%1:%2:%3").arg(r[0].toInt()).arg(r[1].toInt()).arg(r[2].toInt());
    return out;
}

QColor base(QLineEdit* f) {
    return f->palette().color(QPalette::Base);
}

// QStringList::value gives an empty string past the end, so a short list also clears the remaining
// fields: {"4"} fills the first and empties the other five, and {} empties all six.
void fillPeriods(TermAssignmentEntry& w, const QStringList& periods) {
    for (int p = 0; p < 6; ++p) w.periodField(p)->setText(periods.value(p));
}

} // namespace

// Every test builds its own context and data, drives the windows through their named controls and
// then reads the tables, so the tests can run in any order. The entry window is reached in three
// ways: built alone, answered from whenModal while the list window's click is blocked, or taken
// from the list with entryWindow(). In the last case nothing refreshes the list, so the test calls
// fillList() itself.
class TestClassTeacherCourse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { isolateSettings(); }

    void periodCheckColoursTheFields();
    // Qt Test ties this function to confirm() by the _data suffix, so the two have to be renamed
    // together.
    void confirm_data();
    void confirm();
    void courseTheClassHasIsRefused();
    void newLineNeedsAClass();
    void linesAndTotalsOfTheClass();
    void changingALineReplacesItsRows();
    void pasteReplacesRowsWithoutTeachers();
    void markerFollowsTheSelectedLine();
    void enterConfirmsInsteadOfOpeningAPicker();
};

void TestClassTeacherCourse::periodCheckColoursTheFields() {
    School s;
    TermAssignmentEntry w(s.ctx());
    w.prepareNew(s.classes);
    // Read before anything is typed, while the field is certain to be unmarked. The colour depends
    // on the style and palette in use.
    const QColor normal = base(w.periodField(0));
    // Nothing is checked while no course is chosen.
    w.periodField(0)->setText(QStringLiteral("4"));
    // The tag is the id of the course variant found for the field, or -1 when there is none.
    QCOMPARE(w.periodTag(0), -1);
    QCOMPARE(base(w.periodField(0)), normal);

    w.chooseCourse(s.mat4);
    QCOMPARE(child<QLineEdit>(w, "courseEdit")->text(), QStringLiteral("MAT"));
    QCOMPARE(w.periodTag(0), s.mat4); // choosing the course re-checks what was typed
    QCOMPARE(base(w.periodField(0)), kGreen);
    // The tag follows the hours and not the course that was picked: with the 4-hour MAT chosen,
    // typing 2 finds the 2-hour MAT and stores mat2.
    w.periodField(1)->setText(QStringLiteral("2"));
    QCOMPARE(w.periodTag(1), s.mat2);
    // 3 hours exist only for FİZ. The search stays within the variants of the chosen course, so
    // the field is unmatched although some course has these hours.
    w.periodField(2)->setText(QStringLiteral("3"));
    QCOMPARE(w.periodTag(2), -1);
    QCOMPARE(base(w.periodField(2)), kPink);
    QCOMPARE(w.periodState(2), TermAssignmentEntry::PeriodState::Unmatched);
    w.periodField(3)->setText(QStringLiteral("0")); // no 0-hour variant of MAT
    QCOMPARE(base(w.periodField(3)), kPink);
    // A letter is not kept. The field ends up empty, and an empty field counts as unchecked, not
    // as unmatched, hence the normal colour.
    w.periodField(4)->setText(QStringLiteral("x"));
    QCOMPARE(w.periodField(4)->text(), QString());
    QCOMPARE(base(w.periodField(4)), normal);

    // Another course turns the results round without any typing: the 4 in the first field was
    // green for MAT and has no FİZ variant, while the 3 in the third field now finds fiz3.
    w.chooseCourse(s.fiz3);
    QCOMPARE(base(w.periodField(0)), kPink);
    QCOMPARE(w.periodTag(2), s.fiz3);
    QCOMPARE(base(w.periodField(2)), kGreen);

    // Every close leaves the fields empty and unmarked.
    w.show();
    click(w, "cancelButton");
    // The tags are compared along with the texts because a leftover variant id could not be seen
    // in an empty field.
    for (int p = 0; p < 6; ++p) {
        QCOMPARE(w.periodField(p)->text(), QString());
        QCOMPARE(w.periodTag(p), -1);
        QCOMPARE(base(w.periodField(p)), normal);
    }
}

// A row expects either a message and nothing written, or no message and the listed rows. The
// variants are given by name because their ids exist only after confirm() has built its School.
// The total is text so that it can also hold something that is no number.
void TestClassTeacherCourse::confirm_data() {
    QTest::addColumn<QStringList>("periods");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("message");     // empty: written
    QTest::addColumn<QStringList>("written"); // "week:variant" of the rows
    // 4 + 2 equals the total of 6, and each filled period becomes a row with the variant of its
    // own hours.
    QTest::newRow("total 6 of 4 and 2") << QStringList{"4", "2"} << "6"
                                        << "" << QStringList{"0:mat4", "1:mat2"};
    // Empty periods write no row but still count as positions, so the two 4-hour entries land in
    // weeks 1 and 5.
    QTest::newRow("periods apart") << QStringList{"", "4", "", "", "", "4"} << "8"
                                   << "" << QStringList{"1:mat4", "5:mat4"};
    // Both hours have a variant, but 4 + 2 is 6 and not 5, so only the total can cause this
    // refusal.
    QTest::newRow("total 5 of 4 and 2")
        << QStringList{"4", "2"} << "5"
        << "'Toplam Ders Saati' 'Haftalara Dagilim' ile uyuşmuyor." << QStringList{};
    // The sum is right, 4 + 3 = 7, which leaves the missing 3-hour variant of MAT as the only
    // reason to refuse.
    QTest::newRow("undefined hours") << QStringList{"4", "3"} << "7"
                                     << "Tanımlanmamış Ders Saati." << QStringList{};
    // Two things are wrong here: MAT has no 3-hour variant and 3 is not 4. The expected message
    // fixes the order, with the total reported ahead of the undefined hours.
    QTest::newRow("undefined and mismatched")
        << QStringList{"3"} << "4"
        << "'Toplam Ders Saati' 'Haftalara Dagilim' ile uyuşmuyor." << QStringList{};
    // The message quotes the total as typed. This holds for a new line; in change mode a total
    // that is no number counts as 0.
    QTest::newRow("total not a number") << QStringList{"4"} << "4x"
                                        << "'4x' geçerli bir tam sayı değil." << QStringList{};
}

void TestClassTeacherCourse::confirm() {
    QFETCH(QStringList, periods);
    QFETCH(QString, total);
    QFETCH(QString, message);
    QFETCH(QStringList, written);
    School s;
    TermAssignmentsWindow list(s.ctx());
    list.prepare();
    list.show();
    // The callback is set up before the click on "newButton", because that click returns only once
    // the modal entry window has closed.
    whenModal<TermAssignmentEntry>([&](TermAssignmentEntry& w) {
        w.chooseTeacher(s.ayse);
        w.chooseCourse(s.mat4);
        fillPeriods(w, periods);
        child<QLineEdit>(w, "totalEdit")->setText(total);
        click(w, "okButton");
        if (!message.isEmpty()) {
            QVERIFY(w.isVisible()); // the window stays open with everything typed
            QCOMPARE(w.periodField(0)->text(), periods.value(0));
            // A refusal keeps the window open, so the callback has to close it or the click that
            // opened it would not return.
            w.reject();
        }
    });
    click(list, "newButton");
    QCOMPARE(s.t.prompts().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QStringList expected;
    // Turns "1:mat2" into the form of assignmentRows(): the week, the id of the 2-hour MAT and the
    // teacher's id.
    for (const QString& row : written) {
        const QStringList parts = row.split(QLatin1Char(':'));
        expected << QStringLiteral("%1:%2:%3")
                        .arg(parts[0])
                        .arg(parts[1] == QLatin1String("mat4") ? s.mat4 : s.mat2)
                        .arg(s.ayse);
    }
    // For a refused entry the expected list is empty, so this also shows that no period was
    // written before the refusal.
    QCOMPARE(assignmentRows(s.t.db(), s.classes), expected);
    // Rows with a teacher get their placement blocks: MAT 4 as 2+2, MAT 2 as one block.
    if (!written.isEmpty())
        QCOMPARE(count(s.t.db(), "TABLO_ATAMA"), written.count() == 2 && written[1].endsWith("mat2") ? 3 : 4);
    // The list groups the periods of a course, so the two rows of an accepted entry appear as one
    // line.
    QCOMPARE(list.list()->topLevelItemCount(), written.isEmpty() ? 0 : 1);
}

// The class has the 2-hour MAT in the fourth period, and the new line asks for the 4-hour MAT in
// the first. It is refused all the same: the check looks at the course across its variants and
// periods.
void TestClassTeacherCourse::courseTheClassHasIsRefused() {
    School s;
    addAssignment(s.t.factory(), s.classes, s.ayse, s.mat2, 3);
    TermAssignmentEntry w(s.ctx());
    w.prepareNew(s.classes);
    w.chooseCourse(s.mat4);
    fillPeriods(w, {"4"});
    child<QLineEdit>(w, "totalEdit")->setText(QStringLiteral("4"));
    w.show();
    click(w, "okButton");
    QCOMPARE(s.t.prompts().texts(), QStringList{"Bu ders zaten tanimli"});
    // The refusal leaves a code as well as a message, and this one is 4.
    QCOMPARE(w.lastCode(), 4);
    QCOMPARE(count(s.t.db(), "TABLO_SOD"), 1);

    // Hours typed with no course chosen are not dropped in silence.
    w.prepareNew(s.classes);
    fillPeriods(w, {"4"});
    child<QLineEdit>(w, "totalEdit")->setText(QStringLiteral("4"));
    click(w, "okButton");
    // The total agrees with the typed hours, 4 and 4, so the refusal comes from the period having
    // no variant while no course is chosen.
    QCOMPARE(s.t.prompts().lastText(), QStringLiteral("Tanımlanmamış Ders Saati."));
    QCOMPARE(count(s.t.db(), "TABLO_SOD"), 1);
}

void TestClassTeacherCourse::newLineNeedsAClass() {
    TestContext t;
    TermAssignmentsWindow w(t.ctx());
    w.prepare();
    // With no class in the table there is nothing to show, and -1 stands for that.
    QCOMPARE(w.classTag(), -1);
    w.show();
    click(w, "newButton");
    QCOMPARE(t.prompts().texts(), QStringList{"Lütfen Sinif Seçiniz."});
    // Both outcomes are accepted: the entry window may not exist yet, or it may exist and be
    // hidden.
    QVERIFY(!w.findChild<TermAssignmentEntry*>() || !w.findChild<TermAssignmentEntry*>()->isVisible());
}

void TestClassTeacherCourse::linesAndTotalsOfTheClass() {
    School s;
    auto& f = s.t.factory();
    // MAT is spread over two rows with different teachers, which the list has to fold into one
    // line. FİZ is entered last and still expected first, so the lines do not follow the order of
    // entry.
    addAssignment(f, s.classes, s.ayse, s.mat4, 0);
    addAssignment(f, s.classes, s.ismail, s.mat2, 1);
    addAssignment(f, s.classes, s.ismail, s.fiz3, 0);
    const int other = addClass(f, QStringLiteral("10-B"), 0, 1, 4);
    addAssignment(f, other, -1, s.mat4, 0);

    TermAssignmentsWindow w(s.ctx());
    w.prepare();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.classTag(), s.classes);
    QCOMPARE(child<QLineEdit>(w, "classNameEdit")->text(), QStringLiteral("9-A"));
    // The MAT line adds 4 and 2 to a total of 6 and names the teacher of its first row only,
    // although İSMAİL teaches the second period.
    QCOMPARE(rows(w.list()),
             (QStringList{"FİZ | İSMAİL ÇELİK | 3 | 3-0-0-0-0-0", "MAT | AYŞE ŞAHİN | 6 | 4-2-0-0-0-0"}));
    QCOMPARE(child<QLabel>(w, "attendanceLabel")->text(), QStringLiteral("8 - 0 - 0 - 0 - 0 - 0"));
    // First period: MAT 4 + FİZ 3 = 7 against 8 hours of attendance. Second period: 2 against 0.
    // The panel is red for this class.
    QCOMPARE(child<QLabel>(w, "courseHoursLabel")->text(), QStringLiteral("7 - 2 - 0 - 0 - 0 - 0"));
    QCOMPARE(child<QWidget>(w, "courseHoursPanel")->palette().color(QPalette::Window),
             QColor(0xFF, 0x00, 0x00));
    selectRow(w.list(), 1);
    saveScreenshot(w, QStringLiteral("TermAssignmentsWindow"));

    w.stepClass(true);
    QCOMPARE(w.classTag(), other);
    // The row was stored with teacher -1, which the list shows as an empty cell.
    QCOMPARE(rows(w.list()), QStringList{"MAT |  | 4 | 4-0-0-0-0-0"});
    QCOMPARE(child<QWidget>(w, "courseHoursPanel")->palette().color(QPalette::Window),
             QColor(0x00, 0x80, 0x00));
    w.stepClass(true); // stays at the last class
    QCOMPARE(w.classTag(), other);
    w.stepClass(false);
    QCOMPARE(w.classTag(), s.classes);
}

void TestClassTeacherCourse::changingALineReplacesItsRows() {
    School s;
    auto& f = s.t.factory();
    addAssignment(f, s.classes, s.ayse, s.mat4, 0);
    addAssignment(f, s.classes, s.ismail, s.mat2, 2);
    TermAssignmentsWindow list(s.ctx());
    list.prepare();
    selectRow(list.list(), 0);
    TermAssignmentEntry& w = list.entryWindow();
    // The line stands for several table rows, and their keys tell the entry window which rows to
    // load and later replace.
    w.prepareChange(s.classes, itemKeys(list.list()->topLevelItem(0)));
    QVERIFY(w.changeMode());
    QCOMPARE(child<QLineEdit>(w, "teacherEdit")->text(),
             QStringLiteral("AYŞE ŞAHİN")); // the first row's teacher
    // A line opened for change shows "MAT DERSİ", whereas choosing a course for a new line puts
    // "MAT" in the same field.
    QCOMPARE(child<QLineEdit>(w, "courseEdit")->text(), QStringLiteral("MAT DERSİ"));
    QCOMPARE(child<QLineEdit>(w, "totalEdit")->text(), QStringLiteral("6"));
    QCOMPARE(w.periodField(0)->text(), QStringLiteral("4"));
    QCOMPARE(w.periodField(2)->text(), QStringLiteral("2"));
    QCOMPARE(w.periodTag(2), s.mat2);

    QCOMPARE(w.sameDayBox()->currentIndex(), 0);
    // The changed line keeps its course and takes one teacher for all its rows, and whether its blocks
    // may share a day.
    w.sameDayBox()->setCurrentIndex(2);
    w.chooseTeacher(s.ismail);
    // Moving the 4 hours from the first to the second period keeps the sum at 4 + 2 = 6, so the
    // untouched total still agrees.
    w.periodField(0)->clear();
    w.periodField(1)->setText(QStringLiteral("4"));
    w.show();
    click(w, "okButton");
    QVERIFY(!w.isVisible());
    QCOMPARE(assignmentRows(s.t.db(), s.classes),
             (QStringList{QStringLiteral("1:%1:%2").arg(s.mat4).arg(s.ismail),
                          QStringLiteral("2:%1:%2").arg(s.mat2).arg(s.ismail)}));
    QCOMPARE(count(s.t.db(), "TABLO_SOD", "AYNI_GUN = 2"), 2);
    // The save replaced the rows, so the keys held by the old list items no longer serve. The list
    // is filled again before keys are taken from it.
    list.fillList();
    w.prepareChange(s.classes, itemKeys(list.list()->topLevelItem(0)));
    QCOMPARE(w.sameDayBox()->currentIndex(), 2);

    // Emptied periods with total 0 delete the line's rows and write none; a non-number total counts 0.
    list.fillList();
    w.prepareChange(s.classes, itemKeys(list.list()->topLevelItem(0)));
    fillPeriods(w, {});
    child<QLineEdit>(w, "totalEdit")->setText(QStringLiteral("yok"));
    click(w, "okButton");
    QVERIFY(s.t.prompts().shown.isEmpty());
    QCOMPARE(assignmentRows(s.t.db(), s.classes), QStringList());
    // The placement blocks go together with the assignment rows they belong to.
    QCOMPARE(count(s.t.db(), "TABLO_ATAMA"), 0);
}

void TestClassTeacherCourse::pasteReplacesRowsWithoutTeachers() {
    School s;
    auto& f = s.t.factory();
    addAssignment(f, s.classes, s.ayse, s.mat4, 0);
    addAssignment(f, s.classes, s.ayse, s.mat2, 4);
    const int target = addClass(f, QStringLiteral("10-B"));
    addAssignment(f, target, s.ismail, s.fiz3, 5);
    TermAssignmentsWindow w(s.ctx());
    w.prepare();
    // -1 means that no class has been copied yet.
    QCOMPARE(w.remembered(), -1);
    click(w, "pasteButton"); // nothing remembered
    click(w, "copyButton");
    QCOMPARE(w.remembered(), s.classes);
    click(w, "pasteButton"); // onto itself: nothing
    QCOMPARE(assignmentRows(s.t.db(), s.classes).size(), 2);

    // Pasting asks first, naming the shown class and its rows; "Hayır" (the default) changes nothing.
    w.showClass(target);
    click(w, "pasteButton");
    // One prompt in all shows that the two earlier pastes, with nothing remembered and onto the
    // same class, did not ask.
    QCOMPARE(s.t.prompts().texts().size(), 1);
    QVERIFY(s.t.prompts().lastText().startsWith(QStringLiteral("'10-B' sınıfının 1 ders kaydı")));
    QVERIFY(s.t.prompts().shown.first().defaultNo);
    QCOMPARE(assignmentRows(s.t.db(), target),
             QStringList{QStringLiteral("5:%1:%2").arg(s.fiz3).arg(s.ismail)});
    // Queues the answer for the next question. Without one the prompt falls back to its default,
    // which was "Hayır" above.
    s.t.prompts().answers << true;
    click(w, "pasteButton");
    // The target's own FİZ row is gone, and the copied rows keep their periods 0 and 4 but carry
    // -1 instead of AYŞE.
    QCOMPARE(assignmentRows(s.t.db(), target),
             (QStringList{QStringLiteral("0:%1:-1").arg(s.mat4), QStringLiteral("4:%1:-1").arg(s.mat2)}));
    QCOMPARE(rows(w.list()), QStringList{"MAT |  | 6 | 4-0-0-0-2-0"});
    QCOMPARE(assignmentRows(s.t.db(), s.classes).size(), 2);

    // A remembered class deleted since is not pasted: nothing is asked and nothing changes.
    f.classes().deleteClass(s.classes);
    // Drops the prompts recorded so far, so that the check below sees only what this paste asks.
    s.t.prompts().clear();
    click(w, "pasteButton");
    QVERIFY(s.t.prompts().shown.isEmpty());
    QCOMPARE(assignmentRows(s.t.db(), target).size(), 2);
    // The failed paste also forgets the class, so a later one starts from nothing remembered.
    QCOMPARE(w.remembered(), -1);
}

void TestClassTeacherCourse::markerFollowsTheSelectedLine() {
    School s;
    addAssignment(s.t.factory(), s.classes, s.ayse, s.mat4, 0);
    addAssignment(s.t.factory(), s.classes, s.ayse, s.fiz3, 0);
    TermAssignmentsWindow w(s.ctx());
    w.prepare();
    w.show();
    // The marker is placed from the list's row geometry, which is settled only after the window
    // has been laid out and exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* marker = child<QPushButton>(w, "markerButton");
    QCOMPARE(marker->text(), QStringLiteral("Ö"));
    QVERIFY(!marker->isVisible());
    int tops[2];
    for (int row = 0; row < 2; ++row) {
        selectRow(w.list(), row);
        QVERIFY(marker->isVisible());
        const QRect line = w.list()->visualItemRect(w.list()->topLevelItem(row));
        // visualItemRect() is relative to the list's viewport, while the marker's position is
        // compared in window coordinates, so the corner is mapped before the comparison.
        QCOMPARE(marker->y(), w.list()->viewport()->mapTo(&w, line.topLeft()).y());
        QVERIFY(marker->x() > w.list()->geometry().right());
        tops[row] = marker->y();
    }
    // Confirms that the marker really moved down and did not stay at one height for both rows.
    QVERIFY(tops[1] > tops[0]);
    w.list()->clearSelection();
    QVERIFY(!marker->isVisible());
}

void TestClassTeacherCourse::enterConfirmsInsteadOfOpeningAPicker() {
    // "Tamam" is the entry window's default button; the picker buttons open only when pressed.
    School s;
    TermAssignmentEntry w(s.ctx());
    w.prepareNew(s.classes);
    w.show();
    w.activateWindow();
    // Focus and the handling of Enter depend on an active window, so no key is sent before this.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(child<QPushButton>(w, "okButton")->isDefault());
    // Push buttons in a QDialog are autoDefault unless told otherwise, and a focused autoDefault
    // button takes Enter for itself.
    for (const char* picker : {"pickTeacherButton", "pickCourseButton"})
        QVERIFY(!child<QPushButton>(w, picker)->autoDefault());
    w.chooseCourse(s.mat4);
    child<QLineEdit>(w, "totalEdit")->setText(QStringLiteral("4"));
    // Control names count from 1 and weeks from 0: period1Edit is the field whose row is written
    // with week 0.
    child<QLineEdit>(w, "period1Edit")->setText(QStringLiteral("4"));
    child<QLineEdit>(w, "period1Edit")->setFocus();
    QTest::keyClick(child<QLineEdit>(w, "period1Edit"), Qt::Key_Return);
    QVERIFY(!w.isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // No teacher was chosen. The line is written all the same, with -1 in the teacher's place.
    QCOMPARE(assignmentRows(s.t.db(), s.classes), QStringList{QStringLiteral("0:%1:-1").arg(s.mat4)});
}

QTEST_MAIN(TestClassTeacherCourse)
#include "tst_class_teacher_course.moc"
