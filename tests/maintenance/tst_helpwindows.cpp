// The help window with the shipped help files, its failures, and the about window.
#include "AboutWindow.h"
#include "HelpWindow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

using namespace torvik;

namespace {

void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), data.size());
}

// Fails the test instead of hanging when a modal window stays open.
void closeIfStillOpen(QDialog& dialog, bool* forced) {
    QTimer::singleShot(3000, &dialog, [&dialog, forced] {
        if (dialog.isVisible()) {
            *forced = true;
            dialog.reject();
        }
    });
}

} // namespace

class TestHelpWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_startDir = QDir::currentPath(); }
    void cleanup() { QDir::setCurrent(m_startDir); }

    void shippedFilesShowTheirTurkishText_data();
    void shippedFilesShowTheirTurkishText();
    void keyListAfterGeneralHelpShowsOnlyKeyList();
    void filesComeFromTheWorkingDirectory();
    void unreadableFilesGiveMessage_data();
    void unreadableFilesGiveMessage();
    void openHelpShowsModallyUntilKapat();
    void openHelpWithMissingFileShowsNothing();
    void layoutAndTextBox();
    void aboutWindow();
    void screenshots();

private:
    QString m_startDir;
};

void TestHelpWindows::shippedFilesShowTheirTurkishText_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("phrases");
    QTest::newRow("help.rtf") << QString(torvik::kGeneralHelpFile) << QStringList{"TORVİK YARDIM",
                                                                                  "Dershane Bilgileri",
                                                                                  "Ders Saatleri",
                                                                                  "dağılım şekli",
                                                                                  "Sınıflar",
                                                                                  "Öğretmenler",
                                                                                  "Sınıf Ders",
                                                                                  "Öğretmen Ders",
                                                                                  "Kısıtlamalar",
                                                                                  "Atama Baslat",
                                                                                  "Esc",
                                                                                  "Tuşlar",
                                                                                  "çarşaf listeler",
                                                                                  "Yedek → YEDEKLE",
                                                                                  "YEDEKTEN YUKLE",
                                                                                  "Kayıt Silme",
                                                                                  "iş gününün"};
    QTest::newRow("tuslar.rtf") << QString(torvik::kKeyListFile)
                                << QStringList{"ATAMA PENCERESİNİN TUŞLARI",
                                               "F1 (Çak)\t",
                                               "Del\t",
                                               "F3\t",
                                               "F5 (Aktif Sil)\t",
                                               "F7\t",
                                               "F8\t",
                                               "Atama Baslat\t",
                                               "Atama Sil\t",
                                               "Çak\t",
                                               "Çak Aç\t",
                                               "PR\t",
                                               "Tuşlar\t",
                                               "Kapat\t",
                                               "Filitresiz\t",
                                               "Ders Seçilen Yere Yerleştirilemez.",
                                               "Silmek İçin Bir Ders Seçiniz",
                                               "Öğretmen\t"};
}

