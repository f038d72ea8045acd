// The list window of one course-pair constraint kind, shared by NotConsecutiveList, DifferentDayList and
// ConsecutiveList: it shows the constraints of its kind from the operator's relation list and adds through
// CoursePairEntry.
#pragma once
#include <QDialog>

#include <memory>

class QTreeWidget;

namespace Ui {
class PairConstraintList;
}

namespace torvik {

class AppContext;
class CoursePairEntry;

class PairConstraintListWindow : public QDialog {
    Q_OBJECT

public:
    PairConstraintListWindow(AppContext& ctx, int kind, const QString& caption, const QString& prompt,
                             QWidget* parent);
    ~PairConstraintListWindow() override;

    int kind() const { return kind_; }
    // What CoursePairEntry shows above its two course lists for this kind.
    const QString& prompt() const { return prompt_; }
    QTreeWidget* list() const;
    // The entry window, made on first use.
    CoursePairEntry& entryWindow();

    // Every relation of the window's kind, in list order: first and second course by short name,
    // the row remembering the relation's key.
    void refresh();
    // "Yeni Kayıt": CoursePairEntry prepared with the kind and prompt, shown, then the list refreshed.
    void addConstraint();
    // "Sil": the selected constraint is deleted after a question ("Hayır" the default).
    void deleteSelected();
    // "Kapat".
    void closeWindow();

private:
    AppContext& ctx_;
    std::unique_ptr<Ui::PairConstraintList> ui;
    int kind_;
    QString prompt_;
};

} // namespace torvik
