// The shared window pieces.
#include "WindowKit.h"

#include "ListItems.h"
#include "TurkishText.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <functional>

namespace torvik {

namespace {

// Accepts everything and rewrites it in upper case, so typing, pasting and setText all end up upper.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        const QString upper = trUpper(input);
        // Text that is already upper case passes with both the input and the cursor untouched.
        if (upper != input) {
            // Upper case can be longer (ß -> SS); keep the cursor after what was typed.
            pos = std::clamp(pos + int(upper.size() - input.size()), 0, int(upper.size()));
            input = upper;
        }
        return Acceptable;
    }
};

// Gives draw a transparent 24 by 24 canvas with a dark outline pen already set; draw picks its own
// brushes and may replace the pen.
QIcon drawnIcon(const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1B, 0x26, 0x33), 1.5));
    draw(p);
    // The painter has to finish before the pixmap is copied into the icon.
    p.end();
    return QIcon(pixmap);
}

} // namespace

void makeUpperCase(QLineEdit* edit) {
    // setValidator does not take ownership, so the edit is made the validator's parent and deletes
    // it.
    edit->setValidator(new UpperCaseValidator(edit));
}

std::optional<int> typedWholeNumber(const QString& text) {
    bool ok = false;
    // Any failure clears ok: empty text, stray letters or a value beyond int. " 12 " gives 12,
    // while "12a" and "2147483648" give nothing.
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

QString notWholeNumberMessage(const QString& text) {
    return QStringLiteral("'%1' geçerli bir tam sayı değil.").arg(text);
}

std::optional<int> readWholeNumber(AppContext& ctx, QWidget* parent, QLineEdit* edit,
                                   const QString& fieldName) {
    // Trimmed here as well, so that a field holding only blanks gets the message for an empty
    // field.
    const QString text = edit->text().trimmed();
    if (const std::optional<int> value = typedWholeNumber(text)) return value;
    // The two-argument arg fills both places in one pass, so a "%2" typed by the user is shown as
    // typed and not replaced by the field name.
    const QString message =
        text.isEmpty()
            ? QStringLiteral("'%1' alanı boş bırakılamaz. Lütfen bir tam sayı yazınız.").arg(fieldName)
            : QStringLiteral("'%1' geçerli bir tam sayı değil. Lütfen '%2' alanına bir tam sayı yazınız.")
                  .arg(text, fieldName);
    ctx.prompts().error(parent, message);
    edit->setFocus();
    edit->selectAll();
    return std::nullopt;
}

QButtonGroup* makeRadioGroup(QWidget* owner, const QList<QRadioButton*>& buttons) {
    auto* group = new QButtonGroup(owner);
    group->setExclusive(true);
    // The id is the place in the list; radioIndex and setRadioIndex depend on it. Three buttons
    // get 0, 1 and 2.
    for (int i = 0; i < buttons.size(); ++i) group->addButton(buttons[i], i);
    return group;
}

int radioIndex(const QButtonGroup* group) {
    return group->checkedId();
}

void setRadioIndex(QButtonGroup* group, int index) {
    // Checking one button of an exclusive group releases the others. An id that no button has,
    // such as -1, gives null here and goes on to the clearing below.
    if (QAbstractButton* b = group->button(index)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group never lets its last checked button go; lift the rule for a moment.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) b->setChecked(false);
    group->setExclusive(true);
}

bool readOnly(AppContext& ctx) {
    // The order matters: the database is asked only once the context is known to be open. A closed
    // context counts as not read-only.
    return ctx.isOpen() && ctx.db().isReadOnly();
}

namespace {

// Keeps a window's writing controls disabled and its title marked while the context is read-only.
class ReadOnlyGuard : public QObject {
public:
    // Widgets report a change of their enabled state as an event, so they get the event filter;
    // actions are not widgets and are watched through their signal instead. Null writers are
    // skipped.
    ReadOnlyGuard(QWidget* window, AppContext& ctx, const QList<QObject*>& writers)
        : QObject(window), window_(window), ctx_(ctx) {
        for (QObject* w : writers) {
            if (!w) continue;
            writers_ << QPointer<QObject>(w);
            if (auto* widget = qobject_cast<QWidget*>(w)) widget->installEventFilter(this);
            if (auto* action = qobject_cast<QAction*>(w))
                connect(action, &QAction::enabledChanged, this, [this, action](bool on) {
                    if (on && readOnly(ctx_)) action->setEnabled(false);
                });
        }
        window->installEventFilter(this);
        apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Showing the window reads the context afresh, and a new title set by the window gets its
        // mark again. A writer enabled while read-only is disabled at once; the second
        // EnabledChange this causes finds it disabled and stops there.
        if (watched == window_ &&
            (event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange))
            apply();
        else if (event->type() == QEvent::EnabledChange && readOnly(ctx_))
            if (auto* w = qobject_cast<QWidget*>(watched); w && !w->testAttribute(Qt::WA_Disabled))
                w->setEnabled(false);
        // Events are only observed, so each one still reaches its target.
        return false;
    }

private:
    void apply() {
        // Setting the title below sends a WindowTitleChange straight back through eventFilter into
        // this method; the flag ends that inner call.
        if (applying_) return;
        applying_ = true;
        const bool ro = readOnly(ctx_);
        const QString mark = QStringLiteral(" — ") + QLatin1String(kReadOnlyCaption);
        QString title = window_->windowTitle();
        // The endsWith tests keep the mark from being added twice and remove only a mark that is
        // there: "Dersler" becomes "Dersler — Salt okunur", and later loses those 14 characters
        // again.
        if (ro && !title.endsWith(mark)) window_->setWindowTitle(title + mark);
        if (!ro && title.endsWith(mark)) window_->setWindowTitle(title.chopped(mark.size()));
        for (const QPointer<QObject>& w : writers_) {
            // The pointer turns null when a writer is deleted before the window.
            if (!w) continue;
            if (auto* widget = qobject_cast<QWidget*>(w.data())) {
                // Only a control found enabled is remembered, so that leaving the read-only mode
                // does not switch on one the window had disabled for its own reasons.
                if (ro && !widget->testAttribute(Qt::WA_Disabled)) {
                    widget->setEnabled(false);
                    disabledByUs_.insert(w.data());
                } else if (!ro && disabledByUs_.remove(w.data())) {
                    widget->setEnabled(true);
                }
            } else if (auto* action = qobject_cast<QAction*>(w.data())) {
                if (ro && action->isEnabled()) {
                    action->setEnabled(false);
                    disabledByUs_.insert(w.data());
                } else if (!ro && disabledByUs_.remove(w.data())) {
                    action->setEnabled(true);
                }
            }
        }
        applying_ = false;
    }

    QWidget* window_;
    AppContext& ctx_;
    QList<QPointer<QObject>> writers_;
    // These pointers are only compared as keys and never followed, so an entry may outlive its
    // control.
    QSet<QObject*> disabledByUs_;
    bool applying_ = false;
};

} // namespace

void disableWritingWhenReadOnly(QWidget* window, AppContext& ctx, const QList<QObject*>& writers) {
    // The window is the guard's parent and deletes it, so no pointer needs to be kept.
    new ReadOnlyGuard(window, ctx, writers);
}

QPushButton* layOutChoiceWindow(QDialog* window, AppContext& ctx, const QString& about, QWidget* list,
                                const QString& writerCaption, const QString& writerName) {
    auto* layout = new QVBoxLayout(window);
    auto* text = new QLabel(about, window);
    text->setWordWrap(true);
    layout->addWidget(text);
    // The stretch of 1 gives the list the spare height when the window grows.
    layout->addWidget(list, 1);
    auto* buttons = new QDialogButtonBox(window);
    QPushButton* writer = buttons->addButton(writerCaption, QDialogButtonBox::AcceptRole);
    QPushButton* close = buttons->addButton(QStringLiteral("Kapat"), QDialogButtonBox::RejectRole);
    writer->setObjectName(writerName);
    disableWritingWhenReadOnly(window, ctx, {writer});
    QObject::connect(close, &QPushButton::clicked, window, &QDialog::reject);
    layout->addWidget(buttons);
    // Nothing is connected to this button yet; a press does nothing until the caller connects it.
    return writer;
}

bool databaseReady(AppContext& ctx, QWidget* parent) {
    if (ctx.isOpen()) return true;
    ctx.prompts().error(parent, QStringLiteral("Veritabanı açık değil; bu pencere açılamadı."));
    return false;
}

QLineEdit* addListSearch(QWidget* owner, QTreeWidget* list, const QRect& area,
                         std::function<void()> narrowed) {
    auto* label = new QLabel(QStringLiteral("Ara:"), owner);
    label->setObjectName(QStringLiteral("AramaLabel"));
    // Placed by fixed geometry, not by a layout. The label takes 36 pixels and the field starts at
    // 40, so an area 200 wide leaves a gap of 4 and a field of 160.
    label->setGeometry(area.left(), area.top(), 36, area.height());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* field = new QLineEdit(owner);
    field->setObjectName(QStringLiteral("AramaEdit"));
    field->setGeometry(area.left() + 40, area.top(), area.width() - 40, area.height());
    field->setClearButtonEnabled(true);
    makeUpperCase(field);
    label->setBuddy(field);
    // The list is the connection's context, so the connection ends with the list and the captured
    // pointer is not used after that. Rows are hidden before narrowed runs, so it can count the
    // visible ones.
    QObject::connect(field, &QLineEdit::textChanged, list, [list, narrowed](const QString& text) {
        applyListSearch(list, text);
        if (narrowed) narrowed();
    });
    return field;
}

bool trContains(const QString& text, const QString& part) {
    return part.isEmpty() || trUpper(text).contains(trUpper(part));
}

int applyListSearch(QTreeWidget* list, const QString& text) {
    QTreeWidgetItem* current = list->currentItem();
    int shown = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        const bool match = trContains(row->text(0), text);
        row->setHidden(!match);
        shown += match;
    }
    // A hidden row cannot stay chosen: "Sil" and "Düzelt" must never act on a row the user cannot see.
    if (current && current->isHidden()) {
        // Qt keeps the selection and the current item apart, so both are cleared.
        list->clearSelection();
        list->setCurrentItem(nullptr);
    }
    return shown;
}

