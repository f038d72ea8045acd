// The reports menu and the options window on a small school: what each menu button shows, "Hepsi"
// and the check list, "Ön İzleme" handing the chosen report to the preview, failures shown without
// a preview, the EXCEL button, the print preview with its PDF action, and the main menu's entry.
#include "ExcelExport.h"
#include "MainWindow.h"
#include "MenuActions.h"
#include "ReportOptionsWindow.h"
#include "ReportPreview.h"
#include "ReportSchool.h"
#include "ReportsMenu.h"
#include "Settings.h"
#include "TestContext.h"
#include "WindowTesting.h"
#include "render/ReportLayout.h"
#include "ui_ReportOptionsWindow.h"
#include "ui_ReportsMenu.h"

#include <QComboBox>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QToolBar>

using namespace torvik;
using namespace torvik::test;

namespace {

QStringList listEntries(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

} // namespace

class TestReportWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<TestContext> school;
    std::unique_ptr<ReportsMenu> menu;
    QVector<Report> previewed;

    ReportOptionsWindow& options() { return menu->options(); }
    Ui::ReportOptionsWindow& o() { return options().form(); }

private Q_SLOTS:
    void initTestCase() {
        isolateSettings();
        settings::setSchoolName(QStringLiteral("Işıklı Dershanesi"));
    }
    void init() {
        school = std::make_unique<TestContext>();
        fillReportSchool(school->db());
        menu = std::make_unique<ReportsMenu>(school->ctx());
        options().setPreviewer([this](const Report& r, QWidget*) { previewed << r; });
        previewed.clear();
        menu->show();
    }
    void cleanup() { menu.reset(); }

    void menuPreparesTheOptionsWindow_data();
    void menuPreparesTheOptionsWindow();
    void previewOfChosenTeachers();
    void nothingChosenKeepsTheWindowOpen();
    void failedFillShowsNoPreview();
    void excelButtonWritesTheWorkbook();
    void printPreviewSavesPdf();
    void mainMenuOpensTheReportsMenu();
    void printOptionsAreRemembered();
    void publishButtonWritesTheSite();
};

void TestReportWindows::menuPreparesTheOptionsWindow_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("entries"); // empty: no list shown
    QTest::addColumn<bool>("excel");
    const QStringList teachers{"AYŞE ÇELİK", "İSMAİL ÖZTÜRK", "ŞULE GÜNEŞ"};
    QTest::newRow("teacher list") << 1 << QStringList{} << false;
    QTest::newRow("teacher courses") << 2 << QStringList{} << false;
    QTest::newRow("teacher timetables") << 3 << teachers << false;
    QTest::newRow("class timetables") << 4 << QStringList{"12-Ş", "11-Ç"} << false;
    QTest::newRow("sheet by teacher") << 5 << QStringList{} << true;
    QTest::newRow("sheet by class") << 6 << QStringList{} << true;
}

void TestReportWindows::menuPreparesTheOptionsWindow() {
    QFETCH(int, button);
    QFETCH(QStringList, entries);
    QFETCH(bool, excel);
    const bool choosing = !entries.isEmpty();
    QCOMPARE(menu->form().teacherListButton->text(), QStringLiteral("Ögretmen Listesi"));
    bool seen = false;
    whenModal<ReportOptionsWindow>([&](ReportOptionsWindow& f) {
        seen = true;
        QCOMPARE(f.windowTitle(), QStringLiteral("Önizleme"));
        QCOMPARE(f.reportKind, button);
        QCOMPARE(f.height(), choosing ? 450 : 279);
        QVERIFY(o().weekGroup->isHidden());
        QVERIFY(o().emptyDaysBox->isHidden());
        QCOMPARE(o().selectionList->isHidden(), !choosing);
        QCOMPARE(o().allBox->isHidden(), !choosing);
        QCOMPARE(o().excelButton->isHidden(), !excel);
        // The letter's date starts today, not at a date kept from the form designer.
        QCOMPARE(o().startDateEdit->date(), QDate::currentDate());
        QVERIFY(f.readableChoice()->isVisible());
        QVERIFY(f.paperChoice()->isVisible());
        QVERIFY(f.publishButton()->isVisible());
        if (const QString dir = qEnvironmentVariable("TORVIK_TEST_OUTPUT");
            !dir.isEmpty() && QDir().mkpath(dir))
            f.grab().save(dir + QStringLiteral("/secenekler_%1.png").arg(button));
        if (choosing) {
            QCOMPARE(listEntries(o().selectionList), entries);
            QVERIFY(o().allBox->isChecked());
            QVERIFY(!o().selectionList->isEnabled());
            // "Hepsi" unchecked makes the list usable, checked again locks it.
            o().allBox->click();
            QVERIFY(o().selectionList->isEnabled());
            o().allBox->click();
            QVERIFY(!o().selectionList->isEnabled());
        }
        QTest::mouseClick(o().closeButton, Qt::LeftButton); // "Kapat"
    });
    const QPushButton* buttons[] = {menu->form().teacherListButton,      menu->form().teacherCoursesButton,
                                    menu->form().teacherTimetableButton, menu->form().classTimetableButton,
                                    menu->form().teacherSheetButton,     menu->form().classSheetButton};
    QTest::mouseClick(const_cast<QPushButton*>(buttons[button - 1]), Qt::LeftButton);
    QVERIFY(seen);
    QVERIFY(previewed.isEmpty());
    QVERIFY(o().selectionList->isHidden());
    if (choosing) QCOMPARE(options().height(), 240);
}

