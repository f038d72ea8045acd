// The one pattern of the course, class and teacher list windows (CourseList, ClassList, TeacherList): a
// sortable list with a count, a search field, "Yeni"/"Ekle", "Sil", "Düzelt" (also a double click or Enter on
// a row), "Çık" and the import and export buttons. A descriptor says what differs; each window adds, deletes
// and changes its own records.
#pragma once
#include "ImportFields.h"
#include "Records.h"

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace torvik {

class AppContext;

// The rows of a list in one order and the count its label shows.
struct RecordListRows {
    ListItems items;
    int count = -1; // -1: the number of rows
};

struct RecordListSpec {
    QStringList headers;
    std::vector<int> columnWidths; // of the first columns, in pixels
    // Header i orders the list by sortColumns[i]; the other headers do nothing.
    QStringList sortColumns;
    QString countCaption; // "Kayıtlı Ders Sayısı :", followed by the count
    int countWidth = 184; // the count label's width, so it ends before the search field
    QRect searchArea;
    ImportKind transferKind = ImportKind::Courses;
    QPoint transferAt;
    std::function<RecordListRows(AppContext&, const QString& sortColumn)> fill;
};

// The controls of the window's own layout that the pattern drives.
struct RecordListControls {
    QTreeWidget* list = nullptr;   // recordList
    QLabel* count = nullptr;       // countLabel
    QPushButton* add = nullptr;    // addButton
    QPushButton* remove = nullptr; // deleteButton
    QPushButton* change = nullptr; // changeButton
    QPushButton* close = nullptr;  // closeButton
};

class RecordListWindow : public QDialog {
    Q_OBJECT

public:
    void FormShow();
    void sortByColumn(int column);
    void addNew();         // "Yeni" / "Ekle"
    void deleteSelected(); // "Sil"
    void changeSelected(); // "Düzelt", also a double click or Enter on the list
    void closeWindow();    // "Çık"

    // Fills the list in the current order and shows the count; the row worked on stays chosen.
    void refreshList();
    // The sort column's position in the descriptor's sort columns.
    int sortIndex() const { return sortIndex_; }
    // "Ara:": narrows the list to the rows whose first column holds the text; the count then reads
    // "shown / total".
    QLineEdit* searchField() const { return search_; }

protected:
    RecordListWindow(AppContext& ctx, QWidget* parent);
    // After the window's own setupUi.
    void setUp(const RecordListSpec& spec, const RecordListControls& controls);

    // Each returns whether it went as far as the database, so the list is read again.
    virtual bool addRecord() = 0;
    virtual bool deleteRecord(int key) = 0;
    virtual bool changeRecord(int key) = 0;
    // What the window shows besides its list when it is shown.
    virtual void shown() {}

    void showEvent(QShowEvent* event) override;

    AppContext& ctx_;

private:
    RecordListSpec spec_;
    RecordListControls c_;
    void showCount(int shown);

    QLineEdit* search_ = nullptr;
    int sortIndex_ = 0;
    int total_ = 0; // the count of the last fill
};

} // namespace torvik
