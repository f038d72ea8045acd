// The import and export commands as the windows offer them: "İçe Aktar" of a list window with the
// preview's verdicts, its column choice and its confirmation; a sheet chosen from a workbook; the
// whole school and a FET file from the backup window; "Dışa Aktar"; and EXCEL's .xlsx choice.
#include "BackupWindow.h"
#include "CourseList.h"
#include "ExcelExport.h"
#include "FetImportWindow.h"
#include "FetSamples.h"
#include "ImportFixture.h"
#include "ImportWindow.h"
#include "MasterExport.h"
#include "ReportOptionsWindow.h"
#include "TeacherList.h"
#include "TestFiles.h"
#include "TransferActions.h"
#include "WindowFixture.h"
#include "export/OverallSheet.h"
#include "ui_CourseList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

using namespace torvik;
using namespace torvik::test;

namespace {

QPushButton* button(QWidget& w, const char* name) {
    return w.findChild<QPushButton*>(QLatin1String(name));
}

const QByteArray kCourses =
    "Ders Adı;Kısa Adı;Haftalık Saat;Dağılım\r\nmatematik;mat;4;22\r\nfizik;fiz;3;21\r\n"
    "kimya;kim;5;31\r\n";

} // namespace

class TestExchangeWindows : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private Q_SLOTS:
    void initTestCase() { isolateSettings(); }
    void listImportPreviewsThenWrites();
    void listImportCancelledWritesNothing();
    void listImportFromAChosenSheet();
    void wholeSchoolFromTheBackupWindow();
    void fetFileFromTheBackupWindow();
    void exportFromTheListWindow();
    void excelWritesXlsxWhenChosen();
};

void TestExchangeWindows::listImportPreviewsThenWrites() {
    TestContext t;
    CourseList list(t.ctx());
    list.FormShow();
    const QString file = dir_.filePath("dersler.csv");
    QVERIFY(writeBytes(file, kCourses));
    t.prompts().files.enqueue(file);
    bool seen = false;
    whenModal<ImportWindow>([&](ImportWindow& w) {
        seen = true;
        QCOMPARE(outcomes(w.preview()), (QStringList{"2: added", "3: added", "4: refused"}));
        QCOMPARE(w.verdictList()->topLevelItemCount(), 3);
        QCOMPARE(w.verdictList()->topLevelItem(2)->text(4),
                 QStringLiteral("Hatalı dagilim. Dağılımı kontrol edin"));
        QCOMPARE(w.fieldChooser(0, 1)->currentText(), QStringLiteral("Kısa Adı"));
        // Leaving the short name out makes the sheet unusable; choosing it again brings it back.
        w.fieldChooser(0, 1)->setCurrentIndex(0);
        QVERIFY(!w.importButton()->isEnabled());
        QVERIFY(w.summaryLabel()->text().contains(QStringLiteral("\"Kısa Adı\" için bir sütun seçilmedi")));
        w.fieldChooser(0, 1)->setCurrentIndex(w.fieldChooser(0, 1)->findText(QStringLiteral("Kısa Adı")));
        QVERIFY(w.importButton()->isEnabled());
        QCOMPARE(count(t.db(), "TABLO_DERS"), 0); // nothing written by the preview
        saveScreenshot(w, "ice_aktar_dersler");
        QTest::mouseClick(w.importButton(), Qt::LeftButton);
    });
    QTest::mouseClick(button(list, "ImportButton"), Qt::LeftButton);
    QVERIFY(seen);
    QCOMPARE(t.prompts().lastText(), QStringLiteral("2 kayıt eklendi. 1 satır reddedildi."));
    QCOMPARE(list.controls().countLabel->text(), QStringLiteral("Kayıtlı Ders Sayısı :2"));
    QCOMPARE(column(list.controls().recordList, 0), (QStringList{"FİZİK", "MATEMATİK"}));
}

void TestExchangeWindows::listImportCancelledWritesNothing() {
    TestContext t;
    CourseList list(t.ctx());
    const QString file = dir_.filePath("dersler2.csv");
    QVERIFY(writeBytes(file, kCourses));
    t.prompts().files.enqueue(file);
    whenModal<ImportWindow>([](ImportWindow& w) { w.reject(); });
    QVERIFY(!importListFile(t.ctx(), &list, ImportKind::Courses));
    QCOMPARE(count(t.db(), "TABLO_DERS"), 0);
    // A file that cannot be read is named in a message and opens no preview.
    t.prompts().files.enqueue(dir_.filePath("yok.xlsx"));
    QVERIFY(!importListFile(t.ctx(), &list, ImportKind::Courses));
    QCOMPARE(t.prompts().shown.last().kind, QStringLiteral("error"));
}

void TestExchangeWindows::listImportFromAChosenSheet() {
    TestContext t;
    TeacherList list(t.ctx());
    const QString file = dir_.filePath("okul.xlsx");
    QVERIFY(writeXlsx(
        file, {{"Notlar", {{"bu sayfada öğretmen yok"}}},
               {"Öğretmenler", {{"Adı Soyadı", "Kodu"}, {"ayşe kılıç", "AK"}, {"mehmet öz", "MÖ"}}}}));
    t.prompts().files.enqueue(file);
    whenModal<ImportWindow>([](ImportWindow& w) {
        QCOMPARE(w.sheetCount(), 2);
        QVERIFY(w.sheetTaken(0));
        w.chooseSheet(1);
        QVERIFY(!w.sheetTaken(0));
        QCOMPARE(w.preview().added, 2);
        w.confirm();
    });
    QTest::mouseClick(button(list, "ImportButton"), Qt::LeftButton);
    QCOMPARE(tableRows(t.db(), "TABLO_OGRETMEN", "ADI, KODU"),
             (QStringList{"AYŞE KILIÇ|AK", "MEHMET ÖZ|MÖ"}));
}

