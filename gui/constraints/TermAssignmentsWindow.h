// TermAssignmentsWindow "Sınıf-Öğretmen-Ders": one class at a time with a line per course short name, its
// teacher and its hours in each of the six periods, and the class's attendance hours against its course
// hours.
#pragma once
#include <QDialog>

#include <memory>

class QTreeWidget;

namespace Ui {
class TermAssignmentsWindow;
}

namespace torvik {

class AppContext;
class TermAssignmentEntry;

class TermAssignmentsWindow : public QDialog {
    Q_OBJECT

public:
    explicit TermAssignmentsWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~TermAssignmentsWindow() override;

    // Before showing: the class with the smallest key, its lines and totals.
    void prepare();
    // The shown class's key, -1 for none.
    int classTag() const { return class_; }
    // The class remembered by "Kopyala", -1 for none.
    int remembered() const { return remembered_; }
    QTreeWidget* list() const;
    TermAssignmentEntry& entryWindow();

    // Shows the class (or none for a key that does not exist) and refills the list and totals.
    void showClass(int key);
    // The lines of the shown class and the per-period figures; the course figures' panel is green
    // when they equal the attendance figures, red otherwise.
    void fillList();

    void stepClass(bool up);
    void pickClass();     // class picker
    void rememberClass(); // "Kopyala": the shown class, for "Yapıştır"
    // Replaces the shown class's rows by the remembered class's rows, without teachers.
    void pasteRemembered();
    // Moves the marker button beside the selected line, or hides it.
    void moveMarker();
    void addLine();        // "Yeni Kayıt"
    void changeSelected(); // "Düzelt" the selected line
    // "Sil": after a question, every row of the selected line with its placements.
    void deleteSelected();
    void closeWindow(); // "Kapat"

private:
    AppContext& ctx_;
    std::unique_ptr<Ui::TermAssignmentsWindow> ui;
    int class_ = -1;
    int remembered_ = -1;
};

} // namespace torvik
