// The constraint hub and its windows: option bytes mirrored on "Ana Menüye Dön" only, the general daily
// maximum, course pairs of the three kinds with their refusals, and course-hour constraints with their
// hour forms, list texts, refusals and change mode.
#include "ConsecutiveList.h"
#include "ConstraintHub.h"
#include "CourseHourEntry.h"
#include "CourseHourList.h"
#include "CoursePairEntry.h"
#include "DifferentDayList.h"
#include "GeneralLimitsWindow.h"
#include "MainWindow.h"
#include "MenuActions.h"
#include "NotConsecutiveList.h"
#include "ScreenFixture.h"
#include "TeacherLimitsWindow.h"
#include "TermAssignmentsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

using namespace torvik;
using namespace torvik::test;

namespace {

// Three courses with their short names, keys in table order.
struct Courses {
    // The declaration order is also the order of insertion, since members are initialised in this
    // order. Tests that step through the courses or expect MAT as the first choice rely on it.
    int mat, fiz, kim;
    explicit Courses(SchoolTables& f)
        : mat(addCourse(f, QStringLiteral("MAT"), 4, 22)), fiz(addCourse(f, QStringLiteral("FİZ"), 2, 2)),
          kim(addCourse(f, QStringLiteral("KİM"), 2, 11)) {}
};

// Picks the courses by the id stored with each entry and not by the visible text. prepare() must
// have filled the boxes first; for an id that is not in a box, findData gives -1 and the box is
// left without a choice.
void choosePair(CoursePairEntry& w, int first, int second) {
    auto* a = child<QComboBox>(w, "firstCourseBox");
    auto* b = child<QComboBox>(w, "secondCourseBox");
    a->setCurrentIndex(a->findData(first));
    b->setCurrentIndex(b->findData(second));
}

// Pair rows of the table as "first-second-kind", in key order.
QStringList pairRows(Database& db) {
    // Kind 1 keeps two courses off the same day, 2 wants them one after the other and 3 forbids
    // that. The three share one table, so a test can see here that work on one kind leaves the
    // others as they were.
    QStringList out;
    for (const auto& r : db.select(QStringLiteral("SELECT DERS_ID_1, DERS_ID_2, KISITLAMA_TIPI FROM "
                                                  "TABLO_DERS_VS_DERS_KISITLAMA ORDER BY \"INDEX\""))
                             .rows)
        out << QStringLiteral("%1-%2-%3").arg(r[0].toInt()).arg(r[1].toInt()).arg(r[2].toInt());
    return out;
}

// Constraint rows as "key:course day from-to". In the day column 2 is Tuesday, 7 Sunday and 8 any
// day. The hours 0-0 mean the first hours and 20-20 the last hours; other values are a range. "1:5
// 2 3-5" is thus row 1, course 5, Tuesday, hours 3 to 5. The key is included so that a test can
// tell a changed row from one deleted and written again.
QStringList hourRows(Database& db) {
    QStringList out;
    for (const auto& r : db.select(QStringLiteral("SELECT \"INDEX\", DERS_ID, KISITLAMA_GUNU, "
                                                  "KISITLAMA_SAATI_BASLANGIC, KISITLAMA_SAATI_BITIS FROM "
                                                  "TABLO_DERS_SAATI_KISITLAMA ORDER BY \"INDEX\""))
                             .rows)
        out << QStringLiteral("%1:%2 %3 %4-%5")
                   .arg(r[0].toInt())
                   .arg(r[1].toInt())
                   .arg(r[2].toInt())
                   .arg(r[3].toInt())
                   .arg(r[4].toInt());
    return out;
}

// The Latin-1 bytes are a temporary that lives until the end of the full expression, which is long
// enough for the lookup inside child().
QRadioButton* radio(QWidget& w, const QString& name) {
    return child<QRadioButton>(w, name.toLatin1().constData());
}

} // namespace

// Each test works on a new context, so keys start again at 1 and the recorded prompts belong to
// that test alone. Windows opened by a button run modally and are answered by a whenModal callback
// set up beforehand. Windows shown directly return at once, which lets a test look at them after a
// refusal. Results are read from the tables or the model as well as from the controls, because a
// window could show a value that was not stored.
class TestConstraintScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { isolateSettings(); }

    void menuEntriesOpenTheirWindows_data();
    void menuEntriesOpenTheirWindows();
    void hubShowsItsButtonsAndHidesTheRest();
    void hubCopiesOptionBytesBackOnItsOwnButtonOnly();
    void hubButtonsOpenTheirWindows_data();
    void hubButtonsOpenTheirWindows();

    void teacherLimitsAreStored();
    void dailyMaximumIsWrittenIntoEveryTeacher();
    void dailyMaximumWithoutTeachersIsNotKept();
    void dailyMaximumRefusesWhatIsNoNumber();

    void pairEntryRefusesRepeatsAndDuplicates();
    void pairListsAddThroughTheEntryWindow_data();
    void pairListsAddThroughTheEntryWindow();
    void deletingAPairLeavesTheOtherKinds();

    void courseHourEntries_data();
    void courseHourEntries();
    void secondConstraintForACourseIsRefused();
    void enterConfirmsTheCourseHourEntry();
    void changeShowsTheStoredValues_data();
    void changeShowsTheStoredValues();
    void courseHourListChangesAndDeletes();
};

// The window names carry the namespace because they are compared with QMetaObject::className(),
// which includes it.
void TestConstraintScreens::menuEntriesOpenTheirWindows_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("window");
    QTest::newRow("Kısıtlamalar") << "constraintsLabel"
                                  << "torvik::ConstraintHub";
    QTest::newRow("Ders Saatleri") << "lessonHoursLabel"
                                   << "torvik::LessonHoursWindow";
    QTest::newRow("Dershane Bilgileri") << "schoolDetailsLabel"
                                        << "torvik::SchoolDetailsWindow";
}