void TestReportWindows::previewOfChosenTeachers() {
    school->ctx().model().run.currentWeek = 3;
    o().startDateEdit->setDate(QDate(2024, 9, 16));
    whenModal<ReportOptionsWindow>([&](ReportOptionsWindow&) {
        o().allBox->click();
        o().selectionList->item(0)->setCheckState(Qt::Checked);
        o().selectionList->item(2)->setCheckState(Qt::Checked);
        QTest::mouseClick(o().previewButton, Qt::LeftButton); // "Ön İzleme"
    });
    QTest::mouseClick(menu->form().teacherTimetableButton, Qt::LeftButton);
    QCOMPARE(school->ctx().model().run.currentWeek, 0);
    QVERIFY(!options().isVisible());
    QCOMPARE(previewed.size(), 1);
    const ReportLayout layout = layoutReport(previewed.first());
    QCOMPARE(layout.pageCount(), 2);
    const QStringList first = layout.pages[0].texts();
    QVERIFY(first.contains(QStringLiteral("Işıklı Dershanesi")));
    QVERIFY(first.contains(QStringLiteral("Sayın : AYŞE ÇELİK")));
    QVERIFY(first.contains(QStringLiteral(
        "16.09.2024 tarihinde başlayan ders programınız ve nöbet gününüz aşağıdaki gibidir.")));
    QVERIFY(layout.pages[1].texts().contains(QStringLiteral("Sayın : ŞULE GÜNEŞ")));
    QVERIFY(school->prompts().shown.isEmpty());
}

void TestReportWindows::nothingChosenKeepsTheWindowOpen() {
    whenModal<ReportOptionsWindow>([&](ReportOptionsWindow& f) {
        o().allBox->click(); // "Hepsi" off, nothing checked
        QTest::mouseClick(o().previewButton, Qt::LeftButton);
        QVERIFY(f.isVisible());
        QCOMPARE(school->prompts().shown.size(), 1);
        QVERIFY(school->prompts().lastText().contains(QStringLiteral("Hepsi")));
        f.reject();
    });
    QTest::mouseClick(menu->form().classTimetableButton, Qt::LeftButton);
    QVERIFY(previewed.isEmpty());
}

void TestReportWindows::failedFillShowsNoPreview() {
    school->db().exec(QStringLiteral("DROP TABLE OGRETMEN_CARSAF"));
    whenModal<ReportOptionsWindow>(
        [&](ReportOptionsWindow&) { QTest::mouseClick(o().previewButton, Qt::LeftButton); });
    QTest::mouseClick(menu->form().teacherSheetButton, Qt::LeftButton);
    QVERIFY(previewed.isEmpty());
    QCOMPARE(school->prompts().shown.size(), 1);
    QCOMPARE(school->prompts().shown.first().kind, QStringLiteral("error"));
    QVERIFY(!options().isVisible());
}

void TestReportWindows::excelButtonWritesTheWorkbook() {
    QTemporaryDir cwd;
    const QString before = QDir::currentPath();
    QDir::setCurrent(cwd.path());
    QStringList opened;
    const ExcelLauncher previous = setExcelLauncher({[&](const QString& f) {
                                                         opened << f;
                                                         return true;
                                                     },
                                                     [](const QString&, const QString&) { return false; }});
    whenModal<ReportOptionsWindow>(
        [&](ReportOptionsWindow&) { QTest::mouseClick(o().excelButton, Qt::LeftButton); });
    QTest::mouseClick(menu->form().classSheetButton, Qt::LeftButton);
    setExcelLauncher(previous);
    QDir::setCurrent(before);
    QVERIFY(QFile::exists(cwd.filePath(QStringLiteral("Sincarsaf.xls"))));
    QCOMPARE(opened.size(), 1);
    QVERIFY(previewed.isEmpty());
    QVERIFY(!options().isVisible());
}

