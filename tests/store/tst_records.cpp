// Course, class and teacher records: the check codes and their messages, the lists, and the
// cascades that deleting or changing a record sets off.
#include "RecordFixture.h"

using namespace torvik;
using namespace torvik::test;

class TestRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { isolateSettings(); }

    // ---- courses ----

    void courseCheckCodes_data() {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("ownKey"); // 0: the MAT 4 row, 1: the MAT 6 row, -1 new
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("code");
        QTest::newRow("new: distribution before the duplicate") << false << -1 << "MAT" << 4 << 12 << 1;
        QTest::newRow("new: same short name, other hours") << false << -1 << "MAT" << 8 << 44 << 0;
        QTest::newRow("new: same variant, any name") << false << -1 << "MAT" << 4 << 13 << 2;
        QTest::newRow("new: all zero") << false << -1 << "BOŞ" << 0 << 0 << 0;
        QTest::newRow("changed: own row") << true << 0 << "MAT" << 4 << 22 << 0;
        QTest::newRow("changed: onto another variant") << true << 1 << "MAT" << 4 << 22 << 2;
        QTest::newRow("changed: bad distribution") << true << 0 << "MAT" << 4 << 5 << 1;
        QTest::newRow("changed: damaged table") << true << 0 << "FİZ" << 2 << 2 << 3;
    }
    void courseCheckCodes() {
        QFETCH(bool, changed);
        QFETCH(int, ownKey);
        QFETCH(QString, shortName);
        QFETCH(int, hours);
        QFETCH(int, typed);
        QFETCH(int, code);
        TestContext t;
        auto& f = t.factory();
        const int mat4 = addCourse(f, QStringLiteral("MAT"), 4, 22);
        const int mat6 = addCourse(f, QStringLiteral("MAT"), 6, 222);
        // Two rows of one variant can only come from outside the checks.
        addCourse(f, QStringLiteral("FİZ"), 2, 2);
        addCourse(f, QStringLiteral("FİZ"), 2, 2);
        CourseRecord r;
        r.index = ownKey == 0 ? mat4 : ownKey == 1 ? mat6 : -1;
        r.name = QStringLiteral("BAŞKA AD");
        r.shortName = shortName;
        r.weeklyHours = hours;
        r.distribution = CourseTable::distributionFromNumber(typed);
        QCOMPARE(changed ? f.courses().checkChangedCourse(r) : f.courses().checkNewCourse(r), code);
    }

    void courseMessages() {
        TestContext t;
        auto& d = t.factory().courses();
        QCOMPARE(d.checkMessage(1), QStringLiteral("Hatalı dagilim. Dağılımı kontrol edin"));
        QCOMPARE(d.checkMessage(2), QStringLiteral("Aynı Dersten birden fazla kaydedemezsiniz."));
        QCOMPARE(d.checkMessage(3), QStringLiteral("Bozuk Kayit, TabloAdi: TABLO_DERS"));
        QVERIFY(d.checkMessage(0).isEmpty());
        QVERIFY(d.checkMessage(7).isEmpty());
    }

    void distributionConversions_data() {
        QTest::addColumn<qlonglong>("typed");
        QTest::addColumn<QList<int>>("entries"); // 1..7
        QTest::addColumn<qlonglong>("shown");
        QTest::newRow("421") << 421LL << QList<int>{1, 2, 4, 0, 0, 0, 0} << 124LL;
        QTest::newRow("302") << 302LL << QList<int>{2, 0, 3, 0, 0, 0, 0} << 23LL;
        QTest::newRow("32") << 32LL << QList<int>{2, 3, 0, 0, 0, 0, 0} << 23LL;
        QTest::newRow("0") << 0LL << QList<int>{0, 0, 0, 0, 0, 0, 0} << 0LL;
        QTest::newRow("eighth digit dropped") << 91234567LL << QList<int>{7, 6, 5, 4, 3, 2, 1} << 7654321LL;
    }
    void distributionConversions() {
        QFETCH(qlonglong, typed);
        QFETCH(QList<int>, entries);
        QFETCH(qlonglong, shown);
        const Distribution d = CourseTable::distributionFromNumber(typed);
        QCOMPARE(QList<int>(d.begin() + 1, d.end()), entries);
        QCOMPARE(CourseTable::distributionToNumber(d), shown);
    }

    void courseListShowsFlagsAndDistribution() {
        TestContext t;
        auto& f = t.factory();
        addCourse(f, QStringLiteral("TÜR"), 4, 31, true, false, QStringLiteral("TÜRKÇE"));
        addCourse(f, QStringLiteral("ÇİZ"), 2, 2, false, true, QStringLiteral("ÇİZİM"));
        addCourse(f, QStringLiteral("COĞ"), 6, 222, false, false, QStringLiteral("COĞRAFYA"));
        const ListItems byName = f.courses().fillCourseList(QStringLiteral("DERS_ADI"));
        // Turkish order: C before Ç before T.
        QCOMPARE(captions(byName), (QStringList{"COĞRAFYA", "ÇİZİM", "TÜRKÇE"}));
        QCOMPARE(byName[2].subItems, (QStringList{"TÜR", "4", "13", "EVET", "HAYIR"}));
        QCOMPARE(byName[1].subItems, (QStringList{"ÇİZ", "2", "2", "HAYIR", "EVET"}));
        QCOMPARE(byName[0].subItems.at(3), QStringLiteral("HAYIR"));
        QCOMPARE(captions(f.courses().fillCourseList(QStringLiteral("HDS"))),
                 (QStringList{"ÇİZİM", "TÜRKÇE", "COĞRAFYA"}));
        // A sort column is never written into a statement unless it is one of the list's own.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 f.courses().fillCourseList(QStringLiteral("HDS; DROP TABLE TABLO_DERS")));
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_DERS")), 3);
    }

    void coursePickerAndVariants() {
        TestContext t;
        auto& f = t.factory();
        addCourse(f, QStringLiteral("MAT"), 4, 22, false, false, QStringLiteral("MATEMATİK"));
        const int mat6 =
            addCourse(f, QStringLiteral("MAT"), 6, 222, false, false, QStringLiteral("MATEMATİK"));
        addCourse(f, QStringLiteral("İNG"), 2, 2, false, false, QStringLiteral("İNGİLİZCE"));
        addCourse(f, QStringLiteral("O'N"), 2, 2, false, false, QStringLiteral("O'NEIL OKUMA"));
        auto& d = f.courses();
        QCOMPARE(d.fillCoursePicker(QStringLiteral("INDEX"), QString(), false).size(), 4);
        // Typed lower case matches by Turkish rules; the kept result is narrowed without a statement.
        QCOMPARE(captions(d.fillCoursePicker(QStringLiteral("INDEX"), QStringLiteral("ingi"), true)),
                 QStringList{"İNGİLİZCE"});
        QCOMPARE(captions(d.fillCoursePicker(QStringLiteral("INDEX"), QStringLiteral("O'NE"), true)),
                 QStringList{"O'NEIL OKUMA"});
        QCOMPARE(d.fillCoursePicker(QStringLiteral("INDEX"), QStringLiteral("MAT"), true).size(), 2);

        const CourseRecordResult v = d.findCourseVariant(QStringLiteral("MAT"), 6);
        QVERIFY(v.found);
        QCOMPARE(v.index, mat6);
        QCOMPARE(v.distribution[3], 2);
        QVERIFY(!d.findCourseVariant(QStringLiteral("MAT"), 5).found);
        QVERIFY(!d.loadCourse(99).found);

        const ListItems notChosen =
            d.fillCoursesNotChosen({QStringLiteral("MAT")}, QStringLiteral("DERS_KISA_ADI"));
        QCOMPARE(captions(notChosen), (QStringList{"İNG", "O'N"}));
        QCOMPARE(notChosen[0].subItems, QStringList{"2"});
    }

    void changeCourseRebuildsItsPlacementsOnly() {
        TestContext t;
        auto& f = t.factory();
        const int mat = addCourse(f, QStringLiteral("MAT"), 4, 22);
        const int fiz = addCourse(f, QStringLiteral("FİZ"), 2, 2);
        const int teacher = addTeacher(f, QStringLiteral("AHMET"), QStringLiteral("AH"));
        const int cls = addClass(f, QStringLiteral("9-A"));
        const int w0 = addAssignment(f, cls, teacher, mat, 0);
        const int w3 = addAssignment(f, cls, teacher, mat, 3);
        const int free = addAssignment(f, cls, -1, mat, 1);
        const int other = addAssignment(f, cls, teacher, fiz, 0);
        t.db().exec(QStringLiteral("UPDATE TABLO_ATAMA SET GUN_ID = 2, SAAT_ID = 3, YERLESTIMI = 1"));

        CourseRecordResult r = f.courses().loadCourse(mat);
        r.weeklyHours = 5;
        r.distribution = CourseTable::distributionFromNumber(32);
        QVERIFY(f.courses().changeCourse(r));
        QCOMPARE(blockLengths(t.db(), w0), (QList<int>{2, 3}));
        QCOMPARE(blockLengths(t.db(), w3), (QList<int>{2, 3}));
        QCOMPARE(blockLengths(t.db(), free), QList<int>{});
        // The other course's block keeps its position.
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_ATAMA"),
                       QStringLiteral("SOD_ID = %1 AND YERLESTIMI = 1").arg(other)),
                 1);

        r.index = 99;
        QVERIFY(!f.courses().changeCourse(r));
    }

    void deleteCourseTakesItsRowsInEveryWeek() {
        TestContext t;
        auto& f = t.factory();
        const int mat = addCourse(f, QStringLiteral("MAT"), 4, 22);
        const int fiz = addCourse(f, QStringLiteral("FİZ"), 2, 2);
        const int teacher = addTeacher(f, QStringLiteral("AHMET"), QStringLiteral("AH"));
        const int cls = addClass(f, QStringLiteral("9-A"));
        for (int w : {0, 2, 5}) addAssignment(f, cls, teacher, mat, w);
        const int keep = addAssignment(f, cls, teacher, fiz, 0);
        f.coursePairs().addPairConstraint(mat, fiz, 1);

        f.courses().deleteCourse(mat);
        QVERIFY(!f.courses().loadCourse(mat).found);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_SOD")), 1);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_ATAMA")), 1);
        QCOMPARE(blockLengths(t.db(), keep), QList<int>{2});
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_DERS_VS_DERS_KISITLAMA")), 1);
        QCOMPARE(f.coursePairs().count(), 1);
    }

    // ---- classes ----

    void hourPairs_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("exit");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("shown");
        QTest::newRow("absent") << 0 << 0 << true << "";
        QTest::newRow("whole day") << 0 << 16 << true << "0 - 16";
        QTest::newRow("2-7") << 2 << 7 << true << "2 - 7";
        QTest::newRow("backwards") << 5 << 4 << false << "5 - 4";
        QTest::newRow("negative") << -1 << 3 << false << "-1 - 3";
        QTest::newRow("past 16") << 2 << 17 << false << "2 - 17";
    }
    void hourPairs() {
        QFETCH(int, entry);
        QFETCH(int, exit);
        QFETCH(bool, valid);
        QFETCH(QString, shown);
        QCOMPARE(AttendanceTable::hourPairValid(entry, exit), valid);
        QCOMPARE(AttendanceTable::hourRangeText(QString::number(entry), QString::number(exit)), shown);
    }

    void classChecksAndMessages() {
        TestContext t;
        auto& f = t.factory();
        auto& w = f.attendance();
        const int cls = addClass(f, QStringLiteral("9-A"));

        AttendanceRecord r;
        r.week = 0;
        ClassWeekCodes c = w.checkNewClassWithWeek(r);
        QCOMPARE(c.nameCode, 2);
        QCOMPARE(w.weekMessages(c), QStringList{"'Sınıf Adı' kısmı boş bırakılamaz."});

        r.schoolClass.name = QStringLiteral("9-A");
        r.setDay(3, 8, 5);
        c = w.checkNewClassWithWeek(r);
        QCOMPARE(c.nameCode, 1);
        QCOMPARE(c.weekCode, 2);
        QCOMPARE(w.weekMessages(c), (QStringList{"Aynı isimli birden fazla sınıf kaydedemezsiniz.",
                                                 "Ders Saatleri Yanliş Girilmiş"}));
        QVERIFY(!w.addClassWithWeeks(r));
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_SINIF")), 1);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_SINIF_GIRIS_CIKIS")), 6);

        // The class's own week-0 row: unchanged name and valid hours pass; another row's name does not.
        AttendanceRecordResult own = w.loadWeeklyRow(w.findWeeklyRow(cls, 0));
        QVERIFY(own.found);
        QCOMPARE(own.schoolClass.name, QStringLiteral("9-A"));
        QVERIFY(w.checkChangedWeek(own).ok());
        const int other = addClass(f, QStringLiteral("9-B"));
        AttendanceRecordResult second = w.loadWeeklyRow(w.findWeeklyRow(other, 0));
        second.schoolClass.name = QStringLiteral("9-A");
        c = w.checkChangedWeek(second);
        QCOMPARE(c.nameCode, 1);
        QCOMPARE(c.weekCode, 0);
        // Pointing the row at the week of another row of the class is a clash of weeks.
        own.week = 1;
        QCOMPARE(w.checkChangedWeek(own).weekCode, 1);
        QCOMPARE(f.classes().classNameMessage(3), QStringLiteral("Bozuk Kayit, TabloAdi: TABLO_SINIF"));
        QCOMPARE(w.weeklyMessage(3), QStringLiteral("Bozuk Kayit, TabloAdi: TABLO_SINIF_GIRIS_CIKIS"));
        QCOMPARE(w.weeklyMessage(1), QStringLiteral("Aynı İsimli Sınıftan birden fazla kaydedemezsiniz."));
    }

    void addClassGetsSixWeeks() {
        TestContext t;
        auto& f = t.factory();
        AttendanceRecord r;
        r.schoolClass.name = QStringLiteral("10-B");
        r.week = 3;
        r.setDay(2, 3, 6);
        r.setDay(7, 1, 8);
        QVERIFY(f.attendance().addClassWithWeeks(r));
        QVERIFY(r.schoolClass.index > 0);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_SINIF_GIRIS_CIKIS"),
                       QStringLiteral("SINIF_ID = %1").arg(r.schoolClass.index)),
                 6);
        for (int week = 0; week <= 5; ++week) {
            const auto row =
                f.attendance().loadWeeklyRow(f.attendance().findWeeklyRow(r.schoolClass.index, week));
            QVERIFY(row.found);
            QCOMPARE(row.presenceHours(), week == 3 ? 12 : 0);
            if (week == 3) QCOMPARE(row.index, r.index);
        }
    }

    void changeWeekRebuildsPlacementsInEveryWeek() {
        TestContext t;
        auto& f = t.factory();
        const int mat = addCourse(f, QStringLiteral("MAT"), 4, 22);
        const int teacher = addTeacher(f, QStringLiteral("AHMET"), QStringLiteral("AH"));
        const int cls = addClass(f, QStringLiteral("9-A"), 2);
        const int other = addClass(f, QStringLiteral("9-B"));
        const int w0 = addAssignment(f, cls, teacher, mat, 0);
        const int w4 = addAssignment(f, cls, teacher, mat, 4);
        const int elsewhere = addAssignment(f, other, teacher, mat, 0);
        t.db().exec(
            QStringLiteral("UPDATE TABLO_ATAMA SET GUN_ID = 1, SAAT_ID = 2, YERLESTIMI = 1, CAKILDIMI = 1"));

        auto& w = f.attendance();
        AttendanceRecordResult r = w.loadWeeklyRow(w.findWeeklyRow(cls, 2));
        r.setDay(5, 2, 7);
        QVERIFY(w.changeWeek(r));
        QCOMPARE(w.loadWeeklyRow(r.index).presenceHours(), 8 + 6);
        QCOMPARE(blockLengths(t.db(), w0), (QList<int>{2, 2}));
        QCOMPARE(blockLengths(t.db(), w4), (QList<int>{2, 2}));
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_ATAMA"), QStringLiteral("CAKILDIMI = 1")), 2);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_ATAMA"),
                       QStringLiteral("SOD_ID = %1 AND YERLESTIMI = 1").arg(elsewhere)),
                 2);

        // A clashing name writes nothing, yet the rebuild still runs.
        t.db().exec(QStringLiteral("UPDATE TABLO_ATAMA SET YERLESTIMI = 1"));
        r.schoolClass.name = QStringLiteral("9-B");
        r.setDay(5, 0, 0);
        QVERIFY(!w.changeWeek(r));
        QCOMPARE(w.loadWeeklyRow(r.index).schoolClass.name, QStringLiteral("9-A"));
        QCOMPARE(w.loadWeeklyRow(r.index).presenceHours(), 14);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_ATAMA"), QStringLiteral("YERLESTIMI = 1")), 2);
    }

    void copyWeekReplacesTheTargetWeek() {
        TestContext t;
        auto& f = t.factory();
        auto& w = f.attendance();
        const int a = addClass(f, QStringLiteral("9-A"), 0, 2, 5);
        const int b = addClass(f, QStringLiteral("9-B"), 0, 3, 9);
        const int rowsBefore = count(t.db(), QStringLiteral("TABLO_SINIF_GIRIS_CIKIS"));
        w.copyWeek(0, 4);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_SINIF_GIRIS_CIKIS")), rowsBefore);
        for (int cls : {a, b}) {
            const int key = w.findWeeklyRow(cls, 4);
            QVERIFY(key > 0);
            const auto copy = w.loadWeeklyRow(key);
            const auto source = w.loadWeeklyRow(w.findWeeklyRow(cls, 0));
            QCOMPARE(copy.entryHour, source.entryHour);
            QCOMPARE(copy.exitHour, source.exitHour);
        }
        // A week copied onto itself keeps its rows.
        w.copyWeek(4, 4);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_SINIF_GIRIS_CIKIS"), QStringLiteral("HAFTA_NO = 4")), 2);
    }

    void deleteClassTakesEverythingOfIt() {
        TestContext t;
        auto& f = t.factory();
        const int mat = addCourse(f, QStringLiteral("MAT"), 4, 22);
        const int teacher = addTeacher(f, QStringLiteral("AHMET"), QStringLiteral("AH"));
        const int gone = addClass(f, QStringLiteral("9-A"));
        const int kept = addClass(f, QStringLiteral("9-B"));
        addAssignment(f, gone, teacher, mat, 0);
        addAssignment(f, gone, -1, mat, 3);
        const int keptRow = addAssignment(f, kept, teacher, mat, 0);
        f.classes().deleteClass(gone);
        QVERIFY(!f.classes().loadClass(gone).found);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_SINIF_GIRIS_CIKIS"),
                       QStringLiteral("SINIF_ID = %1").arg(gone)),
                 0);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_SOD")), 1);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_ATAMA")), 2);
        QCOMPARE(blockLengths(t.db(), keptRow), (QList<int>{2, 2}));
    }

    void weekListAndFigures() {
        TestContext t;
        auto& f = t.factory();
        AttendanceRecord r;
        r.schoolClass.name = QStringLiteral("ÇAY");
        r.schoolClass.level = 5;
        r.schoolClass.field = 3;
        r.week = 0;
        r.setDay(1, 3, 6);
        r.setDay(2, 0, 5); // an entry of 0 counts no presence
        r.setDay(6, 2, 7);
        QVERIFY(f.attendance().addClassWithWeeks(r));
        addClass(f, QStringLiteral("CEM"), 1);
        const int mat = addCourse(f, QStringLiteral("MAT"), 4, 22);
        const int fiz = addCourse(f, QStringLiteral("FİZ"), 6, 222);
        addAssignment(f, r.schoolClass.index, -1, mat, 0);
        addAssignment(f, r.schoolClass.index, -1, fiz, 0);
        addAssignment(f, r.schoolClass.index, -1, mat, 2);

        const WeekList list = f.attendance().fillWeekList(QStringLiteral("SINIF_ADI"), 0);
        QCOMPARE(list.classCount, 2);
        QCOMPARE(captions(list.items), (QStringList{"CEM", "ÇAY"}));
        QCOMPARE(list.items[1].data, r.index);
        QCOMPARE(list.items[1].subItems,
                 (QStringList{"SÖZ", "MZ", "3 - 6", "0 - 5", "", "", "", "2 - 7", ""}));

        const WeekFigures fig = f.classes().weekFigures(r.schoolClass.index);
        QCOMPARE(fig.presence, (std::array<int, 6>{10, 0, 0, 0, 0, 0}));
        QCOMPARE(fig.booked, (std::array<int, 6>{10, 0, 4, 0, 0, 0}));
        QCOMPARE(f.classes().weekFigures(999).booked, (std::array<int, 6>{}));
    }

    void classPickerNarrowsByName() {
        TestContext t;
        auto& f = t.factory();
        for (const char* n : {"İLK-1", "IŞIK", "10-A"}) addClass(f, QString::fromUtf8(n));
        auto& s = f.classes();
        QCOMPARE(captions(s.fillClassPicker(QStringLiteral("SINIF_ADI"), QString(), false)),
                 (QStringList{"10-A", "IŞIK", "İLK-1"}));
        QCOMPARE(captions(s.fillClassPicker(QStringLiteral("SINIF_ADI"), QStringLiteral("i"), true)),
                 QStringList{"İLK-1"});
        QCOMPARE(s.fillClassPicker(QStringLiteral("SINIF_ADI"), QStringLiteral("ı"), true)[0].subItems,
                 (QStringList{"2", "0"}));
    }

    // ---- teachers ----

    void teacherCheckCodes_data() {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("message");
        QTest::newRow("new: both taken, the code wins") << false << "AHMET"
                                                        << "AH" << 1 << "Kod";
        QTest::newRow("new: name taken") << false << "AHMET"
                                         << "ZZ" << 2 << "Ad";
        QTest::newRow("new: free") << false << "CAN"
                                   << "CN" << 0 << "";
        QTest::newRow("new: damaged") << false << "CAN"
                                      << "XX" << 3 << "Fatal";
        QTest::newRow("changed: untouched") << true << "AHMET"
                                            << "AH" << 0 << "";
        QTest::newRow("changed: onto another name") << true << "BERNA"
                                                    << "AH" << 2 << "Ad";
        QTest::newRow("changed: onto another code") << true << "AHMET"
                                                    << "BE" << 1 << "Kod";
    }
    void teacherCheckCodes() {
        QFETCH(bool, changed);
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(int, expected);
        QFETCH(QString, message);
        TestContext t;
        auto& f = t.factory();
        const int ahmet = addTeacher(f, QStringLiteral("AHMET"), QStringLiteral("AH"));
        addTeacher(f, QStringLiteral("BERNA"), QStringLiteral("BE"));
        addTeacher(f, QStringLiteral("DEMİR"), QStringLiteral("XX"));
        addTeacher(f, QStringLiteral("EMRE"), QStringLiteral("XX"));
        TeacherRecord r = f.teachers().loadTeacher(ahmet);
        if (!changed) r.index = -1;
        r.name = name;
        r.code = code;
        const int got = changed ? f.teachers().checkChangedTeacher(r) : f.teachers().checkNewTeacher(r);
        QCOMPARE(got, expected);
        QCOMPARE(f.teachers().teacherMessage(got), message);
    }

    void newTeacherDefaultsSurviveAChange() {
        TestContext t;
        auto& f = t.factory();
        auto& o = f.teachers();
        QCOMPARE(o.dailyMaximum(), 0);
        const int key = addTeacher(f, QStringLiteral("AHMET"), QStringLiteral("AH"));
        QCOMPARE(o.dailyMaximum(), 16);
        for (int w = 0; w <= 5; ++w) QCOMPARE(o.closedHours(key, w), QString(112, QLatin1Char('1')));

        QString closed = allOpenHours();
        closed[16 + 2] = QLatin1Char('0'); // Tuesday, hour 3
        QVERIFY(o.setClosedHours(key, 2, closed));
        QVERIFY(!o.setClosedHours(key, 6, closed));
        QVERIFY(!o.setClosedHours(key, 0, closed.left(111)));
        QVERIFY(!o.setClosedHours(key, 0, QString(112, QLatin1Char('2'))));
        QVERIFY(!o.setClosedHours(99, 0, closed));
        o.setDailyMaximum(6);

        TeacherRecordResult r = o.loadTeacher(key);
        r.subject = QStringLiteral("GEOMETRİ");
        r.dutyDay = 5;
        QVERIFY(o.changeTeacher(r));
        QCOMPARE(o.loadTeacher(key).subject, QStringLiteral("GEOMETRİ"));
        QCOMPARE(o.loadTeacher(key).dutyDay, 5);
        QCOMPARE(o.closedHours(key, 2), closed);
        QCOMPARE(o.dailyMaximum(), 6);
        r.index = 99;
        QVERIFY(o.changeTeacher(r));

        // The first row in key order carries the value; a newcomer brings 16 again.
        o.deleteTeacher(key);
        addTeacher(f, QStringLiteral("BERNA"), QStringLiteral("BE"));
        QCOMPARE(o.dailyMaximum(), 16);
    }

    void deleteTeacherFreesTheirRows() {
        TestContext t;
        auto& f = t.factory();
        const int mat = addCourse(f, QStringLiteral("MAT"), 4, 22);
        const int gone = addTeacher(f, QStringLiteral("AHMET"), QStringLiteral("AH"));
        const int kept = addTeacher(f, QStringLiteral("BERNA"), QStringLiteral("BE"));
        const int a = addClass(f, QStringLiteral("9-A"));
        const int b = addClass(f, QStringLiteral("9-B"));
        const QList<int> rows{addAssignment(f, a, gone, mat, 0), addAssignment(f, b, gone, mat, 0),
                              addAssignment(f, a, gone, mat, 1)};
        const int keptRow = addAssignment(f, b, kept, mat, 1);
        f.teachers().deleteTeacher(gone);
        QVERIFY(!f.teachers().loadTeacher(gone).found);
        for (int row : rows) {
            QCOMPARE(f.assignments().loadAssignment(row).teachers, -1);
            QCOMPARE(blockLengths(t.db(), row), QList<int>{});
        }
        QCOMPARE(f.assignments().loadAssignment(keptRow).teachers, kept);
        QCOMPARE(blockLengths(t.db(), keptRow), (QList<int>{2, 2}));
    }

    void teacherPickerWithTwoConditions() {
        TestContext t;
        auto& f = t.factory();
        addTeacher(f, QStringLiteral("AHMET YILMAZ"), QStringLiteral("AY"), QStringLiteral("MATEMATİK"));
        addTeacher(f, QStringLiteral("AYŞE KAYA"), QStringLiteral("AK"), QStringLiteral("FİZİK"));
        addTeacher(f, QStringLiteral("BURAK ÖZ"), QStringLiteral("BÖ"), QStringLiteral("MATEMATİK"));
        addTeacher(f, QStringLiteral("ALİ O'NEIL"), QStringLiteral("AO"), QStringLiteral("MATEMATİK"));
        auto& o = f.teachers();
        const ListItems both =
            o.fillTeacherPicker(QStringLiteral("ADI"), QStringLiteral("A"), QStringLiteral("MAT"), false);
        QCOMPARE(captions(both), (QStringList{"AHMET YILMAZ", "ALİ O'NEIL"}));
        QCOMPARE(both[0].subItems, (QStringList{"MATEMATİK", "AY"}));
        QCOMPARE(o.fillTeacherPicker(QStringLiteral("ADI"), QString(), QString(), true).size(), 4);
        QCOMPARE(
            captions(o.fillTeacherPicker(QStringLiteral("ADI"), QStringLiteral("ali o'"), QString(), true)),
            QStringList{"ALİ O'NEIL"});
        QCOMPARE(
            captions(o.fillTeacherPicker(QStringLiteral("BRANSI"), QString(), QStringLiteral("fi"), false)),
            QStringList{"AYŞE KAYA"});
        QCOMPARE(captions(o.fillTeacherList(QStringLiteral("KODU"))),
                 (QStringList{"AYŞE KAYA", "ALİ O'NEIL", "AHMET YILMAZ", "BURAK ÖZ"}));
    }

    void weeklyBookedHours() {
        TestContext t;
        auto& f = t.factory();
        const int mat = addCourse(f, QStringLiteral("MAT"), 4, 22);
        const int fiz = addCourse(f, QStringLiteral("FİZ"), 6, 222);
        const int busy = addTeacher(f, QStringLiteral("AHMET"), QStringLiteral("AH"));
        const int idle = addTeacher(f, QStringLiteral("BERNA"), QStringLiteral("BE"));
        const int cls = addClass(f, QStringLiteral("9-A"));
        addAssignment(f, cls, busy, mat, 0);
        addAssignment(f, cls, busy, fiz, 0);
        addAssignment(f, cls, busy, mat, 5);
        QCOMPARE(f.teachers().weeklyBookedHours(busy), (std::array<int, 6>{10, 0, 0, 0, 0, 4}));
        QCOMPARE(f.teachers().weeklyBookedHours(idle), (std::array<int, 6>{}));
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
