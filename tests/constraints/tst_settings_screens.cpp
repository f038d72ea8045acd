// Lesson hours, school details and the term calendar: the time fields' typing rule, exactly 64 rows
// per save, the settings round trip, February by year and the week-count question.
#include "LessonHoursWindow.h"
#include "SchoolDetailsWindow.h"
#include "ScreenFixture.h"
#include "Settings.h"
#include "TermCalendarWindow.h"

#include <QComboBox>

using namespace torvik;
using namespace torvik::test;

namespace {

// One row of TABLO_SAAT as the database holds it, with HAFTA_ICI turned into a bool: any non-zero
// value counts as a weekday.
struct LessonHourRow {
    int index;
    QString name;
    bool weekday;
};

// Queries the table directly instead of asking the window or the model, so the checks see what a
// save really wrote. Sorting by INDEX lets a test expect record j at position j - 1. The column
// name is quoted because INDEX is an SQL keyword.
QVector<LessonHourRow> lessonHourRows(Database& db) {
    QVector<LessonHourRow> rows;
    for (const auto& r : db.select(QStringLiteral("SELECT \"INDEX\", SAAT_ADI, HAFTA_ICI FROM TABLO_SAAT "
                                                  "ORDER BY \"INDEX\""))
                             .rows)
        rows.push_back({r[0].toInt(), r[1].toString(), r[2].toInt() != 0});
    return rows;
}

// Types into an empty time field from its first position, as a user clicking into it would.
void typeTime(QLineEdit* f, const QString& keys) {
    f->setFocus();
    f->setCursorPosition(0);
    typeText(f, keys);
}

QComboBox* combo(QWidget& w, const char* name) {
    return child<QComboBox>(w, name);
}

} // namespace

// Each test builds its own TestContext, so table rows, model values and prompts set up in one test
// are not carried into the next through it. The settings functions take no context, which is why
// they are isolated separately.
class TestSettingsScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test function, so the isolation is in place before
    // schoolDetailsLiveInTheSettings writes names through the settings.
    void initTestCase() { isolateSettings(); }

    void timeFieldsReadAsDigitsWhileTyped_data();
    void timeFieldsReadAsDigitsWhileTyped();
    void tabGoesFromEntryToExitThenToTheNextHour();
    void clickInAnEmptyFieldTypesFromTheFirstDigit();
    void savingWritesExactly64RowsInTheirOrder();
    void untouchedFieldsKeepTheEmptyTime();
    void showingLoadsStoredTimesAndCancelKeepsThem();
    void schoolDetailsLiveInTheSettings();
    void februaryFollowsTheYear_data();
    void februaryFollowsTheYear();
    void shorterMonthKeepsADay();
    void loweringTheWeekCountAsks();
    void raisingTheWeekCountPreparesTheAddedWeeks();
};

void TestSettingsScreens::timeFieldsReadAsDigitsWhileTyped_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    // A lone digit takes the first position and the rest reads as zeros, so 8 means 80:00 and not
    // 08:00.
    QTest::newRow("one digit") << "8"
                               << "80:00";
    QTest::newRow("full time") << "0830"
                               << "08:30";
    QTest::newRow("hour only") << "12"
                               << "12:00";
    // The letters use up no position: 1, 9 and 4 fill the first three digits, and the last one
    // stays zero.
    QTest::newRow("letters ignored") << "1a9x4"
                                     << "19:40";
}

void TestSettingsScreens::timeFieldsReadAsDigitsWhileTyped() {
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    TestContext t;
    LessonHoursWindow w(t.ctx());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QLineEdit* f = w.field(0, 0);
    QCOMPARE(f->property("editMask").toString(), QStringLiteral("!90:00;1;_"));
    // Clearing first makes the typing start from the blank form, whatever the window loaded when
    // it was shown.
    f->setText(QString());
    QCOMPARE(f->displayText(), QStringLiteral("__:__"));
    typeTime(f, keys);
    QCOMPARE(f->displayText(), shown);
    // The filled-in zeros must be part of the text itself and not only of what is displayed, since
    // text() is what other code reads.
    QCOMPARE(f->text(), shown);
}

