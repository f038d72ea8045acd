// ReportOptionsWindow "Önizleme": the options of a report run (start date, the teachers or classes to print)
// and its "Ön İzleme", which fills the working tables from the loaded week and opens the print preview.
#pragma once

#include "forms/PrintOptions.h"
#include "render/ReportModel.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class ReportOptionsWindow;
}

class QCheckBox;
class QComboBox;
class QPushButton;

namespace torvik {

class AppContext;

class ReportOptionsWindow : public QDialog {
    Q_OBJECT

public:
    explicit ReportOptionsWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~ReportOptionsWindow() override;

    // The report kind 1-6 the menu chose; it selects what the window shows and what it builds.
    int reportKind = 1;

    // What "Ön İzleme" does with the built report: the modal print preview, unless a test replaces it.
    using Previewer = std::function<void(const Report& report, QWidget* parent)>;
    void setPreviewer(Previewer previewer);

    // Loads the lesson hours and, for kinds 3-6, the week with its placements; refills the list for kinds
    // 3 and 4. False, after showing why, when the database could not be read: the window is not shown.
    bool FormShow();
    // FormShow and, when it succeeds, the modal window.
    int showModal();

    // "Ön İzleme".
    void showPreview();
    // "EXCEL" (kinds 5 and 6): the Excel 97 workbook, or the .xlsx one while xlsxChoice() is ticked.
    void exportToExcel();
    // "Yayınla": asks for a folder and writes the loaded week there as the HTML site with a calendar
    // file per teacher and class, from the window's date; then says what it wrote.
    void publishWeek();
    // "Kapat".
    void closeWindow();
    // "Hepsi": the list is usable only while it is unchecked.
    void chooseAll();

    // The controls, for the menu that prepares the window and for tests.
    Ui::ReportOptionsWindow& form() { return *ui; }
    // 0 for week choice "1" ... 5 for "6".
    int selectedWeek() const;
    // "Excel 2007+ (.xlsx)" beside "EXCEL", shown with it.
    QCheckBox* xlsxChoice() const { return xlsxChoice_; }
    // "Okunaklı düzen", the paper choice ("Kağıt") and "Yayınla"; the first two are remembered.
    QCheckBox* readableChoice() const { return readableChoice_; }
    QComboBox* paperChoice() const { return paperChoice_; }
    QPushButton* publishButton() const { return publishButton_; }
    // What the two choices say now.
    PrintOptions printOptions() const;

private:
    AppContext& ctx_;
    std::unique_ptr<Ui::ReportOptionsWindow> ui;
    Previewer previewer_;
    QCheckBox* xlsxChoice_ = nullptr;
    QCheckBox* readableChoice_ = nullptr;
    QComboBox* paperChoice_ = nullptr;
    QPushButton* publishButton_ = nullptr;
};

} // namespace torvik
