// The real prompts: QMessageBox and QFileDialog with Turkish buttons.
#pragma once
#include "Prompts.h"

namespace torvik {

// Implements the Prompts interface with real Qt dialogs that wait for the user, so a caller
// holding a Prompts needs no dialog code of its own. The class has no fields, and its methods do
// not depend on one another or on any order of calls. The yes/no and ok/cancel questions return
// true only for the agreeing button; the variants with DefaultNo or DefaultCancel in their names
// differ in which button Enter presses.
class QtPrompts : public Prompts {
public:
    void information(QWidget* parent, const QString& text, const QString& caption = {}) override;
    void error(QWidget* parent, const QString& text, const QString& caption = {}) override;
    bool okCancel(QWidget* parent, const QString& text, const QString& caption = {}) override;
    bool yesNo(QWidget* parent, const QString& text, const QString& caption = {}) override;
    bool yesNoDefaultNo(QWidget* parent, const QString& text, const QString& caption = {}) override;
    bool okCancelDefaultCancel(QWidget* parent, const QString& text, const QString& caption = {}) override;
    Answer yesNoCancel(QWidget* parent, const QString& text, const QString& caption = {}) override;
    QString openFile(QWidget* parent, const QString& caption, const QString& directory,
                     const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& caption, const QString& directory, const QString& filter,
                     const QString& defaultSuffix) override;
    QString chooseDirectory(QWidget* parent, const QString& caption, const QString& directory) override;
    QString password(QWidget* parent, const QString& text, const QString& caption = {}) override;
};

} // namespace torvik
