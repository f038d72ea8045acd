// Message boxes and file dialogs. The caption defaults to the program's name.
#include "QtPrompts.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace torvik {

namespace {
// Puts modal message boxes, file choosers and a password entry before the user and turns each
// outcome into a plain return value. The message box methods share ask, which builds the box and
// returns the value of the button that ended it; the callers reduce that to a bool or an Answer.
// An empty caption is replaced for message boxes and the password entry, while the file dialogs
// take theirs as given. A cancelled file dialog or password entry gives an empty string. No state
// is kept from one call to the next.
QString captionOr(const QString& caption) {
    return caption.isEmpty() ? QStringLiteral("Torvik") : caption;
}

int ask(QWidget* parent, QMessageBox::Icon icon, const QString& text, const QString& caption,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton def) {
    QMessageBox box(icon, captionOr(caption), text, buttons, parent);
    box.setDefaultButton(def);
    // Text the mouse can select is laid out by a text document clipped at its first line, which cuts the
    // dots of Ö and İ there; plain text is drawn by the style, which leaves them their room.
    box.setTextInteractionFlags(Qt::NoTextInteraction);
    // Blocks until the box is closed. Escape or the window's close button counts as Cancel where
    // there is one, as No in a Yes/No box and as the lone Ok, so dismissing a question reads as a
    // refusal.
    return box.exec();
}
} // namespace

void QtPrompts::information(QWidget* parent, const QString& text, const QString& caption) {
    ask(parent, QMessageBox::Information, text, caption, QMessageBox::Ok, QMessageBox::Ok);
}

void QtPrompts::error(QWidget* parent, const QString& text, const QString& caption) {
    ask(parent, QMessageBox::Warning, text, caption, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtPrompts::okCancel(QWidget* parent, const QString& text, const QString& caption) {
    return ask(parent, QMessageBox::Information, text, caption, QMessageBox::Ok | QMessageBox::Cancel,
               QMessageBox::Ok) == QMessageBox::Ok;
}

bool QtPrompts::yesNo(QWidget* parent, const QString& text, const QString& caption) {
    return ask(parent, QMessageBox::Question, text, caption, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::Yes) == QMessageBox::Yes;
}

bool QtPrompts::yesNoDefaultNo(QWidget* parent, const QString& text, const QString& caption) {
    // With No as the default, an Enter pressed out of habit refuses.
    return ask(parent, QMessageBox::Warning, text, caption, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::No) == QMessageBox::Yes;
}

bool QtPrompts::okCancelDefaultCancel(QWidget* parent, const QString& text, const QString& caption) {
    return ask(parent, QMessageBox::Warning, text, caption, QMessageBox::Ok | QMessageBox::Cancel,
               QMessageBox::Cancel) == QMessageBox::Ok;
}

Prompts::Answer QtPrompts::yesNoCancel(QWidget* parent, const QString& text, const QString& caption) {
    switch (ask(parent, QMessageBox::Question, text, caption,
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Catches Cancel and also a box that was dismissed without a button.
    default:
        return Answer::Cancel;
    }
}

QString QtPrompts::openFile(QWidget* parent, const QString& caption, const QString& directory,
                            const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

QString QtPrompts::saveFile(QWidget* parent, const QString& caption, const QString& directory,
                            const QString& filter, const QString& defaultSuffix) {
    QFileDialog dialog(parent, caption, directory, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets this one: "plan" with "txt" comes back as "plan.txt". A
    // caller that checks for an existing file has to test the returned path.
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true); // callers ask in Turkish themselves
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

QString QtPrompts::chooseDirectory(QWidget* parent, const QString& caption, const QString& directory) {
    return QFileDialog::getExistingDirectory(parent, caption, directory);
}

QString QtPrompts::password(QWidget* parent, const QString& text, const QString& caption) {
    bool ok = false;
    const QString typed =
        QInputDialog::getText(parent, captionOr(caption), text, QLineEdit::Password, QString(), &ok);
    // An accepted empty entry and a cancelled one both arrive as empty text.
    return ok ? typed : QString();
}

} // namespace torvik
