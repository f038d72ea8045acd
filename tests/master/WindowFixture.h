// Helpers for driving the master-data windows offscreen: modal windows answered from a timer, typing
// Turkish text, reading and choosing list rows, and screenshots for a person to look at.
#pragma once
#include "ListItems.h"
#include "Model.h"
#include "RecordFixture.h"
#include "WindowTesting.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace torvik::test {

// Replaces a field's text the way a user would: select everything, then type.
inline void retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    typeText(edit, text);
}

inline QStringList row(const QTreeWidget* view, int r) {
    QStringList texts;
    const QTreeWidgetItem* item = view->topLevelItem(r);
    if (!item) return texts;
    for (int c = 0; c < view->columnCount(); ++c) texts << item->text(c);
    return texts;
}

// Makes the row whose column-0 text is caption the selected one; false when there is none.
inline bool choose(QTreeWidget* view, const QString& caption) {
    for (int i = 0; i < view->topLevelItemCount(); ++i) {
        if (view->topLevelItem(i)->text(0) == caption) {
            view->setCurrentItem(view->topLevelItem(i));
            return true;
        }
    }
    return false;
}

// Clock times for the first `hours` lesson hours of weekdays and weekends, as "Ders Saatleri" keeps
// them in the model; the later hours stay never entered.
inline void giveLessonHours(Model& m, int hours = 16) {
    for (int h = 1; h <= 16; ++h)
        for (int c = 1; c <= 4; ++c)
            m.lessonHourTexts[h][c] = h <= hours ? QStringLiteral("%1:%2")
                                                       .arg(7 + h, 2, 10, QLatin1Char('0'))
                                                       .arg(c % 2 ? 0 : 40, 2, 10, QLatin1Char('0'))
                                                       .toStdString()
                                                 : std::string("  :  ");
}

inline QColor baseColour(const QWidget* w) {
    return w->palette().color(QPalette::Base);
}
inline QColor textColour(const QWidget* w) {
    return w->palette().color(QPalette::WindowText);
}

} // namespace torvik::test
