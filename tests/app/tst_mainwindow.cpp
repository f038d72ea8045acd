// Main window and start-up: the menu labels and their colours, the term name in the settings,
// "Çıkış" against the close button, and start-up on a missing, locked or broken database file.
#include "AppContext.h"
#include "DatabaseLock.h"
#include "MainWindow.h"
#include "MenuActions.h"
#include "MenuBackground.h"
#include "QtPrompts.h"
#include "Settings.h"
#include "Startup.h"
#include "Style.h"
#include "TestContext.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

using namespace torvik;
using torvik::test::ScriptedPrompts;
using torvik::test::TestContext;

class TestMainWindow : public QObject {
    Q_OBJECT

    static QByteArray bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    void initTestCase() {
        torvik::test::isolateSettings();
        applyTorvikStyle(*qApp);
    }

    void labelsStandWhereTheMenuTextsAre_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("about") << "aboutLabel"
                               << "HAKKINDA" << QRect(48, 149, 113, 20);
        QTest::newRow("lesson hours") << "lessonHoursLabel"
                                      << "Ders Saatleri" << QRect(21, 298, 156, 31);
        QTest::newRow("teacher courses") << "teacherCoursesLabel"
                                         << "Öğretmen Ders" << QRect(576, 248, 242, 25);
        QTest::newRow("delete") << "deleteRecordsLabel"
                                << "Kayıt Silme" << QRect(624, 512, 161, 25);
        QTest::newRow("exit") << "exitLabel"
                              << "Çıkış" << QRect(344, 496, 81, 33);
    }
    void labelsStandWhereTheMenuTextsAre() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QRect, rect);
        TestContext t;
        MainWindow form(t.ctx());
        QLabel* l = form.label(name);
        QVERIFY(l);
        QCOMPARE(l->text(), text);
        QCOMPARE(l->geometry(), rect);
        QCOMPARE(l->font().pixelSize(), 20);
        QVERIFY(l->font().bold());
        QCOMPARE(l->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(bool(l->alignment() & Qt::AlignRight),
                 name == "teacherCoursesLabel" || name == "deleteRecordsLabel");
        QVERIFY(form.rect().contains(rect));
    }

    void hoverColours() {
        TestContext t;
        MainWindow form(t.ctx());
        const QColor highlight = form.palette().color(QPalette::Active, QPalette::Highlight);
        auto colour = [&](const char* n) {
            return form.label(QLatin1String(n))->palette().color(QPalette::WindowText);
        };
        QCOMPARE(colour("lessonHoursLabel"), QColor(Qt::red));
        QCOMPARE(colour("exitLabel"), QColor(Qt::white));
        QCOMPARE(colour("coursesLabel"), highlight);
        struct Case {
            const char* name;
            QColor enter, leave;
        };
        for (const Case& c :
             {Case{"coursesLabel", Qt::yellow, highlight}, Case{"deleteRecordsLabel", Qt::red, highlight},
              Case{"helpLabel", Qt::yellow, Qt::white}, Case{"lessonHoursLabel", Qt::yellow, highlight}}) {
            form.hoverMenuEntry(QLatin1String(c.name));
            QCOMPARE(colour(c.name), c.enter);
            form.leaveMenuEntry(QLatin1String(c.name));
            QCOMPARE(colour(c.name), c.leave);
        }
    }

    void exitWritesTheTermNameCloseDoesNot() {
        TestContext t;
        QSettings s(QStringLiteral("ORVANTA"), QStringLiteral("Q7731"));
        s.remove(QStringLiteral("PA"));
        {
            MainWindow form(t.ctx());
            form.show();
            QCOMPARE(form.termName(), QString());
            form.setTermName(QStringLiteral("2026-2027 Güz"));
            form.close(); // the title bar's close button
        }
        s.sync();
        QVERIFY(!s.contains(QStringLiteral("PA")));

        MainWindow form(t.ctx());
        int code = -1;
        form.exitProcess = [&](int c) { code = c; };
        form.show();
        form.setTermName(QStringLiteral("2026-2027 Güz"));
        QTest::mouseClick(form.label(QStringLiteral("exitLabel")), Qt::LeftButton);
        QCOMPARE(code, 1);
        s.sync();
        QCOMPARE(s.value(QStringLiteral("PA")).toString(), QStringLiteral("2026-2027 Güz"));
        MainWindow again(t.ctx());
        again.show();
        QCOMPARE(again.termName(), QStringLiteral("2026-2027 Güz"));
    }

    void contextStartsWithTheModelsStartValues() {
        TestContext t;
        QCOMPARE(t.ctx().model().run.currentWeek, 0);
        QCOMPARE(double(t.ctx().model().run.generatorState), 0.37948538475873);
    }

    void menuLabelRunsItsAction() {
        TestContext t;
        MainWindow form(t.ctx());
        QString opened;
        form.actions[QStringLiteral("coursesLabel")] = [&] { opened = QStringLiteral("Dersler"); };
        form.show();
        QTest::mouseClick(form.label(QStringLiteral("coursesLabel")), Qt::LeftButton);
        QCOMPARE(opened, QStringLiteral("Dersler"));
    }

    void startCreatesAMissingDatabase_data() {
        QTest::addColumn<bool>("sample");
        QTest::newRow("empty") << false;
        QTest::newRow("sample school") << true;
    }
    void startCreatesAMissingDatabase() {
        QFETCH(bool, sample);
        QTemporaryDir dir;
        ScriptedPrompts prompts;
        prompts.answers.enqueue(sample);
        AppContext ctx(prompts);
        const QString path = dir.path() + QStringLiteral("/data/peryod.db");
        DatabaseLock lock;
        QVERIFY(openDatabaseAtStart(ctx, path, &lock));
        QVERIFY(ctx.isOpen());
        QVERIFY(!ctx.db().isReadOnly());
        // The first start takes the lock as soon as the database exists (its folder did not before).
        QVERIFY(lock.held());
        QVERIFY(QFileInfo::exists(DatabaseLock::lockFilePath(path)));
        QVERIFY(!bytes(path).startsWith("SQLite format 3"));
        QCOMPARE(
            prompts.texts(),
            QStringList{"Veritabanı bulunamadı. Örnek bir dershanenin bilgileriyle başlamak ister misiniz?"});
        const int classes = ctx.db().scalar(QStringLiteral("SELECT count(*) FROM TABLO_SINIF")).toInt();
        QCOMPARE(classes > 0, sample);
        // A second window meanwhile finds it in use and asks; "Hayır" quits.
        {
            ScriptedPrompts secondPrompts;
            AppContext second(secondPrompts);
            DatabaseLock secondLock;
            QVERIFY(!openDatabaseAtStart(second, path, &secondLock));
            QCOMPARE(secondPrompts.shown.size(), 1);
            QVERIFY(secondPrompts.lastText().contains(QStringLiteral("Salt okunur olarak açılsın mı?")));
            QVERIFY(!second.isOpen());
        }
        // A second start opens the file without asking again.
        ctx.close();
        lock.release();
        prompts.clear();
        QVERIFY(openDatabaseAtStart(ctx, path, &lock));
        QVERIFY(prompts.shown.isEmpty());
        QVERIFY(lock.held());
    }

    void startRefusesUnusableFiles_data() {
        QTest::addColumn<bool>("garbage");
        QTest::newRow("wrong password") << false;
        QTest::newRow("garbage") << true;
    }
    void startRefusesUnusableFiles() {
        QFETCH(bool, garbage);
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/data/peryod.db");
        QDir().mkpath(dir.path() + QStringLiteral("/data"));
        if (garbage) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("this is not a database, just some bytes" + QByteArray(3000, '\x7f'));
        } else {
            ScriptedPrompts p;
            AppContext other(p);
            QVERIFY(other.create(path, QStringLiteral("başka bir şifre")).ok());
        }
        const QByteArray before = bytes(path);
        ScriptedPrompts prompts;
        AppContext ctx(prompts);
        QVERIFY(!openDatabaseAtStart(ctx, path));
        QVERIFY(!ctx.isOpen());
        QCOMPARE(prompts.shown.size(), 1);
        QVERIFY(prompts.lastText().contains(path));
        QVERIFY(prompts.lastText().contains(QStringLiteral("Şifre yanlış")));
        QCOMPARE(bytes(path), before);
        QCOMPARE(QDir(dir.path() + QStringLiteral("/data")).entryList(QDir::Files), QStringList{"peryod.db"});
    }

    // The program finds data/peryod.db beside itself wherever it was installed.
    void programDirectoryWithSpacesAndTurkishLetters() {
        QTemporaryDir dir;
        const QString home = dir.path() + QStringLiteral("/Okul Programı ş");
        QVERIFY(QDir().mkpath(home));
        const QString exe = home + QStringLiteral("/torvik");
        QVERIFY(QFile::copy(QStringLiteral(TORVIK_APP_PATH), exe));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path() + QStringLiteral("/config"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        p.start(exe, {QStringLiteral("--startup-probe")});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(QFile::exists(home + QStringLiteral("/data/peryod.db")),
                 p.readAllStandardError().constData());
    }

    void screenshot() {
        TestContext t;
        MainWindow form(t.ctx());
        form.show();
        const QString out = qEnvironmentVariable("TORVIK_TEST_OUTPUT");
        if (out.isEmpty()) QSKIP("no output folder");
        QDir().mkpath(out);
        QVERIFY(form.grab().save(out + QStringLiteral("/main-window.png")));
    }

    // The menu from the keyboard: Tab and the arrows choose an entry (drawn as on hover), Enter opens
    // it, Alt and its underlined letter open any entry.
    void keyboardWalksTheMenu() {
        TestContext t;
        MainWindow form(t.ctx());
        QStringList opened;
        for (const MenuEntry& e : menuEntries()) {
            const QString name = QString::fromLatin1(e.name);
            form.actions[name] = [&opened, name] { opened << name; };
        }
        int exits = 0;
        form.exitProcess = [&](int) { ++exits; };
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const QColor highlight = form.palette().color(QPalette::Active, QPalette::Highlight);
        auto colour = [&](const char* n) {
            return form.label(QLatin1String(n))->palette().color(QPalette::WindowText);
        };

        QTest::keyClick(&form, Qt::Key_Tab);
        QCOMPARE(form.keyboardEntry(), QStringLiteral("aboutLabel"));
        QCOMPARE(colour("aboutLabel"), QColor(Qt::yellow));
        for (int i = 0; i < 4; ++i) QTest::keyClick(&form, Qt::Key_Tab);
        QCOMPARE(form.keyboardEntry(),
                 QStringLiteral("coursesLabel")); // HAKKINDA, YARDIM, Dershane, Saatleri, Dersler
        QCOMPARE(colour("aboutLabel"), QColor(Qt::white));
        QCOMPARE(colour("lessonHoursLabel"), highlight);
        QTest::keyClick(&form, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(form.keyboardEntry(), QStringLiteral("lessonHoursLabel"));
        QTest::keyClick(&form, Qt::Key_Down);
        QTest::keyClick(&form, Qt::Key_Down);
        QCOMPARE(form.keyboardEntry(), QStringLiteral("classesLabel")); // Sınıflar, beside Raporlar
        QTest::keyClick(&form, Qt::Key_Right);
        QCOMPARE(form.keyboardEntry(), QStringLiteral("reportsLabel"));
        QCOMPARE(colour("classesLabel"), highlight);
        QTest::keyClick(&form, Qt::Key_Return);
        QCOMPARE(opened, QStringList{"reportsLabel"});
        QTest::keyClick(&form, Qt::Key_D, Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Click, &form, Qt::Key_unknown, QStringLiteral("ö"), Qt::AltModifier);
        QCOMPARE(opened, (QStringList{"reportsLabel", "coursesLabel", "teachersLabel"}));
        QCOMPARE(form.keyboardEntry(), QStringLiteral("teachersLabel"));
        // Up from the first entry goes round to "Çıkış", and Enter there leaves the program.
        form.setKeyboardEntry(QStringLiteral("aboutLabel"));
        QTest::keyClick(&form, Qt::Key_Up);
        QCOMPARE(form.keyboardEntry(), QStringLiteral("exitLabel"));
        QTest::keyClick(&form, Qt::Key_Return);
        QCOMPARE(exits, 1);
    }

    // Every entry has an Alt letter of its own, taken from its text and drawn underlined.
    void everyEntryHasItsOwnUnderlinedLetter() {
        TestContext t;
        MainWindow form(t.ctx());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QImage image = form.grab().toImage();
        QSet<QChar> letters;
        for (const MenuEntry& e : menuEntries()) {
            const QString name = QString::fromLatin1(e.name);
            const QChar letter = MainWindow::altLetter(name);
            QVERIFY2(!letter.isNull() && !letters.contains(letter), qPrintable(name));
            letters.insert(letter);
            QLabel* l = form.label(name);
            const int at = int(QLocale(QLocale::Turkish).toUpper(l->text()).indexOf(letter));
            QVERIFY2(at >= 0, qPrintable(name));
            // The row under the letter carries the label's colour across most of the letter's width.
            const QFontMetrics fm(l->font());
            const int width = fm.horizontalAdvance(l->text());
            const QRect r = l->contentsRect();
            const int left = (l->alignment() & Qt::AlignRight) ? r.right() + 1 - width : r.left();
            const int x = l->x() + left + fm.horizontalAdvance(l->text().left(at));
            const int y = l->y() + std::min(form.textBaseline(name) + std::max(1, fm.underlinePos()),
                                            l->rect().bottom());
            const int w = fm.horizontalAdvance(l->text().at(at));
            const QColor ink = l->palette().color(QPalette::WindowText);
            int inked = 0;
            for (int i = 0; i < w; ++i) {
                const QColor c = image.pixelColor(x + i, y);
                if (std::abs(c.red() - ink.red()) < 40 && std::abs(c.green() - ink.green()) < 40 &&
                    std::abs(c.blue() - ink.blue()) < 40)
                    ++inked;
            }
            QVERIFY2(inked * 10 >= w * 6,
                     qPrintable(QStringLiteral("%1: %2 of %3").arg(name).arg(inked).arg(w)));
        }
    }

    // The real message boxes: questions that destroy data have "Hayır" (or "İptal") as the default
    // button, so Enter answers no; the others keep "Evet" (or "Tamam").
    void messageBoxDefaults_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("enterAnswer"); // 1 yes or ok, 0 no or cancel, 2 the third button
        QTest::newRow("yesNo") << "yesNo" << int(QMessageBox::Yes) << 1;
        QTest::newRow("yesNoDefaultNo") << "yesNoDefaultNo" << int(QMessageBox::No) << 0;
        QTest::newRow("okCancel") << "okCancel" << int(QMessageBox::Ok) << 1;
        QTest::newRow("okCancelDefaultCancel") << "okCancelDefaultCancel" << int(QMessageBox::Cancel) << 0;
        QTest::newRow("yesNoCancel") << "yesNoCancel" << int(QMessageBox::Yes) << 1;
    }
    void messageBoxDefaults() {
        QFETCH(QString, question);
        QFETCH(int, defaultButton);
        QFETCH(int, enterAnswer);
        QtPrompts prompts;
        int seenDefault = -1;
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            seenDefault = box->defaultButton() ? int(box->standardButton(box->defaultButton())) : -1;
            for (QAbstractButton* b : box->buttons()) buttons << b->text().remove(QLatin1Char('&'));
            QTest::keyClick(box, Qt::Key_Return);
        });
        int answer = -1;
        if (question == "yesNo") answer = prompts.yesNo(nullptr, "?") ? 1 : 0;
        if (question == "yesNoDefaultNo") answer = prompts.yesNoDefaultNo(nullptr, "?") ? 1 : 0;
        if (question == "okCancel") answer = prompts.okCancel(nullptr, "?") ? 1 : 0;
        if (question == "okCancelDefaultCancel") answer = prompts.okCancelDefaultCancel(nullptr, "?") ? 1 : 0;
        if (question == "yesNoCancel") {
            const Prompts::Answer a = prompts.yesNoCancel(nullptr, "?");
            answer = a == Prompts::Answer::Yes ? 1 : a == Prompts::Answer::No ? 0 : 2;
            QCOMPARE(buttons.size(), 3);
        }
        QCOMPARE(seenDefault, defaultButton);
        QCOMPARE(answer, enterAnswer);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
