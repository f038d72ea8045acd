// Reading spreadsheets: CSV in the encodings and with the delimiters Excel writes on a Turkish
// system, .xlsx from a spreadsheet library and in the forms other programs write by hand, date cells,
// .xls, and the files that must be refused with a message rather than read wrongly: damaged text
// (naming its line) and files whose name and content do not agree on the format.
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
    void xlsxDateCells();
    void xlsFile();
    void damagedCsvIsRefusedWithItsLine_data();
    void damagedCsvIsRefusedWithItsLine();
    void formatFollowsNameAndContent_data();
    void formatFollowsNameAndContent();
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
    QTest::newRow("Windows-1254, semicolons, CRLF, quoted name, DOS end mark")
        << QByteArray("S\xFDn\xFD"
                      "f;\xD6\xF0retmen\r\n12-A SAY;\"\xD6ZT\xDCRK; AY\xDE\x45G\xDCL\"\r\n\x1A")
        << Rows{{"Sınıf", "Öğretmen"}, {"12-A SAY", "ÖZTÜRK; AYŞEGÜL"}} << "Windows-1254"
        << ";";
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
    const QString file = path("okul.xlsx");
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

void TestSpreadsheet::xlsxDateCells() {
    // "1-6" typed into Excel on a Turkish system becomes 1 June: the cell holds the day count 46174
    // with a date format. Read as the date it shows, so the import can say what happened.
    const QString file = path("tarihli.xlsx");
    lxw_workbook* wb = workbook_new(QFile::encodeName(file).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Sınıflar");
    lxw_format* custom = workbook_add_format(wb);
    format_set_num_format(custom, "d.mm.yyyy");
    lxw_format* builtIn = workbook_add_format(wb);
    format_set_num_format_index(builtIn, 14);
    lxw_format* money = workbook_add_format(wb);
    format_set_num_format(money, "#,##0.00 [$TL]");
    worksheet_write_number(ws, 0, 0, 46174, custom);
    worksheet_write_number(ws, 0, 1, 46113.5, builtIn);
    worksheet_write_number(ws, 0, 2, 46174, money); // a number with a currency format stays a number
    worksheet_write_number(ws, 0, 3, 4, nullptr);
    QCOMPARE(workbook_close(wb), LXW_NO_ERROR);
    const SpreadsheetResult r = readSpreadsheet(file);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.sheets[0].rows, (Rows{{"2026-06-01", "2026-04-01 12:00", "46174", "4"}}));
}

void TestSpreadsheet::damagedCsvIsRefusedWithItsLine_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("what");
    QTest::newRow("invalid UTF-8 after a BOM") << QByteArray("\xEF\xBB\xBF"
                                                             "Ad\nAY\xC5\x9E"
                                                             "E\nME\xFFMET\n")
                                               << 3 << "UTF-8 olmayan bir bayt (0xFF)";
    QTest::newRow("UTF-8 damaged in one place, no BOM")
        << QByteArray("Ad;Bran\xC5\x9F\n\xC3\x96Z;T\xC3\x9CRK\xC3\x87"
                      "E\nK\xD6K;FEN\n")
        << 3 << "dosyanın geri kalanı UTF-8";
    QTest::newRow("a byte Windows-1254 leaves undefined")
        << QByteArray("Ad\r\n\xDE\x45N\r\nAL\x81\r\n") << 3 << "Windows-1254";
    QTest::newRow("NUL in a name") << QByteArray("Ad\nAY\0SE\n", 9) << 2 << "NUL";
    QTest::newRow("UTF-16 without its byte-order mark")
        << QByteArray("A\0d\0\n\0A\0Y\0\n\0", 12) << 1 << "UTF-16";
    QTest::newRow("a control character") << QByteArray("Ad\nA\x1B[1mLİ\n") << 2 << "denetim karakteri (0x1b)";
    QTest::newRow("unterminated quote merging the rows below")
        << QByteArray("Ad;Kod\nAHMET;AY\n\"AYŞE;AK\nMEHMET;MÖ\n") << 3 << "kapanmıyor";
    QTest::newRow("text after a closing quote")
        << QByteArray("Ad;Kod\n\"AYŞE\" KAYA;AK\n") << 2 << "ayırıcı yerine \"K\"";
    QTest::newRow("a quote opened on one line and closed in the wrong place on another")
        << QByteArray("Ad;Kod\n\"AYŞE;AK\nMEHMET\"X;MÖ\n") << 3 << "2. satırda açılan tırnak";
}

void TestSpreadsheet::damagedCsvIsRefusedWithItsLine() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, what);
    QVERIFY(writeBytes(path("bozuk.csv"), bytes));
    const SpreadsheetResult r = readSpreadsheet(path("bozuk.csv"));
    QVERIFY(!r.ok());
    QVERIFY(r.sheets.isEmpty());
    QVERIFY2(r.error.contains(QStringLiteral("%1. satırda").arg(line)), qPrintable(r.error));
    QVERIFY2(r.error.contains(what), qPrintable(r.error));
}

void TestSpreadsheet::formatFollowsNameAndContent_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // "XLSX": a real workbook; empty: no file
    QTest::addColumn<QString>("message");
    QByteArray noise(50 * 1024, 0);
    for (int i = 0; i < noise.size(); ++i) noise[i] = char((i * 2654435761u) >> 13);
    QTest::newRow("missing file") << "yok.csv" << QByteArray() << "bulunamadı";
    QTest::newRow("an HTML error page saved as .xlsx")
        << "liste.xlsx" << QByteArray("<!DOCTYPE html>\n<html><body><table><tr><td>Ad</td></tr></table>")
        << "HTML sayfası";
    QTest::newRow("random bytes as .xlsx") << "garbage.xlsx" << noise << "bir Excel çalışma kitabı değil";
    QTest::newRow("zip header, no archive")
        << "kirik.xlsx" << QByteArray("PK\x03\x04 kırık dosya") << "okunamadı";
    QTest::newRow("a FET file given as a list")
        << "school.fet" << QByteArray("<?xml version=\"1.0\"?>\n<fet version=\"6.8\"></fet>")
        << "FET dosyası";
    QTest::newRow("a FET file named .csv")
        << "okul.csv" << QByteArray("<?xml version=\"1.0\"?>\n<fet></fet>") << "FET dosyası";
    QTest::newRow("a workbook without a known extension") << "okul.dat" << QByteArray("XLSX") << "tanınmadı";
    QTest::newRow("a .xlsx workbook named .xls") << "okul.xls" << QByteArray("XLSX") << ".xlsx uzantısıyla";
    QTest::newRow("text named .xls") << "okul.xls" << QByteArray("Ad;Kod\nAHMET;AY\n") << "düz metin";
    QTest::newRow("compound file header, no workbook")
        << "bos.xls" << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + QByteArray(600, 'x') << "okunamadı";
    QTest::newRow("OpenDocument") << "okul.ods" << QByteArray("PK\x03\x04...") << ".xlsx olarak kaydedin";
}

void TestSpreadsheet::formatFollowsNameAndContent() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString file = dir.filePath(name);
    if (bytes == "XLSX")
        QVERIFY(writeXlsx(file, {{"Öğretmenler", {{"Adı Soyadı"}, {"AYŞE KAYA"}}}}));
    else if (!bytes.isEmpty())
        QVERIFY(writeBytes(file, bytes));
    const SpreadsheetResult r = readSpreadsheet(file);
    QVERIFY(!r.ok());
    QVERIFY2(r.error.contains(message), qPrintable(r.error));
    QVERIFY(r.sheets.isEmpty());
}

QTEST_GUILESS_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
