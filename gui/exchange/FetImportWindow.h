// "FET Dosyasından Aktar": what a FET file's school would bring into week 1, shown from a trial run
// before anything is written: what comes in, what was adjusted on the way and what this program
// cannot hold, and that the school already holds data when it does. "İçe Aktar" writes it in one
// transaction.
#pragma once
#include "FetImport.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace torvik {

class AppContext;

class FetImportWindow : public QDialog {
    Q_OBJECT

public:
    FetImportWindow(AppContext& ctx, const FetSchool& school, const QString& fileName,
                    QWidget* parent = nullptr);
    ~FetImportWindow() override;

    const FetImportReport& preview() const { return preview_; }
    // The report as the window shows it.
    QString reportText() const;
    QPushButton* importButton() const { return importButton_; }
    // That the school already holds data, when it does (hidden otherwise).
    QLabel* noticeLabel() const { return notice_; }
    // "İçe Aktar": writes and closes, or shows why nothing was written and stays open.
    void confirm();

private:
    AppContext& ctx_;
    FetSchool school_;
    FetImportReport preview_;
    QPlainTextEdit* text_ = nullptr;
    QLabel* notice_ = nullptr;
    QPushButton* importButton_ = nullptr;
};

// The report in three parts, as the window and the command line show it.
QString fetReportText(const FetImportReport& report, bool written);

} // namespace torvik
