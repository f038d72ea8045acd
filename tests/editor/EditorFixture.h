// A small week for the editor tests, written with plain statements, and helpers that open the editor
// window on it and drive it with real clicks and keys.
#pragma once
#include "Database.h"
#include "DrawGrid.h"
#include "TestContext.h"
#include "TimetableEditor.h"
#include "WindowTesting.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>

namespace torvik::test {

// Teachers: 1 AYŞE YILMAZ (closed on Wednesday hour 2), 2 ÇETİN ŞAHİN. Classes: 1 9-A (Monday to
// Friday, hours 1-8), 2 10-B (Monday and Wednesday, hours 1-6). Courses: 1 MAT (one 2-hour block),
// 2 FİZ (one hour). Blocks of week 0, in slot order:
//   1: 9-A ÇETİN MAT, Monday 1-2, fixed     2: 9-A AYŞE MAT, Monday 3-4
//   3: 9-A ÇETİN FİZ, unplaced but fixed    4: 10-B AYŞE FİZ, unplaced
//   5: 10-B ÇETİN MAT, Wednesday 1-2
inline void writeEditorSchool(Database& db) {
    Transaction t(db);
    QString closed(112, QLatin1Char('1'));
    closed[2 * 16 + 2 - 1] = QLatin1Char('0');
    const QString open(112, QLatin1Char('1'));
    db.exec(QStringLiteral("INSERT INTO TABLO_OGRETMEN (\"INDEX\", ADI, KODU, BRANSI, MAX_SAAT_ADEDI, "
                           "KAPALI_SAAT_TABLOSU_1, KAPALI_SAAT_TABLOSU_2, KAPALI_SAAT_TABLOSU_3, "
                           "KAPALI_SAAT_TABLOSU_4, KAPALI_SAAT_TABLOSU_5, KAPALI_SAAT_TABLOSU_6) VALUES "
                           "(1, ?, 'AY', ?, 8, ?, ?, ?, ?, ?, ?), (2, ?, 'ÇŞ', ?, 8, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("AYŞE YILMAZ"), QStringLiteral("MATEMATİK"), closed, open, open, open, open, open,
             QStringLiteral("ÇETİN ŞAHİN"), QStringLiteral("FİZİK"), open, open, open, open, open, open});
    db.exec(QStringLiteral("INSERT INTO TABLO_SINIF (\"INDEX\", SINIF_ADI, SUBE_ID, ALAN_ID) VALUES "
                           "(1, '9-A', 1, 2), (2, '10-B', 0, 0)"));
    db.exec(QStringLiteral("INSERT INTO TABLO_SINIF_GIRIS_CIKIS VALUES "
                           "(1, 1, 0, 1, 8, 1, 8, 1, 8, 1, 8, 1, 8, 0, 0, 0, 0), "
                           "(2, 2, 0, 1, 6, 0, 0, 1, 6, 0, 0, 0, 0, 0, 0, 0, 0)"));
    db.exec(
        QStringLiteral("INSERT INTO TABLO_DERS (\"INDEX\", DERS_ADI, DERS_KISA_ADI, HDS, DAGILIM_1) VALUES "
                       "(1, 'MATEMATİK', 'MAT', 2, 2), (2, 'FİZİK', 'FİZ', 1, 1)"));
    // INDEX, SINIF_ID, OGRETMEN_ID, DERS_ID, HAFTA_NO
    db.exec(QStringLiteral("INSERT INTO TABLO_SOD (\"INDEX\", SINIF_ID, OGRETMEN_ID, DERS_ID, HAFTA_NO) VALUES (1, 1, 2, 1, 0), (2, 1, 1, 1, 0), (3, 1, 2, 2, 0), "
                           "(4, 2, 1, 2, 0), (5, 2, 2, 1, 0)"));
    // INDEX, SOD_ID, HAFTA_NO, SURE, GUN_ID, SAAT_ID, YERLESTIMI, CAKILDIMI
    db.exec(
        QStringLiteral("INSERT INTO TABLO_ATAMA VALUES (1, 1, 0, 2, 1, 1, 1, 1), (2, 2, 0, 2, 1, 3, 1, 0), "
                       "(3, 3, 0, 1, -1, -1, 0, 1), (4, 4, 0, 1, -1, -1, 0, 0), "
                       "(5, 5, 0, 2, 3, 1, 1, 0)"));
    t.commit();
}

struct Editor {
    TestContext t;
    std::unique_ptr<TimetableEditor> form;
    const TimetableEditorControls& c() const { return form->controls(); }
    Model& m() { return t.ctx().model(); }
    const Block& el(int e) { return m().blocks[e]; }
};

// A shown, active editor on the small week (or on an empty school).
inline std::unique_ptr<Editor> openEditor(bool withSchool = true) {
    auto ed = std::make_unique<Editor>();
    if (withSchool) writeEditorSchool(ed->t.db());
    ed->form = std::make_unique<TimetableEditor>(ed->t.ctx());
    ed->form->show();
    ed->form->activateWindow();
    if (!QTest::qWaitForWindowActive(ed->form.get())) qWarning("editor window not active");
    return ed;
}

inline void clickRow(TimetableEditor& f, int row) {
    QTreeWidget* lv = f.controls().unplacedList;
    const QRect r = lv->visualItemRect(lv->topLevelItem(row));
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, r.center());
}

// Shows the page of the grid, then clicks the cell (day, hour) in it.
inline void clickCell(TimetableEditor& f, EditorPage page, int day, int hour) {
    f.controls().pageTabs->setCurrentIndex(page == EditorPage::Class ? 1 : 0);
    DrawGrid* g = page == EditorPage::Class ? f.controls().classGrid : f.controls().teacherGrid;
    QTest::mouseClick(g, Qt::LeftButton, {}, g->cellRect(hour, day).center());
}

inline QStringList listRows(const TimetableEditor& f) {
    QStringList rows;
    QTreeWidget* lv = f.controls().unplacedList;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < 4; ++c) cells << lv->topLevelItem(i)->text(c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The colour of a cell away from its texts (bottom-right corner).
inline QColor cellColour(DrawGrid* g, int day, int hour) {
    const QImage img = g->grab().toImage();
    const QRect r = g->cellRect(hour, day);
    return img.pixelColor(r.right() - 2, r.bottom() - 2);
}

// True when some pixel of the cell's upper text line is clearly red.
inline bool hasRedText(DrawGrid* g, int day, int hour) {
    const QImage img = g->grab().toImage();
    const QRect r = g->cellRect(hour, day);
    for (int y = r.top() + 3; y < r.top() + 18; ++y)
        for (int x = r.left() + 2; x < r.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 90 && c.blue() < 90) return true;
        }
    return false;
}

inline void press(TimetableEditor& f, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, key, modifiers);
}

inline int rowOf(const TimetableEditor& f, int block) {
    const auto& list = f.remainingList();
    const auto it = std::find(list.begin(), list.end(), block);
    return it == list.end() ? -1 : int(it - list.begin());
}

} // namespace torvik::test
