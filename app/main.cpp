// Program entry: Turkish Qt texts, the one look, the database, then the main window's menu.
#include "AppContext.h"
#include "MenuActions.h"
#include "Paths.h"
#include "QtPrompts.h"
#include "Startup.h"
#include "Style.h"
#include "Unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Torvik"));
    // Measures start-up for the benchmark: prints the times and quits once the menu is shown.
    const bool probe = app.arguments().contains(QStringLiteral("--startup-probe"));
    torvik::installTurkishTranslation(app);
    torvik::applyTorvikStyle(app);

    torvik::QtPrompts prompts;
    torvik::AppContext ctx(prompts);
    const qint64 beforeDb = clock.elapsed();
    if (!torvik::openDatabaseAtStart(ctx, torvik::defaultDatabasePath())) return 1;
    const qint64 dbMs = clock.elapsed() - beforeDb;

    torvik::TForm1 form(ctx);
    torvik::installMenuActions(form);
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
