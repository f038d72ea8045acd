// Program entry: Turkish Qt texts, the one look, the database, then the main window's menu.
#include "AppContext.h"
#include "DatabaseLock.h"
#include "MainWindow.h"
#include "MenuActions.h"
#include "Paths.h"
#include "QtPrompts.h"
#include "Startup.h"
#include "Style.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {
// The probe runs unattended: questions are answered No, messages go to stderr.
class UnattendedPrompts : public torvik::Prompts {
public:
    void information(QWidget*, const QString& text, const QString&) override { print(text); }
    void error(QWidget*, const QString& text, const QString&) override { print(text); }
    bool okCancel(QWidget*, const QString& text, const QString&) override { return print(text), false; }
    bool yesNo(QWidget*, const QString& text, const QString&) override { return print(text), false; }
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }

private:
    static void print(const QString& text) { std::fprintf(stderr, "%s\n", text.toUtf8().constData()); }
};
} // namespace

int main(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Torvik"));
    // Measures start-up for the benchmark: prints the times and quits once the menu is shown.
    const bool probe = app.arguments().contains(QStringLiteral("--startup-probe"));
    torvik::installTurkishTranslation(app);
    torvik::applyTorvikStyle(app);

    torvik::QtPrompts interactive;
    UnattendedPrompts unattended;
    torvik::Prompts& prompts = probe ? static_cast<torvik::Prompts&>(unattended) : interactive;
    torvik::AppContext ctx(prompts);
    const qint64 beforeDb = clock.elapsed();
    // Held while the program runs, so a second window, a restore and torvik-cli see the database in use.
    torvik::DatabaseLock lock;
    if (!torvik::openDatabaseAtStart(ctx, torvik::defaultDatabasePath(), &lock)) return 1;
    const qint64 dbMs = clock.elapsed() - beforeDb;

    torvik::MainWindow form(ctx);
    torvik::installMenuActions(form);
    // "Çıkış" ends the process at once; the lock file goes first, so the next start finds none.
    form.exitProcess = [&lock](int code) {
        lock.release();
        std::_Exit(code);
    };
    form.show();
    if (probe) {
        QTimer::singleShot(0, &app, [&] {
            std::fprintf(stderr, "startup_ms %lld database_ms %lld\n",
                         static_cast<long long>(clock.elapsed()), static_cast<long long>(dbMs));
            app.quit();
        });
    }
    return app.exec();
}
