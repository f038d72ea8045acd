// Every class of the school with a tick box, and "Tümünü Seç" / "Hiçbirini Seçme": the targets of the
// commands that change several classes at once.
#pragma once
#include <QVector>
#include <QWidget>

class QListWidget;

namespace torvik {

class AppContext;

class ClassChecklist : public QWidget {
    Q_OBJECT

public:
    explicit ClassChecklist(QWidget* parent = nullptr);

    // Lists the classes by name, leaving one out (-1: none); nothing is ticked.
    void fill(AppContext& ctx, int leaveOut);
    QVector<int> checked() const;
    void setChecked(int classKey, bool on);
    void setAllChecked(bool on);
    QListWidget* list() const { return list_; }

private:
    QListWidget* list_;
};

} // namespace torvik
