// The teacher entry window: upper-case name, branch and code, title and duty day, the teacher checks.
#include "TeacherEntry.h"

#include "AppContext.h"
#include "WindowKit.h"
#include "ui_TeacherEntry.h"

namespace torvik {

TeacherEntry::TeacherEntry(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::TeacherEntry>()) {
    ui->setupUi(this);
    setModal(true);
    for (QLineEdit* e : {ui->nameEdit, ui->subjectEdit, ui->codeEdit}) {
        makeUpperCase(e);
        e->clear();
    }
    title_ =
        makeRadioGroup(this, {ui->titleClassTeacherButton, ui->titleSubjectTeacherButton,
                              ui->titlePrincipalButton, ui->titleChiefDeputyButton, ui->titleDeputyButton});
    dutyDay_ = makeRadioGroup(this, {ui->dutyNoneButton, ui->dutyMondayButton, ui->dutyTuesdayButton,
                                     ui->dutyWednesdayButton, ui->dutyThursdayButton, ui->dutyFridayButton,
                                     ui->dutySaturdayButton, ui->dutySundayButton});
    connect(ui->confirmButton, &QPushButton::clicked, this, [this] { confirm(); });
    connect(ui->cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    ui->confirmButton->setDefault(true);
    disableWritingWhenReadOnly(this, ctx_, {ui->confirmButton});
}

TeacherEntry::~TeacherEntry() = default;

void TeacherEntry::prepareNew() {
    mode_ = Mode::New;
    confirmed_ = false;
    focusFirstField(ui->nameEdit);
}

QString TeacherEntry::explainedMessage(int code, const QString& message) {
    // The short messages stay as they are; the line under them says what is wrong.
    switch (code) {
    case 1:
        return message + QStringLiteral("\nBu kodla kayıtlı başka bir öğretmen var.");
    case 2:
        return message + QStringLiteral("\nBu adla kayıtlı başka bir öğretmen var.");
    case 3:
        return message +
               QStringLiteral("\nBu ad ya da kodla birden fazla öğretmen kayıtlı; kayıtları düzeltiniz.");
    default:
        return message;
    }
}

void TeacherEntry::prepareChange(const TeacherRecord& teacher) {
    mode_ = Mode::Change;
    confirmed_ = false;
    record_ = teacher;
    ui->nameEdit->setText(teacher.name);
    ui->subjectEdit->setText(teacher.subject);
    ui->codeEdit->setText(teacher.code);
    setRadioIndex(title_, teacher.title);
    setRadioIndex(dutyDay_, teacher.dutyDay);
}

void TeacherEntry::confirm() {
    confirmed_ = false;
    TeacherRecord r = record_;
    for (QLineEdit* e : {ui->nameEdit, ui->subjectEdit, ui->codeEdit}) e->setText(e->text().trimmed());
    r.name = ui->nameEdit->text();
    r.subject = ui->subjectEdit->text();
    r.code = ui->codeEdit->text();
    // A teacher without a name or code cannot be told apart in the lists and the printed timetables.
    if (r.name.isEmpty() || r.code.isEmpty()) {
        QLineEdit* empty = r.name.isEmpty() ? ui->nameEdit : ui->codeEdit;
        ctx_.prompts().information(this, r.name.isEmpty()
                                             ? QStringLiteral("Ad\nÖğretmenin adı boş bırakılamaz.")
                                             : QStringLiteral("Kod\nÖğretmenin kodu boş bırakılamaz."));
        empty->setFocus();
        return;
    }
    r.title = radioIndex(title_);
    r.dutyDay = radioIndex(dutyDay_);
    // The entry screen's values of the two fields that travel with the record only.
    r.dailyMaximum = 16;
    r.spare = -1;
    record_ = r;

    QString message;
    if (!guarded(ctx_, this, [&] {
            auto& teachers = ctx_.factory().teachers();
            const int code =
                mode_ == Mode::New ? teachers.checkNewTeacher(r) : teachers.checkChangedTeacher(r);
            message = explainedMessage(code, teachers.teacherMessage(code));
        }))
        return;
    if (!message.isEmpty()) {
        ctx_.prompts().information(this, message);
        return;
    }
    confirmed_ = true;
    accept();
}

void TeacherEntry::cancel() {
    confirmed_ = false;
    reject();
}

} // namespace torvik

#include "moc_TeacherEntry.cpp"
