// The teacher windows: the list with its order and count, the entry window's name and code checks
// ("Kod" hides "Ad"), the radio groups, deleting, and the picker's two filters.
#include "SampleSchool.h"
#include "Style.h"
#include "TeacherEntry.h"
#include "TeacherList.h"
#include "TeacherPicker.h"
#include "TurkishText.h"
#include "WindowFixture.h"
#include "WindowKit.h"
#include "ui_TeacherEntry.h"
#include "ui_TeacherList.h"
#include "ui_TeacherPicker.h"

#include <QButtonGroup>
#include <QRadioButton>

using namespace torvik;
using namespace torvik::test;

// Runs the teacher list, entry and picker windows against a fresh TestContext per test and checks
// both what the controls show and what reaches the database. Where a window opens modally, the
// handler is set with whenModal before the call that opens it; the name and code checks instead
// show the entry window directly and call confirm(). Messages and questions go through the
// context's prompts, which record the texts and take queued yes/no answers, so a test must queue
// its answer before the action that asks.
class TestTeachers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        isolateSettings();
        applyTorvikStyle(*qApp);
    }

    void newTeacherThroughTheListWindow() {
        TestContext t;
        TeacherList w(t.ctx());
        w.FormShow();
        whenModal<TeacherEntry>([](TeacherEntry& e) {
            // -1 stands for a group with no button checked: a new teacher starts with neither a
            // title nor a duty day chosen.
            QCOMPARE(radioIndex(e.titleGroup()), -1);
            QCOMPARE(radioIndex(e.dutyDayGroup()), -1);
            typeText(e.controls().nameEdit, QStringLiteral("ayşe ışık"));
            typeText(e.controls().subjectEdit, QStringLiteral("fizik"));
            // Typed in lower case and one character too long: the i becomes the dotted İ and the
            // sixth character is dropped, so "ai123x" ends as "Aİ123". In the name, ı becomes the
            // undotted I.
            typeText(e.controls().codeEdit, QStringLiteral("ai123x"));
            e.controls().titleSubjectTeacherButton->setChecked(true);
            e.controls().dutyWednesdayButton->setChecked(true);
            QTest::mouseClick(e.controls().confirmButton, Qt::LeftButton);
        });
        w.addNew();
        QVERIFY(t.prompts().shown.isEmpty());
        QCOMPARE(row(w.controls().recordList, 0), (QStringList{"AYŞE IŞIK", "FİZİK", "Aİ123"}));
        QCOMPARE(w.controls().countLabel->text(), QStringLiteral("Kayıtlı Ogretmen Sayısı :1"));
        // The database starts without teachers, so the first one saved has key 1.
        const TeacherRecordResult stored = t.factory().teachers().loadTeacher(1);
        QCOMPARE(stored.title, 1);
        QCOMPARE(stored.dutyDay, 3);
        // The test enters no such value, so 16 is what a teacher gets without one being given.
        // With a single row in the table the query needs no WHERE.
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT MAX_SAAT_ADEDI FROM TABLO_OGRETMEN")).toInt(), 16);

        // "Düzelt" fills the controls from the teacher; a new one starts from what they hold.
        QVERIFY(choose(w.controls().recordList, QStringLiteral("AYŞE IŞIK")));
        whenModal<TeacherEntry>([](TeacherEntry& e) {
            QCOMPARE(e.controls().codeEdit->text(), QStringLiteral("Aİ123"));
            QCOMPARE(radioIndex(e.dutyDayGroup()), 3);
            // "None" is a choice of its own, stored as 0, unlike the -1 of a group where nothing
            // is checked; Wednesday was 3.
            e.controls().dutyNoneButton->setChecked(true);
            QTest::mouseClick(e.controls().confirmButton, Qt::LeftButton);
        });
        w.changeSelected();
        QVERIFY(t.prompts().shown.isEmpty());
        QCOMPARE(t.factory().teachers().loadTeacher(1).dutyDay, 0);
        // Still one row: the change was written over the teacher and did not add a second.
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_OGRETMEN")), 1);
    }

    // The short messages keep their first line; the second says what is wrong. Blanks around the
    // name and the code do not make a new teacher, and an empty name or code is refused.
    void nameAndCodeChecks_data() {
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        const QString kod = QStringLiteral("Kod\nBu kodla kayıtlı başka bir öğretmen var.");
        const QString ad = QStringLiteral("Ad\nBu adla kayıtlı başka bir öğretmen var.");
        // Both values belong to the same stored teacher, yet one message is expected, the one for
        // the code.
        QTest::newRow("name and code taken: Kod hides Ad") << false << "ALİ VELİ"
                                                           << "AV" << kod;
        QTest::newRow("name taken") << false << "ALİ VELİ"
                                    << "YENİ" << ad;
        QTest::newRow("name taken, with blanks around") << false << "  ALİ VELİ "
                                                        << "YENİ" << ad;
        QTest::newRow("code taken") << false << "YENİ KİŞİ"
                                    << "AV" << kod;
        QTest::newRow("code taken, with a blank after") << false << "YENİ KİŞİ"
                                                        << "AV " << kod;
        QTest::newRow("empty name") << false << "  "
                                    << "YENİ"
                                    << "Ad\nÖğretmenin adı boş bırakılamaz.";
        QTest::newRow("empty code") << false << "YENİ KİŞİ"
                                    << ""
                                    << "Kod\nÖğretmenin kodu boş bırakılamaz.";
        QTest::newRow("both free") << false << "YENİ KİŞİ"
                                   << "YENİ"
                                   << "";
        // The teacher being changed must not count as a duplicate of itself, or saving without a
        // new name or code would be refused.
        QTest::newRow("change keeping name and code") << true << "ALİ VELİ"
                                                      << "AV"
                                                      << "";
        // AV is this teacher's own code and passes; the name belongs to the other teacher, so the
        // name message comes.
        QTest::newRow("change onto another's name") << true << "ZEYNEP SU"
                                                    << "AV" << ad;
    }
    void nameAndCodeChecks() {
        QFETCH(bool, change);
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(QString, message);
        TestContext t;
        const int ali = addTeacher(t.factory(), QStringLiteral("ALİ VELİ"), QStringLiteral("AV"));
        addTeacher(t.factory(), QStringLiteral("ZEYNEP SU"), QStringLiteral("ZS"));
        TeacherEntry e(t.ctx());
        if (change)
            e.prepareChange(t.factory().teachers().loadTeacher(ali));
        else
            e.prepareNew();
        // Set after the prepare call, which fills the controls from the teacher and would
        // overwrite these texts.
        e.controls().nameEdit->setText(name);
        e.controls().codeEdit->setText(code);
        // Shown without a modal loop, so confirm() can be called directly and visibility tells the
        // outcome: an accepted entry closes, a refused one stays open for correction.
        e.show();
        e.confirm();
        QCOMPARE(t.prompts().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(e.confirmed(), message.isEmpty());
        QCOMPARE(e.isVisible(), !message.isEmpty());
        // The trimmed name is put back into the control even when the entry is refused: "  ALİ
        // VELİ " reads "ALİ VELİ" afterwards, and two blanks leave it empty.
        QCOMPARE(e.controls().nameEdit->text(), name.trimmed());
        if (message.isEmpty()) QCOMPARE(e.record().code, code.trimmed());
    }

    void deleteAsksFirstAndKeepsTheRowsWithoutATeacher() {
        TestContext t;
        auto& f = t.factory();
        const int ali = addTeacher(f, QStringLiteral("ALİ"), QStringLiteral("A"));
        addTeacher(f, QStringLiteral("BORA"), QStringLiteral("B"));
        const int classes = addClass(f, QStringLiteral("9A"));
        const int mat = addCourse(f, QStringLiteral("MAT"), 4, 22);
        addAssignment(f, classes, ali, mat, 0);
        addAssignment(f, classes, ali, mat, 4);
        TeacherList w(t.ctx());
        w.FormShow();
        // Taken with both assignments in place, so the comparison after the "no" also covers the
        // rows that refer to the teacher.
        const QString before = dumpCoreTables(t.db());
        QVERIFY(choose(w.controls().recordList, QStringLiteral("ALİ")));
        t.prompts().answers.enqueue(false);
        w.deleteSelected();
        QCOMPARE(t.prompts().texts(), QStringList{"Öğretmen Silinecek. Öğretmenin Silinmesini Onaylayın."});
        QCOMPARE(dumpCoreTables(t.db()), before);

        t.prompts().answers.enqueue(true);
        // ALİ is not chosen again: the selection has to outlast the refused deletion.
        w.deleteSelected();
        QCOMPARE(column(w.controls().recordList, 0), QStringList{"BORA"});
        // The two assignments made above stay as rows with -1 for the teacher, so the lessons of
        // the class are not lost with the teacher.
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_SOD"), QStringLiteral("OGRETMEN_ID = -1")), 2);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_ATAMA")), 0);
    }

    void listOrder() {
        TestContext t;
        // The three teachers give a different order for name, branch and code, and none matches
        // the order of adding, so a sort on the wrong column shows.
        addTeacher(t.factory(), QStringLiteral("ÇETİN"), QStringLiteral("Z1"), QStringLiteral("TARİH"));
        addTeacher(t.factory(), QStringLiteral("CEREN"), QStringLiteral("K2"), QStringLiteral("FİZİK"));
        addTeacher(t.factory(), QStringLiteral("İPEK"), QStringLiteral("A3"), QStringLiteral("ŞAN"));
        TeacherList w(t.ctx());
        w.FormShow();
        QTreeWidget* list = w.controls().recordList;
        QCOMPARE(column(list, 0), (QStringList{"CEREN", "ÇETİN", "İPEK"}));
        w.sortByColumn(1);
        // Needs Turkish collation: by plain character codes Ş would come after T, and ŞAN would be
        // last.
        QCOMPARE(column(list, 1), (QStringList{"FİZİK", "ŞAN", "TARİH"}));
        w.sortByColumn(2);
        QCOMPARE(column(list, 2), (QStringList{"A3", "K2", "Z1"}));
    }

    void pickerWithNameAndBranchFilters_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("both empty") << ""
                                    << "" << QStringList{"AHMET", "ALİ", "AYLİN", "BURAK"};
        // The filter matches the start of the name: BURAK contains an A but is not listed.
        QTest::newRow("name only") << "a"
                                   << "" << QStringList{"AHMET", "ALİ", "AYLİN"};
        QTest::newRow("name and branch") << "a"
                                         << "mat" << QStringList{"AHMET", "AYLİN"};
        // "fi" must become "Fİ" to match FİZİK; the usual upper-casing to "FI" would find nothing.
        QTest::newRow("branch only, Turkish i") << ""
                                                << "fi" << QStringList{"ALİ", "BURAK"};
        QTest::newRow("no match") << "z"
                                  << "" << QStringList{};
    }
    void pickerWithNameAndBranchFilters() {
        QFETCH(QString, name);
        QFETCH(QString, branch);
        QFETCH(QStringList, listed);
        TestContext t;
        addTeacher(t.factory(), QStringLiteral("AHMET"), QStringLiteral("1"), QStringLiteral("MATEMATİK"));
        const int ali =
            addTeacher(t.factory(), QStringLiteral("ALİ"), QStringLiteral("2"), QStringLiteral("FİZİK"));
        addTeacher(t.factory(), QStringLiteral("AYLİN"), QStringLiteral("3"), QStringLiteral("MATEMATİK"));
        addTeacher(t.factory(), QStringLiteral("BURAK"), QStringLiteral("4"), QStringLiteral("FİZİK"));
        // One picker serves both showings below, as the filters live in its controls.
        TeacherPicker p(t.ctx());
        whenModal<TeacherPicker>([&](TeacherPicker& d) {
            typeText(d.controls().nameFilterEdit, name);
            typeText(d.controls().subjectFilterEdit, branch);
            QCOMPARE(column(d.controls().recordList, 0), listed);
            // choose() fails when the filters have hidden ALİ, as with "a" and "mat"; the picker
            // is then cancelled and the key expected below is -1.
            if (choose(d.controls().recordList, QStringLiteral("ALİ")))
                d.chooseSelected();
            else
                d.reject();
        });
        QCOMPARE(p.pickTeacherKey(), listed.contains(QStringLiteral("ALİ")) ? ali : -1);
        // Both filters stay for the next use.
        whenModal<TeacherPicker>([&](TeacherPicker& d) {
            // Nothing is typed this time, so the shorter list can come only from the filters left
            // by the first showing.
            QCOMPARE(column(d.controls().recordList, 0), listed);
            d.reject();
        });
        p.pickTeacher();
        QCOMPARE(p.controls().subjectFilterEdit->text(), trUpper(branch));
    }

    void screenshot() {
        TestContext t;
        fillSampleSchool(t.factory());
        TeacherList w(t.ctx());
        saveScreenshot(w, QStringLiteral("TeacherList-ogretmenler"));
        // Also guards the next step, which takes the first row's item and reads the teacher's key
        // from it.
        QVERIFY(w.controls().recordList->topLevelItemCount() > 0);
        TeacherEntry e(t.ctx());
        e.prepareChange(
            t.factory().teachers().loadTeacher(itemData(w.controls().recordList->topLevelItem(0))));
        saveScreenshot(e, QStringLiteral("TeacherEntry-ogretmen-kaydet"));
    }
};

QTEST_MAIN(TestTeachers)
#include "tst_teachers.moc"