void TestConstraintScreens::menuEntriesOpenTheirWindows() {
    QFETCH(QString, label);
    QFETCH(QString, window);
    TestContext t;
    // Only the sixth byte is set, and to 9 instead of 1: the bytes count from 0 and the boxes from
    // 1, so option6Box must be checked, and a value other than 1 has to count as on.
    t.ctx().model().constraints.options = {0, 0, 0, 0, 0, 9, 0, 0};
    MainWindow form(t.ctx());
    installMenuActions(form);
    QString opened;
    bool sixthChecked = false;
    // openMenuEntry() blocks while its window is open, so the window is examined and closed from
    // here. The results go into outer variables and are compared after the call has returned.
    whenModal<QDialog>([&](QDialog& d) {
        opened = QString::fromLatin1(d.metaObject()->className());
        // findChild is used directly because child() ends the program when a control is absent,
        // and this box belongs to the hub only.
        if (auto* box = d.findChild<QCheckBox*>(QStringLiteral("option6Box")))
            sixthChecked = box->isChecked();
        d.reject();
    });
    form.openMenuEntry(label);
    QCOMPARE(opened, window);
    // The hub is prepared from the option bytes before it is shown.
    if (label == QLatin1String("constraintsLabel")) QVERIFY(sixthChecked);

    // With the database closed the windows that need it say so instead of opening.
    if (label == QLatin1String("schoolDetailsLabel")) return;
    // The database is closed only after the first opening has succeeded, so the same form and
    // entry are tried in both states.
    t.ctx().close();
    form.openMenuEntry(label);
    QCOMPARE(t.prompts().texts(), QStringList{"Veritabanı açık değil; bu pencere açılamadı."});
}

void TestConstraintScreens::hubShowsItsButtonsAndHidesTheRest() {
    TestContext t;
    ConstraintHub w(t.ctx());
    w.prepare();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("  KISITLAMALAR"));
    // The captions are compared with their leading spaces, so changing the padding in the window
    // means changing it here too.
    const QList<QPair<const char*, QString>> shown = {
        {"dailyMaximumButton", QStringLiteral("       Maksimum Öğretmen Ders Saati")},
        {"notConsecutiveButton", QStringLiteral("          Arka Arkaya Gelmesi İstenmeyen Dersler")},
        {"differentDayButton", QStringLiteral("           Aynı Güne Gelmesi İstenmeyen Dersler")},
        {"courseHoursButton", QStringLiteral("Dersler İçin Saat Sınırlaması")},
        {"backToMenuButton", QStringLiteral("Ana Menüye Dön")},
        {"classTeacherCourseButton", QStringLiteral("Sınıf-Öğretmen-Ders")}};
    for (const auto& [name, caption] : shown) {
        QCOMPARE(child<QPushButton>(w, name)->text(), caption);
        QVERIFY2(child<QPushButton>(w, name)->isVisible(), name);
    }
    // The consecutive-pair list is offered too, so every pair kind the engine applies can be entered.
    QCOMPARE(child<QPushButton>(w, "consecutiveButton")->text(),
             QStringLiteral("         Arka Arkaya Gelmesi İstenen Dersler"));
    QVERIFY(child<QPushButton>(w, "consecutiveButton")->isVisible());
    // Compares every button with every other and with the window's area, so a button that is added
    // or moved cannot cover another unnoticed. geometry() is relative to the parent, so the
    // comparison holds as long as the buttons are direct children of the hub. A new button has to
    // be added to both lists.
    for (const char* name :
         {"dailyMaximumButton", "notConsecutiveButton", "differentDayButton", "courseHoursButton",
          "backToMenuButton", "consecutiveButton", "classTeacherCourseButton", "teacherLimitsButton"}) {
        const QRect r = child<QPushButton>(w, name)->geometry();
        QVERIFY2(w.rect().contains(r), name);
        for (const char* other :
             {"dailyMaximumButton", "notConsecutiveButton", "differentDayButton", "courseHoursButton",
              "backToMenuButton", "consecutiveButton", "classTeacherCourseButton", "teacherLimitsButton"})
            if (qstrcmp(name, other) != 0)
                QVERIFY2(!r.intersects(child<QPushButton>(w, other)->geometry()), name);
    }
    // Each teacher's own limits are applied by the engine, so their window is offered.
    QCOMPARE(child<QPushButton>(w, "teacherLimitsButton")->text(),
             QStringLiteral("Öğretmene Özel Parametreler"));
    QVERIFY(child<QPushButton>(w, "teacherLimitsButton")->isVisible());
    // The label keeps its text although it is hidden, so both are checked.
    QVERIFY(!child<QLabel>(w, "requiredLabel")->isVisible());
    QCOMPARE(child<QLabel>(w, "requiredLabel")->text(), QStringLiteral("Zorunlu"));
    // The eight option boxes are hidden but still take part: prepare() fills them from the option
    // bytes, and "Ana Menüye Dön" writes them back.
    for (int i = 1; i <= 8; ++i)
        QVERIFY(
            !child<QCheckBox>(w, QStringLiteral("option%1Box").arg(i).toLatin1().constData())->isVisible());
    saveScreenshot(w, QStringLiteral("ConstraintHub"));
}

