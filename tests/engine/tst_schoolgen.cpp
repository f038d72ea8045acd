// Planted schools are feasible by construction: their planted timetable keeps every rule of the checker.
#include "Engine.h"
#include "RuleChecker.h"
#include "SchoolBuilder.h"
#include "SchoolGenerator.h"
#include "StartCheck.h"

#include <QTest>

using namespace torvik;
using namespace torvik::bench;

class TestSchoolGenerator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void plantedTimetableHolds_data() {
        QTest::addColumn<int>("classes");
        QTest::addColumn<bool>("tight");
        QTest::addColumn<bool>("longWeek");
        QTest::addColumn<int>("seed");
        QTest::newRow("6 classes") << 6 << false << false << 1;
        QTest::newRow("80 classes, tight") << 80 << true << false << 2;
        QTest::newRow("200 classes, six days") << 200 << false << true << 1;
    }
    void plantedTimetableHolds() {
        QFETCH(int, classes);
        QFETCH(bool, tight);
        QFETCH(bool, longWeek);
        QFETCH(int, seed);
        const PlantedSchool school =
            generateSchool({classes, static_cast<std::uint64_t>(seed), tight, longWeek});
        const WeekData planted = withPlantedTimetable(school);
        const auto broken = test::checkTimetable(planted);
        QVERIFY2(broken.empty(), test::describe(broken).c_str());
        QCOMPARE(static_cast<int>(school.data.classes.size()), classes);
        QCOMPARE(static_cast<int>(school.data.blocks.size()), classes * (longWeek ? 25 : 20));

        // Loading the planted rows keeps every placement, and the week passes the start checks.
        auto m = test::loadSchool(planted);
        for (int e = 1; e <= m->blockCount; ++e) QCOMPARE(m->blocks[e].placed, 1);
        QVERIFY(test::checkInvariants(*m).empty());
        QVERIFY(checkStart(*m).ok());
    }

    void seededAndRepeatable() {
        const auto a = generateSchool({24, 5, false, false});
        const auto b = generateSchool({24, 5, false, false});
        const auto c = generateSchool({24, 6, false, false});
        QVERIFY(a.planted == b.planted);
        QCOMPARE(a.teachers, b.teachers);
        QVERIFY(a.planted != c.planted);
        // Fewer spare teachers: the tight variant needs fewer teachers for the same classes.
        QVERIFY(generateSchool({80, 1, true, false}).teachers <
                generateSchool({80, 1, false, false}).teachers);
    }
};

QTEST_APPLESS_MAIN(TestSchoolGenerator)
#include "tst_schoolgen.moc"
