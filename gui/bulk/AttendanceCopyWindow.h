// "Saatleri Diğer Sınıflara Uygula": one class's week-1 arrival and leaving hours given to the classes
// ticked in the list, after a question that says how many classes change.
#pragma once
#include <QDialog>

class QComboBox;
class QLabel;

namespace torvik {

class AppContext;
class ClassChecklist;

class AttendanceCopyWindow : public QDialog {
    Q_OBJECT

public:
    AttendanceCopyWindow(AppContext& ctx, int sourceClass, QWidget* parent = nullptr);
    ~AttendanceCopyWindow() override;

    QComboBox* sourceChooser() const { return source_; }
    QLabel* sourceHours() const { return hours_; }
    ClassChecklist* targets() const { return targets_; }
    // "Uygula": asks, writes, tells how it went; closes when something was changed.
    void apply();

private:
    void showSource();
    int sourceClass() const;

    AppContext& ctx_;
    QComboBox* source_;
    QLabel* hours_;
    ClassChecklist* targets_;
};

} // namespace torvik