void TestHelpWindows::shippedFilesShowTheirTurkishText() {
    QFETCH(QString, file);
    QFETCH(QStringList, phrases);
    QVERIFY(QDir::setCurrent(TORVIK_RUNTIME_DIR)); // the program runs in its own folder
    HelpWindow w;
    QString error;
    QVERIFY2(w.load(file, &error), qPrintable(error));
    QVERIFY(error.isEmpty());
    const QTextDocument* doc = w.helpTextEdit()->document();
    const QString text = doc->toPlainText();
    for (const QString& phrase : phrases) QVERIFY2(text.contains(phrase), qPrintable(phrase));
    // Mis-read RTF shows up as stray syntax or undecodable bytes.
    for (const QChar bad : {QChar('\\'), QChar('{'), QChar('}'), QChar(0xFFFD)})
        QVERIFY2(!text.contains(bad), qPrintable(QString(bad)));
    QVERIFY(!text.contains("rtf1") && !text.contains("Riched") && !text.contains("Cambria"));

    const QTextBlock title = doc->begin();
    QCOMPARE(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QVERIFY(title.charFormat().isValid());
    QTextCursor c(title);
    c.movePosition(QTextCursor::NextCharacter);
    QVERIFY(c.charFormat().fontWeight() >= QFont::Bold);
    QCOMPARE(c.charFormat().fontFamilies().toStringList(), QStringList{"Cambria"});
    int boldHeadings = 0;
    for (QTextBlock b = title.next(); b.isValid(); b = b.next()) {
        QTextCursor at(b);
        at.movePosition(QTextCursor::NextCharacter);
        if (!b.text().isEmpty() && at.charFormat().fontWeight() >= QFont::Bold &&
            at.charFormat().fontPointSize() == 14)
            ++boldHeadings;
    }
    QVERIFY(boldHeadings >= 3);
}

void TestHelpWindows::keyListAfterGeneralHelpShowsOnlyKeyList() {
    QVERIFY(QDir::setCurrent(TORVIK_RUNTIME_DIR));
    HelpWindow fresh;
    QString error;
    QVERIFY(fresh.load(torvik::kKeyListFile, &error));

    HelpWindow w;
    QVERIFY(w.load(torvik::kGeneralHelpFile, &error));
    QVERIFY(w.helpTextEdit()->toPlainText().contains("Dershane Bilgileri"));
    w.helpTextEdit()->moveCursor(QTextCursor::End);
    w.helpTextEdit()->insertPlainText("kullanıcının yazdığı");
    QVERIFY(w.load(torvik::kKeyListFile, &error));

    const QTextDocument* shown = w.helpTextEdit()->document();
    QCOMPARE(shown->toPlainText(), fresh.helpTextEdit()->toPlainText());
    QCOMPARE(shown->blockCount(), fresh.helpTextEdit()->document()->blockCount());
    QVERIFY(!shown->toPlainText().contains("Dershane Bilgileri"));
    QVERIFY(!shown->toPlainText().contains("kullanıcının yazdığı"));
    QCOMPARE(shown->toHtml(),
             fresh.helpTextEdit()->document()->toHtml()); // formatting as fresh, nothing carried over
}

void TestHelpWindows::filesComeFromTheWorkingDirectory() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeFile(folder.filePath("tuslar.rtf"), "{\\rtf1\\ansi\\ansicpg1254 Yerel tu\\'fe listesi}");
    QVERIFY(QDir::setCurrent(folder.path()));

    HelpWindow w;
    QString error;
    QVERIFY2(w.load(torvik::kKeyListFile, &error), qPrintable(error));
    QCOMPARE(w.helpTextEdit()->toPlainText(), QStringLiteral("Yerel tuş listesi"));

    // No "help.rtf" in this folder: a message naming the file and the folder, and the text stays.
    QVERIFY(!w.load(torvik::kGeneralHelpFile, &error));
    QVERIFY2(error.contains("\"help.rtf\"") && error.contains("bulunamadı"), qPrintable(error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(QDir::currentPath())), qPrintable(error));
    QCOMPARE(w.helpTextEdit()->toPlainText(), QStringLiteral("Yerel tuş listesi"));
}

void TestHelpWindows::unreadableFilesGiveMessage_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain text") << "plain"
                                << "RTF";
    QTest::newRow("empty file") << "empty"
                                << "RTF";
    QTest::newRow("folder of that name") << "folder"
                                         << "açılamadı";
}

void TestHelpWindows::unreadableFilesGiveMessage() {
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("help.rtf");
    if (kind == "plain") writeFile(path, "Bu bir yardım metni ama RTF değil.");
    if (kind == "empty") writeFile(path, QByteArray());
    if (kind == "folder") QVERIFY(QDir(folder.path()).mkdir("help.rtf"));
    QVERIFY(QDir::setCurrent(folder.path()));

    HelpWindow w;
    QString error;
    QVERIFY(!w.load("help.rtf", &error));
    QVERIFY2(error.contains("\"help.rtf\"") && error.contains(expected), qPrintable(error));
}

void TestHelpWindows::openHelpShowsModallyUntilKapat() {
    QVERIFY(QDir::setCurrent(TORVIK_RUNTIME_DIR));
    HelpWindow w;
    bool wasModal = false;
    bool forced = false;
    QTimer::singleShot(0, &w, [&] {
        wasModal = w.isVisible() && QApplication::activeModalWidget() == &w;
        QTest::mouseClick(w.findChild<QPushButton*>("closeButton"), Qt::LeftButton);
    });
    closeIfStillOpen(w, &forced);
    QString error;
    QVERIFY(w.openHelp(torvik::kGeneralHelpFile, &error));
    QVERIFY(wasModal);
    QVERIFY2(!forced, "Kapat did not close the help window");
    QVERIFY(!w.isVisible());
    // The text stays until the next opening.
    QVERIFY(w.helpTextEdit()->toPlainText().contains("TORVİK YARDIM"));
}

