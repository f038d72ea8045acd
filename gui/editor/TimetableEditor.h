// TimetableEditor, the timetable editor: the week of one teacher or one class as a grid, the lessons still
// unplaced, the automatic run, the manual commands and drags, and their undo history, all on the
// context's in-memory week.
#pragma once

#include "EditHistory.h"
#include "EditorCommands.h"
#include "ModelDeletion.h"

#include <QByteArray>
#include <QDialog>
#include <QPoint>

#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QDrag;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QPushButton;
class QSpinBox;
class QRect;
class QTabWidget;
class QTreeWidget;

namespace torvik {

class AppContext;
class DrawGrid;
class RadioGroup;
class RunWindow;
class TeacherMaximumWindow;
class WeekDeletionWindow;
class HelpWindow;
class UpDown;

// F1's refusal, which a refused drop shows too (with the first reason on the next line).
inline constexpr const char* kTextCannotPlace = "Ders Seçilen Yere Yerleştirilemez.";
// The question before F1 or a drop puts a lesson outside its course-hour restriction.
inline constexpr const char* kTextOutsideHourRestriction =
    "Bu ders, saat kısıtlamasının dışına konuyor. Yine de yerleştirilsin mi?";

// The window's controls, named for their role.
struct TimetableEditorControls {
    QGroupBox* teacherBox;
    QLineEdit *teacherNameEdit, *teacherCodeEdit, *teacherBranchEdit;
    UpDown* teacherUpDown;
    QPushButton* pickTeacherButton;
    QGroupBox* classBox;
    QLineEdit *classNameEdit, *classStreamEdit, *classLevelEdit;
    UpDown* classUpDown;
    QPushButton* pickClassButton;
    QTabWidget* pageTabs;
    QWidget *teacherTab, *classTab;
    DrawGrid *teacherGrid, *classGrid;
    QLabel* unplacedLabel;
    QTreeWidget* unplacedList;
    RadioGroup *filterGroup, *weekGroup;
    QLabel *lessonHoursLabel, *hoursLeftLabel, *gapsLabel, *completeImage, *incompleteImage;
    QPushButton *startRunButton, *deleteAssignmentsButton, *closeButton, *keyListButton, *dailyMaximumButton,
        *fixButton, *unfixButton;
    QPushButton *undoButton, *redoButton; // "Geri Al", "Yinele"
    QCheckBox *gapImprovementBox, *intersectionBox, *completeMissingBox;
    QLabel* budgetLabel;
    QSpinBox* budgetSpin; // the run's time budget in seconds, kept in the settings
    QMenu* keyMenu;
    QAction *toggleDayAction, *toggleHourAction, *placeAndFixAction, *deleteLessonAction, *otherPageAction,
        *clearShownAction;
    QAction *undoAction, *redoAction; // Ctrl+Z, Ctrl+Y
};

class TimetableEditor : public QDialog {
    Q_OBJECT

public:
    explicit TimetableEditor(AppContext& ctx, QWidget* parent = nullptr);
    ~TimetableEditor() override;

    // What the main window does before each showing: the grids' sizes (even after the user resized
    // columns) and the run window's count labels.
    void prepareForShowing();

    const TimetableEditorControls& controls() const { return c_; }
    EditorPage page() const;
    int teacherSlot() const;
    int classSlot() const;
    // Block slots of the rows of "KALAN   DERSLER", in row order.
    const std::vector<int>& remainingList() const { return remaining_; }
    // The list row last chosen, -1 for none; its block, 0 for none.
    int selectedRow() const { return selectedRow_; }
    int selectedBlock() const;
    // The last cell chosen in either grid: x = hour (column), y = day (row).
    QPoint selectedCell() const { return selectedCell_; }

    // Teacher and class pickers (TeacherPicker, ClassPicker unless replaced): the chosen id, or -1 for none.
    std::function<int(QWidget*)> pickTeacher;
    std::function<int(QWidget*)> pickClass;

    // Refresh operations.
    void reload();
    void fillRemainingList();
    void showTeacherPage();
    void showClassPage();

    // Window events and commands.
    void FormShow();
    void stepTeacher();
    void stepClass();
    void showCurrentPage();
    void chooseTeacher();
    void chooseClass();
    void chooseListedLesson();
    void chooseTeacherCell();
    void chooseClassCell();
    void applyFilter();
    void chooseWeek();
    void startRun();
    void deleteAssignments();
    void storeAndClose();
    void showKeyList();
    void openDailyMaximum();
    void fixProgram();
    void unfixProgram();
    // The keys of the hidden key menu.
    void placeChosenLesson();
    void deleteChosenLesson();
    void showOtherPage();
    void clearShownProgram();
    void toggleChosenHour();
    void toggleChosenDay();

