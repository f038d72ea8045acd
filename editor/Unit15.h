// TForm15, the timetable editor: the week of one teacher or one class as a grid, the lessons still
// unplaced, the automatic run, and the manual commands, all on the context's in-memory week.
#pragma once

#include "EditorCommands.h"

#include <QDialog>
#include <QPoint>

#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;

class TForm41;

namespace torvik {

class AppContext;
class DrawGrid;
class RadioGroup;
class TForm19;
class TForm20;
class TForm21;
class TForm26;
class TForm40;
class UpDown;

// The window's controls, under the names of its layout (Edit1, ListView1, BitBtn1 ...).
struct TForm15Controls {
    QGroupBox* GroupBox1;
    QLineEdit *Edit1, *Edit4, *Edit3;
    UpDown* UpDown1;
    QPushButton* BitBtn6;
    QGroupBox* GroupBox2;
    QLineEdit *Edit2, *Edit5, *Edit6;
    UpDown* UpDown2;
    QPushButton* BitBtn5;
    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2;
    DrawGrid *DrawGrid1, *DrawGrid2;
    QLabel* StaticText1;
    QTreeWidget* ListView1;
    RadioGroup *RadioGroup2, *RadioGroup1;
    QLabel *Label1, *Label2, *Label4, *Image1, *Image2;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn7, *BitBtn8, *BitBtn9;
    QCheckBox *CheckBox1, *CheckBox2;
    QMenu* kapatma;
    QAction *tumgun1, *teksaat1, *ak1, *Del1, *EF31, *AktifSil1;
};

class TForm15 : public QDialog {
    Q_OBJECT

public:
    explicit TForm15(AppContext& ctx, QWidget* parent = nullptr);
    ~TForm15() override;

    // What the main window does before each showing: the grids' sizes (even after the user resized
    // columns) and the run window's count labels.
    void prepareForShowing();

    const TForm15Controls& controls() const { return c_; }
    EditorPage page() const;
    int teacherSlot() const;
    int classSlot() const;
    // Element slots of the rows of "KALAN   DERSLER", in row order.
    const std::vector<int>& remainingList() const { return remaining_; }
    // The list row last chosen, -1 for none; its element, 0 for none.
    int selectedRow() const { return selectedRow_; }
    int selectedElement() const;
    // The last cell chosen in either grid: x = hour (column), y = day (row).
    QPoint selectedCell() const { return selectedCell_; }

    // Teacher and class pickers (TForm21, TForm20 unless replaced): the chosen id, or -1 for none.
    std::function<int(QWidget*)> pickTeacher;
    std::function<int(QWidget*)> pickClass;

    // Refresh operations.
    void reload();
    void fillRemainingList();
    void showTeacherPage();
    void showClassPage();

    // Window events and commands.
    void FormShow();
    void UpDown1Click();
    void UpDown2Click();
    void suitempPageControl1Change();
    void suitempBitBtn6Click();
    void suitempBitBtn5Click();
    void suitempListView1Click();
    void suitempDrawGrid1Click();
    void suitempDrawGrid2Click();
    void RadioGroup2Click();
    void suitempRadioGroup1Click();
    void suitempBitBtn1Click();
    void suitempBitBtn2Click();
    void suitempBitBtn3Click();
    void suitempBitBtn4Click();
    void suitempBitBtn7Click();
    void suitempBitBtn8Click();
    void suitempBitBtn9Click();
    // The keys of the hidden menu "kapatma".
    void ak1Click();
    void Del1Click();
    void EF31Click();
    void AktifSil1Click();
    void teksaat1Click();
    void tumgun1Click();

    // The element a run shows: the selectors follow it and the shown grid is repainted.
    void showRunElement(int elementSlot);

    TForm19& runWindow();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void setPage(EditorPage page);
    void updateTeacherOnlyControls();
    void refreshAfterChange();
    bool storeWeek(bool openHoursFirst);
    int shownSlot() const;

    AppContext& ctx_;
    TForm15Controls c_{};
    std::vector<int> remaining_;
    int selectedRow_ = -1;
    QPoint selectedCell_;
    bool teacherComplete_ = false;
    bool filling_ = false;
    TForm19* runWindow_ = nullptr;
    TForm20* form20_ = nullptr;
    TForm21* form21_ = nullptr;
    TForm26* form26_ = nullptr;
    TForm40* form40_ = nullptr;
    TForm41* form41_ = nullptr;
};

} // namespace torvik
