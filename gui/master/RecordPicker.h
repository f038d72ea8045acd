// The one pattern of the modal pickers of courses (CoursePicker), classes (ClassPicker) and teachers
// (TeacherPicker): the whole table is fetched when the picker shows, each keystroke in a filter field narrows
// that result in memory, and a double click or Enter on a row chooses it. A descriptor says what differs.
#pragma once
#include "Records.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>
#include <vector>

class QLineEdit;
class QTreeWidget;

namespace torvik {

class AppContext;

// What a picker shows and how it fills.
struct PickerSpec {
    QStringList headers;
    std::vector<int> columnWidths; // of the first columns, in pixels
    // Which filter fields turn what is typed into upper case by Turkish rules.
    std::vector<bool> upperCase;
    // The rows whose columns begin with the filters' texts; keepResult narrows the operator's last fetch.
    std::function<ListItems(AppContext&, const QStringList& filters, bool keepResult)> fill;
};

class RecordPicker : public QDialog {
    Q_OBJECT

public:
    void FormShow();
    // A filter's text changed.
    void applyFilters();
    // Double click (or Enter) on a row: chooses it and closes.
    void chooseSelected();

protected:
    RecordPicker(AppContext& ctx, QWidget* parent);
    // After the window's own setupUi: its list and filter fields, in order.
    void setUp(const PickerSpec& spec, QTreeWidget* list, const QList<QLineEdit*>& filters);
    // Reads the record of the key as the choice; true when it was found.
    virtual bool choose(int key) = 0;

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    AppContext& ctx_;

private:
    void fill(bool keepResult);

    PickerSpec spec_;
    QTreeWidget* list_ = nullptr;
    QList<QLineEdit*> filters_;
    bool fetched_ = false; // the operator's result is this picker's fetch, so keystrokes may narrow it
};

// The picker of each kind kept by the owner window (made on first use); the chosen key or -1.
int pickCourseKey(AppContext& ctx, QWidget* owner);
int pickClassKey(AppContext& ctx, QWidget* owner);
int pickTeacherKey(AppContext& ctx, QWidget* owner);

} // namespace torvik
