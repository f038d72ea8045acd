// Reading spreadsheets: CSV in the encodings and with the delimiters Excel writes on a Turkish
// system, .xlsx from a spreadsheet library and in the forms other programs write by hand, .xls, and
// the files that must be refused with a message rather than read wrongly.
#include "Spreadsheet.h"
#include "TestFiles.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace torvik;
using namespace torvik::test;

Q_DECLARE_METATYPE(torvik::test::Rows)

class TestSpreadsheet : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }

private Q_SLOTS:
    void csvFiles_data();
    void csvFiles();
    void xlsxFromSpreadsheetLibrary();
    void xlsxWrittenByOtherPrograms();
    void xlsFile();
    void refusedFiles_data();
    void refusedFiles();
};

void TestSpreadsheet::csvFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("delimiter");

    QTest::newRow("UTF-8 with BOM, semicolons, CRLF")
        << QByteArray("\xEF\xBB\xBF"
                      "Ders Adı;Kısa Adı\r\nMATEMATİK;MAT\r\n")
        << Rows{{"Ders Adı", "Kısa Adı"}, {"MATEMATİK", "MAT"}} << "UTF-8"
        << ";";
    QTest::newRow("UTF-8, commas, quoted delimiter, quote and line break")
        << QByteArray("Ad,Not\n\"YILMAZ, AHMET\",\"iki \"\"tırnak\"\"\nsatır\"\n")
        << Rows{{"Ad", "Not"}, {"YILMAZ, AHMET", "iki \"tırnak\"\nsatır"}} << "UTF-8"
        << ",";
    QTest::newRow("Windows-1254, tabs") << QByteArray("\xDE\xDDR\xDDN\tI\xD0"
                                                      "DIR\n\xE7\xF6\xFC\tG\xDCL\n")
                                        << Rows{{"ŞİRİN", "IĞDIR"}, {"çöü", "GÜL"}} << "Windows-1254"
                                        << "\t";
    QStringEncoder utf16(QStringConverter::Utf16LE);
    QTest::newRow("UTF-16 with BOM (Excel's Unicode text)")
        << QByteArray("\xFF\xFE") + QByteArray(utf16.encode(QStringLiteral("Ad\tSoyad\r\nÇağrı\tÖz\r\n")))
        << Rows{{"Ad", "Soyad"}, {"Çağrı", "Öz"}} << "UTF-16"
        << "\t";
    QTest::newRow("blank lines and trailing delimiters")
        << QByteArray("A;B;\n;;\n\nC;D\n\n\n") << Rows{{"A", "B"}, {}, {}, {"C", "D"}} << "UTF-8"
        << ";";
}

void TestSpreadsheet::csvFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(Rows, rows);
    QVERIFY(writeBytes(path("liste.csv"), bytes));
    const SpreadsheetResult r = readSpreadsheet(path("liste.csv"));
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.format, QStringLiteral("CSV"));
    QTEST(r.encoding, "encoding");
    QTEST(QString(r.delimiter), "delimiter");
    QCOMPARE(r.sheets.size(), 1);
    QCOMPARE(r.sheets[0].name, QStringLiteral("liste"));
    QCOMPARE(r.sheets[0].rows, rows);
}

void TestSpreadsheet::xlsxFromSpreadsheetLibrary() {
    // Saved without a .xlsx name: the reader goes by the content.
    const QString file = path("okul.dat");
    QVERIFY(writeXlsx(file, {{"Dersler", {{"Ders Adı", "HDS"}, {"İNGİLİZCE", "4"}, {}, {"FİZİK", "4.5"}}},
                             {"Öğretmenler", {{"Adı", "", "Kodu"}, {"Çağlar Işık", "", "ÇI"}}}}));
    const SpreadsheetResult r = readSpreadsheet(file);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.format, QStringLiteral("XLSX"));
    QCOMPARE(r.sheets.size(), 2);
    QCOMPARE(r.sheets[0].name, QStringLiteral("Dersler"));
    QCOMPARE(r.sheets[0].rows, (Rows{{"Ders Adı", "HDS"}, {"İNGİLİZCE", "4"}, {}, {"FİZİK", "4.5"}}));
    QCOMPARE(r.sheets[1].name, QStringLiteral("Öğretmenler"));
    QCOMPARE(r.sheets[1].rows, (Rows{{"Adı", "", "Kodu"}, {"Çağlar Işık", "", "ÇI"}}));
}

