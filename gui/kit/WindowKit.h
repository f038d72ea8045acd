// The pieces every window shares: Turkish upper-case fields, radio groups read by position, whole numbers
// read with a Turkish message, database commands and writes whose failures are shown instead of escaping the
// event loop, list searches and keys, child windows made on first use, the record stepper and drawn icons.
#pragma once
#include "AppContext.h"

#include <QColor>
#include <QDialog>
#include <QIcon>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

class QPushButton;

#include <functional>
#include <optional>

class QButtonGroup;
class QLineEdit;
class QRadioButton;
class QToolButton;
class QTreeWidget;

namespace torvik {

// Everything typed or set into the field becomes upper case by Turkish rules (i -> İ, ı -> I).
void makeUpperCase(QLineEdit* edit);

// A typed whole number: optional blanks around an optional sign and digits, within int's range.
std::optional<int> typedWholeNumber(const QString& text);
// The message for a text that is not a whole number.
QString notWholeNumberMessage(const QString& text);

// The field's text as a whole number. When it holds none (empty, letters, too large) the user is told
// which field is wrong, the field gets the focus, and the result is empty.
std::optional<int> readWholeNumber(AppContext& ctx, QWidget* parent, QLineEdit* edit,
                                   const QString& fieldName);

// Ties the buttons into one exclusive group whose position is the button's place in the list.
QButtonGroup* makeRadioGroup(QWidget* owner, const QList<QRadioButton*>& buttons);
// The chosen position, -1 when none is chosen.
int radioIndex(const QButtonGroup* group);
// Chooses the button at the position; any other position leaves none chosen.
void setRadioIndex(QButtonGroup* group, int index);

// The read-only mode: the school's database was opened read-only (another program window has it).
bool readOnly(AppContext& ctx);
// What a window's title says in that mode, after its own caption.
inline constexpr char kReadOnlyCaption[] = "Salt okunur";
// One call when a window is made: whenever the database is open read-only, the window's title ends with
// " — Salt okunur" and the given controls (widgets or actions) that would write stay disabled, whatever
// the window's own code enables; it follows the context each time the window is shown.
void disableWritingWhenReadOnly(QWidget* window, AppContext& ctx, const QList<QObject*>& writers);

// The layout of a window that asks for a choice from a list: its explanation above, the list, and a row
// with the button that writes the choice (named `writerName`, disabled in the read-only mode) and "Kapat",
// which closes the window. Returns the writing button for the window to connect.
QPushButton* layOutChoiceWindow(QDialog* window, AppContext& ctx, const QString& about, QWidget* list,
                                const QString& writerCaption, const QString& writerName);

// Runs a command against the database; a DatabaseError ends it with its Turkish text shown, and the
// window stays usable. Returns whether the command ran to its end.
template <class F> bool guarded(AppContext& ctx, QWidget* parent, F&& command) {
    try {
        command();
        return true;
    } catch (const DatabaseError& e) {
        ctx.prompts().error(parent, e.message());
        return false;
    }
}

// False, with a message, when the school's database is not open (a failed restore can leave it so).
bool databaseReady(AppContext& ctx, QWidget* parent);

// A search field ("Ara:") in `area` of the owner: the list shows only the rows whose first column holds
// the typed text anywhere (a surname as well as a first name), ignoring case by Turkish rules, in the
// list's own order. `narrowed` runs after every change of the text (a count to update). Call
// applyListSearch after every refill so the narrowing stays; it returns the number of rows shown.
QLineEdit* addListSearch(QWidget* owner, QTreeWidget* list, const QRect& area,
                         std::function<void()> narrowed = {});
int applyListSearch(QTreeWidget* list, const QString& text);
// True when text holds part anywhere, ignoring case by Turkish rules (i and İ, ı and I).
bool trContains(const QString& text, const QString& part);

// Enter or Return on a row of the list runs the action (the list windows' "Düzelt").
void onEnterKey(QTreeWidget* list, std::function<void()> action);

// The field gets the focus with its text selected, so what the user types replaces it.
void focusFirstField(QLineEdit* field);

// The list's background colour (the week lists of the class-course and teacher-course windows).
void setListColour(QTreeWidget* view, const QColor& colour);
// The colour of a label's text (the totals panels).
void setTextColour(QWidget* widget, const QColor& colour);

// Drawn icons for the picture buttons, so they look the same on every desktop.
QIcon copyIcon();
QIcon pasteIcon();
QIcon pickIcon();

// The window of type W owned by owner, created on first use and kept, so it keeps its state between
// showings like every window of the program.
template <class W> W& childWindow(QWidget* owner, AppContext& ctx) {
    if (W* w = owner->findChild<W*>(QString(), Qt::FindDirectChildrenOnly)) return *w;
    return *new W(ctx, owner);
}

// Runs a group of writes; a database failure is shown to the user and false returned, the writes
// having been rolled back by the store's transaction.
bool guardedWrite(AppContext& ctx, QWidget* parent, const std::function<void()>& writes);

// The course-hour day names, 1 Monday .. 7 Sunday and 8 any day ("Herhangibirgün").
QString constraintDayName(int day);

// Two stacked arrow buttons that step through records: up moves to the next, down to the previous.
class RecordStepper : public QWidget {
    Q_OBJECT

public:
    explicit RecordStepper(QWidget* parent = nullptr);
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

Q_SIGNALS:
    void clicked(bool up);

private:
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace torvik
