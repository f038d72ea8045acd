// The six week lists of the class-course and teacher-course windows with their totals panels and the
// week selector. Only week 0 is shown; the lists of weeks 1-5 and the selector exist but stay hidden.
#pragma once
#include <QStringList>

#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QTreeWidget;
class QWidget;

namespace torvik {

struct WeekViews {
    static constexpr int kWeeks = 6;

    std::array<QTreeWidget*, kWeeks> lists{};
    std::array<QLabel*, kWeeks> panels{};
    QGroupBox* selectorBox = nullptr; // "weekSelectorBox"
    QButtonGroup* selector = nullptr;

    // Week 0's list and panel are the form's own; weeks 1-5 get hidden copies of their shape. Each
    // list's "tag" property holds its week.
    void build(QWidget* form, QTreeWidget* week0, QLabel* panel0, const QStringList& headers);
    // Light cream for the selected week's list, silver for the others.
    void colour(int selectedWeek);
};

} // namespace torvik