void TestConstraintScreens::hubCopiesOptionBytesBackOnItsOwnButtonOnly() {
    TestContext t;
    // A reference into the model, so the comparisons below see what the window has written without
    // fetching the bytes again.
    auto& options = t.ctx().model().constraints.options;
    // 7 and 255 are there to show that any value other than 0 checks a box, and what becomes of
    // such a value when it is written back.
    options = {1, 0, 7, 0, 0, 0, 0, 255};
    ConstraintHub w(t.ctx());
    auto box = [&w](int i) {
        return child<QCheckBox>(w, QStringLiteral("option%1Box").arg(i).toLatin1().constData());
    };
    w.prepare();
    const bool expected[] = {true, false, true, false, false, false, false, true};
    for (int i = 0; i < 8; ++i) QCOMPARE(box(i + 1)->isChecked(), expected[i]);

    // Closing by the title bar leaves the bytes alone.
    w.show();
    // Two boxes are changed in opposite directions before closing, so a copy made by mistake would
    // show in the bytes.
    box(1)->setChecked(false);
    box(2)->setChecked(true);
    w.close();
    QCOMPARE(options, (std::array<std::uint8_t, 8>{1, 0, 7, 0, 0, 0, 0, 255}));

    w.prepare();
    QVERIFY(box(1)->isChecked()); // prepared afresh from the bytes
    w.show();
    box(1)->setChecked(false);
    box(2)->setChecked(true);
    click(w, "backToMenuButton");
    QVERIFY(!w.isVisible());
    // All eight bytes are rewritten from the boxes, not just the two that changed. A box knows
    // only on and off, so the untouched 7 and 255 come back as 1.
    QCOMPARE(options, (std::array<std::uint8_t, 8>{0, 1, 1, 0, 0, 0, 0, 1}));
}

void TestConstraintScreens::hubButtonsOpenTheirWindows_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::newRow("daily maximum") << "dailyMaximumButton"
                                   << "torvik::GeneralLimitsWindow";
    QTest::newRow("not consecutive") << "notConsecutiveButton"
                                     << "torvik::NotConsecutiveList";
    QTest::newRow("different day") << "differentDayButton"
                                   << "torvik::DifferentDayList";
    QTest::newRow("course hours") << "courseHoursButton"
                                  << "torvik::CourseHourList";
    QTest::newRow("class-teacher-course") << "classTeacherCourseButton"
                                          << "torvik::TermAssignmentsWindow";
    QTest::newRow("teacher limits") << "teacherLimitsButton"
                                    << "torvik::TeacherLimitsWindow";
}

