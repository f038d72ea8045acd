// Building and colouring the week lists.
#include "WeekViews.h"

#include "ListItems.h"
#include "WindowKit.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>

namespace torvik {

// Takes over the form's own list and panel as week 0, so setupUi must have run. Geometry is copied
// once; moving week 0 later does not move the others. The new widgets are children of the form,
// which deletes them.
void WeekViews::build(QWidget* form, QTreeWidget* week0, QLabel* panel0, const QStringList& headers) {
    lists[0] = week0;
    panels[0] = panel0;
    for (int w = 1; w < kWeeks; ++w) {
        auto* list = new QTreeWidget(form);
        // Object names and captions count weeks from 1, indexes and tags from 0: index 1 is
        // "week2List" with tag 1.
        list->setObjectName(QStringLiteral("week%1List").arg(w + 1));
        list->setGeometry(week0->geometry());
        list->hide();
        lists[w] = list;
        auto* panel = new QLabel(form);
        panel->setObjectName(QStringLiteral("week%1TotalsLabel").arg(w + 1));
        panel->setGeometry(panel0->geometry());
        panel->setFrameShape(panel0->frameShape());
        panel->setAlignment(panel0->alignment());
        panel->hide();
        panels[w] = panel;
    }
    for (int w = 0; w < kWeeks; ++w) {
        setupReportView(lists[w], headers);
        showGridLines(lists[w]);
        lists[w]->setProperty("tag", w);
        lists[w]->setAutoFillBackground(true);
    }

    selectorBox = new QGroupBox(QStringLiteral("Hafta"), form);
    selectorBox->setObjectName(QStringLiteral("weekSelectorBox"));
    selectorBox->hide();
    QList<QRadioButton*> buttons;
    for (int w = 0; w < kWeeks; ++w) {
        auto* b = new QRadioButton(QStringLiteral("%1. Hafta").arg(w + 1), selectorBox);
        // 22 pixels apart, from y = 20 for week 0 to y = 130 for week 5.
        b->move(8, 20 + w * 22);
        buttons << b;
    }
    selector = makeRadioGroup(form, buttons);
    setRadioIndex(selector, 0);
}

// Recolours all six lists, so the list selected before turns silver again.
void WeekViews::colour(int selectedWeek) {
    for (int w = 0; w < kWeeks; ++w)
        setListColour(lists[w], w == selectedWeek ? QColor(0xFF, 0xF8, 0xE6) : QColor(0xC0, 0xC0, 0xC0));
}

} // namespace torvik
