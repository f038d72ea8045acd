// TForm6 "Öğretmenlerinizi Kaydediniz": the list of every teacher with add, delete and change.
#pragma once
#include "RecordListWindow.h"

#include <memory>

namespace Ui {
class TForm6;
}

namespace torvik {

class TForm7;

// Headers 0-2 order by name, branch or code.
class TForm6 : public RecordListWindow {
    Q_OBJECT

public:
    explicit TForm6(AppContext& ctx, QWidget* parent = nullptr);
    ~TForm6() override;

    TForm7& entryWindow() { return *entry_; }
    Ui::TForm6& controls() { return *ui; }

protected:
    bool addRecord() override;
    bool deleteRecord(int key) override;
    bool changeRecord(int key) override;

private:
    std::unique_ptr<Ui::TForm6> ui;
    TForm7* entry_;
};

} // namespace torvik
