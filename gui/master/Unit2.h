// TForm2 "Sınıflarınızın Aldığı Dersleri Kaydediniz": the list of every course with new, delete and
// change.
#pragma once
#include "RecordListWindow.h"

#include <memory>

namespace Ui {
class TForm2;
}

namespace torvik {

class TForm3;

// Headers 0-2 order by name, short name and weekly hours.
class TForm2 : public RecordListWindow {
    Q_OBJECT

public:
    explicit TForm2(AppContext& ctx, QWidget* parent = nullptr);
    ~TForm2() override;

    TForm3& entryWindow() { return *entry_; }
    Ui::TForm2& controls() { return *ui; }

protected:
    bool addRecord() override;
    // The course's constraints go with it.
    bool deleteRecord(int key) override;
    bool changeRecord(int key) override;

private:
    std::unique_ptr<Ui::TForm2> ui;
    TForm3* entry_;
};

} // namespace torvik
