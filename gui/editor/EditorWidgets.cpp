// The editor's small controls and status pictures.
#include "EditorWidgets.h"

#include <QButtonGroup>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace torvik {

// Builds the editor's small controls and paints its status pictures. The arrow buttons run the
// same step methods that code can call: a step goes through setPosition, which keeps the value in
// range, and then emits clicked, while setPosition and setRange called on their own stay silent.
// Radio buttons are registered under their list index, so index and button convert directly. Both
// pictures share one disc routine that takes the mark as a callback.
UpDown::UpDown(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(down_, &QToolButton::clicked, this, &UpDown::stepDown);
}

void UpDown::setRange(int min, int max) {
    min_ = min;
    // With min 1 and max 0 the range becomes 1..1. std::clamp in setPosition needs a low bound no
    // higher than the high one, otherwise its behaviour is undefined.
    max_ = std::max(min, max);
    setPosition(position_);
}

void UpDown::setPosition(int position) {
    position_ = std::clamp(position, min_, max_);
}

void UpDown::stepUp() {
    setPosition(position_ + 1);
    // Emitted at a limit as well: at 5 in a range of 1..5 the position stays 5, yet listeners
    // still run.
    Q_EMIT clicked();
}

void UpDown::stepDown() {
    setPosition(position_ - 1);
    Q_EMIT clicked();
}

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        group_->addButton(b, i);
        layout->addWidget(b);
    }
    // idClicked answers the user's clicks but not setChecked, which is what keeps setItemIndex
    // silent.
    connect(group_, &QButtonGroup::idClicked, this, [this](int) { Q_EMIT clicked(); });
}

int RadioGroup::itemIndex() const {
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    // An index with no button, such as -1, leaves the present choice as it is.
    if (QAbstractButton* b = group_->button(index)) b->setChecked(true);
}

QAbstractButton* RadioGroup::item(int index) const {
    return group_->button(index);
}

int RadioGroup::count() const {
    return int(group_->buttons().size());
}

namespace {

QPixmap disc(const QColor& colour, const std::function<void(QPainter&)>& mark) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(140), 1.5));
    p.setBrush(colour);
    p.drawEllipse(QRectF(2, 2, 28, 28));
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The disc's brush is dropped before the mark is drawn; otherwise the tick's open path would
    // be filled as well as stroked.
    p.setBrush(Qt::NoBrush);
    mark(p);
    return pm;
}

} // namespace

QPixmap completePicture() {
    return disc(QColor(46, 160, 67), [](QPainter& p) {
        QPainterPath tick;
        tick.moveTo(9, 16.5);
        tick.lineTo(14, 21.5);
        tick.lineTo(23, 11);
        p.drawPath(tick);
    });
}

QPixmap incompletePicture() {
    return disc(QColor(210, 45, 45), [](QPainter& p) {
        p.drawLine(QPointF(11, 11), QPointF(21, 21));
        p.drawLine(QPointF(21, 11), QPointF(11, 21));
    });
}

} // namespace torvik

#include "moc_EditorWidgets.cpp"
