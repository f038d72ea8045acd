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

    void UpDown1Click(bool up);
    void suitempBitBtn1Click(); // class picker
    void suitempBitBtn2Click(); // remember the shown class
    // Replaces the shown class's rows by the remembered class's rows, without teachers.
    void suitempBitBtn3Click();
    // Moves the marker button beside the selected line, or hides it.
    void suitempListView1Click();
    void suitempButton2Click(); // "Yeni Kayıt"
    void suitempButton3Click(); // "Düzelt" the selected line
    // "Sil": after a question, every row of the selected line with its placements.
    void suitempButton4Click();
    void suitempButton5Click(); // "Kapat"

private:
    AppContext& ctx_;
    std::unique_ptr<Ui::TermAssignmentsWindow> ui;
    int class_ = -1;
    int remembered_ = -1;
};

} // namespace torvik
