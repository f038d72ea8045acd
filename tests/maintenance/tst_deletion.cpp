// Deletion: "Kayıt Silme" from the main menu (question, one transaction, what stays), and the five
// choices of WeekDeletionWindow on a small loaded week.
#include "BackupWindow.h"
#include "MainWindow.h"
#include "MenuActions.h"
#include "Model.h"
#include "RecordDeletion.h"
#include "RecordDeletionCommand.h"
#include "SchoolFixture.h"
#include "TestContext.h"
#include "WeekDeletionWindow.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace torvik;
using namespace torvik::test;

namespace {

const QString kQuestion =
    QStringLiteral("Silme isleminden sonra bilgiler kaybolacaktır. Silmeyi onaylıyor musunuz?");
const QStringList kDeletedTables{"TABLO_ATAMA", "TABLO_DERS", "TABLO_OGRETMEN", "TABLO_SINIF_GIRIS_CIKIS",
                                 "TABLO_SINIF", "TABLO_SOD"};

// Four blocks of the loaded week (1 and 4 fixed, 3 unplaced) and a fifth slot beyond the count that
// no step may touch; teachers with closed hours in the loaded week 1 and in week 0.
std::unique_ptr<Model> loadedWeek() {
    auto m = std::make_unique<Model>();
    m->run.currentWeek = 1;
    m->run.firstPhasePosition = 7;
    m->run.runResult = 1;
    struct {
        int fixed, placed, day, hour;
    } const blocks[] = {{1, 1, 2, 3}, {0, 1, 4, 5}, {0, 0, -1, -1}, {1, 1, 1, 1}, {1, 1, 6, 6}};
    for (int i = 1; i <= 5; ++i) {
        Block& e = m->blocks[i];
        e.id = 100 + i;
        e.fixed = blocks[i - 1].fixed;
        e.placed = e.visited = blocks[i - 1].placed;
        e.day = blocks[i - 1].day;
        e.hour = blocks[i - 1].hour;
    }
    m->blockCount = 4;
    for (int t = 1; t <= 3; ++t) {
        Teacher& o = m->teachers[t];
        for (auto& week : o.openHours)
            for (auto& day : week) day.fill(1);
        for (auto& day : o.freeGrid) day.fill(1);
        for (const auto& [d, h] : {std::pair{1, 1}, std::pair{3, 5 + t}}) {
            o.openHours[1][d][h] = 0;
            o.freeGrid[d][h] = 0;
            o.classGrid[d][h] = -1;
        }
        o.openHours[0][2][2] = 0;
    }
    m->teacherCount = 2;
    return m;
}

// placed, fixed, day, hour, visited of block i.
QString state(const Model& m, int i) {
    const Block& e = m.blocks[i];
    return QStringLiteral("%1,%2,%3,%4,%5").arg(e.placed).arg(e.fixed).arg(e.day).arg(e.hour).arg(e.visited);
}

int closedHours(const Model& m, int teacher, int week) {
    int n = 0;
    for (int d = 1; d <= kDays; ++d)
        for (int h = 1; h <= kHours; ++h) n += m.teachers[teacher].openHours[week][d][h] == 0;
    return n;
}

// The choices in the order of the window's radio buttons, 1 to 5.
QRadioButton* radio(WeekDeletionWindow& w, int n) {
    static const char* const names[] = {"allButton", "allButClosedHoursButton", "closedHoursButton",
                                        "fixedLessonsButton", "unfixedLessonsButton"};
    return w.findChild<QRadioButton*>(QLatin1String(names[n - 1]));
}

// Clicks on the round indicator, which a short caption leaves far from the button's centre.
void choose(WeekDeletionWindow& w, int n) {
    QRadioButton* b = radio(w, n);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

} // namespace

class TestDeletion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { isolateSettings(); }

