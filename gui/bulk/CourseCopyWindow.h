// "Dersleri Öğretmenleriyle Kopyala": a class's courses in every week, with their teachers, copied to
// the classes ticked in the list after a question naming how many rows are replaced.
#pragma once
#include <QDialog>

namespace torvik {

class AppContext;
class ClassChecklist;

class CourseCopyWindow : public QDialog {
    Q_OBJECT

public:
    CourseCopyWindow(AppContext& ctx, int sourceClass, QWidget* parent = nullptr);
    ~CourseCopyWindow() override;

    ClassChecklist* targets() const { return targets_; }
    // "Kopyala": asks, writes, tells how it went; closes when something was copied.
    void copy();

private:
    AppContext& ctx_;
    int source_;
    QString sourceName_;
    ClassChecklist* targets_;
};

} // namespace torvik