void TestExchangeWindows::wholeSchoolFromTheBackupWindow() {
    const QString file = dir_.filePath("butun-okul.xlsx");
    {
        TestContext source;
        auto& f = source.factory();
        const int c = addClass(f, "9A");
        const int d = addCourse(f, "MAT", 4, 22);
        const int o = addTeacher(f, "ALİ KAYA", "AK");
        addAssignment(f, c, o, d);
        QString error;
        QVERIFY2(exportMasterData(f, QVector<ImportKind>(std::begin(kImportKinds), std::end(kImportKinds)),
                                  file, &error),
                 qPrintable(error));
    }
    TestContext t;
    BackupWindow backup(t.ctx());
    auto* transfer = button(backup, "TransferButton");
    QVERIFY(transfer && transfer->menu());
    t.prompts().files.enqueue(file);
    whenModal<ImportWindow>([](ImportWindow& w) {
        QCOMPARE(w.sheetCount(), 4);
        for (int i = 0; i < 4; ++i) QVERIFY(w.sheetTaken(i));
        QCOMPARE(w.preview().added, 4);
        w.setSheetKind(3, std::nullopt); // the assignments left out
        QCOMPARE(w.preview().added, 3);
        w.setSheetKind(3, ImportKind::Assignments);
        w.confirm();
    });
    transfer->menu()->actions().at(0)->trigger();
    QCOMPARE(count(t.db(), "TABLO_SOD"), 1);
    QCOMPARE(count(t.db(), "TABLO_ATAMA"), 2);
}

void TestExchangeWindows::fetFileFromTheBackupWindow() {
    TestContext t;
    BackupWindow backup(t.ctx());
    const QString file = dir_.filePath("okul.fet");
    QVERIFY(writeBytes(file, smallFetSchool()));
    t.prompts().files.enqueue(file);
    whenModal<FetImportWindow>([&](FetImportWindow& w) {
        QVERIFY(w.reportText().contains(QStringLiteral("Aktarılamayanlar:")));
        QVERIFY(w.reportText().contains(QStringLiteral("Etkinlik 7 (Kimya, 9A): birden fazla öğretmen")));
        QCOMPARE(count(t.db(), "TABLO_DERS"), 0);
        saveScreenshot(w, "fet_aktar");
        QTest::mouseClick(w.importButton(), Qt::LeftButton);
    });
    button(backup, "TransferButton")->menu()->actions().at(2)->trigger();
    QCOMPARE(t.prompts().lastText(),
             QStringLiteral(
                 "FET dosyasından 6 ders, 3 sınıf, 4 öğretmen ve 6 sınıf-öğretmen-ders satırı aktarıldı."));
    QCOMPARE(count(t.db(), "TABLO_SOD"), 6);
}

void TestExchangeWindows::exportFromTheListWindow() {
    TestContext t;
    addTeacher(t.factory(), "ŞULE IĞDIR", "Şİ");
    TeacherList list(t.ctx());
    t.prompts().files.enqueue(dir_.filePath("ogretmenler")); // no extension: a workbook
    QTest::mouseClick(button(list, "ExportButton"), Qt::LeftButton);
    const QString written = dir_.filePath("ogretmenler.xlsx");
    QVERIFY2(t.prompts().lastText().contains(QStringLiteral("ogretmenler.xlsx")),
             qPrintable(t.prompts().lastText()));
    const SpreadsheetResult read = readSpreadsheet(written);
    QVERIFY2(read.ok(), qPrintable(read.error));
    // The reader drops the empty cells that end a row (here the unset limits).
    QVector<QStringList> exported = exportSheet(t.factory(), ImportKind::Teachers).table.rows;
    trimTable(exported);
    QCOMPARE(read.sheets[0].rows, exported);
    // Writing over it asks first; No leaves the file as it was.
    addTeacher(t.factory(), "ÜMİT ÇELİK", "ÜÇ");
    t.prompts().files.enqueue(written);
    QVERIFY(!exportListFile(t.ctx(), &list, {ImportKind::Teachers}));
    QCOMPARE(t.prompts().shown.last().kind, QStringLiteral("yesNo"));
    QCOMPARE(readSpreadsheet(written).sheets[0].rows.size(), 2);
    t.prompts().files.enqueue(written);
    t.prompts().answers.enqueue(true);
    QVERIFY(exportListFile(t.ctx(), &list, {ImportKind::Teachers}));
    QCOMPARE(readSpreadsheet(written).sheets[0].rows.size(), 3);
}

void TestExchangeWindows::excelWritesXlsxWhenChosen() {
    TestContext t;
    addTeacher(t.factory(), "ŞULE IĞDIR", "Şİ");
    QTemporaryDir cwd;
    const QString before = QDir::currentPath();
    QDir::setCurrent(cwd.path());
    const ExcelLauncher previous = setExcelLauncher({[](const QString&) { return true; }, {}});
    ReportOptionsWindow options(t.ctx());
    options.reportKind = kOverallByTeacher;
    QVERIFY(options.FormShow());
    QVERIFY(!options.xlsxChoice()->isHidden());
    options.xlsxChoice()->setChecked(true);
    options.exportToExcel();
    setExcelLauncher(previous);
    QDir::setCurrent(before);
    QVERIFY(!QFile::exists(cwd.filePath("Ogrcarsaf.xls")));
    const SpreadsheetResult read = readSpreadsheet(cwd.filePath("Ogrcarsaf.xlsx"));
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.format, QStringLiteral("XLSX"));
    QVERIFY(read.sheets[0].rows.value(4).contains(QStringLiteral("Şİ")));
}

QTEST_MAIN(TestExchangeWindows)
#include "tst_exchange_windows.moc"
