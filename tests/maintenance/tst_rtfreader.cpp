// The rich-text reader on small snippets of the RTF that ordinary editors write.
#include "RtfReader.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using torvik::readRtf;

namespace {

QTextDocument* read(const QByteArray& rtf, QTextDocument& doc) {
    QString error;
    if (!readRtf(rtf, doc, &error)) qWarning("readRtf failed: %s", qPrintable(error));
    return &doc;
}

// The character format of the first occurrence of the probe text.
QTextCharFormat formatOf(const QTextDocument& doc, const QString& probe) {
    const QTextCursor found = doc.find(probe, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull()) return {};
    QTextCursor c(found);
    c.setPosition(found.selectionStart() + 1);
    return c.charFormat();
}

} // namespace

class TestRtfReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void text_data();
    void text();
    void characterFormat_data();
    void characterFormat();
    void fontAndColourTables();
    void paragraphs();
    void notRtfLeavesDocumentAlone();
    void replacesEarlierContent();
    void codePageTable();
};

void TestRtfReader::text_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << QByteArray("{\\rtf1\\ansi Merhaba d\\'fcnya}")
                           << QStringLiteral("Merhaba dünya");
    QTest::newRow("turkish letters as cp1254 bytes")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1254 \\'fd\\'f0\\'fe\\'dd\\'de\\'d0\\'fc\\'f6\\'e7}")
        << QStringLiteral("ığşİŞĞüöç");
    QTest::newRow("cp1254 is the default without ansicpg")
        << QByteArray("{\\rtf1 \\'fe}") << QStringLiteral("ş");
    QTest::newRow("unicode with one fallback") << QByteArray("{\\rtf1 a\\u351?b}") << QStringLiteral("aşb");
    QTest::newRow("unicode with escaped fallback bytes")
        << QByteArray("{\\rtf1\\uc2 a\\u305\\'3f\\'3fb}") << QStringLiteral("aıb");
    QTest::newRow("uc0 skips nothing") << QByteArray("{\\rtf1\\uc0 \\u351 x}") << QStringLiteral("şx");
    QTest::newRow("skip count is scoped to its group")
        << QByteArray("{\\rtf1{\\uc2 \\u351??}\\u351?x}") << QStringLiteral("şşx");
    QTest::newRow("negative unicode forms a surrogate pair")
        << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("out of range unicode is not a character")
        << QByteArray("{\\rtf1 \\u70000?x}") << QStringLiteral("\uFFFDx");
    QTest::newRow("deep nesting") << QByteArray("{\\rtf1 " + QByteArray(20000, '{') + "derin" +
                                                QByteArray(20000, '}') + "}")
                                  << QStringLiteral("derin");
    QTest::newRow("escaped specials") << QByteArray("{\\rtf1 a\\\\b\\{c\\}d}") << QStringLiteral("a\\b{c}d");
    QTest::newRow("tab, line, paragraph")
        << QByteArray("{\\rtf1 a\\tab b\\line c\\par d}") << QStringLiteral("a\tb\nc\nd");
    QTest::newRow("source line breaks are not text")
        << QByteArray("{\\rtf1 bir\r\nara\niki}") << QStringLiteral("biraraiki");
    QTest::newRow("starred destination skipped")
        << QByteArray("{\\rtf1 a{\\*\\generator Riched20 10.0;}{\\*\\unknownthing {nested} text}b}")
        << QStringLiteral("ab");
    QTest::newRow("ignorable destinations skipped")
        << QByteArray("{\\rtf1{\\info{\\title Ba\\'fel\\'fdk}{\\author X}}{\\stylesheet{\\s0 Normal;}}"
                      "a{\\pict\\pngblip 89504e470d0a}b{\\header H}c}")
        << QStringLiteral("abc");
    QTest::newRow("binary data may hold braces")
        << QByteArray("{\\rtf1 a{\\pict\\bin3 }{\\}b}") << QStringLiteral("ab");
    QTest::newRow("field shows its result")
        << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt site}}}")
        << QStringLiteral("site");
    QTest::newRow("unknown words ignored, hidden text dropped")
        << QByteArray("{\\rtf1\\nouicompat\\viewkind4\\lang1055 a{\\v gizli}b}") << QStringLiteral("ab");
    QTest::newRow("control word delimiter space is eaten")
        << QByteArray("{\\rtf1\\b kal\\b0 \\i  \\i0 x}") << QStringLiteral("kal x");
    QTest::newRow("byte escapes follow the font's charset")
        << QByteArray(
               "{\\rtf1\\ansi\\ansicpg1254{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset162 Arial TUR;}}"
               "\\f0\\'fd\\f1\\'fd}")
        << QStringLiteral("ýı");
    QTest::newRow("bytes after the document are ignored")
        << QByteArray("{\\rtf1 son}\r\n\\par fazla}") << QStringLiteral("son");
    QTest::newRow("truncated document keeps its text")
        << QByteArray("{\\rtf1 yar\\'fd") << QStringLiteral("yarı");
}

