// The list windows' and the backup window's import and export commands.
#include "TransferActions.h"

#include "AppContext.h"
#include "FetImportWindow.h"
#include "ImportWindow.h"
#include "MasterExport.h"
#include "WindowKit.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

namespace torvik {

namespace {

// Runs the import and export commands from button click to outcome. An import checks that the
// database is open, asks for a file, reads it whole and hands the result to a modal preview
// window, whose accepted state becomes the return value. An export asks for a target and confirms
// an overwrite before it writes. Each command returns false on a cancel as well as on a failure,
// and failures found here are shown before returning, so callers need no message of their own. The
// button builders at the end connect these commands to a window.
const QString kTableFilter = QStringLiteral(
    "Tablolar (*.xlsx *.xls *.csv *.txt *.tsv);;Excel çalışma kitabı (*.xlsx *.xls);;CSV (*.csv *.txt *.tsv)");

// File dialogs start in the folder that holds the database file.
QString startFolder(AppContext& ctx) {
    return QFileInfo(ctx.databasePath()).absolutePath();
}

// Shows the error itself, so a caller only has to return false. It comes first in each command,
// before a file is asked for.
bool ready(AppContext& ctx, QWidget* parent) {
    if (ctx.isOpen()) return true;
    ctx.prompts().error(parent, QStringLiteral("Veritabanı açık değil."));
    return false;
}

// Shared by the list and school imports: a kind limits the preview to that list, while nullopt
// imports the whole school.
bool importTable(AppContext& ctx, QWidget* parent, std::optional<ImportKind> kind) {
    if (!ready(ctx, parent)) return false;
    const QString file = ctx.prompts().openFile(
        parent,
        kind ? QStringLiteral("İçe Aktar: %1").arg(importKindName(*kind)) : QStringLiteral("Okulu İçe Aktar"),
        startFolder(ctx), kTableFilter);
    if (file.isEmpty()) return false;
    const SpreadsheetResult read = readSpreadsheet(file);
    if (!read.ok()) {
        ctx.prompts().error(parent, read.error);
        return false;
    }
    // A file can be read without error and still hold no sheet, which would leave the preview
    // nothing to show.
    if (read.sheets.isEmpty()) {
        ctx.prompts().error(parent,
                            QStringLiteral("%1 dosyasında sayfa yok.").arg(QDir::toNativeSeparators(file)));
        return false;
    }
    // exec() blocks until the preview closes, so the window and the data read can both live on
    // this stack frame.
    ImportWindow window(ctx, read, QFileInfo(file).fileName(), kind, parent);
    return window.exec() == QDialog::Accepted;
}

} // namespace

bool importListFile(AppContext& ctx, QWidget* parent, ImportKind kind) {
    return importTable(ctx, parent, kind);
}

bool importSchoolFile(AppContext& ctx, QWidget* parent) {
    return importTable(ctx, parent, std::nullopt);
}

bool importFetFile(AppContext& ctx, QWidget* parent) {
    if (!ready(ctx, parent)) return false;
    const QString file = ctx.prompts().openFile(parent, QStringLiteral("FET Dosyasından Aktar"),
                                                startFolder(ctx), QStringLiteral("FET dosyaları (*.fet)"));
    if (file.isEmpty()) return false;
    const FetReadResult read = readFetFile(file);
    if (!read.ok()) {
        ctx.prompts().error(parent, read.error);
        return false;
    }
    FetImportWindow window(ctx, read.school, QFileInfo(file).fileName(), parent);
    return window.exec() == QDialog::Accepted;
}

bool exportListFile(AppContext& ctx, QWidget* parent, const QVector<ImportKind>& kinds) {
    if (!ready(ctx, parent)) return false;
    // CSV is offered for a single list only. Any other number of kinds is named "Okul" and goes to
    // a workbook.
    const bool one = kinds.size() == 1;
    const QString name = one ? importKindName(kinds.first()) : QStringLiteral("Okul");
    QString file = ctx.prompts().saveFile(parent, QStringLiteral("Dışa Aktar: %1").arg(name),
                                          QDir(startFolder(ctx)).filePath(name + QStringLiteral(".xlsx")),
                                          one ? QStringLiteral("Excel çalışma kitabı (*.xlsx);;CSV (*.csv)")
                                              : QStringLiteral("Excel çalışma kitabı (*.xlsx)"),
                                          QStringLiteral("xlsx"));
    if (file.isEmpty()) return false;
    // Done before the existence check, so that the question is about the name really written:
    // "liste" becomes "liste.xlsx", while "liste.csv" stays as typed.
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".xlsx");
    if (QFileInfo::exists(file) &&
        !ctx.prompts().yesNo(parent, QStringLiteral("\"%1\" dosyası zaten var.\nÜzerine yazılsın mı?")
                                         .arg(QDir::toNativeSeparators(file))))
        return false;
    QString error;
    if (!exportMasterData(ctx.factory(), kinds, file, &error)) {
        ctx.prompts().error(parent, error);
        return false;
    }
    ctx.prompts().information(parent,
                              QStringLiteral("%1 dosyasına yazıldı.").arg(QDir::toNativeSeparators(file)));
    return true;
}

