// The window that joins the same course of other classes to a class's lesson.
#include "JoinLessonWindow.h"

#include "AppContext.h"
#include "ClassChecklist.h"
#include "WindowKit.h"

#include <QPushButton>

namespace torvik {

// Lets the user tick the classes that take a lesson jointly and writes the ticks as one set. The
// constructor resolves the row to its lead row, fills the checklist for the lead's class and ticks
// the classes of the rows already joined to it. join() sends the ticked class keys with lead_ to
// setJoinedClasses() and names the classes that were refused.
JoinLessonWindow::JoinLessonWindow(AppContext& ctx, int row, QWidget* parent)
    : QDialog(parent), ctx_(ctx), classes_(new ClassChecklist(this)) {
    setModal(true);
    setWindowTitle(QStringLiteral("Birleştir"));
    resize(420, 520);
    QString about;
    guarded(ctx_, this, [&] {
        auto& f = ctx_.factory();
        const RowKey lead = f.assignments().leadOf(row);
        // Row 7 joined to row 4 gives 4; when leadOf() gives 0 the row leads itself and 7 stays.
        lead_ = int(lead ? lead : row);
        const AssignmentRecordResult r = f.assignments().loadAssignment(lead_);
        if (!r.found) return;
        classes_->fill(ctx_, int(r.classes));
        // Members are class-course rows while the checklist goes by class, so each row is loaded
        // for its class key.
        for (RowKey member : f.assignments().membersOf(lead_)) {
            const AssignmentRecordResult m = f.assignments().loadAssignment(member);
            if (m.found) classes_->setChecked(int(m.classes), true);
        }
        about =
            QStringLiteral("%1 sınıfının %2 dersini birlikte alacak sınıfları seçiniz. Seçilen sınıflar bu "
                           "dersi aynı saatlerde, aynı öğretmenle alır; haftalık saati ve dağılımı ortaktır.")
                .arg(f.classes().className(r.classes, false), f.courses().courseName(r.courses, false));
    });
    QPushButton* join = layOutChoiceWindow(this, ctx_, about, classes_, QStringLiteral("Birleştir"),
                                           QStringLiteral("JoinButton"));
    connect(join, &QPushButton::clicked, this, &JoinLessonWindow::join);
}

JoinLessonWindow::~JoinLessonWindow() = default;

void JoinLessonWindow::join() {
    if (lead_ < 0) return;
    QVector<RowKey> chosen;
    for (int c : classes_->checked()) chosen << c;
    QStringList refused;
    if (!guarded(ctx_, this, [&] { refused = ctx_.factory().assignments().setJoinedClasses(lead_, chosen); }))
        return;
    if (!refused.isEmpty())
        ctx_.prompts().information(this,
                                   QStringLiteral("Şu sınıfların bu dersi başka bir derse birleştirilmiş ya "
                                                  "da başka sınıflarla birleşik; birleştirilmedi: %1.")
                                       .arg(refused.join(QStringLiteral(", "))));
    // Refusals do not keep the window open, because the other ticked classes are already written
    // by now.
    accept();
}

} // namespace torvik

#include "moc_JoinLessonWindow.cpp"
