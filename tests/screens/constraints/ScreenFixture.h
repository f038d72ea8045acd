// Helpers for driving the constraint and settings windows offscreen: modal windows answered from a
// timer, typing, list columns, a small school and screenshots for a person to look at.
#pragma once
#include "ListItems.h"
#include "RecordFixture.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace torvik::test {

// Runs the callback once on the first visible modal window of type T. A window that never comes is
// given up after 5 s with a warning and whatever modal window is open is closed, so a test fails
// instead of hanging.
template <class T> void whenModal(std::function<void(T&)> callback) {
    auto* timer = new QTimer(qApp);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, ticks, callback] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()); w && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            callback(*w);
            return;
        }
        if (++*ticks > 500) {
            timer->stop();
            timer->deleteLater();
            qWarning("modal window %s did not appear", T::staticMetaObject.className());
            if (QWidget* m = QApplication::activeModalWidget()) m->close();
        }
    });
    timer->start(10);
}

template <class T> T* child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QLatin1String(name));
    if (!c) qFatal("no control %s", name);
    return c;
}

inline void click(QWidget& w, const char* button) {
    QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton);
}

// Key clicks for ASCII, key events carrying the text for Turkish letters (QTest asserts on those).
inline void typeText(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        if (ch.unicode() < 0x80)
            QTest::keyClick(w, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

inline QStringList column(const QTreeWidget* view, int c) {
    QStringList texts;
    for (int i = 0; i < view->topLevelItemCount(); ++i) texts << view->topLevelItem(i)->text(c);
    return texts;
}

// Each row's columns joined by " | ".
inline QStringList rows(const QTreeWidget* view) {
    QStringList texts;
    for (int i = 0; i < view->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < view->columnCount(); ++c) cells << view->topLevelItem(i)->text(c);
        texts << cells.join(QStringLiteral(" | "));
    }
    return texts;
}

inline void selectRow(QTreeWidget* view, int row) {
    view->setCurrentItem(view->topLevelItem(row));
    view->topLevelItem(row)->setSelected(true);
}

inline void saveScreenshot(QWidget& w, const QString& name) {
    const QString folder = qEnvironmentVariable("TORVIK_TEST_OUTPUT");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QVERIFY(w.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

} // namespace torvik::test
