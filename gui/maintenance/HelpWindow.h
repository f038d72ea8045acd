// The help window: shows one rich-text help file ("help.rtf" or "tuslar.rtf") read afresh at each opening.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QTextEdit;

namespace Ui {
class HelpWindow;
}

namespace torvik {

// The general guide, opened from the main menu's "YARDIM".
inline constexpr char kGeneralHelpFile[] = "help.rtf";
// The editor's keys and buttons, opened by its "Tuşlar" button.
inline constexpr char kKeyListFile[] = "tuslar.rtf";

// Help files are looked up by their plain names in the process's current working directory; the program
// runs in its own directory, where they are installed. The window keeps the last text until the next load.
class HelpWindow : public QDialog {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);
    ~HelpWindow() override;

    // Replaces the shown text with the named file. On failure returns false with a Turkish message for
    // the caller to show, and leaves the window as it was.
    bool load(const QString& file, QString* error);

    // Open help: load the file, then show the window modally. When the file cannot be read the window
    // is not shown and false comes back with the message.
    bool openHelp(const QString& file, QString* error);

    QTextEdit* helpTextEdit() const;

    void closeWindow();

private:
    std::unique_ptr<Ui::HelpWindow> ui;
};

} // namespace torvik
