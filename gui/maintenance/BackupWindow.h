// BackupWindow "Yedekleme": copies the school's database to a backup file the user names, or puts a chosen
// backup in its place after checking that it is a usable Torvik database.
#pragma once

#include "Database.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class BackupWindow;
}

namespace torvik {

class AppContext;

// Backup files carry this extension; the dialogs add it and the restore dialog shows only such files.
inline constexpr char kBackupSuffix[] = "yedek";

// A backup is taken beside the open connection; for a restore the connection is closed while the backup
// is written into the database and reopened through the context afterwards, so the operator factory and
// its constraint lists are built anew from what is then on disk.
class BackupWindow : public QDialog {
    Q_OBJECT

public:
    explicit BackupWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~BackupWindow() override;

    // "YEDEKLE": backup.
    void takeBackup();
    // "YEDEKTEN YUKLE": restore.
    void restoreBackup();
    // "Kapat".
    void closeWindow();

    // Where both file dialogs start: the folder of the database file, the program's data folder.
    QString dataDirectory() const;

private:
    // Reopens the database through the context, trying again while another process holds it locked.
    OpenResult reconnect(const QString& path);

    AppContext& ctx_;
    std::unique_ptr<Ui::BackupWindow> ui;
};

} // namespace torvik