void TestSettingsScreens::tabGoesFromEntryToExitThenToTheNextHour() {
    TestContext t;
    LessonHoursWindow w(t.ctx());
    w.show();
    w.activateWindow();
    // Key and focus checks need an active window; until then QApplication::focusWidget() can be
    // null, and the loop below would fail on its first comparison.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.field(0, 0)->setFocus();
    // Weekday hours 1-16, entry then exit, then the weekend's, then "Tamam".
    for (int panel = 0; panel < 2; ++panel)
        for (int row = 0; row < 16; ++row)
            for (int column = panel * 2; column < panel * 2 + 2; ++column) {
                // Panel 0 covers columns 0 and 1, panel 1 columns 2 and 3. The expected path is
                // (0,0), (1,0), (0,1) and so on to (1,15), then (2,0). Focus is compared before
                // each Tab, so the 64th Tab is the one that leaves field (3,15).
                QCOMPARE(QApplication::focusWidget(), w.field(column, row));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
    // After the last time field the buttons come.
    QVERIFY(qobject_cast<QPushButton*>(QApplication::focusWidget()));
}

void TestSettingsScreens::clickInAnEmptyFieldTypesFromTheFirstDigit() {
    TestContext t;
    LessonHoursWindow w(t.ctx());
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QLineEdit* empty = w.field(1, 3);
    empty->setText(QString());
    // Clicks near the right edge, where a line edit would normally put the caret far from the
    // start.
    QTest::mouseClick(empty, Qt::LeftButton, {}, QPoint(empty->width() - 4, empty->height() / 2));
    // Polls instead of comparing once, so the test also passes when the caret is moved only after
    // the click has been handled.
    QTRY_COMPARE(empty->cursorPosition(), 0);
    typeText(empty, QStringLiteral("0930"));
    QCOMPARE(empty->text(), QStringLiteral("09:30"));
    // A field that holds a time keeps the caret where the click put it.
    QLineEdit* timed = w.field(1, 4);
    timed->setText(QStringLiteral("10:15"));
    QTest::mouseClick(timed, Qt::LeftButton, {}, QPoint(timed->width() - 4, timed->height() / 2));
    // Lets any pending caret move run before the check, which could otherwise pass too early.
    QApplication::processEvents();
    QVERIFY(timed->cursorPosition() > 0);
}

void TestSettingsScreens::savingWritesExactly64RowsInTheirOrder() {
    TestContext t;
    // Whatever the table held before is replaced.
    LessonHourRecords old{};
    // Seventy records are more than a save writes, so leftovers would show up in the row count,
    // and 99:99 would show up in the names. Records are counted from 1.
    for (int i = 1; i <= 70; ++i) old[i] = {0, QStringLiteral("99:99"), false};
    t.factory().lessonHours().storeLessonHours(old, 70);

    LessonHoursWindow w(t.ctx());
    // Saving twice shows that a save replaces rows and does not append them. The last minute digit
    // is the number of the save, so field (0,0) holds 08:00 first and 08:01 afterwards.
    for (int save = 0; save < 2; ++save) {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 16; ++r)
                w.field(c, r)->setText(QStringLiteral("%1:%2")
                                           .arg(r + 8, 2, 10, QLatin1Char('0'))
                                           .arg(c * 10 + save, 2, 10, QLatin1Char('0')));
        click(w, "okButton");
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(!w.isVisible());
    }
    const QVector<LessonHourRow> rows = lessonHourRows(t.db());
    QCOMPARE(rows.size(), 64);
    for (int j = 1; j <= 64; ++j) {
        // Records run down one column before the next begins: j = 17 gives c = 1, r = 0, and j =
        // 33 gives c = 2, r = 0. The weekday columns 0 and 1 therefore fill records 1 to 32.
        const int c = (j - 1) / 16, r = (j - 1) % 16;
        QCOMPARE(rows[j - 1].index, j);
        QCOMPARE(rows[j - 1].weekday, j <= 32);
        QCOMPARE(rows[j - 1].name, QStringLiteral("%1:%2")
                                       .arg(r + 8, 2, 10, QLatin1Char('0'))
                                       .arg(c * 10 + 1, 2, 10, QLatin1Char('0')));
    }
    // The model keeps the same texts for the legend and the printed timetables.
    QCOMPARE(t.ctx().model().lessonHourTexts[3][4], std::string("10:31"));
    // Record 64 is c = 3, r = 15, hence hour 15 + 8 = 23 and minute 3 * 10 + 1 = 31. The texts
    // compared above are indexed by hour and then column, both from 1, so [3][4] is r = 2, c = 3
    // and reads 10:31.
    QCOMPARE(t.ctx().model().lessonHours[64].label, std::string("23:31"));
}