namespace {
class EnterKeyFilter : public QObject {
public:
    EnterKeyFilter(QTreeWidget* list, std::function<void()> action)
        : QObject(list), action_(std::move(action)) {}
    // Returning true consumes the key, so neither the list nor a dialog's default button sees it.
    // The action is given no row: it has to look up the current one and cope with there being
    // none.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        action_();
        return true;
    }

private:
    std::function<void()> action_;
};
} // namespace

void onEnterKey(QTreeWidget* list, std::function<void()> action) {
    list->installEventFilter(new EnterKeyFilter(list, std::move(action)));
}

void focusFirstField(QLineEdit* field) {
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

void setListColour(QTreeWidget* view, const QColor& colour) {
    // Works on a copy of the palette so that the other roles keep their colours.
    QPalette p = view->palette();
    p.setColor(QPalette::Base, colour);
    view->setPalette(p);
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    widget->setPalette(p);
}

QIcon copyIcon() {
    return drawnIcon([](QPainter& p) {
        p.setBrush(QColor(0xD9, 0xE2, 0xEC));
        p.drawRect(QRectF(3.5, 3.5, 11, 14));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9.5, 7.5, 11, 14));
    });
}

QIcon pasteIcon() {
    return drawnIcon([](QPainter& p) {
        p.setBrush(QColor(0xC8, 0x9B, 0x5A));
        p.drawRoundedRect(QRectF(4.5, 4.5, 15, 17), 2, 2);
        p.setBrush(QColor(0x8A, 0x94, 0xA0));
        p.drawRect(QRectF(8.5, 2.5, 7, 4));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7.5, 9.5, 9, 9));
    });
}

