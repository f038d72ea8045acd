// CourseEntry "Ders Ekleyiniz": the entry window of one course, for a new course or a change of one.
#pragma once
#include "Records.h"

#include <QDialog>

#include <memory>

class QButtonGroup;

namespace Ui {
class CourseEntry;
}

namespace torvik {

class AppContext;

// What the distribution field says to a keystroke that is not a digit.
inline constexpr auto kDistributionForm =
    "Dağılımı yalnızca rakamlarla, her blok için bir rakam yazınız: 2+2 için 22, 3+2+1 için 321.";

// The caller prepares the window, shows it modally and, when confirmed() is set afterwards, stores
// record(). The fields keep what they held from the last use; only a change fills them anew.
class CourseEntry : public QDialog {
    Q_OBJECT

public:
    enum class Mode { New, Change };

    explicit CourseEntry(AppContext& ctx, QWidget* parent = nullptr);
    ~CourseEntry() override;

    // "Ekle": a new course from whatever the fields hold.
    void prepareNew();
    // "Tamam": the fields filled from the course, which keeps its index.
    void prepareChange(const CourseRecord& course);

    Mode mode() const { return mode_; }
    bool confirmed() const { return confirmed_; }
    const CourseRecord& record() const { return record_; }

    // The weekly hours: a change by the user whose last character is not a digit empties the field.
    void checkWeeklyHours();
    // The distribution: a character that is not a digit is refused with a message showing the form.
    void checkDistribution();
    // Reads and checks the fields; closes confirmed only when the course may be stored.
    void confirm();
    void cancel();

    Ui::CourseEntry& controls() { return *ui; }

private:
    AppContext& ctx_;
    std::unique_ptr<Ui::CourseEntry> ui;
    QButtonGroup* splitChoice_ = nullptr;
    QButtonGroup* joinChoice_ = nullptr;
    Mode mode_ = Mode::New;
    bool confirmed_ = false;
    CourseRecord record_;
    QString distributionText_;
};

} // namespace torvik
