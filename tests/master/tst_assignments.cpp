// The class-course and teacher-course windows: which class or teacher is shown, the arrows, the week
// lists with their colours and totals, adding and removing courses, copy and paste of a class's courses,
// giving rows to a teacher and taking them back, and the short-name filter.
#include "ClassChecklist.h"
#include "ClassCoursesWindow.h"
#include "ClassGroupsWindow.h"
#include "ClassPicker.h"
#include "FurtherTeachersWindow.h"
#include "GroupEntryWindow.h"
#include "JoinLessonWindow.h"
#include "SampleSchool.h"
#include "Style.h"
#include "TeacherCoursesWindow.h"
#include "TeacherPicker.h"
#include "WindowFixture.h"
#include "ui_ClassCoursesWindow.h"
#include "ui_ClassPicker.h"
#include "ui_TeacherCoursesWindow.h"
#include "ui_TeacherPicker.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

using namespace torvik;
using namespace torvik::test;

namespace {

const QColor kGreen(0x00, 0x80, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kCream(0xFF, 0xF8, 0xE6);
const QColor kSilver(0xC0, 0xC0, 0xC0);

// Three classes (9A present Monday 1-6, that is 6 hours), a 4- and a 2-hour variant of MAT, FİZ 2.
struct School {
    TestContext t;
    int a = -1, b = -1, c = -1;
    int mat4 = -1, mat2 = -1, fiz = -1;
    School() {
        auto& f = t.factory();
        a = addClass(f, QStringLiteral("9A"), 0, 1, 6);
        b = addClass(f, QStringLiteral("9B"), 0, 1, 4);
        c = addClass(f, QStringLiteral("9C"));
        mat4 = addCourse(f, QStringLiteral("MAT"), 4, 22);
        mat2 = addCourse(f, QStringLiteral("MAT"), 2, 2);
        fiz = addCourse(f, QStringLiteral("FİZ"), 2, 2);
    }
};

bool chooseData(QTreeWidget* view, int data) {
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        if (itemData(view->topLevelItem(i)) == data) {
            view->setCurrentItem(view->topLevelItem(i));
            return true;
        }
    return false;
}

} // namespace

class TestAssignments : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        isolateSettings();
        applyTorvikStyle(*qApp);
    }

    void firstShowAndVanishedClassShowTheSmallestKey() {
        School s;
        ClassCoursesWindow w(s.t.ctx());
        w.refreshLists();
        QCOMPARE(w.shownClass(), s.a);
        QCOMPARE(w.controls().classNameEdit->text(), QStringLiteral("9A"));
        QCOMPARE(w.controls().studyFieldEdit->text(), QStringLiteral("SAY"));
        QCOMPARE(w.controls().levelEdit->text(), QStringLiteral("L1"));
        QCOMPARE(w.controls().classNameEdit->property("tag").toInt(), s.a);

        w.stepClass(ClassCoursesWindow::UpDownButton::Next);
        QCOMPARE(w.shownClass(), s.b);
        w.refreshLists(); // a later showing keeps the class
        QCOMPARE(w.shownClass(), s.b);
        s.t.factory().classes().deleteClass(s.b);
        w.refreshLists();
        QCOMPARE(w.shownClass(), s.a);
        s.t.factory().classes().deleteClass(s.a);
        s.t.factory().classes().deleteClass(s.c);
        w.refreshLists();
        QCOMPARE(w.shownClass(), -1);
        QVERIFY(w.controls().classNameEdit->text().isEmpty());
        QVERIFY(choose(w.controls().notTakenList, QStringLiteral("FİZ")));
        w.addCourse(); // no class: adding does nothing
        QCOMPARE(count(s.t.db(), QStringLiteral("TABLO_SOD")), 0);
    }

    // The arrows walk the table's own order and stay at either end.
    void arrowsStayAtTheEnds_data() {
        QTest::addColumn<int>("start"); // 0, 1, 2: 9A, 9B, 9C
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("shown");
        QTest::newRow("up from the first") << 0 << true << 1;
        QTest::newRow("up at the last class") << 2 << true << 2;
        QTest::newRow("down from the last") << 2 << false << 1;
        QTest::newRow("down at the first class") << 0 << false << 0;
    }
    void arrowsStayAtTheEnds() {
        QFETCH(int, start);
        QFETCH(bool, up);
        QFETCH(int, shown);
        School s;
        const int keys[] = {s.a, s.b, s.c};
        ClassCoursesWindow w(s.t.ctx());
        w.refreshLists();
        for (int i = 0; i < start; ++i) w.stepClass(ClassCoursesWindow::UpDownButton::Next);
        QCOMPARE(w.shownClass(), keys[start]);
        QTest::mouseClick(up ? w.controls().nextClassButton : w.controls().previousClassButton,
                          Qt::LeftButton);
        QCOMPARE(w.shownClass(), keys[shown]);
        QCOMPARE(w.controls().classNameEdit->text(), QStringLiteral("9%1").arg(QChar('A' + shown)));
    }

    // Adding the 4-hour MAT takes both MAT variants off the right-hand list; the totals go from green
    // to red as the class's courses pass its attendance hours; removing brings everything back.
    void addingAndRemovingCourses() {
        School s;
        ClassCoursesWindow w(s.t.ctx());
        w.refreshLists();
        Ui::ClassCoursesWindow& c = w.controls();
        QCOMPARE(column(c.notTakenList, 0), (QStringList{"MAT", "MAT", "FİZ"}));
        QCOMPARE(column(c.notTakenList, 1), (QStringList{"4", "2", "2"}));
        QCOMPARE(c.week1TotalsLabel->text(), QStringLiteral("6 / 0"));
        QCOMPARE(textColour(c.week1TotalsLabel), kRed);
        QCOMPARE(baseColour(c.week1List), kCream);
        for (int week = 1; week < 6; ++week) QCOMPARE(baseColour(w.weeks().lists[week]), kSilver);

        QVERIFY(chooseData(c.notTakenList, s.mat4));
        QTest::mouseClick(c.addCourseButton, Qt::LeftButton);
        QCOMPARE(column(c.week1List, 0), QStringList{"MAT DERSİ"});
        QCOMPARE(column(c.week1List, 1), QStringList{"4"});
        QCOMPARE(column(c.notTakenList, 0), QStringList{"FİZ"});
        QCOMPARE(count(s.t.db(), QStringLiteral("TABLO_SOD"),
                       QStringLiteral("SINIF_ID = %1 AND OGRETMEN_ID = -1 AND HAFTA_NO = 0 AND DERS_ID = %2")
                           .arg(s.a)
                           .arg(s.mat4)),
                 1);
        QCOMPARE(c.week1TotalsLabel->text(), QStringLiteral("6 / 4"));

        QVERIFY(choose(c.notTakenList, QStringLiteral("FİZ")));
        Q_EMIT c.notTakenList->itemDoubleClicked(c.notTakenList->currentItem(), 0);
        QCOMPARE(c.week1TotalsLabel->text(), QStringLiteral("6 / 6"));
        QCOMPARE(textColour(c.week1TotalsLabel), kGreen);

        // One more course than the class attends.
        s.t.factory().courses().addCourse([] {
            CourseRecord r;
            r.name = QStringLiteral("KİMYA");
            r.shortName = QStringLiteral("KİM");
            r.weeklyHours = 1;
            r.distribution = CourseTable::distributionFromNumber(1);
            return r;
        }());
        w.refreshLists();
        QVERIFY(choose(c.notTakenList, QStringLiteral("KİM")));
        w.addCourse();
        QCOMPARE(c.week1TotalsLabel->text(), QStringLiteral("6 / 7"));
        QCOMPARE(textColour(c.week1TotalsLabel), kRed);

        QVERIFY(choose(c.week1List, QStringLiteral("MAT DERSİ")));
        Q_EMIT c.week1List->itemDoubleClicked(c.week1List->currentItem(), 0);
        QCOMPARE(column(c.week1List, 0), (QStringList{"FİZ DERSİ", "KİMYA"}));
        QCOMPARE(column(c.notTakenList, 0), (QStringList{"MAT", "MAT"}));
        QCOMPARE(c.week1TotalsLabel->text(), QStringLiteral("6 / 3"));
        w.removeCourse(); // nothing selected after the refill
        QCOMPARE(c.week1List->topLevelItemCount(), 2);
    }

    // "Birleştir...": the selected MAT of 9A given to 9B (which has a MAT row of its own) and 9C (which gets
    // one), shown as one line with the classes' names in each; unticking 9C gives its row a lesson of its
    // own.
    void joiningALesson() {
        School s;
        auto& f = s.t.factory();
        const int teacher = addTeacher(f, QStringLiteral("ALİ"), QStringLiteral("AL"));
        const int lead = addAssignment(f, s.a, teacher, s.mat4);
        const int own = addAssignment(f, s.b, -1, s.mat4);
        ClassCoursesWindow w(s.t.ctx());
        w.refreshLists();
        Ui::ClassCoursesWindow& c = w.controls();
        w.joinLesson(); // nothing selected: told so, nothing opens
        QCOMPARE(s.t.prompts().lastText(), QStringLiteral("Önce birleştirilecek dersi listeden seçiniz."));
        QVERIFY(chooseData(c.week1List, lead));
        whenModal<JoinLessonWindow>([&](JoinLessonWindow& j) {
            QCOMPARE(j.classes()->list()->count(), 2); // 9B and 9C, not 9A itself
            saveScreenshot(j, QStringLiteral("JoinLessonWindow-birlestir"));
            j.classes()->setChecked(s.b, true);
            j.classes()->setChecked(s.c, true);
            QTest::mouseClick(j.findChild<QPushButton*>(QStringLiteral("JoinButton")), Qt::LeftButton);
        });
        QTest::mouseClick(w.joinButton(), Qt::LeftButton);
        QCOMPARE(column(c.week1List, 0), QStringList{"MAT DERSİ (9A, 9B, 9C)"});
        QCOMPARE(f.assignments().leadOf(own), RowKey(lead));
        QCOMPARE(f.assignments().membersOf(lead).size(), 2);
        QCOMPARE(count(s.t.db(), QStringLiteral("TABLO_ATAMA"), QStringLiteral("SOD_ID <> %1").arg(lead)), 0);
        w.stepClass(ClassCoursesWindow::UpDownButton::Next);
        QCOMPARE(column(c.week1List, 0), QStringList{"MAT DERSİ (9A, 9B, 9C)"});

        // From 9B's joined row: the window opens on the lead's lesson, 9B and 9C ticked; untick 9C.
        QVERIFY(chooseData(c.week1List, own));
        whenModal<JoinLessonWindow>([&](JoinLessonWindow& j) {
            QCOMPARE(j.lead(), lead);
            QCOMPARE(j.classes()->checked(), (QVector<int>{s.b, s.c}));
            j.classes()->setChecked(s.c, false);
            j.join();
        });
        w.joinLesson();
        QCOMPARE(f.assignments().membersOf(lead), QVector<RowKey>{own});
        w.stepClass(ClassCoursesWindow::UpDownButton::Next);
        QCOMPARE(column(c.week1List, 0), QStringList{"MAT DERSİ"});
        QVERIFY(count(s.t.db(), QStringLiteral("TABLO_ATAMA"),
                      QStringLiteral("SOD_ID NOT IN (%1, %2)").arg(lead).arg(own)) > 0);
    }

    // "Ek Öğretmenler...": opened from a joined row, the window works on the lesson's lead row, leaves the
    // lesson's own teacher out and shows the further teachers it has; saving replaces them in list order, and
    // a teacher deleted while the window is open leaves the lesson as it was, with a message.
    void furtherTeachersOfALesson() {
        School s;
        auto& f = s.t.factory();
        const int own = addTeacher(f, QStringLiteral("ALİ"), QStringLiteral("AL"));
        const int ayse = addTeacher(f, QStringLiteral("AYŞE"), QStringLiteral("AY"));
        const int cem = addTeacher(f, QStringLiteral("CEM"), QStringLiteral("CE"));
        const int lead = addAssignment(f, s.a, own, s.mat4);
        const int member = addAssignment(f, s.b, -1, s.mat4);
        QVERIFY(f.assignments().setJoinedClasses(lead, {s.b}).isEmpty());
        ClassCoursesWindow w(s.t.ctx());
        w.refreshLists();
        w.chooseFurtherTeachers(); // nothing selected: told so, nothing opens
        QCOMPARE(s.t.prompts().lastText(),
                 QStringLiteral("Önce ek öğretmen verilecek dersi listeden seçiniz."));
        w.stepClass(ClassCoursesWindow::UpDownButton::Next);
        QVERIFY(chooseData(w.controls().week1List, member));
        whenModal<FurtherTeachersWindow>([&](FurtherTeachersWindow& t) {
            QCOMPARE(t.lead(), lead);
            QCOMPARE(t.teachers()->count(), 2); // AYŞE and CEM, not ALİ
            QVERIFY(t.checked().isEmpty());
            t.setChecked(cem, true);
            t.setChecked(ayse, true);
            saveScreenshot(t, QStringLiteral("FurtherTeachersWindow-ek-ogretmenler"));
            QTest::mouseClick(t.findChild<QPushButton*>(QStringLiteral("SaveButton")), Qt::LeftButton);
            QVERIFY(!t.isVisible());
        });
        QTest::mouseClick(w.furtherTeachersButton(), Qt::LeftButton);
        QCOMPARE(f.assignments().furtherTeachers(lead), (QVector<RowKey>{ayse, cem}));
        QVERIFY(f.assignments().furtherTeachers(member).isEmpty());

        w.stepClass(ClassCoursesWindow::UpDownButton::Previous);
        QVERIFY(chooseData(w.controls().week1List, lead));
        whenModal<FurtherTeachersWindow>([&](FurtherTeachersWindow& t) {
            QCOMPARE(t.checked(), (QVector<int>{ayse, cem}));
            t.setChecked(ayse, false);
            f.teachers().deleteTeacher(cem);
            t.save();
            QVERIFY(t.isVisible());
            t.reject();
        });
        w.chooseFurtherTeachers();
        QCOMPARE(s.t.prompts().lastText(), QStringLiteral("Ek öğretmenler kaydedilemedi: ders ya da seçilen "
                                                          "öğretmenlerden biri artık kayıtlı değil."));
        // Deleting CEM took him off; the unticked AYŞE was not written.
        QCOMPARE(f.assignments().furtherTeachers(lead), QVector<RowKey>{ayse});
        whenModal<FurtherTeachersWindow>([&](FurtherTeachersWindow& t) {
            QCOMPARE(t.teachers()->count(), 1);
            t.setChecked(ayse, false);
            t.save();
        });
        w.chooseFurtherTeachers();
        QVERIFY(f.assignments().furtherTeachers(lead).isEmpty());
    }

    // The group windows: "Grup Kaydı" adds a group (an empty name or one the class has is refused), a lesson
    // is given to a group and back to the whole class, and a deleted group leaves its lessons to the class.
    void groupsOfAClass() {
        School s;
        auto& f = s.t.factory();
        const int lesson = addAssignment(f, s.a, -1, s.fiz);
        ClassGroupsWindow w(s.t.ctx(), s.a);
        QCOMPARE(w.lessonList()->topLevelItemCount(), 1);
        QCOMPARE(w.lessonList()->topLevelItem(0)->text(2), QStringLiteral("Bütün sınıf"));
        for (const QString& name : {QStringLiteral(" "), QStringLiteral("ALMANCA"), QStringLiteral("almanca"),
                                    QStringLiteral("ALM;FRA")}) {
            whenModal<GroupEntryWindow>([&](GroupEntryWindow& g) {
                g.nameEdit()->setText(name);
                g.divisionSpin()->setValue(1);
                g.save();
                if (g.isVisible()) g.reject();
            });
            w.addGroup();
        }
        QCOMPARE(s.t.prompts().texts(),
                 (QStringList{"'Grup Adı' kısmı boş bırakılamaz.", "Bu sınıfın aynı isimli bir grubu var.",
                              "Grup adında noktalı virgül (;) kullanılamaz."}));
        QCOMPARE(column(w.groupList(), 0), QStringList{"ALMANCA"});
        const int group = int(f.classes().groups(s.a).front().index);
        w.groupList()->setCurrentItem(w.groupList()->topLevelItem(0));
        w.lessonList()->setCurrentItem(w.lessonList()->topLevelItem(0));
        w.giveToGroup();
        QCOMPARE(f.assignments().groupsOf(lesson), QVector<RowKey>{group});
        QCOMPARE(w.lessonList()->topLevelItem(0)->text(2), QStringLiteral("ALMANCA"));
        saveScreenshot(w, QStringLiteral("ClassGroupsWindow-gruplar"));
        w.lessonList()->setCurrentItem(w.lessonList()->topLevelItem(0));
        w.giveToClass();
        QVERIFY(f.assignments().groupsOf(lesson).isEmpty());
        QVERIFY(f.assignments().setGroups(lesson, {group}));
        w.groupList()->setCurrentItem(w.groupList()->topLevelItem(0));
        w.deleteGroup();
        QCOMPARE(w.groupList()->topLevelItemCount(), 0);
        QCOMPARE(w.lessonList()->topLevelItem(0)->text(2), QStringLiteral("Bütün sınıf"));
    }

    void copyAndPasteOfAClassesCourses() {
        School s;
        auto& f = s.t.factory();
        const int teacher = addTeacher(f, QStringLiteral("AY"), QStringLiteral("A1"));
        addAssignment(f, s.a, teacher, s.mat4, 0);
        addAssignment(f, s.a, teacher, s.mat2, 3);
        addAssignment(f, s.a, -1, s.fiz, 0);
        const int old = addAssignment(f, s.b, teacher, s.fiz, 1);
        ClassCoursesWindow w(s.t.ctx());
        w.refreshLists();

        // Paste before anything was copied changes nothing.
        w.stepClass(ClassCoursesWindow::UpDownButton::Next);
        const QString before = dumpCoreTables(s.t.db());
        QTest::mouseClick(w.controls().pasteButton, Qt::LeftButton);
        QCOMPARE(dumpCoreTables(s.t.db()), before);

        // Copy 9A, paste on 9B: 9B takes exactly 9A's courses in every week, without teachers.
        w.stepClass(ClassCoursesWindow::UpDownButton::Previous);
        QTest::mouseClick(w.controls().copyButton, Qt::LeftButton);
        QCOMPARE(w.copiedClass(), s.a);
        w.pasteClass(); // onto itself: nothing
        QCOMPARE(dumpCoreTables(s.t.db()), before);
        // Pasting asks first, naming the shown class and its rows; "Hayır" (the default) changes nothing.
        w.stepClass(ClassCoursesWindow::UpDownButton::Next);
        s.t.prompts().answers << false;
        w.pasteClass();
        QCOMPARE(s.t.prompts().texts(),
                 QStringList{
                     QStringLiteral("'9B' sınıfının 1 ders kaydı, öğretmenleri ve yerleşimleriyle birlikte "
                                    "silinecek; yerine '9A' sınıfının dersleri öğretmensiz olarak konacak.\n"
                                    "Yapıştırmayı onaylıyor musunuz?")});
        QVERIFY(s.t.prompts().shown.first().defaultNo);
        QCOMPARE(count(s.t.db(), QStringLiteral("TABLO_SOD"), QStringLiteral("SINIF_ID = %1").arg(s.b)), 1);
        s.t.prompts().answers << true;
        w.pasteClass();
        const ResultSet rows = s.t.db().select(
            QStringLiteral("SELECT DERS_ID, HAFTA_NO, OGRETMEN_ID FROM TABLO_SOD WHERE SINIF_ID = %1 "
                           "ORDER BY HAFTA_NO, DERS_ID")
                .arg(s.b));
        QCOMPARE(rows.rows.size(), 3);
        QCOMPARE(rows.rows[0], (QVector<QVariant>{s.mat4, 0, -1}));
        QCOMPARE(rows.rows[1], (QVector<QVariant>{s.fiz, 0, -1}));
        QCOMPARE(rows.rows[2], (QVector<QVariant>{s.mat2, 3, -1}));
        QCOMPARE(count(s.t.db(), QStringLiteral("TABLO_ATAMA"), QStringLiteral("SOD_ID = %1").arg(old)), 0);
        QCOMPARE(column(w.controls().week1List, 0), (QStringList{"MAT DERSİ", "FİZ DERSİ"}));
        QCOMPARE(w.controls().week1TotalsLabel->text(), QStringLiteral("4 / 6"));
        // 9A keeps its rows and blocks.
        QCOMPARE(count(s.t.db(), QStringLiteral("TABLO_SOD"), QStringLiteral("SINIF_ID = %1").arg(s.a)), 3);
        // Onto a class without courses nothing goes, so nothing is asked: the courses come at once.
        s.t.prompts().clear();
        w.stepClass(ClassCoursesWindow::UpDownButton::Next);
        QCOMPARE(w.shownClass(), s.c);
        w.pasteClass();
        QVERIFY(s.t.prompts().shown.isEmpty());
        QCOMPARE(count(s.t.db(), QStringLiteral("TABLO_SOD"), QStringLiteral("SINIF_ID = %1").arg(s.c)), 3);

        // A remembered class deleted since the copy is not pasted over the shown one, and nothing is asked.
        f.classes().deleteClass(s.a);
        s.t.prompts().clear();
        w.pasteClass();
        QVERIFY(s.t.prompts().shown.isEmpty());
        QCOMPARE(count(s.t.db(), QStringLiteral("TABLO_SOD"), QStringLiteral("SINIF_ID = %1").arg(s.c)), 3);
        QCOMPARE(w.copiedClass(), -1);
    }

    void pickerChoosesTheShownClass() {
        School s;
        ClassCoursesWindow w(s.t.ctx());
        w.refreshLists();
        whenModal<ClassPicker>([&](ClassPicker& p) {
            QVERIFY(choose(p.controls().recordList, QStringLiteral("9C")));
            p.chooseSelected();
        });
        w.chooseClass();
        QCOMPARE(w.shownClass(), s.c);
        whenModal<ClassPicker>([](ClassPicker& p) { p.reject(); });
        w.chooseClass();
        QCOMPARE(w.shownClass(), s.c);
    }

    // Giving a row moves it to the teacher's week list with its blocks and raises the total; taking it
    // back leaves it without a teacher and without blocks.
    void givingAndTakingRows() {
        School s;
        auto& f = s.t.factory();
        const int ay = addTeacher(f, QStringLiteral("AY"), QStringLiteral("A1"));
        const int bo = addTeacher(f, QStringLiteral("BO"), QStringLiteral("B1"));
        const int matA = addAssignment(f, s.a, -1, s.mat4, 0);
        addAssignment(f, s.b, -1, s.fiz, 0);
        addAssignment(f, s.c, -1, s.mat2, 2);
        addAssignment(f, s.c, bo, s.fiz, 0);
        TeacherCoursesWindow w(s.t.ctx());
        w.refreshLists();
        Ui::TeacherCoursesWindow& c = w.controls();
        QCOMPARE(w.shownTeacher(), ay);
        QCOMPARE(c.teacherNameEdit->text(), QStringLiteral("AY"));
        QCOMPARE(c.subjectEdit->text(), QStringLiteral("MATEMATİK"));
        QCOMPARE(c.week1List->topLevelItemCount(), 0);
        QCOMPARE(c.week1TotalsLabel->text(), QStringLiteral("Tanimlanan HDS = 0"));
        QCOMPARE(baseColour(c.week1List), kCream);
        QCOMPARE(column(c.withoutTeacherList, 0), (QStringList{"9B", "9A", "9C"})); // FİZ before MAT
        QCOMPARE(row(c.withoutTeacherList, 1), (QStringList{"9A", "MAT DERSİ", "4"}));

        QVERIFY(chooseData(c.withoutTeacherList, matA));
        QTest::mouseClick(c.giveRowButton, Qt::LeftButton);
        QCOMPARE(row(c.week1List, 0), (QStringList{"9A", "MAT DERSİ", "4"}));
        QCOMPARE(column(c.withoutTeacherList, 0), (QStringList{"9B", "9C"}));
        QCOMPARE(c.week1TotalsLabel->text(), QStringLiteral("Tanimlanan HDS = 4"));
        QCOMPARE(blockLengths(s.t.db(), matA), (QList<int>{2, 2}));

        QVERIFY(chooseData(c.week1List, matA));
        Q_EMIT c.week1List->itemDoubleClicked(c.week1List->currentItem(), 0);
        QCOMPARE(c.week1List->topLevelItemCount(), 0);
        QCOMPARE(c.withoutTeacherList->topLevelItemCount(), 3);
        QCOMPARE(c.week1TotalsLabel->text(), QStringLiteral("Tanimlanan HDS = 0"));
        QCOMPARE(blockLengths(s.t.db(), matA), QList<int>{});
        QCOMPARE(f.assignments().loadAssignment(matA).teachers, -1);

        w.stepTeacher(TeacherCoursesWindow::UpDownButton::Next);
        QCOMPARE(w.shownTeacher(), bo);
        QCOMPARE(column(c.week1List, 0), QStringList{"9C"});
        QCOMPARE(c.week1TotalsLabel->text(), QStringLiteral("Tanimlanan HDS = 2"));
        w.stepTeacher(TeacherCoursesWindow::UpDownButton::Next);
        QCOMPARE(w.shownTeacher(), bo);
    }

    void shortNameFilter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("empty") << "" << QStringList{"9B", "9A", "9C"};
        QTest::newRow("MA, lower case") << "ma" << QStringList{"9A", "9C"};
        QTest::newRow("Turkish letter") << "Fİ" << QStringList{"9B"};
        QTest::newRow("no match") << "KİM" << QStringList{};
        QTest::newRow("quote and percent are plain") << "M'%" << QStringList{};
    }
    void shortNameFilter() {
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        School s;
        auto& f = s.t.factory();
        addTeacher(f, QStringLiteral("AY"), QStringLiteral("A1"));
        addAssignment(f, s.a, -1, s.mat4, 0);
        addAssignment(f, s.b, -1, s.fiz, 0);
        addAssignment(f, s.c, -1, s.mat2, 5);
        TeacherCoursesWindow w(s.t.ctx());
        w.refreshLists();
        typeText(w.controls().shortNameFilterEdit, typed);
        QCOMPARE(column(w.controls().withoutTeacherList, 0), listed);
        w.refreshLists(); // the filter stays for the next showing
        QCOMPARE(column(w.controls().withoutTeacherList, 0), listed);
    }

    // Without a teacher in the school the week lists stay empty rather than showing the rows that
    // have none, and giving does nothing.
    void noTeacherShown() {
        School s;
        const int row = addAssignment(s.t.factory(), s.a, -1, s.mat4, 0);
        TeacherCoursesWindow w(s.t.ctx());
        w.refreshLists();
        QCOMPARE(w.shownTeacher(), -1);
        QCOMPARE(w.controls().week1List->topLevelItemCount(), 0);
        QCOMPARE(w.controls().week1TotalsLabel->text(), QStringLiteral("Tanimlanan HDS = 0"));
        QVERIFY(chooseData(w.controls().withoutTeacherList, row));
        w.giveRow();
        QCOMPARE(s.t.factory().assignments().loadAssignment(row).teachers, -1);
    }

    void teacherPickerChoosesTheShownTeacher() {
        School s;
        addTeacher(s.t.factory(), QStringLiteral("AY"), QStringLiteral("A1"));
        const int bo =
            addTeacher(s.t.factory(), QStringLiteral("BO"), QStringLiteral("B1"), QStringLiteral("FİZİK"));
        TeacherCoursesWindow w(s.t.ctx());
        w.refreshLists();
        whenModal<TeacherPicker>([](TeacherPicker& p) {
            typeText(p.controls().subjectFilterEdit, QStringLiteral("fiz"));
            QVERIFY(choose(p.controls().recordList, QStringLiteral("BO")));
            p.chooseSelected();
        });
        w.chooseTeacher();
        QCOMPARE(w.shownTeacher(), bo);
        QCOMPARE(w.controls().subjectEdit->text(), QStringLiteral("FİZİK"));
    }

    void screenshots() {
        TestContext t;
        fillSampleSchool(t.factory());
        ClassCoursesWindow classes(t.ctx());
        classes.refreshLists();
        saveScreenshot(classes, QStringLiteral("ClassCoursesWindow-sinif-ders"));
        QVERIFY(classes.controls().week1List->topLevelItemCount() > 0);
        QCOMPARE(textColour(classes.controls().week1TotalsLabel), kGreen); // the sample's hours add up
        TeacherCoursesWindow teachers(t.ctx());
        teachers.refreshLists();
        saveScreenshot(teachers, QStringLiteral("TeacherCoursesWindow-ogretmen-ders"));
        QVERIFY(teachers.controls().week1List->topLevelItemCount() > 0);
    }
};

QTEST_MAIN(TestAssignments)
#include "tst_assignments.moc"
