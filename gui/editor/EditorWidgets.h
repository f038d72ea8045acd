// Small controls of the editor window: an up-down selector, a captioned group of radio items, and the
// complete / incomplete status pictures drawn by the program.
#pragma once

#include <QGroupBox>
#include <QPixmap>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QToolButton;

namespace torvik {

// Two arrow buttons stepping a position between a minimum and a maximum. A position outside the range
// is brought into it, as is the position when the range changes. `clicked` follows every arrow press.
class UpDown : public QWidget {
    Q_OBJECT

public:
    explicit UpDown(QWidget* parent = nullptr);

    int min() const { return min_; }
    int max() const { return max_; }
    int position() const { return position_; }
    // A maximum below the minimum leaves only the minimum.
    void setRange(int min, int max);
    void setPosition(int position);

    // What the arrow buttons do.
    void stepUp();
    void stepDown();

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

Q_SIGNALS:
    void clicked();

private:
    int min_ = 1;
    int max_ = 1;
    int position_ = 1;
    QToolButton* up_;
    QToolButton* down_;
};

// A group box of radio items stacked in one column; the item index is -1 when none is chosen.
class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    int itemIndex() const;
    // Chooses an item without emitting `clicked`.
    void setItemIndex(int index);
    int count() const;
    QAbstractButton* item(int index) const;

Q_SIGNALS:
    // The user chose an item.
    void clicked();

private:
    QButtonGroup* group_;
};

// 32 x 32 pictures: a green disc with a tick (all booked hours placed) and a red disc with a cross.
QPixmap completePicture();
QPixmap incompletePicture();

} // namespace torvik