    void deleteAllAnsweredNoDeletesNothing();
    void deleteAllFromMenuKeepsHoursAndConstraints();
    void deleteAllFailureRollsBackEveryTable();
    void backupEntryOpensTheBackupWindow();
    void choicesDeleteTheirParts_data();
    void choicesDeleteTheirParts();
    void tamamWithoutChoiceDeletesNothing();
    void windowKeepsItsLastChoice();
    void screenshot();
};

void TestDeletion::deleteAllAnsweredNoDeletesNothing() {
    School s;
    fillSchool(s.db());
    const QStringList before = dumpTables(s.db());
    QVERIFY(!confirmAndDeleteAllRecords(s.ctx(), nullptr));
    QCOMPARE(s.prompts().texts(), QStringList{kQuestion});
    QCOMPARE(s.prompts().shown.first().kind, QStringLiteral("yesNo"));
    QVERIFY(s.prompts().shown.first().defaultNo); // Enter never wipes the data
    QCOMPARE(dumpTables(s.db()), before);
}

void TestDeletion::deleteAllFromMenuKeepsHoursAndConstraints() {
    School s;
    fillSchool(s.db());
    MainWindow form(s.ctx());
    installMenuActions(form);
    s.prompts().answers.enqueue(true);
    form.openMenuEntry(QStringLiteral("deleteRecordsLabel"));
    QCOMPARE(s.prompts().texts(), (QStringList{kQuestion, "Bütün bilgiler silindi."}));
    for (const QString& t : kDeletedTables) QCOMPARE(rowCount(s.db(), t), 0);
    QCOMPARE(rowCount(s.db(), "TABLO_SAAT"), 2);
    QCOMPARE(rowCount(s.db(), "TABLO_DERS_VS_DERS_KISITLAMA"), 1);
    QCOMPARE(rowCount(s.db(), "TABLO_DERS_SAATI_KISITLAMA"), 1);
    QCOMPARE(rowCount(s.db(), "OGRETMEN_CARSAF"), 1);
    QCOMPARE(rowCount(s.db(), "TABLO_GUN"), 7);
}

void TestDeletion::deleteAllFailureRollsBackEveryTable() {
    School s;
    fillSchool(s.db());
    // The fifth of the six deletions fails; the four before it must come back.
    s.db().exec(QStringLiteral("DROP TABLE TABLO_SINIF"));
    const QStringList before = dumpTables(s.db());
    s.prompts().answers.enqueue(true);
    QVERIFY(!confirmAndDeleteAllRecords(s.ctx(), nullptr));
    QCOMPARE(s.prompts().textsOf("error").size(), 1);
    QVERIFY(s.prompts().lastText().contains(QStringLiteral("hiçbir kayıt silinmedi")));
    QVERIFY(!s.prompts().texts().contains(QStringLiteral("Bütün bilgiler silindi.")));
    QCOMPARE(dumpTables(s.db()), before);
    QVERIFY(!s.db().inTransaction());
}

void TestDeletion::backupEntryOpensTheBackupWindow() {
    School s;
    MainWindow form(s.ctx());
    installMenuActions(form);
    bool shownModally = false;
    QTimer::singleShot(0, &form, [&] {
        auto* w = qobject_cast<BackupWindow*>(QApplication::activeModalWidget());
        shownModally = w != nullptr;
        if (w) w->closeWindow();
    });
    form.openMenuEntry(QStringLiteral("backupLabel"));
    QVERIFY(shownModally);
    QVERIFY(form.findChild<BackupWindow*>());
}

