// The lesson-time generator window.
#include "LessonTimesWindow.h"

#include "AppContext.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace torvik {

// Turns a first start, a lesson length, breaks and an hour count into lesson times, and passes
// them to the caller through setField_. Every edit runs refreshPreview, which calls compute
// silently; apply calls the same compute with messages on, so the preview and the delivered times
// follow one calculation. The caller's fields stay untouched until apply has valid times for both
// weekdays and weekend.
LessonTimesWindow::LessonTimesWindow(AppContext& ctx, FieldSetter setField, QWidget* parent)
    : QDialog(parent), ctx_(ctx), setField_(std::move(setField)) {
    setModal(true);
    setWindowTitle(QStringLiteral("Ders Saatlerini Oluştur"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    weekday_ = makeGroup(QStringLiteral("Hafta İçi"));
    left->addWidget(weekday_.box);
    same_ = new QCheckBox(QStringLiteral("Hafta sonu hafta içi ile aynı"), this);
    same_->setChecked(true);
    left->addWidget(same_);
    weekend_ = makeGroup(QStringLiteral("Hafta Sonu"));
    // The box was ticked before its toggled signal is connected, so the handler has not run and
    // the matching disabled state is set by hand.
    weekend_.box->setEnabled(false);
    left->addWidget(weekend_.box);
    left->addStretch(1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("Uygula"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &LessonTimesWindow::apply);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    left->addWidget(buttons);
    layout->addLayout(left);

    preview_ = new QTableWidget(16, 4, this);
    preview_->setHorizontalHeaderLabels({QStringLiteral("H.içi Giriş"), QStringLiteral("H.içi Çıkış"),
                                         QStringLiteral("H.sonu Giriş"), QStringLiteral("H.sonu Çıkış")});
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->verticalHeader()->setDefaultSectionSize(22);
    for (int c = 0; c < 4; ++c) preview_->setColumnWidth(c, 92);
    preview_->setMinimumWidth(420);
    resize(820, 460);
    layout->addWidget(preview_, 1);

    // Connected only after preview_ exists, because refreshPreview writes into it. Disabling the
    // group keeps its values, so unticking the box brings the earlier weekend entries back into
    // use.
    connect(same_, &QCheckBox::toggled, this, [this](bool on) {
        weekend_.box->setEnabled(!on);
        refreshPreview();
    });
    // The four signals carry different arguments; refreshPreview takes none, and Qt drops the
    // surplus ones.
    for (Group* g : {&weekday_, &weekend_}) {
        connect(g->first, &QTimeEdit::timeChanged, this, &LessonTimesWindow::refreshPreview);
        connect(g->length, &QSpinBox::valueChanged, this, &LessonTimesWindow::refreshPreview);
        connect(g->breaks, &QLineEdit::textChanged, this, &LessonTimesWindow::refreshPreview);
        connect(g->hours, &QSpinBox::valueChanged, this, &LessonTimesWindow::refreshPreview);
    }
    // No signal has fired since the connections were made, so the table would stay empty until the
    // first edit without this call.
    refreshPreview();
}

LessonTimesWindow::~LessonTimesWindow() = default;

// The returned struct holds plain pointers. The dialog owns the box and the box owns its fields,
// so copying a Group copies no widgets and nobody has to delete them.
LessonTimesWindow::Group LessonTimesWindow::makeGroup(const QString& title) {
    Group g;
    g.box = new QGroupBox(title, this);
    auto* form = new QFormLayout(g.box);
    g.first = new QTimeEdit(QTime(8, 30), g.box);
    g.first->setDisplayFormat(QStringLiteral("HH:mm"));
    g.length = new QSpinBox(g.box);
    g.length->setRange(1, 240);
    g.length->setValue(40);
    g.length->setSuffix(QStringLiteral(" dk"));
    g.breaks = new QLineEdit(QStringLiteral("10"), g.box);
    g.breaks->setToolTip(
        QStringLiteral("Bir süre bütün teneffüsler için; birkaç süre (10, 10, 20) sırayla her "
                       "teneffüs için, sonuncusu kalanlar için geçerli."));
    g.hours = new QSpinBox(g.box);
    // The upper limit matches the 16 rows that the preview and apply() go through.
    g.hours->setRange(1, 16);
    g.hours->setValue(16);
    form->addRow(QStringLiteral("İlk ders başlangıcı:"), g.first);
    form->addRow(QStringLiteral("Ders süresi:"), g.length);
    form->addRow(QStringLiteral("Teneffüsler (dk):"), g.breaks);
    form->addRow(QStringLiteral("Ders sayısı:"), g.hours);
    return g;
}

// The weekday set comes first because the weekend may be a copy of it. When the weekend fails, the
// weekday output is already filled, so callers must go by the return value and not by the
// contents.
bool LessonTimesWindow::compute(LessonTimes& weekday, LessonTimes& weekend, bool showError) {
    // A group can fail in two ways: its break text does not parse, with the reason in why, or the
    // generated result is not ok and carries its own error. The name in front of the message tells
    // the user which group is meant.
    auto make = [&](const Group& g, const QString& name, LessonTimes& out) {
        LessonTimeRule rule;
        rule.firstStart = g.first->time();
        rule.lessonMinutes = g.length->value();
        rule.hours = g.hours->value();
        QString why;
        if (!parseBreaks(g.breaks->text(), rule.breaks, why)) {
            if (showError) ctx_.prompts().error(this, name + QStringLiteral(": ") + why);
            return false;
        }
        out = generateLessonTimes(rule);
        if (!out.ok() && showError) ctx_.prompts().error(this, name + QStringLiteral(": ") + out.error);
        return out.ok();
    };
    if (!make(weekday_, QStringLiteral("Hafta içi"), weekday)) return false;
    // With the box ticked the weekend fields are never read, so unusable break text left there
    // cannot block the result.
    if (same_->isChecked()) {
        weekend = weekday;
        return true;
    }
    return make(weekend_, QStringLiteral("Hafta sonu"), weekend);
}

// Runs on each change of text, so it must not show messages: a half-typed break list would
// otherwise raise one per keystroke. If either group is invalid, all four columns show dashes,
// including those of the valid group.
void LessonTimesWindow::refreshPreview() {
    LessonTimes wd, we;
    const bool ok = compute(wd, we, false);
    for (int h = 0; h < 16; ++h) {
        const QString cells[4] = {wd.starts[h], wd.ends[h], we.starts[h], we.ends[h]};
        // The table takes ownership of each new item and deletes the one it replaces, so repeated
        // refreshes do not pile up items.
        for (int c = 0; c < 4; ++c)
            preview_->setItem(h, c, new QTableWidgetItem(ok ? cells[c] : QStringLiteral("—")));
    }
}

// Calculates again instead of reading the preview cells, which may hold dashes. The early return
// comes before the first setField_ call, so the caller gets both sets or nothing.
void LessonTimesWindow::apply() {
    LessonTimes wd, we;
    if (!compute(wd, we, true)) return;
    // Makes 16 × 4 = 64 calls whatever the hour count. With 8 hours chosen, rows 8 to 15 are still
    // sent, holding what generateLessonTimes left in them.
    for (int h = 0; h < 16; ++h) {
        setField_(0, h, wd.starts[h]);
        setField_(1, h, wd.ends[h]);
        setField_(2, h, we.starts[h]);
        setField_(3, h, we.ends[h]);
    }
    accept();
}

} // namespace torvik

#include "moc_LessonTimesWindow.cpp"