void TestSettingsScreens::untouchedFieldsKeepTheEmptyTime() {
    TestContext t;
    LessonHoursWindow w(t.ctx());
    w.show();
    // An empty table shows the model's empty times, and saving keeps them as such.
    QCOMPARE(w.field(2, 7)->displayText(), QStringLiteral("__:__"));
    typeTime(w.field(0, 0), QStringLiteral("0830"));
    click(w, "okButton");
    const QVector<LessonHourRow> rows = lessonHourRows(t.db());
    QCOMPARE(rows.size(), 64);
    QCOMPARE(rows[0].name, QStringLiteral("08:30"));
    // Record 41, field (2,8), was never touched. The stored form has spaces where the screen shows
    // underscores.
    QCOMPARE(rows[40].name, QStringLiteral("  :  "));

    // A time cleared by the user is an hour without a time again, not midnight.
    w.show();
    QLineEdit* f = w.field(0, 0);
    QCOMPARE(f->text(), QStringLiteral("08:30"));
    f->setFocus();
    f->selectAll();
    QTest::keyClick(f, Qt::Key_Backspace);
    QCOMPARE(f->displayText(), QStringLiteral("__:__"));
    // Typing again still reads as digits at once.
    typeTime(f, QStringLiteral("9"));
    QCOMPARE(f->displayText(), QStringLiteral("90:00"));
    // Delete is tried as well as Backspace, since either key may clear a selected time.
    f->selectAll();
    QTest::keyClick(f, Qt::Key_Delete);
    QCOMPARE(f->displayText(), QStringLiteral("__:__"));
    click(w, "okButton");
    QCOMPARE(lessonHourRows(t.db()).first().name, QStringLiteral("  :  "));
}

void TestSettingsScreens::showingLoadsStoredTimesAndCancelKeepsThem() {
    TestContext t;
    LessonHourRecords hours{};
    // The hour is i % 24, so records 24 and 48 both read 00:15, and a field has to be matched to
    // its record by position as well as by text.
    for (int i = 1; i <= 64; ++i)
        hours[i] = {i, QStringLiteral("%1:15").arg(i % 24, 2, 10, QLatin1Char('0')), i <= 32};
    t.factory().lessonHours().storeLessonHours(hours, 64);

    LessonHoursWindow w(t.ctx());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.field(0, 0)->text(), QStringLiteral("01:15"));  // record 1: weekday entry of hour 1
    QCOMPARE(w.field(1, 0)->text(), QStringLiteral("17:15"));  // record 17: weekday exit of hour 1
    QCOMPARE(w.field(3, 15)->text(), QStringLiteral("16:15")); // record 64 (64 % 24)
    w.field(0, 0)->setText(QStringLiteral("07:45"));
    click(w, "cancelButton");
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QCOMPARE(lessonHourRows(t.db()).first().name, QStringLiteral("01:15"));
    w.show();
    // The same window object is shown again, so the abandoned 07:45 must give way to a fresh load
    // from the table.
    QCOMPARE(w.field(0, 0)->text(), QStringLiteral("01:15"));
    saveScreenshot(w, QStringLiteral("LessonHoursWindow"));
}

void TestSettingsScreens::schoolDetailsLiveInTheSettings() {
    TestContext t;
    settings::setSchoolName(QStringLiteral("Işık Dershanesi"));
    settings::setPrincipalName(QString());
    SchoolDetailsWindow w(t.ctx());
    w.show();
    // Both pointers are fetched once and used across two showings, which relies on the window
    // keeping its edits while hidden.
    auto* name = child<QLineEdit>(w, "schoolNameEdit");
    auto* principal = child<QLineEdit>(w, "principalEdit");
    QCOMPARE(name->text(), QStringLiteral("Işık Dershanesi"));
    QCOMPARE(principal->text(), QString());

    principal->setText(QStringLiteral("Ümit Çağlar"));
    click(w, "cancelButton"); // "Vazgeç" writes nothing
    QCOMPARE(settings::principalName(), QString());

    w.show();
    QCOMPARE(principal->text(), QString()); // every showing reads the settings afresh
    name->setText(QStringLiteral("Şule Dershanesi"));
    principal->setText(QStringLiteral("Ümit Çağlar"));
    click(w, "okButton");
    QCOMPARE(settings::schoolName(), QStringLiteral("Şule Dershanesi"));
    QCOMPARE(settings::principalName(), QStringLiteral("Ümit Çağlar"));
}