void TestSpreadsheet::xlsxWrittenByOtherPrograms() {
    // Another relations prefix, an absolute part name, no shared strings: inline strings with
    // formatted runs, a formula's text result, a boolean, cells and rows without addresses.
    const QByteArray workbook =
        "<?xml version=\"1.0\"?><workbook "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:rel=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
        "<sheet name=\"Sınıflar\" sheetId=\"1\" rel:id=\"x7\"/></sheets></workbook>";
    const QByteArray rels =
        "<?xml version=\"1.0\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"x7\" Type=\"worksheet\" Target=\"/xl/data/s.xml\"/></Relationships>";
    const QByteArray sheet =
        "<?xml version=\"1.0\"?><worksheet "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><r><t>Sınıf "
        "</t></r><r><t>Adı</t></r></is></c>"
        "<c t=\"inlineStr\"><is><t>Bölünebilir</t></is></c></row>"
        "<row><c><v>7</v></c><c t=\"b\"><v>1</v></c><c r=\"D2\" t=\"str\"><f>A1</f><v>9-A</v></c></row>"
        "<row r=\"5\"><c r=\"B5\"><v>0.25</v></c></row></sheetData></worksheet>";
    const QString file = path("el.xlsx");
    QVERIFY(writeZip(
        file,
        {{"xl/workbook.xml", workbook}, {"xl/_rels/workbook.xml.rels", rels}, {"xl/data/s.xml", sheet}}));
    const SpreadsheetResult r = readSpreadsheet(file);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.sheets.size(), 1);
    QCOMPARE(r.sheets[0].name, QStringLiteral("Sınıflar"));
    QCOMPARE(r.sheets[0].rows,
             (Rows{{"Sınıf Adı", "Bölünebilir"}, {"7", "EVET", "", "9-A"}, {}, {}, {"", "0.25"}}));
}

void TestSpreadsheet::xlsFile() {
    const QString file = path("eski.xls");
    QVERIFY(writeXls(
        file, QStringLiteral("Öğretmenler"),
        {{"Adı Soyadı", "Branşı", "Kodu"}, {"AYŞE GÜNEŞ", "", "AG"}, {}, {"İSMAİL ŞAHİN", "FİZİK"}}));
    const SpreadsheetResult r = readSpreadsheet(file);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.format, QStringLiteral("XLS"));
    QCOMPARE(r.sheets.size(), 1);
    QCOMPARE(r.sheets[0].name, QStringLiteral("Öğretmenler"));
    QCOMPARE(
        r.sheets[0].rows,
        (Rows{{"Adı Soyadı", "Branşı", "Kodu"}, {"AYŞE GÜNEŞ", "", "AG"}, {}, {"İSMAİL ŞAHİN", "FİZİK"}}));
}

void TestSpreadsheet::refusedFiles_data() {
    QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << QByteArray() << "bulunamadı";
    QTest::newRow("zip header, no archive") << QByteArray("PK\x03\x04 kırık dosya") << "okunamadı";
    QTest::newRow("compound file header, no workbook")
        << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + QByteArray(600, 'x') << "okunamadı";
}

void TestSpreadsheet::refusedFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString file =
        path(QStringLiteral("bozuk-%1").arg(QTest::currentDataTag()).remove(QLatin1Char(' ')));
    if (!bytes.isEmpty()) QVERIFY(writeBytes(file, bytes));
    const SpreadsheetResult r = readSpreadsheet(file);
    QVERIFY(!r.ok());
    QVERIFY2(r.error.contains(message), qPrintable(r.error));
    QVERIFY(r.sheets.isEmpty());
}

QTEST_GUILESS_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