void TestConstraintScreens::hubButtonsOpenTheirWindows() {
    QFETCH(QString, button);
    QFETCH(QString, window);
    TestContext t;
    Courses c(t.factory());
    // One constraint of each sort, with different courses, so that each list has exactly one row
    // of its own and a list that ignored the kind would show too many.
    t.factory().coursePairs().addPairConstraint(c.mat, c.fiz, 3);
    t.factory().coursePairs().addPairConstraint(c.fiz, c.kim, 1);
    t.factory().courseHours().addCourseHourConstraint(c.kim, 2, 3, 5);
    ConstraintHub w(t.ctx());
    w.prepare();
    w.show();
    QString opened;
    QStringList listed;
    // Only some of these windows have a constraint list. For the others findChild gives null and
    // the list of rows stays empty.
    whenModal<QDialog>([&](QDialog& d) {
        opened = QString::fromLatin1(d.metaObject()->className());
        if (auto* list = d.findChild<QTreeWidget*>(QStringLiteral("constraintList"))) listed = rows(list);
        d.reject();
    });
    QTest::mouseClick(child<QPushButton>(w, button.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(opened, window);
    // The lists are refreshed before they are shown.
    if (window == QLatin1String("torvik::NotConsecutiveList")) QCOMPARE(listed, QStringList{"MAT | FİZ"});
    if (window == QLatin1String("torvik::DifferentDayList")) QCOMPARE(listed, QStringList{"FİZ | KİM"});
    if (window == QLatin1String("torvik::CourseHourList")) QCOMPARE(listed, QStringList{"KİM | Salı 3 5"});
    // The hub stays open behind the window it opened and is there again after that one closes.
    QVERIFY(w.isVisible());
}

void TestConstraintScreens::teacherLimitsAreStored() {
    TestContext t;
    const int ayse = addTeacher(t.factory(), QStringLiteral("AYŞE ŞAHİN"), QStringLiteral("AŞ"));
    const int ismail = addTeacher(t.factory(), QStringLiteral("İSMAİL ÇELİK"), QStringLiteral("İÇ"));
    // The values are the daily maximum, the gap maximum, the day maximum and whether gaps count
    // open hours only. -1 means that the general limit applies.
    QVERIFY(t.factory().teachers().setLimits(ismail, {-1, 3, -1, false}));
    // The loaded week holds İSMAİL only: what is chosen for him reaches it too.
    Model& m = t.ctx().model();
    // The loaded week is filled by hand, with teachers counted from 1. AYŞE is left out of it on
    // purpose: her limits can be stored only in the table, while those of İSMAİL have to reach
    // both places.
    m.teacherCount = 1;
    m.teachers[1].id = ismail;
    m.teachers[1].gapMaximum = 3;
    TeacherLimitsWindow w(t.ctx());
    w.show();
    // Teacher slots count from 1, and the window opens on the first teacher in the table.
    QCOMPARE(w.slot(), 1);
    QCOMPARE(child<QLineEdit>(w, "teacherNameEdit")->text(), QStringLiteral("AYŞE ŞAHİN"));
    QVERIFY(radio(w, "generalDailyMaximumButton")->isChecked());
    QVERIFY(radio(w, "generalGapMaximumButton")->isChecked());
    QVERIFY(radio(w, "generalDayMaximumButton")->isChecked());
    // The number can be edited only after the teacher's own limit has been chosen, so each button
    // below is clicked before its value is set.
    QVERIFY(!child<QSpinBox>(w, "dailyMaximumSpin")->isEnabled());
    radio(w, "ownDailyMaximumButton")->click();
    child<QSpinBox>(w, "dailyMaximumSpin")->setValue(5);
    radio(w, "ownDayMaximumButton")->click();
    child<QSpinBox>(w, "dayMaximumSpin")->setValue(2);
    // Each choice is stored as it is made, with no save button. The gap maximum was left alone and
    // remains -1.
    QCOMPARE(t.factory().teachers().limits(ayse), (TeacherLimits{5, -1, 2, false}));
    w.stepTeacher(true);
    QCOMPARE(w.slot(), 2);
    // The 3 stored at the start was not general, so the button for an own limit is found checked
    // after the step.
    QVERIFY(radio(w, "ownGapMaximumButton")->isChecked());
    QCOMPARE(child<QSpinBox>(w, "gapMaximumSpin")->value(), 3);
    // No gaps at all, closed hours not counted.
    child<QSpinBox>(w, "gapMaximumSpin")->setValue(0);
    child<QCheckBox>(w, "openHoursOnlyBox")->setChecked(true);
    // 0 is a real limit, no gaps allowed, and must not be confused with -1 for the general one.
    QCOMPARE(t.factory().teachers().limits(ismail), (TeacherLimits{-1, 0, -1, true}));
    QCOMPARE(m.teachers[1].gapMaximum, 0);
    QVERIFY(m.teachers[1].gapsBetweenOpenHours);
    radio(w, "generalGapMaximumButton")->click();
    // Back on the general gap maximum, nothing of his own is left, and the stored record equals a
    // default TeacherLimits. The loaded week is set to -1 along with it.
    QCOMPARE(t.factory().teachers().limits(ismail), TeacherLimits{});
    QCOMPARE(m.teachers[1].gapMaximum, -1);
    w.stepTeacher(true); // stays at the last teacher
    QCOMPARE(w.slot(), 2);
    // Shown again, the first teacher's own values are read back.
    w.stepTeacher(false);
    // Stepping back loads the record again, so the 5 and 2 chosen earlier are read from storage
    // and not from what the controls last held.
    QVERIFY(radio(w, "ownDailyMaximumButton")->isChecked());
    QCOMPARE(child<QSpinBox>(w, "dayMaximumSpin")->value(), 2);
}

void TestConstraintScreens::dailyMaximumIsWrittenIntoEveryTeacher() {
    TestContext t;
    addTeacher(t.factory(), QStringLiteral("AYŞE ŞAHİN"), QStringLiteral("AŞ"));
    addTeacher(t.factory(), QStringLiteral("İSMAİL ÇELİK"), QStringLiteral("İÇ"));
    GeneralLimitsWindow w(t.ctx());
    w.show();
    auto* edit = child<QLineEdit>(w, "dailyMaximumEdit");
    QCOMPARE(edit->text(), QStringLiteral("16")); // new teachers start with 16
    // With the old text selected the typed digit replaces it. Without this the 6 would be added to
    // the 16.
    edit->selectAll();
    typeText(edit, QStringLiteral("6"));
    click(w, "saveButton");
    QVERIFY(!w.isVisible());
    // There is no separate place for the general value: it is written to each teacher's row, so
    // both rows must hold 6.
    QCOMPARE(count(t.db(), "TABLO_OGRETMEN", "MAX_SAAT_ADEDI = 6"), 2);
    // Showing the window reads the value again, so this 6 comes from the table.
    w.show();
    QCOMPARE(edit->text(), QStringLiteral("6"));
    QVERIFY(t.prompts().shown.isEmpty());
    // A letter typed after the digits empties the field.
    edit->setCursorPosition(1);
    // The cursor stands behind the 6, so the letter would give "6x". The field is emptied as a
    // whole instead of keeping the digit.
    typeText(edit, QStringLiteral("x"));
    QCOMPARE(edit->text(), QString());
    // A limit of 0 would leave nothing placeable: refused, the window stays open, nothing written.
    edit->setText(QStringLiteral("0"));
    click(w, "saveButton");
    QVERIFY(w.isVisible());
    QCOMPARE(t.prompts().texts(),
             QStringList{"Günlük en fazla ders saati en az 1 olmalı; 0 ile hiçbir ders yerleştirilemez."});
    // Both teachers keep the 6 saved before, so the refused 0 reached neither of them.
    QCOMPARE(count(t.db(), "TABLO_OGRETMEN", "MAX_SAAT_ADEDI = 6"), 2);
}

void TestConstraintScreens::dailyMaximumWithoutTeachersIsNotKept() {
    TestContext t;
    GeneralLimitsWindow w(t.ctx());
    w.show();
    auto* edit = child<QLineEdit>(w, "dailyMaximumEdit");
    // The value is read from the teachers' rows, and without any the field shows 0.
    QCOMPARE(edit->text(), QStringLiteral("0"));
    edit->setText(QStringLiteral("6"));
    click(w, "saveButton");
    QCOMPARE(count(t.db(), "TABLO_OGRETMEN"), 0);
    // Nothing could keep the value, and the user is told so instead of seeing it vanish.
    QCOMPARE(t.prompts().shown.size(), 1);
    QVERIFY(t.prompts().lastText().contains(QStringLiteral("öğretmen")));
    // The 6 typed before has no row to come back from, so the field falls back to 0.
    w.show();
    QCOMPARE(edit->text(), QStringLiteral("0"));
}

void TestConstraintScreens::dailyMaximumRefusesWhatIsNoNumber() {
    TestContext t;
    addTeacher(t.factory(), QStringLiteral("AYŞE ŞAHİN"), QStringLiteral("AŞ"));
    GeneralLimitsWindow w(t.ctx());
    w.show();
    // An empty field and digits with a space between them are both refused as no number. The
    // message quotes what was typed, so the empty field gives a pair of quotes with nothing
    // inside.
    for (const QString& typed : {QString(), QStringLiteral("1 2")}) {
        child<QLineEdit>(w, "dailyMaximumEdit")->setText(typed);
        click(w, "saveButton");
        QVERIFY(w.isVisible());
        QCOMPARE(t.prompts().shown.last().kind, QStringLiteral("error"));
        QCOMPARE(t.prompts().lastText(), QStringLiteral("'%1' geçerli bir tam sayı değil.").arg(typed));
    }
    // The teacher still has the 16 given to new teachers, so neither attempt wrote anything.
    QCOMPARE(count(t.db(), "TABLO_OGRETMEN", "MAX_SAAT_ADEDI = 16"), 1);
    // "Vazgeç" writes nothing either.
    child<QLineEdit>(w, "dailyMaximumEdit")->setText(QStringLiteral("3"));
    click(w, "cancelButton");
    QCOMPARE(count(t.db(), "TABLO_OGRETMEN", "MAX_SAAT_ADEDI = 16"), 1);
}

void TestConstraintScreens::pairEntryRefusesRepeatsAndDuplicates() {
    TestContext t;
    CoursePairEntry w(t.ctx());
    // An empty course table leaves nothing to choose.
    w.prepare(3);
    w.show();
    click(w, "addButton");
    QCOMPARE(t.prompts().texts(), QStringList{"Hata"});
    QVERIFY(w.isVisible());

    // The courses are added after the window was built, so prepare() has to run again to bring
    // them into the two boxes.
    Courses c(t.factory());
    w.prepare(3);
    auto* first = child<QComboBox>(w, "firstCourseBox");
    QCOMPARE(first->count(), 3);
    // Full names with the weekly hours, so variants of one course can be told apart; first chosen.
    QCOMPARE(first->currentText(), QStringLiteral("MAT DERSİ (4 saat)"));
    QCOMPARE(child<QComboBox>(w, "secondCourseBox")->itemText(2), QStringLiteral("KİM DERSİ (2 saat)"));
    // Both boxes start on the first course, so adding without touching them pairs MAT with itself.
    click(w, "addButton"); // the same course twice
    QCOMPARE(t.prompts().lastText(),
             QStringLiteral("Bir ders kendisiyle eşleştirilemez; iki ayrı ders seçiniz."));

    choosePair(w, c.mat, c.fiz);
    click(w, "addButton");
    QVERIFY(!w.isVisible());
    QVERIFY(w.lastAdded());
    // The relation added last stays available after the window has closed, and its kind is the one
    // given to prepare().
    QCOMPARE(w.lastAdded()->kind(), 3);

    // prepare() also clears the relation added last, so a caller cannot take an earlier one for
    // the result of this opening.
    w.prepare(3);
    QVERIFY(!w.lastAdded());
    w.show();
    // The same two courses the other way round. For kind 3 the order has no meaning, so FİZ with
    // MAT repeats MAT with FİZ and is refused.
    choosePair(w, c.fiz, c.mat);
    click(w, "addButton");
    QCOMPARE(t.prompts().lastText(), QStringLiteral("Mevcut"));
    QVERIFY(w.isVisible());

    // The pair just refused for kind 3 is accepted for kind 1: duplicates are looked for within a
    // kind only.
    w.prepare(1);
    choosePair(w, c.fiz, c.mat);
    click(w, "addButton");
    QVERIFY(!w.isVisible());

    // Kind 2 keeps the order as entered: the first list's course is placed first.
    w.prepare(2);
    choosePair(w, c.kim, c.mat);
    click(w, "addButton");
    // Each row keeps the order in which its courses were chosen, so the kind 1 row has FİZ first
    // although MAT comes earlier in the course table.
    QCOMPARE(pairRows(t.db()), (QStringList{QStringLiteral("%1-%2-3").arg(c.mat).arg(c.fiz),
                                            QStringLiteral("%1-%2-1").arg(c.fiz).arg(c.mat),
                                            QStringLiteral("%1-%2-2").arg(c.kim).arg(c.mat)}));
    QCOMPARE(t.factory().coursePairs().count(), 3);
    // The three prompts are the three refusals: nothing to choose, a course with itself, and a
    // repeated pair. The accepted pairs produced none.
    QCOMPARE(t.prompts().shown.size(), 3);

    // "İptal" forgets the last added relation.
    w.prepare(1);
    w.show();
    click(w, "cancelButton");
    QVERIFY(!w.lastAdded());
    QCOMPARE(t.factory().coursePairs().count(), 3);
}

// The captions are compared to the letter, including the space at the end of the first and the
// double space in the last prompt.
void TestConstraintScreens::pairListsAddThroughTheEntryWindow_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("NotConsecutiveList")
        << "NotConsecutiveList" << 3 << "Arka arkaya gelmesi istenmeyen dersler "
        << "Arka Arkaya Gelmesi İstenmeyen Dersleri Seçiniz";
    QTest::newRow("DifferentDayList") << "DifferentDayList" << 1 << "Ders Seçiniz"
                                      << "Aynı Güne Gelmesi İstenmeyen Dersleri Seçiniz";
    QTest::newRow("ConsecutiveList") << "ConsecutiveList" << 2 << "Arka Arkaya Gelmesi İstenen Dersler"
                                     << "Arka Arkaya Gelmesi  İstenen Dersleri Seçiniz";
}

void TestConstraintScreens::pairListsAddThroughTheEntryWindow() {
    QFETCH(QString, window);
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QString, prompt);
    TestContext t;
    Courses c(t.factory());
    // The three windows share one base class and differ in their kind and texts, so a single body
    // can test them all through the base pointer.
    std::unique_ptr<PairConstraintListWindow> w;
    if (window == QLatin1String("NotConsecutiveList")) w = std::make_unique<NotConsecutiveList>(t.ctx());
    if (window == QLatin1String("DifferentDayList")) w = std::make_unique<DifferentDayList>(t.ctx());
    if (window == QLatin1String("ConsecutiveList")) w = std::make_unique<ConsecutiveList>(t.ctx());
    QCOMPARE(w->kind(), kind);
    QCOMPARE(w->windowTitle(), caption);
    w->refresh();
    w->show();
    QCOMPARE(w->list()->topLevelItemCount(), 0);
    QString shownPrompt;
    // "Yeni" blocks until the entry window closes, so the pair is chosen in this callback. The
    // prompt is copied out here because it is compared only after the click has returned.
    whenModal<CoursePairEntry>([&](CoursePairEntry& entry) {
        shownPrompt = entry.prompt();
        choosePair(entry, c.kim, c.fiz);
        click(entry, "addButton");
    });
    click(*w, "newButton");
    QCOMPARE(shownPrompt, prompt);
    // KİM was chosen first and is shown first although FİZ precedes it in the table. The list is
    // already up to date after the entry window closes, with no refresh() from the test.
    QCOMPARE(rows(w->list()), QStringList{"KİM | FİZ"});
    QCOMPARE(pairRows(t.db()), QStringList{QStringLiteral("%1-%2-%3").arg(c.kim).arg(c.fiz).arg(kind)});
}

