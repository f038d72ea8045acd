// CourseList "Sınıflarınızın Aldığı Dersleri Kaydediniz": the list of every course with new, delete and
// change.
#pragma once
#include "RecordListWindow.h"

#include <memory>

namespace Ui {
class CourseList;
}

namespace torvik {

class CourseEntry;

// Headers 0-2 order by name, short name and weekly hours.
class CourseList : public RecordListWindow {
    Q_OBJECT

public:
    explicit CourseList(AppContext& ctx, QWidget* parent = nullptr);
    ~CourseList() override;

    CourseEntry& entryWindow() { return *entry_; }
    Ui::CourseList& controls() { return *ui; }

protected:
    bool addRecord() override;
    // The course's constraints go with it.
    bool deleteRecord(int key) override;
    bool changeRecord(int key) override;

private:
    std::unique_ptr<Ui::CourseList> ui;
    CourseEntry* entry_;
};

} // namespace torvik
