// ClassList "Sınıflarınızı Haftalık Geliş Gidiş Saatleriyle Birlikte Kaydediniz": the classes with their
// week-0 attendance hours, add/delete/change, and the school's lesson-hour times as a legend.
#pragma once
#include "RecordListWindow.h"

#include <array>
#include <memory>

class QLineEdit;

class QPushButton;

namespace Ui {
class ClassList;
}

namespace torvik {

class ClassEntry;

// Header 0 orders by class name, header 1 by study field.
class ClassList : public RecordListWindow {
    Q_OBJECT

public:
    // The legend: weekday entry, weekday exit, weekend entry, weekend exit, 16 rows each.
    static constexpr int kTimeFields = 64;

    explicit ClassList(AppContext& ctx, QWidget* parent = nullptr);
    ~ClassList() override;

    // Reads TABLO_SAAT into the model's lesson hours and shows their times in the legend.
    void showLessonHours();

    // In creation order: weekdayTimesBox's entry times of hours 1-16, its exit times, then weekendTimesBox's.
    QLineEdit* timeField(int i) const { return timeFields_[i]; }
    ClassEntry& entryWindow() { return *entry_; }
    // "Gruplar...": the selected class's groups and the lessons each takes.
    void showGroups();
    QPushButton* groupsButton() const { return groupsButton_; }
    Ui::ClassList& controls() { return *ui; }

protected:
    // Week 0 of the new class.
    bool addRecord() override;
    // The class goes with its rows.
    bool deleteRecord(int key) override;
    bool changeRecord(int key) override;
    // The lesson hours.
    void shown() override { showLessonHours(); }

private:
    void createTimeFields();

    std::unique_ptr<Ui::ClassList> ui;
    ClassEntry* entry_;
    std::array<QLineEdit*, kTimeFields> timeFields_{};
    QPushButton* groupsButton_ = nullptr;
};

} // namespace torvik