void TestConstraintScreens::deletingAPairLeavesTheOtherKinds() {
    TestContext t;
    Courses c(t.factory());
    auto& pairs = t.factory().coursePairs();
    // MAT and FİZ are paired under both kind 1 and kind 3. A deletion that looked at the two
    // courses alone would remove both rows.
    pairs.addPairConstraint(c.mat, c.fiz, 1);
    pairs.addPairConstraint(c.mat, c.fiz, 3);
    pairs.addPairConstraint(c.fiz, c.kim, 1);
    pairs.addPairConstraint(c.mat, c.kim, 2);
    DifferentDayList differentDay(t.ctx());
    NotConsecutiveList notConsecutive(t.ctx());
    ConsecutiveList consecutive(t.ctx());
    differentDay.refresh();
    // Only the two kind 1 pairs of the four are listed.
    QCOMPARE(rows(differentDay.list()), (QStringList{"MAT | FİZ", "FİZ | KİM"}));

    click(differentDay, "deleteButton"); // nothing selected: nothing happens
    QCOMPARE(pairs.count(), 4);
    // "Sil" asks first, "Hayır" the default and keeping the constraint.
    selectRow(differentDay.list(), 0);
    click(differentDay, "deleteButton");
    QCOMPARE(t.prompts().texts(), QStringList{"MAT - FİZ kısıtlaması silinecek. Onaylıyor musunuz?"});
    QVERIFY(t.prompts().shown.first().defaultNo);
    QCOMPARE(pairs.count(), 4);
    // The first row is still selected after the refusal, so a queued "yes" and a second click are
    // enough.
    t.prompts().answers << true;
    click(differentDay, "deleteButton");
    QCOMPARE(rows(differentDay.list()), QStringList{"FİZ | KİM"});
    // Exactly one row is gone; the kind 3 row with the same two courses has survived.
    QCOMPARE(pairRows(t.db()), (QStringList{QStringLiteral("%1-%2-3").arg(c.mat).arg(c.fiz),
                                            QStringLiteral("%1-%2-1").arg(c.fiz).arg(c.kim),
                                            QStringLiteral("%1-%2-2").arg(c.mat).arg(c.kim)}));
    notConsecutive.refresh();
    QCOMPARE(rows(notConsecutive.list()), QStringList{"MAT | FİZ"});
    consecutive.show(); // refreshes itself on showing
    QCOMPARE(rows(consecutive.list()), QStringList{"MAT | KİM"});
}

