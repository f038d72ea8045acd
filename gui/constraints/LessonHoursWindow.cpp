// The lesson-hours window.
#include "LessonHoursWindow.h"

#include "AppContext.h"
#include "BulkActions.h"
#include "WindowKit.h"
#include "ui_LessonHoursWindow.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace torvik {

namespace {
constexpr int kFieldWidth = 52;
constexpr int kFieldHeight = 21;
constexpr int kFirstRowTop = 73;
constexpr int kRowStep = 24;
constexpr int kColumnLeft[2] = {42, 110};
// The fields' object names, per column, followed by the hour (weekdayEntry1Edit ... weekendExit16Edit).
constexpr const char* kColumnNames[4] = {"weekdayEntry", "weekdayExit", "weekendEntry", "weekendExit"};
} // namespace

QString LessonHoursWindow::qtInputMask(const QString& editMask) {
    // Edit-mask characters and their QLineEdit counterparts; anything else is a literal.
    static const QString from = QStringLiteral("09LlAaCc#<>");
    static const QString to = QStringLiteral("90AaNnXx#<>");
    const QStringList parts = editMask.split(QLatin1Char(';'));
    QString mask;
    for (QChar c : parts.value(0)) {
        if (c == QLatin1Char('!')) continue; // blanks are turned into zeros by fillBlanksWithZeros instead
        const qsizetype at = from.indexOf(c);
        mask += at >= 0 ? QString(to[at]) : QStringLiteral("\\") + c;
    }
    const QString blank = parts.size() > 2 && !parts[2].isEmpty() ? parts[2].left(1) : QStringLiteral(" ");
    return mask + QLatin1Char(';') + blank;
}

LessonHoursWindow::LessonHoursWindow(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::LessonHoursWindow>()) {
    ui->setupUi(this);
    FormCreate();
    connect(ui->okButton, &QPushButton::clicked, this, &LessonHoursWindow::confirm);
    ui->okButton->setDefault(true); // Enter confirms the window
    connect(ui->cancelButton, &QPushButton::clicked, this, &LessonHoursWindow::cancel);
    QPushButton* generate = addLessonTimesButton(
        this, ctx_, {318, 492, 80, 34},
        [this](int column, int row, const QString& time) { field(column, row)->setText(time); });
    disableWritingWhenReadOnly(this, ctx_, {ui->okButton, generate});
}

LessonHoursWindow::~LessonHoursWindow() = default;

void LessonHoursWindow::FormCreate() {
    const QString mask = qtInputMask(QString::fromLatin1(kTimeMask));
    for (int column = 0; column < 4; ++column) {
        QWidget* panel = column < 2 ? ui->weekdayPanel : ui->weekendPanel;
        for (int row = 0; row < 16; ++row) {
            auto* f = new QLineEdit(panel);
            f->setObjectName(
                QStringLiteral("%1%2Edit").arg(QLatin1String(kColumnNames[column])).arg(row + 1));
            f->setGeometry(kColumnLeft[column % 2], kFirstRowTop + row * kRowStep, kFieldWidth, kFieldHeight);
            f->setInputMask(mask);
            f->setAlignment(Qt::AlignCenter);
            f->setProperty("editMask", QString::fromLatin1(kTimeMask));
            connect(f, &QLineEdit::textChanged, this, [this, f] { fillBlanksWithZeros(f); });
            f->installEventFilter(this);
            fields_[column * 16 + row] = f;
        }
    }
    // Tab goes from an hour's entry to its exit and then to the next hour, weekdays first.
    QWidget* previous = nullptr;
    for (int panel = 0; panel < 2; ++panel)
        for (int row = 0; row < 16; ++row)
            for (int column = panel * 2; column < panel * 2 + 2; ++column) {
                if (previous) setTabOrder(previous, field(column, row));
                previous = field(column, row);
            }
    setTabOrder(previous, ui->okButton);
    setTabOrder(ui->okButton, ui->cancelButton);
    ready_ = true;
}