QIcon pickIcon() {
    return drawnIcon([](QPainter& p) {
        p.setBrush(QColor(0xFF, 0xFB, 0xE6));
        p.drawEllipse(QRectF(3.5, 3.5, 12, 12));
        p.setPen(QPen(QColor(0x1B, 0x26, 0x33), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 14), QPointF(20.5, 20.5));
    });
}

bool guardedWrite(AppContext& ctx, QWidget* parent, const std::function<void()>& writes) {
    try {
        // The transaction lives inside the try block, so when writes or commit throws it is
        // destroyed before the handler runs, and the rollback is over by the time the message
        // appears. Exceptions other than DatabaseError pass on to the caller.
        Transaction t(ctx.db());
        writes();
        t.commit();
        return true;
    } catch (const DatabaseError& e) {
        ctx.prompts().error(
            parent,
            QStringLiteral("Bilgiler kaydedilemedi; hiçbir değişiklik yapılmadı.\n%1").arg(e.message()));
        return false;
    }
}

QString constraintDayName(int day) {
    static const char* const names[] = {"Pazartesi", "Salı",      "Çarşamba", "Perşembe",
                                        "Cuma",      "Cumartesi", "Pazar",    "Herhangibirgün"};
    // Day 1 reads names[0] and day 8 names[7]; anything outside, such as 0 or 9, gives an empty
    // string.
    if (day < 1 || day > 8) return QString();
    return QString::fromUtf8(names[day - 1]);
}

RecordStepper::RecordStepper(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_->setObjectName(QStringLiteral("up"));
    down_->setObjectName(QStringLiteral("down"));
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    // Expanding buttons without margins or spacing share whatever size the stepper is given.
    for (QToolButton* b : {up_, down_}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // A button held down keeps emitting clicked, so the receiver gets one signal for each
        // step.
        b->setAutoRepeat(true);
        layout->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, [this] { Q_EMIT clicked(true); });
    connect(down_, &QToolButton::clicked, this, [this] { Q_EMIT clicked(false); });
}

} // namespace torvik

#include "moc_WindowKit.cpp"