// The pair takes 208 pixels across: with at.x() = 10 the import button spans 10 to 110 and the
// export button starts at 118, leaving a gap of 8.
void addListTransferButtons(QDialog* window, AppContext& ctx, ImportKind kind, QPoint at,
                            std::function<void()> afterImport) {
    auto* in = new QPushButton(QStringLiteral("İçe Aktar"), window);
    in->setObjectName(QStringLiteral("ImportButton"));
    in->setGeometry(at.x(), at.y(), 100, 30);
    in->setToolTip(QStringLiteral("Listeyi bir Excel ya da CSV dosyasından ekler"));
    auto* out = new QPushButton(QStringLiteral("Dışa Aktar"), window);
    out->setObjectName(QStringLiteral("ExportButton"));
    out->setGeometry(at.x() + 108, at.y(), 100, 30);
    out->setToolTip(QStringLiteral("Listeyi içe aktarmanın okuduğu sütunlarla bir dosyaya yazar"));
    disableWritingWhenReadOnly(window, ctx, {in});
    // afterImport is copied because the parameter is gone by the time of a click, and it may be
    // empty. ctx is held by reference and must outlive the window.
    QObject::connect(in, &QPushButton::clicked, window, [window, &ctx, kind, afterImport] {
        if (importListFile(ctx, window, kind) && afterImport) afterImport();
    });
    QObject::connect(out, &QPushButton::clicked, window,
                     [window, &ctx, kind] { exportListFile(ctx, window, {kind}); });
}

QPushButton* addSchoolTransferButton(QDialog* window, AppContext& ctx, QPoint at) {
    auto* button = new QPushButton(QStringLiteral("İçe/Dışa Aktar"), window);
    button->setObjectName(QStringLiteral("TransferButton"));
    button->setGeometry(at.x(), at.y(), 112, 30);
    // setMenu() does not take ownership, so the button is made the menu's parent and deletes it.
    auto* menu = new QMenu(button);
    QAction* importSchool = menu->addAction(QStringLiteral("Okulu Excel/CSV dosyasından içe aktar..."),
                                            window, [window, &ctx] { importSchoolFile(ctx, window); });
    menu->addAction(QStringLiteral("Okulu Excel dosyasına dışa aktar..."), window, [window, &ctx] {
        exportListFile(ctx, window, QVector<ImportKind>(std::begin(kImportKinds), std::end(kImportKinds)));
    });
    QAction* importFet = menu->addAction(QStringLiteral("FET dosyasından içe aktar..."), window,
                                         [window, &ctx] { importFetFile(ctx, window); });
    // Exporting only reads; the imports write.
    disableWritingWhenReadOnly(window, ctx, {importSchool, importFet});
    button->setMenu(menu);
    return button;
}

} // namespace torvik