void TestHelpWindows::openHelpWithMissingFileShowsNothing() {
    QTemporaryDir folder;
    QVERIFY(QDir::setCurrent(folder.path()));
    HelpWindow w;
    bool shown = false;
    bool forced = false;
    QTimer::singleShot(0, &w, [&] { shown = w.isVisible(); });
    closeIfStillOpen(w, &forced);
    QString error;
    QVERIFY(!w.openHelp(torvik::kKeyListFile, &error));
    QVERIFY(error.contains("\"tuslar.rtf\" yardım dosyası bulunamadı."));
    QCoreApplication::processEvents();
    QVERIFY(!shown && !forced && !w.isVisible());
}

void TestHelpWindows::layoutAndTextBox() {
    QVERIFY(QDir::setCurrent(TORVIK_RUNTIME_DIR));
    HelpWindow w;
    QCOMPARE(w.size(), QSize(691, 550));
    QCOMPARE(w.windowTitle(), QStringLiteral("YARDIM"));
    QTextEdit* edit = w.helpTextEdit();
    QCOMPARE(edit->objectName(), QStringLiteral("helpTextEdit"));
    QCOMPARE(edit->geometry(), QRect(8, 32, 673, 481));
    QCOMPARE(edit->font().pixelSize(), 13);
    QVERIFY(edit->font().families().contains("Cambria"));
    auto* kapat = w.findChild<QPushButton*>("closeButton");
    QVERIFY(kapat);
    QCOMPARE(kapat->text(), QStringLiteral("Kapat"));
    QCOMPARE(kapat->geometry(), QRect(304, 520, 80, 27));

    QString error;
    QVERIFY(w.load(torvik::kGeneralHelpFile, &error));
    QCOMPARE(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(edit->lineWrapMode(), QTextEdit::WidgetWidth);
    QVERIFY(edit->acceptRichText());
    QCOMPARE(edit->textCursor().position(), 0); // the reader starts at the top
    QVERIFY(!edit->document()->isUndoAvailable());
}

void TestHelpWindows::aboutWindow() {
    AboutWindow w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Hakkında"));
    QString all;
    for (const QLabel* label : w.findChildren<QLabel*>()) all += label->text() + '\n';
    for (const char* part : {"Torvik", "© 2026 ORVANTA", "destek@orvanta.com.tr", "www.orvanta.com.tr"})
        QVERIFY2(all.contains(QString::fromUtf8(part)), part);
    QVERIFY(!w.findChild<QLabel*>("logoLabel")->pixmap().isNull());

    bool forced = false;
    QTimer::singleShot(0, &w,
                       [&] { QTest::mouseClick(w.findChild<QPushButton*>("okButton"), Qt::LeftButton); });
    closeIfStillOpen(w, &forced);
    w.exec();
    QVERIFY2(!forced, "the button did not close the about window");
}

void TestHelpWindows::screenshots() {
    const QString out = qEnvironmentVariable("TORVIK_TEST_OUTPUT");
    if (out.isEmpty()) QSKIP("TORVIK_TEST_OUTPUT is not set");
    QVERIFY(QDir().mkpath(out));
    QVERIFY(QDir::setCurrent(TORVIK_RUNTIME_DIR));

    HelpWindow help;
    QString error;
    QVERIFY(help.load(torvik::kKeyListFile, &error));
    AboutWindow about;
    const struct {
        QWidget* window;
        const char* name;
    } shots[] = {{&help, "HelpWindow.png"}, {&about, "AboutWindow.png"}};
    for (const auto& shot : shots) {
        shot.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(shot.window));
        const QString path = QDir(out).filePath(shot.name);
        QVERIFY(shot.window->grab().save(path));
        QVERIFY(!QImage(path).isNull());
        shot.window->hide();
    }
}

QTEST_MAIN(TestHelpWindows)
#include "tst_helpwindows.moc"
