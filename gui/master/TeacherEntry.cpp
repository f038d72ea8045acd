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
    for (QLineEdit* e : {ui->Edit1, ui->Edit2, ui->Edit3}) {
        makeUpperCase(e);
        e->clear();
    }
    unvan_ = makeRadioGroup(this, {ui->RadioGroupUnvan0, ui->RadioGroupUnvan1, ui->RadioGroupUnvan2,
                                   ui->RadioGroupUnvan3, ui->RadioGroupUnvan4});
    dutyDay_ =
        makeRadioGroup(this, {ui->RadioGroupNobetGun0, ui->RadioGroupNobetGun1, ui->RadioGroupNobetGun2,
                              ui->RadioGroupNobetGun3, ui->RadioGroupNobetGun4, ui->RadioGroupNobetGun5,
                              ui->RadioGroupNobetGun6, ui->RadioGroupNobetGun7});
    connect(ui->BitBtn3, &QPushButton::clicked, this, [this] { suitempBitBtn3Click(); });
    connect(ui->BitBtn2, &QPushButton::clicked, this, [this] { suitempBitBtn2Click(); });
    ui->BitBtn3->setDefault(true);
}

TeacherEntry::~TeacherEntry() = default;

void TeacherEntry::prepareNew() {
    mode_ = Mode::New;
    confirmed_ = false;
    focusFirstField(ui->Edit1);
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
    ui->Edit1->setText(teacher.name);
    ui->Edit2->setText(teacher.subject);
    ui->Edit3->setText(teacher.code);
    setRadioIndex(unvan_, teacher.title);
    setRadioIndex(dutyDay_, teacher.dutyDay);
}

void TeacherEntry::suitempBitBtn3Click() {
    confirmed_ = false;
    TeacherRecord r = record_;
    for (QLineEdit* e : {ui->Edit1, ui->Edit2, ui->Edit3}) e->setText(e->text().trimmed());
    r.name = ui->Edit1->text();
    r.subject = ui->Edit2->text();
    r.code = ui->Edit3->text();
    // A teacher without a name or code cannot be told apart in the lists and the printed timetables.
    if (r.name.isEmpty() || r.code.isEmpty()) {
        QLineEdit* empty = r.name.isEmpty() ? ui->Edit1 : ui->Edit3;
        ctx_.prompts().information(this, r.name.isEmpty()
                                             ? QStringLiteral("Ad\nÖğretmenin adı boş bırakılamaz.")
                                             : QStringLiteral("Kod\nÖğretmenin kodu boş bırakılamaz."));
        empty->setFocus();
        return;
    }
    r.title = radioIndex(unvan_);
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

void TeacherEntry::suitempBitBtn2Click() {
    confirmed_ = false;
    reject();
}

} // namespace torvik

#include "moc_TeacherEntry.cpp"