// The hour fields are blank where the hour form takes no range. The last column is the list text
// of a stored constraint and is empty for a refused one.
void TestConstraintScreens::courseHourEntries_data() {
    QTest::addColumn<QString>("hourButton");
    QTest::addColumn<QString>("dayButton");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message"); // empty: stored
    QTest::addColumn<QString>("listed");
    QTest::newRow("range 3-5 Tuesday") << "hourRangeButton"
                                       << "tuesdayButton"
                                       << "3"
                                       << "5"
                                       << ""
                                       << "MAT | Salı 3 5";
    // Both hours are allowed in themselves; only their order is wrong, and that has a message of
    // its own.
    QTest::newRow("range 5-3") << "hourRangeButton"
                               << "tuesdayButton"
                               << "5"
                               << "3"
                               << "Saat Aralığını Kontrol Edin"
                               << "";
    // Hours count from 1, so 0 is refused in a typed range. The table uses 0 for the first hours,
    // which are chosen by their own button.
    QTest::newRow("range 0-4") << "hourRangeButton"
                               << "tuesdayButton"
                               << "0"
                               << "4"
                               << "Hata"
                               << "";
    // 17 is one past the highest hour that a range accepts.
    QTest::newRow("range 3-17") << "hourRangeButton"
                                << "tuesdayButton"
                                << "3"
                                << "17"
                                << "Hata"
                                << "";
    // The upper end itself is allowed, and so is a range of a single hour.
    QTest::newRow("range 16-16 Sunday") << "hourRangeButton"
                                        << "sundayButton"
                                        << "16"
                                        << "16"
                                        << ""
                                        << "MAT | Pazar 16 16";
    // An empty field gets the general message, unlike the next row, where text that is no number
    // is quoted back.
    QTest::newRow("empty range field") << "hourRangeButton"
                                       << "tuesdayButton"
                                       << "3"
                                       << ""
                                       << "Hata"
                                       << "";
    QTest::newRow("range not a number") << "hourRangeButton"
                                        << "tuesdayButton"
                                        << "3"
                                        << "5a"
                                        << "'5a' geçerli bir tam sayı değil."
                                        << "";
    QTest::newRow("last hours any day") << "lastHoursButton"
                                        << "anyDayButton"
                                        << ""
                                        << ""
                                        << ""
                                        << "MAT | Herhangibirgün son saatler";
    QTest::newRow("first hours Friday") << "firstHoursButton"
                                        << "fridayButton"
                                        << ""
                                        << ""
                                        << ""
                                        << "MAT | Cuma ilk saatler";
}

