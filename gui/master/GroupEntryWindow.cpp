// The entry of one group of a class.
#include "GroupEntryWindow.h"

#include "AppContext.h"
#include "WindowKit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace torvik {

// Asks for the name and division of one new group and stores it for the class given by classKey.
// The constructor builds the form and wires the buttons; save() tests the name, passes it to
// addGroup() and closes only when a key comes back. A refusal leaves the window open with the
// typed values in place, and saved_ stays -1 until a group is stored.
GroupEntryWindow::GroupEntryWindow(AppContext& ctx, int classKey, QWidget* parent)
    : QDialog(parent), ctx_(ctx), class_(classKey), name_(new QLineEdit(this)), division_(new QSpinBox(this)) {
    setModal(true);
    setWindowTitle(QStringLiteral("Grup Kaydı"));
    resize(320, 140);
    name_->setMaxLength(30);
    division_->setRange(1, 9);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Grup Adı"), name_);
    form->addRow(QStringLiteral("Bölüm"), division_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("Kaydet"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    connect(ok, &QPushButton::clicked, this, &GroupEntryWindow::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    disableWritingWhenReadOnly(this, ctx_, {ok});
    layout->addWidget(buttons);
}

void GroupEntryWindow::save() {
    // Trimmed first, so a name of blanks counts as empty and outer blanks are not stored.
    const QString name = name_->text().trimmed();
    if (name.isEmpty()) {
        ctx_.prompts().information(this, QStringLiteral("'Grup Adı' kısmı boş bırakılamaz."));
        return;
    }
    // The master-data lists separate a class's groups by semicolons.
    if (name.contains(QLatin1Char(';'))) {
        ctx_.prompts().information(this, QStringLiteral("Grup adında noktalı virgül (;) kullanılamaz."));
        return;
    }
    RowKey key = -1;
    if (!guarded(ctx_, this, [&] { key = ctx_.factory().classes().addGroup(class_, name, division_->value()); }))
        return;
    // A negative key means the class already has the name; a failure caught by guarded() has
    // returned above.
    if (key < 0) {
        ctx_.prompts().information(this, QStringLiteral("Bu sınıfın aynı isimli bir grubu var."));
        return;
    }
    // Set before accept(), so the caller finds the key once exec() returns.
    saved_ = int(key);
    accept();
}

} // namespace torvik

#include "moc_GroupEntryWindow.cpp"
