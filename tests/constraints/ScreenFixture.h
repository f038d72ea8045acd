// Helpers for driving the constraint and settings windows offscreen: modal windows answered from a
// timer, typing, list columns, a small school and screenshots for a person to look at.
#pragma once
#include "ListItems.h"
#include "RecordFixture.h"
#include "WindowTesting.h"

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

template <class T> T* child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QLatin1String(name));
    if (!c) qFatal("no control %s", name);
    return c;
}

inline void click(QWidget& w, const char* button) {
    QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton);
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

} // namespace torvik::test
