// Main window: the drawn picture, the fifteen menu labels with their hover colours and Alt letters, the
// keyboard's way through them, the term name kept in the settings, and the exit through "Çıkış".
#include "MainWindow.h"

#include "AppContext.h"
#include "MenuBackground.h"
#include "Settings.h"
#include "Style.h"
#include "TurkishText.h"
#include "WindowKit.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include <climits>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace torvik {

namespace {

// The keyboard's way through the menu: the left column top to bottom, the right column, then "Çıkış";
// each entry with its Alt letter, underlined in the entry's text.
struct KeyEntry {
    const char* name;
    QChar letter;
};
const KeyEntry kKeyEntries[] = {
    {"aboutLabel", u'H'},       {"helpLabel", u'Y'},          {"schoolDetailsLabel", u'B'},
    {"lessonHoursLabel", u'T'}, {"coursesLabel", u'D'},       {"classesLabel", u'S'},
    {"teachersLabel", u'Ö'},    {"classCoursesLabel", u'F'},  {"teacherCoursesLabel", u'M'},
    {"constraintsLabel", u'K'}, {"timetableLabel", u'A'},     {"reportsLabel", u'R'},
    {"backupLabel", u'E'},      {"deleteRecordsLabel", u'L'}, {"exitLabel", u'Ç'},
};

// A menu label that underlines its Alt letter, as a menu of the platform would. It draws its text itself:
// from the top as the menu's picture has it, but low enough that the dots of Ö and Ü stay inside the
// label (the book face's ascent is shorter than its accented capitals), as far as its descenders allow.
class MenuLabel : public QLabel {
public:
    MenuLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
        setProperty(kOwnTextPlacement, true);
    }
    int mnemonic = -1; // position of the underlined letter in the text

    // The baseline of the text in the label.
    int baseline() const {
        const QFontMetrics fm(font());
        const QRect r = contentsRect();
        const QRect ink = fm.tightBoundingRect(text());
        int y = std::max(r.top() + fm.ascent(), r.top() - ink.top());
        if (y + ink.bottom() > r.bottom()) y = std::max(r.bottom() - ink.bottom(), r.top() - ink.top());
        return y;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const QFontMetrics fm(font());
        const QRect r = contentsRect();
        const int width = fm.horizontalAdvance(text());
        const int left = (alignment() & Qt::AlignRight) ? r.right() + 1 - width : r.left();
        const int base = baseline();
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(left, base, text());
        if (mnemonic < 0 || mnemonic >= text().size()) return;
        const int x = left + fm.horizontalAdvance(text().left(mnemonic));
        // A label lower than its font (Kısıtlamalar) keeps its underline inside itself.
        const int y = std::min(base + std::max(1, fm.underlinePos()), rect().bottom());
        p.setPen(QPen(palette().color(QPalette::WindowText), std::max(1, fm.lineWidth())));
        p.drawLine(x, y, x + fm.horizontalAdvance(text().at(mnemonic)) - 1, y);
    }
};

int mnemonicIndex(const QString& text, QChar letter) {
    for (int i = 0; i < text.size(); ++i)
        if (trUpper(QString(text[i])) == QString(letter)) return i;
    return -1;
}

bool returnsToWhite(const QString& name) {
    return name == QLatin1String("exitLabel") || name == QLatin1String("helpLabel") ||
           name == QLatin1String("aboutLabel");
}

void setColour(QLabel* l, const QColor& c) {
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, c);
    l->setPalette(pal);
}
} // namespace

