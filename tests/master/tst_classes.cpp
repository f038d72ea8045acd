// The class windows: the week-0 list with its count and order, the lesson-hour legend, the entry
// window's two messages, its hour fields with copy and paste, deleting, and the class picker.
#include "ClassEntry.h"
#include "ClassList.h"
#include "ClassPicker.h"
#include "SampleSchool.h"
#include "Style.h"
#include "WindowFixture.h"
#include "ui_ClassEntry.h"
#include "ui_ClassList.h"
#include "ui_ClassPicker.h"

#include <QComboBox>
#include <QHeaderView>

using namespace torvik;
using namespace torvik::test;

namespace {

// One day's attendance for fillEntry. Days run from 1 to 7 with Monday first, so {6, 1, 8} means
// Saturday from lesson hour 1 to hour 8.
struct Hours {
    int day, entry, exit;
};

// Fills the entry window as a user would, without confirming. All 14 hour fields are set to "0"
// before the given days are written, so a day not listed ends as 0 and 0 whatever the window held
// before. The field and level are combo box indexes, not record keys.
void fillEntry(ClassEntry& w, const QString& name, int field, int level, std::initializer_list<Hours> hours) {
    retype(w.controls().nameEdit, name);
    w.controls().studyFieldBox->setCurrentIndex(field);
    w.controls().levelBox->setCurrentIndex(level);
    for (int d = 1; d <= 7; ++d) {
        w.hourField(d, false)->setText(QStringLiteral("0"));
        w.hourField(d, true)->setText(QStringLiteral("0"));
    }
    for (const Hours& h : hours) {
        // The second argument of hourField picks the side of the day: false is the entry field,
        // true the exit field.
        w.hourField(h.day, false)->setText(QString::number(h.entry));
        w.hourField(h.day, true)->setText(QString::number(h.exit));
    }
}

// Reads the hour fields as 14 texts, entry then exit for each day, so day d sits at positions
// 2*(d-1) and 2*(d-1)+1. The raw texts are kept, which lets an empty field be told apart from "0".
QStringList hourTexts(ClassEntry& w) {
    QStringList texts;
    for (int d = 1; d <= 7; ++d) texts << w.hourField(d, false)->text() << w.hourField(d, true)->text();
    return texts;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test of the same name. Each test builds its own TestContext and reaches the database, the model
// and the recorded prompts through it. Expected row counts are absolute, so they hold only if that
// context starts without classes.
class TestClasses : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test, so the settings are isolated and the style is
    // in place before a window is built.
    void initTestCase() {
        isolateSettings();
        applyTorvikStyle(*qApp);
    }

    // "Ekle" end to end: the class gets six weekly rows, only week 0 carries the hours, and the list
    // shows the day ranges and the labels.
    void addedClassHasSixWeeklyRows() {
        TestContext t;
        ClassList w(t.ctx());
        w.FormShow();
        giveLessonHours(t.ctx().model());
        QCOMPARE(w.controls().countLabel->text(), QStringLiteral("Kayıtlı Sinif Sayısı :0"));
        // The handler has to be registered before addNew, because the window opens inside that
        // call and the checks on the list come only after it has returned.
        whenModal<ClassEntry>([](ClassEntry& e) {
            fillEntry(e, QStringLiteral("12-fi"), 2, 3, {{1, 2, 7}, {6, 1, 8}});
            // Typing "12-fi" gives "12-Fİ": the name is put in capitals by Turkish rules, where a
            // small i becomes a dotted İ.
            QCOMPARE(e.controls().nameEdit->text(), QStringLiteral("12-Fİ"));
            QTest::mouseClick(e.controls().confirmButton, Qt::LeftButton);
        });
        w.addNew();
        QVERIFY(t.prompts().shown.isEmpty());
        // Only one class exists at this point, so the first key found is the key of the class just
        // added.
        const int key = t.db().scalar(QStringLiteral("SELECT \"INDEX\" FROM TABLO_SINIF")).toInt();
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_SINIF_GIRIS_CIKIS"),
                       QStringLiteral("SINIF_ID = %1").arg(key)),
                 6);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_SINIF_GIRIS_CIKIS"),
                       QStringLiteral("HAFTA_NO = 0 AND PAZARTESI_GIRIS = 2 AND PAZARTESI_CIKIS = 7 AND "
                                      "CUMARTESI_GIRIS = 1 AND CUMARTESI_CIKIS = 8")),
                 1);
        // The other five of the six rows are weeks above 0, and their Monday and Saturday exits
        // must be 0 although the window was given 7 and 8.
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_SINIF_GIRIS_CIKIS"),
                       QStringLiteral("HAFTA_NO > 0 AND PAZARTESI_CIKIS = 0 AND CUMARTESI_CIKIS = 0")),
                 5);
        // The first three columns are name, field and level, and the days start at column 3.
        // Saturday is therefore column 3 + 5 = 8, where "1 - 8" stands. A day with 0 and 0 shows
        // as an empty cell, not as "0 - 0".
        QCOMPARE(row(w.controls().recordList, 0),
                 (QStringList{"12-Fİ", "SAY", "L3", "2 - 7", "", "", "", "", "1 - 8", "", ""}));
        QCOMPARE(w.controls().countLabel->text(), QStringLiteral("Kayıtlı Sinif Sayısı :1"));
        QCOMPARE(t.factory().classes().loadClass(key).type, 0);
    }

    // Both results of the check are shown, the name message first, and the window stays open.
    void confirmShowsEveryMessageInOrder_data() {
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QStringList>("messages");
        const QString taken = QStringLiteral("Aynı isimli birden fazla sınıf kaydedemezsiniz.");
        const QString empty = QStringLiteral("'Sınıf Adı' kısmı boş bırakılamaz.");
        const QString hours = QStringLiteral("Ders Saatleri Yanliş Girilmiş");
        // An entry of 8 with an exit of 5 fails because the day would end before it begins.
        QTest::newRow("bad hours and a taken name") << false << "9A" << 8 << 5 << QStringList{taken, hours};
        // This row and the "exit of 16" row mark the upper bound from both sides: 17 is refused
        // and 16 accepted.
        QTest::newRow("empty name and an exit of 17") << false << "" << 1 << 17 << QStringList{empty, hours};
        QTest::newRow("negative entry") << false << "9C" << -1 << 4 << QStringList{hours};
        QTest::newRow("exit of 16, free name") << false << "9C" << 1 << 16 << QStringList{};
        // The class being changed must not count as a duplicate of itself, so "9B" is free for its
        // own record while "9A" in the next row is not. Hours of 0 and 0 also pass, as a day
        // without attendance.
        QTest::newRow("change keeping its own name") << true << "9B" << 0 << 0 << QStringList{};
        QTest::newRow("change onto a taken name, bad hours")
            << true << "9A" << 3 << 2 << QStringList{taken, hours};
    }
    void confirmShowsEveryMessageInOrder() {
        QFETCH(bool, change);
        QFETCH(QString, name);
        QFETCH(int, entry);
        QFETCH(int, exit);
        QFETCH(QStringList, messages);
        TestContext t;
        addClass(t.factory(), QStringLiteral("9A"));
        const int b = addClass(t.factory(), QStringLiteral("9B"));
        // Attended hours without a clock time bring a message of their own, which would break the
        // rows that expect no message, such as the one with hours 1 to 16.
        giveLessonHours(t.ctx().model());
        ClassEntry e(t.ctx());
        // A change starts from the week-0 row of "9B", which is looked up by class key and week
        // and then loaded by its own row key. A new class needs only the week number.
        if (change)
            e.prepareChange(
                t.factory().attendance().loadWeeklyRow(t.factory().attendance().findWeeklyRow(b, 0)));
        else
            e.prepareNew(0);
        fillEntry(e, name, 1, 1, {{3, entry, exit}});
        // The window is shown without a modal loop and confirm is called directly, so its
        // visibility afterwards tells whether confirm closed it.
        e.show();
        e.confirm();
        QCOMPARE(t.prompts().texts(), messages);
        QCOMPARE(e.confirmed(), messages.isEmpty());
        QCOMPARE(e.isVisible(), !messages.isEmpty());
        // A refused confirm must leave the typed name and hours as they were, so the user can
        // correct them without starting again.
        QCOMPARE(e.controls().nameEdit->text(), name);
        QCOMPARE(e.hourField(3, true)->text(), QString::number(exit));
    }

    // Text that isn't a whole number is reported by day and side: field (4, true) is named
    // "Perşembe çıkış saati", and the message quotes the "5x". The field keeps that text, the
    // window stays visible and nothing counts as confirmed.
    void hourFieldWithoutANumberKeepsTheWindowOpen() {
        TestContext t;
        ClassEntry e(t.ctx());
        e.prepareNew(0);
        fillEntry(e, QStringLiteral("9A"), 1, 1, {});
        e.hourField(4, true)->setText(QStringLiteral("5x"));
        e.show();
        e.confirm();
        QCOMPARE(t.prompts().texts(),
                 QStringList{"'5x' geçerli bir tam sayı değil. Lütfen 'Perşembe çıkış saati' alanına bir tam "
                             "sayı yazınız."});
        QVERIFY(e.isVisible());
        QVERIFY(!e.confirmed());
        QCOMPARE(e.hourField(4, true)->text(), QStringLiteral("5x"));
    }

    // Paste before any copy empties the fields (and then the confirm names the empty field); a copy
    // carries one class's hours over to the next.
    void copyAndPasteOfTheHours() {
        TestContext t;
        ClassEntry e(t.ctx());
        // A newly built window starts with "0" in all 14 hour fields, while no study field is
        // chosen yet (index -1).
        QCOMPARE(hourTexts(e), QStringList(14, QStringLiteral("0")));
        QCOMPARE(e.controls().studyFieldBox->currentIndex(), -1);
        QCOMPARE(e.controls().levelBox->count(), 11);
        e.pasteHours();
        QCOMPARE(hourTexts(e), QStringList(14, QString()));
        // prepareNew leaves the hour fields alone: they are still empty from the paste when
        // confirm runs. Although all 14 are empty, only the first one, Monday's entry, is
        // reported.
        e.prepareNew(0);
        e.controls().nameEdit->setText(QStringLiteral("9A"));
        e.confirm();
        QCOMPARE(t.prompts().texts(),
                 QStringList{"'P.tesi giriş saati' alanı boş bırakılamaz. Lütfen bir tam sayı yazınız."});

        fillEntry(e, QStringLiteral("9A"), 0, 0, {{2, 3, 9}, {7, 1, 4}});
        const QStringList copied = hourTexts(e);
        e.copyHours();
        // The second fill sets every hour back to 0, so the values compared below can only come
        // from the paste: Tuesday 3 and 9, Sunday 1 and 4, and zeros elsewhere.
        fillEntry(e, QStringLiteral("9B"), 0, 0, {});
        e.pasteHours();
        QCOMPARE(hourTexts(e), copied);
    }

    // A new name keeps the placements; new attendance hours rebuild them, after a question that says
    // how many placed lessons go ("Hayır" the default and nothing written on it).
    void changeRebuildsOnlyForNewHours_data() {
        QTest::addColumn<bool>("newHours");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("listed"); // Monday's cell in the list afterwards
        QTest::newRow("name only") << false << false << "1 - 8";
        QTest::newRow("hours, Evet") << true << true << "1 - 6";
        QTest::newRow("hours, Hayır") << true << false << "1 - 8";
    }
    void changeRebuildsOnlyForNewHours() {
        QFETCH(bool, newHours);
        QFETCH(bool, answer);
        QFETCH(QString, listed);
        TestContext t;
        giveLessonHours(t.ctx().model());
        auto& f = t.factory();
        const int classes = addClass(f, QStringLiteral("9A"));
        // The course has 4 hours split as 22, which gives two blocks of 2 hours each.
        const int assignments =
            addAssignment(f, classes, addTeacher(f, QStringLiteral("AY"), QStringLiteral("A1")),
                          addCourse(f, QStringLiteral("MAT"), 4, 22), 2);
        // Without a WHERE clause this marks both blocks as placed, and at the same day and hour.
        // The clash doesn't matter here, since the test looks only at the placed flag, the block
        // lengths and the number 2 in the question.
        t.db().exec(QStringLiteral("UPDATE TABLO_ATAMA SET GUN_ID = 3, SAAT_ID = 4, YERLESTIMI = 1"));
        ClassList w(t.ctx());
        w.FormShow();
        QVERIFY(choose(w.controls().recordList, QStringLiteral("9A")));
        whenModal<ClassEntry>([newHours](ClassEntry& e) {
            QCOMPARE(e.controls().nameEdit->text(), QStringLiteral("9A"));
            QCOMPARE(e.controls().studyFieldBox->currentText(), QStringLiteral("SAY"));
            QCOMPARE(e.hourField(1, true)->text(), QStringLiteral("8"));
            retype(e.controls().nameEdit, QStringLiteral("9Aİ"));
            if (newHours) e.hourField(1, true)->setText(QStringLiteral("6"));
            QTest::mouseClick(e.controls().confirmButton, Qt::LeftButton);
        });
        // The answer is queued before the call that may ask for it. In the "name only" row it
        // stays unused, because no question is shown.
        t.prompts().answers << answer;
        w.changeSelected();
        // A refusal drops the whole change, not just the hours. After "Hayır" the list must show
        // the old name "9A" together with the old "1 - 8", even though the name was retyped too.
        const bool stored = !newHours || answer;
        if (newHours) {
            QCOMPARE(t.prompts().texts(),
                     QStringList{QStringLiteral("Sınıfın ders saatleri değişti: yerleşmiş 2 ders yerinden "
                                                "alınacak.\nDeğişiklik kaydedilsin mi?")});
            QVERIFY(t.prompts().shown.first().defaultNo);
        } else {
            QVERIFY(t.prompts().shown.isEmpty());
        }
        QCOMPARE(row(w.controls().recordList, 0).mid(0, 4),
                 (QStringList{stored ? "9Aİ" : "9A", "SAY", "L1", listed}));
        // Fresh blocks after a rebuild; placed ones (marked -1 by blockLengths) otherwise.
        QCOMPARE(blockLengths(t.db(), assignments),
                 (newHours && answer ? QList<int>{2, 2} : QList<int>{-1, 2, -1, 2}));
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_ATAMA"), QStringLiteral("YERLESTIMI = 1")),
                 newHours && answer ? 0 : 2);
    }

    // "Boş Saatler": the forms count only with the option on, a new class is stored with them, a change
    // shows and replaces them, and a change of the name alone keeps them.
    void freeHoursOfAClass() {
        TestContext t;
        giveLessonHours(t.ctx().model());
        ClassList w(t.ctx());
        w.FormShow();
        whenModal<ClassEntry>([](ClassEntry& e) {
            fillEntry(e, QStringLiteral("9A"), 1, 1, {{1, 1, 8}});
            auto& c = e.controls();
            // Two switches control the limit field: it is enabled only when the free hours box is
            // checked and the limit button is chosen as well. Checking the box alone enables the
            // buttons but not the number.
            c.freeHoursBox->setChecked(false);
            QVERIFY(!c.edgesButton->isEnabled() && !c.holeLimitSpin->isEnabled());
            c.freeHoursBox->setChecked(true);
            QVERIFY(c.edgesButton->isEnabled() && !c.holeLimitSpin->isEnabled());
            c.limitButton->setChecked(true);
            QVERIFY(c.holeLimitSpin->isEnabled());
            c.holeLimitSpin->setValue(2);
            c.startsAtEntryBox->setChecked(true);
            QTest::mouseClick(c.confirmButton, Qt::LeftButton);
        });
        w.addNew();
        const int key = t.db().scalar(QStringLiteral("SELECT \"INDEX\" FROM TABLO_SINIF")).toInt();
        // The three values are the option itself, the limit on holes and the start at the entry
        // hour, as set in the window above.
        QCOMPARE(t.factory().classes().freeHours(key), (ClassFreeHours{true, 2, true}));

        QVERIFY(choose(w.controls().recordList, QStringLiteral("9A")));
        whenModal<ClassEntry>([](ClassEntry& e) {
            auto& c = e.controls();
            // Reopening the class must show the stored values before they are altered, which
            // proves that they are read back and not just written.
            QVERIFY(c.freeHoursBox->isChecked() && c.limitButton->isChecked() && c.startsAtEntryBox->isChecked());
            QCOMPARE(c.holeLimitSpin->value(), 2);
            c.anyHolesButton->setChecked(true);
            c.startsAtEntryBox->setChecked(false);
            QTest::mouseClick(c.confirmButton, Qt::LeftButton);
        });
        w.changeSelected();
        // A limit of -1 stands for any number of holes, so it isn't mistaken for a limit of 0.
        QCOMPARE(t.factory().classes().freeHours(key), (ClassFreeHours{true, -1, false}));

        QVERIFY(choose(w.controls().recordList, QStringLiteral("9A")));
        whenModal<ClassEntry>([](ClassEntry& e) {
            QVERIFY(e.controls().anyHolesButton->isChecked());
            // Clearing the box resets the whole setting: the stored value must equal a default
            // ClassFreeHours, whatever the buttons below it still show.
            e.controls().freeHoursBox->setChecked(false);
            QTest::mouseClick(e.controls().confirmButton, Qt::LeftButton);
        });
        w.changeSelected();
        QCOMPARE(t.factory().classes().freeHours(key), ClassFreeHours{});
    }

    // Hours a class attends without a clock time in "Ders Saatleri" are named after the class is stored.
    void hoursWithoutClockTimesAreNamed_data() {
        QTest::addColumn<int>("timed"); // hours 1..timed have clock times
        QTest::addColumn<QString>("named");
        QTest::newRow("all timed") << 16 << "";
        // With hours 1 to 7 timed, Monday's 1 to 10 leaves 8 to 10 and Saturday's 1 to 8 leaves
        // only 8. Weekdays and weekend are named apart, and a single hour is written without a
        // dash.
        QTest::newRow("7 timed") << 7 << "hafta içi 8-10; hafta sonu 8";
        QTest::newRow("none") << 0 << "hafta içi 1-10; hafta sonu 1-8";
    }
    void hoursWithoutClockTimesAreNamed() {
        QFETCH(int, timed);
        QFETCH(QString, named);
        TestContext t;
        giveLessonHours(t.ctx().model(), timed);
        ClassEntry e(t.ctx());
        e.prepareNew(0);
        // Wednesday's 2 to 4 lies inside Monday's 1 to 10, so the weekday days are merged into one
        // range and it adds nothing to the text.
        fillEntry(e, QStringLiteral("9C"), 1, 1, {{1, 1, 10}, {3, 2, 4}, {6, 1, 8}});
        e.show();
        e.confirm();
        // The message is only a notice: the class is confirmed in every row, including the one
        // where none of its hours has a clock time.
        QVERIFY(e.confirmed());
        QCOMPARE(t.prompts().texts().size(), named.isEmpty() ? 0 : 1);
        if (!named.isEmpty())
            QVERIFY2(t.prompts().lastText().contains(named), qPrintable(t.prompts().lastText()));
    }

    // A refused delete must leave the core tables exactly as they were, which is checked by
    // comparing a full dump from before and after. An accepted one also removes what hangs on the
    // class, here its assignment and its weekly rows.
    void deleteAsksFirst() {
        TestContext t;
        auto& f = t.factory();
        const int a = addClass(f, QStringLiteral("9A"));
        addClass(f, QStringLiteral("9B"));
        addAssignment(f, a, addTeacher(f, QStringLiteral("AY"), QStringLiteral("A1")),
                      addCourse(f, QStringLiteral("MAT"), 4, 22), 1);
        ClassList w(t.ctx());
        w.FormShow();
        const QString before = dumpCoreTables(t.db());
        QVERIFY(choose(w.controls().recordList, QStringLiteral("9A")));
        t.prompts().answers.enqueue(false);
        w.deleteSelected();
        QCOMPARE(t.prompts().texts(), QStringList{"Sınıf Silinecek. Sınıfın Silinmesini Onaylayın."});
        QCOMPARE(dumpCoreTables(t.db()), before);

        t.prompts().answers.enqueue(true);
        // The row isn't chosen again, so the refusal above must have kept the selection on "9A".
        w.deleteSelected();
        QCOMPARE(column(w.controls().recordList, 0), QStringList{"9B"});
        // Two classes had 6 weekly rows each, so the 6 left belong to "9B".
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_SINIF_GIRIS_CIKIS")), 6);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_SOD")), 0);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_ATAMA")), 0);
    }

    void listOrderFollowsOnlyTheFirstTwoHeaders() {
        TestContext t;
        auto& f = t.factory();
        // The records are built by hand so that each class gets a different field: 1 is EA, 2 is
        // SAY and 3 is SÖZ. The names test the Turkish order, in which Ç is a letter after C, so
        // "CZ" comes before "ÇA".
        for (const auto& [name, field] : {std::pair{"ŞB", 1}, std::pair{"ÇA", 3}, std::pair{"CZ", 2}}) {
            AttendanceRecord r;
            r.schoolClass.name = QString::fromUtf8(name);
            r.schoolClass.field = field;
            r.schoolClass.level = 0;
            r.week = 0;
            f.attendance().addClassWithWeeks(r);
        }
        ClassList w(t.ctx());
        w.FormShow();
        QTreeWidget* list = w.controls().recordList;
        QCOMPARE(column(list, 0), (QStringList{"CZ", "ÇA", "ŞB"}));
        w.sortByColumn(1);
        QCOMPARE(column(list, 1), (QStringList{"EA", "SAY", "SÖZ"}));
        // Clicks on the level header and on day headers must change neither the order by field nor
        // the remembered sort index. By field the names stand as ŞB, CZ, ÇA, which differs from
        // the order by name, so a fallback to column 0 would be noticed.
        for (int header : {2, 3, 9, 10}) {
            Q_EMIT list->header()->sectionClicked(header);
            QCOMPARE(column(list, 0), (QStringList{"ŞB", "CZ", "ÇA"}));
        }
        QCOMPARE(w.sortIndex(), 1);
    }

    // The 64 read-only fields show the stored lesson-hour times and fill the model's tables.
    void lessonHourLegend() {
        TestContext t;
        fillSampleSchool(t.factory());
        ClassList w(t.ctx());
        w.FormShow();
        for (int i = 0; i < ClassList::kTimeFields; ++i) QVERIFY(!w.timeField(i)->isEnabled());
        // The fields come in four runs of 16: weekday starts from 0, weekday ends from 16, weekend
        // starts from 32 and weekend ends from 48. Field 49 is therefore the end of the second
        // weekend hour.
        QCOMPARE(w.timeField(0)->text(), QStringLiteral("08:00"));
        QCOMPARE(w.timeField(1)->text(), QStringLiteral("08:55"));
        QCOMPARE(w.timeField(16)->text(), QStringLiteral("08:45"));
        QCOMPARE(w.timeField(32)->text(), QStringLiteral("09:00"));
        QCOMPARE(w.timeField(49)->text(), QStringLiteral("10:30"));
        // The model counts from 1 where the window counts from 0. Field 49 matches hour 2 in
        // column 4 of the texts, and field 32 matches entry 33 of the lesson hours.
        QCOMPARE(t.ctx().model().lessonHourTexts[2][4], std::string("10:30"));
        QCOMPARE(t.ctx().model().lessonHours[33].label, std::string("09:00"));
        QCOMPARE(w.timeField(0)->parentWidget(), w.controls().weekdayTimesBox);
        QCOMPARE(w.timeField(63)->parentWidget(), w.controls().weekendTimesBox);
    }

    // Opens the same picker twice. The first pass filters by "9", which drops "10A", and returns
    // the key of the chosen class. The second shows that the filter text and its two rows are kept
    // between openings, and that cancelling gives a result with found set to false.
    void pickerFiltersAndReturnsTheChosenClass() {
        TestContext t;
        auto& f = t.factory();
        addClass(f, QStringLiteral("9A"));
        const int b = addClass(f, QStringLiteral("9B"));
        addClass(f, QStringLiteral("10A"));
        ClassPicker p(t.ctx());
        whenModal<ClassPicker>([](ClassPicker& d) {
            QCOMPARE(column(d.controls().recordList, 0), (QStringList{"9A", "9B", "10A"}));
            // The picker shows the field as its number, 2, where the class list shows the label
            // "SAY".
            QCOMPARE(row(d.controls().recordList, 0), (QStringList{"9A", "2", "0"}));
            typeText(d.controls().filterEdit, QStringLiteral("9"));
            QCOMPARE(column(d.controls().recordList, 0), (QStringList{"9A", "9B"}));
            QVERIFY(choose(d.controls().recordList, QStringLiteral("9B")));
            d.chooseSelected();
        });
        QCOMPARE(p.pickClassKey(), b);
        whenModal<ClassPicker>([](ClassPicker& d) {
            QCOMPARE(d.controls().filterEdit->text(), QStringLiteral("9"));
            QCOMPARE(d.controls().recordList->topLevelItemCount(), 2);
            d.reject();
        });
        QVERIFY(!p.pickClass().found);
    }

    void screenshot() {
        TestContext t;
        fillSampleSchool(t.factory());
        ClassList w(t.ctx());
        saveScreenshot(w, QStringLiteral("ClassList-siniflar"));
        // The check also protects the next step, which takes the first item of the list and would
        // have none to read if the list were empty.
        QVERIFY(w.controls().recordList->topLevelItemCount() > 0);
        ClassEntry e(t.ctx());
        // The data held by a list item is the key of a weekly row, not of the class, so it can go
        // straight to loadWeeklyRow.
        e.prepareChange(
            t.factory().attendance().loadWeeklyRow(itemData(w.controls().recordList->topLevelItem(0))));
        saveScreenshot(e, QStringLiteral("ClassEntry-sinif-ekle"));
    }
};

// The macro supplies main and the application object that qApp refers to. The moc file has to be
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestClasses)
#include "tst_classes.moc"
