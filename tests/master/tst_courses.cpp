// The course windows: the list with its order and count, the entry window's checks, number fields and
// messages, deleting with the question, and the course picker.
#include "CourseEntry.h"
#include "CourseList.h"
#include "CoursePicker.h"
#include "SampleSchool.h"
#include "Style.h"
#include "WindowFixture.h"
#include "ui_CourseEntry.h"
#include "ui_CourseList.h"
#include "ui_CoursePicker.h"

#include <QHeaderView>
#include <QRadioButton>

using namespace torvik;
using namespace torvik::test;

namespace {

// Sets the text fields and both yes/no choices, so a case doesn't depend on what the window held
// before. Join is answered No in each case; split is No unless the caller passes true. The text
// goes through retype rather than setText, because the window's rules for typed input have to run.
void fillEntry(CourseEntry& w, const QString& name, const QString& shortName, const QString& hours,
               const QString& distribution, bool split = false) {
    Ui::CourseEntry& c = w.controls();
    retype(c.nameEdit, name);
    retype(c.shortNameEdit, shortName);
    retype(c.weeklyHoursEdit, hours);
    retype(c.distributionEdit, distribution);
    (split ? c.splitYesButton : c.splitNoButton)->setChecked(true);
    c.joinNoButton->setChecked(true);
}

} // namespace

