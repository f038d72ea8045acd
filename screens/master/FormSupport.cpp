// Shared helpers of the master-data windows.
#include "FormSupport.h"

#include "TurkishText.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadioButton>
#include <QTreeWidget>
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
        if (upper != input) {
            // Upper case can be longer (ß -> SS); keep the cursor after what was typed.
            pos = std::clamp(pos + int(upper.size() - input.size()), 0, int(upper.size()));
            input = upper;
        }
        return Acceptable;
    }
};

QIcon drawnIcon(const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1B, 0x26, 0x33), 1.5));
    draw(p);
    p.end();
    return QIcon(pixmap);
}

} // namespace

void makeUpperCase(QLineEdit* edit) {
    edit->setValidator(new UpperCaseValidator(edit));
}

std::optional<int> readWholeNumber(AppContext& ctx, QWidget* parent, QLineEdit* edit,
                                   const QString& fieldName) {
    const QString text = edit->text().trimmed();
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok) return value;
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
    for (int i = 0; i < buttons.size(); ++i) group->addButton(buttons[i], i);
    return group;
}

int radioIndex(const QButtonGroup* group) {
    return group->checkedId();
}

void setRadioIndex(QButtonGroup* group, int index) {
    if (QAbstractButton* b = group->button(index)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group never lets its last checked button go; lift the rule for a moment.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) b->setChecked(false);
    group->setExclusive(true);
}

bool databaseReady(AppContext& ctx, QWidget* parent) {
    if (ctx.isOpen()) return true;
    ctx.prompts().error(parent, QStringLiteral("Veritabanı açık değil; bu pencere açılamadı."));
    return false;
}

void showGridLines(QTreeWidget* view) {
    view->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #D5DBE3; "
                                       "border-bottom: 1px solid #D5DBE3; }"));
}

void setListColour(QTreeWidget* view, const QColor& colour) {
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

} // namespace torvik