void TestConstraintScreens::courseHourEntries() {
    QFETCH(QString, hourButton);
    QFETCH(QString, dayButton);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(QString, listed);
    TestContext t;
    Courses c(t.factory());
    CourseHourList list(t.ctx());
    CourseHourEntry& w = list.entryWindow();
    w.prepareNew();
    // A new entry starts on the first course of the table, so these rows need not choose one.
    QCOMPARE(w.courseTag(), c.mat);
    QCOMPARE(child<QLineEdit>(w, "courseEdit")->text(), QStringLiteral("MAT DERSİ (4 saat)"));
    w.show();
    QVERIFY(radio(w, "firstHoursButton")->isChecked());
    QVERIFY(radio(w, "anyDayButton")->isChecked());
    radio(w, hourButton)->click();
    // The fields for the range appear only with the button that needs them. This is checked after
    // the click, since the window starts on the first hours.
    QCOMPARE(child<QWidget>(w, "hourRangeGroup")->isVisible(), hourButton == "hourRangeButton");
    radio(w, dayButton)->click();
    child<QLineEdit>(w, "rangeStartEdit")->setText(from);
    child<QLineEdit>(w, "rangeEndEdit")->setText(to);
    click(w, "okButton");
    if (message.isEmpty()) {
        QVERIFY(t.prompts().shown.isEmpty());
        QVERIFY(!w.isVisible());
    } else {
        QCOMPARE(t.prompts().texts(), QStringList{message});
        QVERIFY(w.isVisible());
        // After a refusal the count must be 0, so nothing is stored and then complained about.
        QCOMPARE(t.factory().courseHours().count(), 0);
    }
    // The entry window was opened directly and not by the list's button, so the test refreshes the
    // list itself.
    list.refresh();
    QCOMPARE(rows(list.list()), listed.isEmpty() ? QStringList() : QStringList{listed});
}

void TestConstraintScreens::secondConstraintForACourseIsRefused() {
    TestContext t;
    Courses c(t.factory());
    CourseHourList list(t.ctx());
    CourseHourEntry& w = list.entryWindow();
    w.prepareNew();
    w.stepCourse(true); // to the next course, by full name and weekly hours
    QCOMPARE(w.courseTag(), c.fiz);
    QCOMPARE(child<QLineEdit>(w, "courseEdit")->text(), QStringLiteral("FİZ DERSİ (2 saat)"));
    // From FİZ the first of these steps reaches KİM, and the second has nowhere to go and changes
    // nothing.
    w.stepCourse(true);
    w.stepCourse(true); // stays at the last course
    QCOMPARE(w.courseTag(), c.kim);
    w.stepCourse(false);
    QCOMPARE(w.courseTag(), c.fiz);
    w.show();
    // Nothing but the course was touched, so the first hours on any day are stored: day 8 and
    // hours 0-0.
    click(w, "okButton");
    QVERIFY(!w.isVisible());

    w.prepareNew();
    w.chooseCourse(c.fiz);
    w.show();
    // The hours differ from those stored for FİZ, and the entry is still refused: a course may
    // have only one constraint, whatever its contents.
    radio(w, "lastHoursButton")->click();
    click(w, "okButton");
    QCOMPARE(t.prompts().texts(), QStringList{"Mevcut"});
    QVERIFY(w.isVisible());
    // The earlier row is unchanged, so the refused entry neither replaced it nor added another.
    QCOMPARE(hourRows(t.db()), QStringList{QStringLiteral("1:%1 8 0-0").arg(c.fiz)});

    // No course chosen at all.
    w.chooseCourse(9999);
    // An id that is not in the course table leaves no course chosen, shown as -1, instead of
    // keeping FİZ from before.
    QCOMPARE(w.courseTag(), -1);
    click(w, "okButton");
    QCOMPARE(t.prompts().lastText(), QStringLiteral("Hata"));
}

void TestConstraintScreens::enterConfirmsTheCourseHourEntry() {
    // "Tamam" is the default button; Enter never opens the course picker.
    TestContext t;
    Courses c(t.factory());
    CourseHourList list(t.ctx());
    CourseHourEntry& w = list.entryWindow();
    w.prepareNew();
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // A button that is neither default nor autoDefault passes Enter on to the dialog, which then
    // presses its default button. That is why both properties are checked here.
    QVERIFY(child<QPushButton>(w, "okButton")->isDefault());
    QVERIFY(!child<QPushButton>(w, "pickCourseButton")->autoDefault());
    child<QWidget>(w, "pickCourseButton")->setFocus(); // even with the focus on the picker's button
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!w.isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // The untouched defaults were saved: MAT, any day, first hours.
    QCOMPARE(hourRows(t.db()), QStringList{QStringLiteral("1:%1 8 0-0").arg(c.mat)});
}