void TestSettingsScreens::februaryFollowsTheYear_data() {
    QTest::addColumn<QString>("year");
    QTest::addColumn<int>("days");
    QTest::newRow("2012") << "2012" << 29;
    QTest::newRow("2013") << "2013" << 28;
    QTest::newRow("2008") << "2008" << 29;
}

void TestSettingsScreens::februaryFollowsTheYear() {
    QFETCH(QString, year);
    QFETCH(int, days);
    TestContext t;
    TermCalendarWindow w(t.ctx());
    w.show();
    combo(w, "monthBox")->setCurrentIndex(1); // Şubat
    QCOMPARE(combo(w, "monthBox")->currentText(), QStringLiteral("Şubat"));
    // The year is chosen after February, so the day list has to be refilled on a change of year
    // too, not only on a change of month. A year that is not listed would make findText return -1
    // and clear the selection.
    combo(w, "yearBox")->setCurrentIndex(combo(w, "yearBox")->findText(year));
    QCOMPARE(combo(w, "dayBox")->count(), days);
    // monthLength counts months from 1, while the box index counts from 0: index 1 and argument 2
    // are both February.
    QCOMPARE(w.monthLength(2), days);
    QCOMPARE(combo(w, "dayBox")->itemText(days - 1), QString::number(days));
}

void TestSettingsScreens::shorterMonthKeepsADay() {
    TestContext t;
    TermCalendarWindow w(t.ctx());
    w.show();
    combo(w, "yearBox")->setCurrentIndex(0);
    combo(w, "monthBox")->setCurrentIndex(0); // Ocak
    QCOMPARE(combo(w, "dayBox")->count(), 31);
    // Index 30 is day 31, which April lacks; the selection must fall back to 30 and not become
    // empty.
    combo(w, "dayBox")->setCurrentIndex(30);
    combo(w, "monthBox")->setCurrentIndex(3); // Nisan
    QCOMPARE(combo(w, "dayBox")->count(), 30);
    QCOMPARE(combo(w, "dayBox")->currentText(), QStringLiteral("30"));
    combo(w, "weekCountBox")->setCurrentIndex(0);
    child<QLineEdit>(w, "termNameEdit")->setText(QStringLiteral("2005 Güz"));
    QString stored;
    w.termNameStored = [&stored](const QString& name) { stored = name; };
    click(w, "okButton");
    const RunState& run = t.ctx().model().run;
    // The model counts from 1 where the boxes count from 0: month index 3 is stored as 4 and year
    // index 0 as 1. Year 1 stands for 2005, in line with 8 for 2012.
    QCOMPARE(run.termStartDay, 30);
    QCOMPARE(run.termStartMonth, 4);
    QCOMPARE(run.termStartYear, 1);
    QCOMPARE(stored, QStringLiteral("2005 Güz"));
}

