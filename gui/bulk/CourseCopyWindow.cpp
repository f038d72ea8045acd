// The window that copies a class's courses with their teachers to other classes.
#include "CourseCopyWindow.h"

#include "AppContext.h"
#include "BulkCommands.h"
#include "ClassChecklist.h"
#include "WindowKit.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvik {

// Lets the user tick target classes and, after a question, replaces their courses with those of
// the source class. The constructor reads the source's name and row count for the explanatory
// label and fills the checklist. copy() then takes the ticked classes, counts rows afresh for the
// question and hands the writing to copyAssignmentsWithTeachers. The name is read once and serves
// both texts.
CourseCopyWindow::CourseCopyWindow(AppContext& ctx, int sourceClass, QWidget* parent)
    : QDialog(parent), ctx_(ctx), source_(sourceClass), targets_(new ClassChecklist(this)) {
    setModal(true);
    setWindowTitle(QStringLiteral("Dersleri Öğretmenleriyle Kopyala"));
    resize(420, 520);
    int rows = 0;
    // The row count starts at 0 and the name empty, so the label below has values to show even
    // when these reads do not complete.
    guarded(ctx_, this, [&] {
        sourceName_ = ctx_.factory().classes().loadClass(source_).name;
        rows = int(assignmentRowsOf(ctx_.factory(), source_).size());
        targets_->fill(ctx_, source_);
    });
    auto* layout = new QVBoxLayout(this);
    auto* about =
        new QLabel(QStringLiteral("%1 sınıfının dersleri (%2 satır, bütün haftalar) öğretmenleriyle "
                                  "birlikte seçilen sınıflara kopyalanır; bu sınıfların şimdiki dersleri "
                                  "silinir.")
                       .arg(sourceName_)
                       .arg(rows),
                   this);
    about->setWordWrap(true);
    layout->addWidget(about);
    layout->addWidget(targets_, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("Kopyala"), QDialogButtonBox::AcceptRole);
    QPushButton* close = buttons->addButton(QStringLiteral("Kapat"), QDialogButtonBox::RejectRole);
    connect(ok, &QPushButton::clicked, this, &CourseCopyWindow::copy);
    disableWritingWhenReadOnly(this, ctx_, {ok});
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
}

CourseCopyWindow::~CourseCopyWindow() = default;

void CourseCopyWindow::copy() {
    const QVector<int> targets = targets_->checked();
    if (targets.isEmpty()) {
        ctx_.prompts().information(this,
                                   QStringLiteral("Derslerin kopyalanacağı sınıfları listeden seçiniz."));
        return;
    }
    int replaced = 0, rows = 0;
    // Counted at the press instead of reusing the label's figure, so the question reflects the
    // table as it is now. Two ticked classes with 12 and 9 rows give replaced = 21, while rows
    // counts the source class only. A false result ends the copy before anything is asked.
    if (!guarded(ctx_, this, [&] {
            rows = int(assignmentRowsOf(ctx_.factory(), source_).size());
            for (int t : targets) replaced += int(assignmentRowsOf(ctx_.factory(), t).size());
        }))
        return;
    if (!ctx_.prompts().yesNo(this,
                              QStringLiteral("Seçilen %1 sınıfın %2 satırı (yerleştirmeleriyle) silinecek ve "
                                             "yerine %3 sınıfının %4 satırı öğretmenleriyle yazılacak. "
                                             "Onaylıyor musunuz?")
                                  .arg(targets.size())
                                  .arg(replaced)
                                  .arg(sourceName_)
                                  .arg(rows)))
        return;
    // An error leaves the window open with the ticks in place, so the user can try again; accept()
    // is reached only when the error text is empty.
    const BulkResult r = copyAssignmentsWithTeachers(ctx_.factory(), source_, targets);
    if (!r.error.isEmpty()) {
        ctx_.prompts().error(this, QStringLiteral("Kopyalanamadı; hiçbir şey yazılmadı.\n") + r.error);
        return;
    }
    ctx_.prompts().information(this,
                               QStringLiteral("%1 sınıfa %2 satır kopyalandı.").arg(r.changed).arg(rows));
    accept();
}

} // namespace torvik

#include "moc_CourseCopyWindow.cpp"
