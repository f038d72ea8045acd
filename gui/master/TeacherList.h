// TeacherList "Öğretmenlerinizi Kaydediniz": the list of every teacher with add, delete and change.
#pragma once
#include "RecordListWindow.h"

#include <memory>

namespace Ui {
class TeacherList;
}

namespace torvik {

class TeacherEntry;

// Headers 0-2 order by name, branch or code.
class TeacherList : public RecordListWindow {
    Q_OBJECT

public:
    explicit TeacherList(AppContext& ctx, QWidget* parent = nullptr);
    ~TeacherList() override;

    TeacherEntry& entryWindow() { return *entry_; }
    Ui::TeacherList& controls() { return *ui; }

protected:
    bool addRecord() override;
    bool deleteRecord(int key) override;
    bool changeRecord(int key) override;

private:
    std::unique_ptr<Ui::TeacherList> ui;
    TeacherEntry* entry_;
};

} // namespace torvik