void TestSettingsScreens::loweringTheWeekCountAsks() {
    TestContext t;
    // A reference into the model, so the later checks read what the window wrote without fetching
    // it again.
    RunState& run = t.ctx().model().run;
    run.termStartDay = 12;
    run.termStartMonth = 9;
    run.termStartYear = 8; // 2012
    // Weeks are numbered from 0 in the model, so a last week of 3 is shown as a count of 4.
    run.termLastWeek = 3;
    TermCalendarWindow w(t.ctx());
    w.show();
    QCOMPARE(combo(w, "dayBox")->currentText(), QStringLiteral("12"));
    QCOMPARE(combo(w, "monthBox")->currentText(), QStringLiteral("Eylül"));
    QCOMPARE(combo(w, "yearBox")->currentText(), QStringLiteral("2012"));
    QCOMPARE(combo(w, "weekCountBox")->currentText(), QStringLiteral("4"));

    // All four boxes are changed before the question, so that Cancel is seen to restore the date
    // as well as the week count.
    combo(w, "dayBox")->setCurrentIndex(0);
    combo(w, "monthBox")->setCurrentIndex(0);
    combo(w, "yearBox")->setCurrentIndex(0);
    combo(w, "weekCountBox")->setCurrentIndex(1);
    // The answer has to be queued before the click, because the question is asked while the click
    // is being handled.
    t.prompts().answers.enqueue(false); // Cancel
    click(w, "okButton");
    QCOMPARE(t.prompts().shown.size(), 1);
    QCOMPARE(t.prompts().shown.first().kind, QStringLiteral("okCancel"));
    QCOMPARE(
        t.prompts().lastText(),
        QStringLiteral("Hafta sayisini azalttınız. Devam ederseniz azalttığınız haftalarla ilgili bilgiler "
                       "silinecek. Devam etmek istiyormusunuz?"));
    QVERIFY(w.isVisible());
    QCOMPARE(combo(w, "dayBox")->currentText(), QStringLiteral("12"));
    QCOMPARE(combo(w, "monthBox")->currentText(), QStringLiteral("Eylül"));
    QCOMPARE(combo(w, "yearBox")->currentText(), QStringLiteral("2012"));
    QCOMPARE(combo(w, "weekCountBox")->currentText(), QStringLiteral("4"));
    QCOMPARE(run.termLastWeek, 3);

    // Cancel put the count back to 4, so it has to be lowered again to bring up the question a
    // second time.
    combo(w, "weekCountBox")->setCurrentIndex(1);
    t.prompts().answers.enqueue(true); // OK
    click(w, "okButton");
    QVERIFY(!w.isVisible());
    QCOMPARE(run.termLastWeek, 1);
    // Still September: the January picked earlier was undone by Cancel and must not reach the
    // model with this OK.
    QCOMPARE(run.termStartMonth, 9);
}

void TestSettingsScreens::raisingTheWeekCountPreparesTheAddedWeeks() {
    TestContext t;
    Model& m = t.ctx().model();
    m.classCount = 2;
    m.classes[1].listedCourses = {5, 0, 0, 0, 0, 0};
    // Slot 3 lies beyond the three weeks chosen below, so its 9 shows whether the copying stops at
    // the new last week.
    m.classes[2].listedCourses = {7, 0, 0, 9, 0, 0};
    // Any non-zero count would do; it makes the reset to 0 visible.
    m.blockCount = 12;
    m.assignmentCount = 4;
    // Assignments 101 to 104 get weeks 0, 1, 2 and 0, so two belong to the week that stays and one
    // to each added week.
    const int weeks[] = {0, 1, 2, 0};
    for (int i = 1; i <= 4; ++i) {
        m.assignments[i].id = 100 + i;
        m.assignments[i].week = weeks[i - 1];
    }
    TermCalendarWindow w(t.ctx());
    w.show();
    combo(w, "weekCountBox")->setCurrentIndex(2); // three weeks
    click(w, "okButton");
    QVERIFY(t.prompts().shown.isEmpty());
    QCOMPARE(m.run.termLastWeek, 2);
    QCOMPARE(m.run.currentWeek, 2); // the adjustment ran for week 1, then week 2
    QCOMPARE(m.blockCount, 0);
    QCOMPARE(m.classes[1].listedCourses, (std::array<int, 6>{5, 5, 5, 0, 0, 0}));
    // The added weeks 1 and 2 take over the 7 of week 0, while slot 3 keeps its own value.
    QCOMPARE(m.classes[2].listedCourses, (std::array<int, 6>{7, 7, 7, 9, 0, 0}));
    QCOMPARE(m.assignmentCount, 2);
    QCOMPARE(m.assignments[1].id, 101);
    // The assignments of weeks 1 and 2 are gone and the rest close up in their old order, which
    // moves 104 from slot 4 to slot 2.
    QCOMPARE(m.assignments[2].id, 104);
}

// Supplies main() with the QApplication that the widgets need. The .moc include has to follow
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestSettingsScreens)
#include "tst_settings_screens.moc"