    // Undo and redo of the changes made in the open week: the keys and commands above, the drags and
    // whole runs. A reload of the week starts an empty history.
    void undo();
    void redo();
    const EditHistory& history() const { return history_; }

    // Editing with the mouse. The drag events call these, so a drag can also be driven without a drag
    // session. A drag begins: the shown grid is tinted by where the block can start.
    void beginLessonDrag(int block);
    // The drag is over the start (day, hour) of the shown grid; day 0 when it is over no cell.
    void lessonDragOver(int day, int hour);
    // The tint goes; the grids look as before the drag.
    void endLessonDrag();
    int draggedBlock() const { return dragBlock_; }
    // A DragTarget at [day][hour] of the shown page: kDragFits where the dragged block can start (the green
    // cells), kDragSwaps over the lessons it can exchange places with (blue), kDragRefused elsewhere.
    const DayHour<std::uint8_t>& dragTint() const { return dragTint_; }
    // Dropped on (day, hour): a listed lesson is placed and fixed as F1 places it, a placed one is moved
    // there (back where it was when refused); a refused drop shows F1's message. A placed lesson dropped
    // on another lesson it can swap with (swapLessons) offers the exchange, one step in the history.
    PlaceOutcome dropLessonOnGrid(int block, int day, int hour);
    // The question before two lessons exchange their places, naming both.
    QString swapQuestion(int block, int other) const;
    // Dropped on the remaining list: a placed lesson is deleted as Del deletes it. False when it was not
    // placed.
    bool dropLessonOnList(int block);
    // Carries out a drag session; QDrag::exec unless a test gives another.
    std::function<Qt::DropAction(QDrag*)> execDrag;

    // Hints shown on hover beside the window's own texts: why the lesson of a remaining-list row is not
    // placed (each day's free starts or the rules in the way), and why the chosen lesson cannot start at
    // (day, hour). Empty when there is no such row, no chosen lesson or no such cell.
    QString remainingRowHint(int row) const;
    QString cellHint(int day, int hour) const;
    // The lessons of the shown class's groups at one hour, a line each ("ALMANCA: MAT (AY)"); empty when
    // the hour holds none.
    QString classCellHint(int day, int hour) const;

    // The block a run shows: the selectors follow it and the shown grid is repainted.
    void showRunBlock(int blockSlot);

    // Whether the week differs from what was last loaded (and so from what the database holds).
    bool weekChanged() const;
    // The question "Atama Sil" asks for a choice of the deletion window.
    static QString deletionQuestion(ModelDeletionChoice choice);

    RunWindow& runWindow();

protected:
    void showEvent(QShowEvent* event) override;
    // The title bar's close button asks "Değişiklikler kaydedilsin mi?" when the week changed.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void setPage(EditorPage page);
    void updateTeacherOnlyControls();
    void refreshAfterChange();
    bool storeWeek();
    int shownSlot() const;
    void beginEdit();
    void endEdit();
    void updateHistoryButtons();
    bool mayPlace(int block, int day, int hour);
    void gridDragStarted(EditorPage gridPage, int col, int row);
    void startLessonDrag(int block, QWidget* source);
    bool listDragEvent(QEvent* event);
    bool gridDragEvent(DrawGrid* grid, QEvent* event);
    bool showHint(QWidget* widget, QEvent* event);
    void paintDragOverlay(QPainter& p, int col, int row, const QRect& rect) const;

    AppContext& ctx_;
    TimetableEditorControls c_{};
    std::vector<int> remaining_;
    int selectedRow_ = -1;
    QPoint selectedCell_;
    bool teacherComplete_ = false;
    bool filling_ = false;
    RunWindow* runWindow_ = nullptr;
    // The windows the editor opens, made on first use.
    TeacherMaximumWindow* dailyMaximumWindow_ = nullptr;
    WeekDeletionWindow* deletionWindow_ = nullptr;
    HelpWindow* keyListWindow_ = nullptr;

    EditHistory history_;
    std::vector<int> loadedState_; // storedWeekState() of the week as loaded
    // The week's rows as loaded or last stored, to tell whether another program changed them since.
    QByteArray loadedStamp_;
    int dragBlock_ = 0;
    DayHour<std::uint8_t> dragTint_{};
    QPoint dragOver_; // x = hour, y = day of the start under the drag; 0, 0 for none
    // Where the last drag session was dropped, carried out once the session is over.
    QWidget* dropTarget_ = nullptr;
    QPoint dropCell_;
    // A press on a list row that a drag may start from; -1 for none.
    QPoint listPressPos_;
    int listPressRow_ = -1;
};

} // namespace torvik
