// The six printed layouts as described, laid out for a small school and compared band by band with the
// golden dumps in golden/: what prints where, on which page. TORVIK_UPDATE_GOLDEN=1 rewrites the dumps
// after a deliberate change to a layout.
#include "LayoutDump.h"
#include "ReportSchool.h"
#include "Settings.h"
#include "TestContext.h"
#include "forms/ReportRun.h"

#include <QTest>

using namespace torvik;
using namespace torvik::test;

class TestReportGolden : public QObject {
    Q_OBJECT

    std::unique_ptr<TestContext> school;

private Q_SLOTS:
    void initTestCase() {
        isolateSettings();
        settings::setSchoolName(QStringLiteral("Işıklı Dershanesi Ğ"));
        settings::setPrincipalName(QStringLiteral("Gülşen Ünal"));
    }
    void init() {
        school = std::make_unique<TestContext>();
        fillReportSchool(school->db());
    }

    void describedLayouts_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("longNames");
        for (int kind = 1; kind <= 6; ++kind)
            QTest::addRow("kind%d", kind) << kind << false;
        // Names longer than their cells: the fitting may break them, the dump stays.
        for (int kind : {1, 5, 6})
            QTest::addRow("kind%d_long_names", kind) << kind << true;
    }
    void describedLayouts() {
        QFETCH(int, kind);
        QFETCH(bool, longNames);
        if (longNames) {
            school->db().exec(QStringLiteral("UPDATE TABLO_OGRETMEN SET ADI = ? WHERE \"INDEX\" = 1"),
                              {QStringLiteral("ABDURRAHMAN ŞEREFETTİN KARAKURTOĞLU")});
            school->db().exec(QStringLiteral("UPDATE TABLO_OGRETMEN SET ADI = ? WHERE \"INDEX\" = 2"),
                              {QStringLiteral("HATİCE NUR ASLANTAŞ")});
        }
        Model& model = school->ctx().model();
        loadReportWeek(school->factory(), model);
        ReportRequest request;
        request.kind = kind;
        request.texts = currentReportTexts(model, QDate(2024, 9, 16));
        const ReportLayout layout = layoutReport(prepareReport(school->db(), model, request).report);
        QString why;
        QVERIFY2(matchesGolden(layoutDump(layout),
                               QStringLiteral(TORVIK_SOURCE_DIR "/tests/reports/forms/golden/") +
                                   QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".txt"),
                               &why),
                 qPrintable(why));
    }
};

QTEST_MAIN(TestReportGolden)
#include "tst_report_golden.moc"
