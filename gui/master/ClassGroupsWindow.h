// ClassGroupsWindow "Eş zamanlı ders planı gören sınıflarınızdan gruplarınızı belirleyiniz": a class's
// groups (added through "Grup Kaydı", deleted) and which of the class's lessons each group takes. Lessons
// of groups without students in common may share an hour; a lesson for no group is the whole class's.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace torvik {

class AppContext;

class ClassGroupsWindow : public QDialog {
    Q_OBJECT

public:
    ClassGroupsWindow(AppContext& ctx, int classKey, QWidget* parent = nullptr);

    QTreeWidget* groupList() const { return groups_; }
    QTreeWidget* lessonList() const { return lessons_; }
    void refresh();
    void addGroup();      // "Grup Ekle...": opens "Grup Kaydı"
    void deleteGroup();   // "Grubu Sil": the selected group, off every lesson that was for it
    void giveToGroup();   // "Gruba Ver": the selected lesson is for the selected group only
    void giveToClass();   // "Bütün Sınıfa": the selected lesson is for the whole class again

private:
    AppContext& ctx_;
    int class_;
    QLabel* caption_;
    QTreeWidget* groups_;
    QTreeWidget* lessons_;
};

} // namespace torvik
