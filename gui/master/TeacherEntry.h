// TeacherEntry "Öğretmen Kaydediniz": the entry window of one teacher, for a new teacher or a change of one.
#pragma once
#include "Records.h"

#include <QDialog>

#include <memory>

class QButtonGroup;

namespace Ui {
class TeacherEntry;
}

namespace torvik {

class AppContext;

// The caller prepares the window, shows it modally and, when confirmed() is set afterwards, stores
// record(). The fields and radio groups keep what they held from the last use.
class TeacherEntry : public QDialog {
    Q_OBJECT

public:
    enum class Mode { New, Change };

    explicit TeacherEntry(AppContext& ctx, QWidget* parent = nullptr);
    ~TeacherEntry() override;

    void prepareNew();
    void prepareChange(const TeacherRecord& teacher);

    Mode mode() const { return mode_; }
    bool confirmed() const { return confirmed_; }
    const TeacherRecord& record() const { return record_; }

    // The check's message ("Ad", "Kod", "Fatal") with a second line that says what is wrong.
    static QString explainedMessage(int code, const QString& message);
    void confirm(); // "Tamam": read, check the name and the code
    void cancel();  // "Vazgeç"

    Ui::TeacherEntry& controls() { return *ui; }
    QButtonGroup* titleGroup() const { return title_; }
    QButtonGroup* dutyDayGroup() const { return dutyDay_; }

private:
    AppContext& ctx_;
    std::unique_ptr<Ui::TeacherEntry> ui;
    QButtonGroup* title_ = nullptr;
    QButtonGroup* dutyDay_ = nullptr;
    Mode mode_ = Mode::New;
    bool confirmed_ = false;
    TeacherRecord record_;
};

} // namespace torvik
