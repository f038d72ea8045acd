// The window that gives a lesson further teachers.
#include "FurtherTeachersWindow.h"

#include "AppContext.h"
#include "WindowKit.h"

#include <QListWidget>
#include <QPushButton>

namespace torvik {

// Lets the user tick the teachers who share a lesson and writes the ticks back as one set. The
// constructor resolves the row to its lead row, fills the list from it and keeps its key in lead_,
// the target of save(). List items carry their teacher key in Qt::UserRole, so checked() and
// setChecked() go by key and not by position. While lead_ is -1 there is no lesson to write to and
// save() does nothing.
FurtherTeachersWindow::FurtherTeachersWindow(AppContext& ctx, int row, QWidget* parent)
    : QDialog(parent), ctx_(ctx), teachers_(new QListWidget(this)) {
    setModal(true);
    setWindowTitle(QStringLiteral("Ek Öğretmenler"));
    resize(420, 520);
    teachers_->setObjectName(QStringLiteral("TeacherList"));
    QString about;
    guarded(ctx_, this, [&] {
        auto& f = ctx_.factory();
        const RowKey lead = f.assignments().leadOf(row);
        // A lead of 0 means the row leads itself: row 12 with lead 9 opens 9, row 12 with lead 0
        // opens 12.
        lead_ = int(lead ? lead : row);
        const AssignmentRecordResult r = f.assignments().loadAssignment(lead_);
        if (!r.found) {
            // Back to -1 so that save() refuses a lesson that was not found.
            lead_ = -1;
            return;
        }
        const QVector<RowKey> further = f.assignments().furtherTeachers(lead_);
        // The lesson's own teacher teaches it anyway, so it is not offered.
        for (const ListItem& t : f.teachers().fillTeacherList(QStringLiteral("ADI"))) {
            if (t.data == int(r.teachers)) continue;
            auto* item = new QListWidgetItem(t.caption, teachers_);
            item->setData(Qt::UserRole, t.data);
            // Without Qt::ItemIsSelectable a row can be ticked but not selected.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(further.contains(RowKey(t.data)) ? Qt::Checked : Qt::Unchecked);
        }
        const QString className = f.classes().className(r.classes, false);
        const QString course = f.courses().courseName(r.courses, false);
        about = r.teachers > 0
                    ? QStringLiteral("%1 sınıfının %2 dersini %3 ile birlikte, aynı saatlerde verecek "
                                     "öğretmenleri seçiniz.")
                          .arg(className, course, f.teachers().teacherName(r.teachers, false))
                    : QStringLiteral("%1 sınıfının %2 dersini aynı saatlerde verecek öğretmenleri seçiniz.")
                          .arg(className, course);
        about += QStringLiteral(" Seçilen öğretmenler dersin bütün saatlerinde dolu sayılır.");
    });
    QPushButton* save = layOutChoiceWindow(this, ctx_, about, teachers_, QStringLiteral("Kaydet"),
                                           QStringLiteral("SaveButton"));
    connect(save, &QPushButton::clicked, this, &FurtherTeachersWindow::save);
}

FurtherTeachersWindow::~FurtherTeachersWindow() = default;

QVector<int> FurtherTeachersWindow::checked() const {
    QVector<int> keys;
    for (int i = 0; i < teachers_->count(); ++i)
        if (teachers_->item(i)->checkState() == Qt::Checked)
            keys << teachers_->item(i)->data(Qt::UserRole).toInt();
    return keys;
}

void FurtherTeachersWindow::setChecked(int teacherKey, bool on) {
    for (int i = 0; i < teachers_->count(); ++i)
        if (teachers_->item(i)->data(Qt::UserRole).toInt() == teacherKey)
            teachers_->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void FurtherTeachersWindow::save() {
    // save() is public, so it tests the read-only state itself and does not rely on the button.
    if (lead_ < 0 || readOnly(ctx_)) return;
    QVector<RowKey> chosen;
    for (int t : checked()) chosen << t;
    bool written = false;
    // chosen is the full ticked set, not the difference from before, so an empty one asks for no
    // further teachers.
    if (!guarded(ctx_, this,
                 [&] { written = ctx_.factory().assignments().setFurtherTeachers(lead_, chosen); }))
        return;
    if (!written) {
        // The lesson or a ticked teacher was deleted in the meantime: nothing was changed.
        ctx_.prompts().information(this, QStringLiteral("Ek öğretmenler kaydedilemedi: ders ya da seçilen "
                                                        "öğretmenlerden biri artık kayıtlı değil."));
        return;
    }
    // Each return above leaves the window open with its ticks, so the user can correct them and
    // save again.
    accept();
}

} // namespace torvik

#include "moc_FurtherTeachersWindow.cpp"