void TestDeletion::choicesDeleteTheirParts_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("blocks"); // blocks 1 to 5 afterwards
    QTest::addColumn<bool>("hoursOpened");
    QTest::addColumn<bool>("runReset");
    const QString gone = QStringLiteral("0,0,-1,-1,0");
    const QString e1 = QStringLiteral("1,1,2,3,1"), e2 = QStringLiteral("1,0,4,5,1"),
                  e4 = QStringLiteral("1,1,1,1,1");
    const QString beyond = QStringLiteral("1,1,6,6,1");
    QTest::newRow("Tüm Atamayı Sil") << 1 << QStringList{gone, gone, gone, gone, beyond} << true << true;
    QTest::newRow("Kapatmalar Hariç Tüm Atamayı Sil")
        << 2 << QStringList{gone, gone, gone, gone, beyond} << false << true;
    QTest::newRow("Kapatmaları Sil") << 3 << QStringList{e1, e2, gone, e4, beyond} << true << false;
    QTest::newRow("Çakılı Dersleri Sil") << 4 << QStringList{gone, e2, gone, gone, beyond} << false << false;
    QTest::newRow("Çakılı Olmayan Dersleri Sil")
        << 5 << QStringList{e1, gone, gone, e4, beyond} << false << false;
}

void TestDeletion::choicesDeleteTheirParts() {
    QFETCH(int, button);
    QFETCH(QStringList, blocks);
    QFETCH(bool, hoursOpened);
    QFETCH(bool, runReset);
    auto m = loadedWeek();
    WeekDeletionWindow w(*m);
    w.show();
    choose(w, button);
    QTest::mouseClick(w.findChild<QPushButton*>("okButton"), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));

    QStringList after;
    for (int i = 1; i <= 5; ++i) after << state(*m, i);
    QCOMPARE(after, blocks);
    QCOMPARE(m->run.firstPhasePosition, runReset ? 0 : 7);
    QCOMPARE(m->run.runResult, runReset ? 0 : 1);
    for (int t = 1; t <= 2; ++t) {
        QCOMPARE(closedHours(*m, t, 1), hoursOpened ? 0 : 2);
        QCOMPARE(closedHours(*m, t, 0), 1); // another week keeps its closed hour
        const Teacher& o = m->teachers[t];
        QCOMPARE(o.classGrid[1][1], hoursOpened ? 0 : -1);
        QCOMPARE(int(o.freeGrid[3][5 + t]), hoursOpened ? 1 : 0);
    }
    QCOMPARE(closedHours(*m, 3, 1), 2); // a slot beyond the teacher count
}

void TestDeletion::tamamWithoutChoiceDeletesNothing() {
    auto m = loadedWeek();
    const auto before = std::make_unique<Model>(*m);
    WeekDeletionWindow w(*m);
    w.show();
    for (int n = 1; n <= 5; ++n) QVERIFY(!radio(w, n)->isChecked());
    QCOMPARE(w.choice(), ModelDeletionChoice::None);
    w.deleteChosenPart();
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QVERIFY(m->blocks == before->blocks);
    QVERIFY(m->teachers == before->teachers);
    QVERIFY(m->run == before->run);
}

void TestDeletion::windowKeepsItsLastChoice() {
    auto m = loadedWeek();
    WeekDeletionWindow w(*m);
    w.show();
    choose(w, 4);
    w.deleteChosenPart();
    w.show();
    QCOMPARE(w.choice(), ModelDeletionChoice::FixedLessons);
    QVERIFY(radio(w, 4)->isChecked());
}

void TestDeletion::screenshot() {
    auto m = loadedWeek();
    WeekDeletionWindow w(*m);
    QCOMPARE(w.size(), QSize(283, 281));
    QCOMPARE(w.windowTitle(), QStringLiteral("Silmek İstediğiniz  Bölümü Seçiniz"));
    QStringList captions;
    for (int n = 1; n <= 5; ++n) captions << radio(w, n)->text();
    QCOMPARE(captions, (QStringList{"Tüm Atamayı Sil", "Kapatmalar Hariç Tüm Atamayı Sil", "Kapatmaları Sil",
                                    "Çakılı Dersleri Sil", "Çakılı Olmayan Dersleri Sil"}));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    saveScreenshot(w, QStringLiteral("WeekDeletionWindow"));
}

QTEST_MAIN(TestDeletion)
#include "tst_deletion.moc"