MainWindow::MainWindow(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Torvik"));
    // The right-hand menu column reaches x = 818, so the window is a little wider than the picture's
    // visible part would need; the picture itself is 930 wide and shows fully when maximised.
    resize(830, 616);
    setMinimumSize(130, 32);
    setMaximumSize(960, 700);
    background_ = drawMenuBackground();

    QFont font(QStringLiteral("Book Antiqua"));
    font.setFamilies(
        {QStringLiteral("Book Antiqua"), QStringLiteral("TeX Gyre Pagella"), QStringLiteral("DejaVu Serif")});
    font.setPixelSize(20);
    font.setBold(true);
    for (const MenuEntry& e : menuEntries()) {
        const QString name = QString::fromLatin1(e.name);
        auto* l = new MenuLabel(QString::fromUtf8(e.text), this);
        l->mnemonic = mnemonicIndex(l->text(), altLetter(name));
        l->setObjectName(name);
        l->setGeometry(e.rect);
        // The fallback face is a little wider than the original; narrow it where a text would be cut.
        QFont fitted = font;
        for (int stretch = 100;
             stretch > 80 && QFontMetrics(fitted).horizontalAdvance(l->text()) > e.rect.width(); stretch -= 2)
            fitted.setStretch(stretch - 2);
        l->setFont(fitted);
        l->setAlignment((e.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setAutoFillBackground(false);
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        labels_[name] = l;
    }
    for (auto& [name, l] : labels_)
        setColour(l, returnsToWhite(name) ? QColor(Qt::white) : leaveColour(name));
    setColour(labels_.at(QStringLiteral("lessonHoursLabel")), Qt::red);

    webLink_ = new QWidget(this);
    webLink_->setObjectName(QStringLiteral("WebLink"));
    webLink_->setGeometry(webLinkRect());
    webLink_->setCursor(Qt::PointingHandCursor);
    webLink_->setToolTip(makerWebAddress());
    webLink_->installEventFilter(this);

    exitProcess = [](int code) { std::_Exit(code); };
    setFocusPolicy(Qt::StrongFocus);
    // A second program window that opened the database read-only says so in its title.
    disableWritingWhenReadOnly(this, ctx_, {});
}

QString MainWindow::keyEntryAfter(const QString& name, int step) const {
    const int n = int(std::size(kKeyEntries));
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (name == QLatin1String(kKeyEntries[i].name)) at = i;
    if (at < 0) return QLatin1String(kKeyEntries[step > 0 ? 0 : n - 1].name);
    return QLatin1String(kKeyEntries[((at + step) % n + n) % n].name);
}

QChar MainWindow::altLetter(const QString& name) {
    for (const KeyEntry& k : kKeyEntries)
        if (name == QLatin1String(k.name)) return k.letter;
    return {};
}

void MainWindow::setKeyboardEntry(const QString& name) {
    if (name == current_) return;
    const QString before = std::exchange(current_, name);
    if (!before.isEmpty() && !hovered_.contains(before)) leaveMenuEntry(before);
    if (!current_.isEmpty()) hoverMenuEntry(current_);
}

// The entry of the other column nearest in height, for the left and right arrows.
QString MainWindow::entryBeside(const QString& name, bool toRight) const {
    const QLabel* from = label(name.isEmpty() ? QStringLiteral("aboutLabel") : name);
    QString best;
    int bestDistance = INT_MAX;
    for (const MenuEntry& e : menuEntries()) {
        const bool right = e.rightAligned;
        if (right != toRight || QLatin1String(e.name) == QLatin1String("exitLabel")) continue;
        const int d = std::abs(e.rect.center().y() - from->geometry().center().y());
        if (d < bestDistance) {
            bestDistance = d;
            best = QLatin1String(e.name);
        }
    }
    return best;
}

bool MainWindow::focusNextPrevChild(bool next) {
    setKeyboardEntry(keyEntryAfter(current_, next ? 1 : -1));
    return true;
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::AltModifier) {
        // Alt and an entry's letter opens the entry, whichever is chosen.
        const QString typed = event->text().isEmpty() ? QKeySequence(event->key()).toString() : event->text();
        const QString letter = trUpper(typed);
        for (const KeyEntry& k : kKeyEntries)
            if (letter == QString(k.letter)) {
                const QString name = QLatin1String(k.name);
                setKeyboardEntry(name);
                openMenuEntry(name);
                return;
            }
        return QWidget::keyPressEvent(event);
    }
    switch (event->key()) {
    case Qt::Key_Down:
        setKeyboardEntry(keyEntryAfter(current_, 1));
        return;
    case Qt::Key_Up:
        setKeyboardEntry(keyEntryAfter(current_, -1));
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        setKeyboardEntry(entryBeside(current_, event->key() == Qt::Key_Right));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!current_.isEmpty()) openMenuEntry(current_);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

MainWindow::~MainWindow() = default;

QLabel* MainWindow::label(const QString& name) const {
    const auto it = labels_.find(name);
    return it == labels_.end() ? nullptr : it->second;
}

int MainWindow::textBaseline(const QString& name) const {
    const auto* l = dynamic_cast<const MenuLabel*>(label(name));
    return l ? l->baseline() : 0;
}

QColor MainWindow::leaveColour(const QString& name) const {
    return returnsToWhite(name) ? QColor(Qt::white) : palette().color(QPalette::Active, QPalette::Highlight);
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void MainWindow::FormShow() {
    termName_ = settings::termName();
}

void MainWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    // Title band: the strip above the picture where the original window drew its skinned caption.
    QLinearGradient band(0, 0, 0, kTitleBandHeight);
    band.setColorAt(0, QColor(0x2B, 0x4C, 0x74));
    band.setColorAt(1, QColor(0x16, 0x2C, 0x48));
    p.fillRect(QRect(0, 0, width(), kTitleBandHeight), band);
    p.setPen(QColor(0xE9, 0xEE, 0xF4));
    QString caption =
        termName_.isEmpty() ? QStringLiteral("Torvik") : QStringLiteral("Torvik — %1").arg(termName_);
    if (readOnly(ctx_)) caption += QStringLiteral(" — ") + QLatin1String(kReadOnlyCaption);
    p.drawText(QRect(8, 0, width() - 16, kTitleBandHeight), Qt::AlignVCenter | Qt::AlignLeft, caption);
    p.drawPixmap(0, kTitleBandHeight, background_);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == webLink_) {
        if (event->type() == QEvent::MouseButtonPress)
            QDesktopServices::openUrl(QUrl(QStringLiteral("https://") + makerWebAddress()));
        return QWidget::eventFilter(watched, event);
    }
    const QString name = watched->objectName();
    if (!labels_.count(name)) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        hovered_.insert(name);
        hoverMenuEntry(name);
        break;
    case QEvent::Leave:
        hovered_.remove(name);
        // The entry the keyboard stands on stays drawn as chosen.
        if (name != current_) leaveMenuEntry(name);
        break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            openMenuEntry(name);
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::hoverMenuEntry(const QString& name) {
    setColour(labels_.at(name),
              name == QLatin1String("deleteRecordsLabel") ? QColor(Qt::red) : QColor(Qt::yellow));
}

void MainWindow::leaveMenuEntry(const QString& name) {
    setColour(labels_.at(name), leaveColour(name));
}

void MainWindow::openMenuEntry(const QString& name) {
    if (name == QLatin1String("exitLabel")) {
        exitClicked();
        return;
    }
    const auto it = actions.find(name);
    if (it != actions.end() && it->second) it->second();
}

void MainWindow::exitClicked() {
    // Written through before the process ends at once.
    settings::setTermName(termName_);
    exitProcess(1);
}

} // namespace torvik
