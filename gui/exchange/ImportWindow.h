// "İçe Aktar": the preview of a spreadsheet import. It shows the first rows of each sheet with a
// field chosen for every column (guessed from the headers), runs the import as a trial whenever the
// choice changes and lists per row what would be added, what would change (with the update choice),
// what is there already and what is refused and why; long class names with the short names they get,
// to edit; the columns nothing is taken from; and that the school already holds data. Nothing is
// written until "İçe Aktar", which writes every accepted row in one transaction.
#pragma once
#include "ImportPlan.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTreeWidget;

namespace torvik {

class AppContext;

class ImportWindow : public QDialog {
    Q_OBJECT

public:
    // With a kind the window imports that list from one sheet of the file (chosen in "Sayfa:");
    // without one it imports the whole school, each sheet as the list its name or headers suggest.
    ImportWindow(AppContext& ctx, const SpreadsheetResult& file, const QString& fileName,
                 std::optional<ImportKind> kind, QWidget* parent = nullptr);
    ~ImportWindow() override;

    // The sheets of the file as currently set up, and the ones taken (all with a kind, in school
    // mode; the chosen one otherwise).
    int sheetCount() const { return int(sheets_.size()); }
    const ImportSheet& sheet(int i) const { return sheets_[i]; }
    bool sheetTaken(int i) const;

    void chooseSheet(int i);                                  // list mode: "Sayfa:"
    void setSheetKind(int i, std::optional<ImportKind> kind); // school mode: the tab's list
    void setHasHeader(int i, bool header);
    void setColumnField(int sheet, int column, int field); // -1 leaves the column out
    // "Var olan kayıtları dosyadakine göre güncelle".
    void setUpdate(bool update);
    // The short name a long class name is stored under, in place of the proposal (empty: the proposal).
    void setClassName(const QString& original, const QString& shortName);

    // The last trial run, as the verdict list shows it.
    const ImportSummary& preview() const { return preview_; }
    // "İçe Aktar": writes and closes, or shows why nothing was written and stays open.
    void confirm();

    QTreeWidget* verdictList() const { return verdicts_; }
    QPushButton* importButton() const { return importButton_; }
    QComboBox* fieldChooser(int sheet, int column) const;
    QLabel* summaryLabel() const { return summary_; }
    QLabel* noticeLabel() const { return notice_; }
    QCheckBox* updateBox() const { return update_; }
    QTableWidget* classNameTable() const { return classNameTable_; }

private:
    struct Page {
        QWidget* widget = nullptr;
        QComboBox* kind = nullptr;
        QCheckBox* header = nullptr;
        QTableWidget* table = nullptr;
        QVector<QComboBox*> fields;
    };

    void buildPage(int i);
    void fillPage(int i);
    void reguess(int i);
    void recompute();
    void fillClassNames();
    QVector<ImportSheet> taken() const;
    ImportOptions options(bool write) const;

    AppContext& ctx_;
    std::optional<ImportKind> fixedKind_;
    QVector<ImportSheet> sheets_;
    QVector<std::optional<ImportKind>> kinds_;
    QVector<Page> pages_;
    int chosenSheet_ = 0;
    bool filling_ = false;
    ImportSummary preview_;
    QHash<QString, QString> classNames_; // chosen short names by original long name

    QComboBox* sheetChooser_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QTreeWidget* verdicts_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* notice_ = nullptr;
    QCheckBox* update_ = nullptr;
    QTableWidget* classNameTable_ = nullptr;
    QPushButton* importButton_ = nullptr;
};

} // namespace torvik