void TestRtfReader::text() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QTextDocument doc;
    QVERIFY(readRtf(rtf, doc));
    QCOMPARE(doc.toPlainText(), expected);
}

void TestRtfReader::characterFormat_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<double>("points");

    const QByteArray runs("{\\rtf1 a\\b B\\b0 c\\i I\\i0 d\\ul U\\ulnone e\\b\\i\\ul X\\plain z}");
    QTest::newRow("bold run") << runs << "B" << true << false << false << 12.0;
    QTest::newRow("bold off") << runs << "c" << false << false << false << 12.0;
    QTest::newRow("italic run") << runs << "I" << false << true << false << 12.0;
    QTest::newRow("underline run") << runs << "U" << false << false << true << 12.0;
    QTest::newRow("underline off") << runs << "e" << false << false << false << 12.0;
    QTest::newRow("all three") << runs << "X" << true << true << true << 12.0;
    QTest::newRow("plain resets") << runs << "z" << false << false << false << 12.0;

    const QByteArray nested("{\\rtf1\\fs20 a{\\b b{\\i c{\\ul\\fs40 d}e}f}g}");
    QTest::newRow("nested innermost") << nested << "d" << true << true << true << 20.0;
    QTest::newRow("nested restores underline and size") << nested << "e" << true << true << false << 10.0;
    QTest::newRow("nested restores italic") << nested << "f" << true << false << false << 10.0;
    QTest::newRow("nested restores bold") << nested << "g" << false << false << false << 10.0;

    QTest::newRow("half points") << QByteArray("{\\rtf1\\fs21 k}") << "k" << false << false << false << 10.5;
    QTest::newRow("b0 after b param")
        << QByteArray("{\\rtf1\\b1 \\b0 n}") << "n" << false << false << false << 12.0;
    QTest::newRow("dotted underline kind")
        << QByteArray("{\\rtf1\\uld u\\ul0 v}") << "u" << false << false << true << 12.0;
}

void TestRtfReader::characterFormat() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, probe);
    QTextDocument doc;
    read(rtf, doc);
    const QTextCharFormat f = formatOf(doc, probe);
    QVERIFY2(f.isValid(), "probe text not found");
    QTEST(f.fontWeight() >= QFont::Bold, "bold");
    QTEST(f.fontItalic(), "italic");
    QTEST(f.fontUnderline(), "underline");
    QTEST(f.fontPointSize(), "points");
}

void TestRtfReader::fontAndColourTables() {
    // The shape WordPad writes: a font table with charsets and a panose group, an auto first colour.
    QTextDocument doc;
    read("{\\rtf1\\ansi\\ansicpg1254\\deff0{\\fonttbl{\\f0\\froman\\fcharset162{\\*\\panose "
         "02040503050406030204}"
         "Cambria;}{\\f1\\fswiss\\fprq2\\fcharset162 Arial;}{\\f2\\fnil Yaz\\'fd Tipi}}\r\n"
         "{\\colortbl ;\\red192\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
         "d{\\f1\\cf1 k}{\\cf2\\highlight1 m}{\\f2 y}{\\cf0 o}{\\f9 u}}",
         doc);
    QCOMPARE(doc.toPlainText(), QStringLiteral("dkmyou"));
    QCOMPARE(formatOf(doc, "d").fontFamilies().toStringList(), QStringList{"Cambria"});
    QCOMPARE(formatOf(doc, "k").fontFamilies().toStringList(), QStringList{"Arial"});
    QCOMPARE(formatOf(doc, "y").fontFamilies().toStringList(), QStringList{"Yazı Tipi"});
    QCOMPARE(formatOf(doc, "k").foreground().color(), QColor(192, 0, 0));
    QCOMPARE(formatOf(doc, "m").foreground().color(), QColor(0, 0, 255));
    QCOMPARE(formatOf(doc, "m").background().color(), QColor(192, 0, 0));
    QVERIFY(!formatOf(doc, "o").hasProperty(QTextFormat::ForegroundBrush));             // \cf0 is automatic
    QCOMPARE(formatOf(doc, "u").fontFamilies().toStringList(), QStringList{"Cambria"}); // unknown: \deff
}