// One row for each hour form, given as the numbers stored in the table, so the test covers the way
// from stored values back to buttons.
void TestConstraintScreens::changeShowsTheStoredValues_data() {
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("hourButton");
    QTest::addColumn<QString>("dayButton");
    QTest::newRow("last hours on Friday") << 5 << 20 << 20 << "lastHoursButton"
                                          << "fridayButton";
    QTest::newRow("range on Wednesday") << 3 << 2 << 6 << "hourRangeButton"
                                        << "wednesdayButton";
    QTest::newRow("first hours any day") << 8 << 0 << 0 << "firstHoursButton"
                                         << "anyDayButton";
}

void TestConstraintScreens::changeShowsTheStoredValues() {
    QFETCH(int, day);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, hourButton);
    QFETCH(QString, dayButton);
    TestContext t;
    Courses c(t.factory());
    auto& hours = t.factory().courseHours();
    // This constraint for MAT takes key 1, so the one under test has key 2. A change that reached
    // the wrong row would show up in the final comparison.
    hours.addCourseHourConstraint(c.mat, 1, 1, 1);
    CourseHourRelation* r = hours.addCourseHourConstraint(c.kim, day, first, last);
    CourseHourList list(t.ctx());
    CourseHourEntry& w = list.entryWindow();
    w.prepareChange(r);
    w.show();
    QVERIFY(w.changeMode());
    QCOMPARE(child<QLineEdit>(w, "courseEdit")->text(), QStringLiteral("KİM DERSİ (2 saat)"));
    // The course of a stored constraint cannot be changed. Its field is disabled, and the stepper
    // and picker are hidden.
    QVERIFY(!child<QLineEdit>(w, "courseEdit")->isEnabled());
    QVERIFY(!child<QWidget>(w, "courseStepper")->isVisible());
    QVERIFY(!child<QWidget>(w, "pickCourseButton")->isVisible());
    QVERIFY(radio(w, hourButton)->isChecked());
    QVERIFY(radio(w, dayButton)->isChecked());
    QCOMPARE(child<QWidget>(w, "hourRangeGroup")->isVisible(), hourButton == "hourRangeButton");
    // The fields hold a range only for this form. For the others first and last are markers, not
    // hours to show.
    if (hourButton == "hourRangeButton") {
        QCOMPARE(child<QLineEdit>(w, "rangeStartEdit")->text(), QString::number(first));
        QCOMPARE(child<QLineEdit>(w, "rangeEndEdit")->text(), QString::number(last));
    }
    click(w, "okButton"); // "Tamam" at once keeps the constraint as it was
    QVERIFY(!w.isVisible());
    QVERIFY(t.prompts().shown.isEmpty());
    // The stored numbers have gone through the buttons and back. Key 2 shows that the row was
    // updated in place.
    QCOMPARE(hourRows(t.db()),
             (QStringList{QStringLiteral("1:%1 1 1-1").arg(c.mat),
                          QStringLiteral("2:%1 %2 %3-%4").arg(c.kim).arg(day).arg(first).arg(last)}));
}

void TestConstraintScreens::courseHourListChangesAndDeletes() {
    TestContext t;
    Courses c(t.factory());
    auto& hours = t.factory().courseHours();
    // Day 2 with 3 to 5, day 8 with 20 and 20, and day 7 with 0 and 0 should read as a Tuesday
    // range, the last hours of any day and the first hours of Sunday.
    hours.addCourseHourConstraint(c.mat, 2, 3, 5);
    hours.addCourseHourConstraint(c.fiz, 8, 20, 20);
    hours.addCourseHourConstraint(c.kim, 7, 0, 0);
    CourseHourList list(t.ctx());
    list.refresh();
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QCOMPARE(rows(list.list()),
             (QStringList{"MAT | Salı 3 5", "FİZ | Herhangibirgün son saatler", "KİM | Pazar ilk saatler"}));
    saveScreenshot(list, QStringLiteral("CourseHourList"));

    selectRow(list.list(), 0);
    // Set up before the click on "changeButton", which blocks until the entry window is closed by
    // its "okButton".
    whenModal<CourseHourEntry>([&](CourseHourEntry& entry) {
        radio(entry, "hourRangeButton")->click();
        radio(entry, "thursdayButton")->click();
        child<QLineEdit>(entry, "rangeStartEdit")->setText(QStringLiteral("7"));
        child<QLineEdit>(entry, "rangeEndEdit")->setText(QStringLiteral("9"));
        click(entry, "okButton");
    });
    click(list, "changeButton");
    // The list shows the new day and hours without a refresh() from the test, and the line has
    // kept its place at the top.
    QCOMPARE(column(list.list(), 1).first(), QStringLiteral("Perşembe 7 9"));

    selectRow(list.list(), 1);
    // Queued ahead of the click because the question is asked while the click is being handled.
    t.prompts().answers << true;
    click(list, "deleteButton");
    // The question names the course by its short name and repeats the text of the list, so the
    // user can see which line is meant.
    QCOMPARE(t.prompts().texts(),
             QStringList{
                 "FİZ dersinin saat kısıtlaması (Herhangibirgün son saatler) silinecek. Onaylıyor musunuz?"});
    QVERIFY(t.prompts().shown.first().defaultNo);
    QCOMPARE(rows(list.list()), (QStringList{"MAT | Perşembe 7 9", "KİM | Pazar ilk saatler"}));
    // The changed constraint keeps key 1, with Thursday stored as day 4. The deleted row leaves a
    // gap, and KİM stays at key 3 without being renumbered.
    QCOMPARE(hourRows(t.db()),
             (QStringList{QStringLiteral("1:%1 4 7-9").arg(c.mat), QStringLiteral("3:%1 7 0-0").arg(c.kim)}));
}

QTEST_MAIN(TestConstraintScreens)
#include "tst_constraint_screens.moc"