bool LessonHoursWindow::eventFilter(QObject* watched, QEvent* event) {
    // A click anywhere in a time field that holds no digit yet starts typing at its first digit, not
    // where the mask's blank under the mouse happens to be.
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::FocusIn) {
        if (auto* f = qobject_cast<QLineEdit*>(watched);
            f && std::find(fields_.begin(), fields_.end(), f) != fields_.end()) {
            const QString shown = f->displayText();
            if (std::none_of(shown.cbegin(), shown.cend(), [](QChar c) { return c.isDigit(); }) &&
                !f->hasSelectedText())
                QTimer::singleShot(0, f, [f] { f->setCursorPosition(0); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void LessonHoursWindow::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void LessonHoursWindow::fillBlanksWithZeros(QLineEdit* f) {
    if (!ready_ || adjusting_) return;
    const QString text = f->displayText();
    // A field emptied by the user is an hour without a time again ("  :  " when stored, nothing when
    // printed), never midnight.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); })) return;
    QString buffer = QStringLiteral("00000");
    for (int i = 0; i < std::min<int>(text.size(), buffer.size()); ++i) {
        const QChar c = text[i];
        buffer[i] = (c == QLatin1Char(' ') || c == QLatin1Char('_')) ? QLatin1Char('0') : c;
    }
    if (buffer == text) return;
    const int caret = f->cursorPosition();
    adjusting_ = true;
    f->setText(buffer);
    f->setCursorPosition(caret);
    adjusting_ = false;
}

void LessonHoursWindow::FormShow() {
    Model& m = ctx_.model();
    // Start from the model's array so an empty table leaves it, and the fields, as they were.
    for (int i = 1; i <= kLessonHourRows; ++i)
        hours_[i] = {m.lessonHours[i].id, QString::fromStdString(m.lessonHours[i].label),
                     m.lessonHours[i].weekday};
    ctx_.factory().lessonHours().loadLessonHours(hours_);
    for (int i = 1; i <= kLessonHourRows; ++i) {
        m.lessonHours[i].id = hours_[i].index;
        m.lessonHours[i].label = hours_[i].name.toStdString();
        m.lessonHours[i].weekday = hours_[i].weekday;
    }
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 16; ++row) {
            const LessonHourRecord& r = hours_[column * 16 + row + 1];
            // Only records that came from the table replace the model's texts.
            if (r.index != 0) m.lessonHourTexts[row + 1][column + 1] = r.name.toStdString();
            field(column, row)->setText(QString::fromStdString(m.lessonHourTexts[row + 1][column + 1]));
        }
    }
}

QString LessonHoursWindow::fieldTime(const QLineEdit* f) {
    // Positions never typed into keep their blanks, so an untouched field stores the empty time
    // "  :  " rather than the bare colon QLineEdit::text() would give.
    QString time = f->displayText();
    time.replace(QLatin1Char('_'), QLatin1Char(' '));
    return time;
}

void LessonHoursWindow::confirm() {
    Model& m = ctx_.model();
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 16; ++row)
            m.lessonHourTexts[row + 1][column + 1] = fieldTime(field(column, row)).toStdString();
    // Records 1-32 are the weekday columns, entry then exit; 33-64 the weekend columns.
    for (int j = 1; j <= 64; ++j) {
        const int column = (j - 1) / 16;
        const int row = (j - 1) % 16;
        hours_[j].index = j;
        hours_[j].name = fieldTime(field(column, row));
        hours_[j].weekday = j <= 32;
        m.lessonHours[j].id = j;
        m.lessonHours[j].label = hours_[j].name.toStdString();
        m.lessonHours[j].weekday = hours_[j].weekday;
    }
    if (guardedWrite(ctx_, this,
                     [this] { ctx_.factory().lessonHours().storeLessonHours(hours_, kLessonHourRows); }))
        accept();
}

void LessonHoursWindow::cancel() {
    reject();
}

} // namespace torvik

#include "moc_LessonHoursWindow.cpp"