// Qt Test runs the private slots as test functions. A slot whose name ends in _data fills the
// table for the slot of the same name, which then runs once for each row and reads its cells with
// QFETCH.
class TestCourses : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once, before the first test function. QTEST_MAIN has created the
    // application object by then, so qApp can be used for the style.
    void initTestCase() {
        isolateSettings();
        applyTorvikStyle(*qApp);
    }

    // A new course typed into the entry window, end to end: upper case, the distribution stored from
    // its last digit and shown the other way round, the count, and the fields kept for the next one.
    void newCourseThroughTheListWindow() {
        // Each test function builds its own context with its own records. That is why the count
        // starts at 0 here and the first course stored can be loaded with key 1.
        TestContext t;
        CourseList w(t.ctx());
        w.FormShow();
        QCOMPARE(w.controls().countLabel->text(), QStringLiteral("Kayıtlı Ders Sayısı :0"));

        // The handler has to be in place before addNew, because the modal window keeps that call
        // from returning until the handler has closed it.
        whenModal<CourseEntry>([](CourseEntry& e) {
            QCOMPARE(e.controls().confirmButton->text(), QStringLiteral("Ekle"));
            // Five hours written as 32, a block of three and a block of two. The two digits differ
            // on purpose: with 22 a reversed order would go unnoticed.
            fillEntry(e, QStringLiteral("matematik ılık"), QStringLiteral("matik"), QStringLiteral("5"),
                      QStringLiteral("32"), true);
            QCOMPARE(e.controls().nameEdit->text(), QStringLiteral("MATEMATİK ILIK"));
            typeText(e.controls().shortNameEdit, QStringLiteral("x")); // a sixth character does not fit
            QCOMPARE(e.controls().shortNameEdit->text(), QStringLiteral("MATİK"));
            QTest::mouseClick(e.controls().confirmButton, Qt::LeftButton);
        });
        w.addNew();
        QVERIFY(t.prompts().shown.isEmpty());

        // Read back through the factory, so the stored record is checked apart from what the list
        // displays.
        const CourseRecordResult stored = t.factory().courses().loadCourse(1);
        QVERIFY(stored.found);
        QCOMPARE(stored.name, QStringLiteral("MATEMATİK ILIK"));
        QCOMPARE(stored.shortName, QStringLiteral("MATİK"));
        QCOMPARE(stored.weeklyHours, 5);
        // The digits are taken from the right: 32 gives 2 in slot 1 and 3 in slot 2. Slots are
        // counted from 1, and a 0 follows the last used one.
        QCOMPARE(stored.distribution[1], 2);
        QCOMPARE(stored.distribution[2], 3);
        QCOMPARE(stored.distribution[3], 0);
        QVERIFY(stored.mayBeSplit);
        QVERIFY(!stored.mayBeJoined);
        // The list writes the slots in stored order, so the 32 that was typed reads 23 here.
        QCOMPARE(row(w.controls().recordList, 0),
                 (QStringList{"MATEMATİK ILIK", "MATİK", "5", "23", "EVET", "HAYIR"}));
        QCOMPARE(w.controls().countLabel->text(), QStringLiteral("Kayıtlı Ders Sayısı :1"));

        // "Düzelt" shows the stored distribution as 23; a new course then starts from those fields.
        QVERIFY(choose(w.controls().recordList, QStringLiteral("MATEMATİK ILIK")));
        // The same window class serves new and changed courses; the caption of the confirm button
        // tells the two modes apart.
        whenModal<CourseEntry>([](CourseEntry& e) {
            QCOMPARE(e.controls().confirmButton->text(), QStringLiteral("Tamam"));
            QCOMPARE(e.controls().distributionEdit->text(), QStringLiteral("23"));
            QVERIFY(e.controls().splitYesButton->isChecked());
            QVERIFY(e.controls().joinNoButton->isChecked());
            QTest::mouseClick(e.controls().cancelButton, Qt::LeftButton);
        });
        w.changeSelected();
        whenModal<CourseEntry>([](CourseEntry& e) {
            QCOMPARE(e.controls().confirmButton->text(), QStringLiteral("Ekle"));
            QCOMPARE(e.controls().shortNameEdit->text(), QStringLiteral("MATİK"));
            QCOMPARE(e.controls().weeklyHoursEdit->text(), QStringLiteral("5"));
            e.reject(); // the title bar's close: nothing is stored
        });
        w.addNew();
        // Neither the cancelled change nor the rejected new course has added a row; the one left
        // is the course stored at the start.
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_DERS")), 1);
    }

    // The checks of the confirm button: message, window kept open, nothing confirmed.
    void confirmChecks_data() {
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("distribution");
        QTest::addColumn<QString>("message"); // empty: confirmed
        const QString duplicate = QStringLiteral("Aynı Dersten birden fazla kaydedemezsiniz.");
        const QString badDistribution = QStringLiteral("Hatalı dagilim. Dağılımı kontrol edin");
        // Every row runs against two stored courses, MAT with 4 hours as 22 and FİZ with 2 hours
        // as 2. A course is told apart by short name and weekly hours together, so MAT with 6
        // hours is a new variant, and 2+2+2 matches its hours.
        QTest::newRow("same short name, other hours") << false << "MAT"
                                                      << "6"
                                                      << "222"
                                                      << "";
        // The distribution is valid and the full name differs from the stored one, so the refusal
        // comes from short name and hours alone.
        QTest::newRow("same short name and hours, other name") << false << "MAT"
                                                               << "4"
                                                               << "4" << duplicate;
        // This input breaks two rules: 2+1 is 3 and not 4, and MAT with 4 hours exists already.
        // Just one message is expected, so the order of the checks matters.
        QTest::newRow("distribution tested before the duplicate") << false << "MAT"
                                                                  << "4"
                                                                  << "21" << badDistribution;
        // The digits have to add up to the hours, and 0 adds up to 0, so a course without hours is
        // accepted.
        QTest::newRow("zero hours, zero distribution") << false << "BOŞ"
                                                       << "0"
                                                       << "0"
                                                       << "";
        // 1+3 is 4, so the new distribution fits. The stored MAT with 4 hours is the very record
        // being changed, and the duplicate check must leave it out or no course could keep its
        // short name and hours.
        QTest::newRow("change keeping its own variant") << true << "MAT"
                                                        << "4"
                                                        << "13"
                                                        << "";
        // Here the changed MAT would take the short name and hours of FİZ, a different record, so
        // leaving out its own record doesn't help it.
        QTest::newRow("change onto another variant") << true << "FİZ"
                                                     << "2"
                                                     << "2" << duplicate;
    }
    void confirmChecks() {
        QFETCH(bool, change);
        QFETCH(QString, shortName);
        QFETCH(QString, hours);
        QFETCH(QString, distribution);
        QFETCH(QString, message);
        TestContext t;
        const int mat = addCourse(t.factory(), QStringLiteral("MAT"), 4, 22);
        addCourse(t.factory(), QStringLiteral("FİZ"), 2, 2);
        // The entry window is used directly, without the list window or a modal loop, so confirm
        // returns at once and its state can be read afterwards.
        CourseEntry e(t.ctx());
        if (change)
            e.prepareChange(t.factory().courses().loadCourse(mat));
        else
            e.prepareNew();
        // Filled after the prepare call, since preparing a change loads the stored course into the
        // fields and would replace what was typed.
        fillEntry(e, QStringLiteral("BAŞKA DERS"), shortName, hours, distribution);
        // The window must be visible before confirm, otherwise isVisible afterwards couldn't tell
        // a window that was closed from one that was never shown.
        e.show();
        e.confirm();
        QCOMPARE(t.prompts().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // An empty message stands for success as a whole: no prompt, confirmed set and the window
        // closed. With a message all three are reversed.
        QCOMPARE(e.confirmed(), message.isEmpty());
        QCOMPARE(e.isVisible(), !message.isEmpty());
        QCOMPARE(e.controls().shortNameEdit->text(), shortName); // input kept
        // A confirmed change still carries the key of the course it was loaded from, which ties
        // the edited record to the stored one.
        if (change && message.isEmpty()) QCOMPARE(e.record().index, mat);
    }

    // A number field that holds no whole number stops the confirm with a Turkish message naming it.
    void conversionErrorKeepsTheWindowOpen_data() {
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("distribution");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty distribution")
            << "4"
            << ""
            << "'Dağılım Şekli' alanı boş bırakılamaz. Lütfen bir tam sayı yazınız.";
        QTest::newRow("empty hours")
            << ""
            << "4"
            << "'Haftalık Ders Saati' alanı boş bırakılamaz. Lütfen bir tam sayı yazınız.";
        QTest::newRow("letter inside the number")
            << "4a4"
            << "4"
            << "'4a4' geçerli bir tam sayı değil. Lütfen 'Haftalık Ders Saati' alanına bir tam sayı yazınız.";
        // Digits alone are not enough: 99999999999 is above 2147483647, the largest 32-bit signed
        // integer, and is reported like text that is no number.
        QTest::newRow("too large") << "4"
                                   << "99999999999"
                                   << "'99999999999' geçerli bir tam sayı değil. Lütfen 'Dağılım Şekli' "
                                      "alanına bir tam sayı yazınız.";
    }
    void conversionErrorKeepsTheWindowOpen() {
        QFETCH(QString, hours);
        QFETCH(QString, distribution);
        QFETCH(QString, message);
        TestContext t;
        CourseEntry e(t.ctx());
        e.prepareNew();
        // Names and choices are filled in validly, so that the number fields set next are the only
        // thing that can stop the confirm.
        fillEntry(e, QStringLiteral("DERS"), QStringLiteral("D"), QString(), QString());
        // Set by the program: the digits-only rule watches typing only.
        e.controls().weeklyHoursEdit->setText(hours);
        e.controls().distributionEdit->setText(distribution);
        e.show();
        e.confirm();
        QCOMPARE(t.prompts().texts(), QStringList{message});
        QCOMPARE(t.prompts().shown.first().kind, QStringLiteral("error"));
        QVERIFY(e.isVisible());
        QVERIFY(!e.confirmed());
        // The refused text stays in the field, so the user can correct it instead of typing it
        // again.
        QCOMPARE(e.controls().weeklyHoursEdit->text(), hours);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_DERS")), 0);
    }

    // The weekly hours empty on a letter; the distribution refuses anything but digits with a message
    // that shows how it is written, keeping the digits typed so far.
    void typingALetterIntoANumberField_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("messages");
        QTest::newRow("hours, digits") << "weeklyHoursEdit"
                                       << "12"
                                       << "12" << 0;
        // The letter wipes the 12 typed before it, and no message appears. The distribution field
        // keeps its digits and shows one.
        QTest::newRow("hours, letter last") << "weeklyHoursEdit"
                                            << "12a"
                                            << "" << 0;
        QTest::newRow("distribution, digits") << "distributionEdit"
                                              << "221"
                                              << "221" << 0;
        QTest::newRow("distribution, letter last") << "distributionEdit"
                                                   << "221ş"
                                                   << "221" << 1;
        // The refused letter doesn't block the field: x brings one message and leaves it empty,
        // then both digits are accepted.
        QTest::newRow("distribution, letter then digits") << "distributionEdit"
                                                          << "x22"
                                                          << "22" << 1;
        QTest::newRow("distribution, 2+2") << "distributionEdit"
                                           << "2+2"
                                           << "22" << 1;
        // Each refused key brings its own message, so two blanks give two messages while both
        // digits stay.
        QTest::newRow("distribution, blanks") << "distributionEdit"
                                              << "2 2 "
                                              << "22" << 2;
    }
    void typingALetterIntoANumberField() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        QFETCH(int, messages);
        TestContext t;
        CourseEntry e(t.ctx());
        // The data table names the field as text, so it is looked up by object name. The check
        // after it stops the test on a wrong name before the null pointer is used.
        auto* edit = e.findChild<QLineEdit*>(field);
        QVERIFY(edit);
        typeText(edit, typed);
        QCOMPARE(edit->text(), left);
        // This constructor repeats one text the given number of times: 0 gives an empty list, 2
        // gives the same message twice.
        QCOMPARE(t.prompts().texts(), QStringList(messages, QString::fromUtf8(kDistributionForm)));
    }

    // Sorting works for the name, short name and hours columns; a click on any later header leaves
    // the order as it was. The short names are chosen to run in a different order from the full
    // names, so a sort by the wrong one of these two shows.
    void listOrderFollowsOnlyTheFirstThreeHeaders() {
        TestContext t;
        addCourse(t.factory(), QStringLiteral("ZZ"), 2, 2, false, false, QStringLiteral("ALMANCA"));
        addCourse(t.factory(), QStringLiteral("ÇA"), 6, 222, false, false, QStringLiteral("ŞİİR"));
        addCourse(t.factory(), QStringLiteral("CB"), 4, 4, false, false, QStringLiteral("İNGİLİZCE"));
        CourseList w(t.ctx());
        w.show();
        QTreeWidget* list = w.controls().recordList;
        // Without a header clicked, the list opens sorted by full name.
        QCOMPARE(column(list, 0), (QStringList{"ALMANCA", "İNGİLİZCE", "ŞİİR"}));
        w.sortByColumn(1);
        // ÇA between CB and ZZ shows the Turkish alphabet at work. By character code Ç would come
        // after Z, and with the cedilla ignored CA would come before CB.
        QCOMPARE(column(list, 1), (QStringList{"CB", "ÇA", "ZZ"}));
        for (int header : {3, 4, 5}) {
            Q_EMIT list->header()->sectionClicked(header);
            QCOMPARE(column(list, 1), (QStringList{"CB", "ÇA", "ZZ"}));
        }
        // A real mouse click this time, which also shows that the header accepts clicks. The point
        // lies five pixels inside the left edge of the third section.
        QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {},
                          QPoint(list->header()->sectionViewportPosition(2) + 5, 5));
        QCOMPARE(column(list, 2), (QStringList{"2", "4", "6"}));
        // Sorting by hours puts the courses in the same order as sorting by name, ALMANCA 2,
        // İNGİLİZCE 4, ŞİİR 6, so the index is needed to tell the two apart.
        QCOMPARE(w.sortIndex(), 2);
    }

    // "Sil" asks first: Cancel keeps everything, OK deletes the course with its rows and blocks.
    void deleteAsksFirst() {
        TestContext t;
        auto& f = t.factory();
        // No full name is given, so the course is listed under its short name followed by DERSİ,
        // which is the text chosen from the list below.
        const int mat = addCourse(f, QStringLiteral("MAT"), 4, 22);
        const int fiz = addCourse(f, QStringLiteral("FİZ"), 2, 2);
        const int classes = addClass(f, QStringLiteral("9A"));
        const int teacher = addTeacher(f, QStringLiteral("AY"), QStringLiteral("A1"));
        const int matWeek1 = addAssignment(f, classes, teacher, mat, 0);
        // The same class, teacher and course in another week, giving MAT two class-course rows.
        // Its blocks stay unplaced, so only those of the first week count as placed lessons.
        addAssignment(f, classes, teacher, mat, 3);
        addAssignment(f, classes, teacher, fiz, 0);
        // Both blocks of MAT's first week are placed.
        t.db().exec(
            QStringLiteral("UPDATE TABLO_ATAMA SET GUN_ID = 2, SAAT_ID = 1, YERLESTIMI = 1 WHERE SOD_ID = ?"),
            {matWeek1});
        // Two constraints name MAT; the one between the others stays.
        const int geo = addCourse(f, QStringLiteral("GEO"), 1, 1);
        // A pair counts for both of its courses. FİZ therefore has two constraints, this one and
        // the one with GEO; MAT has two, this one and its course hour; GEO has one.
        f.coursePairs().addPairConstraint(fiz, mat, 1);
        f.coursePairs().addPairConstraint(fiz, geo, 3);
        f.courseHours().addCourseHourConstraint(mat, 2, 1, 4);
        CourseList w(t.ctx());
        w.FormShow();
        // Taken before any question is asked, so one comparison later covers all the deletions
        // that were refused.
        const QString before = dumpCoreTables(t.db());

        w.deleteSelected(); // nothing selected: no question
        QVERIFY(t.prompts().shown.isEmpty());

        // The question names everything that goes with the course: its class-course rows of every week,
        // their placed lessons and its constraints; a course no class takes has nothing to name.
        QVERIFY(choose(w.controls().recordList, QStringLiteral("GEO DERSİ")));
        // No answer is queued for GEO or for FİZ. The unchanged tables further down show that such
        // a question ends as a refusal here.
        w.deleteSelected();
        QVERIFY(choose(w.controls().recordList, QStringLiteral("FİZ DERSİ")));
        w.deleteSelected();
        QVERIFY(choose(w.controls().recordList, QStringLiteral("MAT DERSİ")));
        t.prompts().answers.enqueue(false);
        w.deleteSelected();
        // One text for each question, in the order asked. Parts with a count of zero are left out:
        // GEO names no class-course rows, and FİZ has one row but no placed lesson.
        QCOMPARE(
            t.prompts().texts(),
            (QStringList{"Ders Silinecek. Dersin Silinmesini Onaylayın.\nDersin 1 kısıtlaması da silinecek.",
                         "Ders Silinecek. Dersin Silinmesini Onaylayın.\n1 sınıf ders kaydı da silinecek.\n"
                         "Dersin 2 kısıtlaması da silinecek.",
                         "Ders Silinecek. Dersin Silinmesini Onaylayın.\n2 sınıf ders kaydı ve 2 yerleşmiş "
                         "ders de silinecek.\nDersin 2 kısıtlaması da silinecek."}));
        QCOMPARE(t.prompts().shown.last().kind, QStringLiteral("okCancel"));
        QVERIFY(t.prompts().shown.last().defaultNo);
        QCOMPARE(dumpCoreTables(t.db()), before);

        // MAT is still selected after the refusal, so the second attempt needs no new choice in
        // the list.
        t.prompts().answers.enqueue(true);
        w.deleteSelected();
        QCOMPARE(column(w.controls().recordList, 0), (QStringList{"FİZ DERSİ", "GEO DERSİ"}));
        QCOMPARE(w.controls().countLabel->text(), QStringLiteral("Kayıtlı Ders Sayısı :2"));
        // Of three class-course rows the two of MAT are gone. Each had two blocks from 22, so of
        // five blocks the single one of FİZ is left.
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_SOD")), 1);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_ATAMA")), 1);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_DERS_VS_DERS_KISITLAMA")), 1);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_DERS_SAATI_KISITLAMA")), 0);
        // The factory's own lists are checked as well as the tables, because both have to lose the
        // constraints of the deleted course. The pair that remains is FİZ with GEO.
        QCOMPARE(f.coursePairs().count(), 1);
        QCOMPARE(f.coursePairs().relation(0)->secondCourse(), geo);
        QCOMPARE(f.courseHours().count(), 0);
    }

    // A new name keeps the placed blocks; new blocks rebuild them after a question naming how many
    // placed lessons go.
    void changeRebuildsOnlyForNewBlocks_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QList<int>>("blocks");
        QTest::addColumn<int>("placed");
        // blockLengths marks a placed block with a -1 before its length.
        QTest::newRow("name only") << "nameEdit"
                                   << "MATEMATİK" << false << QList<int>{-1, 2, -1, 2} << 2;
        // The 13 is stored from its last digit, so the rebuilt blocks have lengths 3 and 1, and
        // neither is placed any more.
        QTest::newRow("distribution, Evet") << "distributionEdit"
                                            << "13" << true << QList<int>{3, 1} << 0;
        // Answering no drops the whole change: the old blocks of 2 and 2 remain, still in their
        // places.
        QTest::newRow("distribution, Hayır") << "distributionEdit"
                                             << "13" << false << QList<int>{-1, 2, -1, 2} << 2;
    }
    void changeRebuildsOnlyForNewBlocks() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, answer);
        QFETCH(QList<int>, blocks);
        QFETCH(int, placed);
        TestContext t;
        auto& f = t.factory();
        const int mat = addCourse(f, QStringLiteral("MAT"), 4, 22);
        const int assignments = addAssignment(f, addClass(f, QStringLiteral("9A")),
                                              addTeacher(f, QStringLiteral("AY"), QStringLiteral("A1")), mat);
        // No WHERE is needed, as this test has a single class-course row; its two blocks from 22
        // are the two lessons the question counts.
        t.db().exec(QStringLiteral("UPDATE TABLO_ATAMA SET GUN_ID = 2, SAAT_ID = 1, YERLESTIMI = 1"));
        CourseList w(t.ctx());
        w.FormShow();
        QVERIFY(choose(w.controls().recordList, QStringLiteral("MAT DERSİ")));
        whenModal<CourseEntry>([field, typed](CourseEntry& e) {
            retype(e.findChild<QLineEdit*>(field), typed);
            QTest::mouseClick(e.controls().confirmButton, Qt::LeftButton);
        });
        // Queued for the name-only row too, although no question comes up there and the answer
        // goes unused.
        t.prompts().answers << answer;
        // Emitting the signal stands in for a double click on the row. The call returns after the
        // handler has closed the entry window, so the results can be checked right away.
        Q_EMIT w.controls().recordList->itemDoubleClicked(w.controls().recordList->currentItem(), 0);
        QCOMPARE(t.prompts().texts(),
                 field == "nameEdit"
                     ? QStringList()
                     : QStringList{"Dersin haftalık saati ya da dağılımı değişti: yerleşmiş 2 ders "
                                   "yerinden alınacak.\nDeğişiklik kaydedilsin mi?"});
        QCOMPARE(blockLengths(t.db(), assignments), blocks);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_ATAMA"), QStringLiteral("YERLESTIMI = 1")), placed);
        if (field == "nameEdit") QCOMPARE(column(w.controls().recordList, 0), QStringList{"MATEMATİK"});
    }

    // A changed distribution rebuilds the blocks of the rows that use the course.
    void changeStoresOverTheSameCourse() {
        TestContext t;
        auto& f = t.factory();
        const int mat = addCourse(f, QStringLiteral("MAT"), 4, 22);
        const int assignments = addAssignment(f, addClass(f, QStringLiteral("9A")),
                                              addTeacher(f, QStringLiteral("AY"), QStringLiteral("A1")), mat);
        CourseList w(t.ctx());
        w.FormShow();
        QVERIFY(choose(w.controls().recordList, QStringLiteral("MAT DERSİ")));
        whenModal<CourseEntry>([](CourseEntry& e) {
            retype(e.controls().distributionEdit, QStringLiteral("13"));
            QTest::mouseClick(e.controls().confirmButton, Qt::LeftButton);
        });
        Q_EMIT w.controls().recordList->itemDoubleClicked(w.controls().recordList->currentItem(), 0);
        // None of the blocks is placed, so the rebuild would take no lesson from its place and
        // there is nothing to ask.
        QVERIFY(t.prompts().shown.isEmpty());
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_DERS")), 1);
        // Typed as 13, stored from the last digit and therefore listed as 31, the order in which
        // the blocks are rebuilt.
        QCOMPARE(row(w.controls().recordList, 0).value(3), QStringLiteral("31"));
        QCOMPARE(blockLengths(t.db(), assignments), (QList<int>{3, 1}));
    }

    // One picker is opened twice, first closed without a choice and then used to choose. This
    // shows what it carries over, the filter, and what each way of closing returns.
    void pickerFiltersAndReturnsTheChosenCourse() {
        TestContext t;
        auto& f = t.factory();
        addCourse(f, QStringLiteral("MAT"), 4, 22, false, false, QStringLiteral("MATEMATİK"));
        // Same name and short name as the course before, with other hours. Only the key and the
        // hours can show that the right one of the two was returned.
        const int mat6 =
            addCourse(f, QStringLiteral("MAT"), 6, 222, false, false, QStringLiteral("MATEMATİK"));
        addCourse(f, QStringLiteral("İNG"), 2, 2, false, false, QStringLiteral("İNGİLİZCE"));
        addCourse(f, QStringLiteral("FİZ"), 2, 2, false, false, QStringLiteral("FİZİK"));
        CoursePicker p(t.ctx());
        QTreeWidget* list = p.controls().recordList;

        // Closed without a choice: nothing found.
        whenModal<CoursePicker>([](CoursePicker& d) {
            QCOMPARE(d.controls().recordList->topLevelItemCount(), 4);
            // The i becomes a dotted İ, as Turkish upper case demands. MATEMATİK and FİZİK hold an
            // İ as well but disappear, so the filter compares the beginning of the name and not
            // any part of it.
            typeText(d.controls().filterEdit, QStringLiteral("i"));
            QCOMPARE(d.controls().filterEdit->text(), QStringLiteral("İ"));
            QCOMPARE(column(d.controls().recordList, 0), QStringList{"İNGİLİZCE"});
            d.reject();
        });
        // Without a choice the key is -1 and the record is marked as not found, so a caller can
        // test either one.
        QCOMPARE(p.pickCourseKey(), -1);
        QVERIFY(!p.chosenCourse().found);

        // The filter stays for the next use; a double click chooses and closes.
        whenModal<CoursePicker>([](CoursePicker& d) {
            QCOMPARE(d.controls().filterEdit->text(), QStringLiteral("İ"));
            // The kept filter is applied to the list on opening and not merely shown in its field.
            QCOMPARE(d.controls().recordList->topLevelItemCount(), 1);
            retype(d.controls().filterEdit, QStringLiteral("ma"));
            QCOMPARE(row(d.controls().recordList, 1), (QStringList{"MATEMATİK", "MAT", "6"}));
            d.chooseSelected(); // no row selected: stays open
            QVERIFY(d.isVisible());
            d.controls().recordList->setCurrentItem(d.controls().recordList->topLevelItem(1));
            d.chooseSelected();
        });
        // Returns the whole record, where pickCourseKey above gave just the key; both open the
        // same window and wait for it to close.
        const CourseRecordResult chosen = p.pickCourse();
        QVERIFY(chosen.found);
        QCOMPARE(chosen.index, mat6);
        QCOMPARE(chosen.weeklyHours, 6);
        // The list is still narrowed to the two MATEMATİK rows after the window has closed.
        QCOMPARE(list->topLevelItemCount(), 2);
    }

    // The picture is not compared with anything here; the test's own check is that the list was
    // filled from the sample school.
    void screenshot() {
        TestContext t;
        fillSampleSchool(t.factory());
        CourseList w(t.ctx());
        saveScreenshot(w, QStringLiteral("CourseList-dersler"));
        QVERIFY(w.controls().recordList->topLevelItemCount() > 0);
    }
};

// Supplies main with a QApplication and runs the class. The moc file is included below because a
// class with Q_OBJECT defined in a .cpp file needs its generated code compiled along with it.
QTEST_MAIN(TestCourses)
#include "tst_courses.moc"
