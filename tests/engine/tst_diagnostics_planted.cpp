// The feasibility report on planted schools, which have a complete timetable by construction: no finding
// at all, tight teachers and six-day weeks included; and on a planted week with lessons taken out, the
// why-not's reasons agree with canPlace at every position.
#include "Diagnostics.h"
#include "Engine.h"
#include "SchoolBuilder.h"
#include "SchoolGenerator.h"

#include <QTest>

using namespace torvik;
using namespace torvik::bench;

class TestDiagnosticsPlanted : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void plantedSchoolsHaveNoFinding_data() {
        QTest::addColumn<int>("classes");
        QTest::addColumn<bool>("tight");
        QTest::addColumn<bool>("longWeek");
        QTest::addColumn<int>("seed");
        for (int seed = 1; seed <= 3; ++seed) {
            for (const SchoolOptions& o : benchmarkSchools(static_cast<std::uint64_t>(seed)))
                QTest::newRow(qPrintable(
                    QStringLiteral("%1, seed %2").arg(QString::fromStdString(schoolName(o))).arg(seed)))
                    << o.classes << o.tight << o.longWeek << seed;
            for (int classes : {24, 200})
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 classes, tight, six days, seed %2").arg(classes).arg(seed)))
                    << classes << true << true << seed;
        }
    }
    void plantedSchoolsHaveNoFinding() {
        QFETCH(int, classes);
        QFETCH(bool, tight);
        QFETCH(bool, longWeek);
        QFETCH(int, seed);
        const PlantedSchool school =
            generateSchool({classes, static_cast<std::uint64_t>(seed), tight, longWeek});
        auto m = test::loadSchool(school.data);
        const FeasibilityReport report = feasibilityReport(*m);
        QVERIFY2(report.findings.empty(), report.text().c_str());
    }

    void reasonsAgreeWithCanPlaceOnAPlantedWeek() {
        auto m = test::loadSchool(withPlantedTimetable(generateSchool({24, 4, true, true})));
        Engine engine(*m);
        engine.resetGrids();
        for (int e = 1; e <= m->blockCount; e += 4) engine.remove(e, m->blocks[e].day, m->blocks[e].hour);
        for (int e = 1; e <= m->blockCount; ++e)
            for (int d = 1; d <= 7; ++d)
                for (int h = 1; h <= 16; ++h) {
                    bool hard = false;
                    for (const Reason& r : reasonsAt(*m, e, d, h)) {
                        QVERIFY2(r.kind != ReasonKind::Leftover, r.text.c_str());
                        hard = hard || r.kind != ReasonKind::CourseHour;
                    }
                    QVERIFY2(hard == !engine.canPlace(e, d, h),
                             qPrintable(QStringLiteral("block %1 at %2/%3").arg(e).arg(d).arg(h)));
                }
        // Every unplaced lesson of the week gets its account, naming the lessons in its way.
        const std::string text = unplacedWhyNotText(*m);
        QVERIFY(text.find("sınıfının") != std::string::npos && text.find("Pazartesi: ") != std::string::npos);
    }
};

QTEST_GUILESS_MAIN(TestDiagnosticsPlanted)
#include "tst_diagnostics_planted.moc"
