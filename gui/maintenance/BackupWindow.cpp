// The backup window: file dialogs through the context's prompts, copies through the store's backup core.
#include "BackupWindow.h"

#include "AppContext.h"
#include "Backup.h"
#include "Paths.h"
#include "TransferActions.h"
#include "WindowKit.h"
#include "ui_BackupWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QStyle>

namespace torvik {

namespace {

// The file dialogs may change the process's working directory; the help files are looked up there.
class WorkingDirectoryGuard {
public:
    WorkingDirectoryGuard() : saved_(QDir::currentPath()) {}
    ~WorkingDirectoryGuard() { QDir::setCurrent(saved_); }
    WorkingDirectoryGuard(const WorkingDirectoryGuard&) = delete;
    WorkingDirectoryGuard& operator=(const WorkingDirectoryGuard&) = delete;

private:
    QString saved_;
};

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

BackupWindow::BackupWindow(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui(std::make_unique<Ui::BackupWindow>()) {
    ui->setupUi(this);
    ui->backupButton->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ui->restoreButton->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    connect(ui->backupButton, &QPushButton::clicked, this, &BackupWindow::takeBackup);
    connect(ui->restoreButton, &QPushButton::clicked, this, &BackupWindow::restoreBackup);
    disableWritingWhenReadOnly(this, ctx_, {ui->restoreButton});
    connect(ui->closeButton, &QPushButton::clicked, this, &BackupWindow::closeWindow);
    addSchoolTransferButton(this, ctx_, {18, 148});
}

BackupWindow::~BackupWindow() = default;

QString BackupWindow::dataDirectory() const {
    const QString database = ctx_.databasePath().isEmpty() ? defaultDatabasePath() : ctx_.databasePath();
    return QFileInfo(database).absolutePath() + QLatin1Char('/');
}

OpenResult BackupWindow::reconnect(const QString& path) {
    // A lock another process holds for a moment (a nightly backup, a command) is waited for by the open
    // itself; a few more tries cover a longer one, so the windows do not lose the database.
    OpenResult r;
    for (int attempt = 0; attempt < 3; ++attempt) {
        r = ctx_.open(path);
        if (r.status != OpenStatus::Busy) break;
    }
    return r;
}

void BackupWindow::takeBackup() {
    WorkingDirectoryGuard keepDirectory;
    const QString database = ctx_.databasePath();
    if (database.isEmpty() || !ctx_.isOpen()) {
        ctx_.prompts().error(this, QStringLiteral("Veritabanı açık değil; yedek alınamadı."));
        return;
    }
    QString target = ctx_.prompts().saveFile(this, QStringLiteral("Yedekle"), dataDirectory(), QString(),
                                             QString::fromLatin1(kBackupSuffix));
    if (target.isEmpty()) return;
    if (QFileInfo(target).suffix().isEmpty()) target += QLatin1Char('.') + QString::fromLatin1(kBackupSuffix);
    if (isSameFile(target, database)) {
        ctx_.prompts().error(this, QStringLiteral("Yedek, veritabanı dosyasının kendisine alınamaz.\n"
                                                  "Başka bir dosya adı seçiniz."));
        return;
    }
    if (QFileInfo::exists(target) &&
        !ctx_.prompts().yesNoDefaultNo(
            this, QStringLiteral("\"%1\" dosyası zaten var.\nÜzerine yazılsın mı?").arg(shown(target))))
        return;

    // The program's connection stays open: the backup takes its own, checks the file and holds a read
    // lock while it copies, so a write of another process cannot tear the copy.
    const FileResult copied = backupOpenDatabase(database, target);
    if (copied.ok) {
        ctx_.prompts().information(this, QStringLiteral("Bilgiler Başarıyla Yedeklenmiştir."));
    } else {
        ctx_.prompts().error(this, QStringLiteral("Yedek alınamadı.\n%1").arg(copied.message));
    }
}

void BackupWindow::restoreBackup() {
    WorkingDirectoryGuard keepDirectory;
    const QString database = ctx_.databasePath();
    if (database.isEmpty()) {
        ctx_.prompts().error(this, QStringLiteral("Veritabanı açık değil; yedekten yükleme yapılamadı."));
        return;
    }
    const QString source = ctx_.prompts().openFile(this, QStringLiteral("Yedekten Yükle"), dataDirectory(),
                                                   QStringLiteral("Torvik Yedek Dosyaları (*.yedek)"));
    if (source.isEmpty()) return;
    if (isSameFile(source, database)) {
        ctx_.prompts().error(this, QStringLiteral("Seçilen dosya kullanılan veritabanının kendisi; "
                                                  "yükleme yapılmadı."));
        return;
    }
    if (ctx_.db().isReadOnly()) {
        ctx_.prompts().error(this,
                             QStringLiteral("Veritabanı salt okunur açık; yedekten yükleme yapılamaz."));
        return;
    }

    DatabaseRestore restore(source, database);
    // Checked while the school's database is still open and untouched. A backup taken before the
    // passphrase was changed opens with the passphrase it had, which the user may be asked for.
    const FileResult staged = restore.stage([this](const QString& file, bool again) {
        return ctx_.prompts().password(
            this,
            again ? QStringLiteral("Şifre yanlış. Yedeğin şifresini giriniz:")
                  : QStringLiteral("\"%1\" yedeği veritabanının şifresiyle açılamadı.\n"
                                   "Yedek başka bir şifreyle korunuyorsa şifresini giriniz:")
                        .arg(shown(QFileInfo(file).fileName())),
            QStringLiteral("Yedeğin Şifresi"));
    });
    if (!staged.ok) {
        ctx_.prompts().error(this, QStringLiteral("\"%1\" yüklenmedi; bilgileriniz değiştirilmedi.\n%2")
                                       .arg(shown(source), staged.message));
        return;
    }
    // Everything entered since that backup goes; Enter must not confirm it.
    if (!ctx_.prompts().yesNoDefaultNo(
            this,
            QStringLiteral("Şu anki bütün bilgilerin yerine \"%1\" yedeğindeki bilgiler konacak; yedekten "
                           "sonra girilenler kaybolacak.\nYedekten yüklensin mi?")
                .arg(shown(source))))
        return;

    ctx_.close();
    FileResult installed = restore.install();
    OpenResult reopened = reconnect(database);
    if (installed.ok && !reopened.ok()) {
        // The checked copy would not open after all: the old data goes back rather than leaving none.
        const FileResult undone = restore.undo();
        installed = {false,
                     QStringLiteral("Yüklenen dosya açılamadı; önceki bilgiler geri konuldu.\n%1")
                         .arg(reopened.message),
                     {}};
        if (!undone.ok)
            installed.message =
                QStringLiteral("Yüklenen dosya açılamadı ve önceki bilgiler geri konulamadı.\n"
                               "Önceki bilgilerin kopyası: %1\n%2")
                    .arg(shown(restore.safetyCopyPath()), undone.message);
        reopened = reconnect(database);
    }
    if (!reopened.ok()) ctx_.prompts().error(this, reopened.message);
    if (installed.ok) {
        QString text = QStringLiteral("Bilgiler Yedekten Başarıyla Yüklenmiştir.");
        if (!installed.note.isEmpty()) text += u'\n' + installed.note;
        if (!restore.safetyCopyPath().isEmpty())
            text += QStringLiteral("\nÖnceki bilgilerin kopyası: %1").arg(shown(restore.safetyCopyPath()));
        ctx_.prompts().information(this, text);
    } else {
        ctx_.prompts().error(this, QStringLiteral("Yedekten yükleme yapılamadı.\n%1").arg(installed.message));
    }
}

void BackupWindow::closeWindow() {
    close();
}

} // namespace torvik

#include "moc_BackupWindow.cpp"
