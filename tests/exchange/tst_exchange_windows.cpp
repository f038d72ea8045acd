// The import and export commands as the windows offer them: "İçe Aktar" of a list window with the
// preview's verdicts, its column choice and its confirmation; the update choice, the long class names
// to edit and the notice that the school holds data; a sheet chosen from a workbook; the whole school
// and a FET file from the backup window; "Dışa Aktar"; and EXCEL's .xlsx choice.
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
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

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
    void previewUpdatesAndShortensClassNames();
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
        // Leaving the hours out makes the sheet unusable; choosing them again brings it back.
        w.fieldChooser(0, 2)->setCurrentIndex(0);
        QVERIFY(!w.importButton()->isEnabled());
        QVERIFY(
            w.summaryLabel()->text().contains(QStringLiteral("\"Haftalık Saat\" için bir sütun seçilmedi")));
        QVERIFY(
            w.summaryLabel()->text().contains(QStringLiteral("kullanılmayan sütunlar: C \"Haftalık Saat\"")));
        w.fieldChooser(0, 2)->setCurrentIndex(
            w.fieldChooser(0, 2)->findText(QStringLiteral("Haftalık Saat")));
        QVERIFY(w.importButton()->isEnabled());
        QVERIFY(w.noticeLabel()->isHidden()); // an empty school
        QVERIFY(w.classNameTable()->isHidden());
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

void TestExchangeWindows::previewUpdatesAndShortensClassNames() {
    TestContext t;
    addClass(t.factory(), "9A"); // level L1, field SAY
    addCourse(t.factory(), "MAT", 4, 22);
    const QString file = dir_.filePath("siniflar.csv");
    QVERIFY(
        writeBytes(file, windows1254Csv({"Sınıf;Sınıf Düzeyi;Pazartesi", "12-A SAY;12;1-8", "9A;11;1-8"})));
    t.prompts().files.enqueue(file);
    whenModal<ImportWindow>([&](ImportWindow& w) {
        QVERIFY(!w.noticeLabel()->isHidden());
        QCOMPARE(
            w.noticeLabel()->text(),
            QStringLiteral(
                "Veritabanında zaten bilgi var (1 ders, 1 sınıf); dosyadakiler bunların yanına eklenir."));
        QCOMPARE(outcomes(w.preview()), (QStringList{"2: added", "3: exists"}));
        // A row there already is shown in the neutral colour, with what differs.
        QTreeWidgetItem* there = w.verdictList()->topLevelItem(1);
        QCOMPARE(there->foreground(2).color(), QColor(0x60, 0x60, 0x60));
        QVERIFY2(there->text(4).startsWith(QStringLiteral("Kayıtlı; dosyada farklı: seviye L1 → L3")),
                 qPrintable(there->text(4)));
        // With the update choice the row changes.
        QTest::mouseClick(w.updateBox(), Qt::LeftButton, {}, QPoint(5, w.updateBox()->height() / 2));
        QVERIFY(w.updateBox()->isChecked());
        QCOMPARE(outcomes(w.preview()), (QStringList{"2: added", "3: updated"}));
        QCOMPARE(w.verdictList()->topLevelItem(1)->text(2), QStringLiteral("Güncellenecek"));
        QCOMPARE(w.verdictList()->topLevelItem(1)->text(4), QStringLiteral("değişecek: seviye L1 → L3"));
        // The long name with its proposal, edited in place.
        QTableWidget* names = w.classNameTable();
        QVERIFY(!names->isHidden());
        QCOMPARE(names->rowCount(), 1);
        QCOMPARE(names->item(0, 0)->text(), QStringLiteral("12-A SAY"));
        QCOMPARE(names->item(0, 1)->text(), QStringLiteral("12ASAY"));
        names->item(0, 1)->setText(QStringLiteral("12SAY"));
        QCOMPARE(w.preview().classNames.value(0).used, QStringLiteral("12SAY"));
        QVERIFY(w.verdictList()->topLevelItem(0)->text(3).startsWith(QStringLiteral("12SAY (L4")));
        QCOMPARE(count(t.db(), "TABLO_SINIF"), 1);
        saveScreenshot(w, "ice_aktar_guncelle");
        w.confirm();
    });
    QVERIFY(importListFile(t.ctx(), nullptr, ImportKind::Classes));
    QCOMPARE(t.prompts().lastText(), QStringLiteral("1 kayıt eklendi. 1 kayıt güncellendi."));
    QCOMPARE(tableRows(t.db(), "TABLO_SINIF", "SINIF_ADI, SUBE_ID"), (QStringList{"9A|3", "12SAY|4"}));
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
        QCOMPARE(w.sheetCount(), 5);
        for (int i = 0; i < 5; ++i) QVERIFY(w.sheetTaken(i));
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
        QVERIFY(w.noticeLabel()->isHidden()); // nothing in the school yet
        QVERIFY(w.reportText().contains(QStringLiteral("Aktarılamayanlar:")));
        QVERIFY(w.reportText().contains(QStringLiteral("Etkinlik 11 (Kimya, 9B): etkin değil")));
        QCOMPARE(count(t.db(), "TABLO_DERS"), 0);
        saveScreenshot(w, "fet_aktar");
        QTest::mouseClick(w.importButton(), Qt::LeftButton);
    });
    button(backup, "TransferButton")->menu()->actions().at(2)->trigger();
    QCOMPARE(t.prompts().lastText(),
             QStringLiteral(
                 "FET dosyasından 9 ders, 4 sınıf, 4 öğretmen ve 15 sınıf-öğretmen-ders satırı aktarıldı."));
    QCOMPARE(count(t.db(), "TABLO_SOD"), 15);
    // A second FET file into the school now holding data: said before anything is written.
    t.prompts().files.enqueue(file);
    whenModal<FetImportWindow>([&](FetImportWindow& w) {
        QVERIFY(!w.noticeLabel()->isHidden());
        QVERIFY2(w.noticeLabel()->text().startsWith(
                     QStringLiteral("Veritabanında zaten bilgi var (9 ders, 4 sınıf")),
                 qPrintable(w.noticeLabel()->text()));
        w.reject();
    });
    button(backup, "TransferButton")->menu()->actions().at(2)->trigger();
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