void TestReportWindows::printPreviewSavesPdf() {
    Report r;
    r.documentTitle = QStringLiteral("Öğretmen Listesi");
    r.page.zoomPercent = 80;
    DataBand rows;
    rows.source = DataSource::fromRows({{{"ADI", "AYŞE ÇELİK"}}, {{"ADI", "ŞULE GÜNEŞ"}}});
    rows.detail = Band(QStringLiteral("satir"), 400);
    rows.detail.add(Element::field(QRectF(0, 0, 200, 20), QStringLiteral("ADI")));
    r.details << rows;

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("liste.pdf"));
    school->prompts().files.enqueue(pdf);
    int previewPages = 0;
    qreal zoom = 0;
    whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog& d) {
        auto* view = d.findChild<QPrintPreviewWidget*>();
        QVERIFY(view);
        previewPages = view->pageCount();
        zoom = view->zoomFactor();
        QAction* save = nullptr;
        for (QAction* a : d.findChild<QToolBar*>()->actions())
            if (a->text() == QStringLiteral("PDF olarak kaydet")) save = a;
        QVERIFY(save);
        save->trigger();
        d.reject();
    });
    showReportPreview(r, school->prompts(), menu.get());
    QCOMPARE(previewPages, 2);
    QCOMPARE(zoom, 0.8);
    QCOMPARE(school->prompts().shown.first().kind, QStringLiteral("saveFile"));
    QVERIFY(QFileInfo(pdf).size() > 0);
}

void TestReportWindows::mainMenuOpensTheReportsMenu() {
    MainWindow form(school->ctx());
    installMenuActions(form);
    QStringList titles;
    for (int run = 0; run < 2; ++run) {
        whenModal<ReportsMenu>([&](ReportsMenu& m) {
            titles << m.windowTitle();
            m.close();
        });
        form.actions.at(QStringLiteral("reportsLabel"))();
    }
    QCOMPARE(titles, (QStringList{"Raporlamalar", "Raporlamalar"}));
    // The menu is made once and kept, so its options window keeps its state between showings.
    QCOMPARE(form.findChildren<ReportsMenu*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

// "Okunaklı düzen" and the paper go into the report, are remembered at once, and a new window of the
// next session starts with them.
void TestReportWindows::printOptionsAreRemembered() {
    o().startDateEdit->setDate(QDate(2024, 9, 16));
    whenModal<ReportOptionsWindow>([&](ReportOptionsWindow& f) {
        f.readableChoice()->click();
        f.paperChoice()->setCurrentIndex(f.paperChoice()->findText(QStringLiteral("Letter")));
        QTest::mouseClick(o().previewButton, Qt::LeftButton);
    });
    QTest::mouseClick(menu->form().teacherSheetButton, Qt::LeftButton);
    QVERIFY(settings::readableLayout());
    QCOMPARE(settings::paper(), QStringLiteral("letter"));
    QCOMPARE(previewed.size(), 1);
    const ReportLayout layout = layoutReport(previewed.first());
    QCOMPARE(layout.pageCount(), 3); // Monday, Tuesday and Saturday
    QCOMPARE(layout.paperSize, QSizeF(792, 612));
    QVERIFY(layout.pages[2].texts().contains(QStringLiteral("Sayfa 3 / 3")));

    ReportsMenu again(school->ctx());
    QVERIFY(again.options().readableChoice()->isChecked());
    QCOMPARE(again.options().paperChoice()->currentText(), QStringLiteral("Letter"));
    again.options().readableChoice()->click();
    again.options().paperChoice()->setCurrentIndex(0);
    QVERIFY(!settings::readableLayout());
    QCOMPARE(settings::paper(), QString());
}

// "Yayınla" asks for a folder, writes the site and calendars there from the window's date and says what
// it wrote; a cancelled folder choice writes nothing.
void TestReportWindows::publishButtonWritesTheSite() {
    QTemporaryDir target;
    const QString folder = target.filePath(QStringLiteral("yayin"));
    o().startDateEdit->setDate(QDate(2024, 9, 16));
    school->prompts().files.enqueue(folder);
    whenModal<ReportOptionsWindow>([&](ReportOptionsWindow& f) {
        QTest::mouseClick(f.publishButton(), Qt::LeftButton);
        QTest::mouseClick(f.publishButton(), Qt::LeftButton); // the second choice is cancelled
        f.reject();
    });
    QTest::mouseClick(menu->form().teacherListButton, Qt::LeftButton);
    QVERIFY(QFile::exists(folder + QStringLiteral("/index.html")));
    QFile calendar(folder + QStringLiteral("/takvim/ogretmen-1-ayse-celik.ics"));
    QVERIFY(calendar.open(QIODevice::ReadOnly));
    QVERIFY(calendar.readAll().contains("DTSTART;TZID=Europe/Istanbul:20240916T092000"));
    const auto& shown = school->prompts().shown;
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[0].kind, QStringLiteral("chooseDirectory"));
    QCOMPARE(shown[1].kind, QStringLiteral("information"));
    QVERIFY2(shown[1].text.contains(QStringLiteral("8 sayfa, 5 takvim dosyası (6 ders)")), qPrintable(shown[1].text));
    QCOMPARE(shown[2].kind, QStringLiteral("chooseDirectory"));
    QVERIFY(previewed.isEmpty());
}

QTEST_MAIN(TestReportWindows)
#include "tst_report_windows.moc"