void TestRtfReader::paragraphs() {
    QTextDocument doc;
    read("{\\rtf1\\pard\\qc\\sb300 Ba\\'fel\\'fdk\\par\\pard\\li720\\fi-360\\tx720 madde\\par"
         "\\pard\\qr sa\\'f0{\\qc \\par}sol}",
         doc);
    QCOMPARE(doc.blockCount(), 4);
    const QTextBlock title = doc.begin();
    QCOMPARE(title.text(), QStringLiteral("Başlık"));
    QCOMPARE(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(title.blockFormat().topMargin(), 20.0);
    const QTextBlock item = title.next();
    QCOMPARE(item.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft); // \pard reset \qc
    QCOMPARE(item.blockFormat().leftMargin(), 48.0);
    QCOMPARE(item.blockFormat().textIndent(), -24.0);
    QCOMPARE(item.blockFormat().topMargin(), 0.0);
    QCOMPARE(item.blockFormat().tabPositions().size(), 1);
    // A paragraph takes the properties in force at its \par; the group's \qc ends with the group.
    const QTextBlock ended = item.next();
    QCOMPARE(ended.text(), QStringLiteral("sağ"));
    QCOMPARE(ended.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(ended.next().text(), QStringLiteral("sol"));
    QCOMPARE(ended.next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

void TestRtfReader::notRtfLeavesDocumentAlone() {
    QTextDocument doc;
    doc.setPlainText("önceki metin");
    for (const QByteArray& bad :
         {QByteArray(), QByteArray("merhaba"), QByteArray("{\\rt"), QByteArray("<html>{\\rtf1}</html>")}) {
        QString error;
        QVERIFY(!readRtf(bad, doc, &error));
        QVERIFY(error.contains("RTF"));
        QCOMPARE(doc.toPlainText(), QStringLiteral("önceki metin"));
    }
    QString error = "eski";
    QVERIFY(readRtf("\xEF\xBB\xBF \r\n{\\rtf1 tamam}", doc, &error));
    QCOMPARE(doc.toPlainText(), QStringLiteral("tamam"));
    QVERIFY(error.isEmpty());
}

void TestRtfReader::replacesEarlierContent() {
    QTextDocument doc;
    read("{\\rtf1\\qc\\b\\fs48 ilk metin\\par ikinci}", doc);
    read("{\\rtf1 yeni}", doc);
    QCOMPARE(doc.toPlainText(), QStringLiteral("yeni"));
    QCOMPARE(doc.blockCount(), 1);
    QVERIFY(formatOf(doc, "y").fontWeight() < QFont::Bold);
    QCOMPARE(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QVERIFY(!doc.isUndoAvailable()); // loading is not a step the user can undo
}

void TestRtfReader::codePageTable() {
    // Spot checks from the published Windows-1254 table, including the places it differs from 1252.
    const struct {
        unsigned char byte;
        char16_t cp1254;
        char16_t cp1252;
    } cases[] = {
        {0x41, u'A', u'A'},     {0x80, 0x20AC, 0x20AC}, {0x8A, 0x0160, 0x0160}, {0x8E, 0xFFFD, 0x017D},
        {0x93, 0x201C, 0x201C}, {0x9E, 0xFFFD, 0x017E}, {0x9F, 0x0178, 0x0178}, {0xC7, 0x00C7, 0x00C7},
        {0xD0, 0x011E, 0x00D0}, {0xD6, 0x00D6, 0x00D6}, {0xDD, 0x0130, 0x00DD}, {0xDE, 0x015E, 0x00DE},
        {0xF0, 0x011F, 0x00F0}, {0xFD, 0x0131, 0x00FD}, {0xFE, 0x015F, 0x00FE}, {0xFF, 0x00FF, 0x00FF},
    };
    for (const auto& c : cases) {
        QCOMPARE(torvik::cp1254ToUnicode(c.byte), QChar(c.cp1254));
        QCOMPARE(torvik::cp1252ToUnicode(c.byte), QChar(c.cp1252));
    }
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
