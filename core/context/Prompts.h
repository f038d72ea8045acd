// Every question and message a window shows goes through Prompts, so the program uses message
// boxes and file dialogs while tests answer from a script and record every text.
#pragma once
#include <QString>

class QWidget;

namespace torvik {

class Prompts {
public:
    virtual ~Prompts() = default;
    // An information box with one OK button.
    virtual void information(QWidget* parent, const QString& text, const QString& caption = {}) = 0;
    // A warning box for a failed command.
    virtual void error(QWidget* parent, const QString& text, const QString& caption = {}) = 0;
    // True for OK.
    virtual bool okCancel(QWidget* parent, const QString& text, const QString& caption = {}) = 0;
    // True for Yes.
    virtual bool yesNo(QWidget* parent, const QString& text, const QString& caption = {}) = 0;
    // Questions whose "Evet" (or OK) destroys data or bends a rule: "Hayır" (or "İptal") is the default
    // button, so Enter never confirms them by accident.
    virtual bool yesNoDefaultNo(QWidget* parent, const QString& text, const QString& caption = {}) {
        return yesNo(parent, text, caption);
    }
    virtual bool okCancelDefaultCancel(QWidget* parent, const QString& text, const QString& caption = {}) {
        return okCancel(parent, text, caption);
    }
    // "Evet", "Hayır" and "İptal", "Evet" the default; closing the box answers "İptal".
    enum class Answer { Yes, No, Cancel };
    virtual Answer yesNoCancel(QWidget* parent, const QString& text, const QString& caption = {}) {
        return yesNo(parent, text, caption) ? Answer::Yes : Answer::Cancel;
    }
    // The chosen file, or empty when cancelled.
    virtual QString openFile(QWidget* parent, const QString& caption, const QString& directory,
                             const QString& filter) = 0;
    virtual QString saveFile(QWidget* parent, const QString& caption, const QString& directory,
                             const QString& filter, const QString& defaultSuffix) = 0;
    // The chosen folder, or empty when cancelled.
    virtual QString chooseDirectory(QWidget*, const QString&, const QString&) { return QString(); }
    // A line typed without being shown (a passphrase); empty when cancelled.
    virtual QString password(QWidget*, const QString&, const QString& = {}) { return QString(); }
};

} // namespace torvik
