// GroupEntryWindow "Grup Kaydı": one new group of a class, its name and its division (groups of one
// division share the class's students among them; a second division divides them another way).
#pragma once
#include <QDialog>

class QLineEdit;
class QSpinBox;

namespace torvik {

class AppContext;

class GroupEntryWindow : public QDialog {
    Q_OBJECT

public:
    GroupEntryWindow(AppContext& ctx, int classKey, QWidget* parent = nullptr);

    QLineEdit* nameEdit() const { return name_; }
    QSpinBox* divisionSpin() const { return division_; }
    // The key of the group saved, -1 before.
    int saved() const { return saved_; }
    // "Kaydet": stores the group and closes; an empty name or one the class has is told and nothing is
    // stored.
    void save();

private:
    AppContext& ctx_;
    int class_;
    int saved_ = -1;
    QLineEdit* name_;
    QSpinBox* division_;
};

} // namespace torvik
