// The "  Maksimum Saat" window: the shown teacher's daily maximum, general or the teacher's own, and "Kapat".
#include "TeacherMaximumWindow.h"

#include "AppContext.h"
#include "WindowKit.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

namespace torvik {

// Shows one teacher's daily maximum and stores each change as it is made. setTeacherSlot fills the
// controls before the window is run, with showing_ raised so that the signals caused by the
// filling are not taken for choices. After that, a toggle or a new number runs storeChoice, which
// writes the database first and the loaded model second. The value -1 stands for the general
// maximum.
TeacherMaximumWindow::TeacherMaximumWindow(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setWindowTitle(QStringLiteral("  Maksimum Saat"));
    setFixedSize(320, 150);
    generalMaximumButton = new QRadioButton(QStringLiteral("Genel Parametrelerdeki Gibi"), this);
    generalMaximumButton->setObjectName(QStringLiteral("generalMaximumButton"));
    generalMaximumButton->setGeometry(24, 20, 260, 24);
    generalMaximumButton->setChecked(true);
    ownMaximumButton = new QRadioButton(QStringLiteral("Bu Öğretmene Özel Saat Adedi"), this);
    ownMaximumButton->setObjectName(QStringLiteral("ownMaximumButton"));
    ownMaximumButton->setGeometry(24, 52, 220, 24);
    ownMaximumSpin = new QSpinBox(this);
    ownMaximumSpin->setObjectName(QStringLiteral("ownMaximumSpin"));
    ownMaximumSpin->setGeometry(248, 50, 56, 28);
    ownMaximumSpin->setRange(1, 16);
    closeButton = new QPushButton(QStringLiteral("Kapat"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setGeometry(110, 100, 100, 32);
    connect(closeButton, &QPushButton::clicked, this, &TeacherMaximumWindow::closeWindow);
    // One button of the exclusive pair is enough: a change of choice toggles both, and connecting
    // both would store it twice.
    connect(ownMaximumButton, &QRadioButton::toggled, this, [this] { storeChoice(); });
    connect(ownMaximumSpin, &QSpinBox::valueChanged, this, [this] { storeChoice(); });
}

void TeacherMaximumWindow::setTeacherSlot(int slot) {
    teacherSlot_ = slot;
    const Model& m = ctx_.model();
    const bool any = slot >= 1 && slot <= m.teacherCount;
    const int own = any ? m.teachers[slot].dailyMaximum : -1;
    showing_ = true;
    (own >= 0 ? ownMaximumButton : generalMaximumButton)->setChecked(true);
    // Without an own maximum the disabled spin box shows the general one, held to its range: a
    // general 20 appears as 16.
    ownMaximumSpin->setValue(own >= 0 ? own : std::clamp(m.constraints.dailyMaximum, 1, 16));
    ownMaximumSpin->setEnabled(own >= 0);
    for (QWidget* w : {static_cast<QWidget*>(generalMaximumButton), static_cast<QWidget*>(ownMaximumButton)})
        w->setEnabled(any);
    showing_ = false;
}

void TeacherMaximumWindow::storeChoice() {
    // Comes before the early return, so the spin box follows the buttons even when nothing is
    // stored.
    ownMaximumSpin->setEnabled(ownMaximumButton->isChecked());
    Model& m = ctx_.model();
    if (showing_ || teacherSlot_ < 1 || teacherSlot_ > m.teacherCount) return;
    Teacher& t = m.teachers[teacherSlot_];
    const int own = ownMaximumButton->isChecked() ? ownMaximumSpin->value() : -1;
    bool stored = false;
    guarded(ctx_, this, [&] {
        // The teacher's limits are read back first and only the daily maximum is replaced, because
        // setLimits takes the whole set.
        TeacherLimits limits = ctx_.factory().teachers().limits(t.id);
        limits.dailyMaximum = own;
        stored = ctx_.factory().teachers().setLimits(t.id, limits);
    });
    // The loaded teacher follows only a reported success, so a failed write leaves model and
    // database in agreement.
    if (stored) t.dailyMaximum = own;
}

void TeacherMaximumWindow::closeWindow() {
    accept();
}

} // namespace torvik

#include "moc_TeacherMaximumWindow.cpp"
